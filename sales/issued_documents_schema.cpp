// The indexes of the list of issued documents: the journal of a period in the order of issue date,
// number and id, both ways, so that a screenful of a year's documents never sorts the year; and
// whether a document is a VAT payer's.
#include "core/db/schema_registry.h"

namespace karmo {

namespace {

void registerIssuedDocumentsSchema(SchemaRegistry& r) {
    r.addIndex({"uhrady_seznam", "uhrady", "datum1, doklad, id"});
    r.addIndex({"uhrady_seznam_zpet", "uhrady", "datum1, doklad, id", false, true});
    // Whether a document other than a receipt is a VAT payer's: the opening asks whether a period
    // holds both kinds, and the kind a period lacks is then found missing without reading the
    // period's documents.
    r.addIndex({"uhrady_doklad_platce", "uhrady",
                "IIF(typ = 'S', NULL, IIF(COALESCE(DPHL, 0) <> 0 OR COALESCE(DPHH, 0) <> 0, 1, 0))", false, false,
                true});
}

}  // namespace

KARMO_REGISTER_SCHEMA(registerIssuedDocumentsSchema);

}  // namespace karmo
