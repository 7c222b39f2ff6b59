#pragma once

#include <QCoreApplication>
#include <QDate>
#include <QList>
#include <QString>
#include <QStringList>
#include <QTime>
#include <optional>

namespace karmo {

class Session;

// A case's free table of measured values (table `hodnoty`): up to 11 value columns, each with a
// title, a kind and a width, and any number of value rows of texts as typed. The table lives in
// memory while the window edits it; this class holds it and every rule about it, the window only
// shows it.

enum class MeasuredKind { Date, Time, Number, Text };

struct MeasuredColumn {
    QString title;
    MeasuredKind kind = MeasuredKind::Text;
    int width = 80;  // screen pixels
    bool rightAligned = false;
};

// One point of the chart: the value of the Y column and the text of the X column of a value row.
struct MeasuredPoint {
    QString label;
    double value = 0;
    bool operator==(const MeasuredPoint&) const = default;
};

class MeasuredTable {
    Q_DECLARE_TR_FUNCTIONS(karmo::TfNumHodnoty)

  public:
    // The value columns `hodnoty` has room for (H0..H10).
    static constexpr int kMaxColumns = 11;
    // Stored widths beyond this are a damaged row, not a wish; they are cut to it on load.
    static constexpr int kMaxWidth = 800;
    static constexpr int kRowNumberWidth = 20;

    MeasuredTable() = default;
    // A table of these columns with one empty value row.
    explicit MeasuredTable(QList<MeasuredColumn> columns);

    QList<MeasuredColumn> columns;
    QList<QStringList> rows;  // value rows, each with one text per column

    int columnCount() const { return int(columns.size()); }
    int rowCount() const { return int(rows.size()); }
    QString cell(int row, int column) const;
    void setCell(int row, int column, const QString& text);
    // The text of a grid column (0 the row numbers 1, 2, ..., 1.. the value columns) of a row.
    QString gridCell(int row, int gridColumn) const;

    // ---- Rows (value rows count from 0) ----
    // `count` empty rows at `row`; that row and the rows below move down.
    void insertRowsBefore(int row, int count);
    // `count` empty rows below `row`.
    void insertRowsAfter(int row, int count);
    // Removes the row, or empties it when it is the only one.
    void deleteRow(int row);
    void appendRow();

    // ---- Fills of the current cell ----
    void fillDate(int row, int column, const QDate& today);
    void fillTime(int row, int column, const QTime& now);
    // "00:00", "01:00" ... (step 1, 24 rows) or "00:00", "02:00" ... (step 2, 12 rows) down the
    // column from `row`, with today in every date column of those rows; stops at the last row.
    void fillHours(int row, int column, int stepHours, const QDate& today);
    // Every value of the column as money with two decimals and a point ("12,5" -> "12.50"); a
    // text that is no number becomes "0.00". The column is right-aligned afterwards.
    void formatMoney(int column);

    // The chart of grid column `yColumn` against the labels of grid column `xColumn`, one point a
    // value row; either decimal mark is read, a text that is no number counts 0.
    QList<MeasuredPoint> chartPoints(int xColumn, int yColumn) const;
    QString gridTitle(int gridColumn) const;

    // The rows `hodnoty` keeps for the table, in `cislo` order, each of 11 texts: the titles, the
    // value rows, the kinds ("date", "number", "string") and the widths (0 for absent columns).
    QList<QStringList> storedRows() const;
    // The table of stored rows in `cislo` order: every one of the 11 columns is there again,
    // absent ones zero wide; widths are clamped to 0..kMaxWidth.
    static MeasuredTable fromStoredRows(const QList<QStringList>& stored);
    // The table a template workbook starts: its first row the titles, its second the kinds
    // ("date", "time", "number", "string"; anything else is text), one empty value row. nullopt
    // with `error` set when the file cannot be read or has more columns than the table keeps.
    static std::optional<MeasuredTable> fromTemplate(const QString& path, QString* error);

    static MeasuredKind kindOf(const QString& text);
    static QString storedKind(MeasuredKind kind);
};

// The stored table of the case: an empty inner optional when the case has none, nullopt when the
// statement failed (reported).
std::optional<std::optional<MeasuredTable>> ReadMeasuredTable(Session& session, int caseId);
// Replaces the case's stored table in one unit of work: a failure keeps the old one. False when
// it failed (reported) or the user may only browse.
bool SaveMeasuredTable(Session& session, int caseId, const MeasuredTable& table);
// Removes the case's table. False when it failed (reported) or the user may only browse.
bool DeleteMeasuredTable(Session& session, int caseId);

}  // namespace karmo
