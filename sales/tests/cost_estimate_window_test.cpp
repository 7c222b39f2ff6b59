// The cost estimate from the accounting menu's "Kalkulace zákroku", driven as its user drives it.
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include "clinical/windows.h"
#include "core/grid/data_grid.h"
#include "core/grid/numeric_edit.h"
#include "core/plugin/commands.h"
#include "items/windows.h"
#include "sales/cost_estimate_window.h"
#include "sales/tests/estimate_test_support.h"
#include "stock/windows.h"
#include "testing/form_driver.h"

namespace karmo {
namespace {

using estimatetest::EstimateTest;
using estimatetest::VaccinationText;
using testing::AnswerNextModal;
using testing::FormDriver;

// Queues the picks and counts a test wants, runs the menu command and lets the queued answers
// drive the windows it opens. Answers must be queued before the click that needs them, because a
// click returns only once the windows it opened are closed.
class CostEstimateWindowTest : public EstimateTest {
  protected:
    // The two extra users differ in the archived flag, so the user list can be checked both for a
    // name it must offer and for one it must leave out. The session's user name is read from the
    // database because the window is expected to preselect exactly that text.
    CostEstimateWindowTest() {
        commands.addRegistered();
        s.CurrentUser.UserName =
            value("SELECT jmeno FROM users WHERE id = :id", testing::AdministratorId(s)).toString();
        testing::AddUser(s, {.name = "Archivní", .archived = true});
        testing::AddUser(s, {.name = "Zástup"});
    }

    bool runKalkulZakroku() { return commands.run("KalkulZakroku", c); }

    // The stock register and the price list hand out the queued picks, one per showing, then none.
    void fakePickers() {
        // The function given to the registry reads the queue through `this` each time it runs, not
        // when it is registered. A test may therefore call fakePickers first and fill or refill
        // cards and services afterwards, even while the estimate is open.
        testing::registerWindow(main.registry, stock::StockRegister,
                                [this](CommandContext&, const stock::StockPickRequest& r) {
                                    EXPECT_TRUE(r.allowStoreChange);
                                    EXPECT_FALSE(r.bulkPick);
                                    std::optional<stock::StockCardPick> next;
                                    // An empty queue gives back an empty optional, which stands
                                    // for the user closing the register without a pick. That is
                                    // what stops the estimate from asking for another card.
                                    if (!cards.isEmpty())
                                        next = cards.takeFirst();
                                    return next;
                                });
        testing::registerWindow(main.registry, items::ServicePriceList,
                                [this](CommandContext&, const items::PriceListRequest& r) {
                                    EXPECT_TRUE(r.allServices);
                                    std::optional<items::CodeListPick> next;
                                    if (!services.isEmpty())
                                        next = services.takeFirst();
                                    return next;
                                });
    }
    void answerCount(const QString& count) {
        // The count is captured by value since the function runs later, when the dialog opens, and
        // by then the caller's temporary string is gone.
        AnswerNextModal(ui(), [count](FormDriver& d) {
            EXPECT_EQ(d.form().objectName(), "fPocet");
            d.type("pocet", count);
            d.click("OKBtn");
        });
    }
    // The grid's row n, columns 0 to 6.
    static QStringList gridRow(FormDriver& d, int n) { return d.child<TFDataGrid>("DataGrid1")->rowCells(n); }
    static QString shown(FormDriver& d, const QString& edit) { return d.child<QLineEdit>(edit)->text(); }
    // Every window the test answered was shown, and no other.
    void expectAllAnswered() {
        // Has to come after the command has returned: some answers are queued from inside the
        // estimate's own answer, so until then the queue may still rightly hold entries.
        EXPECT_TRUE(ui().modalRuns.empty()) << ui().modalRuns.size() << " windows were not shown";
        EXPECT_TRUE(ui().unexpected.isEmpty()) << ui().unexpected.join("; ").toStdString();
    }

    CommandRegistry commands;
    QList<stock::StockCardPick> cards;
    QList<items::CodeListPick> services;
};

// Expected amounts are exact strings. Prices and totals of picked items are padded to eight
// characters, as in "  200,00", and a count typed with a comma comes back with a point.
TEST_F(CostEstimateWindowTest, TheMenuItemOpensTheEstimateWhichCollectsItemsFromItsPickersUntilOneIsClosed) {
    fakePickers();
    // The two cards carry different VAT rates, 10 and 21, so a total computed with one common rate
    // would not match the expected 646,80.
    const int frontline = card("Frontline", 5, 200, 10);
    const int milbemax = card("Milbemax", 5, 80, 21);
    cards = {pick(frontline), pick(milbemax)};
    services = {{7, "Vyšetření", {}, {}, 300, 21}};
    AnswerNextModal(ui(), [&](FormDriver& d) {
        EXPECT_EQ(d.form().windowTitle(), "Kalkulace zákroku");
        EXPECT_EQ(d.child<QLabel>("Lmajitel")->text(),
                  "Petr Dvořák, Dlouhá 12, Brno, tel.:602111222, doklad:204123456");
        EXPECT_EQ(d.child<QLabel>("Lpacient")->text(), "pes, bígl, Bety, fena, nar.12.05.2020");
        auto* users = d.child<QComboBox>("cmbUsers");
        // The preselected entry is the logged-in user; the two checks after it tell that an active
        // colleague is offered and an archived one is not.
        EXPECT_EQ(users->currentText(), s.CurrentUser.UserName);
        EXPECT_GE(users->findText("Zástup"), 0);
        EXPECT_EQ(users->findText("Archivní"), -1);
        EXPECT_EQ(d.child<TFnpNumericEdit>("tolerance")->value(), 10);
        EXPECT_TRUE(d.child<QLineEdit>("Eura")->isHidden());
        // Nobody gives the vaccination form or the package list here: their buttons are off.
        for (const char* off : {"Button4", "Button5", "Button6"})
            EXPECT_FALSE(d.child<QPushButton>(off)->isEnabled()) << off;

        // "Sklad": a count after each card; the register closed without one ends it.
        answerCount("2,5");
        answerCount("1");
        // This one click runs the whole loop: Frontline and its count 2,5, Milbemax and its count
        // 1, then a third showing of the register that finds the queue empty and ends it. Both
        // counts are queued beforehand for that reason.
        d.click("Button1");
        // Row 0 of the grid holds the column titles, so the first item is row 1 and rowCount is
        // one more than the number of items.
        EXPECT_EQ(gridRow(d, 0), EstimateColumnTitles());
        // 2.5 × 200 is 500 without VAT, and 10 % on top gives 550.
        EXPECT_EQ(gridRow(d, 1),
                  (QStringList{"1", "Frontline", "2.5", "  200,00", "10", "  500,00", "  550,00"}));
        EXPECT_EQ(gridRow(d, 2),
                  (QStringList{"2", "Milbemax", "1", "   80,00", "21", "   80,00", "   96,80"}));
        // The sums run over both rows: 500 + 80 = 580 without VAT and 550 + 96.80 = 646.80 with
        // it.
        EXPECT_EQ(shown(d, "suma"), "580,00");
        EXPECT_EQ(shown(d, "celkem"), "646,80");

        // "Úkony": a count of 0 ends the loop at once, and nothing is added.
        answerCount("0");
        d.click("Button2");
        // Still the title row and the two cards.
        EXPECT_EQ(d.child<TFDataGrid>("DataGrid1")->rowCount(), 3);
        // The run that ended on a count of 0 had already taken the only queued service, so the
        // queue is filled again before the second click.
        services = {{7, "Vyšetření", {}, {}, 300, 21}};
        answerCount("1");
        d.click("Button2");
        EXPECT_EQ(gridRow(d, 3),
                  (QStringList{"3", "Vyšetření", "1", "  300,00", "21", "  300,00", "  363,00"}));
        // 646.80 from the cards plus 363 for the service, which is 300 with 21 % VAT.
        EXPECT_EQ(shown(d, "celkem"), "1009,80");

        d.press(Qt::Key_Escape);
        EXPECT_TRUE(d.closed());
    });
    // The function queued above runs inside this call, so the locals it captured by reference are
    // still alive.
    ASSERT_TRUE(runKalkulZakroku());
    expectAllAnswered();
}

TEST_F(CostEstimateWindowTest, ItemsAreTypedChangedAndRemovedThroughTheItemDialog) {
    AnswerNextModal(ui(), [&](FormDriver& d) {
        // "N": the other amounts follow what is typed; Enter inserts the item.
        AnswerNextModal(ui(), [](FormDriver& item) {
            EXPECT_EQ(item.form().windowTitle(), "Definice úkonu");
            EXPECT_FALSE(item.child<QWidget>("Panel1")->isHidden());
            EXPECT_EQ(item.child<QLineEdit>("Edit5")->text(), "21,00");
            // With the name still empty, Enter must keep the dialog open. The message it raises is
            // checked only after the item has been inserted, as the one message of the whole
            // dialog.
            item.press("Edit1", Qt::Key_Return);
            EXPECT_FALSE(item.closed());
            item.type("Edit1", "Ošetření drápů");
            item.type("Edit2", "2");
            item.type("Edit3", "150");
            // From 2 pieces at 150 and the preset 21 %: 2 × 150 = 300 without VAT, 150 × 1.21 =
            // 181.50 for one piece with VAT, and 2 × 181.50 = 363 in all.
            EXPECT_EQ(item.child<QLineEdit>("Edit4")->text(), "300,00");
            EXPECT_EQ(item.child<QLineEdit>("Edit6")->text(), "181,50");
            EXPECT_EQ(item.child<QLineEdit>("Edit7")->text(), "363,00");
            item.press("Edit3", Qt::Key_Return);
            EXPECT_TRUE(item.closed());
        });
        d.click("ButtonN");
        EXPECT_EQ(ui().messageTexts(), QStringList{"Zadejte název položky!"});
        EXPECT_EQ(gridRow(d, 1),
                  (QStringList{"1", "Ošetření drápů", "2,00", "150,00", "21,00", "300,00", "363,00"}));

        AnswerNextModal(ui(), [](FormDriver& item) { item.click("StornoBtn"); });
        d.click("ButtonN");
        // The title row and the one item: a cancelled dialog adds nothing.
        EXPECT_EQ(d.child<TFDataGrid>("DataGrid1")->rowCount(), 2);

        // "O": the dialog shows the row; a typed total with VAT gives the prices back.
        AnswerNextModal(ui(), [](FormDriver& item) {
            EXPECT_EQ(item.child<QLineEdit>("Edit1")->text(), "Ošetření drápů");
            EXPECT_EQ(item.child<QLineEdit>("Edit6")->text(), "181,50");
            item.type("Edit2", "1");
            // The count is set to 1 first because the total is divided by it. 121 / 1 gives 121
            // for one piece with VAT, and 121 / 1.21 gives 100 without it.
            item.type("Edit7", "121");
            EXPECT_EQ(item.child<QLineEdit>("Edit6")->text(), "121,00");
            EXPECT_EQ(item.child<QLineEdit>("Edit4")->text(), "100,00");
            EXPECT_EQ(item.child<QLineEdit>("Edit3")->text(), "100,00");
            item.click("OKbtn");
        });
        // Selection counts from the first item, so 0 here is the row that gridRow reads as 1.
        d.selectRow("DataGrid1", 0);
        d.click("ButtonO");
        EXPECT_EQ(gridRow(d, 1),
                  (QStringList{"1", "Ošetření drápů", "1,00", "100,00", "21,00", "100,00", "121,00"}));
        EXPECT_EQ(shown(d, "celkem"), "121,00");

        // "X" on the only item leaves an empty row; "O" on it opens nothing.
        d.click("ButtonX");
        // Seven empty cells: the grid keeps one blank row under its titles instead of shrinking to
        // the titles alone.
        EXPECT_EQ(gridRow(d, 1), QStringList(7));
        EXPECT_EQ(shown(d, "suma"), "0,00");
        // The message about the missing name is still recorded from the first dialog and would
        // spoil the exact comparison below.
        ui().messages.clear();
        // No answer is queued for this click, so an item dialog opening here would be reported by
        // expectAllAnswered.
        d.click("ButtonO");
        EXPECT_EQ(ui().messageTexts(), QStringList{"'' není platné číslo."});
        d.click("CancelBtn");
    });
    ASSERT_TRUE(runKalkulZakroku());
    expectAllAnswered();
}

// The vaccine has no VAT, so the total stays a round 1000 and the euro amounts depend on the rate
// alone: 1000 / 25.5 = 39.22 and 1000 / 25 = 40.
TEST_F(CostEstimateWindowTest, TheEuroToggleShowsTheAmountAtThePracticesRateWhichTheEuroButtonChanges) {
    ASSERT_TRUE(db().execute(Sql("UPDATE config SET kurs = 25.5")));
    const int vaccine = card("Nobivac", 5, 1000, 0);
    testing::registerWindow(main.registry, clinical::Vaccination,
                            [&](CommandContext&, const clinical::VaccinationRequest& r) {
                                // The estimate must ask the form for a result only, without
                                // booking it on a visit; the second flag tells that Button5 asks
                                // for deworming.
                                EXPECT_FALSE(r.bookOnVisit);
                                EXPECT_TRUE(r.deworming);
                                VaccinationText text;
                                // The drug travels as its card number in the first slot with its
                                // quantity beside it. The estimate turns that into a priced row,
                                // and the name lands in the field under the grid.
                                text.drugs[0] = vaccine;
                                text.drugQuantities[0] = 1;
                                text.name = "Odčervení";
                                return std::optional<clinical::VaccinationResult>({false, text.text()});
                            });
    AnswerNextModal(ui(), [&](FormDriver& d) {
        d.click("Button5");
        EXPECT_EQ(gridRow(d, 1), (QStringList{"1", "Nobivac", "1", " 1000,00", "0", " 1000,00", " 1000,00"}));
        EXPECT_EQ(shown(d, "Edit1"), "Odčervení");

        d.click("EuroBtn");
        EXPECT_FALSE(d.child<QLineEdit>("Eura")->isHidden());
        EXPECT_FALSE(d.child<QPushButton>("KursBtn")->isHidden());
        EXPECT_EQ(shown(d, "Eura"), "39,22");
        EXPECT_EQ(d.child<QLineEdit>("Eura")->toolTip(), "Aktuální kurs = 25,5 Kč/Euro");

        // Storno keeps the rate; a new one converts and becomes the practice's.
        AnswerNextModal(ui(), [](FormDriver& rate) { rate.click("Button2"); });
        d.click("KursBtn");
        EXPECT_EQ(shown(d, "Eura"), "39,22");
        AnswerNextModal(ui(), [](FormDriver& rate) {
            EXPECT_EQ(rate.form().windowTitle(), "Přepočet měny");
            rate.type("pocet", "25");
            rate.click("Button1");
        });
        d.click("KursBtn");
        EXPECT_EQ(shown(d, "Eura"), "40,00");

        d.click("EuroBtn");
        EXPECT_TRUE(d.child<QLineEdit>("Eura")->isHidden());
        d.click("CancelBtn");
    });
    ASSERT_TRUE(runKalkulZakroku());
    // Read after the window has closed: the new rate must have reached the configuration, not just
    // the amount on show.
    EXPECT_DOUBLE_EQ(value("SELECT kurs FROM config").toDouble(), 25);
    expectAllAnswered();
}

// Uses the program's registered windows instead of fakes. The visit gets one service line of its
// own beforehand, so that a line added by the estimate could be told from the one already there.
TEST_F(CostEstimateWindowTest, APackageOfTheListIsPricedWithoutTouchingTheVisitThatIsCurrent) {
    main.registry.addRegistered();
    const int caseId = testing::AddCase(s, {.patient = patient});
    const int visitId = testing::AddVisit(s, {.caseId = caseId});
    selectVisit(visitId);
    testing::AddServiceLine(s, {.visit = visitId, .name = "vyšetření", .price = 300});
    const int service = testing::AddPriceListService(s, {.name = "Kastrace", .price = 2000, .vat = 21});
    const int drug = card("Narkotikum", 10, 150, 21);
    testing::AddPackage(s, {.name = "Kastrace kocoura",
                            .kind = "S",
                            .services = {{service, "Kastrace"}},
                            .drugs = {{drug, "Narkotikum", 1.5}}});

    AnswerNextModal(ui(), [&](FormDriver& d) {
        // The program's own windows: the package list and the vaccination form are both there.
        EXPECT_TRUE(d.child<QPushButton>("Button6")->isEnabled());
        EXPECT_TRUE(d.child<QPushButton>("Button4")->isEnabled());
        AnswerNextModal(ui(), [](FormDriver& list) {
            // The 2 multiplies the package's drug, 1.5 × 2 = 3 pieces, while the service in it
            // stays at a count of 1.
            list.type("mn", "2");
            list.click("VybratBtn");
            EXPECT_TRUE(list.closed());
        });
        d.click("Button6");
        EXPECT_EQ(gridRow(d, 1),
                  (QStringList{"1", "Kastrace", "1", " 2000,00", "21", " 2000,00", " 2420,00"}));
        // 3 × 150 = 450, and with 21 % VAT 544.50.
        EXPECT_EQ(gridRow(d, 2),
                  (QStringList{"2", "Narkotikum", "3", "  150,00", "21", "  450,00", "  544,50"}));
        EXPECT_EQ(shown(d, "Edit1"), "Kastrace kocoura");

        // The text print takes what is typed under the grid.
        d.type("Edit1", "Kastrace");
        d.type("tolerance", "20");
        d.click("NotepadBtn");
        d.click("CancelBtn");
    });
    ASSERT_TRUE(runKalkulZakroku());
    // One row is the line booked during setup. No drug line exists and the stock level is still
    // 10, although the estimate priced 3 pieces.
    EXPECT_EQ(rows("SELECT nazev FROM vykony WHERE navsteva = :id", visitId).size(), 1);
    EXPECT_TRUE(rows("SELECT cis FROM leky").isEmpty());
    EXPECT_DOUBLE_EQ(level(drug), 10);
    const QString text = QString::fromUtf8(tempFile("sestava.txt"));
    // The line break right after the name matters: a remainder of the package's name, "Kastrace
    // kocoura", would not match.
    EXPECT_TRUE(text.contains("\r\nZákrok:  Kastrace\r\n")) << text.toStdString();
    EXPECT_TRUE(text.contains("toleranci ±20%.")) << text.toStdString();
    expectAllAnswered();
}

}  // namespace
}  // namespace karmo
