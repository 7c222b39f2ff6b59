// The accounting menu's list of delivery notes, and the prints of delivery notes and of a
// document's items that other windows open (the collective invoice, the list of documents).
#include "core/base/session.h"
#include "core/dialogs/period_dialog.h"
#include "core/dialogs/shared_dialogs.h"
#include "core/plugin/commands.h"
#include "core/plugin/openers.h"
#include "core/plugin/window_host.h"
#include "core/plugin/windows.h"
#include "core/routines/numbering.h"
#include "core/routines/routines.h"
#include "sales/delivery_notes_list.h"
#include "sales/report_previews.h"
#include "sales/windows.h"

namespace karmo {

namespace {

// "Seznam dodacích listů": the period asked for, checked as every accounting list checks it, and
// the list of that period under the period's VAT regime.
bool dncDeliveryNotes(CommandContext& c) {
    TfObdobi& period = c.host.dialogs(c.session).fObdobi();
    if (!period.run())
        return false;
    const QString from = period.edit1();
    const QString to = period.edit2();
    RunInAccountingPeriod(c.session, from, to, [&] {
        TfDodaky list(c.session, DateFromText(from), DateFromText(to), c.parent);
        list.FormShow();
        ShowCentredModal(c, list);
    });
    return false;
}

}  // namespace

KARMO_REGISTER_OPENERS(Subsystem::Takings, {
                                               {QStringLiteral("SeznamDodaku"),
                                                QStringLiteral("TfDodaky"),
                                                Opener::Life::PerUse,
                                                {},
                                                dncDeliveryNotes,
                                                {}},
                                           });

KARMO_REGISTER_WINDOWS(Subsystem::Sales, [](SubsystemWindows& w) {
    w.add(sales::DeliveryNotePrint,
          [](CommandContext& c, const sales::DeliveryNotePrintRequest& r) -> std::optional<Nothing> {
              PreviewDeliveryNotes(c.session, c.parent, r);
              return Nothing{};
          });
    w.add(sales::DeliveryNoteOverview,
          [](CommandContext& c, const sales::DeliveryNoteOverviewRequest& r) -> std::optional<Nothing> {
              PreviewDocumentDeliveryNotes(c.session, c.parent, r.docNumber);
              return Nothing{};
          });
    w.add(sales::ItemBreakdown,
          [](CommandContext& c, const sales::ItemBreakdownRequest& r) -> std::optional<Nothing> {
              PreviewItemBreakdown(c.session, c.parent, r);
              return Nothing{};
          });
});

}  // namespace karmo
