/*
 * Lets the logged-in user type a new password twice and hands both texts to ChangeOwnPassword,
 * which does the checks, the messages and the write; the dialog only decides from the result
 * whether to close. RunPasswordChange empties the edits through FormShow, runs the dialog modally
 * and returns true only when it was accepted, so accept() must stay tied to
 * PasswordChange::Changed.
 */
#include "core/users/password_change_dialog.h"

#include <QApplication>
#include <QKeyEvent>

#include "core/base/interaction.h"
#include "core/base/session.h"
#include "core/users/login_dialog.h"
#include "core/users/user_accounts.h"

namespace karmo {

TfHesloZmena::TfHesloZmena(Session& session, QWidget* parent) : UiFormDialog(parent), session_(session) {
    // Set in code, as Designer has no place for them: a title bar without a close button, the
    // password length of the accounts, the Caps Lock hint hidden until its state is known, and
    // the user's name in the title.
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    for (QLineEdit* edit : {ui.heslo, ui.Edit1, ui.Edit2})
        edit->setMaxLength(kMaxPasswordLength);
    ui.Label2->setVisible(false);
    showUserName();
    connect(ui.OKBtn, &QPushButton::clicked, this, &TfHesloZmena::OKBtnClick);
    connect(ui.StornoBtn, &QPushButton::clicked, this, &TfHesloZmena::StornoBtnClick);
    connect(ui.CheckBox1, &QCheckBox::clicked, this, &TfHesloZmena::CheckBox1Click);
}

void TfHesloZmena::retranslate() {
    UiFormDialog::retranslate();
    showUserName();
}

// Appends the name to whatever title is set, so a second call without a reset of the title in
// between would show the name twice. retranslate therefore calls the base first and adds the name
// after it.
void TfHesloZmena::showUserName() {
    setWindowTitle(windowTitle() + session_.CurrentUser.UserName);
}

void TfHesloZmena::FormShow() {
    ui.heslo->clear();
    ui.Edit1->clear();
    ui.Edit2->clear();
    ui.Edit1->setFocus();
    UpdateCapsLockHint(ui.Label2, nullptr);
}

void TfHesloZmena::firstShow() {
    FormShow();
}

// A checked box hides the typed characters, an unchecked one shows them.
void TfHesloZmena::CheckBox1Click() {
    const QLineEdit::EchoMode mode = ui.CheckBox1->isChecked() ? QLineEdit::Password : QLineEdit::Normal;
    for (QLineEdit* edit : {ui.heslo, ui.Edit1, ui.Edit2})
        edit->setEchoMode(mode);
}

void TfHesloZmena::OKBtnClick() {
    switch (ChangeOwnPassword(session_, ui.Edit1->text(), ui.Edit2->text())) {
        case PasswordChange::Changed:
            accept();
            return;
        // The dialog stays open with the typed texts kept, and the focus returns to the first new
        // password.
        case PasswordChange::SameAsOld:
        case PasswordChange::Mismatch:
        case PasswordChange::Taken:
            ui.Edit1->setFocus();
            return;
        case PasswordChange::Failed:
            return;
    }
}

void TfHesloZmena::StornoBtnClick() {
    reject();
}

void TfHesloZmena::keyReleaseEvent(QKeyEvent* event) {
    UpdateCapsLockHint(ui.Label2, event);
    UiFormDialog::keyReleaseEvent(event);
}

bool RunPasswordChange(Session& session) {
    TfHesloZmena dialog(session, QApplication::activeWindow());
    dialog.FormShow();
    return session.ui.runModal(dialog) == QDialog::Accepted;
}

}  // namespace karmo
