#include "core/users/user_switch_dialog.h"

#include <QApplication>
#include <QCloseEvent>
#include <QKeyEvent>

#include "core/base/interaction.h"
#include "core/base/session.h"
#include "core/users/login_dialog.h"
#include "core/users/user_accounts.h"

namespace karmo {

TfZmenaHesla::TfZmenaHesla(Session& session, QWidget* parent) : UiFormDialog(parent), session_(session) {
    // Set in code, as Designer has no place for them: a title bar without a close button, the
    // password length of the accounts, and the Caps Lock hint hidden until its state is known.
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    ui.heslo->setMaxLength(kMaxPasswordLength);
    ui.Label2->setVisible(false);
    connect(ui.OkBtn, &QPushButton::clicked, this, &TfZmenaHesla::OKBtnClick);
    connect(ui.StornoBtn, &QPushButton::clicked, this, &TfZmenaHesla::StornoBtnClick);
    // Esc closes the form as cancelled (the base's default), so it leaves without a switch also
    // while Storno is disabled; LoggedIn is false whenever the form is still open.
}

void TfZmenaHesla::FormShow() {
    failedAttempts_ = 0;
    ui.heslo->clear();
    ui.heslo->setFocus();
    LoggedIn = false;
    ui.StornoBtn->setEnabled(AllowCancel && !session_.Settings.MandatoryUserSwitch);
    UpdateCapsLockHint(ui.Label2, nullptr);
}

void TfZmenaHesla::firstShow() {
    FormShow();
}

void TfZmenaHesla::OKBtnClick() {
    switch (SwitchToPassword(session_, ui.heslo->text(), failedAttempts_, LoggedIn)) {
        case PasswordEntry::Accepted:
            accept();
            return;
        case PasswordEntry::AttemptsUsedUp:
            reject();
            return;
        case PasswordEntry::Failed:
            if (session_.TerminationRequested) {
                reject();
                return;
            }
            [[fallthrough]];
        case PasswordEntry::TryAgain:
            ui.heslo->selectAll();
            ui.heslo->setFocus();
            return;
    }
}

void TfZmenaHesla::StornoBtnClick() {
    LoggedIn = false;
    reject();
}

void TfZmenaHesla::keyReleaseEvent(QKeyEvent* event) {
    UpdateCapsLockHint(ui.Label2, event);
    UiFormDialog::keyReleaseEvent(event);
}

void TfZmenaHesla::closeEvent(QCloseEvent* event) {
    // Alt+F4 and the window manager close only while Storno may be used.
    if (!ui.StornoBtn->isEnabled()) {
        event->ignore();
        return;
    }
    event->accept();
    StornoBtnClick();
}

bool SwitchUser(Session& session) {
    return RunUserSwitch(session, session.Settings.VisitAuthorisation);
}

bool RunUserSwitch(Session& session, bool allowCancel) {
    TfZmenaHesla dialog(session, QApplication::activeWindow());
    dialog.AllowCancel = allowCancel;
    dialog.FormShow();
    session.ui.runModal(dialog);
    return dialog.LoggedIn;
}

}  // namespace karmo
