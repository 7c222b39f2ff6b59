// The menu commands of the archive menu, the LAN menu's connection-list reset and the service
// commands of the help menu, and the backup offer at closing.
#include <QApplication>

#include "core/base/interaction.h"
#include "core/base/session.h"
#include "core/base/texts.h"
#include "core/db/database.h"
#include "core/dialogs/shared_dialogs.h"
#include "core/plugin/commands.h"
#include "core/plugin/panels.h"
#include "core/plugin/window_host.h"
#include "core/service/backup_dialog.h"
#include "core/service/database_backup.h"
#include "core/service/service_commands.h"
#include "core/settings/workstation_registry.h"

namespace karmo {

namespace {

// Binds the archive, connection-list and service menu commands to the functions that carry them
// out, and supplies the backup offer made at closing. Handlers that need workstation settings
// build a WorkstationRegistry for that one call and hand it on. Commands that replace the data or
// close the connection end with restartSession(), because the running session no longer matches
// the database; the others leave the session as it is.
void OfferBackupAtClosing(Session& session) {
    WorkstationRegistry registry;
    RunBackupDialog(session, registry, TfArchivace::Page::Backup, 0, QApplication::activeWindow());
}

void RestoreFromArchive(CommandContext& c) {
    // Tests for Yes rather than for No, so a question dismissed without a choice also leaves the
    // active database untouched.
    if (c.session.ui.ask(tr("Jste si jist(a), že chcete obnovit databázi ze zálohy?") +
                             QStringLiteral("\r\n") +
                             tr("Tato operace smaže aktuální data v aktivní databázi!"),
                         {Answer::Yes, Answer::No}, Severity::Information) != Answer::Yes)
        return;
    WorkstationRegistry registry;
    if (RunBackupDialog(c.session, registry, TfArchivace::Page::Restore, 1, c.parent))
        c.main.restartSession();
}

}  // namespace

KARMO_REGISTER_PROVIDER(offerBackup, OfferBackupAtClosing);

KARMO_REGISTER_COMMANDS(Subsystem::Core, [](SubsystemCommands& r) {
    r.add("ArchivaceDB", [](CommandContext& c) {
        WorkstationRegistry registry;
        RunBackupDialog(c.session, registry, TfArchivace::Page::Backup, 1, c.parent);
    });
    r.add("ObnovaDB", RestoreFromArchive);
    r.add("UmisteniDB", [](CommandContext& c) {
        WorkstationRegistry registry;
        ChooseRestoreFolder(c.session, registry);
    });
    r.add("miNulPrihlasene", [](CommandContext& c) { ResetConnectionList(c.session); });
    r.add("ServisSluzba", [](CommandContext& c) { RunServiceStatement(c.session, c.parent); });
    r.add("ServisSkript", [](CommandContext& c) { RunServiceScript(c.session); });
    r.add("ServisiSQL", [](CommandContext& c) {
        WorkstationRegistry registry;
        // False means that nothing was run and the session can go on; after a run the connection
        // is closed, so the session has to start again.
        if (RunIsqlScript(c.session, FindIsqlProgram(), WorkstationDatabaseLogin(c.session, registry)))
            c.main.restartSession();
    });
    r.add("ServisUdrzba",
          [](CommandContext& c) { RunDataMaintenance(c.session, c.host.dialogs(c.session).fObdobi()); });
    r.add("Reindexace", [](CommandContext& c) {
        WorkstationRegistry registry;
        RunDatabaseCheck(c.session, WorkstationDatabaseLogin(c.session, registry), [&] {
            RunBackupDialog(c.session, registry, TfArchivace::Page::Backup, 1, c.parent);
        });
        // RunDatabaseCheck returns no result and leaves the connection closed, so the session
        // restarts whatever the validation found.
        c.main.restartSession();
    });
});

}  // namespace karmo
