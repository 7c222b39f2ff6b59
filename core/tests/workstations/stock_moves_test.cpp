#include <tuple>
#include <utility>

#include "core/tests/workstations/workstation_fixture.h"

namespace karmo::workstations {
namespace {

using karmo::testing::Workstation;

class StockMovesOnSeveralWorkstations : public WorkstationTest {
  protected:
    // Card 1 of store 0 and the same goods as card 1 of store 1, each with its level journalled,
    // and `writeOffs` write-offs of card 1 of store 0 of `quantity` each.
    void prepare(double level0, double level1, int writeOffs, double quantity) {
        Workstation setup(database, QStringLiteral("10.0.0.9"));
        ASSERT_TRUE(setup.db().execute(Sql("UPDATE config SET Pohyby = 31")));
        for (const auto& [table, store, level] :
             {std::tuple{"sklad", 0, level0}, std::tuple{"sklad1", 1, level1}}) {
            ASSERT_TRUE(setup.db().execute(
                Sql(QStringLiteral(
                        "INSERT INTO %1 (id, nazev, stav, IsStav, cena, rabat, prodej, pocjedn, dodavatel,"
                        " sarze) VALUES (1, 'karta 1', :stav, 1, 10, 20, 12, 1, 0, 'S1')")
                        .arg(QLatin1String(table)))
                    .bind("stav", level)));
            ASSERT_TRUE(
                setup.db().execute(Sql("INSERT INTO pohyby (sklad, idsklad, oldstav, zmena, pohyb, odpisOK)"
                                       " VALUES (:sklad, 1, 0, :zmena, 0, 1)")
                                       .bind("sklad", store)
                                       .bind("zmena", level)));
        }
        for (int i = 0; i < writeOffs; ++i)
            ASSERT_TRUE(
                setup.db().execute(Sql("INSERT INTO odpisy (id, datum, nazev, odpis, cena, sklad, skladid)"
                                       " VALUES (:id, CURRENT_TIMESTAMP, 'karta 1', :odpis, 10, 0, 1)")
                                       .bind("id", i + 1)
                                       .bind("odpis", quantity)));
    }

    // The level of card 1 of the store, and what its journal adds up to.
    std::pair<double, double> levelAndJournal(Workstation& check, const char* table, int store) {
        return {value(check.db(),
                      Sql(QStringLiteral("SELECT stav FROM %1 WHERE id = 1").arg(QLatin1String(table))))
                    .toDouble(),
                value(check.db(),
                      Sql("SELECT SUM(zmena) FROM pohyby WHERE sklad = :s AND idsklad = 1").bind("s", store))
                    .toDouble()};
    }
};

// Transfers from store 0 to store 1 and write-offs returned onto the card of store 0 while two
// other workstations sell from the cards of both stores: every posting starts from the level the
// others left, so each card's level is what its journal adds up to.
TEST_F(StockMovesOnSeveralWorkstations, TransfersAndReturnsWhileOthersSellKeepEveryLevelEqualToItsJournal) {
    constexpr int kTransfers = 20;
    constexpr int kReturns = 20;
    constexpr int kSales = 40;
    prepare(200, 50, kReturns, 0.5);
    WorkerGroup group = workers();
    group.add(database.dataFolder(), QStringLiteral("10.0.0.1"),
              {QStringLiteral("transfers"), QString::number(kTransfers), QStringLiteral("0"),
               QStringLiteral("1"), QStringLiteral("1")});
    group.add(database.dataFolder(), QStringLiteral("10.0.0.2"),
              {QStringLiteral("writeoff-returns"), QStringLiteral("1"), QString::number(kReturns)});
    for (int store : {0, 1})
        group.add(
            database.dataFolder(), QStringLiteral("10.0.0.%1").arg(3 + store),
            {QStringLiteral("sales"), QString::number(kSales), QString::number(store), QStringLiteral("1")});
    QString error;
    ASSERT_TRUE(group.start(60000, &error)) << error.toStdString();
    ASSERT_TRUE(group.finish(300000, &error)) << error.toStdString();
    EXPECT_TRUE(group.otherLines().isEmpty()) << group.otherLines().join('\n').toStdString();
    const PostingSummary summary = Summarise(group.postings());
    EXPECT_EQ(summary.failures, 0) << summary.failureMessages.join('\n').toStdString();
    EXPECT_EQ(summary.stockMovements, kTransfers + kReturns + 2 * kSales);

    Workstation check(database, QStringLiteral("10.0.0.9"));
    const auto [level0, journal0] = levelAndJournal(check, "sklad", 0);
    const auto [level1, journal1] = levelAndJournal(check, "sklad1", 1);
    EXPECT_DOUBLE_EQ(level0, 200 - kTransfers + 0.5 * kReturns - kSales);
    EXPECT_DOUBLE_EQ(level0, journal0);
    EXPECT_DOUBLE_EQ(level1, 50 + kTransfers - kSales);
    EXPECT_DOUBLE_EQ(level1, journal1);
    // The card of store 1 received every transfer; no write-off is left.
    EXPECT_EQ(value(check.db(), Sql("SELECT COUNT(*) FROM sklad1")).toInt(), 1);
    EXPECT_EQ(value(check.db(), Sql("SELECT COUNT(*) FROM odpisy")).toInt(), 0);
    // Each journal row starts where the one before it on the same card ended.
    for (int store : {0, 1}) {
        const auto rows = check.db().select(
            Sql("SELECT oldstav, zmena FROM pohyby WHERE sklad = :s AND idsklad = 1 ORDER BY id")
                .bind("s", store));
        ASSERT_TRUE(rows);
        double expected = 0;
        for (const Row& row : *rows) {
            EXPECT_DOUBLE_EQ(row.value(0).toDouble(), expected) << "store " << store;
            expected = row.value(0).toDouble() + row.value(1).toDouble();
        }
    }
}

// Two workstations return the same write-offs at the same time: each is returned once.
TEST_F(StockMovesOnSeveralWorkstations, AWriteOffReturnedFromTwoWorkstationsIsReturnedOnce) {
    constexpr int kWriteOffs = 15;
    prepare(10, 0, kWriteOffs, 1);
    WorkerGroup group = workers();
    for (int i = 0; i < 2; ++i)
        group.add(database.dataFolder(), QStringLiteral("10.0.0.%1").arg(i + 1),
                  {QStringLiteral("writeoff-returns"), QStringLiteral("1"), QString::number(kWriteOffs)});
    QString error;
    ASSERT_TRUE(group.start(60000, &error)) << error.toStdString();
    ASSERT_TRUE(group.finish(300000, &error)) << error.toStdString();
    const PostingSummary summary = Summarise(group.postings());
    EXPECT_EQ(summary.failures, 0) << summary.failureMessages.join('\n').toStdString();
    EXPECT_EQ(summary.stockMovements, kWriteOffs);
    EXPECT_EQ(group.otherLines().size(), kWriteOffs) << group.otherLines().join('\n').toStdString();

    Workstation check(database, QStringLiteral("10.0.0.9"));
    const auto [level, journal] = levelAndJournal(check, "sklad", 0);
    EXPECT_DOUBLE_EQ(level, 10 + kWriteOffs);
    EXPECT_DOUBLE_EQ(level, journal);
    EXPECT_EQ(value(check.db(), Sql("SELECT COUNT(*) FROM pohyby WHERE pohyb = 15")).toInt(), kWriteOffs);
    EXPECT_EQ(value(check.db(), Sql("SELECT COUNT(*) FROM odpisy")).toInt(), 0);
}

}  // namespace
}  // namespace karmo::workstations
