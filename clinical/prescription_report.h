#pragma once

#include <QCoreApplication>
#include <QList>
#include <QString>
#include <optional>

#include "core/report/report_model.h"

namespace karmo {

class Session;

// A drug of the visit marked for prescription (leky.recept "A").
struct PrescribedDrug {
    QString name;
    double count = 0;
    QString dosage;
};

// The prescription drugs of the visit in the order they were booked; nullopt when the statement
// failed (reported).
std::optional<QList<PrescribedDrug>> ReadPrescribedDrugs(Session& session, int visitId);

// The prescription the owner takes to the pharmacy (TfRecept): two drug lines a sheet, each
// with its name, the packages in Roman numerals with the Latin word and the dosage, under the
// practice's stamp box; the stamp picture at the signature when `stamp` is set. The paper follows
// the workstation's card layout.
class PrescriptionReport : public ReportForm {
    Q_DECLARE_TR_FUNCTIONS(karmo::TfRecept)

  public:
    PrescriptionReport(Session& session, int visitId, bool stamp);
    ReportDocument build(const ReportProgress& progress) override;

  private:
    Session& session_;
    int visitId_;
    bool stamp_;
};

}  // namespace karmo
