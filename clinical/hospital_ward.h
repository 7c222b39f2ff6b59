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

class Session;

// The ward: every animal in hospital now, that is every case of the kind "H" that is not closed
// (however long ago it was opened), with its patient and owner. The two lists of the ward read it
// a window at a time, along the index of the open cases of a kind, so that showing the ward never
// reads the practice's other cases: the case leads the join (outer joins keep the engine from
// starting at the patients), and the ward's few rows are ordered as a title click asks.

// What the ward's lists read of a case, its patient and its owner (fields as the rows name them:
// ID, PACIENT, MAJITEL, … DRUH, RASA, JMENO, DT_NAR, POHLAVI, RFID, RFID_I, BARVA, UMISTENI,
// PRIJMENI, MJMENO, TITUL, TEL1, TEL2).
ListPaging WardPaging();
// The ward's condition and its values.
QString WardCondition();
QList<QPair<QString, QVariant>> WardValues();

// The column of a ward list by its field: what ORDER BY uses for it (a fixed text of this file).
// "SSTARI", the age in weeks, orders by the birth date, youngest first. Empty for an unknown field.
QString WardSortExpression(const QString& field);

// A birth date as the ward's outputs show it ("dd.mm.yyyy"; a patient without one shows
// 30.12.1899, the day the practice's data hold for "no date").
QString WardBirthDate(const QVariant& value, const QString& format = QStringLiteral("dd.MM.yyyy"));
// The age in whole weeks of an animal born then.
int WardAgeInWeeks(const QVariant& birth, const QDate& today);
// "Příjmení Jméno Titul, tel:tel1,tel2", the owner as the hospital list shows him.
QString WardOwnerText(const QSqlRecord& row);

// The hospital list's text export: its lines for the ward rows of `rows` (the list's statement in
// its current order and filter), written to temp/sestava.txt and opened. Nothing / false when a
// statement failed (reported).
std::optional<QStringList> HospitalTextLines(Session& session, const Sql& rows);
bool ExportHospitalText(Session& session, const Sql& rows);
// The hospital list's spreadsheet (temp/sestava.xlsx) of those rows.
bool ExportHospitalSpreadsheet(Session& session, const Sql& rows);

}  // namespace karmo
