#pragma once

#include <QString>
#include <optional>

namespace karmo {

class CardIndex;
class Session;

// The numbers an animal or a case is searched by from the main window's menu.
enum class IdentifierKind { Chip, CardNumber, LifeNumber, Passport, CaseIdent };

// Where a search landed: the owner, the animal and (for a case identifier) the case.
struct IdentifierHit {
    int owner = 0;
    int patient = 0;
    int pripad = 0;
};

// Looks the value up (bound, as typed): the first row the database returns. Nothing when no row
// carries it; a failed statement is reported and gives nothing too (`failed` set). A card number
// that is not a whole number matches no animal.
std::optional<IdentifierHit> FindByIdentifier(Session& session, IdentifierKind kind, const QString& value,
                                              bool* failed = nullptr);

// Locates the hit in the card index top-down (owner, animal, case). False when a step failed.
bool LocateIdentifierHit(CardIndex& index, const IdentifierHit& hit);

// The not-found message of a search.
QString IdentifierNotFoundText(IdentifierKind kind, const QString& value);

enum class SearchOutcome { Cancelled, Found, NotFound };
// A typed search: asks for the value in an input box, searches, locates or tells that nothing was
// found. A life number of blanks only does nothing.
SearchOutcome SearchByTypedIdentifier(Session& session, CardIndex& index, IdentifierKind kind);

// The search by a chip number read from the reader ("Lokalizace RFID"): locates the animal or
// tells that nothing was found.
SearchOutcome SearchByChip(Session& session, CardIndex& index, const QString& chip);

}  // namespace karmo
