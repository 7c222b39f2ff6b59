#include <gtest/gtest.h>

#include "core/base/colours.h"
#include "core/routines/routines.h"
#include "staff/duty_roster.h"
#include "testing/practice_fixture.h"

namespace karmo {
namespace {

class DutyRosterTest : public ::testing::Test, protected testing::PracticeFixture {
  protected:
    // Ten categories: category i has tariff 100 × i, 08:00–12:00 and 12:30–16:30; the tenth ends
    // its pause and the day at 24:00.
    QList<DutyCategory> tenCategories() {
        QList<DutyCategory> list;
        for (int i = 1; i <= kDutyCategoryCount; ++i)
            list << DutyCategory{i,
                                 QStringLiteral("tarif %1").arg(i),
                                 0x0000FF * i,
                                 100.0 * i,
                                 8 * 60,
                                 12 * 60,
                                 12 * 60 + 30,
                                 16 * 60 + 30,
                                 1};
        list[9].pause = kMinutesPerDay;
        list[9].pauseEnd = 18 * 60;
        list[9].end = kMinutesPerDay;
        return list;
    }
    int duties(int user) { return value("SELECT COUNT(*) FROM sluzby WHERE userid = :id", user).toInt(); }
};

QDateTime At(const QDate& day, int hour, int minute) {
    return QDateTime(day, QTime(hour, minute));
}

TEST_F(DutyRosterTest, LengthAndOffsetsOfDutiesOnTheirLine) {
    const QDate d(2026, 3, 10);
    const struct {
        DutyTimes times;
        QString length;
        double hours;
    } durations[] = {
        {DutyOnDay(d, 0, 0, 8 * 60, 16 * 60), "08:00", 8},
        {DutyOnDay(d, 0, 0, 0, kMinutesPerDay), "24:00", 24},  // the whole day
        {DutyOnDay(d, 7 * 60, 11 * 60 + 30, 12 * 60, 15 * 60 + 50), "08:20", 8 + 20 / 60.0},
        {DutyOnDay(d, 0, 0, 0, 0), "00:00", 0},
        {DutyOnDay(d, 0, 0, 8 * 60, 8 * 60 + 2), "00:02", 2 / 60.0},
    };
    for (const auto& c : durations) {
        EXPECT_EQ(DutyLength(c.times), c.length);
        EXPECT_DOUBLE_EQ(DutyHours(c.times), c.hours) << c.length.toStdString();
    }
    const struct {
        QDateTime time;
        int offset;
    } offsets[] = {
        {At(d, 0, 0), 0},     {At(d, 0, 2), 0},  // the minutes truncated: 2 minutes are no pixel
        {At(d, 0, 3), 1},     {At(d, 8, 0), 192},
        {At(d, 23, 59), 575}, {At(d.addDays(1), 0, 0), 576},  // the next day's 00:00 is 24:00
        {At(d, 12, 30), 300},
    };
    for (const auto& c : offsets)
        EXPECT_EQ(TimelineOffset(c.time, d), c.offset) << c.time.toString().toStdString();
    EXPECT_EQ(DutyBarOf(At(d, 8, 0), At(d.addDays(1), 0, 0), d), (DutyBar{192, 384}));
    EXPECT_EQ(DutyBarOf(At(d, 8, 0), At(d, 8, 2), d), (DutyBar{192, 0}));
    EXPECT_EQ(DutyTimeText(At(d.addDays(1), 0, 0), d), "24:00");
    EXPECT_EQ(DutyTimeText(At(d, 7, 5), d), "07:05");
}

TEST_F(DutyRosterTest, CategoryTimesBecomeTimesOfTheDay) {
    EXPECT_EQ(CategoryTimestamp(kMinutesPerDay), QDateTime(QDate(2000, 1, 2), QTime(0, 0)));
    EXPECT_EQ(CategoryTimestamp(7 * 60 + 15), QDateTime(QDate(2000, 1, 1), QTime(7, 15)));
    EXPECT_EQ(CategoryMinutes(QDateTime(QDate(2000, 1, 2), QTime(0, 0))), kMinutesPerDay);
    const QDate d(2024, 2, 29);
    DutyCategory night{.number = 1,
                       .start = 22 * 60,
                       .pause = kMinutesPerDay,
                       .pauseEnd = kMinutesPerDay,
                       .end = kMinutesPerDay};
    EXPECT_EQ(CategoryTimesOn(night, d),
              (DutyTimes{At(d, 22, 0), At(QDate(2024, 3, 1), 0, 0), At(QDate(2024, 3, 1), 0, 0),
                         At(QDate(2024, 3, 1), 0, 0)}));
    // The fields of the editor: 24:00 only in the pause and end columns.
    const struct {
        QString text;
        bool allow24;
        std::optional<int> minutes;
    } fields[] = {{"08:30", false, 510}, {"24:00", true, kMinutesPerDay}, {"24:00", false, std::nullopt},
                  {" 7:05", false, 425}, {"  :  ", false, std::nullopt},  {"25:00", true, std::nullopt}};
    for (const auto& f : fields)
        EXPECT_EQ(CategoryFieldMinutes(f.text, f.allow24), f.minutes) << f.text.toStdString();
}

TEST_F(DutyRosterTest, TheOrderingRuleAndTheSteppingBounds) {
    const QDate d(2026, 3, 10);
    const DutyTimes base = DutyOnDay(d, 8 * 60, 12 * 60, 13 * 60, 17 * 60);
    const struct {
        int field;
        bool up;
        bool minutes;
        DutyTimes from;
        DutyTimes expected;
    } steps[] = {
        {1, true, false, base, DutyOnDay(d, 9 * 60, 12 * 60, 13 * 60, 17 * 60)},
        {1, true, true, base, DutyOnDay(d, 8 * 60 + 1, 12 * 60, 13 * 60, 17 * 60)},
        // Down on the first start stops at 00:00.
        {1, false, false, DutyOnDay(d, 30, 60, 120, 180), DutyOnDay(d, 0, 60, 120, 180)},
        // Up on the first end past the second start pushes neither: the end gives way.
        {2, true, false, DutyOnDay(d, 8 * 60, 12 * 60 + 30, 13 * 60, 17 * 60),
         DutyOnDay(d, 8 * 60, 13 * 60, 13 * 60, 17 * 60)},
        // The first start moved past its end stops at the end.
        {1, true, false, DutyOnDay(d, 8 * 60, 8 * 60 + 30, 13 * 60, 17 * 60),
         DutyOnDay(d, 8 * 60 + 30, 8 * 60 + 30, 13 * 60, 17 * 60)},
        // Down on the second start below the first end: it stops there.
        {3, false, false, DutyOnDay(d, 8 * 60, 12 * 60, 12 * 60 + 30, 17 * 60),
         DutyOnDay(d, 8 * 60, 12 * 60, 12 * 60, 17 * 60)},
        // Up on the second start stops at 23:59 ...
        {3, true, false, DutyOnDay(d, 0, 0, 23 * 60 + 30, kMinutesPerDay),
         DutyOnDay(d, 0, 0, 23 * 60 + 59, kMinutesPerDay)},
        // ... and up on the end at 24:00.
        {4, true, false, DutyOnDay(d, 0, 0, 8 * 60, 23 * 60 + 30),
         DutyOnDay(d, 0, 0, 8 * 60, kMinutesPerDay)},
        {4, true, true, DutyOnDay(d, 0, 0, 8 * 60, kMinutesPerDay),
         DutyOnDay(d, 0, 0, 8 * 60, kMinutesPerDay)},
        // Down on the end below its start stops at the start.
        {4, false, false, DutyOnDay(d, 0, 0, 16 * 60 + 30, 17 * 60),
         DutyOnDay(d, 0, 0, 16 * 60 + 30, 16 * 60 + 30)},
        // Down on the first end below its start: the start stays, the end gives way.
        {2, false, false, DutyOnDay(d, 8 * 60, 8 * 60 + 30, 9 * 60, 10 * 60),
         DutyOnDay(d, 8 * 60, 8 * 60, 9 * 60, 10 * 60)},
    };
    for (const auto& s : steps)
        EXPECT_EQ(StepDutyTime(s.from, s.field, s.up, s.minutes, d), s.expected)
            << "field " << s.field << (s.up ? " up" : " down");
    EXPECT_TRUE(DutyInOrder(base));
    EXPECT_FALSE(DutyInOrder(DutyOnDay(d, 9 * 60, 8 * 60, 10 * 60, 11 * 60)));
    EXPECT_EQ(ApplyDutyOrder(DutyOnDay(d, 9 * 60, 8 * 60, 10 * 60, 11 * 60), 0),
              DutyOnDay(d, 9 * 60, 9 * 60, 10 * 60, 11 * 60));
}

TEST_F(DutyRosterTest, TheSaveNormalisesTheDutyAndWritesOrDeletesTheRow) {
    const int user = testing::AdministratorId(s);
    const QDate d(2026, 3, 10);
    const struct {
        DutyTimes edited;
        std::optional<DutyTimes> stored;
    } cases[] = {
        // A duty of two intervals is stored as it stands.
        {DutyOnDay(d, 8 * 60, 12 * 60, 13 * 60, 17 * 60), DutyOnDay(d, 8 * 60, 12 * 60, 13 * 60, 17 * 60)},
        // Only the first interval: moved into the second.
        {DutyOnDay(d, 8 * 60, 12 * 60, 12 * 60, 12 * 60), DutyOnDay(d, 0, 0, 8 * 60, 12 * 60)},
        // An empty first interval goes to 00:00.
        {DutyOnDay(d, 6 * 60, 6 * 60, 13 * 60, 17 * 60), DutyOnDay(d, 0, 0, 13 * 60, 17 * 60)},
        // A duty up to 24:00 ends at the next day's 00:00.
        {DutyOnDay(d, 0, 0, 18 * 60, kMinutesPerDay), DutyOnDay(d, 0, 0, 18 * 60, kMinutesPerDay)},
        // All four at 00:00, or both intervals empty: the duty is deleted.
        {DutyOnDay(d, 0, 0, 0, 0), std::nullopt},
        {DutyOnDay(d, 5 * 60, 5 * 60, 9 * 60, 9 * 60), std::nullopt},
    };
    for (const auto& c : cases) {
        ASSERT_EQ(SaveDutyDay(s, user, d, DutyOnDay(d, 1, 2, 3, 4), 2), DutySave::Saved);
        ASSERT_EQ(SaveDutyDay(s, user, d, c.edited, 3), DutySave::Saved);
        const auto read = ReadDayDuty(db(), user, d);
        ASSERT_TRUE(read);
        ASSERT_EQ(read->has_value(), c.stored.has_value()) << DutyLength(c.edited).toStdString();
        EXPECT_EQ(duties(user), c.stored ? 1 : 0);
        if (!c.stored)
            continue;
        EXPECT_EQ((*read)->times, *c.stored);
        EXPECT_EQ((*read)->category, 3);
        EXPECT_EQ((*read)->lock, 0);
        EXPECT_EQ((*read)->day, d);
    }
}

TEST_F(DutyRosterTest, TheMonthLockIsAnyLockedRowAndRefusesTheSave) {
    const int anna = testing::AddUser(s, {.name = "Anna"});
    const int petr = testing::AddUser(s, {.name = "Petr"});
    const QDate d(2026, 2, 10);
    const DutyTimes day = DutyOnDay(d, 0, 0, 8 * 60, 16 * 60);
    ASSERT_EQ(SaveDutyDay(s, anna, d, day, 1), DutySave::Saved);
    ASSERT_EQ(SaveDutyDay(s, anna, d.addDays(1), DutyOnDay(d.addDays(1), 0, 0, 8 * 60, 16 * 60), 1),
              DutySave::Saved);
    ASSERT_EQ(SaveDutyDay(s, anna, QDate(2026, 3, 1), DutyOnDay(QDate(2026, 3, 1), 0, 0, 60, 120), 1),
              DutySave::Saved);
    EXPECT_FALSE(MonthLocked(*ReadMonthDuties(db(), anna, 2026, 2)));

    // Another workstation locks February after this one loaded it: the save is refused.
    ASSERT_TRUE(SetMonthLock(s, 2026, 2, true));
    EXPECT_EQ(value("SELECT COUNT(*) FROM sluzby WHERE zamek = 1").toInt(), 2);  // March untouched
    EXPECT_EQ(SaveDutyDay(s, anna, d, DutyOnDay(d, 0, 0, 9 * 60, 10 * 60), 2), DutySave::Locked);
    EXPECT_EQ((*ReadDayDuty(db(), anna, d))->times, day);
    EXPECT_TRUE(MonthLocked(*ReadMonthDuties(db(), anna, 2026, 2)));
    EXPECT_FALSE(MonthLocked(*ReadMonthDuties(db(), anna, 2026, 3)));

    // Any locked row locks the month, in whatever order the rows come.
    ASSERT_TRUE(db().execute(Sql("UPDATE sluzby SET zamek = 0 WHERE den = :d").bind("d", DayStart(d))));
    EXPECT_TRUE(MonthLocked(*ReadMonthDuties(db(), anna, 2026, 2)));

    // A user without rows in the locked month saves; his row carries 0.
    EXPECT_FALSE(MonthLocked(*ReadMonthDuties(db(), petr, 2026, 2)));
    EXPECT_EQ(SaveDutyDay(s, petr, d, day, 1), DutySave::Saved);
    EXPECT_EQ(value("SELECT zamek FROM sluzby WHERE userid = :id", petr).toInt(), 0);

    ASSERT_TRUE(SetMonthLock(s, 2026, 2, false));
    EXPECT_EQ(SaveDutyDay(s, anna, d, DutyOnDay(d, 0, 0, 9 * 60, 10 * 60), 2), DutySave::Saved);
}

TEST_F(DutyRosterTest, TheWageEstimateSumsHoursByCategoryAtThePercentage) {
    const DutyCategoryTable table = DutyCategoryTable::of(tenCategories());
    const QDate d(2026, 3, 2);
    DutyHourSums sums;
    sums.add({.day = d, .times = DutyOnDay(d, 0, 0, 8 * 60, 16 * 60), .category = 1});  // 8 h × 100
    sums.add({.day = d,
              .times = DutyOnDay(d, 8 * 60, 10 * 60, 11 * 60, 13 * 60 + 30),
              .category = 2});  // 4.5 h × 200
    sums.add(
        {.day = d, .times = DutyOnDay(d, 0, 0, 0, 3 * 60), .category = 0});  // no category: hours, no money
    EXPECT_DOUBLE_EQ(sums.total, 15.5);
    EXPECT_DOUBLE_EQ(sums.byCategory[1], 8);
    EXPECT_DOUBLE_EQ(sums.byCategory[2], 4.5);
    EXPECT_DOUBLE_EQ(sums.byCategory[0], 3);
    EXPECT_DOUBLE_EQ(WageEstimate(sums, table, 100), 1700);
    EXPECT_DOUBLE_EQ(WageEstimate(sums, table, 50), 850);
    EXPECT_EQ(DutyMoneyText(1700), "1700,00");
    EXPECT_EQ(DutyHoursText(8 + 20 / 60.0), "8.33333333333333");
    EXPECT_EQ(DutyHoursText(7.5), "7.5");
    EXPECT_EQ(WagePercentOf(QVariant()), 100);
    EXPECT_EQ(WagePercentOf(80), 80);
}

TEST_F(DutyRosterTest, CategoriesAreSavedWholeAndReadBackInTheirOrder) {
    const QList<DutyCategory> list = tenCategories();
    ASSERT_TRUE(SaveDutyCategories(s, list));
    EXPECT_EQ(ReadDutyCategories(db()), list);
    EXPECT_EQ(value("SELECT pauza FROM sluzbykat WHERE poradi = 10").toDateTime(),
              QDateTime(QDate(2000, 1, 2), QTime(0, 0)));
    // A second save replaces them all; a failing one leaves the stored ten whole.
    QList<DutyCategory> renamed = list;
    renamed[0].name = "denní";
    renamed[0].tariff = 125.5;
    renamed[6].tariff = 750;
    ASSERT_TRUE(SaveDutyCategories(s, renamed));
    EXPECT_EQ(ReadDutyCategories(db())->first().tariff, 125.5);
    ASSERT_TRUE(
        db().execute(Sql("ALTER TABLE sluzbykat ADD CONSTRAINT sluzbykat_test CHECK (tarif <> 700)")));
    ui().messages.clear();
    EXPECT_FALSE(SaveDutyCategories(s, list));  // the seventh tariff is 700
    EXPECT_FALSE(ui().messages.isEmpty());
    EXPECT_EQ(ReadDutyCategories(db()), renamed);
}

TEST_F(DutyRosterTest, DutiesOfADayAndOfAMonthComeWithTheirUsers) {
    const int anna = testing::AddUser(s, {.name = "Anna", .wageTariff = 50});
    const int bedrich = testing::AddUser(s, {.name = "Bedřich"});
    ASSERT_TRUE(db().execute(Sql("UPDATE users SET koefmzdy = NULL WHERE id = :id").bind("id", bedrich)));
    for (const QDate& d : {QDate(2024, 2, 1), QDate(2024, 2, 29), QDate(2024, 3, 1)})
        for (int user : {bedrich, anna})
            ASSERT_EQ(SaveDutyDay(s, user, d, DutyOnDay(d, 0, 0, 8 * 60, 16 * 60), 1), DutySave::Saved);
    const auto february = ReadMonthAllDuties(db(), 2024, 2);
    ASSERT_TRUE(february);
    ASSERT_EQ(february->size(), 4);
    EXPECT_EQ((*february)[0].userName, "Anna");
    EXPECT_EQ((*february)[0].wagePercent, 50);
    EXPECT_EQ((*february)[1].wagePercent, 100);  // an empty percentage counts as 100
    EXPECT_EQ((*february)[3].day, QDate(2024, 2, 29));
    EXPECT_EQ(ReadDayDuties(db(), QDate(2024, 3, 1))->size(), 2);
    EXPECT_EQ(ReadMonthDuties(db(), anna, 2024, 2)->size(), 2);
    for (const auto& [year, month, days] :
         {std::tuple{2023, 2, 28}, {2024, 2, 29}, {2026, 4, 30}, {2026, 12, 31}})
        EXPECT_EQ(DaysInMonth(year, month), days);
    const auto staff = ReadDutyStaff(db());
    ASSERT_TRUE(staff);
    ASSERT_EQ(staff->size(), 3);  // the administrator, Anna and Bedřich by name
    EXPECT_EQ(staff->at(1).name, "Anna");
    EXPECT_EQ(staff->at(1).wagePercent, 50);
    EXPECT_EQ(staff->at(2).wagePercent, 100);
}

}  // namespace
}  // namespace karmo
