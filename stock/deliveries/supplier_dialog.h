#pragma once

#include <QLineEdit>
#include <QList>
#include <QString>
#include <optional>

#include "core/base/form_dialog.h"
#include "stock/deliveries/suppliers.h"
#include "stock/deliveries/ui_supplier_dialog.h"

namespace karmo {

class Session;

// The dialog of one supplier "Dodavatel": a new supplier (EditMode "novy") or the supplier whose
// number is SupplierId ("oprava"), whose values the caller put in (setSupplier). A save gives the
// saved number (SavedId) and closes the dialog; a refused or failed save keeps it open.
class TfDodavatel : public UiFormDialog<Ui::TfDodavatel> {
    Q_OBJECT

  public:
    explicit TfDodavatel(Session& session, QWidget* parent = nullptr);

    QString EditMode = QStringLiteral("novy");
    int SupplierId = 0;
    // Result: the number of the supplier saved; nothing while nothing was.
    std::optional<int> SavedId;

    void setSupplier(const SupplierFields& supplier);
    SupplierFields supplier() const;

    // Prepares a showing; run() shows the dialog modally after it and gives the saved number.
    void FormShow();
    std::optional<int> run();
    void UlozitClick();

  private:
    QList<QLineEdit*> addressEdits() const { return {ui.Edit2, ui.Edit3, ui.Edit4, ui.Edit5}; }

    Session& session_;
};

}  // namespace karmo
