// The indexes the list of received deliveries reads by: each delivery's items by their delivery
// (its first item and its totals are found along it), and the orders of the list that hold the
// deliveries' own columns, each ending with the id and both ways, so that a screenful of many
// years of deliveries is never a sort of all of them.
#include "core/db/schema_registry.h"
#include "stock/deliveries/received_deliveries.h"

namespace karmo {

namespace {

void registerReceivedDeliveriesSchema(SchemaRegistry& r) {
    r.addIndex({QStringLiteral("dodavky_dodaci"), QStringLiteral("dodavky"),
                QStringLiteral("doklad, datum, sklad, dodavatel, id")});
    int n = 0;
    for (const QStringList& order : ReceivedDeliveriesIndexedOrders()) {
        QStringList columns;
        for (const QString& e : order)
            columns << e.section(u'.', 1);
        const QString name = QStringLiteral("dodavky_seznam") + QString::number(++n);
        const QString list = columns.join(QStringLiteral(", ")) + QStringLiteral(", id");
        r.addIndex({name, QStringLiteral("dodavky"), list});
        r.addIndex({name + QStringLiteral("_zpet"), QStringLiteral("dodavky"), list, false, true});
    }
}

}  // namespace

KARMO_REGISTER_SCHEMA(registerReceivedDeliveriesSchema);

}  // namespace karmo
