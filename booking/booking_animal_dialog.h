#pragma once

#include <optional>

#include "booking/kennel_booking.h"
#include "booking/ui_booking_animal_dialog.h"
#include "core/base/form_dialog.h"

namespace karmo {

struct CommandContext;

// "Zvíře" (fBookAnimal): one animal of a kennel reservation, new or the row it is given. A save
// gives the animal's id and closes; an empty species keeps the dialog open on it. Enter saves,
// Esc closes without saving.
class TfBookAnimal : public UiFormDialog<Ui::TfBookAnimal> {
    Q_OBJECT

  public:
    TfBookAnimal(CommandContext& context, QWidget* parent = nullptr);

    // Shows the dialog for the row (id 0: a new animal of the reservation `bookingId` of the row)
    // and gives the saved animal's id.
    static std::optional<int> run(CommandContext& context, QWidget* parent, const BookingAnimal& row);

    bool IsNew = true;
    int DialogId = 0;
    int BookingId = 0;

    void FormShow(const BookingAnimal& row);
    std::optional<int> saved() const { return saved_; }
    BookingAnimal animal() const;

    void UlozitBtnClick();

  private:
    CommandContext& context_;
    std::optional<int> saved_;
};

}  // namespace karmo
