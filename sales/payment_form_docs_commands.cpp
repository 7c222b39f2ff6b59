// The accounting menu's lists of the documents paid in cash, by bank transfer and by card.
#include "core/base/session.h"
#include "core/dialogs/period_dialog.h"
#include "core/dialogs/shared_dialogs.h"
#include "core/plugin/commands.h"
#include "core/plugin/window_host.h"
#include "core/routines/numbering.h"
#include "core/routines/routines.h"
#include "sales/payment_form_docs.h"
#include "sales/report_previews.h"

namespace karmo {

namespace {

// The period asked for and checked as every accounting list checks it; the list with VAT when the
// practice is a VAT payer in the period.
void pfcList(CommandContext& c, int filter) {
    TfObdobi& period = c.host.dialogs(c.session).fObdobi();
    if (!period.run())
        return;
    const QString from = period.edit1();
    const QString to = period.edit2();
    RunInAccountingPeriod(c.session, from, to, [&] {
        if (c.session.VatSettings.VatPayer) {
            TfrepDokladyDPH report(c.session, DateFromText(from), DateFromText(to));
            report.PaymentFormFilter = filter;
            PreviewSalesReport(c.session, c.parent, report, 1, true);
        } else {
            TfrepDoklady report(c.session, DateFromText(from), DateFromText(to));
            report.PaymentFormFilter = filter;
            PreviewSalesReport(c.session, c.parent, report, 1, true);
        }
    });
}

}  // namespace

KARMO_REGISTER_COMMANDS(Subsystem::Takings, [](SubsystemCommands& r) {
    r.add("PlatbyHotove", [](CommandContext& c) { pfcList(c, PaymentCash); });
    r.add("PlatbyPrevodem", [](CommandContext& c) { pfcList(c, PaymentTransfer); });
    r.add("PlatbyKartou", [](CommandContext& c) { pfcList(c, PaymentCard); });
});

}  // namespace karmo
