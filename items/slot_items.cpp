/*
 * Reads one item afresh by id from a price list or a store's cards and returns it in the same
 * shape for each source.
 */
#include "items/slot_items.h"

#include "core/db/database.h"
#include "items/booking_line.h"

namespace karmo {

std::optional<SlotItem> ReadSlotItem(Database& db, SlotSource source, int id, const QString& storeTable) {
    QString sql;
    switch (source) {
        case SlotSource::Services:
            // The constant 1 stands where the card query has its stock, so the shared test below
            // marks price-list rows as in stock.
            sql = QStringLiteral("SELECT nazev, cena, 1 FROM cis_vykonu WHERE id = :id");
            break;
        case SlotSource::Materials:
            sql = QStringLiteral("SELECT nazev, cena, 1 FROM cis_pzt WHERE id = :id");
            break;
        case SlotSource::StoreCards: {
            // Only a table of the fixed list gets into the statement.
            const QString table = KnownStoreTable(storeTable);
            if (table.isEmpty())
                return std::nullopt;
            sql = QStringLiteral("SELECT nazev, prodej, stav FROM %1 WHERE id = :id").arg(table);
            break;
        }
    }
    // Two levels are tested: the outer one is empty when the read failed, the inner one when no
    // row has this id.
    const auto row = db.selectFirst(Sql(sql).bind("id", id));
    if (!row || !*row)
        return std::nullopt;
    SlotItem item;
    item.id = id;
    item.name = (*row)->value(0).toString();
    item.price = (*row)->value(1).toDouble();
    item.inStock = (*row)->value(2).toDouble() > 0;
    item.fromPriceList = source != SlotSource::StoreCards;
    return item;
}

}  // namespace karmo
