/*
 * Builds a report as a local object and hands it to PreviewSalesReport, which shows it in a modal
 * preview form. The form gets only a pointer to the report, so the report has to live until
 * runModal returns, as it does here.
 */
#include "sales/report_previews.h"

#include "core/base/interaction.h"
#include "core/base/session.h"
#include "core/report/preview_form.h"
#include "sales/delivery_note_overviews.h"
#include "sales/delivery_note_prints.h"
#include "sales/document_list_print.h"
#include "sales/item_breakdown.h"

namespace karmo {

// The report and the number of copies must be set before runModal, which returns only when the
// preview is closed.
void PreviewSalesReport(Session& session, QWidget* parent, ReportForm& report, int copies, bool longReport) {
    TPrevForm form(session, parent);
    form.setReport(&report, longReport);
    form.setCopies(copies);
    session.ui.runModal(form);
}

// Only here does the number of copies come from the request; the other previews propose one.
void PreviewDeliveryNotes(Session& session, QWidget* parent, const sales::DeliveryNotePrintRequest& request) {
    DeliveryNoteReprint report(session, request);
    PreviewSalesReport(session, parent, report, request.copies);
}

void PreviewDailyDeliveryNotes(Session& session, QWidget* parent, const QDate& from, const QDate& to) {
    TfrepDodaky0 report(session, from, to);
    PreviewSalesReport(session, parent, report, 1, true);
}

void PreviewDocumentDeliveryNotes(Session& session, QWidget* parent, const QString& docNumber) {
    TfrepDodaky1 report(session, docNumber);
    PreviewSalesReport(session, parent, report, 1, true);
}

void PreviewItemBreakdown(Session& session, QWidget* parent, const sales::ItemBreakdownRequest& request) {
    TfrepKalkulaceF report(session);
    // The document and the grouping are plain fields, so they are filled in before the preview
    // starts reading the report.
    report.DocNumber = request.docNumber;
    report.ByHerdAnimal = request.byHerdAnimal;
    PreviewSalesReport(session, parent, report);
}

void PreviewDocumentList(Session& session, QWidget* parent, const QDate& from, const QDate& to) {
    // The status bar shows while the list is read, without a gauge of its own.
    TfrepDokladyS report(session, from, to);
    PreviewSalesReport(session, parent, report, 1, true);
}

}  // namespace karmo
