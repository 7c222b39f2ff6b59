#pragma once

#include <QDateTime>
#include <QList>
#include <QString>
#include <optional>

namespace karmo {

class Session;

// The case card's work on the database and the texts it composes, apart from its window, so that
// other windows (and tests) can use them without the form.

// One visit of the case as the card lists it.
struct CardVisit {
    int id = 0;
    QDateTime at;
    QString record;                // zaznam
    std::optional<double> weight;  // Vaha; in a state-order case the payer choice
    int assessment = 0;            // hodnoceni
    QDateTime nextVisit;           // NextVisit; invalid = none
    int userId = 0;                // the attending vet
    QString document;              // doklad: empty until billed
    QString deliveryNote;          // dodak
    int charge = 1;                // 1 = to be billed
    double services = 0, drugs = 0, materials = 0, total = 0;

    bool billed() const { return !document.trimmed().isEmpty(); }
};

// The visits of the case, newest first; nullopt when the statement failed (reported).
std::optional<QList<CardVisit>> ReadCardVisits(Session& session, int caseId);
// Whether every visit of the case is to be billed (no visit has charge 0); nullopt on failure.
std::optional<bool> NoUnchargedVisitInCase(Session& session, int caseId);

// Makes the visit the current one of the program (CurrentVisitId, CurrentVisitDate "dd.mm.yyyy",
// CurrentVisitTime "hh:mm:ss" and the visit fields of CurrentCase); nullptr: no visit, today and
// the time of now.
void MakeVisitCurrent(Session& session, const CardVisit* visit);

// --- The lock of the visit an open card shows -----------------------------------------------

// Another workstation's lock on a visit.
struct VisitLockHolder {
    QString userName;
    QString address;
};

// The lock rows exist only while the practice locks visits.
bool VisitLockingOn(const Session& session);
// Takes this workstation's lock on the visit (0 for a case without visits) when the card opens,
// removing rows this workstation left behind; false when a statement failed (reported).
bool TakeVisitLock(Session& session, int visitId);
// Moves this workstation's lock to the visit.
bool MoveVisitLock(Session& session, int visitId);
// Removes this workstation's lock when the card closes.
bool ReleaseVisitLock(Session& session);
// Who else holds the visit: an empty inner optional when nobody; nullopt when the statement
// failed (reported), which the caller takes as a refusal.
std::optional<std::optional<VisitLockHolder>> VisitHeldElsewhere(Session& session, int visitId);

// --- The header ------------------------------------------------------------------------------

struct CaseCardHeader {
    QString patientId, owner, address, patient, chip, birthDate, sex, warning;
};
CaseCardHeader HeaderTexts(const Session& session);

// The owner's marks as the card index shows them: the credit, the client type and its colour
// (BGR, as the practice stores colours).
struct OwnerMarks {
    double credit = 0;
    QString type;
    uint color = 0;
};
// The marks of the owner; an empty inner optional when the owner is not there, nullopt when the
// statement failed (reported).
std::optional<std::optional<OwnerMarks>> ReadOwnerMarks(Session& session, int ownerId);

// The owner's credit sign: a sad face for a debt, a smiling one for money paid in advance, empty
// otherwise.
QString CreditSign(double credit);

// A total as the card's bottom panel shows it: two decimals with the locale's decimal separator,
// not padded, followed by `blanks` blanks ("350,00 ").
QString TotalLabelText(double amount, int blanks = 1);

// --- The record text of a new visit -----------------------------------------------------------

// The line end of the texts the program writes into records and results: CR LF, as other
// workstations and older data hold them, so that a stored record never mixes line ends.
inline const QString kRecordLineEnd = QStringLiteral("\r\n");

// The headings the practice puts into an empty record (config.zprava, read as
// ParseRecordPresets reads it). `caseVisits` is the number of the case's visits.
QString RecordHeadings(const QString& presets, const QString& caseName, int caseVisits);
// "NEPŘIŠEL NA NAVŠTĚVU DNE d.M.yyyy" when the visit planned by the previous one (`plannedNext`)
// passed before `visitAt`; empty otherwise.
QString MissedVisitLine(const QDateTime& plannedNext, const QDateTime& visitAt);

// What an empty record of the selected visit gets when the card opens: `older` is the visit
// before it, if any. `weight` receives the older visit's weight (taken over by the new one).
struct RecordPrefill {
    QString record;
    std::optional<double> weight;
};
RecordPrefill PrefillRecord(const Session& session, const CardVisit& visit, const CardVisit* older,
                            int caseVisits);

// The record as the editor holds it (lines ended by "\n") with its diagnosis line set to the case
// name: every line containing "DIAGNÓZA" is replaced, or the line is appended. The diagnosis line
// always ends its line.
QString WithDiagnosisLine(const QString& record, const QString& caseName);
// Where the caret goes in a record the editor holds: the start of the line after the first line
// containing "DIAGNÓZA"; none without such a line.
std::optional<int> LineAfterDiagnosis(const QString& record);

// The record as the editor holds it: every CR LF, and a lone CR, become "\n".
QString RecordForEditor(const QString& stored);
// The record as it is stored: every line ends with CR LF.
QString RecordForStorage(const QString& text);

// The record text as it is saved from the editor: without double and single quotes.
QString WithoutQuotes(const QString& text);
// The record the editor's text (`edited`) saves: an untouched record (the editor's text equal to
// the record as read) as it was read, an edited one without quotes and with CR LF line ends.
QString RecordToSave(const QString& edited, const QString& asRead);

// --- Saving the visit ------------------------------------------------------------------------

struct VisitRecordEdit {
    QString record;
    double weight = 0;
    int assessment = 0;
};
// Writes the columns the edit changed against the visit as last read, and only those, so that
// what another workstation changed in the others survives. true when something was written, false
// when nothing changed; nullopt when the statement failed (reported).
std::optional<bool> SaveVisitRecord(Session& session, const CardVisit& asRead, const VisitRecordEdit& edit);

// Marks the patient dead and removes all its bookings and waiting-room entries, together.
bool MarkPatientDead(Session& session, int patientId);
// Whether the patient is marked dead; nullopt on failure.
std::optional<bool> PatientDead(Session& session, int patientId);

// Sets the visit's next visit (an invalid day: none) and moves its booking to that day, or
// deletes the booking when there is none any more; waiting-room entries stay. One unit of work.
bool SaveNextVisit(Session& session, int visitId, const QDate& day);

// Whether the day is a day off of the practice; nullopt on failure.
std::optional<bool> IsDayOff(Session& session, const QDate& day);

// Leaving an edit of the visit's next visit (the visit tab's and the items tab's) with `text` as
// the masked edit shows it: a `typed` text that is no date is refused with ValidateDateText's
// message; a day off is only told; a date other than the stored next visit is stored with the
// visit's booking (SaveNextVisit), and so is an emptied edit. `day` is the date read (invalid for
// an empty edit), which the edit then shows as "dd.mm.yyyy".
struct NextVisitLeft {
    enum Result { Refused, Unchanged, Saved, Failed } result = Unchanged;
    QDate day;
};
NextVisitLeft LeaveNextVisitEdit(Session& session, const CardVisit& visit, const QString& text, bool typed);

// --- The case ---------------------------------------------------------------------------------

// Renames the case; the name of the vaccination case also gives it that kind. The kind the case
// has afterwards; nullopt on failure.
std::optional<QString> SaveCaseName(Session& session, int caseId, const QString& name, const QString& kind);
// Another case holds the identifier; nullopt on failure.
std::optional<bool> CaseIdentTaken(Session& session, int caseId, const QString& ident);
bool SaveCaseIdent(Session& session, int caseId, const QString& ident);
bool SaveCaseReferent(Session& session, int caseId, const QString& referent);
// Closes the case with the given closing day ("dd.mm.yyyy"), or opens it again.
bool CloseCase(Session& session, int caseId, const QString& day);
bool ReopenCase(Session& session, int caseId);
// The referring vets offered on the card.
QStringList ReferringVets(Session& session);
// Has the engine describe and compile what a card's opening reads, before the first opening.
void PrepareCardOpeningReads(Session& session);

}  // namespace karmo
