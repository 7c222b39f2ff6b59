#pragma once

// The handlers of the lists of the prints, program and accounting menus, for the commands and
// their tests. Each checks its item's right first and ends without output on a cancel.
namespace karmo {

struct CommandContext;
struct ListPeriod;
enum class DeskPriceList;

// "Nevyúčtované návštěvy": the period, then TfrepNeUcet in the preview.
void NeNavstevyClick(CommandContext& c);
// "Vakcinace": the period, the vaccine, then TfrepVakcina in the preview.
void VakcinaceClick(CommandContext& c);
// "Výkaz léků" > "textový soubor": the period, the product, then TfrepLeky in the preview.
void LekyClick(CommandContext& c);
// "Výkaz léků" > "XLS soubor": the period, the product, then the spreadsheet.
void VykazLekuXlsClick(CommandContext& c);
// "Ceník léků" and "Ceník úkonů": the text file or the spreadsheet.
void PriceListClick(CommandContext& c, DeskPriceList kind, bool spreadsheet);
// Shows the long-lived visit list (fNavstevy) on the period.
bool SeznamNavstevShow(CommandContext& c, const ListPeriod& period);

}  // namespace karmo
