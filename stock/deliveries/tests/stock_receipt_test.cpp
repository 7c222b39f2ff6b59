/*
 * Checks how received goods change a stock card, in three layers: the price arithmetic alone, the
 * posting to the database, and the dialog that books a receipt from the stock window. A posting is
 * followed through its traces: the card in sklad, the delivery log in dodavky and the journal in
 * pohyby. Packages and units must be kept apart throughout: the log counts packages, while the
 * card level and the journal count units. Cards are made with an opening journal row, so that the
 * level can be checked against the journal after each posting.
 */
#include <gtest/gtest.h>

#include <QAction>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>

#include "core/dialogs/date_time_edits.h"
#include "core/grid/numeric_edit.h"
#include "core/users/user_rights.h"
#include "stock/deliveries/stock_receipt.h"
#include "stock/tests/stock_test_support.h"
#include "testing/form_driver.h"

namespace karmo {
namespace {

using stocktest::Movement;
using testing::AnswerNextModal;
using testing::FormDriver;

// The new unit price is (|level| × old price + packages × package price) / (|level| + packages ×
// units per package). For ten units at 10 and one package of five sent back at 60 that is (100 -
// 60) / (10 - 5) = 8, and a rebate of 20 percent on top gives a sale price of 9.6.
TEST(ReceiptArithmeticTest, ThePriceIsAveragedOverTheUnitsHeldAndReceived) {
    struct Case {
        const char* what;
        ReceiptCard card;
        double packages;
        double packagePrice;
        ReceiptPrices expected;
    };
    // The arguments keep the order level, price, rebate, sale price, fixed flag, units per
    // package; the expected values in the table run purchase, sale, rebate.
    const auto card = [](double level, double price, double rebate, double sale, bool fixed, int units) {
        ReceiptCard c;
        c.level = level;
        c.price = price;
        c.rebate = rebate;
        c.salePrice = sale;
        c.fixedPrice = fixed;
        c.unitsPerPackage = units;
        return c;
    };
    // Several rows guard a division. With -5 held and 5 received, the signed sum would be 0 units,
    // but by size it is (50 + 50) / 10 = 10. With 5 held and 5 sent back the divisor really is 0,
    // so the old prices stay. A fixed sale price turns the rebate into the result, 15 / 20 - 1 =
    // -25 percent, and over a purchase price of 0 the rebate is 0. The last row gives 41.999 / 4 =
    // 10.49975, stored as 10.5.
    const Case cases[] = {
        {"nothing held", card(0, 10, 25, 12.5, false, 5), 2, 100, {20, 25, 25}},
        {"negative stock counts by its size", card(-5, 10, 20, 12, false, 5), 1, 50, {10, 12, 20}},
        {"goods sent back", card(10, 10, 20, 12, false, 5), -1, 60, {8, 9.6, 20}},
        {"a fixed sale price stays, the rebate follows", card(0, 10, 50, 15, true, 1), 1, 20, {20, 15, -25}},
        {"units cancelling the stock keep the prices", card(5, 10, 20, 12, false, 5), -1, 50, {10, 12, 20}},
        {"a price of nothing", card(0, 0, 30, 0, false, 1), 3, 0, {0, 0, 0}},
        {"a fixed price over a price of nothing", card(0, 0, 0, 15, true, 1), 1, 0, {0, 15, 0}},
        {"rounded to hundredths", card(3, 10.333, 20, 12.4, false, 1), 1, 11, {10.5, 12.6, 20}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const ReceiptPrices p = ReceiptCardPrices(c.card, c.packages, c.packagePrice);
        EXPECT_DOUBLE_EQ(p.purchase, c.expected.purchase);
        EXPECT_DOUBLE_EQ(p.sale, c.expected.sale);
        EXPECT_DOUBLE_EQ(p.rebate, c.expected.rebate);
    }
    // The price with VAT is rounded to tenths, not hundredths: 33.33 with 10 percent is 36.663 and
    // becomes 36.7. The rounding applies at a rate of 0 too, so 10.04 becomes 10.
    EXPECT_DOUBLE_EQ(PackagePriceWithVat(100, 21), 121);
    EXPECT_DOUBLE_EQ(PackagePriceWithVat(33.33, 10), 36.7);
    EXPECT_DOUBLE_EQ(PackagePriceWithVat(10.04, 0), 10);
}

// Cards of store 0 whose level at the start is journalled, so that a level can be compared with
// its journal.
class StockReceiptTest : public stocktest::StockRegisterTest {
  protected:
    // Makes the card, then sets its units per package in a second statement. A card that starts
    // with stock also gets a journal row of kind 0 leading from 0 to that stock; without it the
    // journal would account only for what the test posts later. A card starting at 0 needs no such
    // row.
    int receiptCard(testing::NewStockCard c, int unitsPerPackage) {
        const int id = card(c);
        EXPECT_TRUE(db().execute(
            Sql("UPDATE sklad SET pocjedn = :n WHERE id = :id").bind("n", unitsPerPackage).bind("id", id)));
        if (c.stock != 0) {
            EXPECT_TRUE(
                db().execute(Sql("INSERT INTO pohyby (sklad, idsklad, oldstav, zmena, pohyb, odpisOK, pozn)"
                                 " VALUES (0, :id, 0, :stav, 0, 1, '')")
                                 .bind("id", id)
                                 .bind("stav", c.stock)));
        }
        return id;
    }
    // Expiry, batch, supplier code and note keep the defaults of StockReceipt, so a test that
    // wants them sets them on the returned value.
    StockReceipt received(double packages, double price) {
        StockReceipt r;
        r.packages = packages;
        r.packagePrice = price;
        r.deliveryDate = QDate(2026, 3, 14);
        r.document = QStringLiteral("DL-7");
        return r;
    }
    // Counts the whole log and not one card's rows, so a row written for a wrong card shows up as
    // well.
    int deliveryRows() { return value("SELECT COUNT(*) FROM dodavky").toInt(); }
};

TEST_F(StockReceiptTest, AReceiptRaisesTheCardRepricesItAndLogsAndJournalsIt) {
    const int id = receiptCard({.name = "Amoxicilin",
                                .package = "10 tbl",
                                .stock = 4,
                                .price = 10,
                                .vat = 21,
                                .markup = 25,
                                .salePrice = 12.5,
                                .supplierCode = "K1",
                                .batch = "S1"},
                               5);
    // A card whose flag went wrong is put right by the receipt onto another card.
    const int stale = receiptCard({.name = "Betadine", .stock = 3}, 1);
    ASSERT_TRUE(db().execute(Sql("UPDATE sklad SET IsStav = 0 WHERE id = :id").bind("id", stale)));

    StockReceipt r = received(2, 103);
    r.expiry = QDate(2027, 6, 30);
    r.batch = QStringLiteral("S2");
    r.supplierCode = QStringLiteral("K2");
    r.note = QStringLiteral("rozbité víčko");
    const ReceiptResult result = PostStockReceipt(s, "sklad", id, r);
    ASSERT_EQ(result.outcome, ReceiptOutcome::Posted);
    // (4 × 10 + 2 × 103) / (2 × 5 + 4) = 17.571…
    EXPECT_EQ(result.prices, (ReceiptPrices{17.57, 21.96, 24.99}));

    const Rows card =
        rows("SELECT stav, cena, prodej, rabat, exp, sarze, koddod, IsStav FROM sklad WHERE id = :id", id);
    ASSERT_EQ(card.size(), 1);
    // Two packages of five units on top of the four held.
    EXPECT_DOUBLE_EQ(card[0].value(0).toDouble(), 14);
    EXPECT_DOUBLE_EQ(card[0].value(1).toDouble(), 17.57);
    EXPECT_DOUBLE_EQ(card[0].value(2).toDouble(), 21.96);
    EXPECT_DOUBLE_EQ(card[0].value(3).toDouble(), 24.99);
    EXPECT_EQ(card[0].value(4).toDate(), QDate(2027, 6, 30));
    EXPECT_EQ(card[0].value(5).toString(), "S2");
    EXPECT_EQ(card[0].value(6).toString(), "K2");
    EXPECT_EQ(card[0].value(7).toInt(), 1);
    EXPECT_EQ(value("SELECT IsStav FROM sklad WHERE id = :id", stale).toInt(), 1);

    // The log keeps the package, its price with VAT to tenths, and the card's own values.
    const Rows logged = rows(
        "SELECT datum, sklad, dodavatel, koddod, nazev, exp, sarze, dodavka, cena, cenasdph, dph,"
        " baleni, doklad, skladid, pocjedn, pozn FROM dodavky");
    ASSERT_EQ(logged.size(), 1);
    // The values stand in the order of the SELECT above. The price with VAT is 103 × 1.21 =
    // 124.63, kept as 124.6. The name, the packaging, the VAT rate and the units come from the
    // card, while the supplier code and the batch come from the receipt.
    const QVariantList expected{QDateTime(QDate(2026, 3, 14), QTime(0, 0)),
                                0,
                                11,
                                "K2",
                                "Amoxicilin",
                                QDateTime(QDate(2027, 6, 30), QTime(0, 0)),
                                "S2",
                                2.0,
                                103.0,
                                124.6,
                                21.0,
                                "10 tbl",
                                "DL-7",
                                id,
                                5,
                                "rozbité víčko"};
    // Compared as text, so that a column the driver returns with another numeric type still
    // matches.
    for (int i = 0; i < expected.size(); ++i)
        EXPECT_EQ(logged[0].value(i).toString(), expected[i].toString())
            << logged[0].fieldName(i).toStdString();

    // The journal text is the supplier's name followed by the receipt's note; without a note the
    // name stands alone.
    EXPECT_EQ(movements(id).last(), (Movement{2, "Amoxicilin", 4, 10, "Alfa Vet rozbité víčko"}));
    // The journal row carries the new average unit price, neither the old card price of 10 nor the
    // package price of 103.
    EXPECT_DOUBLE_EQ(value("SELECT cena FROM pohyby WHERE pohyb = 2 AND idsklad = :id", id).toDouble(),
                     17.57);
    expectLevelMatchesJournal(id);
}

// Runs the odd cases of the arithmetic through the database, where each must also leave the right
// level: -5 + 5 = 0, 10 - 5 = 5, 5 - 5 = 0 and 0 + 3 = 3. The level and the prices on the card
// must agree with the returned prices.
TEST_F(StockReceiptTest, ReturnsNegativeStockAndCancellingUnitsPostAsTheyShould) {
    struct Case {
        const char* what;
        testing::NewStockCard card;
        int units;
        double packages;
        double price;
        double level;
        ReceiptPrices prices;
    };
    const Case cases[] = {
        {"onto negative stock",
         {.name = "A", .stock = -5, .price = 10, .markup = 20, .salePrice = 12, .mayGoNegative = true},
         5,
         1,
         50,
         0,
         {10, 12, 20}},
        {"a package sent back",
         {.name = "B", .stock = 10, .price = 10, .markup = 20, .salePrice = 12},
         5,
         -1,
         60,
         5,
         {8, 9.6, 20}},
        {"units cancelling the stock",
         {.name = "C", .stock = 5, .price = 10, .markup = 20, .salePrice = 12},
         5,
         -1,
         50,
         0,
         {10, 12, 20}},
        {"no expiry", {.name = "D", .expiry = QDate(2026, 1, 1), .price = 4}, 1, 3, 4, 3, {4, 4, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const int id = receiptCard(c.card, c.units);
        const ReceiptResult result = PostStockReceipt(s, "sklad", id, received(c.packages, c.price));
        ASSERT_EQ(result.outcome, ReceiptOutcome::Posted);
        EXPECT_EQ(result.prices, c.prices);
        EXPECT_DOUBLE_EQ(cardValue(id, "stav").toDouble(), c.level);
        EXPECT_DOUBLE_EQ(cardValue(id, "cena").toDouble(), c.prices.purchase);
        EXPECT_DOUBLE_EQ(cardValue(id, "prodej").toDouble(), c.prices.sale);
        EXPECT_DOUBLE_EQ(cardValue(id, "rabat").toDouble(), c.prices.rebate);
        // A receipt without an expiry overwrites the card's own date, as the last case shows: its
        // card starts with 1 January 2026.
        EXPECT_EQ(cardValue(id, "exp").toDate(), QDate(1900, 1, 1));
        const Movement last = movements(id).last();
        EXPECT_EQ(last.kind, 2);
        EXPECT_DOUBLE_EQ(last.previous, c.card.stock);
        // The journal holds units, -1 × 5 = -5 for the package sent back, while the log row below
        // keeps the -1 package.
        EXPECT_DOUBLE_EQ(last.change, c.packages * c.units);
        EXPECT_DOUBLE_EQ(value("SELECT dodavka FROM dodavky WHERE skladid = :id", id).toDouble(), c.packages);
        expectLevelMatchesJournal(id);
    }
}

// Goods sent back that the card does not hold, or a card that is gone, write nothing; goods received
// onto a card below zero are received, negative stock allowed or not.
TEST_F(StockReceiptTest, AReturnThatWouldLeaveAForbiddenNegativeLevelOrFindsNoCardWritesNothing) {
    // One package of five taken from three units would leave -2, which is refused while negative
    // stock is not allowed.
    const int sendBack = receiptCard({.name = "A", .stock = 3, .price = 10}, 5);
    const int negative = receiptCard({.name = "B", .stock = -5, .price = 10}, 1);
    struct Case {
        int card;
        double packages;
        ReceiptOutcome outcome;
    };
    const Case cases[] = {
        {sendBack, -1, ReceiptOutcome::NegativeLevel},
        {negative + 100, 2, ReceiptOutcome::CardGone},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.card);
        EXPECT_EQ(PostStockReceipt(s, "sklad", c.card, received(c.packages, 10)).outcome, c.outcome);
    }
    // Checked before the first successful posting, so that the counts of 0 cover both refusals.
    EXPECT_DOUBLE_EQ(cardValue(sendBack, "stav").toDouble(), 3);
    EXPECT_EQ(deliveryRows(), 0);
    EXPECT_EQ(value("SELECT COUNT(*) FROM pohyby WHERE pohyb = 2").toInt(), 0);

    // The level is still below zero afterwards, -5 + 2 = -3, yet the receipt posts: only goods
    // going out are held back by the rule.
    EXPECT_EQ(PostStockReceipt(s, "sklad", negative, received(2, 10)).outcome, ReceiptOutcome::Posted);
    EXPECT_DOUBLE_EQ(cardValue(negative, "stav").toDouble(), -3);
    EXPECT_EQ(movements(negative).last(), (Movement{2, "B", -5, 2, "Alfa Vet"}));
    EXPECT_EQ(deliveryRows(), 1);

    // Where the practice allows negative stock, the return posts too.
    s.Settings.AllowNegativeStock = true;
    // The same return as the one refused above now gives 3 - 5 = -2. The other card continues from
    // its earlier receipt, -3 + 2 = -1, so the order of the postings matters for the levels below.
    EXPECT_EQ(PostStockReceipt(s, "sklad", sendBack, received(-1, 10)).outcome, ReceiptOutcome::Posted);
    EXPECT_EQ(PostStockReceipt(s, "sklad", negative, received(2, 10)).outcome, ReceiptOutcome::Posted);
    EXPECT_DOUBLE_EQ(cardValue(sendBack, "stav").toDouble(), -2);
    EXPECT_DOUBLE_EQ(cardValue(negative, "stav").toDouble(), -1);
    expectLevelMatchesJournal(sendBack);
    expectLevelMatchesJournal(negative);
    // Refusals are told by the outcome alone; posting shows no message of its own, which leaves
    // the wording to the caller.
    EXPECT_TRUE(ui().messages.isEmpty()) << ui().messageTexts().join('\n').toStdString();
}

TEST_F(StockReceiptTest, F3AndTheMenuItemBookAReceiptOntoTheCurrentCard) {
    receiptCard({.name = "Amoxicilin", .stock = 0, .price = 10, .markup = 20, .salePrice = 12}, 5);
    receiptCard({.name = "Betadine", .stock = 2, .price = 7}, 1);
    TfSklad& w = shown();
    ASSERT_EQ(current(), "Amoxicilin");

    // One answer for each of the two questions, in the order they come up: the price of nothing
    // first, the missing delivery note second. Both are No, so the dialog must stay open each
    // time.
    ui().answers = {Answer::No, Answer::No};
    // The script has to be in place before F3 is pressed, because the dialog is modal and runs
    // inside that key press.
    AnswerNextModal(ui(), [](FormDriver& d) {
        EXPECT_EQ(d.form().windowTitle(), "Skladová příjemka");
        EXPECT_EQ(d.child<QLabel>("Lnazev")->text(), "Amoxicilin");
        EXPECT_EQ(d.child<QLabel>("Ljedn")->text(), "5");
        EXPECT_EQ(d.child<QLabel>("Ldod")->text(), "11");
        EXPECT_EQ(d.child<QLabel>("Ldodn")->text(), "Alfa Vet");
        // The card keeps a unit price, the dialog offers a package price: 10 × 5 = 50.
        EXPECT_EQ(d.child<TFnpNumericEdit>("Edit2")->value(), 50);                 // the price of a package
        EXPECT_EQ(MaskedEditText(d.child<QLineEdit>("Edit3")).trimmed(), ".  .");  // no expiry
        EXPECT_EQ(d.child<QLineEdit>("Datum")->text(), "15.03.2026");
        EXPECT_EQ(d.child<QLineEdit>("Edit4")->text(), "");

        // Each Return starts the checks anew and stops at the first one that fails: quantity, then
        // price, then delivery note. Correcting one field at a time therefore reaches the next
        // check.
        d.press("Edit1", Qt::Key_Return);  // nothing received
        d.type("Edit1", "2");
        d.type("Edit2", "0");
        d.press("Edit2", Qt::Key_Return);  // a price of nothing: No
        d.type("Edit2", "60");
        d.press("Edit2", Qt::Key_Return);  // no delivery note: No
        EXPECT_FALSE(d.closed());
        d.type("Edit4", "DL-1");
        d.type("Edit3", "30.06.2027");
        d.press("Edit4", Qt::Key_Return);
        EXPECT_TRUE(d.closed());
    });
    FormDriver(w).press("DBGrid1", Qt::Key_F3);
    EXPECT_EQ(ui().messageTexts(), QStringList{"Neni co příjmout!"});
    EXPECT_EQ(ui().questions,
              (QStringList{"Zadal jste nulovou nákupní cenu.\r\nProdejní cena bude nulová.\r\nPokračovat?",
                           "Neni zadáno číslo dokladu (dodacího listu).\r\nChcete pokračovat?"}));
    EXPECT_EQ(current(), "Amoxicilin");
    // Two packages of five units at 60 a package onto an empty card: 10 units at 120 / 10 = 12.
    // The grid shows this without the test reloading it, with the same card still current.
    EXPECT_EQ(w.cellText(w.currentRow(), "Stav"), "10");
    EXPECT_EQ(w.cellText(w.currentRow(), "Cena"), "12,00");
    EXPECT_EQ(w.cellText(w.currentRow(), "Exp1"), "30.06.2027");
    EXPECT_EQ(w.LastReceiptDocument, "DL-1");

    // The next receipt offers that delivery note; Esc books nothing.
    w.setCurrentRow(1);
    ASSERT_EQ(current(), "Betadine");
    AnswerNextModal(ui(), [](FormDriver& d) {
        EXPECT_EQ(d.child<QLineEdit>("Edit4")->text(), "DL-1");
        d.type("Edit1", "1");
        d.press("Edit1", Qt::Key_Escape);
        EXPECT_TRUE(d.closed());
    });
    w.contextMenu()->findChild<QAction*>("Prijemka")->trigger();
    EXPECT_DOUBLE_EQ(value("SELECT stav FROM sklad WHERE nazev = 'Betadine'").toDouble(), 2);
    // The one row is from the first receipt.
    EXPECT_EQ(deliveryRows(), 1);

    // Without the stock right nothing opens.
    s.CurrentUser.Rights = RightShowStockLevel | RightStockAdministration;
    FormDriver(w).press("DBGrid1", Qt::Key_F3);
    w.contextMenu()->findChild<QAction*>("Prijemka")->trigger();
    EXPECT_TRUE(ui().unexpected.isEmpty()) << ui().unexpected.join("; ").toStdString();
}

}  // namespace
}  // namespace karmo
