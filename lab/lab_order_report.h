#pragma once

#include <QCoreApplication>
#include <QString>
#include <optional>

#include "core/report/report_model.h"
#include "lab/lab_order.h"

namespace karmo {

class Session;

// What the printed order sheet shows besides the practice, the owner and the animal.
struct LabOrderPrintValues {
    QString number;  // Lcislo
    QString date;    // Ldatum, "dd.mm.yyyy"
    int labId = 0;   // the addressed laboratory
    LabOrderMasks masks{0, 0, 0, 0, 0, 0};
    bool stamp = false;
};
// The stored order of that id as the case card prints it; nullopt when it could not be read
// (reported) or is gone (said).
std::optional<LabOrderPrintValues> StoredLabOrderPrint(Session& session, int id, bool stamp);

// The text a test's label prints: its caption after three blanks ("  Glukóza" after two); an
// ordered test has its second character replaced by "×".
QString LabOrderSheetLabel(const LabOrderTest& test, bool ordered);

// The order sheet "ŽÁDANKA NA LABORATORNÍ VYŠETŘENÍ" (TfLabFormular) on one A4 page: the
// laboratory addressed (empty when it is gone), the practice ordering, the owner and the animal,
// the whole sheet of tests in their framed groups with the ordered ones marked in bold, the date
// and the practice's stamp when asked and present.
class LabOrderSheetPrint : public ReportForm {
    Q_DECLARE_TR_FUNCTIONS(karmo::TfLabFormular)

  public:
    LabOrderSheetPrint(Session& session, LabOrderPrintValues values);
    ReportDocument build(const ReportProgress& progress) override;

  private:
    Session& session_;
    LabOrderPrintValues values_;
};

}  // namespace karmo
