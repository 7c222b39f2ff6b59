#pragma once

// The handlers of the takings items of the accounting menu, for the commands and their tests.
namespace karmo {

struct CommandContext;

// "Tržba za období" and, with `byPrefix`, "Tržba za období dle prefixu": the period asked for and
// checked as every accounting report checks it, the prefix of one number series for the second
// item, and "Kniha příjmů" of the period in the layout of the period's VAT regime. Nothing is
// shown when anything it prints could not be read (reported).
void TrzbaClick(CommandContext& c, bool byPrefix);

// "Dlužníci" > "textový soubor" (the debtors) and, with `unpaidInvoicesMode`, "Neuhrazené faktury":
// the printed list in the preview. "XLS soubor": the debtors as a spreadsheet.
void DebtsReportClick(CommandContext& c, bool unpaidInvoicesMode);
void DluhyExcelClick(CommandContext& c);
// "Kontrola dluhů" and, with `onlyUnbalanced`, "Seznam dluhů".
void KontrolaDluhuClick(CommandContext& c, bool onlyUnbalanced);
// The owner popup's "Přehled fakturace", and "První výzva" (1) or "Druhá výzva" (2).
void PrubehDluhuClick(CommandContext& c);
void VyzvaClick(CommandContext& c, int reminder);
// "Kalkulace tržby" of the logged-in user, "Kalkulace DPH" of a period, "Kalkulace klientů".
void KalkulaceTrzbyClick(CommandContext& c);
void KalkulaceDPHClick(CommandContext& c);
void HodnoceniKlientuClick(CommandContext& c);

}  // namespace karmo
