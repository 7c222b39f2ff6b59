#pragma once

#include <QCoreApplication>
#include <QDate>
#include <QSqlRecord>
#include <QString>
#include <QVariant>
#include <optional>

#include "core/grid/list_rows.h"
#include "sales/receipt_prints.h"

// The documents the practice issued (the journal `uhrady`: invoices "F", receipts "S" and sales
// slips "P") as their list reads, sums, marks and exports them. No widget here.
namespace karmo {

class Database;
class Session;

// Which documents the list holds: those issued in the period (whole days), of one kind or all,
// of one user or all, and for a user's last documents those from an id on.
struct IssuedDocumentsScope {
    QDate from, to;
    QString kind;                  // "F", "S", "P"; empty: every kind
    int userId = 0;                // above 0: only the documents this user issued
    std::optional<qint64> fromId;  // only the documents from this id on
    bool none = false;             // no document (the opening failed)
};

// The kind of a position of the kind choice: 1 "F", 2 "S", 3 "P", 0 (and any other) every kind.
QString IssuedDocumentKindOfFilter(int index);

// What the list reads, a window at a time: each document with its owner, issuing user, patient and
// paying administration (left joins: a row whose owner or patient is gone is listed with empty
// texts), in the order of issue date, number and id (read by the index uhrady_seznam).
ListRowsQuery IssuedDocumentsQuery(const IssuedDocumentsScope& scope);

// The threshold of a user's last `count` documents: his documents issued from 1 January of today's
// year to today, highest id first; the id of the count-th (of the last when there are fewer); with
// a count of 0 one above the highest, so that none is listed; 0 when he issued none. Nullopt when
// the statement failed (reported).
std::optional<qint64> LastDocumentsThreshold(Session& session, int userId, int count, const QDate& today);

// The VAT regimes of a period's documents other than receipts, of every user: whether one was
// issued by a VAT payer (a reduced or standard rate not 0) and whether one was not.
struct PeriodVatMix {
    bool payer = false;
    bool nonPayer = false;
    bool allPayer() const { return !nonPayer; }
    bool mixed() const { return payer && nonPayer; }
};
std::optional<PeriodVatMix> ReadPeriodVatMix(Session& session, const QDate& from, const QDate& to);

// How the list opens for the logged-in user, given the period (whole days) the menu chose and the
// menu's mode. A user with the accounting right, or any user in period mode, gets the period's
// documents (only his own without the right), with the VAT regimes of the period read; any other
// user his own last documents of this year (tuser.DocListLimit of them). A user with neither the
// accounting right nor "smí účtovat" then gets the sales slips of every user of the period.
struct IssuedDocumentsOpening {
    bool byPeriod = false;  // the caption names the period
    IssuedDocumentsScope scope;
    int kindFilter = 0;  // the position of the kind choice: 0 every kind, 3 the sales slips
    PeriodVatMix mix;    // read in period mode only
};
IssuedDocumentsOpening PlanIssuedDocumentsOpening(Session& session, const QDate& from, const QDate& to,
                                                  bool periodMode);

// The texts of a listed document.
struct IssuedDocumentTexts {
    Q_DECLARE_TR_FUNCTIONS(karmo::IssuedDocumentTexts)
};
// The payer: a state-paid document's administration ("adresa vet.správy nenalezena" when it is
// gone), else the owner's surname and first name.
QString IssuedDocumentPayer(const QSqlRecord& row);
// The patient: species, breed and name, a herd's farm and stable; empty without one.
QString IssuedDocumentPatient(const QSqlRecord& row);
// An amount column ("%9.2f").
QString IssuedDocumentAmount(const QSqlRecord& row, const char* field);
// "E" for a document paid in euros, else "Kč".
QString IssuedDocumentCurrency(const QSqlRecord& row);
// The document was issued by a VAT payer: its reduced or standard rate is not 0.
bool IssuedDocumentOfPayer(const QSqlRecord& row);
bool IssuedDocumentPaidInCash(const QSqlRecord& row);
bool IssuedDocumentPaid(const QSqlRecord& row);
qint64 IssuedDocumentId(const QSqlRecord& row);
QString IssuedDocumentNumber(const QSqlRecord& row);
QString IssuedDocumentKind(const QSqlRecord& row);

// The receipt layout filled from a listed receipt, as a receipt reprints.
ReceiptPrint StoredReceiptPrintOf(const QSqlRecord& row);

// The sums of what was to pay and what was paid by payment form, of the period's documents of the
// kind (empty: every kind), then the crowns and euro documents of every kind, as the text of the
// sums window. Nullopt when a statement failed (reported).
std::optional<QString> PaymentFormSumsText(Session& session, const QDate& from, const QDate& to,
                                           const QString& kind);

// Writes the paid flag of the document `id` as given; false when the statement failed (reported).
bool SetIssuedDocumentPaid(Session& session, qint64 id, bool paid);
// Marks every document issued in the period paid, of every kind, form and user.
bool MarkPeriodDocumentsPaid(Session& session, const QDate& from, const QDate& to);
// Stores the case identifier of the document `id`: its first 12 characters.
bool SetIssuedDocumentCaseIdent(Session& session, qint64 id, const QString& ident);

// The first document of the list in its order whose number begins with `text`, ignoring case: its
// id, an invalid value when there is none; nullopt when the statement failed (reported).
std::optional<QVariant> FirstIssuedDocumentWithPrefix(Database& db, const ListRowsQuery& list,
                                                      const QString& text);

// What the print of every document of the list prints itself: its receipts and sales slips from
// its first row, each in its layout (the slips in the VAT payer's layout when `allPayer`, without
// their patient line), one after another; `invoices` tells whether the list holds invoices, which
// the invoice reprints print. Nullopt when a statement failed (reported).
struct ListDirectPrint {
    ReportDocument document;
    bool invoices = false;
};
std::optional<ListDirectPrint> ReceiptsAndSlipsOfList(Session& session, const ListRowsQuery& list, bool allPayer);

// "Export dokladů": the period's documents of every kind and user in the spreadsheet "sestava.xlsx"
// of the temporary folder, with the sums of their drug, service and other lines, saved, told and
// opened. False when a statement failed (reported) or the file could not be written.
bool ExportIssuedDocuments(Session& session, const QDate& from, const QDate& to);

}  // namespace karmo
