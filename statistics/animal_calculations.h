#pragma once

#include <QCoreApplication>
#include <functional>

#include "core/db/database.h"

// Four spreadsheet calculations of a period: the billed or all items of the animal selected in
// the card index, the cases, visits and amounts by diagnosis, the procedures by visit with their
// totals by user, and the visit amounts by animal.
namespace karmo {

class Session;
struct CommandContext;
struct ListPeriod;

struct AnimalCalculationTexts {
    Q_DECLARE_TR_FUNCTIONS(karmo::AnimalCalculationTexts)
};

// The progress of a calculation in percent, for the main window's gauge.
using CalculationProgress = std::function<void(int percent)>;

// The items of the current animal (CurrentPatient): only those billed on a document (with the
// document's issue date), or all of them.
bool ExportAnimalItems(Session& session, const ListPeriod& period, bool billedOnly);
// Cases opened in the period by diagnosis, with the period's visits of every case of that name.
bool ExportDiagnosisStatistics(Session& session, const ListPeriod& period,
                               const CalculationProgress& progress = {});
// Every procedure line of the period in blocks by visit, then the totals by user.
bool ExportProceduresByUser(Session& session, const ListPeriod& period,
                            const CalculationProgress& progress = {});
// The visits of the period summed by animal.
bool ExportTreatedAnimals(Session& session, const ListPeriod& period);

// The statements of the three period calculations measured against the engine alone.
Sql DiagnosisCasesStatement(const ListPeriod& period);
Sql DiagnosisVisitsStatement(const ListPeriod& period);
Sql TreatedAnimalsStatement(const ListPeriod& period);

// The menu and popup handlers: each checks its right and asks for the period.
void KalkulZvireClick(CommandContext& c, bool billedOnly);
void StatistikaDGClick(CommandContext& c);
void UkonyUzivateleClick(CommandContext& c);
void ProlecenoZvirataClick(CommandContext& c);

}  // namespace karmo
