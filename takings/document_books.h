#pragma once

#include <QCoreApplication>
#include <QDate>
#include <QList>
#include <QString>
#include <functional>
#include <optional>

#include "core/base/session.h"
#include "core/report/report_model.h"

// The books of a period's documents kept for the tax office: the book of visits by issue day
// with the item sums of each document (TfrepKniha), the VAT records by taxable-supply date with
// their recapitulation (TfrepZaznamyDPH) and the items of those documents as a spreadsheet
// (DocumentItemsSpreadsheet), and the sales-slip book by payment form (TfrepProdejkyDPH).
//
// Each book is read whole before it is shown: the D series stays out when the practice keeps it
// out of the books (config.GE as it stands now), with separate workplaces only the documents of
// the user's workplace count, and a failed statement (reported) shows no book at all. A document
// whose owner is gone is still listed.
namespace karmo {

class Sql;

// The payer a book shows: the paying office of a state-paid document (its note from the 16th
// character on, when the note begins with "Státní zakázka"), else the owner's surname and name.
QString DocumentBookPayer(const QString& note, const QString& surname, const QString& firstName);

// ---- The book of visits ----

struct VisitBookDocument {
    QString number;
    QString kind;
    QDateTime issued;
    QString payer;    // the owner's surname and name
    QString patient;  // species, breed and name; "více pacientů" without a patient
    // The sums of the document's drug, service and other lines (of a sales slip its lines); none
    // when the document has no such lines.
    std::optional<double> drugs, services, other;
    double total() const { return drugs.value_or(0) + services.value_or(0) + other.value_or(0); }
};

struct VisitBookDay {
    QDate day;
    QList<VisitBookDocument> documents;
    double drugs = 0, services = 0, other = 0;
    double total() const { return drugs + services + other; }
};

struct VisitBook {
    QDate from, to;
    QList<VisitBookDay> days;
    double drugs = 0, services = 0, other = 0;
    double total() const { return drugs + services + other; }
};

// The statement of the book: every numbered document issued from..to (both days whole) by day
// and number, with its item sums.
Sql VisitBookStatement(const Session& session, const QDate& from, const QDate& to, bool leaveOutDSeries);
// Hands the book's documents to `fn` in print order as they are read; false when a statement
// failed (reported).
bool ForEachVisitBookDocument(Session& session, const QDate& from, const QDate& to,
                              const std::function<void(const VisitBookDocument&)>& fn);
std::optional<VisitBook> ReadVisitBook(Session& session, const QDate& from, const QDate& to);

// "Kniha návštěv": the documents grouped by issue day with the day's and the period's sums. The
// pages are laid out document by document as they are added (a year's book has a hundred
// thousand lines), so the book is ready about when its statement has run.
class TfrepKniha {
    Q_DECLARE_TR_FUNCTIONS(karmo::TfrepKniha)

  public:
    TfrepKniha(const Session& session, const QDate& from, const QDate& to);
    ~TfrepKniha();

    // The next document: after the last one of its day the day's sums are closed first.
    void add(const VisitBookDocument& document);
    // The pages, with the last day's and the period's sums.
    ReportDocument finish() &&;

  private:
    void closeDay();

    const Session& session_;
    Report report_;
    std::optional<VisitBookDay> day_;  // the day being added (its sums; its documents are on the pages)
    double drugs_ = 0, services_ = 0, other_ = 0;
};

// The book of from..to read and laid out at once; nothing when it could not be read.
std::optional<ReportDocument> VisitBookPages(Session& session, const QDate& from, const QDate& to);

// ---- The VAT records ----

// The amounts of a document in the VAT records and the sales-slip book.
struct VatBookAmounts {
    double toPay = 0;     // kuhrade
    double paid = 0;      // uhrada
    double advance = 0;   // zaloha
    double rounding = 0;  // halire
    double base0 = 0, base5 = 0, base22 = 0;
    double vat0 = 0, vat5 = 0, vat22 = 0;

    void add(const VatBookAmounts& other);
};

struct VatRecordDocument {
    QDate supplied;  // the taxable-supply date
    QString number;
    QString kind;
    QString payer;
    VatBookAmounts amounts;
    // The zero-rate base as the book shows it: the rounding counts as part of it.
    double z0() const { return amounts.base0 + amounts.rounding; }
};

struct VatRecords {
    QDate from, to;
    QList<VatRecordDocument> documents;
    VatBookAmounts totals;
};

// The invoices and sales slips (never the receipts) whose taxable-supply date lies from..to.
Sql VatRecordsStatement(const Session& session, const QDate& from, const QDate& to, bool leaveOutDSeries);
std::optional<VatRecords> ReadVatRecords(Session& session, const QDate& from, const QDate& to);

// "Záznamová povinnost DPH": a line per document, the totals and the VAT by rate.
class TfrepZaznamyDPH : public ReportForm {
    Q_DECLARE_TR_FUNCTIONS(karmo::TfrepZaznamyDPH)

  public:
    TfrepZaznamyDPH(const Session& session, VatRecords records)
        : session_(session), records_(std::move(records)) {}
    ReportDocument build(const ReportProgress& progress) override;

  private:
    const Session& session_;
    VatRecords records_;
};

// The one statement of the item spreadsheet: the lines of the documents of the VAT records, by
// taxable-supply date and number, of each invoice its drugs, services and other lines, of each
// sales slip its lines.
Sql DocumentItemsStatement(const Session& session, const QDate& from, const QDate& to, bool leaveOutDSeries);
// "Seznam položek dokladů za období": the items of the period's VAT records written to the
// spreadsheet "sestava.xlsx", announced and opened. False when nothing was written (a failed
// statement is reported and no file is opened).
bool DocumentItemsSpreadsheet(Session& session, const QDate& from, const QDate& to);

// ---- The sales-slip book ----

struct SalesSlipBookSlip {
    QString number;
    QString kind;
    QString payer;
    QString patient;  // species, breed and name; empty without a patient
    VatBookAmounts amounts;
};

struct SalesSlipBookGroup {
    QString paymentForm;
    QList<SalesSlipBookSlip> slips;
    VatBookAmounts totals;
};

struct SalesSlipBook {
    QDate from, to;
    QList<SalesSlipBookGroup> groups;
    VatBookAmounts totals;
};

// The sales slips issued from..to by payment form, day and number.
Sql SalesSlipBookStatement(const Session& session, const QDate& from, const QDate& to, bool leaveOutDSeries);
std::optional<SalesSlipBook> ReadSalesSlipBook(Session& session, const QDate& from, const QDate& to);

// "Seznam prodejek": the slips grouped by payment form with the group totals and, for a VAT payer
// of the period, the VAT by the period's rates.
class TfrepProdejkyDPH : public ReportForm {
    Q_DECLARE_TR_FUNCTIONS(karmo::TfrepProdejkyDPH)

  public:
    TfrepProdejkyDPH(const Session& session, SalesSlipBook book, const VatSettingsRecord& vat)
        : session_(session), book_(std::move(book)), vat_(vat) {}
    ReportDocument build(const ReportProgress& progress) override;

  private:
    const Session& session_;
    SalesSlipBook book_;
    VatSettingsRecord vat_;
};

}  // namespace karmo
