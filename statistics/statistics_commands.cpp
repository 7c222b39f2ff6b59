// The lists and statements of the prints menu, the visit list of the program menu and the unbilled visits of
// the accounting menu. Each command is a line of one table: what it asks before it runs (under the right of
// its menu item, checked when it runs, whoever calls it) and what it makes of the answers.
#include <algorithm>
#include <cstring>
#include <iterator>

#include "core/base/interaction.h"
#include "core/base/session.h"
#include "core/dialogs/count_dialog.h"
#include "core/plugin/commands.h"
#include "core/plugin/openers.h"
#include "core/plugin/window_host.h"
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

// What a command asks before it runs: only the right, the period, or the period and then an item
// of the period's names.
struct Asks {
    bool period = true;
    // Looked at only when period is true, because the names offered depend on the period chosen
    // first.
    std::optional<ListItemSource> item;
};
constexpr Asks kRightOnly{.period = false};
constexpr Asks kPeriod{};
// Only item is named, so period keeps its default of true and both questions are asked.
constexpr Asks PeriodAndItemOf(ListItemSource names) {
    return {.item = names};
}

// What a command did not ask for stays default-constructed. A command with kRightOnly must not
// read either field, and one without an item must not read item.
struct ListAnswers {
    ListPeriod period;
    ItemPattern item;
};

struct ListCommand {
    // The key for both registration and lookup by text. It has to be unique, since the lookup
    // stops at the first match.
    const char* name;
    int right;  // the right of the menu item; 0 lets every logged-in user run it
    Asks asks;
    // A plain function pointer, so the lambdas of the table cannot capture anything; whatever they
    // need has to come through the context or the answers.
    void (*run)(CommandContext& c, const ListAnswers& answers);
};

// A report of the period in the preview; a report narrowed to an item gets the item picked.
template <class Report>
void Preview(CommandContext& c, const ListAnswers& answers, const QString& caption) {
    // Any class used here must be constructible from the session and the period.
    Report report(c.session, answers.period);
    // Decided at compile time: the assignment exists only for report classes with a member called
    // ItemPattern. A class without it still compiles in a row that asks for an item, but the
    // answer is then dropped without notice.
    if constexpr (requires { report.ItemPattern; })
        report.ItemPattern = answers.item;
    PreviewListReport(c, report, caption);
}

// The spreadsheets start with "hotovo: 0%" in the status bar, and the panel keeps it afterwards,
// as these lists always left it.
void ShowProgressStarted(CommandContext& c) {
    ListStatusProgress(c.main, 0).start();
}

// Runs after the period is known and asks the second question itself, as a drug group is not one
// of the item sources of the table. Cancelling the choice ends the command without a preview.
void DrugGroupStatement(CommandContext& c, const ListPeriod& period, bool currentPatient) {
    // The first group name is left out of the offer, which shifts the numbering by one: the entry
    // with index 0 is DrugGroupNames()[1]. That is why both reports below get index + 1 as their
    // group number.
    const std::optional<Choice> group =
        AskChoice(c.session, PrintsMenuTexts::tr("Seznam skupin léků"),
                  PrintsMenuTexts::tr("Vyberte skupinu léků"), DrugGroupNames().mid(1));
    // Only a group of the list: a typed text is no group.
    if (!group || group->index < 0)
        return;
    // The two reports are separate classes that take the same group fields, so a change to how the
    // group is passed has to be made in both branches.
    if (currentPatient) {
        TfrepSkupLekuP report(c.session, period);
        report.GroupNo = group->index + 1;
        report.GroupName = group->text;
        PreviewListReport(c, report, PrintsMenuTexts::tr("Výkaz skupiny léků na pacienta"));
    } else {
        TfrepSkupLekuD report(c.session, period);
        report.GroupNo = group->index + 1;
        report.GroupName = group->text;
        PreviewListReport(c, report, PrintsMenuTexts::tr("Výkaz léků dle skupin"));
    }
}

// The one place that ties a command to its right, its questions and its action. Registration walks
// all the rows, so a new row becomes a command without further code; the handlers further down
// refer to rows by their exact names.
const ListCommand kListCommands[] = {
    {"NeNavstevy", RightAccounting, kPeriod,
     [](CommandContext& c, const ListAnswers& a) {
         Preview<TfrepNeUcet>(c, a, PrintsMenuTexts::tr("Seznam nevyúčtovaných návštěv"));
     }},
    {"Vakcinace", RightAccounting, PeriodAndItemOf(ListItemSource::Vaccines),
     [](CommandContext& c, const ListAnswers& a) {
         Preview<TfrepVakcina>(c, a, PrintsMenuTexts::tr("Seznam vakcinací"));
     }},
    {"Leky", RightAccounting, PeriodAndItemOf(ListItemSource::Products),
     [](CommandContext& c, const ListAnswers& a) {
         Preview<TfrepLeky>(c, a, PrintsMenuTexts::tr("Seznam aplikací přípravku"));
     }},
    {"miVykazLekuXLS", RightAccounting, PeriodAndItemOf(ListItemSource::Products),
     [](CommandContext& c, const ListAnswers& a) {
         ShowProgressStarted(c);
         ExportDrugApplications(c.session, a.period, a.item);
     }},
    {"CenikLekuTisk", RightAccounting, kRightOnly,
     [](CommandContext& c, const ListAnswers&) { ExportPriceListText(c.session, DeskPriceList::Drugs); }},
    {"CenikLekuExcel", RightAccounting, kRightOnly,
     [](CommandContext& c, const ListAnswers&) {
         ExportPriceListSpreadsheet(c.session, DeskPriceList::Drugs);
     }},
    {"CenikUkonuTisk", RightAccounting, kRightOnly,
     [](CommandContext& c, const ListAnswers&) {
         ExportPriceListText(c.session, DeskPriceList::Procedures);
     }},
    {"CenikUkonuExcel", RightAccounting, kRightOnly,
     [](CommandContext& c, const ListAnswers&) {
         ExportPriceListSpreadsheet(c.session, DeskPriceList::Procedures);
     }},
    {"SpotrebaLeku", RightAccounting, kPeriod,
     [](CommandContext& c, const ListAnswers& a) {
         Preview<TfrepSkupLeku>(c, a, PrintsMenuTexts::tr("Spotřeba léků dle skupin"));
     }},
    {"VykazLeku", RightAccounting, kPeriod,
     [](CommandContext& c, const ListAnswers& a) { DrugGroupStatement(c, a.period, false); }},
    {"VykazLeku1", RightAccounting, kPeriod,
     [](CommandContext& c, const ListAnswers& a) { DrugGroupStatement(c, a.period, true); }},
    {"miKalkulNavstevTxt", RightAccounting, kPeriod,
     [](CommandContext& c, const ListAnswers& a) {
         ExportVisitCalculationText(c.session, c.main, a.period);
     }},
    {"miKalkulNavstevXLS", RightAccounting, kPeriod,
     [](CommandContext& c, const ListAnswers& a) {
         ExportVisitCalculationSheet(c.session, c.main, a.period);
     }},
    // Every logged-in user may call the clients.
    {"Neprisli", 0, kPeriod,
     [](CommandContext& c, const ListAnswers& a) {
         Preview<TfrepNeprisli>(c, a, PrintsMenuTexts::tr("Seznam nedostavených na návštěvu"));
     }},
    {"SeznamNavstev1", RightAccounting, kPeriod,
     [](CommandContext& c, const ListAnswers& a) { ExportOwnerVisits(c.session, c.main, a.period); }},
    {"miVykazUkonuTXT", RightAccounting, kPeriod,
     [](CommandContext& c, const ListAnswers& a) {
         // Despite the TXT in its name this command opens the preview. The one that writes a text
         // file is miVykazUkonu1TXT, which also asks for a procedure.
         Preview<TfrepSkupUkonu>(c, a, PrintsMenuTexts::tr("Výkaz úkonů dle skupin"));
     }},
    {"miVykazUkonuXLS", RightAccounting, kPeriod,
     [](CommandContext& c, const ListAnswers& a) {
         ShowProgressStarted(c);
         ExportProcedureSummary(c.session, a.period);
     }},
    {"miVykazUkonu1TXT", RightAccounting, PeriodAndItemOf(ListItemSource::Procedures),
     [](CommandContext& c, const ListAnswers& a) { ExportProcedureUsesText(c.session, a.period, a.item); }},
    {"miVykazUkonu1XLS", RightAccounting, PeriodAndItemOf(ListItemSource::Procedures),
     [](CommandContext& c, const ListAnswers& a) {
         ShowProgressStarted(c);
         ExportProcedureUsesSheet(c.session, a.period, a.item);
     }},
    {"miVykazMaterialu", RightAccounting, PeriodAndItemOf(ListItemSource::Materials),
     [](CommandContext& c, const ListAnswers& a) {
         ShowProgressStarted(c);
         ExportMaterialUsesSheet(c.session, a.period, a.item);
     }},
    {"VykazVakcinaci", RightAccounting, kPeriod,
     [](CommandContext& c, const ListAnswers& a) {
         Preview<TfrepSkupVakcin>(c, a, PrintsMenuTexts::tr("Výkaz počtů vakcinací"));
     }},
    {"VykazVakcinaci1", RightAccounting, kPeriod,
     [](CommandContext& c, const ListAnswers& a) {
         // The town question is asked here because it fits neither the period nor an item. Without
         // a choice nothing is exported.
         if (const std::optional<VaccinationTownChoice> choice = AskVaccinationTown(c.session, a.period))
             ExportVaccinationsByTown(c.session, a.period, *choice);
     }},
};

// Asks in a fixed order: the right, then the period, then the item. Each refusal or cancel returns
// at once, so the command's action runs only with all the answers it asked for.
void RunListCommand(CommandContext& c, const ListCommand& command) {
    ListAnswers answers;
    if (!command.asks.period) {
        // With no period to ask for, the right is checked on its own. The other branch passes the
        // right along with the period question, so neither path reaches the action unchecked.
        if (!MayRunList(c.session, command.right))
            return;
    } else {
        const std::optional<ListPeriod> period = AskListPeriodWithRight(c, command.right);
        if (!period)
            return;
        // Stored before the item question, which needs the same period to find its names.
        answers.period = *period;
        if (command.asks.item) {
            const std::optional<ItemPattern> item = AskItemPattern(c.session, *command.asks.item, *period);
            if (!item)
                return;
            answers.item = *item;
        }
    }
    command.run(c, answers);
}

// The handlers named for the tests run the line of their command.
void RunListCommand(CommandContext& c, const char* name) {
    // Compares the text and not the pointers, since equal string literals need not share an
    // address.
    const auto found =
        std::find_if(std::begin(kListCommands), std::end(kListCommands),
                     [name](const ListCommand& command) { return std::strcmp(command.name, name) == 0; });
    // The assertion is gone in release builds, where the end of the table would then be
    // dereferenced. The name passed in must therefore be spelled exactly as in its row.
    Q_ASSERT(found != std::end(kListCommands));
    RunListCommand(c, *found);
}

// The window is kept by the host under a fixed key and is created by the lambda, with the owner
// the host supplies.
TfNavstevy& keptVisitList(CommandContext& c) {
    Session& session = c.session;
    MainWindowServices& main = c.main;
    // Capturing these references by reference binds to the session and the main window services
    // themselves, not to the locals of this function, so the lambda does not depend on c.
    return c.host.keep<TfNavstevy>(QStringLiteral("fNavstevy"), [&session, &main](QWidget* owner) {
        return new TfNavstevy(session, main, owner);
    });
}

}  // namespace

void NeNavstevyClick(CommandContext& c) {
    RunListCommand(c, "NeNavstevy");
}

void VakcinaceClick(CommandContext& c) {
    RunListCommand(c, "Vakcinace");
}

void PriceListClick(CommandContext& c, DeskPriceList kind, bool spreadsheet) {
    // Any kind other than Drugs runs the procedure price list.
    if (kind == DeskPriceList::Drugs)
        RunListCommand(c, spreadsheet ? "CenikLekuExcel" : "CenikLekuTisk");
    else
        RunListCommand(c, spreadsheet ? "CenikUkonuExcel" : "CenikUkonuTisk");
}

void SpotrebaLekuClick(CommandContext& c) {
    RunListCommand(c, "SpotrebaLeku");
}

void VykazLekuClick(CommandContext& c, bool currentPatient) {
    // The two names differ only in the final 1, which stands for the statement on the current
    // patient.
    RunListCommand(c, currentPatient ? "VykazLeku1" : "VykazLeku");
}

void KalkulNavstevClick(CommandContext& c, bool spreadsheet) {
    RunListCommand(c, spreadsheet ? "miKalkulNavstevXLS" : "miKalkulNavstevTxt");
}

void NeprisliClick(CommandContext& c) {
    RunListCommand(c, "Neprisli");
}

void SeznamNavstev1Click(CommandContext& c) {
    RunListCommand(c, "SeznamNavstev1");
}

void VykazUkonuClick(CommandContext& c, bool spreadsheet) {
    // Without the spreadsheet this leads to the preview, whereas the handler below leads to a text
    // file.
    RunListCommand(c, spreadsheet ? "miVykazUkonuXLS" : "miVykazUkonuTXT");
}

void VykazUkonu1Click(CommandContext& c, bool spreadsheet) {
    RunListCommand(c, spreadsheet ? "miVykazUkonu1XLS" : "miVykazUkonu1TXT");
}

void VykazMaterialuClick(CommandContext& c) {
    RunListCommand(c, "miVykazMaterialu");
}

void VykazVakcinaciClick(CommandContext& c) {
    RunListCommand(c, "VykazVakcinaci");
}

void VykazVakcinaci1Click(CommandContext& c) {
    RunListCommand(c, "VykazVakcinaci1");
}

KARMO_REGISTER_COMMANDS(Subsystem::Statistics, [](SubsystemCommands& r) {
    // The loop variable is a reference, so each lambda refers to the row in the static table,
    // which outlives the registration. Looping over copies would leave the registered commands
    // with dangling references.
    for (const ListCommand& command : kListCommands)
        r.add(command.name, [&command](CommandContext& c) { RunListCommand(c, command); });
    // The visit list is no row of the table, because it opens a long-lived window instead of
    // producing one output. The first function asks for the period, and a cancel there makes it
    // return false.
    r.addOpener({"SeznamNavstev",
                 "TfNavstevy",
                 Opener::Life::LongLived,
                 // The window reads the period the dialog kept.
                 [](CommandContext& c) { return AskListPeriod(c).has_value(); },
                 [](CommandContext& c) {
                     TfNavstevy& window = keptVisitList(c);
                     // The window may remain from an earlier opening, so it is handed the period
                     // just chosen each time, before it is shown.
                     window.FormShow(LastListPeriod(c));
                     ShowLongLivedModal(c, window);
                     return false;
                 },
                 {}});
});

}  // namespace karmo
