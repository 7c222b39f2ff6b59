/*
 * Exercises two lists of services: the journal of removed ones over a period, and the services of
 * one visit with the users who did them. The fixture's constructor gives each test one case with
 * one visit, and the tests add journal rows or service lines to these before a window reads them.
 * Windows are built, filled by FormShow and then driven through FormDriver, so rows added after
 * FormShow are not what the checks rely on. Answers to modal dialogs are queued before the action
 * that opens them. Calls to the main window are recorded, which lets a test check both that a case
 * was opened and that it was not.
 */
#include <gtest/gtest.h>

#include <QLabel>
#include <QPushButton>
#include <QTableView>
#include <QTableWidget>

#include "casecard/deleted_items.h"
#include "casecard/deleted_items_dialog.h"
#include "casecard/services_by_user_window.h"
#include "casecard/tests/case_card_fixture.h"
#include "core/routines/routines.h"
#include "core/routines/service_journal.h"
#include "core/users/user_rights.h"

namespace karmo {
namespace {

using namespace testing;

class DeletedItemsTest : public ::testing::Test, protected CaseCardFixture {
  protected:
    int caseId = 0;
    int visit = 0;

    DeletedItemsTest() {
        caseId = AddCase(s, {.patient = patient, .name = "otitis"});
        visit = AddVisit(s, {.caseId = caseId, .record = "x"});
    }

    // A journalled service removed at `at` by `user`.
    void journal(const QDateTime& at, double total, int user, int caseOf = 0, int visitOf = 0) {
        // The same amount is bound to the unit price and to the total, which agree because the
        // count is fixed at 1. A case or visit of 0 stands for the fixture's own, so 0 can't be
        // used to store a row without a case. A failed insert ends only this helper, not the
        // calling test.
        ASSERT_TRUE(t.db().execute(Sql("INSERT INTO vykonydel (datum, nazev, pocet, cena, celkem, userid, "
                                       "pohyb, majitel, pacient, pripad, "
                                       "navsteva) VALUES (:datum, 'vyšetření', 1, :celkem, :celkem, :user, "
                                       "0, :majitel, :pacient, :pripad, "
                                       ":navsteva)")
                                       .bind("datum", at)
                                       .bind("celkem", total)
                                       .bind("user", user)
                                       .bind("majitel", owner)
                                       .bind("pacient", patient)
                                       .bind("pripad", caseOf ? caseOf : caseId)
                                       .bind("navsteva", visitOf ? visitOf : visit)));
    }
};

TEST_F(DeletedItemsTest, TheListCoversTheWholeLastDayAndTheTotalsCountRowsWithoutAUser) {
    const int admin = AdministratorId(s);
    const QDate from(2026, 3, 1), to(2026, 3, 31);
    journal(QDateTime(QDate(2026, 2, 28), QTime(23, 59, 59)), 1, admin);  // before
    journal(QDateTime(QDate(2026, 3, 1), QTime(0, 0)), 100, admin);
    journal(QDateTime(QDate(2026, 3, 31), QTime(23, 59, 59)), 200, admin);
    journal(QDateTime(QDate(2026, 3, 15), QTime(12, 0)), 50, 9999);  // no such user
    journal(QDateTime(QDate(2026, 4, 1), QTime(0, 0)), 2, admin);    // after
    const auto rows = ReadDeletedServices(s, from, to);
    ASSERT_TRUE(rows);
    // The row of user 9999 is left out of the list but kept in the totals: 100 + 200 + 50 gives
    // 350 over 3 rows, against 2 rows listed. The amounts 1 and 2 just outside the period would
    // show up in the sum if either bound slipped by a second.
    ASSERT_EQ(rows->size(), 2);
    EXPECT_EQ(rows->at(0).total, 100);
    EXPECT_EQ(rows->at(1).total, 200);
    const auto totals = ReadDeletedServiceTotals(s, from, to);
    ASSERT_TRUE(totals);
    EXPECT_EQ(totals->count, 3);
    EXPECT_DOUBLE_EQ(totals->sum, 350);

    CommandContext context{s, nullptr, main};
    TfVykonyDel list(context);
    list.FormShow("01.03.2026", "31.03.2026");
    FormDriver d(list);
    EXPECT_EQ(list.windowTitle(), "Seznam smazaných úkonů za období 01.03.2026 až 31.03.2026");
    const QAbstractItemModel* grid = d.child<QTableView>("DBGrid1")->model();
    ASSERT_EQ(grid->rowCount(), 2);
    QStringList first;
    for (int c = 0; c < grid->columnCount(); ++c)
        first << grid->index(0, c).data().toString();
    EXPECT_EQ(first,
              (QStringList{"01.03.2026 00:00", "vyšetření", "1", "100,00", "100,00", rows->at(0).userName}))
        << "amounts are written as the case card's totals are, with the Czech decimal comma";
    // The status line follows the totals, so it says 3 while the grid holds 2 rows. The sum is
    // padded to ten characters and keeps a decimal point, unlike the comma in the grid's cells.
    EXPECT_EQ(d.child<QLabel>("StatusBar")->text(), "3 záznamů");
    EXPECT_EQ(d.child<QLabel>("LSuma")->text(), "    350.00");
}

TEST_F(DeletedItemsTest, TheMenuItemAsksThePeriodAndListsItsRows) {
    journal(QDateTime(QDate(2026, 3, 10), QTime(9, 0)), 100, AdministratorId(s));
    // Starts at -1 so that a list that never opens is told apart from one that opens empty.
    int listed = -1;
    // The answers are used in the order they are queued: this one fills the period dialog, the
    // next one meets the list. Both must be in place before the command runs, since the command
    // returns only after the dialogs are closed.
    AnswerNextModal(t.ui(), [](FormDriver& d) {
        d.type("Edit1", "01.03.2026");
        d.type("Edit2", "31.03.2026");
        d.click("OKBtn");
    });
    AnswerNextModal(t.ui(), [&](FormDriver& d) {
        listed = d.child<QTableView>("DBGrid1")->model()->rowCount();
        d.click("StornoBtn");
    });
    EXPECT_TRUE(registry.run("SmazaneUkony", c));
    EXPECT_EQ(listed, 1);
}

TEST_F(DeletedItemsTest, ARowOpensTheCaseCardOnItsCaseAndARowOfAGoneCaseOpensNothing) {
    const int admin = AdministratorId(s);
    const QDateTime when(QDate(2026, 3, 10), QTime(9, 0));
    journal(when, 100, admin);
    journal(when.addSecs(60), 100, admin, 987654, 123456);  // its case was deleted
    // Emptied so that the checks below prove that picking the row filled in the case, and not that
    // it was current already.
    s.CurrentCase = {};
    CommandContext context{s, nullptr, main};
    TfVykonyDel list(context);
    list.FormShow("10.03.2026", "10.03.2026");
    FormDriver d(list);
    // Enter on the list picks the row as "Vybrat" does.
    d.press("DBGrid1", Qt::Key_Return);
    EXPECT_EQ(main.callsOf("runCommand"), QStringList{"KartaPripBtn"});
    // The card index was asked to move to the case's owner, animal and case.
    EXPECT_EQ(main.callsOf("moveCardIndexTo"),
              QStringList{QString("%1 %2 %3").arg(owner).arg(patient).arg(caseId)});
    EXPECT_EQ(s.CurrentCase.Id, caseId);
    EXPECT_EQ(s.CurrentCase.Name, "otitis");
    EXPECT_EQ(s.CurrentPatient.Name, "Bety");
    EXPECT_EQ(s.CurrentOwner.Surname, "Dvořák");
    EXPECT_EQ(s.CurrentVisitId, visit);

    auto* grid = d.child<QTableView>("DBGrid1");
    // Moves to the row whose case id 987654 doesn't exist. The recorded calls add up over the
    // test, so the same single runCommand and a moveCardIndexTo count still at 1 mean that this
    // click added nothing. The case picked before also stays current.
    grid->setCurrentIndex(grid->model()->index(1, 0));
    d.click("OKbtn");
    EXPECT_EQ(main.callsOf("runCommand"), QStringList{"KartaPripBtn"});
    EXPECT_EQ(t.ui().lastMessage(), "Případ tohoto úkonu již neexistuje.");
    EXPECT_EQ(main.callsOf("moveCardIndexTo").size(), 1);
    EXPECT_EQ(s.CurrentCase.Id, caseId);
}

TEST_F(DeletedItemsTest, ServicesAreSummedPerUserAndReassignedByIdEvenWithTwoUsersOfOneName) {
    const int first = AddUser(s, {.name = "MVDr. Novák"});
    const int second = AddUser(s, {.name = "MVDr. Novák"});
    const int archived = AddUser(s, {.name = "Archivní", .archived = true});
    const int line = AddServiceLine(s, {.visit = visit, .name = "očkování", .price = 100.004, .user = first});
    AddServiceLine(s, {.visit = visit, .name = "kastrace", .price = 200, .user = archived});
    AddServiceLine(s, {.visit = visit, .name = "bez uživatele", .price = 50, .user = 9999});
    s.CurrentVisitId = visit;
    // Repeats the choice as the test expects it to be offered: active users by name, without the
    // archived one. Two users share a name, so their mutual order isn't fixed by the query; the
    // test therefore reads which id came last and lets the line start with the other. Otherwise
    // the reassignment could end on the user it began with and prove nothing.
    const auto rows = *t.db().select(Sql("SELECT id FROM users WHERE archiv = 0 ORDER BY jmeno"));
    const int index = int(rows.size()) - 1;
    const int chosen = rows.last().value("id").toInt();
    const int other = chosen == first ? second : first;
    // The line starts with the user who is not chosen.
    ASSERT_TRUE(t.db().execute(
        Sql("UPDATE vykony SET userID = :u WHERE cis = :cis").bind("u", other).bind("cis", line)));

    TfVykonyUsr list(s);
    list.FormShow();
    FormDriver d(list);
    EXPECT_EQ(d.child<QTableView>("DBGrid1")->model()->rowCount(),
              2);  // the line without a user is not listed
    // 100.004 + 200 makes 300.004; the 50 of the unknown user is left out, as its line is. The
    // archived user still counts and is named.
    EXPECT_EQ(d.child<QLabel>("LCelkem")->text(), FormatRoundedHundredth(300.004));
    EXPECT_TRUE(d.child<QLabel>("LJmena")->text().contains("Archivní"));
    d.child<QTableView>("DBGrid1")->selectRow(0);
    answerChoice(index);
    d.click("Obtn");
    EXPECT_TRUE(list.reassigned());
    EXPECT_EQ(value("SELECT userID FROM vykony WHERE cis = :id", line).toInt(), chosen);

    // Without the accountant's right nothing is reassigned, by button or by Enter.
    s.CurrentUser.Rights = kAllUserRights & ~RightAccounting;
    // Built after the right is taken away, so the window meets the reduced rights from its start.
    TfVykonyUsr limited(s);
    limited.FormShow();
    FormDriver l(limited);
    EXPECT_FALSE(l.child<QPushButton>("Obtn")->isEnabled());
    // Called directly because the button is disabled; the handler itself has to refuse too, and so
    // does the Enter key on the grid.
    limited.ObtnClick();
    l.press("DBGrid1", Qt::Key_Return);
    EXPECT_FALSE(limited.reassigned());
    EXPECT_TRUE(t.ui().modalRuns.empty());
}

TEST_F(DeletedItemsTest, AVisitWithoutServicesShowsAnEmptyListAndAZeroTotal) {
    s.CurrentVisitId = visit;
    TfVykonyUsr list(s);
    list.FormShow();
    FormDriver d(list);
    EXPECT_EQ(d.child<QTableView>("DBGrid1")->model()->rowCount(), 0);
    EXPECT_FALSE(d.child<QPushButton>("Obtn")->isEnabled());
    EXPECT_EQ(d.child<QLabel>("LJmena")->text(), "");
    EXPECT_EQ(d.child<QLabel>("LCelkem")->text(), FormatRoundedHundredth(0));  // eight characters
}

TEST_F(DeletedItemsTest, TypingPositionsOnTheFirstServiceOfThatPrefix) {
    // The rows are očkování 0, Kastrace 1, kontrola 2. Typing "k" stops at 1, so case is ignored,
    // and "ko" moves on to 2.
    AddServiceLine(s, {.visit = visit, .name = "očkování"});
    AddServiceLine(s, {.visit = visit, .name = "Kastrace"});
    AddServiceLine(s, {.visit = visit, .name = "kontrola"});
    s.CurrentVisitId = visit;
    TfVykonyUsr list(s);
    list.FormShow();
    FormDriver d(list);
    auto* grid = d.child<QTableView>("DBGrid1");
    typeChar(grid, u'k');
    EXPECT_EQ(grid->currentIndex().row(), 1);
    typeChar(grid, u'o');
    EXPECT_EQ(grid->currentIndex().row(), 2);
    EXPECT_EQ(d.child<QLabel>("LocateT")->text(), "ko");
    typeChar(grid, u'z');  // nothing matches: the position stays
    EXPECT_EQ(grid->currentIndex().row(), 2);
    grid->selectRow(0);  // a row that does not match empties the prefix
    EXPECT_EQ(d.child<QLabel>("LocateT")->text(), "");
}

}  // namespace
}  // namespace karmo
