/*
 * Defines the one boolean option that the matching header declares.
 */
#include "invoicing/options.h"

namespace karmo {

KARMO_REGISTER_OPTION(bool, GE, "GE", "INTEGER", false);

}  // namespace karmo
