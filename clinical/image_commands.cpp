// The record of an attached picture that the case card and the patient card open, and the main
// menu's list of the practice's pictures.
#include "clinical/image_record_dialog.h"
#include "clinical/image_records_list.h"
#include "clinical/windows.h"
#include "core/plugin/commands.h"
#include "core/plugin/openers.h"
#include "core/plugin/windows.h"

namespace karmo {

// The case card and the patient card reach the form through the window key and a request, so they
// need not know the dialog class.
KARMO_REGISTER_WINDOWS(Subsystem::Clinical, [](SubsystemWindows& w) {
    w.add(clinical::ImageRecord, [](CommandContext& c, const clinical::ImageRecordRequest& r) {
        // The result of the run goes straight back to the caller: the stored row's id after a
        // save, or nothing when the form was closed without one.
        return TfObrazek::run(c.session, c.parent, r);
    });
});

KARMO_REGISTER_OPENERS(Subsystem::Clinical, {
                                                {QStringLiteral("SeznamObrazku"),
                                                 QStringLiteral("TfObrazky"),
                                                 Opener::Life::PerUse,
                                                 {},
                                                 [](CommandContext& c) {
                                                     // The list is local to this one opening. It takes
                                                     // the session and the parent instead of the whole
                                                     // context, and its FormShow is called before the
                                                     // modal loop starts.
                                                     TfObrazky list(c.session, c.parent);
                                                     list.FormShow();
                                                     ShowCentredModal(c, list);
                                                     return false;
                                                 },
                                                 {}},
                                            });

}  // namespace karmo
