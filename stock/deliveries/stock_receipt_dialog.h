#pragma once

#include <QString>
#include <optional>

#include "core/base/form_dialog.h"
#include "stock/deliveries/stock_receipt.h"
#include "stock/deliveries/ui_stock_receipt_dialog.h"

namespace karmo {

class Session;

// What the register hands the receipt: the card of a store and the delivery note the last
// receipt booked, offered again.
struct StockReceiptRequest {
    QString storeTable;
    int cardId = 0;
    QString lastDocument;
};

// A receipt booked: its card and the delivery note typed.
struct StockReceiptDone {
    int cardId = 0;
    QString document;
};

// The receipt onto one stock card "Skladová příjemka": the packages received, their price, the
// expiry, batch, supplier code, delivery note, delivery date and a note. OK (Enter) books it and
// closes; a refused or failed booking keeps the window open; Storno (Esc) closes it.
class TfSklPrijem : public UiFormDialog<Ui::TfSklPrijem> {
    Q_OBJECT

  public:
    explicit TfSklPrijem(Session& session, QWidget* parent = nullptr);

    // Shows the card of `storeTable` and offers `lastDocument` as the delivery note.
    void setCard(const QString& storeTable, const ReceiptCard& card, const QString& lastDocument);

    // Result: the receipt booked; nothing while none was.
    std::optional<StockReceiptDone> Saved;

    // Prepares a showing; run() shows the window modally after it and gives what was booked.
    void FormShow();
    std::optional<StockReceiptDone> run();
    void OKBtnClick();

  private:
    Session& session_;
    QString storeTable_;
    int cardId_ = 0;
};

// Opens the receipt for the request's card; what was booked, nothing when nothing was (or the
// card is gone, which is said).
std::optional<StockReceiptDone> RunStockReceipt(Session& session, QWidget* parent,
                                                const StockReceiptRequest& request);

}  // namespace karmo
