#pragma once

#include <QCoreApplication>
#include <QDate>

#include "core/report/report_model.h"

namespace karmo {

class Session;

// The logbook print TfRepJizdy "Kniha jízd od … do …" (A4 portrait): the practice and the
// vehicle at the top, one line per trip of the period, and the sum of the business kilometres.
class TfRepJizdy : public ReportForm {
    Q_DECLARE_TR_FUNCTIONS(karmo::TfRepJizdy)

  public:
    TfRepJizdy(Session& session, int vehicleId, const QDate& from, const QDate& to);

    ReportDocument build(const ReportProgress& progress = {}) override;
    // Whether the last build read its data (a failure was reported).
    bool readOk() const { return readOk_; }

  private:
    Session& session_;
    int vehicleId_;
    QDate from_;
    QDate to_;
    bool readOk_ = true;
};

}  // namespace karmo
