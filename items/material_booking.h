#pragma once

#include "items/windows.h"

#include <QList>

#include "core/base/form_dialog.h"
#include "items/booking_line.h"
#include "items/price_list_pick.h"
#include "items/ui_material_booking.h"
#include "stock/api.h"

namespace karmo {

class BookingGrid;
struct CommandContext;
class Session;
class WindowHost;

// The material booking form "fPZTy": ten lines of material and goods for the session's current
// visit, typed, picked from the material price list or from a stock card; OK books them and
// writes off the ticked lines.
class TfPZTy : public UiFormDialog<Ui::TfPZTy>, public PriceListBookingForm, public StockBookingForm {
    Q_OBJECT

  public:
    explicit TfPZTy(Session& session, QWidget* parent = nullptr);
    ~TfPZTy() override;

    // Result: OK booked the lines (also when none was filled).
    bool Picked = false;
    // Where the stock picks find the stock register (none: one per pick).
    WindowHost* Host = nullptr;

    BookingGrid& grid() { return *grid_; }

    // Prepares a showing: empty lines for the current visit.
    void FormShow();
    void OKClick();
    void CiselnikBtnClick();
    // The stock-card pick; from the button the admission mode starts in store 1.
    void SkladBtnClick();
    void pickFromStock(bool fromButton);
    // The count of line `n` was left: its card must hold it, then the total follows.
    void countLeft(int n);
    void pickHerdAnimal(int n);

    // What the price list and the stock register fill in bulk.
    int lineCount() const override;
    bool lineIsFree(int n) const override;
    void fillLine(int n, const PriceListBookingLine& line) override;
    void fillLine(int n, const StockBookingLine& line) override;
    void linesChanged() override {}

  private:
    void pickFromPriceList();

    Session& session_;
    BookingGrid* grid_;
};

// Opens the form modally on the request's visit (the program's current one), empty or filled from
// the request's calculation; whether it booked, nothing when it could not open.
std::optional<items::BookingResult> OpenMaterialBooking(CommandContext& context,
                                                        const items::BookingRequest& request);

}  // namespace karmo
