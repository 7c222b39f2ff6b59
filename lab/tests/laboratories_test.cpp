/*
 * Checks the maintenance of laboratories: the list window with its editor, the search by typed
 * letters, the rules that stop a delete or a change, and the choice box through which request
 * forms pick a laboratory. The tests call the list's button handlers directly and queue beforehand
 * what the user will do in the editor or answer to a question. Since other workstations share the
 * data, some steps change the tables through a second connection after the list was read; the list
 * must then go by the database and not by the rows it shows.
 */
#include <gtest/gtest.h>

#include <QComboBox>
#include <QDialog>
#include <QLineEdit>
#include <QPushButton>

#include "core/base/session.h"
#include "core/db/database_setup.h"
#include "core/plugin/commands.h"
#include "lab/laboratories.h"
#include "lab/laboratories_list.h"
#include "lab/tests/lab_support.h"
#include "testing/form_driver.h"
#include "testing/practice_fixture.h"

namespace karmo {
namespace {

using namespace testing;

class LaboratoriesTest : public ::testing::Test, protected PracticeFixture {
  protected:
    // The names as displayed, from column 0 and in the order of rows, so comparing them checks
    // sorting and refreshing together.
    static QStringList labNames(TfLaby& list) {
        QStringList shown;
        for (int row = 0; row < list.count(); ++row)
            shown.append(list.cellText(row, 0));
        return shown;
    }
    // The name in the selected record, or an empty string when no row is selected.
    static QString current(TfLaby& list) {
        const auto record = list.currentRecord();
        return record ? record->value("nazev").toString() : QString();
    }
    // One key press per character, as the search grows letter by letter. Qt's codes for letter
    // keys are those of the capitals, hence toUpper for the code, while the text keeps the case
    // typed.
    static void typeInto(TfLaby& list, const QString& text) {
        for (const QChar ch : text)
            PressKey(*list.grid(), ch.toUpper().unicode(), Qt::NoModifier, QString(ch));
    }
    // Counts in the database, so a row that vanished only from the list would not pass as deleted.
    int labCount() { return value("SELECT COUNT(*) FROM laby").toInt(); }
};

TEST_F(LaboratoriesTest, NewEditAndDeleteThroughTheListAndItsEditor) {
    AddLaboratory(s, "Vetlab Brno");
    AddLaboratory(s, "SVÚ Jihlava", 12, "Rantířovská 93", "586 05 Jihlava");
    TfLaby list(s);
    list.FormShow();
    EXPECT_EQ(list.objectName(), "fLaby");
    EXPECT_EQ(labNames(list), (QStringList{"SVÚ Jihlava", "Vetlab Brno"}));
    // Column 4 shows cSVU padded to four digits, 12 as 0012; the stored value stays a plain
    // number.
    EXPECT_EQ(list.cellText(0, 4), "0012");
    EXPECT_EQ(list.cellText(1, 4), "0000");

    // New: the name is required; Enter saves; a double quote is a character like any other.
    AnswerNextModal(ui(), [](FormDriver& d) {
        EXPECT_EQ(d.child<QLineEdit>("Edit5")->text(), "0");
        // Enter in any field tries to save. The name is still empty here, so the editor stays open
        // and the message checked below appears.
        d.press("Edit2", Qt::Key_Return);
        EXPECT_FALSE(d.closed());
        d.type("Edit1", "Lab \"Alfa\"");
        d.type("Edit2", "Dlouhá \"5\"");
        d.type("Edit5", "77");
        d.press("Edit5", Qt::Key_Return);
        EXPECT_TRUE(d.closed());
    });
    list.NBtnClick();
    EXPECT_EQ(ui().messageTexts(), QStringList{"Zadejte název laboratoře!"});
    // After an insert the list selects the new row, wherever sorting has put it.
    EXPECT_EQ(current(list), "Lab \"Alfa\"");
    EXPECT_EQ(list.currentRecord()->value("adr1").toString(), "Dlouhá \"5\"");
    EXPECT_EQ(list.currentRecord()->value("cSVU").toInt(), 77);

    // Edit by Enter in the list: the editor shows the number with four digits.
    list.setCurrentRow(1);
    AnswerNextModal(ui(), [](FormDriver& d) {
        EXPECT_EQ(d.form().objectName(), "fLab");
        EXPECT_EQ(d.child<QLineEdit>("Edit1")->text(), "SVÚ Jihlava");
        EXPECT_EQ(d.child<QLineEdit>("Edit5")->text(), "0012");
        d.type("Edit4", "Česká republika");
        d.click("OkBtn");
    });
    PressKey(*list.grid(), Qt::Key_Return);
    EXPECT_EQ(current(list), "SVÚ Jihlava");
    EXPECT_EQ(list.currentRecord()->value("adr3").toString(), "Česká republika");
    // Storno keeps the row as it was.
    AnswerNextModal(ui(), [](FormDriver& d) {
        d.type("Edit1", "Jiný název");
        d.click("StornoBtn");
    });
    list.OBtnClick();
    EXPECT_EQ(current(list), "SVÚ Jihlava");

    // Delete asks; the list goes on at the row that followed, after the last one at the first.
    ui().answers = {Answer::Yes};
    // Deletes the middle row of three, so the selection goes to Vetlab Brno. The second delete
    // removes that last row and the selection returns to the first.
    list.ZBtnClick();
    EXPECT_EQ(ui().questions.last(), "Chcete záznam opravdu smazat záznam?");
    EXPECT_EQ(labNames(list), (QStringList{"Lab \"Alfa\"", "Vetlab Brno"}));
    EXPECT_EQ(current(list), "Vetlab Brno");
    ui().answers = {Answer::Yes};
    list.ZBtnClick();
    EXPECT_EQ(labNames(list), QStringList{"Lab \"Alfa\""});
    EXPECT_EQ(current(list), "Lab \"Alfa\"");
    ui().answers = {Answer::No};
    list.ZBtnClick();
    EXPECT_EQ(labCount(), 1);
    EXPECT_TRUE(ui().unexpected.isEmpty()) << ui().unexpected.join("; ").toStdString();
}

// The typed letters collect into one search text that matches the start of a name regardless of
// case. The text outlives a move to another row as long as that row's name still begins with it.
TEST_F(LaboratoriesTest, TypedLettersFindTheFirstNameInAnyCase) {
    for (const char* name : {"Alfa", "Abeceda", "abc lab", "Beta"})
        AddLaboratory(s, name);
    TfLaby list(s);
    list.FormShow();
    // In the order of names: "abc lab", "Abeceda", "Alfa", "Beta".
    typeInto(list, "al");
    EXPECT_EQ(current(list), "Alfa");
    // Two Backspaces take back both letters of "al"; otherwise the next "a" would extend the old
    // text instead of starting a new one.
    PressKey(*list.grid(), Qt::Key_Backspace);
    PressKey(*list.grid(), Qt::Key_Backspace);
    typeInto(list, "a");
    typeInto(list, "b");
    EXPECT_EQ(list.locateText(), "ab");
    EXPECT_EQ(current(list), "abc lab");
    list.setCurrentRow(1);  // "Abeceda" still begins with it
    EXPECT_EQ(list.locateText(), "ab");
    // Beta does not begin with "ab", so the search text is dropped.
    list.setCurrentRow(3);
    EXPECT_EQ(list.locateText(), "");
}

// A laboratory may be deleted only while no row of zadanky has its id in lab_id. The requests here
// have typ 0 and 3, and both block the delete, so the kind plays no part.
TEST_F(LaboratoriesTest, ALaboratoryThatARequestNamesStays) {
    const int named = AddLaboratory(s, "Alfa");
    const int free = AddLaboratory(s, "Beta");
    AddLabRequest(s, 20250001, 0, named);
    TfLaby list(s);
    list.FormShow();
    ui().answers = {Answer::Yes};
    list.ZBtnClick();
    EXPECT_EQ(ui().lastMessage(), "Záznam nelze smazat. Odkazují se na něj žádanky.");
    EXPECT_EQ(labCount(), 2);

    // Another workstation saves a request to "Beta" after the list was read: the delete, which
    // decides in its own statement, still refuses.
    Database other;
    ASSERT_TRUE(other.open(t.paths().dataFolder(), DatabaseLogin{}));
    ASSERT_TRUE(other.execute(
        Sql("INSERT INTO zadanky (cislo, lab_id, typ) VALUES (20250002, :lab, 3)").bind("lab", free)));
    list.setCurrentRow(1);
    ui().messages.clear();
    ui().answers = {Answer::Yes};
    list.ZBtnClick();
    EXPECT_EQ(ui().messageTexts(), QStringList{"Záznam nelze smazat. Odkazují se na něj žádanky."});
    EXPECT_EQ(labCount(), 2);

    // A laboratory another workstation deleted meanwhile is simply gone.
    const int gone = AddLaboratory(s, "Gama");
    // Gama was added behind the list's back, so the list is read again before the row can be
    // selected. The delete from the other connection comes after that, which leaves the list
    // showing a row that no longer exists.
    list.openList();
    list.locateId(gone);
    ASSERT_TRUE(other.execute(Sql("DELETE FROM laby WHERE id = :id").bind("id", gone)));
    ui().messages.clear();
    ui().answers = {Answer::Yes};
    list.ZBtnClick();
    EXPECT_TRUE(ui().messages.isEmpty());
    EXPECT_EQ(labNames(list), (QStringList{"Alfa", "Beta"}));
}

// New, edit and delete all ask for the right stored in bit 0, and the editor asks again when it
// saves.
TEST_F(LaboratoriesTest, ChangesNeedTheCodeListRight) {
    const int lab = AddLaboratory(s, "Alfa");
    s.CurrentUser.Rights = kAllUserRights & ~1;
    TfLaby list(s);
    list.FormShow();
    const QString refused = "Nemáte oprávnění pro tuto operaci!";
    list.NBtnClick();
    list.OBtnClick();
    // This answer would let the delete through if the question came first. It must still be
    // waiting at the end, as the right is checked before anything is asked.
    ui().answers = {Answer::Yes};
    list.ZBtnClick();
    EXPECT_EQ(ui().messageTexts(), (QStringList{refused, refused, refused}));
    EXPECT_TRUE(ui().questions.isEmpty());
    EXPECT_EQ(ui().answers.size(), 1u);

    // An editor opened before the right was taken away does not save either.
    s.CurrentUser.Rights = kAllUserRights;
    AnswerNextModal(ui(), [&](FormDriver& d) {
        // In binary -1 has every bit set, so testing bit 0 alone would grant the right. The
        // read-only account has to be recognised by its value.
        s.CurrentUser.Rights = -1;  // the read-only account
        d.type("Edit1", "Změněno");
        d.click("OkBtn");
        EXPECT_FALSE(d.closed());
    });
    list.OBtnClick();
    EXPECT_EQ(ui().lastMessage(), refused);
    EXPECT_EQ(value("SELECT nazev FROM laby WHERE id = :id", lab).toString(), "Alfa");
}

// The choice box shows names but yields ids, so a request keeps its laboratory however the list is
// sorted. The placeholder appears only for a caller that asks for it and only while there are no
// laboratories.
TEST_F(LaboratoriesTest, TheRequestFormsChoiceBindsIdsAndKeepsItsPositionAfterMaintenance) {
    // Without laboratories the request forms offer the placeholder bound to 0.
    const QList<LabChoice> none = ReadLabChoices(s, true);
    ASSERT_EQ(none.size(), 1);
    EXPECT_EQ(none[0].id, 0);
    EXPECT_EQ(none[0].name, "Neni nadefinovaná žádná laboratoř!");
    EXPECT_TRUE(ReadLabChoices(s, false).isEmpty());

    const int beta = AddLaboratory(s, "Beta");
    const int delta = AddLaboratory(s, "Delta");
    QComboBox choice;
    FillLabChoice(&choice, ReadLabChoices(s, true));
    EXPECT_EQ(ChosenLabId(&choice), beta);
    choice.setCurrentIndex(1);
    EXPECT_EQ(ChosenLabId(&choice), delta);

    // "•••": a laboratory added before the choice shifts it, as the position is what is kept.
    AnswerNextModal(ui(), [&](FormDriver& d) {
        EXPECT_EQ(d.form().objectName(), "fLaby");
        AnswerNextModal(ui(), [](FormDriver& editor) {
            editor.type("Edit1", "Alfa");
            editor.click("OkBtn");
        });
        static_cast<TfLaby&>(d.form()).NBtnClick();
    });
    EXPECT_TRUE(MaintainLabChoice(s, nullptr, &choice, true));
    EXPECT_EQ(choice.count(), 3);
    // Delta was chosen at index 1. With Alfa added the entries are Alfa, Beta, Delta, and index 1
    // is now Beta, so the id that would be stored changes too.
    EXPECT_EQ(choice.currentText(), "Beta");
    EXPECT_EQ(ChosenLabId(&choice), beta);

    // Without the code-list right the button does nothing.
    s.CurrentUser.Rights = kAllUserRights & ~1;
    EXPECT_FALSE(MaintainLabChoice(s, nullptr, &choice, true));
    EXPECT_TRUE(ui().unexpected.isEmpty()) << ui().unexpected.join("; ").toStdString();
}

// Runs the command by its name, as the menu does, on a registry filled only with what the program
// registers itself.
TEST_F(LaboratoriesTest, TheMenuItemOpensTheListForMaintenance) {
    AddLaboratory(s, "Alfa");
    CommandRegistry registry;
    registry.addRegistered();
    QString opened;
    // -1 tells a window that is no ListWindow from a list that opened empty, which would give 0.
    int rows = -1;
    ui().modalRuns.push_back([&](QDialog& dialog) {
        opened = dialog.objectName();
        if (auto* list = qobject_cast<ListWindow*>(&dialog))
            rows = list->count();
        dialog.reject();
        return dialog.result();
    });
    EXPECT_TRUE(registry.run("CiselnikLaboratori", c));
    EXPECT_EQ(opened, "fLaby");
    EXPECT_EQ(rows, 1);
}

}  // namespace
}  // namespace karmo
