/*
 * Makes two SaveAppointment calls for one visit overlap by running the second on another thread
 * while the first one's transaction is still open. Afterwards it reads the schedule and the visit
 * to see which booking stands.
 */
#include <QThread>
#include <thread>

#include "booking/appointment.h"
#include "core/tests/workstations/workstation_fixture.h"
#include "testing/row_builders.h"

namespace karmo::workstations {
namespace {

using karmo::testing::Workstation;

class AppointmentBookingsOnSeveralWorkstations : public WorkstationTest {
  protected:
    // Both sessions must point at the same owner, patient, case and visit, or the two bookings
    // would not compete.
    static void selectVisit(Session& s, int owner, int patient, int caseId, int visit) {
        s.CurrentOwner.Id = owner;
        s.CurrentPatient.Id = patient;
        s.CurrentCase.Id = caseId;
        s.CurrentVisitId = visit;
    }
};

// Two workstations book the next visit of one visit at once: the second waits for the first one's
// unit of work, then finds its appointment and moves it. The visit keeps one appointment.
TEST_F(AppointmentBookingsOnSeveralWorkstations, TwoBookingsOfOneVisitLeaveOneAppointment) {
    Workstation a(database, QStringLiteral("10.0.0.1"));
    const int caseId = karmo::testing::AddCase(a.session());
    const int visit = karmo::testing::AddVisit(a.session(), {.caseId = caseId});
    const auto ids =
        a.db().selectFirst(Sql("SELECT majitel, pacient FROM navsteva WHERE id = :id").bind("id", visit));
    ASSERT_TRUE(ids && *ids);
    const int owner = (**ids).value(0).toInt(), patient = (**ids).value(1).toInt();
    selectVisit(a.session(), owner, patient, caseId, visit);
    const AppointmentSetup setup{.kind = BookingKind::FromCaseCard, .visitId = visit};

    bool secondSaved = false;
    std::thread second;
    const bool first = a.db().transaction([&] {
        if (!SaveAppointment(a.session(), setup, {"24.03.2026", true, "08:00", "z pracoviště A", 1}))
            return false;
        // The other workstation saves while this unit holds the visit.
        second = std::thread([&] {
            Workstation b(database, QStringLiteral("10.0.0.2"));
            selectVisit(b.session(), owner, patient, caseId, visit);
            secondSaved =
                SaveAppointment(b.session(), setup, {"25.03.2026", true, "09:00", "z pracoviště B", 2})
                    .has_value();
        });
        // The pause keeps the transaction open long enough for the other thread to reach its save.
        // Joining the thread here instead would hang: it waits for this transaction, which could
        // not end before the join.
        QThread::msleep(500);
        return true;
    });
    // The join must come before secondSaved is read, because the other thread writes it, and
    // before an assertion can leave the test: destroying a thread that is still joinable ends the
    // program.
    second.join();
    ASSERT_TRUE(first);
    ASSERT_TRUE(secondSaved);
    EXPECT_EQ(
        value(a.db(), Sql("SELECT COUNT(*) FROM schedule WHERE navsteva = :v AND ceka = 0").bind("v", visit))
            .toInt(),
        1);
    EXPECT_EQ(value(a.db(), Sql("SELECT text FROM schedule WHERE navsteva = :v").bind("v", visit)).toString(),
              QStringLiteral("z pracoviště B"));
    // The visit's own date must follow the move to 25.3. 9:00, not stay at the first booking's
    // 24.3. 8:00.
    EXPECT_EQ(
        value(a.db(), Sql("SELECT NextVisit FROM navsteva WHERE id = :v").bind("v", visit)).toDateTime(),
        QDateTime(QDate(2026, 3, 25), QTime(9, 0)));
}

}  // namespace
}  // namespace karmo::workstations
