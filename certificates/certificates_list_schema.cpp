// The indexes the certificate list reads its windows by: one for each order a click on a column
// title gives as the window opens, ending with the id, both ways, so that a screenful of a year is
// never a sort of the whole register.
#include "certificates/certificates.h"
#include "core/db/schema_registry.h"

namespace karmo {

namespace {

void registerCertificateListSchema(SchemaRegistry& r) {
    int n = 0;
    for (const QStringList& order : CertificateListIndexedOrders()) {
        const QString name = QStringLiteral("osvedceni_seznam") + QString::number(++n);
        const QString columns = order.join(QStringLiteral(", ")) + QStringLiteral(", id");
        r.addIndex({name, QStringLiteral("osvedceni"), columns});
        r.addIndex({name + QStringLiteral("_zpet"), QStringLiteral("osvedceni"), columns, false, true});
    }
}

}  // namespace

KARMO_REGISTER_SCHEMA(registerCertificateListSchema);

}  // namespace karmo
