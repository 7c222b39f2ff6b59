// The debts and reminders of the prints menu and of the card index's owner popup, the user's
// takings and VAT calculations of the accounting menu, and the client ranking of the statistics.
#include <QCoreApplication>

#include "core/base/interaction.h"
#include "core/base/session.h"
#include "core/base/texts.h"
#include "core/dialogs/shared_dialogs.h"
#include "core/output/output_files.h"
#include "core/plugin/commands.h"
#include "core/plugin/panels.h"
#include "core/plugin/window_host.h"
#include "core/report/preview_form.h"
#include "core/routines/numbering.h"
#include "core/routines/routines.h"
#include "core/users/rights_check.h"
#include "core/users/user_rights.h"
#include "takings/client_ranking.h"
#include "takings/debts.h"
#include "takings/debts_report.h"
#include "takings/takings_menu.h"
#include "takings/takings_period.h"
#include "takings/user_takings.h"
#include "takings/user_vat.h"

namespace karmo {

namespace {

// The right of the item, checked whoever runs it.
bool dcAllowed(Session& s, int mask) {
    // Tested inside the handlers because one handler can be reached from both a menu and the owner
    // popup. The refusal is told here, so callers just return.
    if (HasRight(s, mask))
        return true;
    s.ui.message(Severity::Warning, tr("Nemáte oprávnění pro tuto operaci."));
    return false;
}

// Serves twice: as the enabling condition of the popup items and as a guard in the handlers, which
// can also be run from elsewhere.
bool dcOwnerSelected(Session& s) {
    return s.CurrentOwner.Id > 0;
}

}  // namespace

void DebtsReportClick(CommandContext& c, bool unpaidInvoicesMode) {
    Session& s = c.session;
    if (!dcAllowed(s, RightAccounting))
        return;
    // Busy covers the reading alone and ends before the result is tested, so a failed statement
    // does not leave it on.
    s.ui.setBusy(true);
    std::optional<QList<DebtLine>> lines = ReadDebtLines(s, unpaidInvoicesMode);
    s.ui.setBusy(false);
    if (!lines)
        return;
    // The report takes over the lines and the preview holds a pointer to the report. Declared
    // first, the report is destroyed last and outlives the preview, and runModal keeps both alive
    // while the window is open.
    TfrepDluhy report(s, std::move(*lines), unpaidInvoicesMode);
    TPrevForm preview(s, c.parent);
    preview.setReport(&report, false);
    preview.setWindowTitle(unpaidInvoicesMode ? tr("Seznam neurazených faktur") : tr("Seznam dlužníků"));
    s.ui.runModal(preview);
}

void DluhyExcelClick(CommandContext& c) {
    if (dcAllowed(c.session, RightAccounting))
        WriteDebtorsSpreadsheet(c.session);
}

void KontrolaDluhuClick(CommandContext& c, bool onlyUnbalanced) {
    if (dcAllowed(c.session, RightAccounting))
        WriteDebtCheck(c.session, c.main, onlyUnbalanced);
}

// The right is tested first, so a user without it gets the message even when no owner is selected.
// With the right but no owner the command ends silently.
void PrubehDluhuClick(CommandContext& c) {
    if (dcAllowed(c.session, RightAccounting) && dcOwnerSelected(c.session))
        WriteInvoicingHistory(c.session);
}

// A reminder of 2 takes the second letter's template; any other number takes the first.
void VyzvaClick(CommandContext& c, int reminder) {
    if (dcAllowed(c.session, RightAccounting) && dcOwnerSelected(c.session))
        WritePaymentReminder(c.session, reminder);
}

void KalkulaceTrzbyClick(CommandContext& c) {
    // Every user but the read-only account.
    if (dcAllowed(c.session, 0))
        WriteUserTakings(c.session);
}

void KalkulaceDPHClick(CommandContext& c) {
    Session& s = c.session;
    if (!dcAllowed(s, RightVatCalculation))
        return;
    // The period comes from the helper, which passes both dates to this function; the calculation
    // and the file are made inside it.
    RunInAskedAccountingPeriod(c, [&](const QDate& from, const QDate& to) {
        s.ui.setBusy(true);
        c.main.showGauge(0);
        const std::optional<QStringList> lines =
            UserVatLines(s, from, to, [&c](int percent) { c.main.showGauge(percent); });
        // Gauge and busy state are ended before the lines are tested, so that a failed calculation
        // clears them too.
        c.main.showGauge(-1);
        s.ui.setBusy(false);
        if (!lines)
            return;
        // Created only once the lines exist, so a failure begins no report.
        TextReportFile file(s);
        file.addLines(*lines);
        file.finish(tr("Kalkulace DPH byla uložena do souboru ") +
                    ShownTempPath(s.paths, QStringLiteral("sestava.txt")));
    });
}

void HodnoceniKlientuClick(CommandContext& c) {
    Session& s = c.session;
    if (!dcAllowed(s, RightAccounting))
        return;
    const auto period = AskTakingsPeriod(c);
    if (!period)
        return;
    // Holds the text last shown. The ranking reports every row, so with 1000 clients about ten
    // rows in turn give the same percentage, and the status bar is written once for them.
    QString shown = tr("hotovo: 0%");
    c.main.showStatusText(shown);
    s.ui.setBusy(true);
    const std::optional<QStringList> lines =
        ClientRankingLines(s, period->first, period->second, [&](int percent) {
            const QString progress = tr("hotovo: ") + QString::number(percent) + u'%';
            if (progress != shown)
                c.main.showStatusText(shown = progress);
        });
    // Both are reset ahead of the test, for success and failure alike.
    s.ui.setBusy(false);
    c.main.showStatusText(QString());
    if (!lines)
        return;
    TextReportFile file(s);
    file.addLines(*lines);
    file.finish(tr("Seznam návštěv byl uložen do souboru ") +
                ShownTempPath(s.paths, QStringLiteral("sestava.txt")));
}

// Two handlers serve two names each, told apart by the flag. An owner with documents of 100 paid
// 80 and 50 paid 70 sums to 150 against 150: KontrolaDluhu lists him for the first document,
// SeznamDluhy leaves him out because his difference is zero.
KARMO_REGISTER_COMMANDS(Subsystem::Takings, [](SubsystemCommands& r) {
    r.add("Dluhy_text", [](CommandContext& c) { DebtsReportClick(c, false); });
    r.add("dluhy_excel", DluhyExcelClick);
    r.add("NeuhrazeneFaktury", [](CommandContext& c) { DebtsReportClick(c, true); });
    r.add("KontrolaDluhu", [](CommandContext& c) { KontrolaDluhuClick(c, false); });
    r.add("SeznamDluhy", [](CommandContext& c) { KontrolaDluhuClick(c, true); });
    r.add("KalkulaceTrzby", KalkulaceTrzbyClick);
    r.add("KalkulaceDPH", KalkulaceDPHClick);
    r.add("HodnoceniKlientu", HodnoceniKlientuClick);
});

// The owner popup of the card index: enabled while an owner is selected.
KARMO_REGISTER_EXTENSION({Subsystem::Takings, ExtensionPlace::OwnerPopup, "PrehledFakturace",
                          QT_TRANSLATE_NOOP("karmo::Tfmain", "Přehled fakturace"), PrubehDluhuClick,
                          dcOwnerSelected});
// The lambda fixes the letter's number, as an item's handler receives nothing but the context.
KARMO_REGISTER_EXTENSION({Subsystem::Takings, ExtensionPlace::OwnerPopup, "PrvniVyzva",
                          QT_TRANSLATE_NOOP("karmo::Tfmain", "První výzva"),
                          [](CommandContext& c) { VyzvaClick(c, 1); }, dcOwnerSelected});
KARMO_REGISTER_EXTENSION({Subsystem::Takings, ExtensionPlace::OwnerPopup, "DruhaVyzva",
                          QT_TRANSLATE_NOOP("karmo::Tfmain", "Druhá výzva"),
                          [](CommandContext& c) { VyzvaClick(c, 2); }, dcOwnerSelected});

}  // namespace karmo
