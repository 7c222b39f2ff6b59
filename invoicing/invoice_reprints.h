#pragma once

#include <QDate>
#include <QString>
#include <memory>
#include <optional>

#include "core/report/report_model.h"
#include "invoicing/invoice_reprints_data.h"
#include "invoicing/windows.h"

// An invoice issued earlier printed again from the journal, exactly as it was issued: title,
// number, dates and amounts are the stored document's, and nothing marks it as a reprint. A VAT
// payer's reprint prints the stored VAT split; a non-payer's (a document stored with both rates
// 0) prints its plain totals and the sentence that no VAT is charged.
//
// Eight members: for a VAT payer (TfrepFakDPH…) or not (TfrepFak…), detailed (0: the item lines
// under their visits) or simple (1: per visit a line, a VAT payer's a line per rate), one document
// by its number (…C) or every invoice of a period (…CS, each from a new page with its own summary).
// The practice block, the payer box, the item lines and the page footer are those of the invoice
// layouts. A reprint reads only and writes nothing.
namespace karmo {

class Session;

// Which of the eight a reprint is.
struct InvoiceReprintMember {
    bool vatPayer = true;
    bool detailed = true;
    bool period = false;

    bool operator==(const InvoiceReprintMember&) const = default;
};

// "TfrepFakDPH0C", "TfrepFakDPH1CS", "TfrepFak0C", "TfrepFak1cS", …
QString InvoiceReprintName(const InvoiceReprintMember& member);

class InvoiceReprint : public ReportForm {
  public:
    // The document to print (the single-document members).
    QString DocNumber;
    // The practice's stamp picture at the lower right of each summary.
    bool StampOnPrint = false;
    // The period, both days whole (the period members).
    QDate PeriodFrom;
    QDate PeriodTo;
    // The practice prints the case identifier on its documents: a single document's title then
    // names its stored case.
    bool CaseIdentOnDocuments = false;

    const InvoiceReprintMember& member() const { return member_; }
    QString name() const { return InvoiceReprintName(member_); }

    // The laid-out pages; nothing when there is nothing to print: a number not in the journal
    // ("Doklad nenalezen. Byl smazán."), a failed statement (reported). A period without invoices
    // gives a document without pages. `progress` is told of each invoice.
    std::optional<ReportDocument> document(const ReportProgress& progress = {});
    ReportDocument build(const ReportProgress& progress) override;

  protected:
    InvoiceReprint(Session& session, InvoiceReprintMember member);

  private:
    ReportBand headBand(const StoredInvoice& d, double width) const;
    void addVisitHeadings(ReportBand& band, double y, double width) const;
    void addVisits(Report& report, const StoredInvoice& d, double width) const;
    ReportBand summaryBand(const StoredInvoice& d, double width) const;

    Session& session_;
    InvoiceReprintMember member_;
};

// The members by their names.
class TfrepFakDPH0C : public InvoiceReprint {
  public:
    explicit TfrepFakDPH0C(Session& session) : InvoiceReprint(session, {true, true, false}) {}
};
class TfrepFakDPH1C : public InvoiceReprint {
  public:
    explicit TfrepFakDPH1C(Session& session) : InvoiceReprint(session, {true, false, false}) {}
};
class TfrepFakDPH0CS : public InvoiceReprint {
  public:
    explicit TfrepFakDPH0CS(Session& session) : InvoiceReprint(session, {true, true, true}) {}
};
class TfrepFakDPH1CS : public InvoiceReprint {
  public:
    explicit TfrepFakDPH1CS(Session& session) : InvoiceReprint(session, {true, false, true}) {}
};
class TfrepFak0C : public InvoiceReprint {
  public:
    explicit TfrepFak0C(Session& session) : InvoiceReprint(session, {false, true, false}) {}
};
class TfrepFak1C : public InvoiceReprint {
  public:
    explicit TfrepFak1C(Session& session) : InvoiceReprint(session, {false, false, false}) {}
};
class TfrepFak0CS : public InvoiceReprint {
  public:
    explicit TfrepFak0CS(Session& session) : InvoiceReprint(session, {false, true, true}) {}
};
class TfrepFak1cS : public InvoiceReprint {
  public:
    explicit TfrepFak1cS(Session& session) : InvoiceReprint(session, {false, false, true}) {}
};

// The member a request asks for, with its fields set from the request.
std::unique_ptr<InvoiceReprint> MakeInvoiceReprint(Session& session,
                                                   const invoicing::InvoiceReprintRequest& request);

}  // namespace karmo
