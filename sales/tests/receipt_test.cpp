// Posting a cash-desk receipt: its journal row, the client's credit and its number, all or nothing;
// and what the reminder proposes.
#include "sales/receipt.h"
#include "core/routines/numbering.h"
#include "sales/debt_reminder.h"
#include "sales/tests/sales_test_support.h"
#include "testing/language_scope.h"

namespace karmo {
namespace {

using salestest::SalesTest;

class ReceiptTest : public SalesTest {
  protected:
    // A receipt of `amount` with a purpose of two lines, issued on 14.03.2026 at 9:45.
    Receipt receiptOf(double amount, ReceiptPayment payment = ReceiptPayment::Cash) {
        Receipt r = OpenReceipt(s, QLatin1Char('S'));
        ReceiptPaymentChange(s, r, payment);
        SetReceiptAmount(r, amount);
        r.text = ReceiptTextOf(QStringLiteral("Záloha\nna operaci"));
        r.date = QDate(2026, 3, 14);
        r.time = QTime(9, 45);
        return r;
    }
    double credit() { return value("SELECT kredit FROM majitel WHERE id = :id", owner).toDouble(); }
    int journalRows() { return value("SELECT COUNT(*) FROM uhrady").toInt(); }
    QVariant series(const QString& name) {
        const auto row = db().selectFirst(Sql("SELECT posledni FROM rady WHERE rada = :r").bind("r", name));
        return row && *row ? (*row)->value(0) : QVariant();
    }
};

TEST_F(ReceiptTest, AReceiptIsPostedInTheSeriesOfItsPaymentFormAndRaisesTheCredit) {
    ASSERT_TRUE(db().execute(Sql("UPDATE config SET kurs = 25")));
    struct Case {
        ReceiptPayment payment;
        QString number;
        const char* column;
        QString word;
        double rate;  // the euro button pressed in cash
    };
    const Case cases[] = {
        {ReceiptPayment::Cash, "H26000001", "CPokl", "hotově", 25},
        {ReceiptPayment::Card, "K26000001", "CKartou", "kartou", 0},
        {ReceiptPayment::Transfer, "F26000001", "CFakt", "převodem", 0},
    };
    double expectedCredit = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.number.toStdString());
        Receipt r = receiptOf(150.5, c.payment);
        EXPECT_EQ(r.number, c.number);
        if (c.rate > 0) {
            ASSERT_TRUE(PressReceiptEuro(s, r));
            EXPECT_DOUBLE_EQ(r.euro, 6.02);
        }
        EXPECT_EQ(PostReceipt(s, r), c.number);
        EXPECT_TRUE(r.posted);
        expectedCredit += 150.5;
        EXPECT_DOUBLE_EQ(credit(), expectedCredit);
        EXPECT_DOUBLE_EQ(r.credit.value_or(-1), expectedCredit);
        EXPECT_EQ(series(c.column).toString(), c.number.right(8));

        const Rows row = rows("SELECT * FROM uhrady WHERE doklad = '" + c.number + "'");
        ASSERT_EQ(row.size(), 1);
        const auto v = [&row](const char* column) { return row[0].value(QLatin1String(column)); };
        EXPECT_EQ(v("forma").toString(), c.word);
        EXPECT_EQ(v("typ").toString(), "S");
        EXPECT_EQ(v("datum1").toDateTime(), QDateTime(QDate(2026, 3, 14), QTime(0, 0)));
        EXPECT_EQ(v("cas").toDateTime(), QDateTime(QDate(2026, 3, 14), QTime(9, 45)));
        EXPECT_DOUBLE_EQ(v("uhrada").toDouble(), 150.5);
        EXPECT_EQ(v("majitel").toInt(), owner);
        EXPECT_EQ(v("pacient").toInt(), patient);
        EXPECT_EQ(v("userID").toInt(), s.CurrentUser.UserId);
        EXPECT_EQ(v("uhrazeno").toInt(), 1);
        EXPECT_EQ(v("platistat").toString(), "0");
        EXPECT_DOUBLE_EQ(v("kurs").toDouble(), c.rate);
        // The purpose keeps its line ends as CR LF.
        EXPECT_EQ(v("pozn").toString(), "Záloha\r\nna operaci");
        for (const char* zero :
             {"obtiz", "zaloha", "zaklad", "cdph", "kuhrade", "zaklad0", "zaklad5", "zaklad22", "dan0",
              "dan5", "dan22", "DPHL", "DPHH", "halire", "sleva", "GE", "platce"})
            EXPECT_EQ(v(zero).toDouble(), 0) << zero;
    }
    EXPECT_EQ(value("SELECT COUNT(*) FROM uhradytext").toInt(), 0);
    EXPECT_TRUE(ui().messages.isEmpty()) << ui().lastMessage().toStdString();
}

TEST_F(ReceiptTest, AProposedNumberIsTakenAfreshATypedOneAsTypedAndAWindowPostsOneReceipt) {
    // The number proposed at opening was taken by another workstation meanwhile: the next one.
    Receipt r = receiptOf(100);
    ASSERT_EQ(r.number, "H26000001");
    ASSERT_EQ(ReserveDocumentNumber(s, CashDocumentKind), "H26000001");
    EXPECT_TRUE(ReceiptNumberFree(s, r));
    EXPECT_EQ(PostReceipt(s, r), "H26000002");
    EXPECT_EQ(r.number, "H26000002");

    // The window has issued its receipt: neither a preview nor a print takes another.
    EXPECT_FALSE(ReceiptNumberFree(s, r));
    EXPECT_EQ(ui().lastMessage(),
              "Doklad s číslem H26000002 už existuje.\r\nOpravte nebo zavřete okno a vystavte doklad znovu!");
    EXPECT_FALSE(PostReceipt(s, r));
    EXPECT_EQ(journalRows(), 1);
    EXPECT_DOUBLE_EQ(credit(), 100);

    // A typed number is posted as typed and raises its series; once used it is refused.
    Receipt typed = receiptOf(20);
    typed.number = "H26000040";
    EXPECT_TRUE(ReceiptNumberFree(s, typed));
    EXPECT_EQ(PostReceipt(s, typed), "H26000040");
    EXPECT_EQ(series("CPokl").toInt(), 26000040);
    Receipt again = receiptOf(30);
    again.number = "H26000040";
    ui().messages.clear();
    EXPECT_FALSE(ReceiptNumberFree(s, again));
    EXPECT_FALSE(PostReceipt(s, again));
    EXPECT_EQ(ui().lastMessage(),
              "Doklad s číslem H26000040 už existuje.\r\nOpravte nebo zavřete okno a vystavte doklad znovu!");
    EXPECT_EQ(journalRows(), 2);
    EXPECT_DOUBLE_EQ(credit(), 120);
}

// Whatever step fails, nothing is stored: no row, no credit, no number; the receipt can be posted again.
TEST_F(ReceiptTest, AFailureOrAZeroAmountStoresNothingAndTheReceiptCanBePostedAgain) {
    Receipt r = receiptOf(0);
    EXPECT_FALSE(PostReceipt(s, r));
    EXPECT_EQ(ui().messageTexts(), QStringList{"Nulová částka k úhradě!"});
    EXPECT_EQ(series("CPokl").toInt(), 0);

    SetReceiptAmount(r, 75);
    QString error;
    ASSERT_TRUE(db().executeRaw("CREATE EXCEPTION receipt_step_refused 'refused'", &error))
        << error.toStdString();
    struct Step {
        const char* table;
        const char* event;
    };
    for (const Step& step : {Step{"majitel", "UPDATE"}, Step{"rady", "UPDATE"}, Step{"uhrady", "INSERT"}}) {
        const QString trigger = QStringLiteral("receipt_refuses_%1").arg(step.table);
        ASSERT_TRUE(db().executeRaw(QStringLiteral("CREATE TRIGGER %1 FOR %2 BEFORE %3 AS BEGIN "
                                                   "EXCEPTION receipt_step_refused; END")
                                        .arg(trigger, step.table, step.event),
                                    &error))
            << error.toStdString();
        ui().messages.clear();
        EXPECT_FALSE(PostReceipt(s, r)) << step.table;
        EXPECT_FALSE(ui().messages.isEmpty()) << step.table;  // the failed statement was reported
        EXPECT_EQ(journalRows(), 0) << step.table;
        EXPECT_DOUBLE_EQ(credit(), 0) << step.table;
        EXPECT_EQ(series("CPokl").toInt(), 0) << step.table;
        EXPECT_FALSE(r.posted);
        EXPECT_EQ(r.number, "H26000001");
        ASSERT_TRUE(db().executeRaw("DROP TRIGGER " + trigger, &error)) << error.toStdString();
    }
    EXPECT_EQ(PostReceipt(s, r), "H26000001");
    EXPECT_DOUBLE_EQ(credit(), 75);

    // The owner has left the card index since the window opened.
    Receipt orphan = receiptOf(10);
    orphan.owner.Id = owner + 1000;
    ui().messages.clear();
    EXPECT_FALSE(PostReceipt(s, orphan));
    EXPECT_EQ(ui().messageTexts(),
              QStringList{"Majitel už v kartotéce není.\r\nStvrzenka nebyla zaúčtována."});
    EXPECT_EQ(journalRows(), 1);
}

// The payment form goes into the journal in Czech whatever the interface speaks, so that the lists
// of documents by payment form find the receipt.
TEST_F(ReceiptTest, ThePaymentFormIsStoredInCzechUnderTheEnglishInterface) {
    const testing::EnglishForAWhile english;
    for (const ReceiptPayment payment :
         {ReceiptPayment::Cash, ReceiptPayment::Card, ReceiptPayment::Transfer}) {
        Receipt r = receiptOf(10, payment);
        const auto number = PostReceipt(s, r);
        ASSERT_TRUE(number);
        EXPECT_EQ(value("SELECT forma FROM uhrady WHERE doklad = '" + *number + "'").toString(),
                  ReceiptPaymentWord(payment));
    }
    EXPECT_EQ(ReceiptPaymentWord(ReceiptPayment::Transfer), "převodem");
}

// A reminder owes what the credit is below zero, writes its letter, reads no series and posts nothing.
TEST_F(ReceiptTest, TheReminderOwesTheDebtOfTheCreditAndPostsNothing) {
    struct Case {
        double credit;
        double owed;
        QString shown;  // the credit as the window shows it
    };
    s.NextCashDocNo = "26000077";
    for (const Case& c :
         {Case{-250.5, 250.5, "  -250,50"}, Case{0, 0, "     0,00"}, Case{40, 0, "    40,00"}}) {
        ASSERT_TRUE(db().execute(
            Sql("UPDATE majitel SET kredit = :k WHERE id = :id").bind("k", c.credit).bind("id", owner)));
        for (const QChar kind : {QLatin1Char('U'), QLatin1Char('X')}) {
            Receipt r = OpenReceipt(s, kind);
            EXPECT_TRUE(r.reminder);
            EXPECT_DOUBLE_EQ(r.amount, c.owed) << c.credit;
            EXPECT_EQ(r.number, "H26000077");
            EXPECT_EQ(
                r.text,
                "K dnešnímu dni jste dosud neuhradil(a) Váš dluh za veterinární ošetření Vašeho pacienta "
                "naším veterinárním zařízením.\r\nUčiňte tak neprodleně.");
            EXPECT_EQ(ReceiptCreditText(r), c.shown);
            EXPECT_FALSE(PostReceipt(s, r));
        }
    }
    Receipt r = OpenReceipt(s, QLatin1Char('U'));
    SetReceiptAmount(r, 99.9);  // what the amount box holds is owed
    const ReminderPrint print = ReminderPrintOf(r);
    EXPECT_EQ(print.Lmajitel, (QStringList{"Petr Dvořák", "Dlouhá 12", "602 00  Brno", ""}));
    EXPECT_TRUE(print.Poznamka.endsWith("Učiňte tak neprodleně.\r\nDlužná částka: 99,90 Kč"))
        << print.Poznamka.toStdString();
    EXPECT_EQ(journalRows(), 0);
    EXPECT_EQ(series("CPokl").toInt(), 0);
}

}  // namespace
}  // namespace karmo
