/*
 * Checks that goods arriving on a card below zero are added to its level unchanged, for six ways
 * of posting them. Each way is a pair of functions, one that posts and one that checks the
 * document left behind. The test runs every way from two opening levels, with negative stock
 * allowed and not allowed, which makes 24 cards, and compares level, IsStav and the last journal
 * entry. The posting must run before its document check, because the two share the source card and
 * the file through members of the fixture.
 */
#include <gtest/gtest.h>

#include <functional>

#include "core/routines/stock_movements.h"
#include "stock/deliveries/delivery_posting.h"
#include "stock/deliveries/stock_receipt.h"
#include "stock/deliveries/tests/delivery_test_support.h"
#include "stock/movements/store_transfer.h"
#include "stock/transfers/transfer_file.h"
#include "stock/transfers/transfer_load.h"
#include "stock/writeoffs/writeoffs.h"

namespace karmo {
namespace {

using stocktest::Movement;

// Cards below zero arise (negative stock switched off later, a card allowed to go negative once):
// goods that arrive on such a card are added to its level as they are, whether negative stock is
// allowed or not, and the journal keeps the change applied.
class GoodsOntoNegativeStockTest : public deliverytest::DeliveryTest {
  protected:
    // One way goods arrive on a card of store 0: it posts `units` onto `card` (one unit a package)
    // and checks the document line it wrote.
    struct Posting {
        const char* what;
        // Kind of the journal entry that the posting must leave as the card's last one.
        int kind;
        std::function<void(int card, double units)> post;
        std::function<void(int card, double units)> documentLine;
    };

    QList<Posting> postings() {
        return {
            {"receipt", 2,
             [this](int card, double units) {
                 StockReceipt r;
                 r.packages = units;
                 r.packagePrice = 10;
                 r.deliveryDate = QDate(2026, 3, 14);
                 r.document = QStringLiteral("DL-7");
                 EXPECT_EQ(PostStockReceipt(s, "sklad", card, r).outcome, ReceiptOutcome::Posted);
             },
             [this](int card, double units) { expectDeliveryLogged(card, units); }},
            {"delivery", 1,
             [this](int card, double units) {
                 // The line carries the card's own supplier code, by which PostDelivery is to find
                 // the card; postedCardId shows that it took this one.
                 QList<DeliveryLine> lines{
                     deliverytest::PostingLine("Dodaný", cardValue(card, "koddod").toString(), units, 1, 10)};
                 EXPECT_EQ(PostDelivery(s, target(), lines).posted, 1);
                 EXPECT_EQ(lines[0].postedCardId, card);
             },
             [this](int card, double units) { expectDeliveryLogged(card, units); }},
            {"delivery of a new batch onto the exhausted card", 1,
             [this](int card, double units) {
                 // The option is on for this posting only and goes back to 0 afterwards, so the
                 // later ways run without it. The card holds batch B1 and the line brings NOVA:
                 // the goods must still go onto the same card, which takes over the new batch.
                 setOption("SledovatSarze", 1);
                 DeliveryLine line =
                     deliverytest::PostingLine("Dodaný", cardValue(card, "koddod").toString(), units, 1, 10);
                 line.batch = QStringLiteral("NOVA");
                 QList<DeliveryLine> lines{line};
                 EXPECT_EQ(PostDelivery(s, target(), lines).posted, 1);
                 setOption("SledovatSarze", 0);
                 EXPECT_EQ(lines[0].postedCardId, card);
                 EXPECT_EQ(cardValue(card, "sarze").toString(), "NOVA");
             },
             [this](int card, double units) { expectDeliveryLogged(card, units); }},
            {"transfer in from another store", 17,
             [this](int card, double units) {
                 // The same goods in store 1, where they are held.
                 const auto copied = db().execute(
                     Sql("INSERT INTO sklad1 (kateg, nazev, baleni, DruhLeku, skupina, dodavatel, exp, ean, "
                         "stav,"
                         " cena, dph, rabat, prodej, minstav, ochrana, koddod, sarze, pocjedn, minobjed, "
                         "IsStav,"
                         " FixniCena, MinusOdpis, davkovani, klasid) SELECT kateg, nazev, baleni, DruhLeku,"
                         " skupina, dodavatel, exp, ean, 10, cena, dph, rabat, prodej, minstav, ochrana, "
                         "koddod,"
                         " sarze, pocjedn, minobjed, 1, FixniCena, MinusOdpis, davkovani, klasid FROM sklad"
                         " WHERE id = :id")
                         .bind("id", card));
                 // ASSERT_TRUE leaves only this function, not the test, so the loop's own checks
                 // still run after a failure here. The copy starts with a level of 10, enough for
                 // the 1 or 5 units that move.
                 ASSERT_TRUE(copied && *copied == 1);
                 // The copy has just been inserted, so the highest id in sklad1 is taken as its
                 // id. The document check reads it from source_ later.
                 source_ = value("SELECT MAX(id) FROM sklad1").toInt();
                 const StoreTransfer moved = TransferToStore(s, "sklad1", source_, "sklad", units);
                 EXPECT_EQ(moved.outcome, StoreTransferOutcome::Transferred);
                 EXPECT_EQ(moved.targetCardId, card);
                 EXPECT_FALSE(moved.newCard);
             },
             [this](int, double units) {
                 // The other side of the transfer: the source gave what the target received.
                 EXPECT_DOUBLE_EQ(cardValue(source_, "stav", "sklad1").toDouble(), 10 - units);
                 // With 5 units moved, the source falls from 10 to 5 and its own journal ends with
                 // kind 16 and a change of -5, the counterpart of the +5 under kind 17 on the
                 // target.
                 EXPECT_EQ(movements(source_, 1).last().kind, 16);
                 EXPECT_DOUBLE_EQ(movements(source_, 1).last().change, -units);
             }},
            {"write-off returned", 15,
             [this](int card, double units) {
                 // The row is written directly, so the card's level is not lowered for it first:
                 // returning it must add exactly `units` to the level the case began with.
                 const auto id = db().insertReturningId(
                     Sql("INSERT INTO odpisy (datum, odpis, duvod, sklad, skladid, nazev, stav)"
                         " VALUES (:datum, :odpis, 'rozbité', 0, :id, :nazev, 0) RETURNING id")
                         .bind("datum", QDateTime(QDate(2026, 3, 1), QTime(9, 0)))
                         .bind("odpis", units)
                         .bind("id", card)
                         .bind("nazev", cardValue(card, "nazev")));
                 ASSERT_TRUE(id);
                 EXPECT_EQ(ReturnWriteOff(s, int(*id)), WriteOffReturn::Returned);
             },
             [this](int card, double) {
                 // Returning removes the write-off itself, so no row for the card may be left.
                 EXPECT_EQ(value("SELECT COUNT(*) FROM odpisy WHERE skladid = :id", card).toInt(), 0);
             }},
            {"transfer file from an outside store", 19,
             [this](int card, double units) {
                 StockTransferRow row;
                 row.id = 1;
                 // A fixed id, not taken from the card: PairTransferRows has to arrive at `card`
                 // by the other fields of the row.
                 row.cardId = 900;
                 row.name = cardValue(card, "nazev").toString();
                 row.supplier = 11;
                 row.supplierCode = cardValue(card, "koddod").toString();
                 row.amount = row.delivered = units;
                 row.unitsPerPackage = 1;
                 row.price = 10;
                 row.expiry = QDate(2027, 6, 30);
                 // The card id in the name gives each case a file of its own.
                 file_ = t.home() + QStringLiteral("/P%1.db").arg(card);
                 QString error;
                 ASSERT_TRUE(WriteStockTransferFile(file_, {row}, &error)) << error.toStdString();
                 const auto rows = ReadStockTransferFile(file_, &error);
                 ASSERT_TRUE(rows) << error.toStdString();
                 const auto entries = PairTransferRows(s, *rows, "sklad");
                 ASSERT_TRUE(entries && entries->size() == 1);
                 EXPECT_EQ((*entries)[0].pairedCard, card);
                 const TransferLoad load =
                     LoadPairedTransferRows(s, file_, *entries, "sklad", s.clock.now());
                 EXPECT_EQ(load.outcome, TransferLoad::Outcome::Loaded) << load.message.toStdString();
             },
             [this](int, double) {
                 QString error;
                 const auto rows = ReadStockTransferFile(file_, &error);
                 ASSERT_TRUE(rows && rows->size() == 1) << error.toStdString();
                 // Loading also changes the file: the row stays, but its amount falls from `units`
                 // to 0.
                 EXPECT_EQ((*rows)[0].amount, 0);
             }},
        };
    }

    void expectDeliveryLogged(int card, double units) {
        const Rows logged = rows("SELECT dodavka, sklad FROM dodavky WHERE skladid = :id", card);
        // One row exactly: each case has a card of its own, and its opening level is posted as a
        // correction, not as a delivery.
        ASSERT_EQ(logged.size(), 1);
        EXPECT_DOUBLE_EQ(logged[0].value(0).toDouble(), units);
        EXPECT_EQ(logged[0].value(1).toInt(), 0);
    }

    // Id in store 1 of the card the transfer took goods from; it means something only after that
    // way's `post` has run.
    int source_ = 0;
    QString file_;
};

TEST_F(GoodsOntoNegativeStockTest, GoodsThatArriveAreAddedToACardBelowZeroAsTheyAre) {
    struct Case {
        double level;
        double units;
    };
    // Goods that leave the card below zero (1 onto -4 was posted as 0), and goods that take it from
    // below zero to above it.
    const Case cases[] = {{-4, 1}, {-2, 5}};
    int n = 0;
    for (const bool allowed : {false, true}) {
        s.Settings.AllowNegativeStock = allowed;
        for (const Posting& p : postings()) {
            for (const Case& c : cases) {
                SCOPED_TRACE(QStringLiteral("%1, %2 onto %3, negative stock %4")
                                 .arg(p.what)
                                 .arg(c.units)
                                 .arg(c.level)
                                 .arg(allowed ? "allowed" : "not allowed")
                                 .toStdString());
                // A card of its own code, so that a delivery finds it and nothing else.
                const QString code = QStringLiteral("C%1").arg(++n);
                const int card = deliveryCard({.name = QStringLiteral("Karta %1").arg(n),
                                               .stock = 0,
                                               .price = 10,
                                               .supplierCode = code,
                                               .batch = "B1"});
                // Below zero as a card gets there: taken while the practice allowed it.
                s.Settings.AllowNegativeStock = true;
                StockMovement opening;
                opening.itemName = QStringLiteral("Karta %1").arg(n);
                opening.kind = StockMovementKind::CardCorrected;
                // The amount is what leaves the card, so a level of -4 is posted as 4 units off a
                // card that starts at 0. Posting it, instead of writing the column, gives the
                // journal an opening entry, and the arrival's entry must then show -4 as its
                // previous level.
                ASSERT_TRUE(PostStockMovement(s, 0, card, {}, -c.level, 0, opening));
                // Back to the setting under test before the goods arrive.
                s.Settings.AllowNegativeStock = allowed;

                p.post(card, c.units);
                EXPECT_DOUBLE_EQ(cardValue(card, "stav").toDouble(), c.level + c.units);
                // From -4, 1 unit gives -3 and IsStav 0; from -2, 5 units give 3 and IsStav 1.
                EXPECT_EQ(cardValue(card, "IsStav").toInt(), c.level + c.units > 0 ? 1 : 0);
                const Movement last = movements(card).last();
                EXPECT_EQ(last.kind, p.kind);
                EXPECT_DOUBLE_EQ(last.previous, c.level);
                EXPECT_DOUBLE_EQ(last.change, c.units);
                expectLevelMatchesJournal(card);
                p.documentLine(card, c.units);
            }
        }
    }
    // Checked once after all the cases: none of the postings may have shown a message.
    EXPECT_TRUE(ui().messages.isEmpty()) << ui().messageTexts().join('\n').toStdString();
}

}  // namespace
}  // namespace karmo
