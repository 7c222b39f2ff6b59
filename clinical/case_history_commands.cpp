// The case history the case card prints from its documentation menu.
#include "clinical/case_history_report.h"
#include "clinical/windows.h"
#include "core/base/session.h"
#include "core/plugin/commands.h"
#include "core/report/preview_form.h"

namespace karmo {

KARMO_REGISTER_WINDOWS(Subsystem::Clinical, [](SubsystemWindows& w) {
    w.add(clinical::CaseHistoryPrint, [](CommandContext& c, const Nothing&) -> std::optional<Nothing> {
        CaseHistoryReport report(c.session);
        PreviewReport(c.session, report, true);
        return Nothing{};
    });
});

}  // namespace karmo
