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
    // "Uložit": saves, closes; saved() is then true.
    void OkBtnClick();
    void StornoBtnClick();
    bool saved() const { return saved_; }

  protected:
    void firstShow() override;

  private:
    Session& session_;
    bool saved_ = false;
};

// Shows the SMTP settings modally; true when they were saved.
bool RunMailSettings(Session& session, QWidget* parent);

}  // namespace karmo
