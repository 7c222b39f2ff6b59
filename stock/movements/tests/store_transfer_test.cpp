#include <gtest/gtest.h>

#include <QAction>
#include <QComboBox>
#include <QMenu>

#include "stock/movements/store_transfer.h"
#include "stock/tests/stock_test_support.h"
#include "testing/form_driver.h"
#include "testing/language_scope.h"

namespace karmo {
namespace {

using namespace stocktest;
using namespace testing;

class StoreTransferTest : public StockRegisterTest {
  protected:
    // A card of `table` as the transfers compare it, with a level and a dosage.
    int cardIn(const QString& table, testing::NewStockCard c) {
        const QString kept = s.CurrentStoreTable;
        s.CurrentStoreTable = table;
        const int id = card(c);
        s.CurrentStoreTable = kept;
        return id;
    }
    QList<int> idsIn(const QString& table) {
        QList<int> ids;
        for (const Row& r :
             db().select(Sql(QStringLiteral("SELECT id FROM %1 ORDER BY id").arg(table))).value_or(Rows()))
            ids.append(r.value(0).toInt());
        return ids;
    }
    static testing::NewStockCard amoxicilin(double level) {
        return {.name = "Amoxicilin",
                .package = "tbl",
                .expiry = QDate(2027, 5, 1),
                .stock = level,
                .price = 10,
                .markup = 20,
                .salePrice = 12,
                .supplierCode = "A-1",
                .batch = "B7"};
    }
};

// Without a card of the same goods in the target the card is copied there, with its dosage and
// its habit-forming flag, and receives the quantity; the source gives it. Three journal rows, each
// with the level it found.
TEST_F(StoreTransferTest, WithoutAMatchingCardTheCardIsCopiedThere) {
    const int source = card(amoxicilin(10));
    ASSERT_TRUE(
        db().execute(Sql("UPDATE sklad SET davkovani = '2x denně', navyk = 1, klasid = 3 WHERE id = :id")
                         .bind("id", source)));
    // The same goods at another sale price are other goods.
    testing::NewStockCard dearer = amoxicilin(1);
    dearer.salePrice = 13;
    const int other = cardIn("sklad1", dearer);

    const StoreTransfer t = TransferToStore(s, "sklad", source, "sklad1", 2.5);
    ASSERT_EQ(t.outcome, StoreTransferOutcome::Transferred);
    EXPECT_TRUE(t.newCard);
    EXPECT_EQ(idsIn("sklad1"), (QList<int>{other, t.targetCardId}));
    EXPECT_DOUBLE_EQ(cardValue(source, "stav").toDouble(), 7.5);
    EXPECT_DOUBLE_EQ(cardValue(t.targetCardId, "stav", "sklad1").toDouble(), 2.5);
    EXPECT_EQ(cardValue(t.targetCardId, "IsStav", "sklad1").toInt(), 1);
    EXPECT_EQ(cardValue(t.targetCardId, "davkovani", "sklad1").toString(), "2x denně");
    EXPECT_EQ(cardValue(t.targetCardId, "navyk", "sklad1").toInt(), 1);
    EXPECT_EQ(cardValue(t.targetCardId, "klasid", "sklad1").toInt(), 3);
    EXPECT_EQ(cardValue(t.targetCardId, "sarze", "sklad1").toString(), "B7");
    EXPECT_DOUBLE_EQ(cardValue(other, "stav", "sklad1").toDouble(), 1);
    EXPECT_EQ(movements(source), (QList<Movement>{{16, "Amoxicilin", 10, -2.5, "na sklad 1"}}));
    EXPECT_EQ(movements(t.targetCardId, 1), (QList<Movement>{{0, "Amoxicilin", 0, 0, "vytvořeno převodem"},
                                                             {17, "Amoxicilin", 0, 2.5, "ze sklad 0"}}));
}

// Of two cards of the same goods in the target the one with the lowest id receives the quantity,
// and its journal row starts from its level.
TEST_F(StoreTransferTest, TheMatchingCardWithTheLowestIdReceivesIt) {
    const int source = card(amoxicilin(5));
    const int first = cardIn("skladp", amoxicilin(3));
    const int second = cardIn("skladp", amoxicilin(8));

    const StoreTransfer t = TransferToStore(s, "sklad", source, "skladp", 2);
    ASSERT_EQ(t.outcome, StoreTransferOutcome::Transferred);
    EXPECT_FALSE(t.newCard);
    EXPECT_EQ(t.targetCardId, first);
    EXPECT_EQ(idsIn("skladp"), (QList<int>{first, second}));
    EXPECT_DOUBLE_EQ(cardValue(first, "stav", "skladp").toDouble(), 5);
    EXPECT_DOUBLE_EQ(cardValue(second, "stav", "skladp").toDouble(), 8);
    EXPECT_EQ(movements(first, 9), (QList<Movement>{{17, "Amoxicilin", 3, 2, "ze sklad 0"}}));
    EXPECT_EQ(movements(source), (QList<Movement>{{16, "Amoxicilin", 5, -2, "na sklad P"}}));
}

// More than the card holds goes only where the practice or the card allows negative stock.
TEST_F(StoreTransferTest, MoreThanTheLevelIsRefusedUnlessNegativeStockIsAllowed) {
    struct Case {
        bool practiceAllows;
        bool cardAllows;
        StoreTransferOutcome outcome;
        double sourceAfter;
    };
    const Case cases[] = {
        {false, false, StoreTransferOutcome::AboveLevel, 3},
        {true, false, StoreTransferOutcome::Transferred, -2},
        {false, true, StoreTransferOutcome::Transferred, -2},
    };
    for (const Case& c : cases) {
        ASSERT_TRUE(db().execute(Sql("DELETE FROM sklad2")));
        testing::NewStockCard goods = amoxicilin(3);
        goods.mayGoNegative = c.cardAllows;
        const int source = card(goods);
        s.Settings.AllowNegativeStock = c.practiceAllows;
        const StoreTransfer t = TransferToStore(s, "sklad", source, "sklad2", 5);
        EXPECT_EQ(t.outcome, c.outcome) << c.practiceAllows << c.cardAllows;
        EXPECT_DOUBLE_EQ(cardValue(source, "stav").toDouble(), c.sourceAfter);
        if (t.outcome == StoreTransferOutcome::Transferred) {
            EXPECT_EQ(movements(source), (QList<Movement>{{16, "Amoxicilin", 3, -5, "na sklad 2"}}));
            EXPECT_DOUBLE_EQ(cardValue(t.targetCardId, "stav", "sklad2").toDouble(), 5);
        } else {
            EXPECT_TRUE(movements(source).isEmpty());
        }
    }
}

// A statement failing half way (here the journal refuses the receiving row) leaves both stores
// and their journals as they were.
TEST_F(StoreTransferTest, AFailureHalfWayChangesNothing) {
    const int source = card(amoxicilin(6));
    ASSERT_TRUE(
        db().execute(Sql("ALTER TABLE pohyby ADD CONSTRAINT pohyby_bez_prevodu CHECK (pohyb <> 17)")));
    const StoreTransfer t = TransferToStore(s, "sklad", source, "sklad3", 2);
    EXPECT_EQ(t.outcome, StoreTransferOutcome::Failed);
    EXPECT_EQ(ui().messages.size(), 1);
    EXPECT_DOUBLE_EQ(cardValue(source, "stav").toDouble(), 6);
    EXPECT_TRUE(idsIn("sklad3").isEmpty());
    EXPECT_EQ(value("SELECT COUNT(*) FROM pohyby").toInt(), 0);
}

// The register asks the quantity and the store (never its own, the names the same in English)
// and moves the quantity to the store chosen; more than the card holds it refuses before asking
// the store.
TEST_F(StoreTransferTest, TheRegisterMovesTheQuantityToTheStoreChosen) {
    const int source = card(amoxicilin(4));
    TfSklad& w = shown();
    QStringList offered;
    {
        testing::EnglishForAWhile english;
        AnswerCount(ui(), "2");
        AnswerNextModal(ui(), [&](FormDriver& d) {
            auto* stores = d.child<QComboBox>("ComboBox1");
            for (int i = 0; i < stores->count(); ++i)
                offered << stores->itemText(i);
            stores->setCurrentIndex(2);
            d.click("Button1");
        });
        w.contextMenu()->findChild<QAction*>("Prevod")->trigger();
    }
    EXPECT_EQ(offered, (QStringList{"sklad 1", "sklad 2", "sklad 3", "sklad P"}));
    ASSERT_EQ(idsIn("sklad3").size(), 1);
    EXPECT_DOUBLE_EQ(cardValue(idsIn("sklad3").first(), "stav", "sklad3").toDouble(), 2);
    EXPECT_DOUBLE_EQ(cardValue(source, "stav").toDouble(), 2);
    EXPECT_EQ(current(), "Amoxicilin");

    AnswerCount(ui(), "2,5");
    w.PrevodClick();
    EXPECT_EQ(ui().messageTexts(), QStringList{"Nelze převést více jednotek, než je na skladové kartě."});
    EXPECT_DOUBLE_EQ(cardValue(source, "stav").toDouble(), 2);
    EXPECT_TRUE(ui().unexpected.isEmpty()) << ui().unexpected.join("; ").toStdString();

    // Picking, the register offers no transfer.
    w.PickMode = true;
    w.FormShow();
    EXPECT_FALSE(w.contextMenu()->findChild<QAction*>("Prevod")->isEnabled());
}

}  // namespace
}  // namespace karmo
