/*
 * Runs the modal dialog for one estimate item and keeps its six amounts consistent while they are
 * typed. run() fills the dialog through FormShow and returns the item text, or nothing when it was
 * cancelled. Each edit of an amount takes the same path: shownValues reads all fields, a
 * calculation from cost_estimate_item adjusts them and showValues writes them back. The showing_
 * flag marks that writing, so signals raised by it do not start another calculation.
 */
#include "sales/estimate_item_dialog.h"

#include "core/base/interaction.h"
#include "core/base/session.h"
#include "core/grid/numeric_edit.h"

namespace karmo {

namespace {

// Connecting, reading and writing all loop over this table, so a new field needs an entry here as
// well as a case in estimateItemValue() and edit().
constexpr EstimateItemField kEstimateItemFields[] = {
    EstimateItemField::Count, EstimateItemField::Price,        EstimateItemField::Total,
    EstimateItemField::Vat,   EstimateItemField::PriceWithVat, EstimateItemField::TotalWithVat};

// Returns a reference so that one mapping serves both reading and writing. The last field breaks
// out to the final return, which gives every path a result.
double& estimateItemValue(EstimateItemValues& v, EstimateItemField field) {
    switch (field) {
        case EstimateItemField::Count:
            return v.count;
        case EstimateItemField::Price:
            return v.price;
        case EstimateItemField::Total:
            return v.total;
        case EstimateItemField::Vat:
            return v.vat;
        case EstimateItemField::PriceWithVat:
            return v.priceWithVat;
        case EstimateItemField::TotalWithVat:
            break;
    }
    return v.totalWithVat;
}

}  // namespace

TfKalPolozka::TfKalPolozka(Session& session, QWidget* parent) : UiFormDialog(parent), session_(session) {
    // A price may be negative (a discount), and the totals with it.
    for (TFnpNumericEdit* amount : {ui.Edit3, ui.Edit4, ui.Edit6, ui.Edit7}) {
        // Price, total and their two counterparts with VAT get this range; the count and the VAT
        // rate keep the limits their edits already have.
        amount->setMinValue(-1e12);
        amount->setMaxValue(1e12);
    }
    for (EstimateItemField field : kEstimateItemFields) {
        TFnpNumericEdit* amount = edit(field);
        // textEdited comes only from the user's typing, whereas editingFinished comes on Enter or
        // when the focus leaves, hence two handlers.
        connect(amount, &QLineEdit::textEdited, this, [this, field] { fieldEdited(field); });
        connect(amount, &QLineEdit::editingFinished, this, [this, field] { fieldLeft(field); });
    }
    connect(ui.OKbtn, &QPushButton::clicked, this, &TfKalPolozka::OKbtnClick);
    connect(ui.StornoBtn, &QPushButton::clicked, this, &QDialog::reject);
}

std::optional<QString> TfKalPolozka::run(Session& session, QWidget* parent, const QString& name,
                                         const std::optional<EstimateItemValues>& preset) {
    TfKalPolozka dialog(session, parent);
    dialog.FormShow(name, preset);
    if (session.ui.runModal(dialog) != QDialog::Accepted)
        return std::nullopt;
    // The dialog lives on this stack frame, so the text is copied into the result before it goes.
    return dialog.itemText();
}

void TfKalPolozka::FormShow(const QString& name, const std::optional<EstimateItemValues>& preset) {
    IsNew = !preset;
    itemText_.clear();
    const bool payer = session_.CurrentUser.PracticeVatPayer;
    ui.Panel1->setVisible(payer);
    EstimateItemValues values;
    // A preset keeps its own VAT rate, even if the services' rate in the settings differs; only a
    // new item takes the rate from there, or 0 for a practice that pays no VAT.
    if (preset)
        values = *preset;
    else
        values.vat = payer ? session_.Settings.VatRateServices : 0;
    showing_ = true;
    ui.Edit1->setText(preset ? name : QString());
    showing_ = false;
    showValues(values, std::nullopt);
    ui.Edit1->setFocus();
}

TFnpNumericEdit* TfKalPolozka::edit(EstimateItemField field) const {
    switch (field) {
        case EstimateItemField::Count:
            return ui.Edit2;
        case EstimateItemField::Price:
            return ui.Edit3;
        case EstimateItemField::Total:
            return ui.Edit4;
        case EstimateItemField::Vat:
            return ui.Edit5;
        case EstimateItemField::PriceWithVat:
            return ui.Edit6;
        case EstimateItemField::TotalWithVat:
            break;
    }
    return ui.Edit7;
}

EstimateItemValues TfKalPolozka::shownValues() const {
    EstimateItemValues v;
    for (EstimateItemField field : kEstimateItemFields)
        estimateItemValue(v, field) = edit(field)->value();
    return v;
}

// `keep` spares the field being typed into, whose unfinished text would otherwise be replaced
// under the cursor. With nullopt the comparison differs for every field, so all six are written.
void TfKalPolozka::showValues(const EstimateItemValues& values, std::optional<EstimateItemField> keep) {
    EstimateItemValues v = values;
    showing_ = true;
    for (EstimateItemField field : kEstimateItemFields) {
        if (field != keep)
            edit(field)->setValue(estimateItemValue(v, field));
    }
    showing_ = false;
}

void TfKalPolozka::fieldEdited(EstimateItemField field) {
    if (showing_)
        return;
    EstimateItemValues v = shownValues();
    EstimateItemFieldChanged(v, field);
    showValues(v, field);
}

// Unlike during typing, the field just left is rewritten too, so it ends up showing the value that
// was calculated with.
void TfKalPolozka::fieldLeft(EstimateItemField field) {
    if (showing_)
        return;
    EstimateItemValues v = shownValues();
    EstimateItemFieldLeft(v, field);
    showValues(v, std::nullopt);
}

// The focus goes to the name whichever check failed, and the dialog stays open.
void TfKalPolozka::refuse(const QString& message) {
    session_.ui.message(Severity::Warning, message);
    ui.Edit1->setFocus();
}

// Only zero is refused for count and price, so a negative price passes as a discount. The name is
// trimmed for the check alone and handed on as typed.
void TfKalPolozka::OKbtnClick() {
    const EstimateItemValues v = shownValues();
    if (ui.Edit1->text().trimmed().isEmpty())
        return refuse(tr("Zadejte název položky!"));
    if (v.count == 0)
        return refuse(tr("Zadejte počet položek!"));
    if (v.price == 0)
        return refuse(tr("Zadejte cenu položky!"));
    // The texts go in a fixed order: name, count, price, total, VAT, price with VAT, total with
    // VAT. itemText_ has to be set before accept(), since run() reads it once the dialog has
    // closed.
    itemText_ = EstimateItemText({ui.Edit1->text(), ui.Edit2->text(), ui.Edit3->text(), ui.Edit4->text(),
                                  ui.Edit5->text(), ui.Edit6->text(), ui.Edit7->text()});
    accept();
}

}  // namespace karmo
