/*
 * Posts invoice drafts into a test database and reads the tables back with plain SQL to see what
 * was written. A test books visits with priced lines, has a builder turn them into a draft, lets
 * composed() fix the issue date, payment form and payment rules, and hands the draft to
 * PostDocument or one of its variants through request(). Document numbers are proposed from the
 * session, so a test that posts more than once loads them again before it composes the next draft.
 * Refused and failed postings are checked by comparing text snapshots of the tables taken before
 * and after.
 */
#include <gtest/gtest.h>

#include "core/base/session.h"
#include "core/db/database.h"
#include "core/routines/numbering.h"
#include "core/users/user_rights.h"
#include "invoicing/document_posting.h"
#include "invoicing/draft_builders.h"
#include "invoicing/payment_rules.h"
#include "testing/row_builders.h"
#include "testing/test_database.h"

namespace karmo {
namespace {

using namespace testing;

// A VAT payer with rates 12 and 21, the rates of the services and drugs booked below, so no line
// is refused for its rate unless a test swaps the regime.
const VatRegime kPostingRegime{true, 12, 21};

class DocumentPostingTest : public ::testing::Test {
  protected:
    // Runs after the fixture's rows are inserted. All rights are granted, so a NoRight refusal can
    // come only where a test takes a right away. The next numbers must be loaded before a draft is
    // composed, because composing puts the proposed number into the header.
    void SetUp() override {
        s.CurrentUser.UserId = AdministratorId(s);
        s.CurrentUser.Rights = kAllUserRights;
        s.CurrentUser.PracticeVatPayer = true;
        s.Settings.CardFeeText = "poplatek kartou";
        s.Settings.VatRateMaterials = 21;
        ASSERT_TRUE(LoadNextDocumentNumbers(s));
    }

    // The default of 9:00 matters for periods: an end given as hour 0 of a day leaves that day's
    // visits out.
    static QDateTime march(int day, int hour = 9) { return QDateTime(QDate(2026, 3, day), QTime(hour, 0)); }

    // A visit of the case with a service at each rate, a drug, a material and a prescription.
    int visitWithLines(const QDateTime& at, int caseId = 0) {
        // Case id 0 stands for Rex's shared case. The total of 1000 is not the sum of the lines;
        // it only has to differ from zero, since the case and period builders skip visits without
        // a total.
        const int v = AddVisit(s, {.caseId = caseId ? caseId : rexCase, .at = at, .total = 1000});
        // The bases the tests rely on: at 21 % 2 × 100.50 + 50 = 251.00, at 12 % 1.5 × 33.335 =
        // 50.0025, kept as 50.00. The prescription's 80 enters neither base, and the material,
        // given no rate here, is not in them either.
        AddServiceLine(s, {.visit = v, .name = "vyšetření", .count = 2, .price = 100.5, .vat = 21});
        AddServiceLine(s, {.visit = v, .name = "cestovné 10 km", .price = 50, .vat = 21});
        AddDrugLine(s, {.visit = v, .name = "Amoxicilin", .count = 1.5, .price = 33.335, .vat = 12});
        AddDrugLine(s, {.visit = v, .name = "Rp. Prednison", .price = 80, .vat = 12, .prescribed = true});
        AddMaterialLine(s, {.visit = v, .name = "obvaz", .price = 20});
        return v;
    }

    // The draft as the composer leaves it for the payment form, before posting.
    InvoiceDraft composed(std::optional<InvoiceDraft> built, int paymentForm = kCashPayment,
                          bool withoutVat = false) {
        EXPECT_TRUE(built);
        InvoiceDraft d = *built;
        // A fixed issue date and time let the journal's cas column be compared with a constant.
        d.header.issued = QDate(2026, 3, 15);
        d.header.issuedTime = QTime(10, 30);
        d.header.taxableSupply = QDate(2026, 3, 15);
        // Both calls work on the header as the test has set it, so coefficient, foreign client and
        // fee percentage must be in place before composed() is called. A card draft with a fee
        // percentage comes out with the fee as an extra item.
        ChoosePaymentForm(s, d, paymentForm);
        return ApplyPaymentRules(s, d, withoutVat);
    }
    // The opened header is copied from the same draft, so nothing counts as changed by the user. A
    // test that wants a change to need a right must alter the request's draft afterwards; a change
    // made before this call is in both headers.
    DocumentPostingRequest request(const InvoiceDraft& d) {
        return {.draft = d, .ownerId = owner, .patientId = rex, .opened = d.header};
    }

    // Returns the first column of the first row; a valid bound value goes in as parameter p. A
    // failed query and an empty result both give an invalid QVariant, which toInt() turns into 0
    // and toString() into an empty string, so those expectations do not tell a missing row from a
    // stored zero.
    QVariant value(const QString& sql, const QVariant& bound = {}) {
        Sql q(sql);
        if (bound.isValid())
            q.bind("p", bound);
        const auto row = s.db.selectFirst(q);
        return row && *row ? (*row)->value(0) : QVariant();
    }
    // Finds the row by document number. If there is none, the test is marked as failed but goes on
    // with an empty Row, so the caller's own comparisons are reported as well.
    Row journal(const QString& number) {
        const auto row = s.db.selectFirst(Sql("SELECT * FROM uhrady WHERE doklad = :d").bind("d", number));
        EXPECT_TRUE(row && *row) << number.toStdString();
        return row && *row ? **row : Row();
    }
    // Collects the first column of every row as text. A failed query gives an empty list, the same
    // as no rows.
    QStringList column(const QString& sql, const QVariant& bound = {}) {
        Sql q(sql);
        if (bound.isValid())
            q.bind("p", bound);
        QStringList out;
        for (const Row& r : s.db.select(q).value_or(Rows{}))
            out.append(r.value(0).toString());
        return out;
    }
    // Everything a posting may write, to see that a refused one wrote nothing.
    QStringList everything() {
        // Each row becomes one string and each query has a fixed order, so two snapshots are equal
        // exactly when the selected columns are. COALESCE is needed because joining NULL to a
        // string gives NULL in SQL, which would blank the whole row; it also keeps a NULL number,
        // shown as "-", apart from an empty one. A column that a posting newly writes has to be
        // added here to be watched.
        QStringList out;
        for (const char* sql :
             {"SELECT doklad || '/' || typ FROM uhrady ORDER BY id", "SELECT iduhrady FROM uhradytext",
              "SELECT cis || ':' || COALESCE(doklad, '-') || ':' || cena || ':' || celkem || ':' || dph FROM "
              "vykony "
              "ORDER BY cis",
              "SELECT cis || ':' || COALESCE(doklad, '-') || ':' || dph FROM leky ORDER BY cis",
              "SELECT cis || ':' || COALESCE(doklad, '-') || ':' || dph FROM pzt ORDER BY cis",
              "SELECT id || ':' || COALESCE(doklad, '-') || ':' || C_vykony || ':' || C_PZT || ':' || "
              "C_celkem "
              "FROM navsteva ORDER BY id",
              "SELECT id || ':' || COALESCE(kredit, 0) FROM majitel ORDER BY id",
              "SELECT rada || ':' || posledni FROM rady ORDER BY rada"})
            out += column(sql);
        return out;
    }

    // The order of declaration matters, as members are initialised in it: the session comes from
    // the database, the patient needs the owner's id and the case needs the patient's.
    TestDatabase t;
    Session& s = t.session();
    int owner = AddOwner(s, {.surname = "Svoboda"});
    int rex = AddPatient(s, {.owner = owner, .name = "Rex"});
    int rexCase = AddCase(s, {.patient = rex});
};

// Each payment form posts the next number of its series, and the row adds up to the cent.
TEST_F(DocumentPostingTest, TheJournalRowOfEachModeAndPaymentForm) {
    struct Case {
        DraftMode mode;
        int paymentForm;
        bool accounting;  // the "D" number instead of the payment form's
        const char* forma;
        int uhrazeno;
        const char* counter;  // the series that moved
    };
    // Cash and card documents count as paid at once, a transfer does not. The last case keeps the
    // cash form but takes its number from CDokl, which shows that the series follows the number
    // and not the payment form.
    const Case cases[] = {
        {DraftMode::Visit, kCashPayment, false, "hotově", 1, "CPokl"},
        {DraftMode::Case, kTransferPayment, false, "převodem", 0, "CFakt"},
        {DraftMode::OwnerPeriod, kCardPayment, false, "kartou", 1, "CKartou"},
        {DraftMode::Visit, kCashPayment, true, "hotově", 1, "CDokl"},
    };
    int day = 1;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.counter);
        // The proposals must start from the counters as the previous turn left them.
        ASSERT_TRUE(LoadNextDocumentNumbers(s));
        const int caseId = AddCase(s, {.patient = rex});
        // The day is raised first, so the four visits fall on 2 to 5 March. The period of the
        // third turn, 4 March from 0:00 to 23:00, therefore holds just its own visit at 9:00.
        const int v = visitWithLines(march(++day), caseId);
        std::optional<InvoiceDraft> built;
        if (c.mode == DraftMode::Visit)
            built = BuildVisitItems(s, v, 1, kPostingRegime);
        else if (c.mode == DraftMode::Case)
            built = BuildCaseItems(s, caseId, {}, 1, kPostingRegime);
        else
            built = BuildOwnerPeriodItems(s, owner, {}, march(day, 0), march(day, 23), 1, kPostingRegime);
        InvoiceDraft d = composed(built, c.paymentForm);
        // Done after composed(), which leaves the number of the payment form's series in the
        // header, and before request(), so that the opened header has the new number too.
        if (c.accounting)
            d.header.number = AccountingDocumentNumber(s);
        const QString expected = d.header.number;

        const DocumentPostingResult posted = PostDocument(s, request(d));
        ASSERT_EQ(posted.number, expected) << t.ui().lastMessage().toStdString();
        const Row r = journal(expected);
        EXPECT_EQ(r.value("typ").toString(), "F");
        EXPECT_EQ(r.value("forma").toString(), c.forma);
        EXPECT_EQ(r.value("uhrazeno").toInt(), c.uhrazeno);
        EXPECT_EQ(r.value("GE").toInt(), c.accounting ? 1 : 0);
        // An owner's period may cover several animals, so its journal row names no patient, only
        // the owner.
        EXPECT_EQ(r.value("pacient").isNull(), c.mode == DraftMode::OwnerPeriod);
        EXPECT_EQ(r.value("majitel").toInt(), owner);
        EXPECT_EQ(r.value("userID").toInt(), s.CurrentUser.UserId);
        EXPECT_TRUE(r.value("pozn").isNull());
        EXPECT_EQ(r.value("platistat").toString(), "0");
        EXPECT_EQ(r.value("DPHL").toDouble(), 12);
        EXPECT_EQ(r.value("DPHH").toDouble(), 21);
        EXPECT_EQ(r.value("cas").toDateTime(), QDateTime(QDate(2026, 3, 15), QTime(10, 30)));
        // Amounts are compared as whole cents, because sums of doubles such as 0.1 + 0.2 are not
        // exact. The three bases must add up to zaklad, the three taxes to cdph, and halire closes
        // the gap to the rounded amount to pay; it is negative when the amount is rounded down.
        auto cents = [&](const char* name) { return qRound64(r.value(name).toDouble() * 100); };
        EXPECT_EQ(cents("zaklad"), cents("zaklad0") + cents("zaklad5") + cents("zaklad22"));
        EXPECT_EQ(cents("cdph"), cents("dan0") + cents("dan5") + cents("dan22"));
        EXPECT_EQ(cents("kuhrade"), cents("zaklad") + cents("cdph") + cents("halire"));
        EXPECT_EQ(cents("zaklad22"), 25100);
        EXPECT_EQ(cents("zaklad5"), 5000);  // 1.5 × 33.335, to the cent
        EXPECT_EQ(cents("kuhrade"), qRound64(d.amounts.toPay * 100));
        // The counter holds the number without its leading letter: after H26000001 it would be
        // 26000001.
        EXPECT_EQ(value("SELECT posledni FROM rady WHERE rada = :p", QString::fromLatin1(c.counter)).toInt(),
                  expected.mid(1).toInt());
    }
    // Only the series that posted moved: one document each.
    EXPECT_EQ(value("SELECT COUNT(*) FROM uhrady").toInt(), 4);
}

// The lines and visits of the draft and the prescriptions of its visits get the number; a visit
// with no total, an earlier visit's leftover line and a line booked after composing do not.
TEST_F(DocumentPostingTest, ExactlyTheDraftsVisitsAndLinesAreMarked) {
    const int charged = visitWithLines(march(2));
    const int empty = AddVisit(s, {.caseId = rexCase, .at = march(3), .total = 0});
    const int emptyLine = AddServiceLine(s, {.visit = empty, .name = "kontrola", .price = 0});
    InvoiceDraft d = composed(BuildCaseItems(s, rexCase, {}, 1, kPostingRegime));
    // Its visit is in the draft but the line is not. A posting that marked lines by visit alone
    // would number it too, so the lines have to be picked by what the draft holds.
    const int late = AddMaterialLine(s, {.visit = charged, .name = "náhubek", .price = 30});

    const DocumentPostingResult posted = PostCaseDocument(s, request(d));
    ASSERT_TRUE(posted.posted());
    const QString n = posted.number;
    // In SQL a NULL number fails this comparison just as an empty one does, so only numbered
    // visits are returned.
    EXPECT_EQ(column("SELECT id FROM navsteva WHERE doklad <> '' ORDER BY id"),
              QStringList{QString::number(charged)});
    // The prescription is no item of the grid; it gets its number through the lines kept with the
    // draft's visit.
    EXPECT_EQ(value("SELECT COUNT(*) FROM leky WHERE doklad = :p", n).toInt(), 2);  // with the prescription
    EXPECT_EQ(value("SELECT COUNT(*) FROM vykony WHERE doklad = :p", n).toInt(), 2);
    EXPECT_EQ(value("SELECT COALESCE(doklad, '') FROM pzt WHERE cis = :p", late).toString(), "");
    EXPECT_EQ(value("SELECT COALESCE(doklad, '') FROM vykony WHERE cis = :p", emptyLine).toString(), "");
    EXPECT_EQ(journal(n).value("pacient").toInt(), rex);
}

// Services are repriced by the coefficient (travel kept) and the visit totals follow; a card fee
// and a foreign client's zero rates reach the database only now, on the lines posted.
TEST_F(DocumentPostingTest, RepricingCardFeeAndForeignRatesAreWrittenByThePosting) {
    const int inPeriod = visitWithLines(march(2));
    const int outside = visitWithLines(march(20));
    // The card fee becomes a new pzt row that no visit had before. The current visit is set to the
    // one that is expected to receive it, as checked below.
    s.CurrentVisitId = inPeriod;
    InvoiceDraft d = *BuildOwnerPeriodItems(s, owner, {}, march(1, 0), march(10, 0), 0.9, kPostingRegime);
    // The header repeats the 0.9 the items were built with. The item prices come from the
    // builder's argument, while the journal is expected to show the coefficient as obtiz 0.9 and
    // the discount as sleva 10.
    d.header.coefficient = 0.9;
    d.header.foreignClient = true;
    d.header.cardFeePercent = 2;
    d = composed(d, kCardPayment, true);

    const DocumentPostingResult posted = PostOwnerPeriodDocument(s, request(d));
    ASSERT_TRUE(posted.posted()) << t.ui().lastMessage().toStdString();
    const QString n = posted.number;
    const Rows services =
        *s.db.select(Sql("SELECT cena, celkem FROM vykony WHERE doklad = :n ORDER BY cis").bind("n", n));
    ASSERT_EQ(services.size(), 2);
    EXPECT_DOUBLE_EQ(services[0].value("cena").toDouble(), 90.45);
    EXPECT_DOUBLE_EQ(services[0].value("celkem").toDouble(), 180.9);
    EXPECT_DOUBLE_EQ(services[1].value("cena").toDouble(), 50);  // travel keeps its price
    // The second visit lies after the period's end on 10 March, so its service must still have the
    // price it was booked at.
    EXPECT_EQ(value("SELECT COUNT(*) FROM vykony WHERE navsteva = :p AND cena = 100.5", outside).toInt(), 1);
    // Zero rates on every line posted, the rates of the visit outside the period kept.
    EXPECT_EQ(value("SELECT COUNT(*) FROM leky WHERE doklad = :p AND dph <> 0", n).toInt(), 0);
    EXPECT_EQ(value("SELECT COUNT(*) FROM leky WHERE navsteva = :p AND dph = 12", outside).toInt(), 2);

    // Points into d.items, so d must not be changed while fee is in use. Its total is the amount
    // the visit's totals are expected to rise by.
    const DraftItem* fee = nullptr;
    for (const DraftItem& i : d.items)
        fee = IsCardFeeLine(i) ? &i : fee;
    ASSERT_TRUE(fee);
    EXPECT_EQ(value("SELECT COUNT(*) FROM pzt WHERE doklad = :p AND nazev = 'poplatek kartou'", n).toInt(),
              1);
    EXPECT_EQ(value("SELECT navsteva FROM pzt WHERE nazev = 'poplatek kartou'").toInt(), inPeriod);
    // The services as repriced; the stored drug and material totals, raised by the fee.
    EXPECT_NEAR(value("SELECT C_vykony FROM navsteva WHERE id = :p", inPeriod).toDouble(), 230.9, 1e-9);
    // The bandage's 20 is not in the expected value: the posting adds the fee to the total stored
    // with the visit, here still zero, and does not sum the material lines again.
    EXPECT_NEAR(value("SELECT C_PZT FROM navsteva WHERE id = :p", inPeriod).toDouble(), fee->total, 1e-9);
    EXPECT_NEAR(value("SELECT C_celkem FROM navsteva WHERE id = :p", inPeriod).toDouble(),
                230.9 + value("SELECT C_leky FROM navsteva WHERE id = :p", inPeriod).toDouble() + fee->total,
                1e-9);
    const Row r = journal(n);
    EXPECT_EQ(r.value("obtiz").toDouble(), 0.9);
    EXPECT_EQ(r.value("sleva").toInt(), 10);
}

// The balance falls by what the document leaves unpaid: the advance taken and any rest.
TEST_F(DocumentPostingTest, TheClientsBalanceFallsByTheAdvanceAndTheUnpaidRest) {
    struct Case {
        double advance;
        double unpaid;
        double fall;
    };
    // The third case takes 100 from the advance and leaves 40 unpaid, so the balance falls by 140,
    // from 500 to 360. The last shows that an unpaid rest lowers it without any advance.
    const Case cases[] = {{0, 0, 0}, {100, 0, 100}, {100, 40, 140}, {0, 25.5, 25.5}};
    for (const Case& c : cases) {
        // Set back in each turn, otherwise the falls of earlier turns would add up.
        ASSERT_TRUE(s.db.execute(Sql("UPDATE majitel SET kredit = 500 WHERE id = :id").bind("id", owner)));
        const int v = visitWithLines(march(2));
        InvoiceDraft d = composed(BuildVisitItems(s, v, 1, kPostingRegime));
        // The amounts are set by hand after composing, because composing would work them out
        // again. What stays unpaid is the amount to pay less the advance and less zaplaceno, so
        // zaplaceno is chosen to leave exactly the rest of the case.
        d.amounts.fromAdvance = c.advance;
        d.amounts.zaplaceno = d.amounts.toPay - c.advance - c.unpaid;
        ASSERT_TRUE(PostVisitDocument(s, request(d)).posted());
        EXPECT_DOUBLE_EQ(value("SELECT kredit FROM majitel WHERE id = :p", owner).toDouble(), 500 - c.fall);
        // The number just posted is now in the journal; composing with the old proposal would end
        // in a duplicate refusal.
        ASSERT_TRUE(LoadNextDocumentNumbers(s));
    }
}

TEST_F(DocumentPostingTest, TheMessageIsStoredWithCrLfAndWithoutQuotes) {
    // List entries are joined by CRLF, a lone LF becomes CRLF, an existing CRLF is not doubled,
    // and both kinds of quotes are dropped. A message of blanks and line breaks alone comes out
    // empty.
    EXPECT_EQ(DocumentMessageText({"Děkujeme za \"návštěvu\".\nPřijďte", "za týden.\r\nPa 'Rexi'"}),
              "Děkujeme za návštěvu.\r\nPřijďte\r\nza týden.\r\nPa Rexi");
    EXPECT_EQ(DocumentMessageText({"  ", "\r\n", ""}), "");

    // The second message is blank. Its document must read back as an empty text without a row in
    // uhradytext, which is why the count after both postings is 1.
    for (const QStringList& message :
         {QStringList{"Děkujeme.", "Přijďte\nza týden."}, QStringList{" ", "\n"}}) {
        InvoiceDraft d = composed(BuildVisitItems(s, visitWithLines(march(2)), 1, kPostingRegime));
        d.header.message = message;
        const DocumentPostingResult posted = PostDocument(s, request(d));
        ASSERT_TRUE(posted.posted());
        ASSERT_TRUE(LoadNextDocumentNumbers(s));
        EXPECT_EQ(ReadDocumentMessage(s, journal(posted.number).value("id").toLongLong()),
                  DocumentMessageText(message));
    }
    EXPECT_EQ(value("SELECT COUNT(*) FROM uhradytext").toInt(), 1);
    EXPECT_EQ(value("SELECT text FROM uhradytext").toString(), "Děkujeme.\r\nPřijďte\r\nza týden.");
}

// A state-order case names its payer in the note; the state, when it pays, is the payer.
TEST_F(DocumentPostingTest, AStateOrderNotesThePayerAndTheStatePaysOnlyWhenChosen) {
    // Both turns are state orders with the same payer id in the header, so the note appears in
    // both. Only platistat and platce follow statePays; the 0 expected for platce also accepts a
    // NULL, since toInt() gives 0 for it.
    for (const bool statePays : {true, false}) {
        InvoiceDraft d = composed(BuildVisitItems(s, visitWithLines(march(2)), 1, kPostingRegime));
        d.payerLines[0] = "KVS Brno";
        d.header.statePayerId = 3;
        DocumentPostingRequest r = request(d);
        r.stateOrder = true;
        r.statePays = statePays;
        const DocumentPostingResult posted = PostDocument(s, r);
        ASSERT_TRUE(posted.posted());
        ASSERT_TRUE(LoadNextDocumentNumbers(s));
        const Row row = journal(posted.number);
        EXPECT_EQ(row.value("pozn").toString(), "Státní zakázka KVS Brno");
        EXPECT_EQ(row.value("platistat").toString(), statePays ? "1" : "0");
        EXPECT_EQ(row.value("platce").toInt(), statePays ? 3 : 0);
    }
}

// A number typed over the proposal is posted as typed and leaves its series; a number in the
// journal is refused with nothing written.
TEST_F(DocumentPostingTest, ATypedNumberKeepsTheSeriesAndADuplicateWritesNothing) {
    InvoiceDraft d = composed(BuildVisitItems(s, visitWithLines(march(2)), 1, kPostingRegime));
    // Typed before request(), so the opened header has it as well. The counter of the cash series
    // must still stay at 0, as the posted number is not the one the series proposed.
    d.header.number = "H26000500";
    ASSERT_EQ(PostDocument(s, request(d)).number, "H26000500");
    EXPECT_EQ(value("SELECT posledni FROM rady WHERE rada = 'CPokl'").toInt(), 0);

    InvoiceDraft again = composed(BuildVisitItems(s, visitWithLines(march(3)), 1, kPostingRegime));
    again.header.number = "H26000500";
    // Taken after the second visit is booked, since the booking itself adds rows that the snapshot
    // shows.
    const QStringList before = everything();
    const DocumentPostingResult refused = PostDocument(s, request(again));
    EXPECT_EQ(refused.refusal, PostingRefusal::DuplicateNumber);
    EXPECT_FALSE(refused.posted());
    EXPECT_EQ(everything(), before);
    EXPECT_EQ(t.ui().lastMessage(),
              "Doklad s číslem H26000500 už existuje.\r\n"
              "Opravte nebo zavřete okno a vystavte doklad znovu!");
}

// Whatever step fails, the posting leaves nothing behind.
TEST_F(DocumentPostingTest, AFailureAtAnyStepLeavesNothing) {
    // The exception has to exist before the triggers that raise it can be created.
    ASSERT_TRUE(s.db.executeRaw("CREATE EXCEPTION posting_test_failure 'injected failure'", nullptr));
    // One entry for each statement to be broken. The draft below is built to reach them all: the
    // coefficient reprices vykony, the advance changes majitel, the proposed number moves rady,
    // the message goes to uhradytext and the card fee is inserted into pzt. Without one of these
    // its trigger would not fire, and the posting would succeed.
    const char* steps[][2] = {
        {"vykony", "BEFORE UPDATE"},   {"majitel", "BEFORE UPDATE"},    {"rady", "BEFORE UPDATE"},
        {"uhrady", "BEFORE INSERT"},   {"uhradytext", "BEFORE INSERT"}, {"leky", "BEFORE UPDATE"},
        {"navsteva", "BEFORE UPDATE"}, {"pzt", "BEFORE INSERT"},
    };
    ASSERT_TRUE(s.db.execute(Sql("UPDATE majitel SET kredit = 500 WHERE id = :id").bind("id", owner)));
    const int v = visitWithLines(march(2));
    s.CurrentVisitId = v;
    InvoiceDraft d = *BuildVisitItems(s, v, 0.9, kPostingRegime);
    d.header.coefficient = 0.9;
    d.header.cardFeePercent = 2;
    d = composed(d, kCardPayment);
    d.header.message = {"Děkujeme."};
    d.amounts.fromAdvance = 100;
    // The advance and the payment together cover the amount to pay, so the balance would fall by
    // exactly 100.
    d.amounts.zaplaceno = d.amounts.toPay - 100;
    // Taken once, before the loop: each failed turn has to bring the tables back to this same
    // state, not just to that of the turn before.
    const QStringList before = everything();
    for (const auto& [table, event] : steps) {
        SCOPED_TRACE(table);
        ASSERT_TRUE(s.db.executeRaw(QStringLiteral("CREATE TRIGGER posting_test_fail FOR %1 %2 AS BEGIN "
                                                   "EXCEPTION posting_test_failure; END")
                                        .arg(table, event),
                                    nullptr));
        // The same draft with the same number is posted in every turn. That works only because a
        // failed posting also gives back its number; otherwise later turns would be refused as
        // duplicates without reaching the trigger.
        const DocumentPostingResult r = PostDocument(s, request(d));
        EXPECT_FALSE(r.posted());
        EXPECT_EQ(everything(), before);
        EXPECT_FALSE(t.ui().messages.isEmpty());
        // Cleared so that the next turn has to produce a message of its own.
        t.ui().messages.clear();
        // The trigger's name is fixed, so it must be gone before the next turn creates it on
        // another table.
        ASSERT_TRUE(s.db.executeRaw("DROP TRIGGER posting_test_fail", nullptr));
    }
    ASSERT_TRUE(PostDocument(s, request(d)).posted());  // and with nothing failing, it posts
}

// A visit or a line that another workstation billed since the draft was composed stops the
// posting, naming the visit.
TEST_F(DocumentPostingTest, ALineBilledMeanwhileStopsThePostingAndNamesItsVisit) {
    // The first visit stays unbilled throughout, so the posting has to pick the right one of two
    // visits for its message.
    const int first = visitWithLines(march(2, 8));
    const int second = visitWithLines(march(4, 14));
    InvoiceDraft d = composed(BuildCaseItems(s, rexCase, {}, 1, kPostingRegime));
    // The first statement numbers only drug lines with recept 'A', the second only the visit's own
    // row. Either alone must stop the whole document, although the other visit is still free.
    for (const char* sql : {"UPDATE leky SET doklad = 'K26000001' WHERE navsteva = :p AND recept = 'A'",
                            "UPDATE navsteva SET doklad = 'K26000001' WHERE id = :p"}) {
        ASSERT_TRUE(s.db.execute(Sql(sql).bind("p", second)));
        // The other workstation's number is part of the expected state, so the snapshot comes
        // after it.
        const QStringList before = everything();
        const DocumentPostingResult r = PostDocument(s, request(d));
        EXPECT_EQ(r.refusal, PostingRefusal::AlreadyBilled);
        EXPECT_EQ(r.billedVisitId, second);
        EXPECT_EQ(everything(), before);
        EXPECT_EQ(t.ui().lastMessage(),
                  "Návštěvu ze dne 04.03.2026 14:00 mezitím vyúčtovala jiná stanice.\r\n"
                  "Doklad nebyl zaúčtován, zavřete okno a vystavte doklad znovu.");
        // Clears the line's number again, so that in the second turn the visit's row alone causes
        // the refusal.
        ASSERT_TRUE(s.db.execute(Sql("UPDATE leky SET doklad = '' WHERE navsteva = :p").bind("p", second)));
    }
    Q_UNUSED(first);
}

// Without its right a changed value is refused; a line at a rate the regime does not know too.
TEST_F(DocumentPostingTest, ChangedValuesNeedTheirRightsAndAnOffRateLineIsRefusedByName) {
    const InvoiceDraft d = composed(BuildVisitItems(s, visitWithLines(march(2)), 1, kPostingRegime));
    struct Case {
        int withoutRight;
        std::function<void(InvoiceDraft&)> change;
    };
    // Each change is made to the request's draft only, so it differs from the opened header as if
    // the user had typed it. Both the date and the time of issue fall under the same right.
    const Case cases[] = {
        {RightChangeDocumentNumber, [](InvoiceDraft& x) { x.header.number = "H26000900"; }},
        {RightClientDiscounts, [](InvoiceDraft& x) { x.header.coefficient = 0.8; }},
        {RightChangePostingDates, [](InvoiceDraft& x) { x.header.issued = x.header.issued.addDays(-1); }},
        {RightChangePostingDates, [](InvoiceDraft& x) { x.header.issuedTime = QTime(8, 0); }},
    };
    const QStringList before = everything();
    for (const Case& c : cases) {
        // Takes away just the right under test, so the refusal cannot come from another one.
        s.CurrentUser.Rights = kAllUserRights & ~c.withoutRight;
        DocumentPostingRequest r = request(d);
        c.change(r.draft);
        EXPECT_EQ(PostDocument(s, r).refusal, PostingRefusal::NoRight);
        EXPECT_EQ(t.ui().lastMessage(), "Nemáte oprávnění pro tuto operaci!");
    }
    // The unchanged proposal needs none of them.
    s.CurrentUser.Rights =
        kAllUserRights & ~(RightChangeDocumentNumber | RightClientDiscounts | RightChangePostingDates);
    // The lines keep their rates while the regime's reduced rate becomes 10, and the summary is
    // worked out again for it. The drug at 12 % then fits no rate and is named in the message.
    InvoiceDraft offRate = d;
    offRate.regime = {true, 10, 21};
    UpdateVatSummary(offRate);
    EXPECT_EQ(PostDocument(s, request(offRate)).refusal, PostingRefusal::RateOutsideRegime);
    EXPECT_EQ(t.ui().lastMessage(), "Amoxicilin: 12% neni platná sazba daně!");
    // One comparison covers the four refusals for rights and the one for the rate. The document
    // posted next is the first to write anything.
    EXPECT_EQ(everything(), before);
    EXPECT_TRUE(PostDocument(s, request(d)).posted());
}

}  // namespace
}  // namespace karmo
