// Tables of the appointment book and the boarding services.
#include "core/schema_registry.h"

namespace karmo {

namespace {

void registerBookingSchema(SchemaRegistry& r) {
    // The workplaces of the appointment book; a workplace's number is its position 1..10.
    r.addTable({"pracoviste",
                {{"poradi", "SMALLINT NOT NULL"}, {"nazev", "VARCHAR(40) COLLATE CS_CZ_CI"}, {"barva", "INTEGER DEFAULT 0"}},
                "poradi"});
}

}  // namespace

KARMO_REGISTER_SCHEMA(registerBookingSchema);

}  // namespace karmo
