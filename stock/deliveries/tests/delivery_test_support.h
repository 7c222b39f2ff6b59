#pragma once

#include <gtest/gtest.h>

#include <QFileInfo>
#include <QString>

#include "stock/deliveries/delivery_files.h"
#include "stock/deliveries/delivery_lines.h"
#include "stock/deliveries/delivery_posting.h"
#include "stock/tests/stock_test_support.h"
#include "testing/test_files.h"

namespace karmo::deliverytest {

// A delivery file of tests/data.
inline QString DeliveryFixture(const QString& name) {
    return QFileInfo(QString::fromUtf8(__FILE__)).absolutePath() + QStringLiteral("/data/") + name;
}

inline QByteArray DeliveryFixtureBytes(const QString& name) {
    return testing::ReadAll(DeliveryFixture(name));
}

// The practice of the stock tests (suppliers 11 "Alfa Vet" and 12 "Bohemia Pharm", a VAT payer,
// every store journalled), with what a delivery needs besides.
class DeliveryTest : public stocktest::StockTest {
  protected:
    // A card of `table` (supplier 11 unless given) with `units` units per package. Its level is
    // journalled as the card's opening, so that the level equals what its journal adds up to.
    int deliveryCard(testing::NewStockCard c, int units = 1, const QString& ean = {},
                     const QString& table = QStringLiteral("sklad")) {
        const double level = c.stock;
        c.stock = 0;
        const QString current = s.CurrentStoreTable;
        s.CurrentStoreTable = table;
        const int id = card(c, ean);
        s.CurrentStoreTable = current;
        StockMovement opening;
        opening.relatedDate = s.clock.now();
        opening.itemName = c.name;
        opening.kind = StockMovementKind::CardInitialised;
        if (level != 0) {
            EXPECT_TRUE(PostStockMovement(s, GetStoreNumber(table), id, {}, level < 0 ? -level : 0,
                                          level > 0 ? level : 0, opening));
        }
        EXPECT_TRUE(
            db().execute(Sql(QStringLiteral("UPDATE %1 SET pocjedn = :units WHERE id = :id").arg(table))
                             .bind("units", units)
                             .bind("id", id)));
        return id;
    }

    // The number of rows of a table: what reading must leave as it was.
    int rowCount(const QString& table) {
        return value(QStringLiteral("SELECT COUNT(*) FROM %1").arg(table)).toInt();
    }

    // The rows reading never writes, so that a test sees nothing changed.
    QList<int> writtenRows() {
        return {rowCount("sklad"), rowCount("sklad1"), rowCount("dodavky"), rowCount("pohyby"),
                rowCount("cis_ukonu")};
    }

    DeliveryTarget target(const QString& document = QStringLiteral("DL1"), int supplier = 11,
                          const QString& table = QStringLiteral("sklad")) {
        return {table, supplier,
                supplier == 11 ? QStringLiteral("Alfa Vet") : QStringLiteral("Bohemia Pharm"), document};
    }
};

// A line to post: `packages` delivered and to load of `units` units at `packagePrice` a package.
inline DeliveryLine PostingLine(const QString& name, const QString& code, double packages, int units,
                                double packagePrice, const QString& cardName = {}) {
    DeliveryLine line;
    line.name = name;
    line.cardName = cardName;
    line.supplierCode = code;
    line.unitsPerPackage = units;
    line.delivered = packages;
    line.toLoad = packages;
    line.deliveredInFile = packages;
    line.packagePrice = packagePrice;
    line.unitPrice = packagePrice / units;
    line.packagePriceWithVat = packagePrice * 1.21;
    line.vat = 21;
    line.drugKind = QStringLiteral("1");
    return line;
}

}  // namespace karmo::deliverytest
