#pragma once

#include "items/windows.h"

#include "core/base/form_dialog.h"
#include "items/booking_form_base.h"
#include "items/ui_service_booking_form.h"

namespace karmo {

struct CommandContext;
class Session;

// The service booking form "fVykony": ten lines of services for the session's current visit,
// typed, picked from the service price list or (a state-order case) a contribution; OK books them.
class TfVykony : public UiFormDialog<Ui::TfVykony>, public BookingFormBase {
    Q_OBJECT

  public:
    explicit TfVykony(Session& session, QWidget* parent = nullptr);
    ~TfVykony() override;

    // Set by the caller before showing: show the code column.
    bool ShowCodes = false;

    // Prepares a showing: empty lines for the current visit.
    void FormShow();
    void OKClick();
    // The price-list pick (also Alt+C in a name or code edit).
    void CiselnikBtnClick();
    // The state-order contribution: a line of minus the amount asked, at rate 0.
    void PrispevekBtnClick();
};

// Opens the form modally on the request's visit (the program's current one), empty or filled from
// the request's calculation; whether it booked, nothing when it could not open.
std::optional<items::BookingResult> OpenServiceBooking(CommandContext& context,
                                                       const items::BookingRequest& request);

}  // namespace karmo
