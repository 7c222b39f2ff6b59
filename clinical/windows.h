#pragma once

// The windows of this part of the program that other parts open, with what each takes and gives
// back. No widget header here: a caller compiles against these types before the window exists,
// and its button stays disabled while nobody registered the window.

#include <QDate>
#include <QString>

#include "core/plugin/windows.h"

namespace karmo::clinical {

// ---- Opened from the patient card and the lists of owners and animals ----

// ---- Opened from the case card ----

// An image record of the current case: id 0 writes a new one, any other edits that one. Gives
// the stored record.
struct ImageRecordRequest {
    int id = 0;
};
struct StoredImage {
    int id = 0;
};
inline constexpr WindowId<ImageRecordRequest, StoredImage> ImageRecord{"TfObrazek"};

// The drawings of the current case.
inline constexpr WindowId<Nothing, Nothing> Drawings{"TfKresby"};

// A new X-ray record of the current case. Gives the summary chosen for the visit's record
// (empty: nothing to transfer).
struct XraySummary {
    QString summary;
};
inline constexpr WindowId<Nothing, XraySummary> XrayRecord{"TfSkiagraf"};

// The current patient's X-ray records; gives whether a finding was copied into the visit's record.
struct XrayListResult {
    bool copied = false;
};
inline constexpr WindowId<Nothing, XrayListResult> PatientXrays{"TfSkiagrafy"};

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
