// The bite protocols: the protocol window the case card opens, the main menu's list of protocols
// and the period report of the statistics menu.
#include "clinical/bite_protocol_dialog.h"
#include "clinical/bite_protocols.h"
#include "clinical/bite_protocols_list.h"
#include "clinical/windows.h"
#include "core/base/session.h"
#include "core/dialogs/period_dialog.h"
#include "core/dialogs/shared_dialogs.h"
#include "core/plugin/commands.h"
#include "core/plugin/openers.h"
#include "core/plugin/window_host.h"
#include "core/report/preview_form.h"

namespace karmo {

namespace {

// "Seznam pokousaných".
void bcBiteProtocols(CommandContext& c) {
    TfPokousani list(c, c.parent);
    list.FormShow();
    ShowCentredModal(c, list);
}

// "Seznam pokousaných > tiskárna": the period asked for, then the examinations of the period.
void bcPrintPeriod(CommandContext& c) {
    TfObdobi& period = c.host.dialogs(c.session).fObdobi();
    if (!period.run())
        return;
    BitePeriodReport report(c.session, period.edit1(), period.edit2());
    PreviewReport(c.session, report, true);
}

}  // namespace

KARMO_REGISTER_WINDOWS(Subsystem::Clinical, [](SubsystemWindows& w) {
    w.add(clinical::BiteProtocol,
          [](CommandContext& c, const clinical::BiteProtocolRequest& r) { return TfProtokol::run(c, r); });
});

KARMO_REGISTER_COMMANDS(Subsystem::Clinical,
                        [](SubsystemCommands& r) { r.add("Pokousani", bcBiteProtocols); });

// The statistics menu tags the period report as its own item.
KARMO_REGISTER_COMMANDS(Subsystem::Statistics,
                        [](SubsystemCommands& r) { r.add("PokousaniTisk", bcPrintPeriod); });

}  // namespace karmo
