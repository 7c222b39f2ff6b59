// Posted sales slips printed again from their journal rows and stored lines, as page models.
#include <gtest/gtest.h>

#include "core/routines/routines.h"
#include "sales/sales_slip_posting.h"
#include "sales/slip_reprints.h"
#include "sales/tests/sales_reports_support.h"
#include "sales/tests/sales_test_support.h"

namespace karmo {
namespace {

using salestest::SalesTest;
using testing::NamedTexts;

class SlipReprintsTest : public SalesTest {
  protected:
    SlipReprintsTest() {
        s.CurrentUser.PracticeName = QStringLiteral("Veterina Lhota");
        s.ReportImprint = QStringLiteral("Karmo");
    }

    // Posts a slip of two lines (2 × 50.00 at 21 %, 1 × 33.33 at 10 %) issued on `issued`.
    QString postSlip(SlipPayment payment, double rate = 0, const QDate& issued = QDate(2026, 3, 15)) {
        SalesSlip slip = NewSalesSlip(s);
        UhradaChange(s, slip, payment);
        FillSlipLineFromCodeList(s, slip, 1, "Milbemax", 2, 50, 21);
        FillSlipLineFromCodeList(s, slip, 2, "Vitamíny", 1, 33.33, 10);
        if (rate > 0)
            slip.euroRate = rate;
        RecalculateSlip(s, slip);
        slip.issued = issued;
        return PostSalesSlip(s, slip).value_or(QString());
    }
    ReportDocument payerReprint(const QString& number, const QString& patientText = "pes, bígl, Bety") {
        TfrepProdejkaDPHc report(s);
        report.DocNumber = number;
        report.PatientText = patientText;
        return report.document();
    }
    static QString text(const ReportDocument& d, const QString& name) {
        const ReportElement* e = d.find(name);
        return e ? e->text : QStringLiteral("<none>");
    }
    // The texts of that name on one page (1-based).
    static QStringList onPage(const ReportDocument& d, int page, const QString& name) {
        QStringList found;
        for (const ReportElement& e : d.pages.value(page - 1).elements)
            if (e.name == name)
                found << e.text;
        return found;
    }
};

// The payer's reprint: the stored lines with their totals, the VAT table and the rates of the row,
// the issuer of the row, the patient as the list passes it.
TEST_F(SlipReprintsTest, ThePayersReprintPrintsTheStoredLinesAndTheVatTableOfItsRow) {
    const QString number = postSlip(SlipPayment::Cash);
    ASSERT_EQ(number, "H26000001");
    // What the row says is printed, whatever the lines would add up to now.
    ASSERT_TRUE(
        db().execute(Sql("UPDATE uhrady SET DPHL = 15, zaklad5 = 1, dan5 = 2, zaklad = 7, cdph = 8")));
    const QString issuer = value("SELECT jmeno FROM users WHERE id = :id", s.CurrentUser.UserId).toString();

    const ReportDocument d = payerReprint(number);
    ASSERT_EQ(d.pageCount(), 1);
    EXPECT_EQ(text(d, "cislo"), number);
    EXPECT_EQ(NamedTexts(d, "nazev"), (QStringList{"Milbemax", "Vitamíny"}));
    EXPECT_EQ(NamedTexts(d, "sDPH"),
              (QStringList{FormatRoundedHundredth(121), FormatRoundedHundredth(36.663)}));
    EXPECT_TRUE(d.texts().contains("snížená (15%)"));
    EXPECT_TRUE(d.texts().contains("základní (21%)"));
    EXPECT_EQ(text(d, "dane12"), FormatTwoDecimals(1) + " ");
    EXPECT_EQ(text(d, "dane22"), FormatTwoDecimals(2) + " ");
    EXPECT_EQ(text(d, "dane32"), FormatTwoDecimals(3) + " ");
    EXPECT_EQ(text(d, "dane13"), FormatTwoDecimals(100) + " ");
    EXPECT_EQ(text(d, "dane34"), FormatTwoDecimals(15) + " ");
    EXPECT_EQ(text(d, "kuhrade"), "157,50 ");
    EXPECT_EQ(text(d, "datum1"), "Datum vystavení: 15.03.2026");
    EXPECT_EQ(text(d, "vystavil"), "Doklad vystavil: " + issuer);
    EXPECT_EQ(text(d, "platce1"), "Petr Dvořák");
    EXPECT_EQ(text(d, "tiraz"), "Karmo");
    EXPECT_EQ(d.find("neplatce"), nullptr);

    // The patient line: a herd's as the list gives it, anything else after "Pacient: ".
    EXPECT_EQ(text(d, "pacient"), "Pacient: pes, bígl, Bety");
    EXPECT_EQ(text(payerReprint(number, "Farma: Lhota  Stáj: 2"), "pacient"), "Farma: Lhota  Stáj: 2");
    EXPECT_EQ(text(payerReprint(number, ""), "pacient"), "Pacient: ");

    // The client has left the card index: the slip prints without him.
    ASSERT_TRUE(db().execute(Sql("DELETE FROM majitel WHERE id = :id").bind("id", owner)));
    const ReportDocument orphan = payerReprint(number);
    EXPECT_EQ(text(orphan, "platce1"), "");
    EXPECT_EQ(NamedTexts(orphan, "nazev"), (QStringList{"Milbemax", "Vitamíny"}));

    // A number the journal no longer holds.
    ui().messages.clear();
    EXPECT_EQ(payerReprint("H26000099").pageCount(), 0);
    EXPECT_EQ(ui().messageTexts(), QStringList{"Doklad nenalezen. Byl smazán."});
}

TEST_F(SlipReprintsTest, ThePaidLabelAndTheEuroLineFollowTheStoredPaymentForm) {
    struct Case {
        SlipPayment payment;
        double rate;
        QString label;
        QString euroText;  // empty: no euro line
    };
    const Case cases[] = {
        {SlipPayment::Cash, 25, "Přijato v hotovosti:",
         "Doklad byl uhrazen v měně Euro kursovým přepočtem " + FormatThreeDecimals(25) + " Kč/1 Euro."},
        {SlipPayment::Card, 25, "Uhrazeno:",
         "Doklad bude uhrazen v měně Euro kursovým přepočtem " + FormatThreeDecimals(25) + " Kč/1 Euro."},
        {SlipPayment::Cash, 0, "Přijato v hotovosti:", ""},
    };
    for (const Case& c : cases) {
        const QString number = postSlip(c.payment, c.rate);
        SCOPED_TRACE(number.toStdString());
        const double paid = value("SELECT uhrada FROM uhrady WHERE doklad = '" + number + "'").toDouble();
        const ReportDocument d = payerReprint(number);
        EXPECT_EQ(text(d, "zaplaceno"), c.label);
        EXPECT_EQ(text(d, "forma"), "Forma úhrady: " + SlipPaymentText(c.payment));
        if (c.euroText.isEmpty()) {
            EXPECT_EQ(d.find("euroText"), nullptr);
        } else {
            EXPECT_EQ(text(d, "euroText"), c.euroText);
            EXPECT_EQ(text(d, "eura"), SlipEditText(RoundToHundredth(paid / c.rate)) + " ");
        }
    }
}

// Line 6 of the payer carries the phones and the fax only where the practice prints them.
TEST_F(SlipReprintsTest, ThePayersSixthLineCarriesThePhonesAndTheFaxByThePracticeOption) {
    const QString number = postSlip(SlipPayment::Cash);
    struct Case {
        const char* tel1;
        const char* tel2;
        const char* fax;
        quint32 bits;
        QString line;
    };
    const Case cases[] = {
        {"603111222", "", "", 32, "tel.:603111222"},
        {"603111222", "604333444", "", 32, "tel.:603111222, 604333444"},
        {"", "", "541222333", 32, "fax: 541222333"},
        {"603111222", "", "541222333", 32, "tel.:603111222, fax: 541222333"},
        {"603111222", "", "541222333", 0, ""},
    };
    for (const Case& c : cases) {
        ASSERT_TRUE(db().execute(Sql("UPDATE majitel SET tel1 = :t1, tel2 = :t2, fax = :fax WHERE id = :id")
                                     .bind("t1", c.tel1)
                                     .bind("t2", c.tel2)
                                     .bind("fax", c.fax)
                                     .bind("id", owner)));
        s.Settings.ConfigBits = c.bits;
        EXPECT_EQ(text(payerReprint(number), "platce6"), c.line) << c.tel1 << " " << c.fax << " " << c.bits;
    }
}

// The non-payer's reprint adds up the stored lines itself.
TEST_F(SlipReprintsTest, TheNonPayersReprintSumsItsStoredLines) {
    const QString number = postSlip(SlipPayment::Cash);
    ASSERT_TRUE(db().execute(Sql("UPDATE uhrady SET zaklad = 999, zaklad0 = 999")));
    TfrepProdejkaC report(s);
    report.DocNumber = number;
    const ReportDocument d = report.document();
    ASSERT_EQ(d.pageCount(), 1);
    EXPECT_EQ(NamedTexts(d, "celkem"), (QStringList{"100,00 ", "33,33 ", FormatTwoDecimals(133.33) + " "}));
    EXPECT_EQ(text(d, "neplatce"), "Prodejce neni plátce DPH");
    EXPECT_EQ(d.find("datum3"), nullptr);
    EXPECT_EQ(d.find("dane34"), nullptr);
}

// Every slip of the period on a page of its own with its own lines, totals and patient; receipts
// and slips outside the period are left out; no page footer.
TEST_F(SlipReprintsTest, ThePeriodReprintPrintsEachSlipOnAPageOfItsOwn) {
    nonPayer();
    const QString first = postSlip(SlipPayment::Cash, 0, QDate(2026, 3, 1));
    // A second slip of one line, for a herd.
    selectPatient(
        testing::AddPatient(s, {.owner = owner, .name = "Stáj 2", .species = "chov", .breed = "Lhota"}));
    SalesSlip herd = NewSalesSlip(s);
    FillSlipLineFromCodeList(s, herd, 1, "Minerální liz", 3, 20, 0);
    herd.issued = QDate(2026, 3, 31);
    const QString second = PostSalesSlip(s, herd).value_or(QString());
    postSlip(SlipPayment::Cash, 0, QDate(2026, 4, 1));
    ASSERT_TRUE(db().execute(
        Sql("INSERT INTO uhrady (doklad, typ, forma, datum1, uhrada) VALUES ('H26000099', 'S', 'hotově', "
            ":d, 10)")
            .bind("d", QDateTime(QDate(2026, 3, 2), QTime(0, 0)))));

    const ReportDocument d = TfrepProdejkaCS(s, QDate(2026, 3, 1), QDate(2026, 3, 31)).document();
    ASSERT_EQ(d.pageCount(), 2);
    EXPECT_EQ(NamedTexts(d, "cislo"), (QStringList{first, second}));
    EXPECT_EQ(onPage(d, 1, "celkem").last(), FormatTwoDecimals(133.33) + " ");
    EXPECT_EQ(onPage(d, 2, "celkem"), (QStringList{"60,00 ", FormatTwoDecimals(60) + " "}));
    EXPECT_EQ(onPage(d, 1, "pacient"), QStringList{"Pacient: pes bígl Bety"});
    EXPECT_EQ(onPage(d, 2, "pacient"), QStringList{"Farma: Lhota  Stáj: Stáj 2"});
    EXPECT_EQ(d.find("tiraz"), nullptr);

    // The payer's layout of the same period: a VAT table per slip.
    const ReportDocument vat = TfrepProdejkaDPHcS(s, QDate(2026, 3, 1), QDate(2026, 3, 31)).document();
    ASSERT_EQ(vat.pageCount(), 2);
    EXPECT_EQ(NamedTexts(vat, "dane14"),
              (QStringList{FormatTwoDecimals(133.33) + " ", FormatTwoDecimals(60) + " "}));

    // An empty period: a report without slips.
    const ReportDocument none = TfrepProdejkaCS(s, QDate(2025, 1, 1), QDate(2025, 1, 31)).document();
    EXPECT_EQ(none.pageCount(), 1);
    EXPECT_TRUE(NamedTexts(none, "cislo").isEmpty());
}

}  // namespace
}  // namespace karmo
