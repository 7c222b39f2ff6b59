// The examination result of the case card and the list of result templates of the main menu.
#include "lab/result_dialog.h"
#include "lab/result_templates_form.h"
#include "lab/stored_row_commands.h"

namespace karmo {

// Connects the result form and the template list to the rest of the program by registering a
// function for each. Both build their form for a single use and show it modally, so nothing of the
// form outlives the call.
KARMO_REGISTER_WINDOWS(Subsystem::Lab, [](SubsystemWindows& w) {
    w.add(lab::ResultRecord,
          [](CommandContext& c, const lab::ResultRequest& r) -> std::optional<lab::StoredRow> {
              // An id of 0 asks for a new result dated `r.at`; an id of 17 edits row 17, and
              // `r.at` is then not used. The lambda holds `r` by reference and must not be kept
              // beyond this call.
              return EditStoredRow<TfVysledek>(c, [&r](TfVysledek& form) {
                  form.IsNew = r.id == 0;
                  form.RecordId = r.id;
                  form.ProposedAt = r.at;
              });
          });
});

KARMO_REGISTER_OPENERS(Subsystem::Lab, {
                                           {"CiselnikVysledku",
                                            "TfLabSablony",
                                            Opener::Life::PerUse,
                                            {},
                                            [](CommandContext& c) {
                                                TfLabSablony list(c.session, c.parent);
                                                list.FormShow();
                                                ShowCentredModal(c, list);
                                                return false;
                                            },
                                            {}},
                                       });

}  // namespace karmo
