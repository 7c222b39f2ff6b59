/*
 * Converts dates to cells of a year calendar and back, and reads and replaces one year's
 * non-working days in dnyvolna. The two conversions are inverse: 1 March 2026 is a Sunday (7), so
 * 15 March lies in row 3, column 7 + 15 - 1 = 21, and 21 - 7 + 1 gives 15 back. Storing deletes
 * the year and inserts it anew inside one transaction, whose callback gives up at the first failed
 * statement.
 */
#include "staff/non_working_days.h"

#include <QList>
#include <algorithm>

#include "core/base/session.h"
#include "core/db/database.h"

namespace karmo {

YearCalendarCell YearCalendarCellOf(const QDate& day) {
    const int firstWeekday = QDate(day.year(), day.month(), 1).dayOfWeek();  // Monday 1
    return {day.month(), firstWeekday + day.day() - 1};
}

QDate YearCalendarDayAt(int year, int row, int column) {
    if (row < 1 || row > 12 || column < 1 || column >= kYearCalendarColumns)
        return {};
    const QDate first(year, row, 1);
    const int day = column - first.dayOfWeek() + 1;
    // Column 1 of March 2026 gives day -5, a blank cell before the 1st.
    if (day < 1 || day > first.daysInMonth())
        return {};
    return QDate(year, row, day);
}

bool IsWeekendColumn(int column) {
    return column >= 1 && (column % 7 == 0 || (column + 1) % 7 == 0);
}

std::optional<QSet<QDate>> ReadNonWorkingYear(Database& db, int year) {
    QSet<QDate> days;
    if (!db.forEachRow(Sql("SELECT hodnota FROM dnyvolna WHERE rok = :rok").bind("rok", year),
                       [&](const Row& r) {
                           const QDate day = r.value(0).toDate();
                           // The date must agree with rok as well; a row whose hodnota lies in
                           // another year is skipped.
                           if (day.year() == year)
                               days.insert(day);
                           return true;
                       }))
        return std::nullopt;
    return days;
}

bool StoreNonWorkingYear(Session& s, int year, const QSet<QDate>& days) {
    QList<QDate> sorted(days.begin(), days.end());
    // QSet has no defined order, so sorting keeps the inserts chronological.
    std::sort(sorted.begin(), sorted.end());
    return s.db.transaction([&] {
        if (!s.db.execute(Sql("DELETE FROM dnyvolna WHERE rok = :rok").bind("rok", year)))
            return false;
        for (const QDate& day : sorted) {
            if (day.year() != year)
                continue;
            if (!s.db.execute(Sql("INSERT INTO dnyvolna (rok, hodnota) VALUES (:rok, :d)")
                                  .bind("rok", year)
                                  .bind("d", day)))
                return false;
        }
        return true;
    });
}

}  // namespace karmo
