/*
 * Tests the editable grid from the inside out: first the functions that convert typed text and
 * apply display masks, then the model with its column objects, and finally a live grid with its
 * in-place editor and drop-down list. Cells hold plain text. A column's format decides what a
 * commit may store, and its mask changes only what is shown. The grid tests send key events and
 * read back the cells, the cursor and the counters filled by the grid's callbacks, with cells
 * addressed as column, row.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QKeyEvent>
#include <QLocale>
#include <QToolButton>

#include "core/grid/data_grid.h"
#include "core/grid/grid_editor.h"
#include "testing/fixed_clock.h"

namespace karmo {
namespace {

using testing::FixedClock;

// Sends only the press, without a release. The text matters to handlers that read typed
// characters, while navigation keys need just the key code.
void pressOn(QWidget* target, int key, Qt::KeyboardModifiers modifiers = Qt::NoModifier,
             const QString& text = {}) {
    QKeyEvent event(QEvent::KeyPress, key, modifiers, text);
    QApplication::sendEvent(target, &event);
}

// Qt's codes for letter keys equal the capital letters, so "a" is sent as Qt::Key_A while the
// event's text keeps the small "a". Digits and punctuation use their own character code.
void typeOn(QWidget* target, const QString& text) {
    for (const QChar c : text)
        pressOn(target, c.isLetter() ? Qt::Key(c.toUpper().unicode()) : Qt::Key(c.unicode()), Qt::NoModifier,
                QString(c));
}

// Leaves out the title rows, so the result lists data cells only.
QStringList column(const TFDataGrid& grid, int col) {
    QStringList cells;
    for (int row = grid.fixedRows(); row < grid.rowCount(); ++row)
        cells.append(grid.cell(col, row));
    return cells;
}

// ---- cell texts -----------------------------------------------------------------------------

TEST(ConvertCellText, ConvertsByFormatOrRefuses) {
    const QDate today(2026, 3, 15);
    struct Case {
        TColumnFormat format;
        const char* typed;
        // No value means the text is refused, which differs from an empty string: clearing a cell
        // is allowed in the date and integer formats.
        std::optional<QString> stored;
    };
    // Accepted texts are stored in one normal form: "01.02.2024" becomes "1.2.2024", "007" becomes
    // "7" and "12.50" becomes "12,5". A well-formed date that does not exist, such as 31.2.2024,
    // is refused.
    const Case cases[] = {
        {cfDate, "d", "15.3.2026"},
        {cfDate, "dnes", "15.3.2026"},
        {cfDate, "T", "15.3.2026"},
        {cfDate, "n", "15.3.2026"},
        {cfDate, "1.2.2024", "1.2.2024"},
        {cfDate, "01.02.2024", "1.2.2024"},
        {cfDate, "31.2.2024", std::nullopt},
        {cfDate, "2024-02-01", std::nullopt},
        {cfInteger, "007", "7"},
        {cfInteger, "-12", "-12"},
        {cfInteger, "7.5", std::nullopt},
        {cfInteger, "x", std::nullopt},
        {cfNumber, "12.50", "12,5"},
        {cfNumber, "12,5", "12,5"},
        {cfNumber, "3", "3"},
        {cfNumber, "1,2,3", std::nullopt},
        {cfNumber, "abc", std::nullopt},
        {cfString, "cokoli 1.2", "cokoli 1.2"},
        {cfDate, "", ""},
        {cfInteger, "", ""},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ConvertCellText(c.format, c.typed, today), c.stored) << c.typed;
}

TEST(ApplyDisplayMask, RendersConvertibleTextsOnly) {
    // The thousands separator depends on the locale, so the expected text is built from it.
    const QString group = QLocale().groupSeparator();
    struct Case {
        TColumnFormat format;
        const char* mask;
        const char* text;
        QString shown;
    };
    // Masks round and pad: 1234,56 with one decimal gives 234,6 after the separator, and "%.4d"
    // fills 7 up to 0007. In a date mask "mm" is the month and "nn" the minutes. A text that does
    // not fit the format is shown as it is, and string columns ignore the mask.
    const Case cases[] = {
        {cfNumber, "0.00", "3", "3,00"},
        {cfNumber, "0.00", "2,456", "2,46"},
        {cfNumber, "#,##0.0", "1234,56", "1" + group + "234,6"},
        {cfNumber, "0.00 Kč", "-5", "-5,00 Kč"},
        {cfNumber, "0.00", "tři", "tři"},
        {cfInteger, "%.4d", "7", "0007"},
        {cfInteger, "č. %d", "12", "č. 12"},
        {cfInteger, "%d", "x", "x"},
        {cfDate, "dd.mm.yyyy", "1.2.2024", "01.02.2024"},
        {cfDate, "d.m.yy hh:nn", "1.2.2024 9:05", "1.2.24 09:05"},
        {cfDate, "dd.mm.yyyy", "zítra", "zítra"},
        {cfString, "0.00", "3", "3"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ApplyDisplayMask(c.format, c.mask, c.text), c.shown) << c.mask << " " << c.text;
}

// ---- columns and model ----------------------------------------------------------------------

TEST(DataGridModel, ColumnObjectsFollowTheColumnCount) {
    DataGridModel model;
    // A new model starts with five columns, and there is one column object for each.
    EXPECT_EQ(model.gridColCount(), 5);
    EXPECT_EQ(model.columns().count(), 5);
    model.setGridColCount(3);
    EXPECT_EQ(model.columns().count(), 3);
    EXPECT_EQ(model.column(3), nullptr);
    // Adding a column object widens the grid as well, so the two counts stay equal whichever side
    // is changed. The new object gets index 3, the first free one after 0 to 2.
    TColumn* added = model.columns().add();
    EXPECT_EQ(model.gridColCount(), 4);
    EXPECT_EQ(added->internalCol(), 3);
    EXPECT_EQ(model.column(3), added);
}

TEST(DataGridModel, ShowsTitlesMasksAndDefaults) {
    DataGridModel model;
    model.setGridColCount(2);
    model.setFixedCols(0);
    model.setCell(0, 0, "0");
    model.setCell(1, 0, "stored");
    model.column(1)->title().setCaption("Hodnota");
    // An empty caption leaves the fixed row's own text.
    EXPECT_EQ(model.headerData(0, Qt::Horizontal, Qt::DisplayRole).toString(), "0");
    EXPECT_EQ(model.headerData(1, Qt::Horizontal, Qt::DisplayRole).toString(), "Hodnota");

    TColumn* c = model.column(1);
    c->setFormat(cfNumber);
    c->setDisplayMask("0.00");
    model.setCell(1, 2, "3");
    const QModelIndex cell = model.indexOf(1, 2);
    EXPECT_EQ(cell.data(Qt::DisplayRole).toString(), "3,00");
    // The edit role returns the stored "3", so an editor does not start from the masked "3,00".
    EXPECT_EQ(cell.data(Qt::EditRole).toString(), "3");
    // Changing the format drops the mask, so the cell shows its stored text again.
    c->setFormat(cfInteger);
    EXPECT_TRUE(c->displayMask().isEmpty());
    EXPECT_EQ(cell.data(Qt::DisplayRole).toString(), "3");

    // Unassigned read-only follows the grid's editing option; an assigned one stays.
    EXPECT_TRUE(model.column(0)->readOnly());
    model.setOptions(goEditing);
    EXPECT_FALSE(model.column(0)->readOnly());
    model.column(0)->setReadOnly(true);
    model.setOptions({});
    model.setOptions(goEditing);
    EXPECT_TRUE(model.column(0)->readOnly());
    // Forgets the assigned value, after which the column follows the grid's option again.
    model.column(0)->restoreDefaults();
    EXPECT_FALSE(model.column(0)->readOnly());
}

TEST(DataGridModel, RowCountMinRaisesTheRowCount) {
    DataGridModel model;
    model.setGridRowCount(3);
    // A negative minimum counts as 0. Raising it above the current 3 rows makes the grid grow to
    // 10 at once.
    model.setRowCountMin(-4);
    EXPECT_EQ(model.rowCountMin(), 0);
    model.setRowCountMin(10);
    EXPECT_EQ(model.gridRowCount(), 10);
}

// ---- row operations -------------------------------------------------------------------------

class GridTest : public ::testing::Test {
  protected:
    void SetUp() override {
        grid.setColCount(3);
        grid.setFixedCols(0);
        grid.setFixedRows(1);
        grid.setRowCount(5);
        for (int row = 1; row < 5; ++row)
            grid.setRowCells(row, {QString::number(row), "b" + QString::number(row), "c"});
        grid.setClock(&clock);
        grid.BeforeInsert = [this] { ++inserts; };
        grid.BeforeDelete = [this] { ++deletes; };
        grid.OnUserChanged = [this](int col, int row) { changes.append({col, row}); };
        grid.resize(400, 300);
        grid.show();
    }

    // Moves the cursor before opening the editor, because the editor works on the current cell.
    // Tests call this again for another cell instead of assuming the earlier pointer still serves.
    TDataGridInplaceEdit* openEditor(int col, int row) {
        grid.setCurrentCell(col, row);
        EXPECT_TRUE(grid.showEditor());
        return grid.inplaceEditor();
    }

    TFDataGrid grid;
    FixedClock clock;
    int inserts = 0;
    int deletes = 0;
    QList<QPair<int, int>> changes;
};

TEST_F(GridTest, RowKeysNeedTheirOptionAndPlace) {
    struct Case {
        TDataGridOptions options;
        int col, row, key;
        Qt::KeyboardModifiers modifiers;
        bool allowed;
    };
    // Down appends only from the last row, and Tab only from the last cell, where it has nowhere
    // further to go; Shift+Tab goes back and never appends. Insert and Delete work in any data row
    // tried here but need Ctrl. Without the matching option a key is refused even in the right
    // place.
    const Case cases[] = {
        {dgoAppendRow, 0, 4, Qt::Key_Down, Qt::NoModifier, true},
        {{}, 0, 4, Qt::Key_Down, Qt::NoModifier, false},
        {dgoAppendRow, 0, 3, Qt::Key_Down, Qt::NoModifier, false},
        {dgoAppendRow, 2, 4, Qt::Key_Tab, Qt::NoModifier, true},
        {dgoAppendRow, 1, 4, Qt::Key_Tab, Qt::NoModifier, false},
        {dgoAppendRow, 2, 4, Qt::Key_Tab, Qt::ShiftModifier, false},
        {dgoInsertRow, 0, 2, Qt::Key_Insert, Qt::ControlModifier, true},
        {dgoInsertRow, 0, 2, Qt::Key_Insert, Qt::NoModifier, false},
        {dgoDeleteRow, 0, 2, Qt::Key_Delete, Qt::ControlModifier, true},
        {dgoAppendRow | dgoInsertRow, 0, 2, Qt::Key_Delete, Qt::ControlModifier, false},
    };
    for (const Case& c : cases) {
        grid.setDataGridOptions(c.options);
        grid.setCurrentCell(c.col, c.row);
        EXPECT_EQ(grid.isRowKeyAllowed(c.key, c.modifiers), c.allowed)
            << c.key << " at " << c.col << "," << c.row;
    }
}

TEST_F(GridTest, KeyboardAppendsInsertsAndDeletesRows) {
    grid.setDataGridOptions(dgoAppendRow | dgoInsertRow | dgoDeleteRow);

    grid.setCurrentCell(0, 2);
    // The empty row takes the cursor's place and pushes "2" down. The cursor stays on it, so the
    // Ctrl+Delete that follows removes the new row and restores the list.
    pressOn(&grid, Qt::Key_Insert, Qt::ControlModifier);
    EXPECT_EQ(column(grid, 0), QStringList({"1", "", "2", "3", "4"}));
    EXPECT_EQ(inserts, 1);

    pressOn(&grid, Qt::Key_Delete, Qt::ControlModifier);
    EXPECT_EQ(column(grid, 0), QStringList({"1", "2", "3", "4"}));
    EXPECT_EQ(deletes, 1);

    grid.setCurrentCell(1, 4);
    pressOn(&grid, Qt::Key_Down);
    EXPECT_EQ(grid.rowCount(), 6);
    EXPECT_EQ(grid.row(), 5);  // the cursor went into the new row
    // Appending a row at the end raises the same callback as inserting one, so the count goes from
    // 1 to 2.
    EXPECT_EQ(inserts, 2);
}

TEST_F(GridTest, DeleteKeepsTheLastDataRowAndTheMinimum) {
    // With five rows and a minimum of four, the title row included, one row can go. The next
    // delete only empties its row and moves nothing up.
    grid.setRowCountMin(4);
    grid.deleteRow(2);
    EXPECT_EQ(column(grid, 0), QStringList({"1", "3", "4"}));
    grid.deleteRow(1);  // 4 rows, the minimum: only emptied
    EXPECT_EQ(column(grid, 0), QStringList({"", "3", "4"}));
    EXPECT_EQ(column(grid, 1), QStringList({"", "b3", "b4"}));

    // Without a minimum, the single data row still stays and is only emptied, because the grid
    // keeps at least one row below the title.
    grid.setRowCountMin(0);
    grid.setRowCount(2);
    grid.setRowCells(1, {"x", "y", "z"});
    grid.setRowCells(0, {"title", "", ""});
    grid.deleteRow(1);
    EXPECT_EQ(grid.rowCount(), 2);
    EXPECT_EQ(grid.rowCells(1), QStringList({"", "", ""}));
    EXPECT_EQ(grid.cell(0, 0), "title");
    // The callback ran for all three calls, including the two that only emptied a row.
    EXPECT_EQ(deletes, 3);
}

// ---- in-place editor ------------------------------------------------------------------------

TEST_F(GridTest, CommitConvertsByFormatAndRestoresWhatDoesNotConvert) {
    // Setting a format does not check the texts already stored: "b2" stays in the date column, and
    // only an edited cell is converted when it is left.
    grid.columns()[0]->setFormat(cfInteger);
    grid.columns()[1]->setFormat(cfDate);
    grid.setCell(1, 1, "1.1.2026");

    auto* editor = openEditor(0, 1);
    editor->selectAll();
    typeOn(editor, "007");
    // Tab, Down and Up each leave the cell and so commit it, which the three edits try in turn.
    pressOn(editor, Qt::Key_Tab);
    EXPECT_EQ(grid.cell(0, 1), "7");

    editor = openEditor(1, 1);
    editor->selectAll();
    typeOn(editor, "dnes");
    pressOn(editor, Qt::Key_Down);
    EXPECT_EQ(grid.cell(1, 1), "15.3.2026");

    editor = openEditor(1, 2);
    editor->selectAll();
    typeOn(editor, "31.2.2024");
    pressOn(editor, Qt::Key_Up);
    EXPECT_EQ(grid.cell(1, 2), "b2");  // restored
    // The refused date is reported too, although the cell went back to its old text, so a handler
    // cannot take a report as proof of a new value.
    EXPECT_EQ(changes, (QList<QPair<int, int>>{{0, 1}, {1, 1}, {1, 2}}));

    // Leaving an unchanged cell neither converts nor reports.
    openEditor(0, 3);
    pressOn(grid.inplaceEditor(), Qt::Key_Down);
    EXPECT_EQ(changes.size(), 3);
}

TEST_F(GridTest, NumberCellsTakeOnlyNumberCharacters) {
    grid.columns()[2]->setFormat(cfNumber);
    auto* editor = openEditor(2, 1);
    // The cell holds "c" from the setup, which has to go before typing.
    editor->clear();
    // The letters are dropped as they are typed, not at commit, so the editor already reads
    // "12,5".
    typeOn(editor, "1a2,5x");
    EXPECT_EQ(editor->text(), "12,5");
}

TEST_F(GridTest, LimitedPickListPicksByFirstLetter) {
    TColumn* op = grid.columns()[1];
    op->setPickList({"like", "=", "<", ">", "<=", ">=", "<>"});
    op->setLimitToList(true);
    auto* editor = openEditor(1, 1);
    EXPECT_EQ(editor->editStyle(), TDataGridInplaceEdit::esPickList);
    // The editor takes no free text when the column is limited to its list. A typed letter picks
    // an item instead, ignoring case.
    EXPECT_TRUE(editor->isReadOnly());
    EXPECT_TRUE(editor->button()->isVisibleTo(editor));
    typeOn(editor, "L");
    // The pick reaches the cell at once, before the editor is left.
    EXPECT_EQ(grid.cell(1, 1), "like");
    typeOn(editor, "q");  // no item: nothing changes
    EXPECT_EQ(editor->text(), "like");
    pressOn(editor, Qt::Key_Down);
    // Picking and then leaving the cell gives one report, not two.
    EXPECT_EQ(changes, (QList<QPair<int, int>>{{1, 1}}));

    // Without a pick list an automatic column has no button.
    auto* plain = openEditor(0, 1);
    EXPECT_EQ(plain->editStyle(), TDataGridInplaceEdit::esSimple);
    EXPECT_FALSE(plain->button()->isVisibleTo(plain));
    EXPECT_FALSE(plain->isReadOnly());
}

TEST_F(GridTest, DropDownIsAsHighAsItsRowsAndTakesTheChosenItem) {
    TColumn* c = grid.columns()[2];
    QStringList ten;
    for (int i = 0; i < 10; ++i)
        ten.append(QStringLiteral("položka %1").arg(i));
    // The list shows at most seven rows: ten items give 7 and the rest is scrolled to, while three
    // items give 3 with no blank space below.
    for (const auto& [items, rows] : {std::pair{ten, 7}, std::pair{ten.mid(0, 3), 3}}) {
        c->setPickList(items);
        auto* editor = openEditor(2, 1);
        editor->dropDown();
        TPopupListbox* list = editor->activeList();
        ASSERT_TRUE(list && editor->listVisible());
        // The frame is taken off at the top and the bottom, so only whole item rows are compared.
        EXPECT_EQ(list->height() - 2 * list->frameWidth(), rows * list->sizeHintForRow(0));
        editor->closeUp(false);
        grid.commitEditor();
    }

    auto* editor = openEditor(2, 1);
    editor->dropDown();
    // The column still has the three items of the loop's last pass, so row 2 is "položka 2".
    // Closing with true writes it into the cell.
    editor->activeList()->setCurrentRow(2);
    editor->closeUp(true);
    EXPECT_EQ(grid.cell(2, 1), "položka 2");
    EXPECT_FALSE(editor->listVisible());
}

TEST_F(GridTest, ListSearchJoinsLettersTypedWithinTwoSeconds) {
    grid.columns()[2]->setPickList({"alfa", "beta", "bravo", "charlie"});
    auto* editor = openEditor(2, 1);
    editor->dropDown();
    TPopupListbox* list = editor->activeList();
    qint64 now = 100000;
    // The list reads its time from this function, so the test moves the clock by changing a number
    // and does not wait.
    list->tickCount = [&] { return now; };
    list->searchKey(u'b');
    now += 500;
    // Half a second later the letter is added to the search, and "bR" finds "bravo" regardless of
    // case. "b" alone would have matched "beta" first.
    list->searchKey(u'R');
    EXPECT_EQ(list->currentItem()->text(), "bravo");
    now += 2500;
    // After 2.5 seconds the old letters are forgotten and the search begins again with "c".
    list->searchKey(u'c');
    EXPECT_EQ(list->SearchText, "c");
    EXPECT_EQ(list->currentItem()->text(), "charlie");
}

TEST_F(GridTest, CtrlEnterInAnEllipsisCellRaisesTheButtonEvent) {
    int clicks = 0;
    grid.OnEditButtonClick = [&] { ++clicks; };
    grid.columns()[0]->setButtonStyle(cbsEllipsis);
    auto* editor = openEditor(0, 1);
    EXPECT_EQ(editor->editStyle(), TDataGridInplaceEdit::esEllipsis);
    // Ctrl+Enter does the same as a click on the button. It must not change the text or put a line
    // break in it.
    pressOn(editor, Qt::Key_Return, Qt::ControlModifier);
    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(editor->text(), "1");
    editor->button()->click();
    EXPECT_EQ(clicks, 2);
}

TEST_F(GridTest, SelectCellRefusalKeepsTheCursor) {
    // Only column 2 may be entered. Left is therefore refused, while Down stays in the column and
    // is allowed.
    grid.OnSelectCell = [](int col, int) { return col == 2; };
    grid.setCurrentCell(2, 1);
    pressOn(&grid, Qt::Key_Left);
    EXPECT_EQ(grid.col(), 2);
    pressOn(&grid, Qt::Key_Down);
    EXPECT_EQ(grid.row(), 2);
    // Moving by code asks the callback as well: the target in column 0 is refused and the cursor
    // does not move even to its row.
    grid.setCurrentCell(0, 3);
    EXPECT_EQ(grid.row(), 2);
}

}  // namespace
}  // namespace karmo
