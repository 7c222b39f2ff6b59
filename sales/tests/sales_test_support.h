#pragma once

#include <gtest/gtest.h>

#include <QString>
#include <QVariant>

#include "core/routines/store_tables.h"
#include "sales/sales_slip.h"
#include "stock/windows.h"
#include "testing/practice_fixture.h"

namespace karmo::salestest {

// A practice that is a VAT payer at 10 % and 21 % (drugs at 21 %), journals the movements of
// every store and sells to the fixture's owner and dog, logged in as the administrator with every
// right.
class SalesTest : public ::testing::Test, protected testing::PracticeFixture {
  protected:
    SalesTest() : PracticeFixture({.withVisit = false}) {
        s.CurrentUser.PracticeVatPayer = true;
        s.VatSettings.VatPayer = true;
        s.VatSettings.ReducedRate = 10;
        s.VatSettings.StandardRate = 21;
        s.Settings.VatRateDrugs = 21;
        s.Settings.CardFeePercent = 3;
        s.Settings.StockMovementLogBits = 0x1F;
        s.CurrentUser.UserName = QStringLiteral("Novák");
    }

    // The practice charges no VAT: its rates are 0.
    void nonPayer() {
        s.CurrentUser.PracticeVatPayer = false;
        s.VatSettings = {};
        s.Settings.VatRateDrugs = 0;
    }

    // A card of store `store` (0..3, 9 the shop).
    int card(const QString& name, double level, double salePrice, double vat = 21, int store = 0,
             bool mayGoNegative = false) {
        return testing::AddStockCard(s, {.store = store,
                                         .name = name,
                                         .stock = level,
                                         .price = salePrice / 2,
                                         .vat = vat,
                                         .salePrice = salePrice,
                                         .classId = 4,
                                         .mayGoNegative = mayGoNegative});
    }

    // The card as the stock register hands it back.
    stock::StockCardPick pick(int id, int store = 0) {
        const QString table = GetStoreTableName(store);
        const Rows r =
            rows(QStringLiteral("SELECT id, nazev, stav, prodej, cena, dph, klasid, minusodpis FROM %1 "
                                "WHERE id = :id")
                     .arg(table),
                 id);
        EXPECT_EQ(r.size(), 1);
        stock::StockCardPick p;
        if (r.isEmpty())
            return p;
        p.storeTable = table;
        p.id = id;
        p.name = r[0].value("nazev").toString();
        p.stock = r[0].value("stav").toDouble();
        p.salePrice = r[0].value("prodej").toDouble();
        p.purchasePrice = r[0].value("cena").toDouble();
        p.vat = r[0].value("dph").toDouble();
        p.classId = r[0].value("klasid").toInt();
        p.mayGoNegative = r[0].value("minusodpis").toInt() == 1;
        return p;
    }

    // A new slip with line n typed: name, count, price and rate, as the user types them.
    void typeLine(SalesSlip& slip, int n, const QString& name, double count, double price, double vat) {
        SlipLine& line = slip.line(n);
        line.name = name;
        line.vat = vat;
        line.count = count;
        SlipCountLeft(s, slip, n);
        line.price = price;
        SlipPriceLeft(s, slip, n);
    }

    double level(int id, int store = 0) {
        return value(QStringLiteral("SELECT stav FROM %1 WHERE id = :id").arg(GetStoreTableName(store)), id)
            .toDouble();
    }
};

}  // namespace karmo::salestest
