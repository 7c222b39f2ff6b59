/*
 * Checks how the id slots of a procedure calculation become booking lines in the service, material
 * and drug forms. Each test stores price-list rows or stock cards, puts their ids into a
 * calculation, runs one fill function and compares the lines that come out. Services and materials
 * go through the real forms and are read back from their grid, while drugs go into a recording
 * form that only keeps what it is given. Ids that are empty or lead to no row are mixed in,
 * because the returned count must cover filled lines only.
 */
#include <gtest/gtest.h>

#include <QMap>

#include "items/booking_line_grid.h"
#include "items/material_booking_form.h"
#include "items/procedure_calculation.h"
#include "items/procedure_calculation_fill.h"
#include "items/service_booking_form.h"
#include "items/tests/booking_test_support.h"
#include "stock/api.h"
#include "testing/form_driver.h"

namespace karmo {
namespace {

using bookingtest::BookingTest;
using testing::AddStockCard;
using testing::AnswerNextModal;
using testing::FormDriver;

class CalculationFillTest : public BookingTest {
  protected:
    // A row of the price list `table` (cis_vykonu or cis_pzt) at rate 21.
    int row(const char* table, const QString& name, double price) {
        // `table` only picks the builder: any name other than cis_pzt ends up in the service list.
        if (QLatin1String(table) == QLatin1String("cis_pzt"))
            return testing::AddPriceListMaterial(s, {.name = name, .price = price, .vat = 21});
        return testing::AddPriceListService(s, {.name = name, .price = price, .vat = 21});
    }
    // (name, count, total, card) of the filled lines.
    static QList<QList<QVariant>> filled(const QList<BookingLine>& lines) {
        QList<QList<QVariant>> out;
        // Free grid rows are left out, so the expected lists do not depend on how many spare rows
        // a form shows.
        for (const BookingLine& l : lines)
            if (!l.isFree())
                out.append({l.name, l.count, l.total, l.cardId});
        return out;
    }
};

TEST_F(CalculationFillTest, ServicesTakeTheFlatCountOrTheCountAskedLineByLine) {
    const int exam = row("cis_vykonu", "vyšetření", 100);
    const int injection = row("cis_vykonu", "injekce", 30);
    // 0 is an empty slot and exam + 100 an id without a row; neither gives a line, so four slots
    // yield 2.
    const ProcedureCalculation c{.serviceIds = {exam, 0, injection, exam + 100}};

    TfVykony flat(s);
    flat.FormShow();
    EXPECT_EQ(FillServicesFromCalculation(s, flat, c, {.packageCount = 2}), 2);
    EXPECT_EQ(filled(flat.grid().lines()),
              (QList<QList<QVariant>>{{"vyšetření", 2.0, 200.0, 0}, {"injekce", 2.0, 60.0, 0}}));

    TfVykony asked(s);
    asked.FormShow();
    // Without a packageCount the fill asks for the count of each service. The answers are queued
    // beforehand, as the fill runs its dialogs before it returns, and are used in order: 3 × 100 =
    // 300, then 1 × 30 = 30.
    for (const char* count : {"3", "1"}) {
        AnswerNextModal(t.ui(), [count](FormDriver& d) {
            d.type("pocet", count);
            d.click("OKBtn");
        });
    }
    EXPECT_EQ(FillServicesFromCalculation(s, asked, c, {}), 2);
    EXPECT_EQ(filled(asked.grid().lines()),
              (QList<QList<QVariant>>{{"vyšetření", 3.0, 300.0, 0}, {"injekce", 1.0, 30.0, 0}}));
}

TEST_F(CalculationFillTest, MaterialsComeFromThePriceListOrFromACardOfTheCalculationsStore) {
    const int bandage = row("cis_pzt", "obvaz", 10);
    const int syringe = card({.store = 1, .name = "stříkačka", .stock = 5, .price = 2, .salePrice = 4});
    // The two lists run in parallel: a true flag reads the id as a cis_pzt row, a false one as a
    // card in `store`.
    const ProcedureCalculation c{
        .materialIds = {bandage, syringe}, .materialFromPriceList = {true, false}, .store = "sklad1"};
    TfPZTy form(s);
    form.FormShow();

    EXPECT_EQ(FillMaterialsFromCalculation(s, form, form, c, {.materialFee = 2.5}), 2);

    // The card is charged at its sale price: 2.5 × 4 = 10, not 2.5 × 2.
    EXPECT_EQ(filled(form.grid().lines()),
              (QList<QList<QVariant>>{{"obvaz", 2.5, 25.0, 0}, {"stříkačka", 2.5, 10.0, syringe}}));
    // The session's current store is sklad, so this shows that the calculation's own store wins.
    EXPECT_EQ(form.grid().lines()[1].storeTable, "sklad1");
    EXPECT_TRUE(form.grid().lines()[1].writeOff);
}

// The drug form as a calculation fills it: which row got what.
class RecordedDrugRows : public StockBookingForm {
  public:
    QMap<int, StockBookingLine> lines;
    int lineCount() const override { return 10; }
    bool lineIsFree(int n) const override { return !lines.contains(n); }
    void fillLine(int n, const StockBookingLine& line) override { lines.insert(n, line); }
    void linesChanged() override {}
};

TEST_F(CalculationFillTest, DrugsKeepTheirSlotsRowsTakeTheCardsValuesAndAShortCardGetsZero) {
    s.Settings.TrackStock = true;
    const int amoxicilin = AddStockCard(s, {.name = "Amoxicilin",
                                            .stock = 10,
                                            .price = 20,
                                            .vat = 12,
                                            .salePrice = 30,
                                            .withdrawal = 2.5,
                                            .batch = "B7"});
    const int short_ = AddStockCard(s, {.name = "Metacam", .stock = 1, .price = 50, .salePrice = 80});
    ProcedureCalculation c{.name = "Kastrace"};
    // Slot i belongs to row i + 1, so slots 0 and 2 must land in rows 1 and 3 with row 2 left
    // free.
    c.drugIds[0] = amoxicilin;
    c.drugIds[2] = short_;
    c.drugIds[3] = short_ + 100;  // a card that is gone
    // The second case, kind S without VAT, expects the card's purchase price 20 instead of the
    // sale price 30, a zero rate and the batch in the name.
    const struct {
        const char* kind;
        bool vatPayer;
        QString name;
        double price, vat;
    } cases[] = {{"", true, "Amoxicilin", 30, 12}, {"S", false, "Amoxicilin č.š.:B7", 20, 0}};
    for (const auto& k : cases) {
        SCOPED_TRACE(k.kind);
        s.CurrentCase.Kind = k.kind;
        s.CurrentUser.PracticeVatPayer = k.vatPayer;
        RecordedDrugRows rows;
        EXPECT_EQ(FillDrugsFromCalculation(s, rows, c, {.drugMultiplier = 2.5}), 2);
        EXPECT_EQ(rows.lines.keys(), (QList<int>{1, 3}));
        const StockBookingLine& first = rows.lines[1];
        EXPECT_EQ(first.name, k.name);
        EXPECT_EQ(first.count, 2.5);
        EXPECT_EQ(first.price, k.price);
        EXPECT_EQ(first.vat, k.vat);
        EXPECT_EQ(first.total, 2.5 * k.price);
        EXPECT_EQ(first.cardId, amoxicilin);
        EXPECT_EQ(first.withdrawalDays, 2);  // halves to the even neighbour
        EXPECT_TRUE(first.writeOff);
        // Only 1 is in stock while stock is tracked, yet the row is still filled and counted in
        // the returned 2.
        EXPECT_EQ(rows.lines[3].count, 0);  // the stock does not cover 2.5
        EXPECT_EQ(rows.lines[3].total, 0);
        EXPECT_TRUE(t.ui().lastMessage().startsWith("Skladová karta č. " + QString::number(short_ + 100)));
    }
}

}  // namespace
}  // namespace karmo
