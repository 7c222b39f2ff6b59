#pragma once

#include <QString>
#include <QStringList>
#include <optional>

#include "invoicing/windows.h"

namespace karmo {

class Session;
struct CardVisit;
struct CommandContext;

// How a visit moves on from the case card: charged by the document composer, put into the cash
// desk's queue, covered by delivery notes, and who pays a visit of a state order.

// What the card shows of prices and may charge for the visit it shows (null: none), by the user's
// rights and the visit's state. Every button asks again when it runs.
struct CardPriceRules {
    bool prices = false;        // the visit's totals and the prices of its lines
    bool caseTotal = false;     // "Případ celkem"
    bool receipt = false;       // "&Učtenka": the visit
    bool caseCharge = false;    // "&Doúčtování": the unbilled visits of the case
    bool deliveryNote = false;  // "Dodá&k"
};
// `noUnchargedVisitInCase`: no visit of the case is marked not to be charged.
CardPriceRules PriceRules(const Session& session, const CardVisit* visit, bool noUnchargedVisitInCase);

// The addresses of the other workstations whose open case cards hold the visit, or any visit of
// the case, one per lock; nullopt when they could not be read (reported).
std::optional<QStringList> VisitHeldBy(Session& session, int visitId);
std::optional<QStringList> CaseHeldBy(Session& session, int caseId);

// What the composer gets to charge the visit (ComposeMode::Visit) or the unbilled visits of its
// case (ComposeMode::Case), once the checks made when the button runs have passed: a visit is
// shown, the user may charge it, no other workstation holds it (or any visit of the case) and,
// where the practice wants it, the user is its attending vet. `payer` is the payer choice of a
// state-order visit as the card shows it (0 the state, 1 the keeper). Nothing when refused (told)
// or when the locks could not be read (reported): then nothing is charged.
std::optional<invoicing::ComposeRequest> ChargeRequest(Session& session, const CardVisit* visit,
                                                       invoicing::ComposeMode mode, int payer,
                                                       bool noUnchargedVisitInCase);

// "&Pokladna": puts the visit of the current case into the cash desk's waiting queue, now.
bool QueueForCashDesk(Session& session, int visitId);

// "Placeno": stores who pays the visit of a state-order case (0 the state, 1 the keeper) where the
// visit keeps it, in place of a weight. true when written, false when it was stored already;
// nullopt on failure (reported).
std::optional<bool> SaveStatePayer(Session& session, const CardVisit& visit, int payer);

// "Dodá&k" (the visit `visitId`) and "Dodací &listy" (visitId 0: every visit of the case `caseId`
// without a note and a document): proposes the next number for the user to change, refuses a
// number that is no whole number or that a visit holds, prints the notes and, on the user's word,
// stores their numbers. true when notes were printed (the card then reads its visits again).
bool PrintDeliveryNotes(CommandContext& context, int caseId, int visitId);

}  // namespace karmo
