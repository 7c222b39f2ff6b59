#pragma once

#include <gtest/gtest.h>

#include <QDateTime>
#include <QString>

#include "core/routines/store_tables.h"
#include "stock/tests/stock_test_support.h"
#include "stock/transfers/transfer_file.h"
#include "testing/form_driver.h"

namespace karmo::transfertest {

// A practice of the stock tests whose clock stands at 15.1.2026 10:30:15 (a transfer note saved now
// is dated then), with the files of a test in its home folder.
class TransferTest : public stocktest::StockTest {
  protected:
    void SetUp() override {
        StockTest::SetUp();
        t.clock().set(QDateTime(QDate(2026, 1, 15), QTime(10, 30, 15)));
    }

    QString file(const QString& name) const { return t.home() + u'/' + name; }

    // A card of `table` with its units per package and supplier code.
    int cardIn(const QString& table, testing::NewStockCard c, int unitsPerPackage = 1) {
        if (c.supplier == 0)
            c.supplier = 11;
        c.store = GetStoreNumber(table);
        const int id = testing::AddStockCard(s, c);
        EXPECT_TRUE(db().execute(Sql(QStringLiteral("UPDATE %1 SET pocjedn = :p WHERE id = :id").arg(table))
                                     .bind("p", unitsPerPackage)
                                     .bind("id", id)));
        return id;
    }

    // The journal rows of kind 19, in the order written: item, store, card, previous level, change,
    // price, note and the related date.
    QStringList transferJournal() {
        QStringList lines;
        const auto rows = db().select(
            Sql("SELECT polozka, sklad, idsklad, oldstav, zmena, cena, pozn, datumrel FROM pohyby "
                "WHERE pohyb = 19 ORDER BY id"));
        for (const Row& r : rows.value_or(Rows()))
            lines << QStringLiteral("%1|%2|%3|%4|%5|%6|%7|%8")
                         .arg(r.value(0).toString(), r.value(1).toString(), r.value(2).toString())
                         .arg(r.value(3).toDouble())
                         .arg(r.value(4).toDouble())
                         .arg(r.value(5).toDouble())
                         .arg(r.value(6).toString(),
                              r.value(7).toDateTime().toString(QStringLiteral("dd.MM.yyyy hh:mm:ss")));
        return lines;
    }

    double level(int id, const QString& table = QStringLiteral("sklad")) {
        return cardValue(id, QStringLiteral("stav"), table).toDouble();
    }
};

// A row of a transfer file from another installation: `amount` units at `price` in packages of
// `units`, of supplier 11 with the supplier code `code`.
inline StockTransferRow IncomingRow(int id, const QString& name, const QString& code, double amount,
                                    int units, double price) {
    StockTransferRow r;
    r.id = id;
    r.cardId = 100 + id;
    r.name = name;
    r.supplier = 11;
    r.supplierCode = code;
    r.amount = amount;
    r.delivered = amount;
    r.unitsPerPackage = units;
    r.price = price;
    r.vat = 21;
    r.rebate = 30;
    r.salePrice = price * 1.3;
    r.expiry = QDate(2027, 6, 30);
    r.batch = QStringLiteral("B-") + code;
    r.packagesToOrder = 1;
    r.inStock = 1;
    return r;
}

}  // namespace karmo::transfertest
