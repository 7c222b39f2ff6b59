#pragma once

#include <QString>
#include <functional>
#include <optional>

// The document number series and the VAT agenda of a period.
//
// A document number is its series letter followed by eight digits of a counter ("67" before the
// digits in the fixed-series mode of institutions). `rady` keeps the last number issued of each
// series, a row per series. The next numbers are loaded into the session to be shown while a document is
// composed; the posting then reserves its number inside its own unit of work (ReserveDocumentNumber), so that
// two workstations posting at once never take one number, or writes back a number the user typed
// (SaveLastDocumentNumber).
namespace karmo {

class Session;
class Sql;

// The series whose last number SaveLastDocumentNumber writes. Plain values, so that a caller may
// also pass the number of the kind.
enum DocumentNumberKind : int {
    CashDocumentKind = 0,        // "H": series "CPokl"
    TransferDocumentKind = 1,    // "F": series "CFakt"
    CardDocumentKind = 2,        // "K": series "CKartou"
    SalesSlipDocumentKind = 3,   // "P": series "CProdej" with SalesSlipNumbering, else "CPokl"
    AccountingDocumentKind = 4,  // "D": series "CDokl"
};

// Sets NextCashDocNo, NextInvoiceNo, NextSalesSlipNo, NextCardDocNo and NextAccountingDocNo of the
// session to the last number of each series + 1 as eight digits. Outside the fixed-series mode the
// first two digits are the year, so a series restarts at "yy000001" with its first document of a
// new year; with config.FormatRady "rrmmxxxx" the cash series restarts at "yymm0001" every month.
// In the fixed-series mode the numbers are "67" + eight digits, never restart, and the "D" series
// is left as it was. False when the row cannot be read (a failed statement is reported).
bool LoadNextDocumentNumbers(Session& session);

// Writes the counter of a posted number (with its letter) back to its series. The counter is the
// eight characters after the letter, after the letter and "67" in the fixed-series mode. The series
// never moves back: the stored counter keeps the larger of itself and the posted one, so a late or
// edited lower number changes nothing. False without a message when the counter is not a number or
// the kind is unknown; false when the statement fails (reported) or finds no row of the series.
bool SaveLastDocumentNumber(Session& session, int kind, const QString& number);

// Takes the next number of the kind's series for a document being posted: one statement raises the
// series counter in `rady` by the rules of LoadNextDocumentNumbers (the restart with the year, or
// with the month for the cash series under "rrmmxxxx"; in the fixed-series mode "67" and no
// restart, for the "D" series too) and gives the number with its letter ("H", "F", "K", "P", or
// "H" for a sales slip without a series of its own, "D"). Runs in the caller's unit of work, or in
// one of its own: the number is taken for good only when that unit commits, and another
// workstation's posting of the same series waits for it, so no two postings get one number. The
// series' row stays locked until the unit ends: reserve as late in the posting as the number
// allows. Postings of other series never wait for it. nullopt for an unknown kind (without a message) and
// after a failed statement (reported).
std::optional<QString> ReserveDocumentNumber(Session& session, int kind);

// The number of a document being posted, inside the posting's unit of work: the number the user
// typed (`typed`, saved as its series' last by SaveLastDocumentNumber) or the next of the series
// (ReserveDocumentNumber). nullopt when none can be taken; `refusal` then says why when the user is
// to be told (a typed number that could not be saved).
std::optional<QString> TakeDocumentNumber(Session& session, int kind, const std::optional<QString>& typed,
                                          QString& refusal);

// Writes the journal row of a document being posted: `insert` is the INSERT INTO uhrady ...
// RETURNING id whose `doklad` is `number`. A number that is already in the journal (typed over by
// the user, or posted by another workstation a moment earlier) is told to the user as
// IsDocumentNumberUsed tells it, once the unit of work has ended, instead of as a failed
// statement. The new row's id; nullopt on failure.
std::optional<qint64> InsertDocumentJournalRow(Session& session, const Sql& insert, const QString& number);

// True when a document with this number (with its letter) is in the journal `uhrady`, after telling
// the user so; false when the number is free or the statement failed (reported).
bool IsDocumentNumberUsed(Session& session, const QString& number);

// The series whose last number the document-number settings show and set by hand. The sales
// slips' own series is kept whether or not the practice numbers them apart.
enum class NumberSeriesCounter {
    Cash,        // "CPokl"
    Accounting,  // "CDokl", the "D" series
    Transfer,    // "CFakt"
    Card,        // "CKartou"
    SalesSlip,   // "CProdej"
};

// The last number issued of the series (0 for a series without a row); nothing after a failed
// statement (reported).
std::optional<qint64> ReadLastSeriesNumber(Session& session, NumberSeriesCounter series);
// Sets the last number issued of the series as the user typed it, lower or higher: the next
// document takes the number after it. False when the statement failed (reported).
bool SetLastSeriesNumber(Session& session, NumberSeriesCounter series, int number);

// The VAT regime of a period: whether the practice is a VAT payer and its two rates. Documents
// and reports are computed with the regime of their date, handed to them as this value.
struct VatRegime {
    bool VatPayer = false;
    double ReducedRate = 0;
    double StandardRate = 0;

    bool operator==(const VatRegime&) const = default;
};

// The VAT regime of the period from..to (texts "dd.mm.yyyy") from the agendas (`agendy`) of the
// from date's year. Each month takes the row that starts in it or, without one, the regime of the
// month before; the months of the from date up to the to date's month (in the from date's year;
// nothing is compared when that month is lower) must share one regime. Refuses with a message
// when the year has no agenda from January on or the period spans two regimes; nullopt without a
// message for a date that is not one, and after a failed statement (reported).
std::optional<VatRegime> ReadAccountingAgenda(Session& session, const QString& fromDate,
                                              const QString& toDate);

// ReadAccountingAgenda put into the session's VatSettings (payer flag, reduced and standard
// rate), for the callers that work with the regime in force. VatSettings changes only on success.
bool SelectAccountingAgenda(Session& session, const QString& fromDate, const QString& toDate);

// The period check of the accounting lists and reports of a period: a period whose two dates lie in
// different years is refused with "Účetní sestavy nelze provádět přes dvě zdaňovací období
// (roky).", one that SelectAccountingAgenda refuses is refused with its message; otherwise `work`
// runs under the period's VAT regime. VatSettings is given back as it was on every way out (also
// when `work` throws), so the regime of the period never outlives the list or report. True when
// `work` ran.
bool RunInAccountingPeriod(Session& session, const QString& fromDate, const QString& toDate,
                           const std::function<void()>& work);

}  // namespace karmo
