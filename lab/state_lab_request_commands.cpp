// The request to a state veterinary laboratory and its printed sheet, as the case card opens them.
#include "core/base/session.h"
#include "core/plugin/openers.h"
#include "core/report/preview_form.h"
#include "lab/state_lab_request_dialog.h"
#include "lab/state_lab_request_report.h"
#include "lab/windows.h"

namespace karmo {

KARMO_REGISTER_WINDOWS(Subsystem::Lab, [](SubsystemWindows& w) {
    w.add(lab::VetLabRequest, [](CommandContext& c, const lab::RequestEdit& r) -> std::optional<lab::StoredRow> {
        TfVetLabVys form(c.session, c.parent);
        form.RequestId = r.id;
        if (!form.FormShow())
            return std::nullopt;
        ShowCentredModal(c, form);
        if (!form.SavedId)
            return std::nullopt;
        return lab::StoredRow{*form.SavedId};
    });
    // The case card's print of a stored request carries no stamp: the sheet is signed and stamped by hand.
    w.add(lab::VetLabRequestPrint, [](CommandContext& c, const lab::PrintRequest& r) -> std::optional<Nothing> {
        auto values = StoredStateLabRequestPrint(c.session, r.id);
        if (!values)
            return std::nullopt;
        StateLabRequestPrint print(c.session, std::move(*values));
        PreviewReport(c.session, print);
        return Nothing{};
    });
});

}  // namespace karmo
