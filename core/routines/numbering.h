#pragma once

#include <QString>

// The document number series and the VAT agenda of a period.
//
// A document number is its series letter followed by eight digits of a counter ("67" before the
// digits in the fixed-series mode of institutions). `config` keeps the last number issued of each
// series; the next numbers are loaded into the session before a document is composed, checked
// against the document journal before it is posted and written back after it was posted.
namespace karmo {

class Session;

// The series whose last number SaveLastDocumentNumber writes. Plain values, so that a caller may
// also pass the number of the kind.
enum DocumentNumberKind : int {
    CashDocumentKind = 0,        // "H": config.CPokl
    TransferDocumentKind = 1,    // "F": config.CFakt
    CardDocumentKind = 2,        // "K": config.CKartou
    SalesSlipDocumentKind = 3,   // "P": config.CProdej with SalesSlipNumbering, else config.CPokl
    AccountingDocumentKind = 4,  // "D": config.CDokl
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
// the kind is unknown; false when the statement fails (reported) or finds no `config` row.
bool SaveLastDocumentNumber(Session& session, int kind, const QString& number);

// True when a document with this number (with its letter) is in the journal `uhrady`, after telling
// the user so; false when the number is free or the statement failed (reported).
bool IsDocumentNumberUsed(Session& session, const QString& number);

// Picks the VAT regime of the period from..to (texts "dd.mm.yyyy") from the agendas (`agendy`) of
// the from date's year and puts its payer flag, reduced and standard rate into the session's
// VatSettings. Each month takes the row that starts in it or, without one, the regime of the month
// before; the months of the from date up to the to date's month (in the from date's year; nothing
// is compared when that month is lower) must share one regime. Refuses with a message when the
// year has no agenda from January on or the period spans two regimes; false without a message for
// a date that is not one, and false after a failed statement (reported). VatSettings changes only
// on success.
bool SelectAccountingAgenda(Session& session, const QString& fromDate, const QString& toDate);

}  // namespace karmo
