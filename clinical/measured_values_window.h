#pragma once

#include <QString>

#include "clinical/measured_values.h"
#include "clinical/measured_values_report.h"
#include "clinical/ui_measured_values_window.h"
#include "core/base/form_dialog.h"

class QChartView;
class QMenu;

namespace karmo {

class Session;

// The measured values of the current case ("fNumHodnoty"): the table in a grid, its row and cell
// commands, its chart and its print. The table is edited in memory and written by "Ulož" or
// "Tisk"; the rules live in MeasuredTable.
class TfNumHodnoty : public UiFormDialog<Ui::TfNumHodnoty> {
    Q_OBJECT

  public:
    TfNumHodnoty(Session& session, QWidget* parent = nullptr);

    // The template workbook a case without a stored table starts from.
    QString TemplateFile;

    void FormShow();
    // The table as the grid holds it now.
    MeasuredTable table() const;
    QMenu* cellsMenu() const { return CellsMenu; }
    QMenu* linesMenu() const { return LinesMenu; }
    QChartView* chartView() const { return view_; }

    void SaveBtnClick();
    void Button1Click();
    void GrafBtnClick();
    void PrintBtnClick();
    void hideChart();

    // The commands of the two menus, on the grid's current cell.
    void insertRow();
    void deleteRow();
    void addRow();
    void insertRows();
    void addRows();
    void insertDate();
    void insertTime();
    void insertHours(int stepHours);
    void moneyFormat();

  private:
    void showTable(const MeasuredTable& table);
    // Runs `change` on the table the grid holds and shows the result, the cursor on `row`, `col`
    // of the grid (-1: where it was).
    void change(const std::function<void(MeasuredTable&, int row, int column)>& changeFn, int row = -1,
                int col = -1);
    void drawChart();
    void applyBounds();
    void setChartShown(bool shown);
    MeasuredChart chartData() const;
    bool save();

    Session& session_;
    QMenu* CellsMenu;
    QMenu* LinesMenu;
    QMenu* ChartPopup;
    QChartView* view_;
    QList<MeasuredColumn> columns_;  // kinds and alignments of the columns shown
};

}  // namespace karmo
