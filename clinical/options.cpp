/*
 * Registers the three X-ray exposure captions as text options with their defaults.
 */
#include "clinical/options.h"

namespace karmo {

KARMO_REGISTER_OPTION(QString, rtg1, "rtg1", "VARCHAR(3)", "kV");
KARMO_REGISTER_OPTION(QString, rtg2, "rtg2", "VARCHAR(3)", "mAs");
KARMO_REGISTER_OPTION(QString, rtg3, "rtg3", "VARCHAR(3)", "mA");

}  // namespace karmo
