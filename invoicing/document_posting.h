#pragma once

#include <QDate>
#include <QString>
#include <QStringList>
#include <optional>

#include "invoicing/invoice_draft.h"

// Posting a composed document into the journal, without a widget: the number of its series, the
// journal row `uhrady` ("F") with its message in `uhradytext`, the number on exactly the visits and
// lines the draft lists (with the prescriptions of those visits), the services repriced by the
// coefficient, the card-fee line and a foreign client's zero rates written, the visit totals and
// the client's balance. All of it is one unit of work: a failure at any step leaves nothing.
namespace karmo {

class Session;

// What the composer hands over besides its draft.
struct DocumentPostingRequest {
    InvoiceDraft draft;
    int ownerId = 0;
    int patientId = 0;        // not written on a document of an owner over a period
    bool stateOrder = false;  // a state-order case: the note names the payer
    bool statePays = false;   // the state pays the document (`platce` = the administration)
    // The header as the composer set it when it opened: the values some users may not change.
    DraftHeader opened;
};

// Why nothing was posted.
enum class PostingRefusal {
    None,
    NotNew,             // a stored document is never posted again
    NoRight,            // a value the user may not change was changed
    RateOutsideRegime,  // a line at a rate the document's regime does not know
    DuplicateNumber,    // the number is in the journal already
    AlreadyBilled,      // another workstation billed a visit or a line meanwhile
    NumberNotSaved,     // the series could not give its number
    Failed,             // a statement failed (reported)
};

struct DocumentPostingResult {
    QString number;  // the posted number with its letter; empty when nothing was posted
    PostingRefusal refusal = PostingRefusal::None;
    int billedVisitId = 0;  // AlreadyBilled: the visit named in the message
    bool posted() const { return !number.isEmpty(); }
};

// Posts the draft by its mode (PostVisitDocument, PostCaseDocument, PostOwnerPeriodDocument).
//
// The number: a number whose letter names a series ("H" cash, "F" transfer, "K" card, "D") and
// whose digits are that series' loaded next number is reserved from the series when the document
// is posted, so two workstations proposing one number post two; any other typed number is posted
// as typed and leaves its series alone. The journal's unique key refuses a number in use.
//
// Every refusal is told to the user (after the unit of work has ended) and writes nothing.
DocumentPostingResult PostDocument(Session& session, const DocumentPostingRequest& request);

// The three variants; each expects the draft of its own mode.
DocumentPostingResult PostVisitDocument(Session& session, const DocumentPostingRequest& request);
DocumentPostingResult PostCaseDocument(Session& session, const DocumentPostingRequest& request);
DocumentPostingResult PostOwnerPeriodDocument(Session& session, const DocumentPostingRequest& request);

// A new document that has a line at a rate the regime of its date does not know is neither printed
// nor posted: tells the user of the first such line by its name and rate ("…: 15% neni platná sazba
// daně!") and gives true; false when every line is at a known rate.
bool RefuseRateOutsideRegime(Session& session, const InvoiceDraft& draft);

// Stores the service total (C_vykony) of every visit carrying the number from its service lines,
// and its total (C_celkem) as services + drugs + materials. Runs in the caller's unit of work or
// in its own; false after a failed statement (reported).
bool RecalcVisitTotalsOfDocument(Session& session, const QString& number);

// The message to the owner as it is stored: every line of the editor's lines (which may hold line
// breaks of any kind) joined by CR LF, with every double quote and apostrophe removed; empty when
// nothing but blanks and line breaks is left.
QString DocumentMessageText(const QStringList& lines);
// The text without double quotes and apostrophes.
QString RemoveQuotes(const QString& text);

// The message stored with the journal row `documentId`: empty when there is none, nullopt after a
// failed statement (reported).
std::optional<QString> ReadDocumentMessage(Session& session, qint64 documentId);

}  // namespace karmo
