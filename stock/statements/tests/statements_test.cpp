/*
 * Runs the stock statements from their menu commands and compares the files, messages and opened
 * documents with literal expectations. StatementsTest supplies the helpers that insert sales
 * lines, deliveries and classes; the stock-taking and sold-items fixtures extend it with their own
 * cards or lines. A test queues the answers to questions and dialogs first, runs the command, then
 * reads the result from the temp folder or from Sklady. Most of the data sits around March 2026,
 * with lines just outside the period that would change the sums if they were counted.
 */
#include <gtest/gtest.h>

#include <QComboBox>
#include <QDir>
#include <QFile>

#include "core/output/output_files.h"
#include "core/settings/ini_file.h"
#include "stock/statements/class_statement.h"
#include "stock/statements/closing_statement.h"
#include "stock/statements/sold_items.h"
#include "stock/statements/stock_taking.h"
#include "stock/tests/stock_test_support.h"
#include "testing/form_driver.h"

namespace karmo {
namespace {

using stocktest::AnswerPeriod;
using stocktest::SheetRows;

// The hour matters at the edges of a period: stamp(31, 3, 18) belongs to March, while stamp(1, 4,
// 0) is the first moment after it.
QDateTime stamp(int day, int month, int hour = 9) {
    return QDateTime(QDate(2026, month, day), QTime(hour, 0));
}

// A file that cannot be opened gives one marker line with its path, so the comparison fails
// readably. Splitting text that ends in CR LF leaves an empty last element, which is dropped;
// without that ending a real line would be dropped instead, which is why the ending is checked
// first.
QStringList statementFileLines(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {"<missing " + path + ">"};
    const QByteArray bytes = file.readAll();
    EXPECT_TRUE(bytes.endsWith("\r\n")) << path.toStdString();
    QStringList lines = QString::fromUtf8(bytes).split("\r\n");
    lines.removeLast();
    return lines;
}

// Has to be called before the command, because the dialog is modal and the command does not return
// until it closes.
void cancelStatementPeriod(testing::ScriptedInteraction& ui) {
    testing::AnswerNextModal(ui, [](testing::FormDriver& d) { d.press(Qt::Key_Escape); });
}

// As wide as the column rule of the item statements: 10 + 1 + 5 + 1 characters and six columns of
// 12 make 89.
const QString kDashes89(89, u'-');

// Common ground of the statement tests: a practice name, which heads each text statement, the
// registered commands, and helpers that write straight to the database.
class StatementsTest : public stocktest::StockTest {
  protected:
    void SetUp() override {
        StockTest::SetUp();
        s.CurrentUser.PracticeName = "Veterina Bílá Hora";
        commands.addRegistered();
    }

    // A drug or material line of a visit (`total` its line total) or a sales-slip line (`total`
    // its unit price).
    struct Line {
        // Picks the table to insert into and, with it, the column that receives `total`.
        const char* table;
        QDateTime at;
        QString name;
        double count = 1;
        double purchase = 0;
        double total = 0;
        // The rate in percent; the amounts with VAT are derived from it, so 45.00 at 21 becomes
        // 54.45.
        double vat = 21;
        // The closing statement counts one store only, whereas the item and class statements sum
        // lines of all stores.
        int store = 0;
        // 0 stands for a line without a class.
        int classId = 0;
    };
    // Table and column names cannot be bound as parameters, so they are put into the text and only
    // the values are bound. A slip's `total` goes to cena and is multiplied by the count later: 4
    // pieces at 3.125 make 12.50. For leky and pzt it goes to celkem and is taken as it is.
    void line(const Line& l) {
        const bool slip = QLatin1String(l.table) == QLatin1String("prodejky");
        ASSERT_TRUE(db().execute(
            Sql(QStringLiteral("INSERT INTO %1 (datum, nazev, pocet, nakup, %2, dph, sklad, idsklad, klasid) "
                               "VALUES (:datum, :nazev, :pocet, :nakup, :total, :dph, :sklad, 0, :klasid)")
                    .arg(QLatin1String(l.table), slip ? "cena" : "celkem"))
                .bind("datum", l.at)
                .bind("nazev", l.name)
                .bind("pocet", l.count)
                .bind("nakup", l.purchase)
                .bind("total", l.total)
                .bind("dph", l.vat)
                .bind("sklad", l.store)
                .bind("klasid", l.classId)));
    }
    // Both prices are per package: 2 packages at 100 and 121 are expected as 200,00 and 242,00.
    void delivery(const QDateTime& at, int store, double packages, double price, double priceVat) {
        ASSERT_TRUE(db().execute(Sql("INSERT INTO dodavky (datum, sklad, dodavka, cena, cenasdph, nazev) "
                                     "VALUES (:datum, :sklad, :dodavka, :cena, :cenasdph, 'x')")
                                     .bind("datum", at)
                                     .bind("sklad", store)
                                     .bind("dodavka", packages)
                                     .bind("cena", price)
                                     .bind("cenasdph", priceVat)));
    }
    // Gives 0 when the insert failed, the same value that marks a line without a class; the EXPECT
    // reports the failure.
    int stockClass(const QString& name) {
        const auto id = db().insertReturningId(
            Sql("INSERT INTO skladklas (trida) VALUES (:trida) RETURNING id").bind("trida", name));
        EXPECT_TRUE(id);
        return id ? int(*id) : 0;
    }
    QString temp(const QString& name) { return t.paths().tempFolder() + name; }
    // The path as messages print it, with the platform's separators; opened files are compared
    // with the plain form from temp().
    QString shown(const QString& name) { return QDir::toNativeSeparators(temp(name)); }

    CommandRegistry commands;
};

// ---- Closing statement ---------------------------------------------------------------------------

// Deliveries and the six sales lines of the store and the period, the margin of each line with
// purchases and their average over exactly those lines (the materials sold for nothing count at
// -100 %); other stores and days outside the period left out. Amounts in the locale's form.
TEST_F(StatementsTest, TheClosingStatementSumsTheStoresPeriod) {
    // Only this delivery counts. The next belongs to store 1, and the third falls at midnight
    // after the last day.
    delivery(stamp(5, 3), 0, 2, 100, 121);
    delivery(stamp(5, 3), 1, 7, 100, 121);
    delivery(stamp(1, 4, 0), 0, 1, 50, 60);
    // The evening of the last day is still inside the period. Purchases are 2 x 50 = 100 against a
    // line total of 125, a margin of 25,00 or 25 %.
    line({"leky", stamp(31, 3, 18), "Amoxicilin", 2, 50, 125});
    // A purchase price of 0 sends the line to the nákup=0 row, which has no percentage because
    // there is nothing to divide by.
    line({"leky", stamp(2, 3), "Vakcína", 1, 0, 40});
    // Left out by date, and the next line by store; either would add 250 to the purchases.
    line({"leky", stamp(1, 4, 0), "Amoxicilin", 5, 50, 300});
    line({"leky", stamp(2, 3), "Amoxicilin", 5, 50, 300, 21, 1});
    // 3 x 10 = 30 bought and sold for nothing: margin -30,00, or -100 %.
    line({"pzt", stamp(2, 3), "Obvaz", 3, 10, 0});
    // Falls one hour before the period begins.
    line({"prodejky", stamp(28, 2, 23), "Obojek", 9, 1, 9});
    line({"prodejky", stamp(3, 3), "Obojek", 4, 2.5, 3.125});

    AnswerPeriod(ui(), "01.03.2026", "31.03.2026");
    ASSERT_TRUE(commands.run("Uzaverka", c));
    // The last percentage is the plain average of the lines that have purchases: (25 - 100 + 25) /
    // 3 = -16,67. It is not the total margin over the total purchases, which would be 37,50 / 140
    // = 26,79 %.
    const QStringList expected{
        "Veterina Bílá Hora",
        "",
        "Ú Č E T N Í  U Z Á V Ě R K A  S K L A D U: sklad",
        "za období: 01.03.2026 - 31.03.2026",
        "",
        "Dodávky na sklad:",
        "typ položky          suma bez DPH  suma vč.DPH",
        "--------------------+------------+------------+",
        "načtené dodací listy       200,00       242,00",
        "",
        "Prodeje ze skladu:",
        "typ položky               suma nákup     suma prodej           marže  pr.marže  ",
        "--------------------+---------------+---------------+---------------+---------+",
        "léky nákup>0                  100,00          125,00           25,00   25,00%",
        "léky nákup=0                    0,00           40,00           40,00",
        " ",
        "PZT nákup>0                    30,00            0,00          -30,00 -100,00%",
        "PZT nákup=0                     0,00            0,00            0,00",
        " ",
        "prodejky nákup>0               10,00           12,50            2,50   25,00%",
        "prodejky nákup=0                0,00            0,00            0,00",
        QString(79, u'-'),
        "celkem                        140,00          177,50           37,50  -16,67%",
    };
    EXPECT_EQ(statementFileLines(temp("SklUzaverka.txt")), expected);
    EXPECT_EQ(ui().messageTexts(),
              QStringList{"Skladová uzávěrka byla uložena do souboru " + shown("SklUzaverka.txt")});
    EXPECT_EQ(ui().openedFiles, QStringList{temp("SklUzaverka.txt")});

    // A period without movements: zeros, the average margin 0; the decimal point of the locale.
    {
        // The default locale is shared by the whole process, so it is changed for this one call
        // and restored before the assertion, which could otherwise leave the test with the English
        // locale still set.
        QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
        const auto empty = ClosingStatementLines(s, "sklad", QDate(2025, 1, 1), QDate(2025, 1, 31));
        QLocale::setDefault(QLocale(QLocale::Czech, QLocale::CzechRepublic));
        ASSERT_TRUE(empty);
        // Index 8 is the row of the delivery sums, below its column heads and rule.
        EXPECT_EQ(empty->at(8), "načtené dodací listy         0.00         0.00");
        EXPECT_EQ(empty->last(), "celkem                          0.00            0.00            0.00    0.00%");
    }

    // A cancelled period writes nothing and leaves the earlier statement.
    cancelStatementPeriod(ui());
    // The command returns true for a cancelled period as well, so the unchanged file and the count
    // of opened files are what prove that nothing was written.
    ASSERT_TRUE(commands.run("Uzaverka", c));
    EXPECT_EQ(statementFileLines(temp("SklUzaverka.txt")), expected);
    // The list keeps growing through the test, so 1 is the file opened by the first run.
    EXPECT_EQ(ui().openedFiles.size(), 1);
}

// ---- Store items -----------------------------------------------------------------------------

// The store items make their store current; the choice is kept in Karmo.ini only where the
// workstation has one. F6 moves on to the next store.
TEST_F(StatementsTest, TheStoreItemsMakeTheirStoreCurrent) {
    ASSERT_TRUE(commands.run("Sklad2", c));
    EXPECT_EQ(s.CurrentStoreTable, "sklad2");
    ASSERT_TRUE(commands.run("SkladP", c));
    EXPECT_EQ(s.CurrentStoreTable, "skladp");
    // Two changes of store have not created the ini file.
    EXPECT_FALSE(QFile::exists(t.paths().iniFile()));

    {
        QFile file(t.paths().iniFile());
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        // A number other than the one expected next, so that the 3 read below must have been
        // written by the command.
        file.write("[settings]\r\nsklad=9\r\n");
    }
    ASSERT_TRUE(commands.run("Sklad3", c));
    EXPECT_EQ(s.CurrentStoreTable, "sklad3");
    // The default of -1 tells a missing key from a stored store number.
    EXPECT_EQ(IniFile(t.paths().iniFile()).readInteger("settings", "sklad", -1), 3);
    ASSERT_TRUE(commands.run("ZmenaSkladu", c));
    // The store after sklad3 is skladp, which is kept in the ini file as number 9.
    EXPECT_EQ(s.CurrentStoreTable, "skladp");
    EXPECT_EQ(IniFile(t.paths().iniFile()).readInteger("settings", "sklad", -1), 9);
    // Four commands ran, but only the switch to the next store announces itself; choosing a store
    // by its own item is silent.
    EXPECT_EQ(ui().messageTexts(), QStringList{"Aktuální sklad:   P"});
}

// ---- Stock-taking ----------------------------------------------------------------------------

class StockTakingTest : public StatementsTest {
  protected:
    // Three cards, one for each case: complete, of an unregistered supplier, and without stock.
    void SetUp() override {
        StatementsTest::SetUp();
        // This store has number 9, hence the S9_ at the start of the file names.
        s.CurrentStoreTable = "skladp";
        // Contributes 10 x 2.50 = 25.00 at purchase and 10 x 3.00 = 30.00 at sale prices, both
        // under the 21 % rate.
        card({.name = "Amoxicilin",
              .expiry = QDate(2027, 5, 1),
              .stock = 10,
              .price = 2.5,
              .vat = 21,
              .markup = 20,
              .salePrice = 3,
              .minStock = 2,
              .supplierCode = "A1",
              .batch = "B7"});
        // Contributes 4 x 10 = 40.00 and 4 x 12 = 48.00 under the 12 % rate, which brings the
        // totals to 65.00 and 78.00.
        const int unregistered = card({.name = "Betadine", .stock = 4, .price = 10, .vat = 12, .salePrice = 12});
        // No supplier has this id. The card must still be listed, with its supplier left blank,
        // rather than be lost in the lookup of the name.
        EXPECT_TRUE(db().execute(Sql("UPDATE skladp SET dodavatel = 99 WHERE id = :id").bind("id", unregistered)));
        // With no stock it is absent from the text list but present in the spreadsheet.
        card({.name = "Cévka", .stock = 0, .price = 5, .vat = 21, .salePrice = 6});
    }
    QString sklady(const QString& name) { return t.paths().file("Sklady/" + name); }
};

// The shop's three files of the day: the closing statement's copy, the list of the cards with
// stock (a card of an unregistered supplier too) with the totals of all cards and, for a VAT
// payer, by rate, and the spreadsheet of all cards; then the folder is offered.
TEST_F(StockTakingTest, TheStockTakingWritesItsThreeFiles) {
    // Used in order: the first answer starts the stock-taking, the second agrees to show the
    // folder.
    ui().answers = {Answer::Yes, Answer::Yes};
    AnswerPeriod(ui(), "01.03.2026", "31.03.2026");
    ASSERT_TRUE(commands.run("Inventura", c));

    // The file in the temp folder is the original and the one in Sklady its copy, so their lines
    // must be equal.
    EXPECT_EQ(statementFileLines(sklady("S9_20260315u.txt")), statementFileLines(temp("SklUzaverka.txt")));
    EXPECT_EQ(statementFileLines(sklady("S9_20260315u.txt")).at(2), "Ú Č E T N Í  U Z Á V Ě R K A  S K L A D U: skladp");
    // The day in the heading and file names is that of the stock-taking, 15 March, not the end of
    // the asked period. Figures have a decimal point here, while the closing statement follows the
    // locale. The rates are in ascending order and their rows add up to the totals above them: 40
    // + 25 = 65 and 48 + 30 = 78.
    EXPECT_EQ(
        statementFileLines(sklady("S9_20260315.txt")),
        (QStringList{
            "Veterina Bílá Hora",
            "",
            "Export skladových karet k 15.03.2026 skladu: skladp",
            "",
            "název                                    dodavatel            kód dod.     šarže                "
            "expirace    stav j.    nákup   prodej   DPH rabat% jedn./bal.",
            "----------------------------------------+--------------------+------------+--------------------+-"
            "---------+--------+--------+--------+-----+------+------|",
            "Amoxicilin                               Alfa Vet             A1           B7                   "
            "01.05.2027    10.00     2.50     3.00 21.00  20.00      1",
            "Betadine                                                                                        "
            "               4.00    10.00    12.00 12.00   0.00      1",
            "",
            "Celkem v nákupních cenách:        65.00",
            "Celkem v prodejních cenách:       78.00",
            "",
            "Sazba DPH   Celkem v nákupních cenách   Celkem v prodejních cenách",
            "----------+---------------------------+---------------------------|",
            "    12.00                  40.00                  48.00",
            "    21.00                  25.00                  30.00",
            "",
            "Veškeré položky jsou bez DPH.",
        }));
    // Numbers arrive without padding zeros, and the expiry reads 1.5.2027 where the text list has
    // 01.05.2027.
    EXPECT_EQ(SheetRows(sklady("S9_20260315.xlsx")),
              (QList<QStringList>{
                  {"Seznam skladových karet k 15.03.2026"},
                  {"Název", "Dodavatel", "Kód dodavatele", "Šarže", "Expirace", "Stav", "Nákupní cena",
                   "Sazba DPH", "Rabat %", "Prodejní cena", "Min. stav", "Jedn./balení"},
                  {"Amoxicilin", "Alfa Vet", "A1", "B7", "1.5.2027", "10", "2.5", "21", "20", "3", "2", "1"},
                  {"Betadine", "", "", "", "", "4", "10", "12", "0", "12", "0", "1"},
                  {"Cévka", "Alfa Vet", "", "", "", "0", "5", "21", "0", "6", "0", "1"},
              }));
    // Checked with ASSERT because the lines below index into the list.
    ASSERT_EQ(ui().questions.size(), 2);
    EXPECT_TRUE(ui().questions[0].endsWith("Přejete si pokračovat?"));
    EXPECT_EQ(ui().questions[1], "Inventarizační sestavy byly uloženy do adresáře " +
                                     QDir::toNativeSeparators(t.paths().file("Sklady/")) +
                                     "\nInventarizační soubory spolu se souborem archivace pečlivě uschovejte!\n\n"
                                     "Přejete si je nyní prohlížet?");
    // The folder is opened without the trailing separator that the question shows.
    EXPECT_EQ(ui().openedFiles, QStringList{t.paths().file("Sklady")});
    EXPECT_TRUE(ui().messages.isEmpty()) << ui().messageTexts().join('\n').toStdString();

    // A practice that is no VAT payer gets no breakdown by rate.
    s.CurrentUser.PracticeVatPayer = false;
    // Called directly, so no question is asked and no file is written. The list now ends with the
    // sale total: the table of rates and the note about VAT below it are both gone.
    const auto lines = StockTakingListLines(s, "skladp", QDate(2026, 3, 15));
    ASSERT_TRUE(lines);
    EXPECT_EQ(lines->last(), "Celkem v prodejních cenách:       78.00");
}

// A list that cannot be written ends the stock-taking before the spreadsheet takes its name: the
// closing statement's copy stays, no spreadsheet (nor its unfinished file) is left and the folder
// is not offered.
TEST_F(StockTakingTest, AListThatCannotBeWrittenLeavesNoSpreadsheet) {
    // A file cannot be opened for writing under the name of an existing folder, which makes
    // exactly this step fail.
    ASSERT_TRUE(QDir().mkpath(sklady("S9_20260315.txt")));  // a folder where the list would go
    // The second answer stays unused, since the offer to show the folder is never reached.
    ui().answers = {Answer::Yes, Answer::Yes};
    AnswerPeriod(ui(), "01.03.2026", "31.03.2026");
    ASSERT_TRUE(commands.run("Inventura", c));
    EXPECT_TRUE(QFile::exists(sklady("S9_20260315u.txt")));
    // The filter for files skips the folder standing in for the list, so the closing statement's
    // copy is all that may be found.
    EXPECT_EQ(QDir(t.paths().file("Sklady")).entryList(QDir::Files), QStringList{"S9_20260315u.txt"});
    ASSERT_EQ(ui().messages.size(), 1);
    EXPECT_TRUE(ui().messageTexts().first().startsWith("Chyba při zápisu souboru "))
        << ui().messageTexts().first().toStdString();
    // Only the opening question was asked.
    EXPECT_EQ(ui().questions.size(), 1);
    EXPECT_TRUE(ui().openedFiles.isEmpty());
}

// Nothing is archived without a confirmed period, nor when the stock-taking is not wanted.
TEST_F(StockTakingTest, ACancelledStockTakingWritesNothing) {
    // No period is scripted here: declining the first question must end the command before the
    // dialog.
    ui().answers = {Answer::No};
    ASSERT_TRUE(commands.run("Inventura", c));
    // This time the question is accepted and the period dialog is closed with Escape.
    ui().answers = {Answer::Yes};
    cancelStatementPeriod(ui());
    ASSERT_TRUE(commands.run("Inventura", c));
    // QDir gives an empty list for a folder that does not exist too, so the check holds whether or
    // not Sklady was created.
    EXPECT_TRUE(QDir(t.paths().file("Sklady")).entryList(QDir::Files).isEmpty());
    EXPECT_FALSE(QFile::exists(temp("SklUzaverka.txt")));
    EXPECT_TRUE(ui().openedFiles.isEmpty());
    EXPECT_TRUE(ui().messages.isEmpty());
}

// ---- Sold items ------------------------------------------------------------------------------

class SoldItemsTest : public StatementsTest {
  protected:
    // Lines of three items, chosen so that letter case, other stores, the period's last evening
    // and half quantities each affect the expected sums.
    void SetUp() override {
        StatementsTest::SetUp();
        line({"leky", stamp(2, 3), "Amoxicilin", 2, 10, 30});
        // From store 1 and late on the last day, yet counted: the drugs of Amoxicilin become 2 + 1
        // = 3 pieces, 30.00 bought and 45.00 sold.
        line({"leky", stamp(31, 3, 22), "Amoxicilin", 1, 10, 15, 21, 1});
        // Written in capitals and from store 9, but summed under Amoxicilin. The price is per
        // piece, so the sale is 2 x 14 = 28.00.
        line({"prodejky", stamp(4, 3), "AMOXICILIN", 2, 10, 14, 21, 9});
        // The quantity 2.5 is shown as 2, the even neighbour, while the purchase uses the exact
        // value: 2.5 x 4 = 10.00.
        line({"pzt", stamp(5, 3), "Obvaz", 2.5, 4, 15});
        // The quantity 0.5 is shown as 0, and the 12 % rate turns 20.00 into 22.40.
        line({"leky", stamp(6, 3), "Betadine", 0.5, 0, 20, 12});
        // Just after the period; its 100 pieces would stand out in any sum.
        line({"leky", stamp(1, 4, 0), "Amoxicilin", 100, 10, 1500});
    }
    // Compared as the start of the full statement and also used for its length, to cut the head
    // off a file that was read.
    const QStringList head{
        "Veterina Bílá Hora",
        "",
        "V Ý K A Z   L É K Ů",
        "za období: 01.03.2026 - 31.03.2026",
        "",
        "název      pocet  suma nákup suma prodej       marže   nákup+DPH  prodej+DPH   marže+DPH",
        "----------+-----+-----------+-----------+-----------+-----------+-----------+-----------+",
    };
    // The figures of a source without lines, after the label "  pzt".
    const QString zeros = QString(10, u' ') + "0" + QString("        0.00").repeated(6);
};

// Every name of the period once, whatever its letter case, with its drug, material and sales-slip
// sums; quantities as whole numbers, halves to the even one; the progress in the status panel.
TEST_F(SoldItemsTest, TheTextStatementSumsEachItemOverItsThreeSources) {
    AnswerPeriod(ui(), "01.03.2026", "31.03.2026");
    ASSERT_TRUE(commands.run("miProdaneLekyTXT", c));
    // Label and quantity together fill 16 characters, so `zeros` is shortened for labels longer
    // than "  pzt": by 1 for "  léky" and by 5 for "  prodejky". The item's total adds its
    // sources, for Amoxicilin 3 + 2 = 5 pieces and 36.30 + 24.20 = 60.50 bought with VAT.
    EXPECT_EQ(statementFileLines(temp("sestava.txt")),
              (head + QStringList{
                         "Amoxicilin",
                         "  léky         3       30.00       45.00       15.00       36.30       54.45       18.15",
                         "  pzt" + zeros,
                         "  prodejky     2       20.00       28.00        8.00       24.20       33.88        9.68",
                         kDashes89,
                         "celkem         5       50.00       73.00       23.00       60.50       88.33       27.83",
                         "Betadine",
                         "  léky         0        0.00       20.00       20.00        0.00       22.40       22.40",
                         "  pzt" + zeros,
                         "  prodejky" + zeros.mid(5),
                         kDashes89,
                         "celkem         0        0.00       20.00       20.00        0.00       22.40       22.40",
                         "Obvaz",
                         "  léky" + zeros.mid(1),
                         "  pzt          2       10.00       15.00        5.00       12.10       18.15        6.05",
                         "  prodejky" + zeros.mid(5),
                         kDashes89,
                         "celkem         2       10.00       15.00        5.00       12.10       18.15        6.05",
                     }));
    // The empty text at the end clears the panel, so no finished percentage is left standing.
    EXPECT_EQ(main.callsOf("showStatusText"),
              (QStringList{"hotovo: 0%", "hotovo: 0%", "hotovo: 50%", "hotovo: 100%", ""}));
    EXPECT_EQ(ui().messageTexts(),
              QStringList{"Skladová uzávěrka byla uložena do souboru " + shown("sestava.txt")});
    EXPECT_EQ(ui().openedFiles, QStringList{temp("sestava.txt")});
}

// The same lines as in the text statement, with the item's name repeated on each row and rows kept
// for sources without sales. Quantities are rounded here as well, 2.5 to 2, while amounts keep
// their decimals, such as 54.45.
TEST_F(SoldItemsTest, TheSpreadsheetGivesFourRowsPerItem) {
    AnswerPeriod(ui(), "01.03.2026", "31.03.2026");
    ASSERT_TRUE(commands.run("miProdaneLekyXLS", c));
    // The seven figures that follow the item and its category.
    const QStringList none{"0", "0", "0", "0", "0", "0", "0"};
    EXPECT_EQ(SheetRows(temp("sestava.xlsx")),
              (QList<QStringList>{
                  {"Výkaz léků za období 01.03.2026 - 31.03.2026"},
                  {},
                  {"položka", "kategorie", "počet", "suma nákup", "suma prodej", "marže", "nákup+DPH", "prodej+DPH",
                   "marže+DPH"},
                  {"Amoxicilin", "léky", "3", "30", "45", "15", "36.3", "54.45", "18.15"},
                  QStringList{"Amoxicilin", "pzt"} + none,
                  {"Amoxicilin", "prodejky", "2", "20", "28", "8", "24.2", "33.88", "9.68"},
                  {"Amoxicilin", "celkem", "5", "50", "73", "23", "60.5", "88.33", "27.83"},
                  {"Betadine", "léky", "0", "0", "20", "20", "0", "22.4", "22.4"},
                  QStringList{"Betadine", "pzt"} + none,
                  QStringList{"Betadine", "prodejky"} + none,
                  {"Betadine", "celkem", "0", "0", "20", "20", "0", "22.4", "22.4"},
                  QStringList{"Obvaz", "léky"} + none,
                  {"Obvaz", "pzt", "2", "10", "15", "5", "12.1", "18.15", "6.05"},
                  QStringList{"Obvaz", "prodejky"} + none,
                  {"Obvaz", "celkem", "2", "10", "15", "5", "12.1", "18.15", "6.05"},
              }));
    EXPECT_EQ(ui().messageTexts(), QStringList{ReportSavedMessage(t.paths(), "sestava.xlsx")});
}

// "Prodaný lék": a typed beginning of names sums every item it begins, in any letter case; "*"
// sums all (the drug quantities 3.5 giving 4, halves to the even number); the names of the period
// are offered.
TEST_F(SoldItemsTest, OneItemIsPickedOrABeginningTyped) {
    QStringList offered;
    // Runs the command once and returns the statement without its head. Two dialogs are answered
    // in the order they open, first the period and then the item, so both answers are queued
    // before the command. A null `typed` keeps the item the box already offers.
    auto answer = [&](const QString& typed) {
        AnswerPeriod(ui(), "01.03.2026", "31.03.2026");
        // `typed` is captured by value and `offered` by reference, so the names read inside the
        // dialog reach the test.
        testing::AnswerNextModal(ui(), [&offered, typed](testing::FormDriver& d) {
            auto* box = d.child<QComboBox>("ComboBox1");
            // Emptied on each run, or the names of several runs would pile up.
            offered.clear();
            for (int i = 0; i < box->count(); ++i)
                offered << box->itemText(i);
            // Tests for null, not for empty: a null string leaves the box untouched.
            if (!typed.isNull())
                box->setEditText(typed);
            d.click("Button1");
        });
        EXPECT_TRUE(commands.run("ProdanyLek", c));
        return statementFileLines(temp("sestava.txt")).mid(head.size());
    };
    // With nothing typed the statement covers the first name offered, Amoxicilin, including the
    // slip in capitals.
    EXPECT_EQ(answer(QString()),
              (QStringList{"Amoxicilin",
                           "  léky         3       30.00       45.00       15.00       36.30       54.45       18.15",
                           "  pzt" + zeros,
                           "  prodejky     2       20.00       28.00        8.00       24.20       33.88        9.68",
                           kDashes89,
                           "celkem         5       50.00       73.00       23.00       60.50       88.33       27.83"}));
    // Each name appears once and in alphabetical order, with AMOXICILIN merged into the other
    // spelling.
    EXPECT_EQ(offered, (QStringList{"Amoxicilin", "Betadine", "Obvaz"}));
    // The heading shows the typed beginning with % after it. Amoxicilin is the only name it fits,
    // so the totals equal those of the picked item.
    EXPECT_EQ(answer("amo").first(), "amo%");
    // Reads the file of the run just made, because only the first line was taken from what that
    // run returned.
    EXPECT_EQ(statementFileLines(temp("sestava.txt")).last(),
              "celkem         5       50.00       73.00       23.00       60.50       88.33       27.83");
    // The star becomes a bare %, which matches every name. The drugs sell for 45 + 20 = 65.00, and
    // with VAT for 54.45 + 22.40 = 76.85, as each line keeps its own rate.
    EXPECT_EQ(answer("*"),
              (QStringList{"%",
                           "  léky         4       30.00       65.00       35.00       36.30       76.85       40.55",
                           "  pzt          2       10.00       15.00        5.00       12.10       18.15        6.05",
                           "  prodejky     2       20.00       28.00        8.00       24.20       33.88        9.68",
                           kDashes89,
                           "celkem         8       60.00      108.00       48.00       72.60      128.88       56.28"}));
}

// ---- Class statement -------------------------------------------------------------------------

// Each class by name with the lines of its cards; an unused class with zeros; lines of no class or
// of a class no longer registered in none; the gauge after each class, then hidden.
TEST_F(StatementsTest, TheClassStatementSumsTheLinesOfEachClass) {
    // The id is kept for the lines below; the second class needs none because no line belongs to
    // it.
    const int antibiotics = stockClass("Antibiotika");
    stockClass("Dezinfekce");
    line({"leky", stamp(2, 3), "Amoxicilin", 2, 10, 30, 21, 0, antibiotics});
    // Recorded in another store, but counted in the class all the same.
    line({"prodejky", stamp(3, 3), "Amoxicilin", 1, 10, 14, 21, 9, antibiotics});
    // Class 0 here and the unregistered 999 on the next line: neither may show up under a class,
    // so the pzt row of Antibiotika stays at zero.
    line({"pzt", stamp(3, 3), "Obvaz", 1, 10, 14, 21, 0, 0});
    line({"pzt", stamp(3, 3), "Obvaz", 1, 10, 14, 21, 0, 999});
    // The right class, but the first moment after the period.
    line({"leky", stamp(1, 4, 0), "Amoxicilin", 2, 10, 30, 21, 0, antibiotics});

    AnswerPeriod(ui(), "01.03.2026", "31.03.2026");
    ASSERT_TRUE(commands.run("VykazSkupinySkl", c));
    const QStringList head{
        "Veterina Bílá Hora",
        "",
        "Výkaz skupin skladových položek za období: 01.03.2026 - 31.03.2026",
        "",
        "název      pocet  suma nákup suma prodej       marže   nákup+DPH  prodej+DPH   marže+DPH",
        "----------+-----+-----------+-----------+-----------+-----------+-----------+-----------+",
    };
    // Explanatory lines that end the statement, whether or not it lists a class.
    const QStringList closing{
        "Jedná se o statistiku vykázané spotřeby dle nastavených skupin na skladových kartách.",
        "Tj. v rámci zaúčtování do všech návštěv (s dokladem i bez dokladu) a všech prodejek."};
    // The figures of a source without lines, after the label "  pzt".
    const QString zeros = QString(10, u' ') + "0" + QString("        0.00").repeated(6);
    // Antibiotika adds 2 + 1 = 3 pieces, 20 + 10 = 30.00 bought and 30 + 14 = 44.00 sold, which
    // with 21 % VAT is 53.24. An empty line follows each class, the last one too.
    EXPECT_EQ(statementFileLines(temp("sestava.txt")),
              (head + QStringList{"Antibiotika",
                                 "  léky         2       20.00       30.00       10.00       24.20       36.30       12.10",
                                 "  pzt" + zeros,
                                 "  prodejky     1       10.00       14.00        4.00       12.10       16.94        4.84",
                                 kDashes89,
                                 "celkem         3       30.00       44.00       14.00       36.30       53.24       16.94",
                                 "",
                                 "Dezinfekce",
                                 "  léky" + zeros.mid(1),
                                 "  pzt" + zeros,
                                 "  prodejky" + zeros.mid(5),
                                 kDashes89,
                                 "celkem" + zeros.mid(1),
                                 ""} +
                   closing));
    // Two classes make steps of 50, starting from 0; the final -1 hides the gauge.
    EXPECT_EQ(main.callsOf("showGauge"), (QStringList{"0", "50", "100", "-1"}));
    EXPECT_EQ(ui().messageTexts(),
              QStringList{"Výkaz skupin skladových položek byl uložen do souboru " + shown("sestava.txt")});
    EXPECT_EQ(ui().openedFiles, QStringList{temp("sestava.txt")});

    // Without any class: the head and the closing lines.
    ASSERT_TRUE(db().execute(Sql("DELETE FROM skladklas")));
    const auto empty = ClassStatementLines(s, QDate(2026, 3, 1), QDate(2026, 3, 31));
    ASSERT_TRUE(empty);
    EXPECT_EQ(*empty, head + closing);
}

}  // namespace
}  // namespace karmo
