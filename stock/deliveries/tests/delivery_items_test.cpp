/*
 * Checks what cancelling, correcting and renumbering delivered items does to the database, first
 * through the plain functions and then through the items window. A test puts a card and an item
 * row in place, makes the change, then reads back the card's level, the movement journal and the
 * item row. The session and the test user interface are shared within a test, so replies have to
 * be queued before the action that asks for them, and a flag such as ReadOnlyUser holds until it
 * is set back.
 */
#include <gtest/gtest.h>

#include <QLabel>
#include <QTableView>

#include "core/help/help_window.h"
#include "stock/deliveries/delivery_items.h"
#include "stock/deliveries/delivery_items_list.h"
#include "stock/deliveries/tests/received_support.h"
#include "testing/form_driver.h"

namespace karmo {
namespace {

using receivedtest::ReceivedItem;
using receivedtest::ReceivedOn;
using stocktest::Movement;
using testing::AnswerNextModal;
using testing::FormDriver;

const QString kShortage =
    "Na skladové kartě není dostatečné množství zboží pro provedení transakce.\r\n"
    "Pravděpodobně bylo již (částečně) vyskladněno.";

class DeliveryItemsTest : public receivedtest::ReceivedTest {
  protected:
    // A card holding `level` units and one delivered item of it.
    std::pair<int, int> cardWithItem(const QString& name, double level, double packages, int units) {
        // The level must already include the item's units, because the item row adds nothing to
        // it: a level of 30 with 2.5 packages of 10 stands for 25 delivered units and 5 others.
        const int card = deliveryCard({.name = name, .stock = level}, units);
        const int item = receivedItem({.at = ReceivedOn(10),
                                       .name = name,
                                       .packages = packages,
                                       .units = units,
                                       .price = 12,
                                       .card = card});
        return {card, item};
    }
};

// The card drops by exactly the item's units (no truncation), the journal says the same, and the
// item is gone.
TEST_F(DeliveryItemsTest, CancelTakesTheItemsExactUnitsOffItsCard) {
    struct Case {
        double packages;
        int units;
        double level;
        double after;
    };
    // The level afterwards is the level less packages times units: 30 - 2.5 x 10 = 5, 10 - 0.5 x 3
    // = 8.5 and 10 - 2 x 5 = 0. Emptying the card exactly is no shortage.
    const Case cases[] = {{2.5, 10, 30, 5}, {0.5, 3, 10, 8.5}, {2, 5, 10, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.packages);
        const QString name = "Karta " + QString::number(c.packages);
        const auto [card, item] = cardWithItem(name, c.level, c.packages, c.units);
        EXPECT_EQ(CancelDeliveryItem(s, item), DeliveryItemChange::Done);
        EXPECT_DOUBLE_EQ(cardValue(card, "stav").toDouble(), c.after);
        // The journal row pairs the level before the change with a signed difference, so the first
        // case expects 30 and -25.
        EXPECT_EQ(movements(card).last(), (Movement{18, name, c.level, c.after - c.level, "z dokladu:DL1"}));
        EXPECT_FALSE(itemExists(item));
        expectLevelMatchesJournal(card);
        // A second cancel finds no item row and says so by its result alone; the check after the
        // loop requires that no message was shown.
        EXPECT_EQ(CancelDeliveryItem(s, item), DeliveryItemChange::ItemGone);
    }
    EXPECT_TRUE(ui().messages.isEmpty());
}

TEST_F(DeliveryItemsTest, CorrectionMovesTheCardByTheDifference) {
    struct Case {
        double packages;
        int corrected;
        DeliveryItemChange change;
        double after;  // from 50
    };
    // The new level is 50 + (corrected - packages) x 10, so 5 to 3 gives 30 and 2.5 to 3 gives 55.
    // A correction to 0 is not taken as a cancel, and 4.6 against 5 counts as the same amount, so
    // that item keeps its fraction.
    const Case cases[] = {
        {5, 3, DeliveryItemChange::Done, 30},      {3, 5, DeliveryItemChange::Done, 70},
        {2.5, 3, DeliveryItemChange::Done, 55},    {5, 0, DeliveryItemChange::Unchanged, 50},
        {5, 5, DeliveryItemChange::Unchanged, 50}, {4.6, 5, DeliveryItemChange::Unchanged, 50},
    };
    int n = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.packages) + " -> " + std::to_string(c.corrected));
        // Cards of earlier cases stay in the table and the package count 5 repeats, so a counter
        // keeps the names apart.
        const QString name = "Karta " + QString::number(++n);
        const auto [card, item] = cardWithItem(name, 50, c.packages, 10);
        EXPECT_EQ(CorrectDeliveryItem(s, item, c.corrected), c.change);
        EXPECT_DOUBLE_EQ(cardValue(card, "stav").toDouble(), c.after);
        if (c.change == DeliveryItemChange::Done) {
            EXPECT_EQ(movements(card).last(), (Movement{20, name, 50, c.after - 50, "z dokladu:DL1"}));
            EXPECT_EQ(itemPackages(item), c.corrected);
        } else {
            EXPECT_EQ(movements(card).size(), 1);  // the opening only
            EXPECT_EQ(itemPackages(item), c.packages);
        }
        expectLevelMatchesJournal(card);
    }
}

// A shortage, a card gone, a read-only account and a failing statement all leave the card, the
// item and the journal as they were.
TEST_F(DeliveryItemsTest, ARefusedOrFailedChangeLeavesEverythingAsItWas) {
    // The item stands for 4 x 10 = 40 units but the card holds 20. Cancelling would take 40 and
    // correcting to 1 would take 30, so both run short.
    const auto [card, item] = cardWithItem("Amoxicilin", 20, 4, 10);
    const auto unchanged = [&, card = card, item = item](double level) {
        EXPECT_EQ(cardValue(card, "stav").toDouble(), level);
        EXPECT_EQ(movements(card).size(), 1);
        EXPECT_EQ(itemPackages(item), 4);
        EXPECT_TRUE(itemExists(item));
    };
    EXPECT_EQ(CancelDeliveryItem(s, item), DeliveryItemChange::Shortage);
    EXPECT_EQ(CorrectDeliveryItem(s, item, 1), DeliveryItemChange::Shortage);
    EXPECT_EQ(ui().messageTexts(), QStringList({kShortage, kShortage}));
    unchanged(20);

    // Correcting to 3 would take 10 of the 20 units, which the card can give, so this refusal
    // comes from the account. The renumbering answers nullopt, distinct from the false it gives
    // when the number stays as it is.
    s.ReadOnlyUser = true;
    EXPECT_EQ(CancelDeliveryItem(s, item), DeliveryItemChange::Refused);
    EXPECT_EQ(CorrectDeliveryItem(s, item, 3), DeliveryItemChange::Refused);
    EXPECT_EQ(ChangeDeliveryNoteNo(s, {"DL1", ReceivedOn(10)}, "DL2"), std::nullopt);
    s.ReadOnlyUser = false;
    unchanged(20);

    // A statement of the unit fails after the card was posted and journalled.
    QString error;
    // The exception has to exist before the trigger that names it. The trigger stops updates and
    // deletes of dodavky, while the card and the journal can still be written.
    ASSERT_TRUE(db().executeRaw("CREATE EXCEPTION delivery_item_refused 'refused'", &error))
        << error.toStdString();
    ASSERT_TRUE(
        db().executeRaw("CREATE TRIGGER delivery_item_refuses FOR dodavky BEFORE UPDATE OR DELETE AS BEGIN "
                        "EXCEPTION delivery_item_refused; END",
                        &error))
        << error.toStdString();
    ui().messages.clear();
    EXPECT_EQ(CorrectDeliveryItem(s, item, 3), DeliveryItemChange::Failed);
    // Cancelling needs 40 units, so the level is raised to 50 to get past the shortage check and
    // reach the refused delete. This plain update writes no journal row, which is why one movement
    // is still expected.
    ASSERT_TRUE(db().executeRaw("UPDATE sklad SET stav = 50 WHERE id = " + QString::number(card), &error));
    EXPECT_EQ(CancelDeliveryItem(s, item), DeliveryItemChange::Failed);
    EXPECT_EQ(ui().messages.size(), 2);  // the two errors
    unchanged(50);

    // The card is gone.
    ASSERT_TRUE(db().executeRaw("DELETE FROM sklad WHERE id = " + QString::number(card), &error));
    ui().messages.clear();
    // The trigger is still in place, so CardMissing instead of Failed shows that the card is
    // looked up before the item row is written.
    EXPECT_EQ(CorrectDeliveryItem(s, item, 3), DeliveryItemChange::CardMissing);
    EXPECT_EQ(ui().lastMessage(),
              "Skladová karta č. " + QString::number(card) + " pro odpis Amoxicilin neexistuje");
}

TEST_F(DeliveryItemsTest, TheNumberChangeRenamesTheDeliveryOnly) {
    const int a = receivedItem({.at = ReceivedOn(10), .name = "A"});
    const int b = receivedItem({.at = ReceivedOn(10), .name = "B"});
    // Same note number but another time: number and time together identify a delivery, so this row
    // must keep DL1.
    const int other = receivedItem({.at = ReceivedOn(10, 9), .name = "C"});
    const DeliveryKey delivery{"DL1", ReceivedOn(10)};
    EXPECT_EQ(ChangeDeliveryNoteNo(s, delivery, "  "), false);
    EXPECT_EQ(ChangeDeliveryNoteNo(s, delivery, "DL1"), false);
    // The quotation mark has to reach the column unchanged, in both rows of the delivery.
    EXPECT_EQ(ChangeDeliveryNoteNo(s, delivery, "DL\"9"), true);
    for (const auto& [id, note] : {std::pair(a, "DL\"9"), std::pair(b, "DL\"9"), std::pair(other, "DL1")})
        EXPECT_EQ(value("SELECT doklad FROM dodavky WHERE id = :id", id).toString(), note);
}

// The window of a delivery: its items and totals, a typed search, "X", "O" and "Změna čísla" by
// their buttons, F1 at its help page; it gives back that it changed something, and the number.
TEST_F(DeliveryItemsTest, TheItemsWindowCancelsCorrectsAndRenames) {
    const auto [amoxicilin, first] = cardWithItem("Amoxicilin", 40, 2, 10);
    const int betadine = deliveryCard({.name = "Betadine", .stock = 5}, 1);
    receivedItem({.at = ReceivedOn(10),
                  .name = "Betadine",
                  .packages = 3,
                  .price = 50.5,
                  .priceVat = 61.1,
                  .card = betadine});
    receivedItem({.at = ReceivedOn(10),
                  .name = "Cefalexin",
                  .packages = 1,
                  .price = 7,
                  .priceVat = 8,
                  .card = betadine});
    // Same time but another note number: the window must leave this row out, hence the count of 3.
    receivedItem({.note = "DL2", .at = ReceivedOn(10), .name = "Jiná dodávka"});

    TfDodavkaP w(s, {"DL1", ReceivedOn(10)});
    w.FormShow();
    FormDriver d(w);
    EXPECT_EQ(w.windowTitle(), "Seznam položek dodávky č. DL1");
    EXPECT_EQ(w.count(), 3);
    EXPECT_EQ(w.statusText(), " Počet záznamů: 3");
    // Net 2 x 12 + 3 x 50.5 + 1 x 7 = 182.50; with VAT 3 x 61.1 + 8 = 191.30, since the Amoxicilin
    // item was given no price with VAT.
    EXPECT_EQ(d.child<QLabel>("CelkemLabel")->text(), "Dodávka celkem:       182,50 (191,30 s DPH)");
    EXPECT_EQ(w.cellText(0, 1), "10.03.2026 08:00:00");

    // The search ignores case and moves the current record, which the next button then acts on.
    testing::TypeKeys(*d.child<QTableView>("DBGrid1"), "bet");
    EXPECT_EQ(w.currentRecord()->value("nazev").toString(), "Betadine");

    // "X" on Betadine: the row after it becomes current.
    ui().answers = {Answer::Yes};
    d.click("ZBtn");
    EXPECT_EQ(w.count(), 2);
    EXPECT_EQ(w.currentRecord()->value("nazev").toString(), "Cefalexin");
    // 5 units less 3 packages of 1 leave 2, and the totals below drop by 151.50 and 183.30.
    EXPECT_EQ(cardValue(betadine, "stav").toDouble(), 2);
    EXPECT_EQ(d.child<QLabel>("CelkemLabel")->text(), "Dodávka celkem:        31,00 (8,00 s DPH)");

    // "O" on Amoxicilin: 2 packages become 3.
    d.selectRow("DBGrid1", 0);
    ui().answers = {Answer::Yes};
    // The handler has to be set before the click, which opens the dialog and waits for it to
    // close.
    AnswerNextModal(ui(), [](FormDriver& n) {
        n.type("pocet", "3");
        n.click("Button1");
    });
    d.click("OBtn");
    // One package more of 10 units: 40 + 10.
    EXPECT_EQ(cardValue(amoxicilin, "stav").toDouble(), 50);
    EXPECT_EQ(itemPackages(first), 3);

    // "Změna čísla"
    ui().inputs = {QString("DL7")};
    d.click("ZmenaBtn");
    EXPECT_EQ(w.windowTitle(), "Seznam položek dodávky č. DL7");
    // The window follows the delivery to its new number; looking under the old one would list
    // nothing.
    EXPECT_EQ(w.count(), 2);
    EXPECT_TRUE(w.result().changed);
    EXPECT_EQ(w.result().deliveryNoteNo, "DL7");

    EXPECT_TRUE(d.press("DBGrid1", Qt::Key_F1));
    HelpWindow* help = HelpWindow::find();
    ASSERT_NE(help, nullptr);
    EXPECT_TRUE(help->currentPage().toString().endsWith("/doc/pages/delivery_items.html"));
    delete help;
    EXPECT_EQ(ui().messages.size(), 0) << ui().messageTexts().join("\n").toStdString();

    // A read-only account sees the items but changes nothing.
    s.ReadOnlyUser = true;
    // The flag is set before this window is built and shown, and the delivery is now found under
    // DL7.
    TfDodavkaP readOnly(s, {"DL7", ReceivedOn(10)});
    readOnly.FormShow();
    FormDriver r(readOnly);
    for (const char* button : {"ZBtn", "OBtn", "ZmenaBtn"})
        EXPECT_FALSE(r.child<QWidget>(button)->isEnabled()) << button;
}

}  // namespace
}  // namespace karmo
