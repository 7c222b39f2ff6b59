/*
 * Two modal dialogs ask for a period, one as two dates and one as two dates with times. The
 * constructors attach masks, steps, exit checks and the calendar to the edits, and from then on
 * the edits themselves hold the period, so it survives from one use to the next. A caller starts
 * run() and reads the getters when it returns true. OK validates the texts again with the
 * validators of the exit checks, and run() reports true after that has passed. Both dialogs write
 * CalendarCaller in the shared session before they open the calendar.
 */
#include "core/dialogs/period_dialog.h"

#include <QFocusEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QTimer>
#include <functional>

#include "core/base/clock.h"
#include "core/base/interaction.h"
#include "core/base/session.h"
#include "core/dialogs/calendar_dialog.h"
#include "core/routines/routines.h"

namespace karmo {

// ---- TfObdobi -----------------------------------------------------------------------------------

TfObdobi::TfObdobi(Session& session, TfKalendar& calendar, QWidget* parent)
    : UiFormDialog(parent), session_(session), calendar_(calendar) {
    // The masks and the steps are the date edits' shared behaviour, set up in code for every form.
    ConfigureDateEdit(ui.Edit1);
    ConfigureDateEdit(ui.Edit2);
    AttachDateSteps(ui.Edit1, ui.SpinButton1Up, ui.SpinButton1Down, session.clock);
    AttachDateSteps(ui.Edit2, ui.SpinButton2Up, ui.SpinButton2Down, session.clock);
    // The exit check looks at edits marked as modified. Dates written with setText are not marked,
    // so okClicked() has to check them.
    AttachExitValidation(ui.Edit1, session.ui, &ValidateDateText);
    AttachExitValidation(ui.Edit2, session.ui, &ValidateDateText);

    connect(ui.KalendarBtn1, &QToolButton::clicked, this,
            [this] { pickDate(ui.Edit1, QStringLiteral("fObdobi_1")); });
    connect(ui.KalendarBtn2, &QToolButton::clicked, this,
            [this] { pickDate(ui.Edit2, QStringLiteral("fObdobi_2")); });
    connect(ui.OKBtn, &QPushButton::clicked, this, &TfObdobi::okClicked);
    connect(ui.StornoBtn, &QPushButton::clicked, this, &QDialog::reject);

    // The first report of the day asks for today; later uses keep whatever period was last given.
    const QString today = DateEditText(session.clock.today());
    setEdit1(today);
    setEdit2(today);
}

bool TfObdobi::run() {
    // The dialog is reused, and reject() does not touch the flag: without this reset a Storno
    // after an earlier OK would still return true.
    confirmed_ = false;
    session_.ui.runModal(*this);
    return confirmed_;
}

void TfObdobi::showEvent(QShowEvent* event) {
    UiFormDialog::showEvent(event);
    ui.Edit1->setFocus(Qt::OtherFocusReason);
    // Selects the first character, the tens digit of the day, so typing starts there.
    ui.Edit1->setSelection(0, 1);
}

QString TfObdobi::edit1() const {
    return MaskedEditText(ui.Edit1);
}

QString TfObdobi::edit2() const {
    return MaskedEditText(ui.Edit2);
}

void TfObdobi::setEdit1(const QString& date) {
    ui.Edit1->setText(date);
}

void TfObdobi::setEdit2(const QString& date) {
    ui.Edit2->setText(date);
}

void TfObdobi::pickDate(QLineEdit* edit, const QString& caller) {
    // Set before run(), which returns only when the calendar is done.
    session_.CalendarCaller = caller;
    const QString date = calendar_.run();
    // An empty result means no day was chosen, and the old date stays.
    if (!date.isEmpty())
        edit->setText(date);
}

void TfObdobi::okClicked() {
    // Enter triggers OK without moving the focus, so the exit check may not have run for the edit
    // being typed in.
    if (!ValidateDateText(session_.ui, edit1())) {
        ui.Edit1->setFocus(Qt::OtherFocusReason);
        return;
    }
    if (!ValidateDateText(session_.ui, edit2())) {
        ui.Edit2->setFocus(Qt::OtherFocusReason);
        return;
    }
    confirmed_ = true;
    accept();
}

// ---- TfObcasi -----------------------------------------------------------------------------------

TfObcasi::TfObcasi(Session& session, TfKalendar& calendar, QWidget* parent)
    : UiFormDialog(parent), session_(session), calendar_(calendar) {
    // The masks and the steps are the date and time edits' shared behaviour, set up in code for
    // every form.
    for (QLineEdit* date : {ui.Datum1, ui.Datum2}) {
        ConfigureDateEdit(date);
        AttachExitValidation(date, session.ui, &ValidateDateText);
    }
    for (QLineEdit* time : {ui.cas1, ui.cas2}) {
        ConfigureTimeEdit(time, true);
        AttachExitValidation(time, session.ui, &ValidateTimeText);
    }
    AttachDateSteps(ui.Datum1, ui.SpinButton1Up, ui.SpinButton1Down, session.clock);
    AttachDateSteps(ui.Datum2, ui.SpinButton2Up, ui.SpinButton2Down, session.clock);
    AttachTimeSteps(ui.cas1, ui.SpinButtonCas1Up, ui.SpinButtonCas1Down, session.clock);
    AttachTimeSteps(ui.cas2, ui.SpinButtonCas2Up, ui.SpinButtonCas2Down, session.clock);

    connect(ui.KalendarBtn1, &QToolButton::clicked, this, [this] { pickDate(ui.Datum1); });
    connect(ui.KalendarBtn2, &QToolButton::clicked, this, [this] { pickDate(ui.Datum2); });
    connect(ui.OKBtn, &QPushButton::clicked, this, &TfObcasi::okClicked);
    connect(ui.StornoBtn, &QPushButton::clicked, this, &QDialog::reject);

    // On 5 March 2024 the period starts as 05.03.2024 00:00:00 to 05.03.2024 23:59:59, the whole
    // day to the second.
    const QString today = DateEditText(session.clock.today());
    setDatum1(today);
    setDatum2(today);
    setCas1(QStringLiteral("00:00:00"));
    setCas2(QStringLiteral("23:59:59"));
}

bool TfObcasi::run() {
    confirmed_ = false;
    session_.ui.runModal(*this);
    return confirmed_;
}

void TfObcasi::showEvent(QShowEvent* event) {
    UiFormDialog::showEvent(event);
    ui.Datum1->setFocus(Qt::OtherFocusReason);
}

QString TfObcasi::datum1() const {
    return MaskedEditText(ui.Datum1);
}
QString TfObcasi::cas1() const {
    return MaskedEditText(ui.cas1);
}
QString TfObcasi::datum2() const {
    return MaskedEditText(ui.Datum2);
}
QString TfObcasi::cas2() const {
    return MaskedEditText(ui.cas2);
}
void TfObcasi::setDatum1(const QString& date) {
    ui.Datum1->setText(date);
}
void TfObcasi::setCas1(const QString& time) {
    ui.cas1->setText(time);
}
void TfObcasi::setDatum2(const QString& date) {
    ui.Datum2->setText(date);
}
void TfObcasi::setCas2(const QString& time) {
    ui.cas2->setText(time);
}

void TfObcasi::pickDate(QLineEdit* edit) {
    // The session keeps the last caller, so a name left by TfObdobi, such as "fObdobi_2", is
    // removed before the calendar opens.
    session_.CalendarCaller.clear();
    const QString date = calendar_.run();
    if (!date.isEmpty())
        edit->setText(date);
}

void TfObcasi::okClicked() {
    // Both dates come before both times. With Datum2 and cas1 wrong, the focus goes to Datum2, and
    // cas1 is not checked until the next OK.
    const std::pair<QLineEdit*, bool (*)(Interaction&, const QString&)> checks[] = {
        {ui.Datum1, &ValidateDateText},
        {ui.Datum2, &ValidateDateText},
        {ui.cas1, &ValidateTimeText},
        {ui.cas2, &ValidateTimeText},
    };
    for (const auto& [edit, validate] : checks) {
        if (!validate(session_.ui, MaskedEditText(edit))) {
            edit->setFocus(Qt::OtherFocusReason);
            return;
        }
    }
    // Reached when no check failed; run() returns this flag, not the dialog's result code.
    confirmed_ = true;
    accept();
}

}  // namespace karmo
