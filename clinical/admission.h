#pragma once

#include <QDate>
#include <QString>
#include <QStringList>
#include <optional>

#include "clinical/windows.h"

namespace karmo {

class Session;

// The admission of an animal (TfZvPrijem) apart from its window: the lists it offers, the number
// it proposes, its checks, the record text of the first visit and the rows it writes.

// The offers of the admission's lists, each in the order of its table. A statement that fails is
// reported and the lists after it stay empty.
struct AdmissionLists {
    QStringList species;    // druh, by position
    QStringList sexes;      // sex, by position
    QStringList farms;      // cisfarmy
    QStringList locations;  // cisumisteni
};
AdmissionLists ReadAdmissionLists(Session& session);
// The breeds of the species (compared in Czech small letters), by name; nothing when the
// statement failed (reported).
std::optional<QStringList> BreedsOfSpecies(Session& session, const QString& species);
// The number a new admission proposes: the highest patient number of a living patient plus 1 (1 in
// a practice without one); nothing when the statement failed (reported).
std::optional<qint64> ProposedPatientNumber(Session& session);

// The age in weeks (with decimals) of an animal born on `born`, and the birth date of an animal of
// that age.
double AgeInWeeks(const QDate& born, const QDate& today);
QDate BirthDateOfAge(double weeks, const QDate& today);

// The record text an admission's first visit starts with: the headings of the practice's presets
// (`presets`, as the case card reads them) in Czech, the anamnesis under its heading, CR LF line
// ends.
QString AdmissionRecordText(const QString& presets, const QString& anamnesis);

// What the form holds when it is saved (dates "dd.mm.yyyy", the time "hh:mm"; a blank date is
// empty or the blank mask).
struct AdmissionInput {
    QString species;
    QString number;  // the patient number as typed, digits
    double weight = 0;
    double age = 0;  // weeks
    QString birthDate;
    QString location;
    QString sex;
    QString farm;
    QString breed;
    QString name;
    bool dead = false;
    QString admissionDate;
    QString admissionTime;
    QString anamnesis;        // line ends as typed
    QString examinationDate;  // blank: no appointment
};

// The field a refused save puts the focus on.
enum class AdmissionField { Species, BirthDate, Age, AdmissionDate, AdmissionTime, ExaminationDate };
// The checks of a save in their order; each refusal shows its message and gives its field.
std::optional<AdmissionField> CheckAdmission(Session& session, const clinical::AdmissionRequest& request,
                                             const AdmissionInput& input);

// What a save wrote.
struct AdmissionSaved {
    int patientId = 0;
    int caseId = 0;   // an admission to hospital only
    int visitId = 0;  // likewise
};
// Writes the animal (a new patient row, or the columns of `request.patientId` whose value differs
// from what the request showed) and, for an admission to hospital, its open hospital case, the
// first visit with its record text, the first weighing (a weight above 0) and the appointment for
// the examination (an examination date), all in one unit of work. Nothing when a statement failed
// (reported; nothing is written) or the user may only browse.
std::optional<AdmissionSaved> SaveAdmission(Session& session, const clinical::AdmissionRequest& request,
                                            const AdmissionInput& input);

// The admission form's values of the patient `patientId` of the owner `ownerId`, as a list hands it
// over for editing: the patient number from pacient.RFID_I (`numberFromPatientNumber`) or from the
// chip number. Nothing when the patient is not there or the statement failed (reported).
std::optional<clinical::AdmissionRequest> AdmissionEditRequest(Session& session, int ownerId, int patientId,
                                                               bool numberFromPatientNumber);

}  // namespace karmo
