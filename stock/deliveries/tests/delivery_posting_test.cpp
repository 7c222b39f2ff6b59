/*
 * Posts delivery lines to the stock and checks what each table holds afterwards: the card, the log
 * in dodavky and the movement journal. PostDelivery works through a list that the caller keeps,
 * and writes back into the lines the card used and what is still to load, so the same list can be
 * posted again. A line is written as a whole or not at all, and one that fails does not stop those
 * after it. Most tests also compare the card's level with its journal, since a posting has to
 * change both together.
 */
#include <gtest/gtest.h>

#include "stock/deliveries/tests/delivery_test_support.h"

namespace karmo {
namespace {

using deliverytest::PostingLine;
using stocktest::Movement;

class DeliveryPostingTest : public deliverytest::DeliveryTest {
  protected:
    // The named columns of a card, joined by "|".
    QString postedCard(int id, const QString& columns, const QString& table = QStringLiteral("sklad")) {
        // The column list and the table name are put into the statement as text, because a bound
        // parameter can stand for a value but not for a name.
        const auto row = db().selectFirst(
            Sql(QStringLiteral("SELECT %1 FROM %2 WHERE id = :id").arg(columns, table)).bind("id", id));
        // The outer optional is empty when the query failed and the inner one when there is no
        // such row; both read as "(none)", so a comparison fails instead of reading through
        // nothing.
        if (!row || !*row)
            return QStringLiteral("(none)");
        QStringList values;
        for (int i = 0; i < (*row)->count(); ++i) {
            const QVariant v = (*row)->value(i);
            values.append(v.typeId() == QMetaType::QDate || v.typeId() == QMetaType::QDateTime
                              ? v.toDate().toString("d.M.yyyy")
                              : v.toString());
        }
        return values.join(u'|');
    }

    QStringList deliveryLog(const QString& code) {
        QStringList rows;
        // Ordering by id lists the rows as they were posted. The formatting below goes by
        // position, 0 for the time and 5 for the expiry, so it has to change with this column
        // list.
        const auto logged =
            db().select(Sql("SELECT datum, sklad, dodavatel, koddod, nazev, exp, sarze, dodavka, cena,"
                            " cenasdph, dph, baleni, doklad, skladid, pocjedn FROM dodavky"
                            " WHERE koddod = :code ORDER BY id")
                            .bind("code", code));
        for (const Row& r : logged.value_or(Rows())) {
            QStringList values;
            for (int i = 0; i < r.count(); ++i)
                values.append(i == 0   ? r.value(i).toDateTime().toString("d.M.yyyy hh:mm:ss")
                              : i == 5 ? r.value(i).toDate().toString("d.M.yyyy")
                                       : r.value(i).toString());
            rows.append(values.join(u'|'));
        }
        return rows;
    }
};

TEST_F(DeliveryPostingTest, ALineWithoutACardCreatesOneWithItsLogRowAndMovement) {
    // The rebate for new cards: the unit price 50 / 5 = 10 plus 20 % gives the sale price 12
    // expected below.
    s.Settings.DrugRebate = 20;
    t.clock().set(QDateTime(QDate(2026, 3, 15), QTime(10, 30, 0, 750)));
    DeliveryLine line = PostingLine("Nový lék", "N1", 2, 5, 50);
    line.package = "5 amp";
    line.batch = "S9";
    line.expiry = QDate(2027, 6, 30);
    line.ean = "8593333333333";
    line.withdrawal = 4;
    QList<DeliveryLine> lines{line};

    const DeliveryPostingResult result = PostDelivery(s, target("DL1"), lines);
    EXPECT_EQ(result.posted, 1);
    EXPECT_EQ(result.failed, 0);
    EXPECT_TRUE(result.stockFlagsRefreshed);
    // The posting writes the new card's id back into the caller's line, which is how the card is
    // found here.
    const int id = lines[0].postedCardId;
    ASSERT_GT(id, 0);
    // The level is 2 packages of 5 units, the card price is that of one unit, and IsStav is 1
    // because the card now has stock.
    EXPECT_EQ(
        postedCard(id,
                   "nazev, baleni, DruhLeku, dodavatel, exp, ean, pocjedn, stav, cena, dph, rabat, prodej,"
                   " ochrana, koddod, sarze, minobjed, FixniCena, IsStav"),
        "Nový lék|5 amp|1|11|30.6.2027|8593333333333|5|10|10|21|20|12|4|N1|S9|1|0|1");
    // The log counts in packages where the card counts in units: 2 packages at 50, or 60.5 with
    // VAT, with the units per package last and the card's id before them.
    EXPECT_EQ(deliveryLog("N1"),
              QStringList{QStringLiteral(
                              "15.3.2026 10:30:00|0|11|N1|Nový lék|30.6.2027|S9|2|50|60.5|21|5 amp|DL1|%1|5")
                              .arg(id)});
    EXPECT_EQ(movements(id), QList<Movement>({{1, "Nový lék", 0, 10, "Alfa Vet"}}));
    // Nothing is left to load, and the line's stock is brought up to date: 10 units in packages of
    // 5 are 2.
    EXPECT_EQ(std::make_tuple(lines[0].delivered, lines[0].toLoad, lines[0].stockPackages),
              std::make_tuple(0.0, 0.0, 2.0));
    expectLevelMatchesJournal(id);

    // The same note of the supplier asks before it is loaded again.
    const auto loaded = FindLoadedDelivery(db(), 11, "DL1");
    // The outer optional tells that the query ran, the inner one that a delivery was found; the
    // text below needs both.
    ASSERT_TRUE(loaded && *loaded);
    EXPECT_EQ(LoadedDeliveryQuestion("DL1", **loaded),
              "Dodávka DL1 již byla (příp. jen částečně) načtena 15.03.2026 10:30:00 na sklad 0\r\nChcete "
              "pokračovat?");
    // Suppliers number their notes independently, so DL1 of supplier 12 must not count as loaded.
    const auto otherSupplier = FindLoadedDelivery(db(), 12, "DL1");
    ASSERT_TRUE(otherSupplier);
    EXPECT_FALSE(*otherSupplier);
}

// A line's packages go onto the card it names or onto none: a card gone meanwhile fails the line,
// and no other card (one without a name, say) takes them.
TEST_F(DeliveryPostingTest, ALinesMovementGoesOntoItsOwnCardOrFails) {
    // The card with an empty name is the decoy: a fallback that searched by name or took a blank
    // card could end here.
    const int blank = card({.name = QString(""), .stock = 4});
    const int own = card({.name = "Obvaz", .stock = 1});
    const DeliveryLine line = PostingLine("Obvaz", "O1", 2, 1, 10);
    std::optional<StockPosting> posting;
    // The movement is written within the caller's transaction, and the returned bool decides
    // between commit and rollback. The level goes from 1 to 3.
    EXPECT_TRUE(db().transaction([&] {
        posting = WriteDeliveryMovement(s, s.clock.now(), own, line, 0, "Alfa Vet");
        return posting.has_value();
    }));
    ASSERT_TRUE(posting);
    EXPECT_EQ(posting->cardId, own);
    EXPECT_DOUBLE_EQ(cardValue(own, "stav").toDouble(), 3);

    // Larger than both ids, so it belongs to neither card.
    const int gone = own + blank + 100;
    EXPECT_FALSE(db().transaction([&] {
        posting = WriteDeliveryMovement(s, s.clock.now(), gone, line, 0, "Alfa Vet");
        return posting.has_value();
    }));
    EXPECT_FALSE(posting);
    // The unnamed card still holds its 4 units, so the lost card's packages did not end up there.
    EXPECT_DOUBLE_EQ(cardValue(blank, "stav").toDouble(), 4);
}

TEST_F(DeliveryPostingTest, ACardsPriceIsAveragedOverTheLevelThePostingFound) {
    struct Case {
        testing::NewStockCard card;
        QString bonus;
        int units;
        double packages;
        double packagePrice;
        QString after;  // stav, cena, prodej, rabat, pocjedn
        Movement movement;
    };
    // The new price weighs the stock found against the units delivered, as in the last case: (5 x
    // 10 + 5 x 20) / 10 = 15, and with 10 % the sale price 16.5. A negative level weighs by its
    // size, so -4 counts as 4 and the divisor is not zero. With the bonus "A" the delivered 400 /
    // 10 = 40 is ignored and 10 stays. The fixed sale price 30 over the new price 20 gives the
    // rebate 50.
    const Case cases[] = {
        // Stock -4 at 10 and 4 units at 30: (4 x 10 + 4 x 30) / 8.
        {{.name = "Záporná",
          .stock = -4,
          .price = 10,
          .markup = 25,
          .salePrice = 12.5,
          .supplierCode = "C1",
          .mayGoNegative = true},
         "n",
         2,
         2,
         60,
         "0|20|25|25|2",
         {1, "Záporná", -4, 4, "Alfa Vet"}},
        // "a" keeps the card's price for the delivered units.
        {{.name = "Bonusová", .stock = 10, .price = 10, .markup = 20, .salePrice = 12, .supplierCode = "C2"},
         "A",
         10,
         1,
         400,
         "20|10|12|20|10",
         {1, "Bonusová", 10, 10, "Alfa Vet"}},
        // A fixed sale price stays; the rebate follows it.
        {{.name = "Pevná",
          .price = 10,
          .markup = 50,
          .salePrice = 30,
          .supplierCode = "C3",
          .fixedPrice = true},
         "n",
         5,
         2,
         100,
         "10|20|30|50|5",
         {1, "Pevná", 0, 10, "Alfa Vet"}},
        {{.name = "Běžná", .stock = 5, .price = 10, .markup = 10, .salePrice = 11, .supplierCode = "C4"},
         "n",
         5,
         1,
         100,
         "10|15|16.5|10|5",
         {1, "Běžná", 5, 5, "Alfa Vet"}},
    };
    for (const Case& c : cases) {
        const int id = deliveryCard(c.card);
        // The delivered name differs from the card's, so the checks below can tell which of the
        // two ends up on the card and in the journal.
        DeliveryLine line = PostingLine("Dodaný název", c.card.supplierCode, c.packages, c.units,
                                        c.packagePrice, c.card.name);
        line.bonus = c.bonus;
        line.batch = "NOVA";
        line.expiry = QDate(2028, 1, 31);
        QList<DeliveryLine> lines{line};
        EXPECT_EQ(PostDelivery(s, target(), lines).posted, 1);
        EXPECT_EQ(lines[0].postedCardId, id);
        EXPECT_EQ(postedCard(id, "stav, cena, prodej, rabat, pocjedn"), c.after) << c.card.name.toStdString();
        // The card keeps its name and takes the batch and expiry.
        EXPECT_EQ(postedCard(id, "nazev, sarze, exp"), c.card.name + "|NOVA|31.1.2028");
        EXPECT_EQ(movements(id).last(), c.movement);
        expectLevelMatchesJournal(id);
    }
}

TEST_F(DeliveryPostingTest, WithBatchesTrackedANewBatchGoesOntoAnExhaustedCardElseOntoACopyOfTheLast) {
    setOption("SledovatSarze", 1);
    // Onto the exhausted card: the delivery is added to its negative level.
    const int full =
        deliveryCard({.name = "X plná", .stock = 5, .price = 10, .supplierCode = "X", .batch = "B1"});
    const int exhausted = deliveryCard({.name = "X prázdná",
                                        .stock = -2,
                                        .price = 8,
                                        .markup = 25,
                                        .supplierCode = "X",
                                        .batch = "B2",
                                        .mayGoNegative = true},
                                       2);
    // Three packages of 2 units at 30 bring 6 units at 15, and no card has batch B9 for this code.
    DeliveryLine onto = PostingLine("X", "X", 3, 2, 30);
    onto.batch = "B9";
    onto.expiry = QDate(2027, 9, 30);
    // A copy of the last card when every card still has stock; "a" keeps its price.
    const int first = deliveryCard({.name = "Y první", .stock = 5, .supplierCode = "Y", .batch = "B1"});
    const int last = deliveryCard({.name = "Y poslední",
                                   .package = "10 ml",
                                   .drugKind = "2",
                                   .stock = 3,
                                   .price = 8,
                                   .markup = 25,
                                   .salePrice = 10,
                                   .supplierCode = "Y",
                                   .batch = "B2"});
    // Both cards of this code have stock and neither has batch B9, so a new card has to be made.
    DeliveryLine copied = PostingLine("Y", "Y", 2, 1, 12);
    copied.batch = "B9";
    copied.bonus = "a";
    copied.ean = "8594444444444";
    // The card of the line's batch is averaged as any card is.
    deliveryCard({.name = "Z jiná", .stock = 5, .price = 10, .supplierCode = "Z", .batch = "B1"});
    const int ofBatch =
        deliveryCard({.name = "Z šarže", .stock = 1, .price = 10, .supplierCode = "Z", .batch = "B9"});
    DeliveryLine same = PostingLine("Z", "Z", 1, 1, 20);
    same.batch = "B9";
    QList<DeliveryLine> lines{onto, copied, same};

    // The three lines take the three ways of finding a card in one call: an exhausted card, a
    // copy, and the card of the batch.
    EXPECT_EQ(PostDelivery(s, target(), lines).posted, 3);
    EXPECT_EQ(lines[0].postedCardId, exhausted);
    // -2 + 6 leaves 4 units. The price is the delivered 15, not an average with the old 8, and the
    // card's 25 % makes the sale price 18.75.
    EXPECT_EQ(postedCard(exhausted, "stav, sarze, exp, cena, prodej, rabat"), "4|B9|30.9.2027|15|18.75|25");
    // The line names no card, so the journal carries the delivered name X and not the card's own.
    EXPECT_EQ(movements(exhausted).last(), (Movement{1, "X", -2, 6, "Alfa Vet"}));
    EXPECT_EQ(postedCard(full, "stav, sarze"), "5|B1");

    const int copy = lines[1].postedCardId;
    EXPECT_NE(copy, first);
    EXPECT_NE(copy, last);
    // Name, package, kind and rebate come from the last card, while batch, EAN and the level of 2
    // come from the line. Because of "a" the price stays 8 instead of 12, and the sale price is 8
    // x 1.25 = 10.
    EXPECT_EQ(
        postedCard(copy, "nazev, baleni, DruhLeku, dodavatel, koddod, sarze, ean, stav, cena, prodej, rabat"),
        "Y poslední|10 ml|2|11|Y|B9|8594444444444|2|8|10|25");
    EXPECT_EQ(postedCard(last, "stav, sarze"), "3|B2");
    EXPECT_EQ(postedCard(first, "stav, sarze"), "5|B1");

    EXPECT_EQ(lines[2].postedCardId, ofBatch);
    // Here the average applies: (1 x 10 + 1 x 20) / 2 = 15.
    EXPECT_EQ(postedCard(ofBatch, "stav, cena"), "2|15");
    for (int id : {full, exhausted, first, last, copy, ofBatch})
        expectLevelMatchesJournal(id);
}

TEST_F(DeliveryPostingTest, APartialLoadLeavesTheRestForTheNextPosting) {
    const int id = deliveryCard({.name = "Dílčí", .stock = 1, .price = 10, .supplierCode = "P1"}, 2);
    DeliveryLine part = PostingLine("Dílčí", "P1", 5, 2, 20, "Dílčí");
    // Of 5 packages 3 are loaded, which is 6 units: the level goes from 1 to 7 and 2 packages stay
    // open.
    part.toLoad = 3;
    DeliveryLine nothing = PostingLine("Nic", "P2", 4, 1, 10);
    nothing.toLoad = 0;
    QList<DeliveryLine> lines{part, nothing};

    EXPECT_EQ(PostDelivery(s, target(), lines).posted, 1);
    EXPECT_EQ(std::make_pair(lines[0].delivered, lines[0].toLoad), std::make_pair(2.0, 2.0));
    // A line not posted offers what it still has to load.
    EXPECT_EQ(std::make_pair(lines[1].delivered, lines[1].toLoad), std::make_pair(4.0, 4.0));
    EXPECT_EQ(lines[1].postedCardId, 0);
    EXPECT_EQ(cardValue(id, "stav").toDouble(), 7);

    // The first posting set this line back to its full 4 packages, so it has to be zeroed again or
    // the second one would load it.
    lines[1].toLoad = 0;
    t.clock().set(QDateTime(QDate(2026, 3, 16), QTime(8, 0)));
    EXPECT_EQ(PostDelivery(s, target(), lines).posted, 1);
    EXPECT_EQ(std::make_pair(lines[0].delivered, lines[0].toLoad), std::make_pair(0.0, 0.0));
    // The 2 packages left over add 4 units to the 7.
    EXPECT_EQ(cardValue(id, "stav").toDouble(), 11);
    // Two postings leave two log rows, with 3 and 2 packages. The clock was moved in between so
    // that their times differ.
    EXPECT_EQ(
        deliveryLog("P1"),
        QStringList(
            {QStringLiteral("15.3.2026 10:30:00|0|11|P1|Dílčí|1.1.1900||3|20|24.2|21||DL1|%1|2").arg(id),
             QStringLiteral("16.3.2026 08:00:00|0|11|P1|Dílčí|1.1.1900||2|20|24.2|21||DL1|%1|2").arg(id)}));
    // The line with nothing to load left no log row.
    EXPECT_EQ(rowCount("dodavky"), 2);
    expectLevelMatchesJournal(id);
}

TEST_F(DeliveryPostingTest, AFailingLineIsRolledBackAndCountedWhileTheOthersPost) {
    // A card priced 0 keeping its price: the rebate cannot be formed.
    const int free = deliveryCard({.name = "Zdarma", .supplierCode = "F1", .fixedPrice = true});
    DeliveryLine unpriced = PostingLine("Zdarma", "F1", 1, 1, 0, "Zdarma");
    unpriced.bonus = "a";
    // A batch longer than the card holds fails after the level was already raised.
    const int longBatch =
        deliveryCard({.name = "Dlouhá šarže", .stock = 2, .price = 5, .supplierCode = "F2"});
    DeliveryLine tooLong = PostingLine("Dlouhá šarže", "F2", 2, 1, 5, "Dlouhá šarže");
    tooLong.batch = QString(25, u'S');
    DeliveryLine good = PostingLine("Dobrá", "F3", 1, 1, 8);
    // The good line comes last, so it posts only if the loop goes on after both failures.
    QList<DeliveryLine> lines{unpriced, tooLong, good};

    const DeliveryPostingResult result = PostDelivery(s, target(), lines);
    EXPECT_EQ(result.posted, 1);
    EXPECT_EQ(result.failed, 2);
    // The filter keeps the texts that name a failed line, so other messages shown on the way do
    // not matter here.
    const QStringList failures = t.ui().messageTexts().filter("Nezdařilo se");
    EXPECT_EQ(failures, QStringList({"Nezdařilo se načtení položky: Zdarma",
                                     "Nezdařilo se načtení položky: Dlouhá šarže"}));
    for (int id : {free, longBatch}) {
        // The first card was made without stock and so has no opening row, while the second has
        // the one for its 2 units.
        EXPECT_EQ(movements(id).size(), id == free ? 0 : 1) << id;  // the opening row only
        expectLevelMatchesJournal(id);
    }
    EXPECT_EQ(cardValue(longBatch, "stav").toDouble(), 2);
    EXPECT_EQ(cardValue(longBatch, "sarze").toString(), "");
    EXPECT_EQ(rowCount("dodavky"), 1);
    // A failed line keeps its amounts and gets no card id, so it can be corrected and posted
    // again.
    EXPECT_EQ(std::make_tuple(lines[1].delivered, lines[1].toLoad, lines[1].postedCardId),
              std::make_tuple(2.0, 2.0, 0));
    EXPECT_GT(lines[2].postedCardId, 0);
    expectLevelMatchesJournal(lines[2].postedCardId);
}

TEST_F(DeliveryPostingTest, PackagesPointingToAnExhaustedCardOfTheNameArePointedToTheCardWithStock) {
    // The packages below point to this card, which has no stock; the delivery goes to the other
    // card of the same name by its supplier code.
    const int empty = deliveryCard({.name = "Ketamin", .supplierCode = "K1"});
    const int delivered =
        deliveryCard({.name = "Ketamin", .expiry = QDate(2027, 1, 1), .supplierCode = "K2"});
    // A card whose flag says no stock although it has some is put right by the posting.
    const int stale = deliveryCard({.name = "Stará", .stock = 3, .supplierCode = "S1"});
    ASSERT_TRUE(db().execute(Sql("UPDATE sklad SET IsStav = 0 WHERE id = :id").bind("id", stale)));
    // A package row holds a card id in lek3 with the card's name beside it in slek3, and the store
    // it refers to.
    const auto package = [&](const QString& store, const QString& name) {
        return int(*db().insertReturningId(Sql("INSERT INTO cis_ukonu (nazev, sklad, lek3, slek3) VALUES"
                                               " ('Balíček', :store, :lek, :slek) RETURNING id")
                                               .bind("store", store)
                                               .bind("lek", empty)
                                               .bind("slek", name)));
    };
    // Only this row fits in both store and name. The next two differ in the store or in the case
    // of the letters, and must keep pointing to the empty card.
    const int here = package("sklad", "Ketamin");
    const int otherStore = package("sklad1", "Ketamin");
    const int otherName = package("sklad", "KETAMIN");
    QList<DeliveryLine> lines{PostingLine("Ketamin", "K2", 1, 10, 100, "Ketamin")};

    EXPECT_EQ(PostDelivery(s, target(), lines).posted, 1);
    const auto slot = [&](int id) { return value("SELECT lek3 FROM cis_ukonu WHERE id = :id", id).toInt(); };
    EXPECT_EQ(slot(here), delivered);
    EXPECT_EQ(slot(otherStore), empty);
    EXPECT_EQ(slot(otherName), empty);
    // No line concerned this card, so the posting refreshes the flags beyond the cards it loads.
    EXPECT_EQ(cardValue(stale, "IsStav").toInt(), 1);
}

TEST_F(DeliveryPostingTest, ThePriceCorrectionTakesTheDeliveredPricesAndRepricesTheStore) {
    const int delivered =
        deliveryCard({.name = "A", .price = 10, .markup = 20, .salePrice = 12, .supplierCode = "P1"});
    const int other = deliveryCard({.name = "B", .price = 7.33, .markup = 15, .supplierCode = "P2"});
    const int fixed =
        deliveryCard({.name = "C", .price = 5, .salePrice = 8, .supplierCode = "P3", .fixedPrice = true});
    const int unpriced = deliveryCard({.name = "D", .markup = 30, .salePrice = 5, .supplierCode = "P4"});
    DeliveryLine taken = PostingLine("A", "P1", 1, 1, 12.34, "A");
    DeliveryLine notLoaded = PostingLine("C", "P3", 1, 1, 4, "C");
    // With nothing to load, the line's price of 4 must not reach card C.
    notLoaded.toLoad = 0;

    ASSERT_TRUE(CorrectDeliveryPrices(s, target(), {taken, notLoaded}));
    const QString columns = "cena, prodej, rabat";
    // The price becomes 12.34; with 20 % that is 14.808, rounded to 14.8, and the rebate is worked
    // out again from the rounded price: 14.8 / 12.34 gives 19.94.
    EXPECT_EQ(postedCard(delivered, columns), "12.34|14.8|19.94");
    // Not in the delivery, yet repriced in the same way: 7.33 x 1.15 = 8.43 becomes 8.4, which is
    // a rebate of 14.6.
    EXPECT_EQ(postedCard(other, columns), "7.33|8.4|14.6");
    // The fixed sale price stays, and the rebate is what follows from it: 8 / 5 is 60 % on top.
    EXPECT_EQ(postedCard(fixed, columns), "5|8|60");
    // Without a price the sale price falls to 0. No rebate can be formed from a zero price, so the
    // card keeps its 30.
    EXPECT_EQ(postedCard(unpriced, columns), "0|0|30");
    // Prices only: no level moved.
    EXPECT_EQ(rowCount("pohyby"), 0);
}

}  // namespace
}  // namespace karmo
