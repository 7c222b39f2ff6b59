#pragma once

#include <QString>
#include <optional>

#include "stock/cards/stock_cards.h"

namespace karmo {

class Session;

// A stock card copied or cut in the register ("Kopírovat", "Vyjmout") and pasted into the store
// that is current when it is pasted ("Vložit"). The register holds one for the program's run.
struct StockCardClipboard {
    int id = 0;            // the card taken; 0 while the clipboard is empty
    QString category;      // kateg
    StockCardFields card;  // its fields, with the dosage and the habit-forming flag
    // Set by a completed cut: the next paste takes the level the card had when it was cut. Any
    // other paste creates a card without stock, so that no paste creates goods twice.
    bool carriesLevel = false;

    bool isEmpty() const { return id == 0; }
};

// The card as the clipboard takes it (its level too); nullopt when it is gone or the statement
// failed (reported).
std::optional<StockCardClipboard> CopyStockCard(Session& session, const QString& storeTable, int cardId);

enum class StockCardCut {
    Cut,         // deleted with its journal row; the clipboard carries its level
    InPackages,  // a procedure package books from it: kept (the clipboard holds a copy)
    Failed,      // gone, or a statement failed (reported)
};
// "Vyjmout": the card goes into the clipboard; unless a package books from it, it is deleted and
// its level journalled as gone (kind 4) in one unit of work, and the clipboard then carries the
// level the card held at that moment.
StockCardCut CutStockCard(Session& session, const QString& storeTable, int cardId,
                          StockCardClipboard& clipboard);

// "Vložit": a new card of `storeTable` with the clipboard's fields, journalled as created (kind 0),
// in one unit of work; with the cut's level the first time after a cut, else without stock. The
// new card's id; nothing when a statement failed (reported).
std::optional<int> PasteStockCard(Session& session, const QString& storeTable, StockCardClipboard& clipboard);

// Inserts a card of `storeTable` with the fields of `card` at `level` (IsStav following it), in
// the caller's unit of work, and gives its id. No journal row.
std::optional<int> InsertStockCardCopy(Session& session, const QString& storeTable,
                                       const StockCardClipboard& card, double level);

}  // namespace karmo
