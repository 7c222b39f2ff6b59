#pragma once

// Attendance (dochazka): arrivals and leaves of the staff, the list of shifts, the month total and
// the record editor's save. No widgets here.

#include <QDate>
#include <QDateTime>
#include <QList>
#include <QPair>
#include <QString>
#include <QTime>
#include <optional>

#include "core/db/database.h"
#include "core/grid/list_rows.h"

namespace karmo {

class Session;

// The leave of an open row: the empty date 30.12.1899 00:00.
QDateTime OpenLeave();
// Whether a stored leave is the empty date (or missing): the row is still open.
bool IsOpenLeave(const QVariant& leave);

// One row of the list as read.
struct AttendanceRow {
    int id = 0;
    int userId = 0;
    QString name;
    QDateTime arrival;
    QDateTime leave;  // invalid for an open row
    bool open() const { return !leave.isValid(); }
};
AttendanceRow AttendanceRowOf(const Row& row);

// The list of the window, newest arrival first: the user's own rows, or everyone's in all mode.
// It pages by key (the user's rows on (userid, prichod, id), everyone's on (prichod, id)).
ListRowsQuery AttendanceListQuery(bool all, int userId);

// The length of a shift in seconds: leave minus arrival, for an open row now minus arrival.
qint64 ShiftSeconds(const AttendanceRow& row, const QDateTime& now);
// A length as a time of day: "hh:mm" (twoDigitHours) or "h:mm"; whole days are dropped, so 25
// hours give "01:00".
QString ShiftClockText(qint64 seconds, bool twoDigitHours = true);
// A duration as total hours and minutes: 36 hours and 30 minutes give "36:30"; seconds dropped.
QString FormatHoursTotal(qint64 seconds);

// The sum of the lengths of the listed shifts that arrived in today's month (an open one counts up
// to now), by its own statement: the user's, or everyone's in all mode. Nothing after a failure
// (reported).
std::optional<qint64> AttendanceMonthTotal(Database& db, bool all, int userId, const QDateTime& now);

enum class AttendanceMark {
    Recorded,
    AlreadyArrived,  // the person has an open row (arrival refused)
    NotArrived,      // the person has no open row (leave refused)
    Failed,          // a statement failed (reported)
};
// An arrival of the person at `at` (seconds dropped), refused while the person has any open row.
// The check and the insert are one unit of work serialised on the person, so two workstations
// pressing at once leave one open row.
AttendanceMark RecordArrival(Session& session, int userId, const QDateTime& at);
// The leave of the person at `at` (seconds dropped): closes the person's open row.
AttendanceMark RecordLeave(Session& session, int userId, const QDateTime& at);
// The message of a refused arrival or leave.
QString AttendanceMarkMessage(AttendanceMark mark);

// What the record editor saves.
struct AttendanceRecord {
    int id = 0;  // 0 for a new row
    int userId = 0;
    QString arrivalDate;  // "dd.mm.yyyy"
    QString arrivalTime;  // "hh:mm"
    QString leaveDate;    // empty or "30.12.1899" for an open row
    QString leaveTime;
};
enum class AttendanceCheck { Ok, NoPerson, NoArrival, LeaveBeforeArrival, OpenRowExists, Failed };
struct AttendanceSaved {
    AttendanceCheck check = AttendanceCheck::Failed;
    int id = 0;
};
// The editor's checks in their order, then the insert or update; the open-row check runs in the
// write's unit of work. A row's person never changes.
AttendanceSaved SaveAttendanceRecord(Session& session, const AttendanceRecord& record);
// The message of a failed check ("" for Ok and Failed).
QString AttendanceCheckMessage(AttendanceCheck check);

bool DeleteAttendanceRow(Session& session, int id);
// The names and ids of the persons the editor offers, by name: the active ones for a new row,
// everyone for a correction; nothing after a failure (reported).
std::optional<QList<QPair<QString, int>>> AttendancePersons(Database& db, bool activeOnly);

}  // namespace karmo
