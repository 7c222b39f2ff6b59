/*
 * Builds the parts that prescriptions share: page setup, page header and page footer. A
 * workstation setting gives the layout number, which PrescriptionPageSetup turns into paper,
 * orientation and margins. Header and footer are laid out against the fixed kPrescriptionWidth and
 * not against the paper, so one drawing serves every layout. Their contents come from the
 * session's current user, owner and patient, its clock and its paths, so the session must already
 * be on the case to be printed.
 */
#include "clinical/prescription_sheet.h"

#include <QLocale>
#include <QPainter>

#include "core/base/clock.h"
#include "core/base/paths.h"
#include "core/base/session.h"
#include "core/report/stamp.h"
#include "core/settings/ini_file.h"

namespace karmo {

namespace {

// The header's lowest boxes end at 40 and the footer's last text at 27; anything added below them
// needs these heights raised.
constexpr double kHeaderHeight = 42;
constexpr double kFooterHeight = 30;

}  // namespace

int InvitationLayout(const Paths& paths) {
    const IniFile ini(paths.iniFile());
    return ini.exists() ? ini.readInteger(QStringLiteral("settings"), QStringLiteral("pozvanky"), 0) : 0;
}

ReportPageSetup PrescriptionPageSetup(int layout) {
    ReportPageSetup setup;
    // An upright A6 is 105 mm wide: less 5 mm on either side, that is exactly the 95 mm of
    // kPrescriptionWidth.
    if (layout == 1) {
        setup.paper = QPageSize::A6;
        setup.orientation = QPageLayout::Portrait;
    } else {
        // Half an A4 sheet: 210 mm across, 148 mm down.
        setup.paper = QPageSize::A5;
        setup.orientation = QPageLayout::Landscape;
    }
    // The shift of layout 2 is made by the left margin alone: 210 - 55 - 5 leaves 150 mm, still
    // enough for the 95 mm of content.
    setup.margins = QMarginsF(layout == 2 ? 5 + 50 : 5, 5, 5, 5);
    return setup;
}

QString PrescriptionBreederLine(const Session& s) {
    const tmajitel& o = s.CurrentOwner;
    // The blank is added together with the title, so a line without one starts directly with the
    // first name.
    QString line = o.Title.isEmpty() ? QString() : o.Title + QLatin1Char(' ');
    line += o.FirstName + QLatin1Char(' ') + o.Surname;
    line += QLatin1Char(',') + o.Street + QLatin1Char(' ') + o.HouseNo;
    line += o.PostCode.isEmpty() ? QLatin1Char(',') + o.Town
                                 : QLatin1Char(',') + o.PostCode + QStringLiteral("  ") + o.Town;
    return line;
}

QString PrescriptionAnimalLine(const Session& s) {
    return s.CurrentPatient.Species + QStringLiteral(", ") + s.CurrentPatient.Breed;
}

QImage PrescriptionEmblem() {
    QImage image(64, 64, QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(Qt::black, 3));
    p.drawEllipse(QRectF(4, 4, 56, 56));
    // Both bars are centred on (32, 32), the middle of the ring: 27 + 10 / 2 and 14 + 36 / 2.
    p.fillRect(QRectF(27, 14, 10, 36), Qt::black);
    p.fillRect(QRectF(14, 27, 36, 10), Qt::black);
    return image;
}

ReportBand PrescriptionSheet::header(const Session& s, bool priceCells) {
    const double w = kPrescriptionWidth;
    ReportBand band(ReportBandKind::PageHeader, kHeaderHeight, QStringLiteral("PageHeader"));
    band.addPicture({0, 2, 12, 12}, PrescriptionEmblem()).name = QStringLiteral("Emblem");
    band.addBox({16, 0, w - 16, 26}, 0.5);
    band.addText({17, 0.5, w - 18, 3}, tr("Razítko veterinárního zařízení"), {.size = 6});
    const tuser& u = s.CurrentUser;
    // The four lines start at 5, 9.5, 14 and 18.5, so the last ends at 23, inside the box of
    // height 26; a fifth would end at 27.5, outside it.
    const QString lines[] = {u.PracticeName, u.PracticeStreet, u.PracticeStreet2, u.PracticeTown};
    for (int i = 0; i < 4; ++i)
        band.addText({17, 5 + i * 4.5, w - 18, 4.5}, lines[i], {.size = 9}, Qt::AlignHCenter).name =
            QStringLiteral("Practice%1").arg(i + 1);
    // With price cells the two boxes shrink from 95 to 71, which frees 24 at the right for columns
    // of 14 and 10.
    const double table = priceCells ? w - 24 : w;
    band.addBox({0, 28, table, 6});
    band.addBox({0, 34, table, 6});
    band.addText({0.5, 29.5, 20, 4}, priceCells ? tr(" Chovatel:") : tr("Chovatel:"), {.size = 7});
    band.addText({21, 29.5, table - 22, 4}, PrescriptionBreederLine(s), {.size = 7}).name =
        QStringLiteral("Breeder");
    band.addText({0.5, 35.5, 20, 4}, priceCells ? tr(" Druh zvířete:") : tr("Druh zvířete:"), {.size = 7});
    band.addText({21, 35.5, table - 22, 4}, PrescriptionAnimalLine(s), {.size = 7}).name =
        QStringLiteral("Animal");
    if (priceCells) {
        // The symbol follows the application's default locale, not the practice's data.
        const QString currency = QLocale().currencySymbol(QLocale::CurrencySymbol);
        band.addBox({w - 24, 28, 14, 6});
        band.addBox({w - 10, 28, 10, 6});
        band.addBox({w - 24, 34, 14, 6});
        band.addBox({w - 10, 34, 10, 6});
        band.addText({w - 24, 29.5, 14, 4}, currency, {.size = 7}, Qt::AlignHCenter).name =
            QStringLiteral("Currency");
        band.addText({w - 10, 29.5, 10, 4}, QStringLiteral("hal"), {.size = 7}, Qt::AlignHCenter);
    }
    return band;
}

ReportBand PrescriptionSheet::footer(const Session& s, bool stamp) {
    const double w = kPrescriptionWidth;
    ReportBand band(ReportBandKind::PageFooter, kFooterHeight, QStringLiteral("PageFooter"));
    band.addText({0, 0, 12, 4}, tr("Datum:"), {.size = 8});
    band.addText({12, 0, 30, 4}, s.clock.now().date().toString(QStringLiteral("dd.MM.yyyy")), {.size = 8})
        .name = QStringLiteral("Date");
    // The picture ends at 21.4, just above the signature line at 23.
    if (stamp) {
        // 200 by 81 screen pixels, stretched.
        AddStampPicture(band, {w - 53, 0, 53, 21.4}, s.paths);
    }
    band.addLine({w - 55, 23}, {w, 23});
    band.addText({w - 55, 24, 55, 3}, tr("Razítko a podpis veterinárního lékaře"), {.size = 6},
                 Qt::AlignHCenter);
    return band;
}

}  // namespace karmo
