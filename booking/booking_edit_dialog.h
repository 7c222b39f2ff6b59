#pragma once

#include <QDate>
#include <QList>
#include <optional>

#include "booking/kennel_booking.h"
#include "booking/ui_booking_edit_dialog.h"
#include "core/base/form_dialog.h"

namespace karmo {

struct CommandContext;

// "Objednávka" (fBookEdit): one reservation of a kennel, new (its kennel and first day given) or
// the reservation of the row's id, with the last free day of the kennel ("max.") and, once the
// reservation is saved, its animals. A save gives the reservation's id and closes; a refused save
// keeps the dialog open on the field to correct. Enter saves, Esc closes without saving.
class TfBookEdit : public UiFormDialog<Ui::TfBookEdit> {
    Q_OBJECT

  public:
    TfBookEdit(CommandContext& context, QWidget* parent = nullptr);

    // Shows the dialog for the row (id 0: a new reservation of its kennel from its first day) and
    // gives the saved reservation's id.
    static std::optional<int> run(CommandContext& context, QWidget* parent, const KennelBooking& row);

    bool IsNew = true;
    int DialogId = 0;

    // Fills the fields, "max." and the animals, as showing the dialog does; false when a statement
    // failed (reported), the rest of the showing then undone.
    bool FormShow(const KennelBooking& row);
    std::optional<int> saved() const { return saved_; }
    KennelBooking booking() const;
    QDate freeUntil() const { return freeUntil_; }
    const QList<BookingAnimal>& animals() const { return animals_; }

    void UlozitBtnClick();
    void BarvaBtnClick();
    void NBtnClick();
    void OBtnClick();
    void XBtnClick();

  private:
    void setColour(int value);
    // Reads the animals again and makes the animal `id` (or the row `row`) current.
    void reloadAnimals(int id, int row = 0);

    CommandContext& context_;
    QString kennel_;
    int colour_ = kNewBookingColourValue;
    QDate freeUntil_;
    QList<BookingAnimal> animals_;
    std::optional<int> saved_;
};

}  // namespace karmo
