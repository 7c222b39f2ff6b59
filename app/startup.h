#pragma once

#include <QDate>
#include <QString>
#include <optional>
#include <utility>

namespace karmo {

class Credentials;
class IniFile;
class Session;
class WorkstationRegistry;
struct DatabaseLogin;

// What the start-up and closing of the main window need of windows that other parts of the
// program provide (the login, the appointment book, the card index, the invitations and the
// backup). Until they exist, the defaults stand in for them.
// The layout texts of the card index's patient and case grids, as Karmo.ini stores them.
struct GridLayoutTexts {
    QString patientColumns;  // already in the form that does not depend on the admission option
    bool patientDescending = false;
    QString caseColumns;
};

class StartupPeers {
  public:
    virtual ~StartupPeers() = default;
    // Logs a user in (the login dialog); false ends the program at the first show.
    virtual bool login(Session& session);
    // Applies the practice's display options to the card index.
    virtual void applyDisplayOptions(Session&) {}
    // Opens the appointment book for the day it shows.
    virtual void openDayAppointments(Session&) {}
    // Opens the owner list of the card index; false when its query failed.
    virtual bool openOwnerList(Session&) { return true; }
    // Offers the vaccination invitations falling due in the period.
    virtual void offerInvitations(Session&, const QDate&, const QDate&) {}
    // Presets the period dialogs to today.
    virtual void presetPeriodDialogs(Session&) {}
    // Re-reads the card index keeping its selected owner, patient and case ("Refresh kartotéky").
    virtual void refreshCardIndex(Session&) {}
    // Re-reads the day's appointment book keeping its selected row ("Refresh objednávek").
    virtual void refreshAppointments(Session&) {}
    // Shows the message button that tells whether the user has unread messages.
    virtual void updateAlertButtons(Session&) {}
    // Both refreshes and the message buttons ("Refresh kartotéky i objednávek").
    virtual void refreshAll(Session& session);
    // Runs the backup dialog (backup page only, no success report).
    virtual void offerBackup(Session&) {}
    // The card index's grid layouts to store at closing; none while the card index is absent.
    virtual std::optional<GridLayoutTexts> gridLayouts(Session&) { return std::nullopt; }
};

// The data folder this workstation uses: on a workstation set up for a network database the
// registry's "datadir" (when not empty), else the home folder's "Data"; always with a trailing '/'.
QString DataFolderFor(Session& session, WorkstationRegistry& registry);
// How this workstation logs in: the user name and character set from the registry, the password
// from credentials.ini. "Změna databáze" uses the same sources.
DatabaseLogin DatabaseLoginFor(WorkstationRegistry& registry, const Credentials& credentials);

// Connects to the database of the data folder and brings its schema up to date. On failure tells
// the user "Nemohu otevřít databázi " + the file, the reason and the engine's text, and leaves the
// connection closed; what the schema could not be given is said and the connection stands.
bool ConnectDatabase(Session& session, const QString& dataFolder, const DatabaseLogin& login);

enum class UpdateScriptResult { None, Applied, Failed };
// Runs temp/update.sql when it exists: deleted after a complete run; after a failure it stays and
// the program is asked to end.
UpdateScriptResult RunPendingUpdateScript(Session& session);

enum class FirstShowResult { Done, SettingsFailed, Terminated, Stopped };
// The first (and every later) show of the main window: practice settings, login, workplace
// identity, appointment book, workplace colours, owner list, invitation offer, period presets.
// `firstShow` is cleared after a successful first login.
FirstShowResult ShowMainWindow(Session& session, StartupPeers& peers, bool& firstShow);

// After a restore or a script run: the settings again and a new login.
FirstShowResult RestartSession(Session& session, StartupPeers& peers);

// "Změna databáze": reconnects to `folder` (empty = the home folder's Data), writes it as the
// registry's "datadir" whether or not the connection stood, reloads the settings, logs a user in
// and refreshes the card index and appointment book.
bool ChangeDatabase(Session& session, StartupPeers& peers, WorkstationRegistry& registry,
                    const Credentials& credentials, QString folder);
// The folder "Změna databáze" proposes: the registry's "datadir" on a network workstation.
QString ProposedDatabaseFolder(Session& session, WorkstationRegistry& registry);

// The period of the invitation offer for `today`: from the day a month ahead to the same day,
// stretched to the month's end where the month ahead is longer.
std::pair<QDate, QDate> InvitationPeriod(const QDate& today);

// Closing: the backup offer when the reminder is on, the connection log, and (when Karmo.ini
// exists) the window geometry text.
void CloseMainWindow(Session& session, StartupPeers& peers, IniFile& ini, const QString& geometryText);

// Reads the workplace colours of the appointment book (the first ten workplaces by position).
bool LoadWorkplaceColours(Session& session);

}  // namespace karmo
