#pragma once

#include "core/plugin/options.h"

namespace karmo {

// The practice options of the case card (columns of `config`, 1 = on).
extern const Option<bool> HotelZalozka;          // the "Hotel" tab is shown
extern const Option<bool> VahaVazenim;           // weights go to the weighing list, not the visit's weight
extern const Option<bool> MikrobiolZadanka;      // the "Mikrobiologie" request button is shown
extern const Option<bool> ReferentPovinny;       // the card cannot be closed without a referring vet
extern const Option<bool> ZmenaLekareStitkem;    // a click on "Ošetření provedl" changes the attending vet
extern const Option<bool> UctenkaJenVyuctovane;  // "Účtenka" only for billed visits
extern const Option<bool> UctujeOsetrujici;      // only the attending vet may charge from the card
extern const Option<bool> IdentNaDokladu;        // the case identifier goes to the document composer
extern const Option<bool> ChorobopisMenu;        // the case-history print in the documentation menu

}  // namespace karmo
