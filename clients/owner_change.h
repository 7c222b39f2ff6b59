#pragma once

namespace karmo {

class Session;

// How a change of a patient's owner ended.
enum class OwnerChangeResult {
    Changed,
    NoPatient,
    NoNewOwner,
    UnbilledVisits,  // simple change: the patient has visits not billed yet
    Documents,       // complete change: an accounting document names the patient with the former owner
    NoRight,
    Failed,  // a statement failed (reported); nothing was changed
};

// Who the change concerns: the patient, the owner it had in the list and the one it passes to.
struct OwnerChange {
    int patientId = 0;
    int formerOwnerId = 0;
    int newOwnerId = 0;
};

// Moves the patient alone: its card, its herd record while it belongs to the former owner and its
// X-ray records (whoever they name). Its earlier cases, visits and documents stay with the former
// owner, so the change is refused while any of its visits is not billed. One unit of work.
OwnerChangeResult ChangeOwnerSimply(Session& session, const OwnerChange& change);

// Moves the patient with its whole history with the former owner: herd record, cases, visits and
// their items, X-ray records, certificates, bite protocols, appointments, stock movements and the
// removed-service log. Refused while an accounting document names the patient with the former
// owner. One unit of work.
OwnerChangeResult ChangeOwnerCompletely(Session& session, const OwnerChange& change);

}  // namespace karmo
