#pragma once

#include <QString>
#include <optional>

#include "booking/grooming.h"
#include "booking/ui_grooming_dialog.h"
#include "booking/windows.h"
#include "core/base/form_dialog.h"

class QComboBox;
class QToolButton;

namespace karmo {

struct CommandContext;

// "Objednávka stříhání" (fStrih): one grooming, new or the one of the row it is given. The eight
// descriptive boxes offer the practice's own lists (strihcis), each with its editor; the owner and
// the animal come from the patient picker. "Předchozí střih" copies the animal's latest earlier
// grooming. A save gives the saved grooming's id and closes; a refused or failed save keeps the
// dialog open. Enter saves, Esc closes without saving.
class TfStrih : public UiFormDialog<Ui::TfStrih> {
    Q_OBJECT

  public:
    TfStrih(CommandContext& context, QWidget* parent = nullptr);

    // Shows the dialog for the row (id 0: a new grooming) and gives the saved grooming's id.
    static std::optional<int> run(CommandContext& context, QWidget* parent, const booking::GroomingRow& row);

    // Set before showing.
    bool IsNew = true;
    int DialogId = 0;
    int OwnerId = 0;
    int PatientId = 0;

    // Fills the fields for a new grooming or from the row, as showing the dialog does.
    void FormShow(const booking::GroomingRow& row);
    // The saved grooming's id, once saved.
    std::optional<int> saved() const { return saved_; }

    void UlozitBtnClick();
    void PredchoziBtnClick();
    void PacientiBtnClick();
    // The list button of list 1..8.
    void CisBtnClick(int list);

    QComboBox* listBox(int list) const;
    GroomingEntry entry() const;

  private:
    // Reads list 1..8 into its box, keeping what the box shows; false when it failed (reported).
    bool fillList(int list);
    // "Doba": the item written as the time, none when the list has no such item.
    void chooseDuration(const QTime& duration);
    void showCopy(const booking::GroomingRow& row);

    CommandContext& context_;
    std::optional<int> saved_;
};

}  // namespace karmo
