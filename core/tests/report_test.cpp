/*
 * Builds small reports, lays them out and checks where bands and elements land on the pages; some
 * are also written to PDF and read back with the command line tools pdftotext and pdfinfo. Bands
 * go into a Report, layout() turns them into a ReportDocument of pages, and the PDF functions take
 * that document, so a layout rule can be checked without a printer. Positions are in millimetres
 * from the paper's top left corner, margins included. The page arithmetic rests on the band
 * heights in ListReport; where text wraps, the tests compare with the measured line height or a
 * lower bound instead.
 */
#include <gtest/gtest.h>

#include <QPrinter>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>

#include "core/report/report_model.h"
#include "core/report/report_render.h"
#include "core/users/users_report.h"
#include "testing/test_database.h"

namespace karmo {
namespace {

// Only the standard output comes back. A tool that cannot be started, or that runs too long, gives
// an empty string, so the test fails at its own check of the contents and not in here.
QString RunTool(const QString& program, const QStringList& arguments) {
    QProcess process;
    process.start(program, arguments);
    // False covers both a failed start and the end of the 30 seconds. The QProcess going out of
    // scope then kills a tool that is still running.
    if (!process.waitForFinished(30000))
        return {};
    // Read after the end of the process, so the text is complete. The tests compare Czech letters,
    // which come out right only if the bytes are taken as UTF-8.
    return QString::fromUtf8(process.readAllStandardOutput());
}

// The pages of a PDF file as pdftotext reads them.
QStringList PdfPages(const QString& path) {
    // The last argument "-" sends the text to the standard output instead of a file beside the
    // PDF. A form feed closes each page, which is what the split relies on.
    QStringList pages =
        RunTool(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), path, QStringLiteral("-")})
            .split(QLatin1Char('\f'));
    // The form feed after the last page leaves an empty piece: two pages split into three.
    // Dropping it makes the size of the list the page count. No output at all splits into one
    // empty piece, which goes too and leaves an empty list.
    if (!pages.isEmpty() && pages.last().trimmed().isEmpty())
        pages.removeLast();
    return pages;
}

// Keeps the order of the page, so one comparison checks both which bands are there and how they
// follow each other.
QList<ReportBandKind> BandKinds(const ReportPage& page) {
    QList<ReportBandKind> kinds;
    for (const auto& band : page.bands)
        kinds << band.kind;
    return kinds;
}

// Counts by kind and not by name: bands such as "big" or "record" below are Detail bands too and
// count together with the plain rows.
int CountBands(const ReportPage& page, ReportBandKind kind) {
    int n = 0;
    // The comparison is worked out before the addition and adds 1 or 0.
    for (const auto& band : page.bands)
        n += band.kind == kind;
    return n;
}

// A4 portrait with 10 mm margins: the page footer (7 mm) starts 280 mm from the top. The first
// page's flow starts at 48 mm (header 10, title 20, column header 8), the others' at 28 mm.
constexpr double kFooterTop = 280;

// The common starting report. With rows of 10 mm the first page holds 23 of them, (280 - 48) / 10
// = 23.2, and each later page 25, (280 - 28) / 10 = 25.2. The summary is already in the flow when
// the report is returned, so a band that a test adds afterwards comes below the summary.
Report ListReport(int rows, double detailHeight = 10) {
    Report report;
    ReportBand header(ReportBandKind::PageHeader, 10, QStringLiteral("header"));
    header.addText({0, 0, 100, 5}, QStringLiteral("Hlavička"));
    report.setPageHeader(header);
    ReportBand title(ReportBandKind::Title, 20, QStringLiteral("title"));
    title.addText({0, 0, 190, 8}, QStringLiteral("Titul"), {.size = 14, .bold = true}, Qt::AlignHCenter);
    report.addTitle(title);
    ReportBand columns(ReportBandKind::ColumnHeader, 8, QStringLiteral("columns"));
    columns.addText({0, 0, 50, 5}, QStringLiteral("Sloupec"));
    report.setColumnHeader(columns);
    for (int i = 1; i <= rows; ++i) {
        ReportBand detail(ReportBandKind::Detail, detailHeight, QStringLiteral("detail"));
        detail.addText({0, 0, 50, 5}, QStringLiteral("Řádek %1").arg(i));
        report.addBand(detail);
    }
    ReportBand summary(ReportBandKind::Summary, 15, QStringLiteral("summary"));
    summary.addText({0, 0, 50, 5}, QStringLiteral("Celkem"));
    report.addBand(summary);
    ReportBand footer(ReportBandKind::PageFooter, 7, QStringLiteral("footer"));
    // %1 becomes the number of the page and %2 the page count, filled in by the layout.
    footer.addPageNumber({0, 1, 190, 5}, QStringLiteral("Strana %1 z %2"), {.size = 8}, Qt::AlignRight);
    report.setPageFooter(footer);
    return report;
}

// 100 rows need 23 + 3 * 25 = 98 places on four pages; the two left over go to the fifth, where
// the summary still fits below them.
TEST(ReportLayout, ManyRowsBreakIntoPagesWithTheBandsInOrder) {
    const ReportDocument doc = ListReport(100).layout();
    ASSERT_EQ(doc.pageCount(), 5);

    const QList<int> detailsPerPage{23, 25, 25, 25, 2};
    QStringList rows;
    for (int p = 0; p < doc.pageCount(); ++p) {
        const ReportPage& page = doc.pages[p];
        EXPECT_EQ(CountBands(page, ReportBandKind::Detail), detailsPerPage[p]) << p;
        // The expected order is built from the rules: the title on the first page only, the column
        // header on each page, the summary after the last row, the footer at the end.
        QList<ReportBandKind> expected{ReportBandKind::PageHeader};
        if (p == 0)
            expected << ReportBandKind::Title;
        expected << ReportBandKind::ColumnHeader;
        for (int i = 0; i < detailsPerPage[p]; ++i)
            expected << ReportBandKind::Detail;
        if (p == 4)
            expected << ReportBandKind::Summary;
        expected << ReportBandKind::PageFooter;
        EXPECT_EQ(BandKinds(page), expected) << p;

        // Bands follow each other without overlapping and keep clear of the footer.
        double bottom = 10;
        for (const auto& band : page.bands) {
            // The footer keeps its place however short the flow is. On the fifth page the flow
            // ends at 28 + 20 + 15 = 63 mm and the footer is still at 280, so it must stay out of
            // the running bottom.
            if (band.kind == ReportBandKind::PageFooter) {
                EXPECT_DOUBLE_EQ(band.top, kFooterTop);
                continue;
            }
            // A tolerance, as the expected value is a running sum of heights.
            EXPECT_NEAR(band.top, bottom, 1e-9);
            bottom = band.top + band.height;
            EXPECT_LE(bottom, kFooterTop + 1e-9);
        }
        // Gathered over the page breaks, so that the check after the loop finds a row lost,
        // printed twice or out of order at a break.
        for (const QString& text : page.texts())
            if (text.startsWith(QStringLiteral("Řádek")))
                rows << text;
        EXPECT_EQ(page.texts().last(), QStringLiteral("Strana %1 z 5").arg(p + 1));
    }
    ASSERT_EQ(rows.size(), 100);
    for (int i = 0; i < 100; ++i)
        EXPECT_EQ(rows[i], QStringLiteral("Řádek %1").arg(i + 1));

    // Texts sit where their band landed, inside the left margin.
    EXPECT_EQ(doc.pages[1].texts().mid(0, 2),
              (QStringList{QStringLiteral("Hlavička"), QStringLiteral("Sloupec")}));
    // Elements follow the order of the bands: 0 is the page header's text, 1 the column header's,
    // 2 the first row's. Page 1 ends with row 23, so this is row 24.
    const ReportElement& firstRowOfPage2 = doc.pages[1].elements[2];
    EXPECT_EQ(firstRowOfPage2.text, QStringLiteral("Řádek 24"));
    EXPECT_DOUBLE_EQ(firstRowOfPage2.rect.left(), 10);
    EXPECT_DOUBLE_EQ(firstRowOfPage2.rect.top(), 28);
}

// The page that holds the summary alone still carries the column header, because ListReport leaves
// the setting for summary pages at its default.
TEST(ReportLayout, ASummaryThatDoesNotFitGoesToAPageOfItsOwn) {
    // 23 + 25 rows fill two pages to 278 mm; the summary's 15 mm need a third page.
    const ReportDocument doc = ListReport(48).layout();
    ASSERT_EQ(doc.pageCount(), 3);
    EXPECT_EQ(BandKinds(doc.pages[2]),
              (QList<ReportBandKind>{ReportBandKind::PageHeader, ReportBandKind::ColumnHeader,
                                     ReportBandKind::Summary, ReportBandKind::PageFooter}));
    // Without any rows the report still prints its title, column header and footer.
    const ReportDocument empty = ListReport(0).layout();
    ASSERT_EQ(empty.pageCount(), 1);
    EXPECT_EQ(empty.pages[0].texts(),
              (QStringList{QStringLiteral("Hlavička"), QStringLiteral("Titul"), QStringLiteral("Sloupec"),
                           QStringLiteral("Celkem"), QStringLiteral("Strana 1 z 1")}));
}

// The 20 rows end at 48 + 200 = 248 mm and the summary at 263, which leaves 17 mm for a band of
// 100. The next page has 252 mm free, so the band moves there uncut instead of being split.
TEST(ReportLayout, ABandMovesWholeToTheNextPageWhenItFitsThere) {
    Report report = ListReport(20);
    ReportBand big(ReportBandKind::Detail, 100, QStringLiteral("big"));
    big.addText({0, 0, 50, 5}, QStringLiteral("velký"));
    big.addBox({0, 0, 190, 100});
    report.addBand(big);
    ReportBand fresh(ReportBandKind::GroupHeader, 10, QStringLiteral("group"));
    fresh.setStartsNewPage(true);
    fresh.addText({0, 0, 50, 5}, QStringLiteral("skupina"));
    report.addBand(fresh);
    const ReportDocument doc = report.layout();

    ASSERT_EQ(doc.pageCount(), 3);
    // The big band is a Detail band as well, so exactly 20 means that no part of it was left on
    // the first page.
    EXPECT_EQ(CountBands(doc.pages[0], ReportBandKind::Detail), 20);
    // Index 2 is the first band of the flow, after the page header and the column header.
    ASSERT_EQ(doc.pages[1].bands[2].name, QStringLiteral("big"));
    EXPECT_DOUBLE_EQ(doc.pages[1].bands[2].top, 28);
    EXPECT_FALSE(doc.pages[1].bands[2].continued);
    // The group starts its own page although it would have fitted under the big band.
    EXPECT_EQ(doc.pages[2].bands[2].name, QStringLiteral("group"));
}

// One row and the summary end at 48 + 10 + 15 = 73 mm, and the record starts right there. Moving
// it to a fresh page would not help, since its 200 lines are longer than any page, so it is cut
// between lines.
TEST(ReportLayout, ARecordLongerThanAPageRunsOnBetweenItsLines) {
    QStringList lines;
    for (int i = 1; i <= 200; ++i)
        lines << QStringLiteral("záznam %1").arg(i);
    Report report = ListReport(1);
    ReportBand record(ReportBandKind::Detail, 12, QStringLiteral("record"));
    record.addText({0, 0, 40, 5}, QStringLiteral("lék. záznam:"), {.italic = true});
    record.addStretchText({0, 6, 120, 5}, lines.join(QLatin1Char('\n')));
    record.addStretchText({125, 6, 65, 5}, QStringLiteral("Amoxicilin dávka=2xtbl"));
    report.addBand(record);
    const ReportDocument doc = report.layout();

    // Only a lower bound, because the height of a line comes from the font.
    ASSERT_GE(doc.pageCount(), 3);
    // The record begins on the first page right under the rows before it, and each later page
    // carries its continuation.
    const auto& firstPage = doc.pages[0].bands;
    // The last band of a page is its footer, so the one before it closes the flow.
    ASSERT_EQ(firstPage[firstPage.size() - 2].name, QStringLiteral("record"));
    EXPECT_FALSE(firstPage[firstPage.size() - 2].continued);
    QStringList printed;
    for (int p = 0; p < doc.pageCount(); ++p) {
        for (const auto& band : doc.pages[p].bands) {
            if (band.name == QLatin1String("record")) {
                EXPECT_EQ(band.continued, p > 0);
            }
        }
        for (const auto& e : doc.pages[p].elements) {
            // The label "lék. záznam:" does not begin with this word, so only the pieces of the
            // long text match. Each piece lists just the lines printed on its page, and joined in
            // page order they must give the source lines back.
            if (e.kind == ReportElement::Kind::Text && e.text.startsWith(QStringLiteral("záznam"))) {
                printed << e.lines;
                EXPECT_LE(e.rect.bottom(), kFooterTop + 1e-9);
            }
        }
    }
    EXPECT_EQ(printed, lines);
    // The short text beside the long one belongs to the start of the record and is not repeated on
    // its continuation pages.
    EXPECT_EQ(doc.texts().count(QStringLiteral("Amoxicilin dávka=2xtbl")), 1);
}

// The band grows by what the text needs beyond its declared height: 8 mm, less the 4 mm declared
// for the text, plus the lines it really takes. Three lines of 4 mm would give 8 + 12 - 4 = 16 mm.
TEST(ReportLayout, StretchingTextWrapsWithinItsWidthAndGrowsItsBand) {
    const QString text = QStringLiteral(
        "Pacient přijat k hospitalizaci, podána infuze a antibiotika, kontrola zítra ráno v osm hodin.");
    Report report;
    ReportBand band(ReportBandKind::Detail, 8);
    band.addStretchText({0, 2, 40, 4}, text, {.size = 9});
    band.addText({50, 0, 20, 4}, QStringLiteral("vedle"));
    report.addBand(band);
    const ReportDocument doc = report.layout();
    const ReportElement& wrapped = doc.pages[0].elements[0];
    ASSERT_GT(wrapped.lines.size(), 2);
    // Lines break at the spaces and the space at a break is dropped, so joining with single spaces
    // restores the text.
    EXPECT_EQ(wrapped.lines.join(QLatin1Char(' ')), text);
    EXPECT_NEAR(doc.pages[0].bands[0].height, 8 + wrapped.lines.size() * wrapped.lineHeight - 4, 1e-9);
}

// A frame round a band closes below its stretched text; lines not marked stay where they were drawn.
TEST(ReportLayout, AFrameThatFollowsTheBandBottomClosesBelowAStretchedText) {
    Report report;
    ReportBand band(ReportBandKind::Detail, 10);
    band.addStretchText({0, 5, 40, 4}, QStringLiteral("první\ndruhý\ntřetí\nčtvrtý"));
    // The flag is set on the element that addLine hands back, and it concerns that one line. A
    // vertical line with it stretches, a horizontal one moves.
    band.addLine({0, 0}, {0, 10}).followsBandBottom = true;
    band.addLine({0, 10}, {40, 10}).followsBandBottom = true;
    band.addLine({45, 0}, {45, 10});
    report.addBand(band);
    const ReportDocument doc = report.layout();
    const double bottom = doc.pages[0].bands[0].height;
    const auto& e = doc.pages[0].elements;
    ASSERT_EQ(e.size(), 4);
    // Without growth the marked and the unmarked lines would end alike, and the checks below would
    // tell nothing.
    ASSERT_GT(bottom, 10);
    // Element positions count from the top of the paper. The side line starts at the top of its
    // band, so taking its top off gives distances that can be compared with the band's height.
    const double top = e[1].rect.top();
    EXPECT_NEAR(e[1].rect.bottom() - top, bottom, 1e-9);  // the side grows to the new bottom
    EXPECT_NEAR(e[2].rect.top() - top, bottom, 1e-9);     // the rule below moves down with it
    EXPECT_NEAR(e[2].rect.bottom() - top, bottom, 1e-9);
    EXPECT_NEAR(e[3].rect.bottom() - e[3].rect.top(), 10, 1e-9);
}

// Every page, band and element of two layouts, field by field.
void ExpectSameDocuments(const ReportDocument& a, const ReportDocument& b) {
    ASSERT_EQ(a.pageCount(), b.pageCount());
    for (int p = 0; p < a.pageCount(); ++p) {
        SCOPED_TRACE(p + 1);
        const ReportPage& x = a.pages[p];
        const ReportPage& y = b.pages[p];
        // The sizes must agree before the loop uses one index for both lists.
        ASSERT_EQ(x.bands.size(), y.bands.size());
        for (qsizetype i = 0; i < x.bands.size(); ++i) {
            EXPECT_EQ(x.bands[i].kind, y.bands[i].kind);
            EXPECT_EQ(x.bands[i].name, y.bands[i].name);
            EXPECT_EQ(x.bands[i].top, y.bands[i].top);
            EXPECT_EQ(x.bands[i].height, y.bands[i].height);
            EXPECT_EQ(x.bands[i].continued, y.bands[i].continued);
        }
        ASSERT_EQ(x.elements.size(), y.elements.size());
        for (qsizetype i = 0; i < x.elements.size(); ++i) {
            const ReportElement& e = x.elements[i];
            const ReportElement& f = y.elements[i];
            EXPECT_EQ(e.kind, f.kind);
            EXPECT_EQ(e.rect, f.rect);
            EXPECT_EQ(e.name, f.name);
            EXPECT_EQ(e.text, f.text);
            EXPECT_EQ(e.lines, f.lines);
            EXPECT_EQ(e.lineHeight, f.lineHeight);
            EXPECT_EQ(e.pageNumber, f.pageNumber);
            EXPECT_EQ(e.penWidth, f.penWidth);
            // Images compare by their contents, so a picture handed over equals one that was
            // copied.
            EXPECT_EQ(e.image(), f.image());
        }
    }
}

// A report laid out as it goes out of use hands its bands over instead of copying them: the
// pages are the same as those of a report laid out and kept, which can be laid out again.
TEST(ReportLayout, AReportHandedOverLaysOutAsOneKept) {
    QStringList lines;
    for (int i = 1; i <= 120; ++i)
        lines << QStringLiteral("záznam %1").arg(i);
    Report report = ListReport(60, 7);
    ReportBand header(ReportBandKind::PageHeader, 10, QStringLiteral("header"));
    header.addPageNumber({0, 0, 100, 5}, QStringLiteral("list %1/%2"));
    // A second page header replaces the one from ListReport; the last check of this test reads its
    // text as the first on the page.
    report.setPageHeader(header);
    ReportBand record(ReportBandKind::Detail, 12, QStringLiteral("record"));
    record.addText({0, 0, 40, 5}, QStringLiteral("lék. záznam:"), {.italic = true});
    record.addStretchText({0, 6, 120, 5}, lines.join(QLatin1Char('\n')));
    record.addBox({0, 0, 190, 12}).followsBandBottom = true;
    QImage picture(4, 2, QImage::Format_RGB32);
    picture.fill(Qt::red);
    record.addPicture({150, 0, 20, 10}, picture);
    report.addBand(record);
    ReportBand last(ReportBandKind::Detail, 6, QStringLiteral("last"));
    last.setStartsNewPage(true);
    last.addText({0, 0, 50, 5}, QStringLiteral("poslední"));
    report.addBand(last);

    const ReportDocument kept = report.layout();
    ASSERT_GE(kept.pageCount(), 5);
    // Laying out a kept report must not use it up, so the second result is compared with the
    // first.
    ExpectSameDocuments(report.layout(), kept);
    // This has to be the last use of the report, since the call on an rvalue may take its bands
    // away. The document in "kept" does not depend on them any more.
    const ReportDocument handedOver = std::move(report).layout();
    ExpectSameDocuments(handedOver, kept);
    // The count is known only once the last page is laid out, and yet it stands on the first.
    EXPECT_EQ(handedOver.pages[0].texts().first(), QStringLiteral("list 1/%1").arg(kept.pageCount()));
}

// A report laid out band by band as it is filled gives the pages of the same report laid out
// whole: headers and footers with page numbers, titles, a record cut over pages, a band that
// starts a new page, the summary; so does a copy taken halfway and finished on its own.
TEST(ReportLayout, AReportLaidOutAsAddedLaysOutAsOneLaidOutWhole) {
    // Adds the rows from..to, both included, so that a report can be filled in two steps. What a
    // row looks like depends only on its number, not on the step that added it.
    const auto fill = [](Report& report, int from, int to) {
        for (int i = from; i <= to; ++i) {
            ReportBand detail(ReportBandKind::Detail, 7, QStringLiteral("detail"));
            detail.addText({0, 0, 50, 5}, QStringLiteral("Řádek %1").arg(i));
            detail.addLine({0, 6}, {190, 6});
            // Row 40 is added before the copy is taken at row 60, so the copy has to carry the
            // outcome of a long record already laid out.
            if (i == 40) {
                QStringList lines;
                for (int n = 1; n <= 90; ++n)
                    lines << QStringLiteral("záznam %1").arg(n);
                detail.addStretchText({60, 0, 120, 5}, lines.join(QLatin1Char('\n')));
            }
            // Row 70 comes after the copy, so both the original and the copy must start the new
            // page on their own.
            detail.setStartsNewPage(i == 70);
            report.addBand(detail);
        }
    };
    const auto finish = [](Report& report) {
        ReportBand summary(ReportBandKind::Summary, 15, QStringLiteral("summary"));
        summary.addText({0, 0, 50, 5}, QStringLiteral("Celkem"));
        report.addBand(summary);
    };
    // Headers, titles and footer are in place before layOutAsAdded() is called, because from then
    // on each added band can be laid out on a page that needs them. Both kinds of report are built
    // here and differ in that call only.
    const auto begin = [](bool asAdded) {
        Report report;
        ReportBand header(ReportBandKind::PageHeader, 10, QStringLiteral("header"));
        header.addPageNumber({0, 0, 100, 5}, QStringLiteral("list %1/%2"));
        report.setPageHeader(header);
        for (const QString& text : {QStringLiteral("Titul"), QStringLiteral("Podtitul")}) {
            ReportBand title(ReportBandKind::Title, 20, QStringLiteral("title"));
            title.addText({0, 0, 190, 8}, text, {.size = 14, .bold = true}, Qt::AlignHCenter);
            report.addTitle(title);
        }
        ReportBand columns(ReportBandKind::ColumnHeader, 8, QStringLiteral("columns"));
        columns.addText({0, 0, 50, 5}, QStringLiteral("Sloupec"));
        report.setColumnHeader(columns);
        report.setColumnHeaderOnSummaryPages(false);
        ReportBand footer(ReportBandKind::PageFooter, 7, QStringLiteral("footer"));
        footer.addPageNumber({0, 1, 190, 5}, QStringLiteral("Strana %1 z %2"), {.size = 8}, Qt::AlignRight);
        report.setPageFooter(footer);
        if (asAdded)
            report.layOutAsAdded();
        return report;
    };

    Report whole = begin(false);
    fill(whole, 1, 120);
    finish(whole);
    const ReportDocument expected = whole.layout();
    ASSERT_GE(expected.pageCount(), 6);

    Report asAdded = begin(true);
    fill(asAdded, 1, 60);
    // Taken in the middle of the flow, with pages behind it. Rows added to one of the two later
    // must not show up in the other.
    Report copy = asAdded;
    fill(asAdded, 61, 120);
    finish(asAdded);
    ExpectSameDocuments(asAdded.layout(), expected);  // kept: laid out again below
    ExpectSameDocuments(std::move(asAdded).layout(), expected);
    fill(copy, 61, 120);
    finish(copy);
    ExpectSameDocuments(std::move(copy).layout(), expected);

    // Nothing added: the titles are laid out at the end as ever.
    Report empty = begin(true);
    Report emptyWhole = begin(false);
    ExpectSameDocuments(std::move(empty).layout(), emptyWhole.layout());
}

// A4 turned on its side is 297 by 210 mm; the margins of 10 mm on each side leave 277 by 190.
TEST(ReportLayout, PaperAndOrientationGiveTheContentArea) {
    ReportPageSetup landscape;
    landscape.orientation = QPageLayout::Landscape;
    EXPECT_NEAR(landscape.paperSize().width(), 297, 0.01);
    EXPECT_NEAR(landscape.contentWidth(), 277, 0.01);
    EXPECT_NEAR(landscape.contentHeight(), 190, 0.01);
}

// The expected lists are for a document of six pages. Page numbers count from 1, and copies come
// out collated: the whole choice is repeated, not each page by itself.
TEST(ReportPrinting, PagesToPrintFollowTheChoice) {
    PrintChoice list;
    list.usePageList = true;
    // Page 7 is ticked although the document ends at 6; it must drop out without an error.
    for (int p : {1, 3, 5, 6, 7})
        list.pageFlags[p] = true;
    PrintChoice range;
    // The range runs past the end too and is cut to 2..6.
    range.fromPage = 2;
    range.toPage = 9;
    PrintChoice listCopies = list;
    listCopies.copies = 3;
    PrintChoice allCopies;
    allCopies.copies = 2;
    const struct {
        PrintChoice choice;
        QList<int> pages;
    } cases[] = {
        {PrintChoice{}, {1, 2, 3, 4, 5, 6}},
        {list, {1, 3, 5, 6}},
        {range, {2, 3, 4, 5, 6}},
        {listCopies, {1, 3, 5, 6, 1, 3, 5, 6, 1, 3, 5, 6}},
        {allCopies, {1, 2, 3, 4, 5, 6, 1, 2, 3, 4, 5, 6}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(PagesToPrint(6, c.choice), c.pages);
}

// One band to a page. The first band also asks for a new page, and as the report begins with one
// anyway, no blank page may come before it: the caller expects as many pages as bands.
ReportDocument NumberedPages(int count) {
    Report report;
    for (int i = 1; i <= count; ++i) {
        ReportBand page(ReportBandKind::Detail, 20);
        page.setStartsNewPage(true);
        page.addText({0, 0, 100, 8}, QStringLiteral("Stránka číslo %1").arg(i), {.size = 14});
        report.addBand(page);
    }
    return report.layout();
}

// Copies are written into the file as pages of their own: pages 1 and 3 in three copies make six.
TEST(ReportPrinting, SelectedPagesAndCopiesComeOutInOneJob) {
    QTemporaryDir dir;
    const ReportDocument doc = NumberedPages(6);
    ASSERT_EQ(doc.pageCount(), 6);
    PrintChoice choice;
    choice.usePageList = true;
    choice.pageFlags[1] = choice.pageFlags[3] = true;
    choice.copies = 3;

    QPrinter printer(QPrinter::HighResolution);
    printer.setOutputFormat(QPrinter::PdfFormat);
    const QString path = dir.path() + "/tisk.pdf";
    printer.setOutputFileName(path);
    // The copies are already part of the page list, so the printer object is not told about them.
    ASSERT_TRUE(PrintReportPages(doc, printer, PagesToPrint(doc.pageCount(), choice)));

    const QStringList pages = PdfPages(path);
    ASSERT_EQ(pages.size(), 6);
    const int expected[] = {1, 3, 1, 3, 1, 3};
    for (int i = 0; i < 6; ++i)
        EXPECT_EQ(pages[i].trimmed(), QStringLiteral("Stránka číslo %1").arg(expected[i])) << i;
}

// The setup is passed when the report is created, so contentWidth() already gives the landscape
// width of 277 mm and the text box reaches to the right margin.
TEST(ReportPrinting, ThePdfTakesTheReportsPaperAndOrientation) {
    QTemporaryDir dir;
    ReportPageSetup setup;
    setup.orientation = QPageLayout::Landscape;
    Report report(setup);
    ReportBand band(ReportBandKind::Detail, 10);
    band.addText({0, 0, report.contentWidth(), 6}, QStringLiteral("vpravo"), {}, Qt::AlignRight);
    report.addBand(band);
    const QString path = dir.path() + "/na_sirku.pdf";
    ASSERT_TRUE(SaveReportPdf(report.layout(), path));
    const QString info = RunTool(QStringLiteral("pdfinfo"), {path});
    EXPECT_TRUE(info.contains(QStringLiteral("842 x 595 pts (A4)"))) << info.toStdString();
    EXPECT_TRUE(info.contains(QRegularExpression(QStringLiteral("Pages:\\s+1\\n")))) << info.toStdString();
    // The right-aligned text ends at the right margin, 10 mm (28.35 pt) from the paper's edge.
    const QString boxes =
        RunTool(QStringLiteral("pdftotext"), {QStringLiteral("-bbox"), path, QStringLiteral("-")});
    // With -bbox the tool writes each word with its corners in points; xMax is the right edge.
    const auto word = QRegularExpression(QStringLiteral("xMax=\"([0-9.]+)\"[^>]*>vpravo<")).match(boxes);
    ASSERT_TRUE(word.hasMatch()) << boxes.toStdString();
    // 841.89 - 28.35 = 813.54 points, with 1.5 points allowed for the shape of the last letter.
    EXPECT_NEAR(word.captured(1).toDouble(), 841.89 - 28.35, 1.5);
}

// Follows one list from database rows to the printed file. The 150 numbered users, the one added
// after them and the administrator already in the test database make 152.
TEST(UsersReport, ListsTheUsersOverSeveralPagesAndPrintsToPdf) {
    testing::TestDatabase t;
    ASSERT_TRUE(t.db().transaction([&] {
        // Numbers are padded to three digits, so that the order as text is the order of the
        // numbers.
        for (int i = 1; i <= 150; ++i)
            if (!t.db().execute(
                    Sql("INSERT INTO users (jmeno, pracoviste, regcislo) VALUES (:j, 'ordinace', :r)")
                        .bind("j", QStringLiteral("Uživatel %1").arg(i, 3, 10, QLatin1Char('0')))
                        .bind("r", i)))
                return false;
        return t.db()
            .execute(Sql("INSERT INTO users (jmeno, zarazeni) VALUES ('Žofie Řezníčková', 'sestra')"))
            .has_value();
    }));
    // Both texts are set before the report is built, since it takes them from the session.
    t.session().CurrentUser.PracticeName = QStringLiteral("Veterinární klinika Brno");
    t.session().ReportImprint = QStringLiteral("KARMO - program pro veterinární praxi");

    UsersReport report(t.session());
    QList<int> progress;
    const ReportDocument doc = report.build([&](int total) { progress << total; });

    ASSERT_GE(doc.pageCount(), 3);
    // One call for each user, each time with the total: a list of 152 values that are all 152.
    EXPECT_EQ(progress, QList<int>(152, 152));
    QStringList names;
    // The name column is picked by looks: it starts at the left margin in plain type of size 8. A
    // change of font or of column order in the report changes what is collected here.
    for (const auto& page : doc.pages)
        for (const auto& e : page.elements)
            if (e.rect.left() == 10 && e.font.size == 8 && !e.font.bold)
                names << e.text;
    ASSERT_EQ(names.size(), 152);
    EXPECT_EQ(names.first(), QStringLiteral("Administrátor"));
    EXPECT_EQ(names[1], QStringLiteral("Uživatel 001"));
    EXPECT_EQ(names[150], QStringLiteral("Uživatel 150"));
    EXPECT_EQ(names.last(), QStringLiteral("Žofie Řezníčková"));
    // find() takes the page number from 1, while the list of pages counts from 0.
    for (int p = 1; p <= doc.pageCount(); ++p) {
        const ReportElement* imprint = doc.find(QStringLiteral("tiraz"), p);
        ASSERT_TRUE(imprint);
        EXPECT_EQ(imprint->text, t.session().ReportImprint);
        EXPECT_TRUE(doc.pages[p - 1].texts().contains(QStringLiteral("Strana: %1").arg(p)));
        EXPECT_TRUE(doc.pages[p - 1].texts().contains(QStringLiteral("jméno")));
    }
    EXPECT_TRUE(doc.pages.last().texts().contains(QStringLiteral("Počet uživatelů: 152")));
    EXPECT_EQ(doc.find(QStringLiteral("caption"))->text, QStringLiteral("Seznam uživatelů"));

    const QString pdf = t.paths().tempFolder() + "uzivatele.pdf";
    ASSERT_TRUE(SaveReportPdf(doc, pdf));
    const QStringList pages = PdfPages(pdf);
    // Each page of the layout must give exactly one page in the file.
    ASSERT_EQ(pages.size(), doc.pageCount());
    EXPECT_TRUE(pages[0].contains(QStringLiteral("Seznam uživatelů")));
    EXPECT_TRUE(pages[0].contains(QStringLiteral("Veterinární klinika Brno")));
    EXPECT_TRUE(pages[0].contains(QStringLiteral("Vytištěno: 15.03.2026 10:30")));
    EXPECT_TRUE(pages[1].contains(QStringLiteral("Strana: 2")));
    EXPECT_TRUE(pages[1].contains(QStringLiteral("KARMO - program pro veterinární praxi")));
    EXPECT_TRUE(pages.last().contains(QStringLiteral("Žofie Řezníčková")));
    EXPECT_TRUE(pages.last().contains(QStringLiteral("Počet uživatelů: 152")));
    // The rows keep their order in the printed file.
    const QString all = pages.join(QString());
    EXPECT_LT(all.indexOf(QStringLiteral("Uživatel 099")), all.indexOf(QStringLiteral("Uživatel 100")));
}

}  // namespace
}  // namespace karmo
