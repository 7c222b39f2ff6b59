/*
 * Lets the user enter or correct one logbook trip and hands back the id of the saved row. The
 * constructor wires the fields and fills them from the request; an event filter then keeps
 * destination, readings and kilometres in step as the boxes are left. Saving gathers the fields
 * into a trip, has it checked and stored, and closes the dialog only on success. The registration
 * at the end makes the dialog available to other windows through its request type.
 */
#include "staff/trip_dialog.h"

#include <QEvent>
#include <QLineEdit>

#include "core/base/clock.h"
#include "core/base/help.h"
#include "core/base/interaction.h"
#include "core/base/session.h"
#include "core/dialogs/calendar_dialog.h"
#include "core/dialogs/code_list_store.h"
#include "core/dialogs/date_time_edits.h"
#include "core/dialogs/shared_dialogs.h"
#include "core/plugin/window_host.h"
#include "core/plugin/windows.h"
#include "core/routines/routines.h"
#include "staff/logbook.h"

namespace karmo {

TfJizda::~TfJizda() {
    // The children outlive this class's part of the object while they are deleted; the signals
    // and events they send then must not reach it.
    for (QObject* child : findChildren<QObject*>()) {
        // findChildren searches at every depth, so the line edits inside the combo boxes are
        // covered too.
        child->disconnect(this);
        child->removeEventFilter(this);
    }
}

TfJizda::TfJizda(const CommandContext& context, const staff::TripEditRequest& request, QWidget* parent)
    : UiFormDialog(parent), context_(context), request_(request) {
    Session& s = context_.session;
    ConfigureDateEdit(ui.Datum);
    ConfigureTimeEdit(ui.cas, false);
    AttachExitValidation(ui.Datum, s.ui, ValidateDateText);
    AttachExitValidation(ui.cas, s.ui, ValidateTimeText);
    AttachDateSteps(ui.Datum, ui.SpinButton1Up, ui.SpinButton1Down, s.clock);
    AttachTimeSteps(ui.cas, ui.SpinButton2Up, ui.SpinButton2Down, s.clock);
    ui.ComboBox1->lineEdit()->setMaxLength(40);
    ui.ComboBox2->lineEdit()->setMaxLength(25);
    ui.ComboBox1->setInsertPolicy(QComboBox::NoInsert);
    ui.ComboBox2->setInsertPolicy(QComboBox::NoInsert);
    connect(ui.KalendarBtn, &QToolButton::clicked, this, [this] {
        Session& session = context_.session;
        ui.Datum->setFocus();
        session.CalendarCaller.clear();
        const QString chosen = context_.host.dialogs(session).fKalendar().run();
        if (!chosen.isEmpty())
            ui.Datum->setText(chosen);
    });
    connect(ui.UlozitBtn, &QPushButton::clicked, this, &TfJizda::UlozitBtnClick);
    connect(ui.StornoBtn, &QPushButton::clicked, this, &QDialog::reject);
    connect(ui.HelpBtn, &QPushButton::clicked, this, [this] { ShowHelp(context_.session, 13); });
    // A picked entry gives its distance at once; its name loses the distance when the box is left.
    connect(ui.ComboBox1, &QComboBox::activated, this, [this](int index) {
        ui.ComboBox1->setEditText(ui.ComboBox1->itemText(index));
        ui.Edit4->setValue(ParseDestination(ui.ComboBox1->itemText(index)).kilometres);
    });
    ui.ComboBox1->lineEdit()->installEventFilter(this);
    // Only the end reading and the business kilometres are watched. The private kilometres in
    // Edit5 enter the sum when Edit4 is next left.
    ui.Edit3->installEventFilter(this);
    ui.Edit4->installEventFilter(this);

    // If the list cannot be loaded the box just stays without entries, and a destination can still
    // be typed.
    if (const auto destinations = LoadCodeList(s.db, QStringLiteral("smery"), 0))
        ui.ComboBox1->addItems(*destinations);
    if (const auto purposes = LoadCodeList(s.db, QStringLiteral("uceljizd"), 0))
        ui.ComboBox2->addItems(*purposes);
    // Date and time come from the request for a new trip too, so the caller can preset them. The
    // other fields are taken only when the id is not 0.
    ui.Datum->setText(request_.date);
    ui.cas->setText(request_.time);
    // Must follow addItems: Qt selects the first entry added to an empty combo box, and a new trip
    // would otherwise start with that destination.
    ui.ComboBox1->setEditText(request_.id == 0 ? QString() : request_.smer);
    ui.ComboBox2->setEditText(request_.id == 0 ? QString() : request_.ucel);
    ui.Edit2->setValue(request_.id == 0 ? 0 : request_.stav1);
    ui.Edit3->setValue(request_.id == 0 ? 0 : request_.stav2);
    ui.Edit4->setValue(request_.id == 0 ? 0 : request_.kmsluz);
    ui.Edit5->setValue(request_.id == 0 ? 0 : request_.kmsoukr);
    ui.Datum->setFocus();
}

// The result is empty when the dialog was closed without a successful save.
std::optional<staff::TripEditSaved> TfJizda::run(CommandContext& context, const staff::TripEditRequest& request) {
    TfJizda dialog(context, request, context.parent);
    context.session.ui.runModal(dialog);
    return dialog.saved();
}

// Turns "Jihlava (30)" into the name "Jihlava" and 30 business kilometres. Without a distance the
// text stays as typed and the kilometres become 0.
void TfJizda::applyDestination() {
    const DestinationDistance d = ParseDestination(ui.ComboBox1->currentText());
    ui.Edit4->setValue(d.kilometres);
    if (d.found)
        ui.ComboBox1->setEditText(d.destination);
}

// Replaces the business kilometres with the whole difference of the readings, such as 12045 -
// 12000 = 45. When either reading is 0 there is no result and the field keeps its value.
void TfJizda::endReadingLeft() {
    if (const auto business = BusinessFromReadings(int(ui.Edit2->value()), int(ui.Edit3->value())))
        ui.Edit4->setValue(*business);
}

// The reverse help: 12000 + 45 + 5 sets the end to 12050. A start of 0 leaves the end as typed.
void TfJizda::businessLeft() {
    if (const auto end = EndFromKilometres(int(ui.Edit2->value()), int(ui.Edit4->value()), int(ui.Edit5->value())))
        ui.Edit3->setValue(*end);
}

bool TfJizda::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::FocusOut) {
        if (watched == ui.ComboBox1->lineEdit())
            applyDestination();
        else if (watched == ui.Edit3)
            endReadingLeft();
        else if (watched == ui.Edit4)
            businessLeft();
    }
    // The event is passed on and not swallowed, so the boxes still do their own work on losing
    // focus.
    return UiFormDialog::eventFilter(watched, event);
}

void TfJizda::UlozitBtnClick() {
    Session& s = context_.session;
    // Enter in the destination box saves without leaving it.
    if (ui.ComboBox1->lineEdit()->hasFocus())
        applyDestination();
    LogbookTrip trip;
    trip.id = request_.id;
    trip.vehicleId = request_.vehicleId;
    const QString dateText = MaskedEditText(ui.Datum);
    const QTime time = TimeFromText(MaskedEditText(ui.cas));
    // A missing or invalid time is stored as midnight; only the date is required, and it is
    // checked from its text.
    trip.datum = QDateTime(DateFromText(dateText), time.isValid() ? time : QTime(0, 0));
    trip.smer = ui.ComboBox1->currentText().trimmed();
    trip.ucel = ui.ComboBox2->currentText().trimmed();
    trip.stav1 = int(ui.Edit2->value());
    trip.stav2 = int(ui.Edit3->value());
    trip.kmsluz = int(ui.Edit4->value());
    trip.kmsoukr = int(ui.Edit5->value());
    const TripEntryCheck check = CheckTripEntry(dateText, trip);
    if (check != TripEntryCheck::Ok) {
        s.ui.message(Severity::Warning, TripCheckMessage(check));
        if (check == TripEntryCheck::NoDate)
            ui.Datum->setFocus();
        else if (check == TripEntryCheck::NoDestination)
            ui.ComboBox1->setFocus();
        else
            ui.Edit4->setFocus();
        return;
    }
    // When saving fails the dialog stays open with the entries intact.
    const auto id = SaveTrip(s, trip);
    if (!id)
        return;
    // Set before accept, because run() reads it as soon as the modal loop ends.
    saved_ = staff::TripEditSaved{*id};
    accept();
}

KARMO_REGISTER_WINDOWS(Subsystem::Staff, [](SubsystemWindows& w) {
    w.add<staff::TripEditRequest, staff::TripEditSaved>(
        staff::TripEditor, [](CommandContext& c, const staff::TripEditRequest& r) { return TfJizda::run(c, r); });
});

}  // namespace karmo
