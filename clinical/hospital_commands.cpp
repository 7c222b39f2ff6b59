// The two lists of the ward, from the main menu's register: the hospitalised animals (Ctrl+H) and
// their weighings (Ctrl+M).
#include "clinical/hospital_list.h"
#include "clinical/weighing_list.h"
#include "core/plugin/openers.h"

namespace karmo {

// Each entry builds its window as a local object inside the lambda, so a list lives for one modal
// run and is built afresh at the next opening. The windows receive the context itself, which
// therefore has to outlive that run.
KARMO_REGISTER_OPENERS(Subsystem::Clinical, {
                                                {"miHospSeznam",
                                                 "TfHospital",
                                                 Opener::Life::PerUse,
                                                 {},
                                                 [](CommandContext& c) {
                                                     // TfHospital keeps a reference to `c` for its later
                                                     // actions, not a copy.
                                                     TfHospital list(c, c.parent);
                                                     // FormShow is a plain method that TfHospital does
                                                     // not call by itself. It hides or shows the
                                                     // admission button by the practice's setting, so it
                                                     // has to run before the modal loop starts.
                                                     list.FormShow();
                                                     ShowCentredModal(c, list);
                                                     return false;
                                                 },
                                                 {}},
                                                {"miVazeni",
                                                 "TfVazeni",
                                                 Opener::Life::PerUse,
                                                 {},
                                                 [](CommandContext& c) {
                                                     // The weighing list goes through the same three
                                                     // steps: build, FormShow, modal run.
                                                     TfVazeni list(c, c.parent);
                                                     list.FormShow();
                                                     ShowCentredModal(c, list);
                                                     return false;
                                                 },
                                                 {}},
                                            });

}  // namespace karmo
