/*
 * Checks the list of diagnoses, both as a picker and as a maintained catalogue. Some tests drive
 * TfCisDG directly through its grid, its labels and its click handlers; the others open it as a
 * window or from the menu. Dialogs are modal, so a test queues the steps for a dialog first and
 * then makes the call that opens it. Results are read back from the list and from the table
 * cis_dg.
 */
#include <gtest/gtest.h>

#include <QComboBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>

#include "clinical/diagnosis_codes.h"
#include "clinical/diagnosis_list.h"
#include "clinical/tests/xray_support.h"
#include "clinical/windows.h"
#include "testing/form_driver.h"

namespace karmo {
namespace {

using namespace testing;

class DiagnosisListTest : public ::testing::Test, protected XrayFixture {
  protected:
    // The leading 0 asks for a new row. A failed save gives 0 as the id instead of stopping the
    // test.
    int diagnosis(const QString& name, const QString& code, const QString& group = {}) {
        return SaveDiagnosis(s, {0, name, code, group, {}}).value_or(0);
    }
    // Reads the texts as shown, from top to bottom, so the result depends on the current sort
    // order.
    static QStringList column(TfCisDG& list, int column) {
        QStringList shown;
        for (int row = 0; row < list.count(); ++row)
            shown.append(list.cellText(row, column));
        return shown;
    }
    // Sends one key press for each character, as typing does: the key code comes from the
    // upper-case letter, while the event's text keeps the case typed.
    static void typeInto(TfCisDG& list, const QString& text) {
        for (const QChar ch : text)
            PressKey(*list.grid(), ch.toUpper().unicode(), Qt::NoModifier, QString(ch));
    }
    void addGroups(const QStringList& groups) {
        for (const QString& g : groups)
            ASSERT_TRUE(db().execute(Sql("INSERT INTO cis_dgsk (hodnota) VALUES (:h)").bind("h", g)));
    }
};

TEST_F(DiagnosisListTest, ATitleClickSortsAndSearchesThatColumnAndAPickGivesTheName) {
    diagnosis("otitis externa", "H60");
    diagnosis("chřipka", "J10");
    diagnosis("cystitida", "N30");
    diagnosis("dermatitida", "L30");
    TfCisDG list(s);
    // Set before FormShow, like in the other picking test, so that the list is already a picker
    // when it is shown.
    list.PickMode = true;
    list.FormShow();
    // Czech order: "ch" after "h".
    EXPECT_EQ(column(list, 0), QStringList({"cystitida", "dermatitida", "chřipka", "otitis externa"}));
    EXPECT_EQ(list.sortLabel()->text(), "Název diagnózy");
    // The header's signal is sent directly, which spares the test from working out mouse
    // positions.
    emit list.grid()->horizontalHeader()->sectionClicked(1);
    EXPECT_EQ(column(list, 1), QStringList({"H60", "J10", "L30", "N30"}));
    EXPECT_EQ(list.sortLabel()->text(), "Kód");
    // No name here begins with "l", so reaching L30 shows that the search moved to the code column
    // along with the sorting. It also shows that the case of the letter does not matter.
    typeInto(list, "l");
    EXPECT_EQ(list.currentRecord()->value("kod").toString(), "L30");
    EXPECT_EQ(list.locateLabel()->text(), "l");
    PressKey(*list.grid(), Qt::Key_Return);
    ASSERT_TRUE(list.picked());
    EXPECT_EQ(list.pickedName(), "dermatitida");
}

TEST_F(DiagnosisListTest, ADiagnosisIsAddedEditedAndDeletedThroughTheList) {
    addGroups({"kůže", "uši"});
    // The group is stored as plain text and is not among the two groups added above, which the
    // edit step below relies on.
    const int otitis = diagnosis("otitis", "H60", "zrušená skupina");
    TfCisDG list(s);
    list.FormShow();
    EXPECT_FALSE(list.pickButton()->isVisible());

    // New: a name of blanks only is refused; blanks in front of the name and note go.
    AnswerNextModal(ui(), [](FormDriver& d) {
        d.type("Nazev", "   ");
        d.click("OkBtn");
        EXPECT_FALSE(d.closed());
        d.type("Nazev", "  ekzém");
        d.type("Kod", "L30");
        // Index 0 is "kůže", as the stored row shows, so the box has no blank entry in front.
        d.child<QComboBox>("Skupina")->setCurrentIndex(0);
        d.type("Pozn", " suchý");
        // Return in the last entry saves and closes just as the OK button does.
        d.press("Pozn", Qt::Key_Return);
    });
    list.NBtnClick();
    EXPECT_EQ(ui().messageTexts(), QStringList{"Zadejte název diagnózy!"});
    EXPECT_EQ(list.currentRecord()->value("nazev").toString(), "ekzém");
    EXPECT_EQ(value("SELECT skupina || '|' || pozn FROM cis_dg WHERE nazev = 'ekzém'").toString(),
              "kůže|suchý");

    // Edit: a group no longer in the list shows as none and is saved empty.
    list.locateId(otitis);
    // The unknown group gives index -1, and saving replaces the old text with an empty one even
    // though the user changed just the name.
    AnswerNextModal(ui(), [](FormDriver& d) {
        EXPECT_EQ(d.child<QLineEdit>("Nazev")->text(), "otitis");
        EXPECT_EQ(d.child<QComboBox>("Skupina")->currentIndex(), -1);
        d.type("Nazev", "otitis externa");
        d.click("OkBtn");
    });
    list.DBGrid1DblClick();
    EXPECT_EQ(value("SELECT nazev || '|' || skupina FROM cis_dg WHERE id = :id", otitis).toString(),
              "otitis externa|");

    // Delete after the question.
    ui().answers = {Answer::Yes};
    list.ZBtnClick();
    // Of the two rows the one added above remains; the edited one was current and is gone.
    EXPECT_EQ(value("SELECT COUNT(*) FROM cis_dg").toInt(), 1);
    EXPECT_EQ(ui().questions.last(), "Chcete záznam opravdu smazat?");
}

// Another workstation deletes the diagnosis while its editor is open: the save says so and the
// dialog stays, so the typed text is not lost silently.
TEST_F(DiagnosisListTest, SavingADiagnosisDeletedMeanwhileSaysSoAndKeepsTheDialog) {
    const int otitis = diagnosis("otitis", "H60");
    TfCisDG list(s);
    list.FormShow();
    list.locateId(otitis);
    AnswerNextModal(ui(), [this, otitis](FormDriver& d) {
        // The row goes after the editor has opened with its values and before the save, so the
        // update finds nothing to change.
        ASSERT_TRUE(db().execute(Sql("DELETE FROM cis_dg WHERE id = :id").bind("id", otitis)));
        d.type("Nazev", "otitis externa");
        d.click("OkBtn");
        EXPECT_FALSE(d.closed());
        // The dialog is still open after the refused save and has to be closed, or the modal call
        // below would not return.
        d.press("Nazev", Qt::Key_Escape);
    });
    list.DBGrid1DblClick();
    EXPECT_EQ(ui().messageTexts(), QStringList{"Záznam již v databázi neexistuje."});
    EXPECT_EQ(value("SELECT COUNT(*) FROM cis_dg").toInt(), 0);
}

TEST_F(DiagnosisListTest, AReadOnlyUserPicksButChangesNothing) {
    diagnosis("otitis", "H60");
    s.ReadOnlyUser = true;
    TfCisDG list(s);
    list.PickMode = true;
    list.FormShow();
    EXPECT_FALSE(list.newButton()->isEnabled());
    // The handlers are called past the disabled button, so each of them has to refuse by itself.
    // No answer is queued for a dialog or a question.
    list.NBtnClick();
    list.OBtnClick();
    list.ZBtnClick();
    EXPECT_TRUE(ui().unexpected.isEmpty());
    EXPECT_EQ(value("SELECT nazev FROM cis_dg").toString(), "otitis");
}

TEST_F(DiagnosisListTest, ThePickerGivesTheNameOrNothingWhenClosed) {
    diagnosis("otitis externa", "H60");
    diagnosis("ekzém", "L30");
    AnswerNextModal(ui(), [](FormDriver& d) {
        // The caller's text is the current row.
        EXPECT_EQ(d.child<QTableView>("DBGrid1")->currentIndex().row(), 1);
        d.click("VybratBtn");
    });
    const auto picked = c.windows.open(clinical::DiagnosisPick, c, {.current = "otitis externa"});
    ASSERT_TRUE(picked);
    EXPECT_EQ(picked->name, "otitis externa");
    AnswerNextModal(ui(), [](FormDriver& d) { d.press("DBGrid1", Qt::Key_Escape); });
    // Escape gives no result even though a current text was passed in; the caller can tell this
    // from picking the same diagnosis again.
    EXPECT_FALSE(c.windows.open(clinical::DiagnosisPick, c, {.current = "ekzém"}));
}

TEST_F(DiagnosisListTest, TheMenuItemOpensTheMaintainedList) {
    CommandRegistry registry;
    registry.addRegistered();
    ASSERT_TRUE(registry.hasCommand("CiselnikDiagnoz"));
    AnswerNextModal(ui(), [](FormDriver& d) {
        EXPECT_EQ(d.form().windowTitle(), "Seznam diagnóz");
        // isVisibleTo asks whether the button would show together with its form. isVisible would
        // also be false if the form itself were not on screen and would prove nothing.
        EXPECT_FALSE(d.child<QPushButton>("VybratBtn")->isVisibleTo(&d.form()));
        d.click("ZpetBtn");
    });
    EXPECT_TRUE(registry.run("CiselnikDiagnoz", c));
    EXPECT_TRUE(ui().unexpected.isEmpty());
}

}  // namespace
}  // namespace karmo
