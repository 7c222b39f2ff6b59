// The structured laboratory order and its printed sheet, as the case card opens them.
#include "core/base/session.h"
#include "core/plugin/openers.h"
#include "core/report/preview_form.h"
#include "lab/lab_order_dialog.h"
#include "lab/lab_order_report.h"
#include "lab/windows.h"

namespace karmo {

KARMO_REGISTER_WINDOWS(Subsystem::Lab, [](SubsystemWindows& w) {
    w.add(lab::LabOrder, [](CommandContext& c, const lab::RequestEdit& r) -> std::optional<lab::StoredRow> {
        TfLaborator form(c.session, c.parent);
        form.RequestId = r.id;
        if (!form.FormShow())
            return std::nullopt;
        ShowCentredModal(c, form);
        if (!form.SavedId)
            return std::nullopt;
        return lab::StoredRow{*form.SavedId};
    });
    w.add(lab::LabOrderPrint, [](CommandContext& c, const lab::PrintRequest& r) -> std::optional<Nothing> {
        auto values = StoredLabOrderPrint(c.session, r.id, r.stamp);
        if (!values)
            return std::nullopt;
        LabOrderSheetPrint print(c.session, std::move(*values));
        PreviewReport(c.session, print);
        return Nothing{};
    });
});

}  // namespace karmo
