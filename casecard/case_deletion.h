#pragma once

#include <optional>

namespace karmo {

class Session;

// How a case deletion ended.
enum class CaseDeletionResult {
    Deleted,
    // A visit or an item line of the case carries a document number: its documents must be
    // cancelled first, so that no accounting document loses what it billed.
    Billed,
    Failed,  // a statement failed (reported); nothing was changed
};

// Whether a visit or a drug, service or material line of the case is billed; nullopt when the
// statement failed (reported).
std::optional<bool> CaseHasBilledItems(Session& session, int caseId);

// Deletes the case with everything recorded in it, in one unit of work: the drugs and materials
// booked from stock go back to their cards (journalled as a cancelled case), the services are
// journalled as removed, the rows of its visits, items, requests, reports, images, drawings,
// appointments, results, vaccinations, dewormings and vital signs go, and the X-ray records and
// bite protocols stay unlinked from it. A billed case is refused and left as it is.
CaseDeletionResult DeleteCase(Session& session, int caseId);

}  // namespace karmo
