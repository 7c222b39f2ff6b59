/*
 * Builds the icon from the resources compiled into the program.
 */
#include "core/base/program_icon.h"

namespace karmo {

QIcon ProgramIcon() {
    return QIcon(QStringLiteral(":/karmo/karmo.svg"));
}

}  // namespace karmo
