/*
 * Registers ObjednavkaCip as a bool option stored in an INTEGER column.
 */
#include "booking/options.h"

namespace karmo {

KARMO_REGISTER_OPTION(bool, ObjednavkaCip, "ObjednavkaCip", "INTEGER", false);

}  // namespace karmo
