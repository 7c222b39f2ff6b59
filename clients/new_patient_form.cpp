/*
 * Drives the card that enters a new animal or herd and hands back the saved patient's id. The
 * opener names the owner, prepares the card and runs it modally. showInput() fills the edits, and
 * input() reads them back into the same NewPatientInput for SaveNewPatient() to check and store.
 * The result either moves the focus and leaves the card open, or fills saved_ and closes it. The
 * species text decides whether the animal panel or the herd panel is visible.
 */
#include "clients/new_patient_form.h"

#include <QEvent>

#include "clients/animal_field_picks.h"
#include "clients/breeds_form.h"
#include "clients/card_index_panel.h"
#include "clients/postcodes_form.h"
#include "clients/rfid_button.h"
#include "core/base/help.h"
#include "core/base/interaction.h"
#include "core/base/session.h"
#include "core/db/database.h"
#include "core/dialogs/calendar_dialog.h"
#include "core/dialogs/date_time_edits.h"
#include "core/plugin/commands.h"
#include "core/plugin/openers.h"
#include "core/plugin/registration.h"
#include "core/routines/routines.h"

namespace karmo {

TfNovyPac::TfNovyPac(Session& session, QWidget* parent) : UiFormDialog(parent), session_(session) {
    setObjectName(QStringLiteral("fNovyPac"));
    setCancelButton(ui.Storno);
    // Edit5 is the birth date, Datum the chip date and Datum1 the passport date. Each is checked
    // when the user leaves it; just the last two have spin buttons.
    for (QLineEdit* date : {ui.Edit5, ui.Datum, ui.Datum1}) {
        ConfigureDateEdit(date);
        AttachExitValidation(date, session.ui, &ValidateDateText);
    }
    AttachDateSteps(ui.Datum, ui.SpinButton4Up, ui.SpinButton4Down, session.clock);
    AttachDateSteps(ui.Datum1, ui.SpinButton1Up, ui.SpinButton1Down, session.clock);
    // The spin buttons work on their edit as if it had the focus.
    connect(ui.SpinButton4Up, &QAbstractButton::pressed, ui.Datum, [this] { ui.Datum->setFocus(); });
    connect(ui.SpinButton4Down, &QAbstractButton::pressed, ui.Datum, [this] { ui.Datum->setFocus(); });
    connect(ui.SpinButton1Up, &QAbstractButton::pressed, ui.Datum1, [this] { ui.Datum1->setFocus(); });
    connect(ui.SpinButton1Down, &QAbstractButton::pressed, ui.Datum1, [this] { ui.Datum1->setFocus(); });

    connect(ui.Ulozit, &QPushButton::clicked, this, &TfNovyPac::UlozitClick);
    connect(ui.Storno, &QPushButton::clicked, this, &TfNovyPac::StornoClick);
    connect(ui.HelpBtn, &QPushButton::clicked, this, &TfNovyPac::HelpBtnClick);
    connect(ui.ComboBox1, &QComboBox::currentTextChanged, this, &TfNovyPac::ComboBox1Change);
    connect(ui.PlemenaBtn, &QToolButton::clicked, this, &TfNovyPac::PlemenaBtnClick);
    connect(ui.KatastrBtn, &QToolButton::clicked, this, &TfNovyPac::KatastrBtnClick);
    connect(ui.PSCBtn, &QToolButton::clicked, this, &TfNovyPac::PSCBtnClick);
    connect(ui.KalendarBtn, &QToolButton::clicked, this, &TfNovyPac::KalendarBtnClick);
    connect(ui.RFIDBtn, &RfidButton::chipRead, ui.Edit2, &QLineEdit::setText);
    // The memo has no signal for the end of editing, so leaving it is caught in eventFilter().
    ui.Memo1->installEventFilter(this);
}

void TfNovyPac::setRfidPort(const RfidButtonPort& port) {
    ui.RFIDBtn->setReader(session_, port);
}

// Prepares a card whose opener has not called FormShow() itself. Running it a second time would
// wipe the edits.
void TfNovyPac::firstShow() {
    if (!prepared_)
        FormShow();
}

// The filter just watches: the event still goes on to the base class, so the memo handles its own
// loss of focus.
bool TfNovyPac::eventFilter(QObject* watched, QEvent* event) {
    if (watched == ui.Memo1 && event->type() == QEvent::FocusOut)
        Memo1Exit();
    return UiFormDialog::eventFilter(watched, event);
}

// Resets the card for a new entry. The owner's name and OwnerIdText are left alone, so the opener
// may set them beforehand.
void TfNovyPac::FormShow() {
    prepared_ = true;
    saved_.reset();
    ui.RFIDBtn->setEnabled(true);
    // The lists are emptied first, otherwise a repeated call would show each entry twice.
    ui.ComboBox1->clear();
    ui.ComboBox2->clear();
    ui.ComboBox1->addItems(SpeciesNames(session_));
    ui.ComboBox2->addItems(SexNames(session_));
    // Comes after the lists are filled, because adding items to an empty combo box selects the
    // first one; the empty input takes that text away again.
    showInput({});
    ui.LIdent->clear();
    ui.Label15->setText(session_.Settings.EarNumberMode ? tr("Ušní číslo") : tr("Životní číslo"));
    // The panels are set directly, because ComboBox1Change() runs only when the species text
    // really changes.
    ui.Panel2->show();
    ui.Panel1->hide();
    ui.ComboBox1->setFocus();
}

// The counterpart of input(): a field added to one has to be added to the other. The owner's id
// has no edit and is not shown here.
void TfNovyPac::showInput(const NewPatientInput& in) {
    ui.ComboBox1->setEditText(in.species);
    ui.Edit20->setValue(in.distance);
    ui.Edit8->setText(in.warning);
    ui.Edit3->setText(in.breed);
    ui.Edit9->setText(in.colour);
    ui.Edit4->setText(in.name);
    // A sex that is not in the list gives index -1, which leaves nothing selected.
    ui.ComboBox2->setCurrentIndex(ui.ComboBox2->findText(in.sex));
    ui.Edit10->setText(in.passport);
    ui.Datum1->setText(in.passportDate);
    ui.Edit11->setText(in.location);
    ui.Edit12->setText(in.studBook);
    ui.Edit13->setText(in.studBookEntry);
    ui.Edit15->setText(in.lifeNumber);
    ui.Pojisten->setChecked(in.insured);
    ui.Edit5->setText(in.birthDate);
    ui.Edit2->setText(in.chip);
    ui.Datum->setText(in.chipDate);
    ui.Edit6->setText(in.rabiesTag);
    ui.Edit7->setText(in.tattoo);
    ui.Edit14->setText(in.station);
    ui.EditS1->setText(in.farm);
    ui.EditS7->setText(in.registration);
    ui.EditS6->setText(in.region);
    ui.EditS2->setText(in.stableCode);
    ui.EditS3->setText(in.stableName);
    ui.EditS8->setText(in.postcode);
    ui.EditS4->setText(in.cadastralCode);
    ui.EditS5->setText(in.cadastralName);
    const std::array<QLineEdit*, 4> kinds{ui.EditD1, ui.EditD2, ui.EditD3, ui.EditD4};
    const std::array<QSpinBox*, 4> counts{ui.EditN1, ui.EditN2, ui.EditN3, ui.EditN4};
    for (int i = 0; i < 4; ++i) {
        kinds[i]->setText(in.kinds[i]);
        counts[i]->setValue(in.counts[i]);
    }
    ui.Memo1->setPlainText(in.note);
}

// Reads the animal and the herd fields alike, whichever panel is visible, and checks nothing;
// choosing by species is left to the save.
NewPatientInput TfNovyPac::input() const {
    NewPatientInput in;
    in.ownerIdText = OwnerIdText;
    in.species = ui.ComboBox1->currentText();
    in.distance = ui.Edit20->value();
    in.warning = ui.Edit8->text();
    in.breed = ui.Edit3->text();
    in.colour = ui.Edit9->text();
    in.name = ui.Edit4->text();
    in.sex = ui.ComboBox2->currentText();
    in.passport = ui.Edit10->text();
    in.passportDate = MaskedEditText(ui.Datum1);
    in.location = ui.Edit11->text();
    in.studBook = ui.Edit12->text();
    in.studBookEntry = ui.Edit13->text();
    in.lifeNumber = ui.Edit15->text();
    in.insured = ui.Pojisten->isChecked();
    in.birthDate = MaskedEditText(ui.Edit5);
    in.chip = ui.Edit2->text();
    in.chipDate = MaskedEditText(ui.Datum);
    in.rabiesTag = ui.Edit6->text();
    in.tattoo = ui.Edit7->text();
    in.station = ui.Edit14->text();
    in.farm = ui.EditS1->text();
    in.registration = ui.EditS7->text();
    in.region = ui.EditS6->text();
    in.stableCode = ui.EditS2->text();
    in.stableName = ui.EditS3->text();
    in.postcode = ui.EditS8->text();
    in.cadastralCode = ui.EditS4->text();
    in.cadastralName = ui.EditS5->text();
    in.kinds = {ui.EditD1->text(), ui.EditD2->text(), ui.EditD3->text(), ui.EditD4->text()};
    in.counts = {ui.EditN1->value(), ui.EditN2->value(), ui.EditN3->value(), ui.EditN4->value()};
    in.note = ui.Memo1->toPlainText();
    return in;
}

void TfNovyPac::UlozitClick() {
    NewPatientInput in = input();
    const NewPatientResult result = SaveNewPatient(session_, in);
    // SaveNewPatient() may have lower-cased both values in `in`, so they are written back even
    // when the save was refused. "Chov" coming back as "chov" also fires ComboBox1Change(), which
    // brings up the herd panel.
    ui.ComboBox1->setEditText(in.species);
    ui.Edit3->setText(in.breed);
    switch (result.focus) {
        case NewPatientFocus::Cancel:
            ui.Storno->setFocus();
            break;
        case NewPatientFocus::Species:
            ui.ComboBox1->setFocus();
            break;
        case NewPatientFocus::BirthDate:
            ui.Edit5->setFocus();
            break;
        case NewPatientFocus::PassportDate:
            ui.Datum1->setFocus();
            break;
        case NewPatientFocus::ChipDate:
            ui.Datum->setFocus();
            break;
        case NewPatientFocus::None:
            break;
    }
    // Without an id the card stays open with its values, so the user can correct them and save
    // again.
    if (result.patientId <= 0)
        return;
    // Set before accept(), since the opener reads it as soon as the modal run ends.
    saved_ = result.patientId;
    accept();
}

void TfNovyPac::StornoClick() {
    reject();
}

// The comparison is exact, so "Chov" still shows the animal panel. Hiding a panel keeps its
// values, and switching back loses nothing.
void TfNovyPac::ComboBox1Change() {
    const bool herd = ui.ComboBox1->currentText() == QStringLiteral("chov");
    ui.Panel1->setVisible(herd);
    ui.Panel2->setVisible(!herd);
}

void TfNovyPac::PlemenaBtnClick() {
    if (const auto breed = PickBreed(session_, this, ui.ComboBox1->currentText()))
        ui.Edit3->setText(*breed);
}

void TfNovyPac::KatastrBtnClick() {
    // Code, name and region are replaced together so that they keep describing one area. Without a
    // pick all three stay, and the focus moves to the name either way.
    if (const auto area = PickCadastralArea(session_, this, ui.EditS4->text(), ui.EditS5->text())) {
        ui.EditS4->setText(area->code);
        ui.EditS5->setText(area->name);
        ui.EditS6->setText(area->region);
    }
    ui.EditS5->setFocus();
}

void TfNovyPac::PSCBtnClick() {
    if (const auto postcode = PickPostcode(session_, this)) {
        ui.EditS8->setText(postcode->postcode);
        ui.EditS3->setText(postcode->place);
    }
}

// Runs at every loss of focus, so the note's first line replaces whatever the warning held.
void TfNovyPac::Memo1Exit() {
    ui.Edit8->setText(FirstNoteLine(ui.Memo1->toPlainText()));
}

// The focus is set before the calendar opens, so the chip date has it afterwards with or without a
// pick. An empty day leaves the date unchanged.
void TfNovyPac::KalendarBtnClick() {
    ui.Datum->setFocus();
    const QString day = PickCalendarDay(session_, this);
    if (!day.isEmpty())
        ui.Datum->setText(day);
}

void TfNovyPac::HelpBtnClick() {
    ShowHelp(session_, 51);
}

std::optional<int> OpenNewPatientCard(CommandContext& context, const clients::NewPatientRequest& request) {
    TfNovyPac card(context.session, context.parent);
    // An owner id of 0 or less becomes an empty text, which stands for no owner chosen.
    card.OwnerIdText = request.ownerId > 0 ? QString::number(request.ownerId) : QString();
    card.Edit1()->setText(request.ownerName);
    // The chip reader belongs to the card index panel somewhere below the parent. With no parent
    // or no such panel the card still opens, but its chip button gets no port.
    CardIndexPanel* panel = context.parent ? context.parent->findChild<CardIndexPanel*>() : nullptr;
    if (panel)
        card.setRfidPort(PortOf(panel->rfidReader()));
    // Sets prepared_ before the card is shown, so firstShow() does not prepare it again.
    card.FormShow();
    ShowCentredModal(context, card);
    return card.savedPatientId();
}

// The int is the saved patient's id, as OpenNewPatientCard() returns it.
KARMO_REGISTER_WINDOWS(Subsystem::Clients, [](SubsystemWindows& w) {
    w.add<clients::NewPatientRequest, int>(
        clients::NewPatientCard,
        [](CommandContext& c, const clients::NewPatientRequest& r) { return OpenNewPatientCard(c, r); });
});

}  // namespace karmo
