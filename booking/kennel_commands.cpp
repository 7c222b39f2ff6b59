// The pet hotel's kennels and their booking calendar, from the "Služby" menu and from the hotel
// tab of the case card (the kennel pick and "Reservace").
#include "booking/booking_calendar_window.h"
#include "booking/kennel_list.h"
#include "booking/windows.h"
#include "core/plugin/commands.h"
#include "core/plugin/openers.h"
#include "core/plugin/windows.h"

namespace karmo {

namespace {

// PickMode has to be set before FormShow, which reads it to show or hide the pick button.
bool showKennelList(CommandContext& c) {
    TfKotce list(c, c.parent);
    list.PickMode = false;
    list.FormShow();
    ShowCentredModal(c, list);
    return false;
}

bool showBookingCalendar(CommandContext& c) {
    TfBookCal calendar(c, c.parent);
    calendar.FormShow();
    ShowCentredModal(c, calendar);
    return false;
}

// The number comes from picked(), not from the dialog's result: only VybratBtnClick in pick mode
// fills it, so closing the list in another way gives an empty optional.
std::optional<booking::PickedKennel> pickKennel(CommandContext& c) {
    TfKotce list(c, c.parent);
    list.PickMode = true;
    // Clears an earlier pick and fills the list; without this call the grid would open empty.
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
                           {"miBookCal", "TfBookCal", Opener::Life::PerUse, {}, showBookingCalendar, {}},
                       });

KARMO_REGISTER_WINDOWS(Subsystem::Booking, [](SubsystemWindows& w) {
    w.add(booking::KennelList, [](CommandContext& c, const Nothing&) { return pickKennel(c); });
    w.add(booking::BookingCalendar, [](CommandContext& c, const Nothing&) {
        // The bool is dropped and an engaged Nothing goes back however the calendar was closed,
        // since it has no choice to hand over.
        showBookingCalendar(c);
        return std::optional<Nothing>(Nothing{});
    });
});

}  // namespace karmo
