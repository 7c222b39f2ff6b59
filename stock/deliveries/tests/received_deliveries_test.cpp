/*
 * Checks the list of deliveries received in a period: its rows and totals, its orders and the
 * indexes behind them, its copies as text and spreadsheet, the statistics of an item and the way
 * there from the menu. The tests share the six items that SetUp stores, so their sums, row numbers
 * and expected texts all hang on those values. Dialog answers are queued before the click that
 * needs them, as a modal window blocks until its handler closes it. Reports of one kind go to the
 * same file in the temp folder, so each is read before the next one replaces it.
 */
#include <gtest/gtest.h>

#include <QAction>
#include <QComboBox>
#include <QTableView>
#include <functional>

#include "core/db/statement_plan.h"
#include "core/help/help_window.h"
#include "core/plugin/commands.h"
#include "stock/deliveries/delivery_items_list.h"
#include "stock/deliveries/received_deliveries.h"
#include "stock/deliveries/received_deliveries_list.h"
#include "stock/deliveries/tests/received_support.h"
#include "stock/windows.h"
#include "testing/form_driver.h"
#include "testing/test_files.h"
#include "testing/typed_windows.h"

namespace karmo {
namespace {

using receivedtest::ReceivedOn;
using stocktest::AnswerPeriod;
using stocktest::SheetRows;
using testing::AnswerNextModal;
using testing::FormDriver;

// The column titles of the text copy. Together with the rule below they fix the widths that the
// expected item lines are typed to.
const QString kHeader =
    "název položky                       dodávka    celk.cena  cena/bal. cena s DPH  %DPH sklad  expirace   "
    "šarže"
    "                dodavatel";
// Each plus sign ends a column; the name takes the first 35 characters. The arrow marks the last
// column as open, so a remark can follow the supplier there.
const QString kRule =
    "-----------------------------------+-------+------------+----------+----------+-----+------+----------+"
    "--------------------+--------->";

// March 2026: four deliveries (one of a supplier nobody registered), and one in April.
class ReceivedDeliveriesTest : public receivedtest::ReceivedTest {
  protected:
    // The numbers run against the dates on purpose of the checks: by date the March notes are DL3,
    // DL1, DL2, DL0, by number DL0 to DL3. An order by the wrong column therefore shows.
    void SetUp() override {
        // Comes first, since the items and the card below are stored in the practice it prepares.
        ReceivedTest::SetUp();
        // Supplier 99 has no record, so the list must keep the delivery and leave the supplier's
        // name empty.
        receivedItem({.note = "DL3",
                      .at = ReceivedOn(5, 7),
                      .supplier = 99,
                      .name = "Neznámé zboží",
                      .price = 10,
                      .priceVat = 12.1});
        const int amoxicilin = deliveryCard({.name = "Amoxicilin", .stock = 10}, 1);
        // 2 packages at 100 make 200, or 242 with VAT. Together with the next item DL1 comes to
        // 250.50 and 303.10.
        receivedItem({.at = ReceivedOn(10),
                      .name = "Amoxicilin",
                      .packages = 2,
                      .price = 100,
                      .priceVat = 121,
                      .card = amoxicilin,
                      .batch = "A1",
                      .expiry = {2027, 12, 31}});
        // Gives no note or supplier, like the item before it, and has the same time. The two
        // therefore form one delivery, DL1. It has no batch, card or expiry, which shows how the
        // copies print missing values.
        receivedItem(
            {.at = ReceivedOn(10), .name = "Betadine", .price = 50.5, .priceVat = 61.1, .remark = "bonus"});
        // The one delivery in store 1, which the list shows as sklad1: 3 * 20 = 60, and 3 * 24.2 =
        // 72.60 with VAT.
        receivedItem({.note = "DL2",
                      .at = ReceivedOn(12, 9, 30),
                      .store = 1,
                      .supplier = 12,
                      .name = "Cefalexin",
                      .packages = 3,
                      .price = 20,
                      .priceVat = 24.2,
                      .batch = "C-7"});
        // The last second of March still belongs to the period, although the period's end is given
        // as a bare date.
        receivedItem({.note = "DL0",
                      .at = ReceivedOn(31, 23, 59, 59),
                      .supplier = 12,
                      .name = "Amoxicilin",
                      .price = 100,
                      .priceVat = 121});
        // Midnight of 1 April is the first moment outside the period. Its name, "Duben", must not
        // turn up in a March copy.
        receivedItem({.note = "DL9", .at = QDateTime(QDate(2026, 4, 1), QTime(0, 0)), .name = "Duben"});
    }

    // Both days are included.
    const DeliveryPeriod march{QDate(2026, 3, 1), QDate(2026, 3, 31)};

    // Has to agree with the stored DL1 in note, time, store and supplier, as the export finds the
    // items by it.
    ReceivedDelivery firstDelivery() { return {"DL1", ReceivedOn(10), 0, 11, "Alfa Vet"}; }

    // Each row of the list as "doklad|datum|supplier|id|total|total with VAT|store".
    static QStringList shown(TfDodavky& w) {
        // Reads the cells as displayed, so the formats of dates and amounts are checked too. It
        // takes the first seven columns in their present order, which a title click changes.
        QStringList rows;
        for (int r = 0; r < w.count(); ++r) {
            QStringList cells;
            for (int c = 0; c < 7; ++c)
                cells << w.cellText(r, c);
            rows << cells.join('|');
        }
        return rows;
    }

    // The first line of every text report checked here.
    QString practice() { return s.CurrentUser.PracticeName; }
};

// The period's deliveries with their totals, all suppliers' or one's; the list keeps its period.
TEST_F(ReceivedDeliveriesTest, TheListShowsThePeriodsDeliveriesWithTheirTotals) {
    TfDodavky w(s, march, &c);
    w.FormShow();
    FormDriver d(w);
    EXPECT_EQ(w.windowTitle(), "Seznam načtených dodávek za období 01.03.2026 až 31.03.2026");
    // In order of date. DL1 is one row for two items: 200 + 50.50 = 250,50.
    const QStringList all{
        "DL3|05.03.2026 07:00:00||99|10,00|12,10|sklad",
        "DL1|10.03.2026 08:00:00|Alfa Vet|11|250,50|303,10|sklad",
        "DL2|12.03.2026 09:30:00|Bohemia Pharm|12|60,00|72,60|sklad1",
        "DL0|31.03.2026 23:59:59|Bohemia Pharm|12|100,00|121,00|sklad",
    };
    EXPECT_EQ(shown(w), all);
    auto* suppliers = d.child<QComboBox>("DodavatelCombo");
    // Entry 0 stands for all suppliers; index 0 further down goes back to it.
    EXPECT_EQ(suppliers->itemText(0), "všichni");
    suppliers->setCurrentIndex(suppliers->findText("Bohemia Pharm"));
    EXPECT_EQ(shown(w), QStringList({all[2], all[3]}));

    // "Statistika" of another period does not move the list's.
    AnswerPeriod(ui(), "01.04.2026", "30.04.2026");
    // The second of two answers: the period is asked for first, then the window for the name,
    // which Button2 leaves without a list.
    AnswerNextModal(ui(), [](FormDriver& n) { n.click("Button2"); });
    d.click("StatistikaBtn");
    // Changing the supplier reads the list again. Had the statistics moved the period to April,
    // the March rows would be missing now.
    suppliers->setCurrentIndex(0);
    EXPECT_EQ(shown(w), all);
    EXPECT_EQ(w.windowTitle(), "Seznam načtených dodávek za období 01.03.2026 až 31.03.2026");

    // A period without deliveries: nothing to open or copy.
    TfDodavky empty(s, {QDate(2025, 1, 1), QDate(2025, 1, 31)}, &c);
    // A second window beside the first, for a month with no deliveries.
    empty.FormShow();
    FormDriver e(empty);
    for (const char* button : {"OBtn", "DuplikatBtn", "DuplikatyBtn"})
        EXPECT_FALSE(e.child<QWidget>(button)->isEnabled()) << button;
    for (const char* item : {"miExDuplikat", "miExDuplikaty"})
        EXPECT_FALSE(empty.findChild<QAction*>(item)->isEnabled()) << item;
    // Called directly, since a double click has no button to disable: without a current row it
    // must do nothing.
    empty.DBGrid1DblClick();
    EXPECT_TRUE(ui().openedFiles.isEmpty());
}

// A click on a title moves its column to the front and orders by the first three columns; the
// totals do not sort. Typed letters then search the first column.
TEST_F(ReceivedDeliveriesTest, ATitleClickMovesItsColumnToTheFront) {
    TfDodavky w(s, march, &c);
    w.FormShow();
    FormDriver d(w);
    // Reads column 0 at the moment of the call, so after a click it returns the column that has
    // just moved to the front.
    auto firstCells = [&w] {
        QStringList cells;
        for (int r = 0; r < w.count(); ++r)
            cells << w.cellText(r, 0);
        return cells;
    };
    struct Case {
        QString title;
        QStringList order;
        QStringList firstColumn;
    };
    // The cases build on each other in one window. A clicked column goes first and the others move
    // back: after "Dodavatel" the date drops out of the first three fields. "Celkem" changes
    // neither the order nor the first column. The empty name of supplier 99 sorts before "Alfa
    // Vet".
    const Case cases[] = {
        {"IČ dodavatele", {"d.dodavatel", "d.doklad", "d.datum"}, {"11", "12", "12", "99"}},
        {"Celkem", {"d.dodavatel", "d.doklad", "d.datum"}, {"11", "12", "12", "99"}},
        {"Dodavatel",
         {"s.nazev", "d.dodavatel", "d.doklad"},
         {"", "Alfa Vet", "Bohemia Pharm", "Bohemia Pharm"}},
        {"Sklad", {"d.sklad", "s.nazev", "d.dodavatel"}, {"sklad", "sklad", "sklad", "sklad1"}},
        {"Doklad", {"d.doklad", "d.sklad", "s.nazev"}, {"DL0", "DL1", "DL2", "DL3"}},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.title.toStdString());
        // Looked up again for each case, because the click before has moved the columns.
        const QStringList fields = w.columnFields();
        int position = -1;
        for (int i = 0; i < fields.size(); ++i) {
            // The title is matched against the model's header, so the position is that of the
            // column as it stands now.
            if (w.grid()->model()->headerData(i, Qt::Horizontal).toString() == k.title)
                position = i;
        }
        ASSERT_GE(position, 0);
        w.TitleClick(position);
        EXPECT_EQ(w.order(), k.order);
        EXPECT_EQ(firstCells(), k.firstColumn);
    }
    // The last case left "Doklad" in front, so the letters search the note numbers. Small letters
    // find "DL2", while the text kept is the one typed.
    testing::TypeKeys(*d.child<QTableView>("DBGrid1"), "dl2");
    EXPECT_EQ(w.currentRecord()->value("doklad").toString(), "DL2");
    EXPECT_EQ(w.locateText(), "dl2");
}

// The orders an index serves read along it, both ways, without a sort.
TEST_F(ReceivedDeliveriesTest, TheIndexedOrdersReadAlongTheirIndex) {
    int n = 0;
    // The position in this list gives the number of the index: the first order must read along
    // DODAVKY_SEZNAM1, the second along DODAVKY_SEZNAM2. A change in the sequence of the orders
    // needs the same change in the indexes.
    for (const QStringList& order : ReceivedDeliveriesIndexedOrders()) {
        ListRowsQuery list;
        list.paging = ReceivedDeliveriesPaging();
        list.condition = ReceivedDeliveriesCondition(true);
        list.values = ReceivedDeliveriesValues(march, 11);
        list.order = order;
        const KeysetQuery q = ListKeysetQuery(list);
        const QString index = "DODAVKY_SEZNAM" + QString::number(++n);
        // One value for each ordered column, in the same sequence, then one more at the end. The
        // values need to fit their columns in type but do not affect the result, since the plan is
        // made from the statement's text alone.
        KeysetKey key;
        for (const QString& column : order)
            key << (column == "d.datum"    ? QVariant(ReceivedOn(1))
                    : column == "d.doklad" ? QVariant("DL")
                                           : QVariant(1));
        key << 7;
        // The first page, the rows onward from a key and the rows back from it. Reading backwards
        // has an index of its own, ending in _ZPET.
        const std::pair<Sql, QString> statements[] = {
            {q.first(100), index},
            {q.range(key, true, false, 100), index},
            {q.range(key, false, false, 100), index + "_ZPET"},
        };
        for (const auto& [sql, expectedIndex] : statements) {
            QString error;
            const auto plan = StatementPlan(db(), sql.text(), &error);
            ASSERT_TRUE(plan) << error.toStdString();
            // The character after the name is part of the match. Without it DODAVKY_SEZNAM1 would
            // also be found in DODAVKY_SEZNAM1_ZPET, and the wrong direction would pass.
            EXPECT_TRUE(plan->contains("ORDER " + expectedIndex + ",") ||
                        plan->contains("ORDER " + expectedIndex + " ") ||
                        plan->contains("ORDER " + expectedIndex + ")"))
                << sql.text().toStdString() << "\n  " << plan->toStdString();
            // A sort would mean that rows are collected and ordered first, instead of being read
            // in the index's order.
            EXPECT_FALSE(plan->contains("SORT")) << plan->toStdString();
            // Each delivery's first item and its totals are found by the delivery's index.
            EXPECT_EQ(plan->count("(E INDEX (DODAVKY_DODACI))"), 3) << plan->toStdString();
        }
    }
}

// "Duplikát" and a double click write the copy of the current delivery, "Duplikáty" that of every
// listed delivery, byte for byte.
TEST_F(ReceivedDeliveriesTest, TheTextCopiesOfOneAndOfAllDeliveries) {
    // The copy of DL1, also used as one block of the copy of all. An item without an expiry prints
    // as 01.01.1900, and a remark follows the supplier after a dash. The totals are 2 + 1 = 3
    // packages and 200 + 50.50 = 250,50.
    const QStringList firstBlock{"Dodávka č.: DL1 z 10.03.2026 08:00:00",
                                 "dodavatel: Alfa Vet",
                                 "",
                                 kHeader,
                                 kRule,
                                 "Amoxicilin                                2       200,00     100,00     "
                                 "121,00   21  sklad  31.12.2027 A1  "
                                 "                 11",
                                 "Betadine                                  1        50,50      50,50      "
                                 "61,10   21  sklad  01.01.1900     "
                                 "                 11 - bonus",
                                 kRule,
                                 "Celkem: 2 položek                         3       250,50 (303,10 s DPH)"};
    TfDodavky w(s, march, &c);
    w.FormShow();
    FormDriver d(w);
    // Rows count from 0 here, so this is the second delivery, DL1.
    d.selectRow("DBGrid1", 1);
    const QString path = t.paths().tempFolder() + "sestava.txt";
    for (const bool doubleClick : {false, true}) {
        // Otherwise the second pass would find the path of the first one in the list as well.
        ui().openedFiles.clear();
        if (doubleClick)
            w.DBGrid1DblClick();
        else
            d.click("DuplikatBtn");
        // The practice, an empty line, the block and a final line end, in UTF-8. The equality in
        // the second pass also proves that the file is replaced and not added to.
        EXPECT_EQ(testing::ReadAll(path),
                  ((QStringList{practice(), ""} + firstBlock).join("\r\n") + "\r\n").toUtf8());
        EXPECT_EQ(ui().openedFiles, QStringList{path});
        EXPECT_EQ(ui().lastMessage(), "Dodávka byla uložena do souboru " + path);
    }

    d.click("DuplikatyBtn");
    const QString text = QString::fromUtf8(testing::ReadAll(path));
    // Splits at the empty line before each heading. The four deliveries and the practice's name in
    // front give 5 parts. The split removes the heading's first words, so they are put back before
    // the block of DL1 is compared.
    QStringList blocks = text.split("\r\n\r\nDodávka č.: ");
    ASSERT_EQ(blocks.size(), 5);
    EXPECT_EQ(blocks[0], practice());
    EXPECT_TRUE(blocks[1].startsWith("DL3 z 05.03.2026 07:00:00\r\ndodavatel: \r\n"));
    EXPECT_EQ("Dodávka č.: " + blocks[2], firstBlock.join("\r\n"));
    EXPECT_TRUE(blocks[3].startsWith("DL2 z 12.03.2026 09:30:00\r\ndodavatel: Bohemia Pharm\r\n"));
    EXPECT_TRUE(blocks[4].startsWith("DL0 z 31.03.2026 23:59:59"));
    // In the copy of all, an empty line follows the last block too.
    EXPECT_TRUE(
        text.endsWith("Celkem: 1 položek                         1       100,00 (121,00 s DPH)\r\n\r\n"));
    EXPECT_FALSE(text.contains("Duben"));
}

TEST_F(ReceivedDeliveriesTest, TheSpreadsheetCopiesCellByCell) {
    // Calls the export directly; no list window is needed for it.
    ASSERT_TRUE(ExportDeliveryCopy(s, firstDelivery()));
    const QString path = t.paths().tempFolder() + "sestava.xlsx";
    const QStringList titles{"Název položky", "Dodávka",  "Celk.cena", "Cena/bal",  "Cena s DPH", "%DPH",
                             "Sklad",         "Expirace", "Šarže",     "Dodavatel", "Poznámka"};
    // A row ends with its last filled cell, so the item without a remark has one cell less.
    // Amounts read back as plain numbers such as 50.5, whereas the total with VAT is a text with a
    // decimal comma.
    EXPECT_EQ(SheetRows(path),
              (QList<QStringList>{
                  {"Dodávka č.: DL1 z 10.03.2026 08:00:00"},
                  {"dodavatel: Alfa Vet"},
                  titles,
                  {"Amoxicilin", "2", "200", "100", "121", "21", "sklad", "31.12.2027", "A1", "11"},
                  {"Betadine", "1", "50.5", "50.5", "61.1", "21", "sklad", "01.01.1900", "", "11", "bonus"},
                  {"Celkem:", "3", "250.5", " (303,10 s DPH)"},
              }));
    EXPECT_EQ(ui().lastMessage(), "Sestava byla uložena do souboru " + path);

    // Supplier 12 has DL2 and DL0 in March. The result goes to the same path, so the sheet of DL1
    // had to be read before this call.
    ASSERT_TRUE(ExportDeliveryCopies(s, march, 12, ReceivedDeliveriesInitialOrder()));
    // One table for all the deliveries: each item row begins with its delivery's number, date
    // without seconds and supplier. The totals run over both: 3 + 1 = 4 packages, 60 + 100 = 160,
    // and 72.60 + 121 = 193,60 with VAT.
    EXPECT_EQ(SheetRows(path), (QList<QStringList>{
                                   {"Seznam načtených dodávek za období 01.03.2026 až 31.03.2026"},
                                   QStringList{"Dodávka č.", "Datum", "Dodavatel"} + titles,
                                   {"DL2", "12.03.2026 09:30", "Bohemia Pharm", "Cefalexin", "3", "60", "20",
                                    "24.2", "21", "sklad1", "01.01.1900", "C-7", "12"},
                                   {"DL0", "31.03.2026 23:59", "Bohemia Pharm", "Amoxicilin", "1", "100",
                                    "100", "121", "21", "sklad", "01.01.1900", "", "12"},
                                   {"Celkem:", "", "", "", "4", "160", " (193,60 s DPH)"},
                               }));
}

// "Statistika": the period asked for, then a name picked, a beginning typed or "všechno".
TEST_F(ReceivedDeliveriesTest, StatisticsListTheDeliveriesOfAnItem) {
    TfDodavky w(s, march, &c);
    w.FormShow();
    FormDriver d(w);
    const QString path = t.paths().tempFolder() + "sestava.txt";
    // How the name window is answered, and the items the report must then list. Each choose has to
    // end with a click that closes the window.
    struct Case {
        std::function<void(FormDriver&)> choose;
        QStringList names;  // the items listed, in order
    };
    const Case cases[] = {
        {[](FormDriver& n) {
             // The picked name lists both deliveries of Amoxicilin, from different suppliers.
             auto* box = n.child<QComboBox>("ComboBox1");
             EXPECT_EQ(box->itemText(0), "všechno");
             box->setCurrentIndex(box->findText("Amoxicilin"));
             n.click("Button1");
         },
         {"Amoxicilin", "Amoxicilin"}},
        {[](FormDriver& n) {
             // Typed, not picked: "Be" is no item's full name, so it counts as a beginning and
             // finds Betadine.
             n.child<QComboBox>("ComboBox1")->setEditText("Be");
             n.click("Button1");
         },
         {"Betadine"}},
        {[](FormDriver& n) { n.click("Button1"); },
         {"Amoxicilin", "Amoxicilin", "Betadine", "Cefalexin", "Neznámé zboží"}},
    };
    for (const Case& k : cases) {
        // Both dialogs are answered anew in each pass, in the order in which the button opens
        // them.
        AnswerPeriod(ui(), "01.03.2026", "31.03.2026");
        AnswerNextModal(ui(), k.choose);
        d.click("StatistikaBtn");
        EXPECT_EQ(ui().lastMessage(), "Seznam byl uložen do souboru " + path);
        const QStringList lines = QString::fromUtf8(testing::ReadAll(path)).split("\r\n");
        ASSERT_GE(lines.size(), 9);
        QStringList names;
        // Cuts out the item lines. Seven lines come before them, from the practice to the rule,
        // and three after: the closing rule, the total and the empty text behind the last line
        // end. With two items there are 12 lines, and mid(7, 2) takes those two. The name is the
        // first 35 characters.
        for (const QString& line : lines.mid(7, lines.size() - 10))
            names << line.left(35).trimmed();
        EXPECT_EQ(names, k.names);
    }
    // The same report without a window, compared in full. The lines go by date, and the total is
    // 200 + 100 = 300, or 242 + 121 = 363 with VAT.
    const auto picked = ItemDeliveriesLines(s, march, {false, "Amoxicilin"});
    ASSERT_TRUE(picked);
    EXPECT_EQ(
        *picked,
        (QStringList{
            practice(), "", "Seznam dodávek položky: Amoxicilin", "za období: 01.03.2026 - 31.03.2026", "",
            "název položky                       dodávka    celk.cena  cena/bal. cena s DPH  %DPH datum  "
            "    sklad  šarže                dodavatel",
            "-----------------------------------+-------+------------+----------+----------+-----+--------"
            "--+------+--------------------+--------->",
            "Amoxicilin                                2       200,00     100,00     121,00   21  "
            "10.03.2026 sklad  A1                   11",
            "Amoxicilin                                1       100,00     100,00     121,00   21  "
            "31.03.2026 sklad                       12",
            "-----------------------------------+-------+------------+----------+----------+-----+--------"
            "--+------+--------------------+--------->",
            "Celkem: 2 položek                         3       300,00 (363,00 s DPH)"}));
    // A name that matches nothing still gives a result, but it stops after the practice and an
    // empty line, with no titles or totals.
    EXPECT_EQ(*ItemDeliveriesLines(s, march, {false, "Nic%"}), (QStringList{practice(), ""}));
}

// From the menu: the period, the list, "O" on a delivery opens its items; a change there shows in
// the list, which stays on the delivery; F1 opens the list's help.
TEST_F(ReceivedDeliveriesTest, TheMenuOpensTheListAndItsItems) {
    // The list opens the items through this registry, so their window has to be registered before
    // "O" is clicked.
    testing::registerWindow(main.registry, stock::DeliveryItems,
                            [](CommandContext& cc, const stock::DeliveryItemsRequest& r) {
                                return TfDodavkaP::run(cc.session, cc.parent, r);
                            });
    CommandRegistry registry;
    registry.addRegistered();
    // Set inside the handler and checked at the end. Without it the test would pass even if the
    // list never appeared.
    bool opened = false;
    AnswerPeriod(ui(), "01.03.2026", "31.03.2026");
    // Runs while the command below is still waiting. The handler for the items is queued inside
    // it, just before the click that opens them.
    AnswerNextModal(ui(), [&](FormDriver& d) {
        opened = true;
        auto& w = static_cast<TfDodavky&>(d.form());
        EXPECT_EQ(w.count(), 4);
        d.selectRow("DBGrid1", 1);
        // In the items: "X" on Amoxicilin, then a new number.
        AnswerNextModal(ui(), [&](FormDriver& items) {
            auto& p = static_cast<TfDodavkaP&>(items.form());
            EXPECT_EQ(p.count(), 2);
            EXPECT_TRUE(items.press("DBGrid1", Qt::Key_F1));
            HelpWindow* help = HelpWindow::find();
            ASSERT_NE(help, nullptr);
            EXPECT_TRUE(help->currentPage().toString().endsWith("/doc/pages/delivery_items.html"));
            // Removed so that the later find() can return nothing but the help opened from the
            // list.
            delete help;
            // Queued for the two clicks that follow: "Yes" for taking the item out, then the new
            // number for the rest of the delivery.
            ui().answers = {Answer::Yes};
            ui().inputs = {QString("DL5")};
            items.click("ZBtn");
            items.click("ZmenaBtn");
            items.press("DBGrid1", Qt::Key_Escape);
        });
        d.click("OBtn");
        // The note has changed its number while the items were open, yet the list still stands on
        // it.
        EXPECT_EQ(w.currentRecord()->value("doklad").toString(), "DL5");
        // Column 4 is the total without VAT: 250.50 less the 200 of Amoxicilin leaves Betadine's
        // 50,50.
        EXPECT_EQ(w.cellText(w.currentRow(), 4), "50,50");
        EXPECT_TRUE(d.press("DBGrid1", Qt::Key_F1));
        HelpWindow* help = HelpWindow::find();
        ASSERT_NE(help, nullptr);
        EXPECT_TRUE(help->currentPage().toString().endsWith("/doc/pages/received_deliveries.html"));
        delete help;
        // Closes the list, which lets the command return.
        d.press("DBGrid1", Qt::Key_Escape);
    });
    ASSERT_TRUE(registry.run("SeznamDodavek", c));
    EXPECT_TRUE(opened);
    EXPECT_TRUE(ui().unexpected.isEmpty()) << ui().unexpected.join("\n").toStdString();
}

}  // namespace
}  // namespace karmo
