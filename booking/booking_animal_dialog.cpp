/*
 * Edits one animal of a kennel reservation and gives back its id after a save. The static run()
 * builds a dialog for a single use, FormShow copies the row into the fields, and animal() gathers
 * them again for UlozitBtnClick to save. IsNew, DialogId and BookingId carry the row's identity
 * between those steps, as no field shows it.
 */
#include "booking/booking_animal_dialog.h"

#include <QLineEdit>

#include "core/base/interaction.h"
#include "core/base/session.h"
#include "core/plugin/commands.h"
#include "core/plugin/openers.h"

namespace karmo {

TfBookAnimal::TfBookAnimal(CommandContext& context, QWidget* parent) : UiFormDialog(parent), context_(context) {
    ui.Druh->lineEdit()->setMaxLength(25);
    connect(ui.UlozitBtn, &QPushButton::clicked, this, &TfBookAnimal::UlozitBtnClick);
    connect(ui.StornoBtn, &QPushButton::clicked, this, &QDialog::reject);
}

std::optional<int> TfBookAnimal::run(CommandContext& context, QWidget* parent, const BookingAnimal& row) {
    TfBookAnimal dialog(context, parent);
    dialog.FormShow(row);
    ShowCentredModal(context, dialog);
    return dialog.saved();
}

void TfBookAnimal::FormShow(const BookingAnimal& row) {
    saved_.reset();
    IsNew = row.id == 0;
    DialogId = row.id;
    BookingId = row.bookingId;
    ui.Druh->setEditText(row.species);
    ui.Rasa->setText(row.breed);
    // A new animal starts as male; for an existing row, anything but "M" selects female.
    ui.MaleRadio->setChecked(IsNew || row.sex == QStringLiteral("M"));
    ui.FemaleRadio->setChecked(!ui.MaleRadio->isChecked());
    ui.KastratChk->setChecked(!IsNew && row.castrated);
    ui.Jmeno->setText(row.name);
    ui.Popis->setText(row.description);
    ui.Klient->setText(row.client);
    ui.PritomenChk->setChecked(!IsNew && row.present);
    ui.Druh->setFocus();
}

BookingAnimal TfBookAnimal::animal() const {
    return {.id = IsNew ? 0 : DialogId,
            .bookingId = BookingId,
            .species = ui.Druh->currentText(),
            .breed = ui.Rasa->text(),
            .sex = ui.FemaleRadio->isChecked() ? QStringLiteral("F") : QStringLiteral("M"),
            .castrated = ui.KastratChk->isChecked(),
            .name = ui.Jmeno->text(),
            .description = ui.Popis->text(),
            .client = ui.Klient->text(),
            .present = ui.PritomenChk->isChecked()};
}

void TfBookAnimal::UlozitBtnClick() {
    Session& s = context_.session;
    // Three outcomes: no value leaves the dialog open without a message from here, 0 means the
    // species is missing, and any other id is stored for run() before the dialog closes.
    const auto id = SaveBookingAnimal(s.db, animal());
    if (!id)
        return;
    if (*id == 0) {
        s.ui.message(Severity::Information, BookingAnimalNoSpeciesText());
        ui.Druh->setFocus();
        return;
    }
    saved_ = *id;
    DialogId = *id;
    accept();
}

}  // namespace karmo
