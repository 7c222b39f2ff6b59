#include <gtest/gtest.h>

#include "core/report/report_model.h"

namespace karmo {
namespace {

// Rows that fill two pages to their ends, so that the summary goes to a page of its own.
Report SummaryPageReport(bool headingsOnSummaryPage) {
    Report report;
    ReportBand columns(ReportBandKind::ColumnHeader, 8, QStringLiteral("columns"));
    columns.addText({0, 0, 50, 5}, QStringLiteral("Sloupec"));
    report.setColumnHeader(columns);
    report.setColumnHeaderOnSummaryPages(headingsOnSummaryPage);
    for (int i = 0; i < 52; ++i) {
        ReportBand row(ReportBandKind::Detail, 10, QStringLiteral("detail"));
        row.addText({0, 0, 50, 5}, QStringLiteral("Řádek %1").arg(i + 1));
        report.addBand(row);
    }
    ReportBand summary(ReportBandKind::Summary, 40, QStringLiteral("summary"));
    summary.addText({0, 0, 50, 5}, QStringLiteral("Celkem"));
    report.addBand(summary);
    return report;
}

QList<ReportBandKind> SummaryPageBands(const ReportDocument& doc) {
    QList<ReportBandKind> kinds;
    for (const auto& band : doc.pages.last().bands)
        kinds << band.kind;
    return kinds;
}

// A page that holds only the summary carries the column headings unless the report leaves them to
// the pages of its rows; the pages of rows keep them either way.
TEST(ReportLayout, ColumnHeadingsOnAPageOfTheSummaryAlone) {
    for (const bool on : {true, false}) {
        SCOPED_TRACE(on);
        const ReportDocument doc = SummaryPageReport(on).layout();
        ASSERT_EQ(doc.pageCount(), 3);
        EXPECT_EQ(doc.pages[1].bands.first().kind, ReportBandKind::ColumnHeader);
        EXPECT_EQ(SummaryPageBands(doc),
                  on ? (QList<ReportBandKind>{ReportBandKind::ColumnHeader, ReportBandKind::Summary})
                     : (QList<ReportBandKind>{ReportBandKind::Summary}));
    }
}

}  // namespace
}  // namespace karmo
