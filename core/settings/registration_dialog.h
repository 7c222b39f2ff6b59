#pragma once

#include "core/base/form_dialog.h"
#include "core/settings/registration_data.h"
#include "core/settings/ui_registration_dialog.h"

namespace karmo {

class Session;
class UsersList;

// "Registrační údaje": the practice's identity, its VAT-payer state (a change reprices the price
// lists, the vehicles and the store cards, at the rates asked here) and the access password; the
// second tab holds the practice's users. "OK" saves and closes, "Zavřít" and Esc close unsaved.
class TfRegistrace : public UiFormDialog<Ui::TfRegistrace> {
    Q_OBJECT

  public:
    explicit TfRegistrace(Session& session, QWidget* parent = nullptr);

    void FormShow();
    void OKButtonClick();
    void CancelButtonClick();
    void HesloBtnClick();
    void HelpBtnClick();

    // What the form holds now.
    PracticeIdentity identity() const;
    VatRates rates() const;

  protected:
    void firstShow() override;

  private:
    // The rates are asked only while the practice is becoming a VAT payer.
    void updateRatesEnabled();

    Session& session_;
    UsersList* users_;
    bool prepared_ = false;
};

}  // namespace karmo
