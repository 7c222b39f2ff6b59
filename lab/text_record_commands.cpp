// The medical reports and free-text requests of the case card, their prints and the printed
// microbiology request.
#include "core/base/session.h"
#include "core/plugin/openers.h"
#include "core/report/preview_form.h"
#include "lab/text_prints_report.h"
#include "lab/text_record_dialog.h"
#include "lab/windows.h"

namespace karmo {

KARMO_REGISTER_WINDOWS(Subsystem::Lab, [](SubsystemWindows& w) {
    w.add(lab::TextRecord,
          [](CommandContext& c, const lab::TextRecordRequest& r) -> std::optional<lab::StoredRow> {
              TfTextZpravy form(c.session, c.parent);
              form.TextKind = r.kind;
              form.EditMode = r.id == 0 ? TfTextZpravy::Mode::Novy : TfTextZpravy::Mode::Oprava;
              form.RecordId = r.id;
              if (!form.FormShow())
                  return std::nullopt;
              ShowCentredModal(c, form);
              if (!form.SavedId)
                  return std::nullopt;
              return lab::StoredRow{*form.SavedId};
          });
    w.add(lab::ReportPrint, [](CommandContext& c, const lab::PrintRequest& r) -> std::optional<Nothing> {
        auto values = StoredReportPrint(c.session, r.id, r.stamp);
        if (!values)
            return std::nullopt;
        MedicalReportPrint print(c.session, std::move(*values));
        PreviewReport(c.session, print);
        return Nothing{};
    });
    w.add(lab::TextRequestPrint, [](CommandContext& c, const lab::PrintRequest& r) -> std::optional<Nothing> {
        auto values = StoredRequestPrint(c.session, r.id, r.stamp);
        if (!values)
            return std::nullopt;
        TextRequestPrint print(c.session, std::move(*values));
        PreviewReport(c.session, print);
        return Nothing{};
    });
    w.add(lab::MicrobiologyRequest, [](CommandContext& c, const Nothing&) -> std::optional<Nothing> {
        MicrobiologyRequestPrint print(c.session);
        PreviewReport(c.session, print);
        return Nothing{};
    });
});

}  // namespace karmo
