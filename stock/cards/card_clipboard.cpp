/*
 * Takes a stock card out of a store table into a clipboard value and creates new cards from that
 * value. A cut is a copy followed by a delete; a paste is an insert and a journal row in one
 * transaction. `carriesLevel` links the two: a completed cut sets it and the first paste that
 * succeeds clears it, so the stock of a cut card is booked into one new card and not into several.
 */
#include "stock/cards/card_clipboard.h"

#include <QStringList>

#include "core/base/clock.h"
#include "core/base/interaction.h"
#include "core/base/session.h"
#include "core/db/database.h"
#include "core/routines/stock_movements.h"
#include "core/routines/store_tables.h"

namespace karmo {

namespace {

// The store table as SQL may name it: only a name of the fixed list.
const StoreTable* clipboardStore(Session& session, const QString& storeTable) {
    const StoreTable* store = FindStoreTable(storeTable);
    if (!store)
        session.db.reportFailure(storeTable, QStringLiteral("Not a store table: ") + storeTable);
    return store;
}

}  // namespace

std::optional<StockCardClipboard> CopyStockCard(Session& session, const QString& storeTable, int cardId) {
    const StoreTable* store = clipboardStore(session, storeTable);
    if (!store)
        return std::nullopt;
    auto card = LoadStockCard(session, storeTable, cardId);
    if (!card)
        return std::nullopt;
    // The category has a statement of its own because the loaded card fields don't hold it; a card
    // deleted between the two reads also ends in nullopt.
    const auto category = session.db.selectFirst(
        Sql(QStringLiteral("SELECT kateg FROM %1 WHERE id = :id").arg(QLatin1String(store->table)))
            .bind("id", cardId));
    if (!category || !*category)
        return std::nullopt;
    StockCardClipboard copy;
    copy.id = cardId;
    copy.category = (*category)->value(0).toString();
    copy.card = std::move(*card);
    return copy;
}

StockCardCut CutStockCard(Session& session, const QString& storeTable, int cardId,
                          StockCardClipboard& clipboard) {
    auto copy = CopyStockCard(session, storeTable, cardId);
    if (!copy)
        return StockCardCut::Failed;
    // The clipboard is replaced before the package check, so even a refused cut leaves a copy to
    // paste. That copy has carriesLevel false and brings no stock.
    clipboard = std::move(*copy);
    const auto inPackages = StockCardInPackages(session, cardId);
    if (!inPackages)
        return StockCardCut::Failed;
    if (*inPackages)
        return StockCardCut::InPackages;
    const auto level = DeleteStockCard(session, storeTable, cardId);
    if (!level)
        return StockCardCut::Failed;
    // The level comes from the deleted row, not from the copy, as a booking may fall between the
    // two statements: copied at 10 and deleted at 8, the card is pasted with 8.
    clipboard.card.level = *level;
    clipboard.carriesLevel = true;
    return StockCardCut::Cut;
}

std::optional<int> InsertStockCardCopy(Session& session, const QString& storeTable,
                                       const StockCardClipboard& card, double level) {
    const StoreTable* store = clipboardStore(session, storeTable);
    if (!store)
        return std::nullopt;
    auto columns = StockCardColumnValues(card.card);
    columns.append({QStringLiteral("kateg"), card.category.isNull() ? QStringLiteral("") : card.category});
    columns.append({QStringLiteral("stav"), level});
    columns.append({QStringLiteral("IsStav"), level > 0 ? 1 : 0});
    QStringList names, placeholders;
    for (const auto& [name, value] : columns) {
        names.append(name);
        // The column name serves as the placeholder name too, so the bind loop below can use the
        // same pairs.
        placeholders.append(u':' + name);
    }
    Sql sql(QStringLiteral("INSERT INTO %1 (%2) VALUES (%3) RETURNING id")
                .arg(QLatin1String(store->table), names.join(u','), placeholders.join(u',')));
    for (const auto& [name, value] : columns)
        sql.bind(name, value);
    const auto id = session.db.insertReturningId(sql);
    if (!id)
        return std::nullopt;
    return int(*id);
}

std::optional<int> PasteStockCard(Session& session, const QString& storeTable,
                                  StockCardClipboard& clipboard) {
    if (clipboard.isEmpty())
        return std::nullopt;
    const double level = clipboard.carriesLevel ? clipboard.card.level : 0;
    std::optional<int> pasted;
    const bool done = session.db.transaction([&] {
        pasted = InsertStockCardCopy(session, storeTable, clipboard, level);
        if (!pasted)
            return false;
        StockMovement m;
        m.relatedDate = session.clock.now();
        m.itemName = clipboard.card.name;
        m.storeNumber = GetStoreNumber(storeTable);
        m.cardId = *pasted;
        m.previousLevel = 0;
        m.change = level;
        m.unitPrice = clipboard.card.price;
        m.kind = StockMovementKind::CardInitialised;
        return WriteStockMovement(session, m);
    });
    if (!done)
        return std::nullopt;
    // Cleared only after the transaction succeeded, so a failed paste keeps the cut's level for
    // another try.
    clipboard.carriesLevel = false;
    return pasted;
}

}  // namespace karmo
