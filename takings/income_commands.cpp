// The income calculations and the cash receipts of the prints menu, and the document checks and
// referrer calculations of the accounting menu. The menu runs each only for a user whose rights
// allow its item.
#include "core/base/interaction.h"
#include "core/base/session.h"
#include "core/base/texts.h"
#include "core/dialogs/period_dialog.h"
#include "core/dialogs/shared_dialogs.h"
#include "core/output/output_files.h"
#include "core/plugin/commands.h"
#include "core/plugin/window_host.h"
#include "core/report/preview_form.h"
#include "core/routines/routines.h"
#include "core/users/rights_check.h"
#include "core/users/user_rights.h"
#include "takings/cash_receipts.h"
#include "takings/cash_receipts_report.h"
#include "takings/document_checks.h"
#include "takings/income_calculations.h"
#include "takings/income_calculations_report.h"
#include "takings/takings_menu.h"
#include "takings/takings_period.h"

namespace karmo {

namespace {

// The preview gets a pointer to the report, not a copy. The report lives in the calling handler,
// which works because the modal run ends before that handler returns.
void incPreview(CommandContext& c, ReportForm& report) {
    TPrevForm preview(c.session, c.parent);
    preview.setReport(&report, true);
    preview.setWindowTitle(tr("Kniha příjmů"));
    c.session.ui.runModal(preview);
}

// Writes the text list and tells where it is; nothing is written after a failed read.
void incWriteText(Session& s, const std::optional<QStringList>& lines, const QString& message) {
    // The read has already told the user of its failure, so leaving quietly avoids a second
    // message.
    if (!lines)
        return;
    TextReportFile file(s);
    file.addLines(*lines);
    file.finish(message + ShownTempPath(s.paths, QStringLiteral("sestava.txt")));
}

}  // namespace

// Reads everything the report needs before building it, so a failed read ends without a preview.
// The summary is read just for a user with the accounting right, as it holds the figures of
// everybody.
void KalkulPrijmuClick(CommandContext& c) {
    Session& s = c.session;
    const auto period = AskTakingsPeriod(c);
    if (!period)
        return;
    const auto [from, to] = *period;
    // Without the accounting right a user sees what his own visits brought in, nobody else's.
    const bool ownOnly = !HasRight(s, RightAccounting);
    // Covers the reads alone. It is switched off again before the results are tested, so the early
    // return cannot leave the program marked as busy.
    s.ui.setBusy(true);
    std::optional<IncomeList> list = ReadIncomeList(s, IncomeSource::Visits, from, to, ownOnly);
    std::optional<QList<UserIncome>> users;
    // A failed list makes the second read pointless and would bring another error message.
    if (list && !ownOnly)
        users = ReadUserIncome(s, IncomeSource::Visits, from, to);
    s.ui.setBusy(false);
    // Missing `users` is a failure only when the summary was wanted; with `ownOnly` it is empty by
    // design.
    if (!list || (!ownOnly && !users))
        return;
    // The list is moved into the report and must not be used afterwards. `users` is dereferenced
    // just in the branch where the test above has proved it present.
    TfrepKalkulace report(
        s, from, to, std::move(*list),
        ownOnly ? QStringList() : IncomeSummaryLines(IncomeSource::Visits, from, to, *users,
                                                     s.CurrentUser.PracticeVatPayer));
    report.OwnOnly = ownOnly;
    incPreview(c, report);
}

void miKalkulNExcelClick(CommandContext& c) {
    const auto period = AskTakingsPeriod(c);
    // The result is not needed: a failed read is reported by the function itself, and a cancelled
    // period leaves nothing to do.
    if (period)
        WriteVisitIncomeSpreadsheet(c.session, period->first, period->second);
}

// Unlike the visits' report this one has no reduced form: it reads the slips of every user and
// needs both reads to succeed.
void miPrKalkul0Click(CommandContext& c) {
    Session& s = c.session;
    const auto period = AskTakingsPeriod(c);
    if (!period)
        return;
    const auto [from, to] = *period;
    s.ui.setBusy(true);
    std::optional<IncomeList> list = ReadIncomeList(s, IncomeSource::SalesSlips, from, to);
    std::optional<QList<UserIncome>> users;
    if (list)
        users = ReadUserIncome(s, IncomeSource::SalesSlips, from, to);
    s.ui.setBusy(false);
    if (!list || !users)
        return;
    // The VAT flag is false whatever the practice is, because the note it controls belongs to
    // visits and is not printed for slips.
    TfrepKalkulace1 report(s, from, to, std::move(*list),
                           IncomeSummaryLines(IncomeSource::SalesSlips, from, to, *users, false));
    incPreview(c, report);
}

// Serves two menu items: with `ownOnly` the receipts are read with that restriction and the
// summary per user is neither read nor printed.
void KalkulHotovostiClick(CommandContext& c, bool ownOnly) {
    Session& s = c.session;
    TfObcasi& period = c.host.dialogs(s).fObcasi();
    if (!period.run())
        return;
    // The period has times as well as days, so the bounds are passed on as entered, not widened to
    // whole days as in the income calculations. The fields are read after the dialog was
    // confirmed.
    const QDateTime from(DateFromText(period.datum1()), TimeFromText(period.cas1()));
    const QDateTime until(DateFromText(period.datum2()), TimeFromText(period.cas2()));
    s.ui.setBusy(true);
    std::optional<CashReceipts> receipts = ReadCashReceipts(s, from, until, ownOnly);
    std::optional<QList<UserCash>> users;
    if (receipts && !ownOnly)
        users = ReadUserCash(s, from, until);
    s.ui.setBusy(false);
    // The same rule as for visits: the receipts are required, the users' sums just when the
    // summary is to be printed.
    if (!receipts || (!ownOnly && !users))
        return;
    TfrepPrijmy report(s, from, until, std::move(*receipts),
                       ownOnly ? QStringList() : CashSummaryLines(from, until, *users));
    report.OwnOnly = ownOnly;
    incPreview(c, report);
}

// Asks for no period; the lines are read first and the file is written from them.
void DokladyMajiteleClick(CommandContext& c) {
    incWriteText(c.session, OwnerDocumentLines(c.session), tr("Seznam dokladů byl uložen do souboru "));
}

void KontrolaDokladuClick(CommandContext& c) {
    incWriteText(c.session, ZeroRateDocumentLines(c.session), tr("Seznam dokladů byl uložen do souboru "));
}

void DohledaniDokladuClick(CommandContext& c) {
    Session& s = c.session;
    const std::optional<QString> number =
        s.ui.inputText(tr("Dohledání faktury/účtenky"), tr("Zadejte číslo hledaného dokladu"));
    // No value means the input was cancelled. An empty number is not caught here and goes on to
    // the lookup.
    if (!number)
        return;
    // The lookup may give no text, and then nothing is shown here.
    if (const std::optional<QString> text = DocumentLookupText(s, *number))
        s.ui.message(Severity::Information, *text);
}

void miReferentiTXTClick(CommandContext& c) {
    const auto period = AskTakingsPeriod(c);
    if (!period)
        return;
    Session& s = c.session;
    s.ui.setBusy(true);
    const std::optional<QStringList> lines = ReferrerCalculationLines(s, period->first, period->second);
    // Ends the busy state before the file is written and its message is shown.
    s.ui.setBusy(false);
    incWriteText(s, lines, tr("Kalkulace referentů byla uložena do souboru "));
}

void miReferentiXLSClick(CommandContext& c) {
    const auto period = AskTakingsPeriod(c);
    if (period)
        WriteReferrerStatistics(c.session, period->first, period->second);
}

// The names are the keys by which the commands are found, and they need not match the handlers:
// "miKalkulNTisk" runs KalkulPrijmuClick. The cash handler takes a second argument, so two lambdas
// fix it, false for "KalkulHotovosti" and true for "PrijemHotovosti".
KARMO_REGISTER_COMMANDS(Subsystem::Takings, [](SubsystemCommands& r) {
    r.add("miKalkulNTisk", KalkulPrijmuClick);
    r.add("miKalkulNExcel", miKalkulNExcelClick);
    r.add("miPrKalkul0", miPrKalkul0Click);
    r.add("KalkulHotovosti", [](CommandContext& c) { KalkulHotovostiClick(c, false); });
    r.add("PrijemHotovosti", [](CommandContext& c) { KalkulHotovostiClick(c, true); });
    r.add("DokladyMajitele", DokladyMajiteleClick);
    r.add("KontrolaDokladu", KontrolaDokladuClick);
    r.add("DohledaniDokladu", DohledaniDokladuClick);
    r.add("miReferentiTXT", miReferentiTXTClick);
    r.add("miReferentiXLS", miReferentiXLSClick);
});

}  // namespace karmo
