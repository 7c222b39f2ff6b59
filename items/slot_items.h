#pragma once

#include <QString>
#include <optional>

namespace karmo {

class Database;

// The kinds of slots of a calculation or a package.
enum class ItemSlotKind { Service, Drug, Material };

// Where a slot takes its item from.
enum class SlotSource {
    Services,    // cis_vykonu
    Materials,   // cis_pzt
    StoreCards,  // the cards of a store table (drugs, stock materials)
};

// An item as a slot shows it: its name, its current price (a card's sale price) and whether it
// holds stock (price-list rows always do).
struct SlotItem {
    int id = 0;
    QString name;
    double price = 0;
    bool inStock = true;
    bool fromPriceList = false;  // materials: cis_pzt rather than a stock card
};

// The item `id` as it stands now, from `source` (the cards of `storeTable`); nothing when it is
// gone, the store is none of ours, or the read failed (reported).
std::optional<SlotItem> ReadSlotItem(Database& db, SlotSource source, int id, const QString& storeTable);

}  // namespace karmo
