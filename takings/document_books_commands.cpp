// The books of documents of the accounting menu ("Kniha návštěv (evidence plateb)", "Záznamní
// povinnost DPH"), the sales-slip book of the prints menu ("Kalkulace příjmů z prodejek" >
// "Doklady") and the monthly takings statistics ("Přehled tržeb").
#include "core/base/interaction.h"
#include "core/base/session.h"
#include "core/base/texts.h"
#include "core/dialogs/period_dialog.h"
#include "core/dialogs/shared_dialogs.h"
#include "core/plugin/commands.h"
#include "core/plugin/openers.h"
#include "core/plugin/window_host.h"
#include "core/report/preview_form.h"
#include "core/routines/numbering.h"
#include "core/routines/routines.h"
#include "takings/document_books.h"
#include "takings/monthly_takings_window.h"
#include "takings/takings_menu.h"
#include "takings/takings_period.h"

namespace karmo {

void PrehledTrzebClick(CommandContext& c) {
    TfStatistiky form(c.session, c.parent);
    if (!form.FormCreate())
        return;
    form.FormShow();
    ShowCentredModal(c, form);
}

void KnihaNavstevClick(CommandContext& c) {
    const auto period = AskTakingsPeriod(c);
    if (!period)
        return;
    Session& s = c.session;
    s.ui.setBusy(true);
    std::optional<ReportDocument> book = VisitBookPages(s, period->first, period->second);
    s.ui.setBusy(false);
    if (book)
        PreviewDocument(s, std::move(*book));
}

void ZaznamyDPHClick(CommandContext& c) {
    Session& s = c.session;
    if (const auto period = AskTakingsPeriod(c)) {
        s.ui.setBusy(true);
        std::optional<VatRecords> records = ReadVatRecords(s, period->first, period->second);
        s.ui.setBusy(false);
        if (records) {
            TfrepZaznamyDPH report(s, std::move(*records));
            PreviewReport(s, report, true);
        }
    }
    // The items may be written also when the period was not confirmed: for the period the dialog
    // holds.
    if (s.ui.ask(tr("Přejete si sestavit seznam položek dokladů?"), {Answer::Yes, Answer::No}) != Answer::Yes)
        return;
    TfObdobi& dialog = c.host.dialogs(s).fObdobi();
    const QDate from = DateFromText(dialog.edit1());
    const QDate to = DateFromText(dialog.edit2());
    if (!from.isValid() || !to.isValid())
        return;
    DocumentItemsSpreadsheet(s, from, to);
}

void ProdejkyDPHClick(CommandContext& c) {
    Session& s = c.session;
    RunInAskedAccountingPeriod(c, [&](const QDate& from, const QDate& to) {
        // A period in which the practice is no VAT payer has no sales-slip book.
        if (!s.VatSettings.VatPayer)
            return;
        s.ui.setBusy(true);
        std::optional<SalesSlipBook> book = ReadSalesSlipBook(s, from, to);
        s.ui.setBusy(false);
        if (!book)
            return;
        TfrepProdejkyDPH report(s, std::move(*book), s.VatSettings);
        PreviewReport(s, report, true);
    });
}

KARMO_REGISTER_COMMANDS(Subsystem::Takings, [](SubsystemCommands& r) {
    r.add("miPrehledTrzeb", PrehledTrzebClick);
    r.add("KnihaNavstev", KnihaNavstevClick);
    r.add("ZaznamyDPH", ZaznamyDPHClick);
    r.add("miPrKalkul1", ProdejkyDPHClick);
});

}  // namespace karmo
