/*
 * Edits one kennel in a modal form and leaves the checks of its data to SaveKennel. run() fills
 * the fields through FormShow, shows the dialog and returns saved(), which stays empty when the
 * user cancels. FormShow has to come before kennel(), because it sets IsNew and DialogId, from
 * which kennel() takes the row's id. The chosen colour is kept in colour_; the form shows it only
 * as the background of the category field.
 */
#include "booking/kennel_dialog.h"

#include <QColorDialog>
#include <QPalette>

#include "core/base/interaction.h"
#include "core/base/session.h"
#include "core/plugin/commands.h"
#include "core/plugin/openers.h"

namespace karmo {

TfKotec::TfKotec(CommandContext& context, QWidget* parent) : UiFormDialog(parent), context_(context) {
    connect(ui.UlozitBtn, &QPushButton::clicked, this, &TfKotec::UlozitBtnClick);
    connect(ui.StornoBtn, &QPushButton::clicked, this, &QDialog::reject);
    connect(ui.BarvaBtn, &QToolButton::clicked, this, &TfKotec::BarvaBtnClick);
    // The number on the background of hints.
    QPalette palette = ui.Cislo->palette();
    palette.setColor(QPalette::Base, palette.color(QPalette::ToolTipBase));
    ui.Cislo->setPalette(palette);
}

std::optional<int> TfKotec::run(CommandContext& context, QWidget* parent, const KennelRow& row) {
    TfKotec dialog(context, parent);
    dialog.FormShow(row);
    ShowCentredModal(context, dialog);
    return dialog.saved();
}

void TfKotec::FormShow(const KennelRow& row) {
    saved_.reset();
    IsNew = row.id == 0;
    DialogId = row.id;
    ui.Cislo->setText(row.number);
    ui.Kateg->setText(row.category);
    ui.Mist->setValue(IsNew ? 1 : row.places);
    ui.Pozn->setText(row.note);
    setColour(IsNew ? kWindowColourValue : row.colour);
    // Undoes a lock from an earlier FormShow; a new kennel returns before the line that decides
    // the lock again.
    ui.Cislo->setEnabled(true);
    if (IsNew) {
        ui.Cislo->setFocus();
        return;
    }
    // A kennel with reservations keeps its number: they know it by that.
    const auto used = KennelInUse(context_.session.db, row.number);
    // A failed query locks the number just as a found reservation does. SaveKennel asks again
    // inside its transaction, so this lock is only the early answer.
    ui.Cislo->setEnabled(used && !*used);
    ui.Mist->setFocus();
}

KennelRow TfKotec::kennel() const {
    // The number is trimmed here because SaveKennel compares and stores it as passed; category and
    // note go as typed.
    return {.id = IsNew ? 0 : DialogId,
            .number = ui.Cislo->text().trimmed(),
            .category = ui.Kateg->text(),
            .places = int(ui.Mist->value()),
            .colour = colour_,
            .note = ui.Pozn->text()};
}

void TfKotec::setColour(int value) {
    colour_ = value;
    QPalette palette = ui.Kateg->palette();
    palette.setColor(QPalette::Base, NoteColour(value));
    ui.Kateg->setPalette(palette);
}

void TfKotec::BarvaBtnClick() {
    QColorDialog dialog(NoteColour(colour_), this);
    dialog.setObjectName(QStringLiteral("ColorDialog"));
    if (context_.session.ui.runModal(dialog) == QDialog::Accepted)
        setColour(NoteColourValue(dialog.selectedColor()));
}

void TfKotec::UlozitBtnClick() {
    Session& s = context_.session;
    // An empty result is a failed statement: the dialog stays open and keeps what was typed.
    const auto result = SaveKennel(s.db, kennel());
    if (!result)
        return;
    if (result->problem != KennelProblem::None) {
        s.ui.message(Severity::Information, KennelProblemText(result->problem));
        if (ui.Cislo->isEnabled())
            ui.Cislo->setFocus();
        return;
    }
    saved_ = result->id;
    DialogId = result->id;
    accept();
}

}  // namespace karmo
