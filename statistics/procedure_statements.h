#pragma once

#include <QCoreApplication>

#include "core/report/report_model.h"
#include "statistics/prints_menu.h"

// The statements of the procedures and materials booked on visits: every procedure of a period
// with its count, sum and average price, and the uses of one procedure or material item with the
// client and the animal.
namespace karmo {

class Session;

// The procedures of the period by name and code with the summed count and amount (also run alone
// by the benchmarks).
Sql ProcedureSummaryStatement(const ListPeriod& period);
// The uses of the procedures or the materials whose name matches the pattern, by name and date.
Sql ProcedureUsesStatement(const ListPeriod& period, const ItemPattern& pattern);
Sql MaterialUsesStatement(const ListPeriod& period, const ItemPattern& pattern);

// The count of a procedure or material as a whole number: rounded to the nearest, halves to the
// even neighbour; an empty value counts 0.
double StatementWholeCount(const QVariant& value);

// "Výkaz úkonů dle skupin": per name and code the count, the sum and the average price (the sum
// over the count rounded to a whole number, "0.00" when that is 0), and the count of all
// procedures under it.
class TfrepSkupUkonu : public ReportForm {
    Q_DECLARE_TR_FUNCTIONS(karmo::TfrepSkupUkonu)

  public:
    TfrepSkupUkonu(Session& session, const ListPeriod& period) : session_(session), period_(period) {}
    ReportDocument build(const ReportProgress& progress) override;

  private:
    Session& session_;
    ListPeriod period_;
};

struct ProcedureStatementTexts {
    Q_DECLARE_TR_FUNCTIONS(karmo::ProcedureStatementTexts)
};

// The procedure summary as the spreadsheet "sestava.xlsx". False when the statement failed
// (reported; no file) or the file could not be written.
bool ExportProcedureSummary(Session& session, const ListPeriod& period);
// The uses of the procedures matching the pattern as the text file "sestava.txt".
bool ExportProcedureUsesText(Session& session, const ListPeriod& period, const ItemPattern& pattern);
// The same as a spreadsheet, the rows of dead animals struck out, with the total of the counts.
bool ExportProcedureUsesSheet(Session& session, const ListPeriod& period, const ItemPattern& pattern);
// The uses of the material items matching the pattern as a spreadsheet.
bool ExportMaterialUsesSheet(Session& session, const ListPeriod& period, const ItemPattern& pattern);

}  // namespace karmo
