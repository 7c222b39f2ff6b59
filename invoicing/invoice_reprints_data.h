#pragma once

#include <QDate>
#include <QDateTime>
#include <QList>
#include <QString>
#include <array>
#include <optional>

#include "invoicing/invoice_draft.h"

// An invoice of the journal as it was issued, read back for printing it again: its journal row
// with the client and the issuing user, its message, its payer, the visits and the billed item
// lines that carry its number. Reads only; every value is bound, and any failed statement is
// reported (ReportSqlError) and gives nothing, so that a reprint never shows part of a document.
namespace karmo {

class Session;

// A visit that carries the document's number.
struct StoredInvoiceVisit {
    int id = 0;
    QDateTime at;
    QString deliveryNote;  // `dodak`
    // Species, breed and name, then ", RFID: " and the chip when the animal has one.
    QString patientText;
    double total = 0;  // `c_celkem`
    // Its lines that carry the number at the document's reduced and at its standard rate.
    double reducedBase = 0;
    double standardBase = 0;
};

// The journal's VAT split of a document, as it was posted.
struct StoredVatSplit {
    double zaklad0 = 0, zaklad5 = 0, zaklad22 = 0;  // the bases at 0 %, the reduced and the standard rate
    double dan0 = 0, dan5 = 0, dan22 = 0;
    double zaklad = 0, cdph = 0;  // the total base and VAT
};

struct StoredInvoice {
    qint64 id = 0;
    QString number;           // `doklad`
    QString paymentForm;      // `forma` as stored: "hotově", "převodem", "kartou"
    QDateTime issued;         // `datum1`
    QDateTime due;            // `datum2`
    QDateTime supply;         // `datum3`
    double paid = 0;          // `uhrada`
    double toPay = 0;         // `kuhrade`
    double advance = 0;       // `zaloha`
    double halire = 0;        // the rounding difference
    double euroRate = 0;      // `kurs`, crowns per euro; 0: not paid in euros
    double reducedRate = 0;   // `DPHL`
    double standardRate = 0;  // `DPHH`
    StoredVatSplit split;
    QString caseIdent;                  // `pid`
    std::array<QString, 6> payerLines;  // the client's block, or the paying administration's
    QString issuer;                     // the issuing user's name
    // The users of the visits with a total above 0 in the order of their dates, each once, joined
    // by ", "; empty in the institution mode.
    QString attending;
    QString message;                   // the message to the owner; empty when none
    QList<StoredInvoiceVisit> visits;  // in the order of their dates
    // The billed lines (prescriptions never), services, drugs, materials, each table in the order
    // of its key; `visitId` names the visit a line belongs to.
    QList<DraftItem> items;
    double itemsTotal = 0;   // the sum of the lines' totals, whatever their rates
    double visitsTotal = 0;  // the sum of the visits' totals
};

// The document of that number: nullopt after a failed statement (reported), an empty inner
// optional when the journal has no such number.
std::optional<std::optional<StoredInvoice>> ReadStoredInvoice(Session& session, const QString& number);

// Every invoice ("F") issued from..to, both days whole, by any user and with any payment form, in
// the text order of the numbers; nullopt after a failed statement (reported).
std::optional<QList<StoredInvoice>> ReadStoredInvoices(Session& session, const QDate& from, const QDate& to);

}  // namespace karmo
