// The counter sale of the main menu: the sales slip for the client selected in the card index.
#include <QCoreApplication>

#include "core/base/interaction.h"
#include "core/base/session.h"
#include "core/base/texts.h"
#include "core/plugin/commands.h"
#include "core/users/rights_check.h"
#include "core/users/user_rights.h"
#include "core/users/user_switch_dialog.h"
#include "sales/sales_slip_window.h"

namespace karmo {

namespace {

// The client of the slip must be in the card index with an animal; with visit authorisation on,
// whoever sells logs in first, and that user needs the shop's right. While the slip is open it
// sells from the shop's store when the practice keeps sales apart, and the store in use before
// is back afterwards.
void salesProdejkaClick(CommandContext& c) {
    Session& s = c.session;
    if (s.CurrentOwner.Id <= 0) {
        s.ui.message(Severity::Information, tr("Vložte nejdříve majitele do kartotéky."));
        return;
    }
    if (s.CurrentPatient.Id <= 0) {
        s.ui.message(Severity::Information, tr("Založte nejdříve pacientovi aktuálního majitele kartu."));
        return;
    }
    if (s.Settings.VisitAuthorisation) {
        if (!SwitchUser(s))
            return;
        c.main.afterLogin();
    }
    if (!HasRight(s, RightShop)) {
        s.ui.message(Severity::Warning,
                     QCoreApplication::translate("karmo::Tfmain", "Nemáte oprávnění pro tuto operaci!"));
        return;
    }
    struct StoreRestore {
        Session& session;
        QString store;
        ~StoreRestore() { session.CurrentStoreTable = store; }
    } restore{s, s.CurrentStoreTable};
    if (s.Settings.SlipsFromSeparateStore)
        s.CurrentStoreTable = QStringLiteral("skladp");
    ShowSalesSlip(c);
}

}  // namespace

KARMO_REGISTER_COMMANDS(Subsystem::Stock,
                        [](SubsystemCommands& r) { r.add("Prodejka", salesProdejkaClick); });

}  // namespace karmo
