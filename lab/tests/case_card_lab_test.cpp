/*
 * Drives the case card through its laboratory buttons and checks what comes out: grid rows,
 * printed headings, stored values and help pages. The dialogs run modally, so a test first queues
 * a handler and only then clicks or opens what needs it; handlers for the dialogs behind the
 * card's buttons are queued from inside the card's own handler. Previews are answered by noting a
 * few texts from their document and rejecting them. These notes go into local lists captured by
 * reference and are compared once the card has closed. The last test opens the list of
 * laboratories through a command instead.
 */
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QDoubleSpinBox>
#include <QTabWidget>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTableView>

#include "casecard/windows.h"
#include "core/help/help_window.h"
#include "core/plugin/commands.h"
#include "core/report/preview_form.h"
#include "lab/tests/lab_support.h"
#include "lab/windows.h"
#include "testing/form_driver.h"
#include "testing/practice_fixture.h"

namespace karmo {
namespace {

using namespace testing;

// The laboratory's windows as the case card opens them in the program.
class CaseCardLabTest : public ::testing::Test, protected PracticeFixture {
  protected:
    // Fills two registries: this class's own, from which the last test runs a command by name, and
    // the fixture's main.registry.
    CaseCardLabTest() {
        registry.addRegistered();
        main.registry.addRegistered();
    }
    // Answers the next preview: its heading and whether it carries the stamp.
    void answerPreview(QStringList& seen) {
        // This only queues the handler, so it has to come before the click that opens the preview.
        // The handler writes into seen when the preview runs, so that list must still exist then.
        // The cast is unchecked: the next modal has to be a TPrevForm. A preview without an
        // Lnadpis element is noted as "?", and entries stand in the order of printing.
        ui().modalRuns.push_back([&seen](QDialog& d) {
            auto& preview = static_cast<TPrevForm&>(d);
            preview.show();
            const ReportElement* heading = preview.document().find("Lnadpis");
            seen << (heading ? heading->text : QStringLiteral("?")) +
                        (preview.document().find("razitko") ? " razítko" : "");
            d.reject();
            return d.result();
        });
    }
    CommandRegistry registry;
};

TEST_F(CaseCardLabTest, TheCardsButtonsWriteAndPrintReportsAndRequests) {
    AddLaboratory(s, "Alfa");
    setOption("MikrobiolZadanka", 1);
    QStringList printed;
    bool shown = false;
    // Runs inside c.windows.open below. A failed ASSERT in here leaves only this handler, not the
    // test, so the checks after the open still run. The flag shown tells whether the card came up
    // at all; without it, expectations in a handler that never ran would be skipped in silence.
    AnswerNextModal(ui(), [&](FormDriver& card) {
        shown = true;
        // "Zprávy": a new report, then its print with the stamp asked (no stamp file: none printed).
        auto* newReport = card.child<QPushButton>("N_zprava");
        ASSERT_TRUE(newReport->isEnabled());
        AnswerNextModal(ui(), [](FormDriver& d) {
            EXPECT_EQ(d.form().objectName(), "fTextZpravy");
            d.child<QComboBox>("ComboBox1")->setEditText("Kontrola");
            d.child<QPlainTextEdit>("Memo1")->setPlainText("Zdráva.");
            d.click("OkBtn");
        });
        // The click returns only after the queued handler has closed the report dialog, so the
        // grid can be counted right after it.
        newReport->click();
        EXPECT_EQ(card.child<QTableView>("DBGrid6")->model()->rowCount(), 1);
        EXPECT_TRUE(card.child<QPushButton>("O_zprava")->isEnabled());
        ASSERT_TRUE(card.child<QPushButton>("T_zprava")->isEnabled());
        card.child<QCheckBox>("ChkRazitko")->setChecked(true);
        answerPreview(printed);
        card.click("T_zprava");

        // "Žádanky": a new free-text request, corrected, then printed.
        AnswerNextModal(ui(), [](FormDriver& d) {
            EXPECT_EQ(d.form().windowTitle(), "Žádanka o vyšetření");
            d.type("Edit1", "Moč");
            d.child<QPlainTextEdit>("Memo1")->setPlainText("Prosím o vyšetření.");
            // F1 must bring up the help and leave the request open. The page is checked only at
            // the end of the test, which works because no later step asks for other help.
            d.press("Memo1", Qt::Key_F1);
            EXPECT_FALSE(d.closed());
            d.click("OkBtn");
        });
        card.click("N_zadanka");
        // Correcting and printing below need this row, hence the ASSERT. With a single request in
        // the table, the query on zadanky at the end needs no WHERE clause.
        ASSERT_EQ(card.child<QTableView>("ZadankyGrid")->model()->rowCount(), 1);
        AnswerNextModal(ui(), [](FormDriver& d) {
            EXPECT_EQ(d.child<QLineEdit>("Edit1")->text(), "Moč");
            d.type("Edit1", "Moč ranní");
            d.click("OkBtn");
        });
        card.click("O_zadanka");
        answerPreview(printed);
        card.click("T_zadanka");
        // This preview has no Lnadpis element, which is why the third expected entry is "?".
        answerPreview(printed);
        card.click("MikrobiologieBtn");
        card.press(Qt::Key_Escape);
    });
    c.windows.open(casecard::CaseCard, c);
    ASSERT_TRUE(shown);
    EXPECT_TRUE(ui().unexpected.isEmpty()) << ui().unexpected.join("; ").toStdString();
    EXPECT_TRUE(ui().messages.isEmpty()) << ui().messageTexts().join("; ").toStdString();
    EXPECT_EQ(printed, (QStringList{"LÉKAŘSKÁ ZPRÁVA", "ŽÁDANKA", "?"}));
    EXPECT_EQ(value("SELECT kod FROM zadanky").toString(), "Moč ranní");
    EXPECT_EQ(value("SELECT text FROM zpravy").toString(), "Zdráva.");
    // The help window has to outlive the card: it is looked up here after the open has returned.
    ASSERT_NE(HelpWindow::find(), nullptr);
    EXPECT_TRUE(HelpWindow::find()->currentPage().toString().endsWith("pages/text_record.html"));
}

TEST_F(CaseCardLabTest, TheInHouseLaboratorysRequestsAreWrittenCorrectedAndPrintedFromTheCard) {
    AddLaboratory(s, "Alfa");
    // Set before the card opens, because the handler demands at once that JopBtn is enabled and
    // not hidden.
    s.Settings.InstitutionMode = 1;
    QStringList printed;
    bool shown = false;
    AnswerNextModal(ui(), [&](FormDriver& card) {
        shown = true;
        auto* jop = card.child<QPushButton>("JopBtn");
        ASSERT_TRUE(jop->isEnabled());
        // isHidden tells whether the button itself was hidden, while isVisible would also depend
        // on its parents being on the screen.
        ASSERT_FALSE(jop->isHidden());
        // A haematology request, then a biochemistry one.
        for (const char* tab : {"TabHematologie", "TabBiochemie"}) {
            // H01 and B01 are ticked in both rounds, so the ticks cannot tell the two kinds apart.
            // The tab in front when SaveBtn is clicked decides, and each round must add just one
            // request.
            AnswerNextModal(ui(), [tab](FormDriver& d) {
                EXPECT_EQ(d.form().windowTitle(), "Žádost o laboratorní vyšetření");
                d.child<QCheckBox>("H01")->setChecked(true);
                d.child<QCheckBox>("B01")->setChecked(true);
                d.child<QDoubleSpinBox>("objem")->setValue(2);
                d.child<QTabWidget>("PageControl1")->setCurrentWidget(d.child<QWidget>(tab));
                d.click("SaveBtn");
            });
            card.click("JopBtn");
        }
        ASSERT_EQ(card.child<QTableView>("ZadankyGrid")->model()->rowCount(), 2);
        // The list stands on the request just saved: the biochemistry sheet.
        AnswerNextModal(ui(), [](FormDriver& d) {
            EXPECT_TRUE(d.child<QCheckBox>("B01")->isChecked());
            // ComboBox2 must be locked when a stored request is opened again.
            EXPECT_FALSE(d.child<QComboBox>("ComboBox2")->isEnabled());
            d.child<QLineEdit>("pozn")->setText("opraveno");
            d.press("pozn", Qt::Key_F1);
            EXPECT_FALSE(d.closed());
            d.click("SaveBtn");
        });
        card.click("O_zadanka");
        answerPreview(printed);
        card.click("T_zadanka");
        // Row 0 holds the newest request, so row 1 is the haematology one saved first. The
        // expected headings therefore run biochemistry, then haematology.
        card.selectRow("ZadankyGrid", 1);
        answerPreview(printed);
        card.click("T_zadanka");
        card.press(Qt::Key_Escape);
    });
    c.windows.open(casecard::CaseCard, c);
    ASSERT_TRUE(shown);
    EXPECT_TRUE(ui().unexpected.isEmpty()) << ui().unexpected.join("; ").toStdString();
    EXPECT_TRUE(ui().messages.isEmpty()) << ui().messageTexts().join("; ").toStdString();
    EXPECT_EQ(printed, (QStringList{"CKL - výsledek biochemického vyšetření", "CKL - výsledek hematologického vyšetření"}));
    EXPECT_EQ(value("SELECT pozn FROM JOPLAB01").toString(), "opraveno");
    // Haematology requests have their own table. One row here shows that neither the ticks on both
    // sheets nor the correction of the biochemistry request added a second one.
    EXPECT_EQ(value("SELECT COUNT(*) FROM JOPLAB02").toInt(), 1);
    ASSERT_NE(HelpWindow::find(), nullptr);
    EXPECT_TRUE(HelpWindow::find()->currentPage().toString().endsWith("pages/inhouse_lab_request.html"));
}

TEST_F(CaseCardLabTest, TheStructuredOrderAndTheStateLaboratorysRequestFromTheCard) {
    AddLaboratory(s, "Alfa");
    QStringList printed;
    // Answers the next preview with the number and the first examination or test it shows.
    const auto answerSheet = [this, &printed] {
        // One handler serves both kinds of sheet: it looks for Lv1 first and falls back to vys0_0.
        // An entry is the number, a space and the examination, with "?" for whatever is not found.
        ui().modalRuns.push_back([&printed](QDialog& d) {
            auto& preview = static_cast<TPrevForm&>(d);
            preview.show();
            const ReportElement* number = preview.document().find("Lcislo");
            const ReportElement* first = preview.document().find("Lv1");
            if (!first)
                first = preview.document().find("vys0_0");
            printed << (number ? number->text : QStringLiteral("?")) + " " + (first ? first->text : QStringLiteral("?"));
            d.reject();
            return d.result();
        });
    };
    QStringList helpPages;
    // Has to be called right after F1, since the help window knows only its current page and this
    // test asks for two. fileName drops the folder, so bare page names are compared.
    const auto helpPage = [&helpPages] {
        helpPages << (HelpWindow::find() ? HelpWindow::find()->currentPage().fileName() : QStringLiteral("?"));
    };
    bool shown = false;
    AnswerNextModal(ui(), [&](FormDriver& card) {
        shown = true;
        ASSERT_TRUE(card.child<QPushButton>("LabButton")->isEnabled());
        ASSERT_TRUE(card.child<QPushButton>("SVUBtn")->isEnabled());
        // This form takes OkBtn and then Escape, unlike the state laboratory's below, where
        // UlozitBtn is the last step.
        AnswerNextModal(ui(), [&](FormDriver& d) {
            EXPECT_EQ(d.form().windowTitle(), "Žádanka na laboratorní vyšetření");
            d.child<QCheckBox>("vys0_0")->setChecked(true);
            d.click("OkBtn");
            d.press(Qt::Key_Escape);
        });
        card.click("LabButton");
        AnswerNextModal(ui(), [&](FormDriver& d) {
            EXPECT_EQ(d.form().windowTitle(), "Žádanka o veterinární laboratorní vyšetření");
            d.child<QCheckBox>("V1")->setChecked(true);
            d.click("UlozitBtn");
        });
        card.click("SVUBtn");
        ASSERT_EQ(card.child<QTableView>("ZadankyGrid")->model()->rowCount(), 2);
        // The list stands on the state laboratory's request just saved.
        answerSheet();
        card.click("T_zadanka");
        AnswerNextModal(ui(), [&](FormDriver& d) {
            EXPECT_TRUE(d.child<QCheckBox>("V1")->isChecked());
            d.press("Memo1", Qt::Key_F1);
            helpPage();
            d.click("CancelBtn");
        });
        card.click("O_zadanka");
        // Row 1 is the structured order, saved before the state laboratory's request.
        card.selectRow("ZadankyGrid", 1);
        AnswerNextModal(ui(), [&](FormDriver& d) {
            EXPECT_TRUE(d.child<QCheckBox>("vys0_0")->isChecked());
            d.press("cislo", Qt::Key_F1);
            helpPage();
            d.press(Qt::Key_Escape);
        });
        card.click("O_zadanka");
        answerSheet();
        card.click("T_zadanka");
        // No step enters a result by hand, yet one row must be there, matching the one row counted
        // in vysledky at the end.
        EXPECT_EQ(card.child<QTableView>("VysledkyGrid")->model()->rowCount(), 1);
        card.press(Qt::Key_Escape);
    });
    c.windows.open(casecard::CaseCard, c);
    ASSERT_TRUE(shown);
    EXPECT_TRUE(ui().unexpected.isEmpty()) << ui().unexpected.join("; ").toStdString();
    // Two requests are saved, but exactly one message is expected, so the list is compared here
    // instead of being required empty.
    EXPECT_EQ(ui().messageTexts(), QStringList{"Záznam byl úspěšně uložen."});
    // Both kinds of request draw their numbers from one series: the structured order, saved first,
    // has 20260001 and the state laboratory's 20260002. The second was printed first.
    EXPECT_EQ(printed, (QStringList{"20260002 Patologickoanatomická pitva    X",
                                    QString("20260001  ") + QChar(0x00D7) + " Natrium"}));
    EXPECT_EQ(helpPages, (QStringList{"state_lab_request.html", "lab_order.html"}));
    EXPECT_EQ(value("SELECT COUNT(*) FROM vysledky").toInt(), 1);
}

TEST_F(CaseCardLabTest, F1InTheListOfLaboratoriesShowsItsPage) {
    // Escape closes the list so that run can return; the help window must still be found after
    // that.
    AnswerNextModal(ui(), [](FormDriver& d) {
        d.press("DBGrid1", Qt::Key_F1);
        d.press(Qt::Key_Escape);
    });
    EXPECT_TRUE(registry.run("CiselnikLaboratori", c));
    ASSERT_NE(HelpWindow::find(), nullptr);
    EXPECT_TRUE(HelpWindow::find()->currentPage().toString().endsWith("pages/laboratories.html"));
}

}  // namespace
}  // namespace karmo
