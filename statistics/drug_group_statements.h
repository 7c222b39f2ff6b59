#pragma once

#include <QCoreApplication>
#include <QString>

#include "core/report/report_model.h"
#include "statistics/prints_menu.h"

// The statements of the drugs given at visits by drug group: what each group cost in a period,
// and the applications of one group to every animal or to the animal of the card index.
namespace karmo {

class Session;

// The statements of the reports (also run alone by the benchmarks).
Sql DrugConsumptionStatement(const ListPeriod& period);
Sql DrugGroupApplicationsStatement(const ListPeriod& period, int group);
Sql DrugGroupPatientStatement(const ListPeriod& period, int group, int ownerId, int patientId);

// "Spotřeba léků dle skupin": the sum of the drug lines of the period per group, billed or not;
// lines of no group form a row with an empty name.
class TfrepSkupLeku : public ReportForm {
    Q_DECLARE_TR_FUNCTIONS(karmo::TfrepSkupLeku)

  public:
    TfrepSkupLeku(Session& session, const ListPeriod& period) : session_(session), period_(period) {}
    ReportDocument build(const ReportProgress& progress) override;

  private:
    Session& session_;
    ListPeriod period_;
};

// A report of the drug lines of one group in the period.
class DrugGroupReportForm : public ReportForm {
  public:
    DrugGroupReportForm(Session& session, const ListPeriod& period) : session_(session), period_(period) {}
    int GroupNo = 0;
    QString GroupName;

  protected:
    Session& session_;
    ListPeriod period_;
};

// "Seznam aplikací léčiv skupiny ...": the drug lines of one group in the period with the owner
// and the animal, by drug name and date, numbered from 1.
class TfrepSkupLekuD : public DrugGroupReportForm {
    Q_DECLARE_TR_FUNCTIONS(karmo::TfrepSkupLekuD)

  public:
    using DrugGroupReportForm::DrugGroupReportForm;
    ReportDocument build(const ReportProgress& progress) override;
};

// The same for the owner and the animal selected in the card index, with the batch and quantity.
class TfrepSkupLekuP : public DrugGroupReportForm {
    Q_DECLARE_TR_FUNCTIONS(karmo::TfrepSkupLekuP)

  public:
    using DrugGroupReportForm::DrugGroupReportForm;
    ReportDocument build(const ReportProgress& progress) override;
};

}  // namespace karmo
