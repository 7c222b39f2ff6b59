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
    PriceListWindow& window = LongLivedPriceList(c.host, c.session, kind);
    window.PickMode = false;
    window.BulkPick = false;
    window.BulkTarget = nullptr;
    window.FormShow();
    ShowLongLivedModal(c, window);
    return false;
}

std::optional<items::CodeListPick> pickFromPriceList(CommandContext& c, PriceListKind kind) {
    const auto row = PickFromPriceList(c.session, &c.host, kind);
    if (!row)
        return std::nullopt;
    return items::CodeListPick{row->id, row->name};
}

}  // namespace

// The price lists opened by another window to pick one row.
KARMO_REGISTER_WINDOWS(Subsystem::Items, [](SubsystemWindows& w) {
    w.add<Nothing, items::CodeListPick>(items::ServicePriceList, [](CommandContext& c, const Nothing&) {
        return pickFromPriceList(c, PriceListKind::Services);
    });
    w.add<Nothing, items::CodeListPick>(items::MaterialPriceList, [](CommandContext& c, const Nothing&) {
        return pickFromPriceList(c, PriceListKind::Materials);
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
