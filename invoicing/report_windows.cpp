// The printed confirmations and notes that other windows open: each is put together first and
// previewed only when it could be read, so that a failed statement never shows a partial page.
#include <memory>

#include "core/base/interaction.h"
#include "core/base/session.h"
#include "core/plugin/commands.h"
#include "core/plugin/windows.h"
#include "core/report/preview_form.h"
#include "core/routines/numbering.h"
#include "invoicing/delivery_note_sources.h"
#include "invoicing/state_order_statement.h"
#include "invoicing/windows.h"

namespace karmo {

namespace {

// Shows a laid-out report in the preview window until the window is closed; its printer dialog
// proposes `copies`.
void rwPreview(CommandContext& c, ReportDocument document, int copies) {
    TPrevForm form(c.session, c.parent);
    form.setCopies(copies);
    form.setDocument(std::move(document));
    c.session.ui.runModal(form);
}

std::optional<Nothing> rwStateOrderStatement(CommandContext& c,
                                             const invoicing::StateOrderStatementRequest& r) {
    // The state's lines are split by the rates of the period's own VAT regime.
    const auto regime = ReadAccountingAgenda(c.session, r.from.toString(QStringLiteral("dd.MM.yyyy")),
                                             r.to.toString(QStringLiteral("dd.MM.yyyy")));
    if (!regime)
        return std::nullopt;
    TfrepStZakazka statement(c.session, r.caseId, r.from, r.to, *regime);
    auto document = statement.document();
    if (!document)
        return std::nullopt;
    rwPreview(c, std::move(*document), 1);
    return Nothing{};
}

std::optional<invoicing::DeliveryNotesResult> rwDeliveryNotes(CommandContext& c,
                                                              const invoicing::DeliveryNotesRequest& r) {
    // The layout follows the practice's registration as a VAT payer.
    std::unique_ptr<DeliveryNoteReport> notes;
    if (c.session.CurrentUser.PracticeVatPayer)
        notes = std::make_unique<TfrepDodaciListy>(c.session, r);
    else
        notes = std::make_unique<TfrepDodListy>(c.session, r);
    auto document = notes->document();
    if (!document)
        return std::nullopt;
    rwPreview(c, std::move(*document), r.copies);
    return invoicing::DeliveryNotesResult{notes->printed()};
}

}  // namespace

KARMO_REGISTER_WINDOWS(Subsystem::Invoicing, [](SubsystemWindows& w) {
    w.add(invoicing::StateOrderStatement, rwStateOrderStatement);
    w.add(invoicing::VisitDeliveryNotes, rwDeliveryNotes);
});

}  // namespace karmo
