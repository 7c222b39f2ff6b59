#pragma once

#include <QString>
#include <optional>

#include "core/base/form_dialog.h"
#include "items/api.h"
#include "items/ui_vat_rate_change.h"

namespace karmo {

class Session;

// Whether `table` is one whose VAT rates may be replaced: the two price lists and the store tables.
bool IsVatRateTable(const QString& table);

// Gives every row of `table` whose rate is exactly `oldRate` the rate `newRate`, in one statement;
// the number of rows changed, none when refused or failed (reported).
std::optional<int> ReplaceVatRate(Session& session, const QString& table, double oldRate, double newRate);

// The dialog replacing one VAT rate by another in a price list or the current store.
class TfZmenaDPH : public UiFormDialog<Ui::TfZmenaDPH> {
    Q_OBJECT

  public:
    explicit TfZmenaDPH(Session& session, QWidget* parent = nullptr);

    // Set by the caller: the table whose rates change.
    QString TableName;
    // Result: OK replaced the rate.
    bool Replaced = false;

    void FormShow();
    void OKBtnClick();

  protected:
    void firstShow() override;

  private:
    Session& session_;
    bool prepared_ = false;
};

// RunVatRateChange, which runs the dialog, is declared in items/api.h.

}  // namespace karmo
