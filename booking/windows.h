#pragma once

// The windows of this part of the program that other parts open, with what each takes and gives
// back. No widget header here: a caller compiles against these types before the window exists,
// and its button stays disabled while nobody registered the window.

#include <QDate>
#include <QDateTime>
#include <QString>

#include "core/plugin/windows.h"

namespace karmo::booking {

// ---- Opened from the patient card and the lists of owners and animals ----

// ---- Opened from the case card ----

// The appointment form: kind 3 books the patient's next visit (from the card's "Objednat" and its
// closing), kind 4 puts the visit back into the waiting room. The owner, patient and case are the
// session's current ones. Gives what was saved: for kind 3 the visit's next-visit date; nothing
// when the form was closed without saving.
enum class AppointmentKind { NextVisit = 3, WaitingRoom = 4 };
struct AppointmentRequest {
    AppointmentKind kind = AppointmentKind::NextVisit;
    int visitId = 0;
    QDate day;  // the next visit's day as the card shows it; invalid: today
};
struct BookedAppointment {
    QDateTime nextVisit;  // the visit's next-visit date written; invalid when none was
};
inline constexpr WindowId<AppointmentRequest, BookedAppointment> Appointment{"TfOrder"};

// The kennels' code list, from the hotel tab: gives the kennel picked, nothing when none was.
struct PickedKennel {
    QString name;
};
inline constexpr WindowId<Nothing, PickedKennel> KennelList{"TfKotce"};

// The kennels' booking calendar.
inline constexpr WindowId<Nothing, Nothing> BookingCalendar{"TfBookCal"};

}  // namespace karmo::booking
