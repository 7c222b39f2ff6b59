#pragma once

// The windows of the invoicing that other parts open, with what each takes and gives back. No
// widget header here: a caller compiles against these types before the window exists, and its
// button stays disabled while nobody registered the window.

#include <QString>
#include <QStringList>

#include "core/plugin/windows.h"

namespace karmo::invoicing {

// A veterinary administration picked as the payer of a state-paid document: its id and its four
// address lines as a document prints them (each at most 50 characters, without trailing blanks).
struct AdministrationPick {
    int id = 0;
    QStringList lines;

    bool operator==(const AdministrationPick&) const = default;
};

// The list of veterinary administrations opened to pick a payer; nothing when it was closed
// without a pick.
inline constexpr WindowId<Nothing, AdministrationPick> AdministrationList{"TfOVSky"};

}  // namespace karmo::invoicing
