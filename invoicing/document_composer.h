#pragma once

#include <qnamespace.h>
#include <QDate>
#include <QDateTime>
#include <QString>
#include <QTime>
#include <array>
#include <optional>

#include "core/base/session.h"
#include "invoicing/document_posting.h"
#include "invoicing/invoice_draft.h"
#include "invoicing/windows.h"

class QSqlRecord;

// What the document composer decides and reads, without a widget: the opening of a request into a
// draft with its payer, patient, number, dates and amounts, and the editing of a new document. The
// composer window shows the draft; nothing here writes to the database but the euro rate.
namespace karmo {

// ---- What the composer shows beside the document ------------------------------------------------

// The owner's account: his balance, the advances he paid and has not had back, and what his card
// says of his prices.
struct ComposerAccount {
    double credit = 0;     // majitel.kredit
    double advances = 0;   // the sum of his advances not returned
    int bonita = 100;      // procedures are priced at this percentage
    int drugDiscount = 0;  // sleva, percent: below 0 a discount on drugs
};

// The colour the credit is shown in: green above zero, red below, black at zero.
Qt::GlobalColor CreditColour(double credit);

// The document's title: "Platební výměr za veterinární ošetření (daňový doklad)" when the practice
// titles its documents so, else "Faktura za veterinární ošetření (daňový doklad)".
QString DocumentTitle(const Session& session);

// The next visit as the document prints it: "dd.mm.yyyy", then " hh:mm" unless the time is 00:00;
// empty for none.
QString NextVisitText(const QDateTime& nextVisit);

// ---- Payer and patient --------------------------------------------------------------------------

// The payer's address of a row holding the owner columns (`dodatek1`, `titul`, `jmeno`, `prijmeni`,
// `dodatek2`, `ulice`, `cp`, `psc`, `obec`, `ICO`, `DIC`, `tel1`, `tel2`, `fax`): an owner's row,
// or a journal row joined with its owner.
tmajitel PayerOfRow(const QSqlRecord& row);

// The six lines of the payer block of an owner: the invoice name line or the name (with the title
// when there is one), the extra address line when there is one, street and house number, post
// code and town, the company and VAT ids, the phone line (PayerPhoneLine).
std::array<QString, 6> OwnerPayerLines(const tmajitel& owner);

// The payer block of a paying administration: its four address lines (each cut to the 50
// characters a document prints), or "fakturační adresa veterinární správy byla smazána!" when the
// row is gone; nothing after a failed statement (reported).
std::optional<std::array<QString, 6>> AdministrationPayerLines(Session& session, int administrationId);

// The payer block of an administration picked from the list.
std::array<QString, 6> PickedAdministrationLines(const invoicing::AdministrationPick& pick);

// The patient line: "Pacient: " and the species, then the breed, the name and the sex, each after
// ", " when there is one, and ", dg. " with the case name when given; for a herd "Farma: " and its
// farm, "  Stáj: " and its stable.
QString PatientLineOf(const tpacient& patient, const QString& diagnosis);

// ---- Rights -------------------------------------------------------------------------------------

// Which values of a new document the user may change: the number (right 23), the coefficient of
// the procedures' prices (right 14), the dates and time of issue, due and supply (right 17), and,
// in the institution mode, the part taken from the owner's credit while he has any. A stored
// document allows none.
struct ComposerFields {
    bool number = false;
    bool coefficient = false;
    bool dates = false;
    bool advance = false;
};
ComposerFields EditableFields(const Session& session, bool newDocument, double credit);

// ---- Dates --------------------------------------------------------------------------------------

// The dates of a document as the user changes them. The due date keeps its distance in days from
// the issue date (`Splatnost`) when the issue date moves.
// A typed issue date; the due date follows it.
void TypeIssueDate(DraftHeader& header, const QDate& issued);
// A typed due date; the days follow from it.
void TypeDueDate(DraftHeader& header, const QDate& due);
// The days to the due date changed: the due date follows.
void SetDueDays(DraftHeader& header, int days);
// The spin buttons and Up and Down: the issue date a day on or back (an empty date starts from
// today), the due date following it and the supply date becoming it; the due date alone (the days
// follow); the supply date alone.
void StepIssueDate(DraftHeader& header, int days, const QDate& today);
void StepDueDate(DraftHeader& header, int days, const QDate& today);
void StepSupplyDate(DraftHeader& header, int days, const QDate& today);
// The time of issue an hour on or back when the caret stands in the hours (position 0 or 1), a
// minute otherwise; an empty time becomes `now`.
QTime StepIssueTime(const QTime& time, int caret, int direction, const QTime& now);

// ---- Amounts ------------------------------------------------------------------------------------

// The part of the amount to pay taken from the owner's credit (rounded to hundredths): refused when
// it exceeds the credit as the composer shows it (to tenths) or the amount to pay; otherwise what is
// left to pay and the paid amount follow. The refusal's message; nothing when it was taken.
std::optional<QString> TakeFromAdvance(InvoiceDraft& draft, double typed, double credit);

// The amount paid now, rounded to half crowns in cash and to hundredths otherwise: refused above
// the amount to pay or above what is left to pay. For a new document paid in part, the message to
// the owner gets the two lines of the underpayment. The refusal's message; nothing when it was
// taken.
std::optional<QString> SetPaidAmount(InvoiceDraft& draft, double typed);

// The amount paid rounded as its payment form counts money.
double RoundPaidAmount(double paid, int paymentForm);

// ---- The composition ----------------------------------------------------------------------------

// The document a composer window shows for one request: the lines the builders read (with their
// stored rates) and the draft shown from them under the payment controls. Every change of payment
// form, rounding, card fee or foreign client shows the builders' lines again under the new choice;
// a new coefficient reads them again. Nothing is written to the database.
class DocumentComposition {
  public:
    // The opening of a request, from the request alone:
    // - the VAT regime of the supply date (the visit's date, today for a case, the end of an owner's
    //   period) read from the agendas;
    // - for a new document the next numbers of the series, the number of the practice's payment
    //   form, today's dates, the lines of the visit, the case or the owner's period, the owner's
    //   bonus and discounts and, paid by card, the fee;
    // - for a stored document its journal row: its rates, amounts, dates, payment form, payer,
    //   rate and message, and its lines (of all the visits that carry its number when its base is
    //   not the visit's total);
    // - the owner's credit and advances, the payer block (the owner's, or the administration's of
    //   a state-paid document), the patient line.
    // Nothing when a step stopped it; the user was told why (a failed statement, a VAT regime that
    // cannot be read for the date, a stored document without its journal row).
    static std::optional<DocumentComposition> open(Session& session,
                                                   const invoicing::ComposeRequest& request);

    const InvoiceDraft& draft() const { return shown_; }
    const ComposerAccount& account() const { return account_; }
    bool isNew() const { return !shown_.billed; }
    // The request the composition was opened for.
    const invoicing::ComposeRequest& request() const { return request_; }

    // What the posting of the document as shown is given: the draft, the owner and the patient,
    // whether the case is a state order and whether the state pays, and the header as it was at
    // the opening (the values some users may not change).
    DocumentPostingRequest postingRequest() const;

    // The payment form chosen: its number, due date and amounts; no euro amount, no advance.
    void choosePaymentForm(const Session& session, int paymentForm);
    // Rounding to whole crowns for this document.
    void chooseRoundToCrowns(const Session& session, bool roundToCrowns);
    // The card fee percentage; the same percentage again changes nothing.
    void chooseCardFeePercent(const Session& session, double percent);
    // The coefficient of the procedures' prices: the lines read again (the discount line added to
    // the message below 1). False after a failed read (reported); the composition is then unchanged.
    bool chooseCoefficient(Session& session, double coefficient);
    // Whether checking the foreign client asks "Fakturovat bez DPH?": a new document of a practice
    // registered as a VAT payer.
    bool asksWithoutVat(const Session& session) const;
    // The foreign client checked or not, billed without VAT or with the stored rates; `text` (the
    // foreign client's text) is added to the message.
    void chooseForeignClient(const Session& session, bool checked, bool withoutVat,
                             const std::optional<QString>& text);

    // The header changed without touching the lines (number, dates, time, message, payer).
    template <class Edit>
    void editHeader(Edit edit) {
        edit(base_.header);
        edit(shown_.header);
    }
    // The payer block of a state-paid document, from the administration picked.
    void choosePayer(const invoicing::AdministrationPick& pick);

    // The advance and the amount paid (see TakeFromAdvance and SetPaidAmount).
    std::optional<QString> takeFromAdvance(double typed);
    std::optional<QString> setPaid(double typed);

    // The visit got the delivery note of that number (stored while the composer is open).
    void noteDeliveryNote(int visitId, const QString& number);

  private:
    InvoiceDraft base_;   // the lines as read, the header, the advance
    InvoiceDraft shown_;  // the document as the payment controls make it
    ComposerAccount account_;
    invoicing::ComposeRequest request_;
    DraftHeader opened_;       // the header as the opening set it
    bool stateOrder_ = false;  // the document of a state-order case

    void show(const Session& session);
};

}  // namespace karmo
