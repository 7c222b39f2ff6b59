#include "core/report/stamp.h"

#include <QImageReader>

#include "core/base/paths.h"
#include "core/report/report_model.h"

namespace karmo {

QString StampPicturePath(const Paths& paths) {
    return paths.templatesFolder() + QStringLiteral("razitko.jpg");
}

QImage StampPicture(const Paths& paths) {
    QImageReader reader(StampPicturePath(paths));
    // A scan saved under the wrong extension is still the practice's stamp.
    reader.setDecideFormatFromContent(true);
    return reader.read();
}

bool AddStampPicture(ReportBand& band, const QRectF& area, const Paths& paths) {
    const QImage picture = StampPicture(paths);
    if (picture.isNull())
        return false;
    band.addPicture(area, picture).name = QStringLiteral("razitko");
    return true;
}

}  // namespace karmo
