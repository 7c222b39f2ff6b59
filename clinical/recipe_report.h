#pragma once

#include <QCoreApplication>
#include <QString>

#include "core/report/report_model.h"

namespace karmo {

class Session;

// The prescription form of a compounded recipe (TfrepMagistraliter): the practice's stamp box
// with the breeder and the animal, the recipe after "RP." and the dosage after "D.S.", on the
// paper of the workstation's card layout.
class RecipeReport : public ReportForm {
    Q_DECLARE_TR_FUNCTIONS(karmo::TfrepMagistraliter)

  public:
    RecipeReport(Session& session, QString recipe, QString dosage);
    ReportDocument build(const ReportProgress& progress) override;

  private:
    Session& session_;
    QString recipe_;
    QString dosage_;
};

}  // namespace karmo
