/*
 * Edits one supplier in a modal window and turns the outcome of each save into a message, a focus
 * move or a close. For an edit, the caller sets EditMode and SupplierId and fills the boxes before
 * run(), because FormShow() blanks them just for a new supplier. UlozitClick() reads the boxes
 * once, passes the same values to CheckSupplier() and then SaveSupplier(), and closes the window
 * after a successful save. The saved number travels back to the caller through SavedId, which
 * run() returns.
 */
#include "stock/deliveries/supplier_dialog.h"

#include "core/base/interaction.h"
#include "core/base/session.h"

namespace karmo {

TfDodavatel::TfDodavatel(Session& session, QWidget* parent) : UiFormDialog(parent), session_(session) {
    setEnterKey(EnterKey::DefaultButton);
    setEscapeKey(EscapeKey::Close);
    // The boxes a supplier needs are on the background of hints.
    for (QLineEdit* edit : {static_cast<QLineEdit*>(ui.Edit1), static_cast<QLineEdit*>(ui.Edit2),
                            static_cast<QLineEdit*>(ui.Edit6)}) {
        QPalette palette = edit->palette();
        palette.setColor(QPalette::Base, palette.color(QPalette::ToolTipBase));
        palette.setColor(QPalette::Text, palette.color(QPalette::ToolTipText));
        edit->setPalette(palette);
    }
    connect(ui.UlozitBtn, &QPushButton::clicked, this, &TfDodavatel::UlozitClick);
    connect(ui.StornoBtn, &QPushButton::clicked, this, &QDialog::reject);
}

void TfDodavatel::setSupplier(const SupplierFields& supplier) {
    ui.Edit1->setText(supplier.name);
    const QList<QLineEdit*> lines = addressEdits();
    // value(i) gives an empty string past the end of the list, so setSupplier({}) from FormShow()
    // clears all four lines.
    for (int i = 0; i < lines.size(); ++i)
        lines[i]->setText(supplier.address.value(i));
    ui.Edit6->setValue(supplier.id);
}

SupplierFields TfDodavatel::supplier() const {
    SupplierFields s;
    s.id = int(ui.Edit6->value());
    s.name = ui.Edit1->text();
    for (const QLineEdit* line : addressEdits())
        s.address.append(line->text());
    return s;
}

void TfDodavatel::FormShow() {
    // A number left from an earlier showing would make run() report a save although this showing
    // was cancelled.
    SavedId.reset();
    if (EditMode == QLatin1String("novy"))
        setSupplier({});
    ui.Edit1->setFocus();
}

std::optional<int> TfDodavatel::run() {
    FormShow();
    session_.ui.runModal(*this);
    return SavedId;
}

void TfDodavatel::UlozitClick() {
    const SupplierFields typed = supplier();
    switch (CheckSupplier(typed)) {
        case SupplierProblem::NoName:
            session_.ui.message(Severity::Warning, tr("Zadejte název dodavatele!"));
            ui.Edit1->setFocus();
            return;
        case SupplierProblem::NoAddress:
            session_.ui.message(Severity::Warning, tr("Zadejte adresu dodavatele!"));
            ui.Edit2->setFocus();
            return;
        case SupplierProblem::None:
            break;
    }
    const bool isNew = EditMode == QLatin1String("novy");
    // The typed number and SupplierId may differ: typing 12 over supplier 11 passes id 12 with
    // previous id 11, which renumbers the supplier. A new supplier passes no previous id, and that
    // is what selects the insert.
    switch (SaveSupplier(session_, typed, isNew ? std::nullopt : std::optional<int>(SupplierId))) {
        case SupplierSaved::Saved:
            SavedId = typed.id;
            accept();
            return;
        case SupplierSaved::DuplicateName:
            session_.ui.message(Severity::Warning, tr("Tento dodavatel je již v číselníku zaveden!"));
            ui.Edit1->setFocus();
            return;
        case SupplierSaved::DuplicateNumber:
            session_.ui.message(Severity::Warning, tr("Kód dodavatele musí být jednoznačný!"));
            ui.Edit6->setFocus();
            return;
        case SupplierSaved::Gone:
            session_.ui.message(Severity::Warning, tr("Dodavatel mezitím byl z číselníku smazán."));
            return;
        case SupplierSaved::Failed:
            return;
    }
}

}  // namespace karmo
