#pragma once

// The handlers of the herd items of the prints menu, for the commands and their tests. Each checks
// the accounting right first and ends without output on a cancel or a failed read (reported).
namespace karmo {

struct CommandContext;

// "Státní zakázky": the period, then TfrepStZakazky in the preview.
void StatniZakazkyClick(CommandContext& c);
// "Seznam chovů" > "tiskárna", "textový soubor" and "RTF soubor".
void ChovyTiskClick(CommandContext& c);
void ChovyTextClick(CommandContext& c);
void ChovyRTFClick(CommandContext& c);
// "Úkony na farmách": the period, then TfrepChovyKal1 in the preview.
void UkonyFarmyClick(CommandContext& c);

}  // namespace karmo
