// The presets of a new visit's record headings, from the main menu.
#include "clinical/record_presets_form.h"
#include "core/plugin/openers.h"

namespace karmo {

// Ties LekZaznam to a TfParZaznamu window with the PerUse life. ShowPerUse gets the command's
// context and a step that runs FormShow, which fills the check boxes from the session's presets;
// without that step they would show the form's defaults.
KARMO_REGISTER_OPENERS(Subsystem::Clinical, {
                                                {"LekZaznam",
                                                 "TfParZaznamu",
                                                 Opener::Life::PerUse,
                                                 {},
                                                 [](CommandContext& c) {
                                                     return ShowPerUse<TfParZaznamu>(
                                                         c, [](TfParZaznamu& form) { form.FormShow(); });
                                                 },
                                                 {}},
                                            });

}  // namespace karmo
