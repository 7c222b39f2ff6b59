/*
 * Draws the points of a value table as a line chart and lays that chart out on paper above the
 * table itself. BuildMeasuredChart() makes the chart, MeasuredChartPicture() renders it to an
 * image, and build() places the image in the title band. The chart comes from the caller while the
 * rows are read from the database, so the two agree only when the table was stored before
 * printing.
 */
#include "clinical/measured_values_report.h"

#include <QCategoryAxis>
#include <QChart>
#include <QGraphicsScene>
#include <QLineSeries>
#include <QPainter>
#include <QValueAxis>

#include "casecard/api.h"
#include "core/base/session.h"

namespace karmo {

namespace {

// The chart's size on the printed page, in screen pixels.
constexpr int kPrintedChartWidth = 705;
constexpr int kPrintedChartHeight = 281;
// The row-number text and the gap between two columns of the printed table.
constexpr int kPrintedRowNumberWidth = 30;
constexpr int kPrintedColumnGap = 2;

}  // namespace

// The chart is returned without an owner; the caller has to hand it on or delete it.
QChart* BuildMeasuredChart(const MeasuredChart& data) {
    auto* chart = new QChart;
    chart->setTitle(data.title);
    chart->legend()->hide();
    chart->setDropShadowEnabled(false);
    chart->setBackgroundRoundness(0);
    auto* series = new QLineSeries;
    series->setName(data.title);
    series->setColor(Qt::red);
    series->setPointsVisible(true);
    series->setPointLabelsVisible(data.settings.showValues);
    series->setPointLabelsFormat(QStringLiteral("@yPoint"));
    // One category per row, centred on the point. The axis keeps one category per label, so a
    // label that repeats (an empty cell, the same hour twice) is told apart by invisible marks.
    auto* x = new QCategoryAxis;
    // Point i sits at x = i and its category ends at i + 0.5, so the first must begin at -0.5;
    // point 2 then lies in the middle of 1.5 to 2.5.
    x->setStartValue(-0.5);
    x->setLabelsPosition(QCategoryAxis::AxisLabelsPositionCenter);
    QStringList used;
    double low = 0, high = 0;
    for (int i = 0; i < data.points.size(); ++i) {
        const MeasuredPoint& p = data.points[i];
        series->append(i, p.value);
        QString label = p.label;
        // Each pass adds one mark, so the second "08:00" carries one and the third two.
        while (used.contains(label))
            label += QChar(0x200B);
        used.append(label);
        x->append(label, i + 0.5);
        // The first point sets both limits; starting from 0 would stretch the values 36 to 38 down
        // to 0.
        low = i == 0 ? p.value : std::min(low, p.value);
        high = i == 0 ? p.value : std::max(high, p.value);
    }
    auto* y = new QValueAxis;
    // The series and both axes have to be in the chart before attachAxis() can link them.
    chart->addSeries(series);
    chart->addAxis(x, Qt::AlignBottom);
    chart->addAxis(y, Qt::AlignLeft);
    series->attachAxis(x);
    series->attachAxis(y);
    if (data.settings.autoRange) {
        x->setRange(-0.5, std::max<double>(0.5, data.points.size() - 0.5));
        // Equal values would leave the axis without height: 37 throughout gives 37 to 38 before
        // rounding, no points 0 to 1.
        y->setRange(low, high > low ? high : low + 1);
        y->applyNiceNumbers();
    } else {
        // The X bounds count rows from 0, so 0 to 3 spans the first four points.
        x->setRange(data.settings.xMin, data.settings.xMax);
        y->setRange(data.settings.yMin, data.settings.yMax);
    }
    return chart;
}

QImage MeasuredChartPicture(const MeasuredChart& data, const QSize& size) {
    QChart* chart = BuildMeasuredChart(data);
    chart->setBackgroundBrush(Qt::white);
    QGraphicsScene scene;  // owns the chart from here on
    scene.addItem(chart);
    const QRectF area(QPointF(0, 0), QSizeF(size));
    chart->setGeometry(area);
    QImage image(size, QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    // The same rectangle as source and target draws one scene unit as one pixel.
    scene.render(&painter, area, area);
    painter.end();
    return image;
}

MeasuredValuesReport::MeasuredValuesReport(Session& session, int caseId, MeasuredChart chart)
    : session_(session), caseId_(caseId), chart_(std::move(chart)) {}

ReportDocument MeasuredValuesReport::build(const ReportProgress& progress) {
    Session& s = session_;
    Report report;
    const double width = report.contentWidth();

    ReportBand title(ReportBandKind::Title, 0, QStringLiteral("TitleBand"));
    title.addText({0, 0, width, 5}, VitalSignsPatientLine(s), {.size = 10}).name = QStringLiteral("Patient");
    title.addText({0, 5, width, 5}, VitalSignsOwnerLine(s), {.size = 10}).name = QStringLiteral("Owner");
    const QSizeF chartSize(PixelsToMm(kPrintedChartWidth), PixelsToMm(kPrintedChartHeight));
    // Drawn at twice the printed size, so that the lines stay sharp on paper.
    title
        .addPicture({0, 12, chartSize.width(), chartSize.height()},
                    MeasuredChartPicture(chart_, QSize(kPrintedChartWidth * 2, kPrintedChartHeight * 2)))
        .name = QStringLiteral("Chart");
    // The band is made with height 0 and sized here: 281 pixels are 74.35 mm, which with 12 above
    // and 3 below gives 89.35 mm.
    title.setHeight(12 + chartSize.height() + 3);
    report.addTitle(std::move(title));

    const auto stored = ReadMeasuredTable(s, caseId_);
    // Without a stored table, or when the read failed, the report still has its title band and
    // footer.
    if (stored && *stored) {
        const MeasuredTable& table = **stored;
        const QList<QStringList> rows = table.storedRows();
        const int printed = int(rows.size()) - 2;  // the titles and the value rows
        const ReportFont font{.size = 9};
        for (int r = 0; r < printed; ++r) {
            if (progress)
                progress(printed);
            ReportBand band(ReportBandKind::Detail, 4.5,
                            r == 0 ? QStringLiteral("Titles") : QStringLiteral("Row"));
            // Row 0 holds the titles, so they carry the number 0 and the value rows 1, 2 and so
            // on, as in the grid.
            band.addText({0, 0, PixelsToMm(kPrintedRowNumberWidth), 4}, QString::number(r), font,
                         Qt::AlignHCenter);
            double x = PixelsToMm(kPrintedRowNumberWidth + kPrintedColumnGap);
            for (int c = 0; c < table.columnCount(); ++c) {
                const MeasuredColumn& column = table.columns[c];
                if (column.width <= 0)
                    continue;  // an absent column takes no room
                const double w = PixelsToMm(column.width);
                band.addText({x, 0, w, 4}, rows[r][c], font,
                             column.kind == MeasuredKind::Number ? Qt::AlignHCenter : Qt::AlignLeft);
                x += w + PixelsToMm(kPrintedColumnGap);
            }
            // x now lies one gap past the last column; the line is cut at the content width when
            // the columns reach further.
            if (r == 0)
                band.addLine({0, 4.4}, {std::min(x, width), 4.4});
            report.addBand(std::move(band));
        }
    }

    ReportBand footer(ReportBandKind::PageFooter, 6, QStringLiteral("PageFooter"));
    footer.addText({0, 1.5, width, 4}, s.ReportImprint, {.size = 6}, Qt::AlignHCenter).name =
        QStringLiteral("Imprint");
    footer.addPageNumber({width - 40, 1.5, 40, 4}, tr("Strana:") + QStringLiteral(" %1"), {.size = 8},
                         Qt::AlignRight);
    report.setPageFooter(std::move(footer));
    return report.layout();
}

}  // namespace karmo
