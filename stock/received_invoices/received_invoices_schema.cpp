// The index the book of received invoices reads its windows by: the invoices of a year in the
// order of their issue date and id, both ways, so that a screenful never sorts the year.
#include "core/db/schema_registry.h"

namespace karmo {

namespace {

void registerReceivedInvoicesSchema(SchemaRegistry& r) {
    r.addIndex({"pfaktury_kniha", "pfaktury", "vystaveno, id"});
    r.addIndex({"pfaktury_kniha_zpet", "pfaktury", "vystaveno, id", false, true});
}

}  // namespace

KARMO_REGISTER_SCHEMA(registerReceivedInvoicesSchema);

}  // namespace karmo
