#pragma once

#include <QCoreApplication>
#include <QString>

#include "core/report/report_model.h"
#include "invoicing/invoice_draft.h"

// The payment assessment "Platební výměr za veterinární činnost": the composed document on a
// pre-ruled form headed "PODKLAD PRO FAKTURACI", its amounts by kind (procedures, drugs and
// material, stabling, travel) with the totals, for the practice's employee and the owner to sign.
// One landscape A4 sheet carries the form twice: the owner's original at the left, the practice's
// copy at the right, with the same values. It prints the draft as composed and writes nothing.
namespace karmo {

class Session;

// The line totals of the draft's grid rows (as the grid shows them, to the cent) by their kind
// letter: "U" procedures, "L" and "M" drugs and material, "H" stabling, "C" travel.
struct AssessmentKindSums {
    double procedures = 0;
    double drugsAndMaterial = 0;
    double stabling = 0;
    double travel = 0;
};
AssessmentKindSums AssessmentKindSumsOf(const InvoiceDraft& draft);

// The form of the draft. `deliveryNote` is the number of the visit's delivery note, printed under
// "Série, číslo" on a one-visit document; a document of several visits prints no number and the
// period from its first to its last visit instead. From the session it takes the practice, the
// owner's VAT id, the patient and the logged-in user.
class TfrepPlatak : public ReportForm {
    Q_DECLARE_TR_FUNCTIONS(karmo::TfrepPlatak)

  public:
    TfrepPlatak(const Session& session, InvoiceDraft draft, QString deliveryNote);

    ReportDocument build(const ReportProgress& progress = {}) override;

  private:
    // One half of the sheet, `x` millimetres from the left margin, `width` wide.
    void addHalf(ReportBand& band, double x, double width, const QString& caption) const;

    const Session& session_;
    const InvoiceDraft draft_;
    const QString deliveryNote_;
};

}  // namespace karmo
