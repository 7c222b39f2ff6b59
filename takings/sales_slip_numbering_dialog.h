#pragma once

#include "core/base/form_dialog.h"
#include "takings/ui_sales_slip_numbering_dialog.h"

namespace karmo {

class Session;

// "Číslování prodejek": whether cash sales slips have a series of their own, and its last number.
// Enter saves wherever the focus is, Esc closes without storing; F1 opens its help.
class TfCisProdejky : public UiFormDialog<Ui::TfCisProdejky> {
    Q_OBJECT

  public:
    explicit TfCisProdejky(Session& session, QWidget* parent = nullptr);

    void FormShow();
    void ChBoxClick();
    void OkBtnClick();

  private:
    Session& session_;
};

}  // namespace karmo
