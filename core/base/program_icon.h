#pragma once

#include <QIcon>

namespace karmo {

// The program's own icon (a paw print with a healing cross): the windows' icon and the about box's
// picture. A null icon only when the SVG plugins of Qt are missing.
QIcon ProgramIcon();

}  // namespace karmo
