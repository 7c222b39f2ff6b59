/*
 * Lets four workers post at once and compares what they reported with what the database holds. A
 * test prepares the tables, gives the workers their arguments (the kind of posting, how many, and
 * for stock the card), and `run` waits for them to end. `Summarise` then counts the reported
 * postings, and a Workstation opened afterwards reads the journals and levels. The stock tests
 * rest on one rule: a card's level moves by exactly what its journal rows and the workers' reports
 * add up to.
 */
#include <QSet>

#include "core/tests/workstations/postings.h"
#include "core/tests/workstations/workstation_fixture.h"

namespace karmo::workstations {
namespace {

using karmo::testing::Workstation;

constexpr int kWorkstations = 4;
// Five minutes for a whole group to end, apart from the minute `run` allows for connecting.
constexpr int kTimeoutMs = 300000;

class PostingsOnSeveralWorkstations : public WorkstationTest {
  protected:
    // Runs the group to its end; every workstation must have connected and ended by itself.
    static void run(WorkerGroup& group) {
        // A failed ASSERT leaves only this function, so the calling test still goes on to its own
        // checks with the postings that came in.
        QString error;
        ASSERT_TRUE(group.start(60000, &error)) << error.toStdString();
        ASSERT_TRUE(group.finish(kTimeoutMs, &error)) << error.toStdString();
        EXPECT_TRUE(group.otherLines().isEmpty()) << group.otherLines().join('\n').toStdString();
    }
};

TEST_F(PostingsOnSeveralWorkstations, NumbersTakenAtOnceNeverRepeatAndNeverFail) {
    constexpr int kEach = 50;
    WorkerGroup group = workers();
    for (int i = 0; i < kWorkstations; ++i)
        group.add(database.dataFolder(), QStringLiteral("10.0.0.%1").arg(i + 1),
                  {QStringLiteral("documents"), QString::number(kEach)});
    run(group);

    const PostingSummary summary = Summarise(group.postings());
    EXPECT_EQ(summary.failures, 0) << summary.failureMessages.join('\n').toStdString();
    // 4 × 50 = 200, so a worker that ended early without reporting a failure is noticed as well.
    EXPECT_EQ(summary.documents, kWorkstations * kEach);
    EXPECT_EQ(summary.duplicateNumbers, 0);

    // The journal holds each posted number once, and the series continues after the highest.
    Workstation check(database, QStringLiteral("10.0.0.9"));
    const Rows rows = *check.db().select(Sql("SELECT doklad FROM uhrady ORDER BY doklad"));
    QSet<QString> journal;
    for (const Row& r : rows)
        journal.insert(r.value(0).toString());
    // The set drops repeats, so equal sizes mean that no number stands in the journal twice.
    EXPECT_EQ(journal.size(), rows.size());
    EXPECT_EQ(rows.size(), summary.documents);
    // A failed posting has no number to look for, so only successful ones must be in the journal.
    for (const Posting& p : group.postings())
        EXPECT_TRUE(!p.ok || journal.contains(p.value)) << p.value.toStdString();
    // `rows.last()` below needs at least one row.
    ASSERT_FALSE(rows.isEmpty());
    // The rows are sorted as text, which puts the highest number last as long as the numbers have
    // equal length. `mid(1)` drops the letter: H26000200 gives 26000200.
    EXPECT_EQ(value(check.db(), Sql("SELECT posledni FROM rady WHERE rada = 'CPokl'")).toLongLong(),
              rows.last().value(0).toString().mid(1).toLongLong());
}

TEST_F(PostingsOnSeveralWorkstations, PostingsToOneCardLeaveTheLevelEqualToItsJournal) {
    constexpr int kEach = 40;
    constexpr double kInitialLevel = 1000;
    // Store 0 is journalled (bit 0 of Pohyby), store 1 is not.
    {
        Workstation setup(database, QStringLiteral("10.0.0.9"));
        ASSERT_TRUE(setup.db().execute(Sql("UPDATE config SET Pohyby = 1")));
        // `sklad` holds the cards of store 0 and `sklad1` those of store 1; both get the same card
        // at the same level.
        for (const char* table : {"sklad", "sklad1"})
            ASSERT_TRUE(setup.db().execute(
                Sql(QStringLiteral("INSERT INTO %1 (id, nazev, stav, IsStav) VALUES (1, 'karta 1', :stav, 1)")
                        .arg(QLatin1String(table)))
                    .bind("stav", kInitialLevel)));
        // An opening row for the initial level. Without it the journal's sum would stay 1000 below
        // the card's level.
        ASSERT_TRUE(
            setup.db().execute(Sql("INSERT INTO pohyby (sklad, idsklad, oldstav, zmena, pohyb, odpisOK) "
                                   "VALUES (0, 1, 0, :zmena, 0, 1)")
                                   .bind("zmena", kInitialLevel)));
    }
    WorkerGroup group = workers();
    // Three workers compete for the card of store 0 while the fourth has store 1 to itself. The
    // array is used again below to assign a posting to its store by worker.
    const int stores[kWorkstations] = {0, 0, 0, 1};
    for (int i = 0; i < kWorkstations; ++i)
        group.add(database.dataFolder(), QStringLiteral("10.0.0.%1").arg(i + 1),
                  {QStringLiteral("stock"), QString::number(kEach), QString::number(stores[i]),
                   QStringLiteral("1")});
    run(group);

    const PostingSummary summary = Summarise(group.postings());
    EXPECT_EQ(summary.failures, 0) << summary.failureMessages.join('\n').toStdString();
    EXPECT_EQ(summary.stockMovements, kWorkstations * kEach);
    double applied[2] = {0, 0};
    int posted[2] = {0, 0};
    for (const Posting& p : group.postings()) {
        if (p.ok) {
            // Adds the change reported as applied, so the expected level does not depend on which
            // amounts the workers chose.
            applied[stores[p.worker]] += p.value.toDouble();
            ++posted[stores[p.worker]];
        }
    }

    Workstation check(database, QStringLiteral("10.0.0.9"));
    const double level0 = value(check.db(), Sql("SELECT stav FROM sklad WHERE id = 1")).toDouble();
    const double level1 = value(check.db(), Sql("SELECT stav FROM sklad1 WHERE id = 1")).toDouble();
    EXPECT_DOUBLE_EQ(level0, kInitialLevel + applied[0]);
    EXPECT_DOUBLE_EQ(
        level0,
        value(check.db(), Sql("SELECT SUM(zmena) FROM pohyby WHERE sklad = 0 AND idsklad = 1")).toDouble());
    // The 1 is the opening row from the setup; with 3 × 40 successful postings the count is 121.
    EXPECT_EQ(value(check.db(), Sql("SELECT COUNT(*) FROM pohyby WHERE sklad = 0")).toInt(), 1 + posted[0]);
    EXPECT_DOUBLE_EQ(level1, kInitialLevel + applied[1]);
    // The level of store 1 has moved by its postings, yet they leave no journal row.
    EXPECT_EQ(value(check.db(), Sql("SELECT COUNT(*) FROM pohyby WHERE sklad = 1")).toInt(), 0);
}

// Material lines booked at once from one short card: the card never goes below zero, and each
// line remembers exactly what it took, so that the lines together took what the card had.
TEST_F(PostingsOnSeveralWorkstations, LinesBookedAtOnceFromAShortCardTakeWhatItHad) {
    constexpr int kEach = 20;
    constexpr double kInitialLevel = 30;  // less than the lines ask for together
    {
        Workstation setup(database, QStringLiteral("10.0.0.9"));
        ASSERT_TRUE(setup.db().execute(Sql("UPDATE config SET Pohyby = 1")));
        // No opening journal row this time, so the journal should add up to what was taken, -30,
        // and not to the final level.
        ASSERT_TRUE(setup.db().execute(
            Sql("INSERT INTO sklad (id, nazev, stav, IsStav) VALUES (1, 'obvaz', :stav, 1)")
                .bind("stav", kInitialLevel)));
    }
    WorkerGroup group = workers();
    for (int i = 0; i < kWorkstations; ++i)
        group.add(database.dataFolder(), QStringLiteral("10.0.0.%1").arg(i + 1),
                  {QStringLiteral("materials"), QString::number(kEach), QString::number(100 + i),
                   QStringLiteral("1")});
    run(group);

    const PostingSummary summary = Summarise(group.postings());
    EXPECT_EQ(summary.failures, 0) << summary.failureMessages.join('\n').toStdString();
    // Lines that find the card empty still count as posted: 80 movements succeed although the card
    // has only 30 units to give.
    EXPECT_EQ(summary.stockMovements, kWorkstations * kEach);
    double taken = 0;
    for (const Posting& p : group.postings())
        if (p.ok)
            taken += p.value.toDouble();
    // More than 30 would mean that two lines took the same units, less that a line recorded too
    // little.
    EXPECT_DOUBLE_EQ(taken, kInitialLevel);

    Workstation check(database, QStringLiteral("10.0.0.9"));
    EXPECT_DOUBLE_EQ(value(check.db(), Sql("SELECT stav FROM sklad WHERE id = 1")).toDouble(), 0);
    // The same 30 must appear in the lines themselves and, negative, in the card's journal.
    EXPECT_DOUBLE_EQ(value(check.db(), Sql("SELECT SUM(odepsano) FROM pzt")).toDouble(), kInitialLevel);
    EXPECT_DOUBLE_EQ(
        value(check.db(), Sql("SELECT SUM(zmena) FROM pohyby WHERE sklad = 0 AND idsklad = 1")).toDouble(),
        -kInitialLevel);
}

}  // namespace
}  // namespace karmo::workstations
