#pragma once

#include <QCoreApplication>
#include <QDateTime>
#include <QList>
#include <QString>
#include <optional>

#include "core/report/report_model.h"
#include "statistics/herd_lists.h"
#include "statistics/prints_menu.h"

// The confirmation of the state-paid work on the herds of a period, for the paying office: a page
// per herd with its visits, their procedures, drugs and materials, and the herd's totals.
namespace karmo {

class Session;

struct StateOrderLine {
    QString code;  // procedures only
    QString name;
    double count = 0;
    double price = 0;
    double total = 0;  // without VAT
    double vat = 0;    // percent
};

struct StateOrderVisit {
    int id = 0;
    QDateTime at;
    QString record;
    bool breederPaid = false;  // navsteva.vaha other than 0
    QString user;
    QList<StateOrderLine> procedures, drugs, materials;
};

struct StateOrderHerd {
    HerdRecord herd;
    QString title, firstName, surname, street, houseNo, postCode, town, companyId, vatId;
    QList<StateOrderVisit> visits;
};

// The herd's totals of its state-paid lines: without VAT, and with each line's own VAT rate.
struct StateOrderSums {
    double total = 0;
    double withVat = 0;
};
StateOrderSums StateOrderHerdSums(const StateOrderHerd& herd);

// The visits of state-order cases in the period with their herd and owner, by the owner's surname,
// farm and stable, each herd's visits together in time order.
Sql StateOrderVisitsStatement(const ListPeriod& period);
// The procedure (0), drug (1) or material (2) lines of those visits, by visit.
Sql StateOrderLinesStatement(int kind, const ListPeriod& period);

// The herds of the period with their visits and lines; nullopt when a statement failed (reported):
// a confirmation with lines missing must not reach the paying office.
std::optional<QList<StateOrderHerd>> ReadStateOrders(Session& session, const ListPeriod& period);

// "Potvrzení o provedených veterinárních akcích pro státní zakázku".
class TfrepStZakazky : public ReportForm {
    Q_DECLARE_TR_FUNCTIONS(karmo::TfrepStZakazky)

  public:
    TfrepStZakazky(Session& session, const ListPeriod& period, QList<StateOrderHerd> herds)
        : session_(session), period_(period), herds_(std::move(herds)) {}
    ReportDocument build(const ReportProgress& progress) override;

  private:
    Session& session_;
    ListPeriod period_;
    QList<StateOrderHerd> herds_;
};

}  // namespace karmo
