// The menu items of the price lists.
#include "core/base/session.h"
#include "core/plugin/openers.h"
#include "core/plugin/window_host.h"
#include "items/price_list_pick.h"
#include "items/price_list_window.h"
#include "items/windows.h"

namespace karmo {

namespace {

// Maintenance: the list's one window, shown again and again.
bool showPriceListMaintenance(CommandContext& c, PriceListKind kind) {
    // The reference is to a window that outlives this call, so whatever mode an earlier showing
    // left in it is still there.
    PriceListWindow& window = LongLivedPriceList(c.host, c.session, kind);
    // All three fields are set before FormShow. Without this a maintenance showing could start in
    // pick mode, or keep a bulk target pointing at a booking form that has since closed.
    window.PickMode = false;
    window.BulkPick = false;
    window.BulkTarget = nullptr;
    window.FormShow();
    ShowLongLivedModal(c, window);
    return false;
}

// Turns one picked price-list row into the reply for the asking window; nullopt means no row came
// back. The nullptr stands where a booking form would pass itself for bulk filling, so the outcome
// here is a single row.
std::optional<items::CodeListPick> pickFromPriceList(CommandContext& c, PriceListKind kind,
                                                     const items::PriceListRequest& r) {
    const auto row = PickFromPriceList(c.session, &c.host, kind, nullptr, r.allServices);
    if (!row)
        return std::nullopt;
    // The two fields between name and price stay empty; price and VAT rate go on as the row holds
    // them.
    return items::CodeListPick{row->id, row->name, {}, {}, row->price, row->vat};
}

}  // namespace

// The price lists opened by another window to pick one row.
KARMO_REGISTER_WINDOWS(Subsystem::Items, [](SubsystemWindows& w) {
    w.add<items::PriceListRequest, items::CodeListPick>(
        items::ServicePriceList, [](CommandContext& c, const items::PriceListRequest& r) {
            return pickFromPriceList(c, PriceListKind::Services, r);
        });
    w.add<items::PriceListRequest, items::CodeListPick>(
        items::MaterialPriceList, [](CommandContext& c, const items::PriceListRequest& r) {
            return pickFromPriceList(c, PriceListKind::Materials, r);
        });
});

KARMO_REGISTER_OPENERS(
    Subsystem::Items,
    {
        {"CiselnikUkonu",
         "TfCisVykonu",
         Opener::Life::LongLived,
         {},
         [](CommandContext& c) { return showPriceListMaintenance(c, PriceListKind::Services); },
         {}},
        {"CiselnikPZT",
         "TfCisPZT",
         Opener::Life::LongLived,
         {},
         [](CommandContext& c) { return showPriceListMaintenance(c, PriceListKind::Materials); },
         {}},
    });

}  // namespace karmo
