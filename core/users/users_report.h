#pragma once

#include <QCoreApplication>

#include "core/report/report_model.h"

namespace karmo {

class Session;

// The printed list of the practice's users: name, centre, workplace, position, phone and
// registration number, one line per user in name order, with their count.
class UsersReport : public ReportForm {
    // Its texts, the column titles included, are translated under "karmo::UsersReport".
    Q_DECLARE_TR_FUNCTIONS(karmo::UsersReport)

  public:
    explicit UsersReport(Session& session);

    ReportDocument build(const ReportProgress& progress) override;

  private:
    Session& session_;
};

}  // namespace karmo
