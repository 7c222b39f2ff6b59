/*
 * Books a vaccination package repeatedly on one visit and hands a line per attempt to the caller's
 * print function. The visit is first made current in the session, because the booking takes its
 * date and time from there. Each round then times one booking and reports either the amount taken
 * from stock or the messages shown. The amount is read back from the visit's newest line, so no
 * other process may book on the same visit meanwhile.
 */
#include "core/tests/workstations/vaccination_bookings.h"

#include <QElapsedTimer>
#include <QStringList>

#include "clinical/vaccination_booking.h"
#include "core/db/database.h"
#include "testing/server_database.h"

namespace karmo::workstations {

namespace {

// The visit, its case, owner and patient as the case card makes them current; false when the visit
// is not found.
bool selectVisit(Session& s, int visitId) {
    // Inner joins mean that a visit without its patient or owner counts as not found. The
    // patient's name is aliased to zvire because the owner's column is also called jmeno and the
    // values are read by name.
    const auto row = s.db.selectFirst(
        Sql("SELECT n.pripad, n.pacient, n.majitel, n.datum, a.druh, a.rasa, a.jmeno AS zvire, m.prijmeni, "
            "m.jmeno FROM navsteva n JOIN pacient a ON a.id = n.pacient JOIN majitel m ON m.id = n.majitel "
            "WHERE n.id = :id")
            .bind("id", visitId));
    // Covers both a failed query and a query without a row; the session is left unchanged in
    // either case.
    if (!row || !*row)
        return false;
    const Row& r = **row;
    s.CurrentVisitId = visitId;
    s.CurrentCase.Id = r.value("pripad").toInt();
    s.CurrentPatient.Id = r.value("pacient").toInt();
    s.CurrentPatient.Species = r.value("druh").toString();
    s.CurrentPatient.Breed = r.value("rasa").toString();
    s.CurrentPatient.Name = r.value("zvire").toString();
    s.CurrentOwner.Id = r.value("majitel").toInt();
    s.CurrentOwner.Surname = r.value("prijmeni").toString();
    s.CurrentOwner.FirstName = r.value("jmeno").toString();
    const QDateTime at = r.value("datum").toDateTime();
    // The session keeps date and time as separate texts, and the bookings copy them from there.
    s.CurrentVisitDate = at.date().toString(QStringLiteral("dd.MM.yyyy"));
    s.CurrentVisitTime = at.time().toString(QStringLiteral("hh:mm:ss"));
    s.CurrentStoreTable = QStringLiteral("sklad");
    return true;
}

}  // namespace

void RunVaccinationBookings(testing::Workstation& w, int count, int visitId, int packageId,
                            const std::function<void(const QString&)>& print) {
    Session& s = w.session();
    // If the visit is not found, no booking is attempted, but the loop still prints one line per
    // round.
    const bool selected = selectVisit(s, visitId);
    for (int i = 0; i < count; ++i) {
        QElapsedTimer timer;
        timer.start();
        VaccinationBooking booking;
        booking.packageId = packageId;
        booking.countText = QStringLiteral("1");
        booking.dateText = s.CurrentVisitDate;
        // Cuts the seconds off: "14:05:30" becomes "14:05".
        booking.timeText = s.CurrentVisitTime.left(5);
        const VaccinationBooked booked = selected ? BookVaccinationPackage(s, booking) : VaccinationBooked{};
        // Taken before the lookup below, so the reported time covers the booking alone.
        const QString ms = QString::number(timer.nsecsElapsed() / 1e6, 'f', 3);
        if (booked.outcome == BookingOutcome::Booked) {
            // Each workstation books on a visit of its own, so its newest line is the one just booked.
            const auto taken = s.db.selectFirst(
                Sql("SELECT FIRST 1 odepsano FROM leky WHERE navsteva = :v ORDER BY cis DESC")
                    .bind("v", visitId));
            // An amount of -1 also stands for a lookup that failed or found no row.
            const double amount = taken && *taken ? (*taken)->value(0).toDouble() : -1;
            // Seventeen significant digits let the reader recover exactly the same double.
            print(QStringLiteral("stock ok %1 %2").arg(QString::number(amount, 'g', 17), ms));
            continue;
        }
        QString text = w.ui().messageTexts().join(QLatin1String(" | "));
        // Cleared so that a later failure reports only its own messages.
        w.ui().messages.clear();
        text.replace(QLatin1Char('\r'), QLatin1Char(' ')).replace(QLatin1Char('\n'), QLatin1Char(' '));
        print(QStringLiteral("stock failed %1 %2")
                  .arg(ms, text.isEmpty() ? QStringLiteral("(no message)") : text));
    }
}

}  // namespace karmo::workstations
