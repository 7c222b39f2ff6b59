#pragma once

#include <QDate>
#include <QString>
#include <optional>

namespace karmo {

class Session;

// How a new case or visit is started and which case it gets: plain steps of the card index's case
// commands (case_commands.h), each usable on its own.

// The kinds of a case (pripady.typ).
inline const QString kCaseAmbulant = QString();
inline const QString kCaseHospital = QStringLiteral("H");
inline const QString kCaseVaccination = QStringLiteral("V");
inline const QString kCaseBoarding = QStringLiteral("A");
inline const QString kCaseStateOrder = QStringLiteral("S");

// What a new case is made of.
struct NewCaseRequest {
    int ownerId = 0;
    int patientId = 0;
    QString kind;              // kCaseAmbulant, kCaseHospital, kCaseStateOrder ...
    QString name;              // pripady.nazev
    QDate opened;              // also the day of the first visit
    QString visitTime;         // "hh:mm:ss", the time of the first visit
    bool yearlyIdent = false;  // number the case as yyyy/nnnn
    int appointmentId = 0;     // > 0: the appointment the case was started from, removed with it
};

struct CreatedCase {
    int caseId = 0;
    int visitId = 0;
    QString ident;
};

// The name a case of the patient gets when it is created: a herd's case is named after the year
// and month of its opening, any other starts without a name.
QString NewCaseName(const QString& species, const QDate& opened);

// The identifier that follows `last` (the newest identifier of the form yyyy/digits) in the year
// `year`: the number goes on across years ("2008/0041" then "2009/0042"), at least four digits.
// Empty when `last` has not that form.
QString FollowingCaseIdent(const QString& last, int year);

// Creates the case with its first visit (and removes the appointment it was started from) in one
// unit of work. The yearly identifier is taken inside it, so two workstations never share one.
// nullopt when a statement failed (reported): then nothing was created.
std::optional<CreatedCase> CreateCase(Session& session, const NewCaseRequest& request);

// Adds a visit to the case at the given date and time ("hh:mm:ss") for its owner and patient, by
// the logged-in user, and removes the appointment `appointmentId` (> 0) in the same unit of work.
// The new visit's id; nullopt when a statement failed (reported).
std::optional<int> CreateVisit(Session& session, int ownerId, int patientId, int caseId, const QDate& day,
                               const QString& time, int appointmentId);

// Shows the days of a hospital case on which it has no visit, from its opening day ("dd.mm.yyyy")
// to its closing day, or, while it is open, to today (yesterday when `excludeToday`). The list
// stops growing at 220 characters and then ends with "...". Nothing is shown when every day has
// a visit.
void ReportUnbilledHospitalDays(Session& session, int caseId, const QString& opened, const QString& closed,
                                bool excludeToday);
// The list of those days as the message shows it; empty when there is none (or the visits could
// not be read).
QString UnbilledHospitalDays(Session& session, int caseId, const QString& opened, const QString& closed,
                             bool excludeToday);

// Sets the opening day of the case; false when the statement failed (reported).
bool ChangeCaseOpening(Session& session, int caseId, const QDate& opened);
// The kind the case gets from its mark command: `mark` when the case is not of that kind yet,
// else the ambulant kind.
QString ToggledCaseKind(const QString& current, const QString& mark);
// Writes the kind of the case; false when the statement failed (reported).
bool SetCaseKind(Session& session, int caseId, const QString& kind);

// Reads the case into CurrentCase (its visit fields cleared); false when it is not there or the
// statement failed.
bool LoadCurrentCase(Session& session, int caseId);

}  // namespace karmo
