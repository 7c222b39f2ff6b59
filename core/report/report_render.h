#pragma once

#include <QList>
#include <QString>
#include <array>

#include "core/report/report_model.h"

class QPainter;
class QPrinter;

namespace karmo {

// Which pages of 1 .. 255 a page list names; index 0 is unused.
using PageFlagSet = std::array<bool, 256>;

// What the printer dialog chose.
struct PrintChoice {
    int copies = 1;
    int fromPage = 0;  // with toPage: a range; 0 = no range
    int toPage = 0;
    bool usePageList = false;
    PageFlagSet pageFlags{};
};

// The pages to print, in order: all pages, the range, or the listed pages (a list reaches
// page 255 at most), the whole sequence repeated for each copy, so that copies come out collated.
QList<int> PagesToPrint(int pageCount, const PrintChoice& choice);

// Paints one laid-out page on a painter whose device has `dotsPerMm` and whose origin is the
// paper's top-left corner.
void PaintReportPage(QPainter& painter, const ReportPage& page, double dotsPerMm);

// Prints the given pages (1-based, repeats allowed) in one job, on the report's paper.
bool PrintReportPages(const ReportDocument& document, QPrinter& printer, const QList<int>& pages);

// Writes every page to a PDF file.
bool SaveReportPdf(const ReportDocument& document, const QString& path);

// Prints the chosen pages on the named printer (the system's default printer when the name is
// empty); false when there is no such printer or printing fails.
bool PrintReport(const ReportDocument& document, const QString& printerName, const PrintChoice& choice);

}  // namespace karmo
