// The measured values of a case, opened from the case card.
#include "clinical/measured_values_window.h"
#include "clinical/windows.h"
#include "core/base/interaction.h"
#include "core/base/session.h"
#include "core/plugin/commands.h"

namespace karmo {

KARMO_REGISTER_WINDOWS(Subsystem::Clinical, [](SubsystemWindows& w) {
    w.add(clinical::MeasuredValues, [](CommandContext& c, const clinical::MeasuredValuesRequest& r) {
        TfNumHodnoty form(c.session, c.parent);
        form.TemplateFile = r.templatePath;
        form.FormShow();
        c.session.ui.runModal(form);
        return std::optional<Nothing>(Nothing{});
    });
});

}  // namespace karmo
