/*
 * Checks the book of habit-forming substances through the register form: the test fills cards and
 * journal rows, answers the period, clicks the export button and compares the whole sheet and the
 * message. Each card stands for one case of finding the levels at both ends of March 2026 or of
 * sorting a change into receipts or issues. The expected rows depend on every journal row above
 * them, so a changed amount has to be carried through to them.
 */
#include <gtest/gtest.h>

#include <QDir>
#include <QPushButton>

#include "stock/movements/habit_forming_book.h"
#include "stock/tests/stock_test_support.h"
#include "testing/form_driver.h"

namespace karmo {
namespace {

using stocktest::AnswerPeriod;
using stocktest::SheetRows;
using stocktest::StockRegisterTest;
using testing::FormDriver;

QDateTime on(int day, int month) {
    return QDateTime(QDate(2026, month, day), QTime(9, 0));
}

class HabitFormingBookTest : public StockRegisterTest {
  protected:
    // Creates the card first and then sets navyk by its id. EXPECT_TRUE is used because a fatal
    // ASSERT cannot stand in a function that returns a value.
    int habitForming(testing::NewStockCard c) {
        const int id = card(c);
        EXPECT_TRUE(db().execute(Sql("UPDATE sklad SET navyk = 1 WHERE id = :id").bind("id", id)));
        return id;
    }
};

// The book of March: each classification of the kinds, the levels at both ends, and the remarks
// of cards that did not move in the period; only cards of habit-forming substances, also those
// whose supplier is unknown.
TEST_F(HabitFormingBookTest, TheBookGivesEachCardsLevelsReceiptsAndIssues) {
    const int diazepam = habitForming(
        {.name = "Diazepam", .package = "amp", .expiry = QDate(2027, 5, 1), .batch = "D1", .supplier = 12});
    // March opens at 5, the level before its first row, and closes at 5 + 10 - 2 - 1 = 12.
    // Receipts are 10 and issues -3; the April row stays out of both.
    journal({.card = diazepam, .at = on(2, 3), .kind = 1, .previous = 5, .change = 10, .item = "Diazepam"});
    journal({.card = diazepam, .at = on(3, 3), .kind = 11, .previous = 15, .change = -2, .item = "Diazepam"});
    journal({.card = diazepam, .at = on(4, 3), .kind = 11, .previous = 13, .change = -1, .item = "Diazepam"});
    journal({.card = diazepam, .at = on(1, 4), .kind = 10, .previous = 12, .change = -4, .item = "Diazepam"});

    // Corrections and outside transfers count by their sign; a cancelled delivery lowers the
    // receipts; a kind above 20 counts as neither.
    const int ketamin = habitForming({.name = "Ketamin", .package = "lahev"});
    // Receipts come to 2 + 4 - 1 = 5 and issues to -2 - 3 - 1 = -6, the rows of kinds 19 and 18
    // giving one -1 to each. The 100 of kind 25 is in neither sum but does move the level, from 20
    // to 119.
    const QList<std::pair<int, double>> moves{{3, 2},  {3, -2},  {19, -1}, {18, -1},
                                              {17, 4}, {16, -3}, {25, 100}};
    double level = 20;
    int day = 5;
    for (const auto& [kind, change] : moves) {
        journal({.card = ketamin,
                 .at = on(day++, 3),
                 .kind = kind,
                 .previous = level,
                 .change = change,
                 .item = "Ketamin"});
        // Carries the level on, so each row's previous level is where the row before it ended.
        level += change;
    }
    // Without a row in March: one only before, one only after, one without any.
    const int before = habitForming({.name = "Morfin"});
    // The last row before March ends at 1 + 6 = 7, which is the level at both ends.
    journal({.card = before, .at = on(20, 2), .kind = 2, .previous = 1, .change = 6, .item = "Morfin"});
    const int after = habitForming({.name = "Propofol"});
    // With nothing earlier, the level before the first later row, 8, serves for both ends.
    journal({.card = after, .at = on(3, 4), .kind = 10, .previous = 8, .change = -1, .item = "Propofol"});
    habitForming({.name = "Tramadol"});
    const int unknownSupplier = habitForming({.name = "Butorfanol"});
    ASSERT_TRUE(
        db().execute(Sql("UPDATE sklad SET dodavatel = 99 WHERE id = :id").bind("id", unknownSupplier)));
    // Has stock but no navyk, so it must not appear in the sheet.
    card({.name = "Amoxicilin", .stock = 3});
    ASSERT_TRUE(db().execute(
        Sql("UPDATE sklad SET ean = '8590000000017', pocjedn = 10 WHERE id = :id").bind("id", diazepam)));

    // The answers must be ready before the click, which asks for the period.
    AnswerPeriod(ui(), "01.03.2026", "31.03.2026");
    TfSklad& w = shown();
    FormDriver d(w);
    ASSERT_TRUE(d.child<QPushButton>("ExpOpBtn")->isEnabled());
    d.click("ExpOpBtn");
    // Stops the test here, since first() on an empty list below would be invalid.
    ASSERT_EQ(ui().openedFiles.size(), 1);
    const QString none = "Položka nemá záznamy o pohybech.";
    const QString still = "Položka byla ve zvoleném období bez pohybu.";
    // Rows go by name, not by creation: Butorfanol, made last of the flagged cards, comes first.
    // Cards without movement leave receipts and issues blank instead of 0 and carry their remark
    // in the 14th cell, beyond the 11 headings.
    EXPECT_EQ(
        SheetRows(ui().openedFiles.first()),
        (QList<QStringList>{
            {"Evidenční kniha skladových položek s návykovými látkami na skladě 0 za období 01.03.2026 - "
             "31.03.2026"},
            {"Název", "Dodavatel", "Šarže", "Expirace", "EAN", "Jedn./balení", "Jednotka", "Poč.stav",
             "Kon.stav", "Příjem", "Výdej"},
            {"Butorfanol", "", "", "", "", "1", "", "0", "0", "", "", "", "", none},
            {"Diazepam", "Bohemia Pharm", "D1", "1.5.2027", "8590000000017", "10", "amp", "5", "12", "10",
             "-3"},
            {"Ketamin", "Alfa Vet", "", "", "", "1", "lahev", "20", "119", "5", "-6"},
            {"Morfin", "Alfa Vet", "", "", "", "1", "", "7", "7", "", "", "", "", still},
            {"Propofol", "Alfa Vet", "", "", "", "1", "", "8", "8", "", "", "", "", still},
            {"Tramadol", "Alfa Vet", "", "", "", "1", "", "0", "0", "", "", "", "", none}}));
    EXPECT_EQ(ui().messageTexts(),
              QStringList{"Sestava byla uložena do souboru " +
                          QDir::toNativeSeparators(t.paths().tempFolder() + "sestava.xlsx")});
}

}  // namespace
}  // namespace karmo
