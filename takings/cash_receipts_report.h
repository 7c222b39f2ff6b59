#pragma once

#include <QCoreApplication>
#include <QDateTime>
#include <QStringList>

#include "core/report/report_model.h"
#include "takings/cash_receipts.h"

namespace karmo {

class Session;

// "Kniha příjmů": the report of the cash receipts, given what it prints already read. The summary
// page is printed unless OwnOnly is set.
class TfrepPrijmy : public ReportForm {
    Q_DECLARE_TR_FUNCTIONS(karmo::TfrepPrijmy)

  public:
    TfrepPrijmy(const Session& session, const QDateTime& from, const QDateTime& until, CashReceipts receipts,
                QStringList summary = {})
        : session_(session),
          from_(from),
          until_(until),
          receipts_(std::move(receipts)),
          summary_(std::move(summary)) {}
    bool OwnOnly = false;
    ReportDocument build(const ReportProgress& progress) override;

  private:
    const Session& session_;
    QDateTime from_, until_;
    CashReceipts receipts_;
    QStringList summary_;
};

}  // namespace karmo
