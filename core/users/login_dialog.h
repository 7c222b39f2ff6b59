#pragma once

#include "core/base/form_dialog.h"
#include "core/users/ui_login_dialog.h"

class QKeyEvent;
class QLabel;

namespace karmo {

class Session;

// Shows the Caps Lock hint exactly while Caps Lock is on and not held, where the platform tells
// the state (Windows at any time, X11 and Wayland with each key event); elsewhere it stays
// hidden. `event` is the key release that prompted the update, or null on show.
void UpdateCapsLockHint(QLabel* label, const QKeyEvent* event);

// The login dialog "Autorizace": the password alone identifies the user. Three wrong or
// inactive passwords in one showing, a failed lookup or Storno close it rejected, and the
// program ends. Enter is OK wherever the focus is; Esc is Storno.
class TfHeslo : public UiFormDialog<Ui::TfHeslo> {
    Q_OBJECT

  public:
    explicit TfHeslo(Session& session, QWidget* parent = nullptr);

    // Each showing starts with a fresh attempt counter and an empty password.
    void FormShow();
    void OKClick();
    void CancelClick();

    int failedAttempts() const { return failedAttempts_; }

  protected:
    void firstShow() override;
    void keyReleaseEvent(QKeyEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

  private:
    Session& session_;
    int failedAttempts_ = 0;
};

// Shows the login dialog (fHeslo) until a user is accepted. True after a successful login; false
// means the program must end (Storno, three failed attempts, a failed lookup or a damaged
// workplace identity). The caller applies the user's rights afterwards.
bool RunLogin(Session& session);

}  // namespace karmo
