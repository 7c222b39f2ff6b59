/*
 * Drives the order window the way a user does, by keys, buttons and menus, and reads the result
 * back from the database as well as from the grids. One test opens it through its registered
 * command and works inside the modal handler; the other builds it directly to watch a change of
 * store. Dialogs block, so the answer to each is queued before the action that opens it.
 */
#include <QComboBox>
#include <QLabel>
#include <QMenu>
#include <QTableView>

#include "core/grid/numeric_edit.h"
#include "core/plugin/commands.h"
#include "stock/orders/purchase_order_window.h"
#include "stock/orders/tests/order_test_support.h"

namespace karmo {
namespace {

using testing::FormDriver;
using testing::PressKey;
using testing::TypeKeys;

// The tests address cards by row. For supplier 11 the rows in name order are 0 Amoxicilin, 1
// Betadine and 2 Cefalexin, so a new card in the fixture may shift those numbers.
class PurchaseOrderWindowTest : public ordertest::OrderTest {
  protected:
    void SetUp() override {
        OrderTest::SetUp();
        orderCard("Amoxicilin", "AMX", 3, 10, 5, 1);                // below its minimum
        orderCard("Betadine", "", 10, 1, 1, 1);                     // no supplier code
        orderCard("Cefalexin", "CEF", 20, 10, 1, 4, 11, {}, true);  // may go negative
        orderCard("Dexamethason", "DEX", 0, 5, 1, 1, 12);           // Bohemia Pharm's
    }

    // Answers the next packs question: checks its preset, types `packs` and confirms.
    void answerPacks(int preset, const QString& packs) {
        // The handler runs after this method has returned, so it captures its values by copy.
        testing::AnswerNextModal(t.ui(), [preset, packs](FormDriver& d) {
            EXPECT_EQ(d.child<TFnpNumericEdit>("pocet")->value(), preset);
            d.type("pocet", packs);
            d.click("Button1");
        });
    }

    static QVariant cell(QTableView* grid, int row, int role) {
        return grid->model()->data(grid->model()->index(row, 0), role);
    }
};

TEST_F(PurchaseOrderWindowTest, TheStockMenuOpensTheOrderThatIsPutTogetherByKeys) {
    // A line left from the last order of this workstation, and another workstation's order.
    ASSERT_EQ(AddOrderLine(s, "Stará", "OLD", 1), OrderLineAdded::Added);
    s.Workstation.ClientIp = "10.0.0.2";
    ASSERT_EQ(AddOrderLine(s, "Cizí", "FOREIGN", 1), OrderLineAdded::Added);
    s.Workstation.ClientIp = "10.0.0.1";

    CommandRegistry registry;
    registry.addRegistered();
    ASSERT_TRUE(registry.hasCommand("Objednavka"));
    // The command blocks until the window closes, so the whole session with it takes place in this
    // handler.
    testing::AnswerNextModal(t.ui(), [this](FormDriver& d) {
        auto& w = static_cast<TfObjednavka&>(d.form());
        auto* cards = d.child<QTableView>("DBGrid1");
        auto* lines = d.child<QTableView>("DBGrid2");
        EXPECT_EQ(w.windowTitle(), "Objednávka");
        EXPECT_EQ(d.child<QComboBox>("DodavatelBox")->currentText(), "Alfa Vet");
        EXPECT_EQ(d.child<QLabel>("SkladLabel")->text(), "sklad 0");
        EXPECT_EQ(d.child<QLabel>("StatusBar1")->text(), " Počet záznamů: 3");
        EXPECT_EQ(d.child<QLabel>("StatusBar2")->text(), " Počet záznamů: 0");
        // Red marks a level below the minimum, 3 against 10; Cefalexin with 20 against 10 stays
        // black. The strikeout is independent of that and marks a card that may go negative.
        EXPECT_EQ(cell(cards, 0, Qt::ForegroundRole).value<QColor>(), QColor(Qt::red));
        EXPECT_EQ(cell(cards, 2, Qt::ForegroundRole).value<QColor>(), QColor(Qt::black));
        EXPECT_TRUE(cell(cards, 2, Qt::FontRole).value<QFont>().strikeOut());
        EXPECT_FALSE(cell(cards, 0, Qt::FontRole).value<QFont>().strikeOut());

        // Typed letters find the article; Enter orders it, preset to its least order.
        TypeKeys(*cards, "ce");
        EXPECT_EQ(w.locateText(), "ce");
        EXPECT_EQ(w.currentCard(), 2);
        // The preset 4 is the card's least order, and the typed 6 replaces it.
        answerPacks(4, "6");
        PressKey(*cards, Qt::Key_Return);
        EXPECT_EQ(w.locateText(), "");
        EXPECT_EQ(order(), QList<OrderLine>({{"Cefalexin", "CEF", 6}}));
        EXPECT_EQ(d.child<QLabel>("StatusBar2")->text(), " Počet záznamů: 1");

        // Once only; and not without a supplier code.
        answerPacks(4, "1");
        PressKey(*cards, Qt::Key_Return);
        // Betadine has no supplier code and is turned away before any question, hence no queued
        // answer.
        w.setCurrentCard(1);
        PressKey(*cards, Qt::Key_Return);
        EXPECT_EQ(t.ui().messageTexts(), QStringList({"Zboží s tímto kódem je již v objednávce!",
                                                      "Skladová karta neobsahuje kód dodavatele.\r\n"
                                                      "Nelze ji zařadit do objednávky."}));

        // "Objednat" adds what fell below the minimum and goes to the last line.
        d.click("ObjednatBtn");
        // Amoxicilin needs 2 packs, as 3 + 5 = 8 is short of 10 and 13 is not. Cefalexin keeps the
        // 6 packs entered by hand.
        EXPECT_EQ(order(), QList<OrderLine>({{"Amoxicilin", "AMX", 2}, {"Cefalexin", "CEF", 6}}));
        EXPECT_EQ(w.currentLine(), 1);

        // In the order Enter asks the packs anew from 0, Delete removes the line.
        answerPacks(0, "3");
        PressKey(*lines, Qt::Key_Return);
        EXPECT_EQ(order(), QList<OrderLine>({{"Amoxicilin", "AMX", 2}, {"Cefalexin", "CEF", 3}}));
        w.setCurrentLine(0);
        answerPacks(2, "5");
        w.lineMenu()->findChild<QAction*>("Opravit1")->trigger();
        EXPECT_EQ(order().first().packs, 5);
        PressKey(*lines, Qt::Key_Delete);
        EXPECT_EQ(order(), QList<OrderLine>({{"Cefalexin", "CEF", 3}}));
        EXPECT_TRUE(w.lineMenu()->findChild<QAction*>("Smazat1")->isEnabled());

        // Another supplier: its articles, and an empty order.
        d.child<QComboBox>("DodavatelBox")->setCurrentIndex(1);
        EXPECT_EQ(d.child<QLabel>("StatusBar1")->text(), " Počet záznamů: 1");
        EXPECT_TRUE(order().isEmpty());
        EXPECT_FALSE(w.lineMenu()->findChild<QAction*>("Smazat1")->isEnabled());
        d.press(Qt::Key_Escape);
        EXPECT_TRUE(d.closed());
    });
    ASSERT_TRUE(registry.run("Objednavka", c));
    // A dialog that no handler was queued for would be listed here.
    EXPECT_TRUE(t.ui().unexpected.isEmpty()) << t.ui().unexpected.join("; ").toStdString();
    s.Workstation.ClientIp = "10.0.0.2";
    EXPECT_EQ(order(), QList<OrderLine>({{"Cizí", "FOREIGN", 1}}));
}

TEST_F(PurchaseOrderWindowTest, AfterTheStockRegisterTheArticlesFollowTheStoreThenCurrentAndTheOrderStays) {
    // orderCard writes to the session's current store, so the store is switched for these two
    // cards and then back.
    s.CurrentStoreTable = "sklad1";
    orderCard("Cefalexin", "CEF", 1, 0, 1, 1);
    orderCard("Furosemid", "FUR", 1, 0, 1, 1);
    s.CurrentStoreTable = "sklad";
    TfObjednavka w(s, nullptr, &c);
    // The window is not run modally here, so the test calls its show step itself. The line is
    // added afterwards because opening the window starts an empty order.
    w.FormShow();
    FormDriver d(w);
    w.setCurrentCard(2);
    ASSERT_EQ(AddOrderLine(s, "Amoxicilin", "AMX", 2), OrderLineAdded::Added);
    // The register switches the store while it is open.
    testing::AnswerNextModal(t.ui(), [this](FormDriver&) { s.CurrentStoreTable = "sklad1"; });
    d.click("SkladBtn");
    EXPECT_EQ(d.child<QLabel>("SkladLabel")->text(), "sklad 1");
    ASSERT_EQ(w.cardRows().size(), 2);
    // Row 2 does not exist in the new store, so the selection has to be found again by article,
    // not by position.
    EXPECT_EQ(w.currentCard(), 0);  // Cefalexin again
    EXPECT_EQ(order(), QList<OrderLine>({{"Amoxicilin", "AMX", 2}}));
}

}  // namespace
}  // namespace karmo
