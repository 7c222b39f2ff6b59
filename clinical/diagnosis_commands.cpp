// The diagnosis list: kept up to date from the main menu, and the picker of other windows.
#include "clinical/diagnosis_list.h"
#include "clinical/windows.h"
#include "core/plugin/commands.h"
#include "core/plugin/openers.h"

namespace karmo {

// Makes the diagnosis list available in two ways: an opener for maintaining it, and a window
// request that returns the name of a picked diagnosis. Both create the window for a single use,
// set PickMode, prepare it with FormShow and then show it modally, in that order.
KARMO_REGISTER_OPENERS(Subsystem::Clinical, {
                                                {"CiselnikDiagnoz",
                                                 "TfCisDG",
                                                 Opener::Life::PerUse,
                                                 {},
                                                 [](CommandContext& c) {
                                                     TfCisDG list(c.session, c.parent);
                                                     list.PickMode = false;
                                                     list.FormShow();
                                                     ShowCentredModal(c, list);
                                                     return false;
                                                 },
                                                 {}},
                                            });

KARMO_REGISTER_WINDOWS(Subsystem::Clinical, [](SubsystemWindows& w) {
    w.add<clinical::DiagnosisPickRequest, clinical::DiagnosisPickResult>(
        clinical::DiagnosisPick, [](CommandContext& c, const clinical::DiagnosisPickRequest& request) {
            TfCisDG list(c.session, c.parent);
            list.PickMode = true;
            // The caller's current name is passed on so that the list can start on that diagnosis.
            list.FormShow(request.current);
            ShowCentredModal(c, list);
            // An empty result tells the caller that nothing was picked. The test uses picked() and
            // not the Picked field, which is set only by run() and so stays false here.
            if (!list.picked())
                return std::optional<clinical::DiagnosisPickResult>();
            return std::optional<clinical::DiagnosisPickResult>(
                clinical::DiagnosisPickResult{list.pickedName()});
        });
});

}  // namespace karmo
