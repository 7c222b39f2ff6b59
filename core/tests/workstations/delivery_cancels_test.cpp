#include "core/tests/workstations/workstation_fixture.h"

namespace karmo::workstations {
namespace {

using karmo::testing::Workstation;

class DeliveryCancelsOnSeveralWorkstations : public WorkstationTest {};

// Two workstations cancel delivery items of one card at once, partly the same items, while the card
// holds fewer units than all of them brought in: no item is cancelled twice, the card never goes
// below zero, and its journal adds up to its level.
TEST_F(DeliveryCancelsOnSeveralWorkstations, NeitherTakesTheCardBelowWhatItHolds) {
    constexpr int kItems = 40;
    constexpr double kLevel = 30;
    {
        Workstation setup(database, QStringLiteral("10.0.0.9"));
        ASSERT_TRUE(setup.db().execute(Sql("UPDATE config SET Pohyby = 31")));
        ASSERT_TRUE(setup.db().execute(
            Sql("INSERT INTO sklad (id, nazev, stav, IsStav, cena, rabat, prodej, pocjedn, dodavatel, sarze)"
                " VALUES (1, 'karta 1', :stav, 1, 10, 20, 12, 1, 0, 'S1')")
                .bind("stav", kLevel)));
        ASSERT_TRUE(setup.db().execute(Sql("INSERT INTO pohyby (sklad, idsklad, oldstav, zmena, pohyb, "
                                           "odpisOK) VALUES (0, 1, 0, :zmena, 0, 1)")
                                           .bind("zmena", kLevel)));
        for (int i = 1; i <= kItems; ++i)
            ASSERT_TRUE(setup.db().execute(
                Sql("INSERT INTO dodavky (id, datum, sklad, dodavatel, nazev, dodavka, pocjedn, cena, "
                    "doklad, skladid)"
                    " VALUES (:id, CURRENT_TIMESTAMP, 0, 0, 'karta 1', 1, 1, 10, 'DL1', 1)")
                    .bind("id", i)));
    }
    WorkerGroup group = workers();
    group.add(database.dataFolder(), QStringLiteral("10.0.0.1"),
              {QStringLiteral("delivery-cancels"), QStringLiteral("1"), QStringLiteral("25")});
    group.add(database.dataFolder(), QStringLiteral("10.0.0.2"),
              {QStringLiteral("delivery-cancels"), QStringLiteral("16"), QString::number(kItems)});
    QString error;
    ASSERT_TRUE(group.start(60000, &error)) << error.toStdString();
    ASSERT_TRUE(group.finish(300000, &error)) << error.toStdString();
    const PostingSummary summary = Summarise(group.postings());
    EXPECT_EQ(summary.failures, 0) << summary.failureMessages.join('\n').toStdString();
    EXPECT_EQ(summary.stockMovements, int(kLevel));
    // Each of the 50 attempts was cancelled, found short or found gone.
    EXPECT_EQ(summary.stockMovements + group.otherLines().size(), 50)
        << group.otherLines().join('\n').toStdString();

    Workstation check(database, QStringLiteral("10.0.0.9"));
    const double level = value(check.db(), Sql("SELECT stav FROM sklad WHERE id = 1")).toDouble();
    EXPECT_DOUBLE_EQ(level, 0);
    EXPECT_DOUBLE_EQ(
        value(check.db(), Sql("SELECT SUM(zmena) FROM pohyby WHERE sklad = 0 AND idsklad = 1")).toDouble(),
        level);
    EXPECT_EQ(value(check.db(), Sql("SELECT COUNT(*) FROM pohyby WHERE pohyb = 18")).toInt(), int(kLevel));
    EXPECT_EQ(value(check.db(), Sql("SELECT COUNT(*) FROM dodavky")).toInt(), kItems - int(kLevel));
    // No journal row starts below zero or takes the card below it.
    const auto rows =
        check.db().select(Sql("SELECT oldstav, zmena FROM pohyby WHERE idsklad = 1 ORDER BY id"));
    ASSERT_TRUE(rows);
    double expected = 0;
    for (const Row& row : *rows) {
        EXPECT_DOUBLE_EQ(row.value(0).toDouble(), expected);
        expected = row.value(0).toDouble() + row.value(1).toDouble();
        EXPECT_GE(expected, 0);
    }
}

}  // namespace
}  // namespace karmo::workstations
