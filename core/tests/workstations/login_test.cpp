/*
 * Checks how logins on one workstation affect another through the shared table `ConnectLogs`. A
 * login leaves a row there with an empty `stoptime`, and `WriteConnectionLog` with 0 closes the
 * rows of its own session's workstation. While concurrent logins are forbidden, an open row
 * elsewhere makes the login a refusal that can be tried again. The last test uses no Workstation:
 * it opens a `Database` directly with logins the server must reject.
 */
#include "core/db/connection_log.h"
#include "core/db/database_setup.h"
#include "core/tests/workstations/workstation_fixture.h"
#include "core/users/password.h"
#include "core/users/user_accounts.h"
#include "testing/test_database.h"

namespace karmo::workstations {
namespace {

using karmo::testing::Workstation;

class LoginOnSeveralWorkstations : public WorkstationTest {
  protected:
    // The user's row holds what `HashPassword` returns, while the tests log in with the plain
    // text. The ASSERT makes sure the insert gave back an id, since the tests rely on this user.
    void SetUp() override {
        Workstation admin(database, QStringLiteral("10.0.0.9"));
        ASSERT_TRUE(admin.db().insertReturningId(
            Sql("INSERT INTO users (heslo, jmeno, prava, aktivni, archiv, sklad, nDokl, cfg) "
                "VALUES (:heslo, 'Eva', 1, 1, 0, 0, 0, 1) RETURNING id")
                .bind("heslo", HashPassword(QStringLiteral("eva")))));
    }

    // Sets the switch in the shared `config` row and in this session's own settings. The second
    // part reaches one session only, so a test calls this for each workstation it has open.
    static void forbidConcurrentLogins(Workstation& w) {
        ASSERT_TRUE(w.db().execute(Sql("UPDATE config SET UsersZamek = 1")));
        w.session().Settings.UsersLock = 1;
    }

    // The attempt counter starts at 0 on each call and is dropped, so calls made through here do
    // not add up. A test that checks the counter calls `LogInWithPassword` itself.
    static PasswordEntry logIn(Workstation& w, const char* password) {
        int attempts = 0;
        return LogInWithPassword(w.session(), QString::fromUtf8(password), attempts);
    }

    // Returns the open rows of all workstations, whichever one asks. The order by address keeps
    // indexes into the result predictable.
    static Rows openRows(Workstation& w) {
        return *w.db().select(
            Sql("SELECT username, ipaddress FROM ConnectLogs WHERE stoptime IS NULL ORDER BY ipaddress, "
                "username"));
    }
};

TEST_F(LoginOnSeveralWorkstations, UserWorkingElsewhereIsRefusedUntilHeLogsOutThere) {
    Workstation first(database, QStringLiteral("10.0.0.1"));
    Workstation second(database, QStringLiteral("10.0.0.2"));
    forbidConcurrentLogins(first);
    forbidConcurrentLogins(second);

    ASSERT_EQ(logIn(first, "eva"), PasswordEntry::Accepted);
    // Kept in the test, not in `logIn`, so that its value can be checked after the refusal.
    int attempts = 0;
    EXPECT_EQ(LogInWithPassword(second.session(), QStringLiteral("eva"), attempts), PasswordEntry::TryAgain);
    EXPECT_EQ(attempts, 0);  // a refusal for another workstation uses up no attempt
    EXPECT_FALSE(second.session().LoggedIn);
    ASSERT_EQ(second.ui().messages.size(), 1);
    EXPECT_TRUE(second.ui().messages[0].text.contains(QLatin1String("10.0.0.1")))
        << second.ui().messages[0].text.toStdString();

    // Another user may log in there meanwhile, and the refused one from his own workstation again.
    EXPECT_EQ(logIn(second, karmo::testing::kAdminPassword), PasswordEntry::Accepted);
    EXPECT_EQ(logIn(first, "eva"), PasswordEntry::Accepted);

    // Ending the program on the first workstation closes its rows: the user is let in elsewhere.
    WriteConnectionLog(first.session(), 0);
    // The earlier refusal is still in the list and would spoil the check below that switching
    // brings no message.
    second.ui().messages.clear();
    bool switched = false;
    // The second session already has the administrator logged in, so this goes through the switch
    // of users and not through a first login.
    EXPECT_EQ(SwitchToPassword(second.session(), QStringLiteral("eva"), attempts, switched),
              PasswordEntry::Accepted);
    EXPECT_TRUE(switched);
    EXPECT_TRUE(second.ui().messages.isEmpty()) << second.ui().lastMessage().toStdString();

    // And now the first workstation is the one refused.
    EXPECT_EQ(logIn(first, "eva"), PasswordEntry::TryAgain);
    EXPECT_TRUE(first.ui().lastMessage().contains(QLatin1String("10.0.0.2")));
    EXPECT_TRUE(first.ui().unexpected.isEmpty() && second.ui().unexpected.isEmpty());
}

// One user open on two workstations gives two rows that differ in address, so closing by user
// alone would end both.
TEST_F(LoginOnSeveralWorkstations, EachWorkstationClosesOnlyItsOwnConnectionRows) {
    Workstation first(database, QStringLiteral("10.0.0.1"));
    Workstation second(database, QStringLiteral("10.0.0.2"));
    ASSERT_EQ(logIn(first, "eva"), PasswordEntry::Accepted);
    ASSERT_EQ(logIn(second, "eva"), PasswordEntry::Accepted);  // concurrent logins are allowed
    // Moves the clock an hour on, so that the closing time cannot be mistaken for the login time.
    // The query below expects exactly this time, which shows that `stoptime` comes from the clock
    // of the workstation that closes.
    first.clock().set(first.clock().now().addSecs(3600));

    WriteConnectionLog(first.session(), 0);
    // Read over the other connection, which proves the closing was committed and not just visible
    // to the session that made it.
    const Rows open = openRows(second);
    ASSERT_EQ(open.size(), 1);
    EXPECT_EQ(open[0].value("ipaddress").toString(), "10.0.0.2");
    EXPECT_EQ(value(second.db(), Sql("SELECT COUNT(*) FROM ConnectLogs WHERE ipaddress = '10.0.0.1' "
                                     "AND stoptime = :t")
                                     .bind("t", first.clock().now()))
                  .toInt(),
              1);

    WriteConnectionLog(second.session(), 0);
    EXPECT_TRUE(openRows(first).isEmpty());
    EXPECT_TRUE(first.ui().messages.isEmpty() && second.ui().messages.isEmpty());
}

// The missing address has to lead back to the same row at closing. If it were stored as null, a
// plain `=` in SQL would never match it and the row would stay open.
TEST_F(LoginOnSeveralWorkstations, WorkstationWithoutAnAddressClosesItsConnectionRow) {
    Workstation first(database, QString());
    ASSERT_EQ(logIn(first, "eva"), PasswordEntry::Accepted);
    // Without this check the empty list at the end would also pass if the login had written no
    // row.
    ASSERT_EQ(openRows(first).size(), 1);
    WriteConnectionLog(first.session(), 0);
    EXPECT_TRUE(openRows(first).isEmpty());
    EXPECT_TRUE(first.ui().messages.isEmpty()) << first.ui().lastMessage().toStdString();
}

// The server refuses an unknown user and a wrong password alike; the workstation says so in Czech
// with what to check, whatever code the engine chose.
TEST_F(LoginOnSeveralWorkstations, ARefusedServerLoginIsToldInCzechWithWhatToDo) {
    // Both logins start from the working one and change a single part, so nothing else can cause
    // the refusal.
    DatabaseLogin wrongPassword = database.login();
    wrongPassword.password += QStringLiteral("-spatne");
    DatabaseLogin unknownUser = database.login();
    unknownUser.user = QStringLiteral("nikdo_takovy");
    for (const DatabaseLogin& login : {wrongPassword, unknownUser}) {
        SCOPED_TRACE(login.user.toStdString());
        // A new object for each login, so the failure read below belongs to this attempt.
        Database db;
        EXPECT_FALSE(db.open(database.dataFolder(), login));
        EXPECT_EQ(db.lastOpenFailure(), OpenFailure::Login) << db.lastOpenError().toStdString();
        // The whole text is compared, line break included, so a change of wording in
        // `OpenFailureReason` has to be made here too.
        EXPECT_EQ(OpenFailureReason(db.lastOpenFailure()),
                  "Databázový server odmítl přihlášení: uživatel databáze na něm není zaveden, nebo jeho "
                  "heslo nesouhlasí.\r\nZkontrolujte uživatele databáze (nastavení pracovní stanice, klíč "
                  "dbuser) a heslo v souboru credentials.ini (oddíl [database], klíč password). Jsou-li "
                  "správně, ať správce serveru uživatele na serveru zavede nebo mu nastaví heslo.");
    }
}

}  // namespace
}  // namespace karmo::workstations
