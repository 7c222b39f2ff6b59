/*
 * Journals nine documents into the database and checks what the takings of 10 and 11 March 2026
 * make of them. One test compares the figures of ReadPeriodTakings directly; the others go through
 * TrzbaClick, with the answers to its dialogs queued beforehand, and look at the preview or the
 * message that comes of it. The expected figures are sums over the rows journalled in the
 * constructor, so a changed or added row there shifts the numbers in several tests at once. The
 * menu tests also need a VAT agenda for the year, which they insert themselves.
 */
#include <gtest/gtest.h>

#include "core/base/session.h"
#include "core/plugin/commands.h"
#include "takings/period_takings.h"
#include "takings/takings_menu.h"
#include "takings/tests/takings_support.h"

namespace karmo {
namespace {

using namespace testing;

// The documents of 10 and 11 March 2026 as the takings see them: an invoice partly paid with an
// advance and rounding, a receipt, a card sales slip paid in euros, an invoice paid by transfer, a
// D-series invoice, a state-paid invoice (its base at the zero rate), an invoice of a user of the
// second workplace, a card invoice of a colleague of the first; and one of April.
class PeriodTakingsTest : public ::testing::Test, protected PracticeFixture {
  protected:
    // The current user has to be set before the first journal call, because a row with user 0 is
    // booked to CurrentUser.UserId. Workplace 1 for the current user and the colleague against 2
    // for the other user is what the per-workplace reading later tells apart.
    PeriodTakingsTest() : PracticeFixture({.withVisit = false}) {
        s.CurrentUser.PracticeName = "Veterina Brno";
        s.CurrentUser.PracticeCompanyId = "12345678";
        s.ReportImprint = "Karmo";
        s.CurrentUser.UserId = AdministratorId(s);
        s.CurrentUser.WorkplaceNo = 1;
        const int colleague = AddUser(s, {.name = "Kolega", .workplaceNo = 1});
        const int other = AddUser(s, {.name = "Jiný", .workplaceNo = 2});
        const QDate tenth(2026, 3, 10), eleventh(2026, 3, 11);
        // The rows fill Doc by position: number, kind, form, day, user, to pay, paid, advance,
        // rounding, then the bases at zero, 5 and 22, the two taxes and the rate.
        journal({"H26000001", "F", "hotově", tenth, 0, 1000, 700, 200, 0.2, 0, 300, 400, 36, 84});
        journal({"H26000002", "S", "hotově", tenth, 0, 500, 500});
        journal({"K26000002", "P", "kartou", eleventh, 0, 121, 121, 0, 0, 0, 0, 100, 0, 21, 25});
        journal({"F26000001", "F", "převodem", eleventh, 0, 999, 999, 0, 0, 0, 0, 825.62, 0, 173.38});
        journal({"D26000001", "F", "hotově", eleventh, 0, 80, 80, 0, 0, 0, 0, 66.12, 0, 13.88}, true);
        journal({"H26000003", "F", "hotově", eleventh, 0, 250, 250, 0, 0, 250});
        journal({"H26000004", "F", "hotově", eleventh, other, 50, 50});
        journal({"K26000001", "F", "kartou", eleventh, colleague, 300, 300, 0, 0, 0, 0, 247.93, 0, 52.07});
        // Falls after the period with an amount larger than the rest together, so a reading that
        // ran past its last day would show at once.
        journal({"H26000005", "F", "hotově", QDate(2026, 4, 1), 0, 10000, 10000});
    }

    // An aggregate filled by position, so reordering or inserting a field silently moves the
    // numbers of the constructor's rows into other columns. Trailing fields left out of a row are
    // zero.
    struct Doc {
        QString number, kind, form;
        QDate issued;
        int user = 0;
        double toPay = 0, paid = 0, advance = 0, rounding = 0, base0 = 0, base5 = 0, base22 = 0, vat5 = 0,
               vat22 = 0, rate = 0;
    };
    // Works in two steps: AddDocument creates the row and returns its id, then an UPDATE sets the
    // amounts by that id. dSeries marks the row through the GE column, independently of the letter
    // its number starts with.
    void journal(const Doc& d, bool dSeries = false) {
        const int id = AddDocument(s, {.number = d.number,
                                       .kind = d.kind,
                                       .paymentForm = d.form,
                                       .issued = QDateTime(d.issued, QTime(9, 30)),
                                       .owner = owner,
                                       .total = d.toPay,
                                       .user = d.user ? d.user : s.CurrentUser.UserId});
        // Writes the zeros too, so whatever AddDocument derived from the total does not remain in
        // these columns and a row carries exactly the amounts of its Doc.
        EXPECT_TRUE(db().execute(Sql("UPDATE uhrady SET kuhrade = :k, uhrada = :u, zaloha = :z, halire = :h, "
                                     "zaklad0 = :z0, zaklad5 = :z5, zaklad22 = :z22, dan0 = 0, dan5 = :d5, "
                                     "dan22 = :d22, kurs = :kurs, GE = :ge WHERE id = :id")
                                     .bind("k", d.toPay)
                                     .bind("u", d.paid)
                                     .bind("z", d.advance)
                                     .bind("h", d.rounding)
                                     .bind("z0", d.base0)
                                     .bind("z5", d.base5)
                                     .bind("z22", d.base22)
                                     .bind("d5", d.vat5)
                                     .bind("d22", d.vat22)
                                     .bind("kurs", d.rate)
                                     .bind("ge", dSeries ? 1 : 0)
                                     .bind("id", id)));
    }

    // Both days belong to the period: the rows of the 10th and those of the 11th enter the
    // figures.
    std::optional<PeriodTakings> read(const QString& prefix = {}) {
        return ReadPeriodTakings(s, QDate(2026, 3, 10), QDate(2026, 3, 11), prefix);
    }
};

// Every figure: all series, with the D series left out and the workplace's documents only, one
// series by its prefix, and a prefix taken as it stands.
TEST_F(PeriodTakingsTest, TheFiguresOfThePeriod) {
    PeriodTakings all;
    // 1000 + 500 + 121 + 80 + 250 + 50 + 300. The transfer of 999 is not part of it, nor of the
    // other figures.
    all.toPay = 2301;
    all.receipts = 500;
    all.advances = 200;
    all.received = 1501;  // the sales slip counts here, the receipt does not
    // 1000 to pay less 700 paid gives 300; the advance of 200 is not taken off in this figure.
    all.unpaid = 300;     // only the invoice paid in part
    all.rounding = 0.2;
    all.base0 = 250;
    all.base5 = 300;
    // 400 + 100 + 66.12 + 247.93, the standard bases without the 825.62 of the transfer. The tax
    // below adds up likewise: 84 + 21 + 13.88 + 52.07 = 170.95.
    all.base22 = 814.05;
    all.vat5 = 36;
    all.vat22 = 170.95;
    // What came in as crowns, cash and card together and with the receipt: 700 + 500 + 80 + 250 +
    // 50 + 300. The slip paid in euros is kept apart, as 121 crowns at the rate of 25, which is
    // 4.84 euros.
    all.crowns = 1880;
    all.euroCrowns = 121;
    all.euros = 4.84;
    all.contributions = 250;
    // Compares figure by figure with a tolerance, since the sums are doubles. The index in the
    // failure message counts from 0 in the order of the two arrays, which must list the same
    // fields in the same order; a figure added to PeriodTakings is checked only once it stands in
    // both.
    auto near = [](const PeriodTakings& a, const PeriodTakings& b) {
        const double x[] = {a.toPay,  a.receipts, a.advances, a.received, a.unpaid, a.rounding,
                            a.base0,  a.base5,    a.base22,   a.vat5,     a.vat22,  a.crowns,
                            a.euroCrowns, a.euros, a.contributions};
        const double y[] = {b.toPay,  b.receipts, b.advances, b.received, b.unpaid, b.rounding,
                            b.base0,  b.base5,    b.base22,   b.vat5,     b.vat22,  b.crowns,
                            b.euroCrowns, b.euros, b.contributions};
        for (size_t i = 0; i < std::size(x); ++i)
            if (std::abs(x[i] - y[i]) > 0.0001)
                return ::testing::AssertionFailure() << "figure " << i << ": " << x[i] << " <> " << y[i];
        return ::testing::AssertionSuccess();
    };
    const auto read1 = read();
    ASSERT_TRUE(read1);
    EXPECT_TRUE(near(*read1, all));

    // Two switches act together here: GE in config takes out the D series, and
    // PerWorkplaceIdentity takes out the document of workplace 2. The colleague's card invoice
    // stays, as he shares workplace 1.
    ASSERT_TRUE(db().execute(Sql("UPDATE config SET GE = 1")));
    s.Settings.PerWorkplaceIdentity = true;
    PeriodTakings own = all;
    // 130 is the 80 of the D-series invoice and the 50 of the other workplace. Only the first
    // carries a base and a tax, hence 66.12 and 13.88 below.
    own.toPay -= 130;
    own.received -= 130;
    own.base22 -= 66.12;
    own.vat22 -= 13.88;
    own.crowns -= 130;
    const auto read2 = read();
    ASSERT_TRUE(read2);
    EXPECT_TRUE(near(*read2, own));

    // Back to the first state, so that the prefix alone narrows the next readings.
    ASSERT_TRUE(db().execute(Sql("UPDATE config SET GE = 0")));
    s.Settings.PerWorkplaceIdentity = false;
    PeriodTakings card;
    // The two K documents, 121 + 300; both are paid in full, so the amount to pay and the amount
    // received agree.
    card.toPay = card.received = 421;
    card.base22 = 347.93;
    card.vat22 = 73.07;
    card.crowns = 300;
    card.euroCrowns = 121;
    card.euros = 4.84;
    const auto read3 = read("K");
    ASSERT_TRUE(read3);
    EXPECT_TRUE(near(*read3, card));
    // As a pattern in a LIKE condition "%" would match every number; taken literally it matches
    // none, and the result is a set of zeros, not a failure.
    const auto read4 = read("%");
    ASSERT_TRUE(read4);
    EXPECT_TRUE(near(*read4, PeriodTakings{}));
    EXPECT_TRUE(ui().messages.isEmpty());
}

// The menu item prints the layout of the period's regime: the VAT payer's with the payment overview
// and the VAT split, the non-payer's short one.
TEST_F(PeriodTakingsTest, BothLayoutsFromTheMenu) {
    SetAgenda(db(), 2026, true);
    // The period dialog opens before the preview, so its answer has to be queued first.
    AnswerPeriod(ui(), "10.03.2026", "11.03.2026");
    std::optional<ReportDocument> shown;
    CapturePreview(ui(), shown);
    TrzbaClick(c, false);
    ASSERT_TRUE(shown);
    const ReportDocument& vat = *shown;
    EXPECT_EQ(ElementTexts(vat, "licence"), QStringList{"Veterina Brno IČ:12345678"});
    EXPECT_EQ(ElementTexts(vat, "obdobi"), QStringList{"10.03.2026 - 11.03.2026"});
    QStringList figures;
    for (const char* name : {"cKUhrade", "cZaloha", "cNedopl", "cHalire", "cUhrada", "cStvrze", "cCelkem0",
                             "QRLkc", "QRLeuro", "QRLeuro1", "cPrispevky"})
        figures += ElementTexts(vat, name);
    EXPECT_EQ(figures, QStringList({"2301,00", "200,00", "300,00", "0,20", "1501,00", "500,00", "2001,00", "1880,00",
                                    "121,00", "(4,84 EUR)", "250,00"}));
    // The names are put together from row and column, and the loop runs row by row, so each line
    // of the expected list is one row: base, tax, total.
    QStringList split;
    for (const char* row : {"nulova", "snizena", "zakladni", "mimo", "celkem"})
        for (const char* column : {"zaklad", "dan", "celkem"})
            split += ElementTexts(vat, QStringLiteral("dph_%1_%2").arg(row, column));
    EXPECT_EQ(split, QStringList({"250,20", "0,00", "250,20",      // zero rate with the rounding
                                  "300,00", "36,00", "336,00",     // reduced
                                  "814,05", "170,95", "985,00",    // standard
                                  "200,00", "-", "200,00",         // receipts less the unpaid rest
                                  "1564,25", "206,95", "1771,20"}));
    EXPECT_EQ(ElementTexts(vat, "tiraz"), QStringList{"Karmo"});

    // Changes the agenda in the database, not the session's VAT settings, because the layout
    // follows the regime found for the period.
    ASSERT_TRUE(db().execute(Sql("UPDATE agendy SET platce = 0")));
    AnswerPeriod(ui(), "10.03.2026", "11.03.2026");
    CapturePreview(ui(), shown);
    // Drops the first preview, so the next ASSERT_TRUE cannot pass on the old document.
    shown.reset();
    TrzbaClick(c, false);
    ASSERT_TRUE(shown);
    const ReportDocument& plain = *shown;
    // The non-payer's layout has no such element at all, so the list is empty rather than holding
    // a blank text.
    EXPECT_TRUE(ElementTexts(plain, "dph_celkem_celkem").isEmpty());
    figures.clear();
    for (const char* name : {"ckuhrade", "cUhrada", "cNedopl", "QRLkc", "QRLeuro", "QRLeuro1", "ucetnictvi"})
        figures += ElementTexts(plain, name);
    EXPECT_EQ(figures, QStringList({"2301,00", "1501,00", "300,00", "1880,00", "121,00", "(4,84 EUR)",
                                    "Do účetnictví se zahrnuje položka přijato"}));
    EXPECT_TRUE(ui().unexpected.isEmpty());
}

// The prefix item asks the series after the period's check; a cancelled box prints nothing.
TEST_F(PeriodTakingsTest, ThePrefixItem) {
    SetAgenda(db(), 2026, true);
    AnswerPeriod(ui(), "10.03.2026", "11.03.2026");
    ui().inputs.push_back(QString("K"));
    std::optional<ReportDocument> shown;
    CapturePreview(ui(), shown);
    TrzbaClick(c, true);
    ASSERT_TRUE(shown);
    EXPECT_EQ(ElementTexts(*shown, "cKUhrade"), QStringList{"421,00"});

    // Taken after a successful print, so the comparison below shows whether the cancelled run
    // alone changed the regime.
    const VatSettingsRecord before = s.VatSettings;
    AnswerPeriod(ui(), "10.03.2026", "11.03.2026");
    ui().inputs.push_back(std::nullopt);
    shown.reset();
    TrzbaClick(c, true);
    EXPECT_FALSE(shown);
    EXPECT_EQ(s.VatSettings.VatPayer, before.VatPayer);
    EXPECT_EQ(s.VatSettings.StandardRate, before.StandardRate);
    EXPECT_TRUE(ui().unexpected.isEmpty());
}

// The period's check: two years, a year without an agenda, two agendas in the period and a
// cancelled period dialog print nothing, and the regime in force is the same afterwards.
TEST_F(PeriodTakingsTest, ThePeriodCheckLeavesTheRegimeAsItWas) {
    // The agendas make each case fail for one reason: 2025 and 2026 both have one, so the first
    // case fails only on crossing the year, and the second agenda of 2026 starts in June, inside
    // May to June.
    SetAgenda(db(), 2026, true);
    SetAgenda(db(), 2026, false, 6);
    SetAgenda(db(), 2025, true);
    // A non-payer at 10 and 20 differs from the agendas' payer at 12 and 21 in every value
    // checked, so a regime left over from the check would be seen.
    s.VatSettings.VatPayer = false;
    s.VatSettings.ReducedRate = 10;
    s.VatSettings.StandardRate = 20;
    struct Case {
        const char* from;
        const char* to;
        QString message;
    } cases[] = {
        {"01.12.2025", "31.01.2026", "Účetní sestavy nelze provádět přes dvě zdaňovací období (roky)."},
        {"01.03.2024", "31.03.2024",
         "Pro zdaňovací rok 2024 neni nastavena účetní agenda!\r\n"
         "Nastavte ji v menu Nastavení|Nastavení rabatu a DPH a akci opakujte."},
        {"01.05.2026", "30.06.2026", "Zvolené období překrývá dvě účetní agendy.\r\nTo neni přípustné."},
        {nullptr, nullptr, {}},  // the period dialog cancelled
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.message.toStdString());
        // Without this the cancelled dialog, which expects no message, would still find the one of
        // the case before.
        ui().messages.clear();
        if (k.from)
            AnswerPeriod(ui(), k.from, k.to);
        else
            AnswerNextModal(ui(), [](FormDriver& d) { d.click("StornoBtn"); });
        TrzbaClick(c, false);
        EXPECT_EQ(ui().lastMessage(), k.message);
        EXPECT_FALSE(s.VatSettings.VatPayer);
        EXPECT_EQ(s.VatSettings.ReducedRate, 10);
        EXPECT_EQ(s.VatSettings.StandardRate, 20);
    }
    EXPECT_TRUE(ui().unexpected.isEmpty());
}

}  // namespace
}  // namespace karmo
