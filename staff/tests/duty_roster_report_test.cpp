/*
 * Builds the two printed month reports, one for a single user and one for all, and checks the
 * finished ReportDocument without printing it. Both read the duties stored beforehand, so
 * planMarch must run before build. Elements are looked up by name: find suits those printed once,
 * while named collects the repeated ones in the order of pages and lines. The expected sums follow
 * from the tariffs and percentages set in the fixture's constructor.
 */
#include <gtest/gtest.h>

#include "core/base/colours.h"
#include "staff/duty_roster.h"
#include "staff/duty_roster_report.h"
#include "testing/practice_fixture.h"

namespace karmo {
namespace {

// Category 1 at 150 an hour in red, category 2 at 100 in green. The administrator works at 100 %
// (his report is printed at the 80 % the roster hands over), Bára at 80 %.
class DutyRosterReportTest : public ::testing::Test, protected testing::PracticeFixture {
  protected:
    DutyRosterReportTest() {
        admin = testing::AdministratorId(s);
        db().execute(Sql("UPDATE users SET jmeno = 'Adam', koefmzdy = 100 WHERE id = :id").bind("id", admin));
        bara = testing::AddUser(s, {.name = "Bára", .wageTariff = 80});
        QList<DutyCategory> list = {{1, "první", 0x0000FF, 150, 8 * 60, 12 * 60, 13 * 60, 17 * 60, 1},
                                    {2, "druhá", 0x00FF00, 100, 8 * 60, 12 * 60, 13 * 60, 17 * 60, 1}};
        EXPECT_TRUE(SaveDutyCategories(s, list));
    }
    // Being a void function, it can use ASSERT, but a failure leaves only this helper; the calling
    // test goes on and fails at its sums.
    void plan(int user, const QDate& day, const DutyTimes& times, int category) {
        ASSERT_EQ(SaveDutyDay(s, user, day, times, category), DutySave::Saved);
    }
    // March 2024: Friday the 1st 08:00–16:00; Saturday the 2nd 08:00–12:00 and 13:00–17:00 with
    // the second interval in category 2; Monday the 4th 08:00–08:02.
    void planMarch() {
        plan(admin, QDate(2024, 3, 1), DutyOnDay(QDate(2024, 3, 1), 0, 0, 8 * 60, 16 * 60), 1);
        plan(admin, QDate(2024, 3, 2), DutyOnDay(QDate(2024, 3, 2), 8 * 60, 12 * 60, 13 * 60, 17 * 60), 1);
        // SaveDutyDay takes one category for the whole duty, so the second interval's is set
        // directly in the table. The update goes by day alone and would change every user's row;
        // only the administrator has one on the 2nd.
        ASSERT_TRUE(db().execute(
            Sql("UPDATE sluzby SET tarif2 = 2 WHERE den = :d").bind("d", DayStart(QDate(2024, 3, 2)))));
        plan(admin, QDate(2024, 3, 4), DutyOnDay(QDate(2024, 3, 4), 0, 0, 8 * 60, 8 * 60 + 2), 1);
        plan(bara, QDate(2024, 3, 1), DutyOnDay(QDate(2024, 3, 1), 0, 0, 8 * 60, 16 * 60), 1);
    }
    static QList<ReportElement> named(const ReportDocument& document, const QString& name) {
        QList<ReportElement> found;
        for (const ReportPage& page : document.pages)
            for (const ReportElement& e : page.elements)
                if (e.name == name)
                    found << e;
        return found;
    }
    // One corner pixel is enough because a bar is filled with a single colour.
    static QColor colourOf(const ReportElement& bar) { return bar.image().pixelColor(0, 0); }
    int admin = 0;
    int bara = 0;
};

TEST_F(DutyRosterReportTest, TheMonthOfOneUserPrintsEveryDayWithBarsAndSums) {
    planMarch();
    // The month is given by its last day. The percentage comes in as text and counts instead of
    // the 100 stored for the user.
    TfRepSluzba report(s, QDate(2024, 3, 31), admin, "Adam", "80");
    QList<int> progress;
    const ReportDocument document = report.build([&progress](int total) { progress << total; });
    EXPECT_EQ(document.find("title")->text, "Služby na měsíc březen 2024");
    EXPECT_EQ(document.find("Ljmeno")->text, "Adam");
    const QList<ReportElement> days = named(document, "Lden");
    ASSERT_EQ(days.size(), 31);
    // The callback is called once for each day printed.
    EXPECT_EQ(progress.size(), 31);
    EXPECT_EQ(days[0].text, "01.03.2024 pátek");
    EXPECT_EQ(days[0].color, QColor(Qt::black));
    EXPECT_EQ(days[1].text, "02.03.2024 sobota");
    EXPECT_EQ(days[1].color, QColor(Qt::red));
    const QList<ReportElement> lengths = named(document, "Ldoba");
    ASSERT_EQ(lengths.size(), 31);
    EXPECT_EQ(lengths[0].text, "08:00");
    // The 3rd has no duty and still gets its line, with a length of zero.
    EXPECT_EQ(lengths[2].text, "00:00");
    EXPECT_EQ(lengths[2].color, QColor(Qt::red));  // Sunday
    EXPECT_EQ(lengths[3].text, "00:02");

    // The bars: the 1st one bar of 8 hours; the 2nd two, the second in category 2's colour; the
    // 08:00–08:02 interval has no width and draws nothing.
    const QList<ReportElement> barsA = named(document, "barA");
    const QList<ReportElement> barsB = named(document, "barB");
    ASSERT_EQ(barsA.size(), 1);
    ASSERT_EQ(barsB.size(), 2);
    // The print scales the 576-pixel line by 0.2, so 8 hours are 38.4 wide. The widths are
    // floating-point numbers, hence the small tolerance.
    EXPECT_NEAR(barsB[0].rect.width(), 192 * 0.2, 1e-9);  // 8 hours
    // The two B bars belong to the 1st from 08:00 (192) and to the 2nd from 13:00 (312); their
    // distance checks the start of the second interval.
    EXPECT_NEAR(barsB[1].rect.left() - barsB[0].rect.left(), (312 - 192) * 0.2, 1e-9);
    EXPECT_NEAR(barsA[0].rect.width(), 96 * 0.2, 1e-9);
    EXPECT_EQ(colourOf(barsA[0]), NoteColour(0x0000FF));
    EXPECT_EQ(colourOf(barsB[0]), NoteColour(0x0000FF));
    EXPECT_EQ(colourOf(barsB[1]), NoteColour(0x00FF00));

    // 8 h × 150 + (4 h × 150 + 4 h × 100) = 2200 before the percentage; 80 % of it.
    EXPECT_EQ(document.find("lhod")->text, "16.0333333333333");
    EXPECT_EQ(document.find("lmany")->text.trimmed(), "1760,00");
    EXPECT_EQ(document.find("LSTarif")->text, "80");
}

// Covers a leap February, a common one, a month of 30 days and December, where the month's end is
// also the year's. Without duties the sums must print as zeros and not stay blank.
TEST_F(DutyRosterReportTest, TheOneUserReportHasALineForEachDayOfTheMonth) {
    for (const auto& [last, lines] : {std::pair{QDate(2024, 2, 29), 29},
                                      {QDate(2023, 2, 28), 28},
                                      {QDate(2026, 4, 30), 30},
                                      {QDate(2026, 12, 31), 31}}) {
        TfRepSluzba report(s, last, admin, "Adam", "");
        const ReportDocument document = report.build();
        EXPECT_EQ(named(document, "Lden").size(), lines) << last.toString().toStdString();
        EXPECT_EQ(document.find("lhod")->text, "0");
        EXPECT_EQ(document.find("lmany")->text.trimmed(), "0,00");
    }
    TfRepSluzba february(s, QDate(2023, 2, 28), admin, "Adam", "");
    EXPECT_EQ(february.build().find("title")->text, "Služby na měsíc únor 2023");
}

// Unlike the report of one user, this one prints only days that have a duty, so the 3rd is
// missing. Within a day the users come by name, and each is paid at his own stored percentage.
TEST_F(DutyRosterReportTest, TheMonthOfAllUsersSumsEachDayAndTheMonth) {
    planMarch();
    TfrepSluzby report(s, QDate(2024, 3, 31));
    const ReportDocument document = report.build();
    EXPECT_EQ(document.find("title")->text, "Služby na měsíc březen 2024");
    QStringList days;
    for (const ReportElement& e : named(document, "QRDBText1"))
        days << e.text;
    EXPECT_EQ(days, (QStringList{"01.03.2024  pátek", "02.03.2024  sobota", "04.03.2024  pondělí"}));
    QStringList names;
    for (const ReportElement& e : named(document, "QRDBText2"))
        names << e.text;
    EXPECT_EQ(names, (QStringList{"Adam", "Bára", "Adam", "Adam"}));
    QStringList dayTotals;
    for (const ReportElement& e : named(document, "lhod"))
        dayTotals << e.text.simplified();
    // The 1st: 1200 at 100 % and 1200 at 80 %.
    EXPECT_EQ(dayTotals, (QStringList{"16 h 2160,00 Kč", "8 h 1000,00 Kč", "0.0333333333333333 h 0,00 Kč"}));
    EXPECT_EQ(document.find("Lcelkem")->text.simplified(), "24.0333333333333 h 3160,00 Kč");
    // Adam and Bára on the 1st and Adam's second interval on the 2nd.
    EXPECT_EQ(named(document, "barB").size(), 3);  // the 2-minute bar draws nothing

    // A month without duties: the title and the month's zero sums.
    TfrepSluzby empty(s, QDate(2024, 4, 30));
    const ReportDocument nothing = empty.build();
    EXPECT_TRUE(named(nothing, "QRDBText1").isEmpty());
    EXPECT_EQ(nothing.find("Lcelkem")->text.simplified(), "0 h 0,00 Kč");
}

}  // namespace
}  // namespace karmo
