/*
 * Runs the form for a vaccination or deworming given elsewhere, with Vaccination deciding its
 * texts, visible fields and help page. The caller sets Vaccination and PatientId, then calls
 * FormShow. Typing, spinning and the calendar all mark a date edit as modified, and the event
 * filter checks a modified edit when it loses the focus. OkBtnClick gathers the fields for
 * SaveExternalTreatment, which repeats the date checks and says where the focus should go.
 */
#include "clinical/external_treatment_dialog.h"

#include <QFocusEvent>
#include <QKeyEvent>
#include <QTimer>

#include "clinical/external_treatment.h"
#include "clinical/vaccination_packages.h"
#include "core/base/clock.h"
#include "core/base/help.h"
#include "core/base/session.h"
#include "core/dialogs/calendar_dialog.h"
#include "core/dialogs/shared_dialogs.h"
#include "core/plugin/commands.h"
#include "core/plugin/window_host.h"
#include "core/routines/routines.h"
#include "items/windows.h"

namespace karmo {

namespace {

// The help of the vaccination and deworming forms also tells about the records made elsewhere.
constexpr int kExternalVaccinationHelp = 54;
constexpr int kExternalDewormingHelp = 55;
// Limits typing only; CiselnikBtnClick raises the limit for a longer name from the code list.
constexpr int kTypedNameLength = 30;

}  // namespace

TfExVakcinace::TfExVakcinace(CommandContext& context, QWidget* parent)
    : UiFormDialog(parent), context_(context), session_(context.session) {
    connect(ui.OkBtn, &QPushButton::clicked, this, &TfExVakcinace::OkBtnClick);
    connect(ui.StornoBtn, &QPushButton::clicked, this, &QDialog::reject);
    connect(ui.CiselnikBtn, &QPushButton::clicked, this, &TfExVakcinace::CiselnikBtnClick);
    connect(ui.SpinButton4Up, &QToolButton::clicked, this, [this] { step(ui.Datum, 1); });
    connect(ui.SpinButton4Down, &QToolButton::clicked, this, [this] { step(ui.Datum, -1); });
    connect(ui.SpinButton5Up, &QToolButton::clicked, this, [this] { step(ui.Datum1, 1); });
    connect(ui.SpinButton5Down, &QToolButton::clicked, this, [this] { step(ui.Datum1, -1); });
    connect(ui.KalendarBtn, &QToolButton::clicked, this, [this] { pickDay(ui.Datum); });
    connect(ui.Kalendar1Btn, &QToolButton::clicked, this, [this] { pickDay(ui.Datum1); });
    // The filter sees the arrow keys and the loss of focus of both date edits before they do.
    ui.Datum->installEventFilter(this);
    ui.Datum1->installEventFilter(this);
}

void TfExVakcinace::showTexts() {
    setWindowTitle(Vaccination ? tr("Externí vakcinace") : tr("Externí odčervení"));
    ui.Label1->setText(Vaccination ? tr("Vakcina") : tr("Tableta"));
    ui.Label2->setText(Vaccination ? tr("Vakcinováno") : tr("Odčerveno"));
}

// The texts that depend on Vaccination are set after the base class has run, so that they win over
// the ones it sets.
void TfExVakcinace::retranslate() {
    UiFormDialog::retranslate();
    showTexts();
}

void TfExVakcinace::FormShow() {
    showTexts();
    // Sets the limit back in case an earlier pick from the code list raised it.
    ui.vakcina->setMaxLength(kTypedNameLength);
    ui.vakcina->clear();
    ui.Datum->clear();
    ui.Datum1->clear();
    ui.cmbKatPozv->setCurrentIndex(0);
    // A deworming has no due date or invitation, so these fields are hidden, and the save leaves
    // them out as well.
    for (QWidget* w : {static_cast<QWidget*>(ui.KatPanel), static_cast<QWidget*>(ui.Label3),
                       static_cast<QWidget*>(ui.DuePanel), static_cast<QWidget*>(ui.pozvat)})
        w->setVisible(Vaccination);
    ui.pozvat->setChecked(true);
    ui.CiselnikBtn->setEnabled(context_.windows.has(items::DrugCodeList));
    ui.OkBtn->setEnabled(!session_.ReadOnlyUser);
    ui.vakcina->setFocus();
}

bool TfExVakcinace::OkBtnClick() {
    ExternalTreatmentEntry entry;
    entry.patientId = PatientId;
    entry.vaccination = Vaccination;
    entry.name = ui.vakcina->text();
    entry.dateText = ui.Datum->text();
    entry.dueText = ui.Datum1->text();
    entry.invite = ui.pozvat->isChecked();
    entry.categoryChoice = ui.cmbKatPozv->currentIndex();
    const ExternalTreatmentSave saved = SaveExternalTreatment(session_, entry);
    switch (saved.field) {
        case ExternalTreatmentField::Name:
            ui.vakcina->setFocus();
            break;
        case ExternalTreatmentField::Date:
            ui.Datum->setFocus();
            break;
        case ExternalTreatmentField::Due:
            ui.Datum1->setFocus();
            break;
        case ExternalTreatmentField::None:
            break;
    }
    // Without a field to return to, the account is read-only or the insert failed; the dialog
    // stays open with its entries.
    if (!saved.saved)
        return false;
    accept();
    return true;
}

void TfExVakcinace::CiselnikBtnClick() {
    if (const auto drug = context_.windows.open(items::DrugCodeList, context_, Nothing{})) {
        // A name from the code list may be longer than a typed one; it is kept whole.
        ui.vakcina->setMaxLength(qMax(kTypedNameLength, int(drug->name.size())));
        // QLineEdit cuts a set text at its maximum length, so the limit comes first: a name of 42
        // characters raises it to 42, one of 12 leaves it at 30.
        ui.vakcina->setText(drug->name);
    }
    ui.vakcina->setFocus();
}

// Called while the focus is still moving away, so taking it back waits for the next turn of the
// event loop. With the edit as context, the call is dropped if the edit is destroyed first.
void TfExVakcinace::keepFocus(QLineEdit* edit) {
    QTimer::singleShot(0, edit, [edit] { edit->setFocus(Qt::OtherFocusReason); });
}

void TfExVakcinace::DatumExit() {
    if (!ui.Datum->isModified())
        return;
    // Cleared before the check, so an unchanged text is not checked again on the next leaving; the
    // save still checks it.
    ui.Datum->setModified(false);
    const QString text = ui.Datum->text();
    if (text.trimmed().isEmpty())
        return;
    if (!ValidateDateText(session_.ui, text)) {
        keepFocus(ui.Datum);
        return;
    }
    // Replaces a due date already entered. setText also clears the modified flag, so leaving the
    // proposed date unchanged does not check it.
    if (Vaccination)
        ui.Datum1->setText(ExternalDueDateText(text));
}

void TfExVakcinace::Datum1Exit() {
    if (!ui.Datum1->isModified())
        return;
    ui.Datum1->setModified(false);
    if (!ValidateRevaccinationText(session_.ui, ui.Datum1->text()))
        keepFocus(ui.Datum1);
}

// Taking the focus first makes the other date edit run its leaving check if it had the focus.
// setText clears the modified flag, so it is set again afterwards; otherwise leaving would skip
// the check.
void TfExVakcinace::step(QLineEdit* edit, int days) {
    edit->setFocus();
    edit->setText(StepExternalDateText(edit->text(), days, session_.clock.today()));
    edit->setModified(true);
}

// An empty answer from the calendar leaves the edit and its flag as they were.
void TfExVakcinace::pickDay(QLineEdit* edit) {
    edit->setFocus();
    session_.CalendarCaller.clear();
    const QString day = context_.host.dialogs(session_).fKalendar().run();
    if (!day.isEmpty()) {
        edit->setText(day);
        edit->setModified(true);
    }
}

bool TfExVakcinace::eventFilter(QObject* watched, QEvent* event) {
    auto* edit = qobject_cast<QLineEdit*>(watched);
    if (edit && event->type() == QEvent::KeyPress) {
        const auto* key = static_cast<QKeyEvent*>(event);
        // Up and Down without modifiers move the date a day; returning true keeps the key from the
        // edit.
        if ((key->key() == Qt::Key_Up || key->key() == Qt::Key_Down) && key->modifiers() == Qt::NoModifier) {
            step(edit, key->key() == Qt::Key_Up ? 1 : -1);
            return true;
        }
    }
    if (edit && event->type() == QEvent::FocusOut) {
        const auto reason = static_cast<QFocusEvent*>(event)->reason();
        // Switching to another window or opening a menu is no leaving of the edit.
        if (reason != Qt::ActiveWindowFocusReason && reason != Qt::PopupFocusReason) {
            // The constructor installs the filter on these two edits, so the other one is Datum1.
            if (edit == ui.Datum)
                DatumExit();
            else
                Datum1Exit();
        }
    }
    return UiFormDialog::eventFilter(watched, event);
}

void TfExVakcinace::keyPressEvent(QKeyEvent* event) {
    if (event->key() == Qt::Key_F1) {
        ShowHelp(session_, Vaccination ? kExternalVaccinationHelp : kExternalDewormingHelp);
        return;
    }
    UiFormDialog::keyPressEvent(event);
}

}  // namespace karmo
