#include "core/settings/registration_dialog.h"

#include <QIntValidator>

#include "core/base/help.h"
#include "core/base/interaction.h"
#include "core/base/session.h"
#include "core/users/users_list.h"

namespace karmo {

TfRegistrace::TfRegistrace(Session& session, QWidget* parent)
    : UiFormDialog(parent), session_(session), users_(new UsersList(session, ui.TabSheet2)) {
    ui.usersPage->addWidget(users_);
    ui.Edit10->setValidator(new QIntValidator(0, 9999, ui.Edit10));
    connect(ui.OKButton, &QPushButton::clicked, this, &TfRegistrace::OKButtonClick);
    connect(ui.CancelButton, &QPushButton::clicked, this, &TfRegistrace::CancelButtonClick);
    connect(ui.HesloBtn, &QPushButton::clicked, this, &TfRegistrace::HesloBtnClick);
    connect(ui.HelpBtn, &QPushButton::clicked, this, &TfRegistrace::HelpBtnClick);
    connect(ui.Platce, &QCheckBox::toggled, this, &TfRegistrace::updateRatesEnabled);
}

void TfRegistrace::FormShow() {
    prepared_ = true;
    ui.PageControl1->setCurrentIndex(0);
    const PracticeIdentity i = IdentityOf(session_);
    ui.Edit1->setText(i.companyId);
    ui.Edit2->setText(i.name);
    ui.Edit3->setText(i.street);
    ui.Edit4->setText(i.street2);
    ui.Edit5->setText(i.town);
    ui.DICO->setText(i.vatId);
    ui.Edit6->setText(i.phone);
    ui.Edit7->setText(i.fax);
    ui.Edit8->setText(i.officeHours);
    ui.Edit9->setText(i.bankAccount);
    ui.Edit10->setText(QStringLiteral("%1").arg(i.regNo, 4, 10, QLatin1Char('0')));
    ui.Edit11->setText(i.note);
    ui.Edit12->setText(i.email);
    ui.Edit13->setText(i.web);
    ui.Edit14->setText(i.bic);
    ui.Edit15->setText(i.iban);
    ui.Platce->setChecked(i.vatPayer);
    ui.DphLeky->setValue(session_.Settings.VatRateDrugs);
    ui.DphVykony->setValue(session_.Settings.VatRateServices);
    ui.DphPzt->setValue(session_.Settings.VatRateMaterials);
    ui.DphLow->setValue(session_.VatSettings.ReducedRate);
    ui.DphHigh->setValue(session_.VatSettings.StandardRate);
    updateRatesEnabled();
    users_->open();
}

void TfRegistrace::firstShow() {
    // A caller that prepared the form itself is not overruled.
    if (!prepared_)
        FormShow();
}

void TfRegistrace::updateRatesEnabled() {
    ui.VatRates->setEnabled(ui.Platce->isChecked() && !session_.CurrentUser.PracticeVatPayer);
}

PracticeIdentity TfRegistrace::identity() const {
    PracticeIdentity i;
    i.companyId = ui.Edit1->text();
    i.name = ui.Edit2->text();
    i.street = ui.Edit3->text();
    i.street2 = ui.Edit4->text();
    i.town = ui.Edit5->text();
    i.vatId = ui.DICO->text();
    i.phone = ui.Edit6->text();
    i.fax = ui.Edit7->text();
    i.officeHours = ui.Edit8->text();
    i.bankAccount = ui.Edit9->text();
    i.regNo = ui.Edit10->text().toInt();
    i.note = ui.Edit11->text();
    i.email = ui.Edit12->text();
    i.web = ui.Edit13->text();
    i.bic = ui.Edit14->text();
    i.iban = ui.Edit15->text();
    i.vatPayer = ui.Platce->isChecked();
    return i;
}

VatRates TfRegistrace::rates() const {
    return VatRates{ui.DphLeky->value(), ui.DphVykony->value(), ui.DphPzt->value(), ui.DphLow->value(),
                    ui.DphHigh->value()};
}

void TfRegistrace::OKButtonClick() {
    const PracticeIdentity edited = identity();
    const bool switching = edited.vatPayer != session_.CurrentUser.PracticeVatPayer;
    if (switching) {
        const QString cr = QStringLiteral("\r");
        const Answer answer =
            session_.ui.ask(tr("Změnil jste nastavení způsobu účtování (plátce/neplátce DPH).") + cr +
                                tr("To mění chování programu při účetních operacích.") + cr +
                                tr("Jste si vědom následků a chcete pokračovat?"),
                            {Answer::Yes, Answer::No}, Severity::Question);
        if (answer != Answer::Yes)
            return;
    }
    if (!SaveRegistration(session_, edited, rates()))
        return;  // reported; the dialog stays open and OK repeats the whole save
    if (switching)
        session_.ui.message(Severity::Information,
                            tr("Zkontrolujte popř. přeceňte všechny skladové karty, číselník úkonů a PZT!"));
    accept();
}

void TfRegistrace::CancelButtonClick() {
    reject();
}

void TfRegistrace::HesloBtnClick() {
    ChangeAccessPassword(session_);
}

void TfRegistrace::HelpBtnClick() {
    ShowHelp(session_, 5);
}

}  // namespace karmo
