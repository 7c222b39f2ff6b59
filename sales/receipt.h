#pragma once

#include <QDate>
#include <QString>
#include <QStringList>
#include <QTime>
#include <optional>

#include "core/base/session.h"

// The cash-desk receipt ("Pokladní stvrzenka") of money a client pays outside an invoice, and the
// debt reminder letter ("Upomínka") the same window writes, without a widget. A receipt is posted
// to the document journal as a document of kind "S" and raises the client's credit; a reminder
// posts nothing.
namespace karmo {

// The payment form of a receipt: the index of the window's drop-down list.
enum class ReceiptPayment : int { Cash = 0, Card = 1, Transfer = 2 };

// The word the journal stores for a payment form, whatever the interface's language ("hotově",
// "kartou", "převodem"), so that the document lists find the receipt by it.
QString ReceiptPaymentWord(ReceiptPayment payment);
// The payment form as the window and the print show it, in the interface's language.
QString ReceiptPaymentText(ReceiptPayment payment);

struct Receipt {
    bool reminder = false;  // the reminder letter; else the receipt

    // Who, fixed when the window opens.
    tmajitel owner;
    int patientId = 0;
    std::optional<double> credit;  // the owner's credit as read at opening; none when unread
    QString issuer;                // the logged-in user's name

    QString number;          // the document number shown
    QString proposedNumber;  // what the payment form proposed; another text was typed
    ReceiptPayment payment = ReceiptPayment::Cash;
    QDate date;  // of issue and of payment
    QTime time;  // hh:mm
    // The purpose of the payment, or the reminder's letter, with CR LF line ends.
    QString text;
    double amount = 0;
    double euroRate = 0;  // crowns per euro; 0 = no conversion
    double euro = 0;      // the amount in euros
    bool posted = false;  // one window posts one receipt

    bool numberTyped() const { return number != proposedNumber; }
};

// ---- Opening -------------------------------------------------------------------------------------

// The window for the session's current owner and patient: 'S' a receipt, anything else a reminder.
// A receipt loads the next numbers of the series and proposes the cash number; a reminder shows
// the cash number as the session holds it (the letter carries none), owes the debt (the credit
// below 0, else nothing) and writes the letter. Today and now, cash, no conversion. When the
// numbers or the credit cannot be read (reported) the number or the credit stays empty.
Receipt OpenReceipt(Session& session, QChar letterKind);

// The number a payment form proposes: "H" + the next cash number, "K" + the next card number,
// "F" + the next invoice number.
QString ProposedReceiptNumber(const Session& session, ReceiptPayment payment);

// The number series a payment form's receipt is numbered in (numbering.h).
int ReceiptNumberKind(ReceiptPayment payment);

// The purposes of the buttons "Úhrada" and "Doplatek".
QString PartPaymentPurpose();
QString FinalPaymentPurpose();

// Another payment form chosen: no euro conversion and the number that form proposes.
void ReceiptPaymentChange(const Session& session, Receipt& receipt, ReceiptPayment payment);

// The amount typed: while a rate is set the amount in euros follows it.
void SetReceiptAmount(Receipt& receipt, double amount);

// Text typed into the purpose or the letter: kept with CR LF line ends, at most 255 characters.
QString ReceiptTextOf(const QString& typed);

// The time moved by `direction` (1 or -1) minutes with the caret after the hours, else hours, as
// "hh:mm"; the current time when the text holds none.
QString StepReceiptTime(const QString& text, int caret, int direction, const QTime& now);

// ---- Euro ----------------------------------------------------------------------------------------

// The euro button pressed: the practice's rate as it is now and the amount in euros. False after a
// failed statement (reported): the receipt is unchanged.
bool PressReceiptEuro(Session& session, Receipt& receipt);
// The euro button released: no conversion.
void ReleaseReceiptEuro(Receipt& receipt);
// A new rate typed: above 0 it converts the receipt and becomes the practice's rate. False when the
// rate is not above 0 (nothing changes) or could not be stored (reported; the receipt keeps it).
bool ChangeReceiptEuroRate(Session& session, Receipt& receipt, double rate);
// The hint of the euro amount: "Aktuální kurs = " + the rate to three decimals + " Kč/Euro".
QString ReceiptEuroHint(double rate);

// ---- Posting -------------------------------------------------------------------------------------

// Whether the receipt may be previewed or printed: a receipt the window has posted, or a typed
// number already in the journal, is refused with the journal's message (the proposed number is
// taken afresh at the posting and cannot be in use). True when it may.
bool ReceiptNumberFree(Session& session, const Receipt& receipt);

// Posts the receipt as one unit of work: the owner's credit raised by the amount (added to what is
// stored, so that receipts posted at once on several workstations all count), the number of the
// payment form's series taken now (a proposed number afresh; a typed one as typed, its series
// raised to it, or refused when it is in the journal), and the journal row of kind "S". An amount
// of 0 is refused with "Nulová částka k úhradě!". On any failure (told to the user) nothing is
// stored and the receipt keeps its number; on success it carries the number posted, which is
// returned.
std::optional<QString> PostReceipt(Session& session, Receipt& receipt);

// ---- What the window shows ---------------------------------------------------------------------

// The credit as the window shows it ("%9.2f"); empty when unread.
QString ReceiptCreditText(const Receipt& receipt);

}  // namespace karmo
