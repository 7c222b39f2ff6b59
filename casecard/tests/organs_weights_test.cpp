/*
 * Drives the organ dialog and the weighing list through their widgets and compares what they show
 * with what the tables hold afterwards. Each fixture prepares a case in SetUp; a test then opens
 * the dialog with FormShow, wraps it in a FormDriver and types or clicks as a user would. Answers
 * to nested dialogs and questions are queued before the click that needs them. The result is read
 * back by SQL, so a dialog that only looks right on screen still fails.
 */
#include <gtest/gtest.h>

#include <QLabel>
#include <QPushButton>
#include <QTableView>
#include <QTableWidget>

#include "casecard/organ_systems_dialog.h"
#include "casecard/tests/case_card_fixture.h"
#include "casecard/weights_window.h"
#include "core/grid/numeric_edit.h"

namespace karmo {
namespace {

using namespace testing;

class OrganSystemsTest : public ::testing::Test, protected CaseCardFixture {
  protected:
    int caseId = 0;

    void SetUp() override {
        // Bits 1, 2 and 4, a row of bit 0 and a row covering bits 1 and 2.
        const struct {
            int id;
            const char* system;
            int bit;
        } rows[] = {{1, "trávicí", 1},
                    {2, "dýchací", 2},
                    {3, "kožní", 4},
                    {4, "ostatní", 0},
                    {5, "trávicí a dýchací", 3}};
        // A fatal failure in SetUp keeps gtest from running the test body, so no test compares
        // marks against a half-filled table.
        for (const auto& r : rows)
            ASSERT_TRUE(t.db().execute(
                Sql("INSERT INTO organy (id, system, subsystem, bitvalue) VALUES (:id, :s, '', :b)")
                    .bind("id", r.id)
                    .bind("s", QString::fromUtf8(r.system))
                    .bind("b", r.bit)));
        // Mask 5 is 1 + 4: the rows with bits 1 and 4 are in it, the one with bit 2 is not.
        caseId = AddCase(s, {.patient = patient, .organs = 5});
        openCase(caseId);
    }

    // Reads the third column from top to bottom. Every row must have an item there, as item()
    // gives a null pointer for an empty cell.
    QStringList marks(QTableWidget* grid) {
        QStringList m;
        for (int r = 0; r < grid->rowCount(); ++r)
            m.append(grid->item(r, 2)->text());
        return m;
    }
};

TEST_F(OrganSystemsTest, TheMaskIsShownAsMarksAndTheMarksSavedAsTheMask) {
    TfOrgany dialog(s);
    dialog.OrganMode = 2;
    dialog.OrganMask = s.CurrentCase.Organs;
    dialog.FormShow();
    FormDriver d(dialog);
    auto* grid = d.child<QTableWidget>("DataGrid");
    // Bit 0 is always marked; the row of bits 1 and 2 is not, as bit 2 is not in the mask.
    EXPECT_EQ(marks(grid), (QStringList{"x", "", "x", "x", ""}));

    // Takes bit 1 out, puts bit 2 in with a capital X and tries a letter that is refused. The
    // refusal also empties the cell that was marked, so bit 4 goes too and the rows left, bits 2
    // and 0, give 2.
    grid->item(0, 2)->setText("");
    grid->item(1, 2)->setText("X");
    grid->item(2, 2)->setText("y");
    EXPECT_EQ(t.ui().lastMessage(), "Povoleno pouze: x - označit / Delete - odebrat");
    EXPECT_EQ(grid->item(2, 2)->text(), "");
    EXPECT_EQ(d.child<QPushButton>("OKbtn")->text(), "Uložit");
    d.click("OKbtn");
    EXPECT_TRUE(dialog.saved);
    EXPECT_EQ(dialog.OrganMask, 2);
    EXPECT_EQ(value("SELECT organy FROM pripady WHERE id = :id", caseId).toInt(), 2);
}

TEST_F(OrganSystemsTest, PickingAMaskWritesNothingAndStornoKeepsTheMask) {
    TfOrgany pick(s);
    pick.OrganMode = 1;
    pick.OrganMask = 3;
    pick.FormShow();
    FormDriver d(pick);
    EXPECT_EQ(marks(d.child<QTableWidget>("DataGrid")), (QStringList{"x", "x", "", "x", "x"}));
    EXPECT_EQ(d.child<QPushButton>("OKbtn")->text(), "Vybrat");
    // The picked mask is added up, not combined bit by bit: 1, 2, 4, 0 and 3 make 10, where a
    // bitwise OR would make 7, because the last row repeats the bits of the first two.
    d.child<QTableWidget>("DataGrid")->item(2, 2)->setText("x");
    d.click("OKbtn");
    EXPECT_EQ(pick.OrganMask, 1 + 2 + 4 + 3);  // the sum of the marked rows' bits
    EXPECT_EQ(value("SELECT organy FROM pripady WHERE id = :id", caseId).toInt(), 5);

    TfOrgany edit(s);
    edit.OrganMask = 5;
    edit.FormShow();
    FormDriver e(edit);
    // Saved, this change would leave 4, from the rows with bits 4 and 0, so the 5 still in the
    // table shows that nothing was written.
    e.child<QTableWidget>("DataGrid")->item(0, 2)->setText("");
    e.click("StornoBtn");
    EXPECT_FALSE(edit.saved);
    EXPECT_EQ(value("SELECT organy FROM pripady WHERE id = :id", caseId).toInt(), 5);
}

class WeightsTest : public ::testing::Test, protected CaseCardFixture {
  protected:
    void SetUp() override {
        openCase(AddCase(s, {.patient = patient}));
        // The half past ten matters: a weighing stored with the time of the clock would not match
        // the midnight expected below.
        t.clock().set(QDateTime(QDate(2015, 5, 3), QTime(10, 30)));
    }
    // Gives the id of the new weighing, or 0 if it could not be added.
    int weighing(const QDateTime& at, double kg) { return AddWeighing(s, patient, at, kg).value_or(0); }
    // One text per weighing, "id day time weight", in the order of the ids. A failed read gives an
    // empty list, which looks the same as no weighings.
    QStringList stored() {
        QStringList seen;
        const Rows rows = t.db()
                              .select(Sql("SELECT id, datum, vaha FROM vazeni WHERE pacient = :p ORDER BY id")
                                          .bind("p", patient))
                              .value_or(Rows());
        for (const Row& r : rows)
            seen.append(QStringLiteral("%1 %2 %3")
                            .arg(r.value(0).toInt())
                            .arg(r.value(1).toDateTime().toString("dd.MM.yyyy hh:mm:ss"))
                            .arg(r.value(2).toDouble()));
        return seen;
    }
};

TEST_F(WeightsTest, ANewWeighingIsStoredAtMidnightOfItsDay) {
    TfVahy list(s);
    list.FormShow();
    FormDriver d(list);
    EXPECT_EQ(d.child<QLabel>("StatusBar")->text(), " Počet záznamů: 0");
    // Queued before the click, because the button opens the window modally and the click returns
    // only after that window is closed.
    AnswerNextModal(t.ui(), [](FormDriver& w) {
        w.type("VahaEdit", "12,5");
        w.click("OKButton");
    });
    d.click("NBtn");
    const int id = list.weighings().value(0).id;
    EXPECT_EQ(stored(), QStringList{QStringLiteral("%1 03.05.2015 00:00:00 12.5").arg(id)});
    EXPECT_EQ(d.child<QLabel>("StatusBar")->text(), " Počet záznamů: 1");
}

TEST_F(WeightsTest, ACorrectionAndADeletionReachOnlyTheSelectedWeighing) {
    // Both weighings share their time to the second, so only the id can tell which one a
    // correction or a deletion is meant for.
    const QDateTime sameTime(QDate(2015, 4, 1), QTime(8, 15, 42));
    const int first = weighing(sameTime, 10);
    const int second = weighing(sameTime, 11);
    TfVahy list(s);
    list.FormShow();
    FormDriver d(list);
    auto* grid = d.child<QTableView>("DBGrid1");
    // The later weighing is listed first, so the first one is in row 1. The row numbers used below
    // rest on this.
    ASSERT_EQ(list.weighings().value(1).id, first);

    grid->setCurrentIndex(grid->model()->index(1, 0));
    AnswerNextModal(t.ui(), [](FormDriver& w) {
        EXPECT_FALSE(w.child<QWidget>("Datum")->isEnabled());
        w.type("VahaEdit", "10,25");
        w.click("OKButton");
    });
    d.click("OBtn");
    EXPECT_EQ(stored(), (QStringList{QStringLiteral("%1 01.04.2015 08:15:42 10.25").arg(first),
                                     QStringLiteral("%1 01.04.2015 08:15:42 11").arg(second)}));

    // Row 0 is the second weighing; after its deletion the corrected one must be the only one
    // left.
    grid->setCurrentIndex(grid->model()->index(0, 0));
    t.ui().answers.push_back(Answer::Yes);
    d.click("XBtn");
    EXPECT_EQ(stored(), QStringList{QStringLiteral("%1 01.04.2015 08:15:42 10.25").arg(first)});

    // A weighing deleted meanwhile on another workstation is not corrected in silence.
    ASSERT_TRUE(t.db().execute(Sql("DELETE FROM vazeni WHERE id = :id").bind("id", first)));
    EXPECT_FALSE(CorrectWeighing(s, first, 9));
    EXPECT_EQ(t.ui().lastMessage(), "Vážení již neexistuje.");
}

}  // namespace
}  // namespace karmo
