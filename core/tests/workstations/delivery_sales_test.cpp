/*
 * Posts supplier deliveries in one thread while another sells single units from the same two
 * cards, then replays each card's journal. The replay begins with the opening row written during
 * the setup and carries level and purchase price from row to row. Its end result has to match what
 * the card itself holds. The threads only collect problems as texts, one list each, and the main
 * thread looks at them after both have been joined.
 */
#include <cmath>
#include <future>
#include <thread>

#include "core/routines/routines.h"
#include "core/routines/stock_movements.h"
#include "core/tests/workstations/workstation_fixture.h"
#include "stock/api.h"

namespace karmo::workstations {
namespace {

using karmo::testing::Workstation;

class DeliveriesOnSeveralWorkstations : public WorkstationTest {};

// One workstation posts supplier deliveries onto two cards while another sells from the same
// cards: every level stays what its journal adds up to, and each delivery averaged the purchase
// price over the level its own posting found, whatever the sales did meanwhile.
TEST_F(DeliveriesOnSeveralWorkstations, ADeliveryPostedWhileAnotherSellsKeepsLevelsAndAveragedPricesRight) {
    constexpr int kDeliveries = 12;
    constexpr int kSales = 40;  // per card
    // Covers all 40 sales of a card: even if every sale came before the first delivery, 60 units
    // would be left, so the outcome doesn't depend on the order.
    constexpr double kOpening = 100;
    const QStringList codes = {"W1", "W2"};
    QList<int> cards;
    {
        Workstation setup(database, QStringLiteral("10.0.0.9"));
        ASSERT_TRUE(setup.db().execute(Sql("UPDATE config SET Pohyby = 1")));
        ASSERT_TRUE(setup.db().execute(Sql("INSERT INTO dodavatele (ID, nazev) VALUES (11, 'Alfa Vet')")));
        for (const QString& code : codes) {
            const auto id = setup.db().insertReturningId(
                Sql("INSERT INTO sklad (nazev, koddod, dodavatel, stav, IsStav, cena, rabat, prodej, pocjedn)"
                    " VALUES (:nazev, :code, 11, :stav, 1, 10, 20, 12, 1) RETURNING id")
                    .bind("nazev", QStringLiteral("karta ") + code)
                    .bind("code", code)
                    .bind("stav", kOpening));
            ASSERT_TRUE(id);
            cards.append(int(*id));
            // The opening level needs a journal row of its own, because the replay starts from 0
            // and would otherwise find 100 units that no row explains.
            ASSERT_TRUE(
                setup.db().execute(Sql("INSERT INTO pohyby (sklad, idsklad, oldstav, zmena, cena, pohyb,"
                                       " odpisOK) VALUES (0, :id, 0, :zmena, 10, 0, 1)")
                                       .bind("id", cards.last())
                                       .bind("zmena", kOpening)));
        }
    }

    const QString folder = database.dataFolder();
    const DatabaseLogin login = database.login();
    std::promise<void> go;
    std::shared_future<void> started = go.get_future().share();
    QStringList deliveryProblems;
    QStringList saleProblems;
    std::thread deliveries([&] {
        try {
            Workstation ws(folder, login, QStringLiteral("10.0.0.1"));
            started.wait();
            for (int i = 0; i < kDeliveries; ++i) {
                QList<DeliveryLine> lines;
                for (const QString& code : codes) {
                    DeliveryLine line;
                    line.name = QStringLiteral("dodávka ") + code;
                    line.cardName = QStringLiteral("karta ") + code;
                    line.supplierCode = code;
                    line.unitsPerPackage = 5;
                    // Two packages of 5 units bring 10 units per delivery and card.
                    line.delivered = line.toLoad = 2;
                    // The unit price runs from 11 to 22. With prices that differ, an average that
                    // skipped a delivery or counted it over the wrong level shows up in the final
                    // price.
                    line.unitPrice = 11 + i;  // a price of its own for each delivery
                    line.packagePrice = 5 * line.unitPrice;
                    lines.append(line);
                }
                const DeliveryPostingResult result = PostDelivery(
                    ws.session(), {"sklad", 11, "Alfa Vet", QStringLiteral("D%1").arg(i)}, lines);
                // Both lines have to be posted, one for each card.
                if (result.posted != 2 || !result.stockFlagsRefreshed)
                    deliveryProblems.append(
                        QStringLiteral("delivery %1 posted %2").arg(i).arg(result.posted));
            }
            deliveryProblems += ws.ui().messageTexts();
        } catch (const std::exception& e) {
            deliveryProblems.append(QString::fromUtf8(e.what()));
        }
    });
    std::thread sales([&] {
        // Caught here because an exception leaving a thread's function ends the process.
        try {
            Workstation ws(folder, login, QStringLiteral("10.0.0.2"));
            started.wait();
            for (int i = 0; i < kSales; ++i) {
                for (int card : cards) {
                    StockMovement sale;
                    sale.relatedDate = ws.session().clock.now();
                    sale.itemName = QStringLiteral("prodej");
                    sale.kind = StockMovementKind::SalesSlip;
                    // Takes one unit from the card. The two cards take turns, so the sales meet
                    // the deliveries on both.
                    const auto posting = PostStockMovement(ws.session(), 0, card, {}, 1, 0, sale);
                    if (!posting || !posting->posted)
                        saleProblems.append(QStringLiteral("sale %1 of card %2").arg(i).arg(card));
                }
            }
            saleProblems += ws.ui().messageTexts();
        } catch (const std::exception& e) {
            saleProblems.append(QString::fromUtf8(e.what()));
        }
    });
    // The threads open their workstations first and wait for this, so that deliveries and sales
    // overlap.
    go.set_value();
    deliveries.join();
    sales.join();
    EXPECT_TRUE(deliveryProblems.isEmpty()) << deliveryProblems.join('\n').toStdString();
    EXPECT_TRUE(saleProblems.isEmpty()) << saleProblems.join('\n').toStdString();

    Workstation check(database, QStringLiteral("10.0.0.9"));
    for (int card : cards) {
        // Ordered by id, since the replay needs the rows in the order they were written.
        const auto journal = check.db().select(Sql("SELECT oldstav, zmena, cena, pohyb FROM pohyby WHERE "
                                                   "sklad = 0 AND idsklad = :id ORDER BY id")
                                                   .bind("id", card));
        ASSERT_TRUE(journal);
        // Each row starts where the one before it ended, and each delivery's price is the average
        // over the level that row found.
        double level = 0;
        // The purchase price the card was inserted with, before the first delivery is averaged in.
        double price = 10;
        int delivered = 0;
        for (const Row& row : *journal) {
            const double previous = row.value(0).toDouble();
            const double change = row.value(1).toDouble();
            // A posting that worked from an outdated level would record an old level that differs
            // from where the row before it ended.
            EXPECT_DOUBLE_EQ(previous, level) << "card " << card;
            if (row.value(3).toInt() == int(StockMovementKind::DeliveryImported)) {
                ++delivered;
                // If the first delivery finds 100 units at 10 and brings 10 at 11, the price is
                // 1110 / 110, rounded to 10.09. Had ten sales come first, it would be 1010 / 100,
                // which is 10.10. So the price depends on the level found, and the journal row has
                // to hold the very level the posting averaged over. The rounded price is carried
                // on, as the next delivery starts from it.
                price = RoundToHundredth((std::fabs(previous) * price + change * row.value(2).toDouble()) /
                                         (std::fabs(previous) + change));
            }
            level = previous + change;
        }
        EXPECT_EQ(delivered, kDeliveries);
        // 100 - 40 + 12 * 10 gives 180 units on each card, whatever the order of the postings.
        EXPECT_DOUBLE_EQ(level, kOpening - kSales + kDeliveries * 10);
        const auto stored =
            check.db().selectFirst(Sql("SELECT stav, cena FROM sklad WHERE id = :id").bind("id", card));
        ASSERT_TRUE(stored && *stored);
        EXPECT_DOUBLE_EQ((*stored)->value(0).toDouble(), level) << "card " << card;
        // Holds only if each delivery averaged over the level in its own journal row and started
        // from the price the delivery before it left.
        EXPECT_DOUBLE_EQ((*stored)->value(1).toDouble(), price) << "card " << card;
    }
    // One row for each delivery line: 12 deliveries of two lines make 24.
    EXPECT_EQ(value(check.db(), Sql("SELECT COUNT(*) FROM dodavky")).toInt(), kDeliveries * 2);
}

}  // namespace
}  // namespace karmo::workstations
