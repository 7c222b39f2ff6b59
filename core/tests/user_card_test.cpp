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
#include "core/users/user_card.h"
#include "core/users/user_rights.h"
#include "core/users/users_list.h"
#include "testing/test_database.h"

namespace karmo {
namespace {

using testing::TestDatabase;

QString bitName(int bit) {
    return QStringLiteral("Bit") + (bit < 10 ? QChar(u'0' + bit) : QChar(u'A' + bit - 10));
}

template <typename T>
T* child(QWidget& w, const QString& name) {
    T* found = w.findChild<T*>(name);
    EXPECT_NE(found, nullptr) << name.toStdString();
    return found;
}

// Clicks the card's save button and tells whether the card closed.
bool save(QDialog& card) {
    bool closed = false;
    auto c = QObject::connect(&card, &QDialog::finished, [&] { closed = true; });
    child<QPushButton>(card, "OKbtn")->click();
    QObject::disconnect(c);
    return closed;
}

class UserCardTest : public ::testing::Test {
  protected:
    TestDatabase t;
    Session& s = t.session();
    UsersList list{s};

    void SetUp() override { ASSERT_TRUE(list.open()); }

    QTableView* grid() { return child<QTableView>(list, "UsersGrid"); }
    QStringList listedNames() {
        QStringList names;
        for (int row = 0; row < grid()->model()->rowCount(); ++row)
            names << grid()->model()->index(row, 0).data().toString();
        return names;
    }
    int addUser(const QString& name, const QString& password, int rights, int archived = 0) {
        const int id =
            static_cast<int>(*t.db().insertReturningId(Sql("INSERT INTO users (heslo, jmeno, prava, aktivni, "
                                                           "archiv) VALUES (:h, :j, :p, :a, :r) RETURNING id")
                                                           .bind("h", HashPassword(password))
                                                           .bind("j", name)
                                                           .bind("p", rights)
                                                           .bind("a", archived ? 0 : 1)
                                                           .bind("r", archived)));
        return id;
    }
};

TEST_F(UserCardTest, NewCardStartsWithEveryRightAndSavesThem) {
    t.ui().modalRuns.push_back([&](QDialog& card) {
        EXPECT_EQ(card.windowTitle(), "Karta uživatele");
        for (int bit = 0; bit < kUserRightCount; ++bit)
            EXPECT_TRUE(child<QCheckBox>(card, bitName(bit))->isChecked()) << bit;
        EXPECT_EQ(child<QCheckBox>(card, "Bit0")->text(), "číselníky");
        EXPECT_EQ(child<QCheckBox>(card, "BitB")->text(), "změna posl.          dokladů");
        EXPECT_EQ(child<QCheckBox>(card, "BitP")->text(), "změna datumu návštěvy");
        EXPECT_EQ(child<QLineEdit>(card, "Edit10")->text(), "0000");
        EXPECT_EQ(child<QComboBox>(card, "SkladCombo")->currentText(), "sklad 0");
        EXPECT_EQ(child<QComboBox>(card, "SkladCombo")->itemText(4), "prodejna");
        EXPECT_EQ(child<QSpinBox>(card, "Tarif")->value(), 100);
        EXPECT_EQ(child<QSpinBox>(card, "DualEdit")->value(), 1);
        EXPECT_TRUE(child<QSpinBox>(card, "DualEdit")->isHidden());  // identities are not per workplace
        EXPECT_TRUE(child<QCheckBox>(card, "Aktivni")->isChecked());
        EXPECT_EQ(child<QLineEdit>(card, "Edit2")->echoMode(), QLineEdit::Password);

        // The name is required.
        EXPECT_FALSE(save(card));
        EXPECT_EQ(t.ui().lastMessage(), "Zadejte jméno uživatele!");
        child<QLineEdit>(card, "Edit3")->setText("Bára Nová");
        child<QLineEdit>(card, "Edit2")->setText("bara");
        EXPECT_TRUE(save(card));
        return card.result();
    });
    child<QPushButton>(list, "Novy")->click();

    ASSERT_TRUE(s.DialogOk);
    const UserAccount stored = *ReadUserAccount(t.db(), s.DialogId);
    EXPECT_EQ(stored.name, "Bára Nová");
    EXPECT_EQ(stored.rights, kAllUserRights);
    EXPECT_EQ(stored.store, 0);
    EXPECT_EQ(stored.wageTariff, 100);
    EXPECT_EQ(stored.workplaceNo, 1);
    EXPECT_EQ(stored.docLimit, 0);
    EXPECT_TRUE(stored.active);
    EXPECT_FALSE(stored.archived);
    EXPECT_EQ(FindUserByPassword(t.db(), "bara").user.id, s.DialogId);
    // The list was read again and stands on the new user.
    EXPECT_EQ(listedNames(), QStringList({"Administrátor", "Bára Nová"}));
    EXPECT_EQ(list.currentId(), s.DialogId);
}

TEST_F(UserCardTest, EditFillsTheCardAndKeepsThePasswordUnlessTyped) {
    const int id = addUser("Jan Starý", "stary", 0b101);
    ASSERT_TRUE(
        t.db().execute(Sql("UPDATE users SET regcislo = 42, nDokl = -5, sklad = 4, koefmzdy = 80, cfg = 2 "
                           "WHERE id = :id")
                           .bind("id", id)));
    s.Settings.PerWorkplaceIdentity = true;
    ASSERT_TRUE(list.open());
    ASSERT_TRUE(list.locate(id));
    t.ui().modalRuns.push_back([&](QDialog& card) {
        EXPECT_TRUE(child<QLineEdit>(card, "Edit2")->text().isEmpty());
        EXPECT_EQ(child<QLineEdit>(card, "Edit3")->text(), "Jan Starý");
        EXPECT_EQ(child<QLineEdit>(card, "Edit10")->text(), "0042");
        EXPECT_EQ(child<QSpinBox>(card, "nDokl")->value(), 5);
        EXPECT_EQ(child<QComboBox>(card, "TypCmb")->currentText(), "dnů");
        EXPECT_EQ(child<QComboBox>(card, "SkladCombo")->currentText(), "prodejna");
        EXPECT_EQ(child<QSpinBox>(card, "Tarif")->value(), 80);
        EXPECT_FALSE(child<QSpinBox>(card, "DualEdit")->isHidden());
        EXPECT_EQ(child<QSpinBox>(card, "DualEdit")->value(), 2);
        EXPECT_TRUE(child<QCheckBox>(card, "Bit0")->isChecked());
        EXPECT_FALSE(child<QCheckBox>(card, "Bit1")->isChecked());
        EXPECT_TRUE(child<QCheckBox>(card, "Bit2")->isChecked());
        child<QLineEdit>(card, "Edit3")->setText("Jan Starší");
        child<QComboBox>(card, "TypCmb")->setCurrentIndex(0);
        EXPECT_TRUE(save(card));
        return card.result();
    });
    child<QPushButton>(list, "Oprava")->click();

    const UserAccount stored = *ReadUserAccount(t.db(), id);
    EXPECT_EQ(stored.name, "Jan Starší");
    EXPECT_EQ(stored.docLimit, 5);
    EXPECT_EQ(stored.store, 4);
    EXPECT_EQ(stored.regNo, 42);
    EXPECT_EQ(stored.rights, 0b101);
    EXPECT_EQ(FindUserByPassword(t.db(), "stary").user.id, id);
}

TEST_F(UserCardTest, StudentCardHasNoRightsAndSavesMinusOne) {
    const int id = addUser("Student", "student", 0b1111);
    ASSERT_TRUE(list.open());
    ASSERT_TRUE(list.locate(id));
    t.ui().modalRuns.push_back([&](QDialog& card) {
        child<QCheckBox>(card, "ChkStudent")->click();
        for (int bit = 0; bit < kUserRightCount; ++bit) {
            EXPECT_FALSE(child<QCheckBox>(card, bitName(bit))->isChecked()) << bit;
            EXPECT_FALSE(child<QCheckBox>(card, bitName(bit))->isEnabled()) << bit;
        }
        EXPECT_FALSE(child<QSpinBox>(card, "nDokl")->isEnabled());
        // Unchecking enables the boxes again without restoring them.
        child<QCheckBox>(card, "ChkStudent")->click();
        EXPECT_TRUE(child<QCheckBox>(card, "Bit0")->isEnabled());
        EXPECT_FALSE(child<QCheckBox>(card, "Bit0")->isChecked());
        child<QCheckBox>(card, "Bit3")->setChecked(true);
        child<QCheckBox>(card, "ChkStudent")->click();
        EXPECT_TRUE(save(card));
        return card.result();
    });
    list.OpravaClick();
    EXPECT_EQ(ReadUserAccount(t.db(), id)->rights, kReadOnlyRights);

    // Opened again, the card shows the student box checked and the rights disabled.
    t.ui().modalRuns.push_back([&](QDialog& card) {
        EXPECT_TRUE(child<QCheckBox>(card, "ChkStudent")->isChecked());
        EXPECT_FALSE(child<QCheckBox>(card, "Bit0")->isEnabled());
        return int(QDialog::Rejected);
    });
    list.OpravaClick();
}

TEST_F(UserCardTest, ArchivingAsksAndLeavesTheUserInactiveAndUnopenable) {
    const int id = addUser("Odchází", "odchazi", 1);
    ASSERT_TRUE(list.open());
    ASSERT_TRUE(list.locate(id));
    t.ui().answers = {Answer::No, Answer::Yes};
    t.ui().modalRuns.push_back([&](QDialog& card) {
        auto* archiv = child<QCheckBox>(card, "Archiv");
        auto* aktivni = child<QCheckBox>(card, "Aktivni");
        archiv->click();
        EXPECT_FALSE(archiv->isChecked());
        EXPECT_TRUE(aktivni->isChecked());
        archiv->click();
        EXPECT_TRUE(archiv->isChecked());
        EXPECT_FALSE(aktivni->isChecked());
        EXPECT_TRUE(save(card));
        return card.result();
    });
    list.OpravaClick();
    ASSERT_EQ(t.ui().questions.size(), 2);
    EXPECT_EQ(
        t.ui().questions[0],
        "Archivovaný uživatel již nepůjde nikdy použít!\r\nOpravdu chcete uživatele provždy znepřístupnit?");
    const UserAccount stored = *ReadUserAccount(t.db(), id);
    EXPECT_TRUE(stored.archived);
    EXPECT_FALSE(stored.active);

    // Archived users come last, in grey, and the card does not open for them.
    addUser("Zdena", "zdena", 1);
    ASSERT_TRUE(list.open());
    EXPECT_EQ(listedNames(), QStringList({"Administrátor", "Zdena", "Odchází"}));
    EXPECT_EQ(grid()->model()->index(2, 0).data(Qt::ForegroundRole).value<QBrush>().color(),
              QColor(Qt::gray));
    EXPECT_EQ(grid()->model()->index(2, 1).data().toString(), "0");
    ASSERT_TRUE(list.locate(id));
    list.OpravaClick();
    EXPECT_TRUE(t.ui().unexpected.isEmpty());  // no card was run
}

TEST_F(UserCardTest, SettingsRightGuardsPutTheBoxesBack) {
    addUser("Bez nastavení", "bez", 1);
    const int admin = FindUserByPassword(t.db(), testing::kAdminPassword).user.id;
    ASSERT_TRUE(list.open());
    ASSERT_TRUE(list.locate(admin));
    t.ui().modalRuns.push_back([&](QDialog& card) {
        auto* bit4 = child<QCheckBox>(card, "Bit4");
        bit4->setChecked(false);
        EXPECT_FALSE(save(card));
        EXPECT_EQ(t.ui().lastMessage(),
                  "Žádný uživatel nemá právo měnit nastavení.\rAlespoň jeden musí mít toto oprávnění!");
        EXPECT_TRUE(bit4->isChecked());

        auto* aktivni = child<QCheckBox>(card, "Aktivni");
        aktivni->setChecked(false);
        EXPECT_FALSE(save(card));
        EXPECT_TRUE(t.ui().lastMessage().endsWith("Uživatele nelze deaktivovat."));
        EXPECT_TRUE(aktivni->isChecked());
        return card.result();
    });
    list.OpravaClick();
    EXPECT_FALSE(s.DialogOk);
    EXPECT_EQ(ReadUserAccount(t.db(), admin)->rights, kAllUserRights);
}

TEST_F(UserCardTest, DeleteThroughTheList) {
    const int id = addUser("Host", "host", 1);
    ASSERT_TRUE(list.open());
    ASSERT_TRUE(list.locate(id));
    t.ui().answers = {Answer::Yes};
    child<QPushButton>(list, "Zruseni")->click();
    EXPECT_EQ(listedNames(), QStringList{"Administrátor"});

    child<QPushButton>(list, "Zruseni")->click();
    EXPECT_EQ(t.ui().lastMessage(), "Nelze odstranit. Alespoň jeden uživatel musí být nadefinován.");
    EXPECT_EQ(listedNames(), QStringList{"Administrátor"});
}

}  // namespace
}  // namespace karmo
