#include <gtest/gtest.h>

#include <QBarSeries>
#include <QBarSet>
#include <QChart>
#include <QChartView>
#include <QColorDialog>
#include <QComboBox>
#include <QDir>
#include <QFileInfo>
#include <QLabel>
#include <QPushButton>
#include <QSpinBox>

#include "core/base/session.h"
#include "core/output/output_files.h"
#include "core/output/spreadsheet_reader.h"
#include "core/plugin/commands.h"
#include "takings/monthly_takings.h"
#include "takings/monthly_takings_window.h"
#include "takings/takings_menu.h"
#include "takings/tests/takings_support.h"

namespace karmo {
namespace {

using namespace testing;

// December 2025 up to its last second and 1 January 2026 right after it, in each of the three
// tables; in March 2025 two documents, one of the D series.
class MonthlyTakingsTest : public ::testing::Test, protected PracticeFixture {
  protected:
    MonthlyTakingsTest() : PracticeFixture({.withVisit = false}) {
        s.CurrentUser.PracticeName = "Veterina Brno";
        s.CurrentUser.PracticeCompanyId = "12345678";
        s.ReportImprint = "Karmo";
        const QDateTime lastSecond(QDate(2025, 12, 31), QTime(23, 59, 59));
        const QDateTime newYear(QDate(2026, 1, 1), QTime(0, 0));
        document("H25000001", lastSecond, 100, 121, 121);
        document("H26000001", newYear, 1000, 1210, 1000);
        document("H25000002", QDateTime(QDate(2025, 3, 15), QTime(10, 0)), 200, 242, 200.5);
        document("D25000001", QDateTime(QDate(2025, 3, 15), QTime(11, 0)), 50, 60, 60);
        AddVisit(s, {.at = lastSecond, .services = 300, .drugs = 120.4, .materials = 50, .total = 569.5});
        AddVisit(s, {.at = newYear, .services = 1, .drugs = 2, .materials = 3, .total = 6});
        delivery(lastSecond, 2, 10.25, 12.4);
        delivery(newYear, 1, 500, 605);
    }

    void document(const QString& number, const QDateTime& issued, double base, double toPay, double paid) {
        const int id = AddDocument(s, {.number = number, .issued = issued, .owner = owner ? owner : 0});
        // The journal keeps the issue date and time as posted.
        ASSERT_TRUE(db().execute(
            Sql("UPDATE uhrady SET datum1 = :d, zaklad = :z, kuhrade = :k, uhrada = :u WHERE id = :id")
                .bind("d", issued)
                .bind("z", base)
                .bind("k", toPay)
                .bind("u", paid)
                .bind("id", id)));
    }
    void delivery(const QDateTime& at, double packages, double price, double priceWithVat) {
        ASSERT_TRUE(db().execute(Sql("INSERT INTO dodavky (datum, sklad, dodavka, cena, cenasdph, dph) "
                                     "VALUES (:d, 0, :n, :c, :cs, 21)")
                                     .bind("d", at)
                                     .bind("n", packages)
                                     .bind("c", price)
                                     .bind("cs", priceWithVat)));
    }
};

// Each column's sum per month, December up to its last second and not the next 1 January, with and
// without the D series; the months without rows are all 0.
TEST_F(MonthlyTakingsTest, TheSumsOfEachMonth) {
    struct Case {
        int year;
        bool leaveOutDSeries;
        int month;
        MonthlyTakingsSums expected;
    };
    const Case cases[] = {
        {2025, false, 12, {100, 121, 121, 300, 120.4, 50, 569.5, 20.5, 24.8}},
        {2025, false, 3, {250, 302, 260.5, 0, 0, 0, 0, 0, 0}},
        {2025, true, 3, {200, 242, 200.5, 0, 0, 0, 0, 0, 0}},
        {2025, true, 12, {100, 121, 121, 300, 120.4, 50, 569.5, 20.5, 24.8}},
        {2026, false, 1, {1000, 1210, 1000, 1, 2, 3, 6, 500, 605}},
    };
    for (const Case& c : cases) {
        const auto year = ReadMonthlyTakings(s, c.year, c.leaveOutDSeries);
        ASSERT_TRUE(year);
        for (int m = 1; m <= 12; ++m) {
            const MonthlyTakingsSums expected = m == c.month ? c.expected : MonthlyTakingsSums{};
            if (m != c.month && (c.year == 2025 && (m == 3 || m == 12)))
                continue;  // the other case's month
            for (int col = 0; col < 9; ++col)
                EXPECT_NEAR((*year)[m - 1][col], expected[col], 1e-9)
                    << c.year << "/" << m << " column " << col + 1 << (c.leaveOutDSeries ? " without D" : "");
        }
    }
    // The grid's texts: the label, and whole numbers with a half going to the even one.
    EXPECT_EQ(MonthlyTakingsLabel(2024, 3), "2024/3");
    const std::pair<double, const char*> whole[] = {{569.5, "570"}, {200.5, "200"}, {120.4, "120"},
                                                    {-0.5, "0"},    {24.8, "25"},   {0, "0"}};
    for (const auto& [sum, text] : whole)
        EXPECT_EQ(MonthlyTakingsCell(sum), text) << sum;
    EXPECT_TRUE(ui().messages.isEmpty());
}

// The window from the menu: the current year's block at once, a second year chosen, the chart of a
// column with a series per block in the block's colour, the empty year item clearing its block,
// the print of the blocks with a year and the export cell by cell.
TEST_F(MonthlyTakingsTest, TheWindowFromTheMenu) {
    ASSERT_TRUE(db().execute(Sql("UPDATE config SET GE = 1")));
    const QString exported = QDir(s.paths.tempFolder()).filePath("sestava.xlsx");
    std::optional<ReportDocument> printed;
    AnswerNextModal(ui(), [&](FormDriver& d) {
        auto* form = qobject_cast<TfStatistiky*>(&d.form());
        ASSERT_NE(form, nullptr);
        auto* grid = d.child<TFDataGrid>("Grid");
        ASSERT_EQ(grid->rowCount(), 61);
        ASSERT_EQ(grid->colCount(), 10);
        EXPECT_EQ(grid->rowCells(0), MonthlyTakingsTitles());
        EXPECT_EQ(d.child<QComboBox>("RokBox1")->currentText(), "2026");
        EXPECT_EQ(d.child<QComboBox>("RokBox1")->itemText(26), "2000");
        EXPECT_EQ(d.child<QComboBox>("RokBox1")->itemText(27), "");
        EXPECT_EQ(d.child<QComboBox>("RokBox2")->currentIndex(), -1);
        EXPECT_EQ(grid->rowCells(1),
                  (QStringList{"2026/1", "1000", "1210", "1000", "1", "2", "3", "6", "500", "605"}));
        EXPECT_EQ(grid->rowCells(13), QStringList(10, QString()));
        EXPECT_FALSE(d.child<QPushButton>("PrintBtn")->isEnabled());

        auto* second = d.child<QComboBox>("RokBox2");
        second->setCurrentIndex(second->findText("2025"));
        EXPECT_EQ(grid->rowCells(15),
                  (QStringList{"2025/3", "200", "242", "200", "0", "0", "0", "0", "0", "0"}));
        EXPECT_EQ(grid->rowCells(24),
                  (QStringList{"2025/12", "100", "121", "121", "300", "120", "50", "570", "20", "25"}));

        // The chart of "Doklady +": a set per block, the block's colour, a bar per month.
        d.child<QSpinBox>("Yosa")->setValue(2);
        EXPECT_EQ(d.child<QLabel>("LCaption")->text(), "Doklady +");
        EXPECT_TRUE(d.child<QPushButton>("PrintBtn")->isEnabled());
        EXPECT_FALSE(d.child<QPushButton>("GrafBtn")->isEnabled());
        auto bars = [&] {
            QList<QList<double>> sets;
            auto* series = qobject_cast<QBarSeries*>(form->chartView()->chart()->series().value(0));
            if (!series)
                return sets;
            for (QBarSet* set : series->barSets()) {
                QList<double> values;
                for (int i = 0; i < set->count(); ++i)
                    values.append(set->at(i));
                sets.append(values);
            }
            return sets;
        };
        QList<double> y2026(12, 0), y2025(12, 0);
        y2026[0] = 1210;
        y2025[2] = 242;
        y2025[11] = 121;
        EXPECT_EQ(bars(), (QList<QList<double>>{y2026, y2025}));
        auto* series = qobject_cast<QBarSeries*>(form->chartView()->chart()->series().value(0));
        ASSERT_NE(series, nullptr);
        EXPECT_EQ(series->barSets().value(1)->color(), form->swatchColour(2));
        EXPECT_EQ(form->chartView()->chart()->title(), "Doklady +");

        // A swatch takes the colour picked for the next chart.
        AnswerNextModal(ui(), [](FormDriver& colours) {
            auto* dialog = qobject_cast<QColorDialog*>(&colours.form());
            ASSERT_NE(dialog, nullptr);
            dialog->setCurrentColor(QColor(10, 20, 30));
            dialog->accept();
        });
        d.click("LC1");
        EXPECT_EQ(form->swatchColour(1), QColor(10, 20, 30));

        // The empty item clears its block: the chart, the print and the export leave it out.
        auto* first = d.child<QComboBox>("RokBox1");
        first->setCurrentIndex(first->count() - 1);
        EXPECT_EQ(grid->rowCells(1), QStringList(10, QString()));
        EXPECT_FALSE(d.child<QPushButton>("PrintBtn")->isEnabled());
        d.click("GrafBtn");
        EXPECT_EQ(bars(), (QList<QList<double>>{y2025}));

        CapturePreview(ui(), printed);
        d.click("PrintBtn");
        d.click("ExportBtn");
        EXPECT_EQ(ui().lastMessage(), ReportSavedMessage(s.paths, "sestava.xlsx"));

        // A cell that is no number stops the print and the export.
        grid->setCell(2, 15, "abc");
        const QDateTime before = QFileInfo(exported).lastModified();
        d.click("PrintBtn");
        EXPECT_EQ(ui().lastMessage(), "'abc' není platné číslo.");
        d.click("ExportBtn");
        EXPECT_EQ(ui().lastMessage(), "'abc' není platné číslo.");
        EXPECT_EQ(QFileInfo(exported).lastModified(), before);
        d.click("ExitBtn");
    });
    PrehledTrzebClick(c);
    EXPECT_TRUE(ui().modalRuns.empty());

    // The print: the year with a year in its box, its months and total, and the sums per month.
    ASSERT_TRUE(printed);
    EXPECT_EQ(ElementTexts(*printed, "titulek"), QStringList{"Měsíční přehled tržeb"});
    EXPECT_EQ(ElementTexts(*printed, "licence"), QStringList{"Veterina Brno, IČ: 12345678"});
    EXPECT_EQ(ElementTexts(*printed, "rok"), QStringList{"2025"});
    QStringList months;
    for (int m = 1; m <= 12; ++m)
        months += ElementTexts(*printed, QStringLiteral("m%1").arg(m));
    EXPECT_EQ(months, (QStringList{"0", "0", "242", "0", "0", "0", "0", "0", "0", "0", "0", "121"}));
    EXPECT_EQ(ElementTexts(*printed, "celkem"), QStringList{"363"});
    EXPECT_EQ(ElementTexts(*printed, "sum_m3"), QStringList{"242"});
    EXPECT_EQ(ElementTexts(*printed, "sum_celkem"), QStringList{"363"});
    EXPECT_EQ(ElementTexts(*printed, "hlavicka").first(), "leden");
    EXPECT_EQ(ElementTexts(*printed, "hlavicka").last(), "celkem");
    ASSERT_NE(printed->find("graf"), nullptr);
    EXPECT_FALSE(printed->find("graf")->image().isNull());
    EXPECT_EQ(ElementTexts(*printed, "tiraz"), QStringList{"Karmo"});

    // The export: the title, the column titles, the 2025 block and the empty row after it.
    QString error;
    const auto sheets = ReadSpreadsheet(exported, &error);
    ASSERT_TRUE(sheets) << error.toStdString();
    const SpreadsheetSheet& sheet = sheets->first();
    EXPECT_EQ(sheet.value(0, 0).toString(), "Měsíční přehled tržeb");
    for (int c = 0; c < 10; ++c)
        EXPECT_EQ(sheet.value(1, c).toString(), MonthlyTakingsTitles()[c]);
    EXPECT_EQ(sheet.value(2, 0).toString(), "2025/1");
    EXPECT_EQ(sheet.value(4, 0).toString(), "2025/3");
    const double march[] = {200, 242, 200, 0, 0, 0, 0, 0, 0};
    const double december[] = {100, 121, 121, 300, 120, 50, 570, 20, 25};
    for (int c = 1; c < 10; ++c) {
        EXPECT_EQ(sheet.value(4, c).toDouble(), march[c - 1]) << c;
        EXPECT_EQ(sheet.value(13, c).toDouble(), december[c - 1]) << c;
    }
    EXPECT_EQ(sheet.value(13, 0).toString(), "2025/12");
    EXPECT_EQ(sheet.rowCount, 14);  // one block of twelve months under the two head rows
}

// A failing read of whether the D series counts shows no window.
TEST_F(MonthlyTakingsTest, NoWindowWithoutTheDSeriesSetting) {
    QString error;
    ASSERT_TRUE(db().executeRaw("ALTER TABLE config ALTER COLUMN GE TO GE_X", &error)) << error.toStdString();
    PrehledTrzebClick(c);
    EXPECT_FALSE(ui().messages.isEmpty());
    EXPECT_TRUE(ui().unexpected.isEmpty());
}

}  // namespace
}  // namespace karmo
