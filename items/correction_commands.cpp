// The corrections of booked lines the case card opens by name on the line `DialogId`; it rereads
// the visit's lines and totals itself when DialogOk is set.
#include "core/plugin/commands.h"
#include "items/correction_form.h"

namespace karmo {

KARMO_REGISTER_COMMANDS(Subsystem::Items, [](SubsystemCommands& r) {
    r.addWindow(QStringLiteral("TfLek"),
                [](CommandContext& c) { OpenLineCorrection(c, CorrectedLineKind::Drug); });
    r.addWindow(QStringLiteral("TfPZT"),
                [](CommandContext& c) { OpenLineCorrection(c, CorrectedLineKind::Material); });
    r.addWindow(QStringLiteral("TfVykon"),
                [](CommandContext& c) { OpenLineCorrection(c, CorrectedLineKind::Service); });
});

}  // namespace karmo
