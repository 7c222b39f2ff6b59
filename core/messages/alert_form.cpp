/*
 * Lets the user write a new alert, reply to one or change an existing one. FormShow picks the mode
 * from request_ and fills the fields; OKbtnClick validates them, builds an AlertDraft and passes
 * it to SendAlert or ChangeAlert. An event filter on the date and time fields adds stepping by
 * arrow keys and a check when the field is left. The result travels through savedId_, which run
 * returns and which stays empty unless saving succeeded.
 */
#include "core/messages/alert_form.h"

#include <QKeyEvent>

#include "core/base/clock.h"
#include "core/base/help.h"
#include "core/base/interaction.h"
#include "core/base/session.h"
#include "core/dialogs/calendar_dialog.h"
#include "core/routines/routines.h"

namespace karmo {

namespace {

const QString kAlertDateFormat = QStringLiteral("dd.MM.yyyy");
const QString kAlertTimeFormat = QStringLiteral("hh:mm");
constexpr int kAllOthers = -1;  // the recipient id of "všem ostatním"

}  // namespace

TfAlert::TfAlert(Session& session, const AlertRequest& request, QWidget* parent)
    : UiFormDialog(parent), session_(session), request_(request) {
    setEnterKey(EnterKey::DefaultButton);
    connect(ui.OKbtn, &QPushButton::clicked, this, &TfAlert::OKbtnClick);
    connect(ui.StornoBtn, &QPushButton::clicked, this, &QDialog::reject);
    connect(ui.HelpBtn, &QPushButton::clicked, this, [this] { ShowHelp(session_, 76); });
    connect(ui.KalendarBtn, &QToolButton::clicked, this, &TfAlert::KalendarBtnClick);
    connect(ui.DatumUp, &QToolButton::clicked, this, [this] { stepDate(1); });
    connect(ui.DatumDown, &QToolButton::clicked, this, [this] { stepDate(-1); });
    connect(ui.casUp, &QToolButton::clicked, this, [this] { stepTime(1); });
    connect(ui.casDown, &QToolButton::clicked, this, [this] { stepTime(-1); });
    ui.Datum->installEventFilter(this);
    ui.cas->installEventFilter(this);
}

void TfAlert::retranslate() {
    UiFormDialog::retranslate();
    // This entry is added at run time and only for a new alert, so it is found by its id, and the
    // lookup may fail.
    const int all = ui.ComboBox1->findData(kAllOthers);
    if (all >= 0)
        ui.ComboBox1->setItemText(all, tr("všem ostatním"));
}

std::optional<int> TfAlert::run(Session& session, QWidget* parent, const AlertRequest& request) {
    TfAlert form(session, request, parent);
    form.FormShow();
    session.ui.runModal(form);
    return form.savedId();
}

void TfAlert::showMessage(const AlertRow& row) {
    ui.Datum->setText(row.datum.toString(kAlertDateFormat));
    ui.cas->setText(row.datum.toString(kAlertTimeFormat));
    ui.Edit1->setText(row.fromUser);
    ui.Edit2->setText(row.predmet);
    // Any state above AlertPlain shows as ticked, and from AlertAnswered on the box is locked.
    // OKbtnClick later passes the enabled state to ChangeAlert, so the lock has an effect beyond
    // the display.
    ui.CheckBox1->setChecked(row.stav > AlertPlain);
    ui.CheckBox1->setEnabled(row.stav < AlertAnswered);
    ui.Memo1->setPlainText(row.vzkaz);
}

void TfAlert::FormShow() {
    savedId_.reset();
    const bool isNew = !request_.changed;
    // A failed read counts as an empty list; a new alert then still offers the entry for all
    // others.
    recipients_ = ReadAlertRecipients(session_.db).value_or(QList<AlertRecipient>());
    ui.ComboBox1->clear();
    for (const AlertRecipient& r : recipients_)
        ui.ComboBox1->addItem(r.name, r.id);
    if (isNew) {
        ui.ComboBox1->addItem(tr("všem ostatním"), kAllOthers);
        const QDateTime now = session_.clock.now();
        ui.Datum->setText(now.date().toString(kAlertDateFormat));
        ui.cas->setText(now.time().toString(kAlertTimeFormat));
        ui.Edit1->setText(session_.CurrentUser.UserName);
        ui.Edit2->clear();
        ui.Memo1->clear();
        ui.CheckBox1->setChecked(false);
        // Nothing is preselected, so the check in OKbtnClick makes the user choose a recipient.
        ui.ComboBox1->setCurrentIndex(-1);
        if (const auto& reply = request_.reply) {
            selectRecipient(reply->recipient);
            ui.Edit2->setText(reply->subject);
            ui.Memo1->setPlainText(reply->text);
            // A reply goes to the recipient given in the request, so the choice is locked.
            ui.ComboBox1->setEnabled(false);
        }
    } else {
        showMessage(*request_.changed);
        selectRecipient(request_.changed->recipient);
    }
    // The starting point for the checks on leaving a field. It must be taken after the fields are
    // filled, otherwise untouched values would count as edits.
    shownDate_ = ui.Datum->text();
    shownTime_ = ui.cas->text();
    ui.Datum->setFocus(Qt::OtherFocusReason);
}

// Selects the entry whose whole name matches, including case; the fixed-string match alone would
// ignore case. An unknown name gives index -1, which clears the selection.
void TfAlert::selectRecipient(const QString& name) {
    ui.ComboBox1->setCurrentIndex(
        ui.ComboBox1->findText(name, Qt::MatchFixedString | Qt::MatchCaseSensitive));
}

// Checks for missing input first and for the format of date and time afterwards. Each failure puts
// the focus on the field concerned and leaves the form open. The format is checked here again
// because the check on leaving a field reports a given text only once.
void TfAlert::OKbtnClick() {
    const QString dateText = ui.Datum->text().trimmed();
    if (dateText.isEmpty()) {
        session_.ui.message(Severity::Warning, tr("Zadejte datum!"));
        ui.Datum->setFocus(Qt::OtherFocusReason);
        return;
    }
    if (ui.ComboBox1->currentIndex() < 0 || ui.ComboBox1->currentText().trimmed().isEmpty()) {
        session_.ui.message(Severity::Warning, tr("Vyberte adresáta vzkazu!"));
        ui.ComboBox1->setFocus(Qt::OtherFocusReason);
        return;
    }
    if (ui.Memo1->toPlainText().isEmpty()) {
        session_.ui.message(Severity::Warning, tr("Zadejte text vzkazu!"));
        ui.Memo1->setFocus(Qt::OtherFocusReason);
        return;
    }
    if (!ValidateDateText(session_.ui, dateText)) {
        ui.Datum->setFocus(Qt::OtherFocusReason);
        return;
    }
    // An empty time is the day's start.
    const QString timeText = ui.cas->text().trimmed();
    if (!timeText.isEmpty() && !ValidateTimeText(session_.ui, timeText)) {
        ui.cas->setFocus(Qt::OtherFocusReason);
        return;
    }
    const QTime time = timeText.isEmpty() ? QTime(0, 0) : TimeFromText(timeText);
    AlertDraft draft;
    // Only hours and minutes are kept, so a typed 14:35:20 is stored as 14:35:00.
    draft.datum = QDateTime(DateFromText(dateText), QTime(time.hour(), time.minute()));
    const int recipient = ui.ComboBox1->currentData().toInt();
    draft.toAllOthers = recipient == kAllOthers;
    // The marker -1 must not travel on as a user id, so the draft carries 0 together with the
    // toAllOthers flag.
    draft.recipientId = draft.toAllOthers ? 0 : recipient;
    draft.fromUser = ui.Edit1->text();
    draft.answerRequested = ui.CheckBox1->isChecked();
    draft.subject = ui.Edit2->text();
    draft.text = ui.Memo1->toPlainText();

    // Without an alert to change, a new one is sent and its id comes back; otherwise the existing
    // one is changed under its own id. Both paths reach accept() only on success.
    if (!request_.changed) {
        const auto id = SendAlert(session_, draft, recipients_, request_.answered);
        if (!id)
            return;  // reported; the form stays open
        savedId_ = *id;
    } else if (ChangeAlert(session_, request_.changed->id, draft, ui.CheckBox1->isEnabled())) {
        savedId_ = request_.changed->id;
    } else {
        return;
    }
    accept();
}

void TfAlert::KalendarBtnClick() {
    session_.CalendarCaller.clear();
    TfKalendar calendar(session_, this);
    const QString date = calendar.run();
    // An empty result means that no date was picked, and the field keeps its text.
    if (!date.isEmpty())
        ui.Datum->setText(date);
}

// Moves the date by whole days across month and year ends, so 31.12. plus one gives 01.01. of the
// next year. An empty or unreadable date becomes today, whichever direction was asked for.
void TfAlert::stepDate(int days) {
    const QDate date = DateFromText(ui.Datum->text());
    const QDate next =
        date.isValid() && !ui.Datum->text().trimmed().isEmpty() ? date.addDays(days) : session_.clock.today();
    ui.Datum->setText(next.toString(kAlertDateFormat));
}

void TfAlert::stepTime(int direction) {
    const QTime time = TimeFromText(ui.cas->text());
    // Read before setText, which drops the selection and moves the caret; both are restored at the
    // end so that repeated steps act on the same part. selectionStart is -1 when nothing is
    // selected.
    const int start = ui.cas->selectionStart() >= 0 ? ui.cas->selectionStart() : ui.cas->cursorPosition();
    const int length = ui.cas->selectedText().size();
    QTime next;
    if (!time.isValid() || ui.cas->text().trimmed().isEmpty()) {
        // With no usable time there is nothing to step from, so the current time is filled in
        // without applying the direction.
        const QTime now = session_.clock.now().time();
        next = QTime(now.hour(), now.minute());
    } else {
        // A caret or selection starting at position 0 or 1 steps the hours, anything further right
        // the minutes. For 09:59 and Up, position 1 gives 10:59 and position 4 gives 10:00. The
        // time wraps at midnight: 23:30 plus an hour is 00:30.
        next = time.addSecs(start <= 1 ? direction * 3600 : direction * 60);
    }
    ui.cas->setText(next.toString(kAlertTimeFormat));
    if (length > 0)
        ui.cas->setSelection(start, length);
    else
        ui.cas->setCursorPosition(start);
}

void TfAlert::checkDateOnLeave() {
    const QString text = ui.Datum->text();
    if (text == shownDate_)
        return;
    // Remembered before validating, so that losing the focus again with the same text does not
    // repeat the warning. A bad date can therefore be left on the second attempt, and OKbtnClick
    // catches it.
    shownDate_ = text;
    if (!text.trimmed().isEmpty() && !ValidateDateText(session_.ui, text))
        ui.Datum->setFocus(Qt::OtherFocusReason);
}

void TfAlert::checkTimeOnLeave() {
    const QString text = ui.cas->text();
    if (text == shownTime_)
        return;
    // The same rule as for the date: each changed text is checked once.
    shownTime_ = text;
    if (!ValidateTimeText(session_.ui, text))
        ui.cas->setFocus(Qt::OtherFocusReason);
}

// Serves both fields. Up and Down are consumed by returning true, so the line edit does not see
// them; a loss of focus is checked but still passed on, because the widget needs the event itself.
bool TfAlert::eventFilter(QObject* watched, QEvent* event) {
    const bool date = watched == ui.Datum;
    const bool time = watched == ui.cas;
    if ((date || time) && event->type() == QEvent::FocusOut) {
        date ? checkDateOnLeave() : checkTimeOnLeave();
    } else if ((date || time) && event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (key == Qt::Key_Up || key == Qt::Key_Down) {
            const int direction = key == Qt::Key_Up ? 1 : -1;
            date ? stepDate(direction) : stepTime(direction);
            return true;
        }
    }
    return UiFormDialog::eventFilter(watched, event);
}

}  // namespace karmo
