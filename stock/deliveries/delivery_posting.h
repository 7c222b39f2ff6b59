#pragma once

#include <QDateTime>
#include <QList>
#include <QString>
#include <functional>
#include <optional>

#include "core/routines/stock_movements.h"
#include "stock/deliveries/delivery_lines.h"

namespace karmo {

class Database;
class Session;

// Where a listed delivery goes and whose it is.
struct DeliveryTarget {
    QString storeTable;  // one of StoreTables()
    int supplier = 0;    // the key of `dodavatele`
    QString supplierName;
    QString document;  // the supplier's delivery-note number, at most 12 characters
};

// The delivery log's first row of a delivery note: when and into which store it was loaded.
struct LoadedDelivery {
    QDateTime at;
    int store = 0;
};
// The delivery note `document` of the supplier as the log has it: nullopt when the statement
// failed (reported), an empty inner optional when it was never loaded.
std::optional<std::optional<LoadedDelivery>> FindLoadedDelivery(Database& db, int supplier,
                                                                const QString& document);
// The question before a delivery note is loaded again.
QString LoadedDeliveryQuestion(const QString& document, const LoadedDelivery& loaded);

struct DeliveryPostingResult {
    int posted = 0;  // lines posted
    int failed = 0;  // lines that failed and were rolled back
    bool stockFlagsRefreshed = false;
};

// Posts onto the target store every line with packages to load and packages delivered, each line
// as one unit of work: its cards read and locked, the card found or created (a copy of the last
// card for a new batch when batches are tracked), its level raised through the journal (kind 1)
// and its purchase price averaged from the level that posting found, the delivery log row, the
// procedure packages re-pointed. A line that fails is rolled back, named in a message, and the
// others go on. Afterwards every line offers what remains to load, a posted line shows its card
// and the store's stock flags are refreshed. All rows of one posting carry the same moment.
// `progress` hears of every line done.
DeliveryPostingResult PostDelivery(Session& session, const DeliveryTarget& target, QList<DeliveryLine>& lines,
                                   const std::function<void(int done, int count)>& progress = {});

// The delivery log row of a line posted onto the card `cardId` at `moment`. In the caller's unit
// of work; false when the insert failed (reported).
bool InsertDeliveryLogRow(Session& session, const QDateTime& moment, int storeNumber,
                          const DeliveryTarget& target, const DeliveryLine& line, int cardId);
// The line's packages onto the card `cardId` with their journal row (kind 1, the supplier's name
// as its note), in the caller's unit of work. nullopt when a statement failed (reported) or the
// card is gone.
std::optional<StockPosting> WriteDeliveryMovement(Session& session, const QDateTime& moment, int cardId,
                                                  const DeliveryLine& line, int storeNumber,
                                                  const QString& supplierName);
// The procedure packages of the current store whose drug slot names `itemName` and points to a
// card of it without stock are pointed to the card of that name with stock that expires first.
// False when a statement failed (reported).
bool RelinkPackageDrugSlots(Session& session, const QString& itemName);

// "&Opravit ceny": the unit prices of the lines to load taken over by the cards of their code and
// supplier, and the sale prices and rebates of the whole store recomputed, in one unit of work.
// False when a statement failed (reported); then nothing changed.
bool CorrectDeliveryPrices(Session& session, const DeliveryTarget& target, const QList<DeliveryLine>& lines);

}  // namespace karmo
