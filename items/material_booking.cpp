/*
 * Books material and goods on the current visit and takes the ticked lines off their stock cards.
 * OpenMaterialBooking prepares the form, optionally fills it from a calculation and shows it; the
 * pickers and bulk fills write into the shared grid, whose lines count from 1. OKClick asks its
 * questions, checks stock and refreshes totals before it hands the grid's lines to
 * BookMaterialLines. That function does stock, journal and line rows in one transaction, so a
 * failure on one line books none of them.
 */
#include "items/material_booking.h"

#include <QCheckBox>
#include <QPushButton>

#include "core/base/help.h"
#include "core/base/interaction.h"
#include "core/base/session.h"
#include "core/db/database.h"
#include "core/dialogs/count_dialog.h"
#include "core/grid/numeric_edit.h"
#include "core/plugin/openers.h"
#include "core/routines/line_stock.h"
#include "core/routines/routines.h"
#include "core/routines/stock_movements.h"
#include "core/routines/store_tables.h"
#include "core/users/rights_check.h"
#include "core/users/user_rights.h"
#include "items/booking_line_grid.h"
#include "items/procedure_calculation_fill.h"
#include "stock/api.h"

namespace karmo {

namespace {

// Takes the line's count off its card and journals it; the card posted, when one was.
std::optional<StockPosting> writeOffLine(Session& session, const BookingVisit& visit,
                                         const BookingLine& line) {
    // An empty name here means the line has no store table that may be used, and the stock step is
    // skipped.
    const QString table = KnownStoreTable(line.storeTable);
    StockPosting posting;  // nothing posted: a line without a card
    if (!table.isEmpty() && line.cardId > 0) {
        // The final 0 is the amount given back to the card: a new line has taken nothing yet, so
        // its full count comes off.
        const auto posted = AdjustCardStockInTable(session, table, line.cardId, line.count, 0);
        if (!posted)
            return std::nullopt;
        posting = *posted;
    }
    // The journal row is written even when no card was posted, so a ticked line typed by hand
    // still leaves a trace. Its store and card come from the line and the posting then adds its
    // own outcome.
    StockMovement movement;
    movement.relatedDate = visit.at;
    movement.itemName = line.name;
    movement.storeNumber = GetStoreNumber(table);
    movement.cardId = line.cardId;
    movement.unitPrice = line.price;
    movement.kind = StockMovementKind::VisitDispensed;
    movement.ownerId = visit.ownerId;
    movement.patientId = visit.patientId;
    movement.caseId = visit.caseId;
    movement.visitId = visit.visitId;
    movement.note = visit.animalNote;
    // The count is negative because the goods leave the store: 3 pieces booked are passed as -3.
    movement.takePosting(posting, -line.count);
    if (!WriteStockMovement(session, movement))
        return std::nullopt;
    return posting;
}

}  // namespace

bool BookMaterialLines(Session& session, const BookingVisit& visit, const QList<BookingLine>& lines) {
    return session.db.transaction([&] {
        for (const BookingLine& line : lines) {
            // Unfilled lines are passed over, so a form with nothing filled in still succeeds.
            if (!line.isBooked())
                continue;
            // These stay 0 unless a card was really posted. The saved row then names no card, and
            // a later correction of it, which looks for a card number above 0, moves no stock.
            int store = 0;
            int card = 0;
            double writtenOff = 0;
            if (line.writeOff) {
                const auto posting = writeOffLine(session, visit, line);
                if (!posting)
                    return false;
                if (posting->posted) {
                    store = GetStoreNumber(line.storeTable);
                    card = posting->cardId;
                    writtenOff = WrittenOffAmount(*posting);
                }
            }
            // The empty doklad marks the line as unbilled, which is the condition under which the
            // line correction can read and change it. The class id is stored only for a line with
            // a card.
            const auto inserted = session.db.execute(
                Sql("INSERT INTO pzt (pripad, navsteva, majitel, pacient, datum, nazev, pocet, cena, dph, "
                    "celkem, "
                    "doklad, userID, nakup, sklad, idsklad, odepsano, kus, klasid) VALUES (:pripad, "
                    ":navsteva, :majitel, "
                    ":pacient, :datum, :nazev, :pocet, :cena, :dph, :celkem, '', :userID, :nakup, :sklad, "
                    ":idsklad, :odepsano, :kus, :klasid)")
                    .bind("pripad", visit.caseId)
                    .bind("navsteva", visit.visitId)
                    .bind("majitel", visit.ownerId)
                    .bind("pacient", visit.patientId)
                    .bind("datum", visit.at)
                    .bind("nazev", line.name)
                    .bind("pocet", line.count)
                    .bind("cena", line.price)
                    .bind("dph", line.vat)
                    .bind("celkem", line.total)
                    .bind("userID", visit.userId)
                    .bind("nakup", line.purchasePrice)
                    .bind("sklad", store)
                    .bind("idsklad", card)
                    .bind("odepsano", writtenOff)
                    .bind("kus", line.herdAnimal)
                    .bind("klasid", line.hasCard() ? line.classId : 0));
            if (!inserted)
                return false;
        }
        return true;
    });
}

TfPZTy::TfPZTy(Session& session, QWidget* parent)
    : UiFormDialog(parent), session_(session), grid_(new BookingGrid(session, *this, *ui.OkBtn)) {
    connect(ui.OkBtn, &QPushButton::clicked, this, &TfPZTy::OKClick);
    connect(ui.StornoBtn, &QPushButton::clicked, this, &QDialog::reject);
    connect(ui.CiselnikBtn, &QPushButton::clicked, this, &TfPZTy::CiselnikBtnClick);
    connect(ui.SkladBtn, &QPushButton::clicked, this, &TfPZTy::SkladBtnClick);
    connect(ui.HelpBtn, &QPushButton::clicked, this, [this] { ShowHelp(session_, 58); });
    // The grid's keys lead to the same pickers as the buttons. The stock key passes false, so it
    // opens the current store even in admission mode.
    grid_->onPriceListKey = [this](int) { pickFromPriceList(); };
    grid_->onStockKey = [this](int) { pickFromStock(false); };
    grid_->onHerdKey = [this](int n) { pickHerdAnimal(n); };
    grid_->onCountLeft = [this](int n) { countLeft(n); };
}

TfPZTy::~TfPZTy() = default;

// Must run before each showing: it resets the result and empties the grid, so it would also wipe
// lines filled in earlier.
void TfPZTy::FormShow() {
    Picked = false;
    const bool herd = session_.CurrentPatient.Species == QLatin1String("chov");
    const bool vatPayer = session_.CurrentUser.PracticeVatPayer;
    const bool writeOffRight = HasRight(session_, RightChangeWriteOff);
    // A practice that is no VAT payer books every line at rate 0.
    grid_->clear(vatPayer ? session_.Settings.VatRateMaterials : 0);
    for (int n = 1; n <= BookingGrid::kLines; ++n) {
        const BookingGrid::Row& r = grid_->row(n);
        r.herdAnimal->setEnabled(herd);
        r.vat->setEnabled(vatPayer);
        // Without the right the boxes still show what the pickers set, and OK follows them.
        r.writeOff->setEnabled(writeOffRight);
    }
    grid_->row(1).name->setFocus();
}

// Nothing is written until both questions are answered and every line has passed its stock check.
// Any refusal returns with the form open and the entries kept.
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
        // The check is repeated here because countLeft merely sends the focus back and leaves the
        // refused count in the line.
        if (l.hasCard() && l.writeOff && !CheckStockForLine(session_, l.storeTable, l.cardId, l.count)) {
            grid_->row(n).count->setFocus();
            return;
        }
        // Brings the line's total up to date before the lines are read for booking.
        grid_->countOrPriceLeft(n);
    }
    // When booking fails the form stays open with its lines, and Picked remains false.
    if (!BookMaterialLines(session_, BookingVisit::fromSession(session_), grid_->lines()))
        return;
    Picked = true;
    accept();
}

// A count the card cannot cover returns the focus to its field, and the total is not refreshed
// until the count passes. Lines without a card or with the write-off unticked skip the check.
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

void TfPZTy::pickFromPriceList() {
    // In bulk pick the list fills the lines itself.
    const auto row = PickFromPriceList(session_, Host, PriceListKind::Materials, this);
    // Done before looking at the result, so the focus lands on a free line also after a cancelled
    // pick or a bulk fill.
    grid_->focusFirstEmptyLine();
    if (!row)
        return;
    const double count = AskCount(session_, 3, 1);
    // A count of 0 drops the pick and leaves the grid as it was.
    if (count == 0)
        return;
    const int n = grid_->firstFreeLine();
    // Lines are numbered from 1, so 0 means that no line is free.
    if (n == 0)
        return;
    BookingLine l = grid_->line(n);
    // Clears any card data still in the line, since otherwise OK could take a price-list item off
    // a stock card.
    l.clearCard();
    l.name = row->name;
    l.count = count;
    l.price = row->price;
    l.vat = session_.CurrentUser.PracticeVatPayer ? row->vat : 0;
    l.total = LineTotal(count, l.price);
    grid_->setLine(n, l);
    grid_->focusAfter(n);
}

void TfPZTy::SkladBtnClick() {
    pickFromStock(true);
}

void TfPZTy::pickFromStock(bool fromButton) {
    // This changes the session's store table, not just the request, so the choice outlasts this
    // pick.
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
    if (count == 0)
        return;
    // Asked before the line is filled, with the card's stock and its permission to go below zero;
    // a refusal leaves the grid untouched.
    if (!ConfirmStockCount(session_, count, card->stock, card->mayGoNegative))
        return;
    const int n = grid_->firstFreeLine();
    if (n == 0)
        return;
    BookingLine l = grid_->line(n);
    l.name = card->name;
    l.count = count;
    l.price = card->salePrice;
    l.vat = session_.CurrentUser.PracticeVatPayer ? card->vat : 0;
    l.total = LineTotal(count, l.price);
    // A line from a card starts ticked for write-off, also for a user who may not change the box.
    l.writeOff = true;
    // At most 7 characters of the table name are kept; "sklad1" has 6 and fits whole.
    l.storeTable = card->storeTable.left(7);
    l.cardId = card->id;
    l.purchasePrice = RoundToHundredth(card->purchasePrice);
    l.classId = card->classId;
    grid_->setLine(n, l);
    grid_->focusAfter(n);
}

void TfPZTy::pickHerdAnimal(int n) {
    grid_->pickHerdAnimal(n);
}

int TfPZTy::lineCount() const {
    return BookingGrid::kLines;
}

bool TfPZTy::lineIsFree(int n) const {
    return grid_->lineIsFree(n);
}

// Starts from the line's present content, and name, count, prices and total are then replaced as
// the list computed them.
void TfPZTy::fillLine(int n, const PriceListBookingLine& p) {
    // A price-list item is tied to no card, whatever the line held before.
    BookingLine l = grid_->line(n);
    l.clearCard();
    l.name = p.name;
    l.count = p.count;
    l.price = p.price;
    l.vat = p.vat;
    l.total = p.total;
    grid_->setLine(n, l);
}

// Takes over the card data together with the amounts, because OKClick and the booking need table,
// card and tick to agree. The herd animal is not part of the stock pick and stays as the line had
// it.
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
    form.FormShow();
    // Comes after FormShow, which empties the grid. The form is passed twice because it serves
    // both as the target for price-list lines and as the target for stock lines.
    if (const auto calculation = RequestedCalculation(s, request))
        FillMaterialsFromCalculation(s, form, form, *calculation, *request.calculation);
    ShowCentredModal(context, form);
    // Cancelling still gives a result, with Picked false; nullopt is kept for a form that was not
    // opened at all.
    return items::BookingResult{form.Picked};
}

}  // namespace karmo
