#pragma once

#include <QCoreApplication>
#include <QDate>
#include <QStringList>

#include "core/report/report_model.h"
#include "takings/income_calculations.h"

// "Kniha příjmů" of the income per user: the visits of a period grouped by attending user
// (TfrepKalkulace, "Kalkulace návštěv") and the sales slips grouped by issuing user
// (TfrepKalkulace1, "Kalkulace příjmů z prodejek"), each with the group sums, the column totals
// and the per-user summary in a fixed-pitch font. They are given what they print already read, so
// that a report is shown only when everything in it could be read.
namespace karmo {

class Session;

// What both reports print: the period, the groups read and the per-user summary.
class IncomeReportForm : public ReportForm {
  protected:
    IncomeReportForm(const Session& session, const QDate& from, const QDate& to, IncomeList list,
                     QStringList summary)
        : session_(session), from_(from), to_(to), list_(std::move(list)), summary_(std::move(summary)) {}

    const Session& session_;
    QDate from_, to_;
    IncomeList list_;
    QStringList summary_;
};

class TfrepKalkulace : public IncomeReportForm {
    Q_DECLARE_TR_FUNCTIONS(karmo::TfrepKalkulace)

  public:
    // `summary` is printed after the totals unless OwnOnly is set.
    TfrepKalkulace(const Session& session, const QDate& from, const QDate& to, IncomeList list,
                   QStringList summary = {})
        : IncomeReportForm(session, from, to, std::move(list), std::move(summary)) {}
    // The list holds only the logged-in user's visits, and the summary of all users is left out.
    bool OwnOnly = false;
    ReportDocument build(const ReportProgress& progress) override;
};

class TfrepKalkulace1 : public IncomeReportForm {
    Q_DECLARE_TR_FUNCTIONS(karmo::TfrepKalkulace1)

  public:
    TfrepKalkulace1(const Session& session, const QDate& from, const QDate& to, IncomeList list,
                    QStringList summary)
        : IncomeReportForm(session, from, to, std::move(list), std::move(summary)) {}
    ReportDocument build(const ReportProgress& progress) override;
};

// The page footer of the takings reports: the imprint and "Strana:" with the page number.
ReportBand TakingsImprintFooter(const QString& imprint, double width);

}  // namespace karmo
