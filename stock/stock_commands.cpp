// The stock items of the main menu that open the windows of the stock cards.
#include "core/plugin/commands.h"
#include "stock/stock_register.h"

namespace karmo {

KARMO_REGISTER_COMMANDS(Subsystem::Stock, [](SubsystemCommands& r) {
    // The register of the current store's cards, in its maintaining role.
    r.add("SkladoveKarty", [](CommandContext& c) {
        TfSklad& register_ = StockRegister(c.session, c.parent);
        register_.PickMode = false;
        register_.AllowStoreChange = true;
        register_.BulkPick = false;
        register_.BulkTarget = nullptr;
        register_.run();
    });
});

}  // namespace karmo
