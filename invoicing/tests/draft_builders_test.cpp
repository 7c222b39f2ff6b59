/*
 * Builds drafts for a single visit, a case and an owner's period from rows in a test database, and
 * checks which visits and lines they take, how these are priced, taxed and ordered, and which
 * texts describe them. With no document number the case and period builders collect unbilled
 * visits that have a total; with one they collect what was posted under it. Expected values are
 * mostly worked out from the rows each test books.
 */
#include <gtest/gtest.h>

#include "core/base/session.h"
#include "invoicing/draft_builders.h"
#include "invoicing/tests/draft_test_support.h"
#include "testing/row_builders.h"
#include "testing/test_database.h"

namespace karmo {
namespace {

using namespace testing;

const VatRegime kPayer{true, 12, 21};
// A default regime stands for a practice that pays no VAT; most tests use it so that totals are
// plain sums of the line prices.
const VatRegime kNonPayer{};

// One letter for each item, so a single string shows the kinds and their order.
QString kinds(const QList<DraftItem>& items) {
    QString out;
    for (const DraftItem& i : items)
        out += i.kind;
    return out;
}

QList<int> visitIds(const InvoiceDraft& d) {
    QList<int> out;
    for (const DraftVisit& v : d.visits)
        out.append(v.id);
    return out;
}

class DraftBuildersTest : public ::testing::Test {
  protected:
    TestDatabase t;
    Session& s = t.session();
    int owner = AddOwner(s);
    // Species, breed and chip number are filled in because they make up the patient text the
    // drafts are checked for.
    int rex =
        AddPatient(s, {.owner = owner, .name = "Rex", .species = "pes", .breed = "labrador", .rfid = "123"});
    int rexCase = AddCase(s, {.patient = rex});

    // An unbilled visit of the case with a total, unless told otherwise.
    int visit(const QDateTime& at, const QString& document = {}, double total = 100, int caseId = 0) {
        // The total defaults to 100 because a visit with a total of 0 is left out of case and
        // period drafts.
        return AddVisit(
            s, {.caseId = caseId ? caseId : rexCase, .at = at, .document = document, .total = total});
    }
    // One line of each kind the grid knows, booked out of their printed order.
    void everyKind(int v, const QString& document = {}) {
        // The kind depends on the name as well as on the table: travel is a service row of kind C,
        // and a hospital stay is a material row of kind H. The rows are booked as C, H, L, M, U,
        // while a grouped draft prints U, M, L, H, C.
        AddServiceLine(s, {.visit = v, .name = "cestovné 10 km", .price = 50, .document = document});
        AddMaterialLine(s, {.visit = v, .name = "hospitalizace 1 den", .price = 400, .document = document});
        AddDrugLine(s, {.visit = v, .name = "Amoxicilin", .price = 120, .document = document});
        AddMaterialLine(s, {.visit = v, .name = "obvaz", .price = 50, .document = document});
        AddServiceLine(s, {.visit = v, .name = "vyšetření", .price = 300, .document = document});
    }
    static QDateTime at(int day, int hour = 9, int minute = 0, int second = 0) {
        return QDateTime(QDate(2026, 3, day), QTime(hour, minute, second));
    }
};

TEST_F(DraftBuildersTest, VisitDraftKeepsEveryLineAndLeavesPrescriptionsOutOfTheGrid) {
    const int v = visit(at(2));
    ASSERT_TRUE(s.db.execute(Sql("UPDATE navsteva SET dodak = '00000012' WHERE id = :id").bind("id", v)));
    const int service = AddServiceLine(s, {.visit = v, .name = "vyšetření", .price = 300});
    AddServiceLine(s, {.visit = v, .name = "cestovné", .price = 50});
    const int drug = AddDrugLine(s, {.visit = v, .name = "Amoxicilin", .price = 120, .batch = "B7"});
    AddDrugLine(s, {.visit = v, .name = "Rp. Prednison", .price = 80, .prescribed = true});
    AddMaterialLine(s, {.visit = v, .name = "obvaz", .price = 50});
    const int stay = AddMaterialLine(s, {.visit = v, .name = "ustájení", .price = 200});
    // A line already billed still belongs to the visit's own draft.
    AddMaterialLine(s, {.visit = v, .name = "náhubek", .price = 30, .document = "H26000001"});

    const auto d = BuildVisitItems(s, v, 1, kNonPayer);
    ASSERT_TRUE(d);
    // A single visit's draft is not regrouped: services come first, then drugs, then materials,
    // each in the order booked. The prescription is missing, and the billed muzzle is the last M.
    EXPECT_EQ(kinds(d->items), "UCLMHM");
    EXPECT_EQ(d->items[0].rowId, service);
    EXPECT_EQ(ItemSourceTable(d->items[2].source), "leky");
    EXPECT_EQ(d->items[2].rowId, drug);
    EXPECT_EQ(d->items[2].batch, "B7");
    EXPECT_EQ(ItemSourceTable(d->items[4].source), "pzt");
    EXPECT_EQ(d->items[4].rowId, stay);
    // These texts tell groups of rows apart, which a draft of one visit does not need.
    EXPECT_TRUE(d->items[0].patientText.isEmpty() && d->items[0].dateText.isEmpty());
    // The sum is 750; the prescription's 80 is not charged.
    EXPECT_EQ(d->summary.total.base, 300 + 50 + 120 + 50 + 200 + 30);

    ASSERT_EQ(d->visits.size(), 1);
    const DraftVisit& kept = d->visits.first();
    EXPECT_EQ(kept.deliveryNote, "00000012");
    EXPECT_EQ(kept.patientText, "pes labrador Rex RFID:123");
    // The six items and the prescription, which follows the drug at index 3. Posting needs it here
    // to give it the document's number.
    EXPECT_EQ(kept.lines.size(), 7);
    EXPECT_EQ(kept.lines[3].name, "Rp. Prednison");
    EXPECT_TRUE(kept.lines[3].prescription);
    EXPECT_EQ(d->visitsText, "02.03.2026");
    EXPECT_FALSE(d->attendingText.isEmpty());
    EXPECT_EQ(d->attendingText, kept.userName);
}

TEST_F(DraftBuildersTest, CoefficientPricesProceduresOnlyAndItsRebuildNotesTheDiscount) {
    const int v = visit(at(2));
    AddServiceLine(s, {.visit = v, .name = "operace", .count = 3, .price = 100.005});
    AddServiceLine(s, {.visit = v, .name = "cestovné", .price = 50.004});
    // The stored total of 119 differs from 2 × 60 on purpose, so that a total worked out again
    // would show.
    AddDrugLine(s, {.visit = v, .name = "Amoxicilin", .count = 2, .price = 60, .total = 119});

    const auto d = BuildVisitItems(s, v, 1.2, kNonPayer);
    ASSERT_TRUE(d);
    EXPECT_EQ(d->items[0].unitPrice, 120.01);
    // The unit price is rounded before it is multiplied: 100.005 × 1.2 = 120.006 becomes 120.01,
    // and three of them make 360.03. Rounding only the line would give 360.02.
    EXPECT_DOUBLE_EQ(d->items[0].total, 360.03);
    EXPECT_EQ(d->items[1].unitPrice, 50.0);  // travel: rounded, never priced up
    EXPECT_EQ(d->items[2].unitPrice, 60.0);  // drugs keep their stored price and total
    EXPECT_EQ(d->items[2].total, 119.0);
    EXPECT_EQ(ItemColumnText(d->items[0], 2), "  120,01");

    InvoiceDraft typed = *d;
    typed.header.paymentForm = kTransferPayment;
    typed.header.message = {"Děkujeme."};
    // The rebuild starts from the stored price and not from the draft's 120.01: 100.005 × 0.9 =
    // 90.0045, rounded to 90.00. What was typed into the header is kept, and the discount sentence
    // is added to the message.
    const auto cheaper = RebuildWithCoefficient(s, typed, 0.9);
    ASSERT_TRUE(cheaper);
    EXPECT_EQ(cheaper->items[0].unitPrice, 90.0);
    EXPECT_EQ(cheaper->header.paymentForm, kTransferPayment);
    EXPECT_EQ(cheaper->header.message,
              QStringList({"Děkujeme.", "Klientovi byla poskytnuta 10% sleva na úkony."}));
    EXPECT_DOUBLE_EQ(cheaper->amounts.toPay, 270 + 50 + 119);
    // A coefficient above 1 is no discount, so the typed message stays alone.
    EXPECT_EQ(RebuildWithCoefficient(s, typed, 1.2)->header.message, QStringList({"Děkujeme."}));
}

TEST_F(DraftBuildersTest, RatesGoIntoTheBucketsOfTheRegime) {
    const int v = visit(at(2));
    // One line of 100 for each bucket of the regime, and a last one at 15 %, which fits none of
    // them.
    for (const double rate : {0.0, 9.5, 21.0, 15.0})
        AddServiceLine(s,
                       {.visit = v, .name = QStringLiteral("úkon %1").arg(rate), .price = 100, .vat = rate});

    const auto payer = BuildVisitItems(s, v, 1, {true, 9.5, 21});
    ASSERT_TRUE(payer);
    const VatSummary& p = payer->summary;
    EXPECT_EQ(p.zero.label, "nulová (0%)");
    EXPECT_EQ(p.reduced.label, "snížená (9,5%)");
    EXPECT_EQ(p.standard.label, "základní (21%)");
    EXPECT_EQ(p.total.label, "Celkem");
    EXPECT_EQ(p.zero.base, 100);
    EXPECT_EQ(p.reduced.base, 100);
    EXPECT_EQ(p.reduced.vat, 9.5);
    EXPECT_EQ(p.standard.vat, 21);
    EXPECT_EQ(p.total.base, 300);  // the line at 15 % is in no base
    // The base of 300 plus 9.50 and 21.00 of VAT; the line at 15 % adds nothing here either.
    EXPECT_DOUBLE_EQ(p.total.withVat, 330.5);
    QList<bool> outside;
    for (const DraftItem& i : payer->items)
        outside.append(i.rateOutsideRegime);
    EXPECT_EQ(outside, QList<bool>({false, false, false, true}));

    // Without VAT every line is in the zero-rate base and in the amount to pay.
    const auto nonPayer = BuildVisitItems(s, v, 1, kNonPayer);
    ASSERT_TRUE(nonPayer);
    EXPECT_EQ(nonPayer->summary.zero.base, 400);
    EXPECT_EQ(nonPayer->summary.total.vat, 0);
    EXPECT_EQ(nonPayer->amounts.toPay, 400);
    // With no VAT to charge, a line's rate is not held against the regime, so the same 15 % is not
    // flagged.
    EXPECT_FALSE(nonPayer->items[3].rateOutsideRegime);
}

TEST_F(DraftBuildersTest, CaseDraftTakesTheUnbilledVisitsWithATotalOrThoseOfAStoredNumber) {
    const int nova = AddUser(s, {.name = "MVDr. Nová"});
    const int first = visit(at(1));
    const int billed = visit(at(2), "H26000007");
    const int empty = visit(at(3), {}, 0);
    // Booked by another user, so that the attending text has two names to join, in the order of
    // the visits.
    const int last = AddVisit(s, {.caseId = rexCase, .at = at(5), .user = nova, .total = 100});
    for (const int v : {first, empty, last})
        AddServiceLine(s, {.visit = v, .name = QStringLiteral("úkon %1").arg(v)});
    AddServiceLine(s, {.visit = billed, .name = "zaúčtovaný", .document = "H26000007"});
    // An unnumbered line on a billed visit. A draft for the stored number must leave it out, as it
    // was not part of that document.
    AddServiceLine(s, {.visit = billed, .name = "doúčtovat"});

    const auto d = BuildCaseItems(s, rexCase, {}, 1, kNonPayer);
    ASSERT_TRUE(d);
    EXPECT_FALSE(d->billed);
    // The visit of 3 March has a service line but no total, and that of 2 March is billed, so both
    // are left out.
    EXPECT_EQ(visitIds(*d), QList<int>({first, last}));
    EXPECT_EQ(names(d->items),
              QStringList({QStringLiteral("úkon %1").arg(first), QStringLiteral("úkon %1").arg(last)}));
    EXPECT_EQ(d->visitsText, "01.03.2026 - 05.03.2026");
    EXPECT_EQ(d->attendingText, d->visits.first().userName + ", MVDr. Nová");
    EXPECT_EQ(d->items[0].patientText, "pes labrador Rex RFID:123");
    EXPECT_EQ(d->items[1].dateText, "5.3.2026 9:00:00");

    const auto stored = BuildCaseItems(s, rexCase, "H26000007", 1, kNonPayer);
    ASSERT_TRUE(stored);
    EXPECT_TRUE(stored->billed);
    EXPECT_EQ(visitIds(*stored), QList<int>({billed}));
    EXPECT_EQ(names(stored->items), QStringList({"zaúčtovaný"}));
    EXPECT_EQ(stored->visitsText, "02.03.2026");
}

TEST_F(DraftBuildersTest, OwnerPeriodIncludesBothEndsAndOnlyUnbilledVisitsWithATotal) {
    const QDateTime from = at(1, 0, 0, 0), to = at(31, 23, 59, 59);
    struct Case {
        QDateTime at;
        QString document;
        double total;
        bool taken;
    };
    // The pairs around each end differ by one second: a visit exactly at an end is taken, one a
    // second beyond it is not. The two in the middle fail for being billed and for having no
    // total.
    const Case cases[] = {
        {from.addSecs(-1), {}, 100, false},
        {from, {}, 100, true},
        {at(15), "F26000003", 100, false},
        {at(16), {}, 0, false},
        {to, {}, 100, true},
        {to.addSecs(1), {}, 100, false},
    };
    QList<int> expected;
    for (const Case& c : cases) {
        const int v = visit(c.at, c.document, c.total);
        AddServiceLine(s, {.visit = v, .document = c.document});
        if (c.taken)
            expected.append(v);
    }
    const auto d = BuildOwnerPeriodItems(s, owner, {}, from, to, 1, kNonPayer);
    ASSERT_TRUE(d);
    // The cases run forward in time, so this also checks that the visits come out in that order.
    EXPECT_EQ(visitIds(*d), expected);
    EXPECT_EQ(d->items.size(), 2);
    EXPECT_EQ(d->visitsText, "01.03.2026 - 31.03.2026");
}

TEST_F(DraftBuildersTest, StoredNumberSelectsItsOwnLinesWithoutAPeriod) {
    const int posted = visit(at(15), "F26000003");
    const int other = visit(at(16), "F26000004");
    AddServiceLine(s, {.visit = posted, .name = "zaúčtovaný", .document = "F26000003"});
    AddServiceLine(s, {.visit = posted, .name = "přidaný později"});
    AddServiceLine(s, {.visit = other, .name = "jiný doklad", .document = "F26000004"});

    // The number alone selects the visits, so both ends of the period can be left open.
    const auto d = BuildOwnerPeriodItems(s, owner, "F26000003", std::nullopt, std::nullopt, 1, kNonPayer);
    ASSERT_TRUE(d);
    EXPECT_TRUE(d->billed);
    EXPECT_EQ(visitIds(*d), QList<int>({posted}));
    EXPECT_EQ(names(d->items), QStringList({"zaúčtovaný"}));
}

TEST_F(DraftBuildersTest, TwoAnimalsOnOneDayFormTwoGroupsInKindOrder) {
    const int micka = AddPatient(s, {.owner = owner, .name = "Micka", .species = "kočka", .rfid = "9001"});
    const int mickaCase = AddCase(s, {.patient = micka});
    // Micka's visit is booked first and has the lower visit id, yet Rex's group must come first,
    // because Rex's patient id is lower.
    everyKind(visit(at(10), {}, 100, mickaCase));
    everyKind(visit(at(10)));

    const auto d = BuildOwnerPeriodItems(s, owner, {}, at(1), at(31), 1, kNonPayer);
    ASSERT_TRUE(d);
    EXPECT_EQ(kinds(d->items), "UMLHCUMLHC");
    // The visits are read in the order of their patients' ids.
    EXPECT_EQ(d->items[0].patientText, "pes labrador Rex ,RFID:123");
    // The double space stands where the missing breed would be. Unlike the text of a single
    // visit's draft, this one has a comma before RFID.
    EXPECT_EQ(d->items[5].patientText, "kočka  Micka ,RFID:9001");
    EXPECT_EQ(d->items[9].dateText, "10.3.2026 9:00:00");
}

TEST_F(DraftBuildersTest, AFailedReadGivesNoDraft) {
    const int v = visit(at(2));
    AddServiceLine(s, {.visit = v});
    // Breaks only the reading of materials. The visit has none, just a service that can still be
    // read, so this shows that one failed read is enough to give no draft instead of a partial
    // one.
    ASSERT_TRUE(s.db.executeRaw("ALTER TABLE pzt DROP kus", nullptr));

    EXPECT_FALSE(BuildVisitItems(s, v, 1, kNonPayer));
    EXPECT_FALSE(BuildCaseItems(s, rexCase, {}, 1, kNonPayer));
    EXPECT_FALSE(BuildOwnerPeriodItems(s, owner, {}, at(1), at(31), 1, kNonPayer));
    EXPECT_EQ(t.ui().messages.size(), 3);  // each failure told through ReportSqlError
}

}  // namespace
}  // namespace karmo
