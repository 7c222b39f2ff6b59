/*
 * Tests how a user gets into a session: the login dialog, the switch to another user and the
 * change of one's own password. The dialogs are modal, so a test first queues a script with
 * AnswerNextModal and only then calls RunLogin, SwitchUser or RunPasswordChange, which plays it.
 * Results are read from the session, the messages collected by the test UI and the ConnectLogs
 * table. Users are recognised by password alone, without a name being entered. SwitchTest builds
 * on LoginTest and starts each test with the administrator logged in.
 */
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QLineEdit>
#include <QPushButton>

#include "core/users/login_dialog.h"
#include "core/users/password.h"
#include "core/users/password_change_dialog.h"
#include "core/users/user_accounts.h"
#include "core/users/user_rights.h"
#include "core/users/user_switch_dialog.h"
#include "testing/form_driver.h"
#include "testing/row_builders.h"
#include "testing/test_database.h"

namespace karmo {
namespace {

using namespace testing;

class LoginTest : public ::testing::Test {
  protected:
    // The database comes first because s refers to the session it owns.
    TestDatabase t;
    Session& s = t.session();

    // The address is written into each connection log and compared with those of the user's other
    // open connections.
    void SetUp() override { s.Workstation.ClientIp = "10.0.0.5"; }

    // Queues one showing of the login dialog that tries the passwords in turn until it closes;
    // `closedAfter` receives how many were typed.
    void tryPasswords(QStringList passwords, int* closedAfter = nullptr) {
        // The script runs later, inside RunLogin, so it captures the list and the pointer by copy.
        // The int behind closedAfter must still exist by then.
        AnswerNextModal(t.ui(), [=](FormDriver& login) {
            int typed = 0;
            for (const QString& p : passwords) {
                ++typed;
                login.type("edit2", p);
                login.click("OK");
                if (login.closed())
                    break;
            }
            if (closedAfter)
                *closedAfter = typed;
        });
    }

    // Oldest first, so the last row is the newest connection. The result is dereferenced without a
    // check, so the query has to succeed.
    Rows connectLogs() {
        return *t.db().select(
            Sql("SELECT username, userid, ipaddress, starttime, stoptime FROM ConnectLogs ORDER BY id"));
    }
};

TEST_F(LoginTest, RightPasswordLogsTheUserInWithStoreAndConnectionLog) {
    const int id = AddUser(s, {.name = "Jana Nováková",
                               .password = "jana",
                               .rights = 5,
                               .store = 2,
                               .docLimit = -7,
                               .workplaceNo = 3,
                               .regNo = 1234});
    // Without this option the store 2 of the user would not select "sklad2"; the next test covers
    // both settings.
    s.Settings.StorePerUser = true;
    int typed = 0;
    tryPasswords({"jana"}, &typed);

    EXPECT_TRUE(RunLogin(s));
    EXPECT_EQ(typed, 1);
    EXPECT_TRUE(s.LoggedIn);
    EXPECT_EQ(s.CurrentUser.UserId, id);
    EXPECT_EQ(s.CurrentUser.UserName, "Jana Nováková");
    EXPECT_EQ(s.CurrentUser.Rights, 5);
    EXPECT_EQ(s.CurrentUser.UserStoreNo, 2);
    EXPECT_EQ(s.CurrentUser.DocListLimit, -7);
    EXPECT_EQ(s.CurrentUser.WorkplaceNo, 3);
    EXPECT_EQ(s.CurrentUser.UserRegNo, 1234);
    EXPECT_FALSE(s.ReadOnlyUser);
    EXPECT_EQ(s.CurrentStoreTable, "sklad2");
    EXPECT_TRUE(t.ui().messages.isEmpty());

    const Rows logs = connectLogs();
    ASSERT_EQ(logs.size(), 1);
    EXPECT_EQ(logs[0].value("userid").toInt(), id);
    EXPECT_EQ(logs[0].value("username").toString(), "Jana Nováková");
    EXPECT_EQ(logs[0].value("ipaddress").toString(), "10.0.0.5");
    // An exact comparison works because the login takes its time from the test clock, which the
    // test reads as well.
    EXPECT_EQ(logs[0].value("starttime").toDateTime(), t.clock().now());
    // An empty stoptime marks a connection that is still open; the switch and the check for
    // concurrent logins both depend on it.
    EXPECT_TRUE(logs[0].value("stoptime").isNull());
}

// Stores 0, 1, 3 and 4 each select a table of their own, while 9 and -1 leave the current one
// alone. Even then the login itself is accepted.
TEST_F(LoginTest, StoreFollowsTheUserOnlyWhenSetToAndOnlyForKnownStores) {
    const int id = AddUser(s, {.name = "Petr", .password = "petr", .rights = 1});
    struct Case {
        bool perUser;
        int store;
        QString table;
    } cases[] = {{true, 0, "sklad"},     {true, 1, "sklad1"},     {true, 3, "sklad3"},    {true, 4, "skladp"},
                 {true, 9, "unchanged"}, {true, -1, "unchanged"}, {false, 2, "unchanged"}};
    for (const Case& c : cases) {
        ASSERT_TRUE(t.db().execute(
            Sql("UPDATE users SET sklad = :s WHERE id = :id").bind("s", c.store).bind("id", id)));
        s.Settings.StorePerUser = c.perUser;
        // A marker that is no store table, so a login that leaves the store alone can be told from
        // one that sets it.
        s.CurrentStoreTable = "unchanged";
        // The caller owns the count of attempts, and each case starts again from zero.
        int attempts = 0;
        EXPECT_EQ(LogInWithPassword(s, "petr", attempts), PasswordEntry::Accepted);
        EXPECT_EQ(s.CurrentStoreTable, c.table) << c.perUser << " " << c.store;
    }
}

TEST_F(LoginTest, ThirdWrongOrInactivePasswordEndsTheLogin) {
    // The password is right but the account is inactive. That uses up an attempt like a wrong
    // password, though with its own message.
    AddUser(s, {.name = "Karel Spící", .password = "spi", .rights = 1, .active = false});
    int typed = 0;
    tryPasswords({"nic", "spi", "zase nic", "admin-test"}, &typed);

    EXPECT_FALSE(RunLogin(s));
    // The dialog closed after the third try: "nic" was wrong, "spi" inactive and "zase nic" wrong,
    // so the fourth password was not typed.
    EXPECT_EQ(typed, 3);
    EXPECT_FALSE(s.LoggedIn);
    EXPECT_EQ(s.CurrentUser.UserId, 0);
    // The third failure gives two messages, its own and then the one that ends the login.
    EXPECT_EQ(t.ui().messageTexts(), QStringList({"Nesprávné heslo.", "Uživatel Karel Spící neni aktivní!",
                                                  "Nesprávné heslo.", "Jen tři pokusy!"}));
    EXPECT_TRUE(connectLogs().isEmpty());
}

TEST_F(LoginTest, TwoMistakesStillAllowTheThirdTryAndEveryShowingStartsAfresh) {
    tryPasswords({"x", "y", testing::kAdminPassword});
    EXPECT_TRUE(RunLogin(s));
    EXPECT_EQ(s.CurrentUser.UserName, "Administrátor");

    // The next showing (after a restore) again allows three attempts.
    t.ui().messages.clear();
    int typed = 0;
    // Had the two mistakes of the first showing been carried over, "x" would already be the third
    // and would close the dialog.
    tryPasswords({"x", "y", testing::kAdminPassword}, &typed);
    EXPECT_TRUE(RunLogin(s));
    EXPECT_EQ(typed, 3);
    EXPECT_EQ(t.ui().messageTexts(), QStringList({"Nesprávné heslo.", "Nesprávné heslo."}));
}

TEST_F(LoginTest, EmptyPasswordAndStudentAccount) {
    const int id = AddUser(s, {.name = "Student", .password = "", .rights = kReadOnlyRights});
    tryPasswords({""});
    EXPECT_TRUE(RunLogin(s));
    EXPECT_EQ(s.CurrentUser.UserId, id);
    // Rights of -1 make the session read-only, whereas the rights 5 in the first test leave
    // ReadOnlyUser false.
    EXPECT_EQ(s.CurrentUser.Rights, -1);
    EXPECT_TRUE(s.ReadOnlyUser);
}

TEST_F(LoginTest, StornoEndsTheProgramWithItsMessage) {
    AnswerNextModal(t.ui(), [](FormDriver& login) { login.click("Cancel"); });
    EXPECT_FALSE(RunLogin(s));
    EXPECT_EQ(t.ui().messageTexts(), QStringList{"Aplikace ukončena uživatelem."});
    EXPECT_FALSE(s.LoggedIn);
}

TEST_F(LoginTest, ConcurrentLoginRefusedOrAllowedByTheOption) {
    const int id = AddUser(s, {.name = "Eva", .password = "eva", .rights = 1});
    // A connection of Eva's opened ten minutes ago at another address, with no stoptime and so
    // still open.
    ASSERT_TRUE(t.db().execute(Sql("INSERT INTO ConnectLogs (username, userid, ipaddress, starttime) "
                                   "VALUES ('Eva', :id, '10.0.0.9', :t)")
                                   .bind("id", id)
                                   .bind("t", t.clock().now().addSecs(-600))));

    // Forbidden: refused without using up an attempt; the dialog stays open.
    s.Settings.UsersLock = 1;
    int typed = 0;
    // Three refusals followed by a successful fourth entry show that a refusal does not count as
    // an attempt; otherwise the dialog would close at the third.
    tryPasswords({"eva", "eva", "eva", testing::kAdminPassword}, &typed);
    EXPECT_TRUE(RunLogin(s));
    EXPECT_EQ(typed, 4);
    EXPECT_EQ(s.CurrentUser.UserName, "Administrátor");
    // One message for each refusal, naming the address where the user is already connected.
    ASSERT_EQ(t.ui().messages.size(), 3);
    EXPECT_TRUE(t.ui().messages[0].text.contains("10.0.0.9")) << t.ui().messages[0].text.toStdString();

    // The same user from his own workstation address is let in.
    t.ui().messages.clear();
    // The address now equals that of the open connection, so the lock is still on but finds no
    // other workstation.
    s.Workstation.ClientIp = "10.0.0.9";
    tryPasswords({"eva"});
    EXPECT_TRUE(RunLogin(s));
    EXPECT_EQ(s.CurrentUser.UserId, id);

    // Allowed: no question about other workstations.
    s.Workstation.ClientIp = "10.0.0.5";
    s.Settings.UsersLock = 0;
    tryPasswords({"eva"});
    EXPECT_TRUE(RunLogin(s));
    EXPECT_EQ(s.CurrentUser.UserId, id);
    EXPECT_TRUE(t.ui().messages.isEmpty());
}

TEST_F(LoginTest, AttendanceWarningForTrackedUsersWithoutAnOpenArrival) {
    // The right RightTrackAttendance decides who is tracked; the second user lacks it and logs in
    // without a warning.
    const int tracked = AddUser(s, {.name = "Sledovaná", .password = "sled", .rights = RightTrackAttendance});
    AddUser(s, {.name = "Volná", .password = "volna", .rights = 1});
    const QDate yesterday = t.clock().today().addDays(-1);
    auto arrive = [&](QTime at) {
        // An arrival on the day before the test clock's today. The departure of 30 December 1899
        // at midnight is the value stored while no real departure has been entered.
        ASSERT_TRUE(t.db().execute(Sql("INSERT INTO dochazka (userid, prichod, odchod) VALUES (:u, :p, :o)")
                                       .bind("u", tracked)
                                       .bind("p", QDateTime(yesterday, at))
                                       .bind("o", QDateTime(QDate(1899, 12, 30), QTime(0, 0)))));
    };
    const QString warning = "Nemáte záznam o příchodu do služby!";
    struct Case {
        bool track;
        QString password;
        std::optional<QTime> arrival;
        // An arrival yesterday at 18:00 is too old and still brings the warning, one at 20:00 does
        // not, so the limit lies between them. The last two cases show that both the user's right
        // and the setting are needed.
        bool warned;
    } cases[] = {{true, "sled", std::nullopt, true},
                 {true, "sled", QTime(18, 0), true},
                 {true, "sled", QTime(20, 0), false},
                 {true, "volna", std::nullopt, false},
                 {false, "sled", std::nullopt, false}};
    for (const Case& c : cases) {
        // Arrivals of the previous case would otherwise suppress the warning in this one.
        ASSERT_TRUE(t.db().execute(Sql("DELETE FROM dochazka")));
        if (c.arrival)
            arrive(*c.arrival);
        s.Settings.TrackAttendance = c.track;
        t.ui().messages.clear();
        int attempts = 0;
        // The warning does not stop the login: the entry is accepted in every case, warned or not.
        EXPECT_EQ(LogInWithPassword(s, c.password, attempts), PasswordEntry::Accepted);
        EXPECT_EQ(t.ui().messageTexts().contains(warning), c.warned)
            << c.password.toStdString() << " " << c.track;
    }
}

class SwitchTest : public LoginTest {
  protected:
    int eva = 0;
    // The base SetUp must run first, since it sets the address that the administrator's login then
    // records. Logging in without the dialog leaves no script queued, and ConnectLogs starts with
    // exactly one open connection.
    void SetUp() override {
        LoginTest::SetUp();
        eva = AddUser(s, {.name = "Eva", .password = "eva", .rights = 16, .store = 1, .workplaceNo = 2});
        int attempts = 0;
        ASSERT_EQ(LogInWithPassword(s, testing::kAdminPassword, attempts), PasswordEntry::Accepted);
    }

    // Works like tryPasswords for the switch dialog, whose field and button have other names. It
    // stops once the dialog closes, because its controls must not be used after that.
    void switchWith(QStringList passwords) {
        AnswerNextModal(t.ui(), [=](FormDriver& change) {
            for (const QString& p : passwords) {
                change.type("heslo", p);
                change.click("OkBtn");
                if (change.closed())
                    break;
            }
        });
    }
};

TEST_F(SwitchTest, SwitchClosesThePreviousConnectionAndOpensTheNewOne) {
    const int admin = s.CurrentUser.UserId;
    s.Settings.StorePerUser = true;
    switchWith({"eva"});
    EXPECT_TRUE(SwitchUser(s));
    EXPECT_EQ(s.CurrentUser.UserId, eva);
    EXPECT_EQ(s.CurrentUser.Rights, 16);
    EXPECT_EQ(s.CurrentStoreTable, "sklad1");

    const Rows logs = connectLogs();
    ASSERT_EQ(logs.size(), 2);
    // The first row is the administrator's connection from SetUp, now given its stoptime; the
    // second is Eva's and stays open.
    EXPECT_EQ(logs[0].value("userid").toInt(), admin);
    EXPECT_FALSE(logs[0].value("stoptime").isNull());
    EXPECT_EQ(logs[1].value("userid").toInt(), eva);
    EXPECT_TRUE(logs[1].value("stoptime").isNull());
}

TEST_F(SwitchTest, ThreeWrongPasswordsCloseTheSwitchAndKeepTheUser) {
    const int admin = s.CurrentUser.UserId;
    // The fourth password is right but comes too late, as the dialog closes after the third.
    switchWith({"a", "b", "c", "eva"});
    EXPECT_FALSE(SwitchUser(s));
    EXPECT_EQ(s.CurrentUser.UserId, admin);
    EXPECT_EQ(t.ui().messageTexts(),
              QStringList({"Nesprávné heslo.", "Nesprávné heslo.", "Nesprávné heslo.", "Jen tři pokusy!"}));
    // Only the connection from SetUp is there: a failed switch adds no row.
    EXPECT_EQ(connectLogs().size(), 1);
}

// The button is enabled only with authorisation on and the mandatory switch off. Escape leaves in
// all three cases, even where the button is disabled.
TEST_F(SwitchTest, StornoFollowsAuthorisationAndMandatorySwitchButEscAlwaysLeaves) {
    struct Case {
        bool authorisation;
        bool mandatory;
        bool stornoEnabled;
    } cases[] = {{true, false, true}, {false, false, false}, {true, true, false}};
    for (const Case& c : cases) {
        s.Settings.VisitAuthorisation = c.authorisation;
        s.Settings.MandatoryUserSwitch = c.mandatory;
        // Starts as the opposite of what is expected, so the comparison also fails if the dialog
        // is not shown at all.
        bool enabled = !c.stornoEnabled;
        AnswerNextModal(t.ui(), [&](FormDriver& change) {
            enabled = change.child<QPushButton>("StornoBtn")->isEnabled();
            // A valid password is already in the field when Escape is pressed, and the
            // administrator must still remain the user.
            change.type("heslo", "eva");
            change.press(Qt::Key_Escape);
        });
        EXPECT_FALSE(SwitchUser(s));
        EXPECT_EQ(enabled, c.stornoEnabled) << c.authorisation << c.mandatory;
        EXPECT_EQ(s.CurrentUser.UserName, "Administrátor");
    }
}

TEST_F(SwitchTest, AttendanceWarningAnswersFalseButTheSwitchStands) {
    // Eva gets the tracking right only here, and dochazka has no arrival for her, so the switch
    // has to warn.
    ASSERT_TRUE(t.db().execute(
        Sql("UPDATE users SET prava = :p WHERE id = :id").bind("p", RightTrackAttendance).bind("id", eva)));
    s.Settings.TrackAttendance = true;
    switchWith({"eva"});
    // False here does not mean that the old user stayed, as it does after three wrong passwords.
    // CurrentUser tells which of the two happened.
    EXPECT_FALSE(SwitchUser(s));
    EXPECT_EQ(s.CurrentUser.UserId, eva);
    EXPECT_EQ(t.ui().lastMessage(), "Nemáte záznam o příchodu do služby!");
}

TEST_F(SwitchTest, PerWorkplaceIdentityFollowsTheNewUser) {
    s.Settings.PerWorkplaceIdentity = true;
    // With PerWorkplaceIdentity on, the switch reads the practice name from config2 again, so a
    // change made after the login shows up in the session.
    ASSERT_TRUE(t.db().execute(Sql("UPDATE config2 SET Firma = 'Pobočka Jih'")));
    switchWith({"eva"});
    EXPECT_TRUE(SwitchUser(s));
    EXPECT_EQ(s.CurrentUser.PracticeName, "Pobočka Jih");

    // An empty identity block ends the program.
    ASSERT_TRUE(t.db().execute(Sql("DELETE FROM config2")));
    switchWith({"eva"});
    EXPECT_FALSE(SwitchUser(s));
    EXPECT_TRUE(s.TerminationRequested);
    EXPECT_TRUE(t.ui().lastMessage().startsWith("Poškozený konfigurační soubor"));
}

TEST_F(SwitchTest, PasswordChangeRefusalsThenSuccess) {
    // Her password is the one already taken in the third step. Passwords have to be unique because
    // the login finds the user by password alone.
    AddUser(s, {.name = "Ota", .password = "ota", .rights = 1});
    struct Step {
        QString newPassword, repeated;
        QString message;
        bool closes;
    } steps[] = {
        {testing::kAdminPassword, testing::kAdminPassword, "Nové a staré heslo jsou shodná!", false},
        {"nove-heslo", "nove-hesl0", "Nová hesla nejsou shodná!", false},
        {"ota", "ota", "Heslo musí být unikátní.\r\nZadané heslo používá jiný uživatel.", false},
        {"nove-heslo", "nove-heslo", "Heslo bylo úspěšně změněno!", true},
    };
    AnswerNextModal(t.ui(), [&](FormDriver& d) {
        EXPECT_EQ(d.form().windowTitle(), "Změna uživatele Administrátor");
        EXPECT_TRUE(d.child<QLineEdit>("heslo")->text().isEmpty());
        EXPECT_EQ(d.child<QLineEdit>("Edit1")->echoMode(), QLineEdit::Password);
        // The check box makes the typed password readable, switching the field from Password to
        // Normal.
        d.click("CheckBox1");
        EXPECT_EQ(d.child<QLineEdit>("Edit1")->echoMode(), QLineEdit::Normal);
        for (const Step& step : steps) {
            // Both fields are typed again in each step, so the outcome does not depend on what a
            // refusal leaves in them.
            d.type("Edit2", step.repeated);
            d.type("Edit1", step.newPassword);
            d.click("OKBtn");
            EXPECT_EQ(d.closed(), step.closes) << step.message.toStdString();
            EXPECT_EQ(t.ui().lastMessage(), step.message);
        }
    });
    EXPECT_TRUE(RunPasswordChange(s));
    const auto stored =
        *t.db().selectFirst(Sql("SELECT heslo FROM users WHERE id = :id").bind("id", s.CurrentUser.UserId));
    // The stored value is checked through VerifyPassword, so the test does not depend on the form
    // in which it is kept. The old password must no longer pass.
    EXPECT_TRUE(VerifyPassword("nove-heslo", stored->value("heslo").toString()));
    EXPECT_FALSE(VerifyPassword(testing::kAdminPassword, stored->value("heslo").toString()));
}

}  // namespace
}  // namespace karmo
