#pragma once

// The handlers of the farm calculations of the prints menu, for the commands and their tests. Each
// checks the accounting right, asks the period and ends without output on a cancel or a failed
// read (reported).
namespace karmo {

struct CommandContext;

// "Aktuální majitel" and "Všechny farmy": TfrepChovyKal in the preview.
void KalkulaceFaremClick(CommandContext& c, bool allFarms);
// "Výkaz návštěv majitele", "Výkaz stájí majitele" and "Faktury dle odběratelů": temp/sestava.txt.
void KalkulaceFarem2Click(CommandContext& c);
void KalkulaceFarem3Click(CommandContext& c);
void KalkulaceFarem4Click(CommandContext& c);

}  // namespace karmo
