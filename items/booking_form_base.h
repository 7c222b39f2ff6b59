#pragma once

#include <QList>
#include <functional>

#include "items/booking_line.h"
#include "items/booking_line_grid.h"
#include "items/price_list_pick.h"

class QAbstractButton;
class QDialog;

namespace karmo {

class Session;
class WindowHost;

// What the service and material booking forms share over their ten lines: the grid and its keys,
// the price-list pick into the first free line, what a bulk pick fills, the preparation of a
// showing and the booking on OK. Each form keeps only what differs: its VAT rate, its extra
// columns, its pickers and its questions.
class BookingFormBase : public PriceListBookingForm {
  public:
    ~BookingFormBase() override;

    // Where the pickers find the kept price list and stock register (none: one per pick).
    WindowHost* Host = nullptr;
    // Result: OK booked the lines (also when none was filled).
    bool Picked = false;

    BookingGrid& grid() { return *grid_; }

    void pickHerdAnimal(int n);

    // PriceListBookingForm: what a bulk pick from the price list fills.
    int lineCount() const override;
    bool lineIsFree(int n) const override;
    void fillLine(int n, const PriceListBookingLine& line) override;
    void linesChanged() override {}

  protected:
    // The grid is found among the widgets of `form`; Alt+C picks from the `kind` price list.
    BookingFormBase(Session& session, PriceListKind kind, QDialog& form, QAbstractButton& okButton);

    // Prepares a showing: every line empty at `vatRate` (0 for a practice that is no VAT payer),
    // the herd-animal edits only for a herd, the VAT edits only for a VAT payer; `eachRow` adjusts
    // what differs per form. The focus goes to the first name.
    void prepareLines(double vatRate, const std::function<void(const BookingGrid::Row&)>& eachRow = {});
    // The price-list pick: the row chosen, with the count asked, into the first free line.
    void pickFromPriceList();
    // Books the lines with `book` on the session's current visit; true (and Picked) when booked.
    bool bookLines(const std::function<bool(Session&, const BookingVisit&, const QList<BookingLine>&)>& book);

    Session& session_;
    BookingGrid* grid_;

  private:
    PriceListKind kind_;
};

}  // namespace karmo
