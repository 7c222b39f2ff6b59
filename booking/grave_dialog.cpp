/*
 * Edits one grave in a modal dialog. run shows a row through FormShow, and the user's changes stay
 * in the fields and in OwnerId and PatientId until the save button collects them with entry() and
 * hands them to SaveGrave. A refused or failed save leaves the dialog open with its contents; a
 * successful one stores the id in saved_ and closes, and run returns it.
 */
#include "booking/grave_dialog.h"

#include <QLineEdit>
#include <QPalette>
#include <QToolButton>

#include "clients/windows.h"
#include "core/base/clock.h"
#include "core/base/interaction.h"
#include "core/base/session.h"
#include "core/dialogs/calendar_dialog.h"
#include "core/dialogs/date_time_edits.h"
#include "core/dialogs/shared_dialogs.h"
#include "core/plugin/commands.h"
#include "core/plugin/openers.h"
#include "core/plugin/window_host.h"
#include "core/routines/routines.h"

namespace karmo {

namespace {

// In Qt's formats MM is the month, whereas mm would be the minutes.
const QString kGraveDateFormat = QStringLiteral("dd.MM.yyyy");

// A label's background is the Window role; the palette is copied, changed and set again because a
// widget hands it out read-only.
void showGraveCaptionOnWhite(QLabel* label) {
    QPalette palette = label->palette();
    palette.setColor(QPalette::Window, Qt::white);
    label->setPalette(palette);
}

}  // namespace

TfHrob::TfHrob(CommandContext& context, QWidget* parent) : UiFormDialog(parent), context_(context) {
    Session& s = context_.session;
    ConfigureDateEdit(ui.datum1);
    ConfigureDateEdit(ui.datum2);
    AttachDateSteps(ui.datum1, ui.SpinButton1Up, ui.SpinButton1Down, s.clock);
    AttachDateSteps(ui.datum2, ui.SpinButton2Up, ui.SpinButton2Down, s.clock);
    AttachExitValidation(ui.datum1, s.ui, &ValidateDateText);
    AttachExitValidation(ui.datum2, s.ui, &ValidateDateText);
    const std::pair<QToolButton*, QLineEdit*> calendars[] = {{ui.KalendarBtn1, ui.datum1},
                                                             {ui.KalendarBtn2, ui.datum2}};
    for (const auto& [button, edit] : calendars) {
        // The init capture copies the pointer, since C++17 does not let a lambda capture a
        // structured binding directly. The copy also keeps each button tied to its own date field
        // after the loop ends.
        connect(button, &QToolButton::clicked, this, [this, edit = edit] {
            const QString date = context_.host.dialogs(context_.session).fKalendar().run();
            // An empty text means that no day was chosen, and the field keeps its date.
            if (!date.isEmpty()) {
                edit->setText(date);
                // setText clears the modified flag of a QLineEdit, so it is set again to make the
                // chosen day count as an edit.
                edit->setModified(true);
            }
        });
    }
    connect(ui.PacientiBtn, &QPushButton::clicked, this, &TfHrob::PacientiBtnClick);
    connect(ui.UlozitBtn, &QPushButton::clicked, this, &TfHrob::UlozitBtnClick);
    connect(ui.StornoBtn, &QPushButton::clicked, this, &QDialog::reject);
    // The grave's name on the background of hints, the chosen owner and animal on white.
    QPalette palette = ui.Hrob->palette();
    palette.setColor(QPalette::Base, palette.color(QPalette::ToolTipBase));
    ui.Hrob->setPalette(palette);
    showGraveCaptionOnWhite(ui.lmajitel);
    showGraveCaptionOnWhite(ui.lpacient);
}

std::optional<int> TfHrob::run(CommandContext& context, QWidget* parent, const booking::GraveRow& row) {
    TfHrob dialog(context, parent);
    dialog.FormShow(row);
    ShowCentredModal(context, dialog);
    // Stays empty when the dialog is cancelled, because only a successful save sets it.
    return dialog.saved();
}

void TfHrob::FormShow(const booking::GraveRow& row) {
    // Cleared first, so that an id from an earlier showing cannot be taken for the result of this
    // one.
    saved_.reset();
    IsNew = row.id == 0;
    DialogId = row.id;
    if (IsNew) {
        const QDate today = context_.session.clock.today();
        // Zero stands for nothing chosen, and CheckGrave refuses it until an animal has been
        // picked.
        OwnerId = PatientId = 0;
        ui.Hrob->clear();
        ui.Oddil->clear();
        ui.lmajitel->clear();
        ui.lpacient->clear();
        ui.Pocet->setValue(1);
        ui.datum1->setText(today.toString(kGraveDateFormat));
        // The proposal is worked out from today's date: a dialog opened on 15.03.2024 offers
        // 15.03.2028.
        ui.datum2->setText(GravePaidUntil(today).toString(kGraveDateFormat));
        ui.Cena->setValue(0);
        ui.Ucet->clear();
        ui.Pozn->clear();
    } else {
        OwnerId = row.ownerId;
        PatientId = row.patientId;
        ui.Hrob->setText(row.grave);
        ui.Oddil->setText(row.section);
        ui.lmajitel->setText(row.owner);
        ui.lpacient->setText(row.animal);
        ui.Pocet->setValue(row.count);
        // A missing date leaves the field empty, and the save then asks for one.
        ui.datum1->setText(row.buried.toString(kGraveDateFormat));
        ui.datum2->setText(row.paidUntil.toString(kGraveDateFormat));
        ui.Cena->setValue(row.price);
        ui.Ucet->setText(row.account);
        ui.Pozn->setText(row.note);
    }
    ui.Hrob->setFocus();
}

GraveEntry TfHrob::entry() const {
    GraveEntry e;
    e.grave = ui.Hrob->text();
    e.section = ui.Oddil->text();
    // The numbers come from the members, not from the labels, which only show the texts that
    // belong to them.
    e.ownerId = OwnerId;
    e.patientId = PatientId;
    e.count = int(ui.Pocet->value());
    e.buried = MaskedEditText(ui.datum1).trimmed();
    e.paidUntil = MaskedEditText(ui.datum2).trimmed();
    e.price = ui.Cena->value();
    e.account = ui.Ucet->text();
    e.note = ui.Pozn->text();
    return e;
}

void TfHrob::UlozitBtnClick() {
    Session& s = context_.session;
    const auto result = SaveGrave(s.db, IsNew ? 0 : DialogId, entry());
    // A failed statement has already been reported, so the dialog just stays open for another try.
    if (!result)
        return;
    if (result->problem != GraveProblem::None) {
        // Only a malformed date is shown as an error; a missing name or animal and a name already
        // taken are information.
        const bool date = result->problem == GraveProblem::Buried || result->problem == GraveProblem::PaidUntil;
        s.ui.message(date ? Severity::Error : Severity::Information, GraveProblemText(result->problem));
        // The focus goes to the field to correct. A missing animal has no field to type in, so the
        // focus is left alone.
        switch (result->problem) {
            case GraveProblem::NoGrave:
            case GraveProblem::Taken:
                ui.Hrob->setFocus();
                break;
            case GraveProblem::Buried:
                ui.datum1->setFocus();
                break;
            case GraveProblem::PaidUntil:
                ui.datum2->setFocus();
                break;
            default:
                break;
        }
        return;
    }
    // Must be set before accept() ends the modal loop, as run reads it right afterwards.
    saved_ = result->id;
    DialogId = result->id;
    accept();
}

void TfHrob::PacientiBtnClick() {
    const auto pick = context_.windows.open(clients::PatientPicker, context_);
    // Leaving the picker without a choice keeps the previous owner and animal.
    if (!pick)
        return;
    ui.lmajitel->setText(pick->owner);
    ui.lpacient->setText(pick->animal);
    // The numbers change together with the labels, so what is shown is what the next save writes;
    // nothing reaches the database before that.
    OwnerId = pick->ownerId;
    PatientId = pick->patientId;
}

}  // namespace karmo
