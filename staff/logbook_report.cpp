/*
 * Lays out the logbook print for one vehicle and period as a title, column headings, one band per
 * trip, a closing sum and a page footer. The constructor just stores the arguments; the reading
 * and the layout happen in build, so a second build reads the data afresh. The column table drives
 * both the headings and the trip lines, which keeps them aligned. A failed read does not stop the
 * layout: the caller still gets a document and has to ask readOk to learn that its data is
 * missing.
 */
#include "staff/logbook_report.h"

#include <QLocale>

#include "core/base/session.h"
#include "staff/logbook.h"

namespace karmo {

namespace {

struct LogbookReportColumn {
    const char* title;
    double width;
    Qt::Alignment alignment;
};

// The widths are added up from the left edge, so the columns start at 0, 8, 26, 68, 96, 113, 130,
// 146 and 162 and end at 182; a wider column pushes all later ones to the right. The macro just
// marks a title for translation, and tr looks it up during build, so its context string must match
// the one the class declares.
const LogbookReportColumn kLogbookColumns[] = {
    {QT_TRANSLATE_NOOP("karmo::TfRepJizdy", "č."), 8, Qt::AlignLeft},
    {QT_TRANSLATE_NOOP("karmo::TfRepJizdy", "datum"), 18, Qt::AlignLeft},
    {QT_TRANSLATE_NOOP("karmo::TfRepJizdy", "směr a cíl jízdy"), 42, Qt::AlignLeft},
    {QT_TRANSLATE_NOOP("karmo::TfRepJizdy", "účel jízdy"), 28, Qt::AlignLeft},
    {QT_TRANSLATE_NOOP("karmo::TfRepJizdy", "počáteční stav km"), 17, Qt::AlignRight},
    {QT_TRANSLATE_NOOP("karmo::TfRepJizdy", "konečný stav km"), 17, Qt::AlignRight},
    {QT_TRANSLATE_NOOP("karmo::TfRepJizdy", "ujeto služebně"), 16, Qt::AlignRight},
    {QT_TRANSLATE_NOOP("karmo::TfRepJizdy", "ujeto soukromě"), 16, Qt::AlignRight},
    {QT_TRANSLATE_NOOP("karmo::TfRepJizdy", "poznámka"), 20, Qt::AlignLeft},
};

}  // namespace

TfRepJizdy::TfRepJizdy(Session& session, int vehicleId, const QDate& from, const QDate& to)
    : session_(session), vehicleId_(vehicleId), from_(from), to_(to) {}

ReportDocument TfRepJizdy::build(const ReportProgress& progress) {
    Report report;
    const double width = report.contentWidth();
    const QString format = QStringLiteral("dd.MM.yyyy");
    const ReportFont small{.size = 8};
    const ReportFont smallBold{.size = 8, .bold = true};
    const tuser& u = session_.CurrentUser;

    const auto vehicle = ReadVehicle(session_.db, vehicleId_);
    // Trips are read only when the vehicle query succeeded. A vehicle that does not exist is no
    // failure: the outer optional is set, the trips are still read and readOk_ can be true, while
    // the vehicle block is left out.
    const auto trips = vehicle ? ReadTrips(session_.db, vehicleId_, from_, to_) : std::nullopt;
    readOk_ = vehicle && trips;

    ReportBand title(ReportBandKind::Title, 40, QStringLiteral("title"));
    title.addText({0, 0, width, 7}, tr("Kniha jízd od ") + from_.toString(format) + tr(" do ") + to_.toString(format),
                  {.size = 12, .bold = true}, Qt::AlignHCenter)
        .name = QStringLiteral("titul");
    const QStringList practice = {u.PracticeName, u.PracticeStreet, u.PracticeStreet2, u.PracticeTown,
                                  tr("IČ:") + QLatin1Char(' ') + u.PracticeCompanyId};
    // Lines are 5 apart from 10 down, so five of them end at 35 inside the band of 40. An empty
    // practice line keeps its place as a gap.
    for (int i = 0; i < practice.size(); ++i)
        title.addText({0, 10.0 + i * 5, 90, 5}, practice.at(i), {.size = 9});
    if (vehicle && *vehicle) {
        const LogbookVehicle& v = **vehicle;
        const QList<QPair<QString, QString>> block = {
            {tr("typ vozidla:"), v.typ},
            {tr("SPZ:"), v.spz},
            {tr("obsah válců:"), QString::number(v.obsah) + tr(" ccm")},
            {tr("pr.spotreba:"), QLocale().toString(v.spotreba) + tr(" l/100km")},
            {tr("cena PHM:"), QString()},
        };
        for (int i = 0; i < block.size(); ++i) {
            title.addText({width - 80, 10.0 + i * 5, 30, 5}, block.at(i).first, {.size = 9});
            title.addText({width - 50, 10.0 + i * 5, 50, 5}, block.at(i).second, {.size = 9, .bold = true});
        }
    }
    report.addTitle(title);

    ReportBand columns(ReportBandKind::ColumnHeader, 8, QStringLiteral("columns"));
    double x = 0;
    for (const LogbookReportColumn& c : kLogbookColumns) {
        columns.addText({x, 0.5, c.width - 1, 7}, tr(c.title), smallBold, c.alignment);
        x += c.width;
    }
    columns.addLine({0, 7.5}, {width, 7.5});
    report.setColumnHeader(columns);

    qint64 business = 0;
    if (trips) {
        const int total = int(trips->size());
        int number = 0;
        for (const LogbookTrip& trip : *trips) {
            if (progress)
                progress(total);
            // The printed number is a count from 1 within the period, not the trip's database id.
            ++number;
            business += trip.kmsluz;
            // The values are matched to kLogbookColumns by position, nine of each. A column added
            // or moved in one must be changed in the other, or the values land under wrong
            // headings or the index runs past the table. The last value is an empty note.
            const QStringList values = {QString::number(number), trip.datum.toString(format), trip.smer, trip.ucel,
                                        QString::number(trip.stav1), QString::number(trip.stav2),
                                        QString::number(trip.kmsluz), QString::number(trip.kmsoukr), QString()};
            ReportBand detail(ReportBandKind::Detail, 5, QStringLiteral("trip"));
            x = 0;
            for (int i = 0; i < values.size(); ++i) {
                const LogbookReportColumn& c = kLogbookColumns[i];
                detail.addText({x, 0.5, c.width - 1, 4}, values.at(i), small, c.alignment);
                x += c.width;
            }
            report.addBand(detail);
        }
    }

    ReportBand summary(ReportBandKind::Summary, 8, QStringLiteral("summary"));
    summary.addLine({0, 0.5}, {width, 0.5});
    summary.addText({0, 2, 100, 5}, tr("Celkem služebně ujeto km:"), smallBold);
    summary.addText({100, 2, 30, 5}, QString::number(business), smallBold, Qt::AlignRight).name =
        QStringLiteral("celkem");
    report.addBand(summary);

    ReportBand footer(ReportBandKind::PageFooter, 6, QStringLiteral("footer"));
    footer.addLine({0, 0.5}, {width, 0.5}, 0.1);
    // The imprint runs from 30 to width - 40, exactly where the page number box begins, so
    // changing one box means changing the other.
    footer.addText({30, 1.5, width - 70, 4}, session_.ReportImprint, {.size = 6}, Qt::AlignHCenter).name =
        QStringLiteral("tiraz");
    footer.addPageNumber({width - 40, 1.5, 40, 4}, tr("Strana:") + QStringLiteral(" %1"), {.size = 7}, Qt::AlignRight);
    report.setPageFooter(footer);
    return report.layout();
}

}  // namespace karmo
