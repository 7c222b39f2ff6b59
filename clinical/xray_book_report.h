#pragma once

#include <QCoreApplication>
#include <QString>

#include "core/report/report_model.h"

namespace karmo {

class Session;
struct tmajitel;
struct tpacient;

// The patient's X-ray book "Kniha RTG" on A4: the practice, the patient and the owner in the
// title, then every record of the current patient, oldest first and whatever case it belongs to
// (date, number, diagnosis, region, the user who took it, and the finding below them); the imprint
// and the page number at the foot of every page. Printed also when the patient has no record.
class TfrepRTGpac : public ReportForm {
    Q_DECLARE_TR_FUNCTIONS(karmo::TfrepRTGpac)

  public:
    explicit TfrepRTGpac(Session& session);

    ReportDocument build(const ReportProgress& progress = {}) override;

    // The title's lines: the patient (a herd: its farm and stable), the animal's second line (none
    // for a herd), and the owner.
    static QString patientLine(const tpacient& patient);
    static QString patientSecondLine(const tpacient& patient);
    static QString ownerLine(const tmajitel& owner);

  private:
    Session& session_;
};

}  // namespace karmo
