// The stock menu's choice of the current store and its statements: the closing statement, the
// stock-taking and the register of addictive substances of the current store, and the sold-item
// and stock-class statements of the statistics menu.
#include "core/base/session.h"
#include "core/dialogs/period_dialog.h"
#include "core/dialogs/shared_dialogs.h"
#include "core/output/output_files.h"
#include "core/plugin/commands.h"
#include "core/plugin/window_host.h"
#include "core/base/interaction.h"
#include "core/base/program_launch.h"
#include "core/base/paths.h"
#include "core/routines/routines.h"
#include "core/routines/stock_movements.h"
#include "core/routines/store_tables.h"
#include "stock/statements/class_statement.h"
#include "stock/statements/closing_statement.h"
#include "stock/statements/narcotics_register.h"
#include "stock/statements/sold_items.h"
#include "stock/statements/statement_texts.h"
#include "stock/statements/stock_taking.h"

namespace karmo {

namespace {

// The period of the shared period dialog; nothing when it was not confirmed.
std::optional<std::pair<QDate, QDate>> askStatementPeriod(CommandContext& c) {
    TfObdobi& period = c.host.dialogs(c.session).fObdobi();
    if (!period.run())
        return std::nullopt;
    return std::pair{DateFromText(period.edit1()), DateFromText(period.edit2())};
}

// One of the five store items: that store becomes current and, where the workstation keeps its
// settings, stays so for the next start. The main window ticks the item and shows the store.
void chooseCurrentStore(CommandContext& c, const QString& table) {
    if (SetCurrentStore(c.session, table))
        SaveCurrentStore(c.session);
}

void runClosingStatement(CommandContext& c) {
    const auto period = askStatementPeriod(c);
    if (!period)
        return;
    Session& s = c.session;
    s.ui.setBusy(true);
    const bool written = WriteClosingStatement(s, s.CurrentStoreTable, period->first, period->second);
    s.ui.setBusy(false);
    if (!written)
        return;
    s.ui.message(Severity::Information, StockStatements::tr("Skladová uzávěrka byla uložena do souboru ") +
                                            ShownTempPath(s.paths, QLatin1String(kClosingStatementFile)));
    ShellOpen(s, s.paths.tempFolder() + QLatin1String(kClosingStatementFile));
}

StatusText statementStatus(CommandContext& c) {
    MainWindowServices* main = &c.main;
    return [main](const QString& text) { main->showStatusText(text); };
}

}  // namespace

KARMO_REGISTER_COMMANDS(Subsystem::Stock, [](SubsystemCommands& r) {
    for (const StoreTable& store : StoreTables()) {
        const QString table = QLatin1String(store.table);
        r.add(QLatin1String(store.menuItem), [table](CommandContext& c) { chooseCurrentStore(c, table); });
    }
    r.add("ZmenaSkladu", [](CommandContext& c) { SwitchToNextStore(c.session); });
    r.add("Uzaverka", runClosingStatement);
    r.add("Inventura", [](CommandContext& c) {
        RunStockTaking(c.session, c.session.CurrentStoreTable, [&c] { return askStatementPeriod(c); });
    });
    r.add("miEvidKniha", [](CommandContext& c) {
        // The refusal for a store without a journal comes before the period is asked.
        if (!IsStockMovementJournalled(c.session.Settings, GetStoreNumber(c.session.CurrentStoreTable))) {
            WriteNarcoticsRegister(c.session, c.session.CurrentStoreTable, {}, {});
            return;
        }
        if (const auto period = askStatementPeriod(c))
            WriteNarcoticsRegister(c.session, c.session.CurrentStoreTable, period->first, period->second);
    });
    r.add("miProdaneLekyTXT", [](CommandContext& c) {
        if (const auto period = askStatementPeriod(c))
            WriteSoldItemsText(c.session, period->first, period->second, statementStatus(c));
    });
    r.add("miProdaneLekyXLS", [](CommandContext& c) {
        if (const auto period = askStatementPeriod(c))
            WriteSoldItemsSheet(c.session, period->first, period->second, statementStatus(c));
    });
    r.add("ProdanyLek", [](CommandContext& c) {
        if (const auto period = askStatementPeriod(c))
            WriteSoldItemText(c.session, period->first, period->second);
    });
    r.add("VykazSkupinySkl", [](CommandContext& c) {
        const auto period = askStatementPeriod(c);
        if (!period)
            return;
        MainWindowServices* main = &c.main;
        WriteClassStatement(c.session, period->first, period->second,
                            [main](int percent) { main->showGauge(percent); });
    });
});

}  // namespace karmo
