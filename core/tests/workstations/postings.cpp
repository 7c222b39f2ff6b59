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
        if (!LoadNextDocumentNumbers(session))
            return false;
        number = QStringLiteral("H") + session.NextCashDocNo;
        const auto inserted =
            session.db.execute(Sql("INSERT INTO uhrady (doklad, typ, forma, datum1, cas, majitel) "
                                   "VALUES (:doklad, 'H', :forma, :datum, :cas, 0)")
                                   .bind("doklad", number)
                                   .bind("forma", QStringLiteral("hotově"))
                                   .bind("datum", session.clock.now())
                                   .bind("cas", session.clock.now()));
        return inserted && SaveLastDocumentNumber(session, CashDocumentKind, number);
    });
    if (!posted)
        return std::nullopt;
    return number;
}

std::optional<double> PostStockMovement(Session& session, int store, int cardId, double change) {
    double applied = 0;
    const bool posted = session.db.transaction([&] {
        const auto posting =
            AdjustCardStock(session, store, cardId, {}, change < 0 ? -change : 0, change > 0 ? change : 0);
        if (!posting || !posting->posted)
            return false;
        StockMovement movement;
        movement.relatedDate = session.clock.now();
        movement.itemName = QStringLiteral("karta %1").arg(cardId);
        movement.storeNumber = store;
        movement.cardId = cardId;
        movement.kind = change < 0 ? StockMovementKind::WriteOff : StockMovementKind::WriteOffReturned;
        movement.takePosting(*posting, change);
        applied = movement.change;
        return WriteStockMovement(session, movement);
    });
    if (!posted)
        return std::nullopt;
    return applied;
}

}  // namespace karmo::workstations
