/*
 * Posts documents from several threads at once against one database and then checks the tables for
 * what got through. A test adds visits through a setup Workstation, and `atOnce` gives each thread
 * a Workstation of its own and releases them together. Inside, `cashDraftOfVisit` reads the
 * visit's lines into a draft, `cashPosting` wraps it and `PostDocument` posts it. The draft copies
 * the session's next cash number, so `LoadNextDocumentNumbers` has to run before it wherever the
 * proposed number matters. Results go into arrays indexed by workstation, so threads write to
 * different elements, and they are read only after the join.
 */
#include <QSet>
#include <functional>
#include <future>
#include <thread>

#include "core/routines/numbering.h"
#include "core/tests/workstations/workstation_fixture.h"
#include "invoicing/api.h"
#include "testing/row_builders.h"

namespace karmo::workstations {
namespace {

using karmo::testing::Workstation;

// A draft of one visit as the composer leaves it: its service lines at rate 0, paid in cash
// under the number the cash series proposes, `advance` taken from the credit and `unpaid` left.
InvoiceDraft cashDraftOfVisit(Session& s, int visitId, double advance = 0, double unpaid = 0) {
    InvoiceDraft d;
    d.mode = DraftMode::Visit;
    d.visitId = visitId;
    DraftVisit visit;
    visit.id = visitId;
    // Lines that already carry a document are not filtered out. Two workstations drafting the same
    // visit therefore get the same lines even if one has posted before the other reads, and the
    // refusal is left to `PostDocument`.
    const auto rows =
        s.db.select(Sql("SELECT cis, nazev, pocet, cena, celkem FROM vykony WHERE navsteva = :v ORDER BY cis")
                        .bind("v", visitId));
    // A failed read gives a draft without lines instead of stopping here.
    for (const Row& r : rows.value_or(Rows{})) {
        DraftItem item;
        item.name = r.value("nazev").toString();
        item.count = r.value("pocet").toDouble();
        item.unitPrice = r.value("cena").toDouble();
        item.total = r.value("celkem").toDouble();
        item.kind = u'U';
        item.source = ItemSource::Services;
        item.rowId = r.value("cis").toInt();
        item.visitId = visitId;
        visit.lines.append(item);
        d.items.append(item);
    }
    d.visits = {visit};
    d.header.number = QStringLiteral("H") + s.NextCashDocNo;
    d.header.issued = d.header.due = d.header.taxableSupply = s.clock.today();
    d.header.issuedTime = QTime(10, 0);
    // Both run over the finished item list, and before `toPay` is read below.
    UpdateVatSummary(d);
    UpdateDraftAmounts(d);
    d.amounts.fromAdvance = advance;
    // What is neither taken from the credit nor left owing counts as paid: with `toPay` 600,
    // advance 10 and unpaid 0.25 this is 589.75.
    d.amounts.zaplaceno = d.amounts.toPay - advance - unpaid;
    return d;
}

// The header is passed twice, within the draft and as `opened`, so the two agree even where a test
// has typed over the number beforehand.
DocumentPostingRequest cashPosting(const InvoiceDraft& d, int ownerId) {
    return {.draft = d, .ownerId = ownerId, .patientId = 0, .opened = d.header};
}

class DocumentPostingOnSeveralWorkstations : public WorkstationTest {
  protected:
    struct Visit {
        int owner = 0;
        int id = 0;
    };
    // A visit of a new owner holding `credit`, with three service lines.
    Visit visitWithServices(Session& s, double credit, int owner = 0) {
        // Owner 0 asks for a new one. With an existing owner `credit` is ignored, which lets
        // several visits share one client's balance.
        if (!owner)
            owner = karmo::testing::AddOwner(s, {.credit = credit});
        const int patient = karmo::testing::AddPatient(s, {.owner = owner});
        const int caseId = karmo::testing::AddCase(s, {.patient = patient});
        const int visit = karmo::testing::AddVisit(s, {.caseId = caseId, .total = 600});
        // The three prices add up to the 600 given as the visit's total above.
        for (const double price : {100.0, 200.0, 300.0})
            karmo::testing::AddServiceLine(s, {.visit = visit, .price = price});
        return {owner, visit};
    }

    // Each workstation in a thread of its own: `work` runs on its session once all have connected.
    void atOnce(int workstations, const std::function<void(int, Workstation&)>& work) {
        // The start gate: threads block on the shared future until `set_value`, so connecting,
        // which takes uneven time, does not spread out the postings.
        std::promise<void> go;
        std::shared_future<void> started = go.get_future().share();
        std::atomic<int> ready = 0;
        // Read here, before a thread exists, so the threads do not call into the fixture's
        // `database` themselves.
        const QString folder = database.dataFolder();
        const DatabaseLogin login = database.login();
        std::vector<std::thread> threads;
        for (int w = 0; w < workstations; ++w) {
            // `w` is captured by value because the loop goes on changing it. The rest is by
            // reference, which holds because the threads are joined before these locals go away.
            threads.emplace_back([&, w] {
                Workstation ws(folder, login, QStringLiteral("10.0.0.%1").arg(w + 1));
                // Full rights, so that a missing right cannot decide the outcome of a posting.
                ws.session().CurrentUser.Rights = kAllUserRights;
                // Counted only after the connection is made; the main thread opens the gate when
                // the count reaches `workstations`.
                ++ready;
                started.wait();
                work(w, ws);
            });
        }
        while (ready < workstations)
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        go.set_value();
        for (std::thread& t : threads)
            t.join();
    }
};

// Two workstations post the same visit's lines at once: one document, one refusal naming the
// visit, and the refused one changed neither the series, the balance nor a line.
TEST_F(DocumentPostingOnSeveralWorkstations, TheSameLinesAtOnceGiveOneDocumentAndOneRefusal) {
    Workstation setup(database, QStringLiteral("10.0.0.9"));
    const Visit v = visitWithServices(setup.session(), 1000);
    DocumentPostingResult results[2];
    QStringList messages[2];
    atOnce(2, [&](int w, Workstation& ws) {
        // A failed ASSERT in the lambda leaves only the lambda: `results[w]` then keeps its
        // default and the checks after the join decide.
        ASSERT_TRUE(LoadNextDocumentNumbers(ws.session()));
        const InvoiceDraft d = cashDraftOfVisit(ws.session(), v.id, 100);
        results[w] = PostDocument(ws.session(), cashPosting(d, v.owner));
        messages[w] = ws.ui().messageTexts();
    });
    // If neither posted, this picks 1 and the ASSERT below fails with its messages. If both
    // posted, it picks 0 and the check of the loser's refusal fails.
    const int winner = results[0].posted() ? 0 : 1;
    const int loser = 1 - winner;
    ASSERT_TRUE(results[winner].posted()) << messages[winner].join('\n').toStdString();
    EXPECT_EQ(results[loser].refusal, PostingRefusal::AlreadyBilled)
        << messages[loser].join('\n').toStdString();
    EXPECT_EQ(results[loser].billedVisitId, v.id);
    EXPECT_EQ(messages[loser].size(), 1);
    EXPECT_EQ(results[winner].number, "H26000001");
    Database& db = setup.db();
    EXPECT_EQ(value(db, Sql("SELECT COUNT(*) FROM uhrady")).toInt(), 1);
    // The last number is still the winner's, so the refused posting used up none.
    EXPECT_EQ(value(db, Sql("SELECT posledni FROM rady WHERE rada = 'CPokl'")).toInt(), 26000001);
    // 1000 less one advance of 100; a second advance taken by the refused posting would show as
    // 800.
    EXPECT_EQ(value(db, Sql("SELECT kredit FROM majitel WHERE id = :id").bind("id", v.owner)).toDouble(),
              900);
    EXPECT_EQ(value(db, Sql("SELECT COUNT(*) FROM vykony WHERE doklad = 'H26000001'")).toInt(), 3);
}

// Two workstations post different visits under one typed number at once: one document, and the
// other refused as a duplicate with nothing of it written.
TEST_F(DocumentPostingOnSeveralWorkstations, TheSameTypedNumberAtOnceGivesOneDocumentAndOneRefusal) {
    Workstation setup(database, QStringLiteral("10.0.0.9"));
    // Two visits of two owners, so the number is the only thing the postings compete for.
    const Visit visits[2] = {visitWithServices(setup.session(), 500),
                             visitWithServices(setup.session(), 500)};
    DocumentPostingResult results[2];
    atOnce(2, [&](int w, Workstation& ws) {
        InvoiceDraft d = cashDraftOfVisit(ws.session(), visits[w].id, 50);
        // Replaces the proposed number, which is why this test loads no next numbers. It must be
        // set before `cashPosting` copies the header.
        d.header.number = QStringLiteral("H26000777");
        results[w] = PostDocument(ws.session(), cashPosting(d, visits[w].owner));
    });
    const int winner = results[0].posted() ? 0 : 1;
    const int loser = 1 - winner;
    ASSERT_TRUE(results[winner].posted());
    EXPECT_EQ(results[loser].refusal, PostingRefusal::DuplicateNumber);
    Database& db = setup.db();
    EXPECT_EQ(value(db, Sql("SELECT COUNT(*) FROM uhrady")).toInt(), 1);
    EXPECT_EQ(value(db, Sql("SELECT majitel FROM uhrady")).toInt(), visits[winner].owner);
    // Both visits together have six lines; only the winner's three may carry a document.
    EXPECT_EQ(value(db, Sql("SELECT COUNT(*) FROM vykony WHERE doklad <> ''")).toInt(), 3);
    EXPECT_EQ(value(db, Sql("SELECT COUNT(*) FROM navsteva WHERE doklad <> ''")).toInt(), 1);
    EXPECT_EQ(value(db, Sql("SELECT kredit FROM majitel WHERE id = :id").bind("id", visits[loser].owner))
                  .toDouble(),
              500);
    // A typed number leaves the series where it was, at 0.
    EXPECT_EQ(value(db, Sql("SELECT posledni FROM rady WHERE rada = 'CPokl'")).toInt(), 0);
}

// Workstations posting one client's visits flat out, each with the number it loaded as proposed:
// every document is posted under a number of its own, and the balance is exact.
TEST_F(DocumentPostingOnSeveralWorkstations, ProposedNumbersAtOnceAreDistinctAndTheBalanceIsExact) {
    constexpr int kWorkstations = 4;
    constexpr int kEach = 5;
    QList<int> visits[kWorkstations];
    int owner = 0;
    {
        // This workstation lives only within the block, so its connection is gone before the
        // threads start.
        Workstation setup(database, QStringLiteral("10.0.0.9"));
        owner = karmo::testing::AddOwner(setup.session(), {.credit = 1000});
        for (auto& own : visits)
            for (int i = 0; i < kEach; ++i)
                own.append(visitWithServices(setup.session(), 0, owner).id);
    }
    QStringList numbers[kWorkstations];
    QStringList problems[kWorkstations];
    atOnce(kWorkstations, [&](int w, Workstation& ws) {
        for (const int visit : visits[w]) {
            if (!LoadNextDocumentNumbers(ws.session()))
                problems[w].append(QStringLiteral("no numbers"));
            // 10 from the credit and 0.25 left unpaid: binary doubles hold both exactly.
            const auto posted = PostDocument(
                ws.session(), cashPosting(cashDraftOfVisit(ws.session(), visit, 10, 0.25), owner));
            // Another workstation may take the proposed number between loading and posting, so the
            // number recorded is the one the result reports, not the draft's.
            if (posted.posted())
                numbers[w].append(posted.number);
            else
                problems[w].append(ws.ui().messageTexts().join(' '));
        }
    });
    QSet<QString> distinct;
    for (int w = 0; w < kWorkstations; ++w) {
        EXPECT_TRUE(problems[w].isEmpty()) << problems[w].join('\n').toStdString();
        for (const QString& n : numbers[w])
            distinct.insert(n);
    }
    // 4 × 5 = 20 different numbers; a repeated number and a failed posting would both make the set
    // smaller.
    EXPECT_EQ(distinct.size(), kWorkstations * kEach);
    Workstation check(database, QStringLiteral("10.0.0.9"));
    // Ending at 26000020 after twenty documents means the series moved once per document, with no
    // number skipped on a retry or collision.
    EXPECT_EQ(value(check.db(), Sql("SELECT posledni FROM rady WHERE rada = 'CPokl'")).toInt(),
              26000000 + kWorkstations * kEach);
    // The unpaid part lowers the balance just as the advance does: 20 × 10.25 = 205, which leaves
    // 795.
    EXPECT_EQ(
        value(check.db(), Sql("SELECT kredit FROM majitel WHERE id = :id").bind("id", owner)).toDouble(),
        1000 - kWorkstations * kEach * 10.25);
}

}  // namespace
}  // namespace karmo::workstations
