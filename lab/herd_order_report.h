#pragma once

#include <QCoreApplication>
#include <QString>
#include <QStringList>

#include "core/report/report_model.h"
#include "lab/herd_order.h"

namespace karmo {

class Session;

// The examinations of the printed order's first column, top to bottom: bit n of `vysetreni0`.
const QStringList& HerdOrderExaminations();
// The biochemistry lines of its second column: bit n of `vysetreni1` (the four lines "- " with a
// free text are bits 20 to 23).
const QStringList& HerdOrderBiochemistry();

// The order "OBJEDNÁVKA VETERINÁRNÍHO VYŠETŘENÍ" (TfrepObjVetVys) on A4: page 1 the order sheet
// with its marks ("x" in a small box), the sending vet's registration number, the herd's stable
// and cadastral codes in boxes, the laboratory and its testing-laboratory number, the farm line
// and the ten free texts; page 2 the list of samples, 50 numbered lines. Into the pre-printed
// form only the values of page 1 print: no fixed text, line or box and no list page.
class HerdOrderPrint : public ReportForm {
    Q_DECLARE_TR_FUNCTIONS(karmo::TfrepObjVetVys)

  public:
    HerdOrderPrint(Session& session, HerdOrderPrintValues values);
    ReportDocument build(const ReportProgress& progress) override;

  private:
    Session& session_;
    HerdOrderPrintValues values_;
};

}  // namespace karmo
