#pragma once

#include <QCoreApplication>
#include <QDate>
#include <QString>
#include <optional>

#include "core/report/report_model.h"
#include "core/routines/numbering.h"

namespace karmo {

class Session;

// The state-order work statement "Státní zakázka": the practice confirms to the paying veterinary
// administration the work done on a herd case over a period. One band per visit of the case in the
// period (first day from 00:00, last day up to 23:59:59) with its worker, who pays, the services,
// drugs and materials with their amounts including VAT and the record text; then the totals of the
// lines the state pays. Visits paid by the breeder show only the amounts including VAT and count
// in no total. The breeder and the herd are the session's current owner and patient; the VAT
// rates that split the state's lines are those of `regime`, the regime of the period.
class TfrepStZakazka : public ReportForm {
    Q_DECLARE_TR_FUNCTIONS(karmo::TfrepStZakazka)

  public:
    TfrepStZakazka(Session& session, int caseId, const QDate& from, const QDate& to, const VatRegime& regime);

    // The laid-out statement; nullopt when one of its statements failed (reported), so that no
    // page with missing rows or partial sums is ever shown.
    std::optional<ReportDocument> document(const ReportProgress& progress = {});
    // The statement, or no page at all after a failure.
    ReportDocument build(const ReportProgress& progress) override;

  private:
    Session& session_;
    int caseId_;
    QDate from_;
    QDate to_;
    VatRegime regime_;
};

}  // namespace karmo
