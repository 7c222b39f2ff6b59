// The menu items of the price lists and the window replacing a VAT rate.
#include "core/base/session.h"
#include "core/plugin/openers.h"
#include "items/price_list.h"
#include "items/vat_rate_change.h"

namespace karmo {

namespace {

// Maintenance: the list's one window, shown again and again.
bool showPriceListMaintenance(CommandContext& c, PriceListKind kind) {
    PriceListWindow& window = LongLivedPriceList(c.session, c.parent, kind);
    window.PickMode = false;
    window.BulkPick = false;
    window.BulkTarget = nullptr;
    window.FormShow();
    ShowLongLivedModal(c, window);
    return false;
}

}  // namespace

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

// The stock window replaces the rates of the current store.
KARMO_REGISTER_COMMANDS(Subsystem::Items, [](SubsystemCommands& r) {
    r.addWindow("TfZmenaDPH", [](CommandContext& c) {
        if (c.session.CurrentUser.PracticeVatPayer)
            RunVatRateChange(c.session, c.parent, c.session.CurrentStoreTable);
    });
});

}  // namespace karmo
