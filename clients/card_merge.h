#pragma once

#include <QString>
#include <optional>

#include "core/db/database.h"

namespace karmo {

class Session;
struct tmajitel;

// How a merge of two cards ended.
enum class MergeResult {
    Merged,
    NothingPicked,  // the card to keep or the one to merge was not chosen
    SameCard,       // a card cannot be merged with itself: deleting it would orphan its own records
    NoRight,        // the user may not merge cards
    Failed,         // a statement failed (reported); nothing was changed
};

// The user may merge cards: a right of its own, and never a read-only account.
bool MayMergeCards(const Session& session);

// Makes every record of the merged owner (his animals, herds, cases, visits, items, documents,
// certificates, protocols, appointments, X-ray records, stock movements, removed-service log and
// visit locks) belong to the kept owner, adds the merged owner's credit to the kept one's and
// deletes the merged owner's card, in one unit of work. The kept card is otherwise unchanged.
MergeResult MergeOwners(Session& session, int keptOwnerId, int mergedOwnerId);

// Makes every record of the merged animal belong to the kept one and deletes the merged animal's
// card, in one unit of work. Only the patient column is re-pointed: the records keep their owner.
MergeResult MergePatients(Session& session, int keptPatientId, int mergedPatientId);

// Makes every record of the merged case (visits and everything booked on them, vital signs
// included) belong to the kept case, adds the merged case's advances to the kept one's and deletes
// the merged case, in one unit of work. The records keep their owner and patient.
MergeResult MergeCases(Session& session, int keptCaseId, int mergedCaseId);

// "title first-name surname, street house-no, postcode town" with leading blanks removed.
QString OwnerAddressLine(const QString& title, const QString& firstName, const QString& surname,
                         const QString& street, const QString& houseNo, const QString& postCode,
                         const QString& town);
QString OwnerAddressLine(const tmajitel& owner);

// Tells the user why a merge was refused (`sameCardMessage` when the two cards are one or one
// is missing); nothing for a merge done or failed (the failing statement was reported already).
void ReportMergeRefusal(Session& session, MergeResult result, const QString& sameCardMessage);

// The animals of the owner as the patient merge lists them, by species, breed and name.
std::optional<Rows> ReadOwnerAnimalsToMerge(Session& session, int ownerId);
// The cases of the animal as the case merge lists them: by type, open first, the newest first.
std::optional<Rows> ReadPatientCasesToMerge(Session& session, int patientId);

}  // namespace karmo
