// The main menu's item of the text templates and the main window's notes button.
#include "core/notes/notes_form.h"
#include "core/plugin/openers.h"
#include "core/plugin/panels.h"

namespace karmo {

KARMO_REGISTER_OPENERS(Subsystem::Core, {{"SablonyTextu",
                                          "TfNotes",
                                          Opener::Life::PerUse,
                                          {},
                                          [](CommandContext& c) {
                                              // The form runs modally, so this call returns only
                                              // after it has been closed.
                                              OpenTextTemplates(c.session, c.parent);
                                              return false;
                                          },
                                          {}}});

// QT_TRANSLATE_NOOP only marks the caption for translation in the context karmo::Tfmain and leaves
// the string itself as it is. If the text is changed, its translations need a new entry.
KARMO_REGISTER_EXTENSION({Subsystem::Core, ExtensionPlace::TopBar, "NotesBtn",
                          QT_TRANSLATE_NOOP("karmo::Tfmain", "Notes"),
                          [](CommandContext& c) { OpenPracticeNotes(c.session, c.parent); }});

}  // namespace karmo
