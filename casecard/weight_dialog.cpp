/*
 * Asks for the day and weight of one weighing, stores it, and registers the dialog so that other
 * parts can open it with a request. The caller sets IsNew and PatientId, calls setWeighing for a
 * correction, then FormShow, and runs the dialog modally. FormShow fills or locks the date
 * according to IsNew, and okClicked picks the insert or the update by the same flag. The flag
 * saved carries the outcome back to the caller.
 */
#include "casecard/weight_dialog.h"

#include "casecard/windows.h"
#include "core/base/clock.h"
#include "core/base/session.h"
#include "core/dialogs/calendar_dialog.h"
#include "core/dialogs/date_time_edits.h"
#include "core/dialogs/period_dialog.h"
#include "core/plugin/commands.h"
#include "core/plugin/openers.h"
#include "core/routines/routines.h"

namespace karmo {

TfVaha::TfVaha(Session& session, QWidget* parent) : UiFormDialog(parent), session_(session) {
    ConfigureDateEdit(ui.Datum);
    AttachDateSteps(ui.Datum, ui.SpinUp, ui.SpinDown, session_.clock);
    ui.VahaEdit->setDecimals(2);
    connect(ui.CalendarBtn, &QPushButton::clicked, this, [this] {
        session_.CalendarCaller.clear();
        TfKalendar calendar(session_, this);
        const QString day = calendar.run();
        if (!day.isEmpty())
            ui.Datum->setText(day);
    });
    connect(ui.OKButton, &QPushButton::clicked, this, &TfVaha::okClicked);
    connect(ui.CancelButton, &QPushButton::clicked, this, &QDialog::reject);
}

void TfVaha::setWeighing(const Weighing& weighing) {
    WeighingId = weighing.id;
    ui.Datum->setText(weighing.at.toString(QStringLiteral("dd.MM.yyyy")));
    ui.VahaEdit->setValue(weighing.weight);
}

// Must run after IsNew is set and, for a correction, after setWeighing: that branch leaves the
// date and weight as they stand.
void TfVaha::FormShow() {
    saved = false;
    if (IsNew) {
        ui.Datum->setText(session_.clock.today().toString(QStringLiteral("dd.MM.yyyy")));
        ui.Datum->setFocus();
        ui.Datum->setSelection(0, 1);
    } else {
        ui.VahaEdit->setFocus();
    }
    // Only the weight of a weighing can be corrected.
    for (QWidget* w : std::initializer_list<QWidget*>{ui.Datum, ui.SpinUp, ui.SpinDown, ui.CalendarBtn})
        w->setEnabled(IsNew);
}

void TfVaha::okClicked() {
    const double weight = ui.VahaEdit->value();
    if (IsNew) {
        const QString text = MaskedEditText(ui.Datum);
        if (!ValidateDateText(session_.ui, text)) {
            ui.Datum->setFocus();
            return;
        }
        // The weighing is stored at midnight of the day typed. A failed insert returns before
        // accept, so the dialog stays open with the input kept.
        if (!AddWeighing(session_, PatientId, QDateTime(DateFromText(text), QTime(0, 0)), weight))
            return;
    } else if (!CorrectWeighing(session_, WeighingId, weight)) {
        return;
    }
    saved = true;
    accept();
}

// Opened by the windows of other parts (the ward's weighings) for one patient.
KARMO_REGISTER_WINDOWS(Subsystem::CaseCard, [](SubsystemWindows& w) {
    w.add<casecard::WeighingRequest, Nothing>(
        casecard::WeighingEntry,
        [](CommandContext& c, const casecard::WeighingRequest& r) -> std::optional<Nothing> {
            if (r.patientId <= 0 || c.session.ReadOnlyUser)
                return std::nullopt;
            TfVaha dialog(c.session, c.parent);
            dialog.IsNew = r.weighingId <= 0;
            dialog.PatientId = r.patientId;
            if (!dialog.IsNew)
                dialog.setWeighing({r.weighingId, r.at, r.weight});
            dialog.FormShow();
            ShowCentredModal(c, dialog);
            // Judges by saved, which okClicked sets after the store succeeded, so closing the
            // dialog in another way gives nullopt.
            if (!dialog.saved)
                return std::nullopt;
            return Nothing{};
        });
});

}  // namespace karmo
