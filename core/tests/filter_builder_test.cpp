/*
 * Follows a filter from the rows typed into a grid to the records it selects. CheckFilterRows
 * corrects and types the rows or reports the first problem, FilterSqlCondition turns the
 * conditions into SQL text with bound values, and RunFilterBuilder wraps the check in the TfFiltr
 * dialog. Column names and operators reach the SQL text only from known lists, and user values
 * only as parameters. Tests run the steps alone, then against a real `users` table, then through
 * the dialog.
 */
#include <gtest/gtest.h>

#include <QDialog>

#include "core/grid/data_grid.h"
#include "core/grid/filter_builder_dialog.h"
#include "testing/test_database.h"

namespace karmo {
namespace {

using testing::ScriptedInteraction;
using testing::TestDatabase;

// The order of the cells is what CheckFilterRows and the grid expect: index 1 is the operator,
// index 2 the value, and the problem cells in the tests below use the same numbers.
QStringList row(const char* label, const char* op, const char* value, const char* column, const char* type) {
    return {label, op, value, column, type};
}

TEST(CheckFilterRows, BuildsConditionsByTypeWithTheirCorrections) {
    ScriptedInteraction ui;
    // Not const, because CheckFilterRows writes its corrections back into these rows.
    QList<QStringList> rows = {
        row("Příjmení", "like", "Nov", "prijmeni", "s"),
        row("Jméno", "like", "Ja%", "jmeno", "s"),
        row("Obec", "=", "Brno", "obec", "s"),
        row("Ulice", "like", "   ", "ulice", "s"),  // blank: not used
        row("Sleva", "=", " 5", "sleva", "i"),
        row("Kredit", ">=", "12,5", "kredit", "f"),
        row("Narozen", ">", "1.1.2000", "dt_nar", "d"),
        row("Typ", "<>", "", "typ", "s"),  // "<>" with an empty value is used
        row("Jiné", "=", "x", "jine", ""),
    };
    const auto result = CheckFilterRows(ui, rows);
    ASSERT_TRUE(std::holds_alternative<QList<FilterCondition>>(result)) << ui.lastMessage().toStdString();
    const auto& conditions = std::get<QList<FilterCondition>>(result);
    // Nine rows give eight conditions, since the blank one is left out. A `like` value gets a
    // closing "%" unless it has one, and "12,5" becomes the number 12.5 with the text "12.5". The
    // text " 5" keeps its blank although its value is the integer 5.
    const QList<FilterCondition> expected = {
        {"prijmeni", "like", QString("Nov%"), "s", "Nov%"},
        {"jmeno", "like", QString("Ja%"), "s", "Ja%"},
        {"obec", "=", QString("Brno"), "s", "Brno"},
        {"sleva", "=", qint64(5), "i", " 5"},
        {"kredit", ">=", 12.5, "f", "12.5"},
        {"dt_nar", ">", QDate(2000, 1, 1), "d", "1.1.2000"},
        {"typ", "<>", QString(""), "s", ""},
        {"jine", "=", QString("x"), "", "x"},
    };
    EXPECT_EQ(conditions, expected);
    EXPECT_EQ(rows[0][2], "Nov%");
    EXPECT_EQ(rows[5][2], "12.5");
    EXPECT_TRUE(ui.messages.isEmpty());
    // Index 5 is the `dt_nar` condition, not row 5, because the skipped row moved the later ones
    // up by one.
    EXPECT_EQ(FilterConditionText(conditions.mid(0, 1) + conditions.mid(5, 1)),
              "prijmeni like \"Nov%\" and dt_nar > \"1.1.2000\"");
}

// Rows count from 0, so the failing second row of a pair is row 1. Cell 1 points at the operator
// and cell 2 at the value. When every row is blank there is no cell to blame, and the row is -1.
TEST(CheckFilterRows, FirstFailingRowStopsWithItsMessageAndCell) {
    struct Case {
        QList<QStringList> rows;
        QString message;
        int row, cell;
    };
    const QList<Case> cases = {
        {{row("Sleva", "like", "5", "sleva", "i")}, "Nesprávný operátor!", 0, 1},
        {{row("Příjmení", "!=", "Nov", "prijmeni", "s")}, "Nesprávný operátor!", 0, 1},
        {{row("Příjmení", "or 1=1 --", "Nov", "prijmeni", "s")}, "Nesprávný operátor!", 0, 1},
        {{row("A", "=", "1", "a", "i"), row("Sleva", "=", "5.5", "sleva", "i")}, "Zadejte celé číslo!", 1, 2},
        {{row("Kredit", "=", "12,5,1", "kredit", "f")}, "Zadejte číslo!", 0, 2},
        {{row("Kredit", "like", "1", "kredit", "f")}, "Nesprávný operátor!", 0, 1},
        {{row("Narozen", "=", "31.2.2024", "dt_nar", "d")}, "Nesprávný formát data (dd.mm.yyyy)", 0, 2},
        {{row("Narozen", "like", "1.1.2000", "dt_nar", "d")}, "Nesprávný operátor!", 0, 1},
        {{row("Příjmení", "like", "", "prijmeni", "s"), row("Sleva", "=", " ", "sleva", "i")},
         "Nebyla zadána žádná podmínka!",
         -1,
         0},
    };
    // Taken by copy because the check needs rows it may change, while `cases` is const.
    for (Case c : cases) {
        ScriptedInteraction ui;
        const auto result = CheckFilterRows(ui, c.rows);
        ASSERT_TRUE(std::holds_alternative<FilterProblem>(result)) << c.message.toStdString();
        const FilterProblem problem = std::get<FilterProblem>(result);
        EXPECT_EQ(ui.messageTexts(), QStringList{c.message});
        EXPECT_EQ(problem.row, c.row) << c.message.toStdString();
        EXPECT_EQ(problem.cell, c.cell) << c.message.toStdString();
    }
}

// Parameters are numbered by position, `:f0` and `:f1`, and the values travel beside the text.
// Keys are upper case here and lower case in the fixture below, and a lower-case column name finds
// both.
TEST(FilterSqlCondition, MapsColumnsThroughTheListAndBindsEveryValue) {
    const QHash<QString, QString> columns = {{"PRIJMENI", "majitel.prijmeni"}, {"JMENO_1", "pacient.jmeno"}};
    const auto sql = FilterSqlCondition(
        {{"prijmeni", "like", QString("Nov%"), "s", "Nov%"}, {"jmeno_1", "<>", QString("Rex"), "s", "Rex"}},
        columns);
    ASSERT_TRUE(sql);
    EXPECT_EQ(sql->text, "majitel.prijmeni LIKE :f0 AND pacient.jmeno <> :f1");
    EXPECT_EQ(sql->values,
              (QList<QPair<QString, QVariant>>{{"f0", QString("Nov%")}, {"f1", QString("Rex")}}));

    // A column the list does not offer, or an operator outside the list, gives no SQL at all.
    EXPECT_FALSE(FilterSqlCondition({{"heslo", "=", QString("x"), "s", "x"}}, columns));
    EXPECT_FALSE(FilterSqlCondition({{"prijmeni = prijmeni or 1", "=", QString("x"), "s", "x"}}, columns));
    EXPECT_FALSE(FilterSqlCondition({{"prijmeni", "; drop table majitel", QString("x"), "s", "x"}}, columns));
}

class FilterOnUsers : public ::testing::Test {
  protected:
    void SetUp() override {
        // Binds the names, since the first one contains both kinds of quote. A failed insert in
        // SetUp keeps the test body from running.
        for (const QString& name : {hostile, QString("Novák"), QString("Nováková"), QString("Dvořák")})
            ASSERT_TRUE(
                t.db().execute(Sql("INSERT INTO users (jmeno, sklad) VALUES (:j, 2)").bind("j", name)));
    }

    // Runs the path from typed rows to selected names. The two early returns give a fixed word
    // each, so a rejected filter cannot be confused with a valid one that finds nothing, which
    // gives an empty list.
    QStringList namesWhere(const QList<QStringList>& filterRows) {
        QList<QStringList> rows = filterRows;
        const auto checked = CheckFilterRows(t.ui(), rows);
        if (!std::holds_alternative<QList<FilterCondition>>(checked))
            return {"refused"};
        const auto condition = FilterSqlCondition(std::get<QList<FilterCondition>>(checked),
                                                  {{"jmeno", "jmeno"}, {"sklad", "sklad"}, {"id", "id"}});
        if (!condition)
            return {"no sql"};
        // The joined condition holds only mapped columns, operators and parameter names, so each
        // value must be bound before the select. The ordering lets a test compare whole lists.
        Sql sql("SELECT jmeno FROM users WHERE " + condition->text + " ORDER BY jmeno");
        for (const auto& [name, value] : condition->values)
            sql.bind(name, value);
        QStringList names;
        const auto result = t.db().select(sql);
        for (const Row& r : *result)
            names.append(r.value("jmeno").toString());
        return names;
    }

    TestDatabase t;
    const QString hostile = "O'Brien\" OR 1=1; DELETE FROM users --";
};

TEST_F(FilterOnUsers, QuotesAndKeywordsComeBackAsData) {
    EXPECT_EQ(namesWhere({row("Jméno", "=", hostile.toUtf8().constData(), "jmeno", "s")}),
              QStringList{hostile});
    EXPECT_EQ(namesWhere({row("Jméno", "like", "O'Brien\" OR", "jmeno", "s")}), QStringList{hostile});
    EXPECT_EQ(namesWhere({row("Jméno", "like", "Nov", "jmeno", "s"), row("Sklad", "=", "2", "sklad", "i")}),
              QStringList({"Novák", "Nováková"}));
    // If the quotes ended the string, the condition would hold for every row; as data it matches
    // no name and the list is empty.
    EXPECT_EQ(namesWhere({row("Jméno", "like", "' or ''='", "jmeno", "s")}), QStringList());
    // Four names from SetUp and the user the database starts with make five, so no row was deleted
    // by the text in `hostile`.
    EXPECT_EQ(t.db().select(Sql("SELECT COUNT(*) FROM users"))->first().value(0).toInt(), 5);
    EXPECT_TRUE(t.ui().messages.isEmpty());
}

TEST(TfFiltr, VybratReturnsConditionsAndZavritNothing) {
    TestDatabase t;
    const QList<FilterRow> offered = {{"Příjmení", "like", "prijmeni", "s"}, {"Sleva", "=", "sleva", "i"}};

    // First a wrong integer: the form stays open on the value cell; then a corrected value.
    t.ui().modalRuns.push_back([](QDialog& dialog) {
        auto& form = dynamic_cast<TfFiltr&>(dialog);
        TFDataGrid* grid = form.FiltrGrid;
        EXPECT_EQ(grid->dataModel().headerData(1, Qt::Horizontal, Qt::DisplayRole).toString(), "operátor");
        EXPECT_EQ(grid->rowCells(2), QStringList({"Sleva", "=", "", "sleva", "i"}));
        // Arguments are column, then row. Row 0 is the heading, so the first offered filter is row
        // 1 and "Sleva" is row 2.
        grid->setCell(2, 1, "Nov");
        grid->setCell(2, 2, "pět");
        form.OkBtnClick();
        EXPECT_FALSE(form.result() == QDialog::Accepted);
        // The problem is reported as row 1, counted from 0, and the heading moves it to grid row
        // 2. The cursor lands on the value that has to be corrected.
        EXPECT_EQ(grid->col(), 2);
        EXPECT_EQ(grid->row(), 2);
        EXPECT_EQ(grid->cell(2, 1), "Nov%");  // the correction stays
        grid->setCell(2, 2, "5");
        form.OkBtnClick();
        return form.result();
    });
    const auto conditions = RunFilterBuilder(t.session(), offered);
    ASSERT_TRUE(conditions);
    // "Nov%" went through the check twice and still has a single "%", because the second click
    // found the corrected text.
    EXPECT_EQ(*conditions, (QList<FilterCondition>{{"prijmeni", "like", QString("Nov%"), "s", "Nov%"},
                                                   {"sleva", "=", qint64(5), "i", "5"}}));
    EXPECT_EQ(t.ui().messageTexts(), QStringList{"Zadejte celé číslo!"});

    // The value typed here would make a valid filter, but leaving through BitBtn1 must return no
    // conditions.
    t.ui().modalRuns.push_back([](QDialog& dialog) {
        auto& form = dynamic_cast<TfFiltr&>(dialog);
        form.FiltrGrid->setCell(2, 1, "Nov");
        form.BitBtn1Click();
        return form.result();
    });
    // Closed after a choice made before: nothing.
    EXPECT_FALSE(RunFilterBuilder(t.session(), offered));
}

}  // namespace
}  // namespace karmo
