// The main window's two message buttons open the message list.
#include "core/messages/alerts_form.h"
#include "core/plugin/commands.h"

namespace karmo {

KARMO_REGISTER_COMMANDS(Subsystem::Core, [](SubsystemCommands& r) {
    for (const char* button : {"AtentABtn", "AtentNBtn"})
        r.add(QLatin1String(button), [](CommandContext& c) { OpenAlerts(c.session, c.parent); });
});

}  // namespace karmo
