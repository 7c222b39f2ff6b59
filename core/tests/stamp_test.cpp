/*
 * Checks that a stamp picture is found in a home folder, decoded and placed on a report band, and
 * that an unusable file leaves the band empty. Each case writes its bytes, or none, into a fresh
 * folder, then loads and places the stamp.
 */
#include <gtest/gtest.h>

#include <QBuffer>
#include <QDir>
#include <QImage>
#include <QTemporaryDir>

#include "core/base/paths.h"
#include "core/report/report_model.h"
#include "core/report/stamp.h"
#include "testing/test_files.h"

namespace karmo {
namespace {

// Encodes a 60 by 24 picture in memory; the buffer writes straight into the returned array.
QByteArray StampBytes(const char* format) {
    QImage picture(60, 24, QImage::Format_RGB32);
    picture.fill(Qt::darkBlue);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    picture.save(&buffer, format);
    return bytes;
}

// The stamp is Sablony/razitko.jpg of the home folder, whatever its picture format; a missing,
// empty or damaged file is no stamp, and placing it then adds nothing to the band.
TEST(StampPicture, LoadsTheHomeFoldersStampAndPlacesItStretched) {
    struct Case {
        const char* what;
        std::optional<QByteArray> bytes;  // nullopt: no file
        bool loaded;
    };
    const QByteArray jpeg = StampBytes("JPG");
    // The damaged case keeps the first third of a real JPEG, so the file begins like a picture but
    // cannot be decoded.
    const Case cases[] = {
        {"missing", std::nullopt, false},
        {"empty", QByteArray(), false},
        {"damaged", jpeg.left(jpeg.size() / 3) + QByteArray(200, 'x'), false},
        {"jpeg", jpeg, true},
        {"png under the jpg name", StampBytes("PNG"), true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        QTemporaryDir home;
        const Paths paths(home.path());
        EXPECT_EQ(StampPicturePath(paths), home.path() + "/Sablony/razitko.jpg");
        if (c.bytes) {
            // The fresh home folder has no template folder yet, and the file cannot be written
            // without it.
            ASSERT_TRUE(QDir().mkpath(paths.templatesFolder()));
            ASSERT_TRUE(testing::WriteAll(StampPicturePath(paths), *c.bytes));
        }
        EXPECT_EQ(!StampPicture(paths).isNull(), c.loaded);

        ReportBand band(ReportBandKind::Summary, 30);
        const QRectF area(137, 5, 53, 21);
        EXPECT_EQ(AddStampPicture(band, area, paths), c.loaded);
        ASSERT_EQ(band.elements().size(), c.loaded ? 1 : 0);
        if (c.loaded) {
            const ReportElement& stamp = band.elements().first();
            EXPECT_EQ(stamp.kind, ReportElement::Kind::Picture);
            // The element takes the area's 53 by 21, while its image keeps its own 60 by 24
            // pixels.
            EXPECT_EQ(stamp.rect, area);
            EXPECT_EQ(stamp.image().size(), QSize(60, 24));
        }
    }
}

}  // namespace
}  // namespace karmo
