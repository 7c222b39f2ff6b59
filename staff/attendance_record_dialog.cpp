/*
 * Lets the user enter or correct one attendance row in a modal form. The constructor fills the
 * fields and wires the buttons, and run() shows the form and returns its result. Saving hands the
 * texts as typed to SaveAttendanceRecord, which does the checking; the form itself only turns the
 * chosen name into an id and moves the focus after a refusal. The result is set just before the
 * form is accepted, so an empty one means that nothing was saved.
 */
#include "staff/attendance_record_dialog.h"

#include "core/base/clock.h"
#include "core/base/help.h"
#include "core/base/interaction.h"
#include "core/base/session.h"
#include "core/dialogs/calendar_dialog.h"
#include "core/dialogs/date_time_edits.h"
#include "core/dialogs/shared_dialogs.h"
#include "core/plugin/window_host.h"
#include "core/plugin/windows.h"
#include "core/routines/routines.h"
#include "staff/attendance.h"

namespace karmo {

// Id 0 in the request means a new row; with another id the person is fixed and only the times can
// be edited.
TfDochod::TfDochod(const CommandContext& context, const staff::AttendanceEditRequest& request, QWidget* parent)
    : UiFormDialog(parent), context_(context), request_(request) {
    Session& s = context_.session;
    const bool isNew = request_.id == 0;
    for (QLineEdit* date : {ui.Datum1, ui.Datum2}) {
        ConfigureDateEdit(date);
        AttachExitValidation(date, s.ui, ValidateDateText);
    }
    for (QLineEdit* time : {ui.cas1, ui.cas2}) {
        ConfigureTimeEdit(time, false);
        AttachExitValidation(time, s.ui, ValidateTimeText);
    }
    AttachDateSteps(ui.Datum1, ui.SpinButton1Up, ui.SpinButton1Down, s.clock);
    AttachTimeSteps(ui.cas1, ui.SpinButton2Up, ui.SpinButton2Down, s.clock);
    AttachDateSteps(ui.Datum2, ui.SpinButton3Up, ui.SpinButton3Down, s.clock);
    AttachTimeSteps(ui.cas2, ui.SpinButton4Up, ui.SpinButton4Down, s.clock);
    connect(ui.KalendarBtn1, &QToolButton::clicked, this, [this] { pickDate(ui.Datum1); });
    connect(ui.KalendarBtn2, &QToolButton::clicked, this, [this] { pickDate(ui.Datum2); });
    connect(ui.UlozitBtn, &QPushButton::clicked, this, &TfDochod::UlozitBtnClick);
    connect(ui.StornoBtn, &QPushButton::clicked, this, &QDialog::reject);
    connect(ui.HelpBtn, &QPushButton::clicked, this, [this] { ShowHelp(context_.session, 78); });

    // names_ and the box are filled from the same list. After a failure both stay empty, so no
    // name can be chosen and a save carries userId 0.
    if (const auto persons = AttendancePersons(s.db, isNew)) {
        for (const auto& person : *persons) {
            names_.append(person);
            ui.ComboBox1->addItem(person.first);
        }
    }
    if (isNew) {
        const QString today = s.clock.today().toString(QStringLiteral("dd.MM.yyyy"));
        const QString now = s.clock.now().toString(QStringLiteral("hh:mm"));
        // The leave is filled in as well, so to record an open row the user has to empty the leave
        // date.
        ui.Datum1->setText(today);
        ui.Datum2->setText(today);
        ui.cas1->setText(now);
        ui.cas2->setText(now);
        // Qt selects the first item added to an empty box; -1 takes that back, so the person must
        // be picked on purpose.
        ui.ComboBox1->setCurrentIndex(-1);
        ui.ComboBox1->setFocus();
    } else {
        // A name that is not in the list gives -1 and leaves the box without a selection.
        ui.ComboBox1->setCurrentIndex(ui.ComboBox1->findText(request_.name));
        ui.ComboBox1->setEnabled(false);
        ui.Datum1->setText(request_.arrivalDate);
        ui.cas1->setText(request_.arrivalTime);
        ui.Datum2->setText(request_.leaveDate);
        ui.cas2->setText(request_.leaveTime);
        ui.Datum1->setFocus();
    }
}

std::optional<staff::AttendanceEditSaved> TfDochod::run(CommandContext& context,
                                                        const staff::AttendanceEditRequest& request) {
    // The editor is a local object, so its result has to be copied out before it is destroyed on
    // return.
    TfDochod editor(context, request, context.parent);
    context.session.ui.runModal(editor);
    return editor.saved();
}

void TfDochod::pickDate(QLineEdit* edit) {
    Session& s = context_.session;
    edit->setFocus();
    s.CalendarCaller.clear();
    // An empty answer means no date was chosen, and the field keeps its text.
    const QString chosen = context_.host.dialogs(s).fKalendar().run();
    if (!chosen.isEmpty())
        edit->setText(chosen);
}

void TfDochod::UlozitBtnClick() {
    Session& s = context_.session;
    AttendanceRecord record;
    record.id = request_.id;
    // The person is the last row of the list with the chosen name.
    const QString name = ui.ComboBox1->currentIndex() >= 0 ? ui.ComboBox1->currentText() : QString();
    for (const auto& [text, id] : names_) {
        if (!name.isEmpty() && text == name)
            record.userId = id;
    }
    record.arrivalDate = MaskedEditText(ui.Datum1);
    record.arrivalTime = MaskedEditText(ui.cas1);
    record.leaveDate = MaskedEditText(ui.Datum2);
    record.leaveTime = MaskedEditText(ui.cas2);
    const AttendanceSaved saved = SaveAttendanceRecord(s, record);
    // A failed statement has already been reported and has no message text; the form stays open
    // with what was typed.
    if (saved.check == AttendanceCheck::Failed)
        return;
    if (saved.check != AttendanceCheck::Ok) {
        s.ui.message(Severity::Warning, AttendanceCheckMessage(saved.check));
        switch (saved.check) {
        case AttendanceCheck::NoPerson:
            ui.ComboBox1->setFocus();
            break;
        case AttendanceCheck::NoArrival:
            ui.Datum1->setFocus();
            break;
        // LeaveBeforeArrival and OpenRowExists both depend on the leave, so they lead to its date.
        default:
            ui.Datum2->setFocus();
            break;
        }
        return;
    }
    saved_ = staff::AttendanceEditSaved{saved.id};
    accept();
}

// Makes the editor available under staff::AttendanceEditor, so that other windows open it by
// request without including this class.
KARMO_REGISTER_WINDOWS(Subsystem::Staff, [](SubsystemWindows& w) {
    w.add<staff::AttendanceEditRequest, staff::AttendanceEditSaved>(
        staff::AttendanceEditor,
        [](CommandContext& c, const staff::AttendanceEditRequest& r) { return TfDochod::run(c, r); });
});

}  // namespace karmo
