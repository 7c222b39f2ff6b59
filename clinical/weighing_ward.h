#pragma once

#include <QString>
#include <QStringList>
#include <optional>

#include "core/db/database.h"

namespace karmo {

class Session;

// The ward as the weighing list shows and exports it (the open hospital cases of hospital_ward.h,
// by patient number).

// The weighing list's text export: its lines for the rows of `rows` (the list's statement in its
// current order and filter), written to temp/sestava.txt and opened. Nothing / false when a
// statement failed (reported).
std::optional<QStringList> WeighingTextLines(Session& session, const Sql& rows);
bool ExportWeighingText(Session& session, const Sql& rows);

// One animal of the ward's spreadsheet: its number and location, the drugs of its latest visit,
// the days of its visits and its last weighing.
struct WardSheetRow {
    QString number;
    QString location;
    QString medication;  // each drug followed by "," and a line break (LF, the cell's line break)
    QString history;     // each visit's day "d.M." followed by ","
    QString weight;      // "<kg> kg, d.M." of the last weighing, or "dosud neváženo"
};
// Every animal of the ward by location; `failed` counts the look-ups that failed (their cells stay
// empty). Nothing when the ward itself could not be read (reported).
std::optional<QList<WardSheetRow>> WardSheetRows(Session& session, int* failed);
// The spreadsheet (temp/sestava.xlsx) of the ward, opened; failed look-ups are told after it is
// saved. False when the ward could not be read or the file not written.
bool ExportWeighingSpreadsheet(Session& session);

}  // namespace karmo
