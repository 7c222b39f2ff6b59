/*
 * Checks the payment calculator twice: its arithmetic as a plain function, then the dialog that
 * shows it. The dialog tests open it through the window registry with a request, type amounts into
 * its fields and read the labels that follow. The last test also covers the exchange rate, which
 * the dialog asks for in a second modal window and saves to the config table and the session.
 */
#include <gtest/gtest.h>

#include <QFrame>
#include <QLabel>

#include "core/base/session.h"
#include "core/db/database.h"
#include "core/grid/numeric_edit.h"
#include "core/plugin/commands.h"
#include "invoicing/payment_calculator.h"
#include "invoicing/windows.h"
#include "testing/form_driver.h"
#include "testing/recording_main_window.h"
#include "testing/scripted_interaction.h"
#include "testing/test_database.h"

namespace karmo {
namespace {

using testing::AnswerNextModal;
using testing::FormDriver;

// The balance is paid + paidSecond * rate - toPay, and the change is that balance cut to whole
// crowns towards zero. What is left in the second currency is (toPay - paid) / rate - paidSecond.
TEST(PaymentCalculatorFigures, BalanceAndChangeInCrownsOrTwoCurrencies) {
    // The expected figures are texts padded on the left to eight characters, so the format is
    // checked with the value.
    struct Case {
        const char* what;
        double toPay, paid;
        bool two;
        double rate, paidSecond;
        const char* balance;
        const char* change;
        const char* secondLeft;
    };
    // With 1000 to pay, 500 paid and 24 at a rate of 25, the balance is 500 + 600 - 1000 = 100 and
    // the second currency stands at 500 / 25 - 24 = -4. A rate of 0 must not be divided by: the 24
    // is ignored and nothing is left in that currency.
    const Case cases[] = {
        {"overpaid", 1000, 1500.50, false, 0, 0, "  500,50", "  500,00", "    0,00"},
        {"underpaid: the change is what is still missing", 1000, 950.30, false, 0, 0, "  -49,70", "  -49,00",
         "    0,00"},
        {"just short of a crown gives no change", 1000, 999.50, false, 0, 0, "   -0,50", "    0,00",
         "    0,00"},
        {"a balance of 1,00 computed as 0,999… gives one crown", 2.3, 3.3, false, 0, 0, "    1,00",
         "    1,00", "    0,00"},
        {"the second currency counts at its rate", 1000, 500, true, 25, 24, "  100,00", "  100,00",
         "   -4,00"},
        {"half in euros: 10 still to pay in euros", 1000, 500, true, 25, 10, " -250,00", " -250,00",
         "   10,00"},
        {"without a rate the second currency is left out", 1000, 500, true, 0, 24, " -500,00", " -500,00",
         "    0,00"},
    };
    for (const Case& c : cases) {
        const auto f = ComputePaymentFigures(c.toPay, c.paid, c.two, c.rate, c.paidSecond);
        EXPECT_EQ(PaymentFigureText(f.balance), c.balance) << c.what;
        EXPECT_EQ(PaymentFigureText(f.change), c.change) << c.what;
        EXPECT_EQ(PaymentFigureText(f.secondLeft), c.secondLeft) << c.what;
    }
}

// The members are declared in the order they depend on each other: c refers to the session in t
// and to main, so it has to come last.
class PaymentCalculatorTest : public ::testing::Test {
  protected:
    void SetUp() override { main.registry.addRegistered(); }

    // Opens the calculator through its typed name, driven by `script`.
    void open(const invoicing::PaymentCalculatorRequest& request, std::function<void(FormDriver&)> script) {
        // Without this flag a calculator that never appeared would skip the script, and with it
        // the checks inside, unnoticed.
        bool ran = false;
        AnswerNextModal(t.ui(), [&](FormDriver& d) {
            ran = true;
            script(d);
        });
        EXPECT_TRUE(c.windows.has(invoicing::PaymentCalculator));
        EXPECT_TRUE(c.windows.open(invoicing::PaymentCalculator, c, request));
        EXPECT_TRUE(ran);
    }
    // Reads the stored rate from the database, past the copy in the session's settings. It expects
    // config to hold a row.
    double kurs() { return (*t.db().selectFirst(Sql("SELECT kurs FROM config")))->value(0).toDouble(); }

    testing::TestDatabase t;
    testing::RecordingMainWindow main;
    CommandContext c{t.session(), nullptr, main};
};

TEST_F(PaymentCalculatorTest, PaidInCrownsShowsTheBalanceAndTheChangeAndEnterOrEscCloseIt) {
    for (const int key : {Qt::Key_Return, Qt::Key_Escape}) {
        // No euro amount is given, so the second currency's panel stays hidden.
        open({.toPay = 1000}, [key](FormDriver& d) {
            EXPECT_TRUE(d.child<QFrame>("Panel1")->isHidden());
            EXPECT_EQ(d.child<TFnpNumericEdit>("Edit3")->text(), "1000,00");
            EXPECT_TRUE(d.child<TFnpNumericEdit>("Edit3")->isReadOnly());
            // Nothing is typed yet, so the balance is the whole amount still missing.
            EXPECT_EQ(d.child<QLabel>("K2")->text(), "-1000,00");
            // Figures follow the typing at once: 1500,50 - 1000 leaves 500,50, of which 500 is
            // given back.
            d.type("Edit1", "1500,50");
            EXPECT_EQ(d.child<QLabel>("K2")->text(), "  500,50");
            EXPECT_EQ(d.child<QLabel>("K3")->text(), "  500,00");
            d.press("Edit1", key);
            EXPECT_TRUE(d.closed());
        });
    }
    open({.toPay = 1000}, [](FormDriver& d) {
        d.click("OkBtn");
        EXPECT_TRUE(d.closed());
    });
}

TEST_F(PaymentCalculatorTest, AnEuroAmountShowsTheSecondCurrencyAndItsPaymentCounts) {
    // 40 euros at 25 make the same 1000 crowns, so both amounts describe one debt.
    open({.toPay = 1000, .euroAmount = 40, .exchangeRate = 25}, [](FormDriver& d) {
        EXPECT_FALSE(d.child<QFrame>("Panel1")->isHidden());
        EXPECT_FALSE(d.child<TFnpNumericEdit>("EKurs")->isHidden());
        EXPECT_EQ(d.child<TFnpNumericEdit>("EKurs")->text(), "25,000");
        d.type("Edit1", "500");
        // 500 + 10 * 25 - 1000 = -250, and 500 / 25 - 10 leaves 10 euros.
        d.type("Edit2", "10");
        EXPECT_EQ(d.child<QLabel>("K2")->text(), " -250,00");
        EXPECT_EQ(d.child<QLabel>("LabelD")->text(), "   10,00");
        // The new entry replaces the 10: 500 + 24 * 25 - 1000 = 100.
        d.type("Edit2", "24");
        EXPECT_EQ(d.child<QLabel>("K2")->text(), "  100,00");
        EXPECT_EQ(d.child<QLabel>("K3")->text(), "  100,00");
    });
}

TEST_F(PaymentCalculatorTest, TwoCurrenciesAsksTheRateFromThePracticesAndSavesIt) {
    // Set in the table alone; the rate dialog has to start from this value.
    ASSERT_TRUE(t.db().execute(Sql("UPDATE config SET kurs = 24.5")));
    open({.toPay = 1000}, [this](FormDriver& d) {
        d.type("Edit1", "300");
        // The rate asked is preset to the practice's; the answer becomes the practice's.
        AnswerNextModal(t.ui(), [](FormDriver& ask) {
            EXPECT_EQ(ask.child<TFnpNumericEdit>("pocet")->text(), "24,500");
            ask.type("pocet", "25");
            ask.click("Button1");
        });
        // The rate dialog opens inside this click, so its script is queued before it.
        d.click("SpeedButton1");
        EXPECT_FALSE(d.child<QFrame>("Panel1")->isHidden());
        EXPECT_EQ(d.child<TFnpNumericEdit>("EKurs")->text(), "25,000");
        // At the new rate the whole price is 1000 / 25 = 40 euros. After 300 crowns, 700 / 25 = 28
        // are left, while the balance stays at -700 because no euros are paid yet.
        EXPECT_EQ(d.child<TFnpNumericEdit>("Edit4")->text(), "40,00");
        EXPECT_EQ(d.child<TFnpNumericEdit>("Edit2")->text(), "0,00");
        EXPECT_EQ(d.child<QLabel>("LabelD")->text(), "   28,00");
        EXPECT_EQ(d.child<QLabel>("K2")->text(), " -700,00");
    });
    // The rate must reach both places, the table and the running session.
    EXPECT_DOUBLE_EQ(kurs(), 25);
    EXPECT_DOUBLE_EQ(t.session().Settings.EuroRate, 25);

    // Cancelled, nothing changes and the second currency stays hidden.
    open({.toPay = 1000}, [this](FormDriver& d) {
        // Button2 cancels the rate dialog, so the 25 saved above has to survive.
        AnswerNextModal(t.ui(), [](FormDriver& ask) { ask.click("Button2"); });
        d.click("SpeedButton1");
        EXPECT_TRUE(d.child<QFrame>("Panel1")->isHidden());
    });
    EXPECT_DOUBLE_EQ(kurs(), 25);
}

}  // namespace
}  // namespace karmo
