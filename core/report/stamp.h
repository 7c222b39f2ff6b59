#pragma once

#include <QImage>
#include <QRectF>

// The practice's stamp picture, which invoices and the other stamped prints place where their
// layout keeps room for it. The practice puts its own scan at Sablony/razitko.jpg under the home
// folder; the program ships none, so a print without that file simply has no stamp.
namespace karmo {

class Paths;
class ReportBand;

// Sablony/razitko.jpg under the home folder.
QString StampPicturePath(const Paths& paths);

// The stamp picture; a null image when the file is missing or is not a picture that can be read.
QImage StampPicture(const Paths& paths);

// Places the stamp picture, stretched to `area`, on the band. A missing or unreadable file leaves
// the area empty and tells nobody: a print must not stop for a stamp. True when it was placed.
bool AddStampPicture(ReportBand& band, const QRectF& area, const Paths& paths);

}  // namespace karmo
