/*
 * Prints the income list as a report of bands, for visits and for sales slips. Each build function
 * fills a layout with its titles, heads and column positions and hands it to icBuild, which does
 * the work common to both. The bands are added in printing order: title, then head, rows and foot
 * of each user, the totals and the summary text. Nothing is read or summed here; the figures come
 * ready in the list and the summary lines.
 */
#include "takings/income_calculations_report.h"

#include "core/base/session.h"
#include "core/routines/routines.h"

namespace karmo {

namespace {

const ReportFont kIcText{.size = 8};
const ReportFont kIcBold{.size = 8, .bold = true};
const ReportFont kIcHeading{.size = 10, .bold = true};
// Fixed pitch is needed for the summary, whose columns are aligned with blanks.
const ReportFont kIcFixed{.family = QStringLiteral("Courier New"), .size = 8};

struct IcColumn {
    double x, width;
};

// What differs between the two reports: the title, the heads and element names of the columns.
struct IcLayout {
    // The heads, names and positions of the amounts run in parallel with the four amounts of a
    // row, so index i means the same amount in each of them.
    QString title;
    QString detailHead;   // "dg" or "forma"
    QStringList amountHeads;
    QStringList amountNames;
    IcColumn owner, animal, detail;
    IcColumn amounts[4];
    bool vatNote = false;
    bool summaryOnNewPage = false;
};

constexpr IcColumn kIcDate{0, 17};

QString icDay(const QDate& date) {
    return date.toString(QStringLiteral("dd.MM.yyyy"));
}

// "######0.00"
QString icMoney(double x) {
    return FormatFixed(1, 2, x);
}

// The texts common to both reports are translated in the context of TfrepKalkulace, whichever
// report is built, since a free function has no context of its own. An empty list still gives the
// title and totals of zero.
ReportDocument icBuild(const Session& session, const QDate& from, const QDate& to, const IncomeList& list,
                       const QStringList& summary, const IcLayout& l, const ReportProgress& progress) {
    Report report;
    const double width = report.contentWidth();

    // The taller band leaves room for the VAT note at 12.5. It depends on the layout alone, so the
    // space stays blank when the practice is not a VAT payer.
    ReportBand title(ReportBandKind::Title, l.vatNote ? 22 : 17, QStringLiteral("title"));
    title
        .addText({0, 0, width, 5},
                 session.CurrentUser.PracticeName + QStringLiteral(" IČ:") + session.CurrentUser.PracticeCompanyId,
                 kIcHeading)
        .name = QStringLiteral("licence");
    title.addText({0, 6, 100, 5}, l.title, {.size = 12, .bold = true}).name = QStringLiteral("titulek");
    title.addText({100, 6.5, width - 100, 5}, TfrepKalkulace::tr("od ") + icDay(from) + TfrepKalkulace::tr(" do ") +
                                                  icDay(to),
                  kIcHeading)
        .name = QStringLiteral("obdobi");
    if (l.vatNote && session.CurrentUser.PracticeVatPayer)
        title.addText({0, 12.5, width, 4}, TfrepKalkulace::tr("Veškeré kalkulace jsou v cenách bez DPH."), kIcText)
            .name = QStringLiteral("QRLabel3");
    report.addTitle(title);

    // Serves the rows, the group sums and the totals, which keeps their amounts under each other.
    // The prefix tells the elements apart: the first amount of a visit is "c_leky",
    // "skupina_c_leky" in the group foot and "celkem_c_leky" in the totals.
    auto amountRow = [&l](ReportBand& band, double y, const std::array<double, 4>& amounts, const ReportFont& font,
                          const QString& prefix, bool twoDecimals) {
        for (int i = 0; i < 4; ++i)
            band.addText({l.amounts[i].x, y, l.amounts[i].width, 4},
                         twoDecimals ? FormatTwoDecimals(amounts[i]) : icMoney(amounts[i]), font, Qt::AlignRight)
                .name = prefix + l.amountNames[i];
    };

    for (const IncomeUserGroup& group : list.users) {
        ReportBand head(ReportBandKind::GroupHeader, 11, QStringLiteral("uzivatel"));
        head.addText({0, 1, width, 4}, group.userName, {.size = 9, .bold = true}).name = QStringLiteral("jmeno");
        const double y = 6;
        head.addText({kIcDate.x, y, kIcDate.width, 4}, TfrepKalkulace::tr("datum"), kIcBold);
        head.addText({l.owner.x, y, l.owner.width, 4}, TfrepKalkulace::tr("přijato od"), kIcBold);
        head.addText({l.animal.x, y, l.animal.width, 4}, TfrepKalkulace::tr("pacient"), kIcBold);
        head.addText({l.detail.x, y, l.detail.width, 4}, l.detailHead, kIcBold);
        for (int i = 0; i < 4; ++i)
            head.addText({l.amounts[i].x, y, l.amounts[i].width, 4}, l.amountHeads[i], kIcBold, Qt::AlignRight);
        head.addLine({0, 10.5}, {width, 10.5});
        report.addBand(head);

        for (const IncomeRow& r : group.rows) {
            // Called once per printed row with the number of rows of the whole list, not with the
            // current position. An empty callback is skipped.
            if (progress)
                progress(list.rowCount);
            ReportBand row(ReportBandKind::Detail, 4, QStringLiteral("radek"));
            row.addText({kIcDate.x, 0, kIcDate.width, 4}, icDay(r.date), kIcText).name = QStringLiteral("datum");
            row.addText({l.owner.x, 0, l.owner.width, 4}, r.owner, kIcText).name = QStringLiteral("chovatel");
            row.addText({l.animal.x, 0, l.animal.width, 4}, r.animal, kIcText).name = QStringLiteral("zvire");
            row.addText({l.detail.x, 0, l.detail.width, 4}, r.detail, kIcText).name = QStringLiteral("detail");
            amountRow(row, 0, r.amounts, kIcText, QString(), false);
            report.addBand(row);
        }

        ReportBand foot(ReportBandKind::GroupFooter, 7, QStringLiteral("uzivatelCelkem"));
        foot.addLine({l.amounts[0].x, 0.5}, {width, 0.5});
        // The label starts 30 before the detail column and is 40 wide, so it ends left of the
        // first amount: for visits it spans 63 to 103 and the amounts start at 126.
        foot.addText({l.detail.x - 30, 1, 40, 4}, TfrepKalkulace::tr("Uživatel celkem:"), kIcBold);
        amountRow(foot, 1, group.totals, kIcBold, QStringLiteral("skupina_"), true);
        report.addBand(foot);
    }

    ReportBand totals(ReportBandKind::Summary, 8, QStringLiteral("celkem"));
    totals.setStartsNewPage(true);
    totals.addText({l.detail.x - 30, 1, 40, 4}, TfrepKalkulace::tr("Celkem:"), kIcBold);
    amountRow(totals, 1, list.totals, kIcBold, QStringLiteral("celkem_"), false);
    report.addBand(totals);

    // An empty summary leaves the band out; this is how a list of the user's own visits prints
    // without the figures of the others.
    if (!summary.isEmpty()) {
        ReportBand child(ReportBandKind::Child, 10, QStringLiteral("sumaceBand"));
        child.setStartsNewPage(l.summaryOnNewPage);
        // The lines go in as one text with line breaks, in an element that can grow with the
        // number of users.
        child.addStretchText({0, 4, width, 4}, summary.join(QLatin1Char('\n')), kIcFixed).name =
            QStringLiteral("sumace");
        report.addBand(child);
    }
    report.setPageFooter(TakingsImprintFooter(session.ReportImprint, width));
    // The layout consumes the report, so the bands and the footer have to be in place before it.
    return std::move(report).layout();
}

}  // namespace

// Also usable by other reports, so it takes the imprint and the width instead of a session. At a
// width of 190 the imprint is centred between 30 and 160, the label ends at 174 and the number is
// right-aligned from 175 to 190.
ReportBand TakingsImprintFooter(const QString& imprint, double width) {
    ReportBand footer(ReportBandKind::PageFooter, 6, QStringLiteral("footer"));
    footer.addText({30, 1.5, width - 60, 4}, imprint, {.size = 6}, Qt::AlignHCenter).name = QStringLiteral("tiraz");
    footer.addText({width - 30, 1.5, 14, 4}, TfrepKalkulace::tr("Strana:"), {.size = 7}, Qt::AlignRight);
    footer.addPageNumber({width - 15, 1.5, 15, 4}, QStringLiteral("%1"), {.size = 7}, Qt::AlignRight).name =
        QStringLiteral("strana");
    return footer;
}

ReportDocument TfrepKalkulace::build(const ReportProgress& progress) {
    IcLayout l;
    l.title = tr("Kalkulace návštěv");
    l.detailHead = tr("dg");
    l.amountHeads = {tr("léky"), tr("úkony"), tr("ostatní"), tr("celkem")};
    l.amountNames = {QStringLiteral("c_leky"), QStringLiteral("c_vykony"), QStringLiteral("c_pzt"),
                     QStringLiteral("c_celkem")};
    // The columns adjoin: the owner starts at 17 where the date ends, and the four amounts of 16
    // run from 126 to 190. Widening one means moving those after it.
    l.owner = {17, 36};
    l.animal = {53, 40};
    l.detail = {93, 33};
    l.amounts[0] = {126, 16};
    l.amounts[1] = {142, 16};
    l.amounts[2] = {158, 16};
    l.amounts[3] = {174, 16};
    l.vatNote = true;
    // OwnOnly is looked at here, not in the constructor, so it can be set any time before the
    // build. It drops the summary even if one was given.
    return icBuild(session_, from_, to_, list_, OwnOnly ? QStringList() : summary_, l, progress);
}

ReportDocument TfrepKalkulace1::build(const ReportProgress& progress) {
    IcLayout l;
    l.title = tr("Kalkulace příjmů z prodejek");
    l.detailHead = tr("forma");
    l.amountHeads = {tr("základ"), tr("daň"), tr("k úhradě"), tr("úhrada")};
    l.amountNames = {QStringLiteral("zaklad"), QStringLiteral("cdph"), QStringLiteral("kuhrade"),
                     QStringLiteral("uhrada")};
    l.owner = {17, 38};
    l.animal = {55, 40};
    l.detail = {95, 23};
    // Four amounts of 18 end at 190 as in the visits' report; the room comes from the narrower
    // detail column.
    l.amounts[0] = {118, 18};
    l.amounts[1] = {136, 18};
    l.amounts[2] = {154, 18};
    l.amounts[3] = {172, 18};
    l.summaryOnNewPage = true;
    return icBuild(session_, from_, to_, list_, summary_, l, progress);
}

}  // namespace karmo
