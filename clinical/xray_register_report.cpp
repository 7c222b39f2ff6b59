/*
 * Lays out the X-ray book of a period as a landscape report. The build method prepares the title,
 * a two-line column heading and the page foot, then reads the records of the period and adds one
 * framed band for each. Headings and record texts are placed through one table of field positions,
 * so a caption stands above its values. That table, the captions and the record texts are three
 * parallel lists and have to keep the same order and length. The small helpers turn the columns of
 * a row into short printable texts.
 */
#include "clinical/xray_register_report.h"

#include "clinical/xray_record.h"
#include "clinical/xray_register.h"
#include "core/base/session.h"
#include "core/routines/routines.h"

namespace karmo {

namespace {

// The owner and the patient as the book prints them: at most 20 characters each.
QString xrBookOwner(const Row& r) {
    // The separating spaces are added whatever the columns hold: an empty title leaves two spaces
    // in a row, and both count towards the 20 characters.
    return TruncateText(r.value(QStringLiteral("prijmeni")).toString() + u' ' +
                            r.value(QStringLiteral("JMENO_M")).toString() + u' ' +
                            r.value(QStringLiteral("titul")).toString() + u' ' +
                            r.value(QStringLiteral("obec")).toString(),
                        20);
}

QString xrBookPatient(const Row& r) {
    return TruncateText(r.value(QStringLiteral("druh")).toString() + u' ' +
                            r.value(QStringLiteral("rasa")).toString() + u' ' +
                            r.value(QStringLiteral("JMENO_P")).toString(),
                        20);
}

QString xrNumberText(const QVariant& value) {
    return value.isNull() ? QString() : QString::number(value.toDouble());
}

}  // namespace

// The session is held by reference, so it has to outlive this object; the records are not read
// before build runs.
TfrepKnihaRTG::TfrepKnihaRTG(Session& session, const QDate& from, const QDate& to)
    : session_(session), from_(from), to_(to) {}

ReportDocument TfrepKnihaRTG::build(const ReportProgress& progress) {
    ReportPageSetup setup;
    setup.orientation = QPageLayout::Landscape;
    Report report(setup);
    const double width = report.contentWidth();
    const Session& s = session_;
    const QString day = QStringLiteral("dd.MM.yyyy");

    // The two title lines take 0 to 6 and 7 to 13 of the band's height of 14.
    ReportBand title(ReportBandKind::Title, 14, QStringLiteral("title"));
    title
        .addText({0, 0, width, 6},
                 tr("Kniha RTG ") + s.CurrentUser.PracticeName + tr(" IČ:") + s.CurrentUser.PracticeCompanyId,
                 {.size = 12, .bold = true}, Qt::AlignHCenter)
        .name = QStringLiteral("titul");
    title
        .addText({0, 7, width, 6}, tr("od ") + from_.toString(day) + tr(" do ") + to_.toString(day),
                 {.size = 12, .bold = true}, Qt::AlignHCenter)
        .name = QStringLiteral("obdobi");
    report.addTitle(title);

    const ReportFont font{.size = 8};
    // The position in the table is the column's identity: 0 to 6 stand on the first line, 7 to 16
    // on the second. A new column needs an entry here, a caption and a record text at the same
    // index.
    struct Field {
        int line;
        double left, width;
        Qt::Alignment align;
    };
    // Line 1: Id, Datum, Smajitel, Spacient, Dg, Krajina, Pritomni; line 2: DruhRTG, Pocet, Rozmer,
    // Clona, Folie, KV, MA, Mas, Ohnisko, Jmeno_2.
    const Field fields[] = {{1, 0.5, 13.8, Qt::AlignLeft},     {1, 14.8, 15.1, Qt::AlignLeft},
                            {1, 30.7, 47.9, Qt::AlignLeft},    {1, 79.1, 53.2, Qt::AlignLeft},
                            {1, 133.3, 44.7, Qt::AlignLeft},   {1, 180.7, 40.5, Qt::AlignLeft},
                            {1, 223.0, 53.2, Qt::AlignLeft},   {2, 57.1, 37.8, Qt::AlignLeft},
                            {2, 95.2, 15.1, Qt::AlignHCenter}, {2, 114.3, 15.1, Qt::AlignLeft},
                            {2, 133.3, 29.4, Qt::AlignLeft},   {2, 163.0, 31.5, Qt::AlignLeft},
                            {2, 194.7, 9.5, Qt::AlignHCenter}, {2, 207.4, 9.5, Qt::AlignHCenter},
                            {2, 220.1, 9.5, Qt::AlignHCenter}, {2, 232.8, 9.5, Qt::AlignLeft},
                            {2, 249.8, 26.5, Qt::AlignLeft}};
    // Returns the element just added so that the caller can still change it in the band. The index
    // is not checked against the 17 entries of the table.
    const auto place = [&](ReportBand& band, int index, const QString& text,
                           const ReportFont& f) -> ReportElement& {
        const Field& at = fields[index];
        return band.addText({at.left, at.line == 1 ? 0.5 : 4.5, at.width, 4}, text, f, at.align);
    };

    ReportBand header(ReportBandKind::ColumnHeader, 9, QStringLiteral("header"));
    const QStringList captions = {tr("č.snímku"),
                                  tr("datum"),
                                  tr("majitel/chovatel"),
                                  tr("pacient"),
                                  tr("diagnóza"),
                                  tr("snímkovaná krajina"),
                                  tr("přítomni"),
                                  tr("druh RTG"),
                                  tr("počet snímků"),
                                  tr("rozměr"),
                                  tr("clona"),
                                  tr("folie"),
                                  XrayParameterCaption(s, 1),
                                  XrayParameterCaption(s, 3),
                                  XrayParameterCaption(s, 2),
                                  tr("ohnisková vzd."),
                                  tr("provedl")};
    for (int i = 0; i < captions.size(); ++i) {
        ReportElement& e = place(header, i, captions[i], font);
        // Captions are left-aligned even above the centred columns, overriding what the table
        // gave.
        e.alignment = Qt::AlignLeft;
        // The names follow the position on the page, not the parameter number: index 13 is named
        // "param2" but carries the caption of parameter 3, because the columns run kv, ma, mas.
        if (i >= 12 && i <= 14)
            e.name = QStringLiteral("param%1").arg(i - 11);
    }
    header.addLine({0, 8.8}, {width, 8.8});
    report.setColumnHeader(header);

    ReportBand footer(ReportBandKind::PageFooter, 6, QStringLiteral("footer"));
    footer.addText({30, 1.5, width - 60, 4}, s.ReportImprint, {.size = 6}, Qt::AlignHCenter).name =
        QStringLiteral("tiraz");
    footer.addText({width - 30, 1.5, 14, 4}, tr("Strana:"), {.size = 7}, Qt::AlignRight);
    footer.addPageNumber({width - 15, 1.5, 15, 4}, QStringLiteral("%1"), {.size = 7}, Qt::AlignRight).name =
        QStringLiteral("strana");
    report.setPageFooter(footer);

    // Without a result no detail band is added, and the title, heading and foot are still laid
    // out.
    const auto rows = ReadXrayBookPeriod(session_, from_, to_);
    if (rows) {
        for (const Row& r : *rows) {
            // Called once per record, each time with the total number of records, so the receiver
            // has to count the calls itself to know how far the work is.
            if (progress)
                progress(int(rows->size()));
            ReportBand detail(ReportBandKind::Detail, 9, QStringLiteral("detail"));
            const QStringList texts = {r.value(QStringLiteral("id")).toString(),
                                       r.value(QStringLiteral("datum")).toDate().toString(day),
                                       xrBookOwner(r),
                                       xrBookPatient(r),
                                       r.value(QStringLiteral("dg")).toString(),
                                       r.value(QStringLiteral("krajina")).toString(),
                                       r.value(QStringLiteral("pritomni")).toString(),
                                       r.value(QStringLiteral("druhRTG")).toString(),
                                       r.value(QStringLiteral("pocet")).toString(),
                                       r.value(QStringLiteral("rozmer")).toString(),
                                       r.value(QStringLiteral("clona")).toString(),
                                       r.value(QStringLiteral("folie")).toString(),
                                       xrNumberText(r.value(QStringLiteral("kv"))),
                                       xrNumberText(r.value(QStringLiteral("ma"))),
                                       xrNumberText(r.value(QStringLiteral("mas"))),
                                       xrNumberText(r.value(QStringLiteral("ohnisko"))),
                                       r.value(QStringLiteral("JMENO_U")).toString()};
            for (int i = 0; i < texts.size(); ++i)
                place(detail, i, texts[i], font);
            // Draws the left, right and bottom edges. The top edge is the bottom line of the band
            // above, so neighbouring records share one line.
            for (const auto& [a, b] : {std::pair<QPointF, QPointF>{{0, 0}, {0, 9}},
                                       {{width, 0}, {width, 9}},
                                       {{0, 9}, {width, 9}}})
                detail.addLine(a, b);
            report.addBand(detail);
        }
    }
    return report.layout();
}

}  // namespace karmo
