#pragma once

#include <gtest/gtest.h>

#include <QFileInfo>
#include <QString>

#include "stock/orders/purchase_order.h"
#include "stock/orders/purchase_order_files.h"
#include "stock/tests/stock_test_support.h"
#include "testing/test_files.h"

namespace karmo::ordertest {

// A file of tests/data.
inline QString OrderFixture(const QString& name) {
    return QFileInfo(QString::fromUtf8(__FILE__)).absolutePath() + QStringLiteral("/data/") + name;
}

// The practice of the stock tests (suppliers 11 "Alfa Vet" and 12 "Bohemia Pharm") on the
// workstation "10.0.0.1", with cards made for ordering.
class OrderTest : public stocktest::StockTest {
  protected:
    // A card of the current store (one of the fixed store tables) with the values the order reads: its level
    // and minimum in units, `unitsPerPack` units a pack and at least `minOrder` packs an order.
    int orderCard(const QString& name, const QString& code, double stock, double minStock, int unitsPerPack,
                  int minOrder, int supplier = 11, const QString& batch = {}, bool mayGoNegative = false) {
        const int id = card({.name = name,
                             .stock = stock,
                             .minStock = minStock,
                             .supplierCode = code,
                             .batch = batch,
                             .supplier = supplier,
                             .mayGoNegative = mayGoNegative});
        EXPECT_TRUE(db().execute(
            Sql(QStringLiteral("UPDATE %1 SET pocjedn = :units, minobjed = :packs WHERE id = :id")
                    .arg(s.CurrentStoreTable))
                .bind("units", unitsPerPack)
                .bind("packs", minOrder)
                .bind("id", id)));
        return id;
    }

    QList<OrderLine> order() { return ReadOrder(s).value_or(QList<OrderLine>()); }
};

}  // namespace karmo::ordertest
