// The indexes the list of issued documents and the cancelling of a document read by: the journal of
// a period in the order of issue date, number and id, both ways, so that a screenful of a year's
// documents never sorts the year; and the item lines by the number of the document that billed
// them, so that cancelling a document or summing its lines never reads every line of the practice.
#include "core/db/schema_registry.h"

namespace karmo {

namespace {

void registerIssuedDocumentsSchema(SchemaRegistry& r) {
    r.addIndex({"uhrady_seznam", "uhrady", "datum1, doklad, id"});
    r.addIndex({"uhrady_seznam_zpet", "uhrady", "datum1, doklad, id", false, true});
    r.addIndex({"vykony_doklad", "vykony", "doklad"});
    r.addIndex({"leky_doklad", "leky", "doklad"});
    r.addIndex({"pzt_doklad", "pzt", "doklad"});
}

}  // namespace

KARMO_REGISTER_SCHEMA(registerIssuedDocumentsSchema);

}  // namespace karmo
