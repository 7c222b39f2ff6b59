// The requests to the practice's own laboratory and their printed sheets, as the case card opens
// them.
#include "core/base/session.h"
#include "core/plugin/openers.h"
#include "core/report/preview_form.h"
#include "lab/inhouse_lab.h"
#include "lab/inhouse_sheet_report.h"
#include "lab/joplabo_dialog.h"
#include "lab/windows.h"

namespace karmo {

namespace {

std::optional<Nothing> printSheet(CommandContext& c, const lab::PrintRequest& r) {
    // The sheets carry no stamp of the practice: the laboratory's sheet is its own.
    auto values = StoredRequestSheetPrint(c.session, r.id);
    if (!values)
        return std::nullopt;
    InhouseSheetPrint print(std::move(*values));
    PreviewReport(c.session, print);
    return Nothing{};
}

}  // namespace

KARMO_REGISTER_WINDOWS(Subsystem::Lab, [](SubsystemWindows& w) {
    w.add(lab::JoplaboRequest, [](CommandContext& c, const lab::RequestEdit& r) -> std::optional<lab::StoredRow> {
        TfJoplabo form(c.session, c.parent);
        form.RequestId = r.id;
        if (!form.FormShow())
            return std::nullopt;
        ShowCentredModal(c, form);
        if (!form.SavedId)
            return std::nullopt;
        return lab::StoredRow{*form.SavedId};
    });
    w.add(lab::CklbPrint, printSheet);
    w.add(lab::CklhPrint, printSheet);
});

}  // namespace karmo
