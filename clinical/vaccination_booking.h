#pragma once

#include <QString>

namespace karmo {

class Session;

// What the vaccination form books: the package and the values of its fields.
struct VaccinationBooking {
    int packageId = 0;
    bool deworming = false;
    double count = 1;           // tablety: vaccinations, or the units of a deworming
    QString countText;          // tablety as the form shows it
    double materialPrice = 0;   // pzt: the price of the consumables line
    QString dateText;           // Datum, "dd.mm.yyyy"
    QString timeText;           // cas, "hh:mm"
    QString revaccinationText;  // Exp, "dd.mm.yyyy"; without a digit: no revaccination date
    bool invite = true;         // pozvat
    QString rabiesTag;          // lysetka
    QString record;             // the visit's record text the line is added to
};

enum class BookingOutcome {
    Booked,
    Refused,  // the user was told or said No, or the account may only read: nothing was booked
    Failed,   // a statement failed (reported): nothing was booked
};

// The field a refused booking sends the user back to.
enum class BookingField { None, Date, Time, Revaccination };

struct VaccinationBooked {
    BookingOutcome outcome = BookingOutcome::Failed;
    BookingField field = BookingField::None;
    // The stock test pointed a slot of the package at another card (also when the booking then
    // stopped): the package list is read again.
    bool slotReplaced = false;
    QString rabiesTag;  // the tag as typed, without leading blanks
    // After a booking: the record text with the package's line, and whether the patient's rabies
    // tag was stored.
    QString record;
    bool tagStored = false;
};

// Books the package at the session's current visit from the current store. First, outside the
// booking, the date, time and revaccination date are checked and every drug slot is tested against
// its card (CheckPackageStock: a short card is replaced in the package, or the stock settings stop
// or ask). Then, as one unit of work: the vaccination (or deworming) row of the patient; the
// package's acts; each drug slot taken off its card with a journal row of kind 12
// (PostStockMovement) and booked as a drug or material line keeping what the card lost; the
// consumables line; the record text with the package's line appended; the visit's totals
// recomputed from its lines; the patient's rabies tag; the package's drug slots, and those of every
// package of the store that held the same card, pointed at the card of their name that still has
// stock and expires first. With TrackStock a card that no longer holds a slot's quantity (another
// workstation took it meanwhile) refuses the whole booking.
VaccinationBooked BookVaccinationPackage(Session& session, const VaccinationBooking& booking);

}  // namespace karmo
