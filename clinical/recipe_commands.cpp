// The compounded-medicine recipes: the code list of the main menu and the picker of the case card.
#include "clinical/recipe_window.h"
#include "clinical/windows.h"
#include "core/base/interaction.h"
#include "core/base/session.h"
#include "core/plugin/commands.h"

namespace karmo {

KARMO_REGISTER_COMMANDS(Subsystem::Clinical, [](SubsystemCommands& r) {
    r.add("CiselnikMagistraliter", [](CommandContext& c) {
        TfMagistraliter form(c.session, c.parent);
        form.PickMode = false;
        form.FormShow();
        c.session.ui.runModal(form);
    });
});

KARMO_REGISTER_WINDOWS(Subsystem::Clinical, [](SubsystemWindows& w) {
    w.add(clinical::CompoundedMedicines,
          [](CommandContext& c, const clinical::CompoundedMedicinesRequest& r) {
              // The line goes onto the visit the case card shows, which is the program's current one.
              if (r.visitId <= 0 || r.visitId != c.session.CurrentVisitId)
                  return std::optional<clinical::CompoundedMedicinesResult>();
              TfMagistraliter form(c.session, c.parent);
              form.PickMode = true;
              form.FormShow();
              c.session.ui.runModal(form);
              return std::optional<clinical::CompoundedMedicinesResult>({.booked = form.booked()});
          });
});

}  // namespace karmo
