/*
 * Asks for a date and a time in masked edits and gives them back as texts or as one moment. The
 * caller fills the texts before run, which clears the confirmed flag and shows the form; okClicked
 * sets the flag once both texts have passed their checks. The getters read the edits directly,
 * whether or not the dialog was confirmed.
 */
#include "core/dialogs/date_dialog.h"

#include "core/base/interaction.h"
#include "core/base/session.h"
#include "core/dialogs/calendar_dialog.h"
#include "core/dialogs/date_time_edits.h"
#include "core/routines/routines.h"

namespace karmo {

TfDatum::TfDatum(Session& session, TfKalendar& calendar, QWidget* parent)
    : UiFormDialog(parent), session_(session), calendar_(calendar) {
    // The masks and the steps are the date and time edits' shared behaviour, set up in code for
    // every form.
    ConfigureDateEdit(ui.Datum);
    ConfigureTimeEdit(ui.cas, false);
    AttachDateSteps(ui.Datum, ui.SpinButton1Up, ui.SpinButton1Down, session.clock);
    AttachExitValidation(ui.Datum, session.ui, &ValidateDateText);

    connect(ui.KalendarBtn, &QToolButton::clicked, this, &TfDatum::pickDate);
    connect(ui.OKBtn, &QPushButton::clicked, this, &TfDatum::okClicked);
    connect(ui.StornoBtn, &QPushButton::clicked, this, &QDialog::reject);
}

void TfDatum::retranslate() {
    // The caption is the caller's.
    const QString caption = windowTitle();
    UiFormDialog::retranslate();
    setWindowTitle(caption);
}

bool TfDatum::run() {
    confirmed_ = false;
    session_.ui.runModal(*this);
    return confirmed_;
}

void TfDatum::showEvent(QShowEvent* event) {
    UiFormDialog::showEvent(event);
    ui.Datum->setFocus(Qt::OtherFocusReason);
}

QString TfDatum::datum() const {
    return MaskedEditText(ui.Datum);
}

QString TfDatum::cas() const {
    return MaskedEditText(ui.cas);
}

QDateTime TfDatum::dateTime() const {
    const QDate date = QDate::fromString(datum(), QStringLiteral("dd.MM.yyyy"));
    // A time typed without its leading zero (" 9:30") is the same time.
    const QTime time = QTime::fromString(cas().trimmed().rightJustified(5, u'0'), QStringLiteral("hh:mm"));
    // One bad part voids the whole moment: a valid date with the time "25:00" gives a null
    // QDateTime, not midnight of that day.
    if (!date.isValid() || !time.isValid())
        return {};
    return QDateTime(date, time);
}

void TfDatum::setDatum(const QString& date) {
    ui.Datum->setText(date);
}

void TfDatum::setCas(const QString& time) {
    ui.cas->setText(time);
}

void TfDatum::pickDate() {
    session_.CalendarCaller.clear();
    const QString date = calendar_.run();
    if (date.isEmpty())
        return;
    // setText clears the edit's modified flag, so the exit check passes over a picked date;
    // okClicked still validates it.
    ui.Datum->setText(date);
    ui.Datum->setFocus(Qt::OtherFocusReason);
    ui.Datum->setSelection(1, 1);
}

void TfDatum::okClicked() {
    // Enter can confirm without leaving the edit, and the exit check skips an unmodified text such
    // as one from setDatum, so the date is checked again here.
    if (!ValidateDateText(session_.ui, datum())) {
        ui.Datum->setFocus(Qt::OtherFocusReason);
        return;
    }
    if (!ValidateTimeText(session_.ui, cas())) {
        ui.cas->setFocus(Qt::OtherFocusReason);
        session_.ui.message(Severity::Error, tr("Neplatný formát času (hh:mm)"));
        return;
    }
    confirmed_ = true;
    accept();
}

}  // namespace karmo
