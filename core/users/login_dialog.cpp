#include "core/users/login_dialog.h"

#include <QCloseEvent>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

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

TfHeslo::TfHeslo(Session& session, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint), session_(session) {
    setObjectName(QStringLiteral("fHeslo"));
    Label1_ = new QLabel(this);
    Label1_->setObjectName(QStringLiteral("Label1"));
    edit2_ = new QLineEdit(this);
    edit2_->setObjectName(QStringLiteral("edit2"));
    edit2_->setEchoMode(QLineEdit::Password);
    edit2_->setMaxLength(kMaxPasswordLength);
    Label2_ = new QLabel(this);
    Label2_->setObjectName(QStringLiteral("Label2"));
    Label2_->setStyleSheet(QStringLiteral("color: red; font-weight: bold;"));
    Label2_->setVisible(false);
    OK_ = new QPushButton(this);
    OK_->setObjectName(QStringLiteral("OK"));
    Cancel_ = new QPushButton(this);
    Cancel_->setObjectName(QStringLiteral("Cancel"));
    // Enter and Esc are handled by the dialog itself, never by a default button.
    OK_->setAutoDefault(false);
    Cancel_->setAutoDefault(false);
    connect(OK_, &QPushButton::clicked, this, &TfHeslo::OKClick);
    connect(Cancel_, &QPushButton::clicked, this, &TfHeslo::CancelClick);

    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(OK_);
    buttons->addWidget(Cancel_);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(Label1_);
    layout->addWidget(edit2_);
    layout->addWidget(Label2_);
    layout->addLayout(buttons);
    retranslate();
}

void TfHeslo::retranslate() {
    setWindowTitle(tr("Autorizace"));
    Label1_->setText(tr("Zadejte svoje heslo:"));
    Label2_->setText(tr("CAPS aktivní !"));
    OK_->setText(tr("OK"));
    Cancel_->setText(tr("Storno"));
}

void TfHeslo::FormShow() {
    failedAttempts_ = 0;
    edit2_->clear();
    edit2_->setFocus();
    UpdateCapsLockHint(Label2_, nullptr);
}

void TfHeslo::OKClick() {
    switch (LogInWithPassword(session_, edit2_->text(), failedAttempts_)) {
        case PasswordEntry::Accepted:
            accept();
            return;
        case PasswordEntry::TryAgain:
            edit2_->selectAll();
            edit2_->setFocus();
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

void TfHeslo::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    FormShow();
}

void TfHeslo::keyPressEvent(QKeyEvent* event) {
    switch (event->key()) {
        case Qt::Key_Return:
        case Qt::Key_Enter:
            OKClick();
            return;
        case Qt::Key_Escape:
            CancelClick();
            return;
        default:
            QDialog::keyPressEvent(event);
    }
}

void TfHeslo::keyReleaseEvent(QKeyEvent* event) {
    UpdateCapsLockHint(Label2_, event);
    QDialog::keyReleaseEvent(event);
}

void TfHeslo::closeEvent(QCloseEvent* event) {
    // Closing the window any other way gives up the login like Storno does, without its message.
    event->accept();
    reject();
}

void TfHeslo::changeEvent(QEvent* event) {
    if (event->type() == QEvent::LanguageChange)
        retranslate();
    QDialog::changeEvent(event);
}

bool RunLogin(Session& session) {
    TfHeslo dialog(session);
    dialog.FormShow();
    return session.ui.runModal(dialog) == QDialog::Accepted;
}

}  // namespace karmo
