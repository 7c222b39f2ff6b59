// The farm calculations of the prints menu: the printed calculation of the current owner's herds or
// of all farms, and the three text statements. Each checks the accounting right when it runs.
#include "core/base/interaction.h"
#include "core/base/session.h"
#include "core/dialogs/shared_dialogs.h"
#include "core/plugin/commands.h"
#include "core/plugin/window_host.h"
#include "core/report/preview_form.h"
#include "core/routines/routines.h"
#include "core/users/rights_check.h"
#include "core/users/user_rights.h"
#include "takings/farm_calculation_report.h"
#include "takings/farm_calculations.h"
#include "takings/farm_menu.h"
#include "takings/takings_period.h"

namespace karmo {

namespace {

// The right is checked first, so a user without it is never asked for a period. A missing right
// and a cancelled dialog both give nullopt, and the callers simply stop.
std::optional<FarmPeriod> fmAskPeriod(CommandContext& c) {
    if (!HasRight(c.session, RightAccounting))
        return std::nullopt;
    const auto period = AskTakingsPeriod(c);
    if (!period)
        return std::nullopt;
    return FarmPeriod{period->first, period->second};
}

// Shared by the three text statements, which differ only in the function passed as `lines`. The
// busy state is ended before the result is tested, so a failed reading does not leave it on, and
// nothing is written then.
void fmStatement(CommandContext& c, std::optional<QStringList> (*lines)(Session&, const FarmPeriod&)) {
    const std::optional<FarmPeriod> period = fmAskPeriod(c);
    if (!period)
        return;
    c.session.ui.setBusy(true);
    const std::optional<QStringList> text = lines(c.session, *period);
    c.session.ui.setBusy(false);
    if (text)
        WriteFarmStatement(c.session, *text);
}

}  // namespace

// For all farms the owner is passed as nullopt, which removes the owner condition from the
// statement; otherwise the session's current owner is used.
void KalkulaceFaremClick(CommandContext& c, bool allFarms) {
    const std::optional<FarmPeriod> period = fmAskPeriod(c);
    if (!period)
        return;
    c.session.ui.setBusy(true);
    std::optional<QList<FarmCalculationHerd>> herds = ReadFarmCalculation(
        c.session, allFarms ? std::nullopt : std::optional<int>(c.session.CurrentOwner.Id), *period);
    c.session.ui.setBusy(false);
    if (!herds)
        return;
    // The preview gets only a pointer to the report. Declared before the preview, the report
    // outlives it and stays valid while the modal window is open.
    TfrepChovyKal report(c.session, *period, std::move(*herds));
    report.AllFarms = allFarms;
    TPrevForm preview(c.session, c.parent);
    preview.setReport(&report, true);
    preview.setWindowTitle(TfrepChovyKal::tr("Kalkulace obratů na farmách"));
    c.session.ui.runModal(preview);
}

void KalkulaceFarem2Click(CommandContext& c) {
    fmStatement(c, OwnerVisitLines);
}

void KalkulaceFarem3Click(CommandContext& c) {
    fmStatement(c, OwnerStableLines);
}

void KalkulaceFarem4Click(CommandContext& c) {
    fmStatement(c, HerdDocumentLines);
}

// The first two commands share one handler and differ in the flag, so small lambdas supply it; the
// other handlers already have the expected signature.
KARMO_REGISTER_COMMANDS(Subsystem::Takings, [](SubsystemCommands& r) {
    r.add("KalkulaceFarem", [](CommandContext& c) { KalkulaceFaremClick(c, false); });
    r.add("KalkulaceFarem1", [](CommandContext& c) { KalkulaceFaremClick(c, true); });
    r.add("KalkulaceFarem2", KalkulaceFarem2Click);
    r.add("KalkulaceFarem3", KalkulaceFarem3Click);
    r.add("KalkulaceFarem4", KalkulaceFarem4Click);
});

}  // namespace karmo
