/*
 * Turns the stored results of one name into text reports or a spreadsheet that set them side by
 * side in time. SelectResults reads them once per output and splits each text into lines; the
 * outputs then compare line i of every result with line i of the first, whose name labels the row.
 * A line whose name differs is shown with its own name or marked, so it does not pass for the
 * row's value. The text tables share AddTableHead, and two of them also TrendTable, with small
 * functions giving the column layout. ParseResultLine is the one place that splits a line into
 * name, value and unit.
 */
#include "core/lab_results/lab_results.h"

#include <QDateTime>
#include <QList>
#include <QLocale>
#include <QStringList>
#include <functional>
#include <optional>

#include "core/base/program_launch.h"
#include "core/base/session.h"
#include "core/base/texts.h"
#include "core/db/database.h"
#include "core/output/output_files.h"
#include "core/routines/routines.h"

namespace karmo {

namespace {

// Width of the row labels of the text tables.
constexpr int kLabelWidth = 14;
// The first row of the spreadsheet's table; the dates and times stand in the two rows above it.
constexpr int kFirstSheetRow = 8;
// Columns 0 and 1 hold the row's name and unit, so the first result stands in column 2.
constexpr int kFirstSheetColumn = 2;

// One stored result: its time, which becomes the column head, and its text cut into lines, whose
// positions become the rows.
struct LabResult {
    QDateTime at;
    QStringList lines;
};

// The lines of a text as a list control shows them: CR LF, CR and LF each end a line, and a
// break at the very end starts no further line.
QStringList TextLines(const QString& text) {
    // Empty lines inside the text are kept, because the position of a line decides its row. For
    // example "a", CR LF, CR LF, "b" gives three lines: "a", an empty one and "b".
    QStringList lines;
    QString current;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text[i];
        if (c == u'\r' || c == u'\n') {
            lines << current;
            current.clear();
            if (c == u'\r' && i + 1 < text.size() && text[i + 1] == u'\n')
                ++i;
        } else {
            current += c;
        }
    }
    // After a final break `current` is empty and adds nothing; text without a final break still
    // gets its last line.
    if (!current.isEmpty())
        lines << current;
    return lines;
}

// Results may differ in length; a row past the end of a shorter one reads as an empty line.
QString LineAt(const LabResult& result, int row) {
    return row < result.lines.size() ? result.lines[row] : QString();
}

// The longest result sets the number of rows. No results give 0, and the row loops rely on that:
// they call first(), which needs a list that is not empty.
int RowCount(const QList<LabResult>& results) {
    int rows = 0;
    for (const auto& r : results)
        rows = qMax(rows, int(r.lines.size()));
    return rows;
}

// Every result of the name, oldest first; nullopt when the query failed (already reported).
std::optional<QList<LabResult>> SelectResults(Session& session, int patientId, int caseId,
                                              const QString& resultName) {
    // Ordering by id after datum keeps the columns in a fixed order when two results have the same
    // time.
    std::optional<Rows> rows;
    if (caseId < 1) {
        rows = session.db.select(Sql(QStringLiteral("SELECT datum, text FROM vysledky "
                                                    "WHERE pacient = :patient AND nazev = :name "
                                                    "ORDER BY datum, id"))
                                     .bind(QStringLiteral("patient"), patientId)
                                     .bind(QStringLiteral("name"), resultName));
    } else {
        rows = session.db.select(Sql(QStringLiteral("SELECT datum, text FROM vysledky "
                                                    "WHERE pripad = :case AND nazev = :name "
                                                    "ORDER BY datum, id"))
                                     .bind(QStringLiteral("case"), caseId)
                                     .bind(QStringLiteral("name"), resultName));
    }
    // A failed query is kept apart from an empty answer: an empty list still yields a report with
    // its header, nullopt stops the output.
    if (!rows)
        return std::nullopt;
    QList<LabResult> results;
    for (const Row& row : *rows)
        results.append({row.value(QStringLiteral("datum")).toDateTime(),
                        TextLines(row.value(QStringLiteral("text")).toString())});
    return results;
}

QString DateText(const QDateTime& at) {
    return at.toString(QStringLiteral("dd.MM.yyyy"));
}

QString TimeText(const QDateTime& at) {
    return at.toString(QStringLiteral("HH:mm:ss"));
}

QString OwnerLine(const Session& session) {
    const tmajitel& o = session.CurrentOwner;
    return o.Surname + u' ' + o.FirstName + u' ' + o.Title;
}

QString PatientLine(const Session& session) {
    const tpacient& p = session.CurrentPatient;
    return p.Species + u' ' + p.Breed + u' ' + p.Name + u' ' + p.Sex + tr(" nar. ") + p.BirthDate;
}

QStringList ReportHeader(const Session& session, const QString& resultName) {
    return {OwnerLine(session), PatientLine(session), QString(), resultName, QString()};
}

// The shortest general text of a real with the workstation's decimal separator.
QString NumberText(double value) {
    return FloatToSqlText(value).replace(u'.', QLocale().decimalPoint());
}

// What a line shows in the column of its result, given the row's reference name: the value alone
// under its own name, "name=value" under another name (so that no value stands under a wrong
// label), a line without a value only when it differs from the reference.
QString ValueTableCell(const QString& line, const QString& reference) {
    // The parser cuts `name` down to the name before "=". For the line "Glu=5.4 (mmol/l)" the cell
    // is 5.4 under the reference "Glu", and "Glu=5.4" under "Urea", with the local decimal
    // separator.
    QString name = line;
    double value = 0;
    QString unit;
    if (!ParseResultLineValue(name, value, unit))
        return name == reference ? QString() : name;
    return name == reference ? NumberText(value) : name + u'=' + NumberText(value);
}

// Works like ValueTableCell, but keeps the value as the text it was written with, so an entry such
// as "<0.5" is shown unchanged. "Glu=5.4 (mmol/l)" gives "5.4 (mmol/l)" under "Glu".
QString UnitTableCell(const QString& line, const QString& reference) {
    QString name = line;
    QString value;
    QString unit;
    if (!ParseResultLine(name, value, unit))
        return name == reference ? QString() : name;
    const QString shown = value + u' ' + unit;
    return name == reference ? shown : name + u'=' + shown;
}

// The row's reference: the name of the first result's line, or the whole line without "=".
QString ReferenceName(const QString& line) {
    // The parser's answer can be ignored: when it fails it leaves `name` as the whole line, which
    // is then the reference.
    QString name = line;
    double value = 0;
    QString unit;
    ParseResultLineValue(name, value, unit);
    return name;
}

// The table's head: the dates and times of the results in columns of `dateHead` and `timeHead`.
void AddTableHead(QStringList& lines, const QList<LabResult>& results,
                  const std::function<QString(const QString&)>& dateHead,
                  const std::function<QString(const QString&)>& timeHead) {
    // `dateHead` and `timeHead` must return texts of the same width as the cells of the table, or
    // the separators no longer line up.
    QString dates = PadRight(tr("hodnota"), kLabelWidth, u' ') + u'|';
    QString times = QString(kLabelWidth, u' ') + u'|';
    for (const auto& r : results) {
        dates += dateHead(DateText(r.at));
        times += timeHead(TimeText(r.at));
    }
    // The rule is as long as the row of times. With two results in columns of 11 characters it has
    // 14 + 1 + 2 * 11 = 37 dashes.
    lines << dates << times << QString(times.size(), u'-');
}

// The file is opened only after it was saved; a failure of either step gives false.
bool WriteAndOpen(Session& session, const QStringList& lines) {
    TextReportFile file(session);
    file.addLines(lines);
    return file.save() && ShellOpen(session, file.path());
}

// A trend table of the results' lines: `cell` gives a line's text under the row's reference.
QStringList TrendTable(const QList<LabResult>& results,
                       const std::function<QString(const QString&)>& dateHead,
                       const std::function<QString(const QString&)>& timeHead,
                       const std::function<QString(const QString& line, const QString& reference)>& cell) {
    QStringList lines;
    AddTableHead(lines, results, dateHead, timeHead);
    const int rows = RowCount(results);
    for (int i = 0; i < rows; ++i) {
        // first() is valid here, since at least one row means at least one result. When the first
        // result is shorter than the others, the reference is empty and the other results' lines
        // appear with their names.
        const QString reference = ReferenceName(LineAt(results.first(), i));
        QString row = PadRight(reference, kLabelWidth, u' ') + u'|';
        for (const auto& r : results)
            row += cell(LineAt(r, i), reference);
        lines << row;
    }
    return lines;
}

// The key of an analyser line: its name and its unit.
QString FixedColumnKey(const QString& line) {
    // The key takes 6 characters of name, 2 blanks and up to 5 of unit, 13 in all, so it fits the
    // label column. mid() past the end gives an empty text, so short lines are allowed.
    return line.mid(0, 6) + QStringLiteral("  ") + line.mid(19, 5);
}

}  // namespace

bool ParseResultLine(QString& line, QString& value, QString& unit) {
    // Both outputs are emptied first, so a caller never sees values left from an earlier line when
    // the result is false.
    value.clear();
    unit.clear();
    const qsizetype equals = line.indexOf(u'=');
    if (equals < 0)
        return false;
    // The search starts after "=", so a bracket in the name stays there: "Ca (ion) = 1.2 (mmol/l)"
    // gives the name "Ca (ion)", the value "1.2" and the unit "(mmol/l)".
    const qsizetype bracket = line.indexOf(u'(', equals + 1);
    if (bracket >= 0) {
        unit = line.mid(bracket).trimmed();
        value = line.mid(equals + 1, bracket - equals - 1).trimmed();
    } else {
        value = line.mid(equals + 1).trimmed();
    }
    QString name = line.left(equals);
    // Blanks are cut only at the end. Leading ones stay part of the name and count when names are
    // compared.
    while (!name.isEmpty() && name.back().isSpace())
        name.chop(1);
    // `line` is replaced last, because the value, the unit and the name are all cut out of it.
    line = name;
    return true;
}

bool ParseResultLineValue(QString& line, double& value, QString& unit) {
    QString text;
    value = 0;
    if (!ParseResultLine(line, text, unit))
        return false;
    value = ParseFloatLenient(text);
    return true;
}

bool WriteResultHistory(Session& session, int patientId, int caseId, const QString& resultName) {
    const auto results = SelectResults(session, patientId, caseId, resultName);
    if (!results)
        return false;
    QStringList lines = ReportHeader(session, resultName);
    for (const auto& r : *results) {
        // The rule of 19 dashes matches the line above it: 10 characters of date, a blank and 8 of
        // time.
        lines << DateText(r.at) + u' ' + TimeText(r.at) << QString(19, u'-');
        lines << r.lines << QString();
    }
    return WriteAndOpen(session, lines);
}

bool WriteResultTrendTable(Session& session, int patientId, int caseId, const QString& resultName) {
    const auto results = SelectResults(session, patientId, caseId, resultName);
    if (!results)
        return false;
    // Each column is 11 characters wide with its separator: date 10 + 1, time 1 + 8 + 2, value 9 +
    // 2. Change the three functions together.
    const QStringList table = TrendTable(
        *results, [](const QString& date) { return date + u'|'; },
        [](const QString& time) { return QStringLiteral(" ") + time + QStringLiteral(" |"); },
        [](const QString& line, const QString& reference) {
            return PadLeft(ValueTableCell(line, reference), 9, u' ') + QStringLiteral(" |");
        });
    return WriteAndOpen(session, ReportHeader(session, resultName) + table);
}

bool WriteResultTrendTableWithUnits(Session& session, int patientId, int caseId, const QString& resultName) {
    const auto results = SelectResults(session, patientId, caseId, resultName);
    if (!results)
        return false;
    // The columns are 21 characters wide here: date 5 + 10 + 5 + 1, time 6 + 8 + 6 + 1, cell 20 +
    // 1.
    const QStringList table = TrendTable(
        *results, [](const QString& date) { return QString(5, u' ') + date + QString(5, u' ') + u'|'; },
        [](const QString& time) { return QString(6, u' ') + time + QString(6, u' ') + u'|'; },
        [](const QString& line, const QString& reference) {
            return PadRight(UnitTableCell(line, reference), 20, u' ') + u'|';
        });
    return WriteAndOpen(session, ReportHeader(session, resultName) + table);
}

bool WriteFixedColumnResultTrend(Session& session, int patientId, int caseId, const QString& resultName) {
    const auto results = SelectResults(session, patientId, caseId, resultName);
    if (!results)
        return false;
    QStringList lines = ReportHeader(session, resultName);
    // The columns are 18 characters wide with the separator: date 4 + 10 + 3 + 1, time 5 + 8 + 4 +
    // 1, cell 17 + 1.
    AddTableHead(
        lines, *results,
        [](const QString& date) { return QString(4, u' ') + date + QString(3, u' ') + u'|'; },
        [](const QString& time) { return QString(5, u' ') + time + QString(4, u' ') + u'|'; });
    const int rows = RowCount(*results);
    for (int i = 0; i < rows; ++i) {
        const QString key = FixedColumnKey(LineAt(results->first(), i));
        QString row = PadRight(key, kLabelWidth, u' ') + u'|';
        for (const auto& r : *results) {
            const QString line = LineAt(r, i);
            // Name and unit must both match the first result's line, so values in different units
            // are not set side by side. A matching cell takes 7 characters of value, " : " and up
            // to 6 of flag, 16 in all. A line absent from a shorter result does not match a filled
            // key and gets the text for a mismatch.
            const QString cell = FixedColumnKey(line) == key ? PadRight(line.mid(6, 7), 7, u' ') +
                                                                   QStringLiteral(" : ") + line.mid(13, 6)
                                                             : tr("neodpovídá hodnota");
            row += PadRight(cell, 17, u' ') + u'|';
        }
        lines << row;
    }
    return WriteAndOpen(session, lines);
}

bool ExportResultTrendToXls(Session& session, int patientId, int caseId, const QString& resultName) {
    SpreadsheetReportFile file(session);
    const auto results = SelectResults(session, patientId, caseId, resultName);
    if (!results)
        return false;
    SpreadsheetWriter& sheet = file.sheet();
    sheet.setColumnFont(0, 20, QStringLiteral("Arial"), 8);
    sheet.setColumnWidth(0, 15);
    for (int c = 1; c <= 11; ++c)
        sheet.setColumnWidth(c, 8);
    const SheetCellStyle title{.fontSize = 9, .bold = true};
    sheet.writeText(0, 0, OwnerLine(session), title);
    sheet.writeText(1, 0, PatientLine(session), title);
    sheet.writeText(3, 0, resultName);
    sheet.writeText(4, 0, tr("hodnota"));

    // Rows as in the text tables: every line position of any result has its row.
    const int rows = RowCount(*results);
    // The names are kept here exactly as parsed, while the sheet gets them without diacritics. The
    // comparison below needs the unchanged form, or an accented name would not match itself.
    QStringList references;
    for (int i = 0; i < rows; ++i) {
        QString name = LineAt(results->first(), i);
        double value = 0;
        QString unit;
        ParseResultLineValue(name, value, unit);
        references << name;
        if (!name.isEmpty())
            sheet.writeText(kFirstSheetRow + i, 0, RemoveDiacritics(name));
        if (!unit.isEmpty())
            sheet.writeText(kFirstSheetRow + i, 1, RemoveDiacritics(unit));
    }
    for (qsizetype c = 0; c < results->size(); ++c) {
        const LabResult& r = results->at(c);
        const int column = kFirstSheetColumn + int(c);
        // Dates go to row 6 and times to row 7, directly above the first value row. The third
        // result, c = 2, stands in column 4.
        sheet.writeText(kFirstSheetRow - 2, column, DateText(r.at));
        sheet.writeText(kFirstSheetRow - 1, column, TimeText(r.at));
        for (int i = 0; i < rows; ++i) {
            QString name = LineAt(r, i);
            double value = 0;
            QString unit;
            // Only a value under its own name is written as a number that the spreadsheet can
            // calculate with; under another name it becomes the text "name=value".
            if (ParseResultLineValue(name, value, unit)) {
                if (name == references[i])
                    sheet.writeNumber(kFirstSheetRow + i, column, value);
                else
                    sheet.writeText(kFirstSheetRow + i, column, name + u'=' + NumberText(value));
            } else if (name != references[i] && !name.isEmpty()) {
                // A line without "=" is written only when it differs from the row's label; equal
                // and empty lines leave the cell blank.
                sheet.writeText(kFirstSheetRow + i, column, name);
            }
        }
    }
    return file.finish();
}

}  // namespace karmo
