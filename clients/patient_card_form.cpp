/*
 * Runs the patient card dialog: the stored values of one animal or herd go into the widgets, the
 * edits come back out of them, and five grids beside them list the patient's history.
 * OpenPatientCard sets the order: fill() reads the patient, FormShow() prepares lists, rights and
 * grids from what fill() left, then the dialog runs modally. The values read last stay in loaded_,
 * and a save hands them over together with input(), so that only real differences are written.
 * Deleting a treatment and converting a herd take effect at once, not at the save. The caller
 * learns through changed_ whether the patient was saved or converted.
 */
#include "clients/patient_card_form.h"

#include <QColor>
#include <QDateTime>
#include <QEvent>
#include <QHeaderView>
#include <QTableView>

#include "clients/animal_field_picks.h"
#include "clients/breeds_form.h"
#include "clients/card_index_panel.h"
#include "clients/herd_animals_form.h"
#include "clients/postcodes_form.h"
#include "clients/rfid_button.h"
#include "clinical/windows.h"
#include "core/base/help.h"
#include "core/base/interaction.h"
#include "core/base/session.h"
#include "core/db/database.h"
#include "core/dialogs/calendar_dialog.h"
#include "core/dialogs/date_time_edits.h"
#include "core/grid/rows_model.h"
#include "core/lab_results/lab_results.h"
#include "core/plugin/openers.h"
#include "core/routines/routines.h"
#include "core/users/rights_check.h"
#include "lab/windows.h"

namespace karmo {

namespace {

// A missing date gives an empty cell, because an invalid QDateTime formats to an empty string.
QString pcfDateTime(const QSqlRecord& row) {
    return row.value(QStringLiteral("datum")).toDateTime().toString(QStringLiteral("dd.MM.yyyy hh:mm"));
}

// Drops any time part; a null or unreadable value becomes an invalid QDate and so an empty text.
QString pcfDate(const QVariant& value) {
    return value.toDate().toString(QStringLiteral("dd.MM.yyyy"));
}

// Pass a string literal as `field`: QLatin1String only points at the characters and does not copy
// them.
GridColumn pcfColumn(const char* field, const QString& title,
                     std::function<QString(const QSqlRecord&)> text = {}) {
    return {QLatin1String(field), title, 0, Qt::AlignLeft, std::move(text)};
}

// The cases show their type in red.
class PcfCasesModel : public RowsModel {
  public:
    using RowsModel::RowsModel;
    // Column 2 is "typ" purely by its position in the column list the constructor gives cases_.
    // Moving or inserting a column there means changing this number too, or the red lands on
    // another column.
    QVariant data(const QModelIndex& index, int role) const override {
        if (role == Qt::ForegroundRole && index.isValid() && index.column() == 2)
            return QColor(Qt::red);
        return RowsModel::data(index, role);
    }
};

// Shows `rows` in the grid with the first row current.
void pcfShow(QTableView* grid, RowsModel* model, Rows rows) {
    // The rows go in before the current cell is set, as the index must belong to the new rows.
    // With an empty result no cell is made current, and the readers of the current row have to
    // cope with that.
    model->setRows(std::move(rows));
    if (model->rowCount() > 0)
        grid->setCurrentIndex(model->index(0, 0));
}

}  // namespace

// Wires the widgets and gives the grids their models, but reads no patient; the rows arrive later
// through FormShow().
TfKartaPac::TfKartaPac(CommandContext& context, QWidget* parent)
    : UiFormDialog(parent), context_(context), session_(context.session) {
    setObjectName(QStringLiteral("fKartaPac"));
    setCancelButton(ui.Storno);
    // Unlike the new patient card, Enter saves nothing here.
    setEnterKey(EnterKey::Ignored);
    // The birth, passport and chipping dates share one set-up and are checked when the field is
    // left. input() accordingly reads these three through MaskedEditText instead of text().
    for (QLineEdit* date : {ui.Edit5, ui.Datum, ui.Datum1}) {
        ConfigureDateEdit(date);
        AttachExitValidation(date, session_.ui, &ValidateDateText);
    }
    // Only the chipping and passport dates have step buttons; the birth date in Edit5 is typed.
    AttachDateSteps(ui.Datum, ui.SpinButton4Up, ui.SpinButton4Down, session_.clock);
    AttachDateSteps(ui.Datum1, ui.SpinButton1Up, ui.SpinButton1Down, session_.clock);
    // `pressed` comes before the button is released, so the date field already has the focus while
    // the button is held down.
    connect(ui.SpinButton4Up, &QAbstractButton::pressed, ui.Datum, [this] { ui.Datum->setFocus(); });
    connect(ui.SpinButton4Down, &QAbstractButton::pressed, ui.Datum, [this] { ui.Datum->setFocus(); });
    connect(ui.SpinButton1Up, &QAbstractButton::pressed, ui.Datum1, [this] { ui.Datum1->setFocus(); });
    connect(ui.SpinButton1Down, &QAbstractButton::pressed, ui.Datum1, [this] { ui.Datum1->setFocus(); });
    // The sex may be typed, as long as the column takes it.
    ui.ComboBox2->setEditable(true);
    ui.ComboBox2->lineEdit()->setMaxLength(14);

    // Both buttons run the same save, so a change to UlozitClick holds for each of them.
    connect(ui.Ulozit, &QPushButton::clicked, this, &TfKartaPac::UlozitClick);
    connect(ui.Button2, &QPushButton::clicked, this, &TfKartaPac::UlozitClick);
    connect(ui.Storno, &QPushButton::clicked, this, &TfKartaPac::StornoBtnClick);
    connect(ui.HelpBtn, &QPushButton::clicked, this, &TfKartaPac::HelpBtnClick);
    connect(ui.XVakcinaBtn, &QPushButton::clicked, this, &TfKartaPac::XVakcinaBtnClick);
    connect(ui.XCervyBtn, &QPushButton::clicked, this, &TfKartaPac::XCervyBtnClick);
    connect(ui.EXvakcinaBtn, &QPushButton::clicked, this, &TfKartaPac::EXvakcinaBtnClick);
    connect(ui.ExCervyBtn, &QPushButton::clicked, this, &TfKartaPac::ExCervyBtnClick);
    connect(ui.ObrazkyGrid, &QAbstractItemView::doubleClicked, this, &TfKartaPac::ObrazkyGridDblClick);
    connect(ui.LaboratorGrid, &QAbstractItemView::doubleClicked, this, &TfKartaPac::LaboratorGridDblClick);
    // The position in this list is the number StatVysledekBtnClick switches on, so the order of
    // the buttons decides which output each one produces.
    const QList<QPushButton*> statistics{ui.StatVysledek0Btn, ui.StatVysledek1Btn, ui.StatVysledek2Btn,
                                         ui.StatVysledek3Btn};
    for (int i = 0; i < statistics.size(); ++i)
        connect(statistics[i], &QPushButton::clicked, this, [this, i] { StatVysledekBtnClick(i); });
    connect(ui.RTGBtn, &QPushButton::clicked, this, &TfKartaPac::RTGBtnClick);
    connect(ui.SpeedButton1, &QToolButton::clicked, this, &TfKartaPac::SpeedButton1Click);
    connect(ui.SpeedButton2, &QToolButton::clicked, this, &TfKartaPac::SpeedButton2Click);
    connect(ui.NeChovBtn, &QPushButton::clicked, this, &TfKartaPac::NeChovBtnClick);
    connect(ui.ChovBtn, &QPushButton::clicked, this, &TfKartaPac::ChovBtnClick);
    connect(ui.PlemenaBtn, &QToolButton::clicked, this, &TfKartaPac::PlemenaBtnClick);
    connect(ui.KatastrBtn, &QToolButton::clicked, this, &TfKartaPac::KatastrBtnClick);
    connect(ui.PSCBtn, &QToolButton::clicked, this, &TfKartaPac::PSCBtnClick);
    connect(ui.KalendarBtn, &QToolButton::clicked, this, &TfKartaPac::KalendarBtnClick);
    // A chip that was read only fills the field; it reaches the database with the next save, like
    // a typed one.
    connect(ui.RFIDBtn, &RfidButton::chipRead, ui.Edit2, &QLineEdit::setText);
    // The note is a multi-line edit, which has no signal for the end of editing, so eventFilter()
    // watches for the loss of focus instead.
    ui.Memo1->installEventFilter(this);

    const auto stretched = [](QTableView* grid, RowsModel* model) {
        ShowRows(grid, model);
        grid->horizontalHeader()->setStretchLastSection(true);
    };
    // The returned function keeps only a view of the field name, so the name must be a literal.
    // The column functions below copy this helper through [=], which lets them run after the
    // constructor has returned.
    const auto dateOf = [](const char* field) {
        return [name = QLatin1String(field)](const QSqlRecord& r) { return pcfDate(r.value(name)); };
    };
    vaccinations_ = new RowsModel(
        [=] {
            return QList<GridColumn>{pcfColumn("datum", tr("Datum "), pcfDateTime),
                                     pcfColumn("popis", tr("Popis ")),
                                     pcfColumn("exp", tr("Expirace"), dateOf("exp"))};
        },
        this);
    stretched(ui.OckovaniGrid, vaccinations_);
    dewormings_ = new RowsModel(
        [=] {
            return QList<GridColumn>{pcfColumn("datum", tr("Datum "), pcfDateTime),
                                     pcfColumn("popis", tr("Popis "))};
        },
        this);
    stretched(ui.OdcerveniGrid, dewormings_);
    cases_ = new PcfCasesModel(
        [=] {
            return QList<GridColumn>{pcfColumn("nazev", tr("Název")), pcfColumn("ident", tr("Ident.")),
                                     pcfColumn("typ", tr("Typ")),
                                     pcfColumn("otevreno", tr("Otevřeno"), dateOf("otevreno")),
                                     pcfColumn("uzavreno", tr("Uzavřeno"), [](const QSqlRecord& r) {
                                         // Shown as the query delivers it, without the date format
                                         // that the opening date gets.
                                         return r.value(QStringLiteral("uzavreno")).toString();
                                     })};
        },
        this);
    stretched(ui.PripadyGrid, cases_);
    results_ = new RowsModel(
        [=] {
            return QList<GridColumn>{pcfColumn("datum", tr("Datum "), pcfDateTime),
                                     pcfColumn("nazev", tr("Název"))};
        },
        this);
    stretched(ui.LaboratorGrid, results_);
    images_ = new RowsModel(
        [=] {
            return QList<GridColumn>{pcfColumn("datum", tr("Datum "), pcfDateTime),
                                     pcfColumn("typ", tr("typ"),
                                               [](const QSqlRecord& r) {
                                                   // toInt() would turn a null into 0, the same as a
                                                   // stored 0; passing -1 keeps the two apart.
                                                   const QVariant kind = r.value(QStringLiteral("typ"));
                                                   return ImageKindName(kind.isNull() ? -1 : kind.toInt());
                                               }),
                                     pcfColumn("nazev", tr("Popis obrázku")),
                                     pcfColumn("soubor", tr("Soubor "))};
        },
        this);
    stretched(ui.ObrazkyGrid, images_);
    // Connected after the grid has its model: setting a model gives the view a new selection
    // model, and a connection made to an earlier one would no longer report the row changes.
    connect(ui.LaboratorGrid->selectionModel(), &QItemSelectionModel::currentChanged, this,
            [this] { showResultText(); });
}

void TfKartaPac::setRfidPort(const RfidButtonPort& port) {
    ui.RFIDBtn->setReader(session_, port);
}

// Nothing in the form changes until the read has succeeded, so on false the card still holds what
// it had before. The owner's name comes from the session's current owner and is not looked up by
// `ownerId`. Must run before FormShow(), which needs the patient's id and the species text.
bool TfKartaPac::fill(int ownerId, int patientId) {
    const auto data = LoadPatientCard(session_, ownerId, patientId);
    if (!data)
        return false;
    ownerId_ = ownerId;
    patientId_ = patientId;
    // The baseline of the next save. It has to be the very data shown, or fields the user never
    // touched would count as edited.
    loaded_ = *data;
    HerdId = data->herdId;
    ui.Edit1->setText(session_.CurrentOwner.Surname + u' ' + session_.CurrentOwner.FirstName);
    showData(*data);
    return true;
}

// When OpenPatientCard has already called FormShow(), prepared_ is set and nothing happens here,
// which spares a second reading of the lists and histories.
void TfKartaPac::firstShow() {
    if (!prepared_)
        FormShow();
}

// The event is passed on in every case, so the note field still does its own work on losing the
// focus.
bool TfKartaPac::eventFilter(QObject* watched, QEvent* event) {
    if (watched == ui.Memo1 && event->type() == QEvent::FocusOut)
        Memo1Exit();
    return UiFormDialog::eventFilter(watched, event);
}

void TfKartaPac::FormShow() {
    // The animal and its histories are read in one snapshot.
    const Database::ReadScope reads(session_.db);
    prepared_ = true;
    changed_ = false;
    setWindowTitle(tr("Karta pacienta"));
    ui.RFIDBtn->setEnabled(true);
    // Both conditions must hold: the read-only account gets no editing buttons whatever its rights
    // say.
    const bool write = !session_.ReadOnlyUser && RightsGrant(session_.CurrentUser.Rights, 0);
    for (QAbstractButton* button :
         std::initializer_list<QAbstractButton*>{ui.Ulozit, ui.Button2, ui.NeChovBtn, ui.SpeedButton1,
                                                 ui.SpeedButton2, ui.XVakcinaBtn, ui.XCervyBtn})
        button->setEnabled(write);
    // The external records and the registrations open windows of other subsystems.
    ui.EXvakcinaBtn->setEnabled(write && context_.windows.has(clinical::ExternalTreatment));
    ui.ExCervyBtn->setEnabled(write && context_.windows.has(clinical::ExternalTreatment));
    // The loop above has already set these two by the write right alone; this narrows it, so that
    // they stay off when no window can answer them.
    ui.SpeedButton1->setEnabled(write && context_.windows.has(lab::PassportRegistration));
    ui.SpeedButton2->setEnabled(write && context_.windows.has(lab::RfidRegistration));
    // The X-ray list does not depend on the write right, only on its window being there.
    ui.RTGBtn->setEnabled(context_.windows.has(clinical::XRayList));

    // The species and sex lists, keeping what the patient has.
    const QString species = ui.ComboBox1->currentText();
    const QString sex = ui.ComboBox2->currentText();
    ui.ComboBox1->clear();
    ui.ComboBox2->clear();
    ui.ComboBox1->addItems(SpeciesNames(session_));
    ui.ComboBox2->addItems(SexNames(session_));
    // Clearing an editable box also drops its text, and the first item added to an empty box
    // becomes the current one. The texts saved above therefore go back last; otherwise each
    // patient would show the first species and sex of the lists.
    ui.ComboBox1->setEditText(species);
    ui.ComboBox2->setEditText(sex);

    openHistory();
    ui.EditS7->setText(ui.Edit2->text());
    // The choice between herd and animal follows the species text saved before the lists were
    // refilled, not HerdId.
    const bool herd = IsHerdSpecies(species);
    showHerdPanel(herd);
    if (!herd) {
        // In admission mode these fields are hidden but not emptied. input() still reads them, so
        // their loaded values come back and a save does not blank them.
        const bool admission = session_.Settings.AdmissionMode;
        for (QWidget* w : std::initializer_list<QWidget*>{
                 ui.Label9,  ui.Edit9,   ui.Label4,      ui.Edit4,        ui.Label10,     ui.Edit10,
                 ui.LabelD1, ui.Datum1,  ui.SpinButton1, ui.Label12,      ui.Edit12,      ui.Label13,
                 ui.Edit13,  ui.Label15, ui.Edit15,      ui.Pojisten,     ui.Label20,     ui.Edit20,
                 ui.LabelD,  ui.Datum,   ui.SpinButton4, ui.KalendarBtn,  ui.Label6,      ui.Edit6,
                 ui.Label14, ui.Edit14,  ui.RFIDBtn,     ui.SpeedButton1, ui.SpeedButton2})
            w->setVisible(!admission);
        // One field serves both numbers; the setting changes its caption here.
        ui.Label15->setText(session_.Settings.EarNumberMode ? tr("Ušní číslo") : tr("Život. číslo"));
        ui.ComboBox1->setFocus();
    } else {
        ui.EditS1->setFocus();
    }
    setWindowTitle(tr("Karta pacienta - registrační číslo: ") + QString::number(patientId_));
    ui.LIdent->setText(QString::number(patientId_));
}

// Shows either the herd's panel or the animal's, never both. A herd's species is locked, so within
// the card only NeChovBtn, visible for herds alone, turns it into a single animal.
void TfKartaPac::showHerdPanel(bool herd) {
    ui.Panel1->setVisible(herd);
    ui.Panel2->setVisible(!herd);
    ui.NeChovBtn->setVisible(herd);
    ui.ComboBox1->setEnabled(!herd);
    // A single animal does not become a herd here.
    if (!herd) {
        // findText() looks for the whole text by default, so only the item "chov" matches; "domácí
        // chov", the species of a converted herd, stays in the list.
        const int item = ui.ComboBox1->findText(QStringLiteral("chov"));
        if (item >= 0) {
            // Removing the current item would replace the text in the box, so the text is kept and
            // put back.
            const QString text = ui.ComboBox1->currentText();
            ui.ComboBox1->removeItem(item);
            ui.ComboBox1->setEditText(text);
        }
    }
}

// The counterpart of input(): each value shown here is read back there from the same widget. A new
// field needs a line in both. Left out of input(), it would come back with its default, differ
// from loaded_ and look like an edit.
void TfKartaPac::showData(const PatientCardData& d) {
    // Sets the text instead of picking an item, so a stored species missing from the list is still
    // shown.
    ui.ComboBox1->setEditText(d.species);
    ui.ComboBox2->setEditText(d.sex);
    ui.Edit20->setValue(d.distance);
    ui.Edit8->setText(d.warning);
    ui.Edit3->setText(d.breed);
    ui.Edit9->setText(d.colour);
    ui.Edit4->setText(d.name);
    ui.Edit10->setText(d.passport);
    ui.Datum1->setText(d.passportDate);
    ui.Edit11->setText(d.location);
    ui.Edit12->setText(d.studBook);
    ui.Edit13->setText(d.studBookEntry);
    ui.Edit15->setText(d.lifeNumber);
    ui.Pojisten->setChecked(d.insured);
    ui.dead->setChecked(d.dead);
    ui.Edit5->setText(d.birthDate);
    ui.Edit2->setText(d.chip);
    ui.Datum->setText(d.chipDate);
    ui.Edit6->setText(d.rabiesTag);
    ui.Edit7->setText(d.tattoo);
    ui.Edit14->setText(d.station);
    ui.EditS1->setText(d.farm);
    ui.EditS7->setText(d.registration);
    ui.EditS6->setText(d.region);
    ui.EditS2->setText(d.stableCode);
    ui.EditS3->setText(d.stableName);
    ui.EditS8->setText(d.postcode);
    ui.EditS4->setText(d.cadastralCode);
    ui.EditS5->setText(d.cadastralName);
    // Kinds and counts belong together by index: EditD1 and EditN1 show element 0, EditD4 and
    // EditN4 element 3.
    const std::array<QLineEdit*, 4> kinds{ui.EditD1, ui.EditD2, ui.EditD3, ui.EditD4};
    const std::array<QSpinBox*, 4> counts{ui.EditN1, ui.EditN2, ui.EditN3, ui.EditN4};
    for (int i = 0; i < 4; ++i) {
        kinds[i]->setText(d.kinds[i]);
        counts[i]->setValue(d.counts[i]);
    }
    // Filling the note moves no focus, so Memo1Exit() does not run and the warning stays as
    // stored.
    ui.Memo1->setPlainText(d.note);
}

// Builds the data afresh from the widgets, without checking it; the checks belong to
// SavePatientCard. The owner's and the herd record's ids have no widget and come from the members.
PatientCardData TfKartaPac::input() const {
    PatientCardData d;
    d.ownerIdText = QString::number(ownerId_);
    d.herdId = HerdId;
    d.species = ui.ComboBox1->currentText();
    d.distance = ui.Edit20->value();
    d.warning = ui.Edit8->text();
    d.breed = ui.Edit3->text();
    d.colour = ui.Edit9->text();
    d.name = ui.Edit4->text();
    d.sex = ui.ComboBox2->currentText().left(12);
    d.passport = ui.Edit10->text();
    d.passportDate = MaskedEditText(ui.Datum1);
    d.location = ui.Edit11->text();
    d.studBook = ui.Edit12->text();
    d.studBookEntry = ui.Edit13->text();
    d.lifeNumber = ui.Edit15->text();
    d.insured = ui.Pojisten->isChecked();
    d.dead = ui.dead->isChecked();
    d.birthDate = MaskedEditText(ui.Edit5);
    d.chip = ui.Edit2->text();
    d.chipDate = MaskedEditText(ui.Datum);
    d.rabiesTag = ui.Edit6->text();
    d.tattoo = ui.Edit7->text();
    d.station = ui.Edit14->text();
    d.farm = ui.EditS1->text();
    d.registration = ui.EditS7->text();
    d.region = ui.EditS6->text();
    d.stableCode = ui.EditS2->text();
    d.stableName = ui.EditS3->text();
    d.postcode = ui.EditS8->text();
    d.cadastralCode = ui.EditS4->text();
    d.cadastralName = ui.EditS5->text();
    d.kinds = {ui.EditD1->text(), ui.EditD2->text(), ui.EditD3->text(), ui.EditD4->text()};
    d.counts = {ui.EditN1->value(), ui.EditN2->value(), ui.EditN3->value(), ui.EditN4->value()};
    d.note = ui.Memo1->toPlainText();
    return d;
}

// ---- History -------------------------------------------------------------------------------------

void TfKartaPac::openHistory() {
    // Each grid has its own method, so a deletion or an external record can refresh one without
    // reading the rest.
    openVaccinations();
    openDewormings();
    openCases();
    openResults();
    openImages();
}

// Reading again makes the first row current, so the earlier selection is lost; as the newest come
// first, that is the latest vaccination.
void TfKartaPac::openVaccinations() {
    pcfShow(ui.OckovaniGrid, vaccinations_,
            ReadPatientHistory(session_, PatientHistory::Vaccinations, patientId_));
}

void TfKartaPac::openDewormings() {
    pcfShow(ui.OdcerveniGrid, dewormings_,
            ReadPatientHistory(session_, PatientHistory::Dewormings, patientId_));
}

// Open cases sort first, so the row made current is an open case whenever the patient has one.
void TfKartaPac::openCases() {
    pcfShow(ui.PripadyGrid, cases_, ReadPatientHistory(session_, PatientHistory::Cases, patientId_));
}

void TfKartaPac::openResults() {
    pcfShow(ui.LaboratorGrid, results_, ReadPatientHistory(session_, PatientHistory::Results, patientId_));
    // The result's text and the statistics need a result.
    const bool any = results_->rowCount() > 0;
    for (QWidget* w : std::initializer_list<QWidget*>{ui.DBMemo1, ui.StatVysledek0Btn, ui.StatVysledek1Btn,
                                                      ui.StatVysledek2Btn, ui.StatVysledek3Btn})
        w->setEnabled(any);
    // With no results pcfShow() sets no current cell, so the row-change signal cannot be counted
    // on; this call then blanks the text.
    showResultText();
}

void TfKartaPac::openImages() {
    pcfShow(ui.ObrazkyGrid, images_, ReadPatientHistory(session_, PatientHistory::Images, patientId_));
}

// The cast is unchecked: pass only grids whose model is a RowsModel. Without a current cell the
// row asked for is -1, so callers that act on the record test isEmpty() first.
QSqlRecord TfKartaPac::currentRow(const QTableView* grid) {
    const auto* model = static_cast<const RowsModel*>(grid->model());
    return model->row(grid->currentIndex().row());
}

// A record without the field yields a null value, which becomes an empty text, so no check for a
// missing row is needed.
void TfKartaPac::showResultText() {
    ui.DBMemo1->setPlainText(currentRow(ui.LaboratorGrid).value(QStringLiteral("text")).toString());
}

// Gives 0 when no row is current, and the delete commands pass that 0 on as it is.
int TfKartaPac::selectedId(const QTableView* grid) {
    return currentRow(grid).value(QStringLiteral("id")).toInt();
}

// ---- Commands ------------------------------------------------------------------------------------

void TfKartaPac::UlozitClick() {
    PatientCardData d = input();
    PatientCardFocus focus = PatientCardFocus::None;
    // `d` is the form's own copy, and the save may change it: "Pes" typed as the species comes
    // back as "pes". That is why species and breed are written back below, whether or not the save
    // went through.
    const bool saved = SavePatientCard(session_, patientId_, loaded_, d, &focus);
    ui.ComboBox1->setEditText(d.species);
    ui.Edit3->setText(d.breed);
    switch (focus) {
        case PatientCardFocus::Species:
            ui.ComboBox1->setFocus();
            break;
        case PatientCardFocus::BirthDate:
            ui.Edit5->setFocus();
            break;
        case PatientCardFocus::PassportDate:
            ui.Datum1->setFocus();
            break;
        case PatientCardFocus::ChipDate:
            ui.Datum->setFocus();
            break;
        case PatientCardFocus::None:
            break;
    }
    // A refused save leaves the card open with all edits in place. changed_ is set before the
    // dialog closes, as OpenPatientCard reads it afterwards.
    if (saved) {
        changed_ = true;
        accept();
    }
}

// Leaves changed_ alone: if a herd was converted before the cancel, the caller must still hear of
// it.
void TfKartaPac::StornoBtnClick() {
    reject();
}

// Reads the grid again only when a record is really gone; a refusal or a "no" keeps the user's row
// selected.
void TfKartaPac::XVakcinaBtnClick() {
    if (DeleteTreatmentRecord(session_, TreatmentRecord::Vaccination, selectedId(ui.OckovaniGrid)))
        openVaccinations();
}

void TfKartaPac::XCervyBtnClick() {
    if (DeleteTreatmentRecord(session_, TreatmentRecord::Deworming, selectedId(ui.OdcerveniGrid)))
        openDewormings();
}

void TfKartaPac::EXvakcinaBtnClick() {
    if (session_.ReadOnlyUser)
        return;
    context_.windows.open(clinical::ExternalTreatment, context_,
                          {patientId_, clinical::ExternalTreatmentKind::Vaccination});
    // The window's result is not looked at; the grid is read again even if nothing was added
    // there.
    openVaccinations();
    ui.OckovaniGrid->setFocus();
}

void TfKartaPac::ExCervyBtnClick() {
    if (session_.ReadOnlyUser)
        return;
    context_.windows.open(clinical::ExternalTreatment, context_,
                          {patientId_, clinical::ExternalTreatmentKind::Deworming});
    openDewormings();
    ui.OdcerveniGrid->setFocus();
}

void TfKartaPac::ObrazkyGridDblClick() {
    const QSqlRecord row = currentRow(ui.ObrazkyGrid);
    // Covers a double click with no current row as well as a record without an id.
    if (row.isEmpty() || row.value(QStringLiteral("id")).toInt() == 0)
        return;
    // The window returns the id of the record it saved, or nothing, in which case the grid is left
    // as it is.
    const auto saved = context_.windows.open(clinical::ImageRecord, context_, ImageRecordOfRow(row));
    if (!saved)
        return;
    openImages();
    // Reading again made the first row current, so the saved image is looked up by its id. If 17
    // was saved and the grid now lists 21, 17, 9, the loop ends with row 1 current; if the id is
    // no longer listed, the first row stays.
    for (int i = 0; i < images_->rowCount(); ++i) {
        if (images_->row(i).value(QStringLiteral("id")).toInt() == *saved)
            ui.ObrazkyGrid->setCurrentIndex(images_->index(i, 0));
    }
}

void TfKartaPac::LaboratorGridDblClick() {
    const QSqlRecord row = currentRow(ui.LaboratorGrid);
    if (!row.isEmpty())
        session_.ui.message(Severity::Information, row.value(QStringLiteral("text")).toString());
}

// `which` is the button's position in the constructor's list: 0 the history, 1 the trend table, 2
// the same with units, 3 the XLS export through `default`. The outputs receive the patient and the
// name of the selected result, not its id.
void TfKartaPac::StatVysledekBtnClick(int which) {
    const QSqlRecord row = currentRow(ui.LaboratorGrid);
    if (row.isEmpty())
        return;
    const QString name = row.value(QStringLiteral("nazev")).toString();
    switch (which) {
        case 0:
            WriteResultHistory(session_, patientId_, 0, name);
            break;
        case 1:
            WriteResultTrendTable(session_, patientId_, 0, name);
            break;
        case 2:
            WriteResultTrendTableWithUnits(session_, patientId_, 0, name);
            break;
        default:
            ExportResultTrendToXls(session_, patientId_, 0, name);
            break;
    }
    ui.LaboratorGrid->setFocus();
}

void TfKartaPac::RTGBtnClick() {
    context_.windows.open(clinical::XRayList, context_, {patientId_, 0});
}

void TfKartaPac::SpeedButton1Click() {
    // input() hands over what the fields show now, so edits not yet saved go into the request too.
    if (!session_.ReadOnlyUser)
        context_.windows.open(lab::PassportRegistration, context_, PassportRegistrationOf(input()));
}

void TfKartaPac::SpeedButton2Click() {
    if (!session_.ReadOnlyUser)
        context_.windows.open(lab::RfidRegistration, context_, RfidRegistrationOf(input()));
}

void TfKartaPac::NeChovBtnClick() {
    if (!ConvertHerdToSingleAnimal(session_, patientId_))
        return;
    // The conversion is already stored, so the caller is told of a change even if the card is
    // cancelled afterwards.
    changed_ = true;
    HerdId = 0;
    if (const auto data = LoadPatientCard(session_, ownerId_, patientId_)) {
        // The baseline must follow the conversion: compared with the old herd values, the next
        // save would take the differences it made for edits by the user.
        loaded_ = *data;
        showData(*data);
    }
    // Comes after showData(), because dropping "chov" from the list has to preserve the species
    // text just shown.
    showHerdPanel(false);
    ui.Datum1->clear();
    ui.ComboBox1->setFocus();
}

void TfKartaPac::ChovBtnClick() {
    OpenHerdDescription(context_, false);
}

void TfKartaPac::PlemenaBtnClick() {
    // The species currently in the box goes to the picker, saved or not. Without a choice the
    // breed stays as it is.
    if (const auto breed = PickBreed(session_, this, ui.ComboBox1->currentText()))
        ui.Edit3->setText(*breed);
}

void TfKartaPac::KatastrBtnClick() {
    // Code, name and region are replaced together, so they describe one and the same area; a
    // cancelled pick leaves all three.
    if (const auto area = PickCadastralArea(session_, this, ui.EditS4->text(), ui.EditS5->text())) {
        ui.EditS4->setText(area->code);
        ui.EditS5->setText(area->name);
        ui.EditS6->setText(area->region);
    }
    ui.EditS5->setFocus();
}

void TfKartaPac::PSCBtnClick() {
    if (const auto postcode = PickPostcode(session_, this)) {
        ui.EditS8->setText(postcode->postcode);
        ui.EditS3->setText(postcode->place);
    }
}

// Runs each time the note loses the focus, even if its text did not change, so a warning typed by
// hand in Edit8 lasts only until then.
void TfKartaPac::Memo1Exit() {
    ui.Edit8->setText(FirstNoteLine(ui.Memo1->toPlainText()));
}

void TfKartaPac::KalendarBtnClick() {
    ui.Datum->setFocus();
    const QString day = PickCalendarDay(session_, this);
    // An empty day means none was picked, and the date already in the field is kept.
    if (!day.isEmpty())
        ui.Datum->setText(day);
}

void TfKartaPac::HelpBtnClick() {
    ShowHelp(session_, 52);
}

// Three outcomes: nullopt when the patient could not be read and no card appeared, false when it
// closed without a change, true after a save or a herd conversion.
std::optional<bool> OpenPatientCard(CommandContext& context, const clients::PatientCardRequest& request) {
    TfKartaPac card(context, context.parent);
    if (!card.fill(request.ownerId, request.patientId))
        return std::nullopt;
    // Without a card index panel under the parent window the chip button is given no reader; the
    // rest of the card works the same.
    CardIndexPanel* panel = context.parent ? context.parent->findChild<CardIndexPanel*>() : nullptr;
    if (panel)
        card.setRfidPort(PortOf(panel->rfidReader()));
    // Called before the dialog appears, so it opens with lists, rights and histories in place. It
    // also resets changed_, so it must not run again once the user has begun to edit.
    card.FormShow();
    ShowCentredModal(context, card);
    // The dialog's own accept or reject would not do here, as a cancelled card may still have
    // converted a herd.
    return card.changed();
}

}  // namespace karmo
