#pragma once

// The handlers of the takings items of the accounting menu, for the commands and their tests.
namespace karmo {

struct CommandContext;

// "Tržba za období" and, with `byPrefix`, "Tržba za období dle prefixu": the period asked for and
// checked as every accounting report checks it, the prefix of one number series for the second
// item, and "Kniha příjmů" of the period in the layout of the period's VAT regime. Nothing is
// shown when anything it prints could not be read (reported).
void TrzbaClick(CommandContext& c, bool byPrefix);

// "Kalkulace příjmů z návštěv" > "tiskárna": the visits of a period by attending user with the
// per-user summary; a user without the accounting right sees only his own visits and no summary.
void KalkulPrijmuClick(CommandContext& c);
// "Kalkulace příjmů z návštěv" > "XLS soubor": the per-user summary of the visits as a spreadsheet.
void miKalkulNExcelClick(CommandContext& c);
// "Kalkulace příjmů z prodejek" > "Kalkulace": the sales slips of a period by issuing user with
// the per-user summary.
void miPrKalkul0Click(CommandContext& c);
// "Kalkulace hotovosti" (`ownOnly` false: every user, with the summary page) and "Příjem
// hotovosti" (`ownOnly` true: the logged-in user's documents alone): the cash received between two
// moments.
void KalkulHotovostiClick(CommandContext& c, bool ownOnly);
// The document checks of the accounting menu: "Seznam dokladů majitele", "Kontrola dokladů",
// "Dohledání dokladu dle čísla" and the two outputs of "Kalkulace referentů".
void DokladyMajiteleClick(CommandContext& c);
void KontrolaDokladuClick(CommandContext& c);
void DohledaniDokladuClick(CommandContext& c);
void miReferentiTXTClick(CommandContext& c);
void miReferentiXLSClick(CommandContext& c);
// "Přehled tržeb": the monthly takings statistics (TfStatistiky); not shown when it cannot read
// whether the D series counts (reported).
void PrehledTrzebClick(CommandContext& c);
// "Kniha návštěv (evidence plateb)": the book of visits of the period asked for.
void KnihaNavstevClick(CommandContext& c);
// "Záznamní povinnost DPH": the VAT records of the period asked for, then, asked whether, the
// items of their documents as a spreadsheet for the period the dialog holds (also after a
// cancelled dialog).
void ZaznamyDPHClick(CommandContext& c);
// "Kalkulace příjmů z prodejek" > "Doklady": the sales-slip book of the period, checked as every
// accounting report checks it; nothing for a period in which the practice is no VAT payer.
void ProdejkyDPHClick(CommandContext& c);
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
