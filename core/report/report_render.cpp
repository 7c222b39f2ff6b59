/*
 * Turns a laid-out report into printer or PDF output. Both entry points reduce their request to a
 * list of 1-based page numbers and hand it, with a configured printer, to one shared loop that
 * drops numbers outside the document and paints the rest as a single job. Layout is kept in
 * millimetres and scaled to device dots only while painting, so the same pages fit any resolution.
 */
#include "core/report/report_render.h"

#include <QFontMetricsF>
#include <QPainter>
#include <QPrinter>
#include <QPrinterInfo>

namespace karmo {

// A page list takes precedence over a range, and a range over all pages. Both are cut to the
// document: pages 3 to 9 of a 5-page report give 3, 4, 5. A range whose end lies before its start
// gives no pages.
QList<int> PagesToPrint(int pageCount, const PrintChoice& choice) {
    QList<int> once;
    if (choice.usePageList) {
        for (int p = 1; p <= std::min(pageCount, int(choice.pageFlags.size()) - 1); ++p)
            if (choice.pageFlags[p])
                once << p;
    } else if (choice.fromPage > 0) {
        for (int p = choice.fromPage; p <= std::min(choice.toPage, pageCount); ++p)
            once << p;
    } else {
        for (int p = 1; p <= pageCount; ++p)
            once << p;
    }
    QList<int> pages;
    // A copy count below 1 still yields one copy; two copies of pages 2 and 3 give 2, 3, 2, 3.
    for (int copy = 0; copy < std::max(1, choice.copies); ++copy)
        pages << once;
    return pages;
}

void PaintReportPage(QPainter& painter, const ReportPage& page, double dotsPerMm) {
    auto px = [dotsPerMm](double mm) { return mm * dotsPerMm; };
    auto pxRect = [&](const QRectF& r) {
        return QRectF(px(r.left()), px(r.top()), px(r.width()), px(r.height()));
    };
    painter.save();
    for (const ReportElement& e : page.elements) {
        switch (e.kind) {
            case ReportElement::Kind::Text: {
                const QFont font = ReportQFont(e.font);
                painter.setFont(font);
                painter.setPen(e.color);
                // Measured for the painter's device, so that widths are in the same dots as the
                // box when a line is centred or right-aligned.
                const QFontMetricsF metrics(font, painter.device());
                const QRectF box = pxRect(e.rect);
                for (qsizetype i = 0; i < e.lines.size(); ++i) {
                    const QString& line = e.lines[i];
                    const double width = metrics.horizontalAdvance(line);
                    double x = box.left();
                    if (e.alignment & Qt::AlignRight)
                        x = box.right() - width;
                    else if (e.alignment & Qt::AlignHCenter)
                        x = box.left() + (box.width() - width) / 2;
                    // drawText takes the baseline, so the ascent is added to make the first line's
                    // top meet the box's top.
                    painter.drawText(QPointF(x, box.top() + px(i * e.lineHeight) + metrics.ascent()), line);
                }
                break;
            }
            case ReportElement::Kind::Line:
            case ReportElement::Kind::Box: {
                QPen pen(Qt::black);
                // At least one dot wide: at 600 dpi a 0.01 mm pen would come to about 0.24.
                pen.setWidthF(std::max(1.0, px(e.penWidth)));
                painter.setPen(pen);
                // The element's colour only fills; the outline stays black. The brush is reset
                // otherwise, or an earlier box's fill would carry over.
                if (e.kind == ReportElement::Kind::Box && e.filled)
                    painter.setBrush(e.color);
                else
                    painter.setBrush(Qt::NoBrush);
                if (e.kind == ReportElement::Kind::Line)
                    painter.drawLine(QPointF(px(e.rect.left()), px(e.rect.top())),
                                     QPointF(px(e.rect.right()), px(e.rect.bottom())));
                else
                    painter.drawRect(pxRect(e.rect));
                break;
            }
            case ReportElement::Kind::Picture:
                if (!e.image().isNull())
                    painter.drawImage(pxRect(e.rect), e.image());
                break;
        }
    }
    painter.restore();
}

bool PrintReportPages(const ReportDocument& document, QPrinter& printer, const QList<int>& pages) {
    QList<int> valid;
    for (int p : pages)
        if (p >= 1 && p <= document.pageCount())
            valid << p;
    // Nothing to print counts as success, and no job is started.
    if (valid.isEmpty())
        return true;
    printer.setFullPage(true);
    printer.setPageLayout(
        QPageLayout(QPageSize(document.setup.paper), document.setup.orientation, QMarginsF(0, 0, 0, 0)));
    QPainter painter;
    if (!painter.begin(&printer))
        return false;
    const double dotsPerMm = printer.resolution() / 25.4;
    for (qsizetype i = 0; i < valid.size(); ++i) {
        // begin() has already opened the first page, so a new one is requested only from the
        // second on.
        if (i > 0 && !printer.newPage()) {
            painter.end();
            return false;
        }
        PaintReportPage(painter, document.pages[valid[i] - 1], dotsPerMm);
    }
    return painter.end();
}

bool SaveReportPdf(const ReportDocument& document, const QString& path) {
    QPrinter printer(QPrinter::HighResolution);
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(path);
    QList<int> all;
    for (int p = 1; p <= document.pageCount(); ++p)
        all << p;
    return PrintReportPages(document, printer, all);
}

bool PrintReport(const ReportDocument& document, const QString& printerName, const PrintChoice& choice) {
    const QPrinterInfo info =
        printerName.isEmpty() ? QPrinterInfo::defaultPrinter() : QPrinterInfo::printerInfo(printerName);
    if (info.isNull())
        return false;
    QPrinter printer(info, QPrinter::HighResolution);
    // The page list already repeats the pages for each copy; a printer count of 3 on top would
    // turn 3 copies into 9.
    printer.setCopyCount(1);
    return PrintReportPages(document, printer, PagesToPrint(document.pageCount(), choice));
}

}  // namespace karmo
