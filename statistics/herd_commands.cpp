// The herd items of the prints menu: the state-order confirmation, the three outputs of the herd
// list and the farm procedures. Each checks the accounting right when it runs, whoever calls it
// (the herd list's outputs are reached only through its submenu, which needs that right).
#include "core/base/interaction.h"
#include "core/base/session.h"
#include "core/plugin/commands.h"
#include "core/users/user_rights.h"
#include "statistics/farm_procedures.h"
#include "statistics/herd_lists.h"
#include "statistics/herd_menu.h"
#include "statistics/prints_menu.h"
#include "statistics/state_orders.h"

namespace karmo {

void StatniZakazkyClick(CommandContext& c) {
    const std::optional<ListPeriod> period = AskListPeriodWithRight(c, RightAccounting);
    if (!period)
        return;
    c.session.ui.setBusy(true);
    std::optional<QList<StateOrderHerd>> herds = ReadStateOrders(c.session, *period);
    c.session.ui.setBusy(false);
    if (!herds)
        return;
    TfrepStZakazky report(c.session, *period, std::move(*herds));
    PreviewListReport(c, report, PrintsMenuTexts::tr("Státní zakázky"));
}

void ChovyTiskClick(CommandContext& c) {
    if (!MayRunList(c.session, RightAccounting))
        return;
    TfrepChovy report(c.session);
    PreviewListReport(c, report, PrintsMenuTexts::tr("Seznam chovů"));
}

void ChovyTextClick(CommandContext& c) {
    if (MayRunList(c.session, RightAccounting))
        ExportHerdListText(c.session);
}

void ChovyRTFClick(CommandContext& c) {
    if (MayRunList(c.session, RightAccounting))
        ExportHerdListRtf(c.session);
}

void UkonyFarmyClick(CommandContext& c) {
    const std::optional<ListPeriod> period = AskListPeriodWithRight(c, RightAccounting);
    if (!period)
        return;
    c.session.ui.setBusy(true);
    std::optional<QList<FarmHerdProcedures>> herds = ReadFarmProcedures(c.session, *period);
    c.session.ui.setBusy(false);
    if (!herds)
        return;
    TfrepChovyKal1 report(c.session, *period, std::move(*herds));
    PreviewListReport(c, report, PrintsMenuTexts::tr("Úkony na farmách"));
}

KARMO_REGISTER_COMMANDS(Subsystem::Statistics, [](SubsystemCommands& r) {
    r.add("StatniZakazky", StatniZakazkyClick);
    r.add("chovy_tisk", ChovyTiskClick);
    r.add("chovy_text", ChovyTextClick);
    r.add("ChovyRTF", ChovyRTFClick);
    r.add("UkonyFarmy", UkonyFarmyClick);
});

}  // namespace karmo
