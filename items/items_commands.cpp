// The menu items of the price lists.
#include "core/base/session.h"
#include "core/plugin/openers.h"
#include "items/price_list.h"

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

}  // namespace karmo
