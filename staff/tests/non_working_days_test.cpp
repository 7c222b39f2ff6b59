#include <gtest/gtest.h>

#include <QSpinBox>
#include <QTableWidget>

#include "staff/non_working_days.h"
#include "staff/year_calendar_dialog.h"
#include "testing/form_driver.h"
#include "testing/practice_fixture.h"

namespace karmo {
namespace {

class NonWorkingDaysTest : public ::testing::Test, protected testing::PracticeFixture {};

TEST_F(NonWorkingDaysTest, TheYearGridPlacesEachDayByTheWeekdayOfItsMonthsFirst) {
    const struct {
        QDate day;
        YearCalendarCell cell;
    } cases[] = {
        {QDate(2023, 1, 1), {1, 7}},    // a Sunday 1 January
        {QDate(2023, 1, 31), {1, 37}},  // ... its 31st in the last column
        {QDate(2024, 1, 1), {1, 1}},    // a Monday
        {QDate(2024, 2, 29), {2, 32}},  // February of a leap year begins on a Thursday
        {QDate(2026, 12, 31), {12, 32}},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(YearCalendarCellOf(c.day), c.cell) << c.day.toString("d.M.yyyy").toStdString();
        EXPECT_EQ(YearCalendarDayAt(c.day.year(), c.cell.row, c.cell.column), c.day);
    }
    EXPECT_FALSE(YearCalendarDayAt(2023, 2, 33).isValid());  // no 29 February in 2023
    EXPECT_TRUE(YearCalendarDayAt(2024, 2, 32).isValid());
    EXPECT_FALSE(YearCalendarDayAt(2023, 1, 6).isValid());  // before the first
    EXPECT_FALSE(YearCalendarDayAt(2023, 0, 7).isValid());  // the day names
    QList<int> weekend;
    for (int column = 0; column < kYearCalendarColumns; ++column)
        if (IsWeekendColumn(column))
            weekend << column;
    EXPECT_EQ(weekend, (QList<int>{6, 7, 13, 14, 20, 21, 27, 28, 34, 35}));
}

TEST_F(NonWorkingDaysTest, AYearIsStoredAndReadBackAsDates) {
    const QSet<QDate> days{QDate(2026, 1, 1), QDate(2026, 5, 8), QDate(2026, 12, 26)};
    ASSERT_TRUE(StoreNonWorkingYear(s, 2026, days));
    ASSERT_TRUE(StoreNonWorkingYear(s, 2027, {QDate(2027, 1, 1)}));
    EXPECT_EQ(ReadNonWorkingYear(db(), 2026), days);
    EXPECT_EQ(value("SELECT hodnota FROM dnyvolna WHERE rok = 2026 ORDER BY hodnota").toDate(),
              QDate(2026, 1, 1));
    // Storing a year with no marks deletes its rows only.
    ASSERT_TRUE(StoreNonWorkingYear(s, 2026, {}));
    EXPECT_EQ(value("SELECT COUNT(*) FROM dnyvolna").toInt(), 1);
}

TEST_F(NonWorkingDaysTest, TheCalendarMarksStoresAndDropsUnsavedMarks) {
    ASSERT_TRUE(StoreNonWorkingYear(s, 2026, {QDate(2026, 1, 1)}));
    TfYearCalendar calendar(c, nullptr);
    testing::FormDriver d(calendar);
    auto* grid = d.child<QTableWidget>("YearCalGrid");
    EXPECT_EQ(calendar.year(), 2026);
    // 1 January 2026 is a Thursday: column 4, red.
    EXPECT_EQ(grid->item(1, 4)->text(), "1");
    EXPECT_EQ(grid->item(1, 4)->background().color(), QColor(255, 0, 0));
    EXPECT_EQ(grid->item(1, 6)->foreground().color(), QColor(0, 0, 255));  // Saturday 3 January
    EXPECT_EQ(grid->item(0, 0)->text(), "2026");

    calendar.toggle(1, 6);   // a Saturday is marked like any day
    calendar.toggle(1, 4);   // 1 January unmarked
    calendar.toggle(1, 1);   // no day in this cell: nothing
    calendar.toggle(0, 10);  // the day names: nothing
    EXPECT_EQ(calendar.marked(), (QSet<QDate>{QDate(2026, 1, 3)}));
    // Another year and back without storing shows the stored state again.
    d.child<QSpinBox>("Rok")->setValue(2027);
    d.child<QSpinBox>("Rok")->setValue(2026);
    EXPECT_EQ(calendar.marked(), (QSet<QDate>{QDate(2026, 1, 1)}));

    calendar.toggle(1, 6);
    d.click("UlozitBtn");
    EXPECT_FALSE(d.closed());
    EXPECT_EQ(ReadNonWorkingYear(db(), 2026), (QSet<QDate>{QDate(2026, 1, 1), QDate(2026, 1, 3)}));
    calendar.toggle(1, 4);
    d.click("OkBtn");
    EXPECT_TRUE(d.closed());
    EXPECT_EQ(ReadNonWorkingYear(db(), 2026), (QSet<QDate>{QDate(2026, 1, 3)}));
}

}  // namespace
}  // namespace karmo
