/*
 * Exercises the user account functions: turning stored rights into card boxes and back, finding a
 * user by password, and saving or deleting an account. The tests that touch data build their own
 * TestDatabase, which already holds one administrator, and add further users with AddUser. Saving
 * and deleting go through t.session(), which ties the database to the scripted t.ui(). The tests
 * then compare three things: the returned status, the last message shown, and the row read back
 * from the database, so that a refusal is also known to have written nothing.
 */
#include <gtest/gtest.h>

#include "core/db/database_setup.h"
#include "core/users/password.h"
#include "core/users/user_accounts.h"
#include "core/users/user_rights.h"
#include "testing/row_builders.h"
#include "testing/test_database.h"

namespace karmo {
namespace {

using testing::AddUser;
using testing::AdministratorId;
using testing::TestDatabase;

// The first number has bits 0, 4, 7 and 9 set (657), so a lost or swapped box gives a different
// result. With the student flag true, ComposeRights ignores the boxes and returns kReadOnlyRights,
// here even though all of them are checked.
TEST(UserRightsTest, RightsBoxesRoundTripAndStudentOverridesTheBoxes) {
    EXPECT_EQ(ComposeRights(RightsBoxes(0b1010010001), false), 0b1010010001);
    EXPECT_EQ(ComposeRights(RightsBoxes(kAllUserRights), false), kAllUserRights);
    EXPECT_EQ(ComposeRights(RightsBoxes(kAllUserRights), true), kReadOnlyRights);
    // kReadOnlyRights is -1, in which any bit reads as set. A plain bit test would therefore check
    // the whole row of boxes, so RightsBoxes has to treat this value apart and return them all
    // unchecked.
    const auto student = RightsBoxes(kReadOnlyRights);
    EXPECT_TRUE(std::none_of(student.begin(), student.end(), [](bool b) { return b; }));
}

TEST(UserLookupTest, PasswordFindsActiveUserAndNamesAnInactiveOne) {
    TestDatabase t;
    // The lookup has nothing but the password to tell users apart, so each of the three gets a
    // different one.
    const int active = AddUser(t.session(), {.name = "Aktivní", .password = "heslo-a", .rights = 1});
    const int sleeping =
        AddUser(t.session(), {.name = "Spící", .password = "heslo-s", .rights = 1, .active = false});
    AddUser(t.session(),
            {.name = "Archivovaný", .password = "heslo-x", .rights = 1, .active = false, .archived = true});

    auto found = FindUserByPassword(t.db(), "heslo-a");
    EXPECT_EQ(found.status, PasswordLookup::Found);
    EXPECT_EQ(found.user.id, active);
    // An inactive match still fills in user, so the caller can tell whose account was recognised
    // although it cannot be used.
    found = FindUserByPassword(t.db(), "heslo-s");
    EXPECT_EQ(found.status, PasswordLookup::Inactive);
    EXPECT_EQ(found.user.id, sleeping);
    // The archived account was added as inactive too, and the lookup gives it the same status as a
    // merely inactive one.
    EXPECT_EQ(FindUserByPassword(t.db(), "heslo-x").status, PasswordLookup::Inactive);
    // Upper and lower case count in a password, and an empty one matches nobody.
    EXPECT_EQ(FindUserByPassword(t.db(), "Heslo-a").status, PasswordLookup::NotFound);
    EXPECT_EQ(FindUserByPassword(t.db(), "").status, PasswordLookup::NotFound);
}

// The settings-right guards of the card: one edited user and the other users around him.
TEST(UserCardRulesTest, SomebodyElseKeepsTheSettingsRight) {
    // Rows are written as {rights, active, archived}: {16, 0, 1} is an archived, inactive user
    // whose only right is bit 4, the settings right.
    struct Other {
        int rights;
        int active;
        int archived;
    };
    // One attempt to save the administrator's card. The new rights, active and archived values are
    // what the card would hand over; an empty message means that the save must show nothing.
    struct Case {
        const char* what;
        QList<Other> others;  // besides the administrator, who is the edited user
        int rights;           // the administrator's new rights
        bool active, archived;
        UserCardRefusal expected;
        QString message;
    };
    const QString noRight =
        "Žádný uživatel nemá právo měnit nastavení.\rAlespoň jeden musí mít toto oprávnění!";
    const QString noActive = "Žádný uživatel není aktivní.\rAlespoň jeden musí být aktivní!";
    const QString noDeactivate =
        "Žádný jiny uživatel nemá právo měnit nastavení.\rAlespoň jeden musí mít toto oprávnění!\r"
        "Uživatele nelze deaktivovat.";
    // Clears only the settings bit, so the administrator keeps his other rights and a refusal can
    // come only from the settings guard.
    const int withoutSettings = kAllUserRights & ~RightSettings;
    // The rows separate the three refusals. If the administrator gives up the right and no
    // unarchived, non-student user holds it, the result is NoOtherSettingsRight; if such a holder
    // exists but is inactive, it is NoOtherActiveUser. If the administrator keeps the right but is
    // deactivated or archived, the result is CannotDeactivate, because an inactive {16, 0, 0} does
    // not count as a replacement. One active holder such as {16, 1, 0} lets both kinds of change
    // through.
    const Case cases[] = {
        {"nobody else has it",
         {{1, 1, 0}},
         withoutSettings,
         true,
         false,
         UserCardRefusal::NoOtherSettingsRight,
         noRight},
        {"only an archived user has it",
         {{16, 0, 1}, {1, 1, 0}},
         withoutSettings,
         true,
         false,
         UserCardRefusal::NoOtherSettingsRight,
         noRight},
        {"a student is no holder",
         {{kReadOnlyRights, 1, 0}},
         withoutSettings,
         true,
         false,
         UserCardRefusal::NoOtherSettingsRight,
         noRight},
        {"the other holder is inactive",
         {{16, 0, 0}},
         withoutSettings,
         true,
         false,
         UserCardRefusal::NoOtherActiveUser,
         noActive},
        {"an active other holder", {{16, 1, 0}}, withoutSettings, true, false, UserCardRefusal::None, {}},
        {"student loses it too", {{16, 1, 0}}, kReadOnlyRights, true, false, UserCardRefusal::None, {}},
        {"deactivating the only active holder",
         {{16, 0, 0}, {1, 1, 0}},
         kAllUserRights,
         false,
         false,
         UserCardRefusal::CannotDeactivate,
         noDeactivate},
        {"archiving the only active holder",
         {{1, 1, 0}},
         kAllUserRights,
         true,
         true,
         UserCardRefusal::CannotDeactivate,
         noDeactivate},
        {"deactivating with another active holder",
         {{16, 1, 0}},
         kAllUserRights,
         false,
         false,
         UserCardRefusal::None,
         {}},
    };
    // A new database for each row keeps users and messages of one case from deciding the next.
    for (const Case& c : cases) {
        TestDatabase t;
        int n = 0;
        for (const Other& o : c.others) {
            // The running number gives the added users distinct names and passwords.
            ++n;
            AddUser(t.session(), {.name = QString("Jiný %1").arg(n),
                                  .password = QString("jiny%1").arg(n),
                                  .rights = o.rights,
                                  .active = o.active == 1,
                                  .archived = o.archived == 1});
        }
        UserCardEntry entry;
        entry.isNew = false;
        // Starts from the stored account and replaces only the three fields under test, so the
        // name and the rest stay valid and cannot cause another refusal.
        entry.account = *ReadUserAccount(t.db(), AdministratorId(t.session()));
        entry.account.rights = c.rights;
        entry.account.active = c.active;
        entry.account.archived = c.archived;

        EXPECT_EQ(SaveUserCard(t.session(), entry), c.expected) << c.what;
        EXPECT_EQ(t.ui().lastMessage(), c.message) << c.what;
        const UserAccount stored = *ReadUserAccount(t.db(), AdministratorId(t.session()));
        // An accepted save must store the new values: the last row, for example, ends with active
        // false because another active holder remains.
        if (c.expected == UserCardRefusal::None) {
            EXPECT_EQ(stored.rights, c.rights) << c.what;
            EXPECT_EQ(stored.active, c.active && !c.archived) << c.what;
        } else {
            EXPECT_EQ(stored.rights, kAllUserRights) << c.what;  // nothing written
            EXPECT_TRUE(stored.active) << c.what;
        }
    }
}

TEST(UserCardRulesTest, PasswordStaysUniqueAndIsRewrittenOnlyWhenTyped) {
    TestDatabase t;
    const int ota = AddUser(t.session(), {.name = "Ota", .password = "ota", .rights = 1});
    const QString taken = "Heslo musí být unikátní.\r\nZadané heslo používá jiný uživatel.";
    // Reads the column directly and runs the query again at each call, so hashes from before and
    // after a save can be compared.
    auto storedHash = [&] {
        return (*t.db().selectFirst(Sql("SELECT heslo FROM users WHERE id = :id").bind("id", ota)))
            ->value("heslo")
            .toString();
    };

    // A new user with a password somebody has.
    UserCardEntry newcomer{true, "ota", NewUserAccount()};
    newcomer.account.name = "Nový";
    EXPECT_EQ(SaveUserCard(t.session(), newcomer), UserCardRefusal::PasswordTaken);
    EXPECT_EQ(t.ui().lastMessage(), taken);

    // An existing user without a typed password: no check, the hash stays.
    const QString before = storedHash();
    // This entry is reused for the saves below; only its password changes between them, while the
    // account data stays as edited here.
    UserCardEntry edit{false, "", *ReadUserAccount(t.db(), ota)};
    edit.account.phone = "777 123 456";
    EXPECT_EQ(SaveUserCard(t.session(), edit), UserCardRefusal::None);
    EXPECT_EQ(storedHash(), before);
    EXPECT_EQ(ReadUserAccount(t.db(), ota)->phone, "777 123 456");

    // Another user's password is refused; his own is not somebody else's.
    edit.password = testing::kAdminPassword;
    EXPECT_EQ(SaveUserCard(t.session(), edit), UserCardRefusal::PasswordTaken);
    edit.password = "ota";
    EXPECT_EQ(SaveUserCard(t.session(), edit), UserCardRefusal::None);
    edit.password = "nove-ota";
    EXPECT_EQ(SaveUserCard(t.session(), edit), UserCardRefusal::None);
    // The new password is checked through VerifyPassword, since the column holds a hash and not
    // the typed text.
    EXPECT_TRUE(VerifyPassword("nove-ota", storedHash()));
}

TEST(UserCardRulesTest, NewUserIsInsertedWithItsValuesAndId) {
    TestDatabase t;
    UserCardEntry entry{true, "tajne", NewUserAccount()};
    // A name made only of spaces counts as missing. The same entry is then corrected and saved
    // again, as on a card that stayed open.
    entry.account.name = "  ";
    EXPECT_EQ(SaveUserCard(t.session(), entry), UserCardRefusal::NameMissing);
    EXPECT_EQ(t.ui().lastMessage(), "Zadejte jméno uživatele!");

    entry.account.name = " MVDr. Hana Malá ";
    entry.account.regNo = 42;
    entry.account.store = kUserShopStore;
    // A negative limit is a valid value and must keep its sign; the card shows such a limit as a
    // positive number with the unit "dnů".
    entry.account.docLimit = -30;
    entry.account.workplaceNo = 3;
    entry.account.wageTariff = 120;
    ASSERT_EQ(SaveUserCard(t.session(), entry), UserCardRefusal::None);
    // SaveUserCard writes the id of the inserted row back into the entry. The checks below read by
    // that id, so the test stops here if it was not set.
    ASSERT_GT(entry.account.id, AdministratorId(t.session()));
    const UserAccount stored = *ReadUserAccount(t.db(), entry.account.id);
    EXPECT_EQ(stored.name, " MVDr. Hana Malá ");  // stored as typed
    EXPECT_EQ(stored.rights, kAllUserRights);
    EXPECT_EQ(stored.regNo, 42);
    EXPECT_EQ(stored.store, 4);
    EXPECT_EQ(stored.docLimit, -30);
    EXPECT_EQ(stored.workplaceNo, 3);
    EXPECT_EQ(stored.wageTariff, 120);
    EXPECT_TRUE(stored.active);
    EXPECT_FALSE(stored.archived);
    EXPECT_EQ(FindUserByPassword(t.db(), "tajne").user.id, entry.account.id);
}

TEST(UserDeletionTest, OnlyUsersNothingPointsAtAreDeleted) {
    const QString question = "Jste si jist(a), že chcete smazat vybraný záznam?";
    // One deletion of a fresh user. The record, when there is one, is inserted first so that a row
    // refers to him; visits have their own status and message, the other three tables share one.
    struct Case {
        const char* record;  // a row naming the user, or null
        Answer answer;
        UserDeletion expected;
        QString message;
    } cases[] = {
        {"INSERT INTO navsteva (userID) VALUES (:id)", Answer::Yes, UserDeletion::HasVisits,
         "Uživatele nelze odstranit. Váží se na něj navštěvy."},
        {"INSERT INTO pohyby (userid) VALUES (:id)", Answer::Yes, UserDeletion::HasRecords,
         "Uživatele nelze odstranit. Váží se na něj záznamy."},
        {"INSERT INTO vykonydel (userid) VALUES (:id)", Answer::Yes, UserDeletion::HasRecords,
         "Uživatele nelze odstranit. Váží se na něj záznamy."},
        {"INSERT INTO dochazka (userid) VALUES (:id)", Answer::Yes, UserDeletion::HasRecords,
         "Uživatele nelze odstranit. Váží se na něj záznamy."},
        {nullptr, Answer::No, UserDeletion::Declined, {}},
        {nullptr, Answer::Yes, UserDeletion::Deleted, {}},
    };
    for (const Case& c : cases) {
        TestDatabase t;
        const int id = AddUser(t.session(), {.name = "Odcházející", .password = "pryc", .rights = 1});
        if (c.record) {
            ASSERT_TRUE(t.db().execute(Sql(c.record).bind("id", id))) << c.record;
        }
        // The answer is queued even for rows where deletion must be refused; the count of
        // questions below then shows that the refusal came before any question.
        t.ui().answers.push_back(c.answer);
        EXPECT_EQ(DeleteUser(t.session(), id), c.expected) << (c.record ? c.record : "none");
        EXPECT_EQ(t.ui().lastMessage(), c.message);
        EXPECT_EQ(t.ui().questions.size(), c.record ? 0 : 1);
        // Reading a deleted id still gives an account to look at, recognisable by its id 0.
        const bool gone = ReadUserAccount(t.db(), id)->id == 0;
        EXPECT_EQ(gone, c.expected == UserDeletion::Deleted);
    }

    // The last user stays, whatever he has or lacks.
    TestDatabase t;
    // The administrator is the only user in this new database, so deletion is refused without
    // asking.
    EXPECT_EQ(DeleteUser(t.session(), AdministratorId(t.session())), UserDeletion::LastUser);
    EXPECT_EQ(t.ui().lastMessage(), "Nelze odstranit. Alespoň jeden uživatel musí být nadefinován.");
    EXPECT_TRUE(t.ui().questions.isEmpty());
}

}  // namespace
}  // namespace karmo
