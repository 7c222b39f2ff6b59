#include <QThread>
#include <thread>

#include "core/tests/workstations/workstation_fixture.h"
#include "staff/attendance.h"
#include "testing/row_builders.h"

namespace karmo::workstations {
namespace {

using karmo::testing::Workstation;

class AttendanceOnSeveralWorkstations : public WorkstationTest {};

// Two workstations record one person's arrival at the same moment: the second waits for the
// first one's unit of work, then finds its open row and is told the person has arrived. One open
// row stays.
TEST_F(AttendanceOnSeveralWorkstations, TwoArrivalsOfOnePersonLeaveOneOpenRow) {
    Workstation a(database, QStringLiteral("10.0.0.1"));
    const int user = karmo::testing::AddUser(a.session(), {.name = QStringLiteral("Anna")});
    const QDateTime morning(QDate(2026, 3, 10), QTime(7, 58));
    AttendanceMark first = AttendanceMark::Failed;
    AttendanceMark second = AttendanceMark::Failed;
    std::thread other;
    const bool done = a.db().transaction([&] {
        first = RecordArrival(a.session(), user, morning);
        if (first != AttendanceMark::Recorded)
            return false;
        if (!other.joinable()) {
            other = std::thread([&] {
                Workstation b(database, QStringLiteral("10.0.0.2"));
                second = RecordArrival(b.session(), user, morning.addSecs(60));
            });
            QThread::msleep(500);
        }
        return true;
    });
    other.join();
    ASSERT_TRUE(done);
    EXPECT_EQ(first, AttendanceMark::Recorded);
    EXPECT_EQ(second, AttendanceMark::AlreadyArrived);
    EXPECT_EQ(value(a.db(), Sql("SELECT COUNT(*) FROM dochazka WHERE userid = :u").bind("u", user)).toInt(), 1);

    // The leave from the other workstation closes that row; a second leave finds none open.
    Workstation b(database, QStringLiteral("10.0.0.2"));
    EXPECT_EQ(RecordLeave(b.session(), user, morning.addSecs(8 * 3600)), AttendanceMark::Recorded);
    EXPECT_EQ(RecordLeave(a.session(), user, morning.addSecs(8 * 3600 + 60)), AttendanceMark::NotArrived);
    EXPECT_EQ(value(a.db(), Sql("SELECT odchod FROM dochazka WHERE userid = :u").bind("u", user)).toDateTime(),
              morning.addSecs(8 * 3600));
}

// The editor's open-row check runs in the write's unit of work: a second open row for the person
// saved meanwhile from another workstation is refused.
TEST_F(AttendanceOnSeveralWorkstations, AnOpenRowSavedMeanwhileRefusesTheEditorsOpenRow) {
    Workstation a(database, QStringLiteral("10.0.0.1"));
    const int user = karmo::testing::AddUser(a.session(), {.name = QStringLiteral("Bohouš")});
    AttendanceSaved saved;
    std::thread other;
    const bool done = a.db().transaction([&] {
        if (RecordArrival(a.session(), user, QDateTime(QDate(2026, 3, 10), QTime(8, 0))) != AttendanceMark::Recorded)
            return false;
        if (!other.joinable()) {
            other = std::thread([&] {
                Workstation b(database, QStringLiteral("10.0.0.2"));
                saved = SaveAttendanceRecord(b.session(), {0, user, "10.03.2026", "09:00", "", ""});
            });
            QThread::msleep(500);
        }
        return true;
    });
    other.join();
    ASSERT_TRUE(done);
    EXPECT_EQ(saved.check, AttendanceCheck::OpenRowExists);
    EXPECT_EQ(value(a.db(), Sql("SELECT COUNT(*) FROM dochazka WHERE userid = :u").bind("u", user)).toInt(), 1);
}

}  // namespace
}  // namespace karmo::workstations
