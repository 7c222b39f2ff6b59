#include <QThread>
#include <thread>

#include "core/tests/workstations/workstation_fixture.h"
#include "staff/duty_roster.h"
#include "testing/row_builders.h"

namespace karmo::workstations {
namespace {

using karmo::testing::Workstation;

class DutyRosterOnSeveralWorkstations : public WorkstationTest {};

// Two workstations save one person's day at the same moment: the second waits for the first one's
// unit of work, then replaces its duty. The day keeps one row, the later duty.
TEST_F(DutyRosterOnSeveralWorkstations, TwoSavesOfOneDayBothSucceedAndTheLaterStays) {
    Workstation a(database, QStringLiteral("10.0.0.1"));
    const int user = karmo::testing::AddUser(a.session(), {.name = QStringLiteral("Anna")});
    const QDate day(2026, 3, 10);
    DutySave second = DutySave::Failed;
    std::thread other;
    const bool first = a.db().transaction([&] {
        if (SaveDutyDay(a.session(), user, day, DutyOnDay(day, 0, 0, 8 * 60, 16 * 60), 1) != DutySave::Saved)
            return false;
        other = std::thread([&] {
            Workstation b(database, QStringLiteral("10.0.0.2"));
            second = SaveDutyDay(b.session(), user, day, DutyOnDay(day, 0, 0, 14 * 60, 22 * 60), 2);
        });
        QThread::msleep(500);
        return true;
    });
    other.join();
    ASSERT_TRUE(first);
    EXPECT_EQ(second, DutySave::Saved);
    const auto stored = ReadDayDuty(a.db(), user, day);
    ASSERT_TRUE(stored && *stored);
    EXPECT_EQ((*stored)->times, DutyOnDay(day, 0, 0, 14 * 60, 22 * 60));
    EXPECT_EQ((*stored)->category, 2);
    EXPECT_EQ(value(a.db(), Sql("SELECT COUNT(*) FROM sluzby WHERE userid = :u").bind("u", user)).toInt(), 1);
}

// A workstation locks the month while another saves into it: the save waits for the lock and is
// refused; the duty stored before stays.
TEST_F(DutyRosterOnSeveralWorkstations, AMonthLockedMeanwhileRefusesTheSave) {
    Workstation a(database, QStringLiteral("10.0.0.1"));
    const int user = karmo::testing::AddUser(a.session(), {.name = QStringLiteral("Anna")});
    const QDate day(2026, 3, 10);
    const DutyTimes planned = DutyOnDay(day, 0, 0, 8 * 60, 16 * 60);
    ASSERT_EQ(SaveDutyDay(a.session(), user, day, planned, 1), DutySave::Saved);
    ASSERT_FALSE(MonthLocked(*ReadMonthDuties(a.db(), user, 2026, 3)));  // as the roster loaded it

    DutySave saved = DutySave::Saved;
    std::thread other;
    const bool locked = a.db().transaction([&] {
        if (!SetMonthLock(a.session(), 2026, 3, true))
            return false;
        other = std::thread([&] {
            Workstation b(database, QStringLiteral("10.0.0.2"));
            saved =
                SaveDutyDay(b.session(), user, day.addDays(1), DutyOnDay(day.addDays(1), 0, 0, 60, 120), 1);
        });
        QThread::msleep(500);
        return true;
    });
    other.join();
    ASSERT_TRUE(locked);
    EXPECT_EQ(saved, DutySave::Locked);
    EXPECT_EQ(value(a.db(), Sql("SELECT COUNT(*) FROM sluzby WHERE userid = :u").bind("u", user)).toInt(), 1);
    EXPECT_EQ((*ReadDayDuty(a.db(), user, day))->times, planned);
}

}  // namespace
}  // namespace karmo::workstations
