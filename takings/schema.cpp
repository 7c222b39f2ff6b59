// The takings and accounting reports own no tables: they read the document journal, the visits
// with their items and the cash book of the other subsystems. The indexes their statements need
// on those tables are registered here, beside the reports that need them; the takings of a period
// walk the journal's existing index on the issue day (uhrady_datum1) and need none of their own.
#include "core/db/schema_registry.h"

namespace karmo {

namespace {

void registerTakingsSchema(SchemaRegistry&) {}

}  // namespace

KARMO_REGISTER_SCHEMA(registerTakingsSchema);

}  // namespace karmo
