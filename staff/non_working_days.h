#pragma once

// The practice's non-working days (dnyvolna) and the layout of the year calendar that marks them:
// twelve month rows laid out by weekday in 37 day columns. No widgets here.

#include <QDate>
#include <QSet>
#include <optional>

namespace karmo {

class Database;
class Session;

inline constexpr int kYearCalendarColumns = 38;  // the month names and 37 day columns
inline constexpr int kYearCalendarRows = 13;     // the day names and 12 months

// The cell of a day: row = month, column = the weekday of the month's first day (Monday 1) plus
// the day of the month minus 1.
struct YearCalendarCell {
    int row = 0;
    int column = 0;
    bool operator==(const YearCalendarCell&) const = default;
};
YearCalendarCell YearCalendarCellOf(const QDate& day);
// The day in a cell of `year`'s calendar; an invalid date for a cell without a day.
QDate YearCalendarDayAt(int year, int row, int column);
// Saturdays and Sundays: a column i from 1 up where i or i + 1 is a multiple of 7.
bool IsWeekendColumn(int column);

// The stored non-working days of `year`; nothing after a failed read (reported).
std::optional<QSet<QDate>> ReadNonWorkingYear(Database& db, int year);
// Replaces the year's days with `days` (those of other years are left out) in one unit of work.
bool StoreNonWorkingYear(Session& session, int year, const QSet<QDate>& days);

}  // namespace karmo
