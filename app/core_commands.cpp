// Commands of the application core that the main menu runs: changing the logged-in user and the
// user's own password.
#include "app/main_window.h"
#include "app/menu_tree.h"
#include "core/users/login_dialog.h"
#include "core/users/password_change_dialog.h"
#include "core/base/session.h"
#include "core/users/user_switch_dialog.h"

namespace karmo {

namespace {

void registerCoreCommands(Tfmain& fmain) {
    Session& s = fmain.session();
    fmain.menu().registerHandler(Subsystem::Core, "ZmenaUzivatele", [&s, &fmain] {
        if (RunUserSwitch(s, false)) fmain.afterLogin();
    });
    // A password is changed by the user who proves who he is first.
    fmain.menu().registerHandler(Subsystem::Core, "miZmenaHesla", [&s, &fmain] {
        if (!SwitchUser(s)) return;
        fmain.afterLogin();
        RunPasswordChange(s);
    });
}

const MenuCommandRegistrar registrar(registerCoreCommands);

}  // namespace

}  // namespace karmo
