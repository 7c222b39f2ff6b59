// The X-ray record and the patient's X-ray list as the case card and the patient card open them.
#include "clinical/windows.h"
#include "clinical/xray_book_window.h"
#include "clinical/xray_record_dialog.h"
#include "core/plugin/commands.h"
#include "core/plugin/openers.h"

namespace karmo {

KARMO_REGISTER_WINDOWS(Subsystem::Clinical, [](SubsystemWindows& w) {
    // A new record of the current case, offering what goes into the visit's record.
    w.add<Nothing, clinical::XraySummary>(clinical::XrayRecord, [](CommandContext& c, const Nothing&) {
        TfSkiagraf record(c, c.parent);
        record.IsNew = true;
        record.WithoutCase = false;
        record.OfferTransfer = true;
        const auto saved = record.run();
        if (!saved)
            return std::optional<clinical::XraySummary>();
        return std::optional<clinical::XraySummary>(clinical::XraySummary{record.TransferText, *saved});
    });
    w.add<clinical::XRayListRequest, clinical::XRayListResult>(
        clinical::XRayList, [](CommandContext& c, const clinical::XRayListRequest& request) {
            TfSkiagrafy list(c, c.parent);
            list.PatientId = request.patientId;
            list.CaseId = request.caseId;
            const bool copied = list.run();
            return std::optional<clinical::XRayListResult>(clinical::XRayListResult{copied});
        });
});

}  // namespace karmo
