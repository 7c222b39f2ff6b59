#include <gtest/gtest.h>

#include <QApplication>
#include <QKeyEvent>
#include <QPlainTextEdit>

#include "core/dialogs/code_list_editor.h"
#include "core/grid/data_grid.h"
#include "testing/test_database.h"

namespace karmo {
namespace {

using testing::TestDatabase;

void press(QWidget* target, int key) {
    QKeyEvent event(QEvent::KeyPress, key, Qt::NoModifier);
    QApplication::sendEvent(target, &event);
}

QStringList texts(TestDatabase& t, const QString& sql) {
    QStringList list;
    const auto rows = t.db().select(Sql(sql));
    for (const Row& row : *rows)
        list.append(row.value(0).toString());
    return list;
}

TEST(MemoLines, LastLineBreakEndsTheLastLine) {
    const QList<QPair<QString, QStringList>> cases = {
        {"", {}},
        {"a\nb", {"a", "b"}},
        {"a\nb\n", {"a", "b"}},
        {"a\n\n", {"a", ""}},
        {"a\r\n\r\nb", {"a", "", "b"}},
    };
    for (const auto& [text, lines] : cases)
        EXPECT_EQ(MemoLines(text), lines) << text.toStdString();
    EXPECT_EQ(MemoLines(MemoText({"a", ""})), QStringList({"a", ""}));
}

TEST(CodeList, SavesInOrderAndTouchesOnlyItsSubList) {
    TestDatabase t;
    ASSERT_TRUE(SaveCodeList(t.db(), "strihcis", 1, {"střih A", "střih B"}));
    ASSERT_TRUE(SaveCodeList(t.db(), "strihcis", 3, {"zplstnatělá", "čistá", "", "lehce"}));
    EXPECT_EQ(LoadCodeList(t.db(), "strihcis", 3), QStringList({"zplstnatělá", "čistá", "", "lehce"}));

    // Saved again in another order, the list comes back in that order; list 1 is untouched.
    ASSERT_TRUE(SaveCodeList(t.db(), "strihcis", 3, {"lehce", "zplstnatělá"}));
    EXPECT_EQ(LoadCodeList(t.db(), "strihcis", 3), QStringList({"lehce", "zplstnatělá"}));
    EXPECT_EQ(LoadCodeList(t.db(), "strihcis", 1), QStringList({"střih A", "střih B"}));

    ASSERT_TRUE(SaveCodeList(t.db(), "smery", 0, {"Brno", "Praha"}));
    EXPECT_EQ(LoadCodeList(t.db(), "SMERY", 0), QStringList({"Brno", "Praha"}));
    EXPECT_TRUE(t.ui().messages.isEmpty());
}

TEST(CodeList, RefusesTablesThatAreNoCodeLists) {
    TestDatabase t;
    const int users = t.db().select(Sql("SELECT COUNT(*) FROM users"))->first().value(0).toInt();
    EXPECT_FALSE(LoadCodeList(t.db(), "users", 0));
    EXPECT_FALSE(SaveCodeList(t.db(), "users", 0, {"x"}));
    EXPECT_FALSE(SaveCodeList(t.db(), "smery; DELETE FROM users", 0, {"x"}));
    EXPECT_FALSE(SaveCodeList(t.db(), "strihcis", 0, {"x"}));
    EXPECT_FALSE(SaveCodeList(t.db(), "smery", 2, {"x"}));
    EXPECT_EQ(t.db().select(Sql("SELECT COUNT(*) FROM users"))->first().value(0).toInt(), users);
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
    form.OKBtnClick();
    EXPECT_NE(form.result(), QDialog::Accepted);
    ASSERT_EQ(t.ui().messages.size(), 1);
    EXPECT_TRUE(t.ui().lastMessage().startsWith("Some error in SQL command."));
    EXPECT_EQ(texts(t, "SELECT nazev FROM duvody ORDER BY id"), QStringList({"expirace", "rozbito"}));
    EXPECT_EQ(form.ItemsMemo->toPlainText(), "rozbito\nexpirace\nvelmi dlouhý důvod odpisu ze skladu\n");

    form.ItemsMemo->setPlainText("rozbito\nexpirace\n\n");
    form.OKBtnClick();
    EXPECT_EQ(form.result(), QDialog::Accepted);
    EXPECT_EQ(texts(t, "SELECT nazev FROM duvody ORDER BY id"), QStringList({"rozbito", "expirace", ""}));

    TfCiselnik escaped(t.session());
    escaped.TableName = "duvody";
    escaped.FormShow();
    escaped.ItemsMemo->setPlainText("nic");
    press(&escaped, Qt::Key_Escape);
    EXPECT_EQ(escaped.result(), QDialog::Rejected);
    EXPECT_EQ(texts(t, "SELECT nazev FROM duvody ORDER BY id"), QStringList({"rozbito", "expirace", ""}));
}

TEST(ValueList, NumbersAreStoredAsNumbersAndShownWithTheWorkstationSeparator) {
    TestDatabase t;
    ASSERT_TRUE(SaveValueList(t.db(), "RTGf", vkNumber, {"12,5", "", "100", "0.75"}));
    const auto stored = t.db().select(Sql("SELECT hodnota FROM RTGf ORDER BY id"));
    ASSERT_EQ(stored->size(), 3);
    EXPECT_DOUBLE_EQ(stored->at(0).value(0).toDouble(), 12.5);
    EXPECT_DOUBLE_EQ(stored->at(2).value(0).toDouble(), 0.75);
    EXPECT_EQ(LoadValueList(t.db(), "RTGf"), QStringList({"12,5", "100", "0,75"}));
    EXPECT_EQ(SortValuesAlphabetically({"b", "", "A", "c", "ch", "č"}),
              QStringList({"A", "b", "c", "č", "ch"}));
}

class TfHodnotyTest : public ::testing::Test {
  protected:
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
    EXPECT_EQ(form->values(), QStringList{""});
    t.session().DialogOk = true;
    form->FormShow();
    EXPECT_FALSE(t.session().DialogOk);
    form->OKbtnClick();
    EXPECT_EQ(form->result(), QDialog::Accepted);
    EXPECT_TRUE(t.session().DialogOk);
    EXPECT_TRUE(stored("referenti").isEmpty());
}

TEST_F(TfHodnotyTest, OrdersSortsDeletesAndSaves) {
    ASSERT_TRUE(SaveValueList(t.db(), "cis_dgsk", vkText, {"b", "A", "c"}));
    open("cis_dgsk", vkText);
    TFDataGrid* grid = form->DataGrid;
    EXPECT_EQ(form->values(), QStringList({"b", "A", "c"}));

    grid->setCurrentCell(0, 0);
    form->UpBtnClick();  // first row: nothing
    EXPECT_EQ(form->values(), QStringList({"b", "A", "c"}));
    form->DownBtnClick();
    EXPECT_EQ(form->values(), QStringList({"A", "b", "c"}));
    EXPECT_EQ(grid->row(), 1);
    grid->setCurrentCell(0, 2);
    form->DownBtnClick();  // last row: nothing
    EXPECT_EQ(form->values(), QStringList({"A", "b", "c"}));

    // Down past the filled last row adds an empty row; "Abecedně" drops empty cells.
    press(grid, Qt::Key_Down);
    EXPECT_EQ(form->values(), QStringList({"A", "b", "c", ""}));
    grid->setCell(0, 1, "");
    grid->setCell(0, 3, "a2");
    form->ABCBtnClick();
    EXPECT_EQ(form->values(), QStringList({"A", "a2", "c"}));

    grid->setCurrentCell(0, 1);
    t.ui().answers = {Answer::No, Answer::Yes};
    press(grid, Qt::Key_Delete);
    EXPECT_EQ(form->values(), QStringList({"A", "a2", "c"}));
    press(grid, Qt::Key_Delete);
    EXPECT_EQ(form->values(), QStringList({"A", "c"}));
    EXPECT_EQ(t.ui().questions, QStringList(2, "Chcete opravdu smazat vybranou hodnotu?"));

    form->OKbtnClick();
    EXPECT_TRUE(t.session().DialogOk);
    EXPECT_EQ(stored("cis_dgsk"), QStringList({"A", "c"}));
}

TEST_F(TfHodnotyTest, FailedSaveKeepsListAndFormAndReportsNoSuccess) {
    ASSERT_TRUE(SaveValueList(t.db(), "referenti", vkText, {"MVDr. Starý"}));
    open("referenti", vkText);
    form->DataGrid->setRowCount(2);
    form->DataGrid->setCell(0, 1, QString(40, u'x'));  // referenti holds 35 characters
    form->OKbtnClick();
    EXPECT_NE(form->result(), QDialog::Accepted);
    EXPECT_FALSE(t.session().DialogOk);
    EXPECT_TRUE(t.ui().lastMessage().startsWith("Some error in SQL command."));
    EXPECT_EQ(stored("referenti"), QStringList{"MVDr. Starý"});
    EXPECT_EQ(form->values(), QStringList({"MVDr. Starý", QString(40, u'x')}));
}

TEST_F(TfHodnotyTest, NumberListTakesACommaAndEscCloses) {
    open("RTGkv", vkNumber);
    EXPECT_FALSE(form->findChild<QWidget*>("ABCBtn")->isVisibleTo(form.get()));
    EXPECT_EQ(form->DataGrid->columns()[0]->format(), cfNumber);
    form->DataGrid->setCell(0, 0, "12,5");
    form->OKbtnClick();
    ASSERT_EQ(t.db().select(Sql("SELECT hodnota FROM RTGkv"))->size(), 1);
    EXPECT_DOUBLE_EQ(t.db().select(Sql("SELECT hodnota FROM RTGkv"))->first().value(0).toDouble(), 12.5);

    open("RTGkv", vkNumber);
    EXPECT_EQ(form->values(), QStringList{"12,5"});
    form->DataGrid->setCell(0, 0, "7");
    press(form->DataGrid, Qt::Key_Escape);
    EXPECT_EQ(form->result(), QDialog::Rejected);
    EXPECT_FALSE(t.session().DialogOk);
    EXPECT_DOUBLE_EQ(t.db().select(Sql("SELECT hodnota FROM RTGkv"))->first().value(0).toDouble(), 12.5);
}

}  // namespace
}  // namespace karmo
