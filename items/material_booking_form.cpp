/*
 * Runs the material booking form on top of a shared booking base that supplies the grid, the
 * price-list pick and the booking call. The code here adds what concerns stock: picking a card,
 * checking that it covers the count and taking over lines filled in bulk. Control goes from
 * OpenMaterialBooking through FormShow and an optional calculation to the modal form, and on OK
 * through the questions and checks to bookLines.
 */
#include "items/material_booking_form.h"

#include <QCheckBox>
#include <QPushButton>

#include "core/base/help.h"
#include "core/base/interaction.h"
#include "core/base/session.h"
#include "core/dialogs/count_dialog.h"
#include "core/dialogs/count_price_vat_dialog.h"
#include "core/dialogs/formatted_message_dialog.h"
#include "core/dialogs/text_box_dialog.h"
#include "core/grid/numeric_edit.h"
#include "core/plugin/openers.h"
#include "core/routines/routines.h"
#include "core/users/rights_check.h"
#include "core/users/user_rights.h"
#include "items/procedure_calculation_fill.h"

namespace karmo {

// The base receives the form and its OK button, so the grid exists by the time the body hooks into
// it. Only the stock key and the leaving of a count are wired here.
TfPZTy::TfPZTy(Session& session, QWidget* parent)
    : UiFormDialog(parent), BookingFormBase(session, PriceListKind::Materials, *this, *ui.OkBtn) {
    connect(ui.OkBtn, &QPushButton::clicked, this, &TfPZTy::OKClick);
    connect(ui.StornoBtn, &QPushButton::clicked, this, &QDialog::reject);
    connect(ui.CiselnikBtn, &QPushButton::clicked, this, &TfPZTy::CiselnikBtnClick);
    connect(ui.SkladBtn, &QPushButton::clicked, this, &TfPZTy::SkladBtnClick);
    connect(ui.HelpBtn, &QPushButton::clicked, this, [this] { ShowHelp(session_, 58); });
    grid_->onStockKey = [this](int) { pickFromStock(false); };
    grid_->onCountLeft = [this](int n) { countLeft(n); };
}

TfPZTy::~TfPZTy() = default;

void TfPZTy::FormShow() {
    // The right is read once and copied into the callback, so all rows of one showing follow the
    // same answer.
    const bool writeOffRight = HasRight(session_, RightChangeWriteOff);
    prepareLines(session_.Settings.VatRateMaterials, [writeOffRight](const BookingGrid::Row& r) {
        // Without the right the boxes still show what the pickers set, and OK follows them.
        r.writeOff->setEnabled(writeOffRight);
    });
}

// The order matters: questions first, then stock checks with fresh totals, then booking. A "no" or
// a failed check leaves the form open with nothing booked.
void TfPZTy::OKClick() {
    const VatQuestionTexts texts{tr("Vykázána položka s nulovou sazbou DPH."),
                                 tr("Vykázána položka s jinou sazbou DPH než "), tr("Chcete jí zaúčtovat?")};
    if (!ConfirmVatRates(session_, grid_->lines(), texts))
        return;
    if (HasZeroCountLine(grid_->lines()) &&
        session_.ui.ask(tr("Vykázána položka(y) v nulovém počtu.") + QStringLiteral("\r\n") +
                            tr("Chcete jí(e) zaúčtovat?"),
                        {Answer::Yes, Answer::No}) != Answer::Yes)
        return;
    for (int n = 1; n <= BookingGrid::kLines; ++n) {
        const BookingLine l = grid_->line(n);
        if (l.hasCard() && l.writeOff && !CheckStockForLine(session_, l.storeTable, l.cardId, l.count)) {
            grid_->row(n).count->setFocus();
            return;
        }
        // Refreshes the total after the stock check and before bookLines, so the amount booked
        // matches the count and price shown.
        grid_->countOrPriceLeft(n);
    }
    // The base gets the booking function as an argument; accept is reached only when it reports
    // success.
    if (!bookLines(BookMaterialLines))
        return;
    accept();
}

// Leaving the field early warns the user, but the refused count stays in the grid, which is why
// OKClick checks it again.
void TfPZTy::countLeft(int n) {
    const BookingLine l = grid_->line(n);
    if (l.hasCard() && l.writeOff && !CheckStockForLine(session_, l.storeTable, l.cardId, l.count)) {
        grid_->row(n).count->setFocus();
        return;
    }
    grid_->countOrPriceLeft(n);
}

void TfPZTy::CiselnikBtnClick() {
    pickFromPriceList();
}

void TfPZTy::SkladBtnClick() {
    pickFromStock(true);
}

void TfPZTy::pickFromStock(bool fromButton) {
    // Only the button switches to store 1; the grid's stock key keeps the store last used in the
    // session.
    if (fromButton && session_.Settings.AdmissionMode)
        session_.CurrentStoreTable = QStringLiteral("sklad1");
    stock::StockPickRequest request;
    request.allowStoreChange = true;
    request.bulkPick = session_.Settings.BulkPickEnabled;
    request.bulkTarget = this;
    const auto card = PickFromStockRegister(Host, session_, this, request);
    grid_->focusFirstEmptyLine();
    if (!card)
        return;
    const double count = AskCount(session_, 3, 1);
    // Both this and the stock question come before a line is chosen, so backing out changes no
    // line.
    if (count == 0)
        return;
    if (!ConfirmStockCount(session_, count, card->stock, card->mayGoNegative))
        return;
    const int n = grid_->firstFreeLine();
    if (n == 0)
        return;
    // The line is read, changed and set back whole; fields not assigned here, such as the herd
    // animal, keep their content.
    BookingLine l = grid_->line(n);
    l.name = card->name;
    l.count = count;
    l.price = card->salePrice;
    // A practice that is no VAT payer gets rate 0 whatever the card says, so a card at 21 is
    // entered as 0.
    l.vat = session_.CurrentUser.PracticeVatPayer ? card->vat : 0;
    l.total = LineTotal(count, l.price);
    l.writeOff = true;
    l.storeTable = card->storeTable.left(7);
    l.cardId = card->id;
    l.purchasePrice = RoundToHundredth(card->purchasePrice);
    l.classId = card->classId;
    grid_->setLine(n, l);
    grid_->focusAfter(n);
}

// The bulk fill arrives with its total and tick already decided, so they are copied without asking
// or computing again.
void TfPZTy::fillLine(int n, const StockBookingLine& s) {
    BookingLine l = grid_->line(n);
    l.name = s.name;
    l.count = s.count;
    l.price = s.price;
    l.vat = s.vat;
    l.total = s.total;
    l.writeOff = s.writeOff;
    l.storeTable = s.storeTable;
    l.cardId = s.cardId;
    l.purchasePrice = s.purchasePrice;
    l.classId = s.classId;
    grid_->setLine(n, l);
}

std::optional<items::BookingResult> OpenMaterialBooking(CommandContext& context,
                                                        const items::BookingRequest& request) {
    Session& s = context.session;
    // Lines belong to the program's current visit: the form books nothing anywhere else.
    if (request.visitId <= 0 || request.visitId != s.CurrentVisitId)
        return std::nullopt;
    TfPZTy form(s, context.parent);
    form.Host = &context.host;
    // Has to precede the calculation, whose lines it would otherwise clear.
    form.FormShow();
    if (const auto calculation = RequestedCalculation(s, request))
        FillMaterialsFromCalculation(s, form, form, *calculation, *request.calculation);
    ShowCentredModal(context, form);
    return items::BookingResult{form.Picked};
}

}  // namespace karmo
