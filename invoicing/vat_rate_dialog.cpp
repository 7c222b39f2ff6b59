/*
 * Edits one row of the VAT regime's history in a modal form. The constructor fills the edits from
 * the given row or from a preset new one, and OK builds a row back from them for SaveVatAgenda.
 * Only a successful save sets saved_ and accepts the form, so run() returns nothing after a
 * cancel.
 */
#include "invoicing/vat_rate_dialog.h"

#include "core/base/interaction.h"
#include "core/base/session.h"

namespace karmo {

// The argument of value_or is evaluated in either case, so NewVatAgenda runs even when a row is
// given and its result is then dropped.
TfSazbaDPH::TfSazbaDPH(Session& session, const std::optional<VatAgenda>& row, QWidget* parent)
    : UiFormDialog(parent), session_(session), row_(row.value_or(NewVatAgenda(session))) {
    connect(ui.OkBtn, &QPushButton::clicked, this, &TfSazbaDPH::OkBtnClick);
    connect(ui.StornoBtn, &QPushButton::clicked, this, &QDialog::reject);
    for (QLineEdit* edit : {static_cast<QLineEdit*>(ui.Edit4), static_cast<QLineEdit*>(ui.edit2),
                            static_cast<QLineEdit*>(ui.edit3)})
        connect(edit, &QLineEdit::editingFinished, this, [this, edit] { SazbyExit(edit); });

    ui.edit1->setValue(row_.year);
    ui.Edit4->setValue(row_.fromMonth);
    ui.platce->setChecked(row_.payer);
    ui.edit2->setValue(row_.standardRate);
    ui.edit3->setValue(row_.reducedRate);
    // A row's year never changes.
    ui.edit1->setEnabled(row_.id == 0);
    (row_.id == 0 ? static_cast<QWidget*>(ui.edit1) : static_cast<QWidget*>(ui.edit2))->setFocus();
}

std::optional<VatAgenda> TfSazbaDPH::run(Session& session, QWidget* parent,
                                         const std::optional<VatAgenda>& row) {
    TfSazbaDPH dialog(session, row, parent);
    session.ui.runModal(dialog);
    return dialog.saved();
}

// Starts from row_ so that the id is carried along: SaveVatAgenda inserts on id 0 and updates
// otherwise.
VatAgenda TfSazbaDPH::edited() const {
    VatAgenda a = row_;
    a.year = int(ui.edit1->value());
    a.fromMonth = int(ui.Edit4->value());
    a.payer = ui.platce->isChecked();
    a.standardRate = ui.edit2->value();
    a.reducedRate = ui.edit3->value();
    return a;
}

// With 21 in both rates, leaving a rate warns and brings the focus back to it; leaving the month
// only warns, since the month is not what has to change.
void TfSazbaDPH::SazbyExit(QWidget* left) {
    if (WarnOfEqualRates(session_, ui.edit2->value(), ui.edit3->value()) && left != ui.Edit4)
        left->setFocus();
}

void TfSazbaDPH::OkBtnClick() {
    if (auto stored = SaveVatAgenda(session_, edited())) {
        saved_ = stored;
        accept();
    }
}

}  // namespace karmo
