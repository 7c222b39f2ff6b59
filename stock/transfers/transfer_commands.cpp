// The stock menu's transfers to and from outside stores: the transfer note, the loading of a transfer
// file and the list of transfers of a period.
#include "core/dialogs/period_dialog.h"
#include "core/dialogs/shared_dialogs.h"
#include "core/plugin/openers.h"
#include "core/plugin/window_host.h"
#include "core/routines/routines.h"
#include "stock/transfers/transfer_load_window.h"
#include "stock/transfers/transfer_note_window.h"
#include "stock/transfers/transfers_report.h"

namespace karmo {

// Both windows are made for one use: each lambda builds its window as a local object, which is
// gone when the lambda returns, so no window state is carried from one opening to the next.
KARMO_REGISTER_OPENERS(Subsystem::Stock, {
                                             {"miPrevodka",
                                              "TfPrevodka",
                                              Opener::Life::PerUse,
                                              {},
                                              [](CommandContext& c) {
                                                  TfPrevodka window(c.session, c.parent, &c);
                                                  // FormShow is called by hand and ahead of
                                                  // ShowCentredModal, so the window's own start-up has
                                                  // run before the window is shown.
                                                  window.FormShow();
                                                  ShowCentredModal(c, window);
                                                  return false;
                                              },
                                              {}},
                                             {"miPrevodkaIN",
                                              "TfPrevodIN",
                                              Opener::Life::PerUse,
                                              {},
                                              [](CommandContext& c) {
                                                  TfPrevodIN window(c.session, c.parent, &c);
                                                  window.FormShow();
                                                  ShowCentredModal(c, window);
                                                  return false;
                                              },
                                              {}},
                                         });

KARMO_REGISTER_COMMANDS(Subsystem::Stock, [](SubsystemCommands& r) {
    // "Seznam převodů": the period first, then the list written and opened.
    r.add("SeznamPrevodu", [](CommandContext& c) {
        // The dialog is borrowed from the host's shared dialogs, hence the reference: it is not
        // created or destroyed here, and its fields are read after run returns.
        TfObdobi& period = c.host.dialogs(c.session).fObdobi();
        // A period that is not confirmed ends the command before anything is written.
        if (!period.run())
            return;
        // The dialog holds its dates as text; they become dates here, edit1 as the first argument
        // and edit2 as the second.
        WriteTransfersReport(c.session, DateFromText(period.edit1()), DateFromText(period.edit2()));
    });
});

}  // namespace karmo
