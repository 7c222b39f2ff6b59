#pragma once

#include "core/report/report_model.h"

namespace karmo {

class Session;

// The printed list of the practice's users: name, centre, workplace, position, phone and
// registration number, one line per user in name order, with their count.
class UsersReport : public ReportForm {
  public:
    explicit UsersReport(Session& session);

    ReportDocument build(const ReportProgress& progress) override;

  private:
    Session& session_;
};

}  // namespace karmo
