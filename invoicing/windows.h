#pragma once

// The windows of the invoicing that other parts open, with what each takes and gives back. No
// widget header here: a caller compiles against these types before the window exists, and its
// button stays disabled while nobody registered the window.

#include <QDate>
#include <QDateTime>
#include <QList>
#include <QString>
#include <QStringList>

#include "core/plugin/windows.h"

namespace karmo::invoicing {

// ---- Payers of state-paid documents ----

// A veterinary administration picked as the payer of a state-paid document: its id and its four
// address lines as a document prints them (each at most 50 characters, without trailing blanks).
struct AdministrationPick {
    int id = 0;
    QStringList lines;

    bool operator==(const AdministrationPick&) const = default;
};

// The list of veterinary administrations opened to pick a payer; nothing when it was closed
// without a pick.
inline constexpr WindowId<Nothing, AdministrationPick> AdministrationList{"TfOVSky"};

// ---- Printed confirmations and notes of visits ----

// The state-order work statement of the case `caseId` over the days from..to, both included. The
// breeder and the herd are the session's current owner and patient. Previewed; nothing when the
// VAT regime of the period could not be read or the statement could not be read (both told).
struct StateOrderStatementRequest {
    int caseId = 0;
    QDate from;
    QDate to;
};
inline constexpr WindowId<StateOrderStatementRequest, Nothing> StateOrderStatement{"TfrepStZakazka"};

// The delivery notes of visits that are on no note and no document yet: of the visit `visitId`
// alone ("Dodá&k"), or with visitId 0 of every such visit of the case `caseId` ("Dodací &listy").
// Each visit gets a note of its own, numbered from `firstNumber` up in the order of the visits.
// `copies` preset the printer dialog (the case card gives PrintCopies mod 100); `caseIdent` is the
// case identifier a note appends to the patient line, empty when the practice does not print it.
struct DeliveryNotesRequest {
    int visitId = 0;
    int caseId = 0;
    int firstNumber = 0;
    int copies = 1;
    QString caseIdent;
};
// A note as it was printed: the visit it covers and its number.
struct PrintedDeliveryNote {
    int visitId = 0;
    int number = 0;

    bool operator==(const PrintedDeliveryNote&) const = default;
};
// What the notes printed, in print order (empty when no visit qualified); nothing when the visits
// or their items could not be read (reported), so that no number is stored.
struct DeliveryNotesResult {
    QList<PrintedDeliveryNote> printed;
};
inline constexpr WindowId<DeliveryNotesRequest, DeliveryNotesResult> VisitDeliveryNotes{"TfrepDodaciListy"};

// ---- The document composer ----

// Which visits the document charges.
enum class ComposeMode {
    Visit,        // the visit `visitId` ("&Učtenka")
    Case,         // the unbilled visits of the case `caseId` ("&Doúčtování")
    OwnerPeriod,  // the owner's unbilled visits from..to (the accounting menu's collective invoice)
};

// What the composer charges. The owner, patient and case are given by id; the composer reads
// everything else itself. A visit that carries a document number (`billedNumber`) is shown as
// that stored document, read-only; otherwise the composer proposes the next number of the
// practice's default payment form.
struct ComposeRequest {
    ComposeMode mode = ComposeMode::Visit;
    int ownerId = 0;
    int patientId = 0;
    int caseId = 0;        // 0 for OwnerPeriod
    int visitId = 0;       // the visit charged, or the visit the case card shows; 0 for OwnerPeriod
    QDateTime from, to;    // OwnerPeriod only, both ends included
    QString billedNumber;  // Visit mode: the visit's own `doklad`, empty when unbilled
    QDateTime nextVisit;   // the visit's next visit ("Příští návštěva"); invalid when none
    QString caseIdent;     // printed on the document ("Lpid"); empty when the practice does not
    bool statePays = false;  // a state-order case whose visit the state pays ("Placeno" "státem")
};

// What the composer did: the number it posted, empty when it posted nothing.
struct ComposeResult {
    QString postedNumber;
};
inline constexpr WindowId<ComposeRequest, ComposeResult> DocumentComposer{"TfFakturaDPH"};

// ---- Invoices printed again ----

// An invoice of the journal printed again as it was issued, previewed: the document `docNumber`,
// or with `period` every invoice ("F") issued from..to (both days whole), each from a new page.
// `vatPayer` prints the VAT payer's reprint (the stored VAT split), else the non-payer's (plain
// totals and the sentence that no VAT is charged); `detailed` the item lines under their visits,
// else a line per visit (a VAT payer's a line per rate). `stamp` places the practice's stamp
// picture; `caseIdentOnDocuments` is the practice's option to print the case identifier, which a
// single document's title then names. Nothing when nothing was previewed: a number not in the
// journal (told), a failed statement (reported) or a period without invoices.
struct InvoiceReprintRequest {
    QString docNumber;
    bool period = false;
    QDate from;
    QDate to;
    bool vatPayer = true;
    bool detailed = true;
    bool stamp = false;
    bool caseIdentOnDocuments = false;
};
inline constexpr WindowId<InvoiceReprintRequest, Nothing> StoredInvoiceReprint{"TfrepFakDPH0C"};

// ---- Payment ----

// The change calculator of a payment: the amount to pay in crowns and, when the client pays partly
// in euros, that amount in euros with the rate (crowns per euro; 0 when none). It gives nothing
// back.
struct PaymentCalculatorRequest {
    double toPay = 0;
    double euroAmount = 0;
    double exchangeRate = 0;
};
inline constexpr WindowId<PaymentCalculatorRequest, Nothing> PaymentCalculator{"TfPlatba"};

}  // namespace karmo::invoicing
