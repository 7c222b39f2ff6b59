#include <QThread>
#include <thread>

#include "booking/kennel_booking.h"
#include "booking/kennels.h"
#include "core/tests/workstations/workstation_fixture.h"

namespace karmo::workstations {
namespace {

using karmo::testing::Workstation;

class KennelBookingsOnSeveralWorkstations : public WorkstationTest {};

// Two workstations book overlapping days of one kennel at once: the second waits for the first
// one's unit of work, then finds its reservation and is refused. The kennel keeps one reservation.
TEST_F(KennelBookingsOnSeveralWorkstations, OverlappingReservationsOfOneKennelLeaveOne) {
    Workstation a(database, QStringLiteral("10.0.0.1"));
    const auto kennel = SaveKennel(a.db(), {.number = QStringLiteral("K1")});
    ASSERT_TRUE(kennel && kennel->problem == KennelProblem::None);
    const QDate first(2026, 3, 2);
    const KennelBooking mine{.kennel = QStringLiteral("K1"), .client = QStringLiteral("A"), .from = first,
                             .to = first.addDays(3)};
    KennelBooking theirs = mine;
    theirs.client = QStringLiteral("B");
    theirs.from = first.addDays(2);
    theirs.to = first.addDays(5);

    std::optional<BookingSave> second;
    std::thread other;
    const bool saved = a.db().transaction([&] {
        const auto result = SaveKennelBooking(a.db(), mine, {});
        if (!result || result->problem != BookingProblem::None)
            return false;
        // The other workstation saves while this unit holds the kennel.
        other = std::thread([&] {
            Workstation b(database, QStringLiteral("10.0.0.2"));
            second = SaveKennelBooking(b.db(), theirs, {});
        });
        QThread::msleep(500);
        return true;
    });
    other.join();
    ASSERT_TRUE(saved);
    ASSERT_TRUE(second);
    EXPECT_EQ(second->problem, BookingProblem::NotFree);
    EXPECT_EQ(second->freeUntil, first.addDays(-1));
    EXPECT_EQ(value(a.db(), Sql("SELECT COUNT(*) FROM hotelbook WHERE cislo = 'K1'")).toInt(), 1);
    EXPECT_EQ(value(a.db(), Sql("SELECT klient FROM hotelbook WHERE cislo = 'K1'")).toString(), QStringLiteral("A"));
}

}  // namespace
}  // namespace karmo::workstations
