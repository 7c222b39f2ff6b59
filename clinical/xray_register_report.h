#pragma once

#include <QCoreApplication>
#include <QDate>
#include <QString>

#include "core/report/report_model.h"

namespace karmo {

class Session;

// The practice's X-ray book of a period on A4 landscape: the practice and the period in the title,
// two lines per record (number, date, owner, patient, diagnosis, region, persons present; machine,
// count, film, grid, screen, the three exposure parameters under the practice's captions, focus
// distance, who took the pictures), framed; the imprint and the page number at the foot. Every
// record of the period whatever its owner, patient or user; printed also when there is none.
class TfrepKnihaRTG : public ReportForm {
    Q_DECLARE_TR_FUNCTIONS(karmo::TfrepKnihaRTG)

  public:
    TfrepKnihaRTG(Session& session, const QDate& from, const QDate& to);

    ReportDocument build(const ReportProgress& progress = {}) override;

  private:
    Session& session_;
    QDate from_, to_;
};

}  // namespace karmo
