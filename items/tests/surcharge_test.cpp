/*
 * Drives the surcharge window against a test database and checks what it shows and what it stores
 * in priplatky, config and the session settings. FormShow has to run before a test touches the
 * widgets, because it fills an empty priplatky with 48 half-hour rows and loads them. The tests
 * then edit the grid, click radio buttons or type a price, and read the stored result back with
 * SQL. Times are kept as timestamps on 1899-12-30, so a lookup by doba must bind that date
 * together with the time.
 */
#include <gtest/gtest.h>

#include <QRadioButton>
#include <QTableWidget>

#include "core/base/session.h"
#include "core/db/database.h"
#include "core/grid/numeric_edit.h"
#include "items/surcharges_dialog.h"
#include "testing/form_driver.h"
#include "testing/test_database.h"

namespace karmo {
namespace {

using testing::FormDriver;

class SurchargeTest : public ::testing::Test {
  protected:
    Session& s() { return t.session(); }
    // The column name is put into the text because SQL cannot bind an identifier. If either level
    // of the result is empty, an invalid QVariant comes back, and toInt() turns it into 0, the
    // same as a stored mode of 0.
    QVariant config(const char* column) {
        const auto row = t.db().selectFirst(Sql(QStringLiteral("SELECT %1 FROM config").arg(column)));
        return row && *row ? (*row)->value(0) : QVariant();
    }
    testing::TestDatabase t;
};

TEST_F(SurchargeTest, AnEmptyTableIsSeededWithTheHalfHoursOfTheDay) {
    TfPriplatky window(s());
    window.FormShow();
    const QList<SurchargeRow>& rows = window.rows();
    ASSERT_EQ(rows.size(), 48);
    for (int n = 0; n < rows.size(); ++n) {
        // Two rows make an hour: n = 17 gives hour 8 and 17 % 2 * 30 = 30, so 08:30.
        EXPECT_EQ(rows[n].start, QTime(n / 2, n % 2 * 30));
        EXPECT_EQ(rows[n].name, "pohotovostní příplatek");
        EXPECT_EQ(rows[n].amounts, (std::array<double, 8>{}));
    }
    const auto stored = t.db().selectFirst(Sql("SELECT MIN(doba), MAX(doba) FROM priplatky"));
    EXPECT_EQ((*stored)->value(0).toDateTime(), QDateTime(QDate(1899, 12, 30), QTime(0, 0)));
    EXPECT_EQ((*stored)->value(1).toDateTime(), QDateTime(QDate(1899, 12, 30), QTime(23, 30)));
    EXPECT_EQ(window.findChild<QTableWidget*>("DBGrid1")->item(17, 0)->text(), "08:30");

    // Shown again, a table with rows is not seeded again.
    ASSERT_TRUE(t.db().execute(
        Sql("DELETE FROM priplatky WHERE doba > :t").bind("t", QDateTime(QDate(1899, 12, 30), QTime(9, 0)))));
    window.FormShow();
    // The rows from 00:00 to 09:00 inclusive remain: 18 half hours before nine o'clock plus 09:00
    // itself.
    EXPECT_EQ(window.rows().size(), 19);
}

TEST_F(SurchargeTest, ASeedThatFailsLeavesTheTableEmptyAndTheNextShowingSeedsAgain) {
    // The 20th half hour (09:30) is refused.
    ASSERT_TRUE(
        t.db().execute(Sql("ALTER TABLE priplatky ADD CONSTRAINT drug_test_seed_stop"
                           " CHECK (doba < TIMESTAMP '1899-12-30 09:30:00')")));
    TfPriplatky window(s());
    window.FormShow();
    EXPECT_TRUE(window.rows().isEmpty());
    EXPECT_FALSE(t.ui().messages.isEmpty());  // reported
    const auto count = t.db().selectFirst(Sql("SELECT COUNT(*) FROM priplatky"));
    // The times 00:00 to 09:00 satisfy the constraint, so zero rows means that seeding is all or
    // nothing. A partly filled table would no longer count as empty and would never be completed.
    EXPECT_EQ((*count)->value(0).toInt(), 0);

    ASSERT_TRUE(t.db().execute(Sql("ALTER TABLE priplatky DROP CONSTRAINT drug_test_seed_stop")));
    window.FormShow();
    EXPECT_EQ(window.rows().size(), 48);
}

TEST_F(SurchargeTest, AnEditedRowWritesOnlyItsChangedCellsFoundByItsTime) {
    TfPriplatky window(s());
    window.FormShow();
    auto* grid = window.findChild<QTableWidget*>("DBGrid1");
    // Row 17 must be current first, so that the later move to row 18 counts as leaving it.
    grid->setCurrentCell(17, 2);
    grid->item(17, 2)->setData(Qt::EditRole, 150.0);  // Monday 08:30
    grid->item(17, 9)->setData(Qt::EditRole, 300.0);  // holiday 08:30
    // Another workstation renamed the row meanwhile: its name survives.
    ASSERT_TRUE(t.db().execute(Sql("UPDATE priplatky SET nazev = 'ranní' WHERE doba = :t")
                                   .bind("t", QDateTime(QDate(1899, 12, 30), QTime(8, 30)))));
    grid->setCurrentCell(18, 2);  // leaving the row writes it
    const auto row = t.db().selectFirst(Sql("SELECT nazev, po, ut, sv FROM priplatky WHERE doba = :t")
                                            .bind("t", QDateTime(QDate(1899, 12, 30), QTime(8, 30))));
    ASSERT_TRUE(row && *row);
    // The grid still holds the old name, so writing the whole row would have overwritten this one.
    EXPECT_EQ((*row)->value(0).toString(), "ranní");
    EXPECT_DOUBLE_EQ((*row)->value(1).toDouble(), 150);
    EXPECT_DOUBLE_EQ((*row)->value(2).toDouble(), 0);
    EXPECT_DOUBLE_EQ((*row)->value(3).toDouble(), 300);

    // A change still pending is written when the window closes.
    grid->item(18, 8)->setData(Qt::EditRole, 90.0);
    // Row 18 is 09:00 and still current, so no row change has written it before the close.
    window.reject();
    const auto pending = t.db().selectFirst(Sql("SELECT ne FROM priplatky WHERE doba = :t")
                                                .bind("t", QDateTime(QDate(1899, 12, 30), QTime(9, 0))));
    EXPECT_DOUBLE_EQ((*pending)->value(0).toDouble(), 90);
}

TEST_F(SurchargeTest, TheBillingModeIsStoredAsChoicePlusFourTimesTarget) {
    struct Case {
        const char* billing;
        const char* target;
        int stored;
        bool targetEnabled;
    };
    // The cases share one window, so their order matters. The last one starts from mode 6 with
    // KamUcto1 checked, and so proves that Uctovat0 clears the target.
    const Case cases[] = {
        {"Uctovat1", "KamUcto1", 5, true},
        {"Uctovat2", "KamUcto0", 2, true},
        {"Uctovat2", "KamUcto1", 6, true},
        {"Uctovat0", nullptr, 0, false},  // no billing resets the target to materials
    };
    TfPriplatky window(s());
    window.FormShow();
    FormDriver d(window);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.stored);
        d.click(c.billing);
        if (c.target)
            d.click(c.target);
        EXPECT_EQ(config("Priplatky").toInt(), c.stored);
        EXPECT_EQ(s().Settings.SurchargeMode, c.stored);
        EXPECT_EQ(d.child<QWidget>("KamUcto")->isEnabled(), c.targetEnabled);
        // Bit 4 carries the target: 5 = 1 + 4 * 1 has it set, 2 = 2 + 4 * 0 does not.
        EXPECT_EQ(d.child<QRadioButton>("KamUcto1")->isChecked(), (c.stored & 4) != 0);
    }
    // Splitting and joining must give the same number back. Mode 4 (billing 0, target 1) is
    // included although clicking Uctovat0 stores 0; 3 and 7 are left out because billing runs from
    // 0 to 2.
    for (int mode : {0, 1, 2, 4, 5, 6}) {
        EXPECT_EQ(SurchargeModeValue(SurchargeBilling(mode), SurchargeTarget(mode)), mode);
    }

    // Shown again, the window shows the stored mode.
    s().Settings.SurchargeMode = 5;
    // config still holds 0 from the last case, so the buttons checked below show that the mode is
    // taken from the session settings.
    window.FormShow();
    EXPECT_TRUE(d.child<QRadioButton>("Uctovat1")->isChecked());
    EXPECT_TRUE(d.child<QRadioButton>("KamUcto1")->isChecked());
}

TEST_F(SurchargeTest, TheBasicExamPriceIsSavedWhenItChanged) {
    TfPriplatky window(s());
    window.FormShow();
    FormDriver d(window);
    d.type("Pzaklad", "250,5");
    // The exit handler is called directly instead of moving the focus. The decimal comma must be
    // understood, and the price must reach both config and the session.
    window.PzakladExit();
    EXPECT_DOUBLE_EQ(config("uzaklad").toDouble(), 250.5);
    EXPECT_DOUBLE_EQ(s().Settings.BasicExamPrice, 250.5);
}

}  // namespace
}  // namespace karmo
