/*
 * Posts a finished slip in one database transaction: it takes the document number, writes the card
 * lines off stock, then inserts the journal row and a row for each named line. The number taken
 * first is written into all of these records and ties them together. PostSalesSlip drives the
 * steps, while the helpers order the card lines and build the journal statement. The amounts are
 * stored as the last recalculation left them, and the slip itself changes after the transaction
 * has succeeded.
 */
#include "sales/sales_slip_posting.h"

#include <algorithm>
#include <array>
#include <vector>

#include "core/base/interaction.h"
#include "core/base/session.h"
#include "core/base/texts.h"
#include "core/db/database.h"
#include "core/routines/line_stock.h"
#include "core/routines/numbering.h"
#include "core/routines/stock_movements.h"
#include "core/routines/store_tables.h"
#include "sales/sales_slip.h"

namespace karmo {

namespace {

QDateTime slipPostingDate(const QDate& date) {
    // The three journal dates are stored at midnight; the time of the sale goes into cas.
    return QDateTime(date, QTime(0, 0));
}

// The note of a slip's movement rows: who bought, for which animal.
QString slipMovementNote(const SalesSlip& slip) {
    return slip.owner.Surname + QStringLiteral(" ") + slip.owner.FirstName + QStringLiteral(": ") +
           slip.patient.Species + QStringLiteral(" ") + slip.patient.Breed + QStringLiteral(" ") +
           slip.patient.Name;
}

// A card line of the slip with its store.
struct SlipCardLine {
    int n = 0;
    // Null when the line's store table is not known. The posting then refuses the slip.
    const StoreTable* store = nullptr;
};

// The lines taken off cards, in the order of their stores and cards: two slips posted at once from
// the same cards then lock them in the same order and never wait for each other in a circle.
std::vector<SlipCardLine> slipCardLines(const SalesSlip& slip) {
    std::vector<SlipCardLine> lines;
    for (int n = 1; n <= SalesSlip::kLines; ++n) {
        if (slip.line(n).fromCard())
            lines.push_back({n, FindStoreTable(slip.line(n).storeTable)});
    }
    std::stable_sort(lines.begin(), lines.end(), [&slip](const SlipCardLine& a, const SlipCardLine& b) {
        // The value -1 stands in for a missing store, so the comparison does not touch a null
        // pointer.
        const int storeA = a.store ? a.store->number : -1;
        const int storeB = b.store ? b.store->number : -1;
        if (storeA != storeB)
            return storeA < storeB;
        // Two lines from the same card compare as equal, and the stable sort leaves them in the
        // order of the slip.
        return slip.line(a.n).cardId < slip.line(b.n).cardId;
    });
    return lines;
}

// Used both for a card that is gone and for an unknown store. The text is returned, not shown,
// because it is built inside the transaction.
QString slipMissingCardText(const SlipLine& line) {
    return tr("Skladová karta položky ") + line.name.trimmed() + tr(" už neexistuje.") +
           QStringLiteral("\r\n") + tr("Prodejka nebyla zaúčtována.");
}

// Builds the statement without running it. The amounts keep the rule that zaklad + cdph + halire
// equals uhrada: 100.28 + 21.06 - 0.34 = 121 for a slip rounded to crowns. kuhrade and uhrada get
// the same amount, and dan0 is a fixed 0 because the zero rate carries no VAT.
Sql slipJournalRow(const Session& session, const SalesSlip& slip, const QString& number) {
    const SlipBreakdown& b = slip.breakdown;
    const QDateTime at(slip.issued, slip.time);
    return Sql("INSERT INTO uhrady (doklad, forma, datum1, datum2, datum3, typ, obtiz, zaloha, kuhrade, "
               "zaklad,"
               " cdph, uhrada, halire, majitel, pacient, zaklad0, zaklad5, zaklad22, dan0, dan5, dan22, DPHL,"
               " DPHH, platistat, userID, uhrazeno, sleva, GE, platce, kurs, cas)"
               " VALUES (:doklad, :forma, :datum1, :datum2, :datum3, 'P', 0, 0, :kuhrade, :zaklad, :cdph,"
               " :uhrada, :halire, :majitel, :pacient, :zaklad0, :zaklad5, :zaklad22, 0, :dan5, :dan22,"
               " :DPHL, :DPHH, '0', :userID, 1, 0, 0, 0, :kurs, :cas) RETURNING id")
        .bind("doklad", number)
        .bind("forma", SlipPaymentWord(slip.payment))
        .bind("datum1", slipPostingDate(slip.issued))
        .bind("datum2", slipPostingDate(slip.due))
        .bind("datum3", slipPostingDate(slip.taxable))
        .bind("kuhrade", slip.toPay)
        .bind("zaklad", b.total.base)
        .bind("cdph", b.total.vat)
        .bind("uhrada", slip.toPay)
        .bind("halire", slip.halire)
        .bind("majitel", slip.owner.Id)
        .bind("pacient", slip.patient.Id)
        .bind("zaklad0", b.zero.base)
        .bind("zaklad5", b.reduced.base)
        .bind("zaklad22", b.standard.base)
        .bind("dan5", b.reduced.vat)
        .bind("dan22", b.standard.vat)
        .bind("DPHL", slip.regimePayer ? slip.reducedRate : 0.0)
        .bind("DPHH", slip.regimePayer ? slip.standardRate : 0.0)
        .bind("userID", session.CurrentUser.UserId)
        .bind("kurs", slip.euroRate)
        .bind("cas", at);
}

}  // namespace

// Gives the number the slip was posted under, or nothing when it was not posted. It does not run
// CheckSlipBeforePosting, so the caller has to do that first; otherwise a nameless card line would
// leave stock without a row in prodejky.
std::optional<QString> PostSalesSlip(Session& session, SalesSlip& slip) {
    // A second call for the same slip ends here without a message and writes nothing.
    if (slip.posted)
        return std::nullopt;
    const int kind = slip.payment == SlipPayment::Card ? CardDocumentKind : SalesSlipDocumentKind;
    const QDateTime at(slip.issued, slip.time);
    // Sorted once outside the transaction, since the lines do not change while it runs and a
    // repeat can use the same order.
    const std::vector<SlipCardLine> cardLines = slipCardLines(slip);
    QString number;
    QString refusal;  // a unit of work does not talk to the user: told once it has ended
    // Indexed by line number less one. Lines without a card keep 0.
    std::array<double, SalesSlip::kLines> writtenOff{};

    const bool posted = session.db.transaction([&] {
        // The unit may run again after a conflict with another workstation: it starts afresh.
        refusal.clear();
        writtenOff.fill(0);
        // Without a typed number the next one is taken now, so the slip may end up with a
        // different number from the one it proposed.
        const auto taken = TakeDocumentNumber(
            session, kind, slip.numberTyped() ? std::optional(slip.number) : std::nullopt, refusal);
        if (!taken)
            return false;
        number = *taken;

        // Runs in the order of stores and cards, not of the slip, so c.n is needed to find the
        // line and its place in writtenOff.
        for (const SlipCardLine& c : cardLines) {
            const SlipLine& line = slip.line(c.n);
            if (!c.store) {
                refusal = slipMissingCardText(line);
                return false;
            }
            StockMovement movement;
            movement.relatedDate = at;
            movement.itemName = line.name;
            movement.unitPrice = line.price;
            movement.kind = StockMovementKind::SalesSlip;
            movement.ownerId = slip.owner.Id;
            movement.patientId = slip.patient.Id;
            movement.documentNumber = number;
            movement.note = slipMovementNote(slip);
            // The line names its card by id alone: a card that has gone fails the posting.
            const auto posting =
                PostStockMovement(session, c.store->number, line.cardId, QString(), line.count, 0, movement);
            // No result at all leaves refusal empty, so no message is added at the end. The check
            // below covers a movement that ran but found no card, and that one gets a text.
            if (!posting)
                return false;
            // The card id is compared as well, so a movement that landed on another card also
            // fails the posting.
            if (!posting->posted || posting->cardId != line.cardId) {
                refusal = slipMissingCardText(line);
                return false;
            }
            writtenOff[c.n - 1] = WrittenOffAmount(*posting);
        }

        // The number goes in twice: bound into the row and passed beside it.
        if (!InsertDocumentJournalRow(session, slipJournalRow(session, slip, number), number))
            return false;

        for (int n = 1; n <= SalesSlip::kLines; ++n) {
            const SlipLine& line = slip.line(n);
            // Blank lines are skipped, and the others are stored in the order of the slip.
            if (!line.present())
                continue;
            // A line without a card stores 0 for the purchase price, store, card and class.
            const bool card = line.fromCard();
            const auto inserted = session.db.execute(
                Sql("INSERT INTO prodejky (doklad, majitel, pacient, datum, nazev, pocet, cena, nakup, dph,"
                    " sklad, idsklad, klasid, userID, odepsano) VALUES (:doklad, :majitel, :pacient, :datum,"
                    " :nazev, :pocet, :cena, :nakup, :dph, :sklad, :idsklad, :klasid, :userID, :odepsano)")
                    .bind("doklad", number)
                    .bind("majitel", slip.owner.Id)
                    .bind("pacient", slip.patient.Id)
                    .bind("datum", at)
                    .bind("nazev", line.name)
                    .bind("pocet", line.count)
                    .bind("cena", line.price)
                    .bind("nakup", card ? line.purchasePrice : 0.0)
                    .bind("dph", line.vat)
                    .bind("sklad", card ? GetStoreNumber(line.storeTable) : 0)
                    .bind("idsklad", card ? line.cardId : 0)
                    .bind("klasid", card ? line.classId : 0)
                    .bind("userID", session.CurrentUser.UserId)
                    .bind("odepsano", writtenOff[n - 1]));
            // Giving up here fails the whole unit, including the stock movements and the journal
            // row before it.
            if (!inserted)
                return false;
        }
        return true;
    });

    if (!posted) {
        // The message waits until the transaction has ended, so no lock is held while the user
        // reads it.
        if (!refusal.isEmpty())
            session.ui.message(Severity::Warning, refusal);
        return std::nullopt;
    }
    // Set after success alone: a failed posting leaves the number and the flag as they were, and
    // the slip can be posted again.
    slip.number = number;
    slip.posted = true;
    return number;
}

}  // namespace karmo
