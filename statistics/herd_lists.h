#pragma once

#include <QCoreApplication>
#include <QList>
#include <QString>
#include <QStringList>
#include <optional>

#include "core/db/database.h"
#include "core/report/report_model.h"

// The register of the practice's herds with their owners: as a printed report, a fixed-width text
// file and a rich-text document, and the herd block the farm reports share.
namespace karmo {

class Session;

struct HerdListTexts {
    Q_DECLARE_TR_FUNCTIONS(karmo::HerdListTexts)
};

// One herd record (`chovy`) with its owner.
struct HerdRecord {
    int owner = 0;
    int patient = 0;  // the herd's patient
    QString farm, stable, stableCode, areaCode, areaName;
    QString species[4];
    int counts[4] = {0, 0, 0, 0};
    QString ownerText;  // surname, first name, title, street, house number, postcode, town
};

// Every herd with its owner, by the owner's surname and first name; the herds of one owner
// together, in the order they were recorded.
Sql HerdListStatement();
// The herds of HerdListStatement; nullopt when it failed (reported).
std::optional<QList<HerdRecord>> ReadHerds(Session& session);

// A species with its head count: "skot  (20)", the count only when it is at least 1.
QString HerdSpeciesText(const QString& species, int count);

// The lines of a herd in the text list and the rich-text document: the farm, the stable with its
// code and cadastral area, and the two lines of species.
QStringList HerdTextLines(const HerdRecord& herd);

// The herd block of the printed farm reports (8 points, three lines): "farma:", the stable line
// with its code and cadastral area, and "zvířata:" with the species in two two-line blocks. With
// `breakAlways` the second species of a block always starts a line, else only when it is given.
void AddHerdBlock(ReportBand& band, const HerdRecord& herd, bool breakAlways);
constexpr double kHerdBlockHeight = 17;

// "Seznam chovů": every herd grouped by owner. Without any herd the report has no page.
class TfrepChovy : public ReportForm {
    Q_DECLARE_TR_FUNCTIONS(karmo::TfrepChovy)

  public:
    explicit TfrepChovy(Session& session) : session_(session) {}
    ReportDocument build(const ReportProgress& progress) override;

  private:
    Session& session_;
};

// The herd list as temp/sestava.txt, announced and opened. False when the herds could not be read
// (reported; no file) or the file could not be written.
bool ExportHerdListText(Session& session);
// The herd list as the rich-text document temp/sestava.rtf, announced and opened; false as above.
QByteArray HerdListRtf(const Session& session, const QList<HerdRecord>& herds);
bool ExportHerdListRtf(Session& session);

}  // namespace karmo
