#pragma once

// The windows of this part of the program that other parts open, with what each takes and gives
// back. No widget header here: a caller compiles against these types before the window exists,
// and its button stays disabled while nobody registered the window.

#include <QDate>
#include <QString>

#include "core/plugin/windows.h"

namespace karmo::lab {

// ---- Opened from the patient card and the lists of owners and animals ----

// ---- Opened from the case card ----


}  // namespace karmo::lab
