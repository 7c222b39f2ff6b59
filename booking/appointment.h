#pragma once

// The booking dialog's decisions: the presets of each kind of booking, the checks of an entry and
// the save of the row together with the visit's next-visit date. No widgets here.

#include <QDate>
#include <QDateTime>
#include <QSet>
#include <QString>
#include <optional>

#include "booking/appointment_book.h"

namespace karmo {

class Session;

// What is booked (the dialog's BookingKind).
enum class BookingKind {
    Outside = 0,          // outside the card index; with isNew false the change of the book's row
    NextVisitInCase = 1,  // the next visit in the selected case
    NewCase = 2,          // a new case of the selected patient
    FromCaseCard = 3,     // the next visit of the visit open in the case card
    WaitingRoom = 4,      // the visit back into the waiting room
};

// How the dialog is opened.
struct AppointmentSetup {
    BookingKind kind = BookingKind::Outside;
    bool isNew = true;
    int visitId = 0;                         // kinds 3 and 4
    QDate cardDay;                           // kind 3: the case card's next-visit date, if any
    QDate shownDay;                          // the book's day
    std::optional<AppointmentRow> selected;  // isNew false: the book's selected row
};

// What the dialog's fields hold.
struct AppointmentEntry {
    QString date;  // "dd.MM.yyyy"
    bool onTime = false;
    QString time;  // "hh:mm"
    QString text;
    int workplace = 1;  // 1..10
    bool operator==(const AppointmentEntry&) const = default;
};

inline constexpr int kAppointmentTextLength = 60;

struct AppointmentPresets {
    AppointmentEntry entry;
    bool textEditable = true;
};
// The presets of the dialog; kind 3 takes the visit's appointment when it has one. Kinds 1 and 2
// clear CurrentVisitId. Nothing after a failed read (reported).
std::optional<AppointmentPresets> PresetAppointment(Session& session, const AppointmentSetup& setup);

// The practice's non-working days.
std::optional<QSet<QDate>> ReadNonWorkingDays(Database& db);

// Where the dialog puts the focus after a refused check.
enum class AppointmentField { None, Date, Time, Text };
// Checks an entry as the save does, with its messages and the non-working day's question. None
// when the entry may be saved.
AppointmentField CheckAppointmentEntry(Session& session, const AppointmentEntry& entry,
                                       const QSet<QDate>& nonWorkingDays);

// What a save did.
struct SavedAppointment {
    int rowId = 0;
    bool changedRow = false;  // an existing row was changed
    bool reopenBook = false;  // the book's day, or a changed row
    QDateTime nextVisit;      // the visit's next-visit date written (kinds 3 and a visit's row)
};
// Writes the row and the visit's next-visit date in one unit of work; kind 3 serialises on the
// visit, so that a visit keeps one appointment. Nothing after a failure (reported, rolled back).
std::optional<SavedAppointment> SaveAppointment(Session& session, const AppointmentSetup& setup,
                                                const AppointmentEntry& entry);

}  // namespace karmo
