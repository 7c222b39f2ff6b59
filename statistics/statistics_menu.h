#pragma once

// The handlers of the lists of the prints, program and accounting menus, for their tests: each runs
// its command's line of the table the commands are registered from. Each checks its item's right
// first and ends without output on a cancel.
namespace karmo {

struct CommandContext;
enum class DeskPriceList;

// "Nevyúčtované návštěvy": the period, then TfrepNeUcet in the preview.
void NeNavstevyClick(CommandContext& c);
// "Vakcinace": the period, the vaccine, then TfrepVakcina in the preview.
void VakcinaceClick(CommandContext& c);
// "Ceník léků" and "Ceník úkonů": the text file or the spreadsheet.
void PriceListClick(CommandContext& c, DeskPriceList kind, bool spreadsheet);
// "Spotřeba léků dle skupin": the period, then TfrepSkupLeku in the preview.
void SpotrebaLekuClick(CommandContext& c);
// "Výkaz léků dle skupin" (all animals) and "Výkaz skupiny léků na pacienta" (the animal of the
// card index): the period, the group, then TfrepSkupLekuD or TfrepSkupLekuP in the preview.
void VykazLekuClick(CommandContext& c, bool currentPatient);
// "Kalkulace návštěv": the period, then the text file or the spreadsheet.
void KalkulNavstevClick(CommandContext& c, bool spreadsheet);
// "Nepřišli na návštěvu": the period, then TfrepNeprisli in the preview.
void NeprisliClick(CommandContext& c);
// "Seznam návštěv majitele": the period, then the text list of the current owner's visits.
void SeznamNavstev1Click(CommandContext& c);
// "Výkaz úkonů v počtech": the period, then TfrepSkupUkonu in the preview or the spreadsheet.
void VykazUkonuClick(CommandContext& c, bool spreadsheet);
// "Výkaz provedeného úkonu": the period, the procedure, then the text file or the spreadsheet.
void VykazUkonu1Click(CommandContext& c, bool spreadsheet);
// "Výkaz materiálů": the period, the material item, then the spreadsheet.
void VykazMaterialuClick(CommandContext& c);
// "Výkaz vakcinací v počtech": the period, then TfrepSkupVakcin in the preview.
void VykazVakcinaciClick(CommandContext& c);
// "Výkaz vakcinací místopisně": the period, the category and the town, then the text file.
void VykazVakcinaci1Click(CommandContext& c);

}  // namespace karmo
