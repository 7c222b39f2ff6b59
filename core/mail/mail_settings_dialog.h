#pragma once

#include "core/base/form_dialog.h"
#include "core/mail/ui_mail_settings_dialog.h"

namespace karmo {

class Session;

// The workstation's SMTP settings. The password is never shown: its field starts empty and a
// typed text becomes the new password; left empty, the stored one stays. Without Karmo.ini
// nothing is read or saved.
class TfMailSet : public UiFormDialog<Ui::TfMailSet> {
    Q_OBJECT

  public:
    explicit TfMailSet(Session& session, QWidget* parent = nullptr);

    void FormShow();
    // "Uložit": saves, DialogOk 1, closes.
    void OkBtnClick();
    void StornoBtnClick();

  protected:
    void firstShow() override;

  private:
    Session& session_;
};

// Shows the SMTP settings modally; true when they were saved (DialogOk is then 1).
bool RunMailSettings(Session& session, QWidget* parent);

}  // namespace karmo
