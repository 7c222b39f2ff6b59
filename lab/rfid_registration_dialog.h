#pragma once

#include "core/base/form_dialog.h"
#include "lab/rfid_registration.h"
#include "lab/ui_rfid_registration_dialog.h"

namespace karmo {

class Session;

// "Údaje pro registraci zvířete": the owner and the chipped animal handed to the registration
// program ("Registrovat", enabled only when the program is installed) and the two registration
// cards printed from their templates.
class TfRegRFID : public UiFormDialog<Ui::TfRegRFID> {
    Q_OBJECT

  public:
    TfRegRFID(Session& session, const lab::RfidRegistrationRequest& animal, QWidget* parent = nullptr);

    void FormShow();
    void OKbtnClick();
    void Tisk1BtnClick();
    void Tisk2BtnClick();
    void HelpBtnClick();

    RfidOwnerFields owner() const;
    RfidAnimalFields animal() const;

  private:
    Session& session_;
};

}  // namespace karmo
