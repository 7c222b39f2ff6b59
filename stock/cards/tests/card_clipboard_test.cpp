#include <gtest/gtest.h>

#include <QAction>
#include <QMenu>
#include <QTableView>

#include "core/users/user_rights.h"
#include "stock/cards/card_clipboard.h"
#include "stock/tests/stock_test_support.h"
#include "testing/form_driver.h"

namespace karmo {
namespace {

using stocktest::Movement;
using stocktest::StockRegisterTest;
using testing::FormDriver;

class CardClipboardTest : public StockRegisterTest {
  protected:
    // Runs a context-menu item as the user does: the menu opens, the item is chosen.
    void choose(const char* item) {
        QMenu* menu = window->contextMenu();
        ASSERT_NE(menu, nullptr);
        auto* action = menu->findChild<QAction*>(item);
        ASSERT_NE(action, nullptr) << item;
        ASSERT_TRUE(action->isEnabled()) << item;
        action->trigger();
    }
    // The cards of a store: name, level, dosage, habit-forming flag and category.
    QList<QStringList> cardsOf(const QString& table) {
        QList<QStringList> list;
        const auto rows =
            db().select(Sql(QStringLiteral("SELECT nazev, stav, davkovani, navyk, kateg, IsStav FROM %1"
                                           " ORDER BY id")
                                .arg(table)));
        for (const Row& r : rows.value_or(Rows()))
            list.append({r.value(0).toString(), QString::number(r.value(1).toDouble()), r.value(2).toString(),
                         r.value(3).toString(), r.value(4).toString(), r.value(5).toString()});
        return list;
    }
    int idIn(const QString& table, int nth = 0) {
        const auto rows = db().select(Sql(QStringLiteral("SELECT id FROM %1 ORDER BY id").arg(table)));
        return rows && rows->size() > nth ? rows->at(nth).value(0).toInt() : 0;
    }
};

// A copy pastes cards without stock however often it is pasted; a cut carries its level into the
// store it is pasted in once, and the journals of both stores say so.
TEST_F(CardClipboardTest, CopiesPasteWithoutStockAndACutCarriesItsLevelOnce) {
    const int id = card({.name = "Tramal", .stock = 4, .price = 10, .salePrice = 12, .batch = "B1"});
    ASSERT_TRUE(
        db().execute(Sql("UPDATE sklad SET davkovani = '1x denně', navyk = 1, kateg = 'A' WHERE id = :id")
                         .bind("id", id)));
    TfSklad& w = shown();
    FormDriver d(w);
    EXPECT_FALSE(w.contextMenu()->findChild<QAction*>("Vlozit")->isEnabled());

    choose("Kopirovat");
    d.press("DBGrid1", Qt::Key_F6);
    ASSERT_EQ(s.CurrentStoreTable, "sklad1");
    choose("Vlozit");
    choose("Vlozit");
    EXPECT_EQ(cardsOf("sklad1"), (QList<QStringList>{{"Tramal", "0", "1x denně", "1", "A", "0"},
                                                     {"Tramal", "0", "1x denně", "1", "A", "0"}}));
    EXPECT_EQ(current(), "Tramal");
    EXPECT_EQ(movements(idIn("sklad1"), 1), (QList<Movement>{{0, "Tramal", 0, 0, ""}}));
    EXPECT_EQ(cardValue(id, "stav").toDouble(), 4);
    EXPECT_TRUE(movements(id).isEmpty());

    // Back to store 0, cut, and on to store 2.
    for (int i = 0; i < 4; ++i)
        d.press("DBGrid1", Qt::Key_F6);
    ASSERT_EQ(s.CurrentStoreTable, "sklad");
    choose("Vyjmout");
    EXPECT_FALSE(cardValue(id, "id").isValid());
    EXPECT_EQ(movements(id), (QList<Movement>{{4, "Tramal", 4, -4, ""}}));
    EXPECT_EQ(w.count(), 0);
    d.press("DBGrid1", Qt::Key_F6);
    d.press("DBGrid1", Qt::Key_F6);
    ASSERT_EQ(s.CurrentStoreTable, "sklad2");
    choose("Vlozit");
    choose("Vlozit");
    EXPECT_EQ(cardsOf("sklad2"), (QList<QStringList>{{"Tramal", "4", "1x denně", "1", "A", "1"},
                                                     {"Tramal", "0", "1x denně", "1", "A", "0"}}));
    EXPECT_EQ(movements(idIn("sklad2"), 2), (QList<Movement>{{0, "Tramal", 0, 4, ""}}));
    EXPECT_EQ(movements(idIn("sklad2", 1), 2), (QList<Movement>{{0, "Tramal", 0, 0, ""}}));
    expectLevelMatchesJournal(idIn("sklad2"), "sklad2");
    // Only the store switches said anything.
    for (const QString& message : ui().messageTexts())
        EXPECT_TRUE(message.startsWith("Aktuální sklad:")) << message.toStdString();
}

// A card a procedure package books from is not cut: it stays where it is, but the clipboard
// holds it and pastes it without stock. Without the stock administration right nothing moves.
TEST_F(CardClipboardTest, ACutIsRefusedWhileAPackageBooksFromTheCard) {
    const int id = card({.name = "Betadine", .stock = 3, .price = 5});
    ASSERT_GT(testing::AddPackage(s, {.name = "Ošetření", .drugs = {{}, {.id = id}}, .store = "sklad3"}), 0);
    TfSklad& w = shown();
    FormDriver d(w);
    choose("Vyjmout");
    EXPECT_EQ(ui().messageTexts(),
              QStringList{"Kartu nelze vyjmout.\r\nV předdefinovaných úkonech jsou na ni reference!"});
    EXPECT_EQ(cardValue(id, "stav").toDouble(), 3);
    EXPECT_TRUE(movements(id).isEmpty());
    EXPECT_EQ(w.clipboard().id, id);
    EXPECT_FALSE(w.clipboard().carriesLevel);

    d.press("DBGrid1", Qt::Key_F6);
    choose("Vlozit");
    EXPECT_EQ(cardsOf("sklad1"), (QList<QStringList>{{"Betadine", "0", "", "0", "", "0"}}));

    s.CurrentUser.Rights = RightStock;
    w.VlozitClick();
    w.VyjmoutClick();
    EXPECT_EQ(cardsOf("sklad1").size(), 1);
}

}  // namespace
}  // namespace karmo
