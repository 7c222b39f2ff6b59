#pragma once

// The windows of this part of the program that other parts open, with what each takes and gives
// back. No widget header here: a caller compiles against these types before the window exists,
// and its button stays disabled while nobody registered the window.

#include <QDate>
#include <QString>
#include <QStringList>

#include "core/plugin/windows.h"

namespace karmo::certificates {

// ---- Opened from the patient card and the lists of owners and animals ----

// ---- Opened from the certificate list ----

// A stored certificate of one of the older types, opened to be corrected. Gives true when it was
// saved. The certificate list keeps "O" disabled on such a row while its window is not there.
struct OlderCertificateRequest {
    int certificateId = 0;
};
inline constexpr WindowId<OlderCertificateRequest, bool> CertificateType0{"TfOsvedceni0"};
inline constexpr WindowId<OlderCertificateRequest, bool> CertificateType1{"TfOsvedceni1"};

// ---- Opened from the case card ----

// The withdrawal periods of the animals of the current herd. With `showVisitDrugs` it also lists
// the drugs booked on the visit `visitId` that carry a withdrawal period. Gives the lines the user
// added to the visit's record (empty when none), which the case card appends to the record and
// saves.
struct WithdrawalPeriodsRequest {
    int visitId = 0;
    bool showVisitDrugs = true;

    bool operator==(const WithdrawalPeriodsRequest&) const = default;
};
struct WithdrawalPeriodsResult {
    QStringList recordLines;
};
inline constexpr WindowId<WithdrawalPeriodsRequest, WithdrawalPeriodsResult> WithdrawalPeriods{"TfOchrany"};

// A new health certificate of the current patient.
inline constexpr WindowId<Nothing, Nothing> HealthCertificate{"TfOsvedceni2"};

}  // namespace karmo::certificates
