#pragma once

#include "items/windows.h"

#include <QList>

#include "core/base/form_dialog.h"
#include "items/booking_line.h"
#include "items/price_list_pick.h"
#include "items/ui_service_booking.h"

namespace karmo {

class BookingGrid;
struct BookingVisit;
struct CommandContext;
class Session;
class WindowHost;

// Writes the booked lines (BookingLine::isBooked) as rows of `vykony` of the visit, all in one
// unit of work: a failure is reported and writes none of them.
bool BookServiceLines(Session& session, const BookingVisit& visit, const QList<BookingLine>& lines);

// The name of a state-order contribution line, the same in every language.
QString ContributionLineName();

// The service booking form "fVykony": ten lines of services for the session's current visit,
// typed, picked from the service price list or (a state-order case) a contribution; OK books them.
class TfVykony : public UiFormDialog<Ui::TfVykony>, public PriceListBookingForm {
    Q_OBJECT

  public:
    explicit TfVykony(Session& session, QWidget* parent = nullptr);
    ~TfVykony() override;

    // Set by the caller before showing: show the code column.
    bool ShowCodes = false;
    // Where the price-list picks find the kept price list (none: one per pick).
    WindowHost* Host = nullptr;
    // Result: OK booked the lines (also when none was filled).
    bool Picked = false;

    BookingGrid& grid() { return *grid_; }

    // Prepares a showing: empty lines for the current visit.
    void FormShow();
    void OKClick();
    // The price-list pick (also Alt+C in a name or code edit).
    void CiselnikBtnClick();
    // The state-order contribution: a line of minus the amount asked, at rate 0.
    void PrispevekBtnClick();
    void pickHerdAnimal(int line);

    // PriceListBookingForm: what a bulk pick from the price list fills.
    int lineCount() const override;
    bool lineIsFree(int n) const override;
    void fillLine(int n, const PriceListBookingLine& line) override;
    void linesChanged() override {}

  private:
    void pickFromPriceList();

    Session& session_;
    BookingGrid* grid_;
};

// Opens the form modally on the request's visit (the program's current one), empty or filled from
// the request's calculation; whether it booked, nothing when it could not open.
std::optional<items::BookingResult> OpenServiceBooking(CommandContext& context,
                                                       const items::BookingRequest& request);

}  // namespace karmo
