#pragma once

#include <QString>
#include <QStringList>

namespace karmo {

class Session;

// The stores a quantity may be moved to from `storeTable`: the other four, in the order 0, 1, 2,
// 3, P, as their display names ("sklad 0" …) and as their tables.
QStringList StoreTransferTargetNames(const QString& storeTable);
QStringList StoreTransferTargetTables(const QString& storeTable);

enum class StoreTransferOutcome {
    Transferred,
    AboveLevel,  // more than the card holds, and neither the practice nor the card allows it
    CardGone,    // the card was deleted meanwhile
    Failed,      // a statement failed (reported), or the target is no other store
};

struct StoreTransfer {
    StoreTransferOutcome outcome = StoreTransferOutcome::Failed;
    int targetCardId = 0;
    bool newCard = false;  // the target had no card of the same goods
};

// "Převod na jiný interní sklad": moves `quantity` (above 0) of the card `cardId` of `sourceTable`
// to `targetTable`, in one unit of work. The source card gives the quantity (kind 16, "na " and the
// target's name); the target's card of the same goods (name, category, group, supplier, expiry,
// EAN, purchase price, mark-up, sale price, supplier's code, batch and units per package; the one
// with the lowest id when several are) receives it (kind 17, "ze " and the source's name). Without
// such a card the source card is copied there first, without stock (kind 0, "vytvořeno převodem").
// Both levels move through the shared posting, each journal row with the level it found.
StoreTransfer TransferToStore(Session& session, const QString& sourceTable, int cardId,
                              const QString& targetTable, double quantity);

}  // namespace karmo
