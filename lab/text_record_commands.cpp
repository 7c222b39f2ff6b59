// The medical reports and free-text requests of the case card, their prints and the printed
// microbiology request.
#include "lab/stored_row_commands.h"
#include "lab/text_prints_report.h"
#include "lab/text_record_dialog.h"

namespace karmo {

KARMO_REGISTER_WINDOWS(Subsystem::Lab, [](SubsystemWindows& w) {
    w.add(lab::TextRecord,
          [](CommandContext& c, const lab::TextRecordRequest& r) -> std::optional<lab::StoredRow> {
              // The setup runs on the form before it is shown, because FormShow chooses its fields
              // and what it loads from these three members.
              return EditStoredRow<TfTextZpravy>(c, [&r](TfTextZpravy& form) {
                  form.TextKind = r.kind;
                  // Id 0 stands for a document not yet stored: 0 opens an empty form, while 57
                  // opens row 57 for editing.
                  form.EditMode = r.id == 0 ? TfTextZpravy::Mode::Novy : TfTextZpravy::Mode::Oprava;
                  form.RecordId = r.id;
              });
          });
    w.add(lab::ReportPrint, [](CommandContext& c, const lab::PrintRequest& r) -> std::optional<Nothing> {
        return PreviewStoredPrint<MedicalReportPrint>(c, StoredReportPrint(c.session, r.id, r.stamp));
    });
    w.add(lab::TextRequestPrint, [](CommandContext& c, const lab::PrintRequest& r) -> std::optional<Nothing> {
        return PreviewStoredPrint<TextRequestPrint>(c, StoredRequestPrint(c.session, r.id, r.stamp));
    });
    // Needs no id, since the form is filled from the session alone. With no row that could be
    // missing, it returns a result in every case.
    w.add(lab::MicrobiologyRequest, [](CommandContext& c, const Nothing&) -> std::optional<Nothing> {
        MicrobiologyRequestPrint print(c.session);
        PreviewReport(c.session, print);
        return Nothing{};
    });
});

}  // namespace karmo
