// What the user accounts offer the main window: the login at its first show, and the menu
// commands that change the logged-in user and the user's own password.
#include "core/base/session.h"
#include "core/plugin/commands.h"
#include "core/plugin/panels.h"
#include "core/users/login_dialog.h"
#include "core/users/password_change_dialog.h"
#include "core/users/user_switch_dialog.h"

namespace karmo {

KARMO_REGISTER_PROVIDER(login, RunLogin);

KARMO_REGISTER_COMMANDS(Subsystem::Core, [](SubsystemCommands& r) {
    r.add("ZmenaUzivatele", [](CommandContext& c) {
        if (RunUserSwitch(c.session, false))
            c.main.afterLogin();
    });
    // A password is changed by the user who proves who he is first.
    r.add("miZmenaHesla", [](CommandContext& c) {
        if (!SwitchUser(c.session))
            return;
        c.main.afterLogin();
        RunPasswordChange(c.session);
    });
});

}  // namespace karmo
