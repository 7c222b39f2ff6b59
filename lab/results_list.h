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

// The practice's examination results of one year or of every year, each with its patient and the
// patient's owner (a result whose patient or owner is gone is not listed, but counted). The list
// pages: each order a title click gives walks an index, and a typed search finds its row in the
// database, never among the rows read.

// The years offered: "2000" … the current year, then "vše" (only "vše" before 2000).
QStringList ResultListYears(const QDate& today);
// The first and the last moment (exclusive) of a year; year 0 is "vše": 1.1.2000 to the end of
// 2100.
QPair<QDateTime, QDateTime> ResultListPeriod(int year);

// The grid's fields in their initial order: DATUM, NAZEV, smajitel, spacient, TYP.
QStringList ResultListFields();
// The ORDER BY terms a first column gives (the row's id follows): the columns of an index.
QStringList ResultListOrder(const QString& firstField);
// How the list is read while `firstField` is first: the results along an index of their own, or
// the owners (patients) along theirs with each one's results.
ListPaging ResultListPaging(const QString& firstField);
// The list's condition for the period while `firstField` is first, and its values.
QString ResultListCondition(const QString& firstField);
QList<QPair<QString, QVariant>> ResultListValues(int year);

// The texts of a row: "prijmeni jmeno titul" and "druh-rasa-jmeno", each at most 55 characters.
QString ResultListOwner(const QSqlRecord& row);
QString ResultListPatient(const QSqlRecord& row);

// The results of the period, also those whose patient is gone; nullopt when the statement failed
// (reported).
std::optional<int> CountResultsOfPeriod(Session& session, int year);

// The result a typed text leads to while `firstField` is first: the first in the list's order
// whose first column begins so (the owner: surname, and first name when a second word is typed;
// the patient: species, and breed with a second word; the date: the day typed in full). An empty
// inner optional when none does or the text cannot be such a value; nullopt when a statement
// failed (reported). For the owner and the patient it is a result of the first owner (patient)
// found: the list then moves to that one's first row.
std::optional<std::optional<QVariant>> FindResultListRow(Session& session, const QString& firstField,
                                                         const QString& text, int year);

// The text of a result; empty when there is none or it cannot be read.
QString ReadResultText(Session& session, int id);
// "&Uložit změnu": the text, with CR LF line ends, into the result. False when the statement
// failed (reported).
bool SaveResultText(Session& session, int id, const QString& editorText);
// Deletes the result; false when the statement failed (reported).
bool DeleteListedResult(Session& session, int id);

}  // namespace karmo
