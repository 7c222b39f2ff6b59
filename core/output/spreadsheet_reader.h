#pragma once

#include <QList>
#include <QString>
#include <QVariant>
#include <map>
#include <optional>
#include <utility>

namespace karmo {

// A width the file gives to the columns first..last (counting from 0), in characters as a
// spreadsheet program shows them (rounded to hundredths).
struct SheetColumnWidth {
    int first = 0;
    int last = 0;
    double width = 0;
};

// One worksheet as read from a file. Rows and columns count from 0.
struct SpreadsheetSheet {
    QString name;
    int rowCount = 0;     // the last used row + 1
    int columnCount = 0;  // the last used column + 1
    // Texts are QString, numbers double, cells formatted as dates or times QDate, QDateTime or
    // QTime. Empty cells are absent.
    std::map<std::pair<int, int>, QVariant> cells;
    // The formulas of .xlsx cells (without their "="), by cell.
    std::map<std::pair<int, int>, QString> formulas;
    // Column widths as the file gives them, one entry for each range of columns; where ranges
    // overlap, the later one counts. Only .xlsx files record them.
    QList<SheetColumnWidth> columnWidths;

    QVariant value(int row, int column) const;
    // The cell as text: a number in its shortest form with a decimal point, a date
    // "dd.mm.yyyy", a date and time "dd.mm.yyyy hh:mm:ss", a time "hh:mm:ss"; empty for an
    // empty cell.
    QString text(int row, int column) const;
    std::optional<double> columnWidth(int column) const;
    // The cell's formula without its "="; empty when it has none.
    QString formula(int row, int column) const;
};

// Reads every sheet of an .xls workbook (BIFF, through freexl) or an .xlsx workbook (Office
// Open XML); the kind is told by the file's first bytes, not by its name. nullopt with `error`
// set (a message for the user) when the file is missing, is neither, or does not hold together:
// a damaged compound file, a cell outside the largest sheet a spreadsheet program has, or a
// sheet declaring far more cells than it holds. The work done is bounded by what the file holds,
// whatever sizes it declares.
std::optional<QList<SpreadsheetSheet>> ReadSpreadsheet(const QString& path, QString* error);

}  // namespace karmo
