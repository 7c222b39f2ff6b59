/*
 * Defines the case card's switches declared in options.h and registers each with its column name,
 * column type and a default of off.
 */
#include "casecard/options.h"

namespace karmo {

// The first name has to match its extern declaration, or code using the option will not link.
KARMO_REGISTER_OPTION(bool, HotelZalozka, "HotelZalozka", "INTEGER", false);
KARMO_REGISTER_OPTION(bool, VahaVazenim, "VahaVazenim", "INTEGER", false);
KARMO_REGISTER_OPTION(bool, MikrobiolZadanka, "MikrobiolZadanka", "INTEGER", false);
KARMO_REGISTER_OPTION(bool, ReferentPovinny, "ReferentPovinny", "INTEGER", false);
KARMO_REGISTER_OPTION(bool, ZmenaLekareStitkem, "ZmenaLekareStitkem", "INTEGER", false);
KARMO_REGISTER_OPTION(bool, UctenkaJenVyuctovane, "UctenkaJenVyuctovane", "INTEGER", false);
KARMO_REGISTER_OPTION(bool, UctujeOsetrujici, "UctujeOsetrujici", "INTEGER", false);
KARMO_REGISTER_OPTION(bool, IdentNaDokladu, "IdentNaDokladu", "INTEGER", false);
KARMO_REGISTER_OPTION(bool, ChorobopisMenu, "ChorobopisMenu", "INTEGER", false);

}  // namespace karmo
