/*
 * Prints the list of debts from lines that were read beforehand and given to the constructor.
 * UnpaidInvoicesMode picks the heading and adds the number, issue date and due date of a document,
 * both to the column header and to the rows, so the two places have to change together. The sum
 * grows while the rows are made and is printed in the closing band. No database is touched here;
 * from the session come only the clock and the imprint of the page footer.
 */
#include "takings/debts_report.h"

#include "core/base/clock.h"
#include "core/base/session.h"
#include "core/routines/routines.h"

namespace karmo {

namespace {

const ReportFont kDebtsText{.size = 9};
const ReportFont kDebtsBold{.size = 9, .bold = true};
const ReportFont kDebtsSmall{.size = 7};

}  // namespace

ReportDocument TfrepDluhy::build(const ReportProgress& progress) {
    Report report;
    const double width = report.contentWidth();
    const QString dateFormat = QStringLiteral("dd.MM.yyyy");

    ReportBand title(ReportBandKind::Title, 10, QStringLiteral("title"));
    title
        .addText({0, 0, width, 6},
                 UnpaidInvoicesMode ? tr("Seznam neurazených faktur") : tr("Seznam dlužníků"),
                 {.size = 12, .bold = true})
        .name = QStringLiteral("Titul");
    report.addTitle(title);

    ReportBand header(ReportBandKind::ColumnHeader, 6, QStringLiteral("header"));
    header.addText({0.8, 0.5, 60, 4}, tr("Dlužník"), kDebtsBold);
    if (UnpaidInvoicesMode) {
        header.addText({124, 0.5, 22, 4}, tr("doklad"), kDebtsBold).name = QStringLiteral("hdoklad");
        header.addText({147, 0.5, 20, 4}, tr("vystaveno"), kDebtsBold).name = QStringLiteral("hvystaveno");
        header.addText({168, 0.5, 20, 4}, tr("splatno"), kDebtsBold).name = QStringLiteral("hsplatno");
    }
    // The same rectangle as the debt in the detail rows, from 100 to 123.6, so the heading ends
    // flush with the figures. The optional columns start at 124 and can be left out without moving
    // it.
    header.addText({100, 0.5, 23.6, 4}, tr("dluh"), kDebtsBold, Qt::AlignRight);
    header.addLine({0, 5.5}, {width, 5.5});
    report.setColumnHeader(header);

    double total = 0;
    for (const DebtLine& line : lines_) {
        ReportBand detail(ReportBandKind::Detail, 4.5, QStringLiteral("detail"));
        detail.addText({0.8, 0, 99.2, 4}, line.debtor, kDebtsText).name = QStringLiteral("chovatel");
        detail.addText({100, 0, 23.6, 4}, FormatTwoDecimals(line.debt), kDebtsText, Qt::AlignRight).name =
            QStringLiteral("dluh");
        if (UnpaidInvoicesMode) {
            detail.addText({124, 0, 22, 4}, line.document, kDebtsText).name = QStringLiteral("doklad");
            detail.addText({147, 0, 20, 4}, line.issued.toString(dateFormat), kDebtsText).name =
                QStringLiteral("datum1");
            detail.addText({168, 0, 20, 4}, line.due.toString(dateFormat), kDebtsText).name =
                QStringLiteral("datum2");
        }
        total += line.debt;
        report.addBand(detail);
        // The callback may be empty. It gets the number of lines, the same value on each call, so
        // progress shows in how often it is called.
        if (progress)
            progress(int(lines_.size()));
    }

    ReportBand summary(ReportBandKind::Summary, 8, QStringLiteral("summary"));
    summary.addLine({0, 1}, {width, 1});
    summary.addText({0.8, 2, 60, 4}, tr("Celkem:"), kDebtsBold);
    // Starts at 95 instead of 100 to hold a longer number, and still ends at 95 + 28.6 = 123.6
    // under the debts.
    summary.addText({95, 2, 28.6, 4}, FormatFixed(9, 2, total), kDebtsBold, Qt::AlignRight).name =
        QStringLiteral("celkem");
    report.addBand(summary);

    ReportBand footer(ReportBandKind::PageFooter, 6, QStringLiteral("footer"));
    footer
        .addText({0, 1.5, 50, 4},
                 tr("Vytištěno:") + u' ' + session_.clock.now().toString(QStringLiteral("dd.MM.yyyy hh:mm")),
                 kDebtsSmall)
        .name = QStringLiteral("vytisteno");
    footer.addText({50, 1.5, width - 100, 4}, session_.ReportImprint, {.size = 6}, Qt::AlignHCenter).name =
        QStringLiteral("tiraz");
    footer.addText({width - 30, 1.5, 14, 4}, tr("Strana:"), kDebtsSmall, Qt::AlignRight);
    footer.addPageNumber({width - 15, 1.5, 15, 4}, QStringLiteral("%1"), kDebtsSmall, Qt::AlignRight).name =
        QStringLiteral("strana");
    report.setPageFooter(footer);
    return std::move(report).layout();
}

}  // namespace karmo
