#pragma once

#include <QCoreApplication>

#include "core/report/report_model.h"
#include "lab/inhouse_lab.h"

namespace karmo {

// The printed sheet of the in-house laboratory, biochemistry (TfrepCKLB) or haematology
// (TfrepCKLH): one A4 page with the head of the request, the patient, the owner and the sample,
// a rule, and the sheet's fixed list of tests with a value field beside each. It serves as the
// printed request (values empty) and as the result. The values come filled (SheetPrintValues).
class InhouseSheetPrint : public ReportForm {
    Q_DECLARE_TR_FUNCTIONS(karmo::InhouseSheetPrint)

  public:
    explicit InhouseSheetPrint(SheetPrintValues values);
    ReportDocument build(const ReportProgress& progress) override;

    // "CKL - výsledek biochemického vyšetření" / "CKL - výsledek hematologického vyšetření".
    static QString title(InhouseSheet sheet);

  private:
    SheetPrintValues values_;
};

}  // namespace karmo
