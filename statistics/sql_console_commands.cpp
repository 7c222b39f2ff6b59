// "Generátor sestav": the SQL console of the prints menu.
#include "core/base/interaction.h"
#include "core/base/session.h"
#include "core/plugin/commands.h"
#include "core/service/sql_console.h"
#include "core/service/sql_result_window.h"
#include "core/users/rights_check.h"
#include "core/users/user_rights.h"
#include "statistics/sql_console_command.h"

namespace karmo {

bool MayOpenSqlConsole(const Session& session) {
    return HasRight(session, RightAccounting) || HasRight(session, RightSettings);
}

void GeneratorClick(CommandContext& c) {
    // Without either right the handler ends before a console exists, and it shows no message
    // itself.
    if (!MayOpenSqlConsole(c.session))
        return;
    // The window is built on the console, so the console is declared first and destroyed last.
    // Both are locals and last only until this handler returns.
    SqlConsole console(c.session);
    TfDBGrid window(c.session, console, c.parent);
    window.setCaption(SqlConsoleTexts::tr("Generátor sestav"));
    c.session.ui.runModal(window);
}

KARMO_REGISTER_COMMANDS(Subsystem::Statistics,
                        [](SubsystemCommands& r) { r.add("miGenerator", GeneratorClick); });

}  // namespace karmo
