#pragma once

#include <QDate>
#include <QString>
#include <optional>

#include "invoicing/invoice_draft.h"

// The payment rules of a document being composed, without a widget: the number and due date of a
// payment form, the card fee, billing a foreign client without VAT and the euro amount. The card
// fee and the foreign client's rates live in the draft only; the database learns them when the
// document is posted.
namespace karmo {

class Paths;
class Session;

// ---- Number and due date ------------------------------------------------------------------------

// The series letter of a payment form by its index: "H" cash, "F" transfer, "K" card; empty for
// another index.
QString PaymentSeriesLetter(int paymentForm);

// The word a payment form is stored as in the journal (`uhrady.forma`), whatever the language of
// the interface: "hotově", "převodem" or "kartou"; empty for another index.
QString PaymentFormWord(int paymentForm);
// The payment form of a stored word; cash for a word that is none of the three.
int PaymentFormOfWord(const QString& word);

// The number a payment form proposes: its letter and the series' next number as the session holds
// it (LoadNextDocumentNumbers: eight digits, "67" before them in the fixed-series mode); empty for
// another index.
QString ProposedDocumentNumber(const Session& session, int paymentForm);

// The number of the "D" series that Ctrl+F9 puts into the number box: "D" and the next accounting
// number as LoadNextDocumentNumbers left it.
QString AccountingDocumentNumber(const Session& session);

// The due date a payment form proposes: 14 days after the issue date for a transfer, the issue
// date otherwise.
QDate ProposedDueDate(int paymentForm, const QDate& issued);

// The whole days from the issue date to the due date (negative when it lies before).
int DueDays(const QDate& issued, const QDate& due);

// The payment form chosen for the draft's header: its number and due date proposed, no euro amount
// and no advance (the advance is typed again for the new amount). ApplyPaymentRules then gives the
// lines and amounts of that form.
void ChoosePaymentForm(const Session& session, InvoiceDraft& draft, int paymentForm);

// The rounding to whole crowns switched for this document; the payment form is then chosen again,
// as the amounts it proposes depend on it.
void ChooseRoundToCrowns(const Session& session, InvoiceDraft& draft, bool roundToCrowns);

// ---- Card fee and foreign client ----------------------------------------------------------------

// True for the card-fee line: the only line of a draft that no table row stands behind.
bool IsCardFeeLine(const DraftItem& item);

// The fee for a card payment of `percent` on `base`, rounded to tenths.
double CardFee(double base, double percent);

// What the client would pay by card: the amount to pay with the fee percentage added, to whole
// crowns (plus 0.001, halves to even) when the document is rounded to crowns.
double CardPaymentAmount(double toPay, double percent, bool roundToCrowns);

// The base the card fee is computed from, of the draft without its fee line: for a practice
// registered as a VAT payer the sum of the bases of the VAT summary as it shows them (two
// decimals), otherwise the amount to pay.
double CardFeeBase(const Session& session, const InvoiceDraft& draft);

// The draft as the payment controls make it from the lines the builders read (stored rates; a fee
// line it may hold is dropped first, so the draft may also be given again):
// - billed without VAT (`withoutVat`), every line at rate 0, so all of it in the zero-rate base;
// - paid by card with a fee percentage above 0, the fee line: named as the practice names it
//   (CardFeeText), count 1, price and total the fee on the base above, at the materials' rate
//   (0 when billed without VAT), kind "M", on the current visit when the document covers it and
//   otherwise on its last visit, placed with that visit's lines;
// - the VAT summary and the amounts again, the advance kept.
InvoiceDraft ApplyPaymentRules(const Session& session, InvoiceDraft draft, bool withoutVat);

// The text a foreign client's document adds to its message: the file Sablony/ZahrText.txt, read as
// UTF-8, or as Windows-1250 when it is not valid UTF-8 (files carried over from older
// installations). Nothing when the file does not exist or cannot be read.
std::optional<QString> ForeignClientText(const Paths& paths);

// Adds the text to the message of the draft, one message line per line of the text.
void AddToMessage(InvoiceDraft& draft, const QString& text);

// The hint of the euro amount: "Aktuální kurs = " and the rate written "%8.3f" and " Kč/Euro".
QString EuroRateHint(double rate);

}  // namespace karmo
