#pragma once

#include <QList>
#include <QPair>
#include <QSqlRecord>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <optional>

#include "core/grid/list_rows.h"

namespace karmo {

class Session;

// The in-house laboratory's requests (kinds above 3) of a year or of every year across all
// patients, each with its case and patient (a request whose case or patient is gone is not listed,
// but counted). The list pages along an index for each order a title click gives; a typed search
// finds its row in the database.

// The grid's fields in their initial order: DATUM, KOD, IDENT, spacient.
QStringList InhouseOrderFields();
// The ORDER BY terms a first column gives (the request's id follows); the patient column orders by
// the case identifier.
QStringList InhouseOrderOrder(const QString& firstField);
ListPaging InhouseOrderPaging(const QString& firstField);
QString InhouseOrderCondition(const QString& firstField);
// The period of the year (0: "vše", 1.1.2000 to the end of 2100) as the condition's values.
QList<QPair<QString, QVariant>> InhouseOrderValues(int year);

// "IDENT RFID" without leading blanks, "-" species "-" breed "-" colour "-" name "-" birth date,
// at most 55 characters.
QString InhouseOrderPatient(const QSqlRecord& row);

// The requests of kind above 3 of the period, also those whose case or patient is gone; nullopt
// when the statement failed (reported).
std::optional<int> CountInhouseOrders(Session& session, int year);

// The request a typed text leads to while `firstField` is first: the first in the list's order
// whose first column begins so (the case identifier for the patient column; the day typed in full
// for the date). An empty inner optional when there is none; nullopt when a statement failed
// (reported).
std::optional<std::optional<QVariant>> FindInhouseOrderRow(Session& session, const QString& firstField,
                                                           const QString& text, int year);

// Prints the sheet of the listed request: biochemistry for kind 4, haematology for kind 5, with
// the row's case, owner, patient and sheet. False, nothing printed, for any other kind or when the
// sheet could not be read (reported).
bool PrintInhouseOrderSheet(Session& session, const QSqlRecord& row);

}  // namespace karmo
