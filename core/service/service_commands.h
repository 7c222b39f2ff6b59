#pragma once

#include <QDate>
#include <QDateTime>
#include <QString>
#include <functional>
#include <optional>

class QWidget;

namespace karmo {

class Session;
class TfObdobi;
class WorkstationRegistry;
struct DatabaseLocation;
struct DatabaseLogin;

// "Služba": one statement typed by the administrator. A text whose first six characters are not
// "select" is executed and its success said; a select shows its rows in TfDBGrid.
void RunServiceStatement(Session& session, QWidget* parent);

// "Skript": a script file chosen in the temp folder runs as one unit of work.
void RunServiceScript(Session& session);

// The command-line SQL tool of the installed database server; empty when there is none.
QString FindIsqlProgram();

// "iSQL": the chosen script runs in the database server's command-line tool. The tool gets a
// private copy (readable by its owner only) that connects to the database, runs the script and
// commits; the user's own file is left as it is. The login goes to the tool only through its
// environment. The session's connection is closed while the tool runs (the caller connects again
// and restarts the session); the tool's output is shown. False when nothing was run.
bool RunIsqlScript(Session& session, const QString& isqlProgram, const DatabaseLogin& login);

// What "Údržba dat" did over a period.
struct MaintenanceResult {
    int deleted = 0;
    int skipped = 0;  // zero-priced, but with a record, a document, clinical rows or open elsewhere
    int failed = 0;
};

// Deletes the zero-priced visits of the period (dates inclusive) that hold nothing of worth: no
// record and no document, no vaccination, deworming, protocol, result, report, request, image or
// drawing, and that no other workstation has open in a case card; each with its drug, service and
// material lines, one visit per unit of work. `onFailure` is told each visit that could not be
// deleted (nothing of it is deleted). Nullopt when the visits cannot be read.
std::optional<MaintenanceResult> DeleteZeroPricedVisits(
    Session& session, const QDate& from, const QDate& to,
    const std::function<void(int visitId, const QDateTime& at)>& onFailure = {});

// "Údržba dat": clears the closed connection-log rows; a user with the accounting right may then
// delete the zero-priced visits of a period (DeleteZeroPricedVisits).
void RunDataMaintenance(Session& session, TfObdobi& period);

// The database's own validation through the Firebird services. `report` receives the engine's
// lines, or why the validation could not run (then false).
bool ValidateDatabase(const DatabaseLocation& location, const DatabaseLogin& login, QString* report);

// "Kontrola databáze": offers a backup first (`offerBackup`), closes the connection and validates
// the database; the result is shown. The caller connects again.
void RunDatabaseCheck(Session& session, const DatabaseLogin& login, const std::function<void()>& offerBackup);

// "Vynulovat seznam přihlášených uživatelů": after a confirmation, closes every open row of the
// connection log (with no duration), so that no user counts as connected anywhere.
void ResetConnectionList(Session& session);

// "Umístění databáze": the user picks karmo.gdb; its folder becomes the registry's "RestoreDir".
void ChooseRestoreFolder(Session& session, WorkstationRegistry& registry);

}  // namespace karmo
