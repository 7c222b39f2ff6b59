// The herd examination order and its printed order, as the case card opens them.
#include "core/base/session.h"
#include "core/plugin/openers.h"
#include "core/report/preview_form.h"
#include "lab/herd_order.h"
#include "lab/herd_order_dialog.h"
#include "lab/herd_order_report.h"
#include "lab/windows.h"

namespace karmo {

KARMO_REGISTER_WINDOWS(Subsystem::Lab, [](SubsystemWindows& w) {
    w.add(lab::VetLabOrder, [](CommandContext& c, const lab::RequestEdit& r) -> std::optional<lab::StoredRow> {
        TfObjVetVys form(c.session, c.parent);
        form.RequestId = r.id;
        if (!form.FormShow())
            return std::nullopt;
        ShowCentredModal(c, form);
        if (!form.SavedId)
            return std::nullopt;
        return lab::StoredRow{*form.SavedId};
    });
    // The stored order keeps no sample list: its list page prints the numbered lines empty.
    w.add(lab::VetLabOrderPrint, [](CommandContext& c, const lab::PrintRequest& r) -> std::optional<Nothing> {
        auto values = StoredHerdOrderPrint(c.session, r.id);
        if (!values)
            return std::nullopt;
        HerdOrderPrint print(c.session, std::move(*values));
        PreviewReport(c.session, print);
        return Nothing{};
    });
});

}  // namespace karmo
