#pragma once

#include <optional>

#include "core/base/form_dialog.h"
#include "sales/cost_estimate_item.h"
#include "sales/ui_estimate_item_dialog.h"

namespace karmo {

class Session;
class TFnpNumericEdit;

// "Definice úkonu": one item of the cost estimate typed by hand, or an item of it changed. While
// the user types into an amount the others follow it; the field typed into keeps what was typed.
// The VAT fields are shown to a VAT payer only. "Vložit" (Enter) gives the item back as its item
// text, "Storno" (Esc) nothing.
class TfKalPolozka : public UiFormDialog<Ui::TfKalPolozka> {
    Q_OBJECT

  public:
    explicit TfKalPolozka(Session& session, QWidget* parent = nullptr);

    // The dialog for a new item (no `preset`: count 1, the amounts 0 and, for a VAT payer, the
    // services' VAT rate), or for the item `name` with its amounts. The item text after
    // "Vložit"; nothing after "Storno".
    static std::optional<QString> run(Session& session, QWidget* parent, const QString& name = {},
                                      const std::optional<EstimateItemValues>& preset = std::nullopt);

    bool IsNew = true;

    void FormShow(const QString& name, const std::optional<EstimateItemValues>& preset);
    // "Vložit": the item is checked and, when it is complete, handed back and the dialog closes.
    void OKbtnClick();
    const QString& itemText() const { return itemText_; }

  private:
    TFnpNumericEdit* edit(EstimateItemField field) const;
    EstimateItemValues shownValues() const;
    // Shows the values in every amount edit but `keep`'s.
    void showValues(const EstimateItemValues& values, std::optional<EstimateItemField> keep);
    void fieldEdited(EstimateItemField field);
    void fieldLeft(EstimateItemField field);
    void refuse(const QString& message);

    Session& session_;
    QString itemText_;
    bool showing_ = false;
};

}  // namespace karmo
