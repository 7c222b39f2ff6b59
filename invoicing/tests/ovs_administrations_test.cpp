/*
 * Drives the list of administrations, its editor and its picker against a test database, through
 * the same clicks and keys a user would use. A test first inserts rows into ovs, then either
 * builds the list and calls FormShow or opens it through a window registry. Modal windows are
 * scripted before the click or call that opens them, because that call does not return until the
 * window is done. What the user would have seen is read back from t.ui(), which keeps messages and
 * questions, while the list itself gives its rows, order and current record.
 */
#include <gtest/gtest.h>

#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include "core/base/session.h"
#include "core/db/database.h"
#include "core/db/database_setup.h"
#include "core/plugin/commands.h"
#include "invoicing/administrations_list.h"
#include "invoicing/windows.h"
#include "testing/form_driver.h"
#include "testing/recording_main_window.h"
#include "testing/row_builders.h"
#include "testing/test_database.h"

namespace karmo {
namespace {

using testing::AnswerNextModal;
using testing::FormDriver;
using testing::PressKey;

// GoogleTest builds a new fixture for each test, so t and the session in it are new too. The
// helpers take the list by reference, since a test may hold its own or receive one inside a modal
// run.
class AdministrationsTest : public ::testing::Test {
  protected:
    // Starts with full rights so that refusals come from the data; the maintenance test lowers the
    // rights itself.
    void SetUp() override {
        s().CurrentUser.UserId = testing::AdministratorId(s());
        s().CurrentUser.Rights = kAllUserRights;
    }
    Session& s() { return t.session(); }

    // Returns the new row's id, or 0 when the insert fails. The fourth line is stored as empty
    // text, which is why a pick later gives "" as its last line.
    int administration(const QString& a1, const QString& a2 = {}, const QString& a3 = {}) {
        return int(t.db()
                       .insertReturningId(
                           Sql("INSERT INTO ovs (a1, a2, a3, a4) VALUES (:a1, :a2, :a3, '') RETURNING id")
                               .bind("a1", a1)
                               .bind("a2", a2)
                               .bind("a3", a3))
                       .value_or(0));
    }
    // Reads the first column in the order shown, so one comparison checks the contents and the
    // sorting.
    QStringList names(TfOVSky& list) {
        QStringList shown;
        for (int row = 0; row < list.count(); ++row)
            shown.append(list.cellText(row, 0));
        return shown;
    }
    // Gives an empty string when the list stands on no record, so a comparison fails instead of
    // dereferencing nothing.
    QString current(TfOVSky& list) {
        const auto record = list.currentRecord();
        return record ? record->value("a1").toString() : QString();
    }
    // Sends one key press per character. Qt's letter key codes equal the upper-case letters, so
    // "b" goes as the code of B with the text "b"; the text keeps the case that was typed.
    void type(TfOVSky& list, const QString& text) {
        for (const QChar ch : text)
            PressKey(*list.grid(), ch.toUpper().unicode(), Qt::NoModifier, QString(ch));
    }
    // Emits the header's signal directly, so the test depends on neither the mouse position nor
    // the column widths.
    void clickTitle(TfOVSky& list, int column) {
        emit list.grid()->horizontalHeader()->sectionClicked(column);
    }

    // Owns the session that s() refers to, and as a fixture member outlives the lists made inside
    // a test body.
    testing::TestDatabase t;
};

TEST_F(AdministrationsTest, NewEditAndDeleteKeepTheListOnTheirRow) {
    administration("KVS Praha");
    administration("KVS Brno");
    administration("KVS Ostrava");
    TfOVSky list(s());
    list.FormShow();
    // Inserted as Praha, Brno, Ostrava, so this order can come only from sorting by name.
    EXPECT_EQ(names(list), (QStringList{"KVS Brno", "KVS Ostrava", "KVS Praha"}));
    EXPECT_EQ(list.statusText(), " Počet záznamů: 3");

    // New: a first line of blanks only is refused; leading blanks go, the other lines may be empty.
    AnswerNextModal(t.ui(), [](FormDriver& d) {
        d.type("Edit1", "   ");
        d.click("OkBtn");
        EXPECT_FALSE(d.closed());
        d.type("Edit1", "  KVS Olomouc");
        d.type("Edit3", "779 00 Olomouc");
        // Return in a later line confirms the editor just as OK does.
        d.press("Edit3", Qt::Key_Return);
        EXPECT_TRUE(d.closed());
    });
    list.newButton()->click();
    // The whole list of messages is compared: the refused blank line gave one, the accepted entry
    // none.
    EXPECT_EQ(t.ui().messageTexts(), QStringList{"Zadejte alespoň 1. řádek adresy!"});
    // The new row sorts to second place, between Brno and Ostrava, and the list must stand there
    // and not on its former row.
    EXPECT_EQ(current(list), "KVS Olomouc");
    EXPECT_EQ(list.currentRecord()->value("a3").toString(), "779 00 Olomouc");
    EXPECT_EQ(list.count(), 4);

    // Edit: the editor shows the row's lines and saves over it.
    list.setCurrentRow(0);
    // Row 0 is KVS Brno, the text the editor has to start with.
    AnswerNextModal(t.ui(), [](FormDriver& d) {
        EXPECT_EQ(d.child<QLineEdit>("Edit1")->text(), "KVS Brno");
        d.type("Edit1", "KVS Zlín");
        d.type("Edit2", "Havlíčkovo nábřeží 600");
        d.click("OkBtn");
    });
    list.editButton()->click();
    // The renamed row moves from the first place to the last, and the list follows the record, not
    // the row number.
    EXPECT_EQ(names(list), (QStringList{"KVS Olomouc", "KVS Ostrava", "KVS Praha", "KVS Zlín"}));
    EXPECT_EQ(current(list), "KVS Zlín");
    EXPECT_EQ(list.currentRecord()->value("a2").toString(), "Havlíčkovo nábřeží 600");

    // Delete asks, then stands on the row that followed; after the last row, on the first.
    list.setCurrentRow(1);
    // Row 1 is KVS Ostrava; once it is gone, KVS Praha takes its place. The answer must be set
    // before the click, which asks at once.
    t.ui().answers = {Answer::Yes};
    list.deleteButton()->click();
    EXPECT_EQ(t.ui().questions.last(), "Chcete záznam opravdu smazat?");
    EXPECT_EQ(current(list), "KVS Praha");
    // Row 2 is now KVS Zlín, the last of three, so there is no following row to stand on.
    list.setCurrentRow(2);
    t.ui().answers = {Answer::Yes};
    list.deleteButton()->click();
    EXPECT_EQ(names(list), (QStringList{"KVS Olomouc", "KVS Praha"}));
    EXPECT_EQ(current(list), "KVS Olomouc");
    // No keeps the row.
    t.ui().answers = {Answer::No};
    list.deleteButton()->click();
    EXPECT_EQ(list.count(), 2);
    EXPECT_TRUE(t.ui().unexpected.isEmpty()) << t.ui().unexpected.join("; ").toStdString();
}

// Two rows share "Brno" in the third line, so the name has to decide between them, and just one of
// their names begins with "Br". That tells a search of the sort column from a search of the names.
TEST_F(AdministrationsTest, ATitleSortsByItsColumnThenTheFirstAndTypedLettersSearchIt) {
    administration("KVS Brno", "Palackého 1", "Brno");
    administration("Brněnská správa", "Cejl 2", "Brno");
    administration("ALFA správa", "Pražská 3", "Adamov");
    TfOVSky list(s());
    list.FormShow();
    EXPECT_EQ(list.trida()->text(), "název");

    // Column 2 shows a3. Adamov comes first, then the two Brno rows by name, Brněnská before KVS.
    clickTitle(list, 2);
    EXPECT_EQ(list.orderBy(), "a3,a1");
    EXPECT_EQ(list.trida()->text(), "adresa 3.ř");
    EXPECT_EQ(names(list), (QStringList{"ALFA správa", "Brněnská správa", "KVS Brno"}));

    // Typed letters search the sort column, in any case; a row they do not fit clears them.
    type(list, "br");
    EXPECT_EQ(list.locateText(), "br");
    EXPECT_EQ(current(list), "Brněnská správa");
    list.setCurrentRow(2);
    EXPECT_EQ(current(list), "KVS Brno");
    EXPECT_EQ(list.locateText(), "br");  // still begins with "Br" in the sort column
    // Row 0 has Adamov in the sort column, which does not begin with "br", so the typed text is
    // dropped.
    list.setCurrentRow(0);
    EXPECT_EQ(list.locateText(), "");

    clickTitle(list, 0);
    // Sorted by the name itself, no second key is added.
    EXPECT_EQ(list.orderBy(), "a1");
    type(list, "KV");
    EXPECT_EQ(current(list), "KVS Brno");
    // Each Backspace takes one letter: "KV", then "K", then nothing.
    PressKey(*list.grid(), Qt::Key_Backspace);
    PressKey(*list.grid(), Qt::Key_Backspace);
    EXPECT_EQ(list.locateText(), "");
}

// Covers the list opened for a pick, first empty and then with rows, and the same list shown for
// maintenance, where picking is not offered.
TEST_F(AdministrationsTest, APickGivesTheAdministrationWithItsLinesAsDocumentsPrintThem) {
    testing::RecordingMainWindow main;
    main.registry.addRegistered();
    CommandContext context{s(), nullptr, main};
    ASSERT_TRUE(main.registry.has(invoicing::AdministrationList));

    // An empty list offers "Vybrat", disabled.
    t.ui().modalRuns.push_back([](QDialog& d) {
        auto* pick = d.findChild<QPushButton*>("VybratBtn");
        EXPECT_TRUE(pick->isVisibleTo(&d));
        EXPECT_FALSE(pick->isEnabled());
        // Clicking a disabled button does nothing in Qt, so the dialog is not accepted and the
        // open below gives no pick.
        pick->click();
        return d.result();
    });
    EXPECT_FALSE(main.registry.open(invoicing::AdministrationList, context));

    // 46 letters and 9 more characters make 55. The first 50 end in "55 " with its blank, so the
    // expected line is cut and then trimmed to 49 characters.
    const QString longName = QString(46, u'S') + QStringLiteral(" 55 znaků");
    ASSERT_EQ(longName.size(), 55);
    administration("KVS Brno");
    const int id = administration(longName, "Cejl 2", "602 00 Brno");
    t.ui().modalRuns.push_back([&](QDialog& d) {
        auto& list = static_cast<TfOVSky&>(d);
        EXPECT_TRUE(list.pickButton()->isEnabled());
        // KVS Brno sorts first, so the letters are needed to reach the long name; Return then
        // picks the current row.
        type(list, "sss");
        PressKey(*list.grid(), Qt::Key_Return);
        return d.result();
    });
    const auto pick = main.registry.open(invoicing::AdministrationList, context);
    ASSERT_TRUE(pick);
    EXPECT_EQ(pick->id, id);
    EXPECT_EQ(pick->lines, (QStringList{longName.left(50).trimmed(), "Cejl 2", "602 00 Brno", ""}));

    // From the menu there is nothing to pick: a double click edits.
    TfOVSky list(s());
    list.FormShow();
    EXPECT_FALSE(list.pickButton()->isVisibleTo(&list));
    // The script only checks which form opened; it changes nothing in it.
    AnswerNextModal(t.ui(), [](FormDriver& d) { EXPECT_EQ(d.form().objectName(), "TfOVSka"); });
    list.DBGrid1DblClick();
    EXPECT_FALSE(list.pick());
}

// A payer is a pair of columns: platce holds an administration's id, but it counts as one only
// when platistat is '1'. One document is set up each way.
TEST_F(AdministrationsTest, AnAdministrationThatADocumentNamesAsPayerIsNotDeleted) {
    const int named = administration("KVS Brno");
    const int other = administration("KVS Praha");
    const int document = testing::AddDocument(s());
    ASSERT_TRUE(t.db().execute(Sql("UPDATE uhrady SET platistat = '1', platce = :p WHERE id = :id")
                                   .bind("p", named)
                                   .bind("id", document)));
    // A document the breeder pays names no administration, whatever its payer column holds.
    const int breederPaid = testing::AddDocument(s());
    ASSERT_TRUE(t.db().execute(Sql("UPDATE uhrady SET platistat = '0', platce = :p WHERE id = :id")
                                   .bind("p", other)
                                   .bind("id", breederPaid)));
    TfOVSky list(s());
    list.FormShow();
    ASSERT_EQ(current(list), "KVS Brno");
    // The refusal comes before the question, so no answer is scripted and the questions must stay
    // empty.
    list.deleteButton()->click();
    EXPECT_EQ(t.ui().messageTexts(),
              QStringList{"Veterinární správa je uvedena na vystavených dokladech a nelze ji smazat."});
    EXPECT_TRUE(t.ui().questions.isEmpty());
    EXPECT_EQ(list.count(), 2);

    // Row 1 is KVS Praha. Its id stands in a payer column too, but with platistat '0', so the
    // deletion goes through.
    list.setCurrentRow(1);
    t.ui().answers = {Answer::Yes};
    list.deleteButton()->click();
    EXPECT_EQ(names(list), QStringList{"KVS Brno"});
}

// The right is checked by the menu command, not by the list, so the same user may be refused
// maintenance and still pick.
TEST_F(AdministrationsTest, MaintenanceNeedsACodeListRightAndPickingNone) {
    administration("KVS Brno");
    CommandRegistry registry;
    registry.addRegistered();
    testing::RecordingMainWindow main;
    main.registry.addRegistered();
    CommandContext context{s(), nullptr, main};
    ASSERT_TRUE(registry.hasCommand("miOVSky"));

    // Clears just these two bits and keeps the other rights, which shows that no other right
    // stands in for them.
    s().CurrentUser.Rights = kAllUserRights & ~(1 | 8);
    // run gives true even when the user is refused, so the message is what tells the two outcomes
    // apart.
    EXPECT_TRUE(registry.run("miOVSky", context));
    EXPECT_EQ(t.ui().messageTexts(), QStringList{"Nemáte oprávnění pro tuto operaci!"});
    EXPECT_TRUE(t.ui().unexpected.isEmpty());  // nothing was shown
    t.ui().modalRuns.push_back([](QDialog& d) {
        d.findChild<QPushButton*>("VybratBtn")->click();
        return d.result();
    });
    EXPECT_TRUE(main.registry.open(invoicing::AdministrationList, context));

    // Either right is enough alone; the trace names the failing one.
    for (const int right : {1, 8}) {
        SCOPED_TRACE(right);
        s().CurrentUser.Rights = right;
        // The refusal from above is still recorded and would fail the check at the end of this
        // loop.
        t.ui().messages.clear();
        bool shown = false;
        t.ui().modalRuns.push_back([&](QDialog& d) {
            shown = d.objectName() == "fOVSky";
            return d.result();
        });
        EXPECT_TRUE(registry.run("miOVSky", context));
        EXPECT_TRUE(shown);
        EXPECT_TRUE(t.ui().messages.isEmpty());
    }
}

}  // namespace
}  // namespace karmo
