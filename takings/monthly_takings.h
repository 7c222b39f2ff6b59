#pragma once

#include <QColor>
#include <QCoreApplication>
#include <QImage>
#include <QList>
#include <QSize>
#include <QString>
#include <QStringList>
#include <array>
#include <optional>
#include <utility>

#include "core/report/report_model.h"

class QChart;

// The monthly takings of up to five years side by side ("Statistiky"): for each month what the
// documents issued came to, what the visits charged and what the deliveries cost, the bar chart
// of one of these columns with a series per year, its print and its spreadsheet. The window
// (monthly_takings_window.h) only shows what these functions read and build.
namespace karmo {

class Session;
class Sql;

inline constexpr int kTakingsYearBlocks = 5;
inline constexpr int kTakingsGridColumns = 10;  // the month label and the nine sums

// The nine sums of a month in the order of the grid's columns 1 to 9: the documents' base,
// amount to pay and amount paid, the visits' services, drugs, other items and total, the
// deliveries without and with VAT.
using MonthlyTakingsSums = std::array<double, kTakingsGridColumns - 1>;
using MonthlyTakingsYear = std::array<MonthlyTakingsSums, 12>;

// The titles of the grid's ten columns.
QStringList MonthlyTakingsTitles();
// The label of a month in the grid's first column: "2024/3".
QString MonthlyTakingsLabel(int year, int month);
// A sum as the grid shows it: the whole number, a half rounded to the even one.
QString MonthlyTakingsCell(double sum);

// The three statements of a year, each grouped by month: the documents issued (without the D
// series when `leaveOutDSeries`), the visits and the deliveries. Each month runs from its first
// day to the first day of the next (December to 1 January of the next year), excluded.
QList<Sql> MonthlyTakingsStatements(int year, bool leaveOutDSeries);
// The year's sums per month; a month with nothing in it is all 0. Nothing after a failed
// statement (reported).
std::optional<MonthlyTakingsYear> ReadMonthlyTakings(Session& session, int year, bool leaveOutDSeries);

// A grid cell as a number: empty for an empty cell, nullopt for a text that is no number (either
// decimal mark is read).
struct TakingsCellValue {
    bool empty = false;
    double value = 0;
};
std::optional<TakingsCellValue> MonthlyTakingsCellValue(const QString& text);
// The message that stops a print or an export at a cell that is no number.
QString MonthlyTakingsCellError(const QString& text);

// ---- The chart ----

struct TakingsChartSettings {
    bool autoRange = true;
    double xMin = 0, xMax = 0, yMin = 0, yMax = 0;
    bool showValues = false;
};

// One year block's bars: (month 1..12, value) for each of its cells that holds a number.
struct TakingsChartSeries {
    QColor colour;
    QList<std::pair<int, double>> bars;
};

struct TakingsChart {
    QString title;  // the chosen column's title
    std::array<TakingsChartSeries, kTakingsYearBlocks> series;
    TakingsChartSettings settings;
};

// The bars of a block from its twelve cells of the chosen column: empty cells and texts that are
// no number are left out.
QList<std::pair<int, double>> MonthlyTakingsBars(const QStringList& cells);
// A new bar chart with one bar set per block that has bars, in the block's colour, over the
// months 1 to 12 ("měsíc").
QChart* BuildTakingsChart(const TakingsChart& chart);
// The chart drawn on white as a picture of `size` pixels.
QImage TakingsChartPicture(const TakingsChart& chart, const QSize& size);

// ---- The print ----

// A row of the printed table: the year (0 = not printed) and the twelve monthly whole numbers.
struct TakingsPrintRow {
    int year = 0;
    std::array<qint64, 12> months{};
};

// "Měsíční přehled tržeb": the chart and the table of the chosen column, a row per year with its
// total and the months' sums over the years.
class TfrepStatiGraf : public ReportForm {
    Q_DECLARE_TR_FUNCTIONS(karmo::TfrepStatiGraf)

  public:
    TfrepStatiGraf(const Session& session, TakingsChart chart)
        : session_(session), chart_(std::move(chart)) {}

    std::array<TakingsPrintRow, kTakingsYearBlocks> rows{};
    ReportDocument build(const ReportProgress& progress) override;

  private:
    const Session& session_;
    TakingsChart chart_;
};

// ---- The export ----

// A year block as the export writes it: its twelve rows of ten cells as the grid holds them.
using TakingsExportBlock = std::array<QStringList, 12>;
// Writes the blocks to the spreadsheet "sestava.xlsx", announces and opens it. A cell that is no
// number stops it with its message before anything is written. False when nothing was written.
bool ExportMonthlyTakings(Session& session, const QList<TakingsExportBlock>& blocks);

}  // namespace karmo
