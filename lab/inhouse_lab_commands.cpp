// The requests to the practice's own laboratory and their printed sheets, as the case card opens
// them.
#include "lab/inhouse_lab.h"
#include "lab/inhouse_sheet_report.h"
#include "lab/joplabo_dialog.h"
#include "lab/stored_row_commands.h"

namespace karmo {

namespace {

std::optional<Nothing> printSheet(CommandContext& c, const lab::PrintRequest& r) {
    // The sheets carry no stamp of the practice: the laboratory's sheet is its own.
    return PreviewStoredPrint<InhouseSheetPrint>(c, StoredRequestSheetPrint(c.session, r.id));
}

}  // namespace

KARMO_REGISTER_WINDOWS(Subsystem::Lab, [](SubsystemWindows& w) {
    w.add(lab::JoplaboRequest,
          [](CommandContext& c, const lab::RequestEdit& r) -> std::optional<lab::StoredRow> {
              return EditStoredRow<TfJoplabo>(c, [&r](TfJoplabo& form) { form.RequestId = r.id; });
          });
    w.add(lab::CklbPrint, printSheet);
    w.add(lab::CklhPrint, printSheet);
});

}  // namespace karmo
