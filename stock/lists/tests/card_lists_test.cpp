/*
 * Runs the card lists through the stock window, by button and context menu, and compares the files
 * they open with the expected contents. Cards are inserted first, then the window is shown, and
 * the scripted answers stand in for the user's choices. The spreadsheet is compared cell by cell,
 * the text files as whole strings including line ends. The fixed price lines are also asked for
 * directly, to check a list without cards.
 */
#include <gtest/gtest.h>

#include <QAction>
#include <QFile>
#include <QMenu>

#include "core/base/paths.h"
#include "core/base/session.h"
#include "core/output/output_files.h"
#include "stock/lists/card_lists.h"
#include "stock/tests/stock_test_support.h"

namespace karmo {
namespace {

using stocktest::SheetRows;
using testing::FormDriver;

// Opened without the Text flag, so the CR LF line ends reach the comparison unchanged. EXPECT is
// used because the ASSERT macros return without a value and so cannot stand in a function that
// returns one.
QByteArray cdlFileBytes(const QString& path) {
    QFile file(path);
    EXPECT_TRUE(file.open(QIODevice::ReadOnly)) << path.toStdString();
    return file.readAll();
}

class CardListsTest : public stocktest::StockRegisterTest {
  protected:
    void SetUp() override {
        StockRegisterTest::SetUp();
        // The first line of the fixed price list, so the expected text depends on it.
        s.CurrentUser.PracticeName = "Veterina Brno";
        const auto id =
            db().insertReturningId(Sql("INSERT INTO skladklas (trida) VALUES ('Antibiotika') RETURNING id"));
        // The id is dereferenced on the next line, so a failed insert has to stop the setup here.
        ASSERT_TRUE(id);
        classId = int(*id);
    }
    int classId = 0;
};

// "E": the inventory with only the cards in stock or every card, cell by cell; a card of a
// supplier no longer in the register is listed with an empty supplier, one without expiry with
// an empty expiry.
TEST_F(CardListsTest, TheInventorySpreadsheetListsTheCardsCellByCell) {
    // Fills nearly every column of the sheet, so that a value written to the wrong column shows.
    // The price with VAT should come out as 100 * 1.21 = 121.
    const int amoxicilin = card({.name = "Amoxicilin",
                                 .package = "tbl",
                                 .expiry = QDate(2027, 5, 31),
                                 .stock = 12.5,
                                 .price = 80,
                                 .vat = 21,
                                 .markup = 25,
                                 .salePrice = 100,
                                 .minStock = 2,
                                 .supplierCode = "A1",
                                 .batch = "B7",
                                 .classId = classId},
                                "8590000000011");
    // Stock of exactly 0 must fail the "above 0" condition. Supplier 99 has no row in the
    // register, which checks that the join keeps the card; 12.5 at 12 % VAT gives 14.
    const int betadine =
        card({.name = "Betadine", .stock = 0, .price = 10, .vat = 12, .salePrice = 12.5, .supplier = 99});
    // A negative stock is also left out of the first list but appears in the full one, with -1 as
    // it stands. No sale price is given, so both price columns show 0.
    const int carprofen = card({.name = "Carprofen", .stock = -1, .price = 5});
    ASSERT_TRUE(db().execute(Sql("UPDATE sklad SET navyk = 1 WHERE id = :id").bind("id", amoxicilin)));

    TfSklad& w = shown();
    // One answer is used per click: Yes lists the cards in stock, No lists every card, Cancel
    // writes nothing. The order must match the three clicks below.
    ui().answers = {Answer::Yes, Answer::No, Answer::Cancel};
    FormDriver(w).click("ExpBtn");
    // ASSERT, because last() on an empty list would be invalid.
    ASSERT_EQ(ui().openedFiles.size(), 1);
    const QStringList titles{"Název",        "Balení/jedn.", "Dodavatel",     "Kód dodavatele",
                             "Šarže",        "Expirace",     "Stav",          "Nákupní cena",
                             "Sazba DPH",    "Rabat %",      "Prodejní cena", "Min. stav",
                             "Jedn./balení", "Kategorie",    "EAN",           "Prodejní cena s DPH",
                             "Návyk.látka",  "Karta č."};
    // The sheet holds plain numbers, so 12.5 and 80 appear without padding or added decimals,
    // unlike in the text lists. The expiry has the short form without leading zeros.
    const QStringList amoxicilinRow{"Amoxicilin", "tbl",         "Alfa Vet",
                                    "A1",         "B7",          "31.5.2027",
                                    "12.5",       "80",          "21",
                                    "25",         "100",         "2",
                                    "1",          "Antibiotika", "8590000000011",
                                    "121",        "1",           QString::number(amoxicilin)};
    EXPECT_EQ(SheetRows(ui().openedFiles.last()),
              (QList<QStringList>{{"Seznam skladových karet k 15.03.2026 10:30"}, titles, amoxicilinRow}));

    FormDriver(w).click("ExpBtn");
    ASSERT_EQ(ui().openedFiles.size(), 2);
    // The same title and headings as before, now with all three cards in order of name.
    EXPECT_EQ(SheetRows(ui().openedFiles.last()),
              (QList<QStringList>{{"Seznam skladových karet k 15.03.2026 10:30"},
                                  titles,
                                  amoxicilinRow,
                                  {"Betadine", "", "", "", "", "", "0", "10", "12", "0", "12.5", "0", "1", "",
                                   "", "14", "0", QString::number(betadine)},
                                  {"Carprofen", "", "Alfa Vet", "", "", "", "-1", "5", "0", "0", "0", "0",
                                   "1", "", "", "0", "0", QString::number(carprofen)}}));

    FormDriver(w).click("ExpBtn");  // cancelled
    EXPECT_EQ(ui().openedFiles.size(), 2);
}

// The list of the cards with a fixed price and the test of the suppliers' codes, byte for byte.
TEST_F(CardListsTest, TheFixedPriceListAndTheCodeTestAreWrittenByteForByte) {
    // Serves both lists: it has a fixed price and shares the code A1 with the next two cards.
    const int a = card({.name = "Amoxicilin",
                        .price = 80,
                        .vat = 21,
                        .markup = 25,
                        .salePrice = 100,
                        .supplierCode = "A1",
                        .fixedPrice = true});
    // These two are not in the fixed price list; in the code test they must follow Amoxicilin on
    // its line.
    card({.name = "Betadine", .supplierCode = "A1"});
    card({.name = "Canikur", .supplierCode = "A1"});
    card({.name = "Dexa", .supplierCode = "B2", .supplier = 12});
    // Without a VAT rate the price with VAT equals the sale price, 6,00. The missing supplier 99
    // leaves the supplier column blank, and its high id puts the card last in the code test.
    const int e = card({.name = "Enro",
                        .price = 5,
                        .salePrice = 6,
                        .supplierCode = "Z9",
                        .supplier = 99,
                        .fixedPrice = true});

    TfSklad& w = shown();
    w.contextMenu()->findChild<QAction*>("SeznamFixnichKaret")->trigger();
    ASSERT_EQ(ui().openedFiles.size(), 1);
    const QString crlf = "\r\n";
    // Justifying the id to 10 covers the separating blank and the nine columns of the number.
    // Amounts are expected with a decimal comma and two places.
    EXPECT_EQ(
        QString::fromUtf8(cdlFileBytes(ui().openedFiles.last())),
        "Veterina Brno" + crlf + crlf + "Seznam skladových karet s fixní cenou" + crlf + crlf +
            "položka                                      karta prodejDPH    prodej     nákup   rabat" +
            crlf +
            "----------------------------------------+---------+---------+---------+---------+-------+" +
            crlf + QString("Amoxicilin").leftJustified(40) + QString::number(a).rightJustified(10) +
            "    121,00    100,00     80,00   25,00" + crlf + QString("Enro").leftJustified(40) +
            QString::number(e).rightJustified(10) + "      6,00      6,00      5,00    0,00" + crlf +
            QString(91, '-') + ">" + crlf + "Celkem 2 karet." + crlf);
    EXPECT_EQ(ui().lastMessage(),
              "Seznam karet s fixní cenou byl uložen do souboru " + ShownTempPath(s.paths, "sestava.txt"));

    FormDriver(w).click("TestBtn");
    ASSERT_EQ(ui().openedFiles.size(), 2);
    // Rebuilds the fixed part of a line: 12, 12 and 40 columns, each followed by a blank. The
    // names of further cards come directly after it.
    const auto line = [](const QString& code, const QString& supplier, const QString& name) {
        return code.leftJustified(12) + ' ' + supplier.leftJustified(12) + ' ' + name.leftJustified(40) + ' ';
    };
    // The two line ends after the ruler are the end of the ruler itself and the empty line before
    // the first code.
    EXPECT_EQ(
        QString::fromUtf8(cdlFileBytes(ui().openedFiles.last())),
        "Test kódů dodavatele" + crlf + crlf +
            "kód          dodavatel    název                                    duplicitní názvy" + crlf +
            "------------+------------+----------------------------------------+----------------------- >" +
            crlf + crlf + line("A1", "Alfa Vet", "Amoxicilin") + "Betadine; Canikur; " + crlf +
            line("B2", "Bohemia Phar", "Dexa") + crlf + line("Z9", "", "Enro") + crlf);
    EXPECT_EQ(ui().lastMessage(),
              "Test skladu byl uložen do souboru " + ShownTempPath(s.paths, "sestava.txt"));

    // A store without fixed prices: the heading, the closing line and no card.
    ASSERT_TRUE(db().execute(Sql("UPDATE sklad SET FixniCena = 0")));
    const auto lines = FixedPriceCardLines(s, "sklad");
    ASSERT_TRUE(lines);
    // mid(6) skips the six heading lines, so just the border and the count remain.
    EXPECT_EQ(lines->mid(6), QStringList({QString(91, '-') + ">", "Celkem 0 karet."}));
}

}  // namespace
}  // namespace karmo
