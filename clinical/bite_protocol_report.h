#pragma once

#include <QCoreApplication>

#include "clinical/bite_protocol.h"
#include "core/report/report_model.h"

namespace karmo {

class Paths;

// The printed protocol "TfrepProtokol": the heading on every page, then section A for the owner,
// B (the first report) and C (the second report) for the physician, each only when asked for.
// Printed separately, each of the three sections begins a page of its own. With the stamp, each
// section carries the practice's stamp above the vet's signature line (when the practice keeps
// one).
class BiteProtocolReport : public ReportForm {
    Q_DECLARE_TR_FUNCTIONS(karmo::TfrepProtokol)

  public:
    BiteProtocolReport(const Paths& paths, BiteProtocolValues values, QString animal, QString owner);

    bool PrintSectionA = false;
    bool PrintSectionB = false;
    bool PrintSectionC = false;
    bool SectionsSeparately = false;
    bool StampOnPrint = false;

    ReportDocument build(const ReportProgress& progress) override;

  private:
    ReportBand sectionA() const;
    ReportBand sectionB() const;
    ReportBand sectionC() const;
    // The lines of the animal, its owner and the injured person from `y`; gives the next line's top.
    double describe(ReportBand& band, double y) const;
    // The vet's finding of no sign of rabies from `y`; the position below it.
    double noSignsFound(ReportBand& band, double y) const;
    // The place and date of issue at `y`, the vet's signature line below with the stamp above it.
    void signature(ReportBand& band, double y, const QString& date, bool ownerSigns) const;

    const Paths& paths_;
    BiteProtocolValues values_;
    QString animal_;
    QString owner_;
};

}  // namespace karmo
