#include <gtest/gtest.h>

#include <QTableView>

#include "core/plugin/commands.h"
#include "sales/api.h"
#include "sales/cash_book_list.h"
#include "sales/takings.h"
#include "sales/tests/cash_desk_support.h"
#include "testing/form_driver.h"

namespace karmo::cashdesk {
namespace {

using testing::AddUser;
using testing::FormDriver;

const QDateTime kTakingsNow(QDate(2026, 3, 15), QTime(10, 30));

class TakingsTest : public CashDeskTest {
  protected:
    TakingsTest() {
        anna = AddUser(s, {.name = "Anna"});
        bedrich = AddUser(s, {.name = "Bedřich"});
    }

    // Runs the cash book's button as the user does, with the book open.
    void press(const char* button) {
        TfPokladna list(c);
        list.FormShow();
        FormDriver(list).click(button);
    }

    int anna = 0, bedrich = 0;
};

// What each user took in cash, in a period of posting times or issue dates, for one user or for all
// by name (a user no longer in `users` only for himself); what is outstanding rounds halves to the
// even crown.
TEST_F(TakingsTest, CashTakingsAndWhatIsOutstanding) {
    const int gone = AddUser(s, {.name = "Zdeněk"});
    cashDocument(anna, 1000, QDateTime(QDate(2026, 3, 1), QTime(23, 59, 59)));
    cashDocument(anna, 12.5, QDateTime(QDate(2026, 3, 2), QTime(0, 0)));
    cashDocument(anna, 400, QDateTime(QDate(2026, 3, 2), QTime(8, 0)), "kartou");
    cashDocument(bedrich, 113.5, QDateTime(QDate(2026, 3, 2), QTime(9, 0)));
    cashDocument(gone, 7, QDateTime(QDate(2026, 3, 2), QTime(9, 0)));
    ASSERT_TRUE(db().execute(Sql("DELETE FROM users WHERE id = :id").bind("id", gone)));

    const QDateTime from(QDate(2026, 3, 2), QTime(0, 0)), to(QDate(2026, 3, 2), QTime(23, 59, 59));
    EXPECT_EQ(CashTakings(db(), anna), 1012.5);
    EXPECT_EQ(CashTakings(db(), anna, TakingsPeriod{TakingsDate::Posted, from, to}), 12.5);
    EXPECT_EQ(CashTakings(db(), anna, TakingsPeriod{TakingsDate::Issued, from, to}), 12.5);
    EXPECT_EQ(CashTakings(db(), anna, TakingsPeriod{TakingsDate::Issued, from.addDays(-1), from.addSecs(-1)}),
              1000);
    EXPECT_EQ(CashTakings(db(), gone), 7);
    const auto byUser = CashTakingsByUser(db());
    ASSERT_TRUE(byUser);
    ASSERT_EQ(byUser->size(), 2);
    EXPECT_EQ(byUser->at(0).name, "Anna");
    EXPECT_EQ(byUser->at(0).amount, 1012.5);
    EXPECT_EQ(byUser->at(1).userId, bedrich);

    // Handed in: income less expense of the takings rows; other rows of the book do not count.
    const struct {
        int user;
        double income, expense;
        double outstanding;
    } cases[] = {
        {anna, 1000, 0, 12},    // 12.50
        {bedrich, 100, 0, 14},  // 13.50
        {anna, 1000.5, 0, 12},  // 12.00
        {bedrich, 114, 0, 0},   // -0.50
        {anna, 1013, 0.5, 0},   // 0.00
        {bedrich, 100, 1, 14},  // 14.50
        {anna, 1025, 0, -12},   // -12.50
    };
    for (const auto& k : cases) {
        SCOPED_TRACE(k.income);
        ASSERT_TRUE(db().execute(Sql("DELETE FROM pokladna")));
        cashRow(kTakingsNow, "tržba", k.income, k.expense, k.user);
        cashRow(kTakingsNow, "nákup", 0, 3000);
        EXPECT_EQ(OutstandingTakings(db(), k.user), k.outstanding);
    }
}

// "&Tržba" takes a user's takings of a period in once; "Trž&by" takes in every user's, leaves out
// those already taken and says so; a long name is cut to the 80 characters of the text.
TEST_F(TakingsTest, TakingsOfAPeriodAreTakenInOnceForEachUser) {
    const QString longName = QString("Bartoloměj Křesomysl Vratislav z Pernštejna");
    const int cyril = AddUser(s, {.name = "Cyril", .active = false});
    const int bartolomej = AddUser(s, {.name = longName});
    cashDocument(anna, 1000, QDateTime(QDate(2026, 3, 14), QTime(0, 0)));
    cashDocument(anna, 500.5, QDateTime(QDate(2026, 3, 15), QTime(23, 59, 59)));
    cashDocument(anna, 70, QDateTime(QDate(2026, 3, 16), QTime(0, 0)));  // after the period
    cashDocument(anna, 300, QDateTime(QDate(2026, 3, 14), QTime(9, 0)), "kartou");
    cashDocument(bedrich, 200, QDateTime(QDate(2026, 3, 15), QTime(10, 0)));
    cashDocument(cyril, 50, QDateTime(QDate(2026, 3, 14), QTime(12, 0)));
    cashDocument(bartolomej, 1, QDateTime(QDate(2026, 3, 14), QTime(12, 0)));
    const auto period = [this] { answerPeriodTimes("14.03.2026", "00:00:00", "15.03.2026", "23:59:59"); };
    const QString span = " 14.03.2026 00:00:00-15.03.2026 23:59:59";

    period();
    answerChoice("Anna");
    press("TrzbaBtn");
    const QString annaRow =
        "15.03.2026 10:30|tržba Anna" + span + QString("|1500.5|0|1|%1|%2").arg(anna).arg(admin);
    EXPECT_EQ(book(), QStringList{annaRow});
    EXPECT_TRUE(ui().messages.isEmpty());

    // The same period of the same user again is refused.
    period();
    answerChoice("Anna");
    press("TrzbaBtn");
    EXPECT_EQ(ui().lastMessage(), "Tržba uživatele Anna za toto období už byla přijata.");
    EXPECT_EQ(book().size(), 1);

    period();
    press("TrzbyBtn");
    const QString longText = ("tržba " + longName + span).left(80);
    EXPECT_EQ(
        book(),
        (QStringList{
            annaRow, "15.03.2026 10:30|" + longText + QString("|1|0|1|%1|%2").arg(bartolomej).arg(admin),
            "15.03.2026 10:30|tržba Bedřich" + span + QString("|200|0|1|%1|%2").arg(bedrich).arg(admin),
            "15.03.2026 10:30|tržba Cyril" + span + QString("|50|0|1|%1|%2").arg(cyril).arg(admin)}));
    EXPECT_EQ(ui().lastMessage(), "Tržba za toto období už byla přijata, vynecháni: Anna");
    EXPECT_TRUE(ui().modalRuns.empty());
}

// "Doplatek" writes what a user has still to hand in, also a negative amount, and tells a user who
// has nothing outstanding; "Doplatky" writes only amounts above 0, for every user with cash
// documents, and names those whose row could not be written.
TEST_F(TakingsTest, TopUpsWriteWhatIsOutstanding) {
    const int cyril = AddUser(s, {.name = "Cyril", .active = false});
    const int dan = AddUser(s, {.name = "Dan"});
    const int eva = AddUser(s, {.name = "Eva"});
    cashDocument(anna, 1012.5, QDateTime(QDate(2026, 3, 1), QTime(9, 0)));
    cashRow(QDateTime(QDate(2026, 3, 1), QTime(18, 0)), "tržba Anna", 1000, 0, anna);
    cashDocument(bedrich, 100, QDateTime(QDate(2026, 3, 1), QTime(9, 0)));
    cashRow(QDateTime(QDate(2026, 3, 1), QTime(18, 0)), "tržba Bedřich", 150, 0, bedrich);
    cashDocument(cyril, 30, QDateTime(QDate(2026, 3, 1), QTime(9, 0)));
    cashDocument(dan, 10, QDateTime(QDate(2026, 3, 1), QTime(9, 0)));
    cashRow(QDateTime(QDate(2026, 3, 1), QTime(18, 0)), "tržba Dan", 20, 0, dan);
    cashDocument(eva, 5, QDateTime(QDate(2026, 3, 1), QTime(9, 0)));
    const QStringList before = book();

    answerChoice("Anna");
    press("DoplatekBtn");
    answerChoice("Bedřich");
    press("DoplatekBtn");
    const QStringList topUps = {
        QString("15.03.2026 10:30|doplatek tržby Anna|12|0|1|%1|%2").arg(anna).arg(admin),
        QString("15.03.2026 10:30|doplatek tržby Bedřich|-50|0|1|%1|%2").arg(bedrich).arg(admin)};
    EXPECT_EQ(book(), before + topUps);
    // 0.50 left rounds to nothing.
    answerChoice("Anna");
    press("DoplatekBtn");
    EXPECT_EQ(ui().lastMessage(), "Anna nemá žádný doplatek.");
    EXPECT_EQ(book().size(), before.size() + 2);

    refuseCashRowsStartingWith("doplatek tržby Eva");
    ui().messages.clear();
    press("DoplatkyBtn");
    EXPECT_EQ(
        book().mid(before.size() + 2),
        QStringList{QString("15.03.2026 10:30|doplatek tržby Cyril|30|0|1|%1|%2").arg(cyril).arg(admin)});
    ASSERT_EQ(ui().messages.size(), 2);  // the failed insert, then the closing message
    EXPECT_EQ(ui().lastMessage(), "Nepodařilo se zapsat řádek pro: Eva");
    EXPECT_TRUE(ui().modalRuns.empty());
}

// "&Sumace tržeb" turns each user's takings rows of the period into one row of exactly their net
// amount at the period's last day; the balance stays, a second run changes nothing, and a run that
// fails changes nothing either.
TEST_F(TakingsTest, ConsolidationLeavesOneRowPerUserAndTheBalance) {
    cashRow(QDateTime(QDate(2026, 3, 1), QTime(0, 0)), "tržba Anna", 100, 0, anna);
    cashRow(QDateTime(QDate(2026, 3, 10), QTime(8, 0)), "vráceno Anně", 0, 150, anna);
    cashRow(QDateTime(QDate(2026, 3, 5), QTime(8, 0)), "tržba Bedřich", 200.25, 0, bedrich);
    cashRow(QDateTime(QDate(2026, 3, 15), QTime(23, 59, 59)), "doplatek tržby Bedřich", 299.75, 0, bedrich);
    const QString outside =
        "16.03.2026 00:00|tržba Anna|80|0|1|" + QString::number(anna) + "|" + QString::number(admin);
    cashRow(QDateTime(QDate(2026, 3, 16), QTime(0, 0)), "tržba Anna", 80, 0, anna);
    cashRow(QDateTime(QDate(2026, 3, 12), QTime(8, 0)), "nákup", 0, 40);
    const double balanceBefore = balance();

    const QStringList consolidated = {
        QString("12.03.2026 08:00|nákup|0|40|0|0|%1").arg(admin),
        QString("15.03.2026 00:00|tržba od Anna 01.03.2026-15.03.2026|0|50|1|%1|%2").arg(anna).arg(admin),
        QString("15.03.2026 00:00|tržba od Bedřich 01.03.2026-15.03.2026|500|0|1|%1|%2")
            .arg(bedrich)
            .arg(admin),
        outside};
    for (int run = 0; run < 2; ++run) {
        SCOPED_TRACE(run);
        answerPeriod("01.03.2026", "15.03.2026");
        TfPokladna list(c);
        list.FormShow();
        FormDriver(list).click("SumaceBtn");
        EXPECT_EQ(book(), consolidated);
        EXPECT_DOUBLE_EQ(balance(), balanceBefore);
        ASSERT_TRUE(list.currentRecord());
        EXPECT_EQ(list.currentRecord()->value("polozka").toString(), "tržba od Anna 01.03.2026-15.03.2026");
        EXPECT_EQ(list.balanceText(), "      490,00");
    }

    // Bedřich's row cannot be written: nothing of the run stays, and the failure is told.
    ASSERT_TRUE(db().execute(Sql("DELETE FROM pokladna")));
    cashRow(QDateTime(QDate(2026, 3, 1), QTime(8, 0)), "tržba Anna", 100, 0, anna);
    cashRow(QDateTime(QDate(2026, 3, 5), QTime(8, 0)), "tržba Bedřich", 200, 0, bedrich);
    const QStringList intact = book();
    refuseCashRowsStartingWith("tržba od Bedřich");
    ui().messages.clear();
    EXPECT_FALSE(ConsolidateTakings(s, "01.03.2026", "15.03.2026"));
    EXPECT_EQ(book(), intact);
    EXPECT_EQ(ui().messages.size(), 1);
}

// "Přehled" lists each user's rows of the period with the control column (his cash takings issued
// up to the row's day, from the day after his previous row) and running sums that start again for
// every user; "Sumarizace" every user's cash takings and their total.
TEST_F(TakingsTest, ReportsAreWrittenByteForByte) {
    const int cyril = AddUser(s, {.name = "Cyril"});
    cashDocument(anna, 100, QDateTime(QDate(2026, 2, 1), QTime(9, 0)));
    cashDocument(anna, 200, QDateTime(QDate(2026, 3, 5), QTime(23, 0)));
    cashDocument(anna, 300.5, QDateTime(QDate(2026, 3, 6), QTime(0, 0)));
    cashDocument(bedrich, 80, QDateTime(QDate(2026, 3, 6), QTime(8, 0)), "kartou");
    cashDocument(cyril, 49.99, QDateTime(QDate(2026, 4, 1), QTime(8, 0)));
    cashRow(QDateTime(QDate(2026, 3, 5), QTime(18, 0)), "tržba Anna", 300, 0, anna);
    cashRow(QDateTime(QDate(2026, 3, 12), QTime(9, 15)), "doplatek tržby Anna", 300.5, 0, anna);
    cashRow(QDateTime(QDate(2026, 3, 20), QTime(9, 0)), "tržba Anna", 999, 0, anna);  // after the period
    cashRow(QDateTime(QDate(2026, 3, 7), QTime(10, 0)), "oprava", 0, 20, bedrich);

    answerPeriod("01.03.2026", "15.03.2026");
    answerChoice("všichni");
    press("PrehledBtn");
    const QString header =
        "datum            položka                                                            příjem        "
        "výdaj     kontrola";
    const QString separator =
        "----------------+------------------------------------------------------------+------------+---------"
        "---+------------+";
    const QString pad(50, ' ');
    EXPECT_EQ(reportFile(),
              crlf({"Veterina Brno", "", "Přijaté tržby za období 01.03.2026 - 15.03.2026", "", "Anna",
                    header, separator,
                    "05.03.2026 18:00 tržba Anna" + pad +
                        "       300,00         0,00       300,00       300,00       300,00",
                    "12.03.2026 09:15 doplatek tržby Anna" + pad.left(41) +
                        "       300,50         0,00       300,50       600,50       600,50",
                    QString(97, '-') + "+", "Celkem:   600,50", "", "Bedřich", header, separator,
                    "07.03.2026 10:00 oprava" + pad + "    " +
                        "         0,00        20,00         0,00         0,00         0,00",
                    QString(97, '-') + "+", "Celkem:   -20,00", ""}));
    const QString path = t.paths().tempFolder() + "sestava.txt";
    EXPECT_EQ(ui().lastMessage(), "Sestava byla uložena do souboru " + QDir::toNativeSeparators(path));
    EXPECT_EQ(ui().openedFiles.last(), path);

    // One user alone.
    answerPeriod("01.03.2026", "15.03.2026");
    answerChoice("Bedřich");
    press("PrehledBtn");
    EXPECT_TRUE(reportFile().contains("Bedřich"));
    EXPECT_FALSE(reportFile().contains("Anna"));

    press("SumarizaceBtn");
    const QString line = "-----------------------------------+--------------+";
    EXPECT_EQ(reportFile(),
              crlf({"Veterina Brno", "", "Veškeré přijaté tržby z úhrad dokladů", "",
                    "uživatel                        celková tržba", line,
                    QString("Anna").leftJustified(35) + " " + QString("600,50").rightJustified(14),
                    QString("Cyril").leftJustified(35) + " " + QString("49,99").rightJustified(14), line,
                    QString("Celkem:").leftJustified(35) + " " + QString("650,49").rightJustified(14), "",
                    "15.03.2026 10:30:00"}));
    EXPECT_TRUE(ui().modalRuns.empty());
}

}  // namespace
}  // namespace karmo::cashdesk
