#pragma once

#include <QString>
#include <optional>

namespace karmo {

class Session;

namespace workstations {

// A cash document of the workstation, posted as one unit of work: the next number of the cash
// series and the document's row in the journal `uhrady`. The posted number (with its letter), or
// nullopt when the posting failed (reported).
std::optional<QString> PostNumberedDocument(Session& session);

// A stock movement of `change` (negative when goods leave) on the card `cardId` of the store
// `store`, posted as one unit of work: the card's level and its journal row. The change applied to
// the card, or nullopt when the posting failed (reported).
std::optional<double> PostStockMovement(Session& session, int store, int cardId, double change);

}  // namespace workstations
}  // namespace karmo
