/*
 * Runs the stock card functions against a test database and checks both what they return and the
 * rows they leave behind. Cards are made by card() in the store named by s.CurrentStoreTable, so a
 * test that needs cards in two stores switches that field between calls. Results are then read
 * back with cardValue for the card's columns and movements for its journal. A journal row is
 * compared as kind, name, level before, change and note, so the level after a row is its third
 * value plus its fourth.
 */
#include <gtest/gtest.h>

#include "core/db/statement_plan.h"
#include "core/routines/stock_movements.h"
#include "stock/cards/stock_cards.h"
#include "stock/cards/stock_classes.h"
#include "stock/tests/stock_test_support.h"

namespace karmo {
namespace {

using stocktest::Movement;
using stocktest::StockTest;
using testing::NewStockCard;

// Adds nothing to the base; it gives these tests their own suite name and serves as the parent of
// StockCardRowsTest.
class StockCardsTest : public StockTest {};

// A broken reference must not drop a card from the list: the card with kind X still shows its
// supplier, and the one with supplier 99 appears with an empty supplier name. The card made in
// sklad1 must not appear at all, since the query is asked for sklad.
TEST_F(StockCardsTest, ListShowsCardsOfUnknownKindOrSupplierAndFiltersByStock) {
    card({.name = "Betadine", .stock = 2});
    card({.name = "Aktivní uhlí", .drugKind = "X", .stock = 0});  // no such drug kind
    card({.name = "Cefalexin", .stock = 1, .supplier = 99});      // no such supplier
    card({.name = "Amoxicilin", .expiry = QDate(2027, 5, 1), .stock = 1});
    card({.name = "Amoxicilin", .stock = 0});
    card({.name = "Amoxicilin", .expiry = QDate(2026, 5, 1), .stock = 3});
    s.CurrentStoreTable = "sklad1";
    card({.name = "Jiný sklad", .stock = 5});

    auto names = [&](bool onlyInStock) {
        QStringList list;
        const Rows rows = db().select(StockCardListQuery("sklad", onlyInStock)).value_or(Rows());
        for (const Row& r : rows)
            list.append(r.value("Nazev").toString() + "/" + r.value("Stav").toString() + "/" +
                        r.value("Nazev_1").toString());
        return list;
    };
    // Order is by name, then cards with stock before those without, then the earlier expiry: the
    // Amoxicilin of 2026 (level 3) precedes that of 2027 (level 1), and the empty one closes the
    // group.
    EXPECT_EQ(names(false),
              QStringList({"Aktivní uhlí/0/Alfa Vet", "Amoxicilin/3/Alfa Vet", "Amoxicilin/1/Alfa Vet",
                           "Amoxicilin/0/Alfa Vet", "Betadine/2/Alfa Vet", "Cefalexin/1/"}));
    // The filter removes the two cards of level 0 and leaves the order of the rest as it was.
    EXPECT_EQ(names(true), QStringList({"Amoxicilin/3/Alfa Vet", "Amoxicilin/1/Alfa Vet",
                                        "Betadine/2/Alfa Vet", "Cefalexin/1/"}));
}

TEST_F(StockCardsTest, EanSearchFromTwelveDigitsFindsTheFirstCardOfTheListWithExactlyThatEan) {
    // Eleven digits are too few, twelve and thirteen are accepted, and one letter among twelve
    // characters is enough to make the text no EAN.
    for (const auto& [text, isEan] : {std::pair{"12345678901", false}, std::pair{"123456789012", true},
                                      std::pair{"1234567890123", true}, std::pair{"12345678901x", false}})
        EXPECT_EQ(IsEanSearchText(text), isEan) << text;

    card({.name = "Čípky"}, "123456789012");
    // Two cards share one EAN. The empty one is created first, so a search that took the lowest id
    // instead of the list's order would return the wrong card below.
    const int empty = card({.name = "Amoxicilin", .stock = 0}, "8590000000001");
    const int stocked = card({.name = "Amoxicilin", .stock = 2}, "8590000000001");
    card({.name = "123456789012 sada"}, "8590000000002");
    // The card found; -1 when the statement failed.
    auto find = [&](bool onlyInStock, const QString& ean) {
        // The fallback is -1 and not an empty optional, because empty already means that the
        // statement ran and found no card.
        return FindStockCardByEan(db(), "sklad", onlyInStock, ean).value_or(std::optional<int>(-1));
    };
    // Cards with stock come first among cards of one name; "only in stock" leaves the empty one out.
    EXPECT_EQ(find(false, "8590000000001"), stocked);
    // Takes the stock from the card that won before, with the level and its IsStav flag changed
    // together. Now neither card has stock, and the one created first is expected.
    ASSERT_TRUE(
        db().execute(Sql("UPDATE sklad SET stav = 0, IsStav = 0 WHERE id = :id").bind("id", stocked)));
    EXPECT_EQ(find(false, "8590000000001"), empty);
    EXPECT_EQ(find(true, "8590000000001"), std::nullopt);
    EXPECT_EQ(find(false, "859000000000"), std::nullopt);  // exactly
}

// Cards in the register's order as the whole statement gives them, against the windows read both
// ways: names repeat (the cards of one name ordered stock first, then expiry), some cards have no
// name, some no stock.
class StockCardRowsTest : public StockCardsTest {
  protected:
    // Builds 40 cards whose values follow from the loop index. Stepping by 3 through 11 names
    // reaches each name, because 3 and 11 share no factor, so each is used three or four times.
    // The level is i % 3, which leaves 14 cards empty and 26 in stock. The EAN is the prefix plus
    // the index padded to five digits, e.g. 8590000000007 for i = 7, so no two cards share one.
    void SetUp() override {
        StockCardsTest::SetUp();
        // Names equal but for capitals or accents, which the engine's comparisons take as one and
        // its ORDER BY sorts apart.
        const char* names[] = {"Amoxicilin", "amoxicilin", "Betadine", "Cefalexin",  "Čípky",     "Dexa",
                               "Ektoparazitikum", "AMOXICILIN", "Amoxicilín", "amoxicilín", "Chlorhexidin"};
        for (int i = 0; i < 40; ++i) {
            const int id = card({.name = QString::fromUtf8(names[(i * 3) % 11]),
                                 .expiry = QDate(2026, 1 + i % 12, 1),
                                 .stock = double(i % 3)},
                                QStringLiteral("85900000%1").arg(i, 5, 10, QLatin1Char('0')));
            // Hits i = 5, 18 and 31, so three cards have a NULL name. They test that a window can
            // continue past a NULL key, where an ordinary comparison yields neither true nor
            // false.
            if (i % 13 == 5) {
                EXPECT_TRUE(db().execute(Sql("UPDATE sklad SET nazev = NULL WHERE id = :id").bind("id", id)));
            }
        }
    }
    // The reference order: ids from the one statement that reads the whole list. A failed
    // statement gives an empty list here, which the size check in the window test would catch.
    QList<int> expected(bool onlyInStock) {
        QList<int> ids;
        for (const Row& r : db().select(StockCardListQuery("sklad", onlyInStock)).value_or(Rows()))
            ids << r.value("ID").toInt();
        return ids;
    }
    static QList<int> ids(const Rows& rows) {
        QList<int> list;
        for (const Row& r : rows)
            list << r.value("ID").toInt();
        return list;
    }
    // Extends the window to both ends.
    static void readAll(ListRows& rows) {
        // Forward first, then backward, so a window opened in the middle grows to both ends. The
        // order of the two does not matter for the final content.
        for (auto direction : {ListRows::Direction::Forward, ListRows::Direction::Backward}) {
            // Bounds the loop in case reachesEnd never comes. With a window of 1 and 40 cards
            // about 40 reads are needed, so 100 leaves room; if it does run out, the two checks
            // after the loops fail.
            for (int guard = 0; guard < 100; ++guard) {
                const auto more = rows.readMore(direction);
                // A failed assertion here leaves only this helper, not the calling test, which
                // goes on to compare the ids it has.
                ASSERT_TRUE(more);
                // readMore only hands the rows back; add joins them to the window, so the next
                // read in this direction starts from the new edge.
                rows.add(*more);
                if (more->reachesEnd)
                    break;
            }
        }
        EXPECT_TRUE(rows.startReached());
        EXPECT_TRUE(rows.endReached());
    }
};

// The windows continue from the key of their edge row, so a wrong comparison would show as a card
// skipped or read twice where names are equal. Comparing the id lists with expected() catches
// both, and wrong order too.
TEST_F(StockCardRowsTest, WindowsReadBothWaysGiveEveryCardOnceInTheRegistersOrder) {
    for (const bool onlyInStock : {false, true}) {
        const QList<int> all = expected(onlyInStock);
        // Of the 40 cards those with i % 3 == 0 have no stock: i = 0, 3, ... 39, which is 14,
        // leaving 26.
        ASSERT_EQ(all.size(), onlyInStock ? 26 : 40);
        // Size 1 makes each read continue from a single card, 2, 3 and 7 cut through groups of
        // equal names, and 100 exceeds the 40 cards, so one read takes in the whole list.
        for (const int window : {1, 2, 3, 7, 100}) {
            const std::string what = "window " + std::to_string(window) + (onlyInStock ? " in stock" : "");
            auto rows = StockCardRows(db(), "sklad", onlyInStock, window);
            ASSERT_TRUE(rows->openAtStart());
            EXPECT_EQ(rows->startReached(), true) << what;
            readAll(*rows);
            EXPECT_EQ(ids(rows->rows()), all) << what;
            EXPECT_EQ(rows->count(), all.size()) << what;

            // Opened at a card of the middle and at the last card, then read both ways.
            for (const int at : {all.at(all.size() / 2), all.last()}) {
                auto around = StockCardRows(db(), "sklad", onlyInStock, window);
                // Compared with true, not just tested, because the result also has a state for a
                // failed statement, and a plain test would accept a successful answer of false.
                ASSERT_EQ(around->openAtId(at), true) << what;
                EXPECT_GE(around->indexOfId(at), 0) << what;
                readAll(*around);
                EXPECT_EQ(ids(around->rows()), all) << what << " at " << at;
            }
        }
    }
    // A card the list does not hold (no stock, or none such) is not found.
    auto rows = StockCardRows(db(), "sklad", true, 3);
    // The expected value is worked out from the two lists, so the line holds whether or not the
    // first card of the full list has stock.
    EXPECT_EQ(rows->openAtId(expected(false).first()), expected(true).contains(expected(false).first()));
    EXPECT_EQ(rows->openAtId(999999), false);
}

TEST_F(StockCardRowsTest, PrefixAndEanLandOnTheirCardBeyondTheFirstWindow) {
    const QList<int> all = expected(false);
    const Rows whole = *db().select(StockCardListQuery("sklad", false));
    // Finds the wanted card independently of the code under test, by scanning the whole list.
    // Capitals are ignored, so "amo" also accepts AMOXICILIN; a card without a name gives an empty
    // string and cannot match. The result is 0 if nothing fits.
    auto firstNamed = [&](const QString& prefix) {
        for (const Row& r : whole) {
            if (r.value("Nazev").toString().startsWith(prefix, Qt::CaseInsensitive))
                return r.value("ID").toInt();
        }
        return 0;
    };
    for (const QString& prefix : {QString("ČÍ"), QString("dex"), QString("E"), QString("amo")}) {
        // A window of two rows keeps the target out of reach of the opening rows for most
        // prefixes, so the jump itself is tested.
        auto rows = StockCardRows(db(), "sklad", false, 2);
        ASSERT_EQ(rows->openAtPrefix(prefix), true);
        ASSERT_FALSE(rows->rows().isEmpty());
        // The window opens with the found card as its first row, not merely somewhere inside. The
        // cards before it must still be reachable, which the backward half of readAll shows.
        EXPECT_EQ(rows->rows().first().value("ID").toInt(), firstNamed(prefix)) << prefix.toStdString();
        readAll(*rows);
        EXPECT_EQ(ids(rows->rows()), all) << prefix.toStdString();
    }
    const int last = all.last();
    const auto found = FindStockCardByEan(db(), "sklad", false, cardValue(last, "ean").toString());
    ASSERT_EQ(found, std::optional<int>(last));
    auto rows = StockCardRows(db(), "sklad", false, 2);
    ASSERT_TRUE(rows->openAtStart());
    // A negative index means the card is not in the rows read so far. The last of 40 cards cannot
    // be in a first window of two, so opening at its id has to move the window.
    EXPECT_LT(rows->indexOfId(last), 0);
    ASSERT_EQ(rows->openAtId(last), true);
    EXPECT_GE(rows->indexOfId(last), 0);
}

// Checks the database's chosen plan, not the rows. A window is cheap only while the rows come
// straight from an index in the right order; a change to the ORDER BY, the condition or the index
// that breaks this would still return correct rows and pass the other tests.
TEST_F(StockCardsTest, TheRegistersWindowsWalkTheStoresIndexInOrder) {
    for (const char* store : {"sklad", "skladp"}) {
        for (const bool onlyInStock : {false, true}) {
            const KeysetQuery q = StockCardKeysetQuery(store, onlyInStock);
            // Index names derive from the store's table: sklad gives SKLAD_PORADI for reading
            // forward and SKLAD_PORADI_ZPET for reading backward, so a new store table needs both.
            const QString index = QString(store).toUpper() + "_PORADI";
            const std::pair<Sql, QString> statements[] = {
                {q.first(100), index},
                {q.fromPrefix("amo", 100), index},
                {q.range({"Amoxicilin", 7}, true, false, 100), index},
                {q.range({"Amoxicilin", 7}, false, false, 100), index + "_ZPET"},
            };
            for (const auto& [sql, expectedIndex] : statements) {
                QString error;
                const auto plan = StatementPlan(db(), sql.text(), &error);
                ASSERT_TRUE(plan) << error.toStdString();
                // The name must be followed by a space or the closing bracket. Without that, a
                // plan using SKLAD_PORADI_ZPET would also pass as SKLAD_PORADI, being a longer
                // name with the same beginning.
                EXPECT_TRUE(plan->contains("ORDER " + expectedIndex + " ") ||
                            plan->endsWith("ORDER " + expectedIndex + ")"))
                    << sql.text().toStdString() << "\n  " << plan->toStdString();
                // A SORT in the plan would mean that rows are gathered and ordered before the
                // first one is returned, whatever the window's size.
                EXPECT_FALSE(plan->contains("SORT")) << plan->toStdString();
            }
        }
    }
}

TEST_F(StockCardsTest, DeleteIsRefusedWhilePackagesOrCalculationsReferToTheCard) {
    const int id = card({.name = "Amoxicilin", .stock = 4, .price = 10});
    // The card sits in the third drug slot, after two empty ones, so a check that looked at the
    // first slot alone would miss it.
    ASSERT_GT(testing::AddPackage(s, {.name = "Balíček", .drugs = {{}, {}, {.id = id}}, .store = "sklad2"}),
              0);
    EXPECT_EQ(StockCardDeleteRefusal(s, id),
              "Kartu nelze smazat.\r\nV předdefinovaných úkonech jsou na ni reference!");
    // Removes the package, so that the refusals below can come only from a calculation.
    ASSERT_TRUE(db().execute(Sql("DELETE FROM cis_ukonu")));

    // Two kinds of reference: a drug slot refers to a card by its id alone, while a pzt slot does
    // so only with its c flag set. Each pass starts from an empty table, so one reference cannot
    // hide the failure to see the other.
    for (const char* assignment : {"lek7 = :id", "c4 = 1, pzt4 = :id"}) {
        ASSERT_TRUE(db().execute(Sql("DELETE FROM cis_ukony")));
        ASSERT_GT(testing::AddCalculation(s, {.name = "Kalkulace"}), 0);
        ASSERT_TRUE(
            db().execute(Sql(QStringLiteral("UPDATE cis_ukony SET %1").arg(assignment)).bind("id", id)));
        EXPECT_EQ(StockCardDeleteRefusal(s, id),
                  "Kartu nelze smazat.\r\nV kalkulacích úkonů jsou na ni reference!")
            << assignment;
    }
    // A material slot of the calculation (c = 0) holds no card.
    ASSERT_TRUE(db().execute(Sql("UPDATE cis_ukony SET c4 = 0")));
    // The row left by the last pass still has the card's id in pzt4; clearing c4 alone lifts the
    // refusal.
    EXPECT_EQ(StockCardDeleteRefusal(s, id), std::nullopt);

    ASSERT_TRUE(DeleteStockCard(s, "sklad", id));
    EXPECT_FALSE(cardValue(id, "id").isValid());
    // The journal outlives the card: deletion writes a closing row that takes the remaining 4
    // pieces to 0.
    EXPECT_EQ(movements(id), QList<Movement>({{4, "Amoxicilin", 4, -4, ""}}));
}

// Follows one card through five saves and a sale, then compares its whole journal at once. In each
// save the third argument is the id, 0 for a new card, and the next two are the fields as shown to
// the user and as edited; what is written depends on the difference between them.
TEST_F(StockCardsTest, SavingJournalsEachKindOfChangeAndKeepsTheLevelEqualToTheJournal) {
    StockCardFields fresh;
    fresh.name = "Amoxicilin  ";
    fresh.supplier = 11;
    fresh.level = 5;
    fresh.salePrice = 20;
    fresh.unitsPerPackage = 10;
    const auto id = SaveStockCard(s, "sklad", 0, StockCardFields(), fresh);
    ASSERT_TRUE(id);
    EXPECT_EQ(cardValue(*id, "nazev").toString(), "Amoxicilin");
    // No expiry was given, and the column then holds 1 January 1900 as its empty date.
    EXPECT_EQ(cardValue(*id, "exp").toDate(), QDate(1900, 1, 1));
    EXPECT_EQ(cardValue(*id, "IsStav").toInt(), 1);

    StockCardFields shown = *LoadStockCard(s, "sklad", *id);
    // Units per package only: a correction of 0 with the units in the note.
    StockCardFields edited = shown;
    edited.unitsPerPackage = 12;
    ASSERT_TRUE(SaveStockCard(s, "sklad", *id, shown, edited));

    // A sale elsewhere meanwhile is kept: the level moves by what the user changed.
    StockMovement sale;
    sale.itemName = "Amoxicilin";
    sale.kind = StockMovementKind::SalesSlip;
    ASSERT_TRUE(PostStockMovement(s, 0, *id, "", 1, 0, sale));
    // Deliberately not reloaded: the form still shows 5 while the sale has brought the stored
    // level to 4. Saving 7 must therefore add 7 - 5 = 2 to the stored 4 and give 6; writing the
    // typed 7 would lose the sale.
    shown = edited;
    edited.level = 7;  // +2 over the 5 shown
    ASSERT_TRUE(SaveStockCard(s, "sklad", *id, shown, edited));
    EXPECT_DOUBLE_EQ(cardValue(*id, "stav").toDouble(), 6);

    // A rename journals the card as gone and created, whatever else changed.
    shown = *LoadStockCard(s, "sklad", *id);
    edited = shown;
    edited.name = "Amoxiclav";
    edited.level = 6.5;
    ASSERT_TRUE(SaveStockCard(s, "sklad", *id, shown, edited));

    // The changes add up to the final level: 5 + 0 - 1 + 2 - 6 + 6.5 = 6.5. The rename closes the
    // old name at 0 and opens the new one with the edited level, so the half piece added has no
    // correction row of its own.
    EXPECT_EQ(movements(*id), QList<Movement>({
                                  {0, "Amoxicilin", 0, 5, "manuální založení"},
                                  {3, "Amoxicilin", 5, 0, "balení: 10->12, "},
                                  {10, "Amoxicilin", 5, -1, ""},
                                  {3, "Amoxicilin", 4, 2, "zásoba: 4,00->6,00"},
                                  {4, "Amoxicilin", 6, -6, "změna názvu položky na Amoxiclav"},
                                  {0, "Amoxiclav", 0, 6.5, "změna názvu položky z Amoxicilin"},
                              }));
    EXPECT_DOUBLE_EQ(cardValue(*id, "stav").toDouble(), 6.5);
    expectLevelMatchesJournal(*id);

    // A copy is a new card: its level starts from 0.
    StockCardFields copy = *LoadStockCard(s, "sklad", *id);
    copy.level = 4;
    // Shown and edited are the same object here, so their difference is 0; with id 0 the level
    // must count from nothing, or the copy would be journalled with a change of 0 instead of 4.
    const auto copyId = SaveStockCard(s, "sklad", 0, copy, copy);
    ASSERT_TRUE(copyId);
    EXPECT_EQ(movements(*copyId), QList<Movement>({{0, "Amoxiclav", 0, 4, "manuální založení"}}));
    expectLevelMatchesJournal(*copyId);
}

TEST_F(StockCardsTest, SaveChecksBeforeWriting) {
    StockCardFields c;
    c.name = "Karta";
    c.supplier = 11;
    // Each case changes one field of an otherwise valid card. Units per package are probed at the
    // edges: 0 and 10001 are refused, 10000 is accepted.
    const std::pair<std::function<void(StockCardFields&)>, StockCardProblem> cases[] = {
        {[](StockCardFields& f) { f.name = "  "; }, StockCardProblem::NoName},
        {[](StockCardFields& f) { f.supplier = -1; }, StockCardProblem::NoSupplier},
        {[](StockCardFields& f) { f.level = -1; }, StockCardProblem::NegativeLevel},
        {[](StockCardFields& f) { f.unitsPerPackage = 0; }, StockCardProblem::UnitsOutOfRange},
        {[](StockCardFields& f) { f.unitsPerPackage = 10001; }, StockCardProblem::UnitsOutOfRange},
        {[](StockCardFields& f) { f.unitsPerPackage = 10000; }, StockCardProblem::None},
    };
    for (const auto& [change, problem] : cases) {
        StockCardFields f = c;
        change(f);
        EXPECT_EQ(CheckStockCard(s, f), problem);
    }
    // The card's own permission does not lift the practice's rule for the level typed.
    c.level = -1;
    c.mayGoNegative = true;
    EXPECT_EQ(CheckStockCard(s, c), StockCardProblem::NegativeLevel);
    s.Settings.AllowNegativeStock = true;
    EXPECT_EQ(CheckStockCard(s, c), StockCardProblem::None);
}

TEST_F(StockCardsTest, WriteOffAndOutsideTransferMoveTheLevelWithTheirRows) {
    // A card that may go below zero, so that the write-off of more than its level is allowed.
    const int id = card({.name = "Amoxicilin",
                         .stock = 2,
                         .price = 10,
                         .salePrice = 15,
                         .batch = "B7",
                         .mayGoNegative = true});
    StockCardFields c = *LoadStockCard(s, "sklad", id);

    // More than the level only where negative stock is allowed.
    EXPECT_FALSE(MayTakeFromCard(s, 2, 3, false));
    // Taking exactly what is there is allowed, since it ends at 0; the last argument permits going
    // below.
    EXPECT_TRUE(MayTakeFromCard(s, 2, 2, false));
    EXPECT_TRUE(MayTakeFromCard(s, 2, 3, true));

    // The return value is the new level: 2 - 3 = -1.
    EXPECT_EQ(WriteOffStockCard(s, "sklad", id, c, 3, "prošlá expirace a rozbité balení"), -1);
    const auto row = *db().selectFirst(
        Sql("SELECT stav, odpis, duvod, sklad, skladid, odepsal, nazev, IsStav FROM odpisy"));
    ASSERT_TRUE(row);
    // The write-off row keeps the level from before the write-off, next to the quantity taken.
    EXPECT_EQ(row->value(0).toDouble(), 2);
    EXPECT_EQ(row->value(1).toDouble(), 3);
    EXPECT_EQ(row->value(2).toString(), "prošlá expirace a ro");  // the reason keeps 20 characters
    EXPECT_EQ(row->value(4).toInt(), id);
    EXPECT_EQ(row->value(5).toString(), "Administrátor");
    EXPECT_EQ(row->value(7).toInt(), 1);

    // A positive quantity comes in and a negative one goes out: -1 + 3.5 = 2.5, then 2.5 - 2.5 =
    // 0. The fields in c are loaded once, before the write-off, yet each call starts from the
    // level the previous one left.
    EXPECT_EQ(TransferStockExternally(s, "sklad", id, c, 3.5), 2.5);
    EXPECT_EQ(TransferStockExternally(s, "sklad", id, c, -2.5), 0);
    EXPECT_EQ(movements(id), QList<Movement>({{14, "Amoxicilin", 2, -3, "odpis"},
                                              {19, "Amoxicilin", -1, 3.5, "B7"},
                                              {19, "Amoxicilin", 2.5, -2.5, "B7"}}));
    const auto related = *db().selectFirst(Sql("SELECT datumrel FROM pohyby WHERE pohyb = 19"));
    EXPECT_EQ((*related).value(0).toDateTime().date(), QDate(1900, 1, 1));
}

TEST_F(StockCardsTest, PriceArithmetic) {
    // One row of the table: prices before, the handler run when a field is left, and prices after.
    // The values in CardPrices are purchase, rebate in percent, sale, VAT rate, sale with VAT, and
    // the flag that keeps the sale price fixed.
    struct Case {
        const char* what;
        CardPrices before;
        std::function<void(CardPrices&)> leave;
        CardPrices after;
    };
    // Worked through: 100 with 25 % gives 125, and with 21 % VAT 151.25. With a fixed sale of 125
    // and purchase 80 the rebate becomes 125 / 80 - 1 = 56.25 %. A purchase of 0 leaves the rebate
    // alone, as there is nothing to divide by. Per unit, 100 / 3 is rounded to 33.33 for a VAT
    // payer and the sale is 120 / 3 = 40, so the rebate becomes 20.012 %; otherwise 33.3 and 33.3
    // * 1.2 = 39.96.
    const Case cases[] = {
        {"purchase left",
         {100, 25, 0, 21, 0, false},
         &CardPrices::purchaseOrRebateChanged,
         {100, 25, 125, 21, 151.25, false}},
        {"fixed: the rebate follows",
         {80, 25, 125, 21, 151.25, true},
         &CardPrices::purchaseOrRebateChanged,
         {80, 56.25, 125, 21, 151.25, true}},
        {"below purchase: a signed rebate",
         {100, 25, 90, 21, 0, true},
         &CardPrices::purchaseOrRebateChanged,
         {100, -10, 90, 21, 108.9, true}},
        {"purchase 0: the rest stays",
         {0, 25, 0, 21, 7, false},
         &CardPrices::purchaseOrRebateChanged,
         {0, 25, 0, 21, 7, false}},
        {"sale left", {100, 0, 130, 10, 0, false}, &CardPrices::saleChanged, {100, 30, 130, 10, 143, false}},
        {"sale with purchase 0",
         {0, 5, 130, 10, 0, false},
         &CardPrices::saleChanged,
         {0, 5, 130, 10, 143, false}},
        {"with VAT left",
         {100, 0, 0, 21, 121, false},
         &CardPrices::saleWithVatChanged,
         {100, 0, 100, 21, 121, false}},
        {"VAT left", {100, 0, 100, 15, 0, false}, &CardPrices::vatChanged, {100, 0, 100, 15, 115, false}},
        {"per unit, VAT payer",
         {100, 20, 0, 0, 0, false},
         [](CardPrices& p) { p.divideByUnits(3, true); },
         {33.33, 20.012, 40, 0, 40, false}},
        {"per unit, not a VAT payer",
         {100, 20, 0, 0, 0, false},
         [](CardPrices& p) { p.divideByUnits(3, false); },
         {33.3, 20, 39.96, 0, 39.96, false}},
    };
    for (const Case& c : cases) {
        CardPrices p = c.before;
        c.leave(p);
        EXPECT_NEAR(p.purchase, c.after.purchase, 1e-9) << c.what;
        // The rebate gets a wider tolerance because it may come from a division: 40 / 33.33 gives
        // 20.0120012..., which the table shortens to 20.012.
        EXPECT_NEAR(p.rebate, c.after.rebate, 0.01) << c.what;
        EXPECT_NEAR(p.sale, c.after.sale, 1e-9) << c.what;
        EXPECT_NEAR(p.saleWithVat, c.after.saleWithVat, 1e-9) << c.what;
    }
}

TEST_F(StockCardsTest, ClassOfACardIsAppliedToItsBookedLines) {
    const int id = card({.name = "Amoxicilin"});
    const int visit = testing::AddVisit(s);
    testing::AddDrugLine(s, {.visit = visit, .store = 0, .card = id, .classId = 1});
    testing::AddDrugLine(s, {.visit = visit, .store = 1, .card = id, .classId = 1});  // another store's card
    testing::AddMaterialLine(s, {.visit = visit, .store = 0, .card = id, .classId = 1});
    // A booked line names its card by store and id together, as ids repeat between stores. The
    // line of store 1 has the same id and must keep class 1.
    ASSERT_TRUE(ApplyClassToBookedLines(s, "sklad", id, 7));
    // UNION ALL keeps both "0:7" rows, one from each table; a plain UNION would merge them and
    // hide a table that was not updated.
    const auto rows =
        *db().select(Sql("SELECT sklad, klasid FROM leky UNION ALL SELECT sklad, klasid FROM pzt"));
    QStringList classes;
    for (const Row& r : rows)
        classes.append(r.value(0).toString() + ":" + r.value(1).toString());
    classes.sort();
    EXPECT_EQ(classes, QStringList({"0:7", "0:7", "1:1"}));
}

// Only the store current at the time of the call is corrected. The card at -3 gets a journal row
// of +3, the positive card gets none, and the negative card in sklad1 stays at -1.
TEST_F(StockCardsTest, SwitchingNegativeStockOffZeroesTheCurrentStoreWithJournalRows) {
    s.CurrentStoreTable = "sklad2";
    const int negative = card({.name = "Záporná", .stock = -3});
    const int positive = card({.name = "Kladná", .stock = 2});
    s.CurrentStoreTable = "sklad1";
    const int other = card({.name = "Jiná", .stock = -1});
    // Switching back matters: the call below works on the current store, which was sklad1 for the
    // last card.
    s.CurrentStoreTable = "sklad2";
    s.Settings.AllowNegativeStock = true;

    ASSERT_TRUE(SetAllowNegativeStock(s, false));
    EXPECT_FALSE(s.Settings.AllowNegativeStock);
    EXPECT_EQ(cardValue(negative, "stav", "sklad2").toDouble(), 0);
    EXPECT_EQ(cardValue(positive, "stav", "sklad2").toDouble(), 2);
    EXPECT_EQ(cardValue(other, "stav", "sklad1").toDouble(), -1);
    EXPECT_EQ(movements(negative, 2), QList<Movement>({{3, "Záporná", -3, 3, ""}}));
    EXPECT_TRUE(movements(positive, 2).isEmpty());
    // The setting must reach the config table as well as the session.
    EXPECT_EQ((*db().selectFirst(Sql("SELECT MinusOdpis FROM config")))->value(0).toInt(), 0);

    ASSERT_TRUE(SetAllowNegativeStock(s, true));
    ASSERT_TRUE(SetTrackStock(s, true));
    ASSERT_TRUE(SetNoStockWarnings(s, true));
    ASSERT_TRUE(SetTrackBatches(s, true));
    const auto config =
        **db().selectFirst(Sql("SELECT MinusOdpis, SledujStav, NehlasStav, SledovatSarze FROM config"));
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ(config.value(i).toInt(), 1) << i;
    EXPECT_TRUE(s.Settings.TrackStock && s.Settings.NoStockWarnings && s.Settings.AllowNegativeStock);
}

TEST_F(StockCardsTest, StockClassesAddRenameAndDelete) {
    int id = 0;
    const QString longName = "Léčiva pro hospodářská zvířata a drůbež";
    ASSERT_EQ(AddStockClass(s, longName, &id), StockClassChange::Done);
    // A class name is cut to 30 characters when stored.
    EXPECT_EQ(LoadStockClasses(s).value(0).name, longName.left(30));
    int again = 0;
    // On a duplicate the id of the existing class is handed back, so a caller can go on with it.
    EXPECT_EQ(AddStockClass(s, longName.left(30), &again), StockClassChange::Duplicate);
    EXPECT_EQ(again, id);

    int other = 0;
    ASSERT_EQ(AddStockClass(s, "Krmiva", &other), StockClassChange::Done);
    EXPECT_EQ(RenameStockClass(s, other, "Krmiva"), StockClassChange::Done);  // its own name
    // The comparison uses the name as it would be stored: the 39 characters are cut to 30 and then
    // equal the first class.
    EXPECT_EQ(RenameStockClass(s, other, longName), StockClassChange::Duplicate);
    EXPECT_EQ(RenameStockClass(s, other, "Diety"), StockClassChange::Done);

    // Booked lines keep a class; stock cards do not, and lose it.
    const int visit = testing::AddVisit(s);
    const std::pair<std::function<void()>, QString> users[] = {
        {[&] { testing::AddDrugLine(s, {.visit = visit, .classId = other}); },
         "Záznam nelze smazat. Odkazují se na něj vyúčtované léky."},
        {[&] { testing::AddMaterialLine(s, {.visit = visit, .classId = other}); },
         "Záznam nelze smazat. Odkazují se na něj vyúčtované ostatní položky."},
    };
    for (const auto& [book, message] : users) {
        // Clears the line booked by the previous pass, so the message can come only from the table
        // used in this one.
        ASSERT_TRUE(db().execute(Sql("DELETE FROM leky")) && db().execute(Sql("DELETE FROM pzt")));
        book();
        EXPECT_EQ(StockClassDeleteRefusal(s, other), message);
    }
    EXPECT_EQ(StockClassDeleteRefusal(s, id), std::nullopt);
    const int onCard = card({.name = "Karta", .classId = id});
    s.CurrentStoreTable = "skladp";
    // The second card is in another store, and skladp stays current for the deletion. That the
    // card in sklad loses its class too shows that the clearing is not limited to the current
    // store.
    const int inShop = card({.name = "Karta", .classId = id});
    ASSERT_TRUE(DeleteStockClass(s, id));
    EXPECT_EQ(cardValue(onCard, "klasid").toInt(), 0);
    EXPECT_EQ(cardValue(inShop, "klasid", "skladp").toInt(), 0);
    EXPECT_EQ(LoadStockClasses(s).size(), 1);
}

}  // namespace
}  // namespace karmo
