#pragma once

#include <optional>

#include "core/base/form_dialog.h"
#include "invoicing/ui_vat_rate_dialog.h"
#include "invoicing/vat_agendas.h"

namespace karmo {

class Session;

// "Sazby DPH": one row of the VAT regime's history. Given the row, it edits its month, payer flag
// and rates (the year stays); given none, it creates a row preset for this year from January with
// the practice's state and rates. "Uložit" and Enter save and close, "Storno" and Esc close; a
// refused or failed save keeps it open.
class TfSazbaDPH : public UiFormDialog<Ui::TfSazbaDPH> {
    Q_OBJECT

  public:
    TfSazbaDPH(Session& session, const std::optional<VatAgenda>& row, QWidget* parent = nullptr);

    // Shows the dialog modally for the row (none: a new one); the saved row, nothing when closed
    // without a save.
    static std::optional<VatAgenda> run(Session& session, QWidget* parent,
                                        const std::optional<VatAgenda>& row);

    // The row as the edits hold it.
    VatAgenda edited() const;
    // The saved row; nothing before a save.
    const std::optional<VatAgenda>& saved() const { return saved_; }

    void OkBtnClick();
    // Leaving the month or a rate: equal rates are warned of (the focus returns to a rate left).
    void SazbyExit(QWidget* left);

  private:
    Session& session_;
    VatAgenda row_;
    std::optional<VatAgenda> saved_;
};

}  // namespace karmo
