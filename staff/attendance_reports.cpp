/*
 * Builds the two attendance reports as lists of text lines and writes such a list to a file that
 * is then opened. Both builders first get their persons from reportPersons and then read the
 * closed rows of one person at a time, so a report is a series of blocks with a heading, a body
 * and a total. The chart also draws each shift into a row of quarter-hour cells, rounded inwards,
 * and shows the rounded time beside the exact one. A failed statement drops the whole report,
 * never leaving a partial one.
 */
#include "staff/attendance_reports.h"

#include <QCoreApplication>
#include <QSet>

#include "core/base/program_launch.h"
#include "core/base/session.h"
#include "core/db/database.h"
#include "core/output/output_files.h"
#include "core/routines/routines.h"
#include "staff/attendance.h"

namespace karmo {

namespace {

// 24 hours of four quarters.
constexpr int kChartCellsPerDay = 96;
// The cell buffer has room for the longest month; shorter months print only their own days.
constexpr int kChartDays = 31;

// Each hour takes four characters, one per quarter-hour cell, and the three leading characters
// match the day number and bar of a chart line. Changing the spacing shifts the hours against the
// cells.
const QString kChartRuler = QStringLiteral(
    "  |0   1   2   3   4   5   6   7   8   9   10  11  12  13  14  15  16  17  18  19  20  21  22  23");
const QString kChartRulerTail = QStringLiteral("   zaokr    exact");

// The texts are looked up in the translation context of the window class, so they must be listed
// there to be translated.
QString reportText(const char* text) {
    return QCoreApplication::translate("karmo::TfDochazka", text);
}

// Pads to at least two digits and cuts nothing: 5 gives "05", 120 gives "120".
QString twoDigits(qint64 n) {
    return QStringLiteral("%1").arg(n, 2, 10, QLatin1Char('0'));
}

// The quarter hours of `cells` as "hh:mm" of rounded time.
QString quarterHoursText(qint64 cells) {
    // 37 cells give 9 hours and 1 quarter, "09:15"; hours do not wrap at 24, so 150 cells give
    // "37:30".
    return twoDigits(cells / 4) + QLatin1Char(':') + twoDigits((cells % 4) * 15);
}

struct AttendancePerson {
    int id = 0;
    QString name;
};

// For a single person nothing is queried, so that person gets a block even without shifts. The
// statement for everyone must select the id first and the name second.
std::optional<QList<AttendancePerson>> reportPersons(Session& s, const AttendanceReportScope& scope,
                                                     const Sql& everyone) {
    if (!scope.all)
        return QList<AttendancePerson>{{scope.userId, scope.userName}};
    const auto rows = s.db.select(everyone);
    if (!rows)
        return std::nullopt;
    QList<AttendancePerson> persons;
    for (const Row& row : *rows)
        persons.append({row.value(0).toInt(), row.value(1).toString()});
    return persons;
}

// The minute rounded up to the quarter hour (60 is the next hour's start).
int roundArrivalMinute(int minute) {
    // 0 stays 0, 1 gives 15 and 46 gives 60; the caller's cell sum carries the 60 into the next
    // hour.
    return (minute + 14) / 15 * 15;
}
// Rounds down, so 14 gives 0 and 59 gives 45; with the arrival rounded up, a started quarter is
// not counted at either end.
int roundLeaveMinute(int minute) {
    return minute / 15 * 15;
}

}  // namespace

QString FormatFirstDayOfMonth(const QDate& date) {
    return QStringLiteral("01") + date.toString(QStringLiteral(".MM.yyyy"));
}

QString FormatLastDayOfMonth(const QDate& date) {
    return QString::number(DaysInMonth(date.year(), date.month())) + date.toString(QStringLiteral(".MM.yyyy"));
}

// A shift belongs to the period by its arrival alone, both bounds included, and counts in full
// even when it ends later. A person whose only rows are open still gets a block, with no shift
// lines.
std::optional<QStringList> AttendanceShiftLines(Session& session, const AttendanceReportScope& scope,
                                                const QDateTime& from, const QDateTime& to) {
    const auto persons = reportPersons(
        session, scope,
        Sql("SELECT DISTINCT dochazka.userid, users.jmeno FROM dochazka JOIN users ON users.id = "
            "dochazka.userid WHERE dochazka.prichod >= :od AND dochazka.prichod <= :do ORDER BY users.jmeno")
            .bind("od", from)
            .bind("do", to));
    if (!persons)
        return std::nullopt;
    const QString format = QStringLiteral("dd.MM.yyyy hh:mm");
    const QString rule(46, QLatin1Char('-'));
    QStringList lines;
    for (const AttendancePerson& person : *persons) {
        lines << reportText("Docházka pro ") + person.name
              << reportText("Období: ") + from.toString(QStringLiteral("dd.MM.yyyy hh:mm:ss")) +
                     QStringLiteral(" - ") + to.toString(QStringLiteral("dd.MM.yyyy hh:mm:ss"))
              << QString() << reportText("příchod          | odchod           | směna") << rule;
        // An open row stores the empty date as its leave, so the strict comparison leaves it out;
        // a missing leave fails the comparison too.
        const auto rows = session.db.select(Sql("SELECT prichod, odchod FROM dochazka WHERE userid = :u AND "
                                                "prichod >= :od AND prichod <= :do AND odchod > :empty "
                                                "ORDER BY prichod, id")
                                                .bind("u", person.id)
                                                .bind("od", from)
                                                .bind("do", to)
                                                .bind("empty", OpenLeave()));
        if (!rows)
            return std::nullopt;
        qint64 sum = 0;
        for (const Row& row : *rows) {
            const QDateTime arrival = row.value(0).toDateTime();
            const QDateTime leave = row.value(1).toDateTime();
            const qint64 length = arrival.secsTo(leave);
            // The sum keeps the seconds that each line drops: two shifts of 8:00:40 print as 08:00
            // each but total 16:01.
            sum += length;
            lines << arrival.toString(format) + QStringLiteral(" | ") + leave.toString(format) +
                         QStringLiteral(" | ") + ShiftClockText(length, !scope.all);
        }
        lines << rule << reportText("celkem: ") + FormatHoursTotal(sum) + reportText(" hodin.");
        if (scope.all)
            lines << QString() << QString();
    }
    return lines;
}

// A shift is taken when its arrival or its leave lies in the month, so one that crosses the
// month's edge appears in the charts of both months.
std::optional<QStringList> AttendanceChartLines(Session& session, const AttendanceReportScope& scope,
                                                const QDate& month) {
    const QDate first(month.year(), month.month(), 1);
    const int days = DaysInMonth(first.year(), first.month());
    const QDate last(first.year(), first.month(), days);
    const QDateTime start(first, QTime(0, 0));
    const QDateTime end = EndOfDay(last);
    const auto persons = reportPersons(
        session, scope,
        Sql("SELECT DISTINCT dochazka.userid, users.jmeno FROM dochazka JOIN users ON users.id = "
            "dochazka.userid WHERE ((dochazka.odchod >= :od AND dochazka.odchod <= :do) OR "
            "(dochazka.prichod >= :od AND dochazka.prichod <= :do)) ORDER BY users.jmeno")
            .bind("od", start)
            .bind("do", end));
    if (!persons)
        return std::nullopt;
    // The month's non-working days, whose shifts are drawn with "$".
    const auto holidayRows = session.db.select(
        Sql("SELECT hodnota FROM dnyvolna WHERE hodnota >= :od AND hodnota <= :do").bind("od", first).bind("do", last));
    if (!holidayRows)
        return std::nullopt;
    QSet<QDate> holidays;
    for (const Row& row : *holidayRows)
        holidays.insert(row.value(0).toDate());

    QStringList lines;
    for (const AttendancePerson& person : *persons) {
        // "-" is an empty cell. The day totals below count these characters, so a shift must be
        // drawn with another one.
        QString cells(kChartDays * kChartCellsPerDay, QLatin1Char('-'));
        // Indexed by the day of the month, so element 0 stays unused.
        qint64 dayExact[kChartDays + 1] = {};
        qint64 exact = 0;
        qint64 marked = 0;
        // The 114 dashes span the 96 cells and the 18 characters of the two totals behind them.
        lines << reportText("Docházka pro ") + person.name
              << reportText("Období: ") + first.toString(QStringLiteral("dd.MM.yyyy")) + QStringLiteral(" - ") +
                     FormatLastDayOfMonth(first)
              << QString() << kChartRuler + kChartRulerTail
              << QStringLiteral("  |") + QString(114, QLatin1Char('-'));
        const auto rows = session.db.select(
            Sql("SELECT prichod, odchod FROM dochazka WHERE userid = :u AND odchod > :empty AND "
                "((odchod >= :od AND odchod <= :do) OR (prichod >= :od AND prichod <= :do)) "
                "ORDER BY prichod, id")
                .bind("u", person.id)
                .bind("empty", OpenLeave())
                .bind("od", start)
                .bind("do", end));
        if (!rows)
            return std::nullopt;
        for (const Row& row : *rows) {
            const QDateTime arrival = row.value(0).toDateTime();
            const QDateTime leave = row.value(1).toDateTime();
            QDate fromDay = arrival.date();
            int fromHour = arrival.time().hour();
            int fromMinute = arrival.time().minute();
            QDate toDay = leave.date();
            int toHour = leave.time().hour();
            int toMinute = leave.time().minute();
            // A shift that began before the month starts at its first midnight; one that ends after
            // it is cut at its last midnight.
            if (fromDay < first) {
                fromDay = first;
                fromHour = 0;
                fromMinute = 0;
            }
            if (toDay > last) {
                toDay = last;
                // Hour 24 makes the last cell the 96th of the last day.
                toHour = 24;
                toMinute = 0;
            }
            fromMinute = roundArrivalMinute(fromMinute);
            toMinute = roundLeaveMinute(toMinute);
            // The exact length comes from the stored times, not the rounded ones, and goes wholly
            // to the starting day. A shift from 22:00 to 06:00 draws 8 cells on one day and 24 on
            // the next, but its 8 exact hours stand on the first.
            const qint64 length = arrival.secsTo(leave);
            const int day = fromDay.day();
            dayExact[day] += length;
            exact += length;
            // The starting day decides the mark for the whole shift, also for cells after
            // midnight.
            const QChar mark = holidays.contains(fromDay) ? QLatin1Char('$') : QLatin1Char('*');
            // Cells are numbered from 1 across the whole month. Arriving on the 2nd at 07:50
            // rounds to minute 60 and gives 96 + 28 + 4 + 1 = 129; leaving at 16:10 gives 96 + 64
            // + 0 = 160, so 32 cells or 8 hours are drawn.
            const int firstCell = (day - 1) * kChartCellsPerDay + fromHour * 4 + fromMinute / 15 + 1;
            const int lastCell = std::min<int>((toDay.day() - 1) * kChartCellsPerDay + toHour * 4 + toMinute / 15,
                                               int(cells.size()));
            // Rounding can leave nothing to draw: 08:05 to 08:20 on the 1st gives first cell 34
            // and last cell 33. The exact time is still counted.
            if (lastCell >= firstCell) {
                for (int cell = firstCell; cell <= lastCell; ++cell)
                    cells[cell - 1] = mark;
                marked += lastCell - firstCell + 1;
            }
        }
        for (int d = 1; d <= days; ++d) {
            const QString dayCells = cells.mid((d - 1) * kChartCellsPerDay, kChartCellsPerDay);
            // Read back from the drawn cells, so a cell covered by two shifts counts once in the
            // day's line.
            const qint64 dayMarked = kChartCellsPerDay - dayCells.count(QLatin1Char('-'));
            lines << PadLeft(QString::number(d), 2, QLatin1Char(' ')) + QLatin1Char('|') + dayCells + QLatin1Char(' ') +
                         quarterHoursText(dayMarked) + QStringLiteral(" h. ") + ShiftClockText(dayExact[d]) +
                         QStringLiteral(" h.");
        }
        lines << kChartRuler << QString()
              << reportText("celkem: zaokr.") + QLatin1Char(' ') + quarterHoursText(marked) +
                     reportText("  exact ") + FormatHoursTotal(exact) + reportText(" hodin.");
        if (scope.all)
            lines << QString() << QString();
    }
    return lines;
}

// The file must be saved before it is opened. The result is also false when opening it does not
// succeed.
bool WriteAttendanceReport(Session& session, const QStringList& lines) {
    TextReportFile file(session, QString::fromLatin1(kAttendanceReportFile));
    file.addLines(lines);
    if (!file.save())
        return false;
    return ShellOpen(session, file.path());
}

}  // namespace karmo
