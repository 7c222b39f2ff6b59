// The request to a state veterinary laboratory and its printed sheet, as the case card opens them.
#include "lab/state_lab_request_dialog.h"
#include "lab/state_lab_request_report.h"
#include "lab/stored_row_commands.h"

namespace karmo {

KARMO_REGISTER_WINDOWS(Subsystem::Lab, [](SubsystemWindows& w) {
    w.add(lab::VetLabRequest,
          [](CommandContext& c, const lab::RequestEdit& r) -> std::optional<lab::StoredRow> {
              return EditStoredRow<TfVetLabVys>(c, [&r](TfVetLabVys& form) { form.RequestId = r.id; });
          });
    // The case card's print of a stored request carries no stamp: the sheet is signed and stamped by hand.
    w.add(lab::VetLabRequestPrint,
          [](CommandContext& c, const lab::PrintRequest& r) -> std::optional<Nothing> {
              return PreviewStoredPrint<StateLabRequestPrint>(c, StoredStateLabRequestPrint(c.session, r.id));
          });
});

}  // namespace karmo
