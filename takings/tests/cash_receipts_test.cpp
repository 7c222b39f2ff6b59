#include <gtest/gtest.h>

#include "core/base/session.h"
#include "core/users/user_rights.h"
#include "takings/cash_receipts.h"
#include "takings/takings_menu.h"
#include "takings/tests/takings_support.h"

namespace karmo {
namespace {

using namespace testing;

// Confirms the next period dialog with times (fObcasi).
void crAnswerPeriod(ScriptedInteraction& ui, const QString& day1, const QString& time1, const QString& day2,
                    const QString& time2) {
    AnswerNextModal(ui, [=](FormDriver& d) {
        d.type("Datum1", day1);
        d.type("cas1", time1);
        d.type("Datum2", day2);
        d.type("cas2", time2);
        d.click("OKBtn");
    });
}

// The cash of March 2026: Anna's invoice paid partly from an advance, her collective invoice of
// several animals left partly unpaid and a receipt; Bedřich's document paid in euros and one
// posted in the last second of the period; one a second later, one paid by card and one by
// transfer, none of which count.
class CashReceiptsTest : public ::testing::Test, protected PracticeFixture {
  protected:
    CashReceiptsTest() : PracticeFixture({.withVisit = false}) {
        SetAccountingPractice(s);
        anna = AddUser(s, {.name = "Anna"});
        bedrich = AddUser(s, {.name = "Bedřich"});
        doc("H1", anna, QDateTime(QDate(2026, 3, 1), QTime(0, 0)), true, 1000, 300, 700);
        doc("H2", anna, QDateTime(QDate(2026, 3, 10), QTime(9, 30, 15)), false, 500, 0, 400);
        doc("H3", anna, QDateTime(QDate(2026, 3, 10), QTime(12, 0)), true, 0, 0, 200, 0, "S");
        doc("H4", bedrich, QDateTime(QDate(2026, 3, 12), QTime(8, 5)), true, 250, 0, 250, 24.5);
        doc("H5", bedrich, QDateTime(QDate(2026, 3, 31), QTime(23, 59, 59)), true, 80, 0, 80);
        doc("H6", bedrich, QDateTime(QDate(2026, 4, 1), QTime(0, 0)), true, 1000, 0, 1000);
        doc("K1", anna, QDateTime(QDate(2026, 3, 15), QTime(10, 0)), true, 300, 0, 300, 0, "F", "kartou");
        doc("F1", anna, QDateTime(QDate(2026, 3, 15), QTime(10, 0)), true, 300, 0, 0, 0, "F", "převodem");
    }

    void doc(const QString& number, int user, const QDateTime& posted, bool withPatient, double toPay,
             double advance, double paid, double rate = 0, const QString& kind = "F",
             const QString& form = "hotově") {
        const int id = AddDocument(s, {.number = number,
                                       .kind = kind,
                                       .paymentForm = form,
                                       .issued = posted,
                                       .patient = withPatient ? patient : 0,
                                       .owner = owner,
                                       .user = user});
        EXPECT_TRUE(db().execute(Sql("UPDATE uhrady SET kuhrade = :k, zaloha = :z, uhrada = :u, kurs = :r, "
                                     "datum1 = :d WHERE id = :id")
                                     .bind("k", toPay)
                                     .bind("z", advance)
                                     .bind("u", paid)
                                     .bind("r", rate)
                                     // issued the month before: the period is by posting time
                                     .bind("d", QDateTime(QDate(2026, 2, 1), QTime(0, 0)))
                                     .bind("id", id)));
    }

    int anna = 0, bedrich = 0;
};

// "Kalkulace hotovosti": a group per user with its documents to the second of the period's end,
// the crowns and the euros rounded to hundredths, the totals with the clients' debts, and the
// summary of all users on its own page.
TEST_F(CashReceiptsTest, EveryUsersCashWithTheSummary) {
    crAnswerPeriod(ui(), "01.03.2026", "00:00:00", "31.03.2026", "23:59:59");
    std::optional<ReportDocument> shown;
    CapturePreview(ui(), shown);
    KalkulHotovostiClick(c, false);
    ASSERT_TRUE(shown);
    const ReportDocument& doc = *shown;
    EXPECT_EQ(ElementTexts(doc, "obdobi"), QStringList{"od 01.03.2026 00:00:00 do 31.03.2026 23:59:59"});
    EXPECT_EQ(ElementTexts(doc, "QRLabel3"), QStringList{"Veškeré kalkulace jsou v cenách včetně DPH."});
    EXPECT_EQ(ElementTexts(doc, "jmeno"), QStringList({"Anna", "Bedřich"}));
    EXPECT_EQ(ElementTexts(doc, "datum"), QStringList({"01.03.2026 00:00", "10.03.2026 09:30", "10.03.2026 12:00",
                                                      "12.03.2026 08:05", "31.03.2026 23:59"}));
    EXPECT_EQ(ElementTexts(doc, "chovatel").size(), 5);
    EXPECT_EQ(ElementTexts(doc, "zvire"), QStringList({"pes bígl Bety", "více pacientů", "pes bígl Bety",
                                                      "pes bígl Bety", "pes bígl Bety"}));
    EXPECT_EQ(ElementTexts(doc, "zaloha"), QStringList({"300,00", "0,00", "0,00", "0,00", "0,00"}));
    EXPECT_EQ(ElementTexts(doc, "uhrada"), QStringList({"700,00", "400,00", "200,00", "250,00", "80,00"}));
    QStringList groups;
    for (const char* name : {"skupina_zaloha", "skupina_kuhrade", "skupina_uhrada", "skupina_kc", "skupina_euro"})
        groups += ElementTexts(doc, name);
    EXPECT_EQ(groups, QStringList({"300,00", "0,00", "1500,00", "330,00", "1300,00", "330,00", "1300,00", "80,00",
                                   "0,00", "10,20"}));
    QStringList totals;
    for (const char* name : {"celkem_zaloha", "celkem_kuhrade", "celkem_uhrada", "dluhy", "celkem_kc",
                             "celkem_euro"})
        totals += ElementTexts(doc, name);
    // Due 1830, from the advance 300, paid 1630 (the receipt paying 200 of older debts): 100 owed
    // less the receipt's 200 leaves no debt.
    EXPECT_EQ(totals, QStringList({"300,00", "1830,00", "1630,00", "", "1380,00", "10,20"}));
    EXPECT_EQ(doc.pageCount(), 3);
    const ReportElement* summary = doc.find("sumace", 3);
    ASSERT_TRUE(summary);
    auto line = [](const QString& name, const QStringList& a) {
        return name.leftJustified(33) + a[0].rightJustified(12) + a[1].rightJustified(12) +
               a[2].rightJustified(14) + a[3].rightJustified(12);
    };
    EXPECT_EQ(summary->text.split(u'\n'),
              QStringList({"Přehled kalkulace přijaté hotovosti od 01.03.2026 00:00:00 do 31.03.2026 23:59:59", "",
                           line("Uživatel", {"ze zálohy", "k úhradě", "zálohy-dluhy", "úhrada"}),
                           line("Anna", {"300,00", "1500,00", "-200,00", "1300,00"}),
                           line("Bedřich", {"0,00", "330,00", "0,00", "330,00"}), QString(83, u'-'),
                           line("celkem", {"300,00", "1830,00", "-200,00", "1630,00"})}));
    EXPECT_TRUE(ui().messages.isEmpty());
}

// The debts line: what was due less the advances used and the payments, shown only when the
// clients owe something; the period ends with its last second.
TEST_F(CashReceiptsTest, TheDebtsLineAndThePeriodToTheSecond) {
    struct Case {
        QDateTime from, until;
        double debts;
        int rows;
    } cases[] = {
        // The invoice paid from the advance alone owes nothing; the collective one owes 100.
        {QDateTime(QDate(2026, 3, 1), QTime(0, 0)), QDateTime(QDate(2026, 3, 10), QTime(9, 30, 15)), 100, 2},
        {QDateTime(QDate(2026, 3, 1), QTime(0, 0)), QDateTime(QDate(2026, 3, 10), QTime(9, 30, 14)), 0, 1},
        {QDateTime(QDate(2026, 3, 31), QTime(23, 59, 59)), QDateTime(QDate(2026, 4, 1), QTime(0, 0)), 0, 2},
        {QDateTime(QDate(2026, 4, 1), QTime(0, 0, 1)), QDateTime(QDate(2026, 4, 30), QTime(0, 0)), 0, 0},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.until.toString().toStdString());
        const auto receipts = ReadCashReceipts(s, k.from, k.until, false);
        ASSERT_TRUE(receipts);
        EXPECT_EQ(receipts->rowCount, k.rows);
        EXPECT_DOUBLE_EQ(receipts->debts(), k.debts);
    }
}

// "Příjem hotovosti": the logged-in user's documents alone, no summary page.
TEST_F(CashReceiptsTest, TheUsersOwnCashWithoutTheSummary) {
    s.CurrentUser.UserId = bedrich;
    s.CurrentUser.Rights = RightCashCalculation;
    crAnswerPeriod(ui(), "01.03.2026", "00:00:00", "31.03.2026", "23:59:59");
    std::optional<ReportDocument> shown;
    CapturePreview(ui(), shown);
    KalkulHotovostiClick(c, true);
    ASSERT_TRUE(shown);
    EXPECT_EQ(ElementTexts(*shown, "jmeno"), QStringList{"Bedřich"});
    EXPECT_EQ(ElementTexts(*shown, "celkem_uhrada"), QStringList{"330,00"});
    EXPECT_EQ(ElementTexts(*shown, "dluhy"), QStringList{""});
    EXPECT_FALSE(shown->find("sumace"));
    EXPECT_EQ(shown->pageCount(), 2);
    EXPECT_TRUE(ui().unexpected.isEmpty());
}

}  // namespace
}  // namespace karmo
