#pragma once

// The windows of this part of the program that other parts open, with what each takes and gives
// back. No widget header here: a caller compiles against these types before the window exists,
// and its button stays disabled while nobody registered the window.

#include "core/plugin/windows.h"

namespace karmo::staff {

// The vehicles' logbook: opened from the menu and from a visit's travel line; takes and gives
// nothing.
inline constexpr WindowId<Nothing, Nothing> Logbook{"TfKnihaJizd"};

}  // namespace karmo::staff
