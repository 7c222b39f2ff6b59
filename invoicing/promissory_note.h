#pragma once

#include <QCoreApplication>
#include <QString>
#include <optional>

#include "core/report/report_model.h"
#include "invoicing/invoice_draft.h"

// The promissory note "Uznání dluhu": the owner acknowledges the part of a document he has not
// paid and promises to pay it by a due date. The composer offers it after it has previewed or
// printed a document that is not paid in full; the note reads no table and writes nothing.
namespace karmo {

class Paths;
class Session;

// What the user gave the note when it was offered.
struct PromissoryNote {
    QString amount;    // the amount owed as printed (to tenths, "%8.2f")
    QString dueDate;   // the due date as typed
    QString identity;  // the debtor's identity-card or personal number line, as typed
};

// The days from today to the due date a note proposes (`config.spldluh`, read when asked, since
// another workstation may have changed it); 0 after a failed statement (reported).
int GetPromissoryNoteDueDays(Session& session);

// Whether the document leaves something unpaid: what is paid now is less than what is left to pay
// after the advance.
bool PromissoryNoteOffered(const InvoiceDraft& draft);

// Offers the note for the document: "Vytisknout dlužní úpis?"; on yes the due date ("Datum
// splatnosti", today + GetPromissoryNoteDueDays, a cancelled box keeps it) and the identity line
// ("č.OP popř. rodné číslo", "č.OP: ,r.č.:" proposed, a cancelled box keeps it). The amount owed is
// the amount to pay less the paid amount and the advance, rounded to tenths. Nothing when the
// document is paid in full or the user declined.
std::optional<PromissoryNote> AskPromissoryNote(Session& session, const InvoiceDraft& draft);

// The practice's own text printed under the note: Sablony/TextNaUpis.txt as it stands (UTF-8, or
// Windows-1250 when it is not valid UTF-8); empty when there is no such file.
QString PromissoryNoteText(const Paths& paths);

// The note on one A4 page: the practice as creditor, the session's owner as debtor, the debt, its
// reason (the treatment of today by the logged-in user) and due date, the practice's text, the
// debtor's signature line, and a footer with the time of printing, the imprint and the page.
class TfrepDluhUpis : public ReportForm {
    Q_DECLARE_TR_FUNCTIONS(karmo::TfrepDluhUpis)

  public:
    TfrepDluhUpis(const Session& session, PromissoryNote note);

    ReportDocument build(const ReportProgress& progress = {}) override;

  private:
    const Session& session_;
    PromissoryNote note_;
};

}  // namespace karmo
