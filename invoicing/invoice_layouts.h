#pragma once

#include <QString>
#include <memory>

#include "core/report/report_model.h"
#include "invoicing/invoice_draft.h"

// The printed invoice of a composed document. Three kinds, each for a VAT payer or not and for one
// visit or collective (several visits, possibly of several animals of one owner):
//
// - detailed (0): one line per row of the document's item grid, in groups by visit and animal
//   when collective; without FullDocument the same rows make the item list "Soupis";
// - simple (1): one line per visit (a VAT payer: per visit and rate);
// - with breakdown (2): per visit the amounts of drugs, procedures, other items and travel, with
//   column totals.
//
// A layout prints the draft as it was composed and reads nothing else of the document: a posted
// draft prints the same after its rows were marked and repriced, and the draft of a stored
// document prints as it was stored. From the session it takes what the practice prints on every
// invoice: the practice block and bank details, the issuing user, the current patient and case,
// the title and institution settings, the rate captions, the imprint and its switch, and the stamp
// picture of the home folder. The texts are Czech whatever the interface language: the invoice is
// a Czech tax document.
namespace karmo {

class Session;

// The kinds by the digit of their names.
enum class InvoiceLayoutKind { Detailed = 0, Simple = 1, Breakdown = 2 };

// The member of a kind's family.
struct InvoiceLayoutVariant {
    bool vatPayer = false;    // "DPH" in the name: the rates, the VAT recap, the supply date
    bool collective = false;  // "M" in the name: no patient line; the animal on each visit or group

    bool operator==(const InvoiceLayoutVariant&) const = default;
};

// What the opener sets beyond the draft.
struct InvoiceLayoutOptions {
    bool PrintBicIban = false;  // the bank line as "BIC: …, IBAN: …" instead of "Č.účtu: …"
    bool StampOnPrint = false;  // the stamp picture at the lower right of the summary
    bool FullDocument = true;   // detailed layouts: the invoice; false: the item list "Soupis"
    // What the composer shows and the draft does not hold:
    QString nextVisit;           // "Příští návštěva: " and this text, when it is not empty
    bool caseCardShown = false;  // the detailed collective layout of a VAT payer heads each group
                                 // with "Dg.: " and the current case's name
};

// The layout's name: "TfrepFaktura" or "TfrepFakturaDPH", the kind's digit, and "M" when
// collective ("TfrepFakturaDPH2M").
QString InvoiceLayoutName(InvoiceLayoutKind kind, const InvoiceLayoutVariant& variant);

// The member the composer prints a draft with: the VAT payer's when the draft's regime is a VAT
// payer's; collective for an owner's period (a stored several-visit document included) and, in the
// detailed kind, also for the visits of a case.
InvoiceLayoutVariant InvoiceLayoutVariantOf(InvoiceLayoutKind kind, const InvoiceDraft& draft);

// Where the values of the summary's payment form, variable symbol and dates stand, from the left
// edge of the summary: one column after the widest caption beside them that an invoice of a VAT
// payer or not may print, with room before the values, so that it is the same whatever the form of
// payment. The reprints of stored invoices set their column by it too.
double InvoicePaymentValueColumn(bool vatPayer);

// What the kinds share: the title band with the practice block, the payer box and the patient line;
// the summary with its texts, the VAT recap, the amounts, the euro sentence and the stamp; the
// non-payer's texts and signature band; the page footer under the workstation's imprint switch.
class InvoiceLayout : public ReportForm {
  public:
    InvoiceLayoutKind kind() const { return kind_; }
    const InvoiceLayoutVariant& variant() const { return variant_; }
    QString name() const { return InvoiceLayoutName(kind_, variant_); }

    // The laid-out invoice (A4 portrait); `progress` is called once per visit or item line.
    ReportDocument build(const ReportProgress& progress = {}) override;

  protected:
    InvoiceLayout(const Session& session, InvoiceDraft draft, InvoiceLayoutKind kind,
                  InvoiceLayoutVariant variant, InvoiceLayoutOptions options);

    // The column headings, printed under the title and at the top of every further page.
    virtual ReportBand columnHeader() const = 0;
    // The visit or item bands, in print order.
    virtual void addDetails(Report& report, const ReportProgress& progress) const = 0;
    // The column totals at the top of the summary; returns how far down they reach (0: none).
    virtual double addTotals(ReportBand& summary) const = 0;
    // Whether the column headings stay off a page that carries only the summary.
    virtual bool headingsWithDetailsOnly() const { return !variant_.vatPayer; }

    // The item list "Soupis" instead of the invoice.
    bool itemList() const { return kind_ == InvoiceLayoutKind::Detailed && !options_.FullDocument; }
    bool configBit(int bit) const;

    const Session& session_;
    const InvoiceDraft draft_;
    const InvoiceLayoutKind kind_;
    const InvoiceLayoutVariant variant_;
    const InvoiceLayoutOptions options_;
    double width_ = 0;

  private:
    // The animal of a document of one visit or case, with the case's name as the diagnosis.
    QString patientLine() const;
    ReportBand titleBand() const;
    ReportBand itemListTitleBand() const;
    ReportBand summaryBand() const;
    ReportBand itemListSummaryBand() const;
    ReportBand signatureBand() const;
};

// Detailed (0): the rows of the item grid: name, count, unit price and line total, for a VAT payer
// also the rate and the total with VAT. Collective: the rows in groups of one date and animal.
class DetailedInvoiceLayout : public InvoiceLayout {
  public:
    DetailedInvoiceLayout(const Session& session, InvoiceDraft draft, InvoiceLayoutVariant variant,
                          InvoiceLayoutOptions options);

  protected:
    ReportBand columnHeader() const override;
    void addDetails(Report& report, const ReportProgress& progress) const override;
    double addTotals(ReportBand& summary) const override;
    bool headingsWithDetailsOnly() const override;
};

// Simple (1): per visit its amount; a VAT payer's visit a line per rate.
class SimpleInvoiceLayout : public InvoiceLayout {
  public:
    SimpleInvoiceLayout(const Session& session, InvoiceDraft draft, InvoiceLayoutVariant variant,
                        InvoiceLayoutOptions options);

  protected:
    ReportBand columnHeader() const override;
    void addDetails(Report& report, const ReportProgress& progress) const override;
    double addTotals(ReportBand& summary) const override;
};

// With breakdown (2): per visit the amounts of drugs, procedures, other items and travel (a VAT
// payer's per rate), with their running totals.
class BreakdownInvoiceLayout : public InvoiceLayout {
  public:
    BreakdownInvoiceLayout(const Session& session, InvoiceDraft draft, InvoiceLayoutVariant variant,
                           InvoiceLayoutOptions options);

  protected:
    ReportBand columnHeader() const override;
    void addDetails(Report& report, const ReportProgress& progress) const override;
    double addTotals(ReportBand& summary) const override;

  private:
    // Travel columns print empty where they hold 0 and the practice hides travel.
    QString travelText(double amount) const;
    bool travelHeadingShown() const;
};

// The layout of a kind for the given member.
std::unique_ptr<InvoiceLayout> MakeInvoiceLayout(const Session& session, InvoiceDraft draft,
                                                 InvoiceLayoutKind kind, InvoiceLayoutVariant variant,
                                                 InvoiceLayoutOptions options);
// The layout of a kind for the member the composer prints the draft with.
std::unique_ptr<InvoiceLayout> MakeInvoiceLayout(const Session& session, InvoiceDraft draft,
                                                 InvoiceLayoutKind kind, InvoiceLayoutOptions options);

}  // namespace karmo
