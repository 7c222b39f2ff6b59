/*
 * Drives the delivery window with clicks and keys and checks what it shows, what it posts to the
 * stock tables and which files it leaves. File names and answers are queued in t.ui() before the
 * action that takes them, and the messages and questions gather there until a test clears them.
 * The fixture opens a window on a delivery file; the tests then compare the grid's cells with
 * lines(), the data behind them, and after posting with the cards and the row counts. What one
 * posting leaves is the starting point of the next steps, so the order within a test matters.
 */
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include "core/grid/data_grid.h"
#include "core/plugin/commands.h"
#include "core/settings/ini_file.h"
#include "stock/deliveries/delivery_window.h"
#include "stock/deliveries/tests/delivery_test_support.h"
#include "testing/form_driver.h"

namespace karmo {
namespace {

using deliverytest::DeliveryFixture;
using deliverytest::DeliveryFixtureBytes;
using testing::FormDriver;
using testing::PressKey;
using testing::TypeKeys;

// Owns the window under test. The helpers below all go through it, so opened() has to run before
// them.
class DeliveryWindowTest : public deliverytest::DeliveryTest {
  protected:
    // The window as the menu shows it, with `file` chosen in its file dialog.
    TfDodavka& opened(const QString& file) {
        // Queued before the window exists, so that the choice is ready when its file dialog asks.
        t.ui().fileNames.push_back(file);
        // A second call builds the new window first and then destroys the old one, so a reference
        // returned by an earlier call must not be used after it.
        window = std::make_unique<TfDodavka>(s, nullptr, &c);
        window->FormShow();
        window->show();
        return *window;
    }

    // Looks the grid up by name on every call, in whichever window is current. The result is
    // dereferenced unchecked, so the object name has to stay as it is.
    TFDataGrid& grid() { return *window->findChild<TFDataGrid*>("DataGrid"); }

    // Types `text` into a cell of the grid and leaves it with Tab, as the user does.
    void typeInto(int column, int row, const QString& text) {
        // The column comes first, then the row. Row 0 holds the titles, so row 1 shows lines()[0].
        grid().setCurrentCell(column, row);
        // A failed ASSERT leaves this helper, not the test that called it; the cell then keeps its
        // old text.
        ASSERT_TRUE(grid().showEditor()) << column << " " << row;
        TDataGridInplaceEdit* editor = grid().inplaceEditor();
        // Typing then replaces the old content instead of adding to it.
        editor->selectAll();
        TypeKeys(*editor, text);
        PressKey(*editor, Qt::Key_Tab);
    }

    // Reads a flag of the whole column, but the window sets it for the current row. Select the
    // cell first, or the answer belongs to another line.
    bool readOnly(int column) { return grid().columns()[column]->readOnly(); }

    // Destroyed before the session of the base fixture that it works on, as members of a derived
    // class go first.
    std::unique_ptr<TfDodavka> window;
};

TEST_F(DeliveryWindowTest, ADeliveryIsReadAdjustedByKeysPostedAndWrittenOut) {
    // The card starts at 2, so the 2 packages loaded further down must bring it to 4.
    const int amoxicilin =
        deliveryCard({.name = "Amoxicilin karta", .stock = 2, .price = 30, .supplierCode = "A100"});
    TfDodavka& w = opened(DeliveryFixture("good_vat_id.DOD"));
    FormDriver d(w);
    EXPECT_EQ(w.windowTitle(), "Dodávka");
    EXPECT_EQ(d.child<QLabel>("Dodavatel")->text(), "00000011");
    EXPECT_EQ(d.child<QComboBox>("DodavatelCombo")->currentText(), "Alfa Vet");
    EXPECT_FALSE(d.child<QComboBox>("DodavatelCombo")->isEnabled());
    EXPECT_EQ(d.child<QLineEdit>("Edit1")->text(), "DL2024-17");
    EXPECT_EQ(d.child<QComboBox>("SkladCombo")->currentText(), "sklad 0");
    EXPECT_EQ(w.statusText(), " Počet záznamů: 4");
    EXPECT_TRUE(d.child<QPushButton>("SaveBtn")->isEnabled());
    EXPECT_TRUE(d.child<QPushButton>("OpravBtn")->isEnabled());
    EXPECT_FALSE(d.child<QCheckBox>("CheckBox1")->isEnabled());
    // Skips column 0. The second name is that of the card made above, so reading has already
    // matched the line to it. The two 3s are the packages delivered and those to load.
    EXPECT_EQ(grid().rowCells(1).mid(1, 7),
              QStringList({"Amoxicilin 250 mg", "Amoxicilin karta", "1", "2", "3", "3", "31.12.2026"}));

    // A line with a card takes no new package data; a line without one does.
    grid().setCurrentCell(DcToLoad, 1);
    EXPECT_TRUE(readOnly(DcUnits));
    EXPECT_FALSE(readOnly(DcToLoad));
    grid().setCurrentCell(DcToLoad, 2);
    EXPECT_FALSE(readOnly(DcUnits));
    EXPECT_TRUE(readOnly(DcExpiry));
    // Opens the expiry of a line without a card for typing, while its name stays closed. The cell
    // is selected again before the flags are read.
    d.click("OpravitExp");
    grid().setCurrentCell(DcToLoad, 2);
    EXPECT_FALSE(readOnly(DcExpiry));
    EXPECT_TRUE(readOnly(DcName));

    // Loads 2 of the 3 packages, so that 1 remains after posting.
    typeInto(DcToLoad, 1, "2");
    // Neither of the two letters the column takes: the message appears and the line ends up with
    // "n".
    typeInto(DcBonus, 2, "x");
    typeInto(DcPackagePrice, 2, "100");
    EXPECT_EQ(t.ui().messageTexts(),
              QStringList{"Povoleno pouze:\r\n  a - použít cenu ze stávající skl. karty\r\n"
                          "  n - použít cenu z dodávky"});
    EXPECT_EQ(w.lines()[0].toLoad, 2);
    EXPECT_EQ(w.lines()[1].bonus, "n");
    // One typed price moves two others: the unit price becomes 100 and the price with VAT 100 *
    // 1.21 = 121.
    EXPECT_EQ(w.lines()[1].unitPrice, 100);
    EXPECT_EQ(grid().cell(DcPackagePriceWithVat, 2), "121");

    // The whole list of messages is compared next, so the one about the bonus has to go first.
    t.ui().messages.clear();
    d.click("SaveBtn");
    EXPECT_EQ(t.ui().messageTexts(), QStringList{"Načtení dodávky bylo dokončeno."});
    EXPECT_EQ(cardValue(amoxicilin, "stav").toDouble(), 4);
    expectLevelMatchesJournal(amoxicilin);
    // The free item and the one delivered without packages are not loaded.
    EXPECT_EQ(rowCount("dodavky"), 2);
    // 3 delivered less 2 loaded leaves 1, and the whole rest is offered for the next loading.
    EXPECT_EQ(grid().rowCells(1).mid(DcDelivered, 2), QStringList({"1", "1"}));
    EXPECT_EQ(grid().cell(DcCardId, 1), QString::number(amoxicilin));
    EXPECT_EQ(d.child<QLabel>("Prubeh")->text(), "");

    // Loading the same note again is asked first.
    t.ui().messages.clear();
    // "No" has to stop the posting before anything is written, hence the unchanged count of 2
    // rows.
    t.ui().answers = {Answer::No};
    d.click("SaveBtn");
    EXPECT_EQ(t.ui().questions,
              QStringList{
                  "Dodávka DL2024-17 již byla (příp. jen částečně) načtena 15.03.2026 10:30:00 na sklad 0\r\n"
                  "Chcete pokračovat?"});
    EXPECT_EQ(rowCount("dodavky"), 2);

    // An empty note number is asked for first.
    d.type("Edit1", "");
    t.ui().answers = {Answer::No};
    d.click("SaveBtn");
    // The questions are not cleared in between, so the last one is compared.
    EXPECT_EQ(t.ui().questions.last(), "Neni zadáno číslo dokladu (dodacího listu).\r\nChcete pokračovat?");
    EXPECT_EQ(rowCount("dodavky"), 2);

    d.click("TiskBtn");
    EXPECT_EQ(t.ui().openedFiles, QStringList{t.paths().tempFolder() + "sestava.txt"});
    d.click("OpravBtn");
    EXPECT_EQ(t.ui().lastMessage(), "Oprava cen byla provedena.");

    EXPECT_TRUE(d.press(Qt::Key_Escape));
    EXPECT_TRUE(d.closed());
    EXPECT_TRUE(t.ui().unexpected.isEmpty()) << t.ui().unexpected.join("; ").toStdString();
}

TEST_F(DeliveryWindowTest, AFileThatCannotBeReadListsNothingEnablesNothingAndWritesNothing) {
    deliveryCard({.name = "Amoxicilin karta", .stock = 2, .supplierCode = "A100"});
    // Counted after the card is made, so that its own rows belong to the starting state.
    const QList<int> before = writtenRows();
    // Each file with the whole message expected. The numbers in a message come from the file:
    // truncated.dbf states 545 bytes in its header and has 200.
    const std::pair<const char*, QString> cases[] = {
        {"empty.DOD", "Soubor dodávky empty.DOD je prázdný."},
        {"garbage.DOD", "Soubor dodávky garbage.DOD není textový soubor (řádek 1)."},
        {"header_only.DOD", "Soubor dodávky header_only.DOD neobsahuje žádnou položku."},
        {"truncated.dbf",
         "Soubor dodávky truncated.dbf není čitelná tabulka dBASE: hlavička uvádí délku 545 bajtů, soubor "
         "jich má "
         "jen 200."},
        {"count_beyond.dbf",
         "Soubor dodávky count_beyond.dbf není čitelná tabulka dBASE: hlavička uvádí 1000 záznamů, soubor "
         "jich "
         "obsahuje jen 7."},
        {"missing_columns.dbf", "V souboru dodávky missing_columns.dbf chybí sloupce: cena, ean."},
        {"garbage.dbf",
         "Soubor dodávky garbage.dbf není čitelná tabulka dBASE: hlavička uvádí délku 15689 bajtů, soubor "
         "jich má "
         "jen 700."},
        {"unknown_supplier.DOD", "Kód dodavatele 99999999 není v číselníku dodavatelů!"},
    };
    for (const auto& [file, message] : cases) {
        t.ui().messages.clear();
        TfDodavka& w = opened(DeliveryFixture(file));
        FormDriver d(w);
        EXPECT_EQ(t.ui().messageTexts(), QStringList{message}) << file;
        EXPECT_TRUE(w.lines().isEmpty()) << file;
        EXPECT_EQ(w.statusText(), " Počet záznamů: 0") << file;
        // The title row and one blank row: the grid keeps a row even with no lines to show.
        EXPECT_EQ(grid().rowCount(), 2) << file;
        EXPECT_EQ(grid().rowCells(1).mid(1), BlankDeliveryCells()) << file;
        for (const char* control : {"SaveBtn", "OpravBtn", "CheckBox1"})
            EXPECT_FALSE(d.child<QWidget>(control)->isEnabled()) << file << " " << control;
        EXPECT_EQ(d.child<QLabel>("Dodavatel")->text(), "") << file;
    }
    // Compared once, after all the files, so a row added by any of them would show here.
    EXPECT_EQ(writtenRows(), before);
}

TEST_F(DeliveryWindowTest, ATextDeliveryIsConvertedIntoTheTempFolderAndItsFolderRemembered) {
    ASSERT_TRUE(testing::WriteAll(t.paths().iniFile(), "[settings]\r\n"));
    TfDodavka& w = opened(DeliveryFixture("delivery.TXT"));
    // The window goes on with the converted file in the temp folder, not with the one chosen.
    const QString converted = t.paths().tempFolder() + "dodavka.DOD";
    EXPECT_EQ(w.DeliveryFileName, converted);
    EXPECT_EQ(testing::ReadAll(converted), DeliveryFixtureBytes("delivery_from_txt.DOD"));
    EXPECT_EQ(w.lines().size(), 3);
    // Accented capitals and small letters have to survive the conversion of the text file.
    EXPECT_EQ(w.lines()[1].name, "Říčany USTÍ");
    // The folder kept is that of the chosen file, with a slash at its end, not the temp folder of
    // the converted one.
    EXPECT_EQ(IniFile(t.paths().iniFile()).readString("settings", "dodavka"),
              QFileInfo(DeliveryFixture("delivery.TXT")).absolutePath() + "/");
}

TEST_F(DeliveryWindowTest, AChangeOfStoreKeepsWhatRemainsAndOffersAnInitialDeliveryWhenNothingDoes) {
    TfDodavka& w = opened(DeliveryFixture("good_number.DOD"));
    FormDriver d(w);
    typeInto(DcToLoad, 1, "3");  // of 4
    d.click("SaveBtn");
    ASSERT_EQ(t.ui().lastMessage(), "Načtení dodávky bylo dokončeno.");

    auto* store = d.child<QComboBox>("SkladCombo");
    // The key goes to the combo box, where Down moves to the next store and so starts the change
    // under test.
    store->setFocus();
    PressKey(*store, Qt::Key_Down);
    EXPECT_EQ(w.TargetStoreTable, "sklad1");
    // 4 delivered less 3 loaded: the remaining 1 is both what is left and what is offered to the
    // new store.
    EXPECT_EQ(std::make_pair(w.lines()[0].delivered, w.lines()[0].toLoad), std::make_pair(1.0, 1.0));
    // The card belonged to the first store, so the line loses it when the store changes.
    EXPECT_EQ(w.lines()[0].cardName, "");
    // This line was loaded whole into the first store, so nothing of it is left for the second.
    EXPECT_EQ(w.lines()[1].delivered, 0);
    EXPECT_FALSE(d.child<QCheckBox>("CheckBox1")->isEnabled());

    t.ui().answers = {Answer::Yes};  // the note was loaded in part already
    d.click("SaveBtn");
    // The last package went into sklad1, so this change of store finds nothing remaining.
    PressKey(*store, Qt::Key_Down);
    EXPECT_EQ(w.TargetStoreTable, "sklad2");
    auto* initial = d.child<QCheckBox>("CheckBox1");
    EXPECT_TRUE(initial->isEnabled());
    EXPECT_TRUE(initial->isChecked());
    // With the box ticked both lines offer 1 package, even the first, of which 4 were delivered.
    // Clearing the box brings back the true rest, 0.
    EXPECT_EQ(grid().rowCells(1).mid(DcDelivered, 2), QStringList({"1", "1"}));
    EXPECT_EQ(grid().rowCells(2).mid(DcDelivered, 2), QStringList({"1", "1"}));
    d.click("CheckBox1");
    EXPECT_EQ(grid().rowCells(1).mid(DcDelivered, 2), QStringList({"0", "0"}));
    // Just the rest of the first line, 4 - 3 = 1, reached this store.
    EXPECT_EQ(value("SELECT SUM(stav) FROM sklad1").toDouble(), 1);
}

TEST_F(DeliveryWindowTest, TheStockMenuItemOpensTheWindow) {
    CommandRegistry registry;
    registry.addRegistered();
    ASSERT_TRUE(registry.hasCommand("Dodavka"));
    t.ui().fileNames.push_back(std::nullopt);  // the file dialog cancelled
    // Queued before the command runs, because run() comes back after the modal window has closed.
    // The handler therefore has to close it itself.
    testing::AnswerNextModal(t.ui(), [](FormDriver& d) {
        EXPECT_EQ(d.form().windowTitle(), "Dodávka");
        EXPECT_EQ(static_cast<TfDodavka&>(d.form()).statusText(), " Počet záznamů: 0");
        d.click("ZavritBtn");
        EXPECT_TRUE(d.closed());
    });
    ASSERT_TRUE(registry.run("Dodavka", c));
    EXPECT_TRUE(t.ui().unexpected.isEmpty()) << t.ui().unexpected.join("; ").toStdString();
}

}  // namespace
}  // namespace karmo
