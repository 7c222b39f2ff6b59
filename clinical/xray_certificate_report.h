#pragma once

#include <QCoreApplication>
#include <QString>
#include <QStringList>

#include "core/report/report_model.h"

namespace karmo {

class Session;

// The studbook entry of pacient.pkniha: the designation before the first vertical bar and at most
// 12 characters after it; without a bar, no designation and the first 12 characters.
struct StudbookEntry {
    QString studbook;
    QString number;
};
StudbookEntry SplitStudbook(const QString& pkniha);
// "tattoo / chip" with a tattoo, else the chip alone.
QString TattooAndChip(const QString& tattoo, const QString& chip);

// The bilingual certificate of the radiological examination of the current patient for the
// breeders' health schemes: hip dysplasia (0), elbow dysplasia (1) or osteochondrosis of the
// shoulder joints (2), one A4 page. The dog and its owner, the date of the visit and the user who
// took the radiographs, the certification, and the assessor's block with the grade rows to circle
// by hand; with AssessorBlock the block's date, name and e-mail are filled in. The emblems are
// the practice's pictures Sablony/znak_kvl.png, znak_fci.png and znak_kk.png and the appeal
// address its text Sablony/dkk_odvolani.txt; without them neutral frames and an empty address.
class TfrepDKK : public ReportForm {
    Q_DECLARE_TR_FUNCTIONS(karmo::TfrepDKK)

  public:
    explicit TfrepDKK(Session& session);

    int CertificateKind = 0;
    bool AssessorBlock = false;
    QString BreedingStation;

    ReportDocument build(const ReportProgress& progress = {}) override;

  private:
    Session& session_;
};

}  // namespace karmo
