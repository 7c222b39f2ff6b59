/*
 * Shows the booking dialog for one appointment at a time, fills it from presets, has the entries
 * checked and saved, and hands the result to the caller. The dialog is kept between bookings, so
 * run() renews the state they share: setup_, saved_ and nonWorkingDays_. OKBtnClick reads the
 * fields through entry() and leaves the outcome in saved_, which run() returns after the modal
 * dialog closes. Other windows come in through the handler registered below, which turns their
 * request into an AppointmentSetup.
 */
#include "booking/appointment_dialog.h"

#include <QMenu>
#include <QPalette>

#include "booking/invitation_reports.h"
#include "booking/invitations.h"
#include "booking/order_calendar_dialog.h"
#include "booking/windows.h"
#include "booking/workplaces_dialog.h"
#include "core/base/colours.h"
#include "core/base/help.h"
#include "core/base/interaction.h"
#include "core/base/session.h"
#include "core/dialogs/calendar_dialog.h"
#include "core/dialogs/date_time_edits.h"
#include "core/dialogs/shared_dialogs.h"
#include "core/plugin/openers.h"
#include "core/plugin/window_host.h"
#include "core/plugin/windows.h"
#include "core/report/preview_form.h"
#include "core/routines/routines.h"
#include "core/users/rights_check.h"
#include "core/users/user_rights.h"

namespace karmo {

namespace {

// Used both to parse the date field in colourDate and to write the day picked in KalendarBtnClick;
// if the two differed, a picked day would not parse and could not turn red.
const QString kDialogDateFormat = QStringLiteral("dd.MM.yyyy");

}  // namespace

TfOrder::TfOrder(const CommandContext& context, QWidget* parent) : UiFormDialog(parent), context_(context) {
    Session& s = context_.session;
    AttachDateTimeEdits(ui.Datum, ui.SpinButton1Up, ui.SpinButton1Down, ui.cas, ui.SpinButton2Up,
                        ui.SpinButton2Down, s.clock, s.ui);
    connect(ui.Datum, &QLineEdit::textChanged, this, &TfOrder::colourDate);
    connect(ui.OKBtn, &QPushButton::clicked, this, &TfOrder::OKBtnClick);
    connect(ui.StornoBtn, &QPushButton::clicked, this, &QDialog::reject);
    connect(ui.KalendarBtn, &QToolButton::clicked, this, &TfOrder::KalendarBtnClick);
    connect(ui.HelpBtn, &QPushButton::clicked, this, &TfOrder::helpClicked);
    ui.TiskBtn->setEnabled(true);
    connect(ui.TiskBtn, &QPushButton::clicked, this, &TfOrder::TiskBtnClick);
    // The workplaces' list is offered only to a user with the right to the settings.
    auto* popup = new QMenu(this);
    popup->setObjectName(QStringLiteral("PopupPrac"));
    QAction* list = popup->addAction(tr("Seznam pracovišť"));
    list->setObjectName(QStringLiteral("SeznamPracovist"));
    connect(list, &QAction::triggered, this, &TfOrder::SeznamPracovistClick);
    // The right is checked at each request, not once here, because the dialog outlives a single
    // booking.
    connect(ui.GroupBox1, &QWidget::customContextMenuRequested, this, [this, popup](const QPoint& at) {
        if (HasRight(context_.session, RightSettings))
            popup->popup(ui.GroupBox1->mapToGlobal(at));
    });
    QList<Workplace> defaults;
    for (int i = 1; i <= kWorkplaceCount; ++i)
        defaults << BookingDialogWorkplace(i);
    // The defaults go in first, so the buttons still have captions and colours when ReadWorkplaces
    // gives nothing.
    setWorkplaces(defaults);
    if (const auto read = ReadWorkplaces(s.db))
        setWorkplaces(*read);
}

QRadioButton* TfOrder::prac(int number) const {
    return findChild<QRadioButton*>(QStringLiteral("prac%1").arg(number));
}

// List index 0 belongs to button prac1, index 9 to prac10. Entries past kWorkplaceCount are
// ignored, and a shorter list leaves the remaining buttons as they were.
void TfOrder::setWorkplaces(const QList<Workplace>& workplaces) {
    for (int i = 0; i < workplaces.size() && i < kWorkplaceCount; ++i) {
        QRadioButton* button = prac(i + 1);
        button->setText(workplaces[i].name);
        QPalette palette = button->palette();
        palette.setColor(QPalette::WindowText, NoteColour(workplaces[i].colour));
        palette.setColor(QPalette::ButtonText, NoteColour(workplaces[i].colour));
        button->setPalette(palette);
    }
}

int TfOrder::workplace() const {
    for (int i = 1; i <= kWorkplaceCount; ++i)
        if (prac(i)->isChecked())
            return i;
    return 1;
}

AppointmentEntry TfOrder::entry() const {
    AppointmentEntry e;
    e.date = MaskedEditText(ui.Datum).trimmed();
    e.onTime = ui.NaCas->isChecked();
    e.time = MaskedEditText(ui.cas).trimmed();
    e.text = ui.EditText->text();
    e.workplace = workplace();
    return e;
}

void TfOrder::showEntry(const AppointmentEntry& e) {
    ui.Datum->setText(e.date);
    ui.NaCas->setChecked(e.onTime);
    ui.cas->setText(e.time);
    ui.EditText->setText(e.text);
    prac(e.workplace)->setChecked(true);
    // setText emits textChanged only when the text differs. With the same date as in the previous
    // booking, this call is what applies the newly read non-working days.
    colourDate();
}

// An incomplete date parses to an invalid QDate, which is not among the days read, so the text
// stays black while the user is typing.
void TfOrder::colourDate() {
    const QDate day = QDate::fromString(MaskedEditText(ui.Datum).trimmed(), kDialogDateFormat);
    QPalette palette = ui.Datum->palette();
    palette.setColor(QPalette::Text, nonWorkingDays_.contains(day) ? QColor(Qt::red) : QColor(Qt::black));
    ui.Datum->setPalette(palette);
}

std::optional<SavedAppointment> TfOrder::run(const AppointmentSetup& setup) {
    Session& s = context_.session;
    setup_ = setup;
    // Without this, closing the dialog unsaved would return the appointment of an earlier run.
    saved_.reset();
    // Must come before showEntry, which colours the date from this set. A failed read leaves the
    // set empty, so no date is marked red.
    nonWorkingDays_ = ReadNonWorkingDays(s.db).value_or(QSet<QDate>());
    if (const auto presets = PresetAppointment(s, setup_)) {
        showEntry(presets->entry);
        ui.EditText->setReadOnly(!presets->textEditable);
    }
    ui.Datum->setFocus();
    ShowCentredModal(context_, *this);
    if (saved_ && saved_->reopenBook)
        context_.main.refreshAppointments();
    return saved_;
}

void TfOrder::OKBtnClick() {
    Session& s = context_.session;
    // Runs before entry() so that the saved time matches the unticked box: with 14:30 left in the
    // field, the entry carries onTime false and 00:00. The field itself changes too, and keeps
    // 00:00 if a check then fails.
    if (!ui.NaCas->isChecked())
        ui.cas->setText(QStringLiteral("00:00"));
    const AppointmentEntry e = entry();
    switch (CheckAppointmentEntry(s, e, nonWorkingDays_)) {
        case AppointmentField::Date:
            ui.Datum->setFocus();
            return;
        case AppointmentField::Time:
            ui.cas->setFocus();
            return;
        case AppointmentField::Text:
            ui.EditText->setFocus();
            return;
        case AppointmentField::None:
            break;
    }
    // Reached only when no field was rejected. An empty result keeps the dialog open with its
    // entries, so the user can try again or cancel.
    saved_ = SaveAppointment(s, setup_, e);
    if (saved_)
        accept();
}

void TfOrder::KalendarBtnClick() {
    Session& s = context_.session;
    // A booking from the case card picks its day in the order calendar, the other kinds in the
    // shared one. Leaving either without a choice keeps the date already entered.
    if (setup_.kind == BookingKind::FromCaseCard) {
        TfOrderKalendar view(context_, this);
        if (const auto day = view.run())
            ui.Datum->setText(day->toString(kDialogDateFormat));
    } else {
        s.CalendarCaller.clear();
        const QString chosen = context_.host.dialogs(s).fKalendar().run();
        if (!chosen.isEmpty())
            ui.Datum->setText(chosen);
    }
    ui.Datum->setFocus();
}

void TfOrder::SeznamPracovistClick() {
    // Repeats the popup's check because this method is public and can be called without the menu.
    if (!HasRight(context_.session, RightSettings))
        return;
    TfPracoviste editor(context_, this);
    ShowCentredModal(context_, editor);
}

void TfOrder::helpClicked() {
    ShowHelp(context_.session, 60);
}

std::optional<SavedAppointment> OpenAppointmentDialog(CommandContext& c, const AppointmentSetup& setup) {
    return c.host.with<TfOrder>(
        QStringLiteral("TfOrder"), [&c](QWidget* owner) { return new TfOrder(c, owner); },
        [&](TfOrder& dialog) { return dialog.run(setup); });
}

KARMO_REGISTER_WINDOWS(Subsystem::Booking, [](SubsystemWindows& w) {
    w.add<booking::AppointmentRequest, booking::BookedAppointment>(
        booking::Appointment,
        [](CommandContext& c,
           const booking::AppointmentRequest& r) -> std::optional<booking::BookedAppointment> {
            // Needs both a visit and a current patient. The caller gets the same empty result as
            // when the user closes the dialog without saving.
            if (r.visitId <= 0 || c.session.CurrentPatient.Id <= 0)
                return std::nullopt;
            AppointmentSetup setup;
            // Every kind except WaitingRoom is treated as a case card booking, which also decides
            // the calendar that KalendarBtnClick opens.
            setup.kind = r.kind == booking::AppointmentKind::WaitingRoom ? BookingKind::WaitingRoom
                                                                         : BookingKind::FromCaseCard;
            setup.isNew = true;
            setup.visitId = r.visitId;
            setup.cardDay = r.day;
            const auto saved = OpenAppointmentDialog(c, setup);
            if (!saved)
                return std::nullopt;
            // The case card does not know the book's day: the book is read again after every save.
            if (!saved->reopenBook)
                c.main.refreshAppointments();
            return booking::BookedAppointment{saved->nextVisit};
        });
});

void TfOrder::TiskBtnClick() {
    Session& s = context_.session;
    TfrepObjednavka report(s, entry(), ReadInvitationLayout(s.paths));
    PreviewReport(s, report);
}

}  // namespace karmo
