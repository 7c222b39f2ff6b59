#pragma once

#include <gtest/gtest.h>

#include <QString>
#include <QStringList>
#include <optional>

#include "core/dialogs/list_window.h"
#include "core/output/spreadsheet_reader.h"

namespace karmo::testing {

// The texts of a list's column, in the list's order.
inline QStringList ColumnTexts(const ListWindow& list, int position) {
    QStringList texts;
    for (int row = 0; row < list.count(); ++row)
        texts << list.cellText(row, position);
    return texts;
}

// The texts of the first `columns` cells of a sheet's row.
inline QStringList SheetRowTexts(const SpreadsheetSheet& sheet, int row, int columns) {
    QStringList cells;
    for (int c = 0; c < columns; ++c)
        cells << sheet.text(row, c);
    return cells;
}

// The first sheet of a workbook the program wrote; a failure of the test when it cannot be read.
inline std::optional<SpreadsheetSheet> FirstSheet(const QString& path) {
    QString error;
    const auto sheets = ReadSpreadsheet(path, &error);
    if (!sheets || sheets->isEmpty()) {
        ADD_FAILURE() << error.toStdString();
        return std::nullopt;
    }
    return sheets->first();
}

}  // namespace karmo::testing
