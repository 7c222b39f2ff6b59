/*
 * Defines and registers the `SledovatSarze` option that the header only declares.
 */
#include "stock/options.h"

namespace karmo {

KARMO_REGISTER_OPTION(bool, SledovatSarze, "SledovatSarze", "INTEGER", false);

}  // namespace karmo
