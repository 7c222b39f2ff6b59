#pragma once

#include <QList>
#include <QPair>
#include <QString>
#include <QVariant>
#include <optional>

#include "clients/new_patient.h"
#include "clinical/windows.h"
#include "core/db/database.h"
#include "lab/windows.h"

namespace karmo {

class Session;

// What the patient card shows and edits: the fields of the new patient card, plus the death mark
// and the herd record the patient points at.
struct PatientCardData : NewPatientInput {
    bool dead = false;
    int herdId = 0;  // pacient.chov; 0 for a single animal
};

// The patient `patientId` of the owner `ownerId` as the card shows it: dates as "dd.mm.yyyy" (the
// passport and chipping dates empty for 30.12.1899), the stud book split at its first "|". A herd
// also gets its herd record (by owner and patient); without one its herd fields stay empty.
// nullopt when there is no such patient or a statement failed (reported).
std::optional<PatientCardData> LoadPatientCard(Session& session, int ownerId, int patientId);

// One column an update of the card writes, with its value.
using PatientColumnValue = QPair<QString, QVariant>;
struct PatientCardUpdate {
    QList<PatientColumnValue> patient;  // pacient
    QList<PatientColumnValue> herd;     // chovy (a herd only)
};
// The columns a save of `edited` writes: only those whose value differs from what `loaded` gives.
// A single animal writes its own columns (RFID_I too with ear numbers on); a herd writes the herd
// patient's farm, distance, registration, warning and stable name, and its herd record.
PatientCardUpdate PatientCardChanges(const Session& session, const PatientCardData& loaded,
                                     const PatientCardData& edited);

// Where the card puts the focus after a save that did not go through.
enum class PatientCardFocus { None, Species, BirthDate, PassportDate, ChipDate };

// Saves the card's changes to the patient `patientId`: refused for the read-only account; checks
// the species, and for a single animal the dates and that no other patient has the chip; the
// species and the breed become lower case (in `edited`, so that the card shows them so). The
// patient and the herd record are written together or not at all. True when saved (then
// "Změny byly úspěšně uloženy do karty pacienta." was shown).
bool SavePatientCard(Session& session, int patientId, const PatientCardData& loaded, PatientCardData& edited,
                     PatientCardFocus* focus = nullptr);

// What the card hands the pet-passport registry request and the RFID registration: the values of
// `card` (its edits), the passport's validity as PetPassportValidity gives it.
lab::PassportRegistrationRequest PassportRegistrationOf(const PatientCardData& card);
lab::RfidRegistrationRequest RfidRegistrationOf(const PatientCardData& card);

// The admission form opened to change the animal `patientId` of the owner `ownerId` (admission
// mode): the owner's name from the session, the animal's values as its card reads them, the age
// in whole weeks. Only the ids when the animal could not be read.
clinical::AdmissionRequest AdmissionOfPatient(Session& session, int ownerId, int patientId);

// The two records of an animal's history that the card deletes.
enum class TreatmentRecord { Vaccination, Deworming };

// The document of the first billed item of the visit (services first, then drugs, then
// materials); an empty optional when nothing of it is billed; nullopt when a statement failed
// (reported).
std::optional<std::optional<QString>> BilledDocumentOfVisit(Session& session, int visitId);

// Deletes a vaccination or deworming record after the user's yes; one whose visit is already
// billed is refused with the document named. False when nothing was deleted.
bool DeleteTreatmentRecord(Session& session, TreatmentRecord kind, int recordId);

// Turns the herd `patientId` into a single animal of species "domácí chov" named as its farm,
// after the user's yes: its herd record and herd animals go, and the patient no longer points at
// a herd record. Everything in one unit of work; refused for the read-only account.
bool ConvertHerdToSingleAnimal(Session& session, int patientId);

// The shown name of an image kind (obrazky.typ): RTG, FOTO, UZV, EKG, VIDEO; other values none.
QString ImageKindName(int kind);

// The records the card shows beside the patient's data: vaccinations, dewormings and results
// newest first, cases open first and then newest first, images the last taken first.
enum class PatientHistory { Vaccinations, Dewormings, Cases, Results, Images };
Rows ReadPatientHistory(Session& session, PatientHistory history, int patientId);
// An image row of ReadPatientHistory as the image record opens it.
clinical::ImageRecordRequest ImageRecordOfRow(const Row& row);

// The validity of a pet passport issued on `issued` ("dd.mm.yyyy"): twenty years later, in the
// same form; empty without a valid issue date.
QString PetPassportValidity(const QString& issued);

}  // namespace karmo
