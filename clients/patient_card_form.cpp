#include "clients/patient_card_form.h"

#include <QDateTime>
#include <QEvent>
#include <QHeaderView>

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
#include "core/lab_results/lab_results.h"
#include "core/plugin/openers.h"
#include "core/routines/routines.h"
#include "core/users/rights_check.h"
#include "lab/windows.h"

namespace karmo {

namespace {

QString pcfDateTime(const QVariant& value) {
    return value.toDateTime().toString(QStringLiteral("dd.MM.yyyy hh:mm"));
}

QString pcfDate(const QVariant& value) {
    return value.toDate().toString(QStringLiteral("dd.MM.yyyy"));
}

void pcfSetColumns(QTableWidget* grid, const QStringList& titles) {
    grid->setColumnCount(int(titles.size()));
    grid->setHorizontalHeaderLabels(titles);
    grid->verticalHeader()->hide();
    grid->horizontalHeader()->setStretchLastSection(true);
}

void pcfSetRows(QTableWidget* grid, const QList<QStringList>& rows) {
    grid->setRowCount(int(rows.size()));
    for (int r = 0; r < rows.size(); ++r) {
        for (int c = 0; c < rows[r].size(); ++c)
            grid->setItem(r, c, new QTableWidgetItem(rows[r][c]));
    }
    if (!rows.isEmpty())
        grid->setCurrentCell(0, 0);
}

}  // namespace

TfKartaPac::TfKartaPac(CommandContext& context, QWidget* parent)
    : UiFormDialog(parent), context_(context), session_(context.session) {
    setObjectName(QStringLiteral("fKartaPac"));
    setCancelButton(ui.Storno);
    // Unlike the new patient card, Enter saves nothing here.
    setEnterKey(EnterKey::Ignored);
    for (QLineEdit* date : {ui.Edit5, ui.Datum, ui.Datum1}) {
        ConfigureDateEdit(date);
        AttachExitValidation(date, session_.ui, &ValidateDateText);
    }
    AttachDateSteps(ui.Datum, ui.SpinButton4Up, ui.SpinButton4Down, session_.clock);
    AttachDateSteps(ui.Datum1, ui.SpinButton1Up, ui.SpinButton1Down, session_.clock);
    connect(ui.SpinButton4Up, &QAbstractButton::pressed, ui.Datum, [this] { ui.Datum->setFocus(); });
    connect(ui.SpinButton4Down, &QAbstractButton::pressed, ui.Datum, [this] { ui.Datum->setFocus(); });
    connect(ui.SpinButton1Up, &QAbstractButton::pressed, ui.Datum1, [this] { ui.Datum1->setFocus(); });
    connect(ui.SpinButton1Down, &QAbstractButton::pressed, ui.Datum1, [this] { ui.Datum1->setFocus(); });
    // The sex may be typed, as long as the column takes it.
    ui.ComboBox2->setEditable(true);
    ui.ComboBox2->lineEdit()->setMaxLength(12);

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
    connect(ui.LaboratorGrid, &QTableWidget::currentCellChanged, this, [this] { showResultText(); });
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
    connect(ui.RFIDBtn, &RfidButton::chipRead, ui.Edit2, &QLineEdit::setText);
    ui.Memo1->installEventFilter(this);

    pcfSetColumns(ui.OckovaniGrid, {tr("Datum "), tr("Popis "), tr("Expirace")});
    pcfSetColumns(ui.OdcerveniGrid, {tr("Datum "), tr("Popis ")});
    pcfSetColumns(ui.PripadyGrid, {tr("Název"), tr("Ident."), tr("Typ"), tr("Otevřeno"), tr("Uzavřeno")});
    pcfSetColumns(ui.LaboratorGrid, {tr("Datum "), tr("Název")});
    pcfSetColumns(ui.ObrazkyGrid, {tr("Datum "), tr("typ"), tr("Popis obrázku"), tr("Soubor ")});
}

void TfKartaPac::setRfidPort(const RfidButtonPort& port) {
    ui.RFIDBtn->setReader(session_, port);
}

bool TfKartaPac::fill(int ownerId, int patientId) {
    const auto data = LoadPatientCard(session_, ownerId, patientId);
    if (!data)
        return false;
    ownerId_ = ownerId;
    patientId_ = patientId;
    loaded_ = *data;
    HerdId = data->herdId;
    ui.Edit1->setText(session_.CurrentOwner.Surname + u' ' + session_.CurrentOwner.FirstName);
    showData(*data);
    return true;
}

void TfKartaPac::firstShow() {
    if (!prepared_)
        FormShow();
}

bool TfKartaPac::eventFilter(QObject* watched, QEvent* event) {
    if (watched == ui.Memo1 && event->type() == QEvent::FocusOut)
        Memo1Exit();
    return UiFormDialog::eventFilter(watched, event);
}

void TfKartaPac::FormShow() {
    prepared_ = true;
    changed_ = false;
    setWindowTitle(tr("Karta pacienta"));
    ui.RFIDBtn->setEnabled(true);
    const bool write = !session_.ReadOnlyUser && RightsGrant(session_.CurrentUser.Rights, 0);
    for (QAbstractButton* button :
         std::initializer_list<QAbstractButton*>{ui.Ulozit, ui.Button2, ui.NeChovBtn, ui.SpeedButton1,
                                                 ui.SpeedButton2, ui.XVakcinaBtn, ui.XCervyBtn})
        button->setEnabled(write);
    // The external records and the registrations open windows of other subsystems.
    ui.EXvakcinaBtn->setEnabled(write && context_.windows.has(clinical::ExternalTreatment));
    ui.ExCervyBtn->setEnabled(write && context_.windows.has(clinical::ExternalTreatment));
    ui.SpeedButton1->setEnabled(write && context_.windows.has(lab::PassportRegistration));
    ui.SpeedButton2->setEnabled(write && context_.windows.has(lab::RfidRegistration));
    ui.RTGBtn->setEnabled(context_.windows.has(clinical::XRayList));

    // The species and sex lists, keeping what the patient has.
    const QString species = ui.ComboBox1->currentText();
    const QString sex = ui.ComboBox2->currentText();
    ui.ComboBox1->clear();
    ui.ComboBox2->clear();
    if (const auto rows = session_.db.select(Sql("SELECT druh FROM druh ORDER BY id")))
        for (const Row& row : *rows)
            ui.ComboBox1->addItem(row.value(QStringLiteral("druh")).toString());
    if (const auto rows = session_.db.select(Sql("SELECT sex FROM sex ORDER BY id")))
        for (const Row& row : *rows)
            ui.ComboBox2->addItem(row.value(QStringLiteral("sex")).toString());
    ui.ComboBox1->setEditText(species);
    ui.ComboBox2->setEditText(sex);

    openHistory();
    ui.EditS7->setText(ui.Edit2->text());
    const bool herd = IsHerdSpecies(species);
    showHerdPanel(herd);
    if (!herd) {
        const bool admission = session_.Settings.AdmissionMode;
        for (QWidget* w : std::initializer_list<QWidget*>{
                 ui.Label9,  ui.Edit9,   ui.Label4,      ui.Edit4,        ui.Label10,     ui.Edit10,
                 ui.LabelD1, ui.Datum1,  ui.SpinButton1, ui.Label12,      ui.Edit12,      ui.Label13,
                 ui.Edit13,  ui.Label15, ui.Edit15,      ui.Pojisten,     ui.Label20,     ui.Edit20,
                 ui.LabelD,  ui.Datum,   ui.SpinButton4, ui.KalendarBtn,  ui.Label6,      ui.Edit6,
                 ui.Label14, ui.Edit14,  ui.RFIDBtn,     ui.SpeedButton1, ui.SpeedButton2})
            w->setVisible(!admission);
        ui.Label15->setText(session_.Settings.EarNumberMode ? tr("Ušní číslo") : tr("Život. číslo"));
        ui.ComboBox1->setFocus();
    } else {
        ui.EditS1->setFocus();
    }
    setWindowTitle(tr("Karta pacienta - registrační číslo: ") + QString::number(patientId_));
    ui.LIdent->setText(QString::number(patientId_));
}

void TfKartaPac::showHerdPanel(bool herd) {
    ui.Panel1->setVisible(herd);
    ui.Panel2->setVisible(!herd);
    ui.NeChovBtn->setVisible(herd);
    ui.ComboBox1->setEnabled(!herd);
    // A single animal does not become a herd here.
    if (!herd) {
        const int item = ui.ComboBox1->findText(QStringLiteral("chov"));
        if (item >= 0) {
            const QString text = ui.ComboBox1->currentText();
            ui.ComboBox1->removeItem(item);
            ui.ComboBox1->setEditText(text);
        }
    }
}

void TfKartaPac::showData(const PatientCardData& d) {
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
    const std::array<QLineEdit*, 4> kinds{ui.EditD1, ui.EditD2, ui.EditD3, ui.EditD4};
    const std::array<QSpinBox*, 4> counts{ui.EditN1, ui.EditN2, ui.EditN3, ui.EditN4};
    for (int i = 0; i < 4; ++i) {
        kinds[i]->setText(d.kinds[i]);
        counts[i]->setValue(d.counts[i]);
    }
    ui.Memo1->setPlainText(d.note);
}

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
    openVaccinations();
    openDewormings();
    openCases();
    openResults();
    openImages();
}

void TfKartaPac::openVaccinations() {
    vaccinations_.clear();
    QList<QStringList> shown;
    if (const auto rows = session_.db.select(
            Sql("SELECT id, datum, popis, exp FROM ockovani WHERE pacient = :p ORDER BY datum DESC")
                .bind("p", patientId_))) {
        for (const Row& row : *rows) {
            vaccinations_.append(HistoryRow{row.value(QStringLiteral("id")).toInt(), {}});
            shown.append(QStringList{pcfDateTime(row.value(QStringLiteral("datum"))),
                                     row.value(QStringLiteral("popis")).toString(),
                                     pcfDate(row.value(QStringLiteral("exp")))});
        }
    }
    pcfSetRows(ui.OckovaniGrid, shown);
}

void TfKartaPac::openDewormings() {
    dewormings_.clear();
    QList<QStringList> shown;
    if (const auto rows = session_.db.select(
            Sql("SELECT id, datum, popis FROM odcerveni WHERE pacient = :p ORDER BY datum DESC")
                .bind("p", patientId_))) {
        for (const Row& row : *rows) {
            dewormings_.append(HistoryRow{row.value(QStringLiteral("id")).toInt(), {}});
            shown.append(QStringList{pcfDateTime(row.value(QStringLiteral("datum"))),
                                     row.value(QStringLiteral("popis")).toString()});
        }
    }
    pcfSetRows(ui.OdcerveniGrid, shown);
}

void TfKartaPac::openCases() {
    cases_.clear();
    QList<QStringList> shown;
    // Open cases first, the newest first.
    if (const auto rows = session_.db.select(
            Sql("SELECT id, nazev, ident, typ, otevreno, uzavreno FROM pripady WHERE pacient = :p "
                "ORDER BY zavreno, id DESC")
                .bind("p", patientId_))) {
        for (const Row& row : *rows) {
            cases_.append(HistoryRow{row.value(QStringLiteral("id")).toInt(), {}});
            shown.append(QStringList{
                row.value(QStringLiteral("nazev")).toString(), row.value(QStringLiteral("ident")).toString(),
                row.value(QStringLiteral("typ")).toString(), pcfDate(row.value(QStringLiteral("otevreno"))),
                row.value(QStringLiteral("uzavreno")).toString()});
        }
    }
    pcfSetRows(ui.PripadyGrid, shown);
    for (int r = 0; r < ui.PripadyGrid->rowCount(); ++r) {
        if (QTableWidgetItem* type = ui.PripadyGrid->item(r, 2))
            type->setForeground(Qt::red);
    }
}

void TfKartaPac::openResults() {
    results_.clear();
    QList<QStringList> shown;
    if (const auto rows = session_.db.select(
            Sql("SELECT id, datum, nazev, text FROM vysledky WHERE pacient = :p ORDER BY datum DESC")
                .bind("p", patientId_))) {
        for (const Row& row : *rows) {
            results_.append(HistoryRow{row.value(QStringLiteral("id")).toInt(),
                                       row.value(QStringLiteral("text")).toString()});
            shown.append(QStringList{pcfDateTime(row.value(QStringLiteral("datum"))),
                                     row.value(QStringLiteral("nazev")).toString()});
        }
    }
    pcfSetRows(ui.LaboratorGrid, shown);
    // The result's text and the statistics need a result.
    const bool any = !results_.isEmpty();
    for (QWidget* w : std::initializer_list<QWidget*>{ui.DBMemo1, ui.StatVysledek0Btn, ui.StatVysledek1Btn,
                                                      ui.StatVysledek2Btn, ui.StatVysledek3Btn})
        w->setEnabled(any);
    showResultText();
}

void TfKartaPac::openImages() {
    images_.clear();
    imageRecords_.clear();
    QList<QStringList> shown;
    if (const auto rows = session_.db.select(
            Sql("SELECT id, datum, typ, nazev, soubor FROM obrazky WHERE pacient = :p ORDER BY id DESC")
                .bind("p", patientId_))) {
        for (const Row& row : *rows) {
            const int id = row.value(QStringLiteral("id")).toInt();
            const QDateTime taken = row.value(QStringLiteral("datum")).toDateTime();
            images_.append(HistoryRow{id, {}});
            imageRecords_.append(
                {id, taken.toString(QStringLiteral("dd.MM.yyyy")), taken.toString(QStringLiteral("hh:mm")),
                 row.value(QStringLiteral("typ")).toInt(), row.value(QStringLiteral("nazev")).toString(),
                 row.value(QStringLiteral("soubor")).toString()});
            shown.append(QStringList{pcfDateTime(row.value(QStringLiteral("datum"))),
                                     ImageKindName(row.value(QStringLiteral("typ")).isNull()
                                                       ? -1
                                                       : row.value(QStringLiteral("typ")).toInt()),
                                     row.value(QStringLiteral("nazev")).toString(),
                                     row.value(QStringLiteral("soubor")).toString()});
        }
    }
    pcfSetRows(ui.ObrazkyGrid, shown);
}

void TfKartaPac::showResultText() {
    const int row = ui.LaboratorGrid->currentRow();
    ui.DBMemo1->setPlainText(row >= 0 && row < results_.size() ? results_[row].text : QString());
}

int TfKartaPac::selectedId(QTableWidget* grid, const QList<HistoryRow>& rows) const {
    const int row = grid->currentRow();
    return row >= 0 && row < rows.size() ? rows[row].id : 0;
}

// ---- Commands ------------------------------------------------------------------------------------

void TfKartaPac::UlozitClick() {
    PatientCardData d = input();
    PatientCardFocus focus = PatientCardFocus::None;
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
    if (saved) {
        changed_ = true;
        accept();
    }
}

void TfKartaPac::StornoBtnClick() {
    reject();
}

void TfKartaPac::XVakcinaBtnClick() {
    if (DeleteTreatmentRecord(session_, TreatmentRecord::Vaccination,
                              selectedId(ui.OckovaniGrid, vaccinations_)))
        openVaccinations();
}

void TfKartaPac::XCervyBtnClick() {
    if (DeleteTreatmentRecord(session_, TreatmentRecord::Deworming,
                              selectedId(ui.OdcerveniGrid, dewormings_)))
        openDewormings();
}

void TfKartaPac::EXvakcinaBtnClick() {
    if (session_.ReadOnlyUser)
        return;
    context_.windows.open(clinical::ExternalTreatment, context_,
                          {patientId_, clinical::ExternalTreatmentKind::Vaccination});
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
    const int row = ui.ObrazkyGrid->currentRow();
    if (row < 0 || row >= imageRecords_.size() || imageRecords_[row].imageId == 0)
        return;
    const auto saved = context_.windows.open(clinical::ImageRecord, context_, imageRecords_[row]);
    if (!saved)
        return;
    openImages();
    for (int i = 0; i < images_.size(); ++i) {
        if (images_[i].id == *saved)
            ui.ObrazkyGrid->setCurrentCell(i, 0);
    }
}

void TfKartaPac::LaboratorGridDblClick() {
    const int row = ui.LaboratorGrid->currentRow();
    if (row >= 0 && row < results_.size())
        session_.ui.message(Severity::Information, results_[row].text);
}

void TfKartaPac::StatVysledekBtnClick(int which) {
    const int row = ui.LaboratorGrid->currentRow();
    if (row < 0 || row >= results_.size())
        return;
    const QString name = ui.LaboratorGrid->item(row, 1)->text();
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
    changed_ = true;
    HerdId = 0;
    if (const auto data = LoadPatientCard(session_, ownerId_, patientId_)) {
        loaded_ = *data;
        showData(*data);
    }
    showHerdPanel(false);
    ui.Datum1->clear();
    ui.ComboBox1->setFocus();
}

void TfKartaPac::ChovBtnClick() {
    OpenHerdDescription(context_, false);
}

void TfKartaPac::PlemenaBtnClick() {
    if (const auto breed = PickBreed(session_, this, ui.ComboBox1->currentText()))
        ui.Edit3->setText(*breed);
}

void TfKartaPac::KatastrBtnClick() {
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

void TfKartaPac::Memo1Exit() {
    ui.Edit8->setText(FirstNoteLine(ui.Memo1->toPlainText()));
}

void TfKartaPac::KalendarBtnClick() {
    ui.Datum->setFocus();
    const QString day = PickCalendarDay(session_, this);
    if (!day.isEmpty())
        ui.Datum->setText(day);
}

void TfKartaPac::HelpBtnClick() {
    ShowHelp(session_, 52);
}

std::optional<bool> OpenPatientCard(CommandContext& context, const clients::PatientCardRequest& request) {
    TfKartaPac card(context, context.parent);
    if (!card.fill(request.ownerId, request.patientId))
        return std::nullopt;
    CardIndexPanel* panel = context.parent ? context.parent->findChild<CardIndexPanel*>() : nullptr;
    if (panel)
        card.setRfidPort(PortOf(panel->rfidReader()));
    card.FormShow();
    ShowCentredModal(context, card);
    return card.changed();
}

}  // namespace karmo
