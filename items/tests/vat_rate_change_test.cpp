/*
 * Checks the replacement of one VAT rate by another at three levels: the ReplaceVatRate function,
 * the dialog run by RunVatRateChange, and the price list window that starts it. The fixture puts
 * four price list items into cis_pzt, and the tests compare the rates of a table in id order
 * before and after. An answer to the modal dialog must be registered before the call that opens
 * it.
 */
#include <gtest/gtest.h>

#include "core/base/session.h"
#include "core/db/database_setup.h"
#include "items/price_list_window.h"
#include "items/vat_rate_change.h"
#include "items/vat_rate_change_dialog.h"
#include "testing/form_driver.h"
#include "testing/row_builders.h"
#include "testing/test_database.h"

namespace karmo {
namespace {

using testing::AnswerNextModal;
using testing::FormDriver;
using testing::TestDatabase;

class VatRateChangeTest : public ::testing::Test {
  protected:
    // The VAT payer flag is needed because ReplaceVatRate refuses to run without it. The insertion
    // order 21, 21.5, 15, 0 is the order the expected lists rely on.
    VatRateChangeTest() {
        s.CurrentUser.Rights = kAllUserRights;
        s.CurrentUser.PracticeVatPayer = true;
        for (double rate : {21.0, 21.5, 15.0, 0.0})
            EXPECT_GT(testing::AddPriceListMaterial(s, {.name = "m", .price = 10, .vat = rate}), 0);
    }
    // A failed query gives an empty list, which cannot equal the expected rates.
    QList<double> rates(const QString& table) {
        QList<double> list;
        for (const Row& row :
             t.db().select(Sql(QStringLiteral("SELECT dph FROM %1 ORDER BY id").arg(table))).value_or(Rows()))
            list.append(row.value(0).toDouble());
        return list;
    }
    void answerRates(const QString& oldRate, const QString& newRate) {
        // The strings are captured by value because the callback runs after this method has
        // returned.
        AnswerNextModal(t.ui(), [=](FormDriver& d) {
            d.type("S1", oldRate);
            d.type("S2", newRate);
            d.click("OKBtn");
        });
    }

    TestDatabase t;
    Session& s = t.session();
};

TEST_F(VatRateChangeTest, ReplacesExactlyTheOldRate) {
    struct Case {
        QString oldRate, newRate;
        QList<double> after;
        bool ok;
    };
    // Each case continues from the table the previous one left. 21.5 stays throughout, which shows
    // that the old rate is matched exactly and not rounded.
    const Case cases[] = {
        {"21", "12", {12, 21.5, 15, 0}, true},
        {"0", "21", {12, 21.5, 15, 21}, true},   // items without VAT get a rate
        {"10", "15", {12, 21.5, 15, 21}, true},  // no row has the rate: nothing changes, yet it ran
    };
    for (const Case& c : cases) {
        answerRates(c.oldRate, c.newRate);
        EXPECT_EQ(RunVatRateChange(s, nullptr, "cis_pzt"), c.ok);
        EXPECT_EQ(rates("cis_pzt"), c.after) << c.oldRate.toStdString();
    }
    // Prices stay.
    EXPECT_EQ(t.db()
                  .selectFirst(Sql("SELECT COUNT(*) FROM cis_pzt WHERE cena <> 10"))
                  .value()
                  .value()
                  .value(0)
                  .toInt(),
              0);
}

TEST_F(VatRateChangeTest, EqualRatesAreRefusedAndTheDialogStaysOpen) {
    // Starts as true so that the test fails if the callback never runs.
    bool closed = true;
    AnswerNextModal(t.ui(), [&](FormDriver& d) {
        d.type("S1", "21");
        d.type("S2", "21");
        d.click("OKBtn");
        closed = d.closed();
    });
    EXPECT_FALSE(RunVatRateChange(s, nullptr, "cis_pzt"));
    EXPECT_FALSE(closed);
    EXPECT_EQ(t.ui().lastMessage(), "Původní i nová sazba jsou totožné!");
    EXPECT_EQ(rates("cis_pzt"), (QList<double>{21, 21.5, 15, 0}));
}

TEST_F(VatRateChangeTest, OnlyAListedTableOfAVatPayerChanges) {
    // EXPECT_FALSE tests for an empty optional here. A count of 0 updated rows would still convert
    // to true, so a refusal differs from a run that matched nothing.
    EXPECT_FALSE(ReplaceVatRate(s, "cis_leku", 21, 12));
    // The whole text must equal a list entry; starting with a listed name is not enough.
    EXPECT_FALSE(ReplaceVatRate(s, "cis_pzt; DELETE FROM cis_pzt", 21, 12));
    s.CurrentUser.PracticeVatPayer = false;
    EXPECT_FALSE(ReplaceVatRate(s, "cis_pzt", 21, 12));
    EXPECT_EQ(rates("cis_pzt"), (QList<double>{21, 21.5, 15, 0}));
}

TEST_F(VatRateChangeTest, TheCurrentStoreChangesAndTheOtherStoresKeepTheirRates) {
    testing::AddStockCard(s, {.store = 0, .vat = 21});
    testing::AddStockCard(s, {.store = 1, .vat = 21});
    // Store 0 lives in sklad and store 1 in sklad1, so only the second card may change.
    s.CurrentStoreTable = "sklad1";
    answerRates("21", "12");
    EXPECT_TRUE(RunVatRateChange(s, nullptr, s.CurrentStoreTable));
    EXPECT_EQ(rates("sklad"), QList<double>{21});
    EXPECT_EQ(rates("sklad1"), QList<double>{12});
}

TEST_F(VatRateChangeTest, ThePriceListReadsItsRowsAgainOnTheSelectedRow) {
    TfCisPZT list(s);
    list.FormShow();
    list.setCurrentRow(2);
    // The id is remembered because the rows are read again and the same record must be current
    // afterwards.
    const int id = list.currentRecord()->value("id").toInt();
    answerRates("21", "10");
    list.ZmenaDPHClick();
    EXPECT_EQ(list.currentRecord()->value("id").toInt(), id);
    EXPECT_EQ(rates("cis_pzt"), (QList<double>{10, 21.5, 15, 0}));
    // Shown rows carry the new rate.
    bool found = false;
    // No item started with a rate of 10, so finding one proves that the window reloaded its rows.
    for (const QSqlRecord& row : list.rows())
        found = found || row.value("dph").toDouble() == 10;
    EXPECT_TRUE(found);
}

}  // namespace
}  // namespace karmo
