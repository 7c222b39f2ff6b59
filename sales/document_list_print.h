#pragma once

#include <QCoreApplication>
#include <QDate>
#include <QList>
#include <QPair>
#include <QString>
#include <optional>

#include "core/report/report_model.h"

// The printed list of the documents issued in a period ("Seznam vystavených dokladů"): day by day,
// with what was paid by each payment form on each day and a recapitulation of the period.
namespace karmo {

class Session;

// A document as the list prints it.
struct ListedDocument {
    QString number;
    QString kind;   // "F", "S", "P"
    QString payer;  // the owner, or the paying administration of a state-paid document
    QString patient;
    QString pid;  // "PID: " and the case identifier, empty without one
    double advance = 0;
    double base = 0;
    double vat = 0;
    double toPay = 0;
    double paid = 0;   // in euros for a document paid in euros
    QString currency;  // "E" for a document in euros, "Kč" otherwise
    QDate issued, due, taxable;
    QString paymentForm;
    QString issuer;
};

struct ListedDay {
    QDate date;
    QList<ListedDocument> documents;
    QString paidByForm;  // the day's footer text; empty for a period of one day (no footer)
};

struct DocumentListPrintData {
    QDate from, to;
    QList<ListedDay> days;
    QString recapitulation;  // what the period's documents were paid by payment form
};

// What was paid by each payment form, as the footers print it: per form in the order of their
// names the form padded to 10, ":", the amount padded to 12 and six blanks; `cashNote`, when
// given, follows the cash amount in parentheses.
QString PaidByFormText(const QList<QPair<QString, double>>& paidByForm, const QString& cashNote = {});

// The documents issued from..to (both days whole), of every user for a user with the accounting
// right, else the user's own, by day and number. Nothing after a failed statement (reported).
std::optional<DocumentListPrintData> ReadDocumentListPrint(Session& session, const QDate& from,
                                                           const QDate& to);
ReportDocument PaintDocumentListPrint(const Session& session, const DocumentListPrintData& list);

// "Seznam vystavených dokladů".
class TfrepDokladyS : public ReportForm {
    Q_DECLARE_TR_FUNCTIONS(karmo::TfrepDokladyS)

  public:
    TfrepDokladyS(Session& session, const QDate& from, const QDate& to);
    ReportDocument build(const ReportProgress& progress) override;

  private:
    Session& session_;
    QDate from_, to_;
};

}  // namespace karmo
