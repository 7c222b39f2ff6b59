#pragma once

#include <optional>

#include "core/base/form_dialog.h"
#include "stock/received_invoices/received_invoices.h"
#include "stock/received_invoices/ui_received_invoice_dialog.h"

namespace karmo {

class Session;

// "Přijatá faktura": one received invoice, new or edited, with its supplier, text, number, amount,
// VAT split at the reduced and the standard rate in force, its four dates and a note. The dialog
// speaks Czech only. It runs no SQL: the invoice is read and saved by received_invoices.
class TfPFaktura : public UiFormDialog<Ui::TfPFaktura> {
    Q_OBJECT

  public:
    // A new invoice (`invoiceId` 0) or the invoice `invoiceId`; the saved invoice's id, nothing when
    // nothing was saved.
    static std::optional<int> run(Session& session, QWidget* parent, int invoiceId);

    TfPFaktura(Session& session, QWidget* parent = nullptr);

    // Shows `invoice` (its id 0 for a new one); false when an invoice to edit could not be read.
    bool setInvoice(int invoiceId);
    // What showing the window does: the rate labels and the focus on the supplier.
    void FormShow();
    void UlozitBtnClick();
    void HelpBtnClick();

    // The id saved by the last "Uložit".
    std::optional<int> saved() const { return saved_; }

  private:
    void showInvoice(const ReceivedInvoice& invoice);

    Session& session_;
    ReceivedInvoice invoice_;
    std::optional<int> saved_;
};

}  // namespace karmo
