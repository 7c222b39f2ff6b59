// The stock items of the main menu that open the windows of the stock cards, and the stock windows
// other parts of the program open with values.
#include "core/plugin/commands.h"
#include "core/plugin/window_host.h"
#include "stock/cards/stock_card_editor_dialog.h"
#include "stock/cards/stock_register_window.h"
#include "stock/windows.h"

namespace karmo {

KARMO_REGISTER_COMMANDS(Subsystem::Stock, [](SubsystemCommands& r) {
    // The register of the current store's cards, in its maintaining role.
    r.add("SkladoveKarty", [](CommandContext& c) { StockRegister(c.host, c.session).maintain(&c); });
});

KARMO_REGISTER_WINDOWS(Subsystem::Stock, [](SubsystemWindows& w) {
    w.add<stock::StockPickRequest, stock::StockCardPick>(
        stock::StockRegister, [](CommandContext& c, const stock::StockPickRequest& r) {
            return PickFromStockRegister(&c.host, c.session, c.parent, r);
        });
    w.add<stock::StockCardRequest, stock::StockCardSaved>(
        stock::StockCardEditor, [](CommandContext& c, const stock::StockCardRequest& r) {
            return RunStockCardEditor(c.session, c.parent, r, &c);
        });
});

}  // namespace karmo
