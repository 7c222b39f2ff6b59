// The period lists and statistics own no tables: they read the visits, their items, the
// vaccinations and the price lists of the other subsystems. The indexes their statements need on
// those tables are registered here, beside the lists that need them.
#include "core/db/schema_registry.h"

namespace karmo {

namespace {

void registerStatisticsSchema(SchemaRegistry& r) {
    // The visit list of a period pages by the visit's date and id, both ways. The engine walks
    // such an index for any statement ordered by the visit's date and id, even one that reads a
    // single case's visits; those order by `id + 0` so that they read their few rows by their own
    // index and sort them.
    r.addIndex({"navsteva_seznam", "navsteva", "Datum, id"});
    r.addIndex({"navsteva_seznam_zpet", "navsteva", "Datum, id", false, true});
    // The planned next visits of a period, for the clients who did not come.
    r.addIndex({"navsteva_nextvisit", "navsteva", "NextVisit"});
}

}  // namespace

KARMO_REGISTER_SCHEMA(registerStatisticsSchema);

}  // namespace karmo
