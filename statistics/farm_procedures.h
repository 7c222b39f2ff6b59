#pragma once

#include <QCoreApplication>
#include <QList>
#include <QString>
#include <optional>

#include "core/report/report_model.h"
#include "statistics/herd_lists.h"
#include "statistics/prints_menu.h"

// The procedures done in a period on every herd of every farm client, with a total per stable and
// per owner ("Kalkulace úkonů na farmách").
namespace karmo {

class Session;

struct FarmProcedure {
    QString name;
    double count = 0;
    double total = 0;  // the lines' totals without VAT, billed or not
};

struct FarmHerdProcedures {
    HerdRecord herd;
    QList<FarmProcedure> procedures;  // by name
};

// The procedures of one herd's patient in the period, summed by name.
Sql FarmProceduresStatement(int patient, const ListPeriod& period);

// Every herd (whether or not it had procedures) with its procedures of the period; nullopt when a
// statement failed (reported): an owner total short of a herd must not be printed.
std::optional<QList<FarmHerdProcedures>> ReadFarmProcedures(Session& session, const ListPeriod& period);

class TfrepChovyKal1 : public ReportForm {
    Q_DECLARE_TR_FUNCTIONS(karmo::TfrepChovyKal1)

  public:
    TfrepChovyKal1(Session& session, const ListPeriod& period, QList<FarmHerdProcedures> herds)
        : session_(session), period_(period), herds_(std::move(herds)) {}
    // Without any herd the report has no page.
    ReportDocument build(const ReportProgress& progress) override;

  private:
    Session& session_;
    ListPeriod period_;
    QList<FarmHerdProcedures> herds_;
};

}  // namespace karmo
