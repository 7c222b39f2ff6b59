// The main window's two message buttons open the message list.
#include "core/messages/alerts_form.h"
#include "core/plugin/openers.h"

namespace karmo {

namespace {

Opener alertsOpener(const char* button) {
    return {QLatin1String(button),
            "TfAlerts",
            Opener::Life::PerUse,
            {},
            [](CommandContext& c) {
                OpenAlerts(c.session, c.parent);
                return false;
            },
            {}};
}

}  // namespace

KARMO_REGISTER_OPENERS(Subsystem::Core, {alertsOpener("AtentABtn"), alertsOpener("AtentNBtn")});

}  // namespace karmo
