#include <gtest/gtest.h>

#include "core/report/report_model.h"

namespace karmo {
namespace {

// A4 portrait with 10 mm margins: a page footer of 7 mm starts 280 mm from the top. The first page's
// flow starts at 48 mm (page header 10, title 20, column header 8), the others' at 28 mm.
Report GroupedReport(bool asAdded) {
    Report report;
    ReportBand header(ReportBandKind::PageHeader, 10, QStringLiteral("header"));
    header.addText({0, 0, 100, 5}, QStringLiteral("Hlavička"));
    report.setPageHeader(header);
    ReportBand title(ReportBandKind::Title, 20, QStringLiteral("title"));
    title.addText({0, 0, 190, 8}, QStringLiteral("Titul"));
    report.addTitle(title);
    ReportBand columns(ReportBandKind::ColumnHeader, 8, QStringLiteral("columns"));
    columns.addText({0, 0, 50, 5}, QStringLiteral("Sloupec"));
    report.setColumnHeader(columns);
    ReportBand footer(ReportBandKind::PageFooter, 7, QStringLiteral("footer"));
    footer.addPageNumber({0, 1, 190, 5}, QStringLiteral("Strana %1"));
    report.setPageFooter(footer);
    if (asAdded)
        report.layOutAsAdded();
    return report;
}

void AddGroup(Report& report, const QString& name, int rows, bool withFooter, bool repeats = true,
              int level = 0) {
    ReportBand head(ReportBandKind::GroupHeader, 10, name);
    head.addText({0, 0, 100, 5}, name);
    head.setRepeatsOnNewPage(repeats);
    head.setGroupLevel(level);
    report.addBand(head);
    for (int i = 1; i <= rows; ++i) {
        ReportBand row(ReportBandKind::Detail, 10, QStringLiteral("detail"));
        row.addText({0, 0, 50, 5}, QStringLiteral("%1/%2").arg(name).arg(i));
        report.addBand(row);
    }
    if (withFooter) {
        ReportBand foot(ReportBandKind::GroupFooter, 10, QStringLiteral("footer ") + name);
        foot.setGroupLevel(level);
        foot.addText({0, 0, 50, 5}, QStringLiteral("Celkem ") + name);
        report.addBand(foot);
    }
}

// The names of the bands on a page down to its first detail: what its top repeats.
QStringList PageTop(const ReportPage& page) {
    QStringList names;
    for (const auto& band : page.bands) {
        if (band.kind == ReportBandKind::Detail)
            break;
        names << band.name;
    }
    return names;
}

int CountNamed(const ReportPage& page, const QString& name) {
    int n = 0;
    for (const auto& band : page.bands)
        n += band.name == name;
    return n;
}

// A group over three pages has its header at the top of each, under the page and column headers;
// its footer ends it, and a group whose footer ends a page is not repeated on the next one, where
// the next group begins. The same pages come out when the report is laid out as it is filled.
TEST(ReportGroups, AGroupHeaderRepeatsOnEachPageItsGroupContinuesOn) {
    for (const bool asAdded : {false, true}) {
        SCOPED_TRACE(asAdded);
        Report report = GroupedReport(asAdded);
        // Page 1: the header at 48, 22 rows to 278. Page 2: 24 rows from 38. Page 3: 14 rows to
        // 178 and the footer to 188.
        AddGroup(report, QStringLiteral("Skupina 1"), 60, true);
        // From 188: the header, 7 rows and the footer end at 278; the next header does not fit.
        AddGroup(report, QStringLiteral("Skupina 2"), 7, true);
        AddGroup(report, QStringLiteral("Skupina 3"), 3, false);
        report.addBand(ReportBand(ReportBandKind::Summary, 10, QStringLiteral("summary")));
        const ReportDocument doc = std::move(report).layout();

        ASSERT_EQ(doc.pageCount(), 4);
        EXPECT_EQ(PageTop(doc.pages[0]), (QStringList{"header", "title", "columns", "Skupina 1"}));
        for (int p : {1, 2}) {
            SCOPED_TRACE(p);
            EXPECT_EQ(PageTop(doc.pages[p]), (QStringList{"header", "columns", "Skupina 1"}));
            EXPECT_EQ(doc.pages[p].bands[2].top, 28);
            EXPECT_EQ(doc.pages[p].bands[3].top, 38);
            EXPECT_EQ(doc.pages[p].texts().mid(1, 2), (QStringList{"Sloupec", "Skupina 1"}));
        }
        EXPECT_EQ(doc.pages[1].texts()[3], QStringLiteral("Skupina 1/23"));
        EXPECT_EQ(CountNamed(doc.pages[2], QStringLiteral("Skupina 2")), 1);
        const ReportPlacedBand& end = doc.pages[2].bands[doc.pages[2].bands.size() - 2];
        EXPECT_EQ(end.name, QStringLiteral("footer Skupina 2"));
        EXPECT_EQ(end.top + end.height, 278);
        EXPECT_EQ(PageTop(doc.pages[3]), (QStringList{"header", "columns", "Skupina 3"}));
        EXPECT_EQ(CountNamed(doc.pages[3], QStringLiteral("Skupina 2")), 0);
    }
}

// A group's footer that goes to the next page still belongs to the group: its header comes above
// it. A group header that does not ask for it, and any group after the summary, is not repeated;
// nested groups repeat outer first, and an outer footer ends the inner group too.
TEST(ReportGroups, RepeatedHeadersFollowTheirGroupsLevelsAndFooters) {
    {
        Report report = GroupedReport(false);
        AddGroup(report, QStringLiteral("Skupina 1"), 22, true);  // the rows fill page 1
        report.addBand(ReportBand(ReportBandKind::Summary, 10, QStringLiteral("summary")));
        const ReportDocument doc = report.layout();
        ASSERT_EQ(doc.pageCount(), 2);
        EXPECT_EQ(PageTop(doc.pages[1]),
                  (QStringList{"header", "columns", "Skupina 1", "footer Skupina 1", "summary", "footer"}));
    }
    {
        Report report = GroupedReport(false);
        AddGroup(report, QStringLiteral("Bez opakování"), 40, false, false);
        const ReportDocument doc = report.layout();
        ASSERT_EQ(doc.pageCount(), 2);
        EXPECT_EQ(PageTop(doc.pages[1]), (QStringList{"header", "columns"}));
    }
    {
        Report report = GroupedReport(false);
        ReportBand outer(ReportBandKind::GroupHeader, 10, QStringLiteral("Majitel"));
        outer.setRepeatsOnNewPage(true);
        report.addBand(outer);
        AddGroup(report, QStringLiteral("Stáj A"), 10, true, true, 1);
        AddGroup(report, QStringLiteral("Stáj B"), 30, false, true, 1);
        ReportBand outerFooter(ReportBandKind::GroupFooter, 10, QStringLiteral("footer Majitel"));
        report.addBand(outerFooter);
        // Rows after the owner's footer go on to a page of their own, where no group continues.
        for (int i = 0; i < 14; ++i)
            report.addBand(ReportBand(ReportBandKind::Detail, 15, QStringLiteral("detail")));
        const ReportDocument doc = report.layout();
        ASSERT_EQ(doc.pageCount(), 3);
        EXPECT_EQ(PageTop(doc.pages[1]), (QStringList{"header", "columns", "Majitel", "Stáj B"}));
        EXPECT_EQ(PageTop(doc.pages[2]), (QStringList{"header", "columns"}));
    }
}

// A group header stands on the page of its group's first line: one that would end a page alone (or
// above a detail whose first line goes over) moves to the next page with it, once, rather than being
// left at the foot and repeated at the top. A group that then continues still repeats its header.
TEST(ReportGroups, AGroupHeaderKeepsWithItsFirstLine) {
    struct Piece {
        ReportBandKind kind;
        QString name;
        int level = 0;
        int stretchLines = 0;  // a detail of that many lines of text, cut between pages
    };
    const auto head = [](const QString& name, int level = 0) {
        return Piece{ReportBandKind::GroupHeader, name, level};
    };
    const Piece row{ReportBandKind::Detail, QStringLiteral("row")};
    const Piece foot{ReportBandKind::GroupFooter, QStringLiteral("foot")};
    struct Case {
        const char* what;
        double filler;  // the flow above the group on the first page, which starts at 48 of 280
        QList<Piece> pieces;
        int page;  // where the group's first header stands (0-based), and at what height
        double top;
    };
    const QList<Piece> longGroup = [&] {
        QList<Piece> pieces{head("G")};
        for (int i = 0; i < 30; ++i)
            pieces << row;
        return pieces;
    }();
    const Case cases[] = {
        {"a header at the foot of a page moves to the next", 220, {head("G"), row}, 1, 28},
        {"a header whose first line fits stays", 210, {head("G"), row}, 0, 258},
        {"a header with only its footer moves with it", 220, {head("G"), foot}, 1, 28},
        {"an outer header moves with the inner one", 210, {head("G"), head("H", 1), row}, 1, 28},
        {"a moved header still repeats over its group", 220, longGroup, 1, 28},
        {"a header above a long detail whose first line does not fit",
         222,
         {head("G"), {ReportBandKind::Detail, QStringLiteral("memo"), 0, 120}},
         1,
         28},
        {"a header that ends the report is printed", 0, {head("G")}, 0, 48},
    };
    for (const Case& c : cases) {
        for (const bool asAdded : {false, true}) {
            SCOPED_TRACE(::testing::Message() << c.what << (asAdded ? ", laid out as added" : ""));
            Report report = GroupedReport(asAdded);
            if (c.filler > 0)
                report.addBand(ReportBand(ReportBandKind::Detail, c.filler, QStringLiteral("filler")));
            for (const Piece& p : c.pieces) {
                ReportBand band(p.kind, 10, p.name);
                band.setGroupLevel(p.level);
                band.setRepeatsOnNewPage(p.kind == ReportBandKind::GroupHeader);
                if (p.stretchLines > 0)
                    band.addStretchText(
                        {0, 0, 100, 5},
                        QStringList(p.stretchLines, QStringLiteral("řádek")).join(QLatin1Char('\n')));
                report.addBand(band);
            }
            const ReportDocument doc = std::move(report).layout();

            // Where each band of the group first stands.
            const auto firstPage = [&](const QString& name) {
                for (int p = 0; p < doc.pageCount(); ++p)
                    if (CountNamed(doc.pages[p], name) > 0)
                        return p;
                return -1;
            };
            const int page = firstPage("G");
            EXPECT_EQ(page, c.page);
            if (page != c.page)
                continue;
            for (const auto& band : doc.pages[c.page].bands) {
                if (band.name == QStringLiteral("G")) {
                    EXPECT_EQ(band.top, c.top);
                }
            }
            // Every header of the group stands with the group's first line that is not a header.
            for (const Piece& p : c.pieces) {
                EXPECT_EQ(firstPage(p.name), c.page) << p.name.toStdString();
                if (p.kind != ReportBandKind::GroupHeader)
                    break;
            }
            // The header once on each page its group is on, from its own to the last.
            int last = c.page;
            for (int p = c.page; p < doc.pageCount(); ++p)
                for (const Piece& piece : c.pieces)
                    if (CountNamed(doc.pages[p], piece.name) > 0)
                        last = p;
            for (int p = 0; p < doc.pageCount(); ++p)
                EXPECT_EQ(CountNamed(doc.pages[p], QStringLiteral("G")), p >= c.page && p <= last ? 1 : 0)
                    << "page " << p;
        }
    }
}

}  // namespace
}  // namespace karmo
