#pragma once

#include <QCoreApplication>
#include <QImage>
#include <QList>
#include <QSize>
#include <QString>

#include "clinical/measured_values.h"
#include "core/report/report_model.h"

class QChart;

namespace karmo {

class Session;

// How the chart of a measured-value table is drawn: both axes automatic, or the four bounds.
struct MeasuredChartSettings {
    bool autoRange = true;
    double xMin = 0, xMax = 0, yMin = 0, yMax = 0;
    bool showValues = false;
};

// What the chart shows: the title of the Y column and one point per value row.
struct MeasuredChart {
    QString title;
    QList<MeasuredPoint> points;
    MeasuredChartSettings settings;
};

// A new line chart of the points in red over a label axis (equal spacing in row order).
QChart* BuildMeasuredChart(const MeasuredChart& chart);
// The chart drawn on white as a picture of `size` pixels.
QImage MeasuredChartPicture(const MeasuredChart& chart, const QSize& size);

// The printed table of measured values of the case (TfrepGraf): the patient and owner lines and
// the chart on the first page, then the stored table's title and value rows with the stored
// column widths.
class MeasuredValuesReport : public ReportForm {
    Q_DECLARE_TR_FUNCTIONS(karmo::TfrepGraf)

  public:
    MeasuredValuesReport(Session& session, int caseId, MeasuredChart chart);
    ReportDocument build(const ReportProgress& progress) override;

    // Millimetres of a stored width in screen pixels.
    static double PixelsToMm(int pixels) { return pixels * 25.4 / 96.0; }

  private:
    Session& session_;
    int caseId_;
    MeasuredChart chart_;
};

}  // namespace karmo
