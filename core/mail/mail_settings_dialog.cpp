/*
 * Moves the SMTP settings between the stored record and the form. FormShow fills the widgets from
 * ReadSmtpSettings; OkBtnClick reads the record again, overwrites the edited fields and hands it
 * to WriteSmtpSettings. RunMailSettings runs the form modally and returns saved_, which FormShow
 * clears and a successful write sets.
 */
#include "core/mail/mail_settings_dialog.h"

#include "core/base/interaction.h"
#include "core/base/session.h"
#include "core/mail/smtp_settings.h"

namespace karmo {

TfMailSet::TfMailSet(Session& session, QWidget* parent) : UiFormDialog(parent), session_(session) {
    connect(ui.OkBtn, &QPushButton::clicked, this, &TfMailSet::OkBtnClick);
    connect(ui.StornoBtn, &QPushButton::clicked, this, &TfMailSet::StornoBtnClick);
    // Stays as the shown port when FormShow finds no settings and returns early.
    ui.Edit6->setValue(25);
}

void TfMailSet::firstShow() {
    FormShow();
}

void TfMailSet::FormShow() {
    saved_ = false;
    ui.Edit5->clear();
    const std::optional<TSMTPrecord> settings = ReadSmtpSettings(session_.paths);
    if (!settings)
        return;
    ui.Edit3->setText(settings->Host);
    // Port text that is not a number becomes 0 here, and the spin box then limits it to its own
    // range.
    ui.Edit6->setValue(settings->Port.trimmed().toInt());
    ui.Edit1->setText(settings->FromAddress);
    ui.Edit2->setText(settings->FromName);
    ui.Edit4->setText(settings->User);
    // An unrecognised type falls to RadioButton1, so pressing OK then stores kAuthNone in its
    // place.
    if (settings->AuthType == QLatin1String(kAuthDefault))
        ui.RadioButton2->setChecked(true);
    else if (settings->AuthType == QLatin1String(kAuthSasl))
        ui.RadioButton3->setChecked(true);
    else
        ui.RadioButton1->setChecked(true);
    ui.CheckBox1->setChecked(settings->Confirm == 1);
}

void TfMailSet::OkBtnClick() {
    // A workstation without Karmo.ini gets one with these settings.
    TSMTPrecord settings = ReadSmtpSettings(session_.paths).value_or(TSMTPrecord{});
    settings.Host = ui.Edit3->text();
    settings.Port = QString::number(qRound(ui.Edit6->value()));
    settings.FromAddress = ui.Edit1->text();
    settings.FromName = ui.Edit2->text();
    settings.User = ui.Edit4->text();
    settings.AuthType = QLatin1String(ui.RadioButton2->isChecked()   ? kAuthDefault
                                      : ui.RadioButton3->isChecked() ? kAuthSasl
                                                                     : kAuthNone);
    settings.Confirm = ui.CheckBox1->isChecked() ? 1 : 0;
    const QString typed = ui.Edit5->text();
    // An empty field is passed as nullopt, not as an empty password.
    if (!WriteSmtpSettings(session_.paths, settings,
                           typed.isEmpty() ? std::nullopt : std::optional<QString>(typed))) {
        // The form stays open with its input and saved_ stays false, so the user can try again.
        session_.ui.message(Severity::Error, tr("Nastavení e-mailu se nepodařilo uložit."));
        return;
    }
    saved_ = true;
    accept();
}

void TfMailSet::StornoBtnClick() {
    reject();
}

bool RunMailSettings(Session& session, QWidget* parent) {
    TfMailSet dialog(session, parent);
    dialog.FormShow();
    session.ui.runModal(dialog);
    return dialog.saved();
}

}  // namespace karmo
