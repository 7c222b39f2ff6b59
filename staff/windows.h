#pragma once

// The windows of this part of the program that other parts open, with what each takes and gives
// back. No widget header here: a caller compiles against these types before the window exists,
// and its button stays disabled while nobody registered the window.

#include <QDate>

#include "core/plugin/windows.h"

namespace karmo::staff {

// The vehicles' logbook: opened from the menu and from a visit's travel line; takes and gives
// nothing.
inline constexpr WindowId<Nothing, Nothing> Logbook{"TfKnihaJizd"};

// The duty categories' editor, from the roster's legend: gives back that the categories were
// saved, nothing when it was closed without saving.
struct DutyCategoriesSaved {};
inline constexpr WindowId<Nothing, DutyCategoriesSaved> DutyCategories{"TfSluzbyK"};

// The overview of every duty of one day, from the roster.
struct DutyDayRequest {
    QDate day;
};
inline constexpr WindowId<DutyDayRequest, Nothing> DutyDay{"TfSluzbyDen"};

}  // namespace karmo::staff
