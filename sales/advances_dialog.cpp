/*
 * Lets the user enter or correct one refundable advance and passes the result to SaveAdvance. The
 * static run builds the window, FormShow fills it, the modal loop handles the buttons, and
 * savedId_ afterwards tells whether anything was saved. While the window is open, advance_ holds
 * the starting record, and the edits live in the widgets and in payerId_ until UlozitBtnClick
 * gathers them. The visibility of Panel1 is part of that state: a hidden panel means that the
 * advance is still held.
 */
#include "sales/advances_dialog.h"

#include <QLocale>
#include <QPushButton>

#include "clients/windows.h"
#include "core/base/clock.h"
#include "core/base/help.h"
#include "core/base/interaction.h"
#include "core/base/session.h"
#include "core/dialogs/date_time_edits.h"
#include "core/grid/numeric_edit.h"
#include "core/plugin/commands.h"
#include "core/routines/routines.h"

namespace karmo {

namespace {

const QString kAdvanceDateFormat = QStringLiteral("dd.MM.yyyy");
const QString kAdvanceTimeFormat = QStringLiteral("hh:mm");

}  // namespace

TfZaloha::TfZaloha(CommandContext& context, QWidget* parent)
    : UiFormDialog(parent), context_(context), session_(context.session) {
    for (QLineEdit* date : {ui.Datum, ui.Datum1}) {
        ConfigureDateEdit(date);
        AttachExitValidation(date, session_.ui, ValidateDateText);
    }
    for (QLineEdit* time : {ui.cas, ui.Cas1}) {
        ConfigureTimeEdit(time, false);
        AttachExitValidation(time, session_.ui, ValidateTimeText);
    }
    AttachDateSteps(ui.Datum, ui.SpinButton1Up, ui.SpinButton1Down, session_.clock);
    AttachTimeSteps(ui.cas, ui.SpinButton2Up, ui.SpinButton2Down, session_.clock);
    AttachDateSteps(ui.Datum1, ui.SpinButton3Up, ui.SpinButton3Down, session_.clock);
    AttachTimeSteps(ui.Cas1, ui.SpinButton4Up, ui.SpinButton4Down, session_.clock);
    // The only item, so index 0 equals form 0. An advance paid by card (form 1) has no item here,
    // which FormShow and UlozitBtnClick both allow for.
    ui.Uhrada->addItem(tr("hotově"));
    ui.castka->setDecimals(2);
    // No negative amount can be typed.
    ui.castka->setMinValue(0);
    // The owner register picks the payer; without it the button has nothing to open.
    ui.AdresarBtn->setEnabled(context_.windows.has(clients::OwnerRegister));
    setCancelButton(ui.ZavritBtn);
    connect(ui.AdresarBtn, &QPushButton::clicked, this, &TfZaloha::AdresarBtnClick);
    connect(ui.NevracenaBtn, &QPushButton::clicked, this, &TfZaloha::NevracenaBtnClick);
    connect(ui.UlozitBtn, &QPushButton::clicked, this, &TfZaloha::UlozitBtnClick);
    connect(ui.ZavritBtn, &QPushButton::clicked, this, &QDialog::reject);
    connect(ui.HelpBtn, &QPushButton::clicked, this, &TfZaloha::HelpBtnClick);
}

std::optional<int> TfZaloha::run(CommandContext& context, QWidget* parent, const Advance& advance) {
    TfZaloha dialog(context, parent);
    dialog.FormShow(advance);
    context.session.ui.runModal(dialog);
    // Empty also when a save was tried and failed and the user then closed the window.
    return dialog.savedId();
}

void TfZaloha::FormShow(const Advance& advance) {
    // Must come first: isNew() reads the id from advance_, not from the parameter.
    advance_ = advance;
    savedId_.reset();
    ui.Mena->setText(QLocale().currencySymbol());
    if (isNew()) {
        const QDateTime now = session_.clock.now();
        payerId_ = 0;
        ui.platce->clear();
        ui.Uhrada->setCurrentIndex(0);
        ui.Datum->setText(now.toString(kAdvanceDateFormat));
        ui.cas->setText(now.toString(kAdvanceTimeFormat));
        ui.Label7->setText(session_.CurrentUser.UserName);
        ui.castka->setValue(0);
        advance_.returned = AdvanceHeldDate();
        advance_.returnerName.clear();
    } else {
        payerId_ = advance.ownerId;
        ui.platce->setText(advance.ownerText);
        // A form the window does not offer (card) stays as it is.
        ui.Uhrada->setCurrentIndex(advance.form < ui.Uhrada->count() ? advance.form : -1);
        ui.Datum->setText(advance.received.toString(kAdvanceDateFormat));
        ui.cas->setText(advance.received.toString(kAdvanceTimeFormat));
        ui.Label7->setText(advance.receiverName);
        ui.castka->setValue(advance.amount);
    }
    // Filled for a held advance too, although its panel stays hidden. UlozitBtnClick goes by the
    // panel and not by these texts, so 30.12.1899 is never read back as a return typed by the
    // user.
    ui.Datum1->setText(advance_.returned.toString(kAdvanceDateFormat));
    ui.Cas1->setText(advance_.returned.toString(kAdvanceTimeFormat));
    ui.Label8->setText(advance_.returnerName);
    ui.Panel1->setVisible(!AdvanceHeld(advance_.returned));
    for (QLineEdit* edit : {ui.Datum, ui.cas, ui.Datum1, ui.Cas1})
        edit->setModified(false);
    if (isNew())
        ui.AdresarBtn->setFocus();
    else
        ui.castka->setFocus();
}

void TfZaloha::AdresarBtnClick() {
    // The id and the shown text change together. When the register gives no owner, the previous
    // payer stays.
    if (const auto owner = context_.windows.open(clients::OwnerRegister, context_)) {
        payerId_ = owner->ownerId;
        ui.platce->setText(owner->text);
    }
}

// Changes the window only. The stored return is cleared when the advance is saved, and closing
// without saving keeps it.
void TfZaloha::NevracenaBtnClick() {
    ui.Datum1->setText(AdvanceHeldDate().toString(kAdvanceDateFormat));
    ui.Cas1->setText(AdvanceHeldDate().toString(kAdvanceTimeFormat));
    ui.Label8->clear();
    ui.Panel1->hide();
}

void TfZaloha::UlozitBtnClick() {
    // Starting from a copy carries over what has no input here, such as the id and the receiving
    // user. advance_ itself stays unchanged, so a second try after a failed save still compares
    // with the record as it was read.
    Advance edited = advance_;
    edited.ownerId = payerId_;
    edited.ownerText = ui.platce->text();
    edited.amount = ui.castka->value();
    // With nothing selected the index is -1 and the copied form remains: a card advance opened and
    // saved keeps form 1.
    if (ui.Uhrada->currentIndex() >= 0)
        edited.form = ui.Uhrada->currentIndex();
    if (const auto refusal = RefuseAdvance(edited)) {
        session_.ui.message(Severity::Warning, refusal->message);
        if (refusal->field == AdvanceField::Payer)
            ui.AdresarBtn->setFocus();
        else
            ui.castka->setFocus();
        return;
    }
    const auto received = ValidatedDateTime(session_.ui, ui.Datum, ui.cas);
    if (!received)
        return;
    edited.received = *received;
    // isVisibleTo asks whether the panel itself was hidden, whatever the state of the window;
    // isVisible would also be false while the dialog is not on screen.
    if (ui.Panel1->isVisibleTo(this)) {
        const auto returned = ValidatedDateTime(session_.ui, ui.Datum1, ui.Cas1);
        if (!returned)
            return;
        edited.returned = *returned;
        edited.returnerName = ui.Label8->text();
    } else {
        edited.returned = AdvanceHeldDate();
        edited.returnerName.clear();
    }
    // A new advance has no original to compare with. The window closes only when an id came back,
    // so after a failed statement the typed values are still there for another try.
    savedId_ = SaveAdvance(session_, edited, isNew() ? std::nullopt : std::optional<Advance>(advance_));
    if (savedId_)
        accept();
}

void TfZaloha::HelpBtnClick() {
    ShowHelp(session_, 100);
}

}  // namespace karmo
