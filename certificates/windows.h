#pragma once

// The windows of this part of the program that other parts open, with what each takes and gives
// back. No widget header here: a caller compiles against these types before the window exists,
// and its button stays disabled while nobody registered the window.

#include <QDate>
#include <QString>

#include "core/plugin/windows.h"

namespace karmo::certificates {

// ---- Opened from the patient card and the lists of owners and animals ----

// ---- Opened from the case card ----

// A new health certificate of the current patient.
inline constexpr WindowId<Nothing, Nothing> HealthCertificate{"TfOsvedceni2"};

}  // namespace karmo::certificates
