#pragma once

#include "casecard/ui_weight_dialog.h"
#include "casecard/weights.h"
#include "core/base/form_dialog.h"

namespace karmo {

class Session;

// Enters a new weighing of the patient PatientId (IsNew), or corrects the weight of the weighing
// WeighingId: its day cannot be changed.
class TfVaha : public UiFormDialog<Ui::TfVaha> {
    Q_OBJECT

  public:
    explicit TfVaha(Session& session, QWidget* parent = nullptr);

    bool IsNew = true;
    int PatientId = 0;
    int WeighingId = 0;  // the weighing corrected
    bool saved = false;  // after OK: the weighing was stored

    // A correction shows the weighing's day and weight before FormShow.
    void setWeighing(const Weighing& weighing);
    void FormShow();

  private:
    void okClicked();

    Session& session_;
};

}  // namespace karmo
