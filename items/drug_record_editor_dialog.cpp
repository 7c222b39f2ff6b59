/*
 * Lets the user fill in one drug and saves it on OK. run prepares the controls with FormShow,
 * shows the dialog modally and returns SavedId, which OKbtnClick sets only after a successful
 * save. To edit an existing drug, the caller clears IsNew, sets DrugId and calls showDrug before
 * run, since FormShow then leaves the values alone.
 */
#include "items/drug_record_editor_dialog.h"

#include "core/base/interaction.h"
#include "core/base/session.h"
#include "core/routines/drug_groups.h"

namespace karmo {

namespace {

// Tied by position to DrugKindCodes: "HVLP" stands for code "1", the last name for code "9".
// Change both lists together.
constexpr const char* kDrugKindNames[] = {
    "HVLP", "IVLP", "SZM", "VETERINARIA", QT_TRANSLATE_NOOP("karmo::TfCisLek", "neregistrovaný"),
};

}  // namespace

TfCisLek::TfCisLek(Session& session, QWidget* parent) : UiFormDialog(parent), session_(session) {
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    fillBoxes();
    connect(ui.OkBtn, &QPushButton::clicked, this, &TfCisLek::OKbtnClick);
    connect(ui.StornoBtn, &QPushButton::clicked, this, &QDialog::reject);
}

// Refilling a box loses its selection, so both indices are read before clearing and set back at
// the end; a language change therefore keeps the user's choice.
void TfCisLek::fillBoxes() {
    const int group = ui.ComboBox3->currentIndex();
    const int kind = ui.ComboBox1->currentIndex();
    ui.ComboBox3->clear();
    // The code list offers the first groups only; a drug keeps the group's number.
    ui.ComboBox3->addItems(DrugGroupNames(kCodeListDrugGroupCount));
    ui.ComboBox1->clear();
    for (const char* name : kDrugKindNames)
        ui.ComboBox1->addItem(tr(name));
    ui.ComboBox3->setCurrentIndex(group);
    ui.ComboBox1->setCurrentIndex(kind);
}

void TfCisLek::retranslate() {
    UiFormDialog::retranslate();
    fillBoxes();
}

void TfCisLek::showDrug(const QString& name, int expiry, const QString& ean, const QString& pdk,
                        const QString& registrationCode, const QString& package, const QString& kindCode,
                        int group) {
    ui.Edit1->setText(name);
    ui.Edit2->setValue(expiry);
    ui.Edit3->setText(ean);
    ui.Edit4->setText(pdk);
    ui.Edit5->setText(registrationCode);
    ui.Edit6->setText(package);
    ui.ComboBox1->setCurrentIndex(DrugKindIndex(kindCode));
    ui.ComboBox3->setCurrentIndex(group >= 0 && group < ui.ComboBox3->count() ? group : -1);
}

std::optional<int> TfCisLek::run() {
    FormShow();
    session_.ui.runModal(*this);
    return SavedId;
}

void TfCisLek::FormShow() {
    // Without this, a cancelled showing would return the id saved by an earlier one.
    SavedId.reset();
    if (IsNew) {
        for (QLineEdit* edit : {ui.Edit1, ui.Edit3, ui.Edit4, ui.Edit5, ui.Edit6})
            edit->clear();
        ui.Edit2->setValue(0);
        ui.ComboBox1->setCurrentIndex(-1);
        ui.ComboBox3->setCurrentIndex(-1);
    }
    ui.Edit1->setFocus();
}

DrugRecord TfCisLek::readDrug() const {
    const int kind = ui.ComboBox1->currentIndex();
    DrugRecord drug;
    drug.name = ui.Edit1->text();
    drug.expiry = qRound(ui.Edit2->value());
    drug.ean = ui.Edit3->text();
    drug.pdk = ui.Edit4->text();
    drug.registrationCode = ui.Edit5->text();
    drug.package = ui.Edit6->text();
    // With nothing selected the index is -1 and the code stays empty, which CheckDrugRecord
    // reports as NoKind.
    drug.kindCode = kind < 0 || kind >= DrugKindCodes().size() ? QString() : DrugKindCodes().at(kind);
    drug.group = ui.ComboBox3->currentIndex();
    return drug;
}

void TfCisLek::OKbtnClick() {
    const DrugRecord drug = readDrug();
    const DrugRecordProblem problem = CheckDrugRecord(drug);
    if (problem == DrugRecordProblem::NoName) {
        session_.ui.message(Severity::Warning, tr("Zadejte název léku!"));
        ui.Edit1->setFocus();
        return;
    }
    if (problem == DrugRecordProblem::NoKind) {
        session_.ui.message(Severity::Warning, tr("Vyberte druh léku!"));
        ui.ComboBox1->setFocus();
        return;
    }
    // An id of 0 makes SaveDrugRecord insert, so DrugId is ignored for a new drug.
    const auto id = SaveDrugRecord(session_, drug, IsNew ? 0 : DrugId);
    // The dialog stays open with the typed values, and SavedId stays empty.
    if (!id)
        return;
    SavedId = *id;
    accept();
}

}  // namespace karmo
