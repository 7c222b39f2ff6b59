/*
 * Edits one withdrawal record in a modal dialog. setRecord fills the widgets and record reads them
 * back; the id and the patient have no widget and travel in members beside them. OK hands the
 * record to SaveWithdrawal, which does the checking, and the dialog turns its result into a
 * message and a focused field, or closes. The caller sets IsNew and the record first and then
 * calls run, which gives the saved id or nothing.
 */
#include "certificates/withdrawal_dialog.h"

#include <QRegularExpression>

#include "core/base/help.h"
#include "core/base/interaction.h"
#include "core/base/session.h"
#include "core/dialogs/calendar_dialog.h"
#include "core/dialogs/date_time_edits.h"
#include "core/dialogs/shared_dialogs.h"
#include "core/plugin/commands.h"
#include "core/plugin/window_host.h"
#include "core/routines/routines.h"
#include "items/windows.h"

namespace karmo {

// The context may be null. The drug list and calendar buttons are then disabled, and their
// handlers check for null as well.
TfOchrana::TfOchrana(Session& session, CommandContext* context, QWidget* parent)
    : UiFormDialog(parent), session_(session), context_(context) {
    setEnterKey(EnterKey::DefaultButton);
    setEscapeKey(EscapeKey::Close);
    // The required fields are yellow.
    for (QLineEdit* edit : {ui.cislo, ui.ident, ui.preparat, ui.datum}) {
        QPalette palette = edit->palette();
        palette.setColor(QPalette::Base, QColor(Qt::yellow));
        palette.setColor(QPalette::Text, QColor(Qt::black));
        edit->setPalette(palette);
    }
    ConfigureDateEdit(ui.datum);
    AttachDateSteps(ui.datum, ui.SpinButton1Up, ui.SpinButton1Down, session.clock);
    AttachExitValidation(ui.datum, session.ui, &ValidateDateText);
    connect(ui.OKbtn, &QPushButton::clicked, this, &TfOchrana::OKbtnClick);
    connect(ui.StornoBtn, &QPushButton::clicked, this, &QDialog::reject);
    connect(ui.LekyBtn, &QPushButton::clicked, this, &TfOchrana::LekyBtnClick);
    connect(ui.KalendarBtn, &QToolButton::clicked, this, &TfOchrana::KalendarBtnClick);
    connect(ui.HelpBtn, &QPushButton::clicked, this, [this] { ShowHelp(session_, kWithdrawalsHelpTopic); });
    // The button also stays disabled when the drug code list has no registered window to open.
    ui.LekyBtn->setEnabled(context_ && context_->windows.has(items::DrugCodeList));
    ui.KalendarBtn->setEnabled(context_ != nullptr);
}

void TfOchrana::setRecord(const Withdrawal& r) {
    id_ = r.id;
    patient_ = r.patient;
    ui.cislo->setText(r.number);
    ui.ident->setText(r.ident);
    ui.zvire->setText(r.animal);
    ui.preparat->setText(r.drug);
    ui.davka->setValue(r.dose);
    ui.jedn->setText(r.unit);
    // An invalid date becomes an empty text, so that a missing day reaches the save as NoDate.
    ui.datum->setText(r.date.isValid() ? r.date.toString(QStringLiteral("dd.MM.yyyy")) : QString());
    ui.maso->setValue(r.meatDays);
    ui.mleko->setValue(r.milkDays);
}

Withdrawal TfOchrana::record() const {
    Withdrawal r;
    // A new record goes out with id 0, which makes SaveWithdrawal insert; otherwise the kept id
    // makes it update.
    r.id = IsNew ? 0 : id_;
    r.patient = patient_;
    r.number = ui.cislo->text();
    r.ident = ui.ident->text();
    r.animal = ui.zvire->text();
    r.drug = ui.preparat->text();
    r.dose = ui.davka->value();
    r.unit = ui.jedn->text();
    r.date = DateFromText(MaskedEditText(ui.datum));
    r.meatDays = ui.maso->value();
    r.milkDays = ui.mleko->value();
    return r;
}

void TfOchrana::FormShow() {
    // Clears the result of an earlier showing, so a dialog closed without a save cannot give back
    // an old id.
    saved_.reset();
    ui.cislo->setFocus();
}

std::optional<int> TfOchrana::run() {
    FormShow();
    session_.ui.runModal(*this);
    return saved_;
}

void TfOchrana::OKbtnClick() {
    // A date typed but not a date is refused with its own message before anything is saved.
    const QString dateText = MaskedEditText(ui.datum);
    // Only a text with a digit in it is validated here. An edit left blank passes on to
    // SaveWithdrawal, so that a missing number, identification or drug is reported before the
    // missing day.
    if (dateText.contains(QRegularExpression(QStringLiteral("\\d"))) && !ValidateDateText(session_.ui, dateText)) {
        ui.datum->setFocus();
        return;
    }
    Withdrawal r = record();
    const WithdrawalSaved saved = SaveWithdrawal(session_, r);
    // The edits show the texts as they are saved, without leading blanks.
    const int id = id_;
    setRecord(r);
    // setRecord has just overwritten id_ with the id of r. A new record gets its former value
    // back; an edited one keeps the id it was saved under.
    id_ = IsNew ? id : r.id;
    const auto refuse = [this](const QString& message, QWidget* field) {
        session_.ui.message(Severity::Warning, message);
        field->setFocus();
    };
    switch (saved) {
        case WithdrawalSaved::NoNumber:
            return refuse(tr("Zadejte číslo zvířete!"), ui.cislo);
        case WithdrawalSaved::NoIdent:
            return refuse(tr("Zadejte identifikaci zvířete!"), ui.ident);
        case WithdrawalSaved::NoDrug:
            return refuse(tr("Zadejte název léčiva!"), ui.preparat);
        case WithdrawalSaved::NoDate:
            return refuse(tr("Zadejte datum podání léčiva!"), ui.datum);
        case WithdrawalSaved::Gone:
            // The dialog stays open and the typed values remain readable, but there is no field to
            // send the user to.
            session_.ui.message(Severity::Warning, tr("Záznam již v databázi neexistuje."));
            return;
        case WithdrawalSaved::Failed:
            return;
        case WithdrawalSaved::Saved:
            // The id must be set before the dialog closes, since run returns it as soon as the
            // modal loop ends.
            saved_ = r.id;
            accept();
            return;
    }
}

void TfOchrana::LekyBtnClick() {
    if (!context_)
        return;
    // The name is cut to what the edit can hold. Closing the list without a pick leaves the typed
    // drug as it is.
    if (const auto picked = context_->windows.open(items::DrugCodeList, *context_, Nothing{}))
        ui.preparat->setText(picked->name.left(ui.preparat->maxLength()));
    ui.preparat->setFocus();
}

void TfOchrana::KalendarBtnClick() {
    if (!context_)
        return;
    session_.CalendarCaller.clear();
    const QString day = context_->host.dialogs(session_).fKalendar().run();
    // An empty text means that no day was chosen, and the date stays.
    if (!day.isEmpty()) {
        ui.datum->setText(day);
        // setText clears the edit's modified flag, so it is set again to make a picked day count
        // as a change by the user.
        ui.datum->setModified(true);
    }
}

}  // namespace karmo
