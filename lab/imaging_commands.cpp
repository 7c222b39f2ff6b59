// The imaging orders as the case card opens them: the PACS order and the worklist of the imaging system.
#include "lab/imaging_order_dialog.h"
#include "lab/imaging_worklist_dialog.h"
#include "lab/stored_row_commands.h"

namespace karmo {

KARMO_REGISTER_WINDOWS(Subsystem::Lab, [](SubsystemWindows& w) {
    w.add(lab::ImagingOrder,
          [](CommandContext& c, const lab::ImagingOrderRequest& r) -> std::optional<lab::StoredRow> {
              return EditStoredRow<TfJivex>(c, [&r](TfJivex& form) {
                  form.RequestId = r.id;
                  form.CaseIdent = r.caseIdent;
              });
          });
    w.add(lab::AgfaWorklist, [](CommandContext& c, const Nothing&) -> std::optional<Nothing> {
        TfAgfa form(c.session, c.parent);
        if (!form.FormShow())
            return std::nullopt;
        ShowCentredModal(c, form);
        return Nothing{};
    });
});

}  // namespace karmo
