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

}  // namespace karmo::clinical
