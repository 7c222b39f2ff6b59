/*
 * Checks what the chosen payment form does to a draft document: its number, due date, card fee,
 * VAT and amount to pay. Visits and their lines are written to a test database, a builder reads
 * them into an InvoiceDraft, and ApplyPaymentRules returns a new draft with the rules applied.
 * These rules work on the draft alone, so several tests compare the stored rows before and after.
 * The remaining tests cover the text for foreign clients and the euro rate.
 */
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>

#include "core/base/paths.h"
#include "core/base/session.h"
#include "core/db/database.h"
#include "core/routines/text_codec.h"
#include "core/settings/practice_settings.h"
#include "invoicing/draft_builders.h"
#include "invoicing/payment_rules.h"
#include "invoicing/tests/draft_test_support.h"
#include "testing/row_builders.h"
#include "testing/test_database.h"

namespace karmo {
namespace {

using namespace testing;

// A VAT payer with a reduced rate of 12 and a standard rate of 21; line rates used below match one
// of the two.
const VatRegime kPayingRegime{true, 12, 21};

QDateTime marchDay(int day) {
    return QDateTime(QDate(2026, 3, day), QTime(9, 0));
}

// The letter comes from the payment form and the digits from that form's own counter in the
// session. Card and cash fall due on the day of issue, a transfer 14 days later, here March 2 to
// March 16.
TEST(PaymentRulesNumbers, EachPaymentFormProposesItsSeriesAndDueDate) {
    TestDatabase t;
    Session& s = t.session();
    const QDate issued(2026, 3, 2);
    struct Case {
        int form;
        bool institution;
        const char* number;
        QDate due;
    };
    const Case cases[] = {
        {kCashPayment, false, "H26000007", issued},
        {kTransferPayment, false, "F26000003", QDate(2026, 3, 16)},
        {kCardPayment, false, "K26000011", issued},
        {kCashPayment, true, "H6700000007", issued},
        {kTransferPayment, true, "F6700000003", QDate(2026, 3, 16)},
        {kCardPayment, true, "K6700000011", issued},
    };
    for (const Case& c : cases) {
        // Institution mode changes the digits but not the letter: "260" and "00007" give
        // H26000007, while "67", "000" and "00007" give H6700000007.
        const QString prefix = c.institution ? "67" : "";
        const QString year = c.institution ? "000" : "260";
        s.Settings.InstitutionMode = c.institution ? 1 : 0;
        s.NextCashDocNo = prefix + year + "00007";
        s.NextInvoiceNo = prefix + year + "00003";
        s.NextCardDocNo = prefix + year + "00011";
        InvoiceDraft d;
        d.header.issued = issued;
        // Filled in beforehand so that the checks below can see ChoosePaymentForm reset them to 0.
        d.header.exchangeRate = 25;
        d.amounts.fromAdvance = 100;
        ChoosePaymentForm(s, d, c.form);
        EXPECT_EQ(d.header.paymentForm, c.form);
        EXPECT_EQ(d.header.number, c.number) << c.form << c.institution;
        EXPECT_EQ(d.header.due, c.due) << c.form;
        EXPECT_EQ(DueDays(d.header.issued, d.header.due), c.form == kTransferPayment ? 14 : 0);
        EXPECT_EQ(d.header.exchangeRate, 0);
        EXPECT_EQ(d.amounts.fromAdvance, 0);
    }
    // 3 is none of the forms tried above and gets an empty number.
    EXPECT_EQ(ProposedDocumentNumber(s, 3), "");
    s.NextAccountingDocNo = "26000042";
    EXPECT_EQ(AccountingDocumentNumber(s), "D26000042");
    // A due date before the issue gives a negative count; it is not cut to 0.
    EXPECT_EQ(DueDays(issued, QDate(2026, 3, 1)), -1);
}

class PaymentRulesTest : public ::testing::Test {
  protected:
    // The fee line takes its name from CardFeeText and its VAT rate from VatRateMaterials. Card
    // and cash counters are both set because a test switches between the two.
    void SetUp() override {
        s.CurrentUser.PracticeVatPayer = true;
        s.Settings.CardFeeText = "poplatek kartou";
        s.Settings.VatRateMaterials = 21;
        s.NextCardDocNo = "26000011";
        s.NextCashDocNo = "26000007";
    }
    // Reads one visit's lines into a draft and fixes the issue date, so due dates do not depend on
    // the day the test runs.
    InvoiceDraft visitDraft(int visit) {
        auto d = BuildVisitItems(s, visit, 1, kPayingRegime);
        EXPECT_TRUE(d);
        d->header.issued = QDate(2026, 3, 2);
        return *d;
    }
    // The rates and totals of every line and visit as stored, to see that nothing was written.
    QStringList stored() {
        // Flattens each row to "key:value:value" in key order, so two snapshots can be compared as
        // plain lists.
        QStringList out;
        for (const char* sql : {"SELECT cis, dph, celkem FROM vykony ORDER BY cis",
                                "SELECT cis, dph, celkem FROM pzt ORDER BY cis",
                                "SELECT cis, dph, celkem FROM leky ORDER BY cis",
                                "SELECT id, c_pzt, c_celkem FROM navsteva ORDER BY id"}) {
            const auto rows = s.db.select(Sql(sql));
            EXPECT_TRUE(rows) << sql;
            for (const Row& r : rows.value_or(Rows{}))
                out.append(r.value(0).toString() + ':' + r.value(1).toString() + ':' + r.value(2).toString());
        }
        return out;
    }

    TestDatabase t;
    // These initialisers run in the order declared and before SetUp: the rows need the session,
    // the patient needs the owner, and the case needs the patient. Moving one above what it uses
    // breaks the fixture.
    Session& s = t.session();
    int owner = AddOwner(s);
    int rex = AddPatient(s, {.owner = owner, .name = "Rex"});
    int rexCase = AddCase(s, {.patient = rex});
};

TEST_F(PaymentRulesTest, CardFeeIsALineOfTheDraftOnlyAndFollowsThePaymentForm) {
    // The visit's total matches its lines, 1000 for the service and 200 for the material, both
    // without VAT.
    const int v = AddVisit(s, {.caseId = rexCase, .at = marchDay(2), .materials = 200, .total = 1200});
    AddServiceLine(s, {.visit = v, .price = 1000, .vat = 21});
    AddMaterialLine(s, {.visit = v, .price = 200, .vat = 12});
    s.CurrentVisitId = v;
    // Taken before any rule runs, to compare once the payment form has gone back and forth.
    const QStringList before = stored();

    InvoiceDraft d = visitDraft(v);
    d.header.cardFeePercent = 2;
    ChoosePaymentForm(s, d, kCardPayment);
    // The last argument says whether the client is foreign; here VAT applies.
    InvoiceDraft shown = ApplyPaymentRules(s, d, false);
    EXPECT_EQ(shown.header.number, "K26000011");
    ASSERT_EQ(names(shown.items), QStringList({"vyšetření", "obvaz", "poplatek kartou"}));
    const DraftItem& fee = shown.items.last();
    // 2 % of the bases (1200), not of the amount with VAT.
    EXPECT_EQ(fee.count, 1);
    // On the amount with VAT, 1210 + 224 = 1434, the fee would be 28.68 instead.
    EXPECT_DOUBLE_EQ(fee.unitPrice, 24);
    EXPECT_DOUBLE_EQ(fee.total, 24);
    EXPECT_EQ(fee.vatRate, 21);
    EXPECT_EQ(fee.kind, u'M');
    EXPECT_EQ(fee.visitId, v);
    EXPECT_TRUE(IsCardFeeLine(fee));
    // The fee has to appear in the visit's own lines as well as in the draft's items, or the two
    // would disagree.
    EXPECT_EQ(shown.visits.first().lines.size(), 3);
    // The fee joins the standard rate: 1000 + 24 = 1024, which with VAT is 1239.04. The material
    // at 12 % adds 224.
    EXPECT_DOUBLE_EQ(shown.summary.standard.base, 1024);
    EXPECT_NEAR(shown.amounts.toPay, 1239.04 + 224, 1e-9);

    // Card → cash → card: the fee goes and comes back, in the draft alone.
    ChoosePaymentForm(s, shown, kCashPayment);
    shown = ApplyPaymentRules(s, shown, false);
    EXPECT_EQ(names(shown.items), QStringList({"vyšetření", "obvaz"}));
    EXPECT_EQ(shown.header.number, "H26000007");
    ChoosePaymentForm(s, shown, kCardPayment);
    shown = ApplyPaymentRules(s, shown, false);
    // Again 24. Had the earlier fee stayed in the base, 2 % of 1224 would give 24.48.
    EXPECT_DOUBLE_EQ(shown.items.last().total, 24);
    EXPECT_EQ(before, stored());

    // A new percentage is taken of the base without the old fee: 3 % of 1200, given again.
    shown.header.cardFeePercent = 3;
    shown = ApplyPaymentRules(s, shown, false);
    // Still three lines: the old fee is replaced, not joined by a second one.
    EXPECT_EQ(shown.items.size(), 3);
    EXPECT_DOUBLE_EQ(shown.items.last().total, 36);
    // At 0 % no fee line is left, though the payment form is still the card.
    shown.header.cardFeePercent = 0;
    EXPECT_EQ(ApplyPaymentRules(s, shown, false).items.size(), 2);
}

// Without VAT the base is the amount to pay, so rounding that amount to crowns changes the fee as
// well.
TEST_F(PaymentRulesTest, CardFeeBaseOfAPracticeThatIsNoVatPayerIsTheRoundedAmountToPay) {
    s.CurrentUser.PracticeVatPayer = false;
    const int v = AddVisit(s, {.caseId = rexCase, .at = marchDay(2), .total = 999.6});
    AddServiceLine(s, {.visit = v, .price = 999.6});
    s.CurrentVisitId = v;
    InvoiceDraft d = *BuildVisitItems(s, v, 1, VatRegime{});
    // The form is set directly here, without ChoosePaymentForm, yet after ChooseRoundToCrowns the
    // draft must carry a number of the card series.
    d.header.paymentForm = kCardPayment;
    d.header.cardFeePercent = 50;
    struct Case {
        bool crowns;
        double fee;
    };
    // Half of 999.6 is 499.8; rounded to crowns the amount is 1000 and the fee 500.
    for (const Case c : {Case{false, 499.8}, Case{true, 500.0}}) {
        ChooseRoundToCrowns(s, d, c.crowns);
        EXPECT_EQ(d.header.number, "K26000011");
        EXPECT_DOUBLE_EQ(ApplyPaymentRules(s, d, false).items.last().total, c.fee) << c.crowns;
    }
    // 2.5 % of 999.6 is 24.99, which becomes 25.0, while 12.3 stays as it is: the fee is kept to
    // tenths of a crown.
    EXPECT_DOUBLE_EQ(CardFee(999.6, 2.5), 25);
    EXPECT_DOUBLE_EQ(CardFee(1000, 3), 30);
    EXPECT_DOUBLE_EQ(CardFee(1000, 1.23), 12.3);
}

TEST_F(PaymentRulesTest, CardFeeOfSeveralVisitsGoesOnTheCurrentVisitWhenCoveredElseOnTheLast) {
    const int first = AddVisit(s, {.caseId = rexCase, .at = marchDay(2), .total = 300});
    const int second = AddVisit(s, {.caseId = rexCase, .at = marchDay(3), .total = 300});
    // Already on a document, so the draft of the case leaves it out: the four items are the two
    // lines of each other visit.
    const int billed =
        AddVisit(s, {.caseId = rexCase, .at = marchDay(4), .document = "H26000001", .total = 100});
    for (const int v : {first, second}) {
        AddServiceLine(s, {.visit = v, .price = 200});
        AddDrugLine(s, {.visit = v, .price = 100});
    }
    InvoiceDraft d = *BuildCaseItems(s, rexCase, QString(), 1, kPayingRegime);
    ASSERT_EQ(d.items.size(), 4);
    d.header.cardFeePercent = 10;
    d.header.paymentForm = kCardPayment;
    struct Case {
        int current;
        int feeVisit;
        int row;
    };
    // The items run service, drug, service, drug, and the fee goes after its visit's service. That
    // is row 1 for the first visit and row 3 for the second. The billed visit is not in the draft,
    // so the last covered visit takes the fee.
    for (const Case c : {Case{first, first, 1}, Case{second, second, 3}, Case{billed, second, 3}}) {
        s.CurrentVisitId = c.current;
        const InvoiceDraft shown = ApplyPaymentRules(s, d, false);
        ASSERT_EQ(shown.items.size(), 5);
        const DraftItem& fee = shown.items.at(c.row);
        EXPECT_TRUE(IsCardFeeLine(fee)) << c.current;
        EXPECT_EQ(fee.visitId, c.feeVisit);
        // 10 % of both visits together, 2 * 300, and not of the visit that carries the line.
        EXPECT_DOUBLE_EQ(fee.total, 60);
        // The fee takes over the date and patient of its visit, as the line above it shows them.
        EXPECT_EQ(fee.dateText, shown.items.at(c.row - 1).dateText);
        EXPECT_EQ(fee.patientText, shown.items.at(c.row - 1).patientText);
    }
}

TEST_F(PaymentRulesTest, ForeignClientBillsWithoutVatInTheDraftOnlyAndUncheckingGivesTheStoredRates) {
    // The owner's visits of March 2 to 3, and one after the period with its own unbilled line.
    const int inPeriod = AddVisit(s, {.caseId = rexCase, .at = marchDay(2), .total = 1300});
    // Falls outside the period below, so it must not reach the draft, and its stored rate must
    // stay as it was.
    const int after = AddVisit(s, {.caseId = rexCase, .at = marchDay(20), .total = 500});
    AddServiceLine(s, {.visit = inPeriod, .price = 1000, .vat = 21});
    AddDrugLine(s, {.visit = inPeriod, .price = 100, .vat = 12});
    AddMaterialLine(s, {.visit = inPeriod, .price = 200, .vat = 21});
    AddServiceLine(s, {.visit = after, .price = 500, .vat = 21});
    s.CurrentVisitId = inPeriod;
    const QStringList before = stored();

    // Covers the owner's visits of March 2 to 3 and leaves out the one of March 20.
    InvoiceDraft d = *BuildOwnerPeriodItems(s, owner, QString(), marchDay(2), marchDay(3), 1, kPayingRegime);
    d.header.paymentForm = kTransferPayment;
    const InvoiceDraft foreign = ApplyPaymentRules(s, d, true);
    for (const DraftItem& item : foreign.items)
        EXPECT_EQ(item.vatRate, 0) << item.name.toStdString();
    for (const DraftItem& line : foreign.visits.first().lines)
        EXPECT_EQ(line.vatRate, 0);
    // The bases 1000 + 100 + 200 all move to the zero rate, so the base equals the amount with
    // VAT.
    EXPECT_DOUBLE_EQ(foreign.summary.zero.base, 1300);
    EXPECT_DOUBLE_EQ(foreign.summary.zero.withVat, 1300);
    EXPECT_DOUBLE_EQ(foreign.summary.total.vat, 0);
    EXPECT_DOUBLE_EQ(foreign.summary.standard.base + foreign.summary.reduced.base, 0);
    EXPECT_DOUBLE_EQ(foreign.amounts.toPay, 1300);
    EXPECT_DOUBLE_EQ(foreign.amounts.zaplaceno, 1300);
    EXPECT_EQ(before, stored());

    // Unchecked: the lines as the builders read them, with their rates.
    const InvoiceDraft home = ApplyPaymentRules(s, d, false);
    EXPECT_DOUBLE_EQ(home.summary.standard.base, 1200);
    EXPECT_DOUBLE_EQ(home.summary.reduced.base, 100);
    // 1200 * 1.21 = 1452 and 100 * 1.12 = 112.
    EXPECT_NEAR(home.amounts.toPay, 1452 + 112, 1e-9);

    // Paid by card the fee is billed without VAT too.
    d.header.paymentForm = kCardPayment;
    d.header.cardFeePercent = 1;
    const InvoiceDraft card = ApplyPaymentRules(s, d, true);
    // Placed with its visit's procedures and materials, before the drugs.
    ASSERT_EQ(names(card.items), QStringList({"vyšetření", "obvaz", "poplatek kartou", "Amoxicilin tbl."}));
    // The rate for foreign clients overrides the 21 set for the fee, and 1 % of 1300 brings the
    // amount to 1313.
    EXPECT_EQ(card.items.at(2).vatRate, 0);
    EXPECT_DOUBLE_EQ(card.amounts.toPay, 1313);
    EXPECT_EQ(before, stored());
}

TEST_F(PaymentRulesTest, ForeignClientTextIsReadAsUtf8OrWindows1250AndMissingGivesNothing) {
    const QString text =
        QString::fromUtf8("Osvobozeno od daně – příjemce plní povinnost\r\nžluťoučký kůň\r\n");
    const QString path = s.paths.templatesFolder() + "ZahrText.txt";
    // Asked before the file is written: a missing file gives no value, not an empty text.
    EXPECT_FALSE(ForeignClientText(s.paths).has_value());
    ASSERT_TRUE(QDir().mkpath(s.paths.templatesFolder()));
    // The replacement works on a copy, because QString::replace changes the string it is called on
    // and text is still compared as written.
    const QByteArray encodings[] = {text.toUtf8(), EncodeCp1250(QString(text).replace(u'–', u'-'))};
    for (const QByteArray& bytes : encodings) {
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write(bytes);
        // Closing flushes the bytes to disk; the text is read back from the same path right after.
        file.close();
        const auto read = ForeignClientText(s.paths);
        ASSERT_TRUE(read);
        EXPECT_TRUE(read->contains(QString::fromUtf8("žluťoučký kůň"))) << read->toStdString();
        InvoiceDraft d;
        d.header.message = {"Klientovi byla poskytnuta 10% sleva na úkony."};
        AddToMessage(d, *read);
        // One line was there and the text adds two; the line break at its end must not add an
        // empty fourth.
        ASSERT_EQ(d.header.message.size(), 3);
        // Compared up to the dash only, since the two files differ in that character.
        EXPECT_TRUE(d.header.message[1].startsWith(QString::fromUtf8("Osvobozeno od daně")));
        // An exact match, so no carriage return may be left at the end of the line.
        EXPECT_EQ(d.header.message[2], QString::fromUtf8("žluťoučký kůň"));
    }
}

TEST_F(PaymentRulesTest, EuroAmountFromThePracticesRate) {
    // Written to the table directly, which shows that ReadEuroRate reads from there.
    ASSERT_TRUE(s.db.execute(Sql("UPDATE config SET kurs = 24.125")));
    EXPECT_EQ(ReadEuroRate(s), 24.125);
    EXPECT_EQ(EuroRateHint(24.125), "Aktuální kurs =   24,125 Kč/Euro");
    struct Case {
        double crowns, rate, euros;
    };
    // 1000 / 24.125 = 41.4508 is rounded to cents, 41.45. A rate of 0 gives 0 euros instead of a
    // division by zero.
    for (const Case c : {Case{1000, 25, 40}, Case{1000, 24.125, 41.45}, Case{1000, 0, 0}})
        EXPECT_DOUBLE_EQ(EuroAmount(c.crowns, c.rate), c.euros) << c.rate;
    // Saving has to update the table and the session's settings together, as both are read.
    ASSERT_TRUE(SaveEuroRate(s, 25.5));
    EXPECT_EQ(ReadEuroRate(s), 25.5);
    EXPECT_EQ(s.Settings.EuroRate, 25.5);
}

}  // namespace
}  // namespace karmo
