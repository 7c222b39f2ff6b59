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
class SpreadsheetWriter;

// The practice's X-ray book ("Kniha RTG"): every record of a year, or of the whole book, with its
// owner, patient and the user who took the pictures. A record whose owner, patient or user is gone
// is listed all the same, with those names empty, so that the list and its count agree.

// The years offered: "2000" … the current year, then "vše"; before 2000 only "vše".
QStringList XrayRegisterYears(const QDate& today);

// The columns in their initial order: ID, STUDIE, DATUM, smajitel, spacient, DG, KRAJINA,
// DRUHRTG, JMENO_2.
QStringList XrayRegisterFields();
// The order a first column gives: the columns of an index (the record's id follows).
QStringList XrayRegisterOrder(const QString& firstField);
// How the list is read while `firstField` is first: the records along an index of their own, or
// the owners (patients) along theirs with each one's records.
ListPaging XrayRegisterPaging(const QString& firstField);
// The list's condition for the year (0: the whole book, whatever its dates) while `firstField` is
// its first column, and its values.
QString XrayRegisterCondition(const QString& firstField, int year);
QList<QPair<QString, QVariant>> XrayRegisterValues(int year);
// The value a typed text moves the list to while `firstField` is first: the first word for the
// owner and the patient (surname, species), the day typed in full for the date, the number for
// the numbers, the first user whose name begins so for the one who took the pictures (nothing when
// none does), the text itself otherwise. Nothing (invalid) when the text cannot be such a value.
QVariant XrayRegisterSearchValue(Database& db, const QString& firstField, const QString& text);

// The texts of a row as the list shows them.
QString XrayRegisterOwner(
    const QSqlRecord& row);  // surname first name title, at most 30, without trailing blanks
QString XrayRegisterPatient(
    const QSqlRecord& row);  // species breed name, at most 40, without trailing blanks

// The finding of a record; empty when there is none or it cannot be read.
QString XrayRegisterFinding(Database& db, qint64 number);

// "Doplnit diagnózy" (records of a case with no diagnosis, a null one counting as empty) and
// "Srovnat diagnózy" (records of a case whose diagnosis differs from the case's name): the case's
// name, cut to 30, becomes the diagnosis. Every year of the book, in one unit of work: a failure
// changes no record. The number of records changed; nothing when a statement failed (reported).
enum class XrayDiagnosisFill { Missing, Differing };
std::optional<int> FillXrayDiagnoses(Session& session, XrayDiagnosisFill which);

// ---- The book of a period -----------------------------------------------------------------------

// Every record dated from `from` to `to` (its whole last day), by picture number, with the owner's
// prijmeni, JMENO_M, titul, obec, the patient's druh, rasa, JMENO_P and the user's JMENO_U.
std::optional<Rows> ReadXrayBookPeriod(Session& session, const QDate& from, const QDate& to);

// The book of the period as a sheet: the title, the practice, the header (the parameter captions
// of the practice's settings) and a row per record from row 3; a finding is cut to 255.
void FillXrayBookSheet(const Session& session, SpreadsheetWriter& sheet, const QDate& from, const QDate& to,
                       const Rows& rows);
// "Export": the sheet saved as temp/sestava.xlsx, the message and the file opened. False when the
// records could not be read (reported) or the file not written.
bool ExportXrayBook(Session& session, const QDate& from, const QDate& to);

}  // namespace karmo
