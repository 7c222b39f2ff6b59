#include "core/users/user_switch_dialog.h"

#include <QApplication>
#include <QCloseEvent>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "core/base/interaction.h"
#include "core/users/login_dialog.h"
#include "core/base/session.h"
#include "core/users/user_accounts.h"

namespace karmo {

TfZmenaHesla::TfZmenaHesla(Session& session, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint), session_(session) {
    setObjectName(QStringLiteral("fZmenaHesla"));
    Label1_ = new QLabel(this);
    Label1_->setObjectName(QStringLiteral("Label1"));
    heslo_ = new QLineEdit(this);
    heslo_->setObjectName(QStringLiteral("heslo"));
    heslo_->setEchoMode(QLineEdit::Password);
    heslo_->setMaxLength(kMaxPasswordLength);
    Label2_ = new QLabel(this);
    Label2_->setObjectName(QStringLiteral("Label2"));
    Label2_->setStyleSheet(QStringLiteral("color: red; font-weight: bold;"));
    Label2_->setVisible(false);
    OkBtn_ = new QPushButton(this);
    OkBtn_->setObjectName(QStringLiteral("OkBtn"));
    StornoBtn_ = new QPushButton(this);
    StornoBtn_->setObjectName(QStringLiteral("StornoBtn"));
    OkBtn_->setAutoDefault(false);
    StornoBtn_->setAutoDefault(false);
    connect(OkBtn_, &QPushButton::clicked, this, &TfZmenaHesla::OKBtnClick);
    connect(StornoBtn_, &QPushButton::clicked, this, &TfZmenaHesla::StornoBtnClick);

    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(OkBtn_);
    buttons->addWidget(StornoBtn_);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(Label1_);
    layout->addWidget(heslo_);
    layout->addWidget(Label2_);
    layout->addLayout(buttons);
    retranslate();
}

void TfZmenaHesla::retranslate() {
    setWindowTitle(tr("Změna uživatele"));
    Label1_->setText(tr("Zadejte heslo uživatele:"));
    Label2_->setText(tr("CAPS aktivní!"));
    OkBtn_->setText(tr("OK"));
    StornoBtn_->setText(tr("Storno"));
}

void TfZmenaHesla::FormShow() {
    failedAttempts_ = 0;
    heslo_->clear();
    heslo_->setFocus();
    LoggedIn = false;
    StornoBtn_->setEnabled(AllowCancel && !session_.Settings.MandatoryUserSwitch);
    UpdateCapsLockHint(Label2_, nullptr);
}

void TfZmenaHesla::OKBtnClick() {
    switch (SwitchToPassword(session_, heslo_->text(), failedAttempts_, LoggedIn)) {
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
            heslo_->selectAll();
            heslo_->setFocus();
            return;
    }
}

void TfZmenaHesla::StornoBtnClick() {
    LoggedIn = false;
    reject();
}

void TfZmenaHesla::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    FormShow();
}

void TfZmenaHesla::keyPressEvent(QKeyEvent* event) {
    switch (event->key()) {
        case Qt::Key_Return:
        case Qt::Key_Enter:
            OKBtnClick();
            return;
        case Qt::Key_Escape:
            // Esc leaves without a switch even when Storno is disabled.
            StornoBtnClick();
            return;
        default:
            QDialog::keyPressEvent(event);
    }
}

void TfZmenaHesla::keyReleaseEvent(QKeyEvent* event) {
    UpdateCapsLockHint(Label2_, event);
    QDialog::keyReleaseEvent(event);
}

void TfZmenaHesla::closeEvent(QCloseEvent* event) {
    // Alt+F4 and the window manager close only while Storno may be used.
    if (!StornoBtn_->isEnabled()) {
        event->ignore();
        return;
    }
    event->accept();
    StornoBtnClick();
}

void TfZmenaHesla::changeEvent(QEvent* event) {
    if (event->type() == QEvent::LanguageChange)
        retranslate();
    QDialog::changeEvent(event);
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
