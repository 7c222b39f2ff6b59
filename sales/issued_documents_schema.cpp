// The index the list of issued documents reads its windows by: the journal of a period in the order
// of issue date, number and id, both ways, so that a screenful of a year's documents never sorts
// the year.
#include "core/db/schema_registry.h"

namespace karmo {

namespace {

void registerIssuedDocumentsSchema(SchemaRegistry& r) {
    r.addIndex({"uhrady_seznam", "uhrady", "datum1, doklad, id"});
    r.addIndex({"uhrady_seznam_zpet", "uhrady", "datum1, doklad, id", false, true});
}

}  // namespace

KARMO_REGISTER_SCHEMA(registerIssuedDocumentsSchema);

}  // namespace karmo
