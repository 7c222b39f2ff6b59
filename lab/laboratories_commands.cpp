// The list of laboratories, as the main menu opens it for maintenance.
#include "core/base/session.h"
#include "core/plugin/openers.h"
#include "lab/laboratories_list.h"

namespace karmo {

// Registers the command that opens the list of laboratories in a modal window. The list is created
// for one call, prepared by FormShow and then shown, and it is destroyed when the handler returns.
KARMO_REGISTER_OPENERS(Subsystem::Lab, {
                                           {"CiselnikLaboratori",
                                            "TfLaby",
                                            Opener::Life::PerUse,
                                            {},
                                            [](CommandContext& c) {
                                                TfLaby list(c.session, c.parent);
                                                // Set before FormShow, so the list is already in
                                                // maintenance mode when it is prepared.
                                                list.PickMode = false;
                                                list.FormShow();
                                                ShowCentredModal(c, list);
                                                return false;
                                            },
                                            {}},
                                       });

}  // namespace karmo
