/*
 * Runs two dialogs for the animals of the current herd patient: a list with search, filter,
 * deletes and export, and a card that edits one animal. The list reads the database in reopen(),
 * which fills animals_ and the grid model from the same rows, so a grid row number is also an
 * index into animals_. Its buttons open the card, and the list is then read again on the animal
 * concerned. PickMode and IsNew must be set before FormShow(), which reads them; in pick mode the
 * list ends with the text of the chosen animal.
 */
#include "clients/herd_animals_form.h"

#include <QKeyEvent>
#include <QStatusBar>
#include <QTableView>

#include "clients/api.h"
#include "clients/windows.h"
#include "core/base/help.h"
#include "core/base/interaction.h"
#include "core/base/session.h"
#include "core/dialogs/calendar_dialog.h"
#include "core/dialogs/date_time_edits.h"
#include "core/grid/rows_model.h"
#include "core/plugin/commands.h"
#include "core/plugin/openers.h"
#include "core/plugin/registration.h"
#include "core/routines/routines.h"

namespace karmo {

namespace {

// A column of the herd description: the animal's text as the card shows it.
GridColumn herdColumn(const QString& title, const char* field, QString HerdAnimal::*text) {
    GridColumn column{QString::fromLatin1(field), title};
    // Each cell converts the whole row and then takes one member, so a change of format in
    // HerdAnimalOfRow reaches the grid and the card together.
    column.text = [text](const QSqlRecord& row) { return HerdAnimalOfRow(row).*text; };
    return column;
}

}  // namespace

// ---- TfZvireChovu ---------------------------------------------------------------------------

TfZvireChovu::TfZvireChovu(Session& session, QWidget* parent) : UiFormDialog(parent), session_(session) {
    setObjectName(QStringLiteral("fZvireChovu"));
    setCancelButton(ui.StornoBtn);
    for (QLineEdit* date : {ui.Datum, ui.Datum1}) {
        ConfigureDateEdit(date);
        AttachExitValidation(date, session.ui, &ValidateDateText);
    }
    AttachDateSteps(ui.Datum, ui.SpinButton4Up, ui.SpinButton4Down, session.clock);
    AttachDateSteps(ui.Datum1, ui.SpinButton1Up, ui.SpinButton1Down, session.clock);
    connect(ui.OKbtn, &QPushButton::clicked, this, &TfZvireChovu::OKbtnClick);
    connect(ui.StornoBtn, &QPushButton::clicked, this, &QDialog::reject);
    // The signal is clicked, not toggled, so setChecked in showAnimal does not run ChkBoxClick,
    // which clears the removal date.
    connect(ui.ChkBox, &QCheckBox::clicked, this, &TfZvireChovu::ChkBoxClick);
    connect(ui.KalendarBtn, &QToolButton::clicked, this, [this] { KalendarBtnClick(ui.Datum); });
    connect(ui.KalendarBtn1, &QToolButton::clicked, this, [this] { KalendarBtnClick(ui.Datum1); });
}

void TfZvireChovu::firstShow() {
    // A card already set up through FormShow or showAnimal must not be set up a second time when
    // it appears.
    if (!prepared_)
        FormShow();
}

void TfZvireChovu::FormShow() {
    prepared_ = true;
    saved_.reset();
    // Only a new card is blanked. For an existing animal showAnimal supplies the edits and the id.
    if (IsNew) {
        showAnimal({});
    }
    ui.Edit0->setFocus();
}

void TfZvireChovu::showAnimal(const HerdAnimal& a) {
    prepared_ = true;
    animalId_ = a.id;
    ui.Edit0->setText(a.number);
    ui.Edit1->setText(a.ident);
    ui.Edit2->setText(a.description);
    ui.Edit3->setText(a.sex);
    ui.Edit4->setText(a.pregnancy);
    ui.Edit5->setText(a.note);
    ui.Datum->setText(a.birthDate);
    ui.ChkBox->setChecked(a.removed);
    ui.Panel1->setVisible(a.removed);
    ui.Datum1->setText(a.removedDate);
}

HerdAnimal TfZvireChovu::animal() const {
    HerdAnimal a;
    // Id 0 makes SaveHerdAnimal insert, so IsNew decides between insert and change whatever
    // animalId_ holds.
    a.id = IsNew ? 0 : animalId_;
    a.number = ui.Edit0->text();
    a.ident = ui.Edit1->text();
    a.description = ui.Edit2->text();
    a.sex = ui.Edit3->text();
    a.pregnancy = ui.Edit4->text();
    a.note = ui.Edit5->text();
    a.birthDate = MaskedEditText(ui.Datum);
    a.removed = ui.ChkBox->isChecked();
    a.removedDate = MaskedEditText(ui.Datum1);
    return a;
}

void TfZvireChovu::ChkBoxClick() {
    ui.Panel1->setVisible(ui.ChkBox->isChecked());
    // The date is dropped on ticking and on clearing alike. SaveHerdAnimal writes a removal date
    // even with the box clear, so one left in the hidden panel would be saved.
    ui.Datum1->clear();
}

void TfZvireChovu::OKbtnClick() {
    // The save strips leading blanks in this copy only; if the card stays open, the edits still
    // show what was typed.
    HerdAnimal a = animal();
    const HerdAnimalResult result = SaveHerdAnimal(session_, session_.CurrentPatient.Id, a);
    switch (result.focus) {
        case HerdAnimalFocus::Number:
            ui.Edit0->setFocus();
            break;
        case HerdAnimalFocus::Ident:
            ui.Edit1->setFocus();
            break;
        case HerdAnimalFocus::Description:
            ui.Edit2->setFocus();
            break;
        case HerdAnimalFocus::BirthDate:
            ui.Datum->setFocus();
            break;
        case HerdAnimalFocus::RemovedDate:
            ui.Datum1->setFocus();
            break;
        case HerdAnimalFocus::None:
            break;
    }
    // Without an id nothing was saved: the card stays open with its values, and the focus is on
    // the field chosen above, or unmoved for None.
    if (result.id <= 0)
        return;
    animalId_ = result.id;
    saved_ = result.id;
    accept();
}

void TfZvireChovu::KalendarBtnClick(QLineEdit* edit) {
    edit->setFocus();
    session_.CalendarCaller.clear();
    TfKalendar calendar(session_, this);
    const QString day = calendar.run();
    // A calendar closed without a day gives an empty text, and the date already in the edit is
    // kept.
    if (!day.isEmpty())
        edit->setText(day);
}

// ---- TfPopisChovu ---------------------------------------------------------------------------

TfPopisChovu::TfPopisChovu(Session& session, QWidget* parent) : UiFormDialog(parent), session_(session) {
    setObjectName(QStringLiteral("fPopisChovu"));
    setEnterKey(EnterKey::Ignored);
    rows_ = new RowsModel(
        [] {
            return QList<GridColumn>{herdColumn(tr("č.zvířete"), "cislo", &HerdAnimal::number),
                                     herdColumn(tr("identifikátor"), "ident", &HerdAnimal::ident),
                                     herdColumn(tr("zvíře"), "zvire", &HerdAnimal::description),
                                     herdColumn(tr("narozeno"), "dtnar", &HerdAnimal::birthDate),
                                     herdColumn(tr("pohlaví"), "sex", &HerdAnimal::sex),
                                     herdColumn(tr("březost"), "brezost", &HerdAnimal::pregnancy),
                                     herdColumn(tr("vyřazeno"), "vyrazeno", &HerdAnimal::removedDate),
                                     herdColumn(tr("poznámka"), "poznamka", &HerdAnimal::note)};
        },
        this);
    ShowRows(ui.DBGrid1, rows_);
    connect(ui.CheckBox1, &QCheckBox::clicked, this, &TfPopisChovu::CheckBox1Click);
    connect(ui.Nbtn, &QPushButton::clicked, this, &TfPopisChovu::NbtnClick);
    connect(ui.Obtn, &QPushButton::clicked, this, &TfPopisChovu::ObtnClick);
    connect(ui.Zbtn, &QPushButton::clicked, this, &TfPopisChovu::ZbtnClick);
    connect(ui.VBtn, &QPushButton::clicked, this, &TfPopisChovu::VBtnClick);
    connect(ui.SeznamBtn, &QPushButton::clicked, this, &TfPopisChovu::SeznamBtnClick);
    connect(ui.OKbtn, &QPushButton::clicked, this, &TfPopisChovu::OKbtnClick);
    connect(ui.StornoBtn, &QPushButton::clicked, this, &QDialog::reject);
    connect(ui.HelpBtn, &QPushButton::clicked, this, &TfPopisChovu::HelpBtnClick);
    connect(ui.DBGrid1, &QAbstractItemView::doubleClicked, this, [this] { defaultAction(); });
    // The view gets its selection model together with its data model, so this connection has to
    // come after ShowRows.
    connect(ui.DBGrid1->selectionModel(), &QItemSelectionModel::currentChanged, this,
            [this] { currentChanged(); });
    // The filter sees the grid's keys before the grid does; otherwise the table would use Enter
    // and letters for its own editing and search.
    ui.DBGrid1->installEventFilter(this);
}

void TfPopisChovu::firstShow() {
    if (!prepared_)
        FormShow();
}

void TfPopisChovu::FormShow() {
    prepared_ = true;
    picked_.reset();
    ui.OKbtn->setVisible(PickMode);
    locate_.clear();
    ui.LocateT->clear();
    // setChecked does not emit clicked, so CheckBox1Click does not run and the list is read once,
    // by reopen() below. The box must be set first because reopen() takes the filter from it.
    ui.CheckBox1->setChecked(true);
    reopen();
    ui.DBGrid1->setFocus();
}

int TfPopisChovu::currentRow() const {
    // Gives -1 when nothing is current, so callers check the range before they index animals_.
    return ui.DBGrid1->currentIndex().row();
}

void TfPopisChovu::setCurrentRow(int row) {
    if (row >= 0 && row < animals_.size())
        ui.DBGrid1->setCurrentIndex(rows_->index(row, 0));
}

void TfPopisChovu::reopen(int locateId) {
    // A failing list leaves it empty.
    Rows rows =
        ReadHerdAnimalRows(session_, session_.CurrentPatient.Id, ui.CheckBox1->isChecked()).value_or(Rows());
    animals_.clear();
    // The animals are taken from the rows before these are moved into the model, and in the same
    // order, which keeps both indexed alike.
    for (const Row& row : rows)
        animals_.append(HerdAnimalOfRow(row));
    // Refilling moves the current row; the flag stops currentChanged from taking that for a move
    // by the user and clearing the search text.
    filling_ = true;
    rows_->setRows(std::move(rows));
    // Starts on the first row and moves to the animal locateId if it is in the list. An animal
    // that the filter now hides, or id 0, leaves the first row current.
    int current = animals_.isEmpty() ? -1 : 0;
    for (int row = 0; locateId > 0 && row < animals_.size(); ++row)
        if (animals_[row].id == locateId)
            current = row;
    if (current >= 0)
        ui.DBGrid1->setCurrentIndex(rows_->index(current, 0));
    filling_ = false;
    ui.TableStatusBar->showMessage(tr(" Počet záznamů: ") + QString::number(animals_.size()));
    const bool any = !animals_.isEmpty();
    ui.OKbtn->setEnabled(PickMode && any);
    ui.Obtn->setEnabled(any);
    ui.Zbtn->setEnabled(any);
    ui.VBtn->setEnabled(any);
}

void TfPopisChovu::CheckBox1Click() {
    const int row = currentRow();
    // The id is read while animals_ still holds the old list; row numbers may differ once the
    // filter has changed.
    reopen(row >= 0 && row < animals_.size() ? animals_[row].id : 0);
}

void TfPopisChovu::afterCard(int locateId) {
    // A new card closed without a save passes 0, and the list stays as it is without another read.
    if (locateId > 0)
        reopen(locateId);
}

void TfPopisChovu::NbtnClick() {
    TfZvireChovu card(session_, this);
    card.IsNew = true;
    card.FormShow();
    session_.ui.runModal(card);
    afterCard(card.savedId().value_or(0));
}

void TfPopisChovu::ObtnClick() {
    const int row = currentRow();
    if (row < 0 || row >= animals_.size())
        return;
    const int id = animals_[row].id;
    TfZvireChovu card(session_, this);
    card.IsNew = false;
    card.showAnimal(animals_[row]);
    session_.ui.runModal(card);
    // Read again on the animal even when the card was closed without a save.
    afterCard(card.savedId().value_or(id));
}

void TfPopisChovu::ZbtnClick() {
    const int row = currentRow();
    if (row < 0 || row >= animals_.size())
        return;
    if (session_.ui.ask(tr("Chcete záznam opravdu smazat?"), {Answer::Yes, Answer::No}) != Answer::Yes)
        return;
    // Chosen before the delete, while the neighbours are still known: the next animal, else the
    // previous one, else none. With ids 4, 7, 9, deleting 7 goes to 9, deleting 9 goes to 7, and a
    // sole animal gives 0.
    const int next = row + 1 < animals_.size() ? animals_[row + 1].id : (row > 0 ? animals_[row - 1].id : 0);
    if (DeleteHerdAnimal(session_, animals_[row].id))
        reopen(next);
}

void TfPopisChovu::VBtnClick() {
    if (animals_.isEmpty())
        return;
    if (session_.ui.ask(tr("Chcete smazat zvířata mimo stav z databáze?"), {Answer::Yes, Answer::No}) !=
        Answer::Yes)
        return;
    // No id is passed, as the current animal may be among those deleted; the list starts again on
    // its first row.
    if (DeleteRemovedHerdAnimals(session_, session_.CurrentPatient.Id))
        reopen();
}

void TfPopisChovu::SeznamBtnClick() {
    ExportHerdAnimals(session_, ui.CheckBox1->isChecked());
}

void TfPopisChovu::OKbtnClick() {
    const int row = currentRow();
    if (row < 0 || row >= animals_.size())
        return;
    picked_ = HerdAnimalPickText(animals_[row]);
    accept();
}

void TfPopisChovu::HelpBtnClick() {
    ShowHelp(session_, 53);
}

void TfPopisChovu::defaultAction() {
    // Enter and a double click both come here: they pick the animal in pick mode and open its card
    // otherwise.
    if (PickMode)
        OKbtnClick();
    else
        ObtnClick();
}

void TfPopisChovu::currentChanged() {
    // An empty search has nothing to check, and moves made by the search itself or by a refill are
    // skipped through filling_.
    if (filling_ || locate_.isEmpty())
        return;
    const int row = currentRow();
    // The search text lives only while the current animal matches it. With "12" typed, moving from
    // number 123 to 124 keeps it, and moving to 130 clears it.
    if (row < 0 || row >= animals_.size() ||
        !UpperCaseCzech(animals_[row].number).startsWith(UpperCaseCzech(locate_))) {
        locate_.clear();
        ui.LocateT->clear();
    }
}

bool TfPopisChovu::eventFilter(QObject* watched, QEvent* event) {
    if (watched == ui.DBGrid1 && event->type() == QEvent::KeyPress &&
        FormKeyPress(static_cast<QKeyEvent*>(event)))
        return true;
    return UiFormDialog::eventFilter(watched, event);
}

// Keys the buttons and the check box leave unused act as typed on the list.
void TfPopisChovu::keyPressEvent(QKeyEvent* event) {
    // Reached by keys pressed outside the grid, whose own keys come through eventFilter.
    if (!FormKeyPress(event))
        UiFormDialog::keyPressEvent(event);
}

// Returns true when the key was used. Printable characters build up the search text, and each
// change looks for the first animal whose number starts with it.
bool TfPopisChovu::FormKeyPress(QKeyEvent* event) {
    switch (event->key()) {
        case Qt::Key_Return:
        case Qt::Key_Enter:
            defaultAction();
            return true;
        case Qt::Key_Escape:
            reject();
            return true;
        case Qt::Key_Backspace:
            // On an empty text chop does nothing, so a surplus Backspace is harmless.
            locate_.chop(1);
            break;
        default:
            // Arrow keys carry no text and Ctrl combinations give control characters; both are
            // left to the normal handling, so the grid can still be moved through.
            if (event->text().isEmpty() || !event->text().at(0).isPrint())
                return false;
            locate_ += event->text();
    }
    ui.LocateT->setText(locate_);
    const int row = FindHerdAnimal(animals_, locate_);
    // When no number matches, the current row stays and the typed text remains, so Backspace can
    // correct it.
    if (row >= 0) {
        filling_ = true;
        setCurrentRow(row);
        filling_ = false;
    }
    return true;
}

std::optional<QString> OpenHerdDescription(CommandContext& context, bool pick) {
    TfPopisChovu list(context.session, context.parent);
    list.PickMode = pick;
    list.FormShow();
    ShowCentredModal(context, list);
    // The empty text tells a list that was merely viewed from a pick that was cancelled, which
    // returns nothing.
    if (!pick)
        return QString();
    return list.picked();
}

std::optional<QString> PickHerdAnimalText(Session& session, QWidget* parent) {
    TfPopisChovu list(session, parent);
    list.PickMode = true;
    list.FormShow();
    session.ui.runModal(list);
    return list.picked();
}

KARMO_REGISTER_WINDOWS(Subsystem::Clients, [](SubsystemWindows& w) {
    w.add<clients::HerdDescriptionRequest, QString>(
        clients::HerdDescription, [](CommandContext& c, const clients::HerdDescriptionRequest& r) {
            return OpenHerdDescription(c, r.pick);
        });
});

}  // namespace karmo
