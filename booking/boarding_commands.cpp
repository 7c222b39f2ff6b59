// The boarding lists of the main menu: the animals boarded now ("Registr"), the grooming and the
// pet cemetery ("Služby"); and the grooming and grave dialogs by their typed names.
#include "booking/cemetery_list.h"
#include "booking/grave_dialog.h"
#include "booking/grooming_dialog.h"
#include "booking/grooming_list.h"
#include "booking/pet_hotel_list.h"
#include "booking/windows.h"
#include "core/plugin/openers.h"
#include "core/plugin/windows.h"

namespace karmo {

namespace {

template <class List>
bool showBoardingList(CommandContext& c) {
    List list(c, c.parent);
    list.FormShow();
    ShowCentredModal(c, list);
    return false;
}

}  // namespace

KARMO_REGISTER_OPENERS(Subsystem::Booking,
                       {
                           {"miUbytovani", "TfHotel", Opener::Life::PerUse, {}, showBoardingList<TfHotel>, {}},
                           {"miObjStrihani", "TfStrihani", Opener::Life::PerUse, {}, showBoardingList<TfStrihani>, {}},
                           {"miHrbitov", "TfHrbitov", Opener::Life::PerUse, {}, showBoardingList<TfHrbitov>, {}},
                       });

KARMO_REGISTER_WINDOWS(Subsystem::Booking, [](SubsystemWindows& w) {
    w.add(booking::GroomingDialog, [](CommandContext& c, const booking::GroomingRow& row) {
        return TfStrih::run(c, c.parent, row);
    });
    w.add(booking::GraveDialog,
          [](CommandContext& c, const booking::GraveRow& row) { return TfHrob::run(c, c.parent, row); });
});

}  // namespace karmo
