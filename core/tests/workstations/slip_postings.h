#pragma once

#include <QList>
#include <QString>
#include <optional>

namespace karmo {

class Session;

namespace workstations {

// A counter sale as the slip window posts it, for the session's current client: one unit from each
// card of store 0 in `cards` (in that order) and `freeLines` lines of no card, up to the slip's ten
// lines, paid by card or in cash. The posted number, or nullopt when the posting failed (told).
std::optional<QString> PostGeneratedSlip(Session& session, const QList<int>& cards, int freeLines,
                                         bool byCard);

}  // namespace workstations
}  // namespace karmo
