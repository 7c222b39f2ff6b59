#pragma once

#include <QList>

#include "casecard/ui_vital_signs_window.h"
#include "casecard/vital_signs.h"
#include "core/base/form_dialog.h"

class QChart;
class QChartView;

namespace karmo {

class RowsModel;
class Session;

// The list of the case's measurements with their chart.
class TfTriasy : public UiFormDialog<Ui::TfTriasy> {
    Q_OBJECT

  public:
    TfTriasy(Session& session, QWidget* parent = nullptr);

    void FormShow();
    void NBtnClick();
    void OBtnClick();
    void XBtnClick();
    void TiskBtnClick();
    const QList<VitalSigns>& rows() const { return rows_; }
    QChart* chart() const { return chart_; }
    VitalSignsChartSettings chartSettings() const;

    // Whether a measurement of the current visit was added, corrected or deleted.
    bool visitSignsChanged() const { return VisitSignsChanged; }

  private:
    void reload(int selectId);
    void redrawChart();
    const VitalSigns* current() const;

    Session& session_;
    RowsModel* model_ = nullptr;
    QList<VitalSigns> rows_;  // the measurements of the rows shown
    QChartView* view_ = nullptr;
    QChart* chart_ = nullptr;
    bool VisitSignsChanged = false;
};

}  // namespace karmo
