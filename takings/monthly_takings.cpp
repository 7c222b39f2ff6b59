/*
 * Reads a year's monthly sums from the database and turns the grid's texts back into numbers for
 * the chart, the printed report and the spreadsheet. ReadMonthlyTakings merges the rows of three
 * grouped statements into one array of 12 months by 9 sums, which the window writes into its grid
 * as text. The chart, print and export code takes its figures from the caller and runs no query,
 * so edited cells count as they stand. A cell that is no number is left out of the chart but stops
 * the export. BuildTakingsChart also supplies the printed picture, through TakingsChartPicture.
 */
#include "takings/monthly_takings.h"

#include <QBarCategoryAxis>
#include <QBarSeries>
#include <QBarSet>
#include <QChart>
#include <QGraphicsScene>
#include <QLocale>
#include <QPainter>
#include <QValueAxis>
#include <algorithm>
#include <cmath>

#include "core/base/interaction.h"
#include "core/base/session.h"
#include "core/db/database.h"
#include "core/output/output_files.h"

namespace karmo {

namespace {

// The chart's size on the printed page in millimetres, and the picture's pixels per millimetre
// (drawn larger than it prints, so that the bars stay sharp on paper).
constexpr double kMtChartWidthMm = 190;
constexpr double kMtChartHeightMm = 95;
constexpr double kMtChartPixelsPerMm = 8;

// Each statement gives the month and its sums; a month without rows is missing and stays 0.
struct MtStatement {
    const char* text;
    int firstColumn;  // of the sums, 0-based
    int count;
};
// The order counts, because ReadMonthlyTakings pairs statement i with entry i. The column spans
// must cover the nine sums without gap or overlap: 0 to 2, 3 to 6 and 7 to 8. Each text selects
// the month first and then its `count` sums in column order.
const MtStatement kMtStatements[] = {
    {"SELECT EXTRACT(MONTH FROM datum1) AS mesic, COALESCE(SUM(zaklad), 0), COALESCE(SUM(kuhrade), 0), "
     "COALESCE(SUM(uhrada), 0) FROM uhrady WHERE datum1 >= :od AND datum1 < :do%1 "
     "GROUP BY EXTRACT(MONTH FROM datum1)",
     0, 3},
    {"SELECT EXTRACT(MONTH FROM datum) AS mesic, COALESCE(SUM(c_vykony), 0), COALESCE(SUM(c_leky), 0), "
     "COALESCE(SUM(c_pzt), 0), COALESCE(SUM(c_celkem), 0) FROM navsteva WHERE datum >= :od AND datum < :do "
     "GROUP BY EXTRACT(MONTH FROM datum)",
     3, 4},
    {"SELECT EXTRACT(MONTH FROM datum) AS mesic, COALESCE(SUM(dodavka * cena), 0), "
     "COALESCE(SUM(dodavka * cenasdph), 0) FROM dodavky WHERE datum >= :od AND datum < :do "
     "GROUP BY EXTRACT(MONTH FROM datum)",
     7, 2},
};

// 2.5 gives 2 and 3.5 gives 4, so halves do not push the sums steadily upwards.
qint64 mtWhole(double x) {
    // The default rounding mode takes a half to the even neighbour.
    return qint64(std::nearbyint(x));
}

}  // namespace

// Title 0 belongs to the month label and title c to sum c - 1, so this order must follow the
// column spans of kMtStatements. The window looks up the chart's title here by the same column
// number.
QStringList MonthlyTakingsTitles() {
    return {TfrepStatiGraf::tr("Měsíc"),        TfrepStatiGraf::tr("Doklady -"),
            TfrepStatiGraf::tr("Doklady +"),    TfrepStatiGraf::tr("Uhrazeno"),
            TfrepStatiGraf::tr("Odpr.úkony"),   TfrepStatiGraf::tr("Odpr.léky"),
            TfrepStatiGraf::tr("Odpr.ostatní"), TfrepStatiGraf::tr("Odpr.celkem"),
            TfrepStatiGraf::tr("Dodávky-"),     TfrepStatiGraf::tr("Dodávky+")};
}

QString MonthlyTakingsLabel(int year, int month) {
    return QString::number(year) + u'/' + QString::number(month);
}

// The detour through qint64 keeps large sums readable: QString::number on the double itself would
// print 1234567 as 1.23457e+06.
QString MonthlyTakingsCell(double sum) {
    return QString::number(mtWhole(sum));
}

QList<Sql> MonthlyTakingsStatements(int year, bool leaveOutDSeries) {
    QList<Sql> statements;
    // For 2024 the bounds are midnight on 1 January 2024, included, and midnight on 1 January
    // 2025, excluded. A row stamped late on 31 December therefore still counts.
    const QDateTime from(QDate(year, 1, 1), QTime(0, 0));
    const QDateTime until(QDate(year + 1, 1, 1), QTime(0, 0));
    for (const MtStatement& s : kMtStatements) {
        // Only the documents' statement has the place of the D-series condition.
        QString text = QString::fromUtf8(s.text);
        // The condition is a fixed text put in before the Sql object is made, while the dates are
        // bound as values. With the D series kept in, the mark must still be replaced by nothing,
        // since %1 is not part of the SQL.
        text.replace(QStringLiteral("%1"), leaveOutDSeries ? QStringLiteral(" AND GE = 0") : QString());
        Sql sql(text);
        sql.bind("od", from).bind("do", until);
        statements.append(sql);
    }
    return statements;
}

std::optional<MonthlyTakingsYear> ReadMonthlyTakings(Session& session, int year, bool leaveOutDSeries) {
    MonthlyTakingsYear sums{};
    const QList<Sql> statements = MonthlyTakingsStatements(year, leaveOutDSeries);
    for (int i = 0; i < int(statements.size()); ++i) {
        const MtStatement& s = kMtStatements[i];
        // Value 0 of a row is the month, so the sums start at value 1. A visits row for March,
        // with firstColumn 3 and count 4, fills sums[2][3] to sums[2][6].
        const bool ok = session.db.forEachRow(statements[i], [&](const Row& row) {
            const int month = row.value(0).toInt();
            if (month >= 1 && month <= 12)
                for (int c = 0; c < s.count; ++c)
                    sums[month - 1][s.firstColumn + c] = row.value(c + 1).toDouble();
            return true;
        });
        // One failed statement discards what the others read; otherwise its columns would pass for
        // real zeros.
        if (!ok)
            return std::nullopt;
    }
    return sums;
}

std::optional<TakingsCellValue> MonthlyTakingsCellValue(const QString& text) {
    const QString t = text.trimmed();
    // An empty cell is valid and carries the value 0, so code that adds or writes numbers can use
    // `value` directly. Only the bars need to look at `empty`.
    if (t.isEmpty())
        return TakingsCellValue{true, 0};
    bool ok = false;
    // The default locale goes first, so its own decimal and group marks are understood. If it
    // refuses the text, commas become points and the C locale tries: "12,5" is then read as 12.5
    // under a locale with a decimal point, and "12.5" under one with a decimal comma, such as
    // Czech.
    double value = QLocale().toDouble(t, &ok);
    if (!ok)
        value = QLocale::c().toDouble(QString(t).replace(u',', u'.'), &ok);
    if (!ok)
        return std::nullopt;
    return TakingsCellValue{false, value};
}

QString MonthlyTakingsCellError(const QString& text) {
    return TfrepStatiGraf::tr("'%1' není platné číslo.").arg(text);
}

// ---- The chart ----

QList<std::pair<int, double>> MonthlyTakingsBars(const QStringList& cells) {
    QList<std::pair<int, double>> bars;
    // Each value keeps its month number because skipped cells leave gaps: "5", "", "7" give (1, 5)
    // and (3, 7). A typed 0 is not empty and stays in the list. The bound of the loop allows a
    // list shorter than twelve.
    for (int m = 0; m < std::min<int>(12, int(cells.size())); ++m) {
        const auto value = MonthlyTakingsCellValue(cells[m]);
        if (value && !value->empty)
            bars.append({m + 1, value->value});
    }
    return bars;
}

// The caller owns the returned chart. The series, its sets and the axes pass to their parents as
// they are added, so nothing is deleted here.
QChart* BuildTakingsChart(const TakingsChart& data) {
    auto* chart = new QChart;
    chart->setTitle(data.title);
    chart->legend()->hide();
    chart->setBackgroundRoundness(0);
    auto* series = new QBarSeries;
    // Both start at 0, so the automatic range includes the base line of the bars: values between
    // 500 and 800 give 0 to 800 before the rounding to nice numbers.
    double low = 0, high = 0;
    for (const TakingsChartSeries& block : data.series) {
        // A set without bars would still take up a place beside the others in every month.
        if (block.bars.isEmpty())
            continue;
        auto* set = new QBarSet(QString());
        set->setColor(block.colour);
        set->setBorderColor(block.colour.darker(130));
        // A bar for every month; a month whose cell held nothing stands at 0.
        std::array<double, 12> months{};
        // The month is used as an index without a check and must lie between 1 and 12, which
        // MonthlyTakingsBars guarantees.
        for (const auto& [month, value] : block.bars) {
            months[month - 1] = value;
            low = std::min(low, value);
            high = std::max(high, value);
        }
        for (double v : months)
            set->append(v);
        series->append(set);
    }
    series->setLabelsVisible(data.settings.showValues);
    series->setLabelsPosition(QAbstractBarSeries::LabelsOutsideEnd);
    series->setLabelsFormat(QStringLiteral("@value"));
    chart->addSeries(series);
    auto* x = new QBarCategoryAxis;
    for (int m = 1; m <= 12; ++m)
        x->append(QString::number(m));
    x->setTitleText(TfrepStatiGraf::tr("měsíc"));
    auto* y = new QValueAxis;
    // The axes and the series must belong to the chart before attachAxis can link them.
    chart->addAxis(x, Qt::AlignBottom);
    chart->addAxis(y, Qt::AlignLeft);
    series->attachAxis(x);
    series->attachAxis(y);
    if (data.settings.autoRange) {
        // Without bars, or with zeros only, low and high are both 0; the axis then runs from 0 to
        // 1 instead of having no extent.
        y->setRange(low, high > low ? high : low + 1);
        y->applyNiceNumbers();
    } else {
        // The bottom axis shows the months between the two bounds (1 to 12).
        const int first = int(std::clamp<double>(std::round(data.settings.xMin), 1, 12));
        // The lower limit here is `first`, so reversed bounds shrink to one month: 5 and 3 show
        // only month 5, and two bounds left at 0 show only month 1. The axis takes category names,
        // hence the numbers go in as the same strings that were appended above.
        const int last = int(std::clamp<double>(std::round(data.settings.xMax), first, 12));
        x->setRange(QString::number(first), QString::number(last));
        y->setRange(data.settings.yMin, data.settings.yMax);
    }
    return chart;
}

QImage TakingsChartPicture(const TakingsChart& data, const QSize& size) {
    QChart* chart = BuildTakingsChart(data);
    chart->setBackgroundBrush(Qt::white);
    QGraphicsScene scene;  // owns the chart from here on
    scene.addItem(chart);
    // The same rectangle serves as the chart's geometry, the source and the target, so one scene
    // unit is one pixel and nothing is scaled.
    const QRectF area(QPointF(0, 0), QSizeF(size));
    chart->setGeometry(area);
    QImage image(size, QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    scene.render(&painter, area, area);
    // Painting has to end before the image is handed out.
    painter.end();
    return image;
}

// ---- The print ----

ReportDocument TfrepStatiGraf::build(const ReportProgress&) {
    // The bands are added from top to bottom and laid out at the end. Title, detail and summary
    // bands all place their figures with columnX, which keeps the headings, months and sums in
    // line.
    Report report;
    const double width = report.contentWidth();
    const ReportFont text{.size = 7};
    const ReportFont bold{.size = 7, .bold = true};
    // The year, the twelve months and the total.
    const double yearWidth = 12;
    // With a content width of 190, for example, a column is (190 - 12) / 13, about 13.7 wide, and
    // the total, column 12, starts at about 176.3.
    const double step = (width - yearWidth) / 13;
    auto columnX = [&](int i) { return yearWidth + i * step; };

    ReportBand title(ReportBandKind::Title, 0, QStringLiteral("title"));
    title.addText({0, 0, width, 6}, tr("Měsíční přehled tržeb"), {.size = 12, .bold = true}, Qt::AlignHCenter)
        .name = QStringLiteral("titulek");
    title
        .addText({0, 7, width, 5},
                 session_.CurrentUser.PracticeName + tr(", IČ: ") + session_.CurrentUser.PracticeCompanyId,
                 {.size = 9}, Qt::AlignHCenter)
        .name = QStringLiteral("licence");
    // The picture has 190 * 8 = 1520 by 95 * 8 = 760 pixels. Using one factor for both sides keeps
    // the proportions on paper.
    title
        .addPicture({0, 14, kMtChartWidthMm, kMtChartHeightMm},
                    TakingsChartPicture(chart_, QSize(int(kMtChartWidthMm * kMtChartPixelsPerMm),
                                                      int(kMtChartHeightMm * kMtChartPixelsPerMm))))
        .name = QStringLiteral("graf");
    // The headings start at 14 + 95 + 3 = 112, the line below them lies at 116.5, and the band
    // ends at 117. The height is set last because it follows from these.
    const double headsTop = 14 + kMtChartHeightMm + 3;
    // QT_TR_NOOP only marks the names for translation. The lookup happens in tr() on each build,
    // so the static table does not fix a language.
    static const char* const months[] = {
        QT_TR_NOOP("leden"),  QT_TR_NOOP("únor"),   QT_TR_NOOP("březen"),   QT_TR_NOOP("duben"),
        QT_TR_NOOP("květen"), QT_TR_NOOP("červen"), QT_TR_NOOP("červenec"), QT_TR_NOOP("srpen"),
        QT_TR_NOOP("září"),   QT_TR_NOOP("říjen"),  QT_TR_NOOP("listopad"), QT_TR_NOOP("prosinec")};
    for (int m = 0; m < 12; ++m)
        title.addText({columnX(m), headsTop, step, 4}, tr(months[m]), bold, Qt::AlignRight).name =
            QStringLiteral("hlavicka");
    title.addText({columnX(12), headsTop, step, 4}, tr("celkem"), bold, Qt::AlignRight).name =
        QStringLiteral("hlavicka");
    title.addLine({0, headsTop + 4.5}, {width, headsTop + 4.5});
    title.setHeight(headsTop + 5);
    report.addTitle(std::move(title));

    std::array<qint64, 12> monthSums{};
    qint64 allTotal = 0;
    for (const TakingsPrintRow& row : rows) {
        // A skipped row adds nothing to the sums at the foot either.
        if (row.year <= 0)
            continue;
        ReportBand detail(ReportBandKind::Detail, 4.5, QStringLiteral("rok"));
        detail.addText({0, 0, yearWidth, 4}, QString::number(row.year), bold).name = QStringLiteral("rok");
        qint64 total = 0;
        for (int m = 0; m < 12; ++m) {
            detail.addText({columnX(m), 0, step, 4}, QString::number(row.months[m]), text, Qt::AlignRight)
                .name = QStringLiteral("m%1").arg(m + 1);
            // The totals add up the whole numbers already printed, not the fractions behind them,
            // so row totals, month sums and the grand total agree with the figures on the page.
            total += row.months[m];
            monthSums[m] += row.months[m];
        }
        detail.addText({columnX(12), 0, step, 4}, QString::number(total), bold, Qt::AlignRight).name =
            QStringLiteral("celkem");
        allTotal += total;
        report.addBand(std::move(detail));
    }

    ReportBand summary(ReportBandKind::Summary, 6, QStringLiteral("summary"));
    summary.addLine({0, 0.5}, {width, 0.5});
    summary.addText({0, 1.5, yearWidth, 4}, tr("celkem:"), bold);
    for (int m = 0; m < 12; ++m)
        summary.addText({columnX(m), 1.5, step, 4}, QString::number(monthSums[m]), bold, Qt::AlignRight)
            .name = QStringLiteral("sum_m%1").arg(m + 1);
    summary.addText({columnX(12), 1.5, step, 4}, QString::number(allTotal), bold, Qt::AlignRight).name =
        QStringLiteral("sum_celkem");
    report.addBand(std::move(summary));

    ReportBand footer(ReportBandKind::PageFooter, 6, QStringLiteral("footer"));
    footer.addText({30, 1.5, width - 60, 4}, session_.ReportImprint, {.size = 6}, Qt::AlignHCenter).name =
        QStringLiteral("tiraz");
    footer.addText({width - 30, 1.5, 14, 4}, tr("Strana:"), {.size = 7}, Qt::AlignRight);
    footer.addPageNumber({width - 15, 1.5, 15, 4}, QStringLiteral("%1"), {.size = 7}, Qt::AlignRight).name =
        QStringLiteral("strana");
    report.setPageFooter(std::move(footer));
    return std::move(report).layout();
}

// ---- The export ----

bool ExportMonthlyTakings(Session& session, const QList<TakingsExportBlock>& blocks) {
    // Every cell is read first: a cell that is no number stops the export before the file changes.
    QList<std::array<std::array<double, kTakingsGridColumns - 1>, 12>> values;
    // values[b] stays the counterpart of blocks[b], which the writing loop relies on. The first
    // bad cell is reported and ends the check; the month label in column 0 is not tested.
    for (const TakingsExportBlock& block : blocks) {
        std::array<std::array<double, kTakingsGridColumns - 1>, 12> numbers{};
        for (int r = 0; r < 12; ++r) {
            for (int c = 1; c < kTakingsGridColumns; ++c) {
                // A row with too few cells is treated as if the rest were empty, and these come
                // out as 0.
                const QString cell = c < block[r].size() ? block[r][c] : QString();
                const auto value = MonthlyTakingsCellValue(cell);
                if (!value) {
                    session.ui.message(Severity::Error, MonthlyTakingsCellError(cell));
                    return false;
                }
                // The label has no place among the numbers, so grid column c is stored at c - 1.
                numbers[r][c - 1] = value->value;
            }
        }
        values.append(numbers);
    }

    SpreadsheetReportFile file(session);
    SpreadsheetWriter& sheet = file.sheet();
    sheet.setColumnFont(0, 20, QStringLiteral("Arial"), 8);
    sheet.setColumnWidth(0, 6);
    sheet.setColumnNumberFormat(0, QStringLiteral("General"));
    for (int c = 1; c < kTakingsGridColumns; ++c) {
        sheet.setColumnWidth(c, 8);
        sheet.setColumnNumberFormat(c, QStringLiteral("0.00"));
    }
    sheet.writeText(0, 0, TfrepStatiGraf::tr("Měsíční přehled tržeb"), {.fontSize = 9, .bold = true});
    const QStringList titles = MonthlyTakingsTitles();
    for (int c = 0; c < kTakingsGridColumns; ++c)
        sheet.writeText(1, c, titles[c], {.align = SheetAlign::Center, .bottomBorder = true});
    // Rows 0 and 1 hold the title and the headings. A block takes twelve rows and an empty one, so
    // block b starts at row 2 + 13 * b: 2, 15, 28 and so on.
    int row = 2;
    for (int b = 0; b < int(blocks.size()); ++b) {
        for (int r = 0; r < 12; ++r, ++row) {
            sheet.writeText(row, 0, blocks[b][r].value(0).trimmed());
            for (int c = 1; c < kTakingsGridColumns; ++c)
                sheet.writeNumber(row, c, values[b][r][c - 1]);
        }
        ++row;  // an empty row after each year
    }
    return file.finish();
}

}  // namespace karmo
