// The kennels of the pet hotel: their list from the "Služby" menu, and the same list as the hotel
// tab's kennel pick.
#include "booking/kennel_list.h"
#include "booking/windows.h"
#include "core/plugin/commands.h"
#include "core/plugin/openers.h"
#include "core/plugin/windows.h"

namespace karmo {

namespace {

bool showKennelList(CommandContext& c) {
    TfKotce list(c, c.parent);
    list.PickMode = false;
    list.FormShow();
    ShowCentredModal(c, list);
    return false;
}

std::optional<booking::PickedKennel> pickKennel(CommandContext& c) {
    TfKotce list(c, c.parent);
    list.PickMode = true;
    list.FormShow();
    ShowCentredModal(c, list);
    if (const auto number = list.picked())
        return booking::PickedKennel{*number};
    return std::nullopt;
}

}  // namespace

KARMO_REGISTER_OPENERS(Subsystem::Booking,
                       {
                           {"miSeznamKotcu", "TfKotce", Opener::Life::PerUse, {}, showKennelList, {}},
                       });

KARMO_REGISTER_WINDOWS(Subsystem::Booking, [](SubsystemWindows& w) {
    w.add(booking::KennelList, [](CommandContext& c, const Nothing&) { return pickKennel(c); });
});

}  // namespace karmo
