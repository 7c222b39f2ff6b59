#pragma once

#include <QDir>
#include <QList>
#include <QPair>
#include <QString>

#include "core/base/paths.h"
#include "core/output/spreadsheet_writer.h"

namespace karmo::testing {

// A value template Sablony/<name>.xls of these titles and kinds. The reader tells a workbook by
// its first bytes, so a workbook written by the program's own writer serves under the .xls name.
inline QString WriteValueTemplate(const Paths& paths, const QString& name,
                                  const QList<QPair<QString, QString>>& columns) {
    QDir().mkpath(paths.templatesFolder());
    SpreadsheetWriter sheet;
    for (int c = 0; c < columns.size(); ++c) {
        sheet.writeText(0, c, columns[c].first);
        sheet.writeText(1, c, columns[c].second);
    }
    sheet.writeNumber(2, 0, 99);  // rows below the kinds are not taken over
    const QString path = paths.templatesFolder() + name + QStringLiteral(".xls");
    QString error;
    return sheet.save(path, &error) ? path : QString();
}

}  // namespace karmo::testing
