#include "core/users/password_change_dialog.h"

#include <QApplication>
#include <QCheckBox>
#include <QCloseEvent>
#include <QGridLayout>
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

TfHesloZmena::TfHesloZmena(Session& session, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint), session_(session) {
    setObjectName(QStringLiteral("fHesloZmena"));
    auto edit = [this](const char* name) {
        auto* e = new QLineEdit(this);
        e->setObjectName(QString::fromLatin1(name));
        e->setMaxLength(kMaxPasswordLength);
        return e;
    };
    heslo_ = edit("heslo");
    heslo_->setEnabled(false);
    Edit1_ = edit("Edit1");
    Edit2_ = edit("Edit2");
    hesloLabel_ = new QLabel(this);
    Edit1Label_ = new QLabel(this);
    Edit2Label_ = new QLabel(this);
    CheckBox1_ = new QCheckBox(this);
    CheckBox1_->setObjectName(QStringLiteral("CheckBox1"));
    CheckBox1_->setChecked(true);
    Label2_ = new QLabel(this);
    Label2_->setObjectName(QStringLiteral("Label2"));
    Label2_->setStyleSheet(QStringLiteral("color: red; font-weight: bold;"));
    Label2_->setVisible(false);
    OKBtn_ = new QPushButton(this);
    OKBtn_->setObjectName(QStringLiteral("OKBtn"));
    StornoBtn_ = new QPushButton(this);
    StornoBtn_->setObjectName(QStringLiteral("StornoBtn"));
    OKBtn_->setAutoDefault(false);
    StornoBtn_->setAutoDefault(false);
    connect(OKBtn_, &QPushButton::clicked, this, &TfHesloZmena::OKBtnClick);
    connect(StornoBtn_, &QPushButton::clicked, this, &TfHesloZmena::StornoBtnClick);
    connect(CheckBox1_, &QCheckBox::clicked, this, &TfHesloZmena::CheckBox1Click);

    auto* grid = new QGridLayout;
    grid->addWidget(hesloLabel_, 0, 0);
    grid->addWidget(heslo_, 0, 1);
    grid->addWidget(Edit1Label_, 1, 0);
    grid->addWidget(Edit1_, 1, 1);
    grid->addWidget(Edit2Label_, 2, 0);
    grid->addWidget(Edit2_, 2, 1);
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(CheckBox1_);
    buttons->addStretch();
    buttons->addWidget(OKBtn_);
    buttons->addWidget(StornoBtn_);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(grid);
    layout->addWidget(Label2_);
    layout->addLayout(buttons);
    retranslate();
    CheckBox1Click();
}

void TfHesloZmena::retranslate() {
    setWindowTitle(tr("Změna uživatele ") + session_.CurrentUser.UserName);
    hesloLabel_->setText(tr("Současné heslo:"));
    Edit1Label_->setText(tr("Nové heslo:"));
    Edit2Label_->setText(tr("Nové heslo (potvrzení):"));
    CheckBox1_->setText(tr("Skrýt znaky"));
    Label2_->setText(tr("CAPS aktivní!"));
    OKBtn_->setText(tr("OK"));
    StornoBtn_->setText(tr("Storno"));
}

void TfHesloZmena::FormShow() {
    heslo_->clear();
    Edit1_->clear();
    Edit2_->clear();
    Edit1_->setFocus();
    UpdateCapsLockHint(Label2_, nullptr);
}

void TfHesloZmena::CheckBox1Click() {
    const QLineEdit::EchoMode mode = CheckBox1_->isChecked() ? QLineEdit::Password : QLineEdit::Normal;
    for (QLineEdit* e : {heslo_, Edit1_, Edit2_})
        e->setEchoMode(mode);
}

void TfHesloZmena::OKBtnClick() {
    switch (ChangeOwnPassword(session_, Edit1_->text(), Edit2_->text())) {
        case PasswordChange::Changed:
            accept();
            return;
        case PasswordChange::SameAsOld:
        case PasswordChange::Mismatch:
        case PasswordChange::Taken:
            Edit1_->setFocus();
            return;
        case PasswordChange::Failed:
            return;
    }
}

void TfHesloZmena::StornoBtnClick() {
    reject();
}

void TfHesloZmena::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    FormShow();
}

void TfHesloZmena::keyPressEvent(QKeyEvent* event) {
    switch (event->key()) {
        case Qt::Key_Return:
        case Qt::Key_Enter:
            OKBtnClick();
            return;
        case Qt::Key_Escape:
            StornoBtnClick();
            return;
        default:
            QDialog::keyPressEvent(event);
    }
}

void TfHesloZmena::keyReleaseEvent(QKeyEvent* event) {
    UpdateCapsLockHint(Label2_, event);
    QDialog::keyReleaseEvent(event);
}

void TfHesloZmena::closeEvent(QCloseEvent* event) {
    if (!StornoBtn_->isEnabled()) {
        event->ignore();
        return;
    }
    event->accept();
    StornoBtnClick();
}

void TfHesloZmena::changeEvent(QEvent* event) {
    if (event->type() == QEvent::LanguageChange)
        retranslate();
    QDialog::changeEvent(event);
}

bool RunPasswordChange(Session& session) {
    TfHesloZmena dialog(session, QApplication::activeWindow());
    dialog.FormShow();
    return session.ui.runModal(dialog) == QDialog::Accepted;
}

}  // namespace karmo
