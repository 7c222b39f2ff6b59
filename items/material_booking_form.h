#pragma once

#include "items/windows.h"

#include "core/base/form_dialog.h"
#include "items/booking_form_base.h"
#include "items/ui_material_booking_form.h"
#include "stock/api.h"

namespace karmo {

struct CommandContext;
class Session;

// The material booking form "fPZTy": ten lines of material and goods for the session's current
// visit, typed, picked from the material price list or from a stock card; OK books them and
// writes off the ticked lines.
class TfPZTy : public UiFormDialog<Ui::TfPZTy>, public BookingFormBase, public StockBookingForm {
    Q_OBJECT

  public:
    explicit TfPZTy(Session& session, QWidget* parent = nullptr);
    ~TfPZTy() override;

    // Prepares a showing: empty lines for the current visit.
    void FormShow();
    void OKClick();
    void CiselnikBtnClick();
    // The stock-card pick; from the button the admission mode starts in store 1.
    void SkladBtnClick();
    void pickFromStock(bool fromButton);
    // The count of line `n` was left: its card must hold it, then the total follows.
    void countLeft(int n);

    // What the price list and the stock register fill in bulk.
    using BookingFormBase::fillLine;
    void fillLine(int n, const StockBookingLine& line) override;
    int lineCount() const override { return BookingFormBase::lineCount(); }
    bool lineIsFree(int n) const override { return BookingFormBase::lineIsFree(n); }
    void linesChanged() override {}
};

// Opens the form modally on the request's visit (the program's current one), empty or filled from
// the request's calculation; whether it booked, nothing when it could not open.
std::optional<items::BookingResult> OpenMaterialBooking(CommandContext& context,
                                                        const items::BookingRequest& request);

}  // namespace karmo
