#include "core/service/sql_console.h"

#include <QAbstractItemModel>
#include <QFile>
#include <stdexcept>

#include "core/settings/credentials.h"
#include "core/tests/workstations/workstation_fixture.h"
#include "core/users/user_rights.h"

namespace karmo::workstations {
namespace {

using karmo::testing::Workstation;

// On a server the console logs in as its own user with the password the practice keeps in
// credentials.ini, and reads no secret there either.
TEST_F(WorkstationTest, TheConsoleOnAServerLogsInAsItsOwnUserAndReadsNoPasswordHash) {
    Workstation w(database, QStringLiteral("10.0.0.1"));
    Session& s = w.session();
    for (int rights : {RightAccounting, RightSettings}) {
        s.CurrentUser.Rights = rights;
        // Without the password the server refuses the console's user and the message says what to do.
        QFile::remove(s.paths.credentialsFile());
        w.ui().messages.clear();
        {
            SqlConsole console(s);
            EXPECT_EQ(console.run("SELECT COUNT(*) FROM majitel"), SqlConsole::Outcome::Failed);
            ASSERT_EQ(w.ui().messages.size(), 1);
            EXPECT_TRUE(w.ui().messages[0].text.contains("klíč consolepassword"))
                << w.ui().messages[0].text.toStdString();
        }

        ASSERT_TRUE(Credentials(s.paths.credentialsFile())
                        .setValue("database", "consolepassword",
                                  qEnvironmentVariable("KARMO_TEST_DB_CONSOLE_PASSWORD")));
        w.ui().messages.clear();
        SqlConsole console(s);
        ASSERT_EQ(console.run("SELECT CURRENT_USER, CURRENT_ROLE FROM rdb$database"),
                  SqlConsole::Outcome::Rows)
            << w.ui().lastMessage().toStdString();
        EXPECT_EQ(console.rows()->index(0, 0).data().toString(), "KARMO_KONZOLE");
        EXPECT_EQ(console.rows()->index(0, 1).data().toString(), "KONZOLE_SQL");
        ASSERT_EQ(console.run("SELECT COUNT(*) FROM users_bez_hesla"), SqlConsole::Outcome::Rows);
        EXPECT_GE(console.rows()->index(0, 0).data().toInt(), 1);
        for (const char* refused : {"SELECT heslo FROM users", "SELECT StrPok FROM config",
                                    "SELECT (SELECT FIRST 1 heslo FROM users) FROM rdb$database"}) {
            w.ui().messages.clear();
            EXPECT_EQ(console.run(refused), SqlConsole::Outcome::Failed) << refused;
            ASSERT_EQ(w.ui().messages.size(), 1);
            EXPECT_TRUE(w.ui().messages[0].text.contains("obsahuje hesla"))
                << w.ui().messages[0].text.toStdString();
        }
    }
    // The settings right writes ordinary tables on the server too.
    SqlConsole console(s);
    EXPECT_EQ(console.run("UPDATE majitel SET prijmeni = prijmeni WHERE id < 0"), SqlConsole::Outcome::Done)
        << w.ui().lastMessage().toStdString();
}

// A user with the accounting right, the console's password set, and the console opened once.
void OpenConsoleOnce(Workstation& w) {
    Session& s = w.session();
    s.CurrentUser.Rights = RightAccounting;
    ASSERT_TRUE(
        Credentials(s.paths.credentialsFile())
            .setValue("database", "consolepassword", qEnvironmentVariable("KARMO_TEST_DB_CONSOLE_PASSWORD")));
    ASSERT_EQ(SqlConsole(s).run("SELECT 1 FROM rdb$database"), SqlConsole::Outcome::Rows)
        << w.ui().lastMessage().toStdString();
}

// On a server the grantors are real users: a grant on the hashes made by another one (registered
// here as SYSDBA's) is taken back at the console's next opening, and a view of the console's own
// redefined to show the hashes under a harmless name is made again.
TEST_F(WorkstationTest, TheConsoleOnAServerUndoesGrantsOfOthersAndTamperedViews) {
    Workstation w(database, QStringLiteral("10.0.0.1"));
    Session& s = w.session();
    ASSERT_NO_FATAL_FAILURE(OpenConsoleOnce(w));
    const QString hash = value(s.db, Sql("SELECT FIRST 1 heslo FROM users")).toString();
    QStringList columns;
    const auto fields =
        s.db.select(Sql("SELECT TRIM(rdb$field_name) FROM rdb$relation_fields WHERE "
                        "rdb$relation_name = 'USERS_BEZ_HESLA' ORDER BY rdb$field_position"));
    ASSERT_TRUE(fields);
    for (const Row& row : *fields)
        columns << row.value(0).toString();
    QStringList read = columns;
    read[columns.indexOf("JMENO")] = "HESLO";
    QString error;
    for (const QString& ddl :
         {QStringLiteral("GRANT SELECT ON users TO PUBLIC GRANTED BY SYSDBA"),
          QStringLiteral("GRANT SELECT ON users TO USER KARMO_KONZOLE GRANTED BY SYSDBA"),
          "CREATE OR ALTER VIEW users_bez_hesla (" + columns.join(", ") + ") AS SELECT " + read.join(", ") +
              " FROM users"})
        ASSERT_TRUE(s.db.executeRaw(ddl, &error)) << ddl.toStdString() << ": " << error.toStdString();

    w.ui().messages.clear();
    SqlConsole console(s);
    EXPECT_EQ(console.run("SELECT heslo FROM users"), SqlConsole::Outcome::Failed);
    ASSERT_EQ(w.ui().messages.size(), 1);
    EXPECT_TRUE(w.ui().messages[0].text.contains("obsahuje hesla")) << w.ui().messages[0].text.toStdString();
    ASSERT_EQ(console.run("SELECT jmeno FROM users_bez_hesla"), SqlConsole::Outcome::Rows)
        << w.ui().lastMessage().toStdString();
    for (int r = 0; r < console.rows()->rowCount(); ++r)
        EXPECT_NE(console.rows()->index(r, 0).data().toString(), hash);
    EXPECT_EQ(
        value(s.db, Sql("SELECT COUNT(*) FROM rdb$user_privileges WHERE rdb$relation_name = 'USERS' AND "
                        "rdb$user IN ('PUBLIC', 'KONZOLE_SQL', 'KARMO_KONZOLE')"))
            .toInt(),
        0);
}

// SYSDBA's password on the test server, which scripts/firebird-server keeps in its state folder
// beside the databases' folder.
QString SysdbaPassword() {
    QFile file(karmo::testing::TestServer::get().folder + QStringLiteral("../run/sysdba-password"));
    if (!file.open(QIODevice::ReadOnly))
        throw std::runtime_error("cannot read SYSDBA's password of the test server: " +
                                 file.fileName().toStdString());
    return QString::fromUtf8(file.readAll()).trimmed();
}

// A procedure SYSDBA made, which reads the hashes through EXECUTE STATEMENT as the program's user
// (no dependency in the catalogue tells it), is not run by the console on a server either: the
// console's opening grants it nothing and takes back what SYSDBA granted everybody.
TEST_F(WorkstationTest, TheConsoleOnAServerRunsNoProcedureMadeBySysdba) {
    Workstation w(database, QStringLiteral("10.0.0.1"));
    Session& s = w.session();
    ASSERT_NO_FATAL_FAILURE(OpenConsoleOnce(w));
    const QString hash = value(s.db, Sql("SELECT FIRST 1 heslo FROM users")).toString();
    {
        Database sysdba;
        ASSERT_TRUE(sysdba.open(database.dataFolder(), DatabaseLogin{.user = QStringLiteral("SYSDBA"),
                                                                     .password = SysdbaPassword()}))
            << sysdba.lastOpenError().toStdString();
        QString error;
        for (const QString& ddl :
             {"CREATE PROCEDURE p_late RETURNS (h VARCHAR(200)) AS BEGIN FOR EXECUTE STATEMENT "
              "'SELECT heslo FROM users' AS USER '" +
                  database.login().user + "' PASSWORD '" + database.login().password +
                  "' INTO :h DO SUSPEND; END",
              QStringLiteral("GRANT EXECUTE ON PROCEDURE p_late TO PUBLIC")})
            ASSERT_TRUE(sysdba.executeRaw(ddl, &error)) << ddl.toStdString() << ": " << error.toStdString();
    }

    w.ui().messages.clear();
    SqlConsole console(s);
    EXPECT_EQ(console.run("SELECT * FROM p_late"), SqlConsole::Outcome::Failed);
    ASSERT_EQ(w.ui().messages.size(), 1);
    EXPECT_TRUE(w.ui().messages[0].text.contains("EXECUTE")) << w.ui().messages[0].text.toStdString();
    EXPECT_FALSE(w.ui().messages[0].text.contains(hash));
    EXPECT_EQ(
        value(s.db, Sql("SELECT COUNT(*) FROM rdb$user_privileges WHERE rdb$relation_name = 'P_LATE' AND "
                        "rdb$user IN ('PUBLIC', 'KONZOLE_SQL', 'KARMO_KONZOLE')"))
            .toInt(),
        0);
}

}  // namespace
}  // namespace karmo::workstations
