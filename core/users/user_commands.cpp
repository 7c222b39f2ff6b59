// What the user accounts offer the main window: the login at its first show. The menu's user
// switch and password change are rows of the core's openers table (core/plugin/core_openers.cpp).
#include "core/plugin/panels.h"
#include "core/users/login_dialog.h"

namespace karmo {

KARMO_REGISTER_PROVIDER(login, RunLogin);

}  // namespace karmo
