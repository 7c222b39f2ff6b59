/*
 * Answers one fixed version code without asking the system.
 */
#include "core/base/platform.h"

namespace karmo {

int GetWindowsVersionCode() {
    return 9;
}

}  // namespace karmo
