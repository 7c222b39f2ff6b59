// The lists and statements of the prints menu, the visit list of the program menu and the unbilled visits of the
// accounting menu. Each handler checks the right of its menu item when it runs, whoever calls it.
#include "core/base/interaction.h"
#include "core/base/session.h"
#include "core/plugin/commands.h"
#include "core/plugin/openers.h"
#include "core/plugin/window_host.h"
#include "core/dialogs/count_dialog.h"
#include "core/routines/drug_groups.h"
#include "core/users/user_rights.h"
#include "statistics/drug_group_statements.h"
#include "statistics/missed_visits.h"
#include "statistics/period_lists.h"
#include "statistics/price_lists.h"
#include "statistics/prints_menu.h"
#include "statistics/procedure_statements.h"
#include "statistics/statistics_menu.h"
#include "statistics/vaccination_statements.h"
#include "statistics/visit_calculation.h"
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
    const std::optional<ListPeriod> period = AskListPeriodWithRight(c, RightAccounting);
    if (!period)
        return;
    TfrepNeUcet report(c.session, *period);
    PreviewListReport(c, report, PrintsMenuTexts::tr("Seznam nevyúčtovaných návštěv"));
}

void VakcinaceClick(CommandContext& c) {
    const std::optional<ListPeriod> period = AskListPeriodWithRight(c, RightAccounting);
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
    const std::optional<ListPeriod> period = AskListPeriodWithRight(c, RightAccounting);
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
    const std::optional<ListPeriod> period = AskListPeriodWithRight(c, RightAccounting);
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

void SpotrebaLekuClick(CommandContext& c) {
    const std::optional<ListPeriod> period = AskListPeriodWithRight(c, RightAccounting);
    if (!period)
        return;
    TfrepSkupLeku report(c.session, *period);
    PreviewListReport(c, report, PrintsMenuTexts::tr("Spotřeba léků dle skupin"));
}

void VykazLekuClick(CommandContext& c, bool currentPatient) {
    const std::optional<ListPeriod> period = AskListPeriodWithRight(c, RightAccounting);
    if (!period)
        return;
    const std::optional<Choice> group =
        AskChoice(c.session, PrintsMenuTexts::tr("Seznam skupin léků"), PrintsMenuTexts::tr("Vyberte skupinu léků"),
                  DrugGroupNames().mid(1));
    // Only a group of the list: a typed text is no group.
    if (!group || group->index < 0)
        return;
    if (currentPatient) {
        TfrepSkupLekuP report(c.session, *period);
        report.GroupNo = group->index + 1;
        report.GroupName = group->text;
        PreviewListReport(c, report, PrintsMenuTexts::tr("Výkaz skupiny léků na pacienta"));
    } else {
        TfrepSkupLekuD report(c.session, *period);
        report.GroupNo = group->index + 1;
        report.GroupName = group->text;
        PreviewListReport(c, report, PrintsMenuTexts::tr("Výkaz léků dle skupin"));
    }
}

void KalkulNavstevClick(CommandContext& c, bool spreadsheet) {
    const std::optional<ListPeriod> period = AskListPeriodWithRight(c, RightAccounting);
    if (!period)
        return;
    if (spreadsheet)
        ExportVisitCalculationSheet(c.session, c.main, *period);
    else
        ExportVisitCalculationText(c.session, c.main, *period);
}

void NeprisliClick(CommandContext& c) {
    // Every logged-in user may call the clients.
    const std::optional<ListPeriod> period = AskListPeriodWithRight(c, 0);
    if (!period)
        return;
    TfrepNeprisli report(c.session, *period);
    PreviewListReport(c, report, PrintsMenuTexts::tr("Seznam nedostavených na návštěvu"));
}

void SeznamNavstev1Click(CommandContext& c) {
    const std::optional<ListPeriod> period = AskListPeriodWithRight(c, RightAccounting);
    if (!period)
        return;
    ExportOwnerVisits(c.session, c.main, *period);
}

void VykazUkonuClick(CommandContext& c, bool spreadsheet) {
    const std::optional<ListPeriod> period = AskListPeriodWithRight(c, RightAccounting);
    if (!period)
        return;
    if (spreadsheet) {
        ListStatusProgress(c.main, 0).start();
        ExportProcedureSummary(c.session, *period);
        return;
    }
    TfrepSkupUkonu report(c.session, *period);
    PreviewListReport(c, report, PrintsMenuTexts::tr("Výkaz úkonů dle skupin"));
}

void VykazUkonu1Click(CommandContext& c, bool spreadsheet) {
    const std::optional<ListPeriod> period = AskListPeriodWithRight(c, RightAccounting);
    if (!period)
        return;
    const std::optional<ItemPattern> pattern = AskItemPattern(c.session, ListItemSource::Procedures, *period);
    if (!pattern)
        return;
    if (spreadsheet) {
        ListStatusProgress(c.main, 0).start();
        ExportProcedureUsesSheet(c.session, *period, *pattern);
    } else {
        ExportProcedureUsesText(c.session, *period, *pattern);
    }
}

void VykazMaterialuClick(CommandContext& c) {
    const std::optional<ListPeriod> period = AskListPeriodWithRight(c, RightAccounting);
    if (!period)
        return;
    const std::optional<ItemPattern> pattern = AskItemPattern(c.session, ListItemSource::Materials, *period);
    if (!pattern)
        return;
    ListStatusProgress(c.main, 0).start();
    ExportMaterialUsesSheet(c.session, *period, *pattern);
}

void VykazVakcinaciClick(CommandContext& c) {
    const std::optional<ListPeriod> period = AskListPeriodWithRight(c, RightAccounting);
    if (!period)
        return;
    TfrepSkupVakcin report(c.session, *period);
    PreviewListReport(c, report, PrintsMenuTexts::tr("Výkaz počtů vakcinací"));
}

void VykazVakcinaci1Click(CommandContext& c) {
    const std::optional<ListPeriod> period = AskListPeriodWithRight(c, RightAccounting);
    if (!period)
        return;
    const std::optional<VaccinationTownChoice> choice = AskVaccinationTown(c.session, *period);
    if (!choice)
        return;
    ExportVaccinationsByTown(c.session, *period, *choice);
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
    r.add("SpotrebaLeku", SpotrebaLekuClick);
    r.add("VykazLeku", [](CommandContext& c) { VykazLekuClick(c, false); });
    r.add("VykazLeku1", [](CommandContext& c) { VykazLekuClick(c, true); });
    r.add("miKalkulNavstevTxt", [](CommandContext& c) { KalkulNavstevClick(c, false); });
    r.add("miKalkulNavstevXLS", [](CommandContext& c) { KalkulNavstevClick(c, true); });
    r.add("Neprisli", NeprisliClick);
    r.add("SeznamNavstev1", SeznamNavstev1Click);
    r.add("miVykazUkonuTXT", [](CommandContext& c) { VykazUkonuClick(c, false); });
    r.add("miVykazUkonuXLS", [](CommandContext& c) { VykazUkonuClick(c, true); });
    r.add("miVykazUkonu1TXT", [](CommandContext& c) { VykazUkonu1Click(c, false); });
    r.add("miVykazUkonu1XLS", [](CommandContext& c) { VykazUkonu1Click(c, true); });
    r.add("miVykazMaterialu", VykazMaterialuClick);
    r.add("VykazVakcinaci", VykazVakcinaciClick);
    r.add("VykazVakcinaci1", VykazVakcinaci1Click);
    r.addOpener({"SeznamNavstev",
                 "TfNavstevy",
                 Opener::Life::LongLived,
                 // The window reads the period the dialog kept.
                 [](CommandContext& c) { return AskListPeriod(c).has_value(); },
                 [](CommandContext& c) { return SeznamNavstevShow(c, LastListPeriod(c)); },
                 {}});
});

}  // namespace karmo
