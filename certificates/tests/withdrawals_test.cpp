/*
 * Exercises the withdrawal records of a herd against the ochrana table: first the functions that
 * check, save, preset, print and look up a record, then the list and its edit dialog worked
 * through their widgets. The fixture adds a herd and selects it as the patient; records are
 * written through addRecord, SaveWithdrawal or the dialog and read back by SQL, by the lookup
 * functions or from the grid. A modal window holds up the call that opens it, so its answer is set
 * with AnswerNextModal before the click or open that shows it. The dates are fixed, so the
 * expected ends can be counted by hand.
 */
#include <gtest/gtest.h>

#include <QDir>
#include <QDoubleSpinBox>
#include <QFile>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QSpinBox>
#include <QTableView>

#include "certificates/windows.h"
#include "certificates/withdrawal_dialog.h"
#include "certificates/withdrawals.h"
#include "certificates/withdrawals_list.h"
#include "clients/windows.h"
#include "core/base/interaction.h"
#include "core/plugin/commands.h"
#include "testing/form_driver.h"
#include "testing/practice_fixture.h"
#include "testing/typed_windows.h"

namespace karmo {
namespace {

using testing::AnswerNextModal;
using testing::FormDriver;

// The herd is created and selected in the constructor, so a test body can change the session's
// current patient or add records straight away.
class WithdrawalsTest : public ::testing::Test, protected testing::PracticeFixture {
  protected:
    WithdrawalsTest() {
        herd = testing::AddHerd(s, {.owner = owner});
        selectPatient(herd);
    }

    // Saves a record of the fixture's herd through SaveWithdrawal, so it passes the same checks as
    // one from the dialog. The dose is fixed at 2.5 ml and the animal at "kráva", which the
    // expected texts further down rely on. A failed save is reported here but does not stop the
    // test; the id returned is then still 0.
    int addRecord(const QString& ident, const QDate& day, int meat, int milk, const QString& drug = "Amoxicilin",
                  const QString& number = "12") {
        Withdrawal r{.patient = herd,
                     .number = number,
                     .ident = ident,
                     .animal = "kráva",
                     .date = day,
                     .drug = drug,
                     .dose = 2.5,
                     .unit = "ml",
                     .meatDays = meat,
                     .milkDays = milk};
        EXPECT_EQ(SaveWithdrawal(s, r), WithdrawalSaved::Saved);
        return r.id;
    }
    // Counts the whole table, not just this herd, so a record saved under a wrong patient would
    // show up too.
    int recordCount() { return value("SELECT COUNT(*) FROM ochrana").toInt(); }

    int herd = 0;
};

// A record needs its number, identification, drug and day, checked in that order, after the
// leading blanks are gone; an update keeps the patient, and a record deleted meanwhile is told.
TEST_F(WithdrawalsTest, ARecordIsCheckedSavedAndUpdated) {
    // Each row leaves out one thing more than the check before it needs. The second row lacks
    // everything and still gives NoNumber, which proves that the first failing check decides; the
    // third lacks identification, drug and day and gives NoIdent.
    const struct {
        const char *number, *ident, *drug;
        QDate day;
        WithdrawalSaved result;
    } cases[] = {
        {"  ", "CZ1", "Pen", QDate(2026, 3, 1), WithdrawalSaved::NoNumber},
        {"", "", "", QDate(), WithdrawalSaved::NoNumber},
        {"1", " ", "", QDate(), WithdrawalSaved::NoIdent},
        {"1", "CZ1", "  ", QDate(), WithdrawalSaved::NoDrug},
        {"1", "CZ1", "Pen", QDate(), WithdrawalSaved::NoDate},
    };
    for (const auto& c : cases) {
        Withdrawal r{.patient = herd, .number = c.number, .ident = c.ident, .date = c.day, .drug = c.drug};
        EXPECT_EQ(SaveWithdrawal(s, r), c.result) << c.number << c.ident << c.drug;
    }
    // A refused record must not leave a row behind, so the checks have to come before the insert.
    EXPECT_EQ(recordCount(), 0);

    // The texts start with blanks on purpose. Only the leading ones go: "  CZ 123" must be stored
    // as "CZ 123" with its inner blank kept.
    Withdrawal r{.patient = herd,
                 .number = " 7",
                 .ident = "  CZ 123",
                 .animal = " jalovice",
                 .date = QDate(2026, 3, 1),
                 .drug = " Penicilin",
                 .dose = 1.25,
                 .unit = " ml",
                 .meatDays = 14,
                 .milkDays = 5};
    ASSERT_EQ(SaveWithdrawal(s, r), WithdrawalSaved::Saved);
    // The insert writes the new id back into the record. Later saves of the same object depend on
    // it, because an id of 0 would insert a second row.
    ASSERT_GT(r.id, 0);
    const Rows saved = rows("SELECT pacient, cislo, ident, zvire, datum, preparat, davka, jedn, maso, mleko"
                            " FROM ochrana WHERE id = :id",
                            r.id);
    ASSERT_EQ(saved.size(), 1);
    EXPECT_EQ(saved[0].value(0).toInt(), herd);
    EXPECT_EQ(saved[0].value(1).toString(), "7");
    EXPECT_EQ(saved[0].value(2).toString(), "CZ 123");
    EXPECT_EQ(saved[0].value(3).toString(), "jalovice");
    EXPECT_EQ(saved[0].value(4).toDate(), QDate(2026, 3, 1));
    EXPECT_EQ(saved[0].value(5).toString(), "Penicilin");
    EXPECT_DOUBLE_EQ(saved[0].value(6).toDouble(), 1.25);
    EXPECT_EQ(saved[0].value(7).toString(), "ml");
    EXPECT_EQ(saved[0].value(8).toInt(), 14);
    EXPECT_EQ(saved[0].value(9).toInt(), 5);

    // The changed patient goes into the same save as two real changes, so the checks below tell a
    // column that is left alone from an update that did nothing.
    r.patient = herd + 1000;  // never moved by an update
    r.milkDays = 0;
    r.drug = "Penicilin G";
    ASSERT_EQ(SaveWithdrawal(s, r), WithdrawalSaved::Saved);
    EXPECT_EQ(value("SELECT pacient FROM ochrana WHERE id = :id", r.id).toInt(), herd);
    EXPECT_EQ(value("SELECT preparat FROM ochrana WHERE id = :id", r.id).toString(), "Penicilin G");
    EXPECT_EQ(value("SELECT mleko FROM ochrana WHERE id = :id", r.id).toInt(), 0);

    // The row is removed behind the object's back while r still carries its id. The next save is
    // therefore an update that reaches no row, and it must report Gone rather than insert the
    // record again.
    ASSERT_TRUE(db().execute(Sql("DELETE FROM ochrana WHERE id = :id").bind("id", r.id)));
    EXPECT_EQ(SaveWithdrawal(s, r), WithdrawalSaved::Gone);
    EXPECT_EQ(recordCount(), 0);
}

// A new record takes the animal from the herd description's pick and the drug of the panel.
TEST_F(WithdrawalsTest, ANewRecordIsPresetFromThePickAndTheDrug) {
    const QDate today(2026, 3, 15);
    // The pick is one text of fixed columns: number in characters 0 to 9, identification in 10 to
    // 29, animal in 30 to 49. The padding blanks must not reach the record.
    const QString pick = QString("12").leftJustified(10) + QString("CZ 4711").leftJustified(20) +
                         QString("dojnice").leftJustified(20);
    const Withdrawal bare = NewWithdrawal(herd, pick, std::nullopt, today);
    EXPECT_EQ(bare.patient, herd);
    EXPECT_EQ(bare.number, "12");
    EXPECT_EQ(bare.ident, "CZ 4711");
    EXPECT_EQ(bare.animal, "dojnice");
    EXPECT_EQ(bare.date, today);
    // The dose starts at 1 even without a drug, while both periods start at 0.
    EXPECT_DOUBLE_EQ(bare.dose, 1);
    EXPECT_EQ(bare.drug, "");
    EXPECT_EQ(bare.meatDays, 0);
    EXPECT_EQ(bare.milkDays, 0);

    // An empty pick leaves the animal's fields empty. The drug's 27.6 days are rounded to 28 and
    // fill both the meat and the milk period, its own day wins over today, and its amount of 3 is
    // not taken as the dose, which stays 1.
    const Withdrawal fromDrug =
        NewWithdrawal(herd, {}, VisitDrug{QDate(2026, 3, 10), "Betamox", 3, "ml", 27.6}, today);
    EXPECT_EQ(fromDrug.number, "");
    EXPECT_EQ(fromDrug.ident, "");
    EXPECT_EQ(fromDrug.drug, "Betamox");
    EXPECT_EQ(fromDrug.unit, "ml");
    EXPECT_EQ(fromDrug.date, QDate(2026, 3, 10));
    EXPECT_EQ(fromDrug.meatDays, 28);
    EXPECT_EQ(fromDrug.milkDays, 28);
    EXPECT_DOUBLE_EQ(fromDrug.dose, 1);
    // From 10 March, 21 days lead to the 31st and the other 7 to 7 April. A period of 0 days ends
    // on the day of application itself.
    EXPECT_EQ(WithdrawalEnd(QDate(2026, 3, 10), 28), QDate(2026, 4, 7));
    EXPECT_EQ(WithdrawalEnd(QDate(2026, 3, 10), 0), QDate(2026, 3, 10));
}

// The medication record of a period, byte for byte; a record of the period's last day is in it,
// one of the next day and another herd's are not.
TEST_F(WithdrawalsTest, TheMedicationRecordOfAPeriodIsWrittenByteForByte) {
    // The heading is built from the session's current user, owner and patient, so they are set in
    // memory here and nothing about them is read from the database.
    s.CurrentUser.PracticeName = "Veterina Brno";
    s.CurrentOwner.Surname = "Dvořák";
    s.CurrentOwner.FirstName = "Petr";
    s.CurrentOwner.Street = "Polní";
    s.CurrentOwner.HouseNo = "5";
    s.CurrentOwner.PostCode = "60200";
    s.CurrentOwner.Town = "Brno";
    s.CurrentPatient.Species = "chov";
    s.CurrentPatient.Breed = "skot";
    s.CurrentPatient.Name = "Lhota";
    // The later record is saved first, so the expected order by day can only come from the query's
    // sorting.
    addRecord("CZ 2", QDate(2026, 3, 31), 28, 7, "Penicilin");
    addRecord("CZ 1", QDate(2026, 3, 1), 0, 4, "Amoxicilin");
    addRecord("CZ 3", QDate(2026, 4, 1), 1, 1);
    // This record lies inside the period, so only the filter on the patient can keep it out.
    Withdrawal other{.patient = herd + 1, .number = "1", .ident = "X", .date = QDate(2026, 3, 2), .drug = "Y"};
    ASSERT_EQ(SaveWithdrawal(s, other), WithdrawalSaved::Saved);

    // The rows come from the database and the heading from the session, in two steps. The outer
    // optional is checked first, since a failed query gives no list at all.
    const auto rows = MedicationRecordRows(s, herd, QDate(2026, 3, 1), QDate(2026, 3, 31));
    ASSERT_TRUE(rows);
    const QStringList lines = MedicationRecordLines(s, QDate(2026, 3, 1), QDate(2026, 3, 31), *rows);
    const QStringList expected{
        "Veterina Brno",
        "",
        "Záznam o použití léčivých přípravků v chovu:",
        " Dvořák Petr Polní 5 60200 Brno",
        " chov skot Lhota",
        "za období: 01.03.2026 - 31.03.2026",
        "",
        "datum      název přípravku                dávka jednotka identifikace zvíře        ochr. maso ochr.mléko",
        "----------+------------------------------+-----+--------+------------+------------+----------+----------",
        "01.03.2026 Amoxicilin                      2,50 ml       CZ 1         kráva                 0          4",
        "31.03.2026 Penicilin                       2,50 ml       CZ 2         kráva                28          7",
    };
    EXPECT_EQ(lines, expected);
    // The column widths 10, 30, 5, 8, 12, 12, 10 and 10 make 97, and the seven blanks between them
    // bring the line to 104.
    EXPECT_EQ(lines.last().size(), 104);
}

// The running withdrawals of a herd come from one statement: the newest record that runs decides,
// a withdrawal that ended yesterday does not count, and one that ends today does.
TEST_F(WithdrawalsTest, TheRunningWithdrawalsOfAHerdAreTheNewestRecords) {
    const QDate today(2026, 3, 15);
    // Animal A has two records whose periods cross. The older one still runs for meat but its milk
    // period ended on 3 March; the newer one runs for milk only, as 0 meat days end on 10 March.
    // The result has to join an end from each.
    addRecord("A", QDate(2026, 3, 1), 20, 2, "Starší");     // meat to 21.3.
    addRecord("A", QDate(2026, 3, 10), 0, 10, "Novější");   // milk to 20.3.
    addRecord("B", QDate(2026, 3, 1), 13, 13, "Skončilo");  // ended 14.3.
    addRecord("C", QDate(2026, 3, 10), 0, 5, "Dnes");       // milk ends today
    const auto running = RunningWithdrawals(s, herd, today);
    ASSERT_TRUE(running);
    // An animal with nothing running has no entry at all, so a caller can test with contains
    // instead of looking at the dates.
    EXPECT_FALSE(running->contains("B"));
    ASSERT_TRUE(running->contains("A"));
    EXPECT_EQ(running->value("A").meatUntil, QDate(2026, 3, 21));
    EXPECT_EQ(running->value("A").milkUntil, QDate(2026, 3, 20));
    // The drug shown is that of the newest running record, although the meat end, the later of the
    // two, comes from the older one.
    EXPECT_EQ(running->value("A").drug, "Novější");
    // The later end decides what is covered, and that day itself still counts: 21 March is in, 22
    // March is out.
    EXPECT_TRUE(running->value("A").covers(QDate(2026, 3, 21)));
    EXPECT_FALSE(running->value("A").covers(QDate(2026, 3, 22)));
    EXPECT_EQ(running->value("C").milkUntil, today);
    // A period that is over leaves its date invalid instead of giving a day in the past. Here 0
    // meat days end on 10 March, before today.
    EXPECT_FALSE(running->value("C").meatUntil.isValid());
    EXPECT_TRUE(running->value("C").covers(today));
    EXPECT_FALSE(running->value("C").covers(today.addDays(1)));
    const auto drugOfC = WithdrawalDrugOn(s, herd, "C", today);
    // The outer optional says that the query worked, the inner one that a running record was
    // found; both must hold before the text is read.
    ASSERT_TRUE(drugOfC && *drugOfC);
    EXPECT_EQ(**drugOfC, "Dnes");
    const auto ended = WithdrawalDrugOn(s, herd, "B", today);
    // For an ended withdrawal the query still succeeds, so only the inner optional is empty.
    // Mixing up the two would turn "nothing runs" into an error.
    ASSERT_TRUE(ended);
    EXPECT_FALSE(*ended);
}

// From the case card: the visit's drugs with a withdrawal period below the herd's records; "N"
// presets the record from the picked animal and the drug, "O" edits, F3 gives lines for the
// visit's record, "X" deletes after the question.
TEST_F(WithdrawalsTest, TheListAddsEditsAndGivesLinesForTheVisitRecord) {
    const int herdCase = testing::AddCase(s, {.patient = herd});
    // The visit is on 14 March, a day before the day the program takes as today in these tests, so
    // a preset date shows which of the two it came from.
    const int herdVisit = testing::AddVisit(s, {.caseId = herdCase, .at = QDateTime(QDate(2026, 3, 14), QTime(9, 0))});
    testing::AddDrugLine(s, {.visit = herdVisit, .name = "Betamox", .unit = "ml", .withdrawal = 28});
    // No withdrawal is given for this drug, so it appears only when the list is switched to all
    // drugs.
    testing::AddDrugLine(s, {.visit = herdVisit, .name = "Vitamín", .unit = "tbl"});
    addRecord("CZ 1", QDate(2026, 3, 1), 0, 4, "Amoxicilin", "3");
    int pickCalls = 0;
    // The herd description is answered by a function that returns a ready pick in its fixed
    // columns. The last column is not padded, so the reader must cope with a text shorter than 50
    // characters. The counter shows that the window was opened just once.
    testing::registerWindow(main.registry, clients::HerdDescription,
                            [&](CommandContext&, const clients::HerdDescriptionRequest& r) {
                                EXPECT_TRUE(r.pick);
                                ++pickCalls;
                                return std::optional<QString>(QString("12").leftJustified(10) +
                                                              QString("CZ 4711").leftJustified(20) + "dojnice");
                            });

    TfOchrany list(c);
    // The visit and the panel switch have to be set before FormShow, because the checks right
    // after it already expect the panel and the grid to be filled.
    list.VisitId = herdVisit;
    list.ShowVisitDrugs = true;
    list.FormShow();
    FormDriver d(list);
    EXPECT_EQ(list.windowTitle(), "Ochranné doby zvířat chovu");
    EXPECT_FALSE(list.drugPanel()->isHidden());
    ASSERT_EQ(list.drugGrid()->model()->rowCount(), 1);  // only the drug with a withdrawal period
    EXPECT_EQ(list.drugGrid()->model()->index(0, 0).data().toString(), "Betamox");
    list.setAllDrugs(true);
    EXPECT_EQ(list.drugGrid()->model()->rowCount(), 2);
    list.setAllDrugs(false);
    ASSERT_EQ(list.count(), 1);
    EXPECT_EQ(list.cellText(0, 7), "01.03.2026");  // 0 days: the day itself
    // Column 7 holds the end for meat and column 8 the end for milk: 1 March and 4 days give 5
    // March.
    EXPECT_EQ(list.cellText(0, 8), "05.03.2026");

    AnswerNextModal(ui(), [&](FormDriver& dialog) {
        EXPECT_EQ(dialog.child<QLineEdit>("cislo")->text(), "12");
        EXPECT_EQ(dialog.child<QLineEdit>("ident")->text(), "CZ 4711");
        EXPECT_EQ(dialog.child<QLineEdit>("zvire")->text(), "dojnice");
        EXPECT_EQ(dialog.child<QLineEdit>("preparat")->text(), "Betamox");
        EXPECT_EQ(dialog.child<QLineEdit>("jedn")->text(), "ml");
        // The date is the day of the drug, 14 March, not today's 15 March.
        EXPECT_EQ(dialog.child<QLineEdit>("datum")->text(), "14.03.2026");
        EXPECT_DOUBLE_EQ(dialog.child<QDoubleSpinBox>("davka")->value(), 1);
        EXPECT_EQ(dialog.child<QSpinBox>("maso")->value(), 28);
        EXPECT_EQ(dialog.child<QSpinBox>("mleko")->value(), 28);
        // An emptied drug is refused with a message and the dialog stays open, so the rest of the
        // input survives. The second attempt goes through Enter in the edit, which has to act as
        // the OK button.
        dialog.type("preparat", "");
        dialog.click("OKbtn");
        EXPECT_EQ(ui().lastMessage(), "Zadejte název léčiva!");
        EXPECT_FALSE(dialog.closed());
        dialog.type("preparat", "Betamox LA");
        dialog.press("preparat", Qt::Key_Return);
        EXPECT_TRUE(dialog.closed());
    });
    d.click("NBtn");
    EXPECT_EQ(pickCalls, 1);
    ASSERT_EQ(list.count(), 2);
    // The new record is the current row, its ends 28 days on.
    ASSERT_TRUE(list.currentRecord());
    EXPECT_EQ(list.currentRecord()->value("ident").toString(), "CZ 4711");
    // 14 March and 28 days: 17 days lead to the end of March, the other 11 to 11 April.
    EXPECT_EQ(list.cellText(list.currentRow(), 7), "11.04.2026");
    EXPECT_EQ(list.cellText(list.currentRow(), 8), "11.04.2026");

    // The key and the direct call take the same path, each adding a line for the current row. Two
    // equal lines are expected, since adding the same record twice is not filtered out.
    d.press("DBGrid1", Qt::Key_F3);
    list.PridatDoZaznamuClick();
    EXPECT_EQ(list.recordLines(), (QStringList{"dojnice CZ 4711 Betamox LA", "dojnice CZ 4711 Betamox LA"}));

    // "O" edits the current row.
    AnswerNextModal(ui(), [&](FormDriver& dialog) {
        EXPECT_EQ(dialog.child<QLineEdit>("preparat")->text(), "Betamox LA");
        // Only the milk period changes, from 28 to 3 days. The unchanged record count below proves
        // that the edit updated the row and did not insert another.
        dialog.child<QSpinBox>("mleko")->setValue(3);
        dialog.click("OKbtn");
    });
    d.click("OBtn");
    EXPECT_EQ(value("SELECT mleko FROM ochrana WHERE ident = 'CZ 4711'").toInt(), 3);
    EXPECT_EQ(recordCount(), 2);

    // The answer to the delete question must be waiting before the click, because the question is
    // asked inside it.
    ui().answers.push_back(Answer::Yes);
    d.click("ZBtn");
    EXPECT_EQ(recordCount(), 1);
    EXPECT_EQ(list.count(), 1);
}

// Without a visit and without records: nothing to add to a record, "O" and "X" disabled, and a new
// record without a drug starts today.
TEST_F(WithdrawalsTest, AnEmptyHerdWithoutDrugsStartsANewRecordToday) {
    // The herd description gives nothing back here, as when the user closes it without a pick. The
    // new record must open all the same, with empty animal fields.
    testing::registerWindow(main.registry, clients::HerdDescription,
                            [&](CommandContext&, const clients::HerdDescriptionRequest&) {
                                return std::optional<QString>();
                            });
    TfOchrany list(c);
    // The panel is switched off before FormShow, and no visit is set.
    list.ShowVisitDrugs = false;
    list.FormShow();
    FormDriver d(list);
    EXPECT_TRUE(list.drugPanel()->isHidden());
    EXPECT_FALSE(d.child<QPushButton>("OBtn")->isEnabled());
    EXPECT_FALSE(d.child<QPushButton>("ZBtn")->isEnabled());
    EXPECT_FALSE(list.addToRecordAction()->isEnabled());
    AnswerNextModal(ui(), [&](FormDriver& dialog) {
        EXPECT_EQ(dialog.child<QLineEdit>("cislo")->text(), "");
        EXPECT_EQ(dialog.child<QLineEdit>("datum")->text(), "15.03.2026");
        EXPECT_EQ(dialog.child<QSpinBox>("maso")->value(), 0);
        // With every required field but the day empty, the number is the first to be missed. The
        // dialog is then left through Storno, so nothing may be saved.
        dialog.click("OKbtn");
        EXPECT_EQ(ui().lastMessage(), "Zadejte číslo zvířete!");
        dialog.click("StornoBtn");
    });
    d.click("NBtn");
    EXPECT_EQ(recordCount(), 0);
    // The handler is called directly, past its disabled action, so it has to cope with a list that
    // has no current row.
    list.PridatDoZaznamuClick();
    EXPECT_TRUE(list.recordLines().isEmpty());
}

// The window the case card's "Ochrana" opens by its typed name gives back the lines added, none
// when nothing was added.
TEST_F(WithdrawalsTest, TheRegisteredWindowGivesTheLinesAddedToTheCard) {
    // The window is opened by its typed id below, so it must be in the registry before that.
    main.registry.addRegistered();
    addRecord("CZ 1", QDate(2026, 3, 1), 0, 4, "Amoxicilin", "3");
    AnswerNextModal(ui(), [&](FormDriver& list) {
        EXPECT_EQ(list.form().windowTitle(), "Ochranné doby zvířat chovu");
        // F3 works on the current row, so the row is selected first.
        list.selectRow("DBGrid1", 0);
        list.press("DBGrid1", Qt::Key_F3);
        list.click("ZpetBtn");
    });
    auto result = c.windows.open(certificates::WithdrawalPeriods, c, {.visitId = visit, .showVisitDrugs = true});
    ASSERT_TRUE(result);
    // The line is the animal, its identification and the drug, joined by single blanks.
    EXPECT_EQ(result->recordLines, QStringList{"kráva CZ 1 Amoxicilin"});

    // Leaving with Esc still gives a result, only with no lines in it, so the caller does not have
    // to treat it as a failure to open.
    AnswerNextModal(ui(), [&](FormDriver& list) { list.press(Qt::Key_Escape); });
    result = c.windows.open(certificates::WithdrawalPeriods, c, {.visitId = visit, .showVisitDrugs = false});
    ASSERT_TRUE(result);
    EXPECT_TRUE(result->recordLines.isEmpty());
}

}  // namespace
}  // namespace karmo
