#pragma once

#include <QDate>
#include <QString>
#include <optional>
#include <utility>

#include "core/plugin/panels.h"

namespace karmo {

class Credentials;
class IniFile;
class Session;
class WorkstationRegistry;
struct DatabaseLogin;

// What the start-up, refresh and closing steps of the main window ask of the subsystems: the
// panels the main window embeds (the appointment book, the card index) and the registered
// start-up providers (the login, the invitation offer, the backup offer, …). A step whose panel or
// provider is missing is left out, except the login: without one nobody can log in.
class MainWindowParts {
  public:
    MainWindowParts(StartupProviders providers, MainPanel* appointmentBook, MainPanel* cardIndex);

    // Logs a user in; false ends the program at the first show.
    bool login(Session& session);
    // Applies the practice's display options to the panels.
    void applyDisplayOptions();
    // Opens the appointment book for the day it shows.
    void openDayAppointments();
    // Opens the owner list of the card index; false when its query failed.
    bool openOwnerList();
    // Offers the vaccination invitations falling due in the period.
    void offerInvitations(Session& session, const QDate& from, const QDate& to);
    // Presets the period dialogs to today.
    void presetPeriodDialogs(Session& session);
    // Re-reads the card index keeping its selected owner, patient and case ("Refresh kartotéky").
    void refreshCardIndex();
    // Re-reads the day's appointment book keeping its selected row ("Refresh objednávek").
    void refreshAppointments();
    // Shows the message button that tells whether the user has unread messages.
    void updateAlertButtons(Session& session);
    // Both refreshes and the message buttons ("Refresh kartotéky i objednávek").
    void refreshAll(Session& session);
    // Runs the backup dialog (backup page only, no success report).
    void offerBackup(Session& session);
    // The panels store their layouts in Karmo.ini at closing.
    void storeLayouts(IniFile& ini);

  private:
    StartupProviders providers_;
    MainPanel* appointmentBook_;
    MainPanel* cardIndex_;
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
FirstShowResult ShowMainWindow(Session& session, MainWindowParts& parts, bool& firstShow);

// After a restore or a script run: the settings again and a new login.
FirstShowResult RestartSession(Session& session, MainWindowParts& parts);

// "Změna databáze": reconnects to `folder` (empty = the home folder's Data), writes it as the
// registry's "datadir" whether or not the connection stood, reloads the settings, logs a user in
// and refreshes the card index and appointment book.
bool ChangeDatabase(Session& session, MainWindowParts& parts, WorkstationRegistry& registry,
                    const Credentials& credentials, QString folder);
// The folder "Změna databáze" proposes: the registry's "datadir" on a network workstation.
QString ProposedDatabaseFolder(Session& session, WorkstationRegistry& registry);

// The period of the invitation offer for `today`: from the day a month ahead to the same day,
// stretched to the month's end where the month ahead is longer.
std::pair<QDate, QDate> InvitationPeriod(const QDate& today);

// Closing: the backup offer when the reminder is on, the connection log, and (when Karmo.ini
// exists) the window geometry text and the panels' layouts.
void CloseMainWindow(Session& session, MainWindowParts& parts, IniFile& ini, const QString& geometryText);

}  // namespace karmo
