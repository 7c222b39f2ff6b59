#pragma once

#include <QDate>
#include <QSqlRecord>
#include <QString>
#include <QStringList>
#include <optional>

#include "booking/windows.h"
#include "core/db/database.h"
#include "core/grid/list_rows.h"

namespace karmo {

class Session;

// The graves of the pet cemetery (table hrbitov): the register by section and grave and what the
// grave dialog checks and saves. The list reads a window at a time along the index of the column
// it is sorted by; the texts of the owner and the animal as they are now come from the same
// statement (the grave keeps its own copies of them from its last save).

// What the list reads (fields: ID, HROB, ODDIL, DRUH, POCET, JMENO, KLIENT, TEL, MAJITEL, PACIENT,
// POHRBENOD, POHRBENDO, UCET, CENA, POZN, and for the texts MID, PRIJMENI, MJMENO, STAT, TEL1,
// TEL2, PID, PDRUH, PRASA, PJMENO).
ListPaging CemeteryPaging();
// By section and grave.
QStringList CemeteryInitialOrder();
// The order a title click on the column of `field` gives (its index's columns; the id follows);
// empty for a field that is not a column of the list.
QStringList CemeterySortOrder(const QString& field);

// "Příjmení Jméno, stát, tel1, tel2" of the grave's owner now; empty when it has none or he is gone.
QString CemeteryOwnerText(const QSqlRecord& row);
// "druh, plemeno, jméno" of the grave's animal now; empty when it has none or it is gone.
QString CemeteryAnimalText(const QSqlRecord& row);
// A row of the list as the dialog takes it.
booking::GraveRow GraveRowOf(const QSqlRecord& row);

// The paid-until date of a new grave: 48 months after the burial (the month's last day when that
// month is shorter).
QDate GravePaidUntil(const QDate& buried);

// What the dialog's fields hold.
struct GraveEntry {
    QString grave;
    QString section;
    int ownerId = 0;
    int patientId = 0;
    int count = 1;
    QString buried;     // "dd.mm.yyyy"
    QString paidUntil;  // "dd.mm.yyyy"
    double price = 0;
    QString account;
    QString note;
};

// Why an entry cannot be saved, in the order the save checks.
enum class GraveProblem { None, NoGrave, NoAnimal, Buried, PaidUntil, Taken };
// The checks that need no database.
GraveProblem CheckGrave(const GraveEntry& entry);
QString GraveProblemText(GraveProblem problem);
// Whether another grave (not `id`) has the same name in the same section; nothing when the
// statement failed (reported).
std::optional<bool> GraveTaken(Database& db, const QString& grave, const QString& section, int id);

// The copies a save writes: the animal's species and name, the owner's "surname first-name" and
// "tel1, tel2" (each empty when the animal or the owner is gone); nothing when a statement failed
// (reported).
struct GraveCopies {
    QString species, name, client, phones;
};
std::optional<GraveCopies> ReadGraveCopies(Database& db, int ownerId, int patientId);

// The outcome of a save: the saved grave's id, or the problem that refused it (Taken also when
// another workstation took the name meanwhile); nothing when a statement failed (reported).
struct GraveSave {
    int id = 0;
    GraveProblem problem = GraveProblem::None;
};
// Checks and saves the entry: a new grave (id 0) or the grave `id`.
std::optional<GraveSave> SaveGrave(Database& db, int id, const GraveEntry& entry);
// The write of a save after its checks, with the copies read: Taken when the unique index of
// section and grave refuses it (another workstation saved that grave since the check).
std::optional<GraveSave> WriteGrave(Database& db, int id, const GraveEntry& entry, const GraveCopies& copies);

// The register as a spreadsheet (temp/sestava.xlsx) of the graves of `rows` (the list's statement
// in its current order), announced and opened; false when the statement failed (reported; no file
// is written) or the file could not be saved.
bool ExportCemeterySpreadsheet(Session& session, const Sql& rows);

// The cemetery's picture, Sablony/hrbitov.jpg: opened with its program, or the message that it is
// missing.
void ShowCemeteryPicture(Session& session);

}  // namespace karmo
