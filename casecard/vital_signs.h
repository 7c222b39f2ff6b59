#pragma once

#include <QCoreApplication>
#include <QDateTime>
#include <QList>
#include <QString>
#include <QWidget>
#include <optional>

#include "casecard/ui_vital_signs_entry.h"
#include "casecard/ui_vital_signs_panel.h"
#include "casecard/ui_vital_signs_window.h"
#include "core/base/form_dialog.h"
#include "core/report/report_model.h"

class QLabel;
class QChart;
class QChartView;

namespace karmo {

class Session;
class TFnpNumericEdit;
class CaseCardView;

// One measurement of temperature, pulse and respiration (table triasy).
struct VitalSigns {
    int id = 0;
    int visitId = 0;  // 0: entered in the list window, tied to no visit
    QDateTime at;
    double temperature = 0;
    int pulse = 0;
    int respiration = 0;
};

// Vital signs are kept when the practice keeps them and the case is not a state order.
bool VitalSignsOn(const Session& session);

// The row the case card shows for the visit: an empty inner optional when none; nullopt when the
// statement failed (reported).
std::optional<std::optional<VitalSigns>> ReadVisitVitalSigns(Session& session, int caseId, int visitId);
// The measurements of the case in time order; nullopt on failure (reported).
std::optional<QList<VitalSigns>> ReadCaseVitalSigns(Session& session, int caseId);

// Writes the three values the card shows for its current visit: an update of row `rowId`, or,
// when it is 0, a new row of the visit at `at`. The row's id; nullopt on failure (reported).
std::optional<int> SaveCardVitalSigns(Session& session, int rowId, int caseId, int visitId, int patientId,
                                      const QDateTime& at, double temperature, int pulse, int respiration);
// A measurement of the list window (visit 0); its id, nullopt on failure.
std::optional<int> InsertVitalSigns(Session& session, int caseId, int patientId, const QDateTime& at,
                                    double temperature, int pulse, int respiration);
// Corrects a measurement, its time included; false on failure.
bool CorrectVitalSigns(Session& session, int id, const QDateTime& at, double temperature, int pulse,
                       int respiration);
bool DeleteVitalSigns(Session& session, int id);

// The chart of the list window and the printed record.
struct VitalSignsChartSettings {
    int series = 3;  // 0 temperature, 1 pulse, 2 respiration, 3 all three
    bool autoRange = true;
    int yMin = 0, yMax = 100;
    bool showValues = true;
};
// A new line chart of the measurements, one series per value, as the settings show them.
QChart* BuildVitalSignsChart(const QList<VitalSigns>& rows, const VitalSignsChartSettings& settings);

// "Pacient: pes, bígl, Bety, samec" (herds: "Farma: <breed>  Stáj: <name>").
QString VitalSignsPatientLine(const Session& session);
// "Majitel: Ing. Petr Dvořák, Street 12, 11000  Praha, IČ: ..., DIČ: ...".
QString VitalSignsOwnerLine(const Session& session);

// The printed record of the case's measurements with the chart.
class VitalSignsReport : public ReportForm {
    Q_DECLARE_TR_FUNCTIONS(karmo::VitalSignsReport)

  public:
    VitalSignsReport(Session& session, VitalSignsChartSettings settings);
    ReportDocument build(const ReportProgress& progress) override;

  private:
    Session& session_;
    VitalSignsChartSettings settings_;
};

// The entry dialog of one measurement.
class TfTrias : public UiFormDialog<Ui::TfTrias> {
    Q_OBJECT

  public:
    TfTrias(Session& session, QWidget* parent = nullptr);

    int IsNew = 1;  // 0: correct the row MeasurementId
    int MeasurementId = 0;
    bool saved = false;  // after OK: the measurement was stored
    // Fills the dialog with a measurement to correct.
    void setMeasurement(const VitalSigns& row);
    void FormShow();
    void OKButtonClick();

  private:
    Session& session_;
};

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
    QList<VitalSigns> rows_;
    QChartView* view_ = nullptr;
    QChart* chart_ = nullptr;
    bool VisitSignsChanged = false;
};

// The three edits beside the visit's record on the case card.
class VitalSignsPanel : public QWidget {
    Q_OBJECT

  public:
    VitalSignsPanel(Session& session, CaseCardView* card, QWidget* parent);

    // Shows the row of the visit the card selected.
    void visitSelected(int visitId);
    // Leaving one of the edits.
    void SaveTrias();

  private:
    Ui::VitalSignsPanel ui;
    Session& session_;
    CaseCardView* card_;
    QList<QLabel*> labels_;
    TFnpNumericEdit* t1_;
    TFnpNumericEdit* t2_;
    TFnpNumericEdit* t3_;
    int visitId_ = 0;
    int rowId_ = 0;
    double shown_[3] = {0, 0, 0};
};

}  // namespace karmo
