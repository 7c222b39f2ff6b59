#pragma once

#include "casecard/ui_vital_signs_entry_dialog.h"
#include "casecard/vital_signs.h"
#include "core/base/form_dialog.h"

namespace karmo {

class Session;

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

}  // namespace karmo
