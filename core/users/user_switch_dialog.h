#pragma once

#include "core/base/form_dialog.h"
#include "core/users/ui_user_switch_dialog.h"

class QKeyEvent;

namespace karmo {

class Session;

// "Změna uživatele": replaces the logged-in user by whoever's password is typed, without ending
// the program. Three wrong or inactive passwords close it without a switch. Enter is OK wherever
// the focus is; Esc leaves without a switch even when Storno is disabled.
class TfZmenaHesla : public UiFormDialog<Ui::TfZmenaHesla> {
    Q_OBJECT

  public:
    explicit TfZmenaHesla(Session& session, QWidget* parent = nullptr);

    // Set by the caller before showing: Storno may be used (never with the mandatory switch).
    bool AllowCancel = false;
    // Read by the caller afterwards: a user was logged in.
    bool LoggedIn = false;

    void FormShow();
    void OKBtnClick();
    void StornoBtnClick();

    int failedAttempts() const { return failedAttempts_; }

  protected:
    void firstShow() override;
    void keyReleaseEvent(QKeyEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

  private:
    Session& session_;
    int failedAttempts_ = 0;
};

// Shows the user switch with Storno allowed while visits need authorisation; true when a user
// was logged in. Callers go on with their action only then.
bool SwitchUser(Session& session);
// The same with the caller's choice of Storno ("Změna uživatele" of the main menu allows none).
bool RunUserSwitch(Session& session, bool allowCancel);

}  // namespace karmo
