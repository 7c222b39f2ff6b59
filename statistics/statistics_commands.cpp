// The lists of the prints menu, the visit list of the program menu and the unbilled visits of the
// accounting menu. Each handler checks the right of its menu item when it runs, whoever calls it.
#include "core/base/interaction.h"
#include "core/base/session.h"
#include "core/plugin/commands.h"
#include "core/plugin/openers.h"
#include "core/plugin/window_host.h"
#include "core/users/user_rights.h"
#include "statistics/period_lists.h"
#include "statistics/price_lists.h"
#include "statistics/prints_menu.h"
#include "statistics/statistics_menu.h"
#include "statistics/visit_list_window.h"

namespace karmo {

namespace {

TfNavstevy& keptVisitList(CommandContext& c) {
    Session& session = c.session;
    MainWindowServices& main = c.main;
    return c.host.keep<TfNavstevy>(QStringLiteral("fNavstevy"), [&session, &main](QWidget* owner) {
        return new TfNavstevy(session, main, owner);
    });
}

}  // namespace

void NeNavstevyClick(CommandContext& c) {
    if (!MayRunList(c.session, RightAccounting))
        return;
    const std::optional<ListPeriod> period = AskListPeriod(c);
    if (!period)
        return;
    TfrepNeUcet report(c.session, *period);
    PreviewListReport(c, report, PrintsMenuTexts::tr("Seznam nevyúčtovaných návštěv"));
}

void VakcinaceClick(CommandContext& c) {
    if (!MayRunList(c.session, RightAccounting))
        return;
    const std::optional<ListPeriod> period = AskListPeriod(c);
    if (!period)
        return;
    const std::optional<ItemPattern> pattern = AskItemPattern(c.session, ListItemSource::Vaccines, *period);
    if (!pattern)
        return;
    TfrepVakcina report(c.session, *period);
    report.ItemPattern = *pattern;
    PreviewListReport(c, report, PrintsMenuTexts::tr("Seznam vakcinací"));
}

void LekyClick(CommandContext& c) {
    if (!MayRunList(c.session, RightAccounting))
        return;
    const std::optional<ListPeriod> period = AskListPeriod(c);
    if (!period)
        return;
    const std::optional<ItemPattern> pattern = AskItemPattern(c.session, ListItemSource::Products, *period);
    if (!pattern)
        return;
    TfrepLeky report(c.session, *period);
    report.ItemPattern = *pattern;
    PreviewListReport(c, report, PrintsMenuTexts::tr("Seznam aplikací přípravku"));
}

void VykazLekuXlsClick(CommandContext& c) {
    if (!MayRunList(c.session, RightAccounting))
        return;
    const std::optional<ListPeriod> period = AskListPeriod(c);
    if (!period)
        return;
    const std::optional<ItemPattern> pattern = AskItemPattern(c.session, ListItemSource::Products, *period);
    if (!pattern)
        return;
    // The panel keeps "hotovo: 0%" afterwards, as the list always left it.
    ListStatusProgress(c.main, 0).start();
    ExportDrugApplications(c.session, *period, *pattern);
}

void PriceListClick(CommandContext& c, DeskPriceList kind, bool spreadsheet) {
    if (!MayRunList(c.session, RightAccounting))
        return;
    if (spreadsheet)
        ExportPriceListSpreadsheet(c.session, kind);
    else
        ExportPriceListText(c.session, kind);
}

bool SeznamNavstevShow(CommandContext& c, const ListPeriod& period) {
    TfNavstevy& window = keptVisitList(c);
    window.FormShow(period);
    ShowLongLivedModal(c, window);
    return false;
}

KARMO_REGISTER_COMMANDS(Subsystem::Statistics, [](SubsystemCommands& r) {
    r.add("NeNavstevy", NeNavstevyClick);
    r.add("Vakcinace", VakcinaceClick);
    r.add("Leky", LekyClick);
    r.add("miVykazLekuXLS", VykazLekuXlsClick);
    r.add("CenikLekuTisk", [](CommandContext& c) { PriceListClick(c, DeskPriceList::Drugs, false); });
    r.add("CenikLekuExcel", [](CommandContext& c) { PriceListClick(c, DeskPriceList::Drugs, true); });
    r.add("CenikUkonuTisk", [](CommandContext& c) { PriceListClick(c, DeskPriceList::Procedures, false); });
    r.add("CenikUkonuExcel", [](CommandContext& c) { PriceListClick(c, DeskPriceList::Procedures, true); });
    r.addOpener({"SeznamNavstev",
                 "TfNavstevy",
                 Opener::Life::LongLived,
                 // The window reads the period the dialog kept.
                 [](CommandContext& c) { return AskListPeriod(c).has_value(); },
                 [](CommandContext& c) { return SeznamNavstevShow(c, LastListPeriod(c)); },
                 {}});
});

}  // namespace karmo
