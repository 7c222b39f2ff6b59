// The two printed layouts of a slip, as page models.
#include "sales/sales_slip_prints.h"
#include "core/routines/routines.h"
#include "sales/tests/sales_test_support.h"

namespace karmo {
namespace {

using salestest::SalesTest;

// Builds a slip in memory, lays it out with SalesSlipPrint and looks up elements of the resulting
// page model by name, without a printer or a posting. Whether the practice pays VAT decides which
// report class comes back, while the payment form, the euro rate and the settings change single
// texts within it. Expected amounts go through the formatting functions where the layout's number
// format is not the point.
class SalesSlipPrintsTest : public SalesTest {
  protected:
    SalesSlipPrintsTest() {
        s.CurrentUser.PracticeName = QStringLiteral("Veterina Lhota");
        s.CurrentUser.PracticeEmail = QStringLiteral("vet@lhota.cz");
        s.ReportImprint = QStringLiteral("Karmo");
        s.CurrentOwner.Phones = QStringLiteral("603111222");
    }

    // Lines 1 and 3 filled, line 2 left empty.
    SalesSlip twoLines(SlipPayment payment) {
        // With VAT the lines come to 2 x 50 x 1.21 = 121 and 33.33 x 1.10 = 36.663, together
        // 157.66, or 157.50 in cash. Without VAT they make 133.33.
        SalesSlip slip = NewSalesSlip(s);
        UhradaChange(s, slip, payment);
        FillSlipLineFromCodeList(s, slip, 1, "Milbemax", 2, 50, 21);
        FillSlipLineFromCodeList(s, slip, 3, "Vitamíny", 1, 33.33, 10);
        return slip;
    }

    // Gathers the texts of all elements with this name over all pages, in page order, for names
    // that repeat from line to line.
    static QStringList texts(const ReportDocument& d, const QString& name) {
        QStringList found;
        for (const ReportPage& page : d.pages)
            for (const ReportElement& e : page.elements)
                if (e.name == name)
                    found << e.text;
        return found;
    }
    // The marker tells a missing element from one that is there with an empty text, as platce6 is
    // below.
    static QString text(const ReportDocument& d, const QString& name) {
        const ReportElement* e = d.find(name);
        return e ? e->text : QStringLiteral("<none>");
    }
};

TEST_F(SalesSlipPrintsTest, TheVatPayersLayoutPrintsThePresentLinesAndTheBreakdown) {
    const SalesSlip slip = twoLines(SlipPayment::Cash);
    const std::unique_ptr<SalesSlipReport> report = SalesSlipPrint(s, slip);
    // The class of the report shows which layout was chosen; the cast gives null for the other
    // one.
    ASSERT_NE(dynamic_cast<TfrepProdejkaDPH*>(report.get()), nullptr);
    const ReportDocument d = report->document();
    ASSERT_EQ(d.pageCount(), 1);
    EXPECT_EQ(texts(d, "nazev"), (QStringList{"Milbemax", "Vitamíny"}));
    EXPECT_EQ(texts(d, "sDPH"), (QStringList{FormatRoundedHundredth(121), FormatRoundedHundredth(36.663)}));
    EXPECT_EQ(text(d, "cislo"), slip.number);
    EXPECT_EQ(text(d, "firma"), "Veterina Lhota");
    EXPECT_EQ(text(d, "dane34"), FormatTwoDecimals(157.66) + " ");
    EXPECT_EQ(text(d, "dane21"), FormatRoundedUpTenth(0) + " ");
    EXPECT_EQ(text(d, "zaplaceno"), "Přijato v hotovosti:");
    EXPECT_EQ(text(d, "kuhrade"), SlipEditText(157.5) + " ");
    EXPECT_EQ(text(d, "datum3"), "Datum uskutečnění zdanitelného plnění: 15.03.2026");
    EXPECT_EQ(text(d, "vystavil"), "Doklad vystavil: Novák");
    EXPECT_EQ(text(d, "pacient"), "Pacient: pes, bígl, Bety");
    EXPECT_EQ(d.find("euroText"), nullptr);
    EXPECT_EQ(d.find("neplatce"), nullptr);
    // Searches the whole print, so the note would be found under another element name too.
    EXPECT_FALSE(d.texts().contains("Prodejce neni plátce DPH"));
    EXPECT_EQ(text(d, "tiraz"), "Karmo");
    // The window never shows the client's phones; the print shows them when the practice asks.
    EXPECT_EQ(text(d, "platce6"), "");
    // Set after the slip was made, and the same slip is printed again: the setting is read when
    // printing.
    s.Settings.ConfigBits = 32;
    EXPECT_EQ(text(SalesSlipPrint(s, slip)->document(), "platce6"), "tel.:603111222");
}

TEST_F(SalesSlipPrintsTest, ThePaidLabelAndTheEuroLineFollowThePaymentForm) {
    SalesSlip card = twoLines(SlipPayment::Card);
    card.euroRate = 25;
    // Setting the rate alone does not give the amount in euros; the recalculation derives it.
    RecalculateSlip(s, card);
    ReportDocument d = SalesSlipPrint(s, card)->document();
    EXPECT_EQ(text(d, "zaplaceno"), "Uhrazeno:");
    EXPECT_EQ(text(d, "euroText"), "Doklad bude uhrazen v měně Euro kursovým přepočtem " +
                                       FormatThreeDecimals(25) + " Kč/1 Euro.");
    EXPECT_EQ(text(d, "eura"), SlipEditText(card.euro) + " ");

    // Cash is settled on the spot, so the sentence is in the past tense, where the card slip above
    // says the payment is still to come.
    SalesSlip cash = twoLines(SlipPayment::Cash);
    cash.euroRate = 25;
    RecalculateSlip(s, cash);
    d = SalesSlipPrint(s, cash)->document();
    EXPECT_EQ(text(d, "euroText"),
              "Doklad byl uhrazen v měně Euro kursovým přepočtem " + FormatThreeDecimals(25) + " Kč/1 Euro.");
    EXPECT_EQ(text(d, "eura"), SlipEditText(6.3) + " ");  // 157.50 / 25
}

TEST_F(SalesSlipPrintsTest, TheNonPayersLayoutPrintsItsTotalAndItsNote) {
    // Must come before the slip is filled: the lines are given the rates 21 and 10, yet the total
    // below contains no tax.
    nonPayer();
    const SalesSlip slip = twoLines(SlipPayment::Cash);
    const std::unique_ptr<SalesSlipReport> report = SalesSlipPrint(s, slip);
    ASSERT_NE(dynamic_cast<TfrepProdejka*>(report.get()), nullptr);
    ReportDocument d = report->document();
    EXPECT_EQ(texts(d, "nazev"), (QStringList{"Milbemax ", "Vitamíny "}));
    EXPECT_EQ(texts(d, "celkem").first(), SlipEditText(100) + " ");
    EXPECT_EQ(texts(d, "celkem").last(), FormatTwoDecimals(133.33) + " ");
    EXPECT_EQ(text(d, "neplatce"), "Prodejce neni plátce DPH");
    EXPECT_EQ(d.find("datum3"), nullptr);
    EXPECT_EQ(d.find("dane34"), nullptr);

    // Changes only the note: the slip is the one already printed above.
    s.Settings.InstitutionMode = 1;
    d = SalesSlipPrint(s, slip)->document();
    EXPECT_EQ(text(d, "neplatce"),
              "Osvobozeno od DPH §57 Zák.č.235/2004Sb. Datum zdaň.plnění je shodné s datem vystavení.");
}

}  // namespace
}  // namespace karmo
