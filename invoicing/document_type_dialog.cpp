/*
 * Lets the user edit the document type settings and save them. FormShow loads the stored settings
 * into the widgets and keeps them in `shown_`; on OK, edited() builds a new set from the widgets,
 * and both sets go to the save routine. List positions and radio buttons stand for the stored
 * numbers, so filling, showing and reading must keep the same order.
 */
#include "invoicing/document_type_dialog.h"

#include "core/base/interaction.h"
#include "core/base/session.h"

namespace karmo {

TfTypUctenky::TfTypUctenky(Session& session, QWidget* parent) : UiFormDialog(parent), session_(session) {
    fillPaymentForms();
    connect(ui.OkBtn, &QPushButton::clicked, this, &TfTypUctenky::OkBtnClick);
    connect(ui.StornoBtn, &QPushButton::clicked, this, &QDialog::reject);
}

void TfTypUctenky::fillPaymentForms() {
    // Clearing the list loses the choice, so it is restored by position, which stays valid when
    // the language changes.
    const int chosen = ui.uhrada->currentIndex();
    ui.uhrada->clear();
    ui.uhrada->addItem(tr("hotově"));
    ui.uhrada->addItem(tr("převodem"));
    ui.uhrada->addItem(tr("kartou"));
    ui.uhrada->setCurrentIndex(chosen);
}

void TfTypUctenky::retranslate() {
    UiFormDialog::retranslate();
    fillPaymentForms();
}

void TfTypUctenky::FormShow() {
    shown_ = DocumentTypeSettingsOf(session_);
    (shown_.title ? ui.nazev1 : ui.nazev0)->setChecked(true);
    QRadioButton* layouts[] = {ui.typ0, ui.typ1, ui.typ2};
    // Stored values outside the range are pulled in: 7 selects the third layout, -1 the first.
    layouts[qBound(0, shown_.layout, 2)]->setChecked(true);
    ui.uhrada->setCurrentIndex(qBound(0, shown_.paymentForm, 2));
    ui.CheckBox1->setChecked(shown_.showDiagnosis);
    ui.CheckBox2->setChecked(shown_.showPeriod);
    ui.CheckBox3->setChecked(shown_.hideTravel);
    ui.CheckBox4->setChecked(shown_.showClientPhone);
    ui.Prirazka->setValue(shown_.cardFeePercent);
    ui.Edit1->setText(shown_.cardFeeText);
    ui.nazev0->setFocus();
}

DocumentTypeSettings TfTypUctenky::edited() const {
    DocumentTypeSettings d;
    d.title = ui.nazev1->isChecked() ? 1 : 0;
    d.layout = ui.typ2->isChecked() ? 2 : ui.typ1->isChecked() ? 1 : 0;
    // No selection is index -1 and is read as the first form.
    d.paymentForm = qMax(0, ui.uhrada->currentIndex());
    d.showDiagnosis = ui.CheckBox1->isChecked();
    d.showPeriod = ui.CheckBox2->isChecked();
    d.hideTravel = ui.CheckBox3->isChecked();
    d.showClientPhone = ui.CheckBox4->isChecked();
    d.cardFeePercent = ui.Prirazka->value();
    d.cardFeeText = ui.Edit1->text();
    return d;
}

void TfTypUctenky::OkBtnClick() {
    // A failed save leaves the dialog open with the entries kept.
    if (SaveDocumentTypeSettings(session_, shown_, edited()))
        accept();
}

}  // namespace karmo
