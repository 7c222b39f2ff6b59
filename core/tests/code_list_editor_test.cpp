/*
 * Drives the two list dialogs without showing them: a test sets the table name on a form, calls
 * FormShow to load the list, changes it through the widgets, button handlers or key events, then
 * reads the table back in id order. TestDatabase supplies the session, and its scripted user
 * interface records messages and questions and hands out prepared answers. Failed saves are
 * provoked with texts too long for their column, so both the table and the text on screen can be
 * checked afterwards.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QKeyEvent>
#include <QPlainTextEdit>
#include <QPushButton>

#include "core/dialogs/code_list_dialog.h"
#include "core/dialogs/value_list_dialog.h"
#include "core/grid/data_grid.h"
#include "testing/test_database.h"

namespace karmo {
namespace {

using testing::TestDatabase;

// Delivers the key straight to the target and returns after it has been handled, so its effects
// can be checked on the next line. No focus is needed, and a key the target ignores goes on to its
// parent, as Qt does for real key presses.
void press(QWidget* target, int key) {
    QKeyEvent event(QEvent::KeyPress, key, Qt::NoModifier);
    QApplication::sendEvent(target, &event);
}

// Returns the first column in the order the query gives, so the callers add ORDER BY id to see the
// order in which a list was saved.
QStringList texts(TestDatabase& t, const QString& sql) {
    QStringList list;
    const auto rows = t.db().select(Sql(sql));
    for (const Row& row : *rows)
        list.append(row.value(0).toString());
    return list;
}

TEST(MemoLines, LastLineBreakEndsTheLastLine) {
    // A final break closes the line before it and opens no further one, so "a\n\n" is "a" and one
    // empty line. CR LF counts as a single break, and an empty text has no lines at all.
    const QList<QPair<QString, QStringList>> cases = {
        {"", {}},
        {"a\nb", {"a", "b"}},
        {"a\nb\n", {"a", "b"}},
        {"a\n\n", {"a", ""}},
        {"a\r\n\r\nb", {"a", "", "b"}},
    };
    for (const auto& [text, lines] : cases)
        EXPECT_EQ(MemoLines(text), lines) << text.toStdString();
    // MemoText must end the last item with a break too. Joined only between the items, {"a", ""}
    // would become "a\n" and come back without its empty item.
    EXPECT_EQ(MemoLines(MemoText({"a", ""})), QStringList({"a", ""}));
}

TEST(TfCiselnik, EditsTheListAndKeepsItWhenTheSaveFails) {
    TestDatabase t;
    ASSERT_TRUE(SaveCodeList(t.db(), "duvody", 0, {"expirace", "rozbito"}));

    TfCiselnik form(t.session());
    form.TableName = "duvody";
    form.FormShow();
    EXPECT_EQ(form.ItemsMemo->toPlainText(), "expirace\nrozbito\n");

    // duvody holds 20 characters: the third item fails, nothing is saved and the form stays.
    form.ItemsMemo->setPlainText("rozbito\nexpirace\nvelmi dlouhý důvod odpisu ze skladu\n");
    // The first two items fit the column, so finding the old order in the table afterwards shows
    // that the save is all or nothing.
    form.OKBtnClick();
    EXPECT_NE(form.result(), QDialog::Accepted);
    ASSERT_EQ(t.ui().messages.size(), 1);
    EXPECT_TRUE(t.ui().lastMessage().startsWith("Some error in SQL command."));
    EXPECT_EQ(texts(t, "SELECT nazev FROM duvody ORDER BY id"), QStringList({"expirace", "rozbito"}));
    // The typed text stays in the memo, so the user can shorten the long item and press OK again.
    EXPECT_EQ(form.ItemsMemo->toPlainText(), "rozbito\nexpirace\nvelmi dlouhý důvod odpisu ze skladu\n");

    // The last break ends an empty third line, so three rows are stored, the third one empty.
    form.ItemsMemo->setPlainText("rozbito\nexpirace\n\n");
    form.OKBtnClick();
    EXPECT_EQ(form.result(), QDialog::Accepted);
    EXPECT_EQ(texts(t, "SELECT nazev FROM duvody ORDER BY id"), QStringList({"rozbito", "expirace", ""}));

    TfCiselnik escaped(t.session());
    escaped.TableName = "duvody";
    escaped.FormShow();
    // This text is never confirmed: Escape must leave the three stored rows as they are.
    escaped.ItemsMemo->setPlainText("nic");
    press(&escaped, Qt::Key_Escape);
    EXPECT_EQ(escaped.result(), QDialog::Rejected);
    EXPECT_EQ(texts(t, "SELECT nazev FROM duvody ORDER BY id"), QStringList({"rozbito", "expirace", ""}));
}

// In Czech "ch" is a letter of its own that sorts after "h", and "č" follows "c", hence c, č, ch.
// A plain comparison of character codes would put "ch" before "č".
TEST(SortValuesAlphabetically, CzechOrderIgnoringCaseWithoutEmptyValues) {
    EXPECT_EQ(SortValuesAlphabetically({"b", "", "A", "c", "ch", "č"}),
              QStringList({"A", "b", "c", "č", "ch"}));
}

TEST(TfCiselnik, LanguageSwitchKeepsTheCallersCaption) {
    TestDatabase t;
    TfCiselnik form(t.session());
    EXPECT_EQ(form.windowTitle(), "Položka");
    // From here the caption belongs to the caller, so translating the form again must not bring
    // back "Položka".
    form.setWindowTitle("Důvody odpisu");
    QEvent languageChange(QEvent::LanguageChange);
    QApplication::sendEvent(&form, &languageChange);
    EXPECT_EQ(form.windowTitle(), "Důvody odpisu");
    EXPECT_EQ(form.findChild<QPushButton*>("OkBtn")->text(), "&Uložit");
}

// Opens the value list editor on a chosen table. The form is declared after the database and so is
// destroyed before it, while the session it was given still exists.
class TfHodnotyTest : public ::testing::Test {
  protected:
    // The table name and the kind have to be set before FormShow, which loads the list. Each call
    // makes a new form, so opening a table again shows what was really stored.
    void open(const QString& table, int kind) {
        form = std::make_unique<TfHodnoty>(t.session());
        form->TableName = table;
        form->ValueKind = kind;
        form->FormShow();
    }
    QStringList stored(const QString& table) {
        return texts(t, "SELECT hodnota FROM " + table + " ORDER BY id");
    }

    TestDatabase t;
    std::unique_ptr<TfHodnoty> form;
};

TEST_F(TfHodnotyTest, EmptyListShowsOneRowAndSavesNothing) {
    open("referenti", vkText);
    // An empty table still gives one blank row to type into. OK drops that row, so the save
    // succeeds and stores nothing.
    EXPECT_EQ(form->values(), QStringList{""});
    EXPECT_FALSE(form->saved());
    form->OKbtnClick();
    EXPECT_EQ(form->result(), QDialog::Accepted);
    EXPECT_TRUE(form->saved());
    EXPECT_TRUE(stored("referenti").isEmpty());
    // Shown again, the editor has saved nothing yet.
    form->FormShow();
    EXPECT_FALSE(form->saved());
}

TEST_F(TfHodnotyTest, OrdersSortsDeletesAndSaves) {
    ASSERT_TRUE(SaveValueList(t.db(), "cis_dgsk", vkText, {"b", "A", "c"}));
    open("cis_dgsk", vkText);
    TFDataGrid* grid = form->DataGrid;
    EXPECT_EQ(form->values(), QStringList({"b", "A", "c"}));

    // Cells are addressed as column, row, and this grid has no title row: row 0 is the first
    // value.
    grid->setCurrentCell(0, 0);
    form->UpBtnClick();  // first row: nothing
    EXPECT_EQ(form->values(), QStringList({"b", "A", "c"}));
    form->DownBtnClick();
    EXPECT_EQ(form->values(), QStringList({"A", "b", "c"}));
    // The cursor moves along with the value, so pressing the button again would carry "b" further
    // down.
    EXPECT_EQ(grid->row(), 1);
    grid->setCurrentCell(0, 2);
    form->DownBtnClick();  // last row: nothing
    EXPECT_EQ(form->values(), QStringList({"A", "b", "c"}));

    // Down past the filled last row adds an empty row; "Abecedně" drops empty cells.
    press(grid, Qt::Key_Down);
    EXPECT_EQ(form->values(), QStringList({"A", "b", "c", ""}));
    // The rows are now "A", "", "c", "a2". Sorting drops the blank and moves "a2" between "A" and
    // "c".
    grid->setCell(0, 1, "");
    grid->setCell(0, 3, "a2");
    form->ABCBtnClick();
    EXPECT_EQ(form->values(), QStringList({"A", "a2", "c"}));

    grid->setCurrentCell(0, 1);
    // The first Delete is answered No and keeps "a2", the second is answered Yes and removes it.
    // Two questions in the log show that the editor asks at each press.
    t.ui().answers = {Answer::No, Answer::Yes};
    press(grid, Qt::Key_Delete);
    EXPECT_EQ(form->values(), QStringList({"A", "a2", "c"}));
    press(grid, Qt::Key_Delete);
    EXPECT_EQ(form->values(), QStringList({"A", "c"}));
    EXPECT_EQ(t.ui().questions, QStringList(2, "Chcete opravdu smazat vybranou hodnotu?"));

    form->OKbtnClick();
    EXPECT_TRUE(form->saved());
    EXPECT_EQ(stored("cis_dgsk"), QStringList({"A", "c"}));
}

TEST_F(TfHodnotyTest, FailedSaveKeepsListAndFormAndReportsNoSuccess) {
    ASSERT_TRUE(SaveValueList(t.db(), "referenti", vkText, {"MVDr. Starý"}));
    open("referenti", vkText);
    form->DataGrid->setRowCount(2);
    form->DataGrid->setCell(0, 1, QString(40, u'x'));  // referenti holds 35 characters
    form->OKbtnClick();
    EXPECT_NE(form->result(), QDialog::Accepted);
    EXPECT_FALSE(form->saved());
    EXPECT_TRUE(t.ui().lastMessage().startsWith("Some error in SQL command."));
    // The old row is still there, so the failed save has not removed the previous list either.
    EXPECT_EQ(stored("referenti"), QStringList{"MVDr. Starý"});
    EXPECT_EQ(form->values(), QStringList({"MVDr. Starý", QString(40, u'x')}));
}

TEST_F(TfHodnotyTest, NumberListTakesACommaAndEscCloses) {
    open("RTGkv", vkNumber);
    // The form is not on screen, so isVisible would be false for every child. isVisibleTo tells
    // whether the button would appear together with the form.
    EXPECT_FALSE(form->findChild<QWidget*>("ABCBtn")->isVisibleTo(form.get()));
    EXPECT_EQ(form->DataGrid->columns()[0]->format(), cfNumber);
    form->DataGrid->setCell(0, 0, "12,5");
    form->OKbtnClick();
    ASSERT_EQ(t.db().select(Sql("SELECT hodnota FROM RTGkv"))->size(), 1);
    EXPECT_DOUBLE_EQ(t.db().select(Sql("SELECT hodnota FROM RTGkv"))->first().value(0).toDouble(), 12.5);

    // A new form reads the stored number 12.5 back and shows it with a comma.
    open("RTGkv", vkNumber);
    EXPECT_EQ(form->values(), QStringList{"12,5"});
    form->DataGrid->setCell(0, 0, "7");
    press(form->DataGrid, Qt::Key_Escape);
    EXPECT_EQ(form->result(), QDialog::Rejected);
    EXPECT_FALSE(form->saved());
    EXPECT_DOUBLE_EQ(t.db().select(Sql("SELECT hodnota FROM RTGkv"))->first().value(0).toDouble(), 12.5);
}

}  // namespace
}  // namespace karmo
