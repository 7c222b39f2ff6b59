// The corrections of booked lines the case card opens on a line of its visit; it rereads the
// visit's lines and totals itself when the line was corrected.
#include "core/plugin/commands.h"
#include "items/correction_form.h"
#include "items/windows.h"

namespace karmo {

KARMO_REGISTER_WINDOWS(Subsystem::Items, [](SubsystemWindows& w) {
    w.add<items::LineCorrectionRequest, items::LineCorrectionResult>(
        items::DrugCorrection, [](CommandContext& c, const items::LineCorrectionRequest& r) {
            return OpenLineCorrection(c, CorrectedLineKind::Drug, r);
        });
    w.add<items::LineCorrectionRequest, items::LineCorrectionResult>(
        items::MaterialCorrection, [](CommandContext& c, const items::LineCorrectionRequest& r) {
            return OpenLineCorrection(c, CorrectedLineKind::Material, r);
        });
    w.add<items::LineCorrectionRequest, items::LineCorrectionResult>(
        items::ServiceCorrection, [](CommandContext& c, const items::LineCorrectionRequest& r) {
            return OpenLineCorrection(c, CorrectedLineKind::Service, r);
        });
});

}  // namespace karmo
