// The procedure package and calculation lists: maintained from the menu, picked from the case card.
#include "core/base/session.h"
#include "core/plugin/commands.h"
#include "core/plugin/openers.h"
#include "items/procedure_calculation.h"
#include "items/procedure_package_list.h"

namespace karmo {

namespace {

void openCalculationList(CommandContext& c, bool pickMode) {
    TfUkonyE list(c.session, pickMode, c.parent);
    list.FormShow();
    ShowCentredModal(c, list);
}

void openPackageList(CommandContext& c, bool pickMode, bool applyToVisit) {
    TfUkony list(c.session, pickMode, applyToVisit, c.parent);
    list.FormShow();
    ShowCentredModal(c, list);
}

}  // namespace

KARMO_REGISTER_COMMANDS(Subsystem::Items, [](SubsystemCommands& r) {
    r.add(QStringLiteral("PreddefUkony"), [](CommandContext& c) { openPackageList(c, false, false); });
    // The case card books the picked package onto its current visit.
    r.addWindow(QStringLiteral("TfUkony"), [](CommandContext& c) {
        if (c.session.CurrentVisitId > 0)
            openPackageList(c, true, true);
    });
    r.add(QStringLiteral("KalkulaceUkonu"), [](CommandContext& c) { openCalculationList(c, false); });
    // The case card's "Kalkulace" reads DialogId and PackageSelection afterwards.
    r.addWindow(QStringLiteral("TfUkonyE"), [](CommandContext& c) { openCalculationList(c, true); });
});

}  // namespace karmo
