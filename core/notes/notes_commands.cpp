// The main menu's item of the text templates.
#include "core/notes/notes_form.h"
#include "core/plugin/commands.h"

namespace karmo {

KARMO_REGISTER_COMMANDS(Subsystem::Core, [](SubsystemCommands& r) {
    r.add("SablonyTextu", [](CommandContext& c) { OpenTextTemplates(c.session, c.parent); });
});

}  // namespace karmo
