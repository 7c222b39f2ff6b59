/*
 * Edits one kennel reservation in a modal dialog, whether new or already stored. The static entry
 * fills the fields, blocks until the window closes and hands back the id of what was saved, or
 * nothing. Fields are gathered into a booking only when saving, and a refused save leaves the
 * window open with a message. The animals listed below belong to a stored reservation; removing
 * one takes effect at once, without waiting for the save button. Whether the reservation is new,
 * its id and the date up to which the kennel is free are set on filling and steer the later
 * handlers.
 */
#include "booking/booking_edit_dialog.h"

#include <QColorDialog>
#include <QHeaderView>
#include <algorithm>
#include <QPalette>
#include <QTableWidget>

#include "booking/booking_animal_dialog.h"
#include "core/base/interaction.h"
#include "core/base/session.h"
#include "core/base/texts.h"
#include "core/dialogs/calendar_dialog.h"
#include "core/dialogs/date_time_edits.h"
#include "core/dialogs/shared_dialogs.h"
#include "core/plugin/commands.h"
#include "core/plugin/openers.h"
#include "core/plugin/window_host.h"
#include "core/routines/routines.h"

namespace karmo {

namespace {

// Format of every date written into the fields; booking() reads the same text back through
// DateFromText, so the two must agree.
const QString kBookingDateFormat = QStringLiteral("dd.MM.yyyy");

}  // namespace

TfBookEdit::TfBookEdit(CommandContext& context, QWidget* parent) : UiFormDialog(parent), context_(context) {
    Session& s = context_.session;
    ConfigureDateEdit(ui.datum1);
    ConfigureDateEdit(ui.datum2);
    AttachDateSteps(ui.datum2, ui.SpinButton2Up, ui.SpinButton2Down, s.clock);
    AttachExitValidation(ui.datum2, s.ui, &ValidateDateText);
    connect(ui.KalendarBtn2, &QToolButton::clicked, this, [this] {
        const QString date = context_.host.dialogs(context_.session).fKalendar().run();
        if (!date.isEmpty()) {
            ui.datum2->setText(date);
            // setText clears the line edit's modified flag, so a date picked in the calendar is
            // marked as edited again, as a typed one would be.
            ui.datum2->setModified(true);
        }
    });
    connect(ui.BarvaBtn, &QToolButton::clicked, this, &TfBookEdit::BarvaBtnClick);
    connect(ui.UlozitBtn, &QPushButton::clicked, this, &TfBookEdit::UlozitBtnClick);
    connect(ui.StornoBtn, &QPushButton::clicked, this, &QDialog::reject);
    connect(ui.NBtn, &QPushButton::clicked, this, &TfBookEdit::NBtnClick);
    connect(ui.OBtn, &QPushButton::clicked, this, &TfBookEdit::OBtnClick);
    connect(ui.XBtn, &QPushButton::clicked, this, &TfBookEdit::XBtnClick);
    // The clicked row need not be passed on, since OBtnClick works on the grid's current row.
    connect(ui.AnimalGrid, &QTableWidget::cellDoubleClicked, this, [this] { OBtnClick(); });
    ui.AnimalGrid->verticalHeader()->hide();
}

// The result tells by being set or empty whether anything was saved; the calendar refills its grid
// only when it is set.
std::optional<int> TfBookEdit::run(CommandContext& context, QWidget* parent, const KennelBooking& row) {
    TfBookEdit dialog(context, parent);
    dialog.FormShow(row);
    ShowCentredModal(context, dialog);
    return dialog.saved();
}

// An id of 0 means a new reservation, taken from the row as given. Otherwise the row is read
// again, because the calendar passes only id and kennel for a change; if no record is found, the
// given values stay.
bool TfBookEdit::FormShow(const KennelBooking& row) {
    Session& s = context_.session;
    saved_.reset();
    IsNew = row.id == 0;
    DialogId = row.id;
    KennelBooking b = row;
    if (!IsNew) {
        const auto read = ReadKennelBooking(s.db, row.id);
        if (!read)
            return false;
        if (*read)
            b = **read;
    }
    kennel_ = b.kennel;
    ui.Label2->setText(b.kennel);
    setColour(IsNew ? kNewBookingColourValue : b.colour);
    ui.Edit1->setText(b.client);
    ui.Edit5->setText(b.address);
    ui.datum1->setText(b.from.toString(kBookingDateFormat));
    ui.datum2->setText(b.to.toString(kBookingDateFormat));
    ui.Edit4->setText(b.note);
    ui.ChkBox->setChecked(b.present);
    const auto freeUntil = KennelFreeUntil(s.db, b.kennel, b.from, b.id);
    if (!freeUntil)
        return false;
    freeUntil_ = *freeUntil;
    ui.Label5->setText(freeUntil_.isValid() ? freeUntil_.toString(kBookingDateFormat) : QString());
    reloadAnimals(0);
    ui.Edit1->setFocus();
    return true;
}

// Selects the animal with the given id wherever it now stands; if none matches, the given row is
// used.
void TfBookEdit::reloadAnimals(int id, int row) {
    // Animals are added to a reservation once it has been saved.
    animals_ = IsNew ? QList<BookingAnimal>()
                     : ReadBookingAnimals(context_.session.db, DialogId).value_or(QList<BookingAnimal>());
    // The rows must exist first, as QTableWidget ignores items set outside its range.
    ui.AnimalGrid->setRowCount(int(animals_.size()));
    for (int r = 0; r < animals_.size(); ++r) {
        const BookingAnimal& a = animals_[r];
        const QString texts[] = {a.present ? QStringLiteral("x") : QString(),
                                 a.species,
                                 a.breed,
                                 a.sex,
                                 a.castrated ? QStringLiteral("A") : QStringLiteral("N"),
                                 a.name,
                                 a.description,
                                 a.client};
        for (int c = 0; c < 8; ++c)
            ui.AnimalGrid->setItem(r, c, new QTableWidgetItem(texts[c]));
        if (a.id == id)
            row = r;
    }
    // The row is capped at the last one: after deleting row 2 of three, two animals remain and row
    // 1 is selected.
    if (!animals_.isEmpty())
        ui.AnimalGrid->setCurrentCell(std::min(row, int(animals_.size()) - 1), 0);
    ui.NBtn->setEnabled(!IsNew);
    ui.OBtn->setEnabled(!IsNew && !animals_.isEmpty());
    ui.XBtn->setEnabled(!IsNew && !animals_.isEmpty());
}

// Kennel and colour come from members, because no input field holds them.
KennelBooking TfBookEdit::booking() const {
    KennelBooking b;
    b.id = IsNew ? 0 : DialogId;
    b.kennel = kennel_;
    b.colour = colour_;
    b.client = ui.Edit1->text();
    b.address = ui.Edit5->text();
    b.from = DateFromText(MaskedEditText(ui.datum1).trimmed());
    b.to = DateFromText(MaskedEditText(ui.datum2).trimmed());
    b.note = ui.Edit4->text();
    b.present = ui.ChkBox->isChecked();
    return b;
}

// Keeps the stored value and the client field's background in step; the palette is copied so that
// its other roles survive.
void TfBookEdit::setColour(int value) {
    colour_ = value;
    QPalette palette = ui.Edit1->palette();
    palette.setColor(QPalette::Base, NoteColour(value));
    ui.Edit1->setPalette(palette);
}

void TfBookEdit::BarvaBtnClick() {
    Session& s = context_.session;
    QColorDialog dialog(NoteColour(colour_), this);
    dialog.setObjectName(QStringLiteral("ColorDialog"));
    if (s.ui.runModal(dialog) != QDialog::Accepted)
        return;
    const int chosen = NoteColourValue(dialog.selectedColor());
    // A refused colour leaves the former one in place.
    if (BookingColourRefused(chosen)) {
        s.ui.message(Severity::Information, BookingColourRefusedText());
        return;
    }
    setColour(chosen);
}

void TfBookEdit::UlozitBtnClick() {
    Session& s = context_.session;
    const auto result = SaveKennelBooking(s.db, booking(), freeUntil_);
    if (!result)
        return;
    if (result->problem != BookingProblem::None) {
        s.ui.message(Severity::Information, BookingProblemText(result->problem, result->freeUntil));
        if (result->problem == BookingProblem::NotFree) {
            // The limit found during the save replaces the older one, so the label and the next
            // attempt use it.
            freeUntil_ = result->freeUntil;
            ui.Label5->setText(freeUntil_.toString(kBookingDateFormat));
        }
        if (result->problem == BookingProblem::NoClient)
            ui.Edit1->setFocus();
        else if (result->problem != BookingProblem::Gone)
            ui.datum2->setFocus();
        return;
    }
    saved_ = result->id;
    DialogId = result->id;
    accept();
}

void TfBookEdit::NBtnClick() {
    if (IsNew)
        return;
    if (const auto id = TfBookAnimal::run(context_, this, {.bookingId = DialogId}))
        reloadAnimals(*id);
    ui.AnimalGrid->setFocus();
}

void TfBookEdit::OBtnClick() {
    const int r = ui.AnimalGrid->currentRow();
    if (IsNew || r < 0 || r >= animals_.size())
        return;
    if (const auto id = TfBookAnimal::run(context_, this, animals_[r]))
        reloadAnimals(*id);
    ui.AnimalGrid->setFocus();
}

void TfBookEdit::XBtnClick() {
    const int r = ui.AnimalGrid->currentRow();
    if (IsNew || r < 0 || r >= animals_.size())
        return;
    Session& s = context_.session;
    if (s.ui.ask(tr("Chcete záznam opravdu smazat?"), {Answer::Yes, Answer::No}, Severity::Information) !=
        Answer::Yes)
        return;
    if (DeleteBookingAnimal(s.db, animals_[r].id))
        reloadAnimals(0, r);
    ui.AnimalGrid->setFocus();
}

}  // namespace karmo
