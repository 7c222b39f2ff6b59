#pragma once

#include <QString>
#include <QStringList>
#include <functional>
#include <memory>
#include <optional>

#include "core/report/report_render.h"
#include "invoicing/document_posting.h"
#include "invoicing/invoice_layouts.h"

// What the composer's commands that preview, print and post a document decide, without a widget:
// the layout the document prints in, the copies, the checks before a new document is printed or
// posted, the posting itself, and the delivery-note number of the visit's note and assessment.
namespace karmo {

class DocumentComposition;
class Session;

// ---- The layout ---------------------------------------------------------------------------------

// A layout of the invoice families.
struct ComposerLayout {
    InvoiceLayoutKind kind = InvoiceLayoutKind::Simple;
    InvoiceLayoutVariant variant;
    QString name() const { return InvoiceLayoutName(kind, variant); }
};

// The layout a composed document prints in. The kind is the user's choice in "typ účtu": 0
// "jednoduchý" the simple layout, 1 "s rozpisem" the one with breakdown, 2 "detailní" the detailed
// one (also the item list "S&oupis"). The member: the VAT payer's when the regime of the document's
// date is a VAT payer's; the collective one for an owner's period (a stored several-visit document
// included) and, in the detailed kind, for the visits of a case too.
ComposerLayout ChooseComposerLayout(int typUctuGroup, const InvoiceDraft& draft);

// The invoice of the composition in the layout chosen in "typ účtu": the bank line as BIC and IBAN
// for a foreign client, the stamp when asked, the next visit, and the case name on the groups of a
// detailed collective invoice while the case card is open (the composer was opened from it).
// `number` is printed instead of the draft's number when given: the number the posting took.
std::unique_ptr<InvoiceLayout> ComposerInvoice(const Session& session, const DocumentComposition& composition,
                                               int typUctuGroup, bool stamp, const QString& number = {});
// The item list "S&oupis": the detailed layout without the invoice's texts, without stamp and
// without the BIC and IBAN.
std::unique_ptr<InvoiceLayout> ComposerItemList(const Session& session,
                                                const DocumentComposition& composition);

// ---- Copies -------------------------------------------------------------------------------------

// The workstation's copies ("kopie" = invoice copies × 100 + delivery-note copies): of an invoice,
// and of a delivery note; at least one.
int InvoiceCopies(const Session& session);
int DeliveryNoteCopies(const Session& session);

// ---- Checks, posting ----------------------------------------------------------------------------

enum class ComposerCheck {
    Passed,
    NumberUsed,   // another document has the number (told)
    RateRefused,  // a line at a rate the regime does not know (told by its name)
};
// What a command checks before it previews, prints or posts a new document; a stored document
// passes.
ComposerCheck CheckBeforePrinting(Session& session, const DocumentComposition& composition);

// Posts the new document as shown by its mode: PostVisitDocument, PostCaseDocument or
// PostOwnerPeriodDocument. A stored document is never posted.
DocumentPostingResult PostComposition(Session& session, const DocumentComposition& composition);

// What the user is told when the posting took another number than the one the composer showed
// (another workstation took the proposed one meanwhile); nothing when it took that one.
std::optional<QString> PostedUnderOtherNumber(const QString& shown, const QString& posted);

// ---- The delivery-note number of the visit ------------------------------------------------------

// The note number a visit's delivery note or payment assessment prints.
struct ComposerDeliveryNote {
    int visitId = 0;
    int number = 0;
    QString text;             // as printed and stored: eight digits
    bool visitHadIt = false;  // the visit's own note number
};

// The number of the one-visit document's note: the visit's own note number; else the next number
// of the series, which the user may change ("Nastavení čísla dodacího listu"), refused when it is
// not a whole number or another visit holds it. Nothing when the user cancelled, the number was
// refused or a statement failed (each told).
std::optional<ComposerDeliveryNote> AskDeliveryNoteNumber(Session& session, const InvoiceDraft& draft);

// "Uložit číslo dodacího listu?": on yes the visit gets the number and the series is raised to it
// (never lowered), through the delivery-notes routine.
enum class DeliveryNoteStore { Declined, Stored, Failed };
DeliveryNoteStore OfferToStoreDeliveryNote(Session& session, const ComposerDeliveryNote& note);

// ---- Printers -----------------------------------------------------------------------------------

// The printers "&Tisk" offers and the printing of a laid-out invoice on one of them (the system's
// default printer when the name is empty).
struct ComposerPrinting {
    std::function<QStringList()> installed;
    std::function<bool(const ReportDocument& document, const QString& printer, const PrintChoice& choice)>
        print;
};
// The system's printers.
ComposerPrinting SystemPrinting();

}  // namespace karmo
