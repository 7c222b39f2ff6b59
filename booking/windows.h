#pragma once

// The windows of this part of the program that other parts open, with what each takes and gives
// back. No widget header here: a caller compiles against these types before the window exists,
// and its button stays disabled while nobody registered the window.

#include <QDate>
#include <QDateTime>
#include <QString>
#include <QTime>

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

// ---- Opened from the boarding lists ----

// A grooming as its list shows it and its dialog takes it: id 0 for a new one (the other fields
// are then unused). `owner` and `animal` are the list's texts of the owner and the animal.
struct GroomingRow {
    int id = 0;
    QDateTime datum;
    int ownerId = 0;
    int patientId = 0;
    QString owner;
    QString animal;
    QString cut, bath, coat, claws, ears, glands;  // strih, myti, srst, drapky, usi, zlazy
    QTime duration;                                // cas0's time of day; invalid: none
    QDateTime pickup;                              // odber
    double price = 0;
    QString groomer;  // strihac
    QString note;
};
// The grooming dialog: gives the saved grooming's id; nothing when it was closed without saving.
inline constexpr WindowId<GroomingRow, int> GroomingDialog{"TfStrih"};

// A grave of the pet cemetery as its list shows it and its dialog takes it: id 0 for a new one.
// `owner` and `animal` are the texts of the owner and the animal as they are now.
struct GraveRow {
    int id = 0;
    QString grave;    // hrob
    QString section;  // oddil
    int count = 1;
    int ownerId = 0;
    int patientId = 0;
    QString owner;
    QString animal;
    QDate buried;     // pohrbenod
    QDate paidUntil;  // pohrbendo
    double price = 0;
    QString account;  // ucet
    QString note;
};
// The grave dialog: gives the saved grave's id; nothing when it was closed without saving.
inline constexpr WindowId<GraveRow, int> GraveDialog{"TfHrob"};

}  // namespace karmo::booking
