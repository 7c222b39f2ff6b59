// The indexes the cash desk reads by: the cash book and the advances a window at a time in the
// order of their time and id, both ways (the advances newest first walk the same index backward),
// and the journal's cash documents of one user, for the takings.
#include "core/db/schema_registry.h"

namespace karmo {

namespace {

void registerCashDeskSchema(SchemaRegistry& r) {
    r.addIndex({"pokladna_poradi", "pokladna", "datum, id"});
    r.addIndex({"pokladna_poradi_zpet", "pokladna", "datum, id", false, true});
    r.addIndex({"zalohy_poradi", "zalohy", "datum, id"});
    r.addIndex({"zalohy_poradi_zpet", "zalohy", "datum, id", false, true});
    r.addIndex({"uhrady_hotovost", "uhrady", "userID, forma, cas"});
}

}  // namespace

KARMO_REGISTER_SCHEMA(registerCashDeskSchema);

}  // namespace karmo
