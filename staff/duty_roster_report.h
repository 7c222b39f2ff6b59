#pragma once

#include <QCoreApplication>
#include <QDate>
#include <QString>

#include "core/report/report_model.h"

namespace karmo {

class Session;

// The month of one staff member "Služby na měsíc …" (A4 portrait): a line for every day of the
// month with the duty's bars on the 24-hour scale and its length, weekends in red, then the
// month's hours and the wage estimate at the user's percentage.
class TfRepSluzba : public ReportForm {
    Q_DECLARE_TR_FUNCTIONS(karmo::TfRepSluzba)

  public:
    // `lastDay`: the last day of the month; `percent`: the user's wage percentage as the roster
    // shows it (empty counts as 100).
    TfRepSluzba(Session& session, const QDate& lastDay, int userId, const QString& userName,
                const QString& percent);

    ReportDocument build(const ReportProgress& progress = {}) override;

  private:
    Session& session_;
    QDate lastDay_;
    int userId_;
    QString userName_;
    QString percent_;
};

// The month of every staff member, grouped by day, with each day's and the month's hours and wage
// cost.
class TfrepSluzby : public ReportForm {
    Q_DECLARE_TR_FUNCTIONS(karmo::TfrepSluzby)

  public:
    TfrepSluzby(Session& session, const QDate& lastDay);

    ReportDocument build(const ReportProgress& progress = {}) override;

  private:
    Session& session_;
    QDate lastDay_;
};

// "Služby na měsíc březen 2024".
QString DutyReportTitle(const QDate& day);

}  // namespace karmo
