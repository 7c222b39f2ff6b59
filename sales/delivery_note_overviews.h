#pragma once

#include <QCoreApplication>
#include <QDate>
#include <QList>
#include <QString>
#include <optional>

#include "core/report/report_model.h"

// Two printed overviews of delivery notes instead of the notes themselves: the notes of a period
// day by day with a total per day (TfrepDodaky0), and the visits a billing document charged per
// animal or herd, each with its drugs, services, other items, travel and VAT (TfrepDodaky1).
namespace karmo {

class Session;

// ---- The daily overview ----

struct DailyOverviewRow {
    QString number;  // the delivery note's
    QString payer;   // name and address, at most 60 characters
    QString animal;  // species and breed, or the farm and stable of a herd; at most 60
    double total = 0;
};

struct DailyOverviewDay {
    QDate date;
    QList<DailyOverviewRow> rows;
    double total = 0;
};

struct DailyOverview {
    QDate from, to;
    QList<DailyOverviewDay> days;
    double total = 0;
};

// The notes of the visits from..to (both days whole), by time and number; with separate workplaces
// only those of the logged-in user's visits. `progress` is told of each visit. Nothing after a
// failed statement (reported).
std::optional<DailyOverview> ReadDailyOverview(Session& session, const QDate& from, const QDate& to,
                                               const ReportProgress& progress = {});
ReportDocument PaintDailyOverview(const Session& session, const DailyOverview& overview);

// "Denní přehled dodacích listů".
class TfrepDodaky0 : public ReportForm {
    Q_DECLARE_TR_FUNCTIONS(karmo::TfrepDodaky0)

  public:
    TfrepDodaky0(Session& session, const QDate& from, const QDate& to);
    ReportDocument build(const ReportProgress& progress) override;

  private:
    Session& session_;
    QDate from_, to_;
};

// ---- The overview of a document's delivery notes ----

// What a visit's items come to. The VAT is the reduced rate's share of the items at the reduced
// rate and the standard rate's of those at the standard rate; items at another rate add none.
struct VisitAmounts {
    double drugs = 0;
    double services = 0;  // without travel
    double other = 0;     // materials
    double travel = 0;    // services whose name contains "cestovné" (as written, small letters)
    double total = 0;
    double totalWithVat = 0;
    double vat = 0;
};

struct OverviewVisit {
    QDate date;
    QString number;  // empty for a visit without a note
    VisitAmounts amounts;
};

// The visits of one animal or herd in a row. Its sums of the VAT and of the total with VAT are
// rounded to hundredths as each visit is added; the other sums are plain.
struct OverviewGroup {
    QString title;  // species, breed and name, or the farm and stable of a herd; at most 110
    QList<OverviewVisit> visits;
    VisitAmounts sums;
};

struct DocumentOverview {
    QString docNumber;
    QString owner;                   // first name and surname of the visits' owner
    bool paymentAssessment = false;  // titled as a payment assessment, not as an invoice
    QList<OverviewGroup> groups;
    VisitAmounts total;  // the sums of the groups' sums
};

// The visits the document billed (also those without a note), by breed, name, time and number,
// with their amounts, the VAT at the two rates of the regime in force. Nothing after a failed
// read of the visits (reported); a failed read of one kind of items counts as none of that kind.
std::optional<DocumentOverview> ReadDocumentOverview(Session& session, const QString& docNumber,
                                                     const ReportProgress& progress = {});
ReportDocument PaintDocumentOverview(const Session& session, const DocumentOverview& overview);

// "Dodací listy k faktuře".
class TfrepDodaky1 : public ReportForm {
    Q_DECLARE_TR_FUNCTIONS(karmo::TfrepDodaky1)

  public:
    TfrepDodaky1(Session& session, QString docNumber);
    ReportDocument build(const ReportProgress& progress) override;

  private:
    Session& session_;
    QString docNumber_;
};

}  // namespace karmo
