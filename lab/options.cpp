/*
 * Registers the one laboratory option, a text with an empty default.
 */
#include "lab/options.h"

namespace karmo {

KARMO_REGISTER_OPTION(QString, MikrobiolLaborator, "MikrobiolLaborator", "VARCHAR(100)", QString());

}  // namespace karmo
