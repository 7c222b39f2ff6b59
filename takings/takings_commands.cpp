// The takings items of the accounting menu, the collective invoice of its submenu and of the
// appointment book's cash-desk row, and the document-number settings of the settings menu.
#include "core/base/interaction.h"
#include "core/base/session.h"
#include "core/base/texts.h"
#include "core/dialogs/shared_dialogs.h"
#include "core/plugin/commands.h"
#include "core/plugin/openers.h"
#include "core/plugin/window_host.h"
#include "core/report/preview_form.h"
#include "core/routines/numbering.h"
#include "core/routines/routines.h"
#include "takings/collective_invoice.h"
#include "takings/number_settings.h"
#include "takings/period_takings.h"
#include "takings/period_takings_report.h"
#include "takings/sales_slip_numbering_dialog.h"
#include "takings/takings_menu.h"
#include "takings/takings_period.h"
#include "takings/windows.h"

namespace karmo {

namespace {

// The preview is given a pointer to the caller's report, which therefore has to live until the
// modal run is over; the reports in TrzbaClick are locals that do.
void tcPreview(CommandContext& c, ReportForm& report) {
    TPrevForm preview(c.session, c.parent);
    preview.setReport(&report, false);
    preview.setWindowTitle(tr("Kniha příjmů"));
    c.session.ui.runModal(preview);
}

void tcSalesSlipNumbering(CommandContext& c) {
    // Asked before the form exists, because neither the form nor its saving checks the right.
    if (!MayNumberSalesSlips(c.session))
        return;
    TfCisProdejky form(c.session, c.parent);
    form.FormShow();
    ShowCentredModal(c, form);
}

void tcCollectiveInvoice(CommandContext& c, int variant) {
    // An empty result means there is nothing new to show, so the card index is refreshed only for
    // a non-empty one.
    if (!SFakturaClick(c, variant, c.session.CurrentOwner.Id).isEmpty())
        c.main.refreshCardIndex();
}

}  // namespace

// Both menu items end here; byPrefix adds the question for a prefix, which comes after the period
// has been settled.
void TrzbaClick(CommandContext& c, bool byPrefix) {
    Session& s = c.session;
    RunInAskedAccountingPeriod(c, [&](const QDate& from, const QDate& to) {
        QString prefix;
        if (byPrefix) {
            const std::optional<QString> typed =
                s.ui.inputText(tr("Zadejte prefix dokladů"), tr("Zadejte prefix (1.písmeno) dokladů"));
            if (!typed)
                return;
            // Taken as typed, without trimming. An empty text is not a cancel: it counts the
            // documents of all series, as without byPrefix.
            prefix = *typed;
        }
        s.ui.setBusy(true);
        const std::optional<PeriodTakings> takings = ReadPeriodTakings(s, from, to, prefix);
        // Switched off before the result is looked at, so that a failed read does not leave the
        // program busy.
        s.ui.setBusy(false);
        if (!takings)
            return;
        // The form depends only on the practice being a VAT payer; the sums are read the same way
        // for both.
        if (s.VatSettings.VatPayer) {
            TfrepTrzbaDPH report(s, from, to, *takings);
            // Set before the preview, which is what gets the report built.
            report.DocPrefix = prefix;
            tcPreview(c, report);
        } else {
            TfrepTrzba report(s, from, to, *takings);
            report.DocPrefix = prefix;
            tcPreview(c, report);
        }
    });
}

KARMO_REGISTER_COMMANDS(Subsystem::Takings, [](SubsystemCommands& r) {
    r.add("Trzba", [](CommandContext& c) { TrzbaClick(c, false); });
    r.add("TrzbaP", [](CommandContext& c) { TrzbaClick(c, true); });
    // Registers one command per variant, its number closing the name, both ends included; this
    // relies on the variants being consecutive. The variant is captured by value because the loop
    // is long over when the command runs.
    for (int variant = CollectivePeriod; variant <= CollectiveYearPerHerdHead; ++variant)
        r.add(QStringLiteral("SFaktura%1").arg(variant),
              [variant](CommandContext& c) { tcCollectiveInvoice(c, variant); });

    r.add("FormatCislaUctenky", [](CommandContext& c) { FormatCislaUctenkyClick(c.session); });
    r.add("PoklDokl", [](CommandContext& c) { PoklDoklClick(c.session); });
    r.add("CisloFaktury", [](CommandContext& c) { CisloFakturyClick(c.session); });
    r.add("CisloKartou", [](CommandContext& c) { CisloKartouClick(c.session); });
    r.add("CDodacihoListu", [](CommandContext& c) { CDodacihoListuClick(c.session); });
    // Passed without a lambda since it takes the whole context: its form needs the parent window
    // as well as the session.
    r.add("CisloProdejky", tcSalesSlipNumbering);
    r.add("CisloRTG", [](CommandContext& c) { CisloRTGClick(c.session); });
    r.add("CenaPZTVakcin", [](CommandContext& c) { CenaPZTVakcinClick(c.session); });
});

KARMO_REGISTER_WINDOWS(Subsystem::Takings, [](SubsystemWindows& w) {
    // The appointment book's cash-desk row: the year up to today, no follow-up report. The book
    // asks afterwards whether to remove the row, whatever became of the invoice.
    w.add(takings::CollectiveInvoice,
          [](CommandContext& c, const takings::CollectiveInvoiceRequest& r) -> std::optional<Nothing> {
              // The owner comes from the request, not from the session's current owner as with the
              // menu commands.
              if (!SFakturaClick(c, CollectiveFromAppointmentBook, r.ownerId).isEmpty())
                  c.main.refreshCardIndex();
              return Nothing{};
          });
    // The documents list after a cancelled document.
    w.add(takings::NumberSeriesSetting,
          [](CommandContext& c, const takings::NumberSeriesRequest& r) -> std::optional<Nothing> {
              // Leads to the same handlers as the settings menu, so their checks of rights apply
              // here too. The D series has no case of its own; it is reached by typing a leading
              // "D" in the cash prompt.
              switch (r.series) {
                  case takings::NumberSeries::Cash:
                      PoklDoklClick(c.session);
                      break;
                  case takings::NumberSeries::Transfer:
                      CisloFakturyClick(c.session);
                      break;
                  case takings::NumberSeries::Card:
                      CisloKartouClick(c.session);
                      break;
                  case takings::NumberSeries::SalesSlips:
                      tcSalesSlipNumbering(c);
                      break;
              }
              // Returned even when the user cancelled or was refused, so the caller cannot tell
              // from it whether a number was stored.
              return Nothing{};
          });
});

}  // namespace karmo
