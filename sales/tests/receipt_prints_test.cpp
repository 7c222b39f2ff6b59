// The printed receipt, the receipts of a period and the reminder letter, as page models.
#include <gtest/gtest.h>

#include "core/routines/routines.h"
#include "sales/debt_reminder.h"
#include "sales/receipt.h"
#include "sales/receipt_prints.h"
#include "sales/sales_slip_posting.h"
#include "sales/tests/sales_reports_support.h"
#include "sales/tests/sales_test_support.h"

namespace karmo {
namespace {

using salestest::SalesTest;
using testing::NamedTexts;

class ReceiptPrintsTest : public SalesTest {
  protected:
    // These values stand in for the practice's details, which the prints take from the session's
    // user.
    ReceiptPrintsTest() {
        s.CurrentUser.PracticeName = QStringLiteral("Veterina Lhota");
        s.CurrentUser.OfficeHours = QStringLiteral("8-16");
    }

    // A receipt of the card index's owner posted on `date` in `payment`.
    QString postReceipt(const QDate& date, double amount, ReceiptPayment payment, double rate = 0) {
        Receipt r = OpenReceipt(s, QLatin1Char('S'));
        // The payment form also settles the number series: the tests expect K for card, H for cash
        // and F for transfer.
        ReceiptPaymentChange(s, r, payment);
        SetReceiptAmount(r, amount);
        // The rate is written straight into the receipt, and the period print must work out the
        // euro amount from it: 150.5 / 25 = 6.02.
        r.euroRate = rate;
        r.text = QStringLiteral("Platba předem");
        r.date = date;
        r.time = QTime(10, 0);
        // A refused posting gives an empty string, which fails the caller's comparison with a
        // number.
        return PostReceipt(s, r).value_or(QString());
    }
    // Returns a marker for a missing element, so that it cannot be mistaken for one printed with
    // empty text.
    static QString text(const ReportDocument& d, const QString& name) {
        const ReportElement* e = d.find(name);
        return e ? e->text : QStringLiteral("<none>");
    }
};

TEST_F(ReceiptPrintsTest, TheReceiptPrintsItsPayerAndTheEuroLineOnlyInThePreview) {
    struct Case {
        tmajitel owner;
        QStringList payer;
    };
    // A copy of the current owner, so the address stays the same and only the company's details
    // differ.
    tmajitel company = s.CurrentOwner;
    company.Note1 = "Zahradnictví s.r.o.";
    company.Note2 = "k rukám p. Dvořáka";
    company.CompanyId = "12345678";
    company.VatId = "CZ12345678";
    company.Phones = "603111222, fax: 541222333";
    // For the company, the two notes take the place of the person's name and push the address down
    // a line. Unused payer lines are expected as empty texts, not as missing elements.
    const Case cases[] = {
        {s.CurrentOwner, {"Petr Dvořák", "Dlouhá 12", "602 00  Brno", "", "", ""}},
        {company,
         {"Zahradnictví s.r.o.", "k rukám p. Dvořáka", "Dlouhá 12", "602 00  Brno",
          "IČ: 12345678   DIČ: CZ12345678", "tel.:603111222, fax: 541222333"}},
    };
    for (const Case& c : cases) {
        Receipt r = OpenReceipt(s, QLatin1Char('S'));
        r.owner = c.owner;
        r.text = ReceiptTextOf("Záloha\nna operaci");
        SetReceiptAmount(r, 150.5);
        ASSERT_TRUE(ChangeReceiptEuroRate(s, r, 25));
        const ReportDocument preview = TfrepStvrzenka(s, ReceiptPrintOf(r, true)).document();
        ASSERT_EQ(preview.pageCount(), 1);
        QStringList payer;
        for (int n = 1; n <= 6; ++n)
            payer << text(preview, QStringLiteral("platce%1").arg(n));
        EXPECT_EQ(payer, c.payer);
        EXPECT_EQ(text(preview, "nadpis"), "Stvrzenka");
        // Both rounds expect the same number: opening and printing a receipt only propose it, and
        // nothing is posted here.
        EXPECT_EQ(text(preview, "cislo"), "H26000001");
        EXPECT_EQ(text(preview, "firma"), "Veterina Lhota");
        EXPECT_EQ(text(preview, "ucel"), "Záloha\nna operaci");
        EXPECT_EQ(text(preview, "datum"), "15.03.2026");
        EXPECT_EQ(text(preview, "castka"), "150,50");
        EXPECT_EQ(text(preview, "forma"), "hotově");
        EXPECT_EQ(text(preview, "prijal"), "Novák");
        // 150.5 / 25 = 6.02.
        EXPECT_EQ(text(preview, "eura"), "6,02");
        EXPECT_EQ(text(preview, "euroText"), "Doklad byl uhrazen v měně Euro kursovým přepočtem " +
                                                 FormatThreeDecimals(25) + " Kč/1 Euro.");

        // Printed straight away, the receipt carries no euro line.
        const ReportDocument printed = TfrepStvrzenka(s, ReceiptPrintOf(r, false)).document();
        EXPECT_EQ(printed.find("eura"), nullptr);
        EXPECT_EQ(printed.find("euroText"), nullptr);
        EXPECT_EQ(text(printed, "castka"), "150,50");
    }
}

// The receipts of a period one to a page in the order of their numbers, whatever their owner became;
// slips and receipts outside the period are left out.
TEST_F(ReceiptPrintsTest, TheReceiptsOfAPeriodArePrintedOneToAPage) {
    // Posted out of order on purpose: by number the pages run F, H, K, while by date they would
    // run H, K, F. The receipts of 1 and 31 March stand on the bounds and must be included; the
    // one of 28 February falls just outside.
    ASSERT_EQ(postReceipt(QDate(2026, 3, 2), 150.5, ReceiptPayment::Card, 25), "K26000001");
    ASSERT_EQ(postReceipt(QDate(2026, 3, 1), 80, ReceiptPayment::Cash), "H26000001");
    ASSERT_EQ(postReceipt(QDate(2026, 2, 28), 10, ReceiptPayment::Cash), "H26000002");
    // The company number is set after the owner's receipts were posted, yet it is expected on
    // them: the payer is read from the card index at printing time.
    ASSERT_TRUE(db().execute(Sql("UPDATE majitel SET ICO = '12345678' WHERE id = :id").bind("id", owner)));
    // The slip is dated inside the period, so only its kind can keep it out.
    SalesSlip slip = NewSalesSlip(s);
    FillSlipLineFromCodeList(s, slip, 1, "Milbemax", 1, 50, 21);
    slip.issued = QDate(2026, 3, 10);
    ASSERT_TRUE(PostSalesSlip(s, slip));
    // The second client is gone since he paid.
    const int gone = testing::AddOwner(s, {.surname = "Malý"});
    // The new client's patient is selected first, because a receipt is opened for the session's
    // current client.
    selectPatient(testing::AddPatient(s, {.owner = gone}));
    ASSERT_EQ(postReceipt(QDate(2026, 3, 31), 5, ReceiptPayment::Transfer), "F26000001");
    // With the owner's row gone the receipt must still get its page, with the payer's lines empty.
    ASSERT_TRUE(db().execute(Sql("DELETE FROM majitel WHERE id = :id").bind("id", gone)));

    int steps = 0;
    const ReportDocument d =
        TfrepStvrzenky(s, QDate(2026, 3, 1), QDate(2026, 3, 31)).build([&steps](int total) {
            EXPECT_EQ(total, 3);
            ++steps;
        });
    EXPECT_EQ(steps, 3);
    ASSERT_EQ(d.pageCount(), 3);
    EXPECT_EQ(NamedTexts(d, "cislo"), (QStringList{"F26000001", "H26000001", "K26000001"}));
    EXPECT_EQ(NamedTexts(d, "nadpis"), QStringList(3, "Pokladní stvrzenka"));
    // The wording is the same for card and transfer, and the payment form is not printed at all,
    // as the last check confirms.
    EXPECT_EQ(NamedTexts(d, "prijato"), QStringList(3, "Přijato v hotovosti:"));
    // Amounts here drop trailing zeros, "150,5", where the single receipt prints "150,50".
    EXPECT_EQ(NamedTexts(d, "castka"), (QStringList{"5", "80", "150,5"}));
    EXPECT_EQ(NamedTexts(d, "platce1"), (QStringList{"", "Petr Dvořák", "Petr Dvořák"}));
    EXPECT_EQ(NamedTexts(d, "platce4"), (QStringList{"", "IČ: 12345678", "IČ: 12345678"}));
    EXPECT_EQ(NamedTexts(d, "ucel"), QStringList(3, "Platba předem"));
    EXPECT_EQ(NamedTexts(d, "datum"), (QStringList{"31.03.2026", "01.03.2026", "02.03.2026"}));
    EXPECT_EQ(NamedTexts(d, "prijal"), QStringList(3, "Administrátor"));
    // Only the card receipt was converted.
    EXPECT_EQ(NamedTexts(d, "eura"), QStringList{"     6,02 "});
    EXPECT_EQ(text(d, "euroText"),
              "Doklad byl uhrazen v měně Euro kursovým přepočtem " + FormatThreeDecimals(25) + " Kč/1 Euro.");
    EXPECT_EQ(d.find("forma"), nullptr);
}

TEST_F(ReceiptPrintsTest, TheReminderLetterPrintsTheLetterThePracticeAndTheAddress) {
    // The credit has to be set before the reminder is opened, since the debt is taken from it
    // then: -320 becomes 320.00 owed.
    ASSERT_TRUE(db().execute(Sql("UPDATE majitel SET kredit = -320 WHERE id = :id").bind("id", owner)));
    s.CurrentUser.PracticeStreet2 = "Horní 3";
    s.CurrentUser.PracticeTown = "Lhota";
    const Receipt reminder = OpenReceipt(s, QLatin1Char('U'));
    const ReportDocument d = TfrepUpominka(s, ReminderPrintOf(reminder)).document();
    ASSERT_EQ(d.pageCount(), 1);
    EXPECT_EQ(text(d, "nadpis"), "Upomínka");
    // The sentence with the amount is added to the letter's text when the print is prepared.
    EXPECT_EQ(text(d, "Poznamka"),
              "K dnešnímu dni jste dosud neuhradil(a) Váš dluh za veterinární ošetření Vašeho pacienta naším "
              "veterinárním zařízením.\nUčiňte tak neprodleně.\nDlužná částka: 320,00 Kč");
    EXPECT_EQ(text(d, "zarizeni1"), "Veterina Lhota");
    // Street and town share one line, joined by a blank.
    EXPECT_EQ(text(d, "zarizeni3"), "Horní 3 Lhota");
    EXPECT_EQ(text(d, "zarizeni5"), "Ord.doba: 8-16");
    EXPECT_EQ(text(d, "Lmajitel1"), "Petr Dvořák");
    EXPECT_EQ(text(d, "Lmajitel3"), "602 00  Brno");
}

}  // namespace
}  // namespace karmo
