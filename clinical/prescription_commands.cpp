// The prescription of the visit's drugs, printed from the case card.
#include "clinical/prescription_report.h"
#include "clinical/windows.h"
#include "core/base/interaction.h"
#include "core/base/session.h"
#include "core/base/texts.h"
#include "core/plugin/commands.h"
#include "core/report/preview_form.h"

namespace karmo {

KARMO_REGISTER_WINDOWS(Subsystem::Clinical, [](SubsystemWindows& w) {
    w.add(clinical::Prescription, [](CommandContext& c, const clinical::PrescriptionRequest& r) {
        // The drugs are read here only to decide whether there is something to print; the report
        // gets the visit id and reads them again when it is built.
        const auto drugs = ReadPrescribedDrugs(c.session, r.visitId);
        if (!drugs)
            return std::optional<Nothing>();
        // An empty list gets a message here, a failed read above does not; both return nullopt, so
        // a value comes back only after the preview call.
        if (drugs->isEmpty()) {
            c.session.ui.message(
                Severity::Information,
                QCoreApplication::translate("karmo::TfRecept", "Neni vytvořen žádný recept."));
            return std::optional<Nothing>();
        }
        PrescriptionReport report(c.session, r.visitId, r.stamp);
        PreviewReport(c.session, report);
        return std::optional<Nothing>(Nothing{});
    });
});

}  // namespace karmo
