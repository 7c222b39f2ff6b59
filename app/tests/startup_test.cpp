/*
 * These tests run the start-up of the program against a real test database or a temporary home
 * folder, from connecting through the update script and the login to the main window's close. The
 * user is replaced by scripted answers, clicks and a settable clock, and the other subsystems by
 * parts that only record that they were called. A test therefore reads its result from the return
 * value, the messages collected, the calls recorded and what is left in the database and the
 * files. The scripted answers and dialog runs have to be queued before the call that uses them.
 * The later tests drive the whole main window, which is initialised first, then shown, then
 * closed.
 */
#include <gtest/gtest.h>

#include <QAction>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>

#include "app/main_window.h"
#include "app/new_database_dialog.h"
#include "app/startup.h"
#include "app/tests/scripted_providers.h"
#include "core/db/database_setup.h"
#include "core/db/sql_error.h"
#include "core/settings/credentials.h"
#include "core/settings/ini_file.h"
#include "core/settings/workstation_registry.h"
#include "core/users/password.h"
#include "testing/test_database.h"

namespace karmo {
namespace {

using testing::ScriptedInteraction;
using testing::TestDatabase;

// Replaces whatever the file held, since WriteOnly truncates. The file is flushed and closed when
// `f` goes out of scope, so the code under test can read it right after the call. A failed ASSERT
// here leaves only this helper, not the test that called it.
void writeFile(const QString& path, const QByteArray& text) {
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(text);
}

// The result is used without a check, so the statement must be valid and return a row; a COUNT(*)
// without grouping does even on an empty table.
int count(TestDatabase& t, const char* sql) {
    return t.db().select(Sql(sql))->first().value(0).toInt();
}

// Records what the start-up asked of the parts other subsystems provide: the registered login
// (answered by the administrator), the offers, and an appointment book and a card index.
struct RecordingParts {
    // Declared before the members below because the panels keep a reference to it and the provider
    // lambdas reach it through `this`. For the same reason a RecordingParts must stay where it was
    // built: a copy would go on recording into the first one.
    QStringList calls;
    std::optional<std::pair<QDate, QDate>> invitationPeriod;
    // Starts from the registered providers, so the login that runs is the program's own, and
    // replaces only the two offers. An offer of invitations is kept as its period and does not
    // appear in `calls`, which is why the lists the tests compare never mention it.
    MainWindowProviders providers = [this] {
        MainWindowProviders p = testing::ScriptedLoginProviders([this] { calls << "login"; });
        p.startup.offerInvitations = [this](Session&, const QDate& from, const QDate& to) {
            invitationPeriod = {{from, to}};
        };
        p.startup.offerBackup = [this](Session&) { calls << "backup"; };
        return p;
    }();
    testing::RecordingPanel appointmentBook{calls, "appointments", "refresh appointments"};
    testing::RecordingPanel cardIndex{calls, "owners", "refresh card index"};
    // Built from the providers and both panels, so it has to come after them: members are
    // initialised in the order they are declared.
    MainWindowParts parts{providers.startup, &appointmentBook, &cardIndex};
};

TEST(Startup, ConnectionFailureNamesTheDatabaseFile) {
    QTemporaryDir home;
    Paths paths(home.path());
    Database db;
    ScriptedInteraction ui;
    testing::FixedClock clock;
    Session session(db, ui, clock, paths);
    EXPECT_FALSE(ConnectDatabase(session, home.path() + "/elsewhere/", DatabaseLogin{}));
    // Only the beginning is compared, as further text follows the reason. The file name is the
    // folder as passed, with its closing slash, and karmo.gdb appended.
    EXPECT_TRUE(ui.lastMessage().startsWith("Nemohu otevřít databázi " + home.path() +
                                            "/elsewhere/karmo.gdb\r\nSoubor databáze neexistuje.\r\n"))
        << ui.lastMessage().toStdString();
    EXPECT_FALSE(db.isOpen());
}

TEST(Startup, AFileThatIsNotADatabaseIsNamedWithTheReasonAndNothingRunsOnIt) {
    TestDatabase t;
    t.db().close();
    const QString file = t.paths().dataFolder() + "karmo.gdb";
    QFile::remove(file);
    // The file exists but holds 8192 letters, so the failure must come from its content and not
    // from a missing file, which has a reason text of its own. The database is closed before its
    // file is replaced.
    writeFile(file, QByteArray(8192, 'x'));
    EXPECT_FALSE(ConnectDatabase(t.session(), t.paths().dataFolder(), DatabaseLogin{}));
    ASSERT_EQ(t.ui().messages.size(), 1);
    const QStringList lines = t.ui().lastMessage().split("\r\n");
    // Stops the test before the indexing below could run past the end of a shorter message.
    ASSERT_GE(lines.size(), 3) << t.ui().lastMessage().toStdString();
    EXPECT_EQ(lines[0], "Nemohu otevřít databázi " + file);
    EXPECT_EQ(lines[1], "Soubor není databáze.");
    EXPECT_TRUE(lines[2].contains("is not a valid database")) << lines[2].toStdString();  // the engine's text
    EXPECT_TRUE(t.ui().lastMessage().contains("Změna databáze"));

    // The main window's first show issues no statement on the connection that failed.
    RecordingParts peers;
    bool firstShow = true;
    ShowMainWindow(t.session(), peers.parts, firstShow);
    EXPECT_EQ(RunPendingUpdateScript(t.session()), UpdateScriptResult::None);
    EXPECT_EQ(t.ui().messages.size(), 1) << t.ui().lastMessage().toStdString();
    // The flag stays true after a show that could not do its work, so a later show on a working
    // connection still counts as the first.
    EXPECT_TRUE(firstShow);
    EXPECT_FALSE(t.session().LoggedIn);
    EXPECT_TRUE(peers.calls.isEmpty());
    EXPECT_FALSE(t.ui().terminated);
}

TEST(Startup, WhatTheSchemaCouldNotBeGivenIsSaidAndTheDatabaseStaysOpen) {
    TestDatabase t;
    // An older database holding one document number twice cannot get the unique number index.
    ASSERT_TRUE(t.db().executeRaw("DROP INDEX uhrady_doklad", nullptr));
    // The second insert succeeds only because the unique index is already dropped. The two equal
    // rows are what the message below reports as "(2×)".
    for (int i = 0; i < 2; ++i)
        ASSERT_TRUE(t.db().execute(Sql("INSERT INTO uhrady (doklad) VALUES ('H26000007')")));
    t.db().close();
    // Connecting counts as successful although the index is missing: the user gets one error
    // message and can go on working.
    EXPECT_TRUE(ConnectDatabase(t.session(), t.paths().dataFolder(), DatabaseLogin{}));
    EXPECT_TRUE(t.db().isOpen());
    ASSERT_EQ(t.ui().messages.size(), 1);
    EXPECT_EQ(t.ui().messages[0].severity, Severity::Error);
    EXPECT_EQ(t.ui().lastMessage(),
              "Databázi se nepodařilo doplnit o vše, co tato verze programu potřebuje:\r\n"
              "Jedinečný index uhrady_doklad (uhrady: doklad) nelze vytvořit, tyto hodnoty se v tabulce "
              "opakují: H26000007 (2×)\r\n"
              "Poznamenejte si tento text a kontaktujte neprodleně technickou podporu.");
}

TEST(Startup, FirstShowLogsInAndOpensTheDayWork) {
    TestDatabase t;
    // The workplaces are inserted in reverse, number 2 before number 1, so the colours checked
    // below match only if they are stored by `poradi` and not by the order of the rows.
    ASSERT_TRUE(
        t.db().executeRaw("INSERT INTO pracoviste (poradi, nazev, barva) VALUES (2, 'Sál', 255)", nullptr));
    ASSERT_TRUE(t.db().executeRaw(
        "INSERT INTO pracoviste (poradi, nazev, barva) VALUES (1, 'Ordinace', 16711680)", nullptr));
    ASSERT_TRUE(t.db().executeRaw("UPDATE config SET pozvanky = 1", nullptr));
    // The last day of April makes the invitation period two days long, 30 and 31 May, so a
    // start-up that passed on just the day a month ahead would be noticed.
    t.clock().set(QDateTime(QDate(2026, 4, 30), QTime(8, 0)));
    RecordingParts peers;
    bool firstShow = true;
    EXPECT_EQ(ShowMainWindow(t.session(), peers.parts, firstShow), FirstShowResult::Done);
    EXPECT_FALSE(firstShow);
    // The order matters: the login comes first, then the appointment book is opened, then the card
    // index.
    EXPECT_EQ(peers.calls, (QStringList{"login", "appointments", "owners"}));
    EXPECT_TRUE(t.session().LoggedIn);
    EXPECT_EQ(t.session().CurrentUser.UserName, "Administrátor");
    // A row without a stop time is a connection still in use, here that of the user just logged
    // in.
    EXPECT_EQ(count(t, "SELECT COUNT(*) FROM ConnectLogs WHERE stoptime IS NULL AND userid = 1"), 1);
    EXPECT_EQ(t.session().WorkplaceColours[1], 16711680);
    EXPECT_EQ(t.session().WorkplaceColours[2], 255);
    ASSERT_TRUE(peers.invitationPeriod);
    EXPECT_EQ(peers.invitationPeriod->first, QDate(2026, 5, 30));
    EXPECT_EQ(peers.invitationPeriod->second, QDate(2026, 5, 31));

    // A later show does not log in again.
    peers.calls.clear();
    // The same flag is passed again, false since the first show, and that is what keeps the login
    // from being repeated.
    EXPECT_EQ(ShowMainWindow(t.session(), peers.parts, firstShow), FirstShowResult::Done);
    EXPECT_FALSE(peers.calls.contains("login"));
    EXPECT_TRUE(t.ui().messages.isEmpty());
}

// The two cases differ in how they end: a config table that can be read but is empty terminates
// the program with a message, while a config that cannot be read leaves it running, silent and
// ready for another first show. Each has its own database, so neither sees the other's state.
TEST(Startup, EmptyConfigEndsTheProgramAndAFailedReadStopsBeforeLogin) {
    {
        TestDatabase t;
        ASSERT_TRUE(t.db().execute(Sql("DELETE FROM config")));
        RecordingParts peers;
        bool firstShow = true;
        EXPECT_EQ(ShowMainWindow(t.session(), peers.parts, firstShow), FirstShowResult::Terminated);
        EXPECT_EQ(t.ui().lastMessage(), "Poškozený konfigurační soubor\r\nAplikace bude ukončena.");
        EXPECT_TRUE(t.ui().terminated);
        EXPECT_TRUE(peers.calls.isEmpty());
    }
    {
        TestDatabase t;
        t.db().close();
        RecordingParts peers;
        bool firstShow = true;
        EXPECT_EQ(ShowMainWindow(t.session(), peers.parts, firstShow), FirstShowResult::SettingsFailed);
        EXPECT_TRUE(firstShow);
        EXPECT_FALSE(t.session().LoggedIn);
        EXPECT_TRUE(t.ui().messages.isEmpty());  // nothing is run on a closed connection
        EXPECT_FALSE(t.ui().terminated);
    }
}

// The period starts on the same day a month later, cut to the last day of a shorter month: 31
// January 2026 gives 28 February. In mid-month it is that single day, as 15 March gives 15 April.
// From 30 April it runs from 30 to 31 May, because no day of April has 31 May as its counterpart
// and those invitations would otherwise be passed over.
TEST(Startup, InvitationPeriodReachesTheEndOfALongerMonth) {
    struct Case {
        QDate today, from, to;
    } cases[] = {
        {{2026, 4, 30}, {2026, 5, 30}, {2026, 5, 31}},   {{2026, 3, 15}, {2026, 4, 15}, {2026, 4, 15}},
        {{2026, 2, 28}, {2026, 3, 28}, {2026, 3, 31}},   {{2026, 11, 30}, {2026, 12, 30}, {2026, 12, 31}},
        {{2026, 9, 30}, {2026, 10, 30}, {2026, 10, 31}}, {{2026, 1, 31}, {2026, 2, 28}, {2026, 2, 28}},
        {{2024, 2, 28}, {2024, 3, 28}, {2024, 3, 31}},   {{2024, 2, 29}, {2024, 3, 29}, {2024, 3, 29}},
    };
    for (const Case& c : cases) {
        const auto [from, to] = InvitationPeriod(c.today);
        // Today's date is printed with a failure, as it tells which row of the table failed.
        EXPECT_EQ(from, c.from) << c.today.toString().toStdString();
        EXPECT_EQ(to, c.to) << c.today.toString().toStdString();
    }
}

// The framework builds a new fixture for each test, so a script applied in one test leaves no
// trace in the next.
class UpdateScriptTest : public ::testing::Test {
  protected:
    TestDatabase t;
};

TEST_F(UpdateScriptTest, AppliedScriptIsDeleted) {
    EXPECT_EQ(RunPendingUpdateScript(t.session()), UpdateScriptResult::None);
    // An empty line separates the statements of a script.
    writeFile(t.paths().updateScript(),
              "ALTER TABLE config ADD novy_sloupec INTEGER\n\nCREATE TABLE nova (x INTEGER)\n");
    EXPECT_EQ(RunPendingUpdateScript(t.session()), UpdateScriptResult::Applied);
    EXPECT_FALSE(QFile::exists(t.paths().updateScript()));
    // Naming the new column is the check: the statement fails if the column was not added,
    // whatever rows the table holds.
    EXPECT_TRUE(t.db().select(Sql("SELECT novy_sloupec FROM config")));
    EXPECT_FALSE(t.session().TerminationRequested);
}

TEST_F(UpdateScriptTest, FailedScriptStaysAndEndsTheProgramWithNothingApplied) {
    // The first statement is valid and the second names a table that does not exist, so the
    // failure comes after a change has already been made.
    writeFile(t.paths().updateScript(),
              "ALTER TABLE config ADD novy_sloupec INTEGER\n\nALTER TABLE nosuch ADD y INTEGER\n");
    EXPECT_EQ(RunPendingUpdateScript(t.session()), UpdateScriptResult::Failed);
    EXPECT_TRUE(QFile::exists(t.paths().updateScript()));
    EXPECT_TRUE(t.session().TerminationRequested);
    EXPECT_TRUE(
        t.ui().lastMessage().startsWith("Rekonfigurace databáze byla provedena s následujícími chybami:"));
    // The first statement was undone too, so the next start can run the script again.
    QString error;
    EXPECT_FALSE(t.db().describe(Sql("SELECT novy_sloupec FROM config"), &error));
}

TEST(Startup, ChangeDatabaseToAFolderWithoutDatabase) {
    TestDatabase t;
    RecordingParts peers;
    WorkstationRegistry registry(t.home() + "/registry.ini");
    Credentials credentials(t.paths().credentialsFile());
    // Given without a closing slash; the value stored in the registry below has one.
    const QString folder = t.home() + "/jinde";
    EXPECT_FALSE(ChangeDatabase(t.session(), peers.parts, registry, credentials, folder));
    ASSERT_EQ(t.ui().messages.size(), 1);  // and no statement on the closed connection
    EXPECT_TRUE(t.ui().messages[0].text.startsWith("Nemohu otevřít databázi " + folder + "/karmo.gdb\r\n"));
    // The chosen folder is remembered even though no database could be opened in it.
    EXPECT_EQ(registry.value("datadir"), folder + "/");
    EXPECT_TRUE(peers.calls.isEmpty());

    // Back to the home folder's database: an empty folder means Data.
    t.ui().messages.clear();
    EXPECT_TRUE(ChangeDatabase(t.session(), peers.parts, registry, credentials, ""));
    EXPECT_EQ(registry.value("datadir"), t.paths().dataFolder());
    // After a change of database the panels are refreshed, not opened again, and the card index
    // comes before the appointment book, the reverse of the first show. The user has to log in
    // again, as the users belong to the database.
    EXPECT_EQ(peers.calls, (QStringList{"login", "refresh card index", "refresh appointments"}));
    EXPECT_TRUE(t.ui().messages.isEmpty());
}

TEST(Startup, DatabaseLoginComesFromRegistryAndCredentials) {
    QTemporaryDir home;
    WorkstationRegistry registry(home.path() + "/registry.ini");
    Credentials credentials(home.path() + "/credentials.ini");
    // Neither file holds a value yet, so this login consists of the defaults; the values set below
    // then take their place, the user from the registry and the password from the credentials.
    DatabaseLogin login = DatabaseLoginFor(registry, credentials);
    EXPECT_EQ(login.user, "ljyufy");
    EXPECT_EQ(login.password, "plumtrees");
    EXPECT_EQ(login.charset, "UTF8");
    ASSERT_TRUE(registry.setValue("dbuser", "praxe"));
    ASSERT_TRUE(credentials.setValue("database", "password", "s3cret"));
    login = DatabaseLoginFor(registry, credentials);
    EXPECT_EQ(login.user, "praxe");
    EXPECT_EQ(login.password, "s3cret");
    // Masks out all but the reading rights of the group and of others, neither of which may remain
    // on the file once a password is written to it.
    EXPECT_EQ(QFile::permissions(home.path() + "/credentials.ini") & (QFile::ReadGroup | QFile::ReadOther),
              0);
    EXPECT_FALSE(registry.value("login").contains("s3cret"));
}

TEST(NewDatabase, AsksForMatchingPasswordThenCreatesWithAdministrator) {
    QTemporaryDir home;
    Paths paths(home.path());
    Database db;
    ScriptedInteraction ui;
    testing::FixedClock clock;
    Session session(db, ui, clock, paths);
    InstallSqlErrorReporting(session);
    // This function plays the user once the dialog runs. The first click on OK must leave the
    // dialog open, or the corrected password and the second click would come too late to create
    // anything.
    ui.modalRuns.push_back([](QDialog& d) {
        d.findChild<QLineEdit*>("Edit1")->setText("heslo1");
        d.findChild<QLineEdit*>("Edit2")->setText("heslo2");
        d.findChild<QPushButton*>("BtnOK")->click();  // refused, stays open
        d.findChild<QLineEdit*>("Edit2")->setText("heslo1");
        d.findChild<QPushButton*>("BtnOK")->click();
        return d.result();
    });
    ASSERT_TRUE(OfferNewDatabase(session, paths.dataFolder(), DatabaseLogin{}));
    EXPECT_EQ(ui.messageTexts(), QStringList{"Zadaná hesla se neshodují."});
    // Opening the file proves that a usable database was created, and the administrator is then
    // read from it and not from anything the dialog kept.
    ASSERT_TRUE(db.open(paths.dataFolder(), DatabaseLogin{}));
    auto admin = db.selectFirst(Sql("SELECT heslo, prava FROM users"));
    // Two checks in one: that the statement ran, and that it found a row.
    ASSERT_TRUE(admin && *admin);
    EXPECT_TRUE(VerifyPassword("heslo1", (*admin)->value("heslo").toString()));
    EXPECT_EQ((*admin)->value("prava").toInt(), kAllUserRights);

    // Cancelling creates nothing.
    QTemporaryDir other;
    ui.modalRuns.push_back([](QDialog& d) {
        d.findChild<QPushButton*>("BtnStorno")->click();
        return d.result();
    });
    // Here the target is a folder that was never used, so a file found in it could only come from
    // the cancelled dialog.
    EXPECT_FALSE(OfferNewDatabase(session, other.path() + "/Data/", DatabaseLogin{}));
    EXPECT_FALSE(QFile::exists(other.path() + "/Data/karmo.gdb"));
    EXPECT_EQ(NewPasswordProblem("", ""), "Heslo nesmí být prázdné.");
}

TEST(MainWindow, StartsShowsAndClosesWithTheWorkstationFile) {
    TestDatabase t;
    // Each setting returns in a check below: the first two numbers of Window are the width and
    // height, `sklad=2` selects the table sklad2, IP goes to the connection log, and
    // `Archivovat=1` brings the question about a backup at the close.
    writeFile(t.paths().iniFile(),
              "[Global]\r\nWindow=(00700,00500,00200,00210,00150,-00008,00030)\r\nIP=10.1.1.5\r\n"
              "[settings]\r\nsklad=2\r\nArchivovat=1\r\n");
    RecordingParts peers;
    WorkstationRegistry registry(t.home() + "/registry.ini");
    Credentials credentials(t.paths().credentialsFile());
    {
        Tfmain fmain(t.session(), registry, credentials, peers.providers);
        ASSERT_TRUE(fmain.initialise());
        EXPECT_EQ(fmain.objectName(), "fmain");
        EXPECT_EQ(fmain.windowTitle(), "KARMO office - program pro veterinární ordinaci");
        EXPECT_EQ(t.session().CurrentStoreTable, "sklad2");
        EXPECT_EQ(t.session().Workstation.ClientIp, "10.1.1.5");
        EXPECT_EQ(fmain.findChild<QLabel*>("StatusPanel5")->text(),
                  "DB: " + t.paths().dataFolder() + "karmo.gdb");
        EXPECT_EQ(fmain.findChild<QLabel*>("StatusPanel0")->text(), "15.3.2026");
        EXPECT_EQ(fmain.findChild<QLabel*>("StatusPanel1")->text(), "Neděle");
        EXPECT_EQ(fmain.width(), 700);

        // The first show runs the login before it returns, so the session and the status bar can
        // be checked at once.
        fmain.show();
        EXPECT_TRUE(t.session().LoggedIn);
        EXPECT_EQ(fmain.findChild<QLabel*>("StatusPanel4")->text(), "Administrátor");
        EXPECT_TRUE(fmain.findChild<QAction*>("Konec")->isEnabled());

        // Queued before the close, which asks the question while it runs.
        t.ui().answers.push_back(Answer::No);  // no backup now
        fmain.close();
    }
    EXPECT_EQ(
        t.ui().questions,
        QStringList{
            "Archivace databáze Vás chrání před neočekávanou ztrátou dat.\rPřejete si teď archivovat?"});
    EXPECT_FALSE(peers.calls.contains("backup"));
    // Read after the window is gone: one connection was logged for the whole run, and closing gave
    // it its stop time.
    auto logs = t.db().select(Sql("SELECT ipaddress, stoptime FROM ConnectLogs"));
    ASSERT_EQ(logs->size(), 1);
    EXPECT_EQ(logs->first().value("ipaddress").toString(), "10.1.1.5");
    EXPECT_FALSE(logs->first().value("stoptime").isNull());
    IniFile ini(t.paths().iniFile());
    // Only the width and height are compared; the rest of the stored layout is left open.
    EXPECT_TRUE(ini.readString("Global", "Window").startsWith("(00700,00500,"))
        << ini.readString("Global", "Window").toStdString();
    EXPECT_TRUE(t.ui().messages.isEmpty()) << t.ui().lastMessage().toStdString();
}

// A new home folder has no Karmo.ini: the first close creates it with the window's layout, and the
// next start opens the window as it was left.
TEST(MainWindow, WithoutKarmoIniTheFirstCloseCreatesItAndTheNextStartUsesIt) {
    TestDatabase t;
    RecordingParts peers;
    WorkstationRegistry registry(t.home() + "/registry.ini");
    Credentials credentials(t.paths().credentialsFile());
    {
        Tfmain fmain(t.session(), registry, credentials, peers.providers);
        ASSERT_TRUE(fmain.initialise());
        EXPECT_EQ(t.session().CurrentStoreTable, "sklad");
        EXPECT_EQ(fmain.width(), 800);
        fmain.show();
        // Puts the window in its normal state first, so that the size set next is the one stored
        // as its layout.
        fmain.showNormal();
        fmain.resize(700, 500);
        fmain.close();
    }
    // Without the file there is no `Archivovat` setting, and the close asks nothing about a
    // backup.
    EXPECT_TRUE(t.ui().questions.isEmpty());
    ASSERT_TRUE(QFile::exists(t.paths().iniFile()));
    EXPECT_TRUE(IniFile(t.paths().iniFile()).readString("Global", "Window").startsWith("(00700,00500,"))
        << IniFile(t.paths().iniFile()).readString("Global", "Window").toStdString();

    Tfmain again(t.session(), registry, credentials, peers.providers);
    ASSERT_TRUE(again.initialise());
    // The stored size is applied by initialise() already; this window is never shown.
    EXPECT_EQ(again.width(), 700);
    EXPECT_EQ(again.height(), 500);
}

// An ordinary start tells the user what it did to credentials.ini, before it connects.
TEST(MainWindow, AStartSaysThatTheCredentialsFileWasMadePrivate) {
    TestDatabase t;
    writeFile(t.paths().credentialsFile(), "[database]\r\npassword=tajne\r\n");
    // The rights are set explicitly, as those of a newly written file depend on the environment.
    // This happens before the Credentials object is built and the window started, so both meet a
    // file that others can read.
    ASSERT_TRUE(QFile::setPermissions(t.paths().credentialsFile(), QFile::ReadOwner | QFile::WriteOwner |
                                                                       QFile::ReadGroup | QFile::ReadOther));
    RecordingParts peers;
    WorkstationRegistry registry(t.home() + "/registry.ini");
    Credentials credentials(t.paths().credentialsFile());
    Tfmain fmain(t.session(), registry, credentials, peers.providers);
    ASSERT_TRUE(fmain.initialise());
    // Guards the calls of first() below, which need a message to be there.
    ASSERT_FALSE(t.ui().messages.isEmpty());
    EXPECT_EQ(t.ui().messages.first().severity, Severity::Warning);
    EXPECT_EQ(t.ui().messages.first().text,
              "Soubor s hesly " + t.paths().credentialsFile() +
                  " mohli číst i jiní uživatelé počítače; nyní jej smí číst jen jeho vlastník. Pracují-li "
                  "na počítači i jiní lidé, změňte hesla, která soubor obsahuje.");
    EXPECT_EQ(QFile::permissions(t.paths().credentialsFile()) & (QFile::ReadGroup | QFile::ReadOther), 0);
}

TEST(MainWindow, FailedUpdateScriptStopsTheStart) {
    TestDatabase t;
    // The only statement fails because the table does not exist. initialise() then returns false,
    // so the window is not to be shown, and the script stays in place.
    writeFile(t.paths().updateScript(), "DROP TABLE nosuch\n");
    RecordingParts peers;
    WorkstationRegistry registry(t.home() + "/registry.ini");
    Credentials credentials(t.paths().credentialsFile());
    Tfmain fmain(t.session(), registry, credentials, peers.providers);
    EXPECT_FALSE(fmain.initialise());
    EXPECT_TRUE(QFile::exists(t.paths().updateScript()));
}

}  // namespace
}  // namespace karmo
