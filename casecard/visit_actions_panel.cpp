/*
 * Runs the travel, next-visit and package controls for the visit selected on the card. The card
 * reports a selection, showVisit keeps its id and refills the date, and updateButtons sets what
 * may be used; the handlers then look the visit up again by id. Those that book on the visit also
 * require it to be the session's current one, because the booking functions write to the session's
 * visit. After a booking the totals are stored before the card reloads, so that it reads the new
 * sums.
 */
#include "casecard/visit_actions_panel.h"

#include <QEvent>
#include <QIntValidator>
#include <QTableWidget>

#include "casecard/card_extensions.h"
#include "casecard/case_card.h"
#include "casecard/visit_items.h"
#include "clinical/windows.h"
#include "core/base/clock.h"
#include "core/base/interaction.h"
#include "core/base/session.h"
#include "core/dialogs/date_time_edits.h"
#include "core/routines/routines.h"
#include "items/windows.h"
#include "staff/windows.h"

namespace karmo {

namespace {

// What the vehicle box keeps with each vehicle's name.
enum VehicleRole { VehicleId = Qt::UserRole, VehicleRate, VehicleVat };

const QString kActionsDayFormat = QStringLiteral("dd.MM.yyyy");

}  // namespace

VisitActionsPanel::VisitActionsPanel(const CommandContext& context, CaseCardView& card, QWidget* parent)
    : QWidget(parent), session_(context.session), context_(context), card_(card) {
    ui.setupUi(this);
    // Keeps letters and signs out, but an empty edit is still possible; typedTrip reads that as 0
    // and CheckTrip refuses it.
    ui.cesta->setValidator(new QIntValidator(0, 99999, ui.cesta));
    ConfigureDateEdit(ui.Datum1);
    AttachDateSteps(ui.Datum1, ui.SpinButton1Up, ui.SpinButton1Down, session_.clock);
    connect(ui.CestakBtn, &QPushButton::clicked, this, &VisitActionsPanel::CestakBtnClick);
    connect(ui.KJBtn, &QPushButton::clicked, this, &VisitActionsPanel::KJBtnClick);
    connect(ui.KnihaJBtn, &QPushButton::clicked, this, &VisitActionsPanel::KnihaJBtnClick);
    connect(ui.VakcinaBtn, &QPushButton::clicked, this, &VisitActionsPanel::VakcinaBtnClick);
    connect(ui.CervyBtn, &QPushButton::clicked, this, &VisitActionsPanel::CervyBtnClick);
    connect(ui.SkupBtn, &QPushButton::clicked, this, &VisitActionsPanel::SkupBtnClick);
    connect(ui.Datum1, &QLineEdit::textChanged, this, &VisitActionsPanel::Datum1Change);
    connect(ui.Datum1, &QLineEdit::editingFinished, this, &VisitActionsPanel::Datum1Exit);
    // Whatever the visit tab's edit shows, this one shows too.
    if (QLineEdit* date = cardDate()) {
        // While mirroring_ is set, Datum1Change still colours this edit but does not write to the
        // card's, which would otherwise start the round again.
        connect(date, &QLineEdit::textChanged, this, [this](const QString& text) {
            if (mirroring_ || ui.Datum1->text() == text)
                return;
            mirroring_ = true;
            ui.Datum1->setText(text);
            mirroring_ = false;
        });
    }
    card_.whenVisitSelected(this, [this](int visitId) { showVisit(visitId); });
    // Logging trips without billing them belongs to the state order.
    ui.KJBtn->setVisible(session_.CurrentCase.Kind == QStringLiteral("S"));
    prefill();
    showVisit(card_.currentVisitId());
}

void VisitActionsPanel::changeEvent(QEvent* event) {
    if (event->type() == QEvent::LanguageChange)
        ui.retranslateUi(this);
    QWidget::changeEvent(event);
}

void VisitActionsPanel::prefill() {
    const auto travel = ReadTravelPrefill(session_);
    ui.ComboBox1->clear();
    hasVehicles_ = travel && !travel->vehicles.isEmpty();
    if (travel) {
        for (const Vehicle& v : travel->vehicles) {
            // The id lands in Qt::UserRole, which is what addItem uses for its data and what
            // VehicleId equals; the rate and the VAT need their own roles.
            ui.ComboBox1->addItem(v.type, v.id);
            const int row = ui.ComboBox1->count() - 1;
            ui.ComboBox1->setItemData(row, v.rate, VehicleRate);
            ui.ComboBox1->setItemData(row, v.vat, VehicleVat);
        }
        ui.smer->setText(travel->route);
        ui.cesta->setText(QString::number(travel->kilometres));
    }
    ui.CestaBox->setEnabled(hasVehicles_);
}

QLineEdit* VisitActionsPanel::cardDate() const {
    return card_.widget()->findChild<QLineEdit*>(QStringLiteral("Datum"));
}

// Finds the visit anew in the card's list, as a reload may replace the entries. It gives nullptr
// while nothing is selected or when the id is no longer listed, so callers have to test it.
const CardVisit* VisitActionsPanel::visit() const {
    for (const CardVisit& v : card_.visits()) {
        if (v.id == visitId_ && visitId_ > 0)
            return &v;
    }
    return nullptr;
}

void VisitActionsPanel::showVisit(int visitId) {
    visitId_ = visitId;
    const CardVisit* v = visit();
    {
        // Filling the edit is not typing: with signals on, setText would run Datum1Change and
        // write the date into the card's edit as well. The colour that handler would set is
        // therefore worked out below.
        const QSignalBlocker blocker(ui.Datum1);
        ui.Datum1->setText(v && v->nextVisit.isValid() ? v->nextVisit.toString(kActionsDayFormat)
                                                       : QString());
    }
    // Datum1Exit passes this flag on to tell a typed date from a shown one.
    ui.Datum1->setModified(false);
    ui.Datum1->setStyleSheet(QString());
    if (v && v->nextVisit.isValid() && IsDayOff(session_, v->nextVisit.date()).value_or(false))
        ui.Datum1->setStyleSheet(QStringLiteral("color: red"));
    updateButtons();
}

void VisitActionsPanel::updateButtons() {
    const CardVisit* v = visit();
    const bool open = v && !v->billed();
    for (QWidget* w : {static_cast<QWidget*>(ui.ComboBox1), static_cast<QWidget*>(ui.cesta),
                       static_cast<QWidget*>(ui.smer), static_cast<QWidget*>(ui.CestakBtn)})
        w->setEnabled(open);
    // The next visit can be planned on a billed visit too, so the date does not depend on open.
    ui.Datum1->setEnabled(v != nullptr);
    ui.SpinButton1->setEnabled(v != nullptr);
    ui.VakcinaBtn->setEnabled(open && context_.windows.has(clinical::Vaccination));
    ui.CervyBtn->setEnabled(open && context_.windows.has(clinical::Vaccination));
    ui.SkupBtn->setEnabled(open && context_.windows.has(items::PackageList));
    ui.KnihaJBtn->setEnabled(context_.windows.has(staff::Logbook));
}

// Without a selected vehicle the trip keeps the default one with id 0; kilometres that are not a
// number become 0, which CheckTrip catches.
Trip VisitActionsPanel::typedTrip() const {
    Trip trip;
    const int row = ui.ComboBox1->currentIndex();
    if (row >= 0) {
        trip.vehicle = {ui.ComboBox1->itemData(row, VehicleId).toInt(), ui.ComboBox1->itemText(row),
                        ui.ComboBox1->itemData(row, VehicleRate).toDouble(),
                        ui.ComboBox1->itemData(row, VehicleVat).toDouble()};
    }
    trip.kilometres = ui.cesta->text().trimmed().toInt();
    trip.route = ui.smer->text();
    return trip;
}

void VisitActionsPanel::CestakBtnClick() {
    const CardVisit* v = visit();
    if (!v || session_.CurrentVisitId != v->id)
        return;
    const Trip trip = typedTrip();
    const TripCheck check = CheckTrip(session_, v->document, ui.ComboBox1->count() > 0, trip.kilometres);
    if (check == TripCheck::NoKilometres)
        ui.cesta->setFocus();
    if (check != TripCheck::Ok)
        return;
    // Copied now, since v points into the card's list and the id is needed after the booking.
    const int visitId = v->id;
    if (!BillTravel(session_, trip))
        return;
    // Travel brings no automatic fee; the visit's totals follow its lines.
    StoreVisitTotals(session_, visitId);
    card_.reloadVisits();
    if (auto* services = card_.widget()->findChild<QTableWidget*>(QStringLiteral("VykonyGrid"));
        services && services->rowCount() > 0)
        services->setCurrentCell(services->rowCount() - 1, 0);
}

// A missing visit counts as not billed here, because the logbook entry needs no service line; the
// other checks are the same as for billing.
void VisitActionsPanel::KJBtnClick() {
    const CardVisit* v = visit();
    const Trip trip = typedTrip();
    const TripCheck check =
        CheckTrip(session_, v ? v->document : QString(), ui.ComboBox1->count() > 0, trip.kilometres);
    if (check == TripCheck::NoKilometres)
        ui.cesta->setFocus();
    if (check != TripCheck::Ok)
        return;
    if (LogTrip(session_, trip))
        session_.ui.message(Severity::Information, tr("Cestovné bylo zaneseno do knihy jízd."));
}

void VisitActionsPanel::KnihaJBtnClick() {
    context_.windows.open(staff::Logbook, context_);
}

void VisitActionsPanel::VakcinaBtnClick() {
    vaccination(false);
}

void VisitActionsPanel::CervyBtnClick() {
    vaccination(true);
}

void VisitActionsPanel::vaccination(bool deworming) {
    const CardVisit* v = visit();
    if (!v || v->billed() || session_.CurrentVisitId != v->id || !context_.windows.has(clinical::Vaccination))
        return;
    const int visitId = v->id;
    // The window adds its line to the record as it is stored: what was typed is stored first.
    card_.saveRecord();
    // Read before the window opens, since afterwards the lines it booked would make an empty visit
    // look full and the automatic fees would be left out. A failed read stops here, before the
    // window can book.
    const auto hadLines = VisitHasLines(session_, visitId);
    if (!hadLines)
        return;
    QString record;
    // Looked up again after saveRecord, so that the window starts from the text just stored and
    // not from the earlier entry.
    if (const CardVisit* saved = visit())
        record = saved->record;
    const auto result = context_.windows.open(clinical::Vaccination, context_, {visitId, record, deworming});
    if (result && result->booked)
        afterBooking(!*hadLines);
}

void VisitActionsPanel::SkupBtnClick() {
    const CardVisit* v = visit();
    if (!v || v->billed() || session_.CurrentVisitId != v->id || !context_.windows.has(items::PackageList))
        return;
    const auto hadLines = VisitHasLines(session_, v->id);
    if (!hadLines)
        return;
    const auto result = context_.windows.open(items::PackageList, context_, {v->id});
    if (result && result->booked)
        afterBooking(!*hadLines);
}

void VisitActionsPanel::afterBooking(bool visitWasEmpty) {
    // The fees rewrite the totals too; without them (or when they failed) the totals are
    // rewritten alone, from every line the window booked.
    if (!BookAutomaticFees(session_, visitWasEmpty))
        StoreVisitTotals(session_, visitId_);
    card_.reloadVisits();
}

// Colours a day off red and treats a failed lookup like a working day. Both the user's typing and
// a text coming from the card arrive here; for the latter mirroring_ is set and the card's edit is
// left untouched.
void VisitActionsPanel::Datum1Change() {
    const QString text = ui.Datum1->text();
    const QDate day = DateFromText(MaskedEditText(ui.Datum1));
    const QString colour =
        day.isValid() && IsDayOff(session_, day).value_or(false) ? QStringLiteral("color: red") : QString();
    ui.Datum1->setStyleSheet(colour);
    QLineEdit* date = cardDate();
    if (!date || mirroring_)
        return;
    // With the flag set, the handler on the card's edit returns at once when the text below
    // changes it.
    mirroring_ = true;
    if (date->text() != text)
        date->setText(text);
    date->setStyleSheet(colour);
    mirroring_ = false;
}

// Lets LeaveNextVisitEdit judge and store the date and acts on its result. false means the date
// was refused or could not be stored; having no visit counts as success, as there is nothing to
// store.
bool VisitActionsPanel::Datum1Exit() {
    const CardVisit* v = visit();
    if (!v)
        return true;
    const NextVisitLeft left =
        LeaveNextVisitEdit(session_, *v, MaskedEditText(ui.Datum1), ui.Datum1->isModified());
    if (left.result == NextVisitLeft::Refused) {
        ui.Datum1->setFocus();
        return false;
    }
    // Shows the day in the full format; if that changes the text, Datum1Change runs and carries it
    // to the card's edit.
    if (left.day.isValid())
        ui.Datum1->setText(left.day.toString(kActionsDayFormat));
    if (left.result == NextVisitLeft::Failed)
        return false;
    ui.Datum1->setModified(false);
    if (QLineEdit* date = cardDate())
        date->setModified(false);
    if (left.result == NextVisitLeft::Saved) {
        card_.reloadVisits();
        context_.main.refreshAppointments();
    }
    return true;
}

}  // namespace karmo
