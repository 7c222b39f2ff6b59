#include "core/service/sql_console.h"

#include <QAbstractItemModel>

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
                                    "EXECUTE BLOCK RETURNS (h VARCHAR(128)) AS BEGIN FOR SELECT heslo FROM "
                                    "users INTO :h DO SUSPEND; END"}) {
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

}  // namespace
}  // namespace karmo::workstations
