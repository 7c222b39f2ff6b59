#pragma once

// The windows of this part of the program that other parts open, with what each takes and gives
// back. No widget header here: a caller compiles against these types before the window exists,
// and its button stays disabled while nobody registered the window.

#include <QDate>
#include <QDateTime>
#include <QString>

#include "core/plugin/windows.h"

namespace karmo::casecard {

// The case card of the session's current case.
inline constexpr WindowId<Nothing, Nothing> CaseCard{"TfKartaPripadu"};

// A weighing of the patient `patientId`: a new one (`weighingId` 0) or the correction of the
// weight of the weighing `weighingId`, taken at `at` with `weight` kg. Gives Nothing once the
// weighing was stored; nothing when the dialog was closed without storing.
struct WeighingRequest {
    int patientId = 0;
    int weighingId = 0;
    QDateTime at;
    double weight = 0;
};
inline constexpr WindowId<WeighingRequest, Nothing> WeighingEntry{"TfVaha"};

}  // namespace karmo::casecard
