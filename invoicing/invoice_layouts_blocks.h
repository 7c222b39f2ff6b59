#pragma once

#include <QDate>
#include <QString>
#include <array>
#include <functional>
#include <optional>

#include "core/report/report_model.h"
#include "invoicing/invoice_draft.h"

// The blocks every printed invoice is made of, whether it prints a document being composed (the
// invoice layouts) or one stored in the journal (the reprints): the title with the number, the
// practice and the payer, the item lines with their headings, the captions
// of a VAT payer's rate lines, the fixed sentences and the page footer. The texts are Czech
// whatever the interface language: the invoice is a Czech tax document.
namespace karmo {

class Session;

// The title: "Platební výměr za veterinární ošetření (daňový doklad)" where the practice titles
// its invoices so, else "Faktura za veterinární ošetření (daňový doklad)"; an institution's
// invoice paid by transfer is "Podklad pro fakturaci (neslouží jako daňový doklad)".
QString InvoiceTitle(const Session& session, int paymentForm);

// What the head of an invoice shows.
struct InvoiceHead {
    QString title;  // with whatever the document appends to it
    QString number;
    int paymentForm = kCashPayment;
    std::array<QString, 6> payerLines;  // the sixth, the phones, prints only where the practice wants
    bool printBicIban = false;          // the bank line as "BIC: …, IBAN: …" instead of "Č.účtu: …"
    // The non-payer's layouts of an institution leave the practice note off a cash bill and print
    // it larger on the others.
    bool nonPayerInstitutionNote = false;
};

// Fills the head of an invoice into the band from its top: the title and "číslo:" with the number,
// the practice block under "Veterinární zařízení" (its bank line only when not paid in cash) with
// its note across the band, and the payer box "Plátce" at the right. Returns how far down the
// practice block reaches.
double AddInvoiceHead(ReportBand& band, const Session& session, const InvoiceHead& head, double width);

// The item lines: name, count, unit price and line total; a VAT payer's also the rate and the total
// with VAT, computed from the base and rate as printed. A line whose base or rate is no number
// prints empty.
ReportBand InvoiceItemBand(const DraftItem& item, bool vatPayer, double width);
// Their column headings at `y` of the band, `first` above the names, with a rule below.
void AddInvoiceItemHeadings(ReportBand& band, double y, bool vatPayer, const QString& first, double width);

// The captions of a VAT payer's two rate lines of a visit, in print order. Until the end of April
// 2004 the reduced rate covered the veterinary services and came first; from 1 May 2004 the
// standard rate comes first, both captioned with the practice's own rate texts. The rates are the
// document's.
struct InvoiceRateCaptions {
    QString first;
    QString second;
    bool standardFirst = false;
};
InvoiceRateCaptions InvoiceRateLineCaptions(const Session& session, double reducedRate, double standardRate,
                                            const QDate& taxableSupply);
// A rate line after the first prints only when its amount shows as something other than "0,00".
bool InvoiceAmountShown(double amount);

// A VAT payer's recap at `x`, `y` of the band: the headings, then the zero, reduced and standard
// rates and under a rule the total, each with its base, VAT and amount with VAT, where `cell(row,
// column)` gives the text of a figure (column 0 the base, 1 the VAT, 2 with VAT). The captions
// and the first heading start with `lead`. Returns the y a little under the recap.
double AddInvoiceVatRecap(ReportBand& band, double x, double y, double width, const QString& lead,
                          double reducedRate, double standardRate,
                          const std::function<QString(int row, int column)>& cell);

// The sentence of a practice that is no VAT payer: an institution's exemption, else "Poskytovatel
// služeb neni plátce DPH".
QString InvoiceNonPayerSentence(const Session& session);

// The sentence of an invoice paid in euros at `rate` crowns per euro: "byl uhrazen" in cash, "bude
// uhrazen" otherwise.
QString InvoiceEuroSentence(int paymentForm, double rate);

// The page footer: the workstation's imprint centred in small type and "Strana:" with the number.
ReportBand InvoicePageFooter(const Session& session, double width);

}  // namespace karmo
