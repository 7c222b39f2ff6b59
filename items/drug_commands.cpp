// The windows of drug dispensing, the drug code list and the emergency surcharges, as the main
// menu and the case card open them.
#include <QCoreApplication>

#include "core/base/interaction.h"
#include "core/base/session.h"
#include "core/base/texts.h"
#include "core/plugin/openers.h"
#include "core/users/rights_check.h"
#include "items/drug_code_list.h"
#include "items/drug_form.h"
#include "items/procedure_calculation_fill.h"
#include "items/surcharges.h"

namespace karmo {

namespace {

constexpr int kDrugCodeListRight = 1;
constexpr int kSurchargesRight = 0x18;

bool drugCommandsRight(CommandContext& c, int mask) {
    if (HasRight(c.session, mask))
        return true;
    c.session.ui.message(Severity::Warning,
                         QCoreApplication::translate("karmo::Tfmain", "Nemáte oprávnění pro tuto operaci!"));
    return false;
}

}  // namespace

KARMO_REGISTER_OPENERS(Subsystem::Items,
                       {
                           {"CiselnikLeku",
                            "TfCisLeku",
                            Opener::Life::LongLived,
                            [](CommandContext& c) { return drugCommandsRight(c, kDrugCodeListRight); },
                            [](CommandContext& c) {
                                TfCisLeku& list = DrugCodeList(c.session, c.parent);
                                list.PickMode = false;
                                list.BulkPick = false;
                                list.BulkTarget = nullptr;
                                list.prepare();
                                ShowLongLivedModal(c, list);
                                return false;
                            },
                            {}},
                           {"Priplatky",
                            "TfPriplatky",
                            Opener::Life::PerUse,
                            [](CommandContext& c) { return drugCommandsRight(c, kSurchargesRight); },
                            [](CommandContext& c) {
                                TfPriplatky window(c.session, c.parent);
                                window.FormShow();
                                ShowCentredModal(c, window);
                                return false;
                            },
                            {}},
                       });

// The drug dispensing form on the session's current visit; its opener rereads the visit's lines
// and totals afterwards.
KARMO_REGISTER_COMMANDS(Subsystem::Items, [](SubsystemCommands& r) {
    r.addWindow("TfLeky", [](CommandContext& c) {
        // Drugs are booked on a visit only.
        if (c.session.CurrentVisitId <= 0)
            return;
        TfLeky& form = DrugForm(c.session, c.parent);
        form.OpenStockOnShow = false;
        // Opened for a calculation the case card picked: the rows come from its drug slots.
        const int calculationId = c.session.PackageSelection.CalculationId;
        if (calculationId <= 0) {
            form.run();
            return;
        }
        form.FormShow();
        if (const auto calculation = TakePendingCalculation(c.session))
            FillDrugsFromCalculation(c.session, form, *calculation);
        else
            c.session.ui.message(Severity::Warning, karmo::tr("Záznam kalkulací nenalezen"));
        c.session.ui.runModal(form);
    });
});

}  // namespace karmo
