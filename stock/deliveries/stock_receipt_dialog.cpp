/*
 * Shows the dialog for booking a receipt onto one stock card and passes the entered data to the
 * posting. RunStockReceipt loads the card, fills the dialog with setCard and runs it; the result
 * stays empty unless the receipt was posted. Confirming checks the quantity and dates first, then
 * asks about a zero price and a missing document number. The dialog closes after a successful
 * posting and otherwise stays open with its entries.
 */
#include "stock/deliveries/stock_receipt_dialog.h"

#include <QRegularExpression>

#include "core/base/clock.h"
#include "core/base/interaction.h"
#include "core/base/session.h"
#include "core/db/database.h"
#include "core/dialogs/date_time_edits.h"
#include "core/grid/rows_model.h"
#include "core/routines/routines.h"
#include "stock/cards/stock_cards.h"

namespace karmo {

namespace {

// An emptied expiry is no expiry; any other text must be a date.
bool validateReceiptExpiry(Interaction& ui, const QString& text) {
    // Looking for a digit, not for an empty text, lets a box that holds only separators count as
    // emptied.
    if (!text.contains(QRegularExpression(QStringLiteral("\\d"))))
        return true;
    return ValidateDateText(ui, text);
}

QString receiptGoneText() {
    return TfSklPrijem::tr("Skladová karta mezitím byla smazána.");
}

}  // namespace

TfSklPrijem::TfSklPrijem(Session& session, QWidget* parent) : UiFormDialog(parent), session_(session) {
    setEnterKey(EnterKey::DefaultButton);
    setEscapeKey(EscapeKey::Close);
    ConfigureDateEdit(ui.Edit3);
    ConfigureDateEdit(ui.Datum);
    AttachExitValidation(ui.Edit3, session_.ui, validateReceiptExpiry);
    AttachExitValidation(ui.Datum, session_.ui, ValidateDateText);
    connect(ui.OKBtn, &QPushButton::clicked, this, &TfSklPrijem::OKBtnClick);
    connect(ui.StornoBtn, &QPushButton::clicked, this, &QDialog::reject);
}

// Must be called before run(), because the table name and card id kept here tell OKBtnClick where
// to post.
void TfSklPrijem::setCard(const QString& storeTable, const ReceiptCard& card, const QString& lastDocument) {
    storeTable_ = storeTable;
    cardId_ = card.id;
    ui.Lnazev->setText(card.name);
    ui.Lstav->setText(ListFieldText(card.level));
    ui.Ljedn->setText(QString::number(card.unitsPerPackage));
    ui.Ldod->setText(QString::number(card.supplier));
    ui.Ldodn->setText(card.supplierName);
    ui.Lbal->setText(card.package);
    ui.Edit14->setText(card.supplierCode);
    ui.Edit15->setText(card.batch);
    // The card keeps the price per unit, but the box takes it per package: 5.00 with 10 units to a
    // package is offered as 50.00.
    ui.Edit2->setValue(card.price * card.unitsPerPackage);
    ui.Edit3->setText(card.expiry.isValid() ? card.expiry.toString(QStringLiteral("dd.MM.yyyy")) : QString());
    ui.Edit4->setText(lastDocument);
}

// Clearing the result first keeps an earlier posting from being returned when this run is
// cancelled. The quantity starts at 0, which OKBtnClick refuses, so it has to be entered.
void TfSklPrijem::FormShow() {
    Saved.reset();
    ui.Edit1->setValue(0);
    ui.Datum->setText(session_.clock.today().toString(QStringLiteral("dd.MM.yyyy")));
    ui.mena->setText(tr("Kč/balení"));
    ui.Edit1->setFocus();
}

std::optional<StockReceiptDone> TfSklPrijem::run() {
    FormShow();
    session_.ui.runModal(*this);
    // OKBtnClick fills this while the dialog is running, so it is read only after runModal
    // returns.
    return Saved;
}

void TfSklPrijem::OKBtnClick() {
    StockReceipt receipt;
    receipt.packages = ui.Edit1->value();
    receipt.packagePrice = ui.Edit2->value();
    // Only zero is refused; a negative quantity passes, as it means goods sent back.
    if (receipt.packages == 0) {
        session_.ui.message(Severity::Warning, tr("Neni co příjmout!"));
        ui.Edit1->setFocus();
        return;
    }
    // The dates as leaving their boxes checks them, for a box confirmed without being left.
    const QString expiryText = MaskedEditText(ui.Edit3);
    if (!validateReceiptExpiry(session_.ui, expiryText)) {
        ui.Edit3->setFocus();
        return;
    }
    const QString dateText = MaskedEditText(ui.Datum);
    if (!ValidateDateText(session_.ui, dateText)) {
        ui.Datum->setFocus();
        return;
    }
    // Any answer but Yes, including none, stops the booking before anything is written.
    if (receipt.packagePrice == 0 &&
        session_.ui.ask(tr("Zadal jste nulovou nákupní cenu.") + QStringLiteral("\r\n") +
                            tr("Prodejní cena bude nulová.") + QStringLiteral("\r\n") + tr("Pokračovat?"),
                        {Answer::Yes, Answer::No}, Severity::Question) != Answer::Yes)
        return;
    // A number made only of spaces counts as missing.
    if (ui.Edit4->text().trimmed().isEmpty() &&
        session_.ui.ask(tr("Neni zadáno číslo dokladu (dodacího listu).") + QStringLiteral("\r\n") +
                            tr("Chcete pokračovat?"),
                        {Answer::Yes, Answer::No}, Severity::Information) != Answer::Yes) {
        ui.Edit4->setFocus();
        return;
    }
    // An expiry that gives no valid date is stored by PostStockReceipt as NoExpiryDate().
    receipt.expiry = DateFromText(expiryText);
    receipt.deliveryDate = DateFromText(dateText);
    receipt.batch = ui.Edit15->text();
    receipt.supplierCode = ui.Edit14->text();
    receipt.document = ui.Edit4->text();
    receipt.note = ui.Edit5->text();
    // The card is read again by its id during posting, so the level shown in the dialog may be out
    // of date without affecting the new prices.
    switch (PostStockReceipt(session_, storeTable_, cardId_, receipt).outcome) {
        case ReceiptOutcome::Posted:
            Saved = StockReceiptDone{cardId_, receipt.document};
            accept();
            return;
        case ReceiptOutcome::CardGone:
            session_.ui.message(Severity::Warning, receiptGoneText());
            return;
        // The quantity is what has to change here, so the focus goes back to it.
        case ReceiptOutcome::NegativeLevel:
            session_.ui.message(Severity::Warning, StockCardProblemText(StockCardProblem::NegativeLevel));
            ui.Edit1->setFocus();
            return;
        // The database layer has already reported the failure, so no second message is shown.
        case ReceiptOutcome::Failed:
            return;
    }
}

std::optional<StockReceiptDone> RunStockReceipt(Session& session, QWidget* parent,
                                                const StockReceiptRequest& request) {
    // This read takes no lock, so the card stays free for others while the dialog is open; it may
    // even be deleted meanwhile, which posting reports as CardGone.
    const auto card = LoadReceiptCard(session, request.storeTable, request.cardId);
    if (!card) {
        // A failed statement was reported already.
        if (session.db.lastFailure() == SqlFailure::None)
            session.ui.message(Severity::Warning, receiptGoneText());
        return std::nullopt;
    }
    TfSklPrijem receipt(session, parent);
    receipt.setCard(request.storeTable, *card, request.lastDocument);
    return receipt.run();
}

}  // namespace karmo
