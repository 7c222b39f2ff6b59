#pragma once

#include <QList>
#include <QSqlRecord>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <functional>
#include <optional>

#include "core/db/database.h"
#include "core/grid/list_rows.h"
#include "core/output/spreadsheet_writer.h"

namespace karmo {

class Session;

// A ward of animals: the rows of a table that places animals for a time (the hospital's open
// cases, the pet hotel's stays), each read with its patient and its owner. The row leads the joins
// (outer joins keep the engine from starting at the patients or the owners), so a row whose animal
// or owner is gone is listed with those texts empty. The patient's fields are named as the
// patient's columns (DRUH, RASA, JMENO, DT_NAR, POHLAVI, RFID, BARVA), the owner's PRIJMENI, MJMENO,
// TITUL, TEL1, TEL2.

// How a ward list pages: `columns` of the ward's `table` (its id first), the patient's fields and
// `patientColumns` more of them, then the owner's.
ListPaging AnimalWardPaging(const QString& table, const QString& columns, const QString& patientColumns);

// What ORDER BY uses for a column of the patient or the owner ("SMAJITEL", the owner, sorts by
// the surname); empty for another field.
QString AnimalWardSortExpression(const QString& field);

// A text of a row's field.
QString AnimalWardField(const QSqlRecord& row, const char* field);
// The text without its leading blanks.
QString AnimalWardLeftTrimmed(const QString& text);
// A date (or a date and time) as the ward's outputs show it, "dd.mm.yyyy" or the given format;
// none shows 30.12.1899, the day the practice's data hold for "no date".
QString AnimalWardDate(const QVariant& value, const QString& format = QStringLiteral("dd.MM.yyyy"));

// The ward's text export: `lines` written to temp/sestava.txt, announced and opened; nothing /
// false when the lines failed (their statement reported it).
bool ExportAnimalWardText(Session& session, const std::optional<QStringList>& lines);

// The ward's spreadsheet (temp/sestava.xlsx): its title in the first row, the columns' titles
// (translated) under it, then a row of `values` for each row of `rows` (empty texts left out).
// False when the statement failed (reported; no file is written) or the file could not be saved.
struct AnimalWardSheet {
    struct Column {
        const char* title;  // QT_TRANSLATE_NOOP("karmo", …)
        double width;
    };
    QString title;
    SheetCellStyle titleStyle;
    QList<Column> columns;
    SheetCellStyle columnTitleStyle;
    std::function<QStringList(const Row&)> values;
};
bool ExportAnimalWardSheet(Session& session, const Sql& rows, const AnimalWardSheet& sheet);

}  // namespace karmo
