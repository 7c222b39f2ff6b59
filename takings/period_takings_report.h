#pragma once

#include <QCoreApplication>
#include <QDate>
#include <QString>

#include "core/report/report_model.h"
#include "takings/period_takings.h"

// "Kniha příjmů": the takings of a period as one summary, for a VAT payer with the payment
// overview and the VAT split by rate (TfrepTrzbaDPH), for a non-payer the short form (TfrepTrzba).
// Both are given the takings already read, so that a report is shown only when everything it
// prints could be read.
namespace karmo {

class Session;

// What both layouts print: the period, the takings read and the number series counted.
class PeriodTakingsForm : public ReportForm {
  public:
    PeriodTakingsForm(const Session& session, const QDate& from, const QDate& to,
                      const PeriodTakings& takings)
        : session_(session), from_(from), to_(to), takings_(takings) {}
    // The number series of the documents counted; empty for all of them.
    QString DocPrefix;

  protected:
    const Session& session_;
    QDate from_, to_;
    PeriodTakings takings_;
};

class TfrepTrzbaDPH : public PeriodTakingsForm {
    Q_DECLARE_TR_FUNCTIONS(karmo::TfrepTrzbaDPH)

  public:
    using PeriodTakingsForm::PeriodTakingsForm;
    ReportDocument build(const ReportProgress& progress) override;
};

class TfrepTrzba : public PeriodTakingsForm {
    Q_DECLARE_TR_FUNCTIONS(karmo::TfrepTrzba)

  public:
    using PeriodTakingsForm::PeriodTakingsForm;
    ReportDocument build(const ReportProgress& progress) override;
};

}  // namespace karmo
