/*
 * Performs single postings that can be repeated from several workstations, and turns any failure
 * into nullopt. A document reserves its number and writes its journal row in one transaction; a
 * stock movement is described here and handed to the routine in `karmo`.
 */
#include "core/tests/workstations/postings.h"

#include "core/base/clock.h"
#include "core/base/session.h"
#include "core/db/database.h"
#include "core/routines/numbering.h"
#include "core/routines/stock_movements.h"

namespace karmo::workstations {

std::optional<QString> PostNumberedDocument(Session& session) {
    QString number;
    const bool posted = session.db.transaction([&] {
        // Reserved inside the transaction, so a failed insert does not leave the series moved on
        // without a document.
        const auto reserved = ReserveDocumentNumber(session, CashDocumentKind);
        if (!reserved)
            return false;
        number = *reserved;
        return InsertDocumentJournalRow(session,
                                        Sql("INSERT INTO uhrady (doklad, typ, forma, datum1, cas, majitel) "
                                            "VALUES (:doklad, 'H', :forma, :datum, :cas, 0) RETURNING id")
                                            .bind("doklad", number)
                                            .bind("forma", QStringLiteral("hotově"))
                                            .bind("datum", session.clock.now())
                                            .bind("cas", session.clock.now()),
                                        number)
            .has_value();
    });
    // `number` may already be filled when the insert fails, so the transaction's result decides.
    if (!posted)
        return std::nullopt;
    return number;
}

std::optional<double> PostStockMovement(Session& session, int store, int cardId, double change) {
    StockMovement movement;
    movement.relatedDate = session.clock.now();
    movement.itemName = QStringLiteral("karta %1").arg(cardId);
    movement.storeNumber = store;
    movement.cardId = cardId;
    movement.kind = change < 0 ? StockMovementKind::WriteOff : StockMovementKind::WriteOffReturned;
    // The sign becomes two amounts: -3 passes 3 and 0, +2 passes 0 and 2. The `karmo::` is needed
    // because the plain name would find this function.
    const auto posting = karmo::PostStockMovement(session, store, cardId, {}, change < 0 ? -change : 0,
                                                  change > 0 ? change : 0, movement);
    if (!posting || !posting->posted)
        return std::nullopt;
    // May differ from `change`, so callers should add up this value.
    return posting->appliedChange();
}

}  // namespace karmo::workstations
