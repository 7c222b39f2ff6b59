/*
 * Holds what the booking forms share: a grid of numbered lines, filling them from a price list and
 * booking them on the session's current visit. prepareLines resets the grid; picks then fill free
 * lines, either one at a time here or in bulk through fillLine, and bookLines hands all the lines
 * to the booking function the form supplies. Picked tells whether the last booking succeeded, and
 * prepareLines clears it.
 */
#include "items/booking_form_base.h"

#include <QLineEdit>

#include "core/base/session.h"
#include "core/dialogs/count_dialog.h"
#include "core/dialogs/count_price_vat_dialog.h"
#include "core/dialogs/formatted_message_dialog.h"
#include "core/dialogs/text_box_dialog.h"
#include "core/grid/numeric_edit.h"

namespace karmo {

// The grid's key callbacks capture this form, so they must not be called after it is gone. The
// price list key ignores the line it was pressed on: a pick goes to the first free line.
BookingFormBase::BookingFormBase(Session& session, PriceListKind kind, QDialog& form,
                                 QAbstractButton& okButton)
    : session_(session), grid_(new BookingGrid(session, form, okButton)), kind_(kind) {
    grid_->onPriceListKey = [this](int) { pickFromPriceList(); };
    grid_->onHerdKey = [this](int n) { pickHerdAnimal(n); };
}

BookingFormBase::~BookingFormBase() = default;

// The herd animal is open only for a patient of the species "chov". eachRow runs after the common
// enabling of a line, so a form can override it there; an empty function is skipped.
void BookingFormBase::prepareLines(double vatRate,
                                   const std::function<void(const BookingGrid::Row&)>& eachRow) {
    Picked = false;
    const bool herd = session_.CurrentPatient.Species == QLatin1String("chov");
    const bool vatPayer = session_.CurrentUser.PracticeVatPayer;
    // A practice that is no VAT payer books every line at rate 0.
    grid_->clear(vatPayer ? vatRate : 0);
    for (int n = 1; n <= BookingGrid::kLines; ++n) {
        const BookingGrid::Row& r = grid_->row(n);
        r.herdAnimal->setEnabled(herd);
        r.vat->setEnabled(vatPayer);
        if (eachRow)
            eachRow(r);
    }
    grid_->row(1).name->setFocus();
}

void BookingFormBase::pickFromPriceList() {
    const bool materials = kind_ == PriceListKind::Materials;
    // In bulk pick the list fills the lines itself.
    const auto row = PickFromPriceList(session_, Host, kind_, this);
    grid_->focusFirstEmptyLine();
    if (!row)
        return;
    // Materials are counted to thousandths, services in whole numbers.
    const double count = AskCount(session_, materials ? 3 : 0, 1);
    // A count of 0 books nothing and leaves the lines as they were.
    if (count == 0)
        return;
    // Lines are numbered from 1, so 0 means that no line is free and the pick is dropped.
    const int n = grid_->firstFreeLine();
    if (n == 0)
        return;
    // Starts from the line as it stands, so fields not set below keep their values.
    BookingLine l = grid_->line(n);
    if (materials)
        l.clearCard();
    else
        l.code = row->code;
    l.name = row->name;
    l.count = count;
    l.price = row->price;
    l.vat = session_.CurrentUser.PracticeVatPayer ? row->vat : 0;
    // For services and materials alike the total comes from the count and the list price, so both
    // must be set before it.
    l.total = LineTotal(count, l.price);
    grid_->setLine(n, l);
    grid_->focusAfter(n);
}

// The visit is taken from the session at the moment of booking, not when the form was prepared. On
// failure Picked stays as it was and the lines remain in the grid.
bool BookingFormBase::bookLines(
    const std::function<bool(Session&, const BookingVisit&, const QList<BookingLine>&)>& book) {
    if (!book(session_, BookingVisit::fromSession(session_), grid_->lines()))
        return false;
    Picked = true;
    return true;
}

void BookingFormBase::pickHerdAnimal(int n) {
    grid_->pickHerdAnimal(n);
}

int BookingFormBase::lineCount() const {
    return BookingGrid::kLines;
}

bool BookingFormBase::lineIsFree(int n) const {
    return grid_->lineIsFree(n);
}

// Takes the VAT rate and the total as the caller worked them out; unlike pickFromPriceList it
// neither zeroes the rate for a non-payer nor computes the total.
void BookingFormBase::fillLine(int n, const PriceListBookingLine& p) {
    BookingLine l = grid_->line(n);
    // A material from the price list is tied to no card, whatever the line held before.
    if (kind_ == PriceListKind::Materials)
        l.clearCard();
    else
        l.code = p.code;
    l.name = p.name;
    l.count = p.count;
    l.price = p.price;
    l.vat = p.vat;
    l.total = p.total;
    grid_->setLine(n, l);
}

}  // namespace karmo
