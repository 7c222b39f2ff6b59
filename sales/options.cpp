/*
 * Registers the workplace option as an INTEGER column, off by default.
 */
#include "sales/options.h"

namespace karmo {

KARMO_REGISTER_OPTION(bool, UdajePracoviste, "UdajePracoviste", "INTEGER", false);

}  // namespace karmo
