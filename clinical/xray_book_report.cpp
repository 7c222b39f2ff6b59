/*
 * Builds the printed X-ray book of the session's current patient: a title with practice, patient
 * and owner, then a framed entry for each record, oldest first. build() defines the title, column
 * header and page footer before it adds the entries, and lays the whole out at the end. The three
 * line helpers work from the patient or owner passed to them and read nothing from the database.
 */
#include "clinical/xray_book_report.h"

#include "clinical/xray_book.h"
#include "core/base/session.h"

namespace karmo {

namespace {

const QString kXrayReportBlanks = QStringLiteral("    ");

// Columns of the detail band (millimetres from the left margin).
constexpr double kXrayDateX = 1, kXrayNumberX = 24, kXrayDiagnosisX = 48, kXrayRegionX = 103,
                 kXrayUserX = 150;

}  // namespace

TfrepRTGpac::TfrepRTGpac(Session& session) : session_(session) {}

// A patient of the species "chov" is a farm: its breed field is printed as the farm and its name
// field as the stable. For others an empty part is skipped with its comma, so "pes", no breed,
// "Rek" and "M" give "pes, Rek, M".
QString TfrepRTGpac::patientLine(const tpacient& p) {
    if (p.Species == QLatin1String("chov"))
        return tr("Farma: ") + p.Breed + tr("  Stáj: ") + p.Name;
    QString line = p.Species;
    for (const QString& part : {p.Breed, p.Name, p.Sex}) {
        if (!part.isEmpty())
            line += QStringLiteral(", ") + part;
    }
    return line;
}

QString TfrepRTGpac::patientSecondLine(const tpacient& p) {
    if (p.Species == QLatin1String("chov"))
        return {};
    // Birth date and sex keep their labels even when empty; number, colour and tattoo appear only
    // when filled. The farm's empty result above lets build() leave this line out.
    QString line =
        tr("Dat. nar: ") + p.BirthDate + kXrayReportBlanks + tr("pohlaví: ") + p.Sex + kXrayReportBlanks;
    if (!p.Rfid.isEmpty())
        line += tr("RFID: ") + p.Rfid + kXrayReportBlanks;
    if (!p.Colour.isEmpty())
        line += tr("barva: ") + p.Colour + kXrayReportBlanks;
    if (!p.Tattoo.isEmpty())
        line += tr("tet.číslo: ") + p.Tattoo;
    return line;
}

QString TfrepRTGpac::ownerLine(const tmajitel& o) {
    QString line;
    if (!o.Title.isEmpty())
        line += o.Title + u' ';
    line += o.FirstName + u' ' + o.Surname;
    line += QStringLiteral(", ") + o.Street + u' ' + o.HouseNo;
    // A missing post code takes its double blank with it: ", Brno" against ", 602 00  Brno".
    line += o.PostCode.isEmpty() ? QStringLiteral(", ") + o.Town
                                 : QStringLiteral(", ") + o.PostCode + QStringLiteral("  ") + o.Town;
    if (!o.CompanyId.isEmpty())
        line += tr(", IČ:") + o.CompanyId;
    if (!o.VatId.isEmpty())
        line += tr(", DIČ:") + o.VatId;
    return line;
}

ReportDocument TfrepRTGpac::build(const ReportProgress& progress) {
    Report report;
    const double width = report.contentWidth();
    const Session& s = session_;

    ReportBand title(ReportBandKind::Title, 30, QStringLiteral("title"));
    title
        .addText({0, 0, width, 7},
                 tr("Kniha RTG ") + s.CurrentUser.PracticeName + tr(" IČ:") + s.CurrentUser.PracticeCompanyId,
                 {.size = 14, .bold = true})
        .name = QStringLiteral("titul");
    title.addText({0, 9, width, 5}, tr("Pacient:") + patientLine(s.CurrentPatient), {.size = 10}).name =
        QStringLiteral("pacient");
    // The title's lines stand at fixed heights, so when this one is left out its place from 14 to
    // 19 mm stays blank and the owner does not move up.
    const QString second = patientSecondLine(s.CurrentPatient);
    if (!second.isEmpty())
        title.addText({0, 14, width, 5}, second, {.size = 10}).name = QStringLiteral("pacient2");
    title.addText({0, 20, width, 5}, tr("Majitel:") + ownerLine(s.CurrentOwner), {.size = 10}).name =
        QStringLiteral("majitel");
    report.addTitle(title);

    ReportBand header(ReportBandKind::ColumnHeader, 10, QStringLiteral("header"));
    const ReportFont headerFont{.size = 9, .bold = true};
    // The fields leave 1 mm between them: the date runs from 1 to 23 and the number starts at 24.
    // The entries below repeat these positions and widths, so a change has to be made in both
    // places.
    header.addText({kXrayDateX, 0, 22, 4.5}, tr("datum"), headerFont);
    header.addText({kXrayNumberX, 0, 23, 4.5}, tr("č.snímku"), headerFont);
    header.addText({kXrayDiagnosisX, 0, 54, 4.5}, tr("diagnóza"), headerFont);
    header.addText({kXrayRegionX, 0, 46, 4.5}, tr("snímkovaná krajina"), headerFont);
    header.addText({kXrayUserX, 0, width - kXrayUserX, 4.5}, tr("provedl"), headerFont);
    header.addText({kXrayDateX, 4.5, 40, 4.5}, tr("nález"), headerFont);
    header.addLine({0, 9.5}, {width, 9.5});
    report.setColumnHeader(header);

    ReportBand footer(ReportBandKind::PageFooter, 6, QStringLiteral("footer"));
    footer.addText({30, 1.5, width - 60, 4}, s.ReportImprint, {.size = 6}, Qt::AlignHCenter).name =
        QStringLiteral("tiraz");
    footer.addText({width - 30, 1.5, 14, 4}, tr("Strana:"), {.size = 7}, Qt::AlignRight);
    footer.addPageNumber({width - 15, 1.5, 15, 4}, QStringLiteral("%1"), {.size = 7}, Qt::AlignRight).name =
        QStringLiteral("strana");
    report.setPageFooter(footer);

    const auto rows = ReadXrayBook(session_, s.CurrentPatient.Id);
    // A failed read or a patient without records still gives a document, with its title and no
    // entries.
    if (rows) {
        for (const Row& r : *rows) {
            // Called before each entry with the total, not a running number: 40 records make 40
            // calls with 40.
            if (progress)
                progress(int(rows->size()));
            ReportBand detail(ReportBandKind::Detail, 11, QStringLiteral("detail"));
            const ReportFont font{.size = 9};
            detail.addText({kXrayDateX, 0.5, 22, 4.5},
                           r.value("datum").toDate().toString(QStringLiteral("dd.MM.yyyy")), font);
            detail.addText({kXrayNumberX, 0.5, 23, 4.5}, r.value("id").toString(), font);
            detail.addText({kXrayDiagnosisX, 0.5, 54, 4.5}, r.value("dg").toString(), font);
            detail.addText({kXrayRegionX, 0.5, 46, 4.5}, r.value("krajina").toString(), font);
            detail.addText({kXrayUserX, 0.5, width - kXrayUserX, 4.5}, r.value("jmeno").toString(), font);
            // This field alone may grow with its text. At one line it ends at 10 mm, inside the
            // band's 11; a longer finding pushes the band's bottom down.
            detail.addStretchText({kXrayDateX, 5.5, width - 2, 4.5}, r.value("nalez").toString(), font).name =
                QStringLiteral("nalez");
            // The record's frame: left, right and below, closing under a finding of many lines.
            for (const auto& [from, to] : {std::pair<QPointF, QPointF>{{0, 0}, {0, 11}},
                                           {{width, 0}, {width, 11}},
                                           {{0, 11}, {width, 11}}})
                detail.addLine(from, to).followsBandBottom = true;
            report.addBand(detail);
        }
    }
    return report.layout();
}

}  // namespace karmo
