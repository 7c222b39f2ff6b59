// The accounting menu's cash-desk receipt and debt reminder for the client selected in the card index.
#include "core/base/interaction.h"
#include "core/base/session.h"
#include "core/base/texts.h"
#include "core/plugin/commands.h"
#include "core/users/user_switch_dialog.h"
#include "sales/receipt_window.h"

namespace karmo {

namespace {

// Both are written to an owner of the card index; there is none in an empty one.
bool receiptsOwnerSelected(Session& s) {
    if (s.CurrentOwner.Id > 0)
        return true;
    s.ui.message(Severity::Information, tr("Vložte nejdříve majitele do kartotéky."));
    return false;
}

// With visit authorisation on, whoever takes the money logs in first and issues the receipt.
void receiptsStvrzenkaClick(CommandContext& c) {
    Session& s = c.session;
    if (!receiptsOwnerSelected(s))
        return;
    if (s.Settings.VisitAuthorisation) {
        if (!SwitchUser(s))
            return;
        c.main.afterLogin();
    }
    ShowReceiptWindow(c, QLatin1Char('S'));
}

void receiptsUpominkaClick(CommandContext& c) {
    if (receiptsOwnerSelected(c.session))
        ShowReceiptWindow(c, QLatin1Char('U'));
}

}  // namespace

KARMO_REGISTER_COMMANDS(Subsystem::Takings, [](SubsystemCommands& r) {
    r.add("Stvrzenka", receiptsStvrzenkaClick);
    r.add("Upominka", receiptsUpominkaClick);
});

}  // namespace karmo
