#pragma once

#include <optional>

#include "booking/kennels.h"
#include "booking/ui_kennel_dialog.h"
#include "core/base/form_dialog.h"

namespace karmo {

struct CommandContext;

// "Popis kotce" (fKotec): one kennel, new or the row it is given. The number of a kennel that
// reservations use cannot be changed. A save gives the kennel's id and closes; a refused or failed
// save keeps the dialog open on the number. Enter saves, Esc closes without saving.
class TfKotec : public UiFormDialog<Ui::TfKotec> {
    Q_OBJECT

  public:
    TfKotec(CommandContext& context, QWidget* parent = nullptr);

    // Shows the dialog for the row (id 0: a new kennel) and gives the saved kennel's id.
    static std::optional<int> run(CommandContext& context, QWidget* parent, const KennelRow& row);

    bool IsNew = true;
    int DialogId = 0;

    // Fills the fields for a new kennel or from the row, as showing the dialog does.
    void FormShow(const KennelRow& row);
    std::optional<int> saved() const { return saved_; }
    KennelRow kennel() const;

    void UlozitBtnClick();
    void BarvaBtnClick();

  private:
    void setColour(int value);

    CommandContext& context_;
    int colour_ = kWindowColourValue;
    std::optional<int> saved_;
};

}  // namespace karmo
