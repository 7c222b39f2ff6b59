/*
 * Edits one received invoice in a modal window and hands back the id it was saved under. The run
 * goes from loading through filling the fields to the modal loop, and the result is read from
 * saved_ afterwards. The loaded record stays in invoice_ as the base for saving, because its id
 * and a supplier missing from the list cannot be read back from the fields. Saving works on a
 * copy, checks it field by field and closes the window once the outcome is final.
 */
#include "stock/received_invoices/received_invoice_dialog.h"

#include <QLocale>

#include "core/base/clock.h"
#include "core/base/help.h"
#include "core/base/interaction.h"
#include "core/base/session.h"
#include "core/dialogs/date_time_edits.h"
#include "core/routines/routines.h"
#include "stock/orders/purchase_order.h"

namespace karmo {

namespace {

const QString kInvoiceDateFormat = QStringLiteral("dd.MM.yyyy");

// A masked date field can hold its dots and blanks even when nothing is typed, so a digit decides:
// "  .  .    " counts as empty, "1 .  .    " as given.
bool invoiceDateGiven(const QString& text) {
    return std::any_of(text.begin(), text.end(), [](QChar c) { return c.isDigit(); });
}

// The payment date may stay empty (not paid yet); a date typed there must be one.
bool validatePaymentDate(Interaction& ui, const QString& text) {
    // An empty text ends the test before ValidateDateText is called, so leaving the field blank
    // passes.
    return !invoiceDateGiven(text) || ValidateDateText(ui, text);
}

QString invoiceRateText(double rate) {
    return QLocale().toString(rate) + u'%';
}

}  // namespace

// Nothing is returned both when the invoice could not be loaded, in which case no window opens,
// and when the window was closed without saving.
std::optional<int> TfPFaktura::run(Session& session, QWidget* parent, int invoiceId) {
    TfPFaktura dialog(session, parent);
    if (!dialog.setInvoice(invoiceId))
        return std::nullopt;
    dialog.FormShow();
    session.ui.runModal(dialog);
    return dialog.saved();
}

// The three arrays belong together by index: each date field gets its own pair of step buttons,
// and the fourth one is the payment date.
TfPFaktura::TfPFaktura(Session& session, QWidget* parent) : UiFormDialog(parent), session_(session) {
    QLineEdit* dates[] = {ui.Datum1, ui.Datum2, ui.Datum3, ui.Datum4};
    QAbstractButton* ups[] = {ui.SpinButton1Up, ui.SpinButton2Up, ui.SpinButton3Up, ui.SpinButton4Up};
    QAbstractButton* downs[] = {ui.SpinButton1Down, ui.SpinButton2Down, ui.SpinButton3Down,
                                ui.SpinButton4Down};
    for (int i = 0; i < 4; ++i) {
        ConfigureDateEdit(dates[i]);
        AttachDateSteps(dates[i], ups[i], downs[i], session_.clock);
        // The first three dates are compulsory; the payment date gets the check that lets an empty
        // field pass.
        AttachExitValidation(dates[i], session_.ui, i < 3 ? &ValidateDateText : &validatePaymentDate);
    }
    for (TFnpNumericEdit* amount : {ui.uhrada, ui.zaklad5, ui.dan5, ui.zaklad22, ui.dan22})
        amount->setDecimals(2);
    // When the suppliers cannot be read, the list stays empty and the dialog still opens. The id
    // is stored with each item, since showing and saving look the supplier up by id and not by
    // name.
    for (const SupplierName& supplier : SuppliersByName(session_.db).value_or(QList<SupplierName>()))
        ui.DodaBox->addItem(supplier.name, supplier.id);
    connect(ui.UlozitBtn, &QPushButton::clicked, this, &TfPFaktura::UlozitBtnClick);
    connect(ui.StornoBtn, &QPushButton::clicked, this, &QDialog::reject);
    connect(ui.HelpBtn, &QPushButton::clicked, this, &TfPFaktura::HelpBtnClick);
}

bool TfPFaktura::setInvoice(int invoiceId) {
    if (invoiceId == 0) {
        showInvoice(NewReceivedInvoice(session_.clock.today()));
        return true;
    }
    // The outer optional is empty when the reading failed, the inner one when there is no such
    // invoice. Either way the fields stay as they were.
    const auto invoice = LoadReceivedInvoice(session_.db, invoiceId);
    if (!invoice || !*invoice)
        return false;
    showInvoice(**invoice);
    return true;
}

void TfPFaktura::showInvoice(const ReceivedInvoice& invoice) {
    // The whole record is kept, not just the shown values: its id later decides between adding and
    // updating.
    invoice_ = invoice;
    // A supplier no longer in the register shows none; the invoice keeps it unless one is chosen.
    ui.DodaBox->setCurrentIndex(
        invoice.id == 0 && ui.DodaBox->count() > 0 ? 0 : ui.DodaBox->findData(invoice.supplier));
    ui.polozka->setText(invoice.text);
    ui.cislo->setText(invoice.number);
    ui.uhrada->setValue(invoice.amount);
    ui.zaklad5->setValue(invoice.base5);
    ui.dan5->setValue(invoice.vat5);
    ui.zaklad22->setValue(invoice.base22);
    ui.dan22->setValue(invoice.vat22);
    ui.Datum1->setText(invoice.issued.toString(kInvoiceDateFormat));
    ui.Datum2->setText(invoice.due.toString(kInvoiceDateFormat));
    ui.Datum3->setText(invoice.taxable.toString(kInvoiceDateFormat));
    ui.Datum4->setText(invoice.paid.isValid() ? invoice.paid.toString(kInvoiceDateFormat) : QString());
    ui.pozn->setText(invoice.note);
}

void TfPFaktura::FormShow() {
    // A window shown again must not report the id of an earlier saving.
    saved_.reset();
    // The two rows hold the reduced and the standard rate, whatever the rates in force are.
    ui.Sazba5Label->setText(invoiceRateText(session_.VatSettings.ReducedRate));
    ui.Sazba22Label->setText(invoiceRateText(session_.VatSettings.StandardRate));
    ui.MenaLabel->setText(QLocale().currencySymbol());
    ui.DodaBox->setFocus();
}

void TfPFaktura::UlozitBtnClick() {
    // Changes go to a copy, so a failed check leaves invoice_ as it was loaded and the user can
    // correct the fields and save again.
    ReceivedInvoice invoice = invoice_;
    // With no supplier selected the index is -1 and the loaded supplier stays in the copy, so
    // saving does not lose one that has left the register.
    if (ui.DodaBox->currentIndex() >= 0)
        invoice.supplier = ui.DodaBox->currentData().toInt();
    invoice.text = ui.polozka->text();
    invoice.number = ui.cislo->text();
    invoice.amount = ui.uhrada->value();
    invoice.base5 = ui.zaklad5->value();
    invoice.vat5 = ui.dan5->value();
    invoice.base22 = ui.zaklad22->value();
    invoice.vat22 = ui.dan22->value();
    invoice.note = ui.pozn->text();
    // Text and amount are checked before the dates, and one problem is reported at a time with the
    // focus put on its field.
    switch (CheckReceivedInvoice(invoice)) {
        case ReceivedInvoiceProblem::NoText:
            session_.ui.message(Severity::Warning, QStringLiteral("Zadejte text položky!"));
            ui.polozka->setFocus();
            return;
        case ReceivedInvoiceProblem::NoAmount:
            session_.ui.message(Severity::Warning, QStringLiteral("Zadejte úhradu!"));
            ui.uhrada->setFocus();
            return;
        case ReceivedInvoiceProblem::None:
            break;
    }
    // Both arrays share one order, so the i-th field fills the i-th date of the copy.
    QLineEdit* dates[] = {ui.Datum1, ui.Datum2, ui.Datum3, ui.Datum4};
    QDate* values[] = {&invoice.issued, &invoice.due, &invoice.taxable, &invoice.paid};
    for (int i = 0; i < 4; ++i) {
        const QString text = MaskedEditText(dates[i]);
        // An emptied payment date has to be cleared explicitly, as the copy still holds the loaded
        // one. Skipping the rest also avoids the check that requires a date.
        if (i == 3 && !invoiceDateGiven(text)) {
            invoice.paid = QDate();
            continue;
        }
        // The dates are checked again here because the button may be pressed without a field
        // having passed its exit check.
        if (!ValidateDateText(session_.ui, text)) {
            dates[i]->setFocus();
            return;
        }
        *values[i] = DateFromText(text);
    }
    // After a failure the window stays open with everything typed. An invoice deleted in the
    // meantime closes it as rejected, so run returns nothing.
    const ReceivedInvoiceSaved result = SaveReceivedInvoice(session_, invoice);
    switch (result.outcome) {
        case ReceivedInvoiceSaved::Outcome::Failed:
            return;
        case ReceivedInvoiceSaved::Outcome::Gone:
            session_.ui.message(Severity::Warning,
                                QStringLiteral("Faktura byla mezitím z knihy přijatých faktur "
                                               "smazána."));
            reject();
            return;
        case ReceivedInvoiceSaved::Outcome::Saved:
            break;
    }
    // Set before the window closes, because run reads it as soon as the modal loop ends.
    saved_ = result.id;
    accept();
}

void TfPFaktura::HelpBtnClick() {
    ShowHelp(session_, 65559);
}

}  // namespace karmo
