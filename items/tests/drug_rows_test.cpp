/*
 * Checks the arithmetic and tick rules of a DrugRows table held in memory, with no session or
 * database. The tests write the fields of a row directly and then call the method that belongs to
 * the change, such as countLeft or priceLeft, which does the recomputing. Rows are numbered from
 * 1, and clear runs before a row is touched. The last test covers a separate function that builds
 * the arguments for an external program.
 */
#include <gtest/gtest.h>

#include "items/drug_rows.h"
#include "stock/api.h"

namespace karmo {
namespace {

DrugRows drugRowsWith(std::initializer_list<std::pair<double, double>> countAndPrice) {
    DrugRows rows;
    rows.clear(21);
    int n = 1;
    for (const auto& [count, price] : countAndPrice) {
        rows.row(n).name = QStringLiteral("lék %1").arg(n);
        rows.row(n).count = count;
        rows.row(n).price = price;
        // Called once count and price are both set, so each row starts with its total computed,
        // e.g. 2 × 100 = 200.
        rows.countLeft(n);
        ++n;
    }
    return rows;
}

TEST(DrugRowsTest, LeavingCountPriceOrTotalRecomputesTheRow) {
    struct Case {
        const char* what;
        double count, price, typedTotal;
        void (*leave)(DrugRows&);
        double price_, total;
    };
    // Totals are rounded to two decimals: 2.5 × 3.33 = 8.325 becomes 8.33. A typed total works
    // backwards: 100 / 3 gives the price 33.33, and the total is then recomputed from it as 99.99.
    // With count 0 there is nothing to divide by, so the price 50 stays and the total falls to 0.
    const Case cases[] = {
        {"count", 2.5, 3.33, 0, [](DrugRows& r) { r.countLeft(1); }, 3.33, 8.33},
        {"price", 3, 19.99, 0, [](DrugRows& r) { r.priceLeft(1); }, 19.99, 59.97},
        {"total", 3, 50, 100, [](DrugRows& r) { r.totalChanged(1); }, 33.33, 99.99},
        {"total, count 0", 0, 50, 100, [](DrugRows& r) { r.totalChanged(1); }, 50, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        DrugRows rows;
        rows.clear(21);
        rows.row(1).count = c.count;
        rows.row(1).price = c.price;
        rows.row(1).total = c.typedTotal;
        c.leave(rows);
        EXPECT_DOUBLE_EQ(rows.row(1).price, c.price_);
        EXPECT_DOUBLE_EQ(rows.row(1).total, c.total);
    }
}

TEST(DrugRowsTest, TheDiscountAppliesOnceToThePricesAsTheyWereBeforeIt) {
    struct Case {
        const char* what;
        std::vector<double> presses;
        double price1, total1;
    };
    // The percentage is added to the price, so 10 raises 100 to 110. A second press starts again
    // from 100: 10 and then -5 gives 95, not 104.5, and with count 2 the total is 190.
    const Case cases[] = {
        {"once", {10}, 110, 220},
        {"the same percentage again", {10, 10}, 110, 220},
        {"another percentage replaces it", {10, -5}, 95, 190},
        {"minus 100", {-100}, 0, 0},
        {"zero", {0}, 100, 200},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        DrugRows rows = drugRowsWith({{2, 100}, {0, 0}});
        for (double percent : c.presses)
            rows.applyDiscount(percent);
        EXPECT_DOUBLE_EQ(rows.row(1).price, c.price1);
        EXPECT_DOUBLE_EQ(rows.row(1).total, c.total1);
        EXPECT_DOUBLE_EQ(rows.row(2).price, 0);  // the empty rows stay empty
    }
}

TEST(DrugRowsTest, ARowPricedAfterADiscountIsDiscountedAtTheNextPressAndTheOthersNotAgain) {
    DrugRows rows = drugRowsWith({{1, 100}});
    rows.applyDiscount(10);
    rows.row(2).name = QStringLiteral("nový");
    rows.row(2).count = 2;
    rows.row(2).price = 50;
    rows.priceLeft(2);
    // A price typed over a discounted one is the new starting price.
    rows.row(1).price = 200;
    // priceLeft makes 200 the new base, so the next 10 % gives 220. With the old base 100 the row
    // would fall back to 110.
    rows.priceLeft(1);
    rows.applyDiscount(10);
    EXPECT_DOUBLE_EQ(rows.row(1).price, 220);
    EXPECT_DOUBLE_EQ(rows.row(2).price, 55);
    EXPECT_DOUBLE_EQ(rows.row(2).total, 110);
}

TEST(DrugRowsTest, PrescriptionAndWriteOffExcludeEachOther) {
    DrugRows rows = drugRowsWith({{2, 100}, {1, 10}, {1, 10}});
    rows.row(1).writeOff = true;
    rows.row(1).vat = 21;
    rows.setPrescribed(1, true);
    EXPECT_TRUE(rows.row(1).prescribed);
    EXPECT_FALSE(rows.row(1).writeOff);
    EXPECT_EQ(rows.row(1).price + rows.row(1).vat + rows.row(1).total, 0);
    rows.setPrescribed(1, false);
    EXPECT_EQ(rows.row(1).price, 0);  // unticking restores nothing

    // A write-off click unticks Rp on every row ticked for write-off, not only the clicked one.
    rows.row(2).prescribed = true;
    // Both flags are written past the setters to give row 2 the mix that setWriteOff must clear.
    // Row 3 is only prescribed and keeps its tick.
    rows.row(2).writeOff = true;
    rows.row(3).prescribed = true;
    rows.setWriteOff(1, true);
    EXPECT_FALSE(rows.row(1).prescribed);
    EXPECT_FALSE(rows.row(2).prescribed);
    EXPECT_TRUE(rows.row(3).prescribed);
}

TEST(DrugRowsTest, AFillCarriesTheHiddenValuesOfAStockCardButNoneOfACodeListEntry) {
    DrugRows rows;
    rows.clear(21);
    rows.row(1).dosage = QStringLiteral("2x denně");
    rows.row(1).batch = QStringLiteral("stará");
    StockBookingLine card;
    card.name = QStringLiteral("Amoxicilin");
    card.batch = QStringLiteral("B12");
    card.count = 2;
    card.price = 12.5;
    card.vat = 12;
    card.storeTable = QStringLiteral("sklad1");
    card.cardId = 7;
    card.drugGroup = 3;
    card.package = QStringLiteral("tbl. 100 ks ");
    card.purchasePrice = 8.456;
    card.withdrawalDays = 4;
    card.classId = 2;
    rows.fill(1, card);
    const DrugRow& r = rows.row(1);
    // The dosage survives because nothing in the card sets it, while the card's batch replaces the
    // typed one.
    EXPECT_EQ(r.dosage, "2x denně");
    EXPECT_EQ(r.batch, "B12");
    EXPECT_DOUBLE_EQ(r.total, 25);
    EXPECT_TRUE(r.writeOff);
    // The unit keeps the first 10 characters of the package text.
    EXPECT_EQ(r.unit, "tbl. 100 k");
    EXPECT_EQ(r.storeTable, "sklad1");
    EXPECT_DOUBLE_EQ(r.purchasePrice, 8.46);
    EXPECT_EQ(r.withdrawalDays, 4);
    EXPECT_EQ(r.classId, 2);

    // With cardId and storeTable left unset the line stands for a code-list entry, so the row gets
    // no write-off tick.
    StockBookingLine entry;
    entry.name = QStringLiteral("Betadine");
    entry.count = 1;
    entry.price = 30;
    entry.drugGroup = 14;
    entry.package = QStringLiteral("lahev");
    rows.row(2).batch = QStringLiteral("ruční");
    rows.fill(2, entry);
    const DrugRow& e = rows.row(2);
    EXPECT_EQ(e.batch, "ruční");  // a code-list entry leaves the batch
    EXPECT_FALSE(e.writeOff);
    EXPECT_EQ(e.group, 14);
    EXPECT_EQ(e.cardId, 0);
    EXPECT_TRUE(e.storeTable.isEmpty());
    EXPECT_EQ(e.purchasePrice + e.withdrawalDays + e.classId, 0);
}

TEST(DrugRowsTest, TheFirstFreeRowTakesBlanksForFreeOnlyWhenAsked) {
    DrugRows rows;
    rows.clear(0);
    rows.row(1).name = QStringLiteral("Amoxicilin");
    rows.row(2).name = QStringLiteral("   ");
    EXPECT_EQ(rows.firstFreeRow(true), 2);
    EXPECT_EQ(rows.firstFreeRow(false), 3);
    for (int n = 1; n <= DrugRows::kCount; ++n)
        rows.row(n).name = QStringLiteral("x");
    // 0 can mean that no row is free because the numbering starts at 1.
    EXPECT_EQ(rows.firstFreeRow(true), 0);
}

TEST(DrugRowsTest, TheDrugDatabaseProgramGetsTheCommaAndTheRegistrationCode) {
    EXPECT_EQ(DrugDatabaseArguments(QStringLiteral("96/12")), (QStringList{",", "96/12"}));
    EXPECT_EQ(DrugDatabaseArguments(QString()), (QStringList{","}));
    // A code is one argument whatever it holds: no shell splits it.
    EXPECT_EQ(DrugDatabaseArguments(QStringLiteral("a b;c")), (QStringList{",", "a b;c"}));
}

}  // namespace
}  // namespace karmo
