#pragma once

#include <QColor>
#include <array>

#include "core/base/form_dialog.h"
#include "takings/monthly_takings.h"
#include "takings/ui_monthly_takings_window.h"

class QChartView;
class QComboBox;
class QMenu;
class QToolButton;

namespace karmo {

class Session;

// "Statistiky": the monthly takings of up to five years, a block of twelve grid rows per year box,
// the bar chart of one column with a series per year, its print and the spreadsheet. The cells
// may be edited (the chart, the print and the export take them as they stand), but rows are
// neither added nor removed: the print and the export read the blocks by position.
class TfStatistiky : public UiFormDialog<Ui::TfStatistiky> {
    Q_OBJECT

  public:
    TfStatistiky(Session& session, QWidget* parent = nullptr);

    // Reads whether the D series stays out; false when that failed (reported): the window is then
    // not shown, since it could not know what to count.
    bool FormCreate();
    // The chart hidden, the current year in the first box and its block filled.
    void FormShow();

    // The block of year box k (1 to 5) filled anew from its year, or cleared for the empty item.
    void RokBoxChange(int k);
    void GrafBtnClick();
    void PrintBtnClick();
    void ExportBtnClick();
    void AxisExit();
    void AutoRangeClick();
    void ZobrazitHodnotyClick();
    void SkrytGrafClick();
    void LCMouseUp(int k);

    QChartView* chartView() const { return view_; }
    QColor swatchColour(int k) const { return colours_[k - 1]; }
    // What the chart of the chosen column shows now, from the grid's cells.
    TakingsChart chartData() const;

  private:
    QComboBox* yearBox(int k) const;
    QToolButton* swatch(int k) const;
    void paintSwatch(int k);
    void setChartShown(bool shown);
    void replaceChart();
    // The block's twelve cells of a column.
    QStringList blockCells(int k, int column) const;

    Session& session_;
    bool leaveOutDSeries_ = false;
    std::array<QColor, kTakingsYearBlocks> colours_;
    QMenu* ChartPopup;
    QChartView* view_;
};

}  // namespace karmo
