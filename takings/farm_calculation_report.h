#pragma once

#include <QCoreApplication>
#include <QList>

#include "core/report/report_model.h"
#include "takings/farm_calculations.h"

namespace karmo {

class Session;

// "Kalkulace obratů na farmách": the herds of the current owner or of all farms, each with its
// visit sums of the period and the travel apart, with the totals per owner.
class TfrepChovyKal : public ReportForm {
    Q_DECLARE_TR_FUNCTIONS(karmo::TfrepChovyKal)

  public:
    TfrepChovyKal(Session& session, const FarmPeriod& period, QList<FarmCalculationHerd> herds)
        : session_(session), period_(period), herds_(std::move(herds)) {}
    bool AllFarms = false;
    ReportDocument build(const ReportProgress& progress) override;

  private:
    Session& session_;
    FarmPeriod period_;
    QList<FarmCalculationHerd> herds_;
};

}  // namespace karmo
