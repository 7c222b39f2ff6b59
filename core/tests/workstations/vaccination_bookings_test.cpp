/*
 * Runs two worker processes that together book more vaccinations from one stock card than it
 * holds, then checks their reports against the card, its journal and the booked lines. A setup
 * workstation fills the card, a WorkerGroup runs the workers and collects their lines, and a new
 * workstation reads the result back. The same scenario runs once under each of two stock rules.
 */
#include "core/tests/workstations/workstation_fixture.h"
#include "testing/row_builders.h"

namespace karmo::workstations {
namespace {

using karmo::testing::Workstation;

// Two workstations book vaccination packages from one card that cannot cover them all.
struct ShortCardCase {
    const char* name;
    // Goes into SledujStav. With false all 12 bookings go through and the card stops at 0; with
    // true 5 bookings use it up and the other 7 are refused.
    bool trackStock;
    int booked;  // bookings that go through
};

class VaccinationsOnSeveralWorkstations : public WorkstationTest,
                                          public ::testing::WithParamInterface<ShortCardCase> {};

TEST_P(VaccinationsOnSeveralWorkstations, AShortCardEndsWhereTheStockRulesAllowAndEachLineKeepsWhatItTook) {
    constexpr int kBookings = 6;
    constexpr double kInitialLevel = 5;
    const ShortCardCase& c = GetParam();
    int card = 0;
    int package = 0;
    QList<int> visits;
    {
        // The setup workstation lives only in this block, so it is gone before the workers start.
        Workstation setup(database, QStringLiteral("10.0.0.9"));
        // Stock 0 journalled; no questions (nobody answers them); negative stock not allowed.
        ASSERT_TRUE(setup.db().execute(
            Sql("UPDATE config SET Pohyby = 1, NehlasStav = 1, MinusOdpis = 0, SledujStav = :track")
                .bind("track", c.trackStock ? 1 : 0)));
        card = testing::AddStockCard(setup.session(),
                                     {.name = "Rabisin", .stock = kInitialLevel, .salePrice = 100});
        // The opening 5 needs a journal row of its own, because the level is compared below with
        // the sum of the card's changes: 5 put in and 5 taken off give 0.
        ASSERT_TRUE(
            setup.db().execute(Sql("INSERT INTO pohyby (sklad, idsklad, oldstav, zmena, pohyb, odpisOK) "
                                   "VALUES (0, :card, 0, :zmena, 0, 1)")
                                   .bind("card", card)
                                   .bind("zmena", kInitialLevel)));
        package = testing::AddPackage(
            setup.session(), {.name = "Vzteklina", .kind = "V", .drugs = {{.id = card, .name = "Rabisin"}}});
        for (int i = 0; i < 2; ++i)
            visits << testing::AddVisit(setup.session());
    }
    WorkerGroup group = workers();
    // Each worker books on a visit of its own, so the rows of one visit come from one process in
    // the order it booked them. The row-by-row comparison at the end relies on that.
    for (int i = 0; i < visits.size(); ++i)
        group.add(database.dataFolder(), QStringLiteral("10.0.0.%1").arg(i + 1),
                  {QStringLiteral("vaccinations"), QString::number(kBookings), QString::number(visits[i]),
                   QString::number(package)});
    QString error;
    ASSERT_TRUE(group.start(60000, &error)) << error.toStdString();
    ASSERT_TRUE(group.finish(300000, &error)) << error.toStdString();
    EXPECT_TRUE(group.otherLines().isEmpty()) << group.otherLines().join('\n').toStdString();
    const PostingSummary summary = Summarise(group.postings());
    EXPECT_EQ(summary.stockMovements, c.booked);
    // Two workers make 2 * 6 = 12 attempts, so TrackedStock must report 12 - 5 = 7 failures. The
    // messages checked below are at most the first five.
    EXPECT_EQ(summary.failures, 2 * kBookings - c.booked) << summary.failureMessages.join('\n').toStdString();
    for (const QString& message : summary.failureMessages)
        EXPECT_TRUE(message.contains("nelze vyskladnit")) << message.toStdString();

    Workstation check(database, QStringLiteral("10.0.0.9"));
    const double level =
        value(check.db(), Sql("SELECT stav FROM sklad WHERE id = :id").bind("id", card)).toDouble();
    // The card never goes below zero, and it lost exactly what the lines kept.
    EXPECT_EQ(level, 0);
    // In HeldAtZero the 12 lines must together report 5 taken off, not 12.
    EXPECT_DOUBLE_EQ(summary.appliedChange, kInitialLevel - level);
    EXPECT_DOUBLE_EQ(
        level, value(check.db(),
                     Sql("SELECT SUM(zmena) FROM pohyby WHERE sklad = 0 AND idsklad = :id").bind("id", card))
                   .toDouble());
    for (int visit : visits) {
        // Each line's journal row took off the card what the line keeps.
        const auto kept = check.db().select(
            Sql("SELECT odepsano FROM leky WHERE navsteva = :v ORDER BY cis").bind("v", visit));
        const auto journal = check.db().select(
            Sql("SELECT zmena FROM pohyby WHERE pohyb = 12 AND navsteva = :v ORDER BY id").bind("v", visit));
        ASSERT_TRUE(kept && journal);
        ASSERT_EQ(kept->size(), journal->size());
        // The signs are opposite: a line that keeps 1 stands against a journal change of -1.
        for (int i = 0; i < kept->size(); ++i)
            EXPECT_DOUBLE_EQ((*kept)[i].value(0).toDouble(), -(*journal)[i].value(0).toDouble());
    }
}

INSTANTIATE_TEST_SUITE_P(Rules, VaccinationsOnSeveralWorkstations,
                         ::testing::Values(ShortCardCase{"HeldAtZero", false, 12},
                                           ShortCardCase{"TrackedStock", true, 5}),
                         [](const ::testing::TestParamInfo<ShortCardCase>& info) {
                             return std::string(info.param.name);
                         });

}  // namespace
}  // namespace karmo::workstations
