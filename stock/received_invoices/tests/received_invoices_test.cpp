/*
 * Tests the book through its window and dialog against the test database. Invoices are mostly
 * stored through SaveReceivedInvoice, then the list is opened and its cells, title and messages
 * are compared, with SQL or LoadReceivedInvoice checking what was stored. Dialogs are modal, so
 * the answer to one is queued with AnswerNextModal before the call that opens it, and the queued
 * function runs while that call is still waiting.
 */
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QTableView>

#include "core/grid/numeric_edit.h"
#include "core/plugin/commands.h"
#include "stock/received_invoices/received_invoice_dialog.h"
#include "stock/received_invoices/received_invoices.h"
#include "stock/received_invoices/received_invoices_list.h"
#include "stock/tests/stock_test_support.h"

namespace karmo {
namespace {

using testing::FormDriver;
using testing::PressKey;

// The book on 15.3.2026 (the fixed clock), with the stock tests' suppliers 11 "Alfa Vet" and 12
// "Bohemia Pharm" and VAT rates of 12 and 21 percent.
class ReceivedInvoicesTest : public stocktest::StockTest {
  protected:
    void SetUp() override {
        StockTest::SetUp();
        s.VatSettings.ReducedRate = 12;
        s.VatSettings.StandardRate = 21;
    }

    // Saves an invoice as if it were entered on its issue date, so the due date falls a week after
    // `issued`. Returns the id that the save reports.
    int invoice(const QDate& issued, const QString& text, int supplier = 11, double amount = 100) {
        ReceivedInvoice i = NewReceivedInvoice(issued);
        i.text = text;
        i.supplier = supplier;
        i.amount = amount;
        const ReceivedInvoiceSaved saved = SaveReceivedInvoice(s, i);
        EXPECT_EQ(saved.outcome, ReceivedInvoiceSaved::Outcome::Saved);
        return saved.id;
    }

    // The texts of the rows from top to bottom, which identify the invoices in the comparisons; 7
    // is the position of the text column.
    static QStringList texts(TfPFaktury& list) {
        QStringList shown;
        for (int row = 0; row < list.count(); ++row)
            shown << list.cellText(row, 7);
        return shown;
    }
};

TEST_F(ReceivedInvoicesTest, TheYearBoxListsAYearOrAllYearsInTheOrderOfIssue) {
    // The years 2000 to 2024 take the indexes 0 to 24, so the part from 23 on is "2023", "2024"
    // and the closing "vše".
    EXPECT_EQ(ReceivedInvoiceYears(QDate(2024, 5, 1)).mid(23), QStringList({"2023", "2024", "vše"}));
    EXPECT_EQ(ReceivedInvoiceYears(QDate(2024, 5, 1)).first(), "2000");
    // Saved out of date order, so that the listing has to sort them. The dates sit on the edges of
    // the periods: the first and last day of 2026, the day before it, and both ends of "vše".
    invoice(QDate(2026, 3, 15), "březen");
    invoice(QDate(2026, 12, 31), "silvestr");
    invoice(QDate(2026, 1, 1), "nový rok");
    invoice(QDate(2025, 12, 31), "loni");
    invoice(QDate(2000, 1, 1), "první");
    invoice(QDate(1999, 12, 31), "před rokem 2000");
    invoice(QDate(2100, 12, 31), "poslední");

    TfPFaktury list(s);
    list.FormShow();
    QComboBox* year = list.yearBox();
    // 27 years from 2000 to 2026 and "vše", which therefore has the index 27.
    EXPECT_EQ(year->count(), 28);
    EXPECT_EQ(year->currentText(), "2026");
    EXPECT_EQ(year->itemText(27), "vše");
    EXPECT_EQ(list.windowTitle(), "Seznam přijatých faktur za období 01.01.2026 až 31.12.2026");
    EXPECT_EQ(texts(list), QStringList({"nový rok", "březen", "silvestr"}));
    EXPECT_EQ(list.cellText(0, 1), "01.01.2026");

    // Choosing an item by its text changes the index of the box, and that signal runs
    // RokBoxChange.
    year->setCurrentText("2025");
    EXPECT_EQ(texts(list), QStringList({"loni"}));
    year->setCurrentText("vše");
    EXPECT_EQ(list.windowTitle(), "Seznam přijatých faktur za období 01.01.2000 až 31.12.2100");
    // Both bounds belong to the period, so 1.1.2000 and 31.12.2100 are listed. The invoice of
    // 31.12.1999 is left out even here, which makes six of the seven.
    EXPECT_EQ(texts(list), QStringList({"první", "loni", "nový rok", "březen", "silvestr", "poslední"}));
    list.countRecords();
    EXPECT_EQ(list.statusText(), " Počet záznamů: 6");
}

TEST_F(ReceivedInvoicesTest, AnInvoiceOfAMissingSupplierOrUserIsStillListed) {
    invoice(QDate(2026, 2, 1), "od zrušeného dodavatele", 999);
    // Changed between the two saves: the first invoice carries the fixture's user and a supplier
    // id without a record, the second a user id without a record and the default supplier 11. Each
    // row thus lacks just one of the names.
    s.CurrentUser.UserId = 777;
    invoice(QDate(2026, 2, 2), "od zrušeného uživatele");
    TfPFaktury list(s);
    list.FormShow();
    ASSERT_EQ(list.count(), 2);
    EXPECT_EQ(list.cellText(0, 5), "");
    EXPECT_EQ(list.cellText(1, 5), "Alfa Vet");
    EXPECT_EQ(list.cellText(1, 10), "");
    EXPECT_EQ(list.cellText(0, 10), "Administrátor");
}

TEST_F(ReceivedInvoicesTest, ANewInvoiceIsRefusedWithoutTextOrAmountAndKeepsItsPaymentDateEmpty) {
    TfPFaktury list(s);
    list.FormShow();
    testing::AnswerNextModal(t.ui(), [this](FormDriver& d) {
        EXPECT_EQ(d.form().windowTitle(), "Přijatá faktura");
        EXPECT_EQ(d.child<QLabel>("Sazba5Label")->text(), "12%");
        EXPECT_EQ(d.child<QLabel>("Sazba22Label")->text(), "21%");
        EXPECT_EQ(d.child<QLabel>("MenaLabel")->text(), "Kč");
        EXPECT_EQ(d.child<QComboBox>("DodaBox")->currentText(), "Alfa Vet");
        EXPECT_EQ(d.child<QLineEdit>("Datum1")->text(), "15.03.2026");
        EXPECT_EQ(d.child<QLineEdit>("Datum2")->text(), "22.03.2026");
        EXPECT_EQ(d.child<QLineEdit>("Datum3")->text(), "15.03.2026");
        EXPECT_EQ(d.child<QLineEdit>("Datum4")->text(), "..");
        // Three attempts are refused in turn: no text, a text of blanks only, and a text without
        // an amount. The last is made with Enter in the text field, which saves like the button.
        // The messages add up in one list, so they are compared once at the end.
        d.click("UlozitBtn");
        d.type("polozka", "   ");
        d.click("UlozitBtn");
        d.type("polozka", "Krmivo");
        d.press("polozka", Qt::Key_Return);
        EXPECT_EQ(t.ui().messageTexts(),
                  QStringList({"Zadejte text položky!", "Zadejte text položky!", "Zadejte úhradu!"}));
        EXPECT_FALSE(d.closed());
        // The second item of the box is supplier 12, as the stored row shows below.
        d.child<QComboBox>("DodaBox")->setCurrentIndex(1);
        d.type("uhrada", "1250,50");
        d.type("zaklad22", "1033,47");
        // The spin buttons step a date by a day.
        d.click("SpinButton2Up");
        d.click("SpinButton3Down");
        d.press("uhrada", Qt::Key_Return);
        EXPECT_TRUE(d.closed());
    });
    list.NBtnClick();
    // Collects what the user interface was asked without a prepared answer, so an extra message or
    // dialog fails the test here.
    EXPECT_TRUE(t.ui().unexpected.isEmpty()) << t.ui().unexpected.join("; ").toStdString();

    const Rows rows = this->rows(
        "SELECT uhrada, zaklad22, dan22, uhrazeno, splatno, zdaneno, dodavatel, userid, text "
        "FROM pfaktury");
    ASSERT_EQ(rows.size(), 1);
    const Row& r = rows.first();
    EXPECT_DOUBLE_EQ(r.value("uhrada").toDouble(), 1250.5);
    EXPECT_DOUBLE_EQ(r.value("zaklad22").toDouble(), 1033.47);
    // Only the base was typed. The VAT stays 0, since the dialog does not work it out from the
    // base.
    EXPECT_DOUBLE_EQ(r.value("dan22").toDouble(), 0);
    // The empty payment date is stored as 1.1.1900, not as NULL.
    EXPECT_EQ(r.value("uhrazeno").toDate(), QDate(1900, 1, 1));
    // The due date began at 22.3. and went up one day; the taxable date began at 15.3. and went
    // down one.
    EXPECT_EQ(r.value("splatno").toDate(), QDate(2026, 3, 23));
    EXPECT_EQ(r.value("zdaneno").toDate(), QDate(2026, 3, 14));
    EXPECT_EQ(r.value("dodavatel").toInt(), 12);
    EXPECT_EQ(r.value("userid").toInt(), s.CurrentUser.UserId);
    // The list is on the new invoice, paid not yet.
    ASSERT_EQ(list.count(), 1);
    EXPECT_EQ(list.currentRow(), 0);
    EXPECT_EQ(list.cellText(0, 4), "");
    EXPECT_EQ(list.cellText(0, 6), "1250,50");
}

TEST_F(ReceivedInvoicesTest, AnInvoiceSavedUnchangedKeepsItsVatSplitAndAnEmptyPaymentDate) {
    ReceivedInvoice i = NewReceivedInvoice(QDate(2026, 2, 10));
    i.text = "Léky";
    i.supplier = 12;
    i.number = "F2026-0042";
    // The four parts of the split add up to 1160.41, not to this amount, and 21 percent of 554.88
    // rounds to 116.52, not 116.53. A dialog that recalculated either on saving would fail the
    // comparison below.
    i.amount = 1160.53;
    i.base5 = 436.61;
    i.vat5 = 52.39;
    i.base22 = 554.88;
    i.vat22 = 116.53;
    i.note = "dobropis čeká";
    i.id = SaveReceivedInvoice(s, i).id;
    // Another user takes over before the edit, so the stored user id and the name in the list show
    // that the save took place although no field of the invoice changed.
    s.CurrentUser.UserId = testing::AddUser(s, {.name = "Eva"});
    TfPFaktury list(s);
    list.FormShow();
    testing::AnswerNextModal(t.ui(), [](FormDriver& d) {
        EXPECT_EQ(d.child<QComboBox>("DodaBox")->currentText(), "Bohemia Pharm");
        EXPECT_EQ(d.child<QLineEdit>("Datum4")->text(), "..");
        EXPECT_EQ(d.child<QLineEdit>("zaklad5")->text(), "436,61");
        d.press("pozn", Qt::Key_Return);
        EXPECT_TRUE(d.closed());
    });
    PressKey(*list.grid(), Qt::Key_Return);
    const auto saved = LoadReceivedInvoice(db(), i.id);
    // The outer optional tells that the statement ran, the inner one that the invoice exists; both
    // must hold before the double dereference.
    ASSERT_TRUE(saved && *saved);
    // The defaulted operator== compares each field, the amounts exactly and the null payment date
    // included.
    EXPECT_EQ(**saved, i);
    EXPECT_EQ(value("SELECT userid FROM pfaktury WHERE id = :id", i.id).toInt(), s.CurrentUser.UserId);
    EXPECT_EQ(list.cellText(0, 10), "Eva");

    // Paid: the date is kept and shown.
    testing::AnswerNextModal(t.ui(), [](FormDriver& d) {
        // The date is typed as digits alone; 20032026 is read as 20.03.2026.
        d.type("Datum4", "20032026");
        d.click("UlozitBtn");
    });
    list.OBtnClick();
    EXPECT_EQ(list.cellText(0, 4), "20.03.2026");
    EXPECT_EQ((*LoadReceivedInvoice(db(), i.id))->paid, QDate(2026, 3, 20));
}

TEST_F(ReceivedInvoicesTest, DeleteRemovesTheInvoiceAfterTheQuestion) {
    const int first = invoice(QDate(2026, 1, 5), "první");
    invoice(QDate(2026, 1, 6), "druhá");
    TfPFaktury list(s);
    list.FormShow();
    // The answers are used up in order: the first Delete is declined and leaves both rows, the
    // second removes the current one, which is still the first invoice.
    t.ui().answers = {Answer::No, Answer::Yes};
    PressKey(*list.grid(), Qt::Key_Delete);
    EXPECT_EQ(list.count(), 2);
    PressKey(*list.grid(), Qt::Key_Delete);
    EXPECT_EQ(t.ui().questions,
              QStringList(2, "Chcete opravdu smazat vybraný záznam z knihy přijatých faktur?"));
    EXPECT_EQ(texts(list), QStringList({"druhá"}));
    // A query that finds no row yields a null value, which shows that the invoice has left the
    // table and not just the list.
    EXPECT_TRUE(value("SELECT id FROM pfaktury WHERE id = :id", first).isNull());
}

TEST_F(ReceivedInvoicesTest, TheAccountingMenuItemOpensTheBook) {
    invoice(QDate(2026, 3, 1), "Krmivo");
    CommandRegistry registry;
    registry.addRegistered();
    ASSERT_TRUE(registry.hasCommand("PrijateFaktury"));
    testing::AnswerNextModal(t.ui(), [](FormDriver& d) {
        // The cast relies on the command opening a TfPFaktury; the driver itself knows only a
        // general form.
        auto& list = static_cast<TfPFaktury&>(d.form());
        EXPECT_EQ(list.count(), 1);
        EXPECT_EQ(list.cellText(0, 7), "Krmivo");
        // The list is modal, so registry.run returns only once it has been closed.
        d.press(Qt::Key_Escape);
        EXPECT_TRUE(d.closed());
    });
    ASSERT_TRUE(registry.run("PrijateFaktury", c));
    EXPECT_TRUE(t.ui().unexpected.isEmpty()) << t.ui().unexpected.join("; ").toStdString();
}

}  // namespace
}  // namespace karmo
