/*
 * Moves a quantity of one card between two stores and lists the stores it may go to.
 * TransferToStore does its work in a single transaction: it locks and checks the source card,
 * reads its values, posts the issue, finds or creates the target's card and posts the receipt. The
 * values read from the source drive the later steps, since they find the target's card, fill a new
 * one and price the journal rows. A step that cannot go on returns false from the transaction
 * body, and the StoreTransfer filled along the way tells the caller the outcome.
 */
#include "stock/movements/store_transfer.h"

#include "core/base/clock.h"
#include "core/base/interaction.h"
#include "core/base/session.h"
#include "core/db/database.h"
#include "core/routines/stock_movements.h"
#include "core/routines/store_tables.h"
#include "stock/cards/card_clipboard.h"
#include "stock/cards/stock_cards.h"
#include "stock/routines/stock_routines.h"

namespace karmo {

namespace {

// Keeps the order of StoreTables(); a name that is no store's table leaves nothing out. The
// pointers lead into that list, so it must outlive the result.
QList<const StoreTable*> transferTargets(const QString& storeTable) {
    QList<const StoreTable*> targets;
    for (const StoreTable& store : StoreTables()) {
        if (QLatin1String(store.table) != storeTable)
            targets.append(&store);
    }
    return targets;
}

// A journal row of the transfer, dated now.
StockMovement transferMovement(Session& session, const StockCardClipboard& card, StockMovementKind kind,
                               const QString& note) {
    // Store, card, level and change stay unset: PostStockMovement is given store, card and
    // quantity separately, but a row for WriteStockMovement needs all four filled in by the
    // caller. The price is the source card's, on the target's rows too.
    StockMovement m;
    m.relatedDate = session.clock.now();
    m.itemName = card.card.name;
    m.unitPrice = card.card.price;
    m.kind = kind;
    m.note = note;
    return m;
}

// The target's card of the same goods, the lowest id first: 0 when there is none, nothing when
// the statement failed. Empty columns compare as the values a card copied from the source holds.
std::optional<int> matchingTargetCard(Session& session, const StoreTable& target,
                                      const StockCardClipboard& source) {
    const StockCardFields& c = source.card;
    // A comparison with NULL is never true in SQL, so both sides turn a missing value into the
    // same default: a card without a batch is found by an empty text. NoExpiryDate() has to agree
    // with the date written in the statement, or cards without expiry would never match.
    const auto rows = session.db.select(
        Sql(QStringLiteral("SELECT id, nazev FROM %1 WHERE nazev = :nazev AND COALESCE(kateg, '') = :kateg"
                           " AND COALESCE(skupina, 0) = :skupina AND COALESCE(dodavatel, 0) = :dodavatel"
                           " AND COALESCE(exp, DATE '1900-01-01') = :exp AND COALESCE(ean, '') = :ean"
                           " AND COALESCE(cena, 0) = :cena AND COALESCE(rabat, 0) = :rabat AND "
                           "COALESCE(prodej, 0) = :prodej"
                           " AND COALESCE(koddod, '') = :koddod AND COALESCE(sarze, '') = :sarze"
                           " AND COALESCE(pocjedn, 0) = :pocjedn ORDER BY id")
                .arg(QLatin1String(target.table)))
            .bind("nazev", c.name)
            .bind("kateg", source.category.isNull() ? QStringLiteral("") : source.category)
            .bind("skupina", c.group)
            .bind("dodavatel", c.supplier)
            .bind("exp", c.expiry.isValid() ? c.expiry : NoExpiryDate())
            .bind("ean", c.ean.isNull() ? QStringLiteral("") : c.ean)
            .bind("cena", c.price)
            .bind("rabat", c.rebate)
            .bind("prodej", c.salePrice)
            .bind("koddod", c.supplierCode.isNull() ? QStringLiteral("") : c.supplierCode)
            .bind("sarze", c.batch.isNull() ? QStringLiteral("") : c.batch)
            .bind("pocjedn", c.unitsPerPackage));
    if (!rows)
        return std::nullopt;
    // The names compare without regard to case in the table; the goods are the same only when
    // the names are.
    for (const Row& row : *rows) {
        // The rows come by ascending id, so the first exact match is the lowest one. For
        // "Amoxicilin" a row named "AMOXICILIN" is passed over, and when only such rows came back
        // the answer is 0.
        if (row.value(1).toString() == c.name)
            return row.value(0).toInt();
    }
    return 0;
}

}  // namespace

// Entry i here and entry i of StoreTransferTargetTables are the same store, because both walk
// transferTargets in its order. Sorting or filtering just one of them would break that pairing.
QStringList StoreTransferTargetNames(const QString& storeTable) {
    QStringList names;
    for (const StoreTable* store : transferTargets(storeTable))
        names.append(GetStoreDisplayName(QLatin1String(store->table)));
    return names;
}

QStringList StoreTransferTargetTables(const QString& storeTable) {
    QStringList tables;
    for (const StoreTable* store : transferTargets(storeTable))
        tables.append(QLatin1String(store->table));
    return tables;
}

StoreTransfer TransferToStore(Session& session, const QString& sourceTable, int cardId,
                              const QString& targetTable, double quantity) {
    const StoreTable* source = FindStoreTable(sourceTable);
    const StoreTable* target = FindStoreTable(targetTable);
    // Two names of the same store give the same pointer. No statement has run yet, so the failure
    // is reported here by hand, as Failed promises a report.
    if (!source || !target || source == target || quantity <= 0) {
        session.db.reportFailure(sourceTable + QStringLiteral(" -> ") + targetTable,
                                 QStringLiteral("Not a transfer between two stores"));
        return {};
    }
    StoreTransfer result;
    const bool done = session.db.transaction([&] {
        // A run of the body starts from Failed, so a bare return false below means a failed step;
        // AboveLevel and CardGone are set just before theirs.
        result = {};
        // The card stays as read until the transfer ends: its level decides, and its values find
        // the target's card.
        const auto locked = session.db.selectFirst(
            Sql(QStringLiteral("SELECT stav, MinusOdpis FROM %1 WHERE id = :id WITH LOCK")
                    .arg(QLatin1String(source->table)))
                .bind("id", cardId));
        // An empty outer value is a failed statement; an empty inner one means that no row has
        // this id.
        if (!locked)
            return false;
        if (!*locked) {
            result.outcome = StoreTransferOutcome::CardGone;
            return false;
        }
        // Judged on the level read under the lock, so no other transaction can change it before
        // the issue is posted. MinusOdpis = 1 is the card's own leave to go below its level.
        if (!MayTakeFromCard(session, (*locked)->value(0).toDouble(), quantity,
                             (*locked)->value(1).toInt() == 1)) {
            result.outcome = StoreTransferOutcome::AboveLevel;
            return false;
        }
        const auto card = CopyStockCard(session, sourceTable, cardId);
        if (!card)
            return false;
        const QString sourceName = GetStoreDisplayName(sourceTable);
        const QString targetName = GetStoreDisplayName(targetTable);

        // The issue passes the quantity as the first of the two amounts, the receipt below as the
        // second.
        const auto out = PostStockMovement(session, source->number, cardId, card->card.name, quantity, 0,
                                           transferMovement(session, *card, StockMovementKind::TransferOut,
                                                            QStringLiteral("na ") + targetName));
        // The posting tells which card it moved. Any other than the locked one would mean the
        // wrong goods were issued, so the transfer is given up.
        if (!out || !out->posted || out->cardId != cardId)
            return false;

        const auto match = matchingTargetCard(session, *target, *card);
        if (!match)
            return false;
        int targetId = *match;
        // A new card starts at level 0 and its kind-0 row is written before the receipt, so its
        // journal opens properly: for a transfer of 3, first level 0 with change 0, then the
        // receipt of 3.
        if (targetId == 0) {
            const auto inserted = InsertStockCardCopy(session, targetTable, *card, 0);
            if (!inserted)
                return false;
            targetId = *inserted;
            StockMovement created = transferMovement(session, *card, StockMovementKind::CardInitialised,
                                                     QStringLiteral("vytvořeno převodem"));
            created.storeNumber = target->number;
            created.cardId = targetId;
            created.previousLevel = 0;
            created.change = 0;
            if (!WriteStockMovement(session, created))
                return false;
            result.newCard = true;
        }
        const auto in = PostStockMovement(session, target->number, targetId, card->card.name, 0, quantity,
                                          transferMovement(session, *card, StockMovementKind::TransferIn,
                                                           QStringLiteral("ze ") + sourceName));
        if (!in || !in->posted || in->cardId != targetId)
            return false;
        result.targetCardId = targetId;
        result.outcome = StoreTransferOutcome::Transferred;
        return true;
    });
    // The body may have finished with Transferred and the transaction still fail as a whole; the
    // caller must then see Failed and no target card. AboveLevel and CardGone pass through
    // unchanged.
    if (!done && result.outcome == StoreTransferOutcome::Transferred)
        result = {};
    return result;
}

}  // namespace karmo
