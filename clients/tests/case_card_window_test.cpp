/*
 * Opens the case card through its command and checks which visit it makes current in the session.
 * The tests select a patient and case, set or leave the current visit id, and queue the clicks
 * before running the command. After closing, they read the visit's id, date, time, user and weight
 * from the session, where the card leaves them.
 */
#include <gtest/gtest.h>

#include <QTableWidget>

#include "casecard/case_card_window.h"
#include "clients/tests/case_test_support.h"
#include "testing/form_driver.h"

namespace karmo {
namespace {

using namespace testing;

class CaseCardWindowTest : public ::testing::Test, protected CaseCommandsFixture {
  protected:
    CommandRegistry registry;
    void SetUp() override { registry.addRegistered(); }
};

TEST_F(CaseCardWindowTest, TheCardOpensOnTheCurrentVisitOfItsCaseElseOnTheFirst) {
    const int caseId = AddCase(s, {.patient = patient, .opened = QDate(2026, 3, 1)});
    const int vet = AddUser(s, {.name = "MVDr. Eva"});
    // No user is given for this visit, and the table below expects the logged-in user on it.
    const int first =
        AddVisit(s, {.caseId = caseId, .at = QDateTime(QDate(2026, 3, 1), QTime(9, 5)), .weight = 4.5});
    const int second = AddVisit(
        s,
        {.caseId = caseId, .at = QDateTime(QDate(2026, 3, 3), QTime(14, 20, 30)), .user = vet, .weight = 5});
    // A visit of another case of the same animal. It is a real visit, but not one of the opened
    // case, so the card must fall back to the first visit, just as with id 0.
    const int elsewhere = AddVisit(s, {.caseId = AddCase(s, {.patient = patient})});
    struct Case {
        int currentVisit;
        int expectedVisit;
        int row;
        QString date, time;
        int user;
        double weight;
    } cases[] = {
        {second, second, 1, "03.03.2026", "14:20:30", vet, 5},
        {elsewhere, first, 0, "01.03.2026", "09:05:00", s.CurrentUser.UserId, 4.5},
        {0, first, 0, "01.03.2026", "09:05:00", s.CurrentUser.UserId, 4.5},
    };
    for (const Case& k : cases) {
        selectPatient(patient, caseId);
        s.CurrentVisitId = k.currentVisit;
        AnswerNextModal(t.ui(), [&](FormDriver& d) {
            auto* grid = d.child<QTableWidget>("DBGrid1");
            EXPECT_EQ(grid->rowCount(), 2);
            EXPECT_EQ(grid->currentRow(), k.row);
            d.click("ZavritBtn");
        });
        EXPECT_TRUE(registry.run("TfKartaPripadu", c));
        EXPECT_EQ(s.CurrentVisitId, k.expectedVisit);
        EXPECT_EQ(s.CurrentVisitDate, k.date);
        EXPECT_EQ(s.CurrentVisitTime, k.time);
        EXPECT_EQ(s.CurrentCase.VisitUserId, k.user);
        EXPECT_EQ(s.CurrentCase.VisitWeight, k.weight);
    }

    // Moving in the list moves the current visit.
    selectPatient(patient, caseId);
    // Selecting row 1, the later visit, is enough to make it current; closing the window keeps
    // that choice.
    AnswerNextModal(t.ui(), [&](FormDriver& d) {
        d.child<QTableWidget>("DBGrid1")->setCurrentCell(1, 0);
        d.click("ZavritBtn");
    });
    registry.run("TfKartaPripadu", c);
    EXPECT_EQ(s.CurrentVisitId, second);
}

TEST_F(CaseCardWindowTest, ACaseWithoutVisitsGivesVisitZeroAtNow) {
    selectPatient(patient, AddCase(s, {.patient = patient}));
    // A leftover id that must not survive: with no visits to show, the card sets 0 and takes date
    // and time from the clock, which the expected values require to stand at 10:30 on 15 March
    // 2026.
    s.CurrentVisitId = 12;
    AnswerNextModal(t.ui(), [](FormDriver& d) { d.click("ZavritBtn"); });
    registry.run("TfKartaPripadu", c);
    EXPECT_EQ(s.CurrentVisitId, 0);
    EXPECT_EQ(s.CurrentVisitDate, "15.03.2026");
    EXPECT_EQ(s.CurrentVisitTime, "10:30:00");
}

}  // namespace
}  // namespace karmo
