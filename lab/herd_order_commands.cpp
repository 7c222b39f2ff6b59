// The herd examination order and its printed order, as the case card opens them.
#include "lab/herd_order.h"
#include "lab/herd_order_dialog.h"
#include "lab/herd_order_report.h"
#include "lab/stored_row_commands.h"

namespace karmo {

KARMO_REGISTER_WINDOWS(Subsystem::Lab, [](SubsystemWindows& w) {
    w.add(lab::VetLabOrder,
          [](CommandContext& c, const lab::RequestEdit& r) -> std::optional<lab::StoredRow> {
              return EditStoredRow<TfObjVetVys>(c, [&r](TfObjVetVys& form) { form.RequestId = r.id; });
          });
    // The stored order keeps no sample list: its list page prints the numbered lines empty.
    w.add(lab::VetLabOrderPrint, [](CommandContext& c, const lab::PrintRequest& r) -> std::optional<Nothing> {
        return PreviewStoredPrint<HerdOrderPrint>(c, StoredHerdOrderPrint(c.session, r.id));
    });
});

}  // namespace karmo
