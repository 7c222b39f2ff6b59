#pragma once

#include <QCoreApplication>
#include <QList>

#include "core/report/report_model.h"
#include "takings/debts.h"

// "Seznam dlužníků" (the owners whose credit balance is below zero, with their debt) and, in the
// unpaid-documents mode, "Seznam neurazených faktur" (the documents not marked paid, with their
// numbers and dates): one line each and the total. The lines are read before the report is made,
// so that it is shown only when they could be read.
namespace karmo {

class Session;

class TfrepDluhy : public ReportForm {
    Q_DECLARE_TR_FUNCTIONS(karmo::TfrepDluhy)

  public:
    TfrepDluhy(const Session& session, QList<DebtLine> lines, bool unpaidInvoicesMode)
        : UnpaidInvoicesMode(unpaidInvoicesMode), session_(session), lines_(std::move(lines)) {}

    const bool UnpaidInvoicesMode;
    ReportDocument build(const ReportProgress& progress) override;

  private:
    const Session& session_;
    QList<DebtLine> lines_;
};

}  // namespace karmo
