#include <gtest/gtest.h>

#include <QAction>
#include <QMenu>

#include "core/base/session.h"
#include "core/users/user_rights.h"
#include "stock/repricing/repricing.h"
#include "stock/tests/stock_test_support.h"

namespace karmo {
namespace {

using testing::FormDriver;

class RepricingTest : public stocktest::StockRegisterTest {
  protected:
    std::pair<double, double> prices(int id) {
        return {cardValue(id, "prodej").toDouble(), cardValue(id, "rabat").toDouble()};
    }
};

// Each command on one card: the new sale price rounded to tenths or to whole crowns, the mark-up
// from it, a card without a purchase price, fixed prices, and the percentage held as a 32-bit
// float (0.05 % of 1000.00 lies on a half only in double precision).
TEST_F(RepricingTest, EachCommandRepricesAsTheTableSays) {
    struct Case {
        RepricingCommand command;
        bool crowns;
        double purchase, markup;
        bool fixed;
        double percent;
        double sale, newMarkup;
    };
    using C = RepricingCommand;
    const Case cases[] = {
        {C::All, false, 80, 25, false, 5, 104, 30},
        {C::All, true, 10.25, 0, false, 10, 11, 7.32},
        {C::All, false, 0, 20, false, 5, 0, 25},
        {C::All, false, 80, 25, true, 5, 104, 30},
        {C::NotFixed, false, 80, 25, false, -5, 96, 20},
        {C::NotFixed, false, 80, 25, true, 5, 99, 25},  // untouched
        {C::Single, false, 80, 25, true, 5, 104, 30},
        {C::UniformMarkup, false, 80, 25, true, 10, 88, 10},
        {C::UniformMarkup, false, 0, 20, false, 12, 0, 12},
        {C::UniformMarkup, true, 1000, 0, false, 0.05, 1001, 0.1},
        {C::All, true, 1000, 0, false, 0.05, 1001, 0.1},
        {C::All, false, 80, 25, false, 0, 99, 25},  // nothing to do
    };
    for (const Case& c : cases) {
        const int id = card({.name = "Karta",
                             .price = c.purchase,
                             .markup = c.markup,
                             .salePrice = 99,
                             .fixedPrice = c.fixed});
        EXPECT_TRUE(RepriceCards(s, "sklad", {c.command, c.percent, c.crowns, id}));
        const auto [sale, markup] = prices(id);
        EXPECT_DOUBLE_EQ(sale, c.sale) << int(c.command) << " " << c.purchase << " " << c.percent;
        EXPECT_DOUBLE_EQ(markup, c.newMarkup) << int(c.command) << " " << c.purchase << " " << c.percent;
        ASSERT_TRUE(db().execute(Sql("DELETE FROM sklad")));
    }
}

// A store-wide command reprices every card of its store and no other store; a failing card rolls
// the whole store back, so running the command again adds the percentage once.
TEST_F(RepricingTest, AStoreIsRepricedWhollyOrNotAtAll) {
    const int a = card({.name = "A", .price = 80, .markup = 25, .salePrice = 100});
    const int b = card({.name = "B", .price = 10, .markup = 0, .salePrice = 10});
    s.CurrentStoreTable = "sklad1";
    const int other = card({.name = "C", .price = 80, .markup = 25, .salePrice = 100});
    s.CurrentStoreTable = "sklad";

    QString error;
    ASSERT_TRUE(db().executeRaw("CREATE EXCEPTION reprice_refused 'refused'", &error)) << error.toStdString();
    ASSERT_TRUE(db().executeRaw(
        "CREATE TRIGGER reprice_refuses FOR sklad BEFORE UPDATE AS BEGIN IF (new.id = " + QString::number(b) +
            ") THEN EXCEPTION reprice_refused; END",
        &error))
        << error.toStdString();
    EXPECT_FALSE(RepriceCards(s, "sklad", {RepricingCommand::All, 5, false, 0}));
    EXPECT_EQ(prices(a), std::make_pair(100.0, 25.0));
    EXPECT_EQ(prices(b), std::make_pair(10.0, 0.0));
    EXPECT_EQ(ui().messages.size(), 1);  // the error

    ASSERT_TRUE(db().executeRaw("DROP TRIGGER reprice_refuses", &error)) << error.toStdString();
    EXPECT_TRUE(RepriceCards(s, "sklad", {RepricingCommand::All, 5, false, 0}));
    EXPECT_EQ(prices(a), std::make_pair(104.0, 30.0));
    EXPECT_EQ(prices(b), std::make_pair(10.5, 5.0));
    EXPECT_EQ(cardValue(other, "prodej", "sklad1").toDouble(), 100);
}

// From the register: F2 asks the percentage only with the right of stock administration and
// reprices the current card; the context menu's rounding switch and store-wide commands; a
// cancelled dialog changes nothing.
TEST_F(RepricingTest, TheRegisterRepricesFromItsMenuAndF2) {
    const int a = card({.name = "Amoxicilin", .price = 10.25, .markup = 0, .salePrice = 10.25});
    const int b = card({.name = "Betadine", .price = 80, .markup = 25, .salePrice = 100, .fixedPrice = true});
    TfSklad& w = shown();
    FormDriver d(w);
    ASSERT_TRUE(w.locateId(b));

    s.CurrentUser.Rights &= ~RightStockAdministration;
    d.press("DBGrid1", Qt::Key_F2);
    EXPECT_TRUE(ui().unexpected.isEmpty());
    EXPECT_EQ(prices(b), std::make_pair(100.0, 25.0));
    s.CurrentUser.Rights |= RightStockAdministration;

    testing::AnswerNextModal(ui(), [](FormDriver& dialog) {
        EXPECT_EQ(dialog.form().windowTitle(), "Zadejte koef. přepočtu rabatu v %");
        dialog.type("pocet", "5");
        dialog.click("Button1");
    });
    d.press("DBGrid1", Qt::Key_F2);
    EXPECT_EQ(prices(b), std::make_pair(104.0, 30.0)) << "a fixed price too";
    EXPECT_EQ(prices(a), std::make_pair(10.25, 0.0));
    EXPECT_EQ(w.currentRecord()->value("Nazev").toString(), "Betadine");

    QMenu* menu = w.contextMenu();
    ASSERT_TRUE(menu);
    EXPECT_FALSE(w.roundingToCrowns());
    menu->findChild<QAction*>("Zaokrouhlovat")->trigger();
    EXPECT_TRUE(w.roundingToCrowns());
    testing::AnswerNextModal(ui(), [](FormDriver& dialog) {
        dialog.type("pocet", "10");
        dialog.click("Button1");
    });
    menu->findChild<QAction*>("PrecenitNeVse")->trigger();
    EXPECT_EQ(prices(a), std::make_pair(11.0, 7.32));
    EXPECT_EQ(prices(b), std::make_pair(104.0, 30.0));

    testing::AnswerNextModal(ui(), [](FormDriver& dialog) { dialog.click("Button2"); });
    menu->findChild<QAction*>("JednotnyRabat")->trigger();
    EXPECT_EQ(prices(a), std::make_pair(11.0, 7.32));
    EXPECT_TRUE(ui().unexpected.isEmpty());
}

}  // namespace
}  // namespace karmo
