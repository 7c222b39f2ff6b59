/*
 * Exercises what can be done to a visit: redating, deleting, handing it to another vet and adding
 * a new one. Some tests call the operations directly, others drive the case card through runCard
 * with the dialog answers queued before the click that needs them. Results are then read back with
 * SQL, so both the card and the stored rows are checked. Failures halfway are forced with database
 * triggers that raise an exception, which shows whether an operation is applied whole or not at
 * all. Rights, settings and the current visit are shared state that a test sets before the
 * operation reads them.
 */
#include <gtest/gtest.h>

#include <QLineEdit>
#include <QTableWidget>

#include "casecard/case_card_window.h"
#include "casecard/case_deletion.h"
#include "casecard/tests/case_card_fixture.h"
#include "casecard/visit_items.h"
#include "casecard/visit_operations.h"
#include "core/routines/service_journal.h"
#include "core/routines/stock_movements.h"
#include "core/users/user_rights.h"
#include "items/api.h"

namespace karmo {
namespace {

using namespace testing;

class VisitOperationsTest : public ::testing::Test, protected CaseCardFixture {
  protected:
    int caseId = 0;
    // All times lie in March 2026, so at(5, 14, 30) is 5 March 2026 14:30 and at(2, 10) is 2 March
    // 2026 10:00.
    QDateTime at(int day, int hour, int minute = 0) {
        return QDateTime(QDate(2026, 3, day), QTime(hour, minute));
    }

    // Every test starts with one case that has no visits yet; the patient comes from the base
    // fixture, which is constructed first.
    VisitOperationsTest() { caseId = AddCase(s, {.patient = patient, .name = "otitis"}); }

    // Expects a statement with an :id placeholder that yields a single number.
    int count(const QString& sql, int id) { return value(sql, id).toInt(); }
    // Makes every later statement of the given kind on the table fail. breakTable("pzt", "UPDATE")
    // creates the exception pzt_broken and a trigger of the same name that raises it. The pair
    // stays in the database, so a test that wants the operation to succeed afterwards has to drop
    // the trigger first.
    void breakTable(const char* table, const char* when) {
        QString error;
        ASSERT_TRUE(
            t.db().executeRaw(QStringLiteral("CREATE EXCEPTION %1_broken 'broken'").arg(table), &error))
            << error.toStdString();
        // The trigger body refers to the exception by name, so the exception has to be created
        // before it.
        ASSERT_TRUE(
            t.db().executeRaw(QStringLiteral("CREATE TRIGGER %1_broken FOR %1 BEFORE %2 AS BEGIN EXCEPTION "
                                             "%1_broken; END")
                                  .arg(table, when),
                              &error))
            << error.toStdString();
    }
    // Answers the date dialog with a date and a time.
    void answerDate(const QString& day, const QString& time) {
        // The answer has to be queued before the action that opens the dialog. The texts are
        // captured by value because the lambda runs after this helper has returned.
        AnswerNextModal(t.ui(), [day, time](FormDriver& d) {
            d.type("Datum", day);
            d.type("cas", time);
            d.click("OKBtn");
        });
    }
};

TEST_F(VisitOperationsTest, TheMenuOffersWhatTheVisitAndTheUserAllow) {
    // Each row gives the user's rights and the state of the visit, then the four entries expected.
    // A billed visit or a read-only account loses the date change and the deletion but keeps the
    // waiting room and the vet; a visit held elsewhere loses all four. Taking away the right to
    // change the date also takes away deletion, while the right to cancel governs deletion alone.
    const struct {
        int rights;
        bool readOnly, held, billed;
        bool changeDate, deleteVisit, waitingRoom, changeVet;
    } cases[] = {
        {kAllUserRights, false, false, false, true, true, true, true},
        {kAllUserRights, false, false, true, false, false, true, true},    // billed
        {kAllUserRights, false, true, false, false, false, false, false},  // held elsewhere
        {kAllUserRights, true, false, false, false, false, true, true},    // read-only account
        {kAllUserRights & ~RightCancelCaseOrVisit, false, false, false, true, false, true, true},
        {kAllUserRights & ~RightChangeVisitDate, false, false, false, false, false, true, true},
        {kAllUserRights & ~RightChangeAttendingVet, false, false, false, true, true, true, false},
    };
    for (const auto& k : cases) {
        s.CurrentUser.Rights = k.rights;
        s.ReadOnlyUser = k.readOnly;
        const VisitMenuItems items = VisitMenu(s, true, k.held, k.billed);
        EXPECT_EQ(items.changeDate, k.changeDate) << k.rights;
        EXPECT_EQ(items.deleteVisit, k.deleteVisit) << k.rights;
        EXPECT_EQ(items.waitingRoom, k.waitingRoom) << k.rights;
        EXPECT_EQ(items.changeVet, k.changeVet) << k.rights;
    }
    // The rights of the last table row still apply here. In admission mode a new visit is offered
    // even when the second argument, true in the loop above, is false.
    s.Settings.AdmissionMode = true;
    EXPECT_TRUE(VisitMenu(s, false, false, false).newVisit);
}

// The visit and its lines in leky, vykony and pzt carry the same date, so a redating has to write
// all of them or none.
TEST_F(VisitOperationsTest, ChangingTheDateMovesTheVisitAndItsLinesTogetherOrNothing) {
    const int visit = AddVisit(s, {.caseId = caseId, .at = at(2, 10)});
    const int other = AddVisit(s, {.caseId = caseId, .at = at(1, 9)});
    AddServiceLine(s, {.visit = visit});
    AddDrugLine(s, {.visit = visit});
    AddMaterialLine(s, {.visit = visit});
    // A line on the other visit serves as the control: an update that picked its rows by case
    // instead of by visit would move it too.
    AddServiceLine(s, {.visit = other});
    EXPECT_TRUE(runCard(caseId, visit, [&](FormDriver& d) {
        answerDate("05.03.2026", "14:30");
        // The menu handler is called directly on the card, with the date dialog already answered
        // above.
        static_cast<TfKartaPripadu&>(d.form()).ChDatumNavstevyClick();
        // On 5 March the visit is still newer than the other one of 1 March, so it stays in the
        // top row, and it also stays the selected visit.
        EXPECT_EQ(d.child<QTableWidget>("NavstevyGrid")->item(0, 0)->text(), "05.03.2026 14:30");
        EXPECT_EQ(s.CurrentVisitId, visit);
        d.click("ChancelBtn");
    }));
    // The visit has one line in each table, so MIN(datum) is simply the date of that line.
    for (const char* table : {"leky", "vykony", "pzt"})
        EXPECT_EQ(value(QStringLiteral("SELECT MIN(datum) FROM %1 WHERE navsteva = :id").arg(table), visit)
                      .toDateTime(),
                  at(5, 14, 30))
            << table;
    EXPECT_EQ(value("SELECT datum FROM vykony WHERE navsteva = :id", other).toDateTime().date(),
              at(1, 9).date());

    // Updating the material line now raises an exception. Neither the visit nor its drug line may
    // end up with 7 March 08:00; both must still show the 5 March 14:30 set through the card.
    breakTable("pzt", "UPDATE");
    EXPECT_FALSE(ChangeVisitDate(s, visit, at(7, 8)));
    EXPECT_EQ(value("SELECT datum FROM navsteva WHERE id = :id", visit).toDateTime(), at(5, 14, 30));
    EXPECT_EQ(value("SELECT datum FROM leky WHERE navsteva = :id", visit).toDateTime(), at(5, 14, 30));
}

TEST_F(VisitOperationsTest, DeletingAVisitReturnsItsStockJournalsItsServicesAndTakesItsDependants) {
    s.Settings.StockMovementLogBits = 0x1f;
    const int visit = AddVisit(s, {.caseId = caseId, .at = at(2, 10)});
    const int kept = AddVisit(s, {.caseId = caseId, .at = at(1, 10)});
    openCase(caseId, visit);
    s.CurrentVisitDate = "02.03.2026";
    s.CurrentVisitTime = "10:00:00";
    // The two cards live in different tables: store 0 is read back from sklad and store 9 from
    // skladp. Returning 2 pieces to the first must give 5 + 2 = 7, and returning 1.5 to the second
    // 1 + 1.5 = 2.5.
    const int card = AddStockCard(s, {.store = 0, .name = "Amoxicilin tbl.", .stock = 5});
    const int shopCard = AddStockCard(s, {.store = 9, .name = "obvaz", .stock = 1});
    AddDrugLine(s, {.visit = visit, .count = 2, .card = card});
    AddDrugLine(s, {.visit = visit, .count = 4});  // not from stock
    AddMaterialLine(s, {.visit = visit, .count = 1.5, .store = 9, .card = shopCard});
    AddServiceLine(s, {.visit = visit, .name = "vyšetření", .price = 300});
    AddServiceLine(s, {.visit = kept});
    // The measurement row is inserted by hand so that the deletion also has a dependant that is
    // not an item line.
    ASSERT_TRUE(t.db().execute(Sql("INSERT INTO triasy (pripad, navsteva, pacient) VALUES (:c, :v, :p)")
                                   .bind("c", caseId)
                                   .bind("v", visit)
                                   .bind("p", patient)));

    // A failure on the way changes nothing.
    breakTable("navsteva", "DELETE");
    // The trigger fires when the visit row itself is deleted. Stock, drug lines and the service
    // journal are checked afterwards, since a partial deletion would show up as a level of 7,
    // missing lines or a journal row without a deleted visit.
    EXPECT_FALSE(DeleteVisit(s, visit));
    EXPECT_EQ(value("SELECT stav FROM sklad WHERE id = :id", card).toDouble(), 5);
    EXPECT_EQ(count("SELECT COUNT(*) FROM leky WHERE navsteva = :id", visit), 2);
    EXPECT_EQ(count("SELECT COUNT(*) FROM vykonydel WHERE navsteva = :id", visit), 0);
    QString error;
    // Without dropping the trigger the second deletion would fail just like the first.
    ASSERT_TRUE(t.db().executeRaw("DROP TRIGGER navsteva_broken", &error));

    ASSERT_TRUE(DeleteVisit(s, visit));
    EXPECT_EQ(value("SELECT stav FROM sklad WHERE id = :id", card).toDouble(), 7);
    EXPECT_EQ(value("SELECT stav FROM skladp WHERE id = :id", shopCard).toDouble(), 2.5);
    // The movements keep the id of the visit after the visit is gone, which is how they are found
    // here. Three lines had a count, but the one without a card moves no stock, so two movements
    // remain.
    const auto movements = *t.db().select(
        Sql("SELECT pohyb, zmena FROM pohyby WHERE navsteva = :id ORDER BY zmena").bind("id", visit));
    ASSERT_EQ(movements.size(), 2);
    for (const Row& m : movements)
        EXPECT_EQ(m.value("pohyb").toInt(), int(StockMovementKind::VisitDeleted));
    // The service line is gone from vykony by now; its total of 300 survives only in this journal
    // row.
    const auto logged = *t.db().selectFirst(
        Sql("SELECT pohyb, celkem FROM vykonydel WHERE navsteva = :id").bind("id", visit));
    ASSERT_TRUE(logged);
    EXPECT_EQ(logged->value("pohyb").toInt(), int(ServiceLogEvent::VisitDeleted));
    EXPECT_EQ(logged->value("celkem").toDouble(), 300);
    for (const char* table : {"leky", "pzt", "vykony", "triasy"})
        EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM %1 WHERE navsteva = :id").arg(table), visit), 0)
            << table;
    EXPECT_EQ(count("SELECT COUNT(*) FROM navsteva WHERE id = :id", visit), 0);
    // The service line of the visit that was kept must not be touched.
    EXPECT_EQ(count("SELECT COUNT(*) FROM vykony WHERE navsteva = :id", kept), 1);

    // A billed visit is not deleted.
    const int billed = AddVisit(s, {.caseId = caseId, .document = "H26000001"});
    // The document number given to AddVisit is what marks the visit as billed, and DeleteVisit
    // itself refuses it, without relying on the menu.
    EXPECT_FALSE(DeleteVisit(s, billed));
    EXPECT_EQ(count("SELECT COUNT(*) FROM navsteva WHERE id = :id", billed), 1);
}

// The visit's lines give back only what their bookings took off the cards: an over-count held at 0
// what was there, a line booked before lines kept the amount its count, a line tied to a card but
// not written off nothing.
TEST_F(VisitOperationsTest, DeletingAVisitReturnsOnlyWhatItsLinesTookOffTheCards) {
    s.Settings.StockMovementLogBits = 0x1f;
    const int visit = AddVisit(s, {.caseId = caseId, .at = at(2, 10)});
    AddVisit(s, {.caseId = caseId, .at = at(1, 10)});
    openCase(caseId, visit);
    const int overCounted = AddStockCard(s, {.store = 0, .name = "obvaz", .stock = 2});
    const int old = AddStockCard(s, {.store = 0, .name = "Amoxicilin tbl."});
    const int notWrittenOff = AddStockCard(s, {.store = 0, .name = "Mast"});
    // This line goes through the real booking, so that the amount actually taken is recorded: 3
    // are asked for, 2 are there, and the card ends at 0.
    BookingLine line;
    line.name = "obvaz";
    line.count = 3;
    line.writeOff = true;
    line.storeTable = "sklad";
    line.cardId = overCounted;
    ASSERT_TRUE(BookMaterialLines(s,
                                  {.caseId = caseId,
                                   .visitId = visit,
                                   .ownerId = owner,
                                   .patientId = patient,
                                   .userId = s.CurrentUser.UserId,
                                   .at = at(2, 10),
                                   .animalNote = QString()},
                                  {line}));
    ASSERT_EQ(value("SELECT stav FROM sklad WHERE id = :id", overCounted).toDouble(), 0);
    // This line has no recorded amount, so its count of 3 is what goes back.
    AddDrugLine(s, {.visit = visit, .count = 3, .card = old});
    const int kept = AddDrugLine(s, {.visit = visit, .count = 3, .card = notWrittenOff});
    // A recorded amount of 0 is not the same as none recorded: the count of 3 must be ignored and
    // nothing returned.
    ASSERT_TRUE(t.db().execute(Sql("UPDATE leky SET odepsano = 0 WHERE cis = :id").bind("id", kept)));

    ASSERT_TRUE(DeleteVisit(s, visit));
    // Each card stands at 0 before the deletion, so the expected level is also the amount returned
    // and can be compared with zmena below.
    const QList<QPair<int, double>> expected = {{overCounted, 2}, {old, 3}, {notWrittenOff, 0}};
    for (const auto& [card, level] : expected) {
        EXPECT_EQ(value("SELECT stav FROM sklad WHERE id = :id", card).toDouble(), level) << card;
        const auto returned =
            *t.db().select(Sql("SELECT zmena FROM pohyby WHERE idsklad = :id AND pohyb = :kind")
                               .bind("id", card)
                               .bind("kind", int(StockMovementKind::VisitDeleted)));
        // When nothing is returned there must be no movement at all, not one with a change of 0.
        ASSERT_EQ(returned.size(), level == 0 ? 0 : 1) << card;
        if (level != 0) {
            EXPECT_EQ(returned[0].value("zmena").toDouble(), level) << card;
        }
    }
}

// A card below zero gets back all a deleted booking took, whether negative stock is allowed or
// not, by each way a booking is undone: its line, its visit or its case deleted. The level rises by
// it, the journal keeps that change, and the line is gone.
TEST_F(VisitOperationsTest, UndoneBookingsGiveTheirGoodsBackToACardBelowZero) {
    s.Settings.StockMovementLogBits = 0x1f;
    enum class Undo { Line, Visit, Case };
    struct Case {
        const char* what;
        Undo undo;
        StockMovementKind kind;
    };
    // Each way of undoing a booking is journalled under its own kind of movement, so the table
    // pairs the two.
    const Case cases[] = {{"line deleted", Undo::Line, StockMovementKind::CaseCardDrugChanged},
                          {"visit deleted", Undo::Visit, StockMovementKind::VisitDeleted},
                          {"case deleted", Undo::Case, StockMovementKind::CaseDeleted}};
    // Three ways under two settings make six rounds. An ASSERT that fails ends the whole test, and
    // the trace names the round it happened in.
    for (const bool allowed : {false, true}) {
        s.Settings.AllowNegativeStock = allowed;
        for (const Case& k : cases) {
            SCOPED_TRACE(QStringLiteral("%1, negative stock %2")
                             .arg(k.what, allowed ? "allowed" : "not allowed")
                             .toStdString());
            // Each round gets its own case, visits and card, so the movements selected by card id
            // below can only come from that round.
            const int booked = AddCase(s, {.patient = patient, .name = "otitis"});
            const int visit = AddVisit(s, {.caseId = booked, .at = at(2, 10)});
            AddVisit(s, {.caseId = booked, .at = at(1, 10)});
            openCase(booked, visit);
            const int card = AddStockCard(s, {.store = 0, .name = "Amoxicilin tbl.", .stock = -5});
            const int line = AddDrugLine(s, {.visit = visit, .count = 2, .store = 0, .card = card});
            // Records that the booking really took 2 from the card, as opposed to a line that has
            // only a count.
            ASSERT_TRUE(t.db().execute(Sql("UPDATE leky SET odepsano = 2 WHERE cis = :id").bind("id", line)));

            switch (k.undo) {
                case Undo::Line: {
                    // DeleteItemLine takes a line as read from the database, so the line is read
                    // back first.
                    const auto lines = ReadItemLines(s, ItemKind::Drug, visit);
                    ASSERT_TRUE(lines && lines->size() == 1);
                    ASSERT_TRUE(DeleteItemLine(s, lines->first(), false));
                    break;
                }
                case Undo::Visit:
                    ASSERT_TRUE(DeleteVisit(s, visit));
                    break;
                case Undo::Case:
                    ASSERT_EQ(DeleteCase(s, booked), CaseDeletionResult::Deleted);
                    break;
            }
            // The level goes from -5 up to -5 + 2 = -3. Raising it to 0 first, or holding it
            // there, would lose track of goods already owed.
            EXPECT_DOUBLE_EQ(value("SELECT stav FROM sklad WHERE id = :id", card).toDouble(), -3);
            // A failed query becomes an empty list, which the size check then reports.
            const Rows moves =
                t.db()
                    .select(Sql("SELECT pohyb, oldstav, zmena, odpisOK FROM pohyby WHERE idsklad = :id")
                                .bind("id", card))
                    .value_or(Rows());
            ASSERT_EQ(moves.size(), 1);
            EXPECT_EQ(moves[0].value("pohyb").toInt(), int(k.kind));
            EXPECT_DOUBLE_EQ(moves[0].value("oldstav").toDouble(), -5);
            EXPECT_DOUBLE_EQ(moves[0].value("zmena").toDouble(), 2);
            EXPECT_EQ(moves[0].value("odpisOK").toInt(), 1);
            EXPECT_EQ(count("SELECT COUNT(*) FROM leky WHERE cis = :id", line), 0);
        }
    }
}

TEST_F(VisitOperationsTest, DeletingTheLastVisitOnTheCardDeletesTheCaseAndClosesTheCard) {
    const int older = AddVisit(s, {.caseId = caseId, .at = at(1, 10), .record = "x"});
    const int newer = AddVisit(s, {.caseId = caseId, .at = at(2, 10), .record = "y"});
    EXPECT_TRUE(runCard(caseId, newer, [&](FormDriver& d) {
        auto& card = static_cast<TfKartaPripadu&>(d.form());
        // The confirmation is queued before the handler runs, because the handler asks at once;
        // each deletion uses up one answer.
        t.ui().answers.push_back(Answer::Yes);
        card.SmazatNavstevuClick();
        EXPECT_EQ(s.CurrentVisitId, older);  // the next older visit
        EXPECT_FALSE(d.closed());
        t.ui().answers.push_back(Answer::Yes);
        card.SmazatNavstevuClick();
        // The card closes by itself once the case is gone, so unlike the other tests this one
        // clicks no button to leave it.
        EXPECT_TRUE(d.closed());
    }));
    EXPECT_EQ(t.ui().lastMessage(), "V případu nejsou žádné návštěvy.\r\nBude smazán i případ.");
    EXPECT_EQ(count("SELECT COUNT(*) FROM pripady WHERE id = :id", caseId), 0);
}

TEST_F(VisitOperationsTest, WithoutTheRightNoVisitIsDeletedOrRedated) {
    // Only the right to change the date is taken away, yet deletion has to be refused as well, as
    // in the menu table above.
    s.CurrentUser.Rights = kAllUserRights & ~RightChangeVisitDate;
    const int visit = AddVisit(s, {.caseId = caseId, .at = at(2, 10), .record = "x"});
    EXPECT_TRUE(runCard(caseId, visit, [&](FormDriver& d) {
        auto& card = static_cast<TfKartaPripadu&>(d.form());
        // Calling the handlers directly bypasses the menu, so they have to check the right
        // themselves. No answer is queued, and the list of questions must stay empty: the refusal
        // comes before any confirmation.
        card.SmazatNavstevuClick();
        card.ChDatumNavstevyClick();
        d.click("ChancelBtn");
    }));
    EXPECT_TRUE(t.ui().questions.isEmpty());
    EXPECT_EQ(value("SELECT datum FROM navsteva WHERE id = :id", visit).toDateTime(), at(2, 10));
}

TEST_F(VisitOperationsTest, TheAttendingVetIsChangedToTheChosenUserEvenWithTwoOfOneName) {
    const int first = AddUser(s, {.name = "MVDr. Novák"});
    const int second = AddUser(s, {.name = "MVDr. Novák"});
    const int visit = AddVisit(s, {.caseId = caseId, .at = at(2, 10), .user = first, .record = "x"});
    // The users by name: the administrator, then the two of one name in the order the database
    // gives them; the last one is chosen.
    const auto rows = *t.db().select(Sql("SELECT id FROM users WHERE archiv = 0 ORDER BY jmeno"));
    // The position in the list is what gets answered. The names cannot tell the two users apart,
    // so the card has to map the position to an id and not look the user up by name.
    const int index = int(rows.size()) - 1;
    const int chosen = rows.last().value("id").toInt();
    ASSERT_TRUE(chosen == first || chosen == second);
    EXPECT_TRUE(runCard(caseId, visit, [&](FormDriver& d) {
        auto& card = static_cast<TfKartaPripadu&>(d.form());
        answerChoice(index);
        // Choosing a user is not enough: with No at the confirmation the visit keeps its first
        // vet.
        t.ui().answers.push_back(Answer::No);
        card.ZmenaLekareClick();
        EXPECT_EQ(value("SELECT userID FROM navsteva WHERE id = :id", visit).toInt(), first);
        // The earlier choice has been used up, so it is queued again for the second attempt.
        answerChoice(index);
        t.ui().answers.push_back(Answer::Yes);
        card.ZmenaLekareClick();
        d.click("ChancelBtn");
    }));
    EXPECT_EQ(value("SELECT userID FROM navsteva WHERE id = :id", visit).toInt(), chosen);
    // Both names in the question are the same, which is correct here because the ids differ only
    // behind them.
    EXPECT_EQ(t.ui().questions.last(),
              "Chcete opravdu změnit ošetřujícího lékaře návštěvy z MVDr. Novák na MVDr. Novák?");

    // Without the right the user is told and nothing is offered.
    s.CurrentUser.Rights = kAllUserRights & ~RightChangeAttendingVet;
    EXPECT_TRUE(runCard(caseId, visit, [&](FormDriver& d) {
        static_cast<TfKartaPripadu&>(d.form()).ZmenaLekareClick();
        d.click("ChancelBtn");
    }));
    EXPECT_TRUE(t.ui().lastMessage().endsWith(" nemá oprávnění měnit ošetřujícího lékaře!"));
}

TEST_F(VisitOperationsTest, ANewVisitOnTheCardIsCreatedForTheDayAskedAndSelected) {
    s.Settings.AdmissionMode = true;
    // With this setting on, a new visit first asks for its date, which is the dialog answered
    // twice below.
    s.Settings.AskVisitDate = true;
    const int visit = AddVisit(s, {.caseId = caseId, .at = at(2, 10), .record = "x"});
    EXPECT_TRUE(runCard(caseId, visit, [&](FormDriver& d) {
        auto& card = static_cast<TfKartaPripadu&>(d.form());
        // Cancelled: nothing.
        AnswerNextModal(t.ui(), [](FormDriver& w) { w.click("StornoBtn"); });
        card.NovaNavstevaClick();
        EXPECT_EQ(card.visits().size(), 1);
        answerDate("04.03.2026", "09:45");
        card.NovaNavstevaClick();
        ASSERT_EQ(card.visits().size(), 2);
        // Visits are listed newest first, so the one of 4 March 09:45 comes before that of 2 March
        // and is also the one selected.
        EXPECT_EQ(card.visits().first().at, at(4, 9, 45));
        EXPECT_EQ(s.CurrentVisitId, card.visits().first().id);
        d.click("ChancelBtn");
    }));
    // The stored rows must agree with the card's list: the cancelled attempt left none behind.
    EXPECT_EQ(count("SELECT COUNT(*) FROM navsteva WHERE pripad = :id", caseId), 2);
}

}  // namespace
}  // namespace karmo
