/*
 * Keeps a table of typed texts in memory, applies the editing rules to it and turns it into rows
 * of `hodnoty` and back. Saving runs through storedRows() into SaveMeasuredTable(), loading
 * through ReadMeasuredTable() into fromStoredRows(), and both directions depend on one order of
 * rows: titles, values, kinds, widths. Value rows and columns count from 0; the grid methods put
 * the row number in front, which shifts the value columns by one. A new table can also start from
 * a template workbook.
 */
#include "clinical/measured_values.h"

#include <QDir>
#include <algorithm>

#include "core/base/session.h"
#include "core/db/database.h"
#include "core/output/spreadsheet_reader.h"
#include "core/routines/routines.h"

namespace karmo {

namespace {

// Gives "H0,H1,...,H10" to both the SELECT and the INSERT, so position c means the same column in
// each.
QString hodnotyColumns() {
    QStringList names;
    for (int n = 0; n < MeasuredTable::kMaxColumns; ++n)
        names.append(QStringLiteral("H%1").arg(n));
    return names.join(QLatin1Char(','));
}

// Only lengthens: three titles get eight fills, a list of 11 or more comes back as it is.
// SaveMeasuredTable() indexes 11 texts in each stored row and relies on this.
QStringList padded(QStringList texts, const QString& fill) {
    while (texts.size() < MeasuredTable::kMaxColumns)
        texts.append(fill);
    return texts;
}

}  // namespace

MeasuredTable::MeasuredTable(QList<MeasuredColumn> cols) : columns(std::move(cols)) {
    appendRow();
}

QString MeasuredTable::cell(int row, int column) const {
    if (row < 0 || row >= rowCount() || column < 0 || column >= rows[row].size())
        return {};
    return rows[row][column];
}

// Ignores a position outside the table, which lets the fills pass a column unchecked. Inside it,
// the row must hold columnCount() texts.
void MeasuredTable::setCell(int row, int column, const QString& text) {
    if (row >= 0 && row < rowCount() && column >= 0 && column < columnCount())
        rows[row][column] = text;
}

QString MeasuredTable::gridCell(int row, int gridColumn) const {
    return gridColumn == 0 ? QString::number(row + 1) : cell(row, gridColumn - 1);
}

QString MeasuredTable::gridTitle(int gridColumn) const {
    return gridColumn >= 1 && gridColumn <= columnCount() ? columns[gridColumn - 1].title : QString();
}

void MeasuredTable::insertRowsBefore(int row, int count) {
    row = std::clamp(row, 0, rowCount());
    for (int n = 0; n < count; ++n)
        rows.insert(row, QStringList(columnCount()));
}

void MeasuredTable::insertRowsAfter(int row, int count) {
    // The clamp starts at -1 so that the added 1 can give position 0, the top. For the last of
    // five rows it gives 4 + 1 = 5, the end.
    insertRowsBefore(std::clamp(row, -1, rowCount() - 1) + 1, count);
}

void MeasuredTable::deleteRow(int row) {
    if (row < 0 || row >= rowCount())
        return;
    // The last remaining row is blanked instead of removed, so deleting does not leave the table
    // without a row to type in.
    if (rowCount() == 1)
        rows[0] = QStringList(columnCount());
    else
        rows.removeAt(row);
}

void MeasuredTable::appendRow() {
    rows.append(QStringList(columnCount()));
}

void MeasuredTable::fillDate(int row, int column, const QDate& today) {
    setCell(row, column, today.toString(QStringLiteral("dd.MM.yyyy")));
}

void MeasuredTable::fillTime(int row, int column, const QTime& now) {
    setCell(row, column, now.toString(QStringLiteral("HH:mm")));
}

void MeasuredTable::fillHours(int row, int column, int stepHours, const QDate& today) {
    const QString date = today.toString(QStringLiteral("dd.MM.yyyy"));
    // stepHours divides 24 and must not be 0. With step 2 from row 5 of an 8-row table, n runs 0,
    // 1, 2 and writes "00:00", "02:00" and "04:00" into rows 5 to 7.
    for (int n = 0; n < 24 / stepHours && row + n < rowCount(); ++n) {
        setCell(row + n, column, QStringLiteral("%1:00").arg(n * stepHours, 2, 10, QLatin1Char('0')));
        for (int c = 0; c < columnCount(); ++c) {
            if (columns[c].kind == MeasuredKind::Date)
                setCell(row + n, c, date);
        }
    }
}

void MeasuredTable::formatMoney(int column) {
    if (column < 0 || column >= columnCount())
        return;
    for (int r = 0; r < rowCount(); ++r) {
        const double value = ParseFloatLenient(cell(r, column));
        setCell(r, column, QString::asprintf("%8.2f", value).trimmed());
    }
    // This flag is not part of storedRows(); after a reload the alignment follows from the kind
    // alone.
    columns[column].rightAligned = true;
}

QList<MeasuredPoint> MeasuredTable::chartPoints(int xColumn, int yColumn) const {
    QList<MeasuredPoint> points;
    for (int r = 0; r < rowCount(); ++r)
        points.append({gridCell(r, xColumn), ParseFloatLenient(gridCell(r, yColumn))});
    return points;
}

MeasuredKind MeasuredTable::kindOf(const QString& text) {
    const QString kind = text.trimmed().toLower();
    if (kind == QLatin1String("date"))
        return MeasuredKind::Date;
    if (kind == QLatin1String("time"))
        return MeasuredKind::Time;
    if (kind == QLatin1String("number"))
        return MeasuredKind::Number;
    return MeasuredKind::Text;
}

// Does not mirror kindOf() for Time: it is written as "string" and comes back as Text, which also
// makes the column left-aligned after a reload.
QString MeasuredTable::storedKind(MeasuredKind kind) {
    switch (kind) {
        case MeasuredKind::Date:
            return QStringLiteral("date");
        case MeasuredKind::Number:
            return QStringLiteral("number");
        case MeasuredKind::Time:  // a template's time column is kept as the texts typed
        case MeasuredKind::Text:
            break;
    }
    return QStringLiteral("string");
}

QList<QStringList> MeasuredTable::storedRows() const {
    QStringList titles, kinds, widths;
    for (const MeasuredColumn& c : columns) {
        titles.append(c.title);
        kinds.append(storedKind(c.kind));
        widths.append(QString::number(c.width));
    }
    QList<QStringList> stored{padded(titles, {})};
    for (const QStringList& row : rows)
        stored.append(padded(row, {}));
    // Two value rows give five stored rows: titles at 0, values at 1 and 2, kinds at 3, widths at
    // 4. The fills make an absent column come back as text of zero width.
    stored.append(padded(kinds, QStringLiteral("string")));
    stored.append(padded(widths, QStringLiteral("0")));
    return stored;
}

MeasuredTable MeasuredTable::fromStoredRows(const QList<QStringList>& stored) {
    MeasuredTable table;
    // Reads a missing row or the missing end of a short one as empty text. Only the upper ends are
    // checked, so the -1 of an absent kinds or widths row has to be caught before the call.
    const auto at = [&](int row, int column) {
        return row < stored.size() && column < stored[row].size() ? stored[row][column] : QString();
    };
    // Titles first, the kinds and the widths last; a table cut short keeps what it has.
    const int valueRows = std::max(0, int(stored.size()) - 3);
    // With fewer than three stored rows only the titles are used, and the columns become text 80
    // pixels wide.
    const int kindsRow = int(stored.size()) >= 3 ? int(stored.size()) - 2 : -1;
    const int widthsRow = int(stored.size()) >= 3 ? int(stored.size()) - 1 : -1;
    for (int c = 0; c < kMaxColumns; ++c) {
        MeasuredColumn column;
        column.title = at(0, c);
        column.kind = kindsRow >= 0 ? kindOf(at(kindsRow, c)) : MeasuredKind::Text;
        // toInt() gives 0 for a text that is no number, so such a column gets no width; "950"
        // becomes 800.
        column.width = widthsRow >= 0 ? std::clamp(at(widthsRow, c).trimmed().toInt(), 0, kMaxWidth) : 80;
        column.rightAligned = column.kind == MeasuredKind::Number || column.kind == MeasuredKind::Time;
        table.columns.append(column);
    }
    for (int r = 1; r <= valueRows; ++r) {
        QStringList row;
        for (int c = 0; c < kMaxColumns; ++c)
            row.append(at(r, c));
        table.rows.append(row);
    }
    if (table.rows.isEmpty())
        table.appendRow();
    return table;
}

// `error` must point to a string, since it is written here without a check. Only the first sheet
// and its first two rows are used; the widths stay at their default.
std::optional<MeasuredTable> MeasuredTable::fromTemplate(const QString& path, QString* error) {
    const auto book = ReadSpreadsheet(path, error);
    if (!book)
        return std::nullopt;
    if (book->isEmpty()) {
        *error = tr("Šablona %1 neobsahuje žádný list.").arg(QDir::toNativeSeparators(path));
        return std::nullopt;
    }
    const SpreadsheetSheet& sheet = book->first();
    if (sheet.columnCount > kMaxColumns) {
        *error = tr("Šablona %1 má %2 sloupců, tabulka hodnot jich pojme nejvýše %3.")
                     .arg(QDir::toNativeSeparators(path))
                     .arg(sheet.columnCount)
                     .arg(kMaxColumns);
        return std::nullopt;
    }
    QList<MeasuredColumn> columns;
    for (int c = 0; c < sheet.columnCount; ++c) {
        MeasuredColumn column;
        column.title = sheet.text(0, c);
        column.kind = kindOf(sheet.text(1, c));
        column.rightAligned = column.kind == MeasuredKind::Number || column.kind == MeasuredKind::Time;
        columns.append(column);
    }
    return MeasuredTable(columns);
}

std::optional<std::optional<MeasuredTable>> ReadMeasuredTable(Session& session, int caseId) {
    const auto rows =
        session.db.select(Sql(QStringLiteral("SELECT %1 FROM hodnoty WHERE pripad = :pripad ORDER BY cislo")
                                  .arg(hodnotyColumns()))
                              .bind("pripad", caseId));
    if (!rows)
        return std::nullopt;
    // storedRows() gives at least titles, kinds and widths, so a saved table has rows and an empty
    // result means the case has no table.
    if (rows->isEmpty())
        return std::optional<MeasuredTable>();
    QList<QStringList> stored;
    for (const Row& row : *rows) {
        QStringList texts;
        for (int c = 0; c < MeasuredTable::kMaxColumns; ++c)
            texts.append(row.value(c).toString());
        stored.append(texts);
    }
    return std::optional<MeasuredTable>(MeasuredTable::fromStoredRows(stored));
}

bool SaveMeasuredTable(Session& session, int caseId, const MeasuredTable& table) {
    if (session.ReadOnlyUser)
        return false;
    QStringList placeholders;
    for (int c = 0; c < MeasuredTable::kMaxColumns; ++c)
        placeholders.append(QStringLiteral(":h%1").arg(c));
    const QString insert =
        QStringLiteral("INSERT INTO hodnoty (pripad, cislo, %1) VALUES (:pripad, :cislo, %2)")
            .arg(hodnotyColumns(), placeholders.join(QLatin1Char(',')));
    const QList<QStringList> stored = table.storedRows();
    return session.db.transaction([&] {
        // The old rows go first because the new table may have fewer, and leftovers would be read
        // as part of it.
        if (!session.db.execute(Sql("DELETE FROM hodnoty WHERE pripad = :pripad").bind("pripad", caseId)))
            return false;
        for (int r = 0; r < stored.size(); ++r) {
            Sql sql(insert);
            // `cislo` is the position in storedRows(); the SELECT sorts by it, and
            // fromStoredRows() finds titles, kinds and widths by position alone.
            sql.bind("pripad", caseId).bind("cislo", r);
            for (int c = 0; c < MeasuredTable::kMaxColumns; ++c)
                sql.bind(QStringLiteral("h%1").arg(c), stored[r][c]);
            if (!session.db.execute(sql))
                return false;
        }
        return true;
    });
}

bool DeleteMeasuredTable(Session& session, int caseId) {
    if (session.ReadOnlyUser)
        return false;
    return session.db.execute(Sql("DELETE FROM hodnoty WHERE pripad = :pripad").bind("pripad", caseId))
        .has_value();
}

}  // namespace karmo
