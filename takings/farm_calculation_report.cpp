/*
 * Lays out the printed farm calculation from herds that were already read together with their
 * sums. One pass over the herds adds a detail band and a sums band for each and collects the same
 * values in running totals. When the owner changes, the totals are printed and cleared and a new
 * heading begins, so the herds must arrive with one owner's herds next to each other.
 */
#include "takings/farm_calculation_report.h"

#include "core/base/session.h"

namespace karmo {

namespace {

const ReportFont kFcrTitle{.size = 12, .bold = true};
const ReportFont kFcrText{.size = 9};
const ReportFont kFcrBold{.size = 9, .bold = true};
const ReportFont kFcrDetail{.size = 8};
const ReportFont kFcrSmall{.size = 7};

// The width of 8 has no effect once the text is trimmed: 1234.5 gives "1234.50" and zero gives
// "0.00", never a blank.
QString fcrFixed(double value) {
    return QString::asprintf("%8.2f", value).trimmed();
}

// A missing sum prints as a blank and a real zero as "0.00", so a herd without visits can be told
// from one whose visits cost nothing.
QString fcrMasked(const std::optional<double>& value) {
    return value ? QString::number(*value, 'f', 2) : QString();
}

// A count of 12 gives the name followed by "  (12)"; a count of zero leaves the bare name, so an
// unused slot stays empty. The index must be 0 to 3.
QString fcrSpecies(const FarmCalculationHerd& h, int i) {
    return h.counts[i] > 0 ? h.species[i] + QStringLiteral("  (") + QString::number(h.counts[i]) + u')' : h.species[i];
}

}  // namespace

ReportDocument TfrepChovyKal::build(const ReportProgress& progress) {
    Report report;
    const double width = report.contentWidth();
    ReportBand title(ReportBandKind::Title, 14, QStringLiteral("title"));
    title.addText({0, 0, width, 6}, tr("Kalkulace obratů na farmách"), kFcrTitle, Qt::AlignHCenter).name =
        QStringLiteral("titulek");
    title
        .addText({0, 7, width, 5},
                 tr("od ") + period_.from.toString(QStringLiteral("dd.MM.yyyy")) + tr(" do ") +
                     period_.to.toString(QStringLiteral("dd.MM.yyyy")),
                 kFcrBold, Qt::AlignHCenter)
        .name = QStringLiteral("obdobi");
    report.addTitle(title);

    // The captions and values of a sums line: drugs, services without travel, other items, travel
    // and the total.
    const double x[] = {0, 38, 76, 114, 152};
    // Prints the five values in the order of the captions, so callers must keep that order. A
    // value box starts 14 after its caption and is 22 wide, ending 36 from the column start, just
    // short of the next column at 38. The prefix keeps the field names of herd and owner lines
    // apart, as in "h_leky" and "o_leky".
    const auto sumsLine = [&](ReportBand& band, double y, const QString values[5], const ReportFont& font,
                              const QString& prefix) {
        // The captions are only marked for translation here; tr() translates them when the line is
        // printed.
        static const char* const captions[] = {QT_TR_NOOP("léky:"), QT_TR_NOOP("úkony:"), QT_TR_NOOP("PZT:"),
                                               QT_TR_NOOP("cestovné:"), QT_TR_NOOP("celkem:")};
        static const char* const names[] = {"leky", "vykony", "pzt", "cestovne", "celkem"};
        for (int i = 0; i < 5; ++i) {
            band.addText({x[i], y, 16, 4}, tr(captions[i]), font);
            band.addText({x[i] + 14, y, 22, 4}, values[i], font, Qt::AlignRight).name =
                prefix + QLatin1String(names[i]);
        }
    };

    // Empty until the first herd, so that no totals are printed ahead of the first owner.
    std::optional<int> owner;
    double drugs = 0, services = 0, materials = 0, travel = 0, total = 0;
    // Prints the totals collected so far and clears them. It has to run before the next owner's
    // herd is added, or that herd would count for the previous owner.
    const auto closeOwner = [&] {
        ReportBand footer(ReportBandKind::GroupFooter, 11, QStringLiteral("ownerFooter"));
        footer.addLine({0, 0.5}, {width, 0.5});
        footer.addText({0, 1, 60, 4.5}, tr("Chovatel celkem:"), kFcrBold);
        const QString values[5] = {QString::number(drugs, 'f', 2), fcrFixed(services), QString::number(materials, 'f', 2),
                                   fcrFixed(travel), QString::number(total, 'f', 2)};
        sumsLine(footer, 5.5, values, kFcrBold, QStringLiteral("o_"));
        report.addBand(footer);
        drugs = services = materials = travel = total = 0;
    };
    for (const FarmCalculationHerd& h : herds_) {
        if (owner != h.owner) {
            if (owner)
                closeOwner();
            owner = h.owner;
            ReportBand header(ReportBandKind::GroupHeader, 7, QStringLiteral("owner"));
            header.addText({0, 1.5, width, 4.5}, h.ownerHeader, kFcrBold).name = QStringLiteral("chovatel");
            report.addBand(header);
        }
        ReportBand detail(ReportBandKind::Detail, 17, QStringLiteral("herd"));
        detail.addText({0, 0, 15, 4}, tr("farma:"), kFcrDetail);
        detail.addText({15, 0, 120, 4}, h.farm, kFcrBold).name = QStringLiteral("farma");
        detail.addText({0, 4, 15, 4}, tr("stáj:"), kFcrDetail);
        detail.addText({15, 4, 37, 4}, h.stable, kFcrDetail).name = QStringLiteral("staj");
        detail.addText({52, 4, 15.5, 4}, tr("kód stáje:"), kFcrDetail);
        detail.addText({67.7, 4, 12, 4}, h.stableCode, kFcrDetail).name = QStringLiteral("kodstaj");
        detail.addText({80, 4, 17.2, 4}, tr("kat.území:"), kFcrDetail);
        detail.addText({97.4, 4, 50, 4}, h.areaName, kFcrDetail).name = QStringLiteral("jmenoKU");
        detail.addText({148, 4, 16, 4}, tr("kód k.ú.:"), kFcrDetail);
        detail.addText({164.3, 4, 25, 4}, h.areaCode, kFcrDetail).name = QStringLiteral("kodKU");
        detail.addText({0, 8, 15, 4}, tr("zvířata:"), kFcrDetail);
        detail.addText({15, 8, 56, 8}, fcrSpecies(h, 0) + u'\n' + fcrSpecies(h, 1), kFcrDetail).name =
            QStringLiteral("zvirata1");
        detail.addText({71.4, 8, 60, 8}, fcrSpecies(h, 2) + u'\n' + fcrSpecies(h, 3), kFcrDetail).name =
            QStringLiteral("zvirata2");
        report.addBand(detail);
        // The callback is optional and gets the number of all herds on each call, not the position
        // of the current one.
        if (progress)
            progress(int(herds_.size()));

        // The services' sum holds the travel; the line shows them apart.
        const double herdServices = h.services.value_or(0) - h.travel;
        ReportBand sums(ReportBandKind::Child, 5, QStringLiteral("sums"));
        // With services of 500 including 120 of travel, the line shows 380.00 and 120.00. Without
        // visits the drugs, other items and total stay blank, while the two computed values still
        // print as numbers.
        const QString values[5] = {fcrMasked(h.drugs), fcrFixed(herdServices), fcrMasked(h.materials),
                                   fcrFixed(h.travel), fcrMasked(h.total)};
        sumsLine(sums, 0.5, values, kFcrDetail, QStringLiteral("h_"));
        report.addBand(sums);
        // Missing sums count as zero in the owner's totals. The values are added unrounded, so a
        // total can differ by a cent from the sum of the printed figures.
        drugs += h.drugs.value_or(0);
        services += herdServices;
        materials += h.materials.value_or(0);
        travel += h.travel;
        total += h.total.value_or(0);
    }
    // No further herd follows to trigger the last owner's totals, so they are printed here. With
    // no herds at all there is no owner and no footer.
    if (owner)
        closeOwner();
    report.addBand(ReportBand(ReportBandKind::Summary, 1, QStringLiteral("summary")));

    ReportBand footer(ReportBandKind::PageFooter, 6, QStringLiteral("footer"));
    footer.addText({40, 1.5, width - 80, 4}, session_.ReportImprint, {.size = 6}, Qt::AlignHCenter).name =
        QStringLiteral("tiraz");
    footer.addText({width - 40, 1.5, 24, 4}, tr("Strana:"), kFcrSmall, Qt::AlignRight);
    footer.addPageNumber({width - 15, 1.5, 15, 4}, QStringLiteral("%1"), kFcrSmall, Qt::AlignRight).name =
        QStringLiteral("strana");
    report.setPageFooter(footer);
    // The layout is called on the moved report, so all bands and the page footer must be in place
    // before it.
    return std::move(report).layout();
}

}  // namespace karmo
