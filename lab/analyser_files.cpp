/*
 * Turns the files of two analysers into lists of AnalyserFileResult and keeps the latest list of
 * each kind in its own local table. ReadVetLabFile and ReadExigoFile drive the work: they check
 * the path, parse the whole file in memory and call AnalyserResultsTable::replace only after
 * parsing succeeded, so a rejected file never touches the stored rows. The parsers take bytes or
 * cell texts and show no messages; the two drivers report through the session. Reading back goes
 * through AnalyserResultsTable::list, and AnalyserPickText packs one chosen result.
 */
#include "lab/analyser_files.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>

#include "casecard/api.h"
#include "core/base/interaction.h"
#include "core/base/paths.h"
#include "core/base/session.h"
#include "core/db/sql_error.h"
#include "core/output/spreadsheet_reader.h"
#include "core/routines/routines.h"
#include "core/settings/ini_file.h"
#include "lab/local_table.h"

namespace karmo {

namespace {

const QString kCrLf = QStringLiteral("\r\n");
// Storage form of the dates, used by both replace() and list(), which must agree on it. Being
// fixed in width with the year first, it sorts by time even as plain text.
const QString kIsoDateTime = QStringLiteral("yyyy-MM-ddTHH:mm:ss");

// Free functions have no tr() of their own, so the translation context is named here.
QString afText(const char* text) {
    return QCoreApplication::translate("karmo::TfVetLab", text);
}

}  // namespace

// ---- The laboratory station's results file ----------------------------------------------------

QString VetLabTypeName(QChar letter) {
    // The station's own name for its chemistry results.
    if (letter == u'C')
        return QStringLiteral("VetTest and VetStat Results");
    const QString name = AnalyserKnownTypeName(letter);
    // Stored with the result: the Czech text whatever the interface language.
    return name.isEmpty() ? QStringLiteral("neznámý výsledek") : name;
}

QString VetLabLineText(const QString& line) {
    // The prefix is 18 characters long, position 18 is skipped and the type letter stands at 19.
    // "Associated result: C" has exactly 20 characters and becomes "Associated result: VetTest and
    // VetStat Results"; a shorter line passes a null QChar instead of reading past the end.
    const QLatin1String associated("Associated result:");
    if (line.left(18) == associated)
        return associated + u' ' + VetLabTypeName(line.size() >= 20 ? line.at(19) : QChar());
    return AnalyserLineText(line);
}

VetLabReading ReadVetLabResults(const QByteArray& bytes) {
    VetLabReading reading;
    const AnalyserFile file = ParseAnalyserResults(bytes);
    // A parse error gives up the whole file: the reading goes back with the error and no results.
    if (!file.error.isEmpty()) {
        reading.error = file.error;
        return reading;
    }
    int number = 0;
    for (const AnalyserRecord& r : file.records) {
        const QString type = VetLabTypeName(r.typeLetter);
        // Skipped before the counter moves, so the ids stay without gaps: with a note as the
        // second of three records, the other two get 1 and 2.
        if (type == QLatin1String("Notes Message"))
            continue;
        AnalyserFileResult result;
        result.reqId = r.resultId;
        result.patient = r.patientId;
        result.at = r.dateTime();
        result.type = type;
        // A calibration record stays in the list with its type and date, but its lines are left
        // out.
        if (!r.calibration()) {
            for (const QString& line : r.lines)
                result.text += VetLabLineText(line) + kCrLf;
        }
        result.id = ++number;
        reading.results.append(result);
    }
    return reading;
}

// ---- The haematology analyser's workbook ------------------------------------------------------

QString ExigoUnit(const QString& parameter) {
    // Built once, on the first call. The names match exactly, including case, so "rbc" would give
    // no unit.
    static const struct {
        const char* unit;
        QStringList names;
    } units[] = {
        {"10^12/l", {"RBC"}},
        {"10^9/l", {"WBC", "PLT", "LA", "MA", "GA"}},
        {"g/dl", {"HGB", "MCHC"}},
        {"%", {"HCT", "RDWR", "PCT", "LPCR", "LR", "MR", "GR"}},
        {"fl", {"MCV", "RDWA", "MPV", "PDW"}},
        {"pg", {"MCH"}},
    };
    for (const auto& u : units) {
        if (u.names.contains(parameter))
            return QLatin1String(u.unit);
    }
    return {};
}

// Reads a sheet whose first row holds titles and each later row one result. Everything up to the
// RCED column is found by title; the parameters follow it in groups of five columns, each named by
// the title of its first column.
ExigoReading ReadExigoSheet(const QList<QStringList>& cells, bool units) {
    ExigoReading reading;
    // value(0) gives an empty list when there are no rows, so an empty sheet ends as wrongFormat
    // below rather than in an invalid access.
    const QStringList titles = cells.value(0);
    // The widest row sets the limit for the parameter loop, since rows may differ in length.
    int columnCount = 0;
    for (const QStringList& row : cells)
        columnCount = qMax(columnCount, int(row.size()));
    const auto column = [&titles](const char* title) { return int(titles.indexOf(QLatin1String(title))); };
    const int rced = column("RCED");
    if (rced < 0) {
        reading.wrongFormat = true;
        return reading;
    }
    // A missing title takes the item from the first column.
    const int idColumn = qMax(0, column("ID"));
    const int dateColumn = qMax(0, column("DATE"));
    const int nameColumn = qMax(0, column("APNA"));
    for (int r = 1; r < cells.size(); ++r) {
        const QStringList& row = cells[r];
        // value() gives an empty text for a column beyond the end of a short row.
        const auto cell = [&row](int c) { return row.value(c); };
        AnalyserFileResult result;
        result.reqId = cell(idColumn);
        result.patient = cell(nameColumn);
        const QString date = cell(dateColumn);
        // Rearranged by position: "2024-03-05 14:07:09" becomes "05.03.2024 14:07:09". Position 10
        // is not copied, so the separator there may be a blank or a T. A text without a time does
        // not fit the format below and leaves the date invalid.
        const QString shown =
            date.mid(8, 2) + u'.' + date.mid(5, 2) + u'.' + date.mid(0, 4) + u' ' + date.mid(11, 8);
        result.at = QDateTime::fromString(shown, QStringLiteral("dd.MM.yyyy HH:mm:ss"));
        // Stored with the result: the Czech text whatever the interface language.
        result.type = QStringLiteral("Hematologický test");
        // In each group the first three columns are value, low limit and high limit; the last two
        // are not read. A group must lie whole within the widest row: with RCED at 3 and 14
        // columns, c takes 4 and 9 and stops at 14.
        for (int c = rced + 1; c + 4 < columnCount; c += 5) {
            const QString name = titles.value(c);
            const QString value = cell(c);
            // An unmeasured parameter keeps its line, as "WBC=", without unit, range or flag.
            if (value.isEmpty()) {
                result.text += name + u'=' + kCrLf;
                continue;
            }
            const QString low = cell(c + 1);
            const QString high = cell(c + 2);
            const double v = ParseFloatLenient(value);
            QString flag;
            // The limits themselves count as normal. With units, a WBC of 17.5 against 6 to 17
            // gives "WBC=17.5 10^9/l (6-17)+"; without them the unit is empty and two blanks stand
            // before the bracket.
            if (v < ParseFloatLenient(low))
                flag = QStringLiteral("-");
            if (v > ParseFloatLenient(high))
                flag = QStringLiteral("+");
            result.text += name + u'=' + value + u' ' + (units ? ExigoUnit(name) : QString()) +
                           QStringLiteral(" (") + low + u'-' + high + u')' + flag + kCrLf;
        }
        // Row 0 holds the titles, so the row index already numbers the results from 1.
        result.id = r;
        reading.results.append(result);
    }
    return reading;
}

std::optional<QList<QStringList>> ReadExigoWorkbook(const QString& path, QString* error) {
    const auto sheets = ReadSpreadsheet(path, error);
    if (!sheets)
        return std::nullopt;
    QList<QStringList> cells;
    // A workbook without sheets is not a read error here; the empty list is turned down later by
    // ReadExigoSheet, which finds no RCED title.
    if (sheets->isEmpty())
        return cells;
    const SpreadsheetSheet& sheet = sheets->first();
    for (int r = 0; r < sheet.rowCount; ++r) {
        QStringList row;
        // Blank cells are kept too, so each row has columnCount entries and the column positions
        // match the titles.
        for (int c = 0; c < sheet.columnCount; ++c) {
            const QVariant value = sheet.value(r, c);
            // Dates come as the analyser writes them; numbers in their shortest decimal form.
            if (value.typeId() == QMetaType::QDateTime)
                row << value.toDateTime().toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"));
            else if (value.typeId() == QMetaType::QDate)
                row << value.toDate().toString(QStringLiteral("yyyy-MM-dd"));
            else
                row << sheet.text(r, c);
        }
        cells << row;
    }
    return cells;
}

// ---- The pick and the stored lists -------------------------------------------------------------

QString AnalyserPickText(const QDateTime& at, const QString& type, const QString& text) {
    // A missing date is filled with 19 blanks, the width of the written date. The type therefore
    // starts at position 19 and the text at 54, whatever the result holds.
    const QString date =
        at.isValid() ? at.toString(QStringLiteral("dd.MM.yyyy HH:mm:ss")) : QString(19, u' ');
    return date + PadRight(type.left(35), 35, u' ') + text;
}

// The table name comes from these two literals, which is what lets list() and replace() join it
// into their SQL text.
AnalyserResultsTable::AnalyserResultsTable(Session& session, AnalyserKind kind)
    : session_(session),
      table_(kind == AnalyserKind::VetLab ? QStringLiteral("VetLab") : QStringLiteral("Exigo")),
      local_(session, QStringLiteral("analyser-")) {}

std::optional<QList<AnalyserFileResult>> AnalyserResultsTable::list(const QStringList& orderFields) {
    if (!local_.ensureOpen())
        return std::nullopt;
    // The order from the fixed list of the table's columns.
    QStringList order;
    // Column names cannot be bound as parameters, so the caller's text is only compared and the
    // matching literal is what enters the statement. Unknown and repeated names drop out: "datum",
    // "xyz", "Datum" give ORDER BY Datum, Id.
    for (const QString& field : orderFields) {
        for (const char* column : {"ReqID", "Pacient", "Datum", "Typ", "Id"}) {
            if (field.compare(QLatin1String(column), Qt::CaseInsensitive) == 0 && !order.contains(column))
                order << QLatin1String(column);
        }
    }
    // Id settles ties, so results with equal sort fields keep their reading order.
    if (!order.contains(QStringLiteral("Id")))
        order << QStringLiteral("Id");
    const QString statement = QStringLiteral("SELECT ReqID, Pacient, Datum, Typ, Vysledek, Id FROM ") +
                              table_ + QStringLiteral(" ORDER BY ") + order.join(QStringLiteral(", "));
    QSqlQuery query(local_.db());
    if (!query.exec(statement)) {
        ReportSqlError(session_, statement, query.lastError().text());
        return std::nullopt;
    }
    QList<AnalyserFileResult> results;
    while (query.next()) {
        AnalyserFileResult r;
        r.reqId = query.value(0).toString();
        r.patient = query.value(1).toString();
        // An empty stored date becomes an invalid QDateTime, the same state the parsers leave for
        // a result without a date.
        r.at = QDateTime::fromString(query.value(2).toString(), kIsoDateTime);
        r.type = query.value(3).toString();
        r.text = query.value(4).toString();
        r.id = query.value(5).toInt();
        results << r;
    }
    return results;
}

bool AnalyserResultsTable::replace(const QList<AnalyserFileResult>& results) {
    const QString insert =
        QStringLiteral("INSERT INTO ") + table_ +
        QStringLiteral(" (ReqID, Pacient, Datum, Typ, Vysledek, Id) VALUES (?, ?, ?, ?, ?, ?)");
    return local_.replaceRows(table_, insert, results.size(), [&results](QSqlQuery& query, qsizetype row) {
        const AnalyserFileResult& r = results[row];
        // The placeholders are positional: these calls must keep the column order of the INSERT
        // above.
        query.addBindValue(r.reqId);
        query.addBindValue(r.patient);
        query.addBindValue(r.at.isValid() ? r.at.toString(kIsoDateTime) : QString());
        query.addBindValue(r.type);
        query.addBindValue(r.text);
        query.addBindValue(r.id);
    });
}

bool ReadVetLabFile(Session& session) {
    const IniFile ini(session.paths.iniFile());
    // Without an ini file the path stays empty and is treated like a setting that was never made.
    const QString path =
        ini.exists() ? ini.readString(QStringLiteral("VetTest"), QStringLiteral("resfile")) : QString();
    if (path.isEmpty()) {
        session.ui.message(Severity::Warning, afText("Nastavte komunikaci se službou Vettestu/VetLabu!"));
        return false;
    }
    QFile file(path);
    // isFile() is also false for a folder, which gets the same message as a missing file.
    if (!QFileInfo(path).isFile()) {
        session.ui.message(Severity::Warning,
                           afText("Soubor nenalezen.") + u' ' + QDir::toNativeSeparators(path));
        return false;
    }
    if (!file.open(QIODevice::ReadOnly)) {
        session.ui.message(Severity::Warning,
                           afText("Soubor nelze načíst.") + u' ' + QDir::toNativeSeparators(path));
        return false;
    }
    const VetLabReading reading = ReadVetLabResults(file.readAll());
    if (!reading.error.isEmpty()) {
        session.ui.message(Severity::Warning, reading.error);
        return false;
    }
    // Reached only with a usable reading; each earlier return leaves the stored results as they
    // were.
    AnalyserResultsTable table(session, AnalyserKind::VetLab);
    return table.replace(reading.results);
}

bool ReadExigoFile(Session& session, const QString& path, bool units) {
    // These messages have a translation context separate from afText's.
    const auto exigoText = [](const char* text) {
        return QCoreApplication::translate("karmo::TfExigo", text);
    };
    if (!QFileInfo(path).isFile()) {
        session.ui.message(Severity::Warning,
                           exigoText("Soubor nenalezen.") + u' ' + QDir::toNativeSeparators(path));
        return false;
    }
    QString error;
    const auto cells = ReadExigoWorkbook(path, &error);
    if (!cells) {
        session.ui.message(Severity::Warning,
                           exigoText("Soubor nelze načíst.") + u' ' + QDir::toNativeSeparators(path));
        return false;
    }
    const ExigoReading reading = ReadExigoSheet(*cells, units);
    // Must come before replace(): a wrong-format reading has an empty result list, which would
    // otherwise be handed over as the new contents.
    if (reading.wrongFormat) {
        session.ui.message(Severity::Warning, exigoText("Vybraný soubor nemá správný formát!"));
        return false;
    }
    AnalyserResultsTable table(session, AnalyserKind::Exigo);
    return table.replace(reading.results);
}

}  // namespace karmo
