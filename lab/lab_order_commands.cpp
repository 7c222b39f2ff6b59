// The structured laboratory order and its printed sheet, as the case card opens them.
#include "lab/lab_order_dialog.h"
#include "lab/lab_order_report.h"
#include "lab/stored_row_commands.h"

namespace karmo {

KARMO_REGISTER_WINDOWS(Subsystem::Lab, [](SubsystemWindows& w) {
    w.add(lab::LabOrder, [](CommandContext& c, const lab::RequestEdit& r) -> std::optional<lab::StoredRow> {
        return EditStoredRow<TfLaborator>(c, [&r](TfLaborator& form) { form.RequestId = r.id; });
    });
    w.add(lab::LabOrderPrint, [](CommandContext& c, const lab::PrintRequest& r) -> std::optional<Nothing> {
        return PreviewStoredPrint<LabOrderSheetPrint>(c, StoredLabOrderPrint(c.session, r.id, r.stamp));
    });
});

}  // namespace karmo
