// The examination result of the case card and the list of result templates of the main menu.
#include "core/base/session.h"
#include "core/plugin/openers.h"
#include "lab/result_dialog.h"
#include "lab/result_templates_form.h"
#include "lab/windows.h"

namespace karmo {

KARMO_REGISTER_WINDOWS(Subsystem::Lab, [](SubsystemWindows& w) {
    w.add(lab::ResultRecord,
          [](CommandContext& c, const lab::ResultRequest& r) -> std::optional<lab::StoredRow> {
              TfVysledek form(c.session, c.parent);
              form.IsNew = r.id == 0;
              form.RecordId = r.id;
              form.ProposedAt = r.at;
              if (!form.FormShow())
                  return std::nullopt;
              ShowCentredModal(c, form);
              if (!form.SavedId)
                  return std::nullopt;
              return lab::StoredRow{*form.SavedId};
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
