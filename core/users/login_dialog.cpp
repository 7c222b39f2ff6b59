#include "core/users/login_dialog.h"

#include <QCloseEvent>
#include <QGuiApplication>
#include <QKeyEvent>

#include "core/base/interaction.h"
#include "core/base/session.h"
#include "core/users/user_accounts.h"

#ifdef Q_OS_WIN
#include <windows.h>
#endif

namespace karmo {

void UpdateCapsLockHint(QLabel* label, const QKeyEvent* event) {
#ifdef Q_OS_WIN
    Q_UNUSED(event);
    const SHORT state = GetKeyState(VK_CAPITAL);
    label->setVisible((state & 1) && !(state & 0x8000));
#else
    const QString platform = QGuiApplication::platformName();
    const bool reportsLock =
        platform == QLatin1String("xcb") || platform.startsWith(QLatin1String("wayland"));
    if (!reportsLock) {
        label->setVisible(false);
        return;
    }
    // The lock state travels with key events (X11's Lock modifier, bit 1); the Caps Lock key's
    // own events carry the state before the toggle, so they are left to the next key.
    if (!event || event->key() == Qt::Key_CapsLock)
        return;
    label->setVisible(event->nativeModifiers() & 0x2);
#endif
}

TfHeslo::TfHeslo(Session& session, QWidget* parent) : UiFormDialog(parent), session_(session) {
    // Set in code, as Designer has no place for them: a title bar without a close button, the
    // password length of the accounts, and the Caps Lock hint hidden until its state is known.
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    ui.edit2->setMaxLength(kMaxPasswordLength);
    ui.Label2->setVisible(false);
    // Enter presses OK (the default button) and Esc Storno, wherever the focus is.
    setCancelButton(ui.Cancel);
    connect(ui.OK, &QPushButton::clicked, this, &TfHeslo::OKClick);
    connect(ui.Cancel, &QPushButton::clicked, this, &TfHeslo::CancelClick);
}

void TfHeslo::FormShow() {
    failedAttempts_ = 0;
    ui.edit2->clear();
    ui.edit2->setFocus();
    UpdateCapsLockHint(ui.Label2, nullptr);
}

void TfHeslo::firstShow() {
    FormShow();
}

void TfHeslo::OKClick() {
    switch (LogInWithPassword(session_, ui.edit2->text(), failedAttempts_)) {
        case PasswordEntry::Accepted:
            accept();
            return;
        case PasswordEntry::TryAgain:
            ui.edit2->selectAll();
            ui.edit2->setFocus();
            return;
        case PasswordEntry::AttemptsUsedUp:
        case PasswordEntry::Failed:
            reject();
            return;
    }
}

void TfHeslo::CancelClick() {
    session_.ui.message(Severity::Information, tr("Aplikace ukončena uživatelem."));
    reject();
}

void TfHeslo::keyReleaseEvent(QKeyEvent* event) {
    UpdateCapsLockHint(ui.Label2, event);
    UiFormDialog::keyReleaseEvent(event);
}

void TfHeslo::closeEvent(QCloseEvent* event) {
    // Closing the window any other way gives up the login like Storno does, without its message.
    event->accept();
    reject();
}

bool RunLogin(Session& session) {
    // The dialog is made for one showing; the modal run may drive it without showing it.
    TfHeslo dialog(session);
    dialog.FormShow();
    return session.ui.runModal(dialog) == QDialog::Accepted;
}

}  // namespace karmo
