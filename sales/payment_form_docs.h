#pragma once

#include <QCoreApplication>
#include <QDate>
#include <QList>
#include <QString>
#include <array>
#include <optional>

#include "core/report/report_model.h"

// The printed lists of a period's documents paid in one payment form, day by day, as the
// accountant takes the takings into the books: without VAT (TfrepDoklady) for a practice that is
// not a VAT payer in the period, with the VAT bases, amounts and their recapitulation
// (TfrepDokladyDPH) for a VAT payer.
namespace karmo {

class Session;

// The payment form of the list: 0 cash, 1 bank transfer, 2 card.
enum PaymentFormFilterValue { PaymentCash = 0, PaymentTransfer = 1, PaymentCard = 2 };

// The amounts each document line and every sum carries, in this order.
enum PaymentFormAmount {
    PfPrijem,      // received by a receipt ("S")
    PfKuhrade,     // to pay
    PfZaloha,      // paid from advances
    PfUhrada1,     // paid, other kinds than receipts
    PfNedoplatek,  // an invoice's unpaid rest: kuhrade - uhrada - zaloha
    PfHalire,      // rounding
    PfPrispevek,   // contribution to a state order (the zero-rate base)
    PfZaklad0,
    PfZaklad5,
    PfZaklad22,
    PfDan0,
    PfDan5,
    PfDan22,
    PfAmountCount
};
using PaymentFormAmounts = std::array<double, PfAmountCount>;

struct PaymentFormDocument {
    QString number;
    QString kind;     // "F", "S", "P"
    QString payer;    // the owner, or the paying administration of a state-paid document
    QString patient;  // the patient of an invoice, else the document's purpose
    QString pid;      // the case identifier when documents show it
    PaymentFormAmounts amounts{};
};

struct PaymentFormDay {
    QDate date;
    QList<PaymentFormDocument> documents;
    PaymentFormAmounts sums{};
};

struct PaymentFormList {
    int filter = PaymentCash;
    bool withVat = false;
    QDate from, to;
    QList<PaymentFormDay> days;
    PaymentFormAmounts totals{};
    // The cash takings (cash list with VAT only): in crowns, and of the documents in euros their
    // crowns and their euros.
    double crowns = 0, euroCrowns = 0, euros = 0;
};

// The documents paid in the filter's form whose issue day lies from..to, by day and number, with
// their owners and patients (a document whose owner or patient is gone is listed). With separate
// workplaces only the documents of the user's workplace; the list with VAT leaves out the D series
// when the practice keeps it out of the books. Nothing after a failed statement (reported).
std::optional<PaymentFormList> ReadPaymentFormDocuments(Session& session, const QDate& from, const QDate& to,
                                                        int filter, bool withVat,
                                                        const ReportProgress& progress = {});
ReportDocument PaintPaymentFormDocuments(const Session& session, const PaymentFormList& list);

// What both lists of the documents with one form of payment are given: the period and the form.
class PaymentFormReport : public ReportForm {
  public:
    PaymentFormReport(Session& session, const QDate& from, const QDate& to)
        : session_(session), from_(from), to_(to) {}
    int PaymentFormFilter = PaymentCash;

  protected:
    Session& session_;
    QDate from_, to_;
};

// "Seznam dokladů s platbou ..." without VAT.
class TfrepDoklady : public PaymentFormReport {
    Q_DECLARE_TR_FUNCTIONS(karmo::TfrepDoklady)

  public:
    using PaymentFormReport::PaymentFormReport;
    ReportDocument build(const ReportProgress& progress) override;
};

// The same with the VAT bases and amounts, the VAT recapitulation and the cash takings.
class TfrepDokladyDPH : public PaymentFormReport {
    Q_DECLARE_TR_FUNCTIONS(karmo::TfrepDokladyDPH)

  public:
    using PaymentFormReport::PaymentFormReport;
    ReportDocument build(const ReportProgress& progress) override;
};

}  // namespace karmo
