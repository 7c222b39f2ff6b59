/*
 * Exercises the table of measured values of a case, from operations in memory through storage in
 * hodnoty to the printed report and the window. A MeasuredTable comes from a workbook template or
 * from the stored rows, is changed by row and cell operations, and is saved as one group of
 * numbered rows: titles at cislo 0, then the values, then a row of kinds and a row of widths. Grid
 * and chart count columns from 1, because column 0 shows the row number, whereas MeasuredTable
 * counts from 0. Modal answers have to be registered before the call that opens the window.
 */
#include <gtest/gtest.h>

#include <QChart>
#include <QChartView>
#include <QLineSeries>
#include <QLocale>
#include <QMenu>
#include <QPushButton>

#include "clinical/measured_values.h"
#include "clinical/measured_values_report.h"
#include "clinical/measured_values_window.h"
#include "clinical/tests/measured_support.h"
#include "clinical/windows.h"
#include "core/output/shipped_templates.h"
#include "testing/form_driver.h"
#include "testing/practice_fixture.h"

namespace karmo {
namespace {

using namespace testing;

// The columns are plain text ones titled S0, S1 and so on. The rows replace what the constructor
// made and are taken as they are, so each needs as many cells as there are columns.
MeasuredTable measuredTableOf(const QList<QStringList>& rows, int columns = 2) {
    QList<MeasuredColumn> cols;
    for (int c = 0; c < columns; ++c)
        cols.append({QStringLiteral("S%1").arg(c)});
    MeasuredTable t(cols);
    t.rows = rows;
    return t;
}

QStringList measuredFirstColumn(const MeasuredTable& t) {
    QStringList cells;
    for (int r = 0; r < t.rowCount(); ++r)
        cells.append(t.cell(r, 0));
    return cells;
}

// Row indexes count from 0 and leave out the titles. Deleting at index 3 of a three-row table
// changes nothing, so a caller may pass a position past the end.
TEST(MeasuredTableTest, RowOperations) {
    const QList<QStringList> abc = {{"a", ""}, {"b", ""}, {"c", ""}};
    struct Case {
        const char* what;
        std::function<void(MeasuredTable&)> change;
        QStringList expected;
    };
    const Case cases[] = {
        {"insert one at b", [](MeasuredTable& t) { t.insertRowsBefore(1, 1); }, {"a", "", "b", "c"}},
        {"insert two at a", [](MeasuredTable& t) { t.insertRowsBefore(0, 2); }, {"", "", "a", "b", "c"}},
        {"add one below b", [](MeasuredTable& t) { t.insertRowsAfter(1, 1); }, {"a", "b", "", "c"}},
        {"add three after the last",
         [](MeasuredTable& t) { t.insertRowsAfter(2, 3); },
         {"a", "b", "c", "", "", ""}},
        {"delete b", [](MeasuredTable& t) { t.deleteRow(1); }, {"a", "c"}},
        {"delete past the end", [](MeasuredTable& t) { t.deleteRow(3); }, {"a", "b", "c"}},
        {"append", [](MeasuredTable& t) { t.appendRow(); }, {"a", "b", "c", ""}},
    };
    for (const Case& c : cases) {
        MeasuredTable t = measuredTableOf(abc);
        c.change(t);
        EXPECT_EQ(measuredFirstColumn(t), c.expected) << c.what;
        // Inserted rows need a cell for every column too, or later access by column would run past
        // the end of a short row.
        for (const QStringList& row : t.rows)
            EXPECT_EQ(row.size(), 2) << c.what;
    }
    // The only row is emptied, not removed.
    MeasuredTable one = measuredTableOf({{"x", "y"}});
    one.deleteRow(0);
    EXPECT_EQ(one.rows, (QList<QStringList>{{"", ""}}));
}

// Filling hours writes times downwards from the given row and the day beside them, and adds no
// rows. It ends at the last row or at midnight, whichever comes first: 24 rows from row 19 leave
// room for 5 times, while 30 rows at a step of 2 end with 22:00 after 12.
TEST(MeasuredTableTest, CellFillsStopAtTheLastRow) {
    const QDate today(2026, 3, 15);
    struct Case {
        int rows, from, step;
        QStringList expected;  // the time column from `from` on
    };
    const Case cases[] = {
        {24, 19, 1, {"00:00", "01:00", "02:00", "03:00", "04:00"}},
        {30,
         0,
         2,
         {"00:00", "02:00", "04:00", "06:00", "08:00", "10:00", "12:00", "14:00", "16:00", "18:00", "20:00",
          "22:00"}},
    };
    for (const Case& c : cases) {
        MeasuredTable t({{"Datum", MeasuredKind::Date}, {"Čas", MeasuredKind::Time}, {"Poznámka"}});
        // A new table already has one empty row, so one fewer than the wanted count is added.
        t.insertRowsAfter(0, c.rows - 1);
        t.fillHours(c.from, 1, c.step, today);
        QStringList times;
        for (int r = c.from; r < t.rowCount() && !t.cell(r, 1).isEmpty(); ++r) {
            times.append(t.cell(r, 1));
            EXPECT_EQ(t.cell(r, 0), "15.03.2026");
            EXPECT_EQ(t.cell(r, 2), "");
        }
        EXPECT_EQ(times, c.expected);
        EXPECT_EQ(t.rowCount(), c.rows);
        // The row above the start stays untouched. For a start at 0 this asks for row -1, which
        // reads as an empty text.
        EXPECT_EQ(t.cell(c.from - 1, 1), "");
    }
    MeasuredTable t = measuredTableOf({{"", ""}});
    t.fillDate(0, 0, today);
    // The seconds are dropped: 7:05:30 is written as 07:05.
    t.fillTime(0, 1, QTime(7, 5, 30));
    EXPECT_EQ(t.rows[0], (QStringList{"15.03.2026", "07:05"}));
}

// Money and chart points read either decimal mark, whatever the workstation's locale.
class MeasuredLocaleTest : public ::testing::TestWithParam<QLocale::Language> {
  protected:
    void SetUp() override { QLocale::setDefault(QLocale(GetParam())); }
    // The default locale belongs to the whole process, so it is set back to Czech for the tests
    // that follow.
    void TearDown() override { QLocale::setDefault(QLocale(QLocale::Czech)); }
};

TEST_P(MeasuredLocaleTest, MoneyFormatAndChartPoints) {
    MeasuredTable t = measuredTableOf({{"12,5", "1"}, {"7", "2"}, {"abc", "3"}, {"", "4"}, {"12.50", "5"}});
    // The arguments are grid columns, x before y: 2 gives the labels from the table's second
    // column and 1 the values from its first. Text that is no number, and an empty cell, count as
    // 0, so the points still match the rows one to one.
    const QList<MeasuredPoint> points = t.chartPoints(2, 1);
    EXPECT_EQ(points, (QList<MeasuredPoint>{{"1", 12.5}, {"2", 7}, {"3", 0}, {"4", 0}, {"5", 12.5}}));
    // Column 0 of the grid is the row number, on either axis.
    EXPECT_EQ(t.chartPoints(0, 0).last(), (MeasuredPoint{"5", 5}));

    // Takes a table column, counted from 0, unlike chartPoints. It rewrites the cells with a point
    // and two decimals and right-aligns the column, so "abc" becomes 0.00 and its old text is
    // lost; the points are therefore read first.
    t.formatMoney(0);
    EXPECT_EQ(measuredFirstColumn(t), (QStringList{"12.50", "7.00", "0.00", "0.00", "12.50"}));
    EXPECT_TRUE(t.columns[0].rightAligned);
    EXPECT_FALSE(t.columns[1].rightAligned);
}

INSTANTIATE_TEST_SUITE_P(Locales, MeasuredLocaleTest, ::testing::Values(QLocale::Czech, QLocale::English));

class MeasuredValuesTest : public ::testing::Test, protected PracticeFixture {
  protected:
    Rows stored() { return rows("SELECT * FROM hodnoty WHERE pripad = :id ORDER BY cislo", caseId); }
    // Gives the eleven cells H0 to H10 of one numbered row, or an empty list if the case has no
    // such row.
    QStringList storedRow(int cislo) {
        QStringList cells;
        for (const Row& r : stored()) {
            if (r.value("cislo").toInt() == cislo) {
                for (int c = 0; c < 11; ++c)
                    cells.append(r.value(QStringLiteral("H%1").arg(c)).toString());
            }
        }
        return cells;
    }
};

TEST_F(MeasuredValuesTest, TemplateSaveAndReopen) {
    const QString path =
        WriteValueTemplate(t.paths(), "teplota", {{"Datum", "date"}, {"Čas", "time"}, {"Teplota", "number"}});
    QString error;
    auto fromTemplate = MeasuredTable::fromTemplate(path, &error);
    ASSERT_TRUE(fromTemplate) << error.toStdString();
    MeasuredTable table = *fromTemplate;
    ASSERT_EQ(table.columnCount(), 3);
    EXPECT_EQ(table.rowCount(), 1);  // one empty value row; the sheet's further rows are left
    EXPECT_EQ(table.rows[0], (QStringList{"", "", ""}));
    EXPECT_EQ(table.columns[1].title, "Čas");
    EXPECT_EQ(table.columns[1].kind, MeasuredKind::Time);
    EXPECT_TRUE(table.columns[1].rightAligned);

    table.rows[0] = QStringList{"15.3.2026", "08:00", "38,5"};
    table.appendRow();
    table.rows[1] = QStringList{"15.3.2026", "10:00", "39"};
    table.columns[0].width = 90;
    ASSERT_TRUE(SaveMeasuredTable(s, caseId, table));
    // One row of titles, two of values, one of kinds and one of widths make 5. Kinds therefore sit
    // at cislo 3 and widths at 4, and both move down as values are added.
    ASSERT_EQ(stored().size(), 5);
    EXPECT_EQ(storedRow(0), (QStringList{"Datum", "Čas", "Teplota", "", "", "", "", "", "", "", ""}));
    // A time column is stored as "string", which is why it reopens as text. Columns the table
    // lacks are filled up to eleven with empty titles, kind "string" and width 0.
    EXPECT_EQ(storedRow(3), (QStringList{"date", "string", "number", "string", "string", "string", "string",
                                         "string", "string", "string", "string"}));
    EXPECT_EQ(storedRow(4), (QStringList{"90", "80", "80", "0", "0", "0", "0", "0", "0", "0", "0"}));

    // The result is wrapped twice: for a case without a stored table the outer value is present
    // and the inner one empty, as the check after the deletion shows. Both have to be tested
    // before use.
    auto reopened = ReadMeasuredTable(s, caseId);
    ASSERT_TRUE(reopened && *reopened);
    const MeasuredTable& back = **reopened;
    ASSERT_EQ(back.columnCount(), 11);
    EXPECT_EQ(back.rows, (QList<QStringList>{{"15.3.2026", "08:00", "38,5", "", "", "", "", "", "", "", ""},
                                             {"15.3.2026", "10:00", "39", "", "", "", "", "", "", "", ""}}));
    // The time column came back a text column with its values; the absent columns zero wide.
    EXPECT_EQ(back.columns[1].kind, MeasuredKind::Text);
    EXPECT_FALSE(back.columns[1].rightAligned);
    EXPECT_EQ(back.columns[2].kind, MeasuredKind::Number);
    EXPECT_EQ(back.columns[0].width, 90);
    for (int c = 3; c < 11; ++c)
        EXPECT_EQ(back.columns[c].width, 0) << c;

    // Widths of a damaged row are clamped.
    ASSERT_TRUE(db().execute(Sql("UPDATE hodnoty SET H0 = '5000', H1 = '-7', H2 = 'x' WHERE pripad = :c AND "
                                 "cislo = 4")
                                 .bind("c", caseId)));
    const auto clamped = ReadMeasuredTable(s, caseId);
    ASSERT_TRUE(clamped && *clamped);
    EXPECT_EQ((**clamped).columns[0].width, MeasuredTable::kMaxWidth);
    EXPECT_EQ((**clamped).columns[1].width, 0);
    EXPECT_EQ((**clamped).columns[2].width, 0);

    EXPECT_TRUE(DeleteMeasuredTable(s, caseId));
    EXPECT_TRUE(stored().isEmpty());
    EXPECT_FALSE(*ReadMeasuredTable(s, caseId));
}

TEST_F(MeasuredValuesTest, TemplatesThatCannotBeOpened) {
    // One column more than hodnoty can hold. The template is refused with its column count in the
    // message, not cut down to eleven.
    QList<QPair<QString, QString>> twelve;
    for (int c = 0; c < 12; ++c)
        twelve.append({QStringLiteral("S%1").arg(c), "number"});
    const QString wide = WriteValueTemplate(t.paths(), "siroka", twelve);
    QString error;
    EXPECT_FALSE(MeasuredTable::fromTemplate(wide, &error));
    EXPECT_EQ(error, QStringLiteral("Šablona %1 má 12 sloupců, tabulka hodnot jich pojme nejvýše 11.")
                         .arg(QDir::toNativeSeparators(wide)));
    // Emptied so that the text checked below can only come from the second call.
    error.clear();
    EXPECT_FALSE(MeasuredTable::fromTemplate(t.paths().templatesFolder() + "chybi.xls", &error));
    EXPECT_FALSE(error.isEmpty());
}

TEST_F(MeasuredValuesTest, TheShippedTemplateIsARealWorkbook) {
    const QString folder = t.paths().templatesFolder();
    const QString path = folder + QLatin1String(kShippedValueTemplate);
    // The file is put in place first and then read by the same fromTemplate that reads a user's
    // own templates, so it has to have titles in its first row and kinds in its second.
    ASSERT_TRUE(ProvideShippedTemplate(folder, path));
    QString error;
    const auto table = MeasuredTable::fromTemplate(path, &error);
    ASSERT_TRUE(table) << error.toStdString();
    QStringList titles;
    QList<MeasuredKind> kinds;
    for (const MeasuredColumn& c : table->columns) {
        titles << c.title;
        kinds << c.kind;
    }
    EXPECT_EQ(titles, (QStringList{"Datum", "Čas", "Teplota", "Poznámka"}));
    EXPECT_EQ(kinds, (QList<MeasuredKind>{MeasuredKind::Date, MeasuredKind::Time, MeasuredKind::Number,
                                          MeasuredKind::Text}));
}

TEST_F(MeasuredValuesTest, AFailedSaveKeepsTheStoredTable) {
    MeasuredTable old = measuredTableOf({{"1", "2"}});
    ASSERT_TRUE(SaveMeasuredTable(s, caseId, old));
    ASSERT_TRUE(db().execute(Sql("CREATE EXCEPTION hodnoty_kept 'kept'")));
    // The trigger is created after the first save because that save also writes a row 2: one row
    // of values puts the kinds there. From here on any save for a case fails at row 2.
    ASSERT_TRUE(
        db().execute(Sql("CREATE TRIGGER hodnoty_keeper FOR hodnoty BEFORE INSERT AS BEGIN IF "
                         "(NEW.cislo = 2) THEN EXCEPTION hodnoty_kept; END")));
    const int before = int(ui().messages.size());
    EXPECT_FALSE(SaveMeasuredTable(s, caseId, measuredTableOf({{"a", "b"}, {"c", "d"}})));
    EXPECT_GT(ui().messages.size(), before);  // reported
    EXPECT_EQ(storedRow(1).mid(0, 2), (QStringList{"1", "2"}));
    // The old table had 4 rows: titles, one of values, kinds and widths. Finding them whole shows
    // that the failed save took back its own changes, including whatever it had already replaced.
    EXPECT_EQ(stored().size(), 4);

    // The window shows no success and prints nothing after a failed save.
    TfNumHodnoty form(s);
    form.FormShow();
    FormDriver d(form);
    d.child<TFDataGrid>("Grid")->appendRow();
    // PrintBtn is disabled when the window opens, so the chart is drawn first. Printing saves the
    // table beforehand, and that save runs into the trigger.
    d.click("GrafBtn");
    ui().messages.clear();
    d.click("PrintBtn");
    EXPECT_FALSE(ui().messageTexts().contains("Hodnoty byly uloženy."));
    EXPECT_TRUE(ui().unexpected.isEmpty());  // no preview
    EXPECT_EQ(stored().size(), 4);

    // A browsing user stores nothing.
    s.ReadOnlyUser = true;
    EXPECT_FALSE(SaveMeasuredTable(s, caseId, measuredTableOf({{"z", "z"}})));
    EXPECT_FALSE(DeleteMeasuredTable(s, caseId));
    EXPECT_EQ(stored().size(), 4);
}

TEST_F(MeasuredValuesTest, ThePrintHasTheChartAndTheStoredTable) {
    // The third column has width 0, the same mark that columns missing from a stored table carry,
    // to show that the report leaves it out.
    MeasuredTable t3({{"Čas", MeasuredKind::Text, 50},
                      {"Teplota", MeasuredKind::Number, 60},
                      {"Pozn.", MeasuredKind::Text, 0}});
    t3.rows = {{"08:00", "38.5", "x"}, {"10:00", "39,1", "y"}};
    ASSERT_TRUE(SaveMeasuredTable(s, caseId, t3));
    s.ReportImprint = QStringLiteral("Karmo");
    MeasuredChart chart{"Teplota", t3.chartPoints(1, 2), {}};
    MeasuredValuesReport report(s, caseId, chart);
    int steps = 0;
    // The callback reports progress: it is called three times, and the total is the same on each
    // call.
    const ReportDocument doc = report.build([&](int total) {
        ++steps;
        EXPECT_EQ(total, 3);
    });
    ASSERT_EQ(doc.pageCount(), 1);
    EXPECT_EQ(steps, 3);
    const ReportElement* picture = doc.find("Chart");
    ASSERT_NE(picture, nullptr);
    EXPECT_FALSE(picture->image().isNull());
    EXPECT_NEAR(picture->rect.width(), MeasuredValuesReport::PixelsToMm(705), 0.01);
    EXPECT_EQ(doc.find("Patient")->text, "Pacient: pes, bígl, Bety");
    EXPECT_TRUE(doc.find("Owner")->text.startsWith("Majitel: Petr Dvořák"));
    const QStringList texts = doc.pages[0].texts();
    const QStringList table = {"0", "Čas", "Teplota", "1", "08:00", "38.5", "2", "10:00", "39,1"};
    // The table begins with the text 0 in its corner, above the row numbers, and is laid out row
    // by row. Cells keep the decimal mark they were typed with, so 38.5 and 39,1 appear side by
    // side.
    const qsizetype at = texts.indexOf("0");
    ASSERT_GE(at, 0);
    EXPECT_EQ(texts.mid(at, table.size()), table);  // the zero-wide column is not printed
    EXPECT_TRUE(texts.contains("Strana: 1"));
    EXPECT_TRUE(texts.contains("Karmo"));
    // Each column as wide as stored, the number column centred.
    for (const ReportElement& e : doc.pages[0].elements) {
        if (e.text == "38.5") {
            EXPECT_NEAR(e.rect.width(), MeasuredValuesReport::PixelsToMm(60), 0.01);
            EXPECT_EQ(e.alignment, Qt::AlignHCenter);
        }
        if (e.text == "08:00") {
            EXPECT_EQ(e.alignment, Qt::AlignLeft);
        }
    }
}

TEST_F(MeasuredValuesTest, TheWindowFromTheTemplateToTheStoredTable) {
    // The windows have to be registered before open can find the one for measured values.
    main.registry.addRegistered();
    const QString path =
        WriteValueTemplate(t.paths(), "teplota", {{"Datum", "date"}, {"Čas", "time"}, {"Teplota", "number"}});
    AnswerNextModal(ui(), [&](FormDriver& d) {
        EXPECT_EQ(d.form().windowTitle(), path);
        auto* grid = d.child<TFDataGrid>("Grid");
        // Three columns and the row numbers make 4, one empty row and the titles make 2. The grid
        // takes the column first and then the row, the reverse of MeasuredTable::cell, so cell(2,
        // 0) is the title of the second column.
        ASSERT_EQ(grid->colCount(), 4);
        ASSERT_EQ(grid->rowCount(), 2);
        EXPECT_EQ(grid->cell(2, 0), "Čas");
        EXPECT_EQ(grid->columns()[2]->alignment(), Qt::AlignRight);
        EXPECT_FALSE(d.child<QPushButton>("PrintBtn")->isEnabled());
        // The cell menu fills the hours down the rows there are; Down on the last row adds one.
        grid->setCurrentCell(2, 1);
        EXPECT_TRUE(PressKey(*grid, Qt::Key_Down));
        ASSERT_EQ(grid->rowCount(), 3);
        auto* form = qobject_cast<TfNumHodnoty*>(&d.form());
        ASSERT_NE(form, nullptr);
        // The menu action starts from the current cell, so the cursor goes back to the first row
        // after Down has moved it.
        grid->setCurrentCell(2, 1);
        form->cellsMenu()->findChild<QAction*>("VlozCasPoHodine")->trigger();
        EXPECT_EQ(grid->cell(2, 1), "00:00");
        EXPECT_EQ(grid->cell(2, 2), "01:00");
        EXPECT_EQ(grid->cell(1, 2), "15.03.2026");
        grid->setCell(3, 1, "38,5");
        grid->setCell(3, 2, "39.5");
        // "Přidat řádky" with 2: the cursor on the first row added.
        AnswerNextModal(ui(), [](FormDriver& ask) {
            ask.type("pocet", "2");
            ask.click("Button1");
        });
        form->linesMenu()->findChild<QAction*>("PridatRadky")->trigger();
        EXPECT_EQ(grid->rowCount(), 5);
        EXPECT_EQ(grid->row(), 3);
        EXPECT_EQ(grid->col(), 1);
        EXPECT_EQ(grid->cell(0, 4), "4");
        // The chart of the temperature against the time.
        d.child<QSpinBox>("Xosa")->setValue(2);
        d.child<QSpinBox>("Yosa")->setValue(3);
        EXPECT_TRUE(d.child<QPushButton>("PrintBtn")->isEnabled());
        EXPECT_FALSE(d.child<QPushButton>("GrafBtn")->isEnabled());
        auto* series = qobject_cast<QLineSeries*>(form->chartView()->chart()->series().first());
        ASSERT_NE(series, nullptr);
        // The two rows added without values are points as well, with 0 as their height, so the
        // series has 4 points.
        ASSERT_EQ(series->count(), 4);
        EXPECT_EQ(series->at(0).y(), 38.5);
        EXPECT_EQ(series->at(1).y(), 39.5);
        EXPECT_EQ(form->chartView()->chart()->title(), "Teplota");
        d.click("SaveBtn");
        EXPECT_EQ(ui().lastMessage(), "Hodnoty byly uloženy.");
        d.click("ExitBtn");
    });
    c.windows.open(clinical::MeasuredValues, c, {.templatePath = path});
    // An empty list means that both registered answers were used, the one for the window and the
    // one for the row count.
    EXPECT_TRUE(ui().modalRuns.empty());
    EXPECT_EQ(storedRow(2).mid(0, 3), (QStringList{"15.03.2026", "01:00", "39.5"}));
    // Titles, four rows of values, kinds and widths make 7; rows left empty are stored too.
    EXPECT_EQ(stored().size(), 7);

    // Reopened, the stored table is shown; "Smaž" removes it and closes.
    AnswerNextModal(ui(), [&](FormDriver& d) {
        EXPECT_EQ(d.form().windowTitle(), "");
        EXPECT_EQ(d.child<TFDataGrid>("Grid")->colCount(), 12);
        EXPECT_EQ(d.child<TFDataGrid>("Grid")->colWidth(5), 0);
        d.click("Button1");
        EXPECT_TRUE(d.closed());
    });
    // The same template path is passed again, but a stored table goes before it: the title stays
    // empty and the grid has 12 columns, the eleven stored ones and the row numbers.
    c.windows.open(clinical::MeasuredValues, c, {.templatePath = path});
    EXPECT_TRUE(stored().isEmpty());
}

}  // namespace
}  // namespace karmo
