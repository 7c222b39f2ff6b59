/*
 * Runs the logbook window: a vehicle box and a year box choose the trips in the grid, and the
 * buttons and keys act on the current vehicle or trip. Changes go through the functions of
 * staff/logbook.h or a separately opened editor, after which the list is read again and a row
 * chosen by trip id, since row numbers do not survive a reload. The date field is a locator
 * working both ways: its text moves the grid, and moving the grid can clear it. Code that refills
 * a box blocks its signals and then opens the list itself.
 */
#include "staff/logbook_window.h"

#include <QHeaderView>
#include <QKeyEvent>
#include <QTableView>

#include "core/base/clock.h"
#include "core/base/help.h"
#include "core/base/interaction.h"
#include "core/base/session.h"
#include "core/dialogs/calendar_dialog.h"
#include "core/dialogs/period_dialog.h"
#include "core/dialogs/shared_dialogs.h"
#include "core/output/output_files.h"
#include "core/plugin/openers.h"
#include "core/plugin/window_host.h"
#include "core/plugin/windows.h"
#include "core/report/preview_form.h"
#include "core/routines/routines.h"
#include "core/users/rights_check.h"
#include "core/users/user_rights.h"
#include "staff/logbook.h"
#include "staff/logbook_report.h"
#include "staff/staff_list_model.h"
#include "staff/windows.h"

namespace karmo {

namespace {

// No leading zeros: 5 March 2024 is "5.3.2024". currentRowChanged compares the locator's text with
// a string in this format, so the calendar and the step buttons must write it the same way.
const QString kLocatorFormat = QStringLiteral("d.M.yyyy");

// Returns a function that builds the columns, so the titles are translated at each call and not
// once for good. The inner helper prints a number field through toInt, which turns a null into 0.
GridColumnsDeclaration logbookColumns() {
    return [] {
        auto number = [](const char* field) {
            return [field](const QSqlRecord& r) { return QString::number(r.value(QString::fromLatin1(field)).toInt()); };
        };
        return QList<GridColumn>{
            {QStringLiteral("datum"), TfKnihaJizd::tr("Datum"), 90, Qt::AlignLeft,
             [](const QSqlRecord& r) {
                 return r.value(QStringLiteral("datum")).toDateTime().toString(QStringLiteral("dd.MM hh:mm"));
             }},
            {QStringLiteral("smer"), TfKnihaJizd::tr("Směr cesty"), 200},
            {QStringLiteral("ucel"), TfKnihaJizd::tr("Učel cesty"), 130},
            {QStringLiteral("stav1"), TfKnihaJizd::tr("Poč. stav km"), 80, Qt::AlignRight, number("stav1")},
            {QStringLiteral("stav2"), TfKnihaJizd::tr("konc. stav km"), 80, Qt::AlignRight, number("stav2")},
            {QStringLiteral("kmsluz"), TfKnihaJizd::tr("ujeto služebně"), 80, Qt::AlignRight, number("kmsluz")},
            {QStringLiteral("kmsoukr"), TfKnihaJizd::tr("ujeto soukromě"), 80, Qt::AlignRight, number("kmsoukr")},
        };
    };
}

}  // namespace

TfKnihaJizd::~TfKnihaJizd() {
    // The children outlive this class's part of the object while they are deleted; the signals
    // and events they send then must not reach it.
    for (QObject* child : findChildren<QObject*>()) {
        // This also drops the lambda slots, because they were connected with this window as their
        // context object.
        child->disconnect(this);
        child->removeEventFilter(this);
    }
}

// Sets up the grid, connects the widgets, fills both boxes and opens the first list. The order
// matters: the selection model exists only after setModel, and a later setModel would replace it
// and lose the currentRowChanged connection. The boxes must be filled before openList, which reads
// the vehicle and year from them.
TfKnihaJizd::TfKnihaJizd(const CommandContext& context, QWidget* parent)
    : UiFormDialog(parent),
      context_(context),
      model_(new StaffListModel(logbookColumns(), this)),
      recordCount_(ui.StatusBar1, model_) {
    Session& s = context_.session;
    ui.DBGrid1->setModel(model_);
    model_->attach(ui.DBGrid1);
    ui.DBGrid1->verticalHeader()->hide();
    // The user moving off the located trip clears the date locator.
    connect(ui.DBGrid1->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
            [this] { currentRowChanged(); });
    // One width for each of the seven columns of logbookColumns, in the same order; a new column
    // needs an entry here and a higher loop limit.
    const int widths[] = {90, 200, 130, 80, 80, 80, 80};
    for (int column = 0; column < 7; ++column)
        ui.DBGrid1->setColumnWidth(column, widths[column]);
    ui.DBGrid1->installEventFilter(this);
    ui.StatusBar1->installEventFilter(this);
    ui.ImportBtn->setVisible(false);
    ui.RelData->setChecked(false);
    setEnterKey(EnterKey::Ignored);

    connect(ui.ComboBox1, &QComboBox::currentIndexChanged, this, &TfKnihaJizd::ComboBox1Change);
    connect(ui.RokBox, &QComboBox::currentIndexChanged, this, &TfKnihaJizd::RokBoxChange);
    connect(ui.NAuto, &QPushButton::clicked, this, &TfKnihaJizd::NAutoClick);
    connect(ui.OAuto, &QPushButton::clicked, this, &TfKnihaJizd::OAutoClick);
    connect(ui.XAutoBtn, &QPushButton::clicked, this, &TfKnihaJizd::XAutoBtnClick);
    connect(ui.Nbtn, &QPushButton::clicked, this, &TfKnihaJizd::NbtnClick);
    connect(ui.Obtn, &QPushButton::clicked, this, &TfKnihaJizd::ObtnClick);
    connect(ui.Zbtn, &QPushButton::clicked, this, &TfKnihaJizd::ZbtnClick);
    connect(ui.StavyBtn, &QPushButton::clicked, this, &TfKnihaJizd::StavyBtnClick);
    connect(ui.NulujBtn, &QPushButton::clicked, this, &TfKnihaJizd::NulujBtnClick);
    connect(ui.TiskBtn, &QPushButton::clicked, this, &TfKnihaJizd::TiskBtnClick);
    connect(ui.ExportBtn, &QPushButton::clicked, this, &TfKnihaJizd::ExportBtnClick);
    connect(ui.StornoBtn, &QPushButton::clicked, this, &QDialog::reject);
    connect(ui.HelpBtn, &QPushButton::clicked, this, [this] { ShowHelp(context_.session, 12); });
    connect(ui.SpinButtonUp, &QToolButton::clicked, this, [this] { stepDate(1); });
    connect(ui.SpinButtonDown, &QToolButton::clicked, this, [this] { stepDate(-1); });
    connect(ui.KalendarBtn, &QToolButton::clicked, this, [this] {
        Session& session = context_.session;
        session.CalendarCaller.clear();
        const QString chosen = context_.host.dialogs(session).fKalendar().run();
        if (!chosen.isEmpty()) {
            const QDate day = DateFromText(chosen);
            // The calendar's text is rewritten in the locator's format when it can be read as a
            // date, otherwise it is kept as it came. Either way setText leads on to DatumChange.
            ui.Datum->setText(day.isValid() ? day.toString(kLocatorFormat) : chosen);
        }
    });
    connect(ui.Datum, &QLineEdit::textChanged, this, &TfKnihaJizd::DatumChange);
    connect(ui.DBGrid1, &QTableView::doubleClicked, this, [this] {
        if (ui.Obtn->isEnabled())
            ObtnClick();
    });

    // The years from this one down to 2000; the list opens on this year and the first vehicle.
    {
        // RokBoxChange is already connected, and the first item added would make it open a list
        // before the vehicles are there. The lower bound of 2000 leaves at least one year in the
        // box even when the clock shows an earlier date.
        const QSignalBlocker blockYears(ui.RokBox);
        for (int y = std::max(2000, s.clock.today().year()); y >= 2000; --y)
            ui.RokBox->addItem(QString::number(y), y);
        ui.RokBox->setCurrentIndex(0);
    }
    s.ui.setBusy(true);
    fillVehicles(0);
    if (openList())
        goToLast();
    s.ui.setBusy(false);
    ui.ComboBox1->setFocus();
}

// Both registrations at the end of the file come through here, so the right is checked on either
// way in. The window is a local object and is destroyed when the modal call returns.
void TfKnihaJizd::show(CommandContext& context) {
    if (!HasRight(context.session, RightLogbook)) {
        context.session.ui.message(Severity::Warning, tr("Nemáte oprávnění pro tuto operaci!"));
        return;
    }
    TfKnihaJizd logbook(context, context.parent);
    ShowCentredModal(context, logbook);
}

// 0 stands for "no vehicle" throughout this class; the handlers test for it before they touch the
// database.
int TfKnihaJizd::vehicleId() const {
    return ui.ComboBox1->currentIndex() >= 0 ? ui.ComboBox1->currentData().toInt() : 0;
}

int TfKnihaJizd::year() const {
    return ui.RokBox->currentData().toInt();
}

int TfKnihaJizd::currentRow() const {
    const QModelIndex index = ui.DBGrid1->currentIndex();
    return index.isValid() ? index.row() : -1;
}

int TfKnihaJizd::currentTripId() const {
    const int row = currentRow();
    return row >= 0 ? model_->rows().at(row).value(QStringLiteral("id")).toInt() : 0;
}

int TfKnihaJizd::count() const {
    return model_->rowCount();
}

void TfKnihaJizd::setCurrentRow(int row) {
    selectRow(row);
}

// Rows outside the model are ignored, so a lookup that gave a negative row can be passed in
// directly. A real change of row triggers currentRowChanged, which may clear the date locator.
void TfKnihaJizd::selectRow(int row) {
    if (row < 0 || row >= model_->rowCount())
        return;
    ui.DBGrid1->setCurrentIndex(model_->index(row, 0));
}

// Refills the box and selects chooseId, or the first vehicle when that id is not found, as with 0
// on opening. Signals are blocked, so the grid still shows the old list until the caller runs
// openList. After a failed read the box stays empty and the vehicle's edit and delete buttons are
// off.
void TfKnihaJizd::fillVehicles(int chooseId) {
    const QSignalBlocker block(ui.ComboBox1);
    ui.ComboBox1->clear();
    if (const auto vehicles = ReadVehicles(context_.session.db)) {
        for (const LogbookVehicle& v : *vehicles)
            ui.ComboBox1->addItem(v.typ, v.id);
    }
    const int index = ui.ComboBox1->findData(chooseId);
    ui.ComboBox1->setCurrentIndex(index >= 0 ? index : (ui.ComboBox1->count() > 0 ? 0 : -1));
    const bool any = ui.ComboBox1->count() > 0;
    ui.OAuto->setEnabled(any);
    ui.XAutoBtn->setEnabled(any);
}

bool TfKnihaJizd::openList() {
    if (vehicleId() == 0)
        model_->clear();
    // The && keeps the query from running without a vehicle; the counter is then reset with false,
    // as after a failed open.
    const bool opened = recordCount_.reset(
        vehicleId() != 0 && model_->open(context_.session.db, TripListQuery(vehicleId(), year())));
    afterOpen();
    return opened;
}

// Buttons that work on existing trips need a row in the list. Adding, recounting and zeroing need
// just a vehicle, so the first trip of an empty year can still be entered.
void TfKnihaJizd::afterOpen() {
    const bool any = model_->rowCount() > 0;
    for (QPushButton* b : {ui.ExportBtn, ui.TiskBtn, ui.Obtn, ui.Zbtn})
        b->setEnabled(any);
    const bool vehicle = vehicleId() != 0;
    for (QPushButton* b : {ui.Nbtn, ui.StavyBtn, ui.NulujBtn})
        b->setEnabled(vehicle);
    recordCount_.show();
}

void TfKnihaJizd::countRecords() {
    recordCount_.count(context_.session.ui);
}

// Asks the database for the latest trip instead of taking the model's last row. The selection
// stays as it is after a failed query or when the year has no trips.
void TfKnihaJizd::goToLast() {
    const auto id = LastTripOfYear(context_.session.db, vehicleId(), year());
    if (id && *id)
        selectRow(model_->locateId(*id));
}

// Falls back to the latest trip when id is 0 or the reopened list does not hold it, for example
// after an edit moved the trip's date into another year.
void TfKnihaJizd::reopenAt(int id) {
    openList();
    const int row = id > 0 ? model_->locateId(id) : -1;
    if (row >= 0)
        selectRow(row);
    else
        goToLast();
}

// Keeps the locator only while its text equals the current row's date. A trip at midnight on 5
// March 2024 gives "5.3.2024" and the text stays; one at 8:30 gives "5.3.2024 8:30" and the text
// is cleared. Without a current row the string is empty, which clears it too. The locating_ flag
// skips all this while DatumChange itself moves the row.
void TfKnihaJizd::currentRowChanged() {
    if (locating_ || ui.Datum->text().isEmpty())
        return;
    const int row = currentRow();
    const QDateTime at = row >= 0 ? model_->rows().at(row).value(QStringLiteral("datum")).toDateTime() : QDateTime();
    const QString shown = at.time() == QTime(0, 0) ? at.date().toString(kLocatorFormat)
                                                   : at.toString(QStringLiteral("d.M.yyyy h:mm"));
    if (shown != ui.Datum->text())
        ui.Datum->clear();
}

void TfKnihaJizd::ComboBox1Change() {
    openList();
    goToLast();
}

void TfKnihaJizd::RokBoxChange() {
    openList();
    goToLast();
}

void TfKnihaJizd::NAutoClick() {
    // The context is copied so that the editor gets this window as its parent while context_ keeps
    // its own.
    CommandContext here = context_;
    here.parent = this;
    if (const auto saved = here.windows.open(staff::VehicleEditor, here, {})) {
        fillVehicles(saved->id);
        openList();
        goToLast();
    }
    ui.ComboBox1->setFocus();
}

void TfKnihaJizd::OAutoClick() {
    const int id = vehicleId();
    if (id == 0)
        return;
    CommandContext here = context_;
    here.parent = this;
    if (here.windows.open(staff::VehicleEditor, here, {.id = id})) {
        // The list is ordered by type, so an edited vehicle may have moved; it is selected again
        // by id.
        fillVehicles(id);
        openList();
        goToLast();
    }
}

void TfKnihaJizd::XAutoBtnClick() {
    Session& s = context_.session;
    const int id = vehicleId();
    if (id == 0)
        return;
    if (s.ui.ask(tr("Chcete opravdu smazat vozidlo a jeho knihu jízd?"), {Answer::Yes, Answer::No}) != Answer::Yes)
        return;
    if (!DeleteVehicle(s, id))
        return;
    const int position = ui.ComboBox1->currentIndex();
    {
        // Removing the current item changes the index, which would reload the list in the middle
        // of the change. The following vehicle slides into the freed position; when the last was
        // deleted, the one before it is taken: with three vehicles and position 2, min(2, 1) gives
        // 1. Deleting the sole vehicle gives -1, and openList then clears the grid.
        const QSignalBlocker block(ui.ComboBox1);
        ui.ComboBox1->removeItem(position);
        ui.ComboBox1->setCurrentIndex(std::min(position, ui.ComboBox1->count() - 1));
    }
    const bool any = ui.ComboBox1->count() > 0;
    ui.OAuto->setEnabled(any);
    ui.XAutoBtn->setEnabled(any);
    openList();
    goToLast();
}

// Fills the trip editor's request and, once something was saved, reopens the list at that trip. A
// new trip takes the vehicle from the box and the current time, or the selected trip's date and
// time when RelData is checked. An edited trip takes its vehicle and values from the row. A
// cancelled editor leaves the list alone.
void TfKnihaJizd::openTrip(bool isNew) {
    Session& s = context_.session;
    staff::TripEditRequest request{.vehicleId = vehicleId()};
    const int row = currentRow();
    if (isNew) {
        QDateTime at = s.clock.now();
        if (ui.RelData->isChecked() && row >= 0)
            at = model_->rows().at(row).value(QStringLiteral("datum")).toDateTime();
        request.date = at.toString(QStringLiteral("dd.MM.yyyy"));
        request.time = at.toString(QStringLiteral("hh:mm"));
    } else {
        if (row < 0)
            return;
        const LogbookTrip trip = TripOf(model_->rows().at(row));
        request = {.vehicleId = trip.vehicleId,
                   .id = trip.id,
                   .date = trip.datum.toString(QStringLiteral("dd.MM.yyyy")),
                   .time = trip.datum.toString(QStringLiteral("hh:mm")),
                   .smer = trip.smer,
                   .ucel = trip.ucel,
                   .stav1 = trip.stav1,
                   .stav2 = trip.stav2,
                   .kmsluz = trip.kmsluz,
                   .kmsoukr = trip.kmsoukr};
    }
    CommandContext here = context_;
    here.parent = this;
    if (const auto saved = here.windows.open(staff::TripEditor, here, request))
        reopenAt(saved->id);
    // The grid takes the focus back because the letter keys in eventFilter work only there.
    ui.DBGrid1->setFocus();
}

void TfKnihaJizd::NbtnClick() {
    if (vehicleId() != 0)
        openTrip(true);
}

void TfKnihaJizd::ObtnClick() {
    openTrip(false);
}

void TfKnihaJizd::ZbtnClick() {
    Session& s = context_.session;
    const int row = currentRow();
    if (row < 0)
        return;
    if (s.ui.ask(tr("Chcete opravdu smazat záznam z knihy jízd?"), {Answer::Yes, Answer::No}) != Answer::Yes)
        return;
    const int id = currentTripId();
    // The neighbour's id must be read before the deletion and reload. With trips 11, 12 and 13 in
    // date order, deleting 12 selects 13; deleting 13 leaves next at 0, and reopenAt goes to the
    // latest trip, 12.
    const int next =
        row + 1 < model_->rowCount() ? model_->rows().at(row + 1).value(QStringLiteral("id")).toInt() : 0;
    if (!DeleteTrip(s, id))
        return;
    reopenAt(next);
}

void TfKnihaJizd::StavyBtnClick() {
    Session& s = context_.session;
    const int vehicle = vehicleId();
    if (vehicle == 0)
        return;
    const auto proposed = ProposedStartReading(s.db, vehicle, year());
    if (!proposed)
        return;
    const auto typed = s.ui.inputText(QString(), tr("Zadejte počáteční stav tachometru na počátku nastaveného roku"),
                                      QString::number(*proposed));
    if (!typed)
        return;
    bool ok = false;
    // Blanks around the number are accepted, but the rest must be a whole number: " 12345 "
    // passes, while an empty text or "12 345" brings the warning and changes nothing.
    const int start = typed->trimmed().toInt(&ok);
    if (!ok) {
        s.ui.message(Severity::Warning, tr("Zadejte stav tachometru jako celé číslo!"));
        return;
    }
    // The id is remembered because the reload needed to show the new readings replaces the rows.
    // After a failure nothing is reloaded, since the year is unchanged.
    const int current = currentTripId();
    s.ui.setBusy(true);
    const bool recounted = RecountReadings(s, vehicle, year(), start);
    s.ui.setBusy(false);
    if (recounted)
        reopenAt(current);
}

void TfKnihaJizd::NulujBtnClick() {
    Session& s = context_.session;
    const int vehicle = vehicleId();
    if (vehicle == 0)
        return;
    if (s.ui.ask(tr("Chcete opravdu vynulovat stavy tachometru vozidla za zvolený rok?"), {Answer::Yes, Answer::No}) !=
        Answer::Yes)
        return;
    const int current = currentTripId();
    if (ZeroReadings(s, vehicle, year()))
        reopenAt(current);
    ui.DBGrid1->setFocus();
}

void TfKnihaJizd::TiskBtnClick() {
    Session& s = context_.session;
    TfObdobi& period = context_.host.dialogs(s).fObdobi();
    if (!period.run())
        return;
    // The period comes from the dialog, not from the year box, so the print can span several years
    // or differ from what the grid shows.
    TfRepJizdy report(s, vehicleId(), DateFromText(period.edit1()), DateFromText(period.edit2()));
    PreviewReport(s, report);
}

void TfKnihaJizd::ExportBtnClick() {
    Session& s = context_.session;
    TfObdobi& period = context_.host.dialogs(s).fObdobi();
    if (!period.run())
        return;
    // Only the id and the type are filled in, taken from the box without a query; the plate,
    // capacity, consumption and rates keep their defaults. Code that writes those to the sheet
    // would need ReadVehicle first.
    LogbookVehicle vehicle;
    vehicle.id = vehicleId();
    vehicle.typ = ui.ComboBox1->currentText();
    SpreadsheetReportFile file(s);
    // finish is called only for a completely filled sheet; a failed read leaves before it.
    if (!FillLogbookSheet(s, file.sheet(), vehicle, DateFromText(period.edit1()), DateFromText(period.edit2())))
        return;
    file.finish();
}

// Moves the locator by calendar days, so one step on from 31.12.2024 gives 1.1.2025. A text that
// is no date becomes today, without the step. The grid follows through DatumChange.
void TfKnihaJizd::stepDate(int days) {
    const QDate shown = DateFromText(ui.Datum->text());
    const QDate day = shown.isValid() ? shown.addDays(days) : context_.session.clock.today();
    ui.Datum->setText(day.toString(kLocatorFormat));
}

// Runs on every change of the text, so half-typed dates are normal and simply leave the selection
// alone, as does a day without trips. The year box is not switched.
void TfKnihaJizd::DatumChange() {
    const QDate day = DateFromText(ui.Datum->text());
    if (!day.isValid() || vehicleId() == 0)
        return;
    const auto id = FirstTripOfDay(context_.session.db, vehicleId(), day);
    if (!id || *id == 0)
        return;
    // Without the flag, selecting a trip that has a time of day would make currentRowChanged clear
    // the very text the user is typing.
    locating_ = true;
    selectRow(model_->locateId(*id));
    locating_ = false;
}

bool TfKnihaJizd::eventFilter(QObject* watched, QEvent* event) {
    if (watched == ui.StatusBar1 && event->type() == QEvent::MouseButtonPress) {
        countRecords();
        return true;
    }
    if (watched == ui.DBGrid1 && event->type() == QEvent::KeyPress) {
        auto* key = static_cast<QKeyEvent*>(event);
        // Ctrl and Alt combinations go to the base class; Shift does not count, so a capital N
        // works like n.
        if (key->modifiers() & (Qt::ControlModifier | Qt::AltModifier))
            return UiFormDialog::eventFilter(watched, event);
        switch (key->key()) {
        case Qt::Key_N:
            if (ui.Nbtn->isEnabled())
                NbtnClick();
            // The key is consumed even when its button is disabled. The table therefore never uses
            // these letters for its own search, and Enter does not travel on to keyPressEvent and
            // open the trip twice.
            return true;
        case Qt::Key_O:
        case Qt::Key_Return:
        case Qt::Key_Enter:
            if (ui.Obtn->isEnabled())
                ObtnClick();
            return true;
        case Qt::Key_X:
            if (ui.Zbtn->isEnabled())
                ZbtnClick();
            return true;
        default:
            break;
        }
    }
    return UiFormDialog::eventFilter(watched, event);
}

// Handles Enter when the focus is outside the grid and the key reaches the dialog; it opens the
// current trip just as in the grid.
void TfKnihaJizd::keyPressEvent(QKeyEvent* event) {
    if ((event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) && ui.Obtn->isEnabled()) {
        ObtnClick();
        return;
    }
    UiFormDialog::keyPressEvent(event);
}

void TfKnihaJizd::retranslate() {
    UiFormDialog::retranslate();
    model_->retranslate();
    recordCount_.show();
}

KARMO_REGISTER_OPENERS(Subsystem::Staff, {
                                             {QStringLiteral("KnihaJizd"),
                                              QStringLiteral("TfKnihaJizd"),
                                              Opener::Life::PerUse,
                                              {},
                                              [](CommandContext& c) {
                                                  TfKnihaJizd::show(c);
                                                  return false;
                                              },
                                              {}},
                                         });

KARMO_REGISTER_WINDOWS(Subsystem::Staff, [](SubsystemWindows& w) {
    w.add<Nothing, Nothing>(staff::Logbook, [](CommandContext& c, const Nothing&) -> std::optional<Nothing> {
        TfKnihaJizd::show(c);
        // show returns nothing, so the caller gets the same result whether the window was opened
        // or the right was lacking.
        return Nothing{};
    });
});

}  // namespace karmo
