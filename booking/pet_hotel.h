#pragma once

#include <QDate>
#include <QList>
#include <QPair>
#include <QSqlRecord>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <optional>

#include "core/db/database.h"
#include "core/grid/list_rows.h"

namespace karmo {

struct CommandContext;
class Session;

// The animals boarded now: the stays of the pet hotel not handed back (their `vraceno` holds the
// empty date 30.12.1899), with the animal and its owner. The list reads them along the index on
// `vraceno`, so showing it never reads the practice's past stays; the stay leads the joins, and a
// stay whose animal or owner is gone is listed with those texts empty.

// What the list reads of a stay (fields as the rows name them: ID, PRIPAD, MAJITEL, PACIENT,
// PRICHOD, ODCHOD, VRACENO, UMISTENI, DRUH, RASA, JMENO, DT_NAR, POHLAVI, RFID, BARVA, PUMISTENI,
// PRIJMENI, MJMENO, TITUL, TEL1, TEL2).
ListPaging HotelPaging();
// The list's condition (stays not handed back) and its values.
QString HotelCondition();
QList<QPair<QString, QVariant>> HotelValues();

// What ORDER BY uses for a column of the list, by its field; "SMAJITEL", the owner, sorts by the
// surname. Empty for a field that is not one of the list's columns.
QString HotelSortExpression(const QString& field);

// A date of a stay or a birth date as the list's outputs show it: "dd.mm.yyyy" (or the given
// format), 30.12.1899 for none.
QString HotelDate(const QVariant& value, const QString& format = QStringLiteral("dd.MM.yyyy"));
// "Příjmení Jméno Titul, tel:tel1,tel2" without leading blanks: the owner as the grid shows him.
QString HotelOwnerText(const QSqlRecord& row);

// The text export of the stays of `rows` (the list's statement in its current order): its lines,
// and the file temp/sestava.txt written, announced and opened. Nothing / false when the statement
// failed (reported; no file is written).
std::optional<QStringList> HotelTextLines(Session& session, const Sql& rows);
bool ExportHotelText(Session& session, const Sql& rows);
// The spreadsheet temp/sestava.xlsx of those stays; false when the statement failed (reported; no
// file is written) or the file could not be saved.
bool ExportHotelSpreadsheet(Session& session, const Sql& rows);

// "Otevřít kartu zvířete": the card index moves to the stay's owner and animal (a failed move is
// ignored) and the animal's patient card opens; true when the card saved a change (the card index
// has then read its lists again).
bool OpenHotelAnimalCard(CommandContext& c, const QSqlRecord& stay);
// "Otevřít případ": for a user with the right to treat, the card index moves to the stay's owner,
// animal and case, and the case card opens on no visit. False, with nothing opened, without the
// right or when the card index cannot reach the case.
bool OpenHotelCase(CommandContext& c, const QSqlRecord& stay);

}  // namespace karmo
