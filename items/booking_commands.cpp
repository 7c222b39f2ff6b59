// The booking forms other subsystems open by name: the case card books services and materials on
// its current visit through them and recomputes the visit's totals itself afterwards.
#include "core/plugin/commands.h"
#include "items/material_booking.h"
#include "items/service_booking.h"

namespace karmo {

KARMO_REGISTER_COMMANDS(Subsystem::Items, [](SubsystemCommands& r) {
    r.addWindow(QStringLiteral("TfVykony"), [](CommandContext& c) { OpenServiceBooking(c); });
    r.addWindow(QStringLiteral("TfPZTy"), [](CommandContext& c) { OpenMaterialBooking(c); });
});

}  // namespace karmo
