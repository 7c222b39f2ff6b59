// The stock menu's stock state reports of the current store and the sales of a product.
#include "core/base/session.h"
#include "core/dialogs/count_dialog.h"
#include "core/dialogs/period_dialog.h"
#include "core/dialogs/shared_dialogs.h"
#include "core/plugin/commands.h"
#include "core/plugin/window_host.h"
#include "core/report/preview_form.h"
#include "core/routines/routines.h"
#include "stock/prints/product_sales.h"
#include "stock/prints/stock_prints.h"

namespace karmo {

namespace {

void spcStockState(CommandContext& c, int listKind) {
    TfrepSklStav report(c.session);
    report.ListKind = listKind;
    PreviewReport(c.session, report);
}

// "Prodeje ze skladu": the period, then a product picked among those sold in it or the beginning
// of names typed.
void spcProductSales(CommandContext& c) {
    TfObdobi& period = c.host.dialogs(c.session).fObdobi();
    if (!period.run())
        return;
    const QDate from = DateFromText(period.edit1());
    const QDate to = DateFromText(period.edit2());
    const auto names = SoldProductNames(c.session, from, to);
    if (!names)
        return;
    const auto choice = AskChoice(c.session, TfrepProdeje::tr("Seznam prodaných položek"),
                                  TfrepProdeje::tr("Vyberte/zadejte položku"), *names);
    if (!choice)
        return;
    TfrepProdeje report(c.session, from, to);
    report.NamePattern = ProductNamePattern(*choice);
    PreviewReport(c.session, report, true);
}

}  // namespace

KARMO_REGISTER_COMMANDS(Subsystem::Stock, [](SubsystemCommands& r) {
    r.add("SkladStav", [](CommandContext& c) { spcStockState(c, StockAll); });
    r.add("SkladStav1", [](CommandContext& c) { spcStockState(c, StockNonZero); });
    r.add("SkladMinStav", [](CommandContext& c) { spcStockState(c, StockBelowMinimum); });
    r.add("SkladExp", [](CommandContext& c) { spcStockState(c, StockByExpiry); });
    r.add("SkladExp1", [](CommandContext& c) { spcStockState(c, StockExpired); });
    r.add("ProdejeZeSkladu", spcProductSales);
});

}  // namespace karmo
