// The code list of the purposes of medical reports, from the main menu.
#include "clinical/purposes_list.h"
#include "core/plugin/openers.h"

namespace karmo {

KARMO_REGISTER_OPENERS(Subsystem::Clinical, {
                                                {"CiselnikUcelu",
                                                 "TfUcely",
                                                 Opener::Life::PerUse,
                                                 {},
                                                 [](CommandContext& c) {
                                                     // A fresh list on the stack for each call: no
                                                     // selection or search is carried over to the next
                                                     // opening, and the window is destroyed when the
                                                     // handler returns.
                                                     TfUcely list(c.session, c.parent);
                                                     // The list is prepared by this explicit call before
                                                     // it goes to ShowCentredModal; keep the order when
                                                     // changing the opener.
                                                     list.FormShow();
                                                     ShowCentredModal(c, list);
                                                     return false;
                                                 },
                                                 {}},
                                            });

}  // namespace karmo
