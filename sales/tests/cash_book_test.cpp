#include <gtest/gtest.h>

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QTableView>

#include "core/plugin/commands.h"
#include "core/settings/registration_data.h"
#include "sales/cash_book.h"
#include "sales/cash_book_list.h"
#include "sales/cash_entry_dialog.h"
#include "sales/tests/cash_desk_support.h"
#include "testing/form_driver.h"

namespace karmo::cashdesk {
namespace {

using testing::AddUser;
using testing::AnswerNextModal;
using testing::FormDriver;

class CashBookTest : public CashDeskTest {};

// The entry dialog: a new entry is dated now and recorded by the current user; it is refused
// without a text, without an amount and as takings from nobody; the amount's sign makes it an income
// or an expense, shown again with its sign when edited; a user picked for takings brings his
// outstanding takings; the receipt of takings is written as the dialog shows them.
TEST_F(CashBookTest, EntriesAreSavedByTheirSignAndRefusedWithoutTextAmountOrUser) {
    const int anna = AddUser(s, {.name = "Anna"});
    cashDocument(anna, 312.5, QDateTime(QDate(2026, 3, 15), QTime(9, 0)));
    {
        TfPoklDoklad dialog(s);
        dialog.FormShow(CashEntry{}, {});
        FormDriver d(dialog);
        EXPECT_EQ(d.child<QLineEdit>("Datum")->text(), "15.03.2026");
        EXPECT_EQ(d.child<QLineEdit>("cas")->text(), "10:30");
        EXPECT_EQ(d.child<QLabel>("Zauctoval")->text(), "Pokladní");
        EXPECT_TRUE(d.child<QComboBox>("ComboBox1")->isHidden());
        d.press(Qt::Key_Return);
        EXPECT_EQ(ui().lastMessage(), "Zadejte název položky!");
        d.type("Edit1", "nákup papíru do tiskárny a kancelářských potřeb");
        EXPECT_EQ(d.child<QLineEdit>("Edit1")->text(), "nákup papíru do tiskárny a kan");  // 30 characters
        d.press(Qt::Key_Return);
        EXPECT_EQ(ui().lastMessage(), "Zadejte obnos!");
        d.type("Obnos", "-250");
        d.press(Qt::Key_Return);
        ASSERT_TRUE(dialog.savedId());
        EXPECT_TRUE(d.closed());
    }
    EXPECT_EQ(
        book(),
        QStringList{QString("15.03.2026 10:30|nákup papíru do tiskárny a kan|0|250|0|0|%1").arg(admin)});

    // Edited, the expense shows with its minus; made an income by another user.
    const Row row = rows("SELECT p.*, u.jmeno FROM pokladna p LEFT JOIN users u ON u.id = p.userid").first();
    s.CurrentUser.UserId = anna;
    {
        TfPoklDoklad dialog(s);
        dialog.FormShow(CashEntryOfRow(row), "Pokladní");
        FormDriver d(dialog);
        EXPECT_EQ(d.child<QLineEdit>("Obnos")->text(), "-250,00");
        EXPECT_EQ(d.child<QLabel>("Zauctoval")->text(), "Pokladní");
        d.type("Obnos", "40");
        d.click("BtnOK");
        EXPECT_EQ(dialog.savedId(), row.value("id").toInt());
    }
    EXPECT_EQ(book(),
              QStringList{QString("15.03.2026 10:30|nákup papíru do tiskárny a kan|40|0|0|0|%1").arg(anna)});
    s.CurrentUser.UserId = admin;

    // Takings: dated now and not otherwise while ticked; refused until a user is picked, whose
    // outstanding takings and name fill the entry.
    t.clock().set(QDateTime(QDate(2026, 3, 16), QTime(7, 5)));
    TfPoklDoklad dialog(s);
    dialog.FormShow(CashEntry{}, {});
    FormDriver d(dialog);
    d.type("Datum", "01.03.2026");
    d.click("CheckBox1");
    EXPECT_EQ(d.child<QLineEdit>("Datum")->text(), "16.03.2026");
    EXPECT_FALSE(d.child<QLineEdit>("Datum")->isEnabled());
    EXPECT_FALSE(d.child<QComboBox>("ComboBox1")->isHidden());
    d.type("Edit1", "tržba");
    d.type("Obnos", "100");
    d.press(Qt::Key_Return);
    EXPECT_EQ(ui().lastMessage(), "Vyberte uživatele, od kterého je tržba přijata!");
    EXPECT_FALSE(d.closed());
    auto* users = d.child<QComboBox>("ComboBox1");
    users->setCurrentIndex(users->findText("Anna") - 1);
    d.press("ComboBox1", Qt::Key_Down);
    EXPECT_EQ(users->currentText(), "Anna");
    EXPECT_EQ(d.child<QLineEdit>("Obnos")->text(), "312,00");
    EXPECT_EQ(d.child<QLineEdit>("Edit1")->text(), "tržba od Anna");

    d.click("TiskBtn");
    EXPECT_EQ(reportFile(),
              crlf({"", "Veterina Brno", "", "Potvrzení o přijaté tržbě", "-------------------------", "",
                    "Výše přijaté tržby: 312,00", "Přijato od: Anna", "Datum: 16.03.2026 07:05", "", "",
                    QString(33, ' ') + "přijal: Pokladní"}));
    EXPECT_EQ(ui().openedFiles.last(), t.paths().tempFolder() + "sestava.txt");
    d.press(Qt::Key_Return);
    EXPECT_TRUE(d.closed());
    EXPECT_EQ(book().last(), QString("16.03.2026 07:05|tržba od Anna|312|0|1|%1|%2").arg(anna).arg(admin));
}

// The book opens on its last row, read from the end however long it is, with the balance of all
// rows, those of a deleted recorder too; N, O and X work as keys; a deleted row leaves the next
// row current, the last row's deletion the new last row.
TEST_F(CashBookTest, TheBookOpensOnItsLastRowWithTheBalanceOfAllRows) {
    const int gone = AddUser(s, {.name = "Zdeněk"});
    const int anna = AddUser(s, {.name = "Anna"});
    for (int i = 0; i < 240; ++i)
        cashRow(QDateTime(QDate(2026, 1, 1), QTime(8, 0)).addSecs(i * 3600), QString("řádek %1").arg(i), 10,
                0);
    cashRow(QDateTime(QDate(2026, 3, 10), QTime(8, 0)), "zapsal Zdeněk", 0, 0.5, 0, gone);
    const int takings = cashRow(QDateTime(QDate(2026, 3, 11), QTime(8, 0)), "tržba od Anny", 100.25, 0, anna);
    const int last = cashRow(QDateTime(QDate(2026, 3, 12), QTime(8, 0)), "banka", 0, 1000);
    ASSERT_TRUE(db().execute(Sql("DELETE FROM users WHERE id = :id").bind("id", gone)));

    TfPokladna list(c);
    list.FormShow();
    FormDriver d(list);
    EXPECT_EQ(list.windowTitle(), "Pokladna");
    EXPECT_EQ(list.currentRecord()->value("id").toInt(), last);
    EXPECT_LT(list.count(), 243) << "read a window at a time";
    EXPECT_EQ(d.child<QLabel>("Stav")->text(), "     1499,75");
    const int row = list.currentRow();
    EXPECT_EQ(list.cellText(row - 2, 1), "zapsal Zdeněk");
    EXPECT_EQ(list.cellText(row - 2, 5), "");
    EXPECT_EQ(list.cellText(row - 1, 4), "Anna");
    EXPECT_EQ(list.cellText(row - 1, 2), "100,25");
    EXPECT_EQ(list.cellText(row, 0), "12.03.2026 08:00");

    // N: a new entry, saved and current.
    AnswerNextModal(ui(), [](FormDriver& e) {
        e.type("Edit1", "vklad");
        e.type("Obnos", "1");
        e.press(Qt::Key_Return);
    });
    d.press("DBGrid1", Qt::Key_N);
    EXPECT_EQ(list.currentRecord()->value("polozka").toString(), "vklad");
    EXPECT_EQ(d.child<QLabel>("Stav")->text(), "     1500,75");
    // O on the takings row: the dialog shows its user.
    list.locateId(takings);
    AnswerNextModal(ui(), [](FormDriver& e) {
        EXPECT_TRUE(e.child<QCheckBox>("CheckBox1")->isChecked());
        EXPECT_EQ(e.child<QComboBox>("ComboBox1")->currentText(), "Anna");
        EXPECT_TRUE(e.child<QLineEdit>("Datum")->isEnabled());
        e.press(Qt::Key_Escape);
    });
    d.press("DBGrid1", Qt::Key_O);
    EXPECT_TRUE(ui().modalRuns.empty());
    // X: after the question, the next row; after the last row, the new last row.
    ui().answers = {Answer::No, Answer::Yes, Answer::Yes};
    d.press("DBGrid1", Qt::Key_X);
    EXPECT_EQ(list.currentRecord()->value("id").toInt(), takings);
    d.press("DBGrid1", Qt::Key_X);
    EXPECT_EQ(list.currentRecord()->value("id").toInt(), last);
    EXPECT_EQ(d.child<QLabel>("Stav")->text(), "     1400,50");
    list.setCurrentRow(list.count() - 1);
    const QString newest = list.currentRecord()->value("polozka").toString();
    d.press("DBGrid1", Qt::Key_X);
    EXPECT_EQ(list.currentRecord()->value("id").toInt(), last) << newest.toStdString();
    EXPECT_EQ(ui().questions, QStringList(3, "Jste si jist(a), že chcete smazat vybraný záznam?"));
    // Other letters search nothing.
    d.press("DBGrid1", Qt::Key_B);
    EXPECT_EQ(list.locateText(), "");
    d.press("DBGrid1", Qt::Key_Escape);
    EXPECT_TRUE(d.closed());
}

// The menu item opens the book for the access password only ("Špatné heslo." otherwise); "Heslo"
// sets a new one, and a write that fails keeps the one in force.
TEST_F(CashBookTest, TheAccessPasswordGuardsTheBook) {
    CommandRegistry registry;
    registry.addRegistered();
    int opened = 0;
    const auto answerBook = [&](const std::function<void(FormDriver&)>& then = {}) {
        AnswerNextModal(ui(), [&, then](FormDriver& d) {
            EXPECT_EQ(d.form().objectName(), "fPokladna");
            ++opened;
            if (then)
                then(d);
        });
    };

    // None set: the empty password opens it.
    answerPassword("");
    answerBook([this](FormDriver& d) {
        answerPassword("tajné");
        d.click("HesloBtn");
    });
    ASSERT_TRUE(registry.run("Pokladna", c));
    EXPECT_EQ(opened, 1);
    EXPECT_EQ(IsAccessPassword(s, "tajné"), true);
    EXPECT_EQ(IsAccessPassword(s, ""), false);

    answerPassword("jiné");
    ASSERT_TRUE(registry.run("Pokladna", c));
    EXPECT_EQ(ui().lastMessage(), "Špatné heslo.");
    answerPassword("tajné", false);
    ASSERT_TRUE(registry.run("Pokladna", c));
    EXPECT_EQ(opened, 1);
    EXPECT_TRUE(ui().modalRuns.empty());

    // The practice's setting cannot be written: the password in force stays, the failure is told.
    ASSERT_TRUE(db().executeRaw("CREATE EXCEPTION config_locked 'locked'", nullptr));
    ASSERT_TRUE(
        db().executeRaw("CREATE TRIGGER config_lock FOR config BEFORE UPDATE AS BEGIN "
                        "EXCEPTION config_locked; END",
                        nullptr));
    const QString held = s.Settings.AccessPassword;
    ui().messages.clear();
    answerPassword("tajné");
    answerBook([this](FormDriver& d) {
        answerPassword("nové");
        d.click("HesloBtn");
    });
    ASSERT_TRUE(registry.run("Pokladna", c));
    EXPECT_EQ(opened, 2);
    EXPECT_EQ(ui().messages.size(), 1);
    EXPECT_EQ(s.Settings.AccessPassword, held);
    EXPECT_EQ(IsAccessPassword(s, "tajné"), true);
    EXPECT_EQ(IsAccessPassword(s, "nové"), false);
}

}  // namespace
}  // namespace karmo::cashdesk
