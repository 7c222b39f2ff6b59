#include "booking/booking_calendar_print.h"

#include <algorithm>

#include "core/base/colours.h"
#include "core/base/texts.h"

namespace karmo {

namespace {

constexpr double kFixedWidths = 2 * kCalendarFixedColumnWidth;
const ReportFont kFixedFont{.size = 7, .bold = true};
const ReportFont kBarFont{.size = 6};
const ReportFont kCaptionFont{.size = 10, .bold = true};
const ReportFont kPageFont{.size = 8};
constexpr double kCaptionHeight = 7;
constexpr double kPageNumberWidth = 30;
const QString kPageNumberName = QStringLiteral("strana");

// The element names of the fixed cells, by column (kennel rows) and by row (header rows).
const QString kKennelNames[2] = {QStringLiteral("cislo"), QStringLiteral("kateg")};
const QString kHeaderNames[2] = {QStringLiteral("datum"), QStringLiteral("den")};

// One cell in its colours: the filled frame, then its text. A fixed cell's text is centred, as the
// calendar centres it; a day cell's runs from its top-left corner over the lines that fit.
void addCell(ReportBand& band, const QRectF& rect, const BookingCell& cell, bool fixed, const QString& name) {
    ReportElement& box = band.addBox(rect, 0.1);
    box.filled = true;
    box.color = NoteColour(cell.backColour);
    if (cell.text.isEmpty())
        return;
    ReportFont font = fixed ? kFixedFont : kBarFont;
    font.bold = cell.bold;
    const QRectF inside = fixed ? rect.adjusted(0.3, 1.2, -0.3, 0) : rect.adjusted(0.5, 0.3, -0.3, -0.3);
    ReportElement& e = band.addText(inside, cell.text, font, fixed ? Qt::AlignHCenter : Qt::AlignLeft);
    e.wordWrap = true;
    e.color = NoteColour(cell.fontColour);
    e.name = name;
}

// The cells of one grid row at `top` of the band: its two fixed cells, then the day columns
// `first` .. `last`. A bar cut by the page's first day column shows its text again there.
void addRow(ReportBand& band, const KennelGrid& grid, int row, int first, int last, double top) {
    const bool header = row < kBookingHeaderRows;
    for (int c = 0; c < 2; ++c)
        addCell(band, {c * kCalendarFixedColumnWidth, top, kCalendarFixedColumnWidth, kCalendarRowHeight},
                grid.cell(c, row), true, header ? QStringLiteral("roh") : kKennelNames[c]);
    double x = kFixedWidths;
    for (int c = first; c <= last;) {
        const QPoint start = grid.spanStart(c, row);
        const BookingCell& cell = grid.cell(start.x(), start.y());
        const int end = std::min(start.x() + std::max(cell.span, 1) - 1, last);
        const double width = (end - c + 1) * kCalendarDayColumnWidth;
        addCell(band, {x, top, width, kCalendarRowHeight}, cell, header,
                header ? kHeaderNames[row] : QStringLiteral("rezervace"));
        x += width;
        c = end + 1;
    }
}

// The caption with the shown period at the top of every page, and room for the page's number,
// written once all pages are in their order.
ReportBand captionBand(const KennelGrid& grid, double width) {
    ReportBand band(ReportBandKind::PageHeader, kCaptionHeight, QStringLiteral("titulek"));
    const QString format = QStringLiteral("dd.MM.yyyy");
    band.addText({0, 0, width - kPageNumberWidth, 5},
                 tr("Reservační systém %1 - %2")
                     .arg(grid.firstDay().toString(format), grid.day(kBookingColumns - 1).toString(format)),
                 kCaptionFont)
        .name = QStringLiteral("titulek");
    band.addText({width - kPageNumberWidth, 0.5, kPageNumberWidth, 5}, QString(), kPageFont, Qt::AlignRight)
        .name = kPageNumberName;
    return band;
}

// The pages of the day columns `first` .. `last`: the fixed rows are the column header of each page.
ReportDocument slicePages(const KennelGrid& grid, const ReportPageSetup& setup, int first, int last) {
    Report report(setup);
    report.setPageHeader(captionBand(grid, setup.contentWidth()));
    ReportBand header(ReportBandKind::ColumnHeader, kBookingHeaderRows * kCalendarRowHeight,
                      QStringLiteral("fixedRows"));
    for (int r = 0; r < kBookingHeaderRows; ++r)
        addRow(header, grid, r, first, last, r * kCalendarRowHeight);
    report.setColumnHeader(std::move(header));
    for (int r = kBookingHeaderRows; r < grid.rowCount(); ++r) {
        ReportBand row(ReportBandKind::Detail, kCalendarRowHeight, QStringLiteral("kotec"));
        addRow(row, grid, r, first, last, 0);
        report.addBand(std::move(row));
    }
    return std::move(report).layout();
}

}  // namespace

ReportDocument KennelCalendarPages(const KennelGrid& grid, const ReportPageSetup& setup) {
    const int perPage =
        std::max(1, int((setup.contentWidth() - kFixedWidths) / kCalendarDayColumnWidth + 0.001));
    QList<ReportDocument> slices;
    for (int first = 2; first < kBookingColumns; first += perPage)
        slices.append(slicePages(grid, setup, first, std::min(first + perPage - 1, kBookingColumns - 1)));

    // Every slice has the same rows of the same height, so its pages break at the same kennels.
    ReportDocument doc{setup, {}};
    const int down = slices.first().pageCount();
    for (int p = 0; p < down; ++p)
        for (ReportDocument& slice : slices)
            doc.pages.append(std::move(slice.pages[p]));
    for (int p = 0; p < doc.pageCount(); ++p)
        for (ReportElement& e : doc.pages[p].elements)
            if (e.name == kPageNumberName) {
                e.text = tr("Strana %1/%2").arg(p + 1).arg(doc.pageCount());
                e.lines = QStringList{e.text};
            }
    return doc;
}

}  // namespace karmo
