/*
 * Drives the write-off functions and the list form against the test database, comparing results
 * with stored rows, exported bytes and the texts shown to the user. Rows are mostly inserted
 * straight into `odpisy`, so a test controls time, store, price and reason without a card having
 * to change; the first test also takes a real write-off from a card to follow it there and back.
 * Answers for dialogs are queued before the call that opens them. One test reads statement plans
 * instead of data, tying the list's sort orders to the indexes by name.
 */
#include <gtest/gtest.h>

#include <QDir>
#include <QHeaderView>
#include <QLabel>
#include <QTableView>

#include "core/db/statement_plan.h"
#include "core/plugin/commands.h"
#include "stock/tests/stock_test_support.h"
#include "stock/writeoffs/writeoffs.h"
#include "stock/writeoffs/writeoffs_list.h"
#include "testing/form_driver.h"
#include "testing/test_files.h"

namespace karmo {
namespace {

using stocktest::AnswerPeriod;
using stocktest::Movement;
using stocktest::SheetRows;
using stocktest::StockTest;
using testing::AnswerNextModal;
using testing::FormDriver;
using testing::PressKey;
using testing::TypeKeys;

// A write-off as the card editor stores it.
struct NewWriteOff {
    // Has no default, so a test has to choose the time that places the row inside or outside a
    // period.
    QDateTime at;
    QString name;
    double price = 0;
    double salePrice = 0;
    // A percentage: 21 turns a price of 10 into 12,10 in the take-off report.
    double vat = 21;
    double count = 1;
    // Goes to `stav`, which the spreadsheet shows as "ze stavu"; it is stored as given and not
    // compared with the card's real level.
    double level = 0;
    // Does not begin with "odběr", so a row with this default stays out of the take-off report.
    QString reason = "expirace";
    // Stands for no expiry: the spreadsheet export leaves the cell empty for this day.
    QDate expiry = QDate(1900, 1, 1);
    int supplier = 11;
    // The number that selects the store's table: the tests expect 0 to show as "sklad", 2 as
    // "sklad2" and 9 as "skladp".
    int store = 0;
    int card = 0;
    QString by = "Novák";
};

// Adds direct access to `odpisy` on top of the stock fixture, whose session, database and recorded
// user interface the tests share.
class WriteOffsTest : public StockTest {
  protected:
    // Inserts the row alone: no card's level falls and no journal row is written. A test that
    // returns such a write-off therefore sees the level rise above what the card started with, as
    // from 1 to 2 in the list test.
    int writeOff(const NewWriteOff& w) {
        const auto id = db().insertReturningId(Sql("INSERT INTO odpisy (datum, nazev, cena, prodej, dph, "
                                                   "odpis, stav, duvod, exp, dodavatel, sklad,"
                                                   " skladid, odepsal) VALUES (:datum, :nazev, :cena, "
                                                   ":prodej, :dph, :odpis, :stav, :duvod, :exp,"
                                                   " :dodavatel, :sklad, :skladid, :odepsal) RETURNING id")
                                                   .bind("datum", w.at)
                                                   .bind("nazev", w.name)
                                                   .bind("cena", w.price)
                                                   .bind("prodej", w.salePrice)
                                                   .bind("dph", w.vat)
                                                   .bind("odpis", w.count)
                                                   .bind("stav", w.level)
                                                   .bind("duvod", w.reason)
                                                   .bind("exp", w.expiry)
                                                   .bind("dodavatel", w.supplier)
                                                   .bind("sklad", w.store)
                                                   .bind("skladid", w.card)
                                                   .bind("odepsal", w.by));
        // An EXPECT, because an ASSERT cannot be used in a function that returns a value. On a
        // failed insert the test is marked failed and goes on with id 0.
        EXPECT_TRUE(id);
        return id ? int(*id) : 0;
    }
    int writeOffCount() { return value("SELECT COUNT(*) FROM odpisy").toInt(); }
};

// A time in March 2026, the month the export tests ask for. The hour is not midnight by default,
// so a row lies inside its day rather than on the border of a period.
QDateTime writtenOffOn(int day, int hour = 9) {
    return QDateTime(QDate(2026, 3, day), QTime(hour, 0));
}

// A write-off goes back onto its card once: the level rises by it, its row goes, the journal
// says so with the level the card had. Again, or with its card gone, nothing changes.
TEST_F(WriteOffsTest, AWriteOffIsReturnedOnceOntoItsCard) {
    // Store 2 instead of the default 0, so that the return has to find the table through the store
    // number kept in the write-off.
    s.CurrentStoreTable = "sklad2";
    const int id = card({.name = "Amoxicilin", .stock = 6.5, .price = 10, .salePrice = 12});
    const auto fields = LoadStockCard(s, "sklad2", id);
    ASSERT_TRUE(fields);
    // Takes 2.5 from 6.5 and leaves 4, the level from which the return starts.
    ASSERT_TRUE(WriteOffStockCard(s, "sklad2", id, *fields, 2.5, "rozbité"));
    const int writeOffId = value("SELECT id FROM odpisy").toInt();
    ASSERT_DOUBLE_EQ(cardValue(id, "stav", "sklad2").toDouble(), 4);

    EXPECT_EQ(WriteOffCardExists(s, 2, id), true);
    EXPECT_EQ(ReturnWriteOff(s, writeOffId), WriteOffReturn::Returned);
    EXPECT_DOUBLE_EQ(cardValue(id, "stav", "sklad2").toDouble(), 6.5);
    EXPECT_EQ(writeOffCount(), 0);
    // The third value is the level before the movement and the fourth the signed change: 6.5 - 2.5
    // gives 4, and 4 + 2.5 gives 6.5 again.
    EXPECT_EQ(movements(id, 2), (QList<Movement>{{14, "Amoxicilin", 6.5, -2.5, "odpis"},
                                                 {15, "Amoxicilin", 4, 2.5, "vrácení odpisu"}}));

    // The row was deleted by the first return, so the delete finds nothing and the unit of work
    // ends before any posting. The level and the two journal rows must stay as they were.
    EXPECT_EQ(ReturnWriteOff(s, writeOffId), WriteOffReturn::AlreadyReturned);
    EXPECT_DOUBLE_EQ(cardValue(id, "stav", "sklad2").toDouble(), 6.5);
    EXPECT_EQ(movements(id, 2).size(), 2);

    // The card is gone: the write-off stays, no card of its name takes it.
    const int gone = card({.name = "Betadine", .stock = 1});
    // A second card of the same name, because the posting is given the name as well as the card
    // id; the return must refuse it as a substitute.
    card({.name = "Betadine", .stock = 1});
    // Inserted directly with the id of the card about to be deleted, which leaves a write-off
    // pointing at nothing.
    const int orphan =
        writeOff({.at = writtenOffOn(2), .name = "Betadine", .count = 1, .store = 2, .card = gone});
    ASSERT_TRUE(DeleteStockCard(s, "sklad2", gone));
    EXPECT_EQ(WriteOffCardExists(s, 2, gone), false);
    EXPECT_EQ(ReturnWriteOff(s, orphan), WriteOffReturn::CardGone);
    // The return deletes the row before it finds out that the card is gone, so a count of 1 shows
    // that the delete was rolled back.
    EXPECT_EQ(writeOffCount(), 1);
    // The remaining card keeps its own 1; the sum would be 2 had it received the write-off.
    EXPECT_EQ(value("SELECT SUM(stav) FROM sklad2 WHERE nazev = 'Betadine'").toDouble(), 1);
    // Neither AlreadyReturned nor CardGone shows a message by itself; telling the user is left to
    // the caller.
    EXPECT_TRUE(ui().messages.isEmpty()) << ui().lastMessage().toStdString();
}

// The text export by item with the item totals, the take-offs of employees by reason priced with
// VAT, and the spreadsheet export, each of the period only.
TEST_F(WriteOffsTest, TheExportsListThePeriodsWriteOffs) {
    s.CurrentUser.PracticeName = "Veterina Brno";
    // Entered before the row of 1 March with the same name, so the expected order comes from the
    // query and not from the order of insertion.
    writeOff({.at = writtenOffOn(3),
              .name = "Amoxicilin",
              .price = 10,
              .salePrice = 12,
              .count = 2,
              .level = 5,
              .reason = "expirace",
              .expiry = QDate(2026, 2, 28),
              .card = 7});
    // No expiry is given, which puts an empty "expirace" cell next to the filled one of the other
    // Amoxicilin row.
    writeOff({.at = writtenOffOn(1),
              .name = "Amoxicilin",
              .price = 10,
              .salePrice = 12,
              .count = 0.5,
              .level = 7,
              .reason = "odběr Novák",
              .card = 7});
    // Covers two odd values: supplier -1, printed as "-00000001" because the eight digits do not
    // count the sign, and store 9, whose table name fills all six characters of its column.
    writeOff({.at = writtenOffOn(2),
              .name = "Betadine",
              .price = 10,
              .salePrice = 15,
              .count = 3,
              .level = 4,
              .reason = "odběr Dvořák",
              .supplier = -1,
              .store = 9,
              .card = 3,
              .by = "Dvořák"});
    // A different VAT rate, to show that the take-off price uses the rate of the row: 4 at 15 % is
    // 4,60, where 21 % would give 4,84.
    writeOff({.at = writtenOffOn(4),
              .name = "Obvaz",
              .price = 4,
              .vat = 15,
              .count = 1,
              .reason = "odběr Novák",
              .card = 8});
    // Midnight after 31 March is the first moment outside the period. If the upper bound were
    // inclusive, the Obvaz count would be 10,000 instead of 1,000.
    writeOff({.at = QDateTime(QDate(2026, 4, 1), QTime(0, 0)), .name = "Obvaz", .count = 9, .card = 8});

    const QString path = t.paths().tempFolder() + "sestava.txt";
    ASSERT_TRUE(ExportWriteOffsText(s, QDate(2026, 3, 1), QDate(2026, 3, 31)));
    // Prices here are without VAT. Amoxicilin is 0,5 × 10 + 2 × 10 = 25, Betadine 3 × 10 = 30,
    // Obvaz 1 × 4 = 4, together 59. The bytes are compared, so UTF-8, CRLF line ends and trailing
    // spaces count too.
    EXPECT_EQ(
        testing::ReadAll(path),
        QString(
            "Veterina Brno\r\n\r\nSeznam odpisů za období: 01.03.2026 - 31.03.2026\r\n\r\n"
            "název                                       odpis    nákup dodavatel   datum    sklad  důvod\r\n"
            "----------------------------------------+--------+--------+---------+----------+------+---------"
            "-->\r\n"
            "Amoxicilin                                  0,500    10,00 00000011  01.03.2026 sklad  odběr "
            "Novák \r\n"
            "Amoxicilin                                  2,000    10,00 00000011  03.03.2026 sklad  expirace "
            "\r\n"
            "položka celkem:     2,500  za     25,00Kč\r\n\r\n"
            "Betadine                                    3,000    10,00 -00000001  02.03.2026 skladp odběr "
            "Dvořák \r\n"
            "položka celkem:     3,000  za     30,00Kč\r\n\r\n"
            "Obvaz                                       1,000     4,00 00000011  04.03.2026 sklad  odběr "
            "Novák \r\n"
            "položka celkem:     1,000  za      4,00Kč\r\n\r\n"
            "\r\ncelkem odepsáno za:      59,00Kč\r\n")
            .toUtf8());
    EXPECT_EQ(ui().messageTexts(),
              QStringList{"Sestava byla uložena do souboru " + QDir::toNativeSeparators(path)});

    // Written to the same path as the report above, so the file has to be read again after each
    // export.
    ASSERT_TRUE(ExportTakeOffs(s, QDate(2026, 3, 1), QDate(2026, 3, 31)));
    const QString head =
        "datum      položka                                     počet     cena    celkem\r\n"
        "----------+----------------------------------------+--------+--------+---------\r\n";
    const QString rule =
        "----------+----------------------------------------+--------+--------+---------\r\n";
    // The "expirace" row is missing, as its reason is no take-off. Prices carry VAT: 10 × 1,21 =
    // 12,10, so 3 pieces make 36,30 and half a piece 6,05; with the 4,60 of Obvaz the second group
    // comes to 10,65.
    EXPECT_EQ(
        testing::ReadAll(path),
        QString("Seznam odběrů zaměstnanců za období: 01.03.2026 - 31.03.2026\r\n\r\n"
                "odběr Dvořák\r\n" +
                head + "02.03.2026 Betadine                                    3,000    12,10     36,30\r\n" +
                rule + "celkem:" + QString(63, ' ') +
                "    36,30Kč\r\n\r\n"
                "odběr Novák\r\n" +
                head +
                "01.03.2026 Amoxicilin                                  0,500    12,10      6,05\r\n"
                "04.03.2026 Obvaz                                       1,000     4,60      4,60\r\n" +
                rule + "celkem:" + QString(63, ' ') + "    10,65Kč\r\n\r\n")
            .toUtf8());
    // None in the period: the frame of one group without a name.
    ASSERT_TRUE(ExportTakeOffs(s, QDate(2026, 2, 1), QDate(2026, 2, 28)));
    // The line before the column titles is the empty reason; no closing rule and no total follow
    // it.
    EXPECT_EQ(
        testing::ReadAll(path),
        QString("Seznam odběrů zaměstnanců za období: 01.02.2026 - 28.02.2026\r\n\r\n\r\n" + head).toUtf8());

    ASSERT_TRUE(ExportWriteOffsSpreadsheet(s, QDate(2026, 3, 1), QDate(2026, 3, 31)));
    // Ordered by time, not by item as in the text export. Zero prices and levels appear as "0",
    // while an absent expiry is an empty cell.
    EXPECT_EQ(SheetRows(ui().openedFiles.last()),
              (QList<QStringList>{{"Seznam odpisů za období 01.03.2026 - 31.03.2026"},
                                  {"datum", "položka", "nákup", "cena", "odpis", "ze stavu", "důvod",
                                   "expirace", "dodavatel", "skl.karta", "sklad", "odepsal"},
                                  {"01.03.2026", "Amoxicilin", "10", "12", "0.5", "7", "odběr Novák", "",
                                   "11", "7", "sklad", "Novák"},
                                  {"02.03.2026", "Betadine", "10", "15", "3", "4", "odběr Dvořák", "", "-1",
                                   "3", "skladp", "Dvořák"},
                                  {"03.03.2026", "Amoxicilin", "10", "12", "2", "5", "expirace", "28.02.2026",
                                   "11", "7", "sklad", "Novák"},
                                  {"04.03.2026", "Obvaz", "4", "0", "1", "0", "odběr Novák", "", "11", "8",
                                   "sklad", "Novák"}}));
}

// The list from the menu: in the order of time with the sort shown, sorted by a title click (not
// by "expirace"), searched in the sorted column also beyond the rows read, "X" returning the
// selected write-off with the next row selected after it, Esc closing.
TEST_F(WriteOffsTest, TheListSortsSearchesAndReturnsWriteOffs) {
    const int id = card({.name = "Karta", .stock = 1});
    // Names count down from 149 while time and price count up, so sorting by time and by name
    // start at opposite ends and a click that did not sort would be noticed. All the rows belong
    // to one card, and the prices are the whole numbers 0 to 149.
    for (int i = 0; i < 150; ++i)
        writeOff({.at = QDateTime(QDate(2026, 1, 1), QTime(0, 0)).addSecs(3600 * i),
                  .name = QString("Položka %1").arg(149 - i, 3, 10, QChar('0')),
                  .price = double(i),
                  .count = 1,
                  .card = id});
    CommandRegistry commands;
    commands.addRegistered();
    bool shown = false;
    // Set up before the command runs, since the checks take place while the dialog is open.
    // `shown` proves afterwards that they were reached at all.
    AnswerNextModal(ui(), [&](FormDriver& d) {
        shown = true;
        auto& list = static_cast<TfOdpisy&>(d.form());
        auto* grid = d.child<QTableView>("DBGrid1");
        EXPECT_EQ(list.windowTitle(), "Přehled odpisů ze skladových karet");
        EXPECT_EQ(d.child<QLabel>("SortLabel")->text(), "Třídění dle: datum odpisu");
        EXPECT_EQ(list.cellText(0, 1), "Položka 149");
        EXPECT_EQ(list.cellText(0, 0), "01.01.2026 00:00:00");
        // Fewer than 150 rows means that only a window was read, which is what makes the searches
        // below worth testing.
        EXPECT_LT(list.count(), 150);

        // Emits the header's signal directly, as a click on the title would. The expiry column has
        // no entry in WriteOffSorts, so the earlier sort must remain.
        grid->horizontalHeader()->sectionClicked(7);  // "expirace" sorts nothing
        EXPECT_EQ(d.child<QLabel>("SortLabel")->text(), "Třídění dle: datum odpisu");
        grid->horizontalHeader()->sectionClicked(1);
        EXPECT_EQ(d.child<QLabel>("SortLabel")->text(), "Třídění dle: název položky");
        EXPECT_EQ(list.orderBy(), "nazev,datum");
        EXPECT_EQ(list.cellText(0, 1), "Položka 000");
        // Typed with a small letter although the stored names begin with a capital: the search
        // ignores case and stops at the first name with the prefix, 140 of 140 to 149.
        TypeKeys(*grid, "položka 14");
        EXPECT_EQ(list.cellText(list.currentRow(), 1), "Položka 140");

        grid->horizontalHeader()->sectionClicked(2);
        EXPECT_EQ(list.orderBy(), "cena,nazev");
        // For a number the typed text is a value and not a prefix: "12" goes to 12,00, not to
        // 120,00.
        TypeKeys(*grid, "12");
        EXPECT_EQ(list.cellText(list.currentRow(), 2), "12,00");
        // Continues the text typed before, so the value sought is now 120.
        TypeKeys(*grid, "0");
        EXPECT_EQ(list.cellText(list.currentRow(), 2), "120,00");

        // "X": the question, the return, the next row selected.
        ui().answers = {Answer::Yes};
        d.click("ZBtn");
        EXPECT_EQ(ui().questions.last(), "Chcete opravdu vrátit odpis zpět na skladovou kartu?");
        // The row of 120 is gone and the selection moved to the one after it in the current order,
        // by price.
        EXPECT_EQ(list.cellText(list.currentRow(), 2), "121,00");
        // The card began with 1 and gets back the single piece of this write-off.
        EXPECT_DOUBLE_EQ(cardValue(id, "stav").toDouble(), 2);
        PressKey(*grid, Qt::Key_Escape);
        EXPECT_TRUE(d.closed());
    });
    // Starts the list by its command name; the handler above does its work during this call.
    ASSERT_TRUE(commands.run("Odpisy", c));
    EXPECT_TRUE(shown);
    EXPECT_EQ(writeOffCount(), 149);

    // The card gone: the list says so and returns nothing.
    ASSERT_TRUE(DeleteStockCard(s, "sklad", id));
    // Built directly instead of through the command, so FormShow has to be called by hand before
    // the list is used.
    TfOdpisy list(s, nullptr);
    list.FormShow();
    ui().answers.clear();
    // The rows still refer to the deleted card, so the click must end with the message, with no
    // answer queued for a question.
    list.VratitClick();
    EXPECT_EQ(ui().lastMessage(),
              "Nelze vrátit odpis zpět na skladovou kartu\r\nneboť karta již neexistuje.");
    EXPECT_EQ(writeOffCount(), 149);
    EXPECT_TRUE(ui().unexpected.isEmpty()) << ui().unexpected.join("; ").toStdString();
}

// Every order the list is sorted in walks an index of its own, both ways, without a sort.
TEST_F(WriteOffsTest, EachSortOfTheListReadsAlongItsIndex) {
    // Goes through the production table of sorts, so a sort added there without its indexes fails
    // here.
    for (const WriteOffSort& sort : WriteOffSorts()) {
        ListRowsQuery list;
        list.paging = WriteOffListPaging();
        list.order = sort.order;
        const KeysetQuery q = ListKeysetQuery(list);
        // Index names follow the sort's field, as in ODPISY_S_CENA; the same order read backwards
        // has an index of its own with "_ZPET" added.
        const QString index = "ODPISY_S_" + sort.field;
        // The reads a list makes: the first window, the jump to a typed value, and the windows
        // after and before a known row. A key holds the two sort columns and the id. Only the
        // statement texts are planned, so the sample values need not suit the column types.
        const std::pair<Sql, QString> statements[] = {
            {q.first(100), index},
            {q.fromPrefix("a", 100), index},
            {q.range({1, "a", 7}, true, false, 100), index},
            {q.range({1, "a", 7}, false, false, 100), index + "_ZPET"},
        };
        for (const auto& [sql, expectedIndex] : statements) {
            QString error;
            const auto plan = StatementPlan(db(), sql.text(), &error);
            ASSERT_TRUE(plan) << error.toStdString();
            // The name must be followed by a space or a bracket; otherwise ODPISY_S_CENA would
            // also be found inside ODPISY_S_CENA_ZPET and the wrong direction would pass.
            EXPECT_TRUE(plan->contains("ORDER " + expectedIndex + " ") ||
                        plan->endsWith("ORDER " + expectedIndex + ")"))
                << sql.text().toStdString() << "\n  " << plan->toStdString();
            // A sort in the plan would mean reading all the matching rows before the first could
            // be returned, however small the window.
            EXPECT_FALSE(plan->contains("SORT")) << plan->toStdString();
        }
    }
}

// The three outputs from the list's buttons, each after the period dialog.
TEST_F(WriteOffsTest, TheButtonsExportAfterThePeriodDialog) {
    // The reason begins with "odběr", so this one row belongs in all three outputs.
    writeOff({.at = writtenOffOn(2),
              .name = "Amoxicilin",
              .price = 10,
              .count = 1,
              .reason = "odběr Novák",
              .card = 1});
    TfOdpisy list(s, nullptr);
    list.FormShow();
    FormDriver d(list);
    for (const char* button : {"ExportBtn", "XLSBtn", "OdberyBtn"}) {
        // Queued anew for every button, before the click that opens the period dialog.
        AnswerPeriod(ui(), "01.03.2026", "31.03.2026");
        d.click(button);
    }
    // Both text reports use one file name, so the path appears twice, first for the full export
    // and last for the take-offs.
    EXPECT_EQ(ui().openedFiles,
              (QStringList{t.paths().tempFolder() + "sestava.txt", t.paths().tempFolder() + "sestava.xlsx",
                           t.paths().tempFolder() + "sestava.txt"}));
    // The take-offs were written last, so the shared text file now holds their report.
    EXPECT_TRUE(testing::ReadAll(ui().openedFiles.last()).contains("odběr Novák"));
}

}  // namespace
}  // namespace karmo
