/*
 * Carries the practice's identity from the session into the form's fields and, on OK, from the
 * fields into SaveRegistration. Nothing typed reaches the session before that. A changed VAT-payer
 * box takes a longer way, and its order matters: the question first, then BeginVatSwitch, which
 * changes the session at once, then the VAT settings, and last the save, which gets the begun
 * switch as well.
 */
#include "core/settings/registration_dialog.h"

#include <QIntValidator>

#include "core/base/help.h"
#include "core/base/interaction.h"
#include "core/base/session.h"
#include "core/plugin/commands.h"
#include "core/plugin/provided_windows.h"
#include "core/users/users_list.h"

namespace karmo {

TfRegistrace::TfRegistrace(Session& session, QWidget* parent)
    : UiFormDialog(parent), session_(session), users_(new UsersList(session, ui.TabSheet2)) {
    ui.usersPage->addWidget(users_);
    // The validator keeps typing to whole numbers up to 9999, but the field can still be emptied;
    // identity() then reads it as 0.
    ui.Edit10->setValidator(new QIntValidator(0, 9999, ui.Edit10));
    connect(ui.OKButton, &QPushButton::clicked, this, &TfRegistrace::OKButtonClick);
    connect(ui.CancelButton, &QPushButton::clicked, this, &TfRegistrace::CancelButtonClick);
    connect(ui.HesloBtn, &QPushButton::clicked, this, &TfRegistrace::HesloBtnClick);
    connect(ui.HelpBtn, &QPushButton::clicked, this, &TfRegistrace::HelpBtnClick);
}

void TfRegistrace::FormShow() {
    // Noted so that firstShow() does not fill the form again over what a caller put in after its
    // own FormShow().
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
    // Padded with zeros to four digits: 42 is shown as "0042", and identity() reads that back as
    // 42.
    ui.Edit10->setText(QStringLiteral("%1").arg(i.regNo, 4, 10, QLatin1Char('0')));
    ui.Edit11->setText(i.note);
    ui.Edit12->setText(i.email);
    ui.Edit13->setText(i.web);
    ui.Edit14->setText(i.bic);
    ui.Edit15->setText(i.iban);
    ui.Platce->setChecked(i.vatPayer);
    users_->open();
}

void TfRegistrace::firstShow() {
    // A caller that prepared the form itself is not overruled.
    if (!prepared_)
        FormShow();
}

// The mirror of FormShow(): a field handled there but left out here would be saved with its
// default value.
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

VatSwitch TfRegistrace::beginVatSwitch(bool becomingPayer) {
    // Comes before the message and the window, so that the VAT settings open on a session already
    // in the new state.
    const VatSwitch begun = BeginVatSwitch(session_, becomingPayer);
    session_.ui.message(
        Severity::Information,
        becomingPayer
            ? tr("V následujícím nastavte sazby DPH a záznam změny do historie sazby DPH a uložte je!")
            : tr("V následujícím vynulujte sazby DPH, přidejte záznam změny do historie sazby DPH a "
                 "uložte je!"));
    if (context_)
        context_->windows.open(VatSettingsWindow, *context_);
    return begun;
}

void TfRegistrace::OKButtonClick() {
    const PracticeIdentity edited = identity();
    std::optional<VatSwitch> vatSwitch;
    // Compared with the session, not with the box as it was first shown: after a failed save has
    // put the switch back, the two differ again and the next OK asks anew.
    if (edited.vatPayer != session_.CurrentUser.PracticeVatPayer) {
        const QString cr = QStringLiteral("\r");
        const Answer answer =
            session_.ui.ask(tr("Změnil jste nastavení způsobu účtování (plátce/neplátce DPH).") + cr +
                                tr("To mění chování programu při účetních operacích.") + cr +
                                tr("Jste si vědom následků a chcete pokračovat?"),
                            {Answer::Yes, Answer::No}, Severity::Question);
        // Nothing has begun yet, so a refusal needs no undoing; the box keeps its changed state.
        if (answer != Answer::Yes)
            return;
        vatSwitch = beginVatSwitch(edited.vatPayer);
    }
    // A failure is reported and puts the switch back: the dialog stays open and OK repeats it all.
    if (!SaveRegistration(session_, edited, vatSwitch))
        return;
    if (vatSwitch)
        session_.ui.message(Severity::Information,
                            tr("Zkontrolujte popř. přeceňte všechny skladové karty, číselník úkonů a PZT!"));
    accept();
}

void TfRegistrace::CancelButtonClick() {
    reject();
}

void TfRegistrace::HesloBtnClick() {
    // Stores the new password by itself, independently of OK; closing the form with Cancel does
    // not take it back.
    ChangeAccessPassword(session_);
}

void TfRegistrace::HelpBtnClick() {
    ShowHelp(session_, 5);
}

}  // namespace karmo
