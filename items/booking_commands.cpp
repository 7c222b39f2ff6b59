// The booking forms other subsystems open on a visit: the case card books services, materials and
// drugs on its current visit through them and recomputes the visit's totals itself afterwards.
#include "core/plugin/commands.h"
#include "items/drug_form.h"
#include "items/material_booking_form.h"
#include "items/service_booking_form.h"
#include "items/windows.h"

namespace karmo {

KARMO_REGISTER_WINDOWS(Subsystem::Items, [](SubsystemWindows& w) {
    w.add<items::BookingRequest, items::BookingResult>(
        items::ServiceBooking,
        [](CommandContext& c, const items::BookingRequest& r) { return OpenServiceBooking(c, r); });
    w.add<items::BookingRequest, items::BookingResult>(
        items::MaterialBooking,
        [](CommandContext& c, const items::BookingRequest& r) { return OpenMaterialBooking(c, r); });
    w.add<items::BookingRequest, items::BookingResult>(
        items::DrugBooking,
        [](CommandContext& c, const items::BookingRequest& r) { return OpenDrugBooking(c, r); });
});

}  // namespace karmo
