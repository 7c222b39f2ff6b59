/*
 * Collects one measurement in a modal form and stores it, either as a new row of the current case
 * or as a correction of an existing one. The caller sets IsNew and, for a correction,
 * MeasurementId and the values through setMeasurement, then calls FormShow before running the
 * form. OK checks date and time, writes, and closes only when the write succeeded; the caller
 * reads the outcome from saved.
 */
#include "casecard/vital_signs_entry_dialog.h"

#include <QPushButton>

#include "core/base/clock.h"
#include "core/base/interaction.h"
#include "core/base/session.h"
#include "core/dialogs/calendar_dialog.h"
#include "core/dialogs/date_time_edits.h"
#include "core/dialogs/period_dialog.h"
#include "core/grid/numeric_edit.h"
#include "core/routines/routines.h"

namespace karmo {

TfTrias::TfTrias(Session& session, QWidget* parent) : UiFormDialog(parent), session_(session) {
    AttachDateTimeEdits(ui.Datum, ui.SpinButton1Up, ui.SpinButton1Down, ui.cas, ui.SpinButton3Up,
                        ui.SpinButton3Down, session_.clock, session_.ui);
    ui.Edit1->setDecimals(1);
    ui.Edit2->setDecimals(0);
    ui.Edit3->setDecimals(0);
    setCancelButton(ui.CancelButton);
    connect(ui.Calendar1, &QPushButton::clicked, this, [this] {
        session_.CalendarCaller.clear();
        TfKalendar calendar(session_, this);
        const QString day = calendar.run();
        // An empty result keeps the date already in the edit.
        if (!day.isEmpty())
            ui.Datum->setText(day);
    });
    connect(ui.OKButton, &QPushButton::clicked, this, &TfTrias::OKButtonClick);
    connect(ui.CancelButton, &QPushButton::clicked, this, &QDialog::reject);
}

void TfTrias::setMeasurement(const VitalSigns& row) {
    ui.Datum->setText(row.at.toString(QStringLiteral("dd.MM.yyyy")));
    ui.cas->setText(row.at.toString(QStringLiteral("hh:mm")));
    ui.Edit1->setValue(row.temperature);
    ui.Edit2->setValue(row.pulse);
    ui.Edit3->setValue(row.respiration);
}

// IsNew must be set before this call: for a new measurement the defaults overwrite whatever
// setMeasurement put in, while a correction keeps those values and only moves the focus to the
// temperature.
void TfTrias::FormShow() {
    saved = false;
    if (IsNew == 1) {
        ui.Datum->setText(session_.clock.today().toString(QStringLiteral("dd.MM.yyyy")));
        ui.cas->setText(QStringLiteral("00:00"));
        ui.Edit1->setValue(0);
        ui.Edit2->setValue(0);
        ui.Edit3->setValue(0);
        ui.Datum->setFocus();
        // Selects the first digit of the day, so typing starts there.
        ui.Datum->setSelection(0, 1);
    } else {
        ui.Edit1->setFocus();
    }
}

void TfTrias::OKButtonClick() {
    Session& s = session_;
    const QString day = MaskedEditText(ui.Datum), time = MaskedEditText(ui.cas);
    if (!ValidateDateText(s.ui, day)) {
        ui.Datum->setFocus();
        return;
    }
    if (!ValidateTimeText(s.ui, time)) {
        ui.cas->setFocus();
        return;
    }
    const QDateTime at(DateFromText(day), TimeFromText(time));
    const double t = ui.Edit1->value();
    const int p = int(ui.Edit2->value()), d = int(ui.Edit3->value());
    const bool ok = IsNew == 1
                        ? InsertVitalSigns(s, s.CurrentCase.Id, s.CurrentPatient.Id, at, t, p, d).has_value()
                        : CorrectVitalSigns(s, MeasurementId, at, t, p, d);
    // After a failed write the form stays open with the typed values and saved stays false, so OK
    // can be tried again.
    if (!ok)
        return;
    saved = true;
    accept();
}

}  // namespace karmo
