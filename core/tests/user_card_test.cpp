/*
 * Drives the user card and the users list through their controls and checks what reaches the
 * database. The fixture opens the list once; a test that adds a user opens it again and moves to
 * that user with locate. AnswerNextModal must be given its callback before the click that opens
 * the card, because the callback acts as the person at the card while it is open. After the card
 * is done, the tests read the account back and look at the list, the messages and the questions of
 * the scripted t.ui().
 */
#include <gtest/gtest.h>

#include <QAbstractItemModel>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QTableView>

#include "core/db/database_setup.h"
#include "core/users/password.h"
#include "core/users/user_accounts.h"
#include "core/users/user_card_dialog.h"
#include "core/users/user_rights.h"
#include "core/users/users_list.h"
#include "testing/form_driver.h"
#include "testing/row_builders.h"
#include "testing/test_database.h"

namespace karmo {
namespace {

using namespace testing;

// The rights boxes of the card are named "Bit" and one of these, bit 0 first.
const QString kRightsBoxLetters = QStringLiteral("0123456789ABCDEFGHIJKLMNOP");
// Bit 11 gives "BitB" and bit 25 gives "BitP". The string has 26 letters, so bit must lie between
// 0 and 25; at() does not accept an index beyond the end.
QString rightsBox(int bit) {
    return QStringLiteral("Bit") + kRightsBoxLetters.at(bit);
}

class UserCardTest : public ::testing::Test {
  protected:
    // The order of these members matters: each is built from one declared above it, and they are
    // destroyed in reverse, so the list goes before the session and database it uses.
    TestDatabase t;
    Session& s = t.session();
    UsersList list{s};
    FormDriver listForm{list};

    // A list that fails to open ends the test here, before any test body runs.
    void SetUp() override { ASSERT_TRUE(list.open()); }

    QTableView* grid() { return listForm.child<QTableView>("UsersGrid"); }
    // Names are taken from column 0 in the order of the rows, so comparing the result checks the
    // sorting as well as the content.
    QStringList listedNames() {
        QStringList names;
        for (int row = 0; row < grid()->model()->rowCount(); ++row)
            names << grid()->model()->index(row, 0).data().toString();
        return names;
    }
};

TEST_F(UserCardTest, NewCardStartsWithEveryRightAndSavesThem) {
    // Filled inside the callback, where the card is at hand. It stays empty if the callback never
    // ran or nothing was saved, which the ASSERT after the click catches.
    std::optional<int> savedId;
    AnswerNextModal(t.ui(), [&](FormDriver& card) {
        EXPECT_EQ(card.form().windowTitle(), "Karta uživatele");
        for (int bit = 0; bit < kUserRightCount; ++bit)
            EXPECT_TRUE(card.child<QCheckBox>(rightsBox(bit))->isChecked()) << bit;
        EXPECT_EQ(card.child<QCheckBox>("Bit0")->text(), "číselníky");
        EXPECT_EQ(card.child<QCheckBox>("BitB")->text(), "změna posl.          dokladů");
        EXPECT_EQ(card.child<QCheckBox>("BitP")->text(), "změna datumu návštěvy");
        // The registration number is shown with four digits: 0 as "0000", and 42 as "0042" in the
        // edit test below.
        EXPECT_EQ(card.child<QLineEdit>("Edit10")->text(), "0000");
        EXPECT_EQ(card.child<QComboBox>("SkladCombo")->currentText(), "sklad 0");
        // Item 4 stands for store 4, so the position in the combo box is also the stored number.
        EXPECT_EQ(card.child<QComboBox>("SkladCombo")->itemText(4), "prodejna");
        EXPECT_EQ(card.child<QSpinBox>("Tarif")->value(), 100);
        EXPECT_EQ(card.child<QSpinBox>("DualEdit")->value(), 1);
        EXPECT_TRUE(card.child<QSpinBox>("DualEdit")->isHidden());  // identities are not per workplace
        EXPECT_TRUE(card.child<QCheckBox>("Aktivni")->isChecked());
        EXPECT_EQ(card.child<QLineEdit>("Edit2")->echoMode(), QLineEdit::Password);

        // The name is required.
        card.click("OKbtn");
        // A refused OK leaves the same card open, so the missing name can be typed and OK pressed
        // again.
        EXPECT_FALSE(card.closed());
        EXPECT_EQ(t.ui().lastMessage(), "Zadejte jméno uživatele!");
        card.type("Edit3", "Bára Nová");
        card.type("Edit2", "bara");
        card.click("OKbtn");
        EXPECT_TRUE(card.closed());
        // The form driver knows only the general form, so the cast gets at savedId(); the
        // reference cast throws if another dialog was opened.
        savedId = dynamic_cast<TfUzivatel&>(card.form()).savedId();
    });
    listForm.click("Novy");

    ASSERT_TRUE(savedId);
    const UserAccount stored = *ReadUserAccount(t.db(), *savedId);
    EXPECT_EQ(stored.name, "Bára Nová");
    EXPECT_EQ(stored.rights, kAllUserRights);
    EXPECT_EQ(stored.store, 0);
    EXPECT_EQ(stored.wageTariff, 100);
    EXPECT_EQ(stored.workplaceNo, 1);
    EXPECT_EQ(stored.docLimit, 0);
    EXPECT_TRUE(stored.active);
    EXPECT_FALSE(stored.archived);
    EXPECT_EQ(FindUserByPassword(t.db(), "bara").user.id, *savedId);
    // The list was read again and stands on the new user.
    EXPECT_EQ(listedNames(), QStringList({"Administrátor", "Bára Nová"}));
    // Saving must also move the current row, since the commands of the list act on the user it
    // stands on.
    EXPECT_EQ(list.currentId(), *savedId);
}

TEST_F(UserCardTest, EditFillsTheCardAndKeepsThePasswordUnlessTyped) {
    const int id = AddUser(s, {.name = "Jan Starý",
                               .password = "stary",
                               .rights = 0b101,
                               .store = 4,
                               .docLimit = -5,
                               .workplaceNo = 2,
                               .regNo = 42,
                               .wageTariff = 80});
    // Set before the card opens, so that the workplace number is shown; the new-card test above
    // runs without it and finds the field hidden.
    s.Settings.PerWorkplaceIdentity = true;
    // The user was added after SetUp had read the list, so without opening it again locate would
    // have no row to find.
    ASSERT_TRUE(list.open());
    ASSERT_TRUE(list.locate(id));
    AnswerNextModal(t.ui(), [&](FormDriver& card) {
        EXPECT_TRUE(card.child<QLineEdit>("Edit2")->text().isEmpty());
        EXPECT_EQ(card.child<QLineEdit>("Edit3")->text(), "Jan Starý");
        EXPECT_EQ(card.child<QLineEdit>("Edit10")->text(), "0042");
        // The stored limit -5 is split into the number 5 and the unit "dnů"; the sign lives only
        // in the combo box.
        EXPECT_EQ(card.child<QSpinBox>("nDokl")->value(), 5);
        EXPECT_EQ(card.child<QComboBox>("TypCmb")->currentText(), "dnů");
        EXPECT_EQ(card.child<QComboBox>("SkladCombo")->currentText(), "prodejna");
        EXPECT_EQ(card.child<QSpinBox>("Tarif")->value(), 80);
        EXPECT_FALSE(card.child<QSpinBox>("DualEdit")->isHidden());
        EXPECT_EQ(card.child<QSpinBox>("DualEdit")->value(), 2);
        // Rights 0b101 have bits 0 and 2 set, so Bit0 and Bit2 are checked and Bit1 between them
        // is not.
        EXPECT_TRUE(card.child<QCheckBox>("Bit0")->isChecked());
        EXPECT_FALSE(card.child<QCheckBox>("Bit1")->isChecked());
        EXPECT_TRUE(card.child<QCheckBox>("Bit2")->isChecked());
        card.type("Edit3", "Jan Starší");
        // Only the unit is changed. The number 5 stays, and the limit is stored as 5 instead of
        // -5.
        card.child<QComboBox>("TypCmb")->setCurrentIndex(0);
        card.click("OKbtn");
        EXPECT_TRUE(card.closed());
    });
    listForm.click("Oprava");

    const UserAccount stored = *ReadUserAccount(t.db(), id);
    EXPECT_EQ(stored.name, "Jan Starší");
    EXPECT_EQ(stored.docLimit, 5);
    EXPECT_EQ(stored.store, 4);
    EXPECT_EQ(stored.regNo, 42);
    EXPECT_EQ(stored.rights, 0b101);
    // The old password still finds the user, so the empty password field did not overwrite the
    // stored hash.
    EXPECT_EQ(FindUserByPassword(t.db(), "stary").user.id, id);
}

// Each box shows its own bit of a user's rights and gives back that bit alone.
TEST_F(UserCardTest, EachRightsBoxCarriesItsOwnBit) {
    // The card is used directly, without the list or a modal run, so one object can be filled
    // again for each bit.
    TfUzivatel card(s);
    FormDriver form(card);
    UserAccount account = *ReadUserAccount(t.db(), testing::AdministratorId(s));
    card.IsNew = false;
    for (int bit = 0; bit < kUserRightCount; ++bit) {
        account.rights = 1 << bit;
        card.setAccount(account);
        // Called by hand in each round because nothing shows the card here; the boxes must then
        // follow the new account, with no check left over from the previous bit.
        card.FormShow();
        for (int box = 0; box < kUserRightCount; ++box)
            EXPECT_EQ(form.child<QCheckBox>(rightsBox(box))->isChecked(), box == bit) << bit << " " << box;
        EXPECT_EQ(card.account().rights, 1 << bit);
    }
}

TEST_F(UserCardTest, StudentCardHasNoRightsAndSavesMinusOne) {
    const int id = AddUser(s, {.name = "Student", .password = "student", .rights = 0b1111});
    ASSERT_TRUE(list.open());
    ASSERT_TRUE(list.locate(id));
    AnswerNextModal(t.ui(), [&](FormDriver& card) {
        // Checking the student box both clears and disables the rights, although the user came
        // with 0b1111, and it locks the document limit too.
        card.click("ChkStudent");
        for (int bit = 0; bit < kUserRightCount; ++bit) {
            EXPECT_FALSE(card.child<QCheckBox>(rightsBox(bit))->isChecked()) << bit;
            EXPECT_FALSE(card.child<QCheckBox>(rightsBox(bit))->isEnabled()) << bit;
        }
        EXPECT_FALSE(card.child<QSpinBox>("nDokl")->isEnabled());
        // Unchecking enables the boxes again without restoring them.
        card.click("ChkStudent");
        EXPECT_TRUE(card.child<QCheckBox>("Bit0")->isEnabled());
        EXPECT_FALSE(card.child<QCheckBox>("Bit0")->isChecked());
        // A right checked between two clicks on the student box must not reach the database: the
        // saved value is kReadOnlyRights, with no trace of bit 3.
        card.child<QCheckBox>("Bit3")->setChecked(true);
        card.click("ChkStudent");
        card.click("OKbtn");
        EXPECT_TRUE(card.closed());
    });
    list.OpravaClick();
    EXPECT_EQ(ReadUserAccount(t.db(), id)->rights, kReadOnlyRights);

    // Opened again, the card shows the student box checked and the rights disabled.
    AnswerNextModal(t.ui(), [&](FormDriver& card) {
        EXPECT_TRUE(card.child<QCheckBox>("ChkStudent")->isChecked());
        EXPECT_FALSE(card.child<QCheckBox>("Bit0")->isEnabled());
    });
    list.OpravaClick();
}

TEST_F(UserCardTest, ArchivingAsksAndLeavesTheUserInactiveAndUnopenable) {
    const int id = AddUser(s, {.name = "Odchází", .password = "odchazi", .rights = 1});
    ASSERT_TRUE(list.open());
    ASSERT_TRUE(list.locate(id));
    // The answers are used in order: the first click on Archiv is declined and the second
    // confirmed.
    t.ui().answers = {Answer::No, Answer::Yes};
    AnswerNextModal(t.ui(), [&](FormDriver& card) {
        auto* archiv = card.child<QCheckBox>("Archiv");
        auto* aktivni = card.child<QCheckBox>("Aktivni");
        archiv->click();
        // Declining takes the check mark back and leaves the user active; only the confirmed click
        // also clears Aktivni.
        EXPECT_FALSE(archiv->isChecked());
        EXPECT_TRUE(aktivni->isChecked());
        archiv->click();
        EXPECT_TRUE(archiv->isChecked());
        EXPECT_FALSE(aktivni->isChecked());
        card.click("OKbtn");
        EXPECT_TRUE(card.closed());
    });
    list.OpravaClick();
    // Exactly two questions for two clicks: neither taking the check mark back nor saving may ask
    // again.
    ASSERT_EQ(t.ui().questions.size(), 2);
    EXPECT_EQ(
        t.ui().questions[0],
        "Archivovaný uživatel již nepůjde nikdy použít!\r\nOpravdu chcete uživatele provždy znepřístupnit?");
    const UserAccount stored = *ReadUserAccount(t.db(), id);
    EXPECT_TRUE(stored.archived);
    EXPECT_FALSE(stored.active);

    // Archived users come last, in grey, and the card does not open for them.
    AddUser(s, {.name = "Zdena", .password = "zdena", .rights = 1});
    ASSERT_TRUE(list.open());
    // Zdena was added last and still comes before the archived user, so the archived state
    // outranks the name. Row 2 below is therefore the archived one.
    EXPECT_EQ(listedNames(), QStringList({"Administrátor", "Zdena", "Odchází"}));
    EXPECT_EQ(grid()->model()->index(2, 0).data(Qt::ForegroundRole).value<QBrush>().color(),
              QColor(Qt::gray));
    EXPECT_EQ(grid()->model()->index(2, 1).data().toString(), "0");
    ASSERT_TRUE(list.locate(id));
    list.OpravaClick();
    EXPECT_TRUE(t.ui().unexpected.isEmpty());  // no card was run
}

TEST_F(UserCardTest, SettingsRightGuardsPutTheBoxesBack) {
    // This user has only bit 0, so the administrator remains the sole holder of the settings right
    // and both guards apply.
    AddUser(s, {.name = "Bez nastavení", .password = "bez", .rights = 1});
    const int admin = FindUserByPassword(t.db(), testing::kAdminPassword).user.id;
    ASSERT_TRUE(list.open());
    ASSERT_TRUE(list.locate(admin));
    AnswerNextModal(t.ui(), [&](FormDriver& card) {
        auto* bit4 = card.child<QCheckBox>("Bit4");
        bit4->setChecked(false);
        card.click("OKbtn");
        EXPECT_FALSE(card.closed());
        EXPECT_EQ(t.ui().lastMessage(),
                  "Žádný uživatel nemá právo měnit nastavení.\rAlespoň jeden musí mít toto oprávnění!");
        // The refused card checks the box again. The second attempt thus starts with the settings
        // right in place and meets the guard against deactivation, not the first one again.
        EXPECT_TRUE(bit4->isChecked());

        auto* aktivni = card.child<QCheckBox>("Aktivni");
        aktivni->setChecked(false);
        card.click("OKbtn");
        EXPECT_FALSE(card.closed());
        EXPECT_TRUE(t.ui().lastMessage().endsWith("Uživatele nelze deaktivovat."));
        EXPECT_TRUE(aktivni->isChecked());
        // Neither attempt was saved, so there is no id to return.
        EXPECT_FALSE(dynamic_cast<TfUzivatel&>(card.form()).savedId());
    });
    list.OpravaClick();
    EXPECT_EQ(ReadUserAccount(t.db(), admin)->rights, kAllUserRights);
}

TEST_F(UserCardTest, DeleteThroughTheList) {
    const int id = AddUser(s, {.name = "Host", .password = "host", .rights = 1});
    ASSERT_TRUE(list.open());
    ASSERT_TRUE(list.locate(id));
    // One answer is enough for both clicks: the second meets the last remaining user and is
    // refused without a question.
    t.ui().answers = {Answer::Yes};
    listForm.click("Zruseni");
    EXPECT_EQ(listedNames(), QStringList{"Administrátor"});

    listForm.click("Zruseni");
    EXPECT_EQ(t.ui().lastMessage(), "Nelze odstranit. Alespoň jeden uživatel musí být nadefinován.");
    EXPECT_EQ(listedNames(), QStringList{"Administrátor"});
}

}  // namespace
}  // namespace karmo
