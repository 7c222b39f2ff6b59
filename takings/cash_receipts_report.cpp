/*
 * Lays out the cash receipts as a printed report from data read beforehand; nothing here touches
 * the database. The build goes from the title through a header, detail lines and a footer for each
 * user to a summary on a new page, and then, unless OwnOnly is set, the fixed-width text on
 * another. Sums are taken ready from the receipts, apart from the debts, which the receipts work
 * out on request. The small helpers keep the amounts of details, footers and summary in the same
 * columns.
 */
#include "takings/cash_receipts_report.h"

#include "core/base/session.h"
#include "core/routines/routines.h"
#include "takings/income_calculations_report.h"

namespace karmo {

namespace {

const ReportFont kCrText{.size = 8};
const ReportFont kCrBold{.size = 8, .bold = true};
const ReportFont kCrHeading{.size = 10, .bold = true};

struct CrColumn {
    double x, width;
};
// Columns as left edge and width, each starting where the previous one ends: 0, 24, 69, then the
// amounts at 124, 146 and 168, ending at 190. Widening one means moving all those to its right.
constexpr CrColumn kCrPosted{0, 24}, kCrOwner{24, 45}, kCrAnimal{69, 55};
constexpr CrColumn kCrAmounts[3] = {{124, 22}, {146, 22}, {168, 22}};
// In the order of kCrAmounts and of the arrays passed to crAmounts: advance, due, paid. The three
// are matched by index alone.
const char* const kCrAmountNames[3] = {"zaloha", "kuhrade", "uhrada"};

QString crMoment(const QDateTime& moment) {
    return moment.toString(QStringLiteral("dd.MM.yyyy hh:mm:ss"));
}

// Writes three amounts under their headings and names each element from the prefix and the
// amount's name, so "skupina_" gives "skupina_zaloha" and an empty prefix plain "zaloha".
// `twoDecimals` picks the formatting routine; both forms are right-aligned in the column.
void crAmounts(ReportBand& band, double y, const double (&amounts)[3], const ReportFont& font,
               const QString& prefix, bool twoDecimals) {
    for (int i = 0; i < 3; ++i)
        band.addText({kCrAmounts[i].x, y, kCrAmounts[i].width, 4},
                     twoDecimals ? FormatTwoDecimals(amounts[i]) : FormatFixed(1, 2, amounts[i]), font,
                     Qt::AlignRight)
            .name = prefix + QLatin1String(kCrAmountNames[i]);
}

// A caption and its amount ("%9.2f") on a line of the group footer or the summary.
void crCurrency(ReportBand& band, double y, const QString& caption, double amount, const QString& name) {
    // The caption starts at the owner column and takes 45, so the amount lies between 69 and 94
    // and the crown and euro lines end at the same edge.
    band.addText({kCrOwner.x, y, 45, 4}, caption, kCrText);
    band.addText({kCrOwner.x + 45, y, 25, 4}, FormatFixed(9, 2, amount), kCrText, Qt::AlignRight).name = name;
}

}  // namespace

// Bands are added in the order they are to be printed. OwnOnly is read here, so it has to be set
// before the call.
ReportDocument TfrepPrijmy::build(const ReportProgress& progress) {
    const CashReceipts& c = receipts_;
    Report report;
    const double width = report.contentWidth();

    ReportBand title(ReportBandKind::Title, 22, QStringLiteral("title"));
    title
        .addText({0, 0, width, 5},
                 session_.CurrentUser.PracticeName + QStringLiteral(" IČ:") + session_.CurrentUser.PracticeCompanyId,
                 kCrHeading)
        .name = QStringLiteral("licence");
    title.addText({0, 6, width, 5}, tr("Příjmy hotovosti do pokladny"), {.size = 12, .bold = true}).name =
        QStringLiteral("titulek");
    title.addText({0, 12, width, 4}, tr("od ") + crMoment(from_) + tr(" do ") + crMoment(until_), kCrBold).name =
        QStringLiteral("obdobi");
    // The note about prices including VAT is printed only for a practice that pays VAT; otherwise
    // its place stays blank, as the band has a fixed height.
    if (session_.CurrentUser.PracticeVatPayer)
        title.addText({0, 17, width, 4}, tr("Veškeré kalkulace jsou v cenách včetně DPH."), kCrText).name =
            QStringLiteral("QRLabel3");
    report.addTitle(title);

    // Without any documents this loop adds nothing, and the report consists of the title, a
    // summary of zeros and possibly the text page.
    for (const CashReceiptGroup& group : c.users) {
        ReportBand head(ReportBandKind::GroupHeader, 11, QStringLiteral("uzivatel"));
        head.addText({0, 1, width, 4}, group.userName, {.size = 9, .bold = true}).name = QStringLiteral("jmeno");
        head.addText({kCrPosted.x, 6, kCrPosted.width, 4}, tr("datum"), kCrBold);
        head.addText({kCrOwner.x, 6, kCrOwner.width, 4}, tr("přijato od"), kCrBold);
        head.addText({kCrAnimal.x, 6, kCrAnimal.width, 4}, tr("pacient"), kCrBold);
        const QString heads[3] = {tr("ze zálohy"), tr("k úhradě"), tr("úhrada")};
        for (int i = 0; i < 3; ++i)
            head.addText({kCrAmounts[i].x, 6, kCrAmounts[i].width, 4}, heads[i], kCrBold, Qt::AlignRight);
        head.addLine({0, 10.5}, {width, 10.5});
        report.addBand(head);

        for (const CashReceiptRow& r : group.rows) {
            // The callback is optional. It is called once for each document and is given the total
            // number of documents, not the number of the current one.
            if (progress)
                progress(c.rowCount);
            ReportBand row(ReportBandKind::Detail, 4, QStringLiteral("doklad"));
            row.addText({kCrPosted.x, 0, kCrPosted.width, 4}, r.posted.toString(QStringLiteral("dd.MM.yyyy hh:mm")),
                        kCrText)
                .name = QStringLiteral("datum");
            row.addText({kCrOwner.x, 0, kCrOwner.width, 4}, r.owner, kCrText).name = QStringLiteral("chovatel");
            row.addText({kCrAnimal.x, 0, kCrAnimal.width, 4}, r.animal, kCrText).name = QStringLiteral("zvire");
            // Details pass an empty prefix, so their elements bear the plain names, while the
            // footer and the summary use prefixes of their own.
            crAmounts(row, 0, {r.advance, r.toPay, r.paid}, kCrText, QString(), false);
            report.addBand(row);
        }

        ReportBand foot(ReportBandKind::GroupFooter, 17, QStringLiteral("uzivatelCelkem"));
        foot.addLine({kCrAmounts[0].x, 0.5}, {width, 0.5});
        foot.addText({kCrAnimal.x, 1, 50, 4}, tr("Uživatel celkem:"), kCrBold);
        crAmounts(foot, 1, {group.advance, group.toPay, group.paid}, kCrBold, QStringLiteral("skupina_"), true);
        // Crowns and euros are separate takings and are not added together. The paid column above
        // holds the crown value of both.
        crCurrency(foot, 6, tr("Tržba v Kč: "), group.crowns, QStringLiteral("skupina_kc"));
        crCurrency(foot, 11, tr("Tržba v Euro: "), group.euros, QStringLiteral("skupina_euro"));
        report.addBand(foot);
    }

    ReportBand summary(ReportBandKind::Summary, 24, QStringLiteral("celkem"));
    summary.setStartsNewPage(true);
    summary.addText({kCrAnimal.x, 1, 50, 4}, tr("Celkem:"), kCrBold);
    crAmounts(summary, 1, {c.advance, c.toPay, c.paid}, kCrBold, QStringLiteral("celkem_"), false);
    const double debts = c.debts();
    // The element is added even without debts, with an empty text, so "dluhy" is present in every
    // summary and the lines below keep their positions.
    summary
        .addText({kCrOwner.x, 7, width - kCrOwner.x, 4},
                 debts > 0 ? tr("Dluhy klientů celkem: ") + FormatTwoDecimals(debts) : QString(), kCrText)
        .name = QStringLiteral("dluhy");
    crCurrency(summary, 13, tr("Celková tržba v Kč: "), c.crowns, QStringLiteral("celkem_kc"));
    crCurrency(summary, 18, tr("Celková tržba v Euro: "), c.euros, QStringLiteral("celkem_euro"));
    report.addBand(summary);

    if (!OwnOnly) {
        ReportBand child(ReportBandKind::Child, 10, QStringLiteral("sumaceBand"));
        child.setStartsNewPage(true);
        // The lines were padded with spaces to fixed widths, so they need a monospaced font to
        // stay in columns. The text stretches because the number of lines grows with the number of
        // users.
        child.addStretchText({0, 4, width, 4}, summary_.join(QLatin1Char('\n')),
                             {.family = QStringLiteral("Courier New"), .size = 8})
            .name = QStringLiteral("sumace");
        report.addBand(child);
    }
    report.setPageFooter(TakingsImprintFooter(session_.ReportImprint, width));
    // layout() is called on the moved report, so it must come last: the footer has to be set
    // before it and `report` must not be used after it.
    return std::move(report).layout();
}

}  // namespace karmo
