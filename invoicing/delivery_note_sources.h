#pragma once

#include <optional>

#include "invoicing/delivery_notes.h"
#include "invoicing/windows.h"

namespace karmo {

class Session;

// The notes of visits from the database: the visit `request.visitId`, or with visitId 0 every
// visit of the case `request.caseId`, of those that are on no note and no document yet, in the
// order of their time. Each visit is a note of its own, numbered from `request.firstNumber` up;
// its lines are its services, drugs and materials, in that order: by rate for the VAT payer's
// layout, as booked for the non-payer's. A drug's batch follows its name unless the name already
// carries one. Visits whose recording user is gone are left out. nullopt when a statement failed
// (reported).
std::optional<DeliveryNoteSet> ReadVisitDeliveryNotes(Session& session,
                                                      const invoicing::DeliveryNotesRequest& request,
                                                      DeliveryNoteLayout layout);

// The several-visit notes of a VAT payer and of a non-payer: the two layouts over the visits.
class TfrepDodaciListy : public TfrepDodaciList {
  public:
    TfrepDodaciListy(Session& session, const invoicing::DeliveryNotesRequest& request);
};

class TfrepDodListy : public TfrepDodList {
  public:
    TfrepDodListy(Session& session, const invoicing::DeliveryNotesRequest& request);
};

}  // namespace karmo
