// The main menu's item of the text templates.
#include "core/notes/notes_form.h"
#include "core/plugin/openers.h"

namespace karmo {

KARMO_REGISTER_OPENERS(Subsystem::Core, {{"SablonyTextu",
                                          "TfNotes",
                                          Opener::Life::PerUse,
                                          {},
                                          [](CommandContext& c) {
                                              OpenTextTemplates(c.session, c.parent);
                                              return false;
                                          },
                                          {}}});

}  // namespace karmo
