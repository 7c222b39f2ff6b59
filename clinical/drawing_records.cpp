/*
 * Reads, adds, changes and deletes the rows of `kresby` and lays out the two comparison prints of
 * a case. A new picture travels from the work file through ReadDrawingWorkFile, which turns it
 * into BMP bytes, to InsertDrawing, which stores it under the session's current case, visit and
 * patient. The writing functions turn a read-only user away before they touch the database. For a
 * print, DrawingsReportDataOf gathers the session's state once, and the layout functions then work
 * from that data alone, sharing one title and footer.
 */
#include "clinical/drawing_records.h"

#include <QFile>
#include <QFileInfo>
#include <QImageReader>

#include "casecard/api.h"
#include "clinical/drawing_templates.h"
#include "core/base/clock.h"
#include "core/base/interaction.h"
#include "core/base/session.h"
#include "core/base/texts.h"
#include "core/db/database.h"
#include "core/routines/routines.h"

namespace karmo {

namespace {

// Report sizes: the layout's screen pixels in millimetres.
constexpr double kPixel = 25.4 / 96;

// Two blanks part date and time here, unlike the window's grid with one. An invalid date gives an
// empty text.
QString drawingStamp(const QDateTime& at) {
    return at.toString(QStringLiteral("dd.MM.yyyy  hh:mm"));
}

// The title band, the page footer and the page of both prints.
Report drawingsReportFrame(const DrawingsReportData& d) {
    Report report;
    const double width = report.contentWidth();
    const ReportFont normal{.size = 10};
    ReportBand title(ReportBandKind::Title, 32, QStringLiteral("title"));
    title.addText({0, 0, width, 7}, TfrepKresby1::tr("Srovnávací nákresy"), {.size = 12}, Qt::AlignHCenter);
    title.addText({0, 9, 20, 5}, TfrepKresby1::tr("Pacient:"), normal);
    title.addText({20, 9, width - 20, 5}, d.patientLine, normal).name = QStringLiteral("patient");
    // A herd has no single birth date or sex. Its row at 15 mm then stays blank, and the owner
    // keeps his place at 21 mm.
    if (!d.herd) {
        title.addText({0, 15, 20, 5}, TfrepKresby1::tr("Narozen:"), normal);
        title.addText({20, 15, 40, 5}, d.birthDate, normal).name = QStringLiteral("born");
        title.addText({70, 15, 20, 5}, TfrepKresby1::tr("pohlaví:"), normal);
        title.addText({90, 15, 40, 5}, d.sex, normal).name = QStringLiteral("sex");
    }
    title.addText({0, 21, 20, 5}, TfrepKresby1::tr("Majitel:"), normal);
    title.addText({20, 21, width - 20, 5}, d.ownerLine, normal).name = QStringLiteral("owner");
    report.addTitle(title);

    ReportBand footer(ReportBandKind::PageFooter, 6, QStringLiteral("footer"));
    footer.addText({0, 1.5, 60, 4},
                   TfrepKresby1::tr("Vytištěno: ") + d.printed.toString(QStringLiteral("dd.MM.yyyy hh:mm")),
                   {.size = 7});
    // The imprint takes what the print time (60 mm) on the left and the page number (40 mm) on the
    // right leave: with a content width of 190 mm that is 90 mm, from 60 to 150.
    footer.addText({60, 1.5, width - 100, 4}, d.imprint, {.size = 6}, Qt::AlignHCenter).name =
        QStringLiteral("tiraz");
    // The placeholder is added outside the translated text, so a translation cannot lose it.
    footer.addPageNumber({width - 40, 1.5, 40, 4}, TfrepKresby1::tr("Strana: ") + QStringLiteral("%1"),
                         {.size = 7}, Qt::AlignRight);
    report.setPageFooter(footer);
    return report;
}

// A drawing unscaled in its box (what does not fit is cut at the box's size), framed in silver.
void addFramedDrawing(ReportBand& band, const QRectF& box, const CaseDrawing& drawing, const QString& side) {
    // The frame has the full box size and does not depend on the picture: a smaller or undecodable
    // drawing still gets its frame, date and title.
    band.addBox(box, 0.3).name = side + QStringLiteral("Frame");
    if (const auto image = DrawingImageFromBlob(drawing.picture)) {
        // Sizes are compared in millimetres: in a box 353 pixels (93.4 mm) wide a 200 pixel
        // picture takes 52.9 mm, while an 800 pixel one is held to 93.4 mm.
        const double w = std::min(box.width(), image->width() * kPixel);
        const double h = std::min(box.height(), image->height() * kPixel);
        // Back to pixels for the cut, taken from the top left corner. The piece matches the area
        // it is drawn into, so nothing is stretched.
        const QImage shown = image->copy(0, 0, int(w / kPixel), int(h / kPixel));
        band.addPicture({box.left(), box.top(), w, h}, shown).name = side + QStringLiteral("Picture");
    }
    // Both texts lie below the box and end 11 mm under it, so the band of print B must be higher
    // than the box by at least that and its top offset.
    band.addText({box.left(), box.bottom() + 1, box.width(), 5}, drawingStamp(drawing.at)).name =
        side + QStringLiteral("Date");
    band.addText({box.left(), box.bottom() + 6, box.width(), 5}, drawing.title).name =
        side + QStringLiteral("Title");
}

}  // namespace

std::optional<QList<CaseDrawing>> ReadCaseDrawings(Session& session, int caseId) {
    // The id settles the order of drawings with the same time, so the grid and the pairs of print
    // B come out the same at each reading.
    const auto rows = session.db.select(
        Sql(QStringLiteral(
                "SELECT id, datum, nazev, kresba FROM kresby WHERE pripad = :pripad ORDER BY datum, id"))
            .bind("pripad", caseId));
    // Nothing means a failed statement; a case without drawings gives an empty list instead.
    if (!rows)
        return std::nullopt;
    QList<CaseDrawing> drawings;
    for (const Row& r : *rows)
        drawings.append({r.value(QStringLiteral("id")).toInt(), r.value(QStringLiteral("datum")).toDateTime(),
                         r.value(QStringLiteral("nazev")).toString(),
                         r.value(QStringLiteral("kresba")).toByteArray()});
    return drawings;
}

std::optional<QByteArray> ReadDrawingWorkFile(Session& session) {
    const QString path = DrawingWorkFile(session);
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        session.ui.message(Severity::Error, tr("Soubor %1 nelze otevřít.").arg(path));
        return std::nullopt;
    }
    const QByteArray bytes = file.readAll();
    // The paint program may have saved another format under the name: what is read is stored as BMP.
    QImage image;
    // The format is recognised from the bytes, not from the file's suffix.
    if (!image.loadFromData(bytes) || image.isNull()) {
        session.ui.message(Severity::Error, tr("Soubor %1 nelze načíst jako obrázek.").arg(path));
        return std::nullopt;
    }
    return DrawingBlob(image);
}

std::optional<int> InsertDrawing(Session& session, const DrawingPick& pick, const QByteArray& picture) {
    // Tested before the insert, and without a message: the caller sees only the empty result.
    if (session.ReadOnlyUser)
        return std::nullopt;
    // Case, visit and patient come from the session and not from the pick, so they must still be
    // the ones the template was picked for.
    const auto id = session.db.insertReturningId(
        Sql(QStringLiteral("INSERT INTO kresby (pripad, navsteva, pacient, datum, nazev, kresba)"
                           " VALUES (:pripad, :navsteva, :pacient, :datum, :nazev, :kresba) RETURNING id"))
            .bind("pripad", session.CurrentCase.Id)
            .bind("navsteva", session.CurrentVisitId)
            .bind("pacient", session.CurrentPatient.Id)
            .bind("datum", pick.at)
            .bind("nazev", pick.title.left(20))
            .bind("kresba", picture));
    if (!id)
        return std::nullopt;
    return int(*id);
}

bool UpdateDrawing(Session& session, int id, const QString& date, const QString& time, const QString& title) {
    if (session.ReadOnlyUser)
        return false;
    // The two fields are joined with one blank, as in "03.05.2024 14:30", and the same text is
    // first validated and then converted, so the value stored is the one that was checked.
    const QString typed = date.trimmed() + u' ' + time.trimmed();
    if (!ValidateDateTimeText(session.ui, typed))
        return false;
    // The picture column is left out: a correction never rewrites the drawing itself.
    return session.db
        .execute(Sql(QStringLiteral("UPDATE kresby SET nazev = :nazev, datum = :datum WHERE id = :id"))
                     .bind("nazev", title.left(20))
                     .bind("datum", DateTimeFromText(typed))
                     .bind("id", id))
        .has_value();
}

// Deletes by id without asking; the question to the user is put in TfKresby::ZbtnClick.
bool DeleteDrawing(Session& session, int id) {
    if (session.ReadOnlyUser)
        return false;
    return session.db.execute(Sql(QStringLiteral("DELETE FROM kresby WHERE id = :id")).bind("id", id))
        .has_value();
}

// ---- The comparison prints ----------------------------------------------------------------------

QString DrawingsOwnerLine(const tmajitel& o, bool spacedVatId) {
    // Builds the line from left to right, leaving out an empty title, company id or VAT id
    // together with its separator. Post code 602 00 and town Brno give ", 602 00  Brno" with two
    // blanks between them; without the post code it is ", Brno".
    QString text;
    if (!o.Title.isEmpty())
        text += o.Title + u' ';
    text += o.FirstName + u' ' + o.Surname + QStringLiteral(", ") + o.Street + u' ' + o.HouseNo;
    if (!o.PostCode.isEmpty())
        text += QStringLiteral(", ") + o.PostCode + QStringLiteral("  ") + o.Town;
    else
        text += QStringLiteral(", ") + o.Town;
    if (!o.CompanyId.isEmpty())
        text += TfrepKresby1::tr(", IČ:") + o.CompanyId;
    if (!o.VatId.isEmpty())
        text += (spacedVatId ? TfrepKresby1::tr(", DIČ: ") : TfrepKresby1::tr(", DIČ:")) + o.VatId;
    return text;
}

std::optional<DrawingsReportData> DrawingsReportDataOf(Session& session, bool spacedVatId) {
    // Read first, so a failed statement ends the print data before anything else is filled in.
    auto drawings = ReadCaseDrawings(session, session.CurrentCase.Id);
    if (!drawings)
        return std::nullopt;
    const tpacient& p = session.CurrentPatient;
    DrawingsReportData d;
    // Compared exactly, capitals included; the flag drops the birth date and sex from the title.
    d.herd = p.Species == QStringLiteral("chov");
    d.patientLine = DocumentationPatientText(p);
    d.birthDate = p.BirthDate;
    d.sex = p.Sex;
    d.ownerLine = DrawingsOwnerLine(session.CurrentOwner, spacedVatId);
    d.imprint = session.ReportImprint;
    // Taken once for the whole print, so the footer shows one time on all pages.
    d.printed = session.clock.now();
    d.drawings = *drawings;
    return d;
}

ReportDocument DrawingsReportA(const DrawingsReportData& d) {
    Report report = drawingsReportFrame(d);
    // About 104 by 57.7 mm. The picture fills this box whatever its own proportions, unlike in
    // print B, where it keeps its size and is cut.
    const QRectF box(0, 1, 393 * kPixel, 218 * kPixel);
    for (const CaseDrawing& drawing : d.drawings) {
        ReportBand band(ReportBandKind::Detail, box.height() + 3, QStringLiteral("drawing"));
        // An undecodable picture leaves the box empty, but the band with its date and title is
        // still printed.
        if (const auto image = DrawingImageFromBlob(drawing.picture))
            band.addPicture(box, *image).name = QStringLiteral("picture");
        band.addText({box.right() + 4, 1, 80, 5}, drawingStamp(drawing.at)).name = QStringLiteral("date");
        band.addText({box.right() + 4, 7, 80, 5}, drawing.title).name = QStringLiteral("title");
        report.addBand(band);
    }
    return report.layout();
}

ReportDocument DrawingsReportB(const DrawingsReportData& d) {
    Report report = drawingsReportFrame(d);
    // Each box is 93.4 mm wide, so two of them with the 2 mm gap take about 188.8 mm of the line.
    const double w = 353 * kPixel;
    const double h = 249 * kPixel;
    // Steps by pairs: three drawings give bands at 0 and 2, the second with its left half only.
    for (qsizetype left = 0; left < d.drawings.size(); left += 2) {
        // The 14 mm cover the 1 mm above the box, the 11 mm of texts below it and 2 mm to the next
        // band.
        ReportBand band(ReportBandKind::Detail, h + 14, QStringLiteral("drawings"));
        addFramedDrawing(band, {0, 1, w, h}, d.drawings[left], QStringLiteral("left"));
        if (left + 1 < d.drawings.size())
            addFramedDrawing(band, {w + 2, 1, w, h}, d.drawings[left + 1], QStringLiteral("right"));
        report.addBand(band);
    }
    return report.layout();
}

ReportDocument TfrepKresby1::build(const ReportProgress&) {
    const auto data = DrawingsReportDataOf(session_, false);
    // When the drawings cannot be read the preview still gets a document: title labels and footer
    // with empty values and no drawing bands.
    return data ? DrawingsReportA(*data) : drawingsReportFrame({}).layout();
}

ReportDocument TfrepKresby::build(const ReportProgress&) {
    const auto data = DrawingsReportDataOf(session_, true);
    return data ? DrawingsReportB(*data) : drawingsReportFrame({}).layout();
}

}  // namespace karmo
