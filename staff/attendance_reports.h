#pragma once

// The attendance reports written to temp/Dochazka.txt: the shifts of a period and the monthly
// chart in quarter-hour cells. Only closed rows are reported. No widgets here.

#include <QDate>
#include <QDateTime>
#include <QString>
#include <QStringList>
#include <optional>

namespace karmo {

class Session;

// The file both reports rewrite.
inline constexpr const char* kAttendanceReportFile = "Dochazka.txt";

// "01.mm.yyyy" of the date's month.
QString FormatFirstDayOfMonth(const QDate& date);
// The last day of the date's month as "dd.mm.yyyy" ("28", "29", "30" or "31" first).
QString FormatLastDayOfMonth(const QDate& date);

// Whose attendance a report covers: in all mode every person with shifts in the period, else the
// one person (with the name the window shows, empty for an empty list).
struct AttendanceReportScope {
    bool all = false;
    int userId = 0;
    QString userName;
};

// The lines of the list of shifts between the two moments; nothing after a failed statement
// (reported).
std::optional<QStringList> AttendanceShiftLines(Session& session, const AttendanceReportScope& scope,
                                                const QDateTime& from, const QDateTime& to);
// The lines of the chart of the month of `month`; nothing after a failed statement (reported).
std::optional<QStringList> AttendanceChartLines(Session& session, const AttendanceReportScope& scope,
                                                const QDate& month);

// Writes the lines to temp/Dochazka.txt (CR LF) and opens it with its program; false when it
// cannot be written (shown).
bool WriteAttendanceReport(Session& session, const QStringList& lines);

}  // namespace karmo
