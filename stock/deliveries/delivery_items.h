#pragma once

#include <QDateTime>
#include <QList>
#include <QPair>
#include <QString>
#include <QVariant>
#include <optional>

namespace karmo {

class Session;

// One received delivery: the `dodavky` rows of this delivery-note number received at exactly this
// time (whatever their supplier or store).
struct DeliveryKey {
    QString noteNo;
    QDateTime receivedAt;
};

// What the list of a delivery's items reads (a delivery has few items: read whole).
QString DeliveryItemsSelect();
// The condition selecting the delivery's items, and its values.
QString DeliveryItemsCondition();
QList<QPair<QString, QVariant>> DeliveryItemsValues(const DeliveryKey& delivery);

// The delivery's purchase value without and with VAT (packages × price of a package).
struct DeliveryTotals {
    double withoutVat = 0;
    double withVat = 0;
};
// Nothing when the statement failed (reported).
std::optional<DeliveryTotals> ReadDeliveryTotals(Session& session, const DeliveryKey& delivery);
// "Dodávka celkem: " + "%12.2f" + " (" + "%.2f" + " s DPH)".
QString DeliveryTotalsText(const DeliveryTotals& totals);

enum class DeliveryItemChange {
    Done,
    Unchanged,    // nothing to do (the number of packages stays)
    ItemGone,     // the item was cancelled meanwhile (on another workstation)
    CardMissing,  // the item's stock card no longer exists (said)
    Shortage,     // the card holds fewer units than must leave it (said)
    Refused,      // a read-only account changes nothing
    Failed,       // a statement failed (reported)
};

// Cancels an item: its units (packages × units a package) leave its stock card with a journal row
// of kind 18, and the item is deleted, all in one unit of work. A card that holds fewer units, or
// no card, changes nothing and is said.
DeliveryItemChange CancelDeliveryItem(Session& session, int itemId);
// Corrects an item's number of packages: the card follows the difference in units with a journal
// row of kind 20, in the same unit of work as the item's new number. 0 packages, or the number the
// item has (rounded to a whole number), change nothing.
DeliveryItemChange CorrectDeliveryItem(Session& session, int itemId, int packages);

// Gives every item of the delivery the new delivery-note number: true when it was written, false
// when there was nothing to write (a blank number, or the same one), nothing when the statement
// failed (reported) or the account is read-only.
std::optional<bool> ChangeDeliveryNoteNo(Session& session, const DeliveryKey& delivery, const QString& newNo);

}  // namespace karmo
