#pragma once

#include <QCoreApplication>
#include <QDate>
#include <QString>
#include <QStringList>

#include "core/report/report_model.h"

// The printed receipts: one receipt filled by its caller (the receipt window, or a stored receipt
// printed again), and every receipt of a period read back from the journal, one to a page.
namespace karmo {

class Session;
struct Receipt;

// What the receipt layout prints, filled by its caller.
struct ReceiptPrint {
    QStringList Lmajitel;  // the payer's six lines
    QString Lcislo;        // the number
    QString ucel;          // the purpose (CR LF line ends)
    QString Ldatum;        // the date of issue and payment
    QString Lforma;        // the payment form as shown
    QString Lcastka;       // the amount as shown
    QString prijal;        // the user who received the money
    QString QRLte1;        // the amount in euros as shown
    double EuroRate = 0;   // above 0: the euro amount and the euro line are printed
};

// The receipt of the window: its payer lines, number, purpose, date, payment form, amount and
// issuer; the amount in euros and the rate only `withEuro` (a receipt printed straight away
// carries no euro line).
ReceiptPrint ReceiptPrintOf(const Receipt& receipt, bool withEuro);

// The receipt (rStvrzenka): the practice of the session as the recipient, the payer, the purpose,
// date, amount and payment form, the euro line while the rate is above 0, and the signature line.
class TfrepStvrzenka : public ReportForm {
    Q_DECLARE_TR_FUNCTIONS(karmo::TfrepStvrzenka)

  public:
    TfrepStvrzenka(const Session& session, ReceiptPrint print);

    ReportDocument build(const ReportProgress& progress) override;
    ReportDocument document() { return build({}); }

  private:
    const Session& session_;
    ReceiptPrint print_;
};

// Every receipt whose issue date lies in the period from..to (whole days), in the order of their
// numbers, each on a page of its own (rStvrzenky); a receipt whose owner or user is gone prints
// without those names. Whatever the payment form, the amount is "Přijato v hotovosti:". No page
// of receipts when the statement failed (reported).
class TfrepStvrzenky : public ReportForm {
    Q_DECLARE_TR_FUNCTIONS(karmo::TfrepStvrzenky)

  public:
    TfrepStvrzenky(Session& session, const QDate& from, const QDate& to);

    ReportDocument build(const ReportProgress& progress) override;
    ReportDocument document() { return build({}); }

  private:
    Session& session_;
    QDate from_;
    QDate to_;
};

}  // namespace karmo
