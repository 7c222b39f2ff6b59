#pragma once

#include <optional>

#include "booking/cemetery.h"
#include "booking/ui_grave_dialog.h"
#include "booking/windows.h"
#include "core/base/form_dialog.h"

namespace karmo {

struct CommandContext;

// "Obsazení hrobu" (fHrob): one grave of the pet cemetery, new or the one of the row it is given.
// The owner and the animal come from the patient picker; the save copies their texts into the
// grave. A save gives the saved grave's id and closes; a refused or failed save keeps the dialog
// open on the field to correct. Enter saves, Esc closes without saving.
class TfHrob : public UiFormDialog<Ui::TfHrob> {
    Q_OBJECT

  public:
    TfHrob(CommandContext& context, QWidget* parent = nullptr);

    // Shows the dialog for the row (id 0: a new grave) and gives the saved grave's id.
    static std::optional<int> run(CommandContext& context, QWidget* parent, const booking::GraveRow& row);

    // Set before showing.
    bool IsNew = true;
    int DialogId = 0;
    int OwnerId = 0;
    int PatientId = 0;

    // Fills the fields for a new grave or from the row, as showing the dialog does.
    void FormShow(const booking::GraveRow& row);
    std::optional<int> saved() const { return saved_; }
    GraveEntry entry() const;

    void UlozitBtnClick();
    void PacientiBtnClick();

  private:
    CommandContext& context_;
    std::optional<int> saved_;
};

}  // namespace karmo
