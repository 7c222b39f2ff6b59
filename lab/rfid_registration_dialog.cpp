/*
 * Runs the registration form: the animal's fields are filled once from the request given to the
 * constructor, the owner's from the session each time FormShow runs. After that the edit fields
 * hold the only copy of the data. Registering and printing both read them afresh through owner()
 * and animal(), so corrections typed by the user go out without being stored anywhere else.
 * Registering closes the form unless the files could not be written; printing leaves it open.
 */
#include "lab/rfid_registration_dialog.h"

#include <QFileInfo>

#include "core/base/help.h"
#include "core/base/interaction.h"
#include "core/base/session.h"
#include "core/dialogs/date_time_edits.h"
#include "core/routines/routines.h"

namespace karmo {

namespace {

constexpr int kRfidRegistrationHelp = 91;

}  // namespace

// The session is kept by reference and must outlive the dialog, while the request is only read
// here.
TfRegRFID::TfRegRFID(Session& session, const lab::RfidRegistrationRequest& a, QWidget* parent)
    : UiFormDialog(parent), session_(session) {
    setEnterKey(EnterKey::Ignored);
    // Birth, passport, chip and tattoo date, the same four that animal() reads through
    // MaskedEditText; a new date field belongs in both places.
    for (QLineEdit* date : {ui.PEdit14, ui.PEdit17, ui.PEdit19, ui.PEdit22}) {
        ConfigureDateEdit(date);
        AttachExitValidation(date, session_.ui, ValidateDateText);
    }
    ui.PEdit10->setText(a.name);
    ui.PEdit11->setText(a.species);
    ui.PEdit12->setText(a.breed);
    ui.PEdit13->setText(a.sex);
    ui.PEdit14->setText(a.birthDate);
    ui.PEdit15->setText(a.colour);
    ui.PEdit23->setText(a.warning);
    ui.PEdit16->setText(a.passportNumber);
    ui.PEdit17->setText(a.passportDate);
    ui.PEdit18->setText(a.chip);
    ui.PEdit19->setText(a.chipDate);
    connect(ui.OkBtn, &QPushButton::clicked, this, &TfRegRFID::OKbtnClick);
    connect(ui.Tisk1Btn, &QPushButton::clicked, this, &TfRegRFID::Tisk1BtnClick);
    connect(ui.Tisk2Btn, &QPushButton::clicked, this, &TfRegRFID::Tisk2BtnClick);
    connect(ui.StornoBtn, &QPushButton::clicked, this, &QDialog::reject);
    connect(ui.HelpBtn, &QPushButton::clicked, this, &TfRegRFID::HelpBtnClick);
}

// Another call overwrites owner fields the user has edited, but leaves the animal's alone.
void TfRegRFID::FormShow() {
    const RfidOwnerFields o = RfidOwnerPreset(session_.CurrentOwner);
    ui.PEdit1->setText(o.title);
    ui.PEdit2->setText(o.firstName);
    ui.PEdit3->setText(o.surname);
    ui.PEdit4->setText(o.name);
    ui.PEdit5->setText(o.station);
    ui.PEdit6->setText(o.street);
    ui.PEdit7->setText(o.town);
    ui.PEdit8->setText(o.postCode);
    // Only the folder is tested, as the hand-off files are written into it. If the folder exists
    // without the program, the button is enabled and the failure appears at the start.
    ui.OkBtn->setEnabled(QFileInfo(RfidProgramFolder(session_.paths)).isDir());
    ui.PEdit1->setFocus();
}

// The numbering must match FormShow, or a value would go out under another field's name.
RfidOwnerFields TfRegRFID::owner() const {
    RfidOwnerFields o;
    o.title = ui.PEdit1->text();
    o.firstName = ui.PEdit2->text();
    o.surname = ui.PEdit3->text();
    o.name = ui.PEdit4->text();
    o.station = ui.PEdit5->text();
    o.street = ui.PEdit6->text();
    o.town = ui.PEdit7->text();
    o.postCode = ui.PEdit8->text();
    return o;
}

RfidAnimalFields TfRegRFID::animal() const {
    RfidAnimalFields a;
    a.card.name = ui.PEdit10->text();
    a.card.species = ui.PEdit11->text();
    a.card.breed = ui.PEdit12->text();
    a.card.sex = ui.PEdit13->text();
    a.card.birthDate = MaskedEditText(ui.PEdit14);
    a.card.colour = ui.PEdit15->text();
    a.card.warning = ui.PEdit23->text();
    a.card.passportNumber = ui.PEdit16->text();
    a.card.passportDate = MaskedEditText(ui.PEdit17);
    a.card.chip = ui.PEdit18->text();
    a.card.chipDate = MaskedEditText(ui.PEdit19);
    a.chipPosition = ui.PEdit20->text();
    a.card.tattoo = ui.PEdit21->text();
    a.tattooDate = MaskedEditText(ui.PEdit22);
    return a;
}

void TfRegRFID::OKbtnClick() {
    // The slot is public and can be called without a click, so the disabled state is checked here
    // again.
    if (!ui.OkBtn->isEnabled())
        return;
    // Files that could not be written keep the form for another attempt; a failed start was said by
    // the start itself and the form closes as after a start.
    if (RegisterWithRfidProgram(session_, owner(), animal()) == RfidHandOff::FilesFailed)
        return;
    accept();
}

// Printing does not need the program's folder, so it works while registering is disabled. The
// result is ignored because the form stays open either way.
void TfRegRFID::Tisk1BtnClick() {
    PrintRfidCard(session_, RfidCard::Kvl, owner(), animal());
}

void TfRegRFID::Tisk2BtnClick() {
    PrintRfidCard(session_, RfidCard::CzechPetNet, owner(), animal());
}

void TfRegRFID::HelpBtnClick() {
    ShowHelp(session_, kRfidRegistrationHelp);
}

}  // namespace karmo
