#pragma once

#include "core/base/form_dialog.h"
#include "core/users/ui_password_change_dialog.h"

class QKeyEvent;

namespace karmo {

class Session;

// The logged-in user's own password change. The current password is never shown: its edit
// stays empty. Enter is OK wherever the focus is; Esc is Storno.
class TfHesloZmena : public UiFormDialog<Ui::TfHesloZmena> {
    Q_OBJECT

  public:
    explicit TfHesloZmena(Session& session, QWidget* parent = nullptr);

    void FormShow();
    void OKBtnClick();
    void StornoBtnClick();
    void CheckBox1Click();

  protected:
    void retranslate() override;
    void firstShow() override;
    void keyReleaseEvent(QKeyEvent* event) override;

  private:
    // The window title names the user whose password is changed.
    void showUserName();

    Session& session_;
};

// Shows the password change of the logged-in user; true when the password was changed. The menu
// lets the user prove who he is through SwitchUser first.
bool RunPasswordChange(Session& session);

}  // namespace karmo
