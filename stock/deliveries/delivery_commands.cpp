// The stock menu's items that open the delivery window and the list of received deliveries, and
// the window of a delivery's items that the list opens.
#include "core/dialogs/period_dialog.h"
#include "core/dialogs/shared_dialogs.h"
#include "core/plugin/openers.h"
#include "core/plugin/window_host.h"
#include "core/plugin/windows.h"
#include "core/routines/routines.h"
#include "stock/deliveries/delivery_items_list.h"
#include "stock/deliveries/delivery_window.h"
#include "stock/deliveries/received_deliveries_list.h"
#include "stock/windows.h"

namespace karmo {

namespace {

// "Seznam dodávek": the period asked for, then the list of that period.
bool showReceivedDeliveries(CommandContext& c) {
    TfObdobi& period = c.host.dialogs(c.session).fObdobi();
    if (!period.run())
        return false;
    TfDodavky list(c.session, {DateFromText(period.edit1()), DateFromText(period.edit2())}, &c, c.parent);
    list.FormShow();
    ShowCentredModal(c, list);
    return false;
}

}  // namespace

KARMO_REGISTER_OPENERS(
    Subsystem::Stock,
    {
        {"Dodavka",
         "TfDodavka",
         Opener::Life::PerUse,
         {},
         [](CommandContext& c) {
             TfDodavka window(c.session, c.parent, &c);
             window.FormShow();
             ShowCentredModal(c, window);
             return false;
         },
         {}},
        {"SeznamDodavek", "TfDodavky", Opener::Life::PerUse, {}, showReceivedDeliveries, {}},
    });

KARMO_REGISTER_WINDOWS(Subsystem::Stock, [](SubsystemWindows& w) {
    w.add<stock::DeliveryItemsRequest, stock::DeliveryItemsResult>(
        stock::DeliveryItems, [](CommandContext& c, const stock::DeliveryItemsRequest& r) {
            return TfDodavkaP::run(c.session, c.parent, r);
        });
});

}  // namespace karmo
