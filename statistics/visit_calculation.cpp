/*
 * Writes the visits of a period, grouped by user and day with subtotals, as fixed-width text or as
 * a spreadsheet. Each export fills a VisitCalcSink with closures that write one kind of line and
 * hands it to walkVisitCalculation, which reads the totals first, then passes the visits and
 * decides when a heading or a sum line is due. The running sums live in the walk, while the sinks
 * only format and place them. The walk relies on the sort order and the column order of
 * VisitCalculationStatement, so these change together. An output is finished only after the walk
 * has returned true.
 */
#include "statistics/visit_calculation.h"

#include <QDateTime>
#include <QLocale>
#include <array>
#include <cstdio>
#include <functional>

#include "core/base/interaction.h"
#include "core/base/session.h"
#include "core/output/output_files.h"
#include "core/output/spreadsheet_writer.h"
#include "core/plugin/commands.h"
#include "core/routines/routines.h"

namespace karmo {

namespace {

using VisitSums = std::array<double, 4>;  // drugs, procedures, materials, total

// The columns of VisitCalculationStatement, read by position: a list of a year reads them a
// hundred thousand times.
enum VisitCalcColumn {
    // The values count from 0 and must follow the SELECT list of VisitCalculationStatement:
    // kVcCelkem is 5 and reads n.c_celkem, the sixth column. A column inserted there without an
    // enumerator here shifts each later read without any error.
    kVcDatum,
    kVcUser,
    kVcLeky,
    kVcVykony,
    kVcPzt,
    kVcCelkem,
    kVcPrijmeni,
    kVcJmeno,
    kVcTitul,
    kVcDruh,
    kVcRasa,
    kVcPohlavi,
    kVcPJmeno,
    kVcDg,
    kVcUJmeno
};

QString visitCalcField(const QSqlRecord& row, VisitCalcColumn column) {
    return row.value(column).toString();
}

// "dd.MM.yyyy hh:mm" without parsing a format for every visit of the year.
QString visitCalcStamp(const QDateTime& at) {
    if (!at.isValid())
        return QString();
    const QDate d = at.date();
    const QTime t = at.time();
    // 5 March 2024, 7:05 gives "05.03.2024 07:05": 16 characters, the width of the "datum" column
    // in the text list. snprintf cuts at the buffer size instead of writing past it.
    char text[32];
    std::snprintf(text, sizeof text, "%02d.%02d.%04d %02d:%02d", d.day(), d.month(), d.year(), t.hour(),
                  t.minute());
    return QString::fromLatin1(text);
}

// The order of the four amounts is the order in which both outputs write them from left to right,
// and the sums of VisitCalculationTotalsStatement follow it too. A NULL amount converts to 0.
VisitSums visitCalcAmounts(const Row& r) {
    return {r.value(kVcLeky).toDouble(), r.value(kVcVykony).toDouble(), r.value(kVcPzt).toDouble(),
            r.value(kVcCelkem).toDouble()};
}

// What the two outputs write as the walk passes the visits.
struct VisitCalcSink {
    std::function<void(const QString& user)> heading;
    std::function<void(const Row& visit, const QString& stamp)> visit;
    std::function<void(const QString& dayName, const VisitSums& sums)> dayLine;
    std::function<void(const VisitSums& sums)> userLine;
    std::function<void(const VisitSums& sums)> grandTotal;
};

// Walks the visits of the period: a heading for each user, the day line whenever the day or the
// user changes, the user line when the user changes, then the totals of the period. False when a
// statement failed (reported).
bool walkVisitCalculation(Session& session, MainWindowServices& main, const ListPeriod& period,
                          const VisitCalcSink& sink, bool restoreUser) {
    // The number of visits is not known before the totals are read, so this progress starts with
    // 0; `steps` below takes the real count.
    ListStatusProgress progress(main, 0);
    progress.start();
    session.ui.setBusy(true);
    // Each return after setBusy(true) goes through here, so that a failed statement also ends the
    // busy state. The result is handed through unchanged.
    const auto finish = [&](bool ok) {
        session.ui.setBusy(false);
        if (restoreUser)
            progress.restoreUser();
        return ok;
    };
    // The outer optional is empty when the statement failed, the inner one when it gave no row.
    const std::optional<std::optional<Row>> totalsRow =
        session.db.selectFirst(VisitCalculationTotalsStatement(period));
    if (!totalsRow)
        return finish(false);
    // The count is taken without the joins of the visit statement, so where a joined row is
    // missing, `done` ends below `count`.
    const int count = *totalsRow ? (**totalsRow).value(0).toInt() : 0;
    ListStatusProgress steps(main, count);

    VisitSums daySums{}, userSums{};
    // Empty until the first visit has passed. It therefore tells the first heading from a change
    // of user, and after the loop whether there was any visit to close.
    std::optional<int> user;
    QDate day, namedDay;
    QString dayName;
    int done = 0;
    // Must run before `dayName` is moved on to the next visit's day, since the line names the day
    // that has just ended.
    const auto closeDay = [&] {
        sink.dayLine(dayName, daySums);
        daySums = {};
    };
    const auto closeUser = [&] {
        sink.userLine(userSums);
        userSums = {};
    };
    const bool ok = session.db.forEachRow(VisitCalculationStatement(period), [&](const Row& r) {
        const int rowUser = r.value(kVcUser).toInt();
        const QDateTime at = r.value(kVcDatum).toDateTime();
        // For user 1 with visits on Monday, Monday and Tuesday, then user 2 on that same Tuesday,
        // the sink gets: heading, two visits, day line Monday, visit, day line Tuesday, user line,
        // heading, visit. The user is compared before the day, because a change of user ends the
        // day even when the date stays the same.
        if (!user) {
            sink.heading(visitCalcField(r, kVcUJmeno));
        } else if (*user != rowUser) {
            // The day line belongs to the user who is ending, so it comes before the user line,
            // and both come before the new heading.
            closeDay();
            closeUser();
            sink.heading(visitCalcField(r, kVcUJmeno));
        } else if (at.date() != day) {
            closeDay();
        }
        user = rowUser;
        day = at.date();
        sink.visit(r, visitCalcStamp(at));
        // The locale is asked for the name only when the date differs from the last one named,
        // which spares the lookup for further visits of a day.
        if (day != namedDay) {
            namedDay = day;
            dayName = QLocale().dayName(day.dayOfWeek(), QLocale::LongFormat);
        }
        const VisitSums amounts = visitCalcAmounts(r);
        // The total is added up from its own column like the other three, not computed from them.
        for (int i = 0; i < 4; ++i) {
            daySums[i] += amounts[i];
            userSums[i] += amounts[i];
        }
        steps.step(++done);
        return true;
    });
    // Lines may have reached the sink already; the exports then return without calling finish() on
    // their file.
    if (!ok)
        return finish(false);
    // The last day and user have no following visit to trigger their lines, so they are closed
    // here. A period without listed visits gets no sum lines and no grand total.
    if (user) {
        closeDay();
        closeUser();
        // An aggregate without GROUP BY gives one row even for an empty period. Its sums stand at
        // 1 to 4, after the count at 0. They include visits the joins leave out, so the grand
        // total can differ from the sum of the user lines.
        const Row& t = **totalsRow;
        sink.grandTotal(
            {t.value(1).toDouble(), t.value(2).toDouble(), t.value(3).toDouble(), t.value(4).toDouble()});
    }
    return finish(true);
}

// Four fields of width 8 with three blanks between them make 35 characters, as wide as the four
// amount columns of the text list.
QString visitCalcSumsText(const VisitSums& sums) {
    QStringList parts;
    for (double value : sums)
        parts << FormatFixed(8, 2, value);
    return parts.join(u' ');
}

// The dashes follow the column widths 16, 20, 25, 20 and four times 8, with a plus at each blank
// between columns: 113 + 7 = 120 characters. A changed width must be changed here too.
const QString kVisitCalcSeparator = QStringLiteral(
    "----------------+--------------------+-------------------------+--------------------+--------+--------+-"
    "-------+"
    "--------");

}  // namespace

// Sorting by userID first keeps a user's visits together; otherwise the walk would head and close
// the same user several times. The id fixes the order of visits with the same time.
Sql VisitCalculationStatement(const ListPeriod& period) {
    // The walk reads the columns by position (VisitCalcColumn).
    return ListPeriodSql(period, QStringLiteral(
        "SELECT n.datum, n.userID, n.c_leky, n.c_vykony, n.c_pzt, n.c_celkem, m.prijmeni, m.jmeno, m.titul, "
        "p.druh, p.rasa, p.pohlavi, p.jmeno AS pjmeno, c.nazev AS dg, u.jmeno AS ujmeno "
        "FROM navsteva n JOIN majitel m ON n.majitel = m.id JOIN pacient p ON n.pacient = p.id "
        "JOIN pripady c ON n.pripad = c.id JOIN users u ON n.userID = u.id "
        "WHERE n.datum >= :od AND n.datum <= :do ORDER BY n.userID, n.datum, n.id"));
}

// SUM over no rows is NULL, which COALESCE turns into 0.
Sql VisitCalculationTotalsStatement(const ListPeriod& period) {
    return ListPeriodSql(period,
        QStringLiteral("SELECT COUNT(id), COALESCE(SUM(c_leky), 0), COALESCE(SUM(c_vykony), 0), "
                       "COALESCE(SUM(c_pzt), 0), COALESCE(SUM(c_celkem), 0) FROM navsteva "
                       "WHERE datum >= :od AND datum <= :do"));
}

bool ExportVisitCalculationText(Session& session, MainWindowServices& main, const ListPeriod& period) {
    TextReportFile file(session);
    // The visit lines below repeat the widths 20, 25 and 20 as plain numbers, so a width changed
    // here must be changed there as well.
    const QList<TextColumn> columns{
        {VisitCalculationTexts::tr("datum"), 16},     {VisitCalculationTexts::tr("chovatel"), 20},
        {VisitCalculationTexts::tr("zvíře"), 25},     {VisitCalculationTexts::tr("dg"), 20},
        {VisitCalculationTexts::tr("léky"), 8, true}, {VisitCalculationTexts::tr("úkony"), 8, true},
        {VisitCalculationTexts::tr("pzt"), 8, true},  {VisitCalculationTexts::tr("celkem"), 8, true}};
    QStringList titles;
    for (const TextColumn& c : columns)
        titles << (c.alignRight ? PadLeft(c.title, c.width, u' ') : PadRight(c.title, c.width, u' '));
    StartTextList(session, file,
                  {VisitCalculationTexts::tr("Kalkulace návštěv"),
                   VisitCalculationTexts::tr("za období: ") + period.fileText(), QString(), titles.join(u' '),
                   kVisitCalcSeparator + u'|'});
    VisitCalcSink sink;
    // The closures hold `file` by reference and run only during the walk below, while it still
    // exists.
    sink.heading = [&](const QString& user) { file.addLine(user); };
    sink.visit = [&](const Row& r, const QString& stamp) {
        file.addLine(stamp + u' ' +
                     PadRight(visitCalcField(r, kVcPrijmeni) + u' ' + visitCalcField(r, kVcJmeno) + u' ' +
                                  visitCalcField(r, kVcTitul),
                              20, u' ') +
                     u' ' +
                     PadRight(visitCalcField(r, kVcDruh) + u' ' + visitCalcField(r, kVcRasa) + u' ' +
                                  visitCalcField(r, kVcPohlavi),
                              25, u' ') +
                     u' ' + PadRight(visitCalcField(r, kVcDg), 20, u' ') + u' ' +
                     visitCalcSumsText(visitCalcAmounts(r)));
    };
    sink.dayLine = [&](const QString& dayName, const VisitSums& sums) {
        // The label has 10 characters, and 10 + 75 = 85 is where the amounts of a visit line
        // begin: 16 + 20 + 25 + 20 and four blanks. The user and grand total lines pad to 85
        // directly.
        file.addLine(VisitCalculationTexts::tr("celkem za ") + PadRight(dayName, 75, u' ') +
                     visitCalcSumsText(sums));
    };
    sink.userLine = [&](const VisitSums& sums) {
        file.addLine(kVisitCalcSeparator);
        file.addLine(PadRight(VisitCalculationTexts::tr("celkem uživatel"), 85, u' ') +
                     visitCalcSumsText(sums));
        file.addLine();
    };
    sink.grandTotal = [&](const VisitSums& sums) {
        file.addLine(QString(120, u'-'));
        file.addLine(PadRight(VisitCalculationTexts::tr("celkem"), 85, u' ') + visitCalcSumsText(sums));
    };
    if (!walkVisitCalculation(session, main, period, sink, true))
        return false;
    return file.finish(VisitCalculationTexts::tr("Kalkulace návštěv byla uložena do souboru ") +
                       ShownTempPath(session.paths, QStringLiteral("sestava.txt")));
}

bool ExportVisitCalculationSheet(Session& session, MainWindowServices& main, const ListPeriod& period) {
    SpreadsheetReportFile file(session);
    SpreadsheetWriter& sheet = file.sheet();
    const QString amount = QStringLiteral("0.00");
    StartListSheet(sheet, VisitCalculationTexts::tr("Kalkulace návštěv za období: ") + period.fileText(),
                   {{VisitCalculationTexts::tr("datum"), 10},
                    {VisitCalculationTexts::tr("chovatel"), 30},
                    {VisitCalculationTexts::tr("zvíře"), 30},
                    {VisitCalculationTexts::tr("jméno zvířete"), 20},
                    {VisitCalculationTexts::tr("dg"), 30},
                    {VisitCalculationTexts::tr("léky"), 10, amount, true},
                    {VisitCalculationTexts::tr("úkony"), 10, amount, true},
                    {VisitCalculationTexts::tr("pzt"), 10, amount, true},
                    {VisitCalculationTexts::tr("celkem"), 10, amount, true}});
    // The next row to write, shared by the closures: each one writes at it and then moves it on,
    // while writeSums leaves it where it is.
    int row = kListSheetFirstRow;
    const auto writeSums = [&](const VisitSums& sums, const SheetCellStyle& style) {
        // Columns 5 to 8 are the four amount columns declared above.
        for (int i = 0; i < 4; ++i)
            sheet.writeNumber(row, 5 + i, sums[i], style);
    };
    VisitCalcSink sink;
    sink.heading = [&](const QString& user) {
        sheet.writeText(row++, 0, user, {.fontSize = 9, .bold = true});
    };
    sink.visit = [&](const Row& r, const QString& stamp) {
        sheet.writeText(row, 0, stamp);
        // The title comes first here, so an owner without one would otherwise start with a blank.
        sheet.writeText(
            row, 1,
            ListLeftTrimmed(visitCalcField(r, kVcTitul) + u' ' + visitCalcField(r, kVcJmeno) + u' ' +
                                 visitCalcField(r, kVcPrijmeni)));
        sheet.writeText(row, 2,
                        visitCalcField(r, kVcDruh) + u' ' + visitCalcField(r, kVcRasa) + u' ' +
                            visitCalcField(r, kVcPohlavi));
        sheet.writeText(row, 3, visitCalcField(r, kVcPJmeno));
        sheet.writeText(row, 4, visitCalcField(r, kVcDg));
        writeSums(visitCalcAmounts(r), {});
        ++row;
    };
    sink.dayLine = [&](const QString& dayName, const VisitSums& sums) {
        // The border has to run across all nine columns, so each cell is first written empty with
        // it. The label and the sums then fill columns 0 and 5 to 8, and columns 1 to 4 stay
        // empty.
        for (int c = 0; c < 9; ++c)
            sheet.writeText(row, c, QString(), {.topBorder = true});
        sheet.writeText(row, 0, VisitCalculationTexts::tr("celkem za ") + dayName, {.topBorder = true});
        writeSums(sums, {.topBorder = true});
        ++row;
    };
    sink.userLine = [&](const VisitSums& sums) {
        sheet.writeText(row, 0, VisitCalculationTexts::tr("celkem uživatel"));
        writeSums(sums, {});
        row += 2;  // one row stays empty
    };
    // The last line of the sheet, so `row` is not moved on.
    sink.grandTotal = [&](const VisitSums& sums) {
        sheet.writeText(row, 0, VisitCalculationTexts::tr("celkem"));
        writeSums(sums, {});
    };
    if (!walkVisitCalculation(session, main, period, sink, false))
        return false;
    return file.finish();
}

}  // namespace karmo
