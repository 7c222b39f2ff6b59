/*
 * Edits the sales slips' numbering in a small modal form: FormShow loads the stored state and has
 * to be called before the form is shown, since the constructor only connects the buttons.
 */
#include "takings/sales_slip_numbering_dialog.h"

#include "core/base/help.h"
#include "core/base/session.h"
#include "takings/number_settings.h"

namespace karmo {

TfCisProdejky::TfCisProdejky(Session& session, QWidget* parent) : UiFormDialog(parent), session_(session) {
    connect(ui.ChBox, &QCheckBox::toggled, this, [this] { ChBoxClick(); });
    connect(ui.OkBtn, &QPushButton::clicked, this, &TfCisProdejky::OkBtnClick);
    connect(ui.StornoBtn, &QPushButton::clicked, this, &QDialog::reject);
    connect(ui.HelpBtn, &QPushButton::clicked, this, [this] { ShowHelp(session_, 1378); });
    ui.OkBtn->setAutoDefault(true);
    ui.StornoBtn->setAutoDefault(false);
    ui.HelpBtn->setAutoDefault(false);
    setEnterKey(EnterKey::DefaultButton);
}

void TfCisProdejky::FormShow() {
    ui.ChBox->setChecked(session_.Settings.SalesSlipNumbering);
    ui.Edit1->setText(SalesSlipCounterText(session_));
    // Called directly because setChecked signals only a change; a box already in the stored state
    // would leave Edit1 as it was.
    ChBoxClick();
    ui.ChBox->setFocus();
}

void TfCisProdejky::ChBoxClick() {
    ui.Edit1->setEnabled(ui.ChBox->isChecked());
}

void TfCisProdejky::OkBtnClick() {
    // After a refusal or a failed store the form stays open with the text still there.
    if (SaveSalesSlipNumbering(session_, ui.ChBox->isChecked(), ui.Edit1->text()))
        accept();
}

}  // namespace karmo
