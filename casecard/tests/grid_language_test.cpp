/*
 * Opens the case card, and windows reached from it, under a scripted user interface and compares
 * column titles and cell texts in Czech and in English. A test first puts its rows into the
 * database, then hands runCard a function that drives the card while it is open. A second window
 * is answered by a handler queued with AnswerNextModal before the action that opens it. Models are
 * fetched before the language switch and asked again after it, which shows that open grids change
 * their titles without being rebuilt by the test.
 */
#include <gtest/gtest.h>

#include <QAbstractItemModel>
#include <QHeaderView>
#include <QLabel>
#include <QMouseEvent>
#include <QTableView>
#include <QTableWidget>

#include "casecard/tests/case_card_fixture.h"
#include "casecard/weights.h"
#include "core/help/help_window.h"
#include "testing/language_scope.h"

namespace karmo {
namespace {

using namespace testing;

// Gives one entry per column, so the result can be compared with a full expected row. A cell that
// has no item reads as an empty text, the same as a cell whose item is empty.
QStringList rowTexts(const QTableWidget* grid, int row) {
    QStringList list;
    for (int c = 0; c < grid->columnCount(); ++c)
        list << (grid->item(row, c) ? grid->item(row, c)->text() : QString());
    return list;
}

class CaseCardGridLanguageTest : public ::testing::Test, protected CaseCardFixture {};

// The item grids of the card write their numbers as its totals are written and take their column
// titles from the language in force, switching with it while the card is open.
TEST_F(CaseCardGridLanguageTest, TheItemGridsWriteCzechNumbersAndFollowALanguageSwitch) {
    const int caseId = AddCase(s, {.patient = patient});
    const int visit = AddVisit(s, {.caseId = caseId, .record = "x"});
    // The fractional count and VAT rate show the decimal comma, and they give a total that differs
    // from the unit price: 1.5 × 350 = 525.
    AddDrugLine(s, {.visit = visit, .name = "Amoxicilin", .count = 1.5, .price = 350, .vat = 10.5});
    AddServiceLine(s, {.visit = visit, .name = "vyšetření", .code = "V1", .price = 1250, .vat = 21});
    EXPECT_TRUE(runCard(caseId, visit, [&](FormDriver& d) {
        auto* drugs = d.child<QTableWidget>("LekyGrid");
        auto* services = d.child<QTableWidget>("VykonyGrid");
        auto* reports = d.child<QTableView>("DBGrid6");
        // Quantity and VAT rate drop trailing zeros ("1,5", "10,5"), while the amounts keep two
        // decimals ("350,00", "525,00").
        EXPECT_EQ(rowTexts(drugs, 0),
                  (QStringList{"Amoxicilin", "", "", "1,5", "350,00", "525,00", "10,5", "N"}));
        // No count was given for the service, yet the row shows quantity 1, so its total equals
        // its price.
        EXPECT_EQ(rowTexts(services, 0),
                  (QStringList{"vyšetření", "V1", "", "1", "1250,00", "1250,00", "21"}));
        {
            // English holds for the lifetime of this object. The inner block ends it, and the
            // checks after the block expect Czech again on the same open grids.
            EnglishForAWhile english;
            EXPECT_EQ(ColumnTitles(drugs->model()),
                      (QStringList{"Drug name", "Herd animal", "Dosage", "Quantity", "Price/unit", "Total",
                                   "VAT%", "Rx"}));
            EXPECT_EQ(ColumnTitles(services->model()), (QStringList{"Procedure name", "Code", "Herd animal",
                                                                    "Quantity", "Price", "Total", "VAT%"}));
            EXPECT_EQ(d.child<QPushButton>("O_lek")->text(), "E");
            EXPECT_EQ(ColumnTitles(reports->model()), (QStringList{"Reports issued for the case", "date"}));
            // The numbers stay as the workstation writes them.
            EXPECT_EQ(drugs->item(0, 4)->text(), "350,00");
        }
        EXPECT_EQ(ColumnTitles(drugs->model()), (QStringList{"Název léku", "Zvíře chovu", "Dávkování",
                                                             "Počet", "Cena/ks", "Celkem", "DPH%", "Rp"}));
        EXPECT_EQ(ColumnTitles(reports->model()), (QStringList{"Vydané zprávy k případu", "datum"}));
        d.click("ChancelBtn");
    }));
}

// The weighing list shows its rows through the shared rows model: its titles follow a switch while
// it is open, over the rows it shows.
TEST_F(CaseCardGridLanguageTest, TheWeighingListFollowsALanguageSwitchOverItsRows) {
    setOption("VahaVazenim", 1);
    const int caseId = AddCase(s, {.patient = patient});
    AddVisit(s, {.caseId = caseId, .record = "x"});
    AddWeighing(s, patient, QDateTime(QDate(2026, 3, 1), QTime(9, 0)), 8.5);
    // The checks on the list sit inside a handler that runs only if the window opens. Without this
    // flag a double click that opened nothing would let the test pass unnoticed.
    bool listed = false;
    EXPECT_TRUE(runCard(caseId, 0, [&](FormDriver& d) {
        // The handler has to be queued before the double click below, because sendEvent delivers
        // the event at once and returns only after the label has dealt with it.
        AnswerNextModal(t.ui(), [&](FormDriver& w) {
            listed = true;
            const QAbstractItemModel* model = w.child<QTableView>("DBGrid1")->model();
            EXPECT_EQ(ColumnTitles(model), (QStringList{"Datum", "Hmotnost (Kg)"}));
            EXPECT_EQ(model->index(0, 1).data().toString(), "8,50");
            {
                EnglishForAWhile english;
                EXPECT_EQ(ColumnTitles(model), (QStringList{"Date", "Weight (kg)"}));
                // The switch must leave the rows alone: still one row, and the weight 8.5 still
                // written as "8,50" with a comma under English.
                EXPECT_EQ(model->rowCount(), 1);
                EXPECT_EQ(model->index(0, 1).data().toString(), "8,50");
            }
            EXPECT_EQ(ColumnTitles(model), (QStringList{"Datum", "Hmotnost (Kg)"}));
            w.click("CancelBtn");
        });
        // The event is built by hand with the same point as local and global position. It can live
        // on the stack because sendEvent, unlike postEvent, does not take ownership.
        QMouseEvent click(QEvent::MouseButtonDblClick, QPointF(1, 1), QPointF(1, 1), Qt::LeftButton,
                          Qt::LeftButton, Qt::NoModifier);
        QCoreApplication::sendEvent(d.child<QLabel>("LHmotnost"), &click);
        d.click("ChancelBtn");
    }));
    EXPECT_TRUE(listed);
}

// The organ systems of the case: its titles follow the language, and F1 opens the help at its page.
TEST_F(CaseCardGridLanguageTest, TheOrganSystemsOpenTheirHelpByF1AndFollowTheLanguage) {
    ASSERT_TRUE(t.db().execute(
        Sql("INSERT INTO organy (id, system, subsystem, bitvalue) VALUES (1, 'trávicí', '', 1)")));
    const int caseId = AddCase(s, {.patient = patient});
    AddVisit(s, {.caseId = caseId, .record = "x"});
    bool opened = false;
    EXPECT_TRUE(runCard(caseId, 0, [&](FormDriver& d) {
        AnswerNextModal(t.ui(), [&](FormDriver& o) {
            opened = true;
            const QAbstractItemModel* model = o.child<QTableWidget>("DataGrid")->model();
            {
                // The last title, "Value", is the same in both languages, so the first three
                // columns are the ones that prove the switch.
                EnglishForAWhile english;
                EXPECT_EQ(ColumnTitles(model), (QStringList{"System", "Subsystem", "Assigned", "Value"}));
            }
            EXPECT_EQ(ColumnTitles(model), (QStringList{"Systém", "Subsystém", "Zařazeno", "Value"}));
            EXPECT_TRUE(o.press(Qt::Key_F1));
            HelpWindow* help = HelpWindow::find();
            // The assertion leaves just this handler when it fails, which keeps the calls through
            // the pointer below from running on null.
            ASSERT_NE(help, nullptr);
            EXPECT_TRUE(help->currentPage().toString().endsWith("/doc/pages/organ_systems.html"))
                << help->currentPage().toString().toStdString();
            EXPECT_TRUE(help->notice().isEmpty());
            // The help window is separate from the one being answered and would stay open after
            // it. Deleting it here also keeps a later HelpWindow::find() from returning it.
            delete help;
            o.click("StornoBtn");
        });
        d.click("Button7");
        d.click("ChancelBtn");
    }));
    // Proves that the handler ran, since a click on Button7 that opened no window would skip all
    // its checks.
    EXPECT_TRUE(opened);
}

}  // namespace
}  // namespace karmo
