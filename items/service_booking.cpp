/*
 * Collects service lines for the session's current visit in a BookingGrid and writes them to
 * vykony in one transaction. Typed lines, single and bulk price-list picks, contributions and
 * calculations all end up as BookingLine values in that grid. OpenServiceBooking sets Host and
 * ShowCodes, calls FormShow, fills in a calculation and then shows the form; FormShow empties the
 * grid, so filling has to come after it. OKClick checks the rates, settles the lines, books them
 * and sets Picked, which becomes the result.
 */
#include "items/service_booking.h"

#include <QPushButton>

#include "core/base/help.h"
#include "core/base/session.h"
#include "core/db/database.h"
#include "core/dialogs/count_dialog.h"
#include "core/grid/numeric_edit.h"
#include "core/plugin/openers.h"
#include "items/booking_line_grid.h"
#include "items/procedure_calculation_fill.h"

namespace karmo {

// Returning false from the lambda gives up the whole transaction, so a failure on the third line
// also drops the first two. With no booked line at all it still succeeds.
bool BookServiceLines(Session& session, const BookingVisit& visit, const QList<BookingLine>& lines) {
    return session.db.transaction([&] {
        for (const BookingLine& line : lines) {
            if (!line.isBooked())
                continue;
            // The count is stored as a whole number: qRound makes 2 of 2.4 and 3 of 2.5.
            const auto inserted = session.db.execute(
                Sql("INSERT INTO vykony (pripad, navsteva, majitel, pacient, datum, nazev, pocet, cena, dph, "
                    "celkem, kod, doklad, userID, kus) VALUES (:pripad, :navsteva, :majitel, :pacient, "
                    ":datum, "
                    ":nazev, :pocet, :cena, :dph, :celkem, :kod, '', :userID, :kus)")
                    .bind("pripad", visit.caseId)
                    .bind("navsteva", visit.visitId)
                    .bind("majitel", visit.ownerId)
                    .bind("pacient", visit.patientId)
                    .bind("datum", visit.at)
                    .bind("nazev", line.name)
                    .bind("pocet", qRound(line.count))
                    .bind("cena", line.price)
                    .bind("dph", line.vat)
                    .bind("celkem", line.total)
                    .bind("kod", line.code)
                    .bind("userID", visit.userId)
                    .bind("kus", line.herdAnimal));
            if (!inserted)
                return false;
        }
        return true;
    });
}

QString ContributionLineName() {
    return QStringLiteral("příspěvek dle §67-70 zák.č.166/1999 Sb.");
}

// The dialog base is built first, so ui.OkBtn already exists when the grid receives it.
TfVykony::TfVykony(Session& session, QWidget* parent)
    : UiFormDialog(parent), session_(session), grid_(new BookingGrid(session, *this, *ui.OkBtn)) {
    connect(ui.OkBtn, &QPushButton::clicked, this, &TfVykony::OKClick);
    connect(ui.StornoBtn, &QPushButton::clicked, this, &QDialog::reject);
    connect(ui.CiselnikBtn, &QPushButton::clicked, this, &TfVykony::CiselnikBtnClick);
    connect(ui.PrispevekBtn, &QPushButton::clicked, this, &TfVykony::PrispevekBtnClick);
    connect(ui.HelpBtn, &QPushButton::clicked, this, [this] { ShowHelp(session_, 57); });
    // The line number is ignored here because a pick goes to the first free line, not to the one
    // with the cursor. The herd key does need its line.
    grid_->onPriceListKey = [this](int) { pickFromPriceList(); };
    grid_->onHerdKey = [this](int n) { pickHerdAnimal(n); };
}

TfVykony::~TfVykony() = default;

void TfVykony::FormShow() {
    Picked = false;
    ui.PrispevekBtn->setVisible(session_.CurrentCase.Kind == QLatin1String("S"));
    const bool herd = session_.CurrentPatient.Species == QLatin1String("chov");
    const bool vatPayer = session_.CurrentUser.PracticeVatPayer;
    // A practice that is no VAT payer books every line at rate 0.
    grid_->clear(vatPayer ? session_.Settings.VatRateServices : 0);
    ui.Label_kod->setVisible(ShowCodes);
    // Grid lines are numbered from 1 to kLines inclusive, which leaves 0 free to mean "no line" in
    // firstFreeLine.
    for (int n = 1; n <= BookingGrid::kLines; ++n) {
        const BookingGrid::Row& r = grid_->row(n);
        r.herdAnimal->setEnabled(herd);
        r.vat->setEnabled(vatPayer);
        r.code->setVisible(ShowCodes);
        r.name->setMinimumWidth(ShowCodes ? BookingGrid::kNameWidthWithCodes : BookingGrid::kNameWidth);
    }
    grid_->row(1).name->setFocus();
}

// Declining the rate question or failing to book returns early: the form stays open with its lines
// and Picked stays false.
void TfVykony::OKClick() {
    const VatQuestionTexts texts{tr("Vykázána položka s nulovou sazbou DPH."),
                                 tr("Vykázána položka s jinou sazbou DPH než "), tr("Chcete jí zaúčtovat?")};
    if (!ConfirmVatRates(session_, grid_->lines(), texts))
        return;
    // Enter can trigger OK while an edit still has the focus, so the leave handling is run for
    // each line before lines() is read again for booking.
    for (int n = 1; n <= BookingGrid::kLines; ++n)
        grid_->countOrPriceLeft(n);
    if (!BookServiceLines(session_, BookingVisit::fromSession(session_), grid_->lines()))
        return;
    Picked = true;
    accept();
}

void TfVykony::CiselnikBtnClick() {
    pickFromPriceList();
}

// Passing this lets a bulk pick write through lineIsFree and fillLine. An empty row therefore
// means either a bulk pick or no pick, and there is nothing more to add in either case.
void TfVykony::pickFromPriceList() {
    // In bulk pick the list fills the lines itself.
    const auto row = PickFromPriceList(session_, Host, PriceListKind::Services, this);
    grid_->focusFirstEmptyLine();
    if (!row)
        return;
    const double count = AskCount(session_, 0, 1);
    if (count == 0)
        return;
    const int n = grid_->firstFreeLine();
    if (n == 0)
        return;
    // Starting from the line's present content keeps the fields that a pick does not set, such as
    // the herd animal.
    BookingLine l = grid_->line(n);
    l.name = row->name;
    l.code = row->code;
    l.count = count;
    l.price = row->price;
    // The rate of the price list counts only for a VAT payer; otherwise the line gets 0, in step
    // with FormShow.
    l.vat = session_.CurrentUser.PracticeVatPayer ? row->vat : 0;
    l.total = LineTotal(count, l.price);
    grid_->setLine(n, l);
    grid_->focusAfter(n);
}

// An amount of 500 becomes one line with count 1, price -500 and rate 0. Zero or less adds
// nothing, and neither does a full grid.
void TfVykony::PrispevekBtnClick() {
    const double amount = AskNumber(session_, tr("zadejte výši příspěvku"), tr("výše příspěvku"), 2, 0);
    if (amount <= 0)
        return;
    const int n = grid_->firstFreeLine();
    if (n == 0)
        return;
    // The contribution lowers the visit's total.
    BookingLine l;
    l.name = ContributionLineName();
    l.count = 1;
    l.price = -qAbs(amount);
    l.vat = 0;
    l.total = LineTotal(l.count, l.price);
    grid_->setLine(n, l);
    grid_->focusAfter(n);
}

void TfVykony::pickHerdAnimal(int n) {
    grid_->pickHerdAnimal(n);
}

int TfVykony::lineCount() const {
    return BookingGrid::kLines;
}

bool TfVykony::lineIsFree(int n) const {
    return grid_->lineIsFree(n);
}

// Rate and total are taken over as given, without the VAT-payer test or the LineTotal call of the
// single pick, so the bulk pick has to deliver them ready for booking.
void TfVykony::fillLine(int n, const PriceListBookingLine& p) {
    BookingLine l = grid_->line(n);
    l.name = p.name;
    l.code = p.code;
    l.count = p.count;
    l.price = p.price;
    l.vat = p.vat;
    l.total = p.total;
    grid_->setLine(n, l);
}

// An empty result means the form was never opened; a result with Picked false means it was opened
// but nothing was confirmed.
std::optional<items::BookingResult> OpenServiceBooking(CommandContext& context,
                                                       const items::BookingRequest& request) {
    Session& s = context.session;
    // Lines belong to the program's current visit: the form books nothing anywhere else.
    if (request.visitId <= 0 || request.visitId != s.CurrentVisitId)
        return std::nullopt;
    TfVykony form(s, context.parent);
    form.Host = &context.host;
    form.ShowCodes = s.CurrentCase.Kind == QLatin1String("S");
    // FormShow reads ShowCodes to lay out the rows, so the flag has to be set before this call.
    form.FormShow();
    if (const auto calculation = RequestedCalculation(s, request))
        FillServicesFromCalculation(s, form, *calculation, *request.calculation);
    ShowCentredModal(context, form);
    return items::BookingResult{form.Picked};
}

}  // namespace karmo
