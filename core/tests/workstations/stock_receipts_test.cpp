/*
 * Runs one process that books receipts and three that sell, all on a single stock card, then
 * checks the workers' reports against the database. The set-up writes the card together with an
 * opening journal row of the same size, so level and journal agree before the first posting. The
 * check then replays the journal in id order and recomputes each averaged price from the level
 * stored in the receipt's own row. That makes the expected prices hold for whatever order the
 * processes interleaved in.
 */
#include <cmath>

#include "core/routines/routines.h"
#include "core/tests/workstations/workstation_fixture.h"

namespace karmo::workstations {
namespace {

using karmo::testing::Workstation;

class ReceiptsOnSeveralWorkstations : public WorkstationTest {};

// Receipts booked onto a card while other workstations sell from it: every posting finds the
// level the others left, so the level equals its journal, and each receipt averages its price
// over the level its own posting found.
TEST_F(ReceiptsOnSeveralWorkstations, ReceiptsBookedWhileOthersSellKeepTheLevelAndAverageFromTheLevelFound) {
    constexpr int kReceipts = 20;
    constexpr int kSales = 40;
    constexpr int kSellers = 3;
    constexpr double kInitialLevel = 200;
    constexpr double kInitialPrice = 10;
    constexpr int kUnitsPerPackage = 4;
    {
        Workstation setup(database, QStringLiteral("10.0.0.9"));
        ASSERT_TRUE(setup.db().execute(Sql("UPDATE config SET Pohyby = 1")));
        ASSERT_TRUE(setup.db().execute(Sql("INSERT INTO sklad (id, nazev, stav, IsStav, cena, rabat, prodej, "
                                           "pocjedn, FixniCena, dodavatel)"
                                           " VALUES (1, 'karta 1', :stav, 1, :cena, 20, 12, :n, 0, 0)")
                                           .bind("stav", kInitialLevel)
                                           .bind("cena", kInitialPrice)
                                           .bind("n", kUnitsPerPackage)));
        // Without this opening row the journal would sum to 200 less than the card's level. Its
        // oldstav of 0 is also where the replay below starts.
        ASSERT_TRUE(
            setup.db().execute(Sql("INSERT INTO pohyby (sklad, idsklad, oldstav, zmena, pohyb, odpisOK) "
                                   "VALUES (0, 1, 0, :zmena, 0, 1)")
                                   .bind("zmena", kInitialLevel)));
    }
    WorkerGroup group = workers();
    group.add(database.dataFolder(), QStringLiteral("10.0.0.1"),
              {QStringLiteral("receipts"), QString::number(kReceipts), QStringLiteral("1")});
    for (int i = 0; i < kSellers; ++i)
        group.add(
            database.dataFolder(), QStringLiteral("10.0.0.%1").arg(i + 2),
            {QStringLiteral("sales"), QString::number(kSales), QStringLiteral("0"), QStringLiteral("1")});
    QString error;
    ASSERT_TRUE(group.start(60000, &error)) << error.toStdString();
    ASSERT_TRUE(group.finish(300000, &error)) << error.toStdString();
    EXPECT_TRUE(group.otherLines().isEmpty()) << group.otherLines().join('\n').toStdString();
    const PostingSummary summary = Summarise(group.postings());
    EXPECT_EQ(summary.failures, 0) << summary.failureMessages.join('\n').toStdString();
    // One movement is expected per receipt and per sale: 20 + 3 * 40 = 140.
    EXPECT_EQ(summary.stockMovements, kReceipts + kSellers * kSales);

    Workstation check(database, QStringLiteral("10.0.0.9"));
    const auto card = check.db().selectFirst(Sql("SELECT stav, cena FROM sklad WHERE id = 1"));
    ASSERT_TRUE(card && *card);
    const double level = (*card)->value(0).toDouble();
    // The level is checked twice, against the change the workers reported and against the
    // journal's sum, so a posting lost on either side shows up.
    EXPECT_DOUBLE_EQ(level, kInitialLevel + summary.appliedChange);
    EXPECT_DOUBLE_EQ(
        level,
        value(check.db(), Sql("SELECT SUM(zmena) FROM pohyby WHERE sklad = 0 AND idsklad = 1")).toDouble());

    // The journal in the order the card was posted: each row starts where the one before ended,
    // and each receipt's price is the average over the level its row found.
    const auto journal = check.db().select(
        Sql("SELECT pohyb, oldstav, zmena, cena FROM pohyby WHERE sklad = 0 AND idsklad = 1 ORDER BY id"));
    // Deliveries are paired with journal rows by position, so both id orders must agree; a single
    // worker books the receipts.
    const auto received = check.db().select(
        Sql("SELECT dodavka, cena FROM dodavky WHERE skladid = 1 AND sklad = 0 ORDER BY id"));
    ASSERT_TRUE(journal && received);
    ASSERT_EQ(received->size(), kReceipts);
    double expectedLevel = 0;
    double price = kInitialPrice;
    int receipt = 0;
    for (const Row& row : *journal) {
        EXPECT_DOUBLE_EQ(row.value(1).toDouble(), expectedLevel);
        expectedLevel = row.value(1).toDouble() + row.value(2).toDouble();
        // The opening row and the sales move the level but leave the average price alone; rows
        // with pohyb 2 are the receipts.
        if (row.value(0).toInt() != 2)
            continue;
        // Stops the test before the index below could run past the list.
        ASSERT_LT(receipt, received->size());
        const double packages = (*received)[receipt].value(0).toDouble();
        const double packagePrice = (*received)[receipt].value(1).toDouble();
        ++receipt;
        const double held = std::abs(row.value(1).toDouble());
        // The delivery's price is per package while the level is in units, hence packages above
        // the line and packages * 4 below it. With 200 units held at 10 and 2 packages at 60 the
        // result is (2000 + 120) / 208, rounded to 10.19. The rounded price is carried into the
        // next receipt, so rounding only at the end would drift from the journal.
        price =
            RoundToHundredth((held * price + packagePrice * packages) / (packages * kUnitsPerPackage + held));
        EXPECT_DOUBLE_EQ(row.value(3).toDouble(), price) << "receipt " << receipt;
        EXPECT_DOUBLE_EQ(row.value(2).toDouble(), packages * kUnitsPerPackage);
    }
    // A receipt without a journal row would otherwise go unnoticed, since the loop checks just the
    // rows it meets.
    EXPECT_EQ(receipt, kReceipts);
    EXPECT_DOUBLE_EQ(expectedLevel, level);
    EXPECT_DOUBLE_EQ((*card)->value(1).toDouble(), price);
}

}  // namespace
}  // namespace karmo::workstations
