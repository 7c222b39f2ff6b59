#pragma once

#include "core/base/form_dialog.h"
#include "items/api.h"
#include "items/ui_vat_rate_change_dialog.h"

namespace karmo {

class Session;

// The dialog replacing one VAT rate by another in a price list or the current store.
class TfZmenaDPH : public UiFormDialog<Ui::TfZmenaDPH> {
    Q_OBJECT

  public:
    explicit TfZmenaDPH(Session& session, QWidget* parent = nullptr);

    // Set by the caller: the table whose rates change.
    QString TableName;
    // Result: OK replaced the rate.
    bool Replaced = false;

    void FormShow();
    void OKBtnClick();

  protected:
    void firstShow() override;

  private:
    Session& session_;
    bool prepared_ = false;
};

// RunVatRateChange, which runs the dialog, is declared in items/api.h.

}  // namespace karmo
