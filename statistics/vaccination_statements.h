#pragma once

#include <QCoreApplication>
#include <QStringList>

#include "core/report/report_model.h"
#include "statistics/prints_menu.h"

// The statements of the vaccinations of a period: how many of each vaccine and of each invitation
// category the practice gave, and the vaccinated animals by the owner's town for one category.
namespace karmo {

class Session;

// The invitation categories of a vaccination as the statements print and offer them: rabies,
// distemper complex, both, others; the town list offers "všechny" after them.
QStringList VaccinationCategoryNames();

// The vaccinations the practice gave at its visits in the period, per vaccine (also run alone by
// the benchmarks), and per invitation category.
Sql VaccineCountsStatement(const ListPeriod& period);
Sql VaccinationCategoryCountsStatement(const ListPeriod& period);
// The vaccinations of the period whose category falls under the category chosen (0 to 3; 4 all)
// and whose owner's town matches `town`, by town, owner and date. Vaccinations that another
// practice gave are included.
Sql VaccinationsByTownStatement(const ListPeriod& period, int category, const ItemPattern& town);
// The towns of the owners of the animals vaccinated in the period under the category, in order.
Sql VaccinationTownsStatement(const ListPeriod& period, int category);

// "Výkaz počtů vakcinací": the count per vaccine and the summary by invitation category.
class TfrepSkupVakcin : public ReportForm {
    Q_DECLARE_TR_FUNCTIONS(karmo::TfrepSkupVakcin)

  public:
    TfrepSkupVakcin(Session& session, const ListPeriod& period) : session_(session), period_(period) {}
    ReportDocument build(const ReportProgress& progress) override;

  private:
    Session& session_;
    ListPeriod period_;
};

struct VaccinationStatementTexts {
    Q_DECLARE_TR_FUNCTIONS(karmo::VaccinationStatementTexts)
};

// The category and the town asked: the category chosen from the list (nothing after a cancel or
// a typed text), then the town picked or typed among the period's towns (nothing after a cancel or
// a failed read of the towns, which is reported).
struct VaccinationTownChoice {
    int category = 4;
    ItemPattern town;
};
std::optional<VaccinationTownChoice> AskVaccinationTown(Session& session, const ListPeriod& period);

// The vaccinations by town as the text file "sestava.txt", opened without a message. False when
// the statement failed (reported; the file is not opened) or the file could not be written.
bool ExportVaccinationsByTown(Session& session, const ListPeriod& period,
                              const VaccinationTownChoice& choice);

}  // namespace karmo
