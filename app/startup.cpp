/*
 * Carries the main window through connecting, the first show, restarts, a change of database and
 * closing. ConnectDatabase opens session.db; ShowMainWindow then loads the settings, logs a user
 * in and opens the panels through MainWindowParts. RestartSession and ChangeDatabase repeat
 * shorter forms of that sequence. Session is the state they share: later steps read the
 * connection, the settings and the login flag from it. RunPendingUpdateScript needs the connection
 * to be open already, otherwise it does nothing.
 */
#include "app/startup.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>

#include "core/base/clock.h"
#include "core/base/interaction.h"
#include "core/base/paths.h"
#include "core/base/session.h"
#include "core/base/texts.h"
#include "core/db/connection_log.h"
#include "core/db/database.h"
#include "core/db/database_setup.h"
#include "core/db/sql_script.h"
#include "core/settings/credentials.h"
#include "core/settings/ini_file.h"
#include "core/settings/practice_settings.h"
#include "core/settings/workplace_colours.h"
#include "core/settings/workstation_registry.h"

namespace karmo {

namespace {

// Either slash counts as an ending, so "/srv/data/" stays as it is and "/srv/data" gains a '/'. An
// empty folder would become "/", the root, which is why both callers deal with emptiness first.
QString withTrailingSeparator(QString folder) {
    if (!folder.endsWith(QLatin1Char('/')) && !folder.endsWith(QLatin1Char('\\')))
        folder += QLatin1Char('/');
    return folder;
}

// Empty settings end as Terminated, a failed read as SettingsFailed. Callers turn the latter into
// Stopped when the workplace identity failed, which keeps SettingsFailed for the practice settings
// and a closed connection.
FirstShowResult fromSettings(SettingsLoad load) {
    switch (load) {
        case SettingsLoad::Loaded:
            return FirstShowResult::Done;
        case SettingsLoad::Empty:
            return FirstShowResult::Terminated;
        case SettingsLoad::Failed:
            return FirstShowResult::SettingsFailed;
    }
    return FirstShowResult::SettingsFailed;
}

}  // namespace

// Either panel may be null. Neither is owned: no member deletes them, so they have to outlive this
// object.
MainWindowParts::MainWindowParts(StartupProviders providers, MainPanel* appointmentBook, MainPanel* cardIndex)
    : providers_(std::move(providers)), appointmentBook_(appointmentBook), cardIndex_(cardIndex) {}

// A missing provider counts as a failed login, so the callers stop instead of going on without a
// user.
bool MainWindowParts::login(Session& session) {
    return providers_.login && providers_.login(session);
}

void MainWindowParts::applyDisplayOptions() {
    for (MainPanel* panel : {appointmentBook_, cardIndex_}) {
        if (panel)
            panel->applyDisplayOptions();
    }
}

void MainWindowParts::openDayAppointments() {
    if (appointmentBook_)
        appointmentBook_->open();
}

// Without a card index the result is true, since false would make ShowMainWindow stop.
bool MainWindowParts::openOwnerList() {
    return !cardIndex_ || cardIndex_->open();
}

void MainWindowParts::offerInvitations(Session& session, const QDate& from, const QDate& to) {
    if (providers_.offerInvitations)
        providers_.offerInvitations(session, from, to);
}

void MainWindowParts::presetPeriodDialogs(Session& session) {
    if (providers_.presetPeriodDialogs)
        providers_.presetPeriodDialogs(session);
}

void MainWindowParts::refreshCardIndex() {
    if (cardIndex_)
        cardIndex_->refresh();
}

void MainWindowParts::refreshAppointments() {
    if (appointmentBook_)
        appointmentBook_->refresh();
}

void MainWindowParts::updateAlertButtons(Session& session) {
    if (providers_.updateAlertButtons)
        providers_.updateAlertButtons(session);
}

void MainWindowParts::refreshAll(Session& session) {
    refreshCardIndex();
    refreshAppointments();
    updateAlertButtons(session);
}

void MainWindowParts::offerBackup(Session& session) {
    if (providers_.offerBackup)
        providers_.offerBackup(session);
}

void MainWindowParts::storeLayouts(IniFile& ini) {
    for (MainPanel* panel : {appointmentBook_, cardIndex_}) {
        if (panel)
            panel->storeLayout(ini);
    }
}

QString DataFolderFor(Session& session, WorkstationRegistry& registry) {
    if (session.Workstation.NetworkDatabase) {
        const QString folder = registry.value(WorkstationRegistry::kDataDir);
        if (!folder.isEmpty())
            return withTrailingSeparator(folder);
    }
    return session.paths.dataFolder();
}

DatabaseLogin DatabaseLoginFor(WorkstationRegistry& registry, const Credentials& credentials) {
    DatabaseLogin login;
    login.user = registry.value(WorkstationRegistry::kDatabaseUser, login.user);
    login.charset = registry.value(WorkstationRegistry::kCharset, login.charset);
    if (login.charset.isEmpty())
        login.charset = QStringLiteral("UTF8");
    login.password = credentials.databasePassword();
    return login;
}

bool ConnectDatabase(Session& session, const QString& dataFolder, const DatabaseLogin& login) {
    QStringList schemaProblems;
    // A false result is not yet a failed connection; isOpen() below tells an incomplete schema
    // from a database that did not open.
    if (OpenPracticeDatabase(session.db, dataFolder, login, &schemaProblems))
        return true;
    if (session.db.isOpen()) {
        // Opened, but not all of this build's schema could be created: said, and the work goes on.
        if (!schemaProblems.isEmpty())
            session.ui.message(Severity::Error, SchemaProblemsText(schemaProblems));
        return true;
    }
    QString text =
        tr("Nemohu otevřít databázi ") + DatabaseLocation::fromDataFolder(dataFolder).displayName();
    const QString reason = OpenFailureReason(session.db.lastOpenFailure());
    if (!reason.isEmpty())
        text += QStringLiteral("\r\n") + reason;
    text += QStringLiteral("\r\n") + session.db.lastOpenError() + QStringLiteral("\r\n") +
            tr("Připojte se k databázi příkazem Změna databáze (menu LAN), nebo program ukončete.");
    session.ui.message(Severity::Error, text);
    return false;
}

UpdateScriptResult RunPendingUpdateScript(Session& session) {
    const QString script = session.paths.updateScript();
    // Without a connection the script waits for a start that has one.
    if (!QFile::exists(script) || !session.db.isOpen())
        return UpdateScriptResult::None;
    if (RunSqlScript(session, script)) {
        // The file's presence is what marks the script as pending; left in place after a success,
        // it would run again at the next call.
        QFile::remove(script);
        return UpdateScriptResult::Applied;
    }
    session.requestTermination();
    return UpdateScriptResult::Failed;
}

std::pair<QDate, QDate> InvitationPeriod(const QDate& today) {
    // addMonths() shortens the day where the target month is shorter: 31 January 2023 gives 28
    // February. As 31 January is not in the test below, the period is then that single day.
    const QDate from = today.addMonths(1);
    QDate to = from;
    // The month ahead is longer than this one: the offer reaches to its end.
    const int d = today.day(), m = today.month();
    // For 30 April, from is 30 May and to becomes 31 May, a day that no date in April maps to and
    // that would otherwise be missed. For 15 April both ends are 15 May.
    const bool lastDayOfShortMonth =
        (d == 28 && m == 2) || (d == 30 && (m == 4 || m == 6 || m == 9 || m == 11));
    if (lastDayOfShortMonth)
        to = QDate(from.year(), from.month(), from.daysInMonth());
    return {from, to};
}

FirstShowResult ShowMainWindow(Session& session, MainWindowParts& parts, bool& firstShow) {
    // The connection failed and was said so: no statement is run on it, the window waits for
    // "Změna databáze".
    if (!session.db.isOpen())
        return FirstShowResult::SettingsFailed;
    const FirstShowResult loaded = fromSettings(LoadPracticeSettings(session));
    if (loaded != FirstShowResult::Done)
        return loaded;
    if (firstShow)
        parts.applyDisplayOptions();
    if (firstShow) {
        // firstShow is cleared only past this check, so a refused login leaves it set. Later shows
        // skip both the display options and the login.
        if (!parts.login(session)) {
            session.requestTermination();
            return FirstShowResult::Terminated;
        }
        firstShow = false;
    }
    if (session.Settings.PerWorkplaceIdentity) {
        const FirstShowResult identity = fromSettings(LoadWorkplaceIdentity(session));
        if (identity != FirstShowResult::Done)
            return identity == FirstShowResult::SettingsFailed ? FirstShowResult::Stopped : identity;
    }
    parts.openDayAppointments();
    // By now the login is done and the appointment book has been opened. A failure from here on
    // only skips the remaining steps; nothing already done is undone.
    if (!LoadWorkplaceColours(session))
        return FirstShowResult::Stopped;
    if (!parts.openOwnerList())
        return FirstShowResult::Stopped;
    if (session.Settings.invitationsOn()) {
        const auto [from, to] = InvitationPeriod(session.clock.today());
        parts.offerInvitations(session, from, to);
    }
    parts.presetPeriodDialogs(session);
    return FirstShowResult::Done;
}

// Unlike ShowMainWindow, it asks for a login every time and leaves out the display options,
// colours, invitations and period presets.
FirstShowResult RestartSession(Session& session, MainWindowParts& parts) {
    if (!session.db.isOpen())
        return FirstShowResult::SettingsFailed;
    const FirstShowResult loaded = fromSettings(LoadPracticeSettings(session));
    if (loaded != FirstShowResult::Done)
        return loaded;
    if (session.Settings.PerWorkplaceIdentity) {
        const FirstShowResult identity = fromSettings(LoadWorkplaceIdentity(session));
        if (identity != FirstShowResult::Done)
            return identity == FirstShowResult::SettingsFailed ? FirstShowResult::Stopped : identity;
    }
    if (!parts.login(session)) {
        session.requestTermination();
        return FirstShowResult::Terminated;
    }
    parts.openDayAppointments();
    parts.openOwnerList();
    return FirstShowResult::Done;
}

// An empty result stands for the home folder: handed to ChangeDatabase, it is replaced there by
// session.paths.dataFolder().
QString ProposedDatabaseFolder(Session& session, WorkstationRegistry& registry) {
    return session.Workstation.NetworkDatabase ? registry.value(WorkstationRegistry::kDataDir) : QString();
}

bool ChangeDatabase(Session& session, MainWindowParts& parts, WorkstationRegistry& registry,
                    const Credentials& credentials, QString folder) {
    // Only the test trims: blanks alone count as empty, while a real path keeps its spaces.
    if (folder.trimmed().isEmpty())
        folder = session.paths.dataFolder();
    folder = withTrailingSeparator(folder);
    // Written before reconnecting, while session.db still belongs to the database being left.
    if (session.LoggedIn)
        WriteConnectionLog(session, 0);
    const bool connected = ConnectDatabase(session, folder, DatabaseLoginFor(registry, credentials));
    registry.setValue(WorkstationRegistry::kDataDir, folder);
    // The short circuit keeps LoadPracticeSettings off a failed connection. Settings that load as
    // Empty also end in false.
    if (!connected || LoadPracticeSettings(session) != SettingsLoad::Loaded)
        return false;
    if (!parts.login(session))
        return false;
    parts.refreshAll(session);
    return connected;
}

void CloseMainWindow(Session& session, MainWindowParts& parts, IniFile& ini, const QString& geometryText) {
    // The panels' layouts as they are before the backup offer (a restore re-reads their data). A
    // home folder without Karmo.ini gets one here, so the next start opens as this one closes.
    parts.storeLayouts(ini);
    if (session.Workstation.ArchiveReminder) {
        const Answer a = session.ui.ask(tr("Archivace databáze Vás chrání před neočekávanou ztrátou dat.") +
                                            QStringLiteral("\r") + tr("Přejete si teď archivovat?"),
                                        {Answer::Yes, Answer::No}, Severity::Question);
        if (a == Answer::Yes)
            parts.offerBackup(session);
    }
    // Checked after the backup offer, so the log entry depends on the connection as the offer left
    // it.
    if (session.LoggedIn && session.db.isOpen())
        WriteConnectionLog(session, 0);
    DeleteQueryTempFiles(session);
    ini.writeString("Global", "Window", geometryText);
}

}  // namespace karmo
