#pragma once

#include <memory>
#include <optional>

#include "invoicing/delivery_notes.h"
#include "invoicing/invoice_draft.h"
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

// The note of the one visit a document draft composes, under `number` (the visit's stored number
// when it has one, so that a reprint repeats it). Its lines are the draft's grid rows as the cells
// show them, in the grid's order; a drug's batch follows its name whenever the row has one, except
// in a state-order case (the session's current case of kind "S"). The title names the draft's
// visit date; the customer, the animal (without the case identifier) and the practice come from
// the session; the vet is the logged-in user, and the draft's message to the owner is printed.
// The VAT payer's line total with VAT is the line's total × (1 + rate / 100) to the cent and the
// note's total with VAT their sum, which may differ by cents from the VAT summary; the total
// without VAT is the summary's. The non-payer's total is the amount to pay without its rounding.
DeliveryNoteSet DraftDeliveryNote(const Session& session, const InvoiceDraft& draft, int number);

// That note in the layout of the draft's VAT regime: TfrepDodaciList for a VAT payer, TfrepDodList
// otherwise. The report keeps its own copy of the draft.
std::unique_ptr<DeliveryNoteReport> DraftDeliveryNoteReport(const Session& session, const InvoiceDraft& draft,
                                                            int number);

}  // namespace karmo
