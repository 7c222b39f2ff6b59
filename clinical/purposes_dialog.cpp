/*
 * Edits the order number and text of one purpose in a modal dialog. run() sets Key, fills the
 * entries through FormShow and starts the dialog. The save button checks and stores the entries
 * and closes the dialog only on success, leaving the row's key in saved_ for run() to return.
 */
#include "clinical/purposes_dialog.h"

#include "clinical/purposes_table.h"
#include "core/base/interaction.h"
#include "core/base/session.h"

namespace karmo {

TfUcel::TfUcel(Session& session, QWidget* parent) : UiFormDialog(parent), session_(session) {
    // No decimals, so the int conversion on saving cuts nothing off.
    ui.PoradiEdit->setDecimals(0);
    ui.UlozitBtn->setEnabled(!session_.ReadOnlyUser);
    connect(ui.UlozitBtn, &QPushButton::clicked, this, &TfUcel::UlozitBtnClick);
    connect(ui.StornoBtn, &QPushButton::clicked, this, &QDialog::reject);
}

void TfUcel::FormShow(int order, const QString& text) {
    saved_.reset();
    ui.PoradiEdit->setValue(order);
    ui.TextEdit->setText(text);
    ui.PoradiEdit->setFocus();
}

void TfUcel::UlozitBtnClick() {
    const int order = int(ui.PoradiEdit->value());
    const QString text = ui.TextEdit->text();
    if (const auto refusal = CheckPurpose(order, text)) {
        session_.ui.message(Severity::Error, refusal->message);
        if (refusal->field == PurposeField::Order)
            ui.PoradiEdit->setFocus();
        else
            ui.TextEdit->setFocus();
        return;
    }
    saved_ = SavePurpose(session_, Key, order, text);
    if (saved_)
        accept();
}

std::optional<int> TfUcel::run(Session& session, QWidget* parent, int key, int order, const QString& text) {
    TfUcel dialog(session, parent);
    // Key must be set before the dialog runs: left at 0, saving an edited purpose would insert a
    // second row.
    dialog.Key = key;
    dialog.FormShow(order, text);
    if (session.ui.runModal(dialog) != QDialog::Accepted)
        return std::nullopt;
    return dialog.saved();
}

}  // namespace karmo
