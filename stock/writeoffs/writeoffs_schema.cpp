// The indexes the list of write-offs reads its windows by: one for each column it may be sorted
// by, in the order a click on that column gives and ending with the id, both ways, so that a
// screenful of a long list of write-offs is never a sort of the whole table.
#include "core/db/schema_registry.h"
#include "stock/writeoffs/writeoffs.h"

namespace karmo {

namespace {

void registerWriteOffsSchema(SchemaRegistry& r) {
    for (const WriteOffSort& sort : WriteOffSorts()) {
        const QString name = QStringLiteral("odpisy_s_") + sort.field.toLower();
        const QString columns = sort.order.join(QStringLiteral(", ")) + QStringLiteral(", id");
        r.addIndex({name, QStringLiteral("odpisy"), columns});
        r.addIndex({name + QStringLiteral("_zpet"), QStringLiteral("odpisy"), columns, false, true});
    }
}

}  // namespace

KARMO_REGISTER_SCHEMA(registerWriteOffsSchema);

}  // namespace karmo
