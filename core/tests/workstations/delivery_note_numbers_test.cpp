/*
 * Checks that delivery note numbers stay unique when two workstations propose, check and store
 * them at the same time. The first test interleaves the steps by hand in one thread, so the clash
 * is certain. The second lets two threads race and start again from the proposal after a refusal.
 * Both compare the numbers stored on the visits, and the last number of the series, with what the
 * stores reported.
 */
#include <QSet>
#include <future>
#include <thread>

#include "core/tests/workstations/workstation_fixture.h"
#include "invoicing/api.h"
#include "testing/row_builders.h"

namespace karmo::workstations {
namespace {

using karmo::testing::Workstation;

class DeliveryNotesOnSeveralWorkstations : public WorkstationTest {
  protected:
    static QString note(Database& db, int visitId) {
        return value(db, Sql("SELECT dodak FROM navsteva WHERE id = :id").bind("id", visitId)).toString();
    }
};

TEST_F(DeliveryNotesOnSeveralWorkstations, ANumberAnotherWorkstationStoredSinceTheCheckRefusesTheWholeStore) {
    Workstation a(database, QStringLiteral("10.0.0.1"));
    Workstation b(database, QStringLiteral("10.0.0.2"));
    const int caseId = karmo::testing::AddCase(a.session());
    const int first = karmo::testing::AddVisit(a.session(), {.caseId = caseId});
    const int second = karmo::testing::AddVisit(a.session(), {.caseId = caseId});
    const int other = karmo::testing::AddVisit(b.session());

    // Both propose and check the same number before either prints.
    const auto proposedA = ProposeDeliveryNoteNumber(a.session());
    const auto proposedB = ProposeDeliveryNoteNumber(b.session());
    ASSERT_EQ(proposedA, "00000001");
    ASSERT_EQ(proposedB, "00000001");
    // One workstation is going to number two visits from this proposal, the other a single one.
    // Neither check reserves the number: both are told 1.
    ASSERT_EQ(CheckDeliveryNoteNumber(a.session(), *proposedA, 2), 1);
    ASSERT_EQ(CheckDeliveryNoteNumber(b.session(), *proposedB), 1);

    ASSERT_TRUE(StoreDeliveryNotes(b.session(), {{other, 1}}));
    // Only number 1 is taken, yet the visit second in the list must stay without a number too: the
    // store is all or nothing.
    EXPECT_FALSE(StoreDeliveryNotes(a.session(), NumberDeliveryNotes(1, {first, second})));
    EXPECT_EQ(a.ui().messageTexts(), QStringList{"Číslo dodacího listu 00000001 už má jiná návštěva."});
    EXPECT_EQ(note(a.db(), first), "");
    EXPECT_EQ(note(a.db(), second), "");
    EXPECT_EQ(note(a.db(), other), "00000001");
    // The refused store must not have moved the series on from the 1 the other workstation stored.
    EXPECT_EQ(value(a.db(), Sql("SELECT posledni FROM rady WHERE rada = 'CDodak'")).toInt(), 1);
    EXPECT_TRUE(b.ui().messages.isEmpty()) << b.ui().lastMessage().toStdString();
}

// Each workstation, in a thread of its own, prints and stores a note for each of its visits as an
// opener does: propose, check, store; a store refused because the other took the number meanwhile
// starts again from the proposal.
TEST_F(DeliveryNotesOnSeveralWorkstations, WorkstationsNumberingAtOnceNeverShareANumber) {
    constexpr int kWorkstations = 2;
    constexpr int kEach = 15;
    // Bounds the retries, so that a number that can't be had ends as a reported problem and not as
    // an endless loop.
    constexpr int kTries = 50;
    QList<int> visits[kWorkstations];
    {
        Workstation setup(database, QStringLiteral("10.0.0.9"));
        const int caseId = karmo::testing::AddCase(setup.session());
        for (auto& own : visits)
            for (int i = 0; i < kEach; ++i)
                own.append(karmo::testing::AddVisit(setup.session(), {.caseId = caseId}));
    }
    struct Outcome {
        QList<invoicing::PrintedDeliveryNote> stored;
        int refusals = 0;
        QStringList problems;
    };
    // Each thread writes only the element with its own index, and the main thread reads them after
    // the joins, so no lock is needed.
    Outcome outcomes[kWorkstations];
    std::promise<void> go;
    std::shared_future<void> started = go.get_future().share();
    const QString folder = database.dataFolder();
    const DatabaseLogin login = database.login();
    std::vector<std::thread> threads;
    for (int w = 0; w < kWorkstations; ++w) {
        // The index is captured by value because the loop goes on changing it; what is captured by
        // reference outlives the threads, which are joined in this function.
        threads.emplace_back([&, w] {
            Outcome& out = outcomes[w];
            // An exception that left the thread's function would end the whole test process, so it
            // is noted as a problem instead.
            try {
                // Opened before the wait, so the time it takes to set up a workstation doesn't
                // spread out the start of the race.
                Workstation ws(folder, login, QStringLiteral("10.0.0.%1").arg(w + 1));
                started.wait();
                for (int visitId : visits[w]) {
                    bool stored = false;
                    for (int attempt = 0; attempt < kTries && !stored; ++attempt) {
                        const auto proposed = ProposeDeliveryNoteNumber(ws.session());
                        const auto number =
                            proposed ? CheckDeliveryNoteNumber(ws.session(), *proposed) : std::nullopt;
                        // A proposal or check that gave no number counts as a failed attempt, just
                        // like a refused store.
                        stored = number && StoreDeliveryNotes(ws.session(), {{visitId, *number}});
                        if (stored) {
                            out.stored.append({visitId, *number});
                            // Goes to the loop's condition, where the stored flag ends the
                            // attempts for this visit.
                            continue;
                        }
                        ++out.refusals;
                        // The message about a number already taken is the expected outcome of
                        // losing the race; other texts are kept as problems.
                        for (const QString& text : ws.ui().messageTexts())
                            if (!text.startsWith(QStringLiteral("Číslo dodacího listu ")))
                                out.problems.append(text);
                        // Without this the next refusal would go through the same texts again.
                        ws.ui().messages.clear();
                    }
                    if (!stored)
                        out.problems.append(QStringLiteral("no number for visit %1").arg(visitId));
                }
            } catch (const std::exception& e) {
                out.problems.append(QString::fromUtf8(e.what()));
            }
        });
    }
    // Releases both threads at once; one that reaches its wait later finds the future ready and
    // goes straight on.
    go.set_value();
    for (std::thread& t : threads)
        t.join();

    Workstation check(database, QStringLiteral("10.0.0.9"));
    QSet<int> numbers;
    int highest = 0;
    for (const Outcome& out : outcomes) {
        EXPECT_TRUE(out.problems.isEmpty()) << out.problems.join('\n').toStdString();
        EXPECT_EQ(out.stored.size(), kEach);
        for (const invoicing::PrintedDeliveryNote& n : out.stored) {
            // Compares across both workstations, since the set is shared by the two passes of the
            // outer loop.
            EXPECT_FALSE(numbers.contains(n.number)) << n.number;
            numbers.insert(n.number);
            highest = qMax(highest, n.number);
            EXPECT_EQ(note(check.db(), n.visitId), DeliveryNoteNumberText(n.number));
        }
    }
    // Two workstations with 15 visits each make 30 different numbers. That they run without gaps
    // is not required.
    EXPECT_EQ(numbers.size(), kWorkstations * kEach);
    EXPECT_EQ(value(check.db(), Sql("SELECT COUNT(DISTINCT dodak) FROM navsteva WHERE dodak <> ''")).toInt(),
              kWorkstations * kEach);
    // The series has to stand at the highest number in use, whichever workstation stored it last.
    EXPECT_EQ(value(check.db(), Sql("SELECT posledni FROM rady WHERE rada = 'CDodak'")).toInt(), highest);
}

}  // namespace
}  // namespace karmo::workstations
