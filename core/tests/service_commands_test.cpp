/*
 * Runs the database chores of the service menu against a test database, with the user's part
 * played by prepared answers. Inputs, file names and answers are queued on t.ui(), and a callback
 * for the next modal form is set with AnswerNextModal; both must be in place before the command is
 * called, as it asks while it runs. Afterwards the tests read the messages and the tables, and
 * check that the list of unexpected requests is empty. Some commands leave the database closed, so
 * a test has to open it again before it can query.
 */
#include "core/service/service_commands.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFileInfo>
#include <QLineEdit>
#include <QTableView>

#include "core/db/connection_log.h"
#include "core/db/database_setup.h"
#include "core/dialogs/period_dialog.h"
#include "core/dialogs/shared_dialogs.h"
#include "core/plugin/commands.h"
#include "core/plugin/panels.h"
#include "core/settings/workstation_registry.h"
#include "core/users/user_rights.h"
#include "testing/form_driver.h"
#include "testing/recording_main_window.h"
#include "testing/row_builders.h"
#include "testing/test_database.h"
#include "testing/test_files.h"

namespace karmo {
namespace {

using testing::AnswerNextModal;
using testing::FormDriver;

// GoogleTest builds the fixture anew for each test, so every test starts with its own TestDatabase
// and with user 1 logged in with all rights. A test of a missing right takes it away itself.
class ServiceCommandsTest : public ::testing::Test {
  protected:
    ServiceCommandsTest() {
        t.session().LoggedIn = true;
        t.session().CurrentUser.UserId = 1;
        t.session().CurrentUser.Rights = kAllUserRights;
    }

    // A failed query or one without a row gives -1, which keeps it apart from a true count of 0.
    int count(const QString& sql) {
        const auto row = t.db().selectFirst(Sql(sql));
        return row && *row ? (*row)->value(0).toInt() : -1;
    }
    // The table name goes into the statement as text, so pass literals. A failed query counts as
    // -1 and therefore reads as absent.
    bool exists(const char* table, int id) {
        return count(QStringLiteral("SELECT COUNT(*) FROM %1 WHERE id = %2")
                         .arg(QLatin1String(table))
                         .arg(id)) == 1;
    }

    testing::TestDatabase t;
};

TEST_F(ServiceCommandsTest, StatementIsExecutedUnlessItStartsWithSelect) {
    // One entry for each of the five calls below; nullopt is the user's Cancel. The first three
    // entries are executed and give the three messages expected after the loop.
    t.ui().inputs = {QString("CREATE TABLE svc_t (id INTEGER)"), QString("INSERT INTO svc_t VALUES (5)"),
                     QString("  select id from svc_t"), QString("   "), std::nullopt};
    for (int i = 0; i < 5; ++i)
        RunServiceStatement(t.session(), nullptr);
    // The select after a blank is executed, not shown; the empty text and Cancel do nothing.
    EXPECT_EQ(t.ui().messageTexts(), QStringList(3, "Příkaz byl úspěšně proveden."));

    // With no blank before it, the select is shown in a window. The single row holds 5, so the
    // second column must show 10.
    t.ui().inputs = {QString("select id, id * 2 AS dvakrat from svc_t")};
    AnswerNextModal(t.ui(), [](FormDriver& d) {
        EXPECT_EQ(d.form().windowTitle(), "Výsledek: select id, id * 2 AS dvakrat from svc_t");
        auto* model = d.child<QTableView>("DBGrid1")->model();
        ASSERT_EQ(model->rowCount(), 1);
        EXPECT_EQ(model->index(0, 1).data().toInt(), 10);
    });
    RunServiceStatement(t.session(), nullptr);

    // Cleared so that the count below covers the failing statement alone.
    t.ui().messages.clear();
    t.ui().inputs = {QString("DELETE FROM no_such_table")};
    RunServiceStatement(t.session(), nullptr);
    ASSERT_EQ(t.ui().messages.size(), 1);
    EXPECT_EQ(t.ui().messages[0].severity, Severity::Error);
    EXPECT_TRUE(t.ui().messages[0].text.contains("DELETE FROM no_such_table"));
    EXPECT_TRUE(t.ui().unexpected.isEmpty()) << t.ui().unexpected.join("; ").toStdString();
}

TEST_F(ServiceCommandsTest, ScriptRunsAsOneUnit) {
    const QString script = t.paths().tempFolder() + "/uprava.sql";
    // An empty line parts the two statements, with no semicolon. The second one refers to the
    // table the first one creates.
    testing::WriteAll(script,
                      "CREATE TABLE skript_t (id INTEGER)\r\n\r\nCOMMENT ON TABLE skript_t IS 'x'\r\n");
    t.ui().fileNames = {script};
    RunServiceScript(t.session());
    // Firebird stores unquoted names in upper case, hence SKRIPT_T for a table created as
    // skript_t.
    EXPECT_EQ(count("SELECT COUNT(*) FROM RDB$RELATIONS WHERE RDB$RELATION_NAME = 'SKRIPT_T'"), 1);
    EXPECT_TRUE(t.ui().unexpected.isEmpty());
}

TEST_F(ServiceCommandsTest, IsqlRunsAPrivateCopyAndLeavesTheUsersScript) {
    // The test depends on a tool of the machine, so it is skipped rather than failed where isql is
    // not found.
    const QString isql = FindIsqlProgram();
    if (isql.isEmpty())
        GTEST_SKIP() << "no isql on this machine";
    const QString script = t.home() + "/skript.sql";
    const QByteArray text = "CREATE TABLE isql_t (id INTEGER);\nCOMMIT;\nINSERT INTO isql_t VALUES (7);\n";
    testing::WriteAll(script, text);
    // A distinctive text, so that the search through the files below cannot hit it by chance.
    DatabaseLogin login;
    login.password = "tajne-heslo-123";
    t.ui().fileNames = {script};
    ASSERT_TRUE(RunIsqlScript(t.session(), isql, login));
    // The connection is closed when the run returns, which is why the test opens it again before
    // counting.
    EXPECT_FALSE(t.db().isOpen());
    EXPECT_EQ(testing::ReadAll(script), text);
    // The copy is gone, and no file of the home folder holds the password.
    EXPECT_TRUE(QDir(t.paths().tempFolder()).entryList(QDir::Files).isEmpty());
    for (const QFileInfo& file : QDir(t.home()).entryInfoList(QDir::Files))
        EXPECT_FALSE(testing::ReadAll(file.filePath()).contains("tajne-heslo"))
            << file.filePath().toStdString();

    ASSERT_TRUE(t.db().open(t.paths().dataFolder(), DatabaseLogin{}));
    // The insert stands after the script's last COMMIT, so the sum of 7 shows that its row was
    // kept too.
    EXPECT_EQ(count("SELECT SUM(id) FROM isql_t"), 7);
    EXPECT_EQ(t.ui().messages.size(), 1);

    // Without the tool nothing happens but the message.
    t.ui().fileNames = {script};
    // With a path that leads to no program the call returns false and the connection stays open,
    // unlike after the run above.
    EXPECT_FALSE(RunIsqlScript(t.session(), t.home() + "/isql-chybi", login));
    EXPECT_EQ(t.ui().lastMessage(), "Soubor " + t.home() + "/isql-chybi nenalezen!");
    EXPECT_TRUE(t.db().isOpen());
}

// The zero-priced visits of the period go with their item lines; those holding anything of worth,
// those open on another workstation and those outside the period or with a price stay.
TEST_F(ServiceCommandsTest, MaintenanceDeletesOnlyEmptyZeroPricedVisitsOfThePeriod) {
    Session& s = t.session();
    s.Workstation.ClientIp = "10.0.0.1";
    // A moment well inside the period; the visits that use it differ from one another in a single
    // property that decides their fate.
    const QDateTime in(QDate(2024, 3, 10), QTime(9, 0));
    const int plain = testing::AddVisit(s, {.at = in});
    // The drug and service lines cost nothing, so they do not save their visit and have to
    // disappear with it.
    const int drug = testing::AddDrugLine(s, {.visit = plain, .price = 0, .total = 0});
    const int service = testing::AddServiceLine(s, {.visit = plain, .price = 0, .total = 0});
    // Late on the closing day: the period typed as 31.03.2024 includes that whole day. The visit
    // named outside starts at midnight of 1 April, the first moment after it.
    const int lastDay = testing::AddVisit(s, {.at = QDateTime(QDate(2024, 3, 31), QTime(23, 30))});
    const int withRecord = testing::AddVisit(s, {.at = in, .record = "kulhá"});
    const int withDocument = testing::AddVisit(s, {.at = in, .document = "H0001"});
    const int vaccinated = testing::AddVisit(s, {.at = in});
    ASSERT_GT(testing::AddVaccination(s, {.visit = vaccinated, .name = "vzteklina"}), 0);
    const int lockedElsewhere = testing::AddVisit(s, {.at = in});
    const int lockedHere = testing::AddVisit(s, {.at = in});
    for (const auto& [visit, ip] :
         {std::pair{lockedElsewhere, "10.0.0.2"}, std::pair{lockedHere, "10.0.0.1"}}) {
        // The case number is copied from the visit itself, so the lock matches the row it belongs
        // to.
        ASSERT_TRUE(t.db().execute(Sql("INSERT INTO ZamkyPr (navsteva, IPaddress, pripad) "
                                       "SELECT id, :ip, pripad FROM navsteva WHERE id = :v")
                                       .bind("ip", QString(ip))
                                       .bind("v", visit)));
    }
    const int priced = testing::AddVisit(s, {.at = in, .total = 300});
    const int outside = testing::AddVisit(s, {.at = QDateTime(QDate(2024, 4, 1), QTime(0, 0))});
    // One closed connection and, below, one without a stop time; the maintenance clears the closed
    // one.
    ASSERT_TRUE(t.db().execute(
        Sql("INSERT INTO ConnectLogs (userid, starttime, stoptime) VALUES (1, :a, :a)").bind("a", in)));
    ASSERT_TRUE(
        t.db().execute(Sql("INSERT INTO ConnectLogs (userid, starttime) VALUES (2, :a)").bind("a", in)));

    SharedDialogs dialogs(s);
    t.ui().answers = {Answer::Yes};
    AnswerNextModal(t.ui(), [](FormDriver& d) {
        d.type("Edit1", "01.03.2024");
        d.type("Edit2", "31.03.2024");
        d.click("OKBtn");
    });
    RunDataMaintenance(s, dialogs.fObdobi());

    // The four are the visits with a record, a document, a vaccination and a foreign lock. The
    // priced visit and the one outside the period stay as well but are not counted.
    EXPECT_EQ(t.ui().messageTexts(),
              QStringList{"Údržba databáze byla dokončena.\r\nPřeskočeno návštěv se záznamy: 4"});
    for (int gone : {plain, lastDay, lockedHere})
        EXPECT_FALSE(exists("navsteva", gone)) << gone;
    for (int kept : {withRecord, withDocument, vaccinated, lockedElsewhere, priced, outside})
        EXPECT_TRUE(exists("navsteva", kept)) << kept;
    EXPECT_EQ(count(QString("SELECT COUNT(*) FROM leky WHERE cis = %1").arg(drug)), 0);
    EXPECT_EQ(count(QString("SELECT COUNT(*) FROM vykony WHERE cis = %1").arg(service)), 0);
    EXPECT_EQ(count("SELECT COUNT(*) FROM ConnectLogs"), 1);  // the open row stays
    EXPECT_TRUE(t.ui().unexpected.isEmpty()) << t.ui().unexpected.join("; ").toStdString();
}

TEST_F(ServiceCommandsTest, MaintenanceWithoutTheAccountingRightOnlyClearsTheConnectionLog) {
    // Clears this one right and leaves the others set.
    t.session().CurrentUser.Rights = kAllUserRights & ~RightAccounting;
    const int visit = testing::AddVisit(t.session());
    ASSERT_TRUE(t.db().execute(Sql("INSERT INTO ConnectLogs (userid, starttime, stoptime) VALUES (1, :a, :a)")
                                   .bind("a", t.clock().now())));
    SharedDialogs dialogs(t.session());
    RunDataMaintenance(t.session(), dialogs.fObdobi());
    EXPECT_EQ(count("SELECT COUNT(*) FROM ConnectLogs"), 0);
    EXPECT_TRUE(exists("navsteva", visit));
    // Without the right the user is neither asked nor told anything, although the log has been
    // cleared.
    EXPECT_TRUE(t.ui().messages.isEmpty());
    EXPECT_TRUE(t.ui().questions.isEmpty());

    // Declined: nothing but the log either; a cancelled period still ends with the message.
    t.session().CurrentUser.Rights = kAllUserRights;
    // One answer for each of the next two runs: the first is declined, the second goes on to the
    // period form, which is then cancelled.
    t.ui().answers = {Answer::No, Answer::Yes};
    RunDataMaintenance(t.session(), dialogs.fObdobi());
    EXPECT_TRUE(t.ui().messages.isEmpty());
    AnswerNextModal(t.ui(), [](FormDriver& d) { d.click("StornoBtn"); });
    RunDataMaintenance(t.session(), dialogs.fObdobi());
    EXPECT_EQ(t.ui().messageTexts(), QStringList{"Údržba databáze byla dokončena."});
    EXPECT_TRUE(exists("navsteva", visit));
}

TEST_F(ServiceCommandsTest, ResetClosesEveryOpenConnectionWithNoDuration) {
    const QDateTime start(QDate(2024, 5, 2), QTime(8, 0));
    for (const char* ip : {"10.0.0.2", "10.0.0.3"}) {
        ASSERT_TRUE(t.db().execute(Sql("INSERT INTO ConnectLogs (username, userid, ipaddress, starttime) "
                                       "VALUES ('Jana', 2, :ip, :s)")
                                       .bind("ip", QString(ip))
                                       .bind("s", start)));
    }
    // After No the connections still count as open, which the same query denies after Yes.
    t.ui().answers = {Answer::No};
    ResetConnectionList(t.session());
    EXPECT_TRUE(IsUserConnectedElsewhere(t.session(), 2, false));

    t.ui().answers = {Answer::Yes};
    ResetConnectionList(t.session());
    EXPECT_FALSE(IsUserConnectedElsewhere(t.session(), 2, false));
    // A closed row gets its start time as its stop time, so no length of stay is made up. NULL has
    // to be asked for separately, because in SQL a comparison with NULL is not true.
    EXPECT_EQ(count("SELECT COUNT(*) FROM ConnectLogs WHERE stoptime IS NULL OR stoptime <> starttime"), 0);
    EXPECT_EQ(t.ui().lastMessage(),
              "Seznam aktivních uživatelů byl vymazán.\r\nZavřete program a znovu jej otevřete.");
}

TEST_F(ServiceCommandsTest, RestoreFolderIsTheFolderOfTheChosenDatabase) {
    WorkstationRegistry registry(t.home() + "/registry.ini");
    // The first choice is cancelled and must leave the setting empty; the second names a database
    // file.
    t.ui().fileNames = {std::nullopt, t.paths().dataFolder() + "karmo.gdb"};
    ChooseRestoreFolder(t.session(), registry);
    EXPECT_EQ(registry.value(WorkstationRegistry::kRestoreDir), "");
    ChooseRestoreFolder(t.session(), registry);
    // The file name is dropped and the folder is kept as an absolute path. The slash is added here
    // because absolutePath gives none at the end.
    EXPECT_EQ(registry.value(WorkstationRegistry::kRestoreDir),
              QDir(t.paths().dataFolder()).absolutePath() + "/");
}

TEST_F(ServiceCommandsTest, DatabaseCheckValidatesThroughTheServices) {
    bool offered = false;
    t.ui().answers = {Answer::Yes};
    // The callback must have run by the time the call returns, and the connection is closed by
    // then.
    RunDatabaseCheck(t.session(), DatabaseLogin{}, [&] { offered = true; });
    EXPECT_TRUE(offered);
    EXPECT_FALSE(t.db().isOpen());
    ASSERT_EQ(t.ui().messages.size(), 1);
    EXPECT_EQ(t.ui().messages[0].severity, Severity::Information) << t.ui().lastMessage().toStdString();
    EXPECT_TRUE(t.ui().lastMessage().startsWith("Kontrola databáze byla dokončena."))
        << t.ui().lastMessage().toStdString();

    // A database that is not there cannot be validated, and that is said.
    QString report;
    // The folder does not exist, so the call must return false and still fill the report with a
    // reason.
    EXPECT_FALSE(
        ValidateDatabase(DatabaseLocation::fromDataFolder(t.home() + "/nikde/"), DatabaseLogin{}, &report));
    EXPECT_FALSE(report.isEmpty());
}

TEST_F(ServiceCommandsTest, MenuItemsHaveTheirCommandsAndARestoreRestartsTheSession) {
    CommandRegistry commands;
    commands.addRegistered();
    // The names under which the menu looks up its commands; a renamed registration shows up here.
    for (const char* item : {"ArchivaceDB", "ObnovaDB", "UmisteniDB", "miNulPrihlasene", "ServisSluzba",
                             "ServisSkript", "ServisiSQL", "ServisUdrzba", "Reindexace"})
        EXPECT_TRUE(commands.hasCommand(item)) << item;
    EXPECT_TRUE(MainWindowProviders::registered().startup.offerBackup);

    // Counts the calls made to the main window, so the restart can be checked without a real one.
    testing::RecordingMainWindow main;
    CommandContext context{t.session(), nullptr, main};
    // Declining leaves the session alone: no restart, and the database stays open.
    t.ui().answers = {Answer::No};
    commands.run("ObnovaDB", context);
    EXPECT_EQ(main.count("restartSession"), 0);
    EXPECT_TRUE(t.db().isOpen());

    t.ui().answers = {Answer::Yes};
    AnswerNextModal(t.ui(), [](FormDriver& d) { d.click("ObnovaBtn"); });
    commands.run("ObnovaDB", context);
    // The session is restarted even though the message says that the restore failed or was
    // cancelled.
    EXPECT_EQ(main.count("restartSession"), 1);
    EXPECT_EQ(t.ui().lastMessage(), "Obnova nebyla úšpěšná nebo byla stornována");
    EXPECT_TRUE(t.ui().unexpected.isEmpty()) << t.ui().unexpected.join("; ").toStdString();
}

}  // namespace
}  // namespace karmo
