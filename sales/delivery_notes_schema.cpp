// The index the list of delivery notes reads its windows by: the visits of a period in the order of
// their time, number and id, both ways, so that a screenful of a year's notes never sorts the year.
#include "core/db/schema_registry.h"

namespace karmo {

namespace {

void registerDeliveryNotesSchema(SchemaRegistry& r) {
    r.addIndex({"navsteva_dodaky", "navsteva", "Datum, dodak, id"});
    r.addIndex({"navsteva_dodaky_zpet", "navsteva", "Datum, dodak, id", false, true});
}

}  // namespace

KARMO_REGISTER_SCHEMA(registerDeliveryNotesSchema);

}  // namespace karmo
