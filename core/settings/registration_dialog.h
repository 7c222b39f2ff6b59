#pragma once

#include "core/base/form_dialog.h"
#include "core/settings/registration_data.h"
#include "core/settings/ui_registration_dialog.h"

namespace karmo {

class Session;
class UsersList;
struct CommandContext;

// "Registrační údaje": the practice's identity, its VAT-payer state and the access password; the
// second tab holds the practice's users. "OK" saves and closes, "Zavřít" and Esc close unsaved. A
// change of the VAT-payer state opens the VAT settings ("Nastavení rabatu a DPH") for the new
// rates and then reprices the price lists, the vehicles and the store cards with the rates saved
// there.
class TfRegistrace : public UiFormDialog<Ui::TfRegistrace> {
    Q_OBJECT

  public:
    explicit TfRegistrace(Session& session, QWidget* parent = nullptr);

    // The context through which the form opens the VAT settings after a switch of the VAT-payer
    // state; without one (or while nobody provides that window) the switch goes on without it.
    void useContext(CommandContext& context) { context_ = &context; }

    void FormShow();
    void OKButtonClick();
    void CancelButtonClick();
    void HesloBtnClick();
    void HelpBtnClick();

    // What the form holds now.
    PracticeIdentity identity() const;

  protected:
    void firstShow() override;

  private:
    // The switch of the VAT-payer state before the save: the message for the new state, then the
    // VAT settings where the user enters the rates.
    VatSwitch beginVatSwitch(bool becomingPayer);

    Session& session_;
    CommandContext* context_ = nullptr;
    UsersList* users_;
    bool prepared_ = false;
};

}  // namespace karmo
