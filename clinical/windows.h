#pragma once

// The windows of this part of the program that other parts open, with what each takes and gives
// back. No widget header here: a caller compiles against these types before the window exists,
// and its button stays disabled while nobody registered the window.

#include <QDate>
#include <QString>

#include "core/plugin/windows.h"

namespace karmo::clinical {

// ---- Opened from the patient card and the lists of owners and animals ----

// A vaccination or a deworming the patient received elsewhere, recorded without a case or visit.
enum class ExternalTreatmentKind { Deworming = 0, Vaccination = 1 };
struct ExternalTreatmentRequest {
    int patientId = 0;
    ExternalTreatmentKind kind = ExternalTreatmentKind::Vaccination;
};
inline constexpr WindowId<ExternalTreatmentRequest, Nothing> ExternalTreatment{"TfExVakcinace"};

// The image record `imageId` (a row of `obrazky`) opened to change it, with the row's values:
// date "dd.mm.yyyy", time "hh:mm", type (0 RTG, 1 FOTO, 2 UZV, 3 EKG, 4 VIDEO), description and file.
// Gives the record's id when it was saved; nothing when it was closed without saving.
struct ImageRecordRequest {
    int imageId = 0;
    QString date;
    QString time;
    int type = 0;
    QString description;
    QString file;
};
inline constexpr WindowId<ImageRecordRequest, int> ImageRecord{"TfObrazek"};

// The X-ray records of the patient `patientId`: of the case `caseId`, or of all his cases (0).
// Gives whether a finding was copied into the current visit's record.
struct XRayListRequest {
    int patientId = 0;
    int caseId = 0;
};
struct XRayListResult {
    bool copied = false;
};
inline constexpr WindowId<XRayListRequest, XRayListResult> XRayList{"TfSkiagrafy"};

// The admission form of an animal of the owner `ownerId`: a new animal (`isNew`), or the animal
// `patientId` with its values as the card index shows them (dates "dd.mm.yyyy", the age in weeks).
// `admit` also admits it (a hospitalisation case and visit). Gives the animal's id after a save;
// nothing when it was closed without saving.
struct AdmissionRequest {
    bool isNew = false;
    bool admit = false;
    int ownerId = 0;
    int patientId = 0;
    QString ownerName;  // surname, a blank and first name
    QString species;
    QString breed;
    QString name;
    QString birthDate;
    int ageInWeeks = 0;
    QString sex;
    QString chip;
    QString tattoo;
    QString location;
    bool dead = false;
};
inline constexpr WindowId<AdmissionRequest, int> Admission{"TfZvPrijem"};

// ---- Opened from the case card ----

// The prescription of the visit's drugs; `stamp` prints the practice's stamp on it.
struct PrescriptionRequest {
    int visitId = 0;
    bool stamp = false;

    bool operator==(const PrescriptionRequest&) const = default;
};
inline constexpr WindowId<PrescriptionRequest, Nothing> Prescription{"TfRecept"};

// The compounded medicines of the visit; whether it booked lines onto the visit.
struct CompoundedMedicinesRequest {
    int visitId = 0;

    bool operator==(const CompoundedMedicinesRequest&) const = default;
};
struct CompoundedMedicinesResult {
    bool booked = false;
};
inline constexpr WindowId<CompoundedMedicinesRequest, CompoundedMedicinesResult> CompoundedMedicines{
    "TfMagistraliter"};

// The vaccination ("Vakcinace") or deworming ("Odčervení") packages of the current store, opened
// to book one on the visit `visitId`. `record` is the visit's record text as the card holds it;
// the window appends the line of the package it booked to it and stores the record with the
// lines. Gives whether it booked.
// With `bookOnVisit` off it books nothing, whatever visit is current, and gives the chosen package
// back packed as one fixed-position text (`packageText`, positions from 1): six stock-card ids
// 1-36 and three service ids 37-54 ("%.6d" each), the number of vaccinations 55-62, the material
// price 63-70 and the six drug quantities 71-118 ("%8.2f" each, the workstation's decimal
// separator), the package's name from 119.
struct VaccinationRequest {
    int visitId = 0;
    QString record;
    bool deworming = false;
    bool bookOnVisit = true;

    bool operator==(const VaccinationRequest&) const = default;
};
struct VaccinationResult {
    bool booked = false;
    QString packageText{};
};
inline constexpr WindowId<VaccinationRequest, VaccinationResult> Vaccination{"TfOckovani"};

// The diagnosis list opened to pick a diagnosis: `current` is the caller's text (its row becomes
// the current one when the list holds it). Gives the picked diagnosis's name as it stands in the
// list (up to 35 characters); nothing when the list was closed without a pick.
struct DiagnosisPickRequest {
    QString current;
};
struct DiagnosisPickResult {
    QString name;
};
inline constexpr WindowId<DiagnosisPickRequest, DiagnosisPickResult> DiagnosisPick{"TfCisDG"};

// The drawings of the current case.
inline constexpr WindowId<Nothing, Nothing> Drawings{"TfKresby"};

// A new X-ray record of the current case. Gives the number saved and the packed text of what the
// user chose to hand to the visit's record (XrayTransferText, read by the case card's
// XraySummaryText); nothing when the record was not saved.
struct XraySummary {
    QString summary;
    qint64 pictureNumber = 0;
};
inline constexpr WindowId<Nothing, XraySummary> XrayRecord{"TfSkiagraf"};

// The measured-value table of the template file `templatePath` (Sablony/<name>.xls).
struct MeasuredValuesRequest {
    QString templatePath;
};
inline constexpr WindowId<MeasuredValuesRequest, Nothing> MeasuredValues{"TfNumHodnoty"};

// The bite protocol of the current case: id 0 issues a new one, any other edits that one.
struct BiteProtocolRequest {
    int id = 0;
};
inline constexpr WindowId<BiteProtocolRequest, Nothing> BiteProtocol{"TfProtokol"};

// The breeding examination certificates of the current patient.
enum class BreedingCertificateKind { Dkk = 0, Dkl = 1, Ocd = 2 };
struct BreedingCertificateRequest {
    BreedingCertificateKind kind = BreedingCertificateKind::Dkk;
    bool assessment = false;  // the assessor's data are filled in
    QString station;          // the breeding station
};
inline constexpr WindowId<BreedingCertificateRequest, Nothing> BreedingCertificate{"TfrepDKK"};

// The printed consent forms; the consent prints the record of the current visit.
enum class ConsentForm { Consent, Euthanasia, Death };  // "R", "E", "U"
struct ConsentRequest {
    ConsentForm form = ConsentForm::Consent;
    bool stamp = false;
};
inline constexpr WindowId<ConsentRequest, Nothing> ConsentPrint{"TfrepRevers"};

// The printed medical history of the current case.
inline constexpr WindowId<Nothing, Nothing> CaseHistoryPrint{"TfrepChorobopis"};

}  // namespace karmo::clinical
