/*
 * Checks the notes code: the store functions that add, rename, save and delete named texts, the
 * list form built on them, and the picking of a text for another editor. Notes belong to a group,
 * and names need to be unique just within it, which is why tests fill more than one group. Rows
 * are prepared with plain SQL, then the function or form under test runs, and the result is read
 * back from the database or the widgets. A form takes its group from NoteGroup, which has to be
 * set before FormShow() loads the list. Questions, inputs and modal dialogs are prepared before
 * the click that needs them.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QClipboard>
#include <QFile>
#include <QKeyEvent>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTableView>

#include "core/base/paths.h"
#include "core/notes/notes_form.h"
#include "core/notes/notes_store.h"
#include "core/plugin/commands.h"
#include "testing/form_driver.h"
#include "testing/recording_main_window.h"
#include "testing/test_database.h"

namespace karmo {
namespace {

using testing::AnswerNextModal;
using testing::FormDriver;
using testing::TestDatabase;

// Holds the test database and helpers that write and read notes past the form, so a test can
// compare what is shown with what is stored.
class NotesTest : public ::testing::Test {
  protected:
    TestDatabase t;
    Session& s = t.session();

    // Inserts directly, without the name check and the messages of AddNote. A failed insert is
    // recorded as a test failure and gives 0.
    int addNote(const QString& group, const QString& name, const QString& text = {}) {
        const auto id = t.db().insertReturningId(
            Sql("INSERT INTO notes (typ, nazev, text) VALUES (:t, :n, :x) RETURNING id")
                .bind("t", group)
                .bind("n", name)
                .bind("x", text));
        EXPECT_TRUE(id.has_value());
        return id ? static_cast<int>(*id) : 0;
    }
    // Names in the order of ReadNotes, so a comparison covers the sorting too. A failed read gives
    // an empty list.
    QStringList noteNames(const QString& group) {
        QStringList names;
        for (const Note& note : ReadNotes(t.db(), group).value_or(QList<Note>()))
            names << note.name;
        return names;
    }
    // A missing row or a failed read gives a marker text, so that it cannot be taken for a note
    // whose text is empty.
    QString storedText(int id) {
        const auto row = t.db().selectFirst(Sql("SELECT text FROM notes WHERE id = :id").bind("id", id));
        return row && *row ? (*row)->value(0).toString() : QStringLiteral("<none>");
    }
};

// Delivers a key press straight to the widget, whether or not it has the focus. The typed letter
// goes in text, separately from the key code. sendEvent() returns after the event is handled, so
// the event may live on the stack.
void pressOn(QWidget* target, int key, const QString& text = {}) {
    QKeyEvent event(QEvent::KeyPress, key, Qt::NoModifier, text);
    QApplication::sendEvent(target, &event);
}

TEST_F(NotesTest, NewNamesAreUniqueExactlyWithinTheGroup) {
    addNote("A", "Kastrace");
    addNote("P", "Objednat krmivo");
    struct Case {
        const char* group;
        const char* name;
        bool added;
    } cases[] = {
        {"A", "Kastrace", false},        // the same letters and case
        {"A", "kastrace", true},         // another case is another name
        {"A", "Objednat krmivo", true},  // a name of the other group
        {"", "Kastrace", true},          // the empty group is a group of its own
        {"", "Kastrace", false},
    };
    // The table is not cleared between cases, so they build on each other: the last one is refused
    // because the one before it added the same name to the empty group.
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.group) + "/" + c.name);
        t.ui().messages.clear();
        // Read again for each case, because the list handed to AddNote has to contain what the
        // earlier cases added.
        const auto notes = ReadNotes(t.db(), c.group);
        ASSERT_TRUE(notes);
        const auto id = AddNote(s, *notes, c.group, c.name);
        EXPECT_EQ(id.has_value(), c.added);
        if (c.added) {
            EXPECT_TRUE(t.ui().messages.isEmpty());
            EXPECT_EQ(storedText(*id), "");
        } else {
            EXPECT_EQ(
                t.ui().messageTexts(),
                QStringList{QString("Poznámka/text %1 už existuje.\r\nZadejte jiný název!").arg(c.name)});
        }
    }
    QStringList templates = noteNames("A");
    // QStringList sorts by character code, capitals before small letters, which fixes the order as
    // "Kastrace", "Objednat krmivo", "kastrace".
    templates.sort();  // the two spellings sort as equals
    EXPECT_EQ(templates, (QStringList{"Kastrace", "Objednat krmivo", "kastrace"}));
    EXPECT_EQ(noteNames(""), QStringList{"Kastrace"});
    EXPECT_EQ(CountNotes(t.db(), "A"), 3);

    // A name longer than its column fails as a statement (reported); nothing is added.
    t.ui().messages.clear();
    // The name is new in the group, so no duplicate stands in the way, and the failure comes from
    // its 31 characters.
    EXPECT_FALSE(AddNote(s, *ReadNotes(t.db(), "P"), "P", QString(31, 'x')));
    EXPECT_EQ(t.ui().messages.size(), 1);
    EXPECT_EQ(noteNames("P"), QStringList{"Objednat krmivo"});
}

TEST_F(NotesTest, RenameRefusesAnotherNotesNameAndKeepsTheText) {
    const int kastrace = addNote("A", "Kastrace", "text \"s uvozovkami\"\r\nřádek 2");
    addNote("A", "Očkování");
    struct Case {
        const char* name;
        bool done;
        const char* namesAfter;
    } cases[] = {
        {"Očkování", false, "Kastrace|Očkování"},
        {"Kastrace", true, "Kastrace|Očkování"},  // its own name: nothing to do
        {"očkování", true, "očkování|Očkování"},
        {"Kastrace psa", true, "Kastrace psa|Očkování"},
    };
    // The cases run in turn on the same note, so each starts from the name the one before it left.
    // Changing it to "očkování" is allowed next to "Očkování", because names are compared with
    // case.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        t.ui().messages.clear();
        EXPECT_EQ(RenameNote(s, *ReadNotes(t.db(), "A"), kastrace, c.name), c.done);
        EXPECT_EQ(noteNames("A").join('|'), c.namesAfter);
        if (!c.done) {
            EXPECT_EQ(t.ui().messageTexts(),
                      QStringList{QString("Název %1 už existuje.\r\nZadejte jiný název!").arg(c.name)});
        }
    }
    // Neither the refused nor the successful renames touched the text; its double quotes and CRLF
    // are as they were inserted.
    EXPECT_EQ(storedText(kastrace), "text \"s uvozovkami\"\r\nřádek 2");
    // Single quotes and a line end have to come back unchanged, which they would not if the text
    // were pasted into the statement unescaped.
    EXPECT_TRUE(SaveNoteText(t.db(), kastrace, "nový 'text'\n"));
    EXPECT_EQ(storedText(kastrace), "nový 'text'\n");
    EXPECT_TRUE(DeleteNote(t.db(), kastrace));
    EXPECT_EQ(noteNames("A"), QStringList{"Očkování"});
}

TEST_F(NotesTest, ListCreatesEditsAndDeletesNotes) {
    const int a = addNote("A", "Anamnéza", "bez potíží");
    addNote("A", "Bolest", "bolestivost");
    addNote("P", "Jiná skupina");
    TfNotes form(s);
    // Limits the list to two of the three notes; the one in group "P" must not show up in the
    // count.
    form.NoteGroup = "A";
    form.FormShow();
    FormDriver d(form);
    // The button that picks a note is hidden here, because the form was opened as a plain list.
    EXPECT_TRUE(d.child<QPushButton>("OKbtn")->isHidden());
    EXPECT_EQ(form.statusText(), " Počet záznamů: 2");
    auto* memo = d.child<QPlainTextEdit>("pozn");
    EXPECT_EQ(memo->toPlainText(), "bez potíží");

    // A new note, its name trimmed on the left, becomes the current one with an empty text.
    t.ui().inputs = {QString("  Cévní přístup")};
    d.click("Nbtn");
    ASSERT_TRUE(form.currentNote());
    EXPECT_EQ(form.currentNote()->name, "Cévní přístup");
    EXPECT_EQ(memo->toPlainText(), "");
    EXPECT_EQ(form.statusText(), " Počet záznamů: 3");

    // The text typed is saved when the selection moves on.
    memo->setFocus();
    testing::TypeKeys(*memo, "kanyla 22G");
    // Kept before the selection moves, since currentNote() is another note afterwards.
    const int cevni = form.currentNote()->id;
    // The old note's text has to be written before the new one's is loaded into the same memo; in
    // the other order "kanyla 22G" would be lost.
    form.locateId(a);
    EXPECT_EQ(storedText(cevni), "kanyla 22G");
    EXPECT_EQ(memo->toPlainText(), "bez potíží");

    // Rename through "O"; an existing name is refused and nothing changes.
    t.ui().inputs = {QString("Bolest")};
    d.click("OBtn");
    EXPECT_EQ(t.ui().lastMessage(), "Název Bolest už existuje.\r\nZadejte jiný název!");
    t.ui().inputs = {QString("Anamnéza kočky")};
    d.click("OBtn");
    // The renamed note stays current by its id, whatever place its new name has in the list.
    EXPECT_EQ(form.currentNote()->id, a);
    EXPECT_EQ(noteNames("A"), (QStringList{"Anamnéza kočky", "Bolest", "Cévní přístup"}));

    // Deleting the last note selects the new last one; "No" keeps the note.
    form.locateId(cevni);
    // Used up in order: the first click on Zbtn gets No and leaves three notes, the second gets
    // Yes and deletes "Cévní přístup".
    t.ui().answers = {Answer::No, Answer::Yes};
    d.click("Zbtn");
    EXPECT_EQ(noteNames("A").size(), 3);
    d.click("Zbtn");
    EXPECT_EQ(form.currentNote()->name, "Bolest");
    EXPECT_EQ(memo->toPlainText(), "bolestivost");
    EXPECT_EQ(t.ui().questions.last(), "Chcete opravdu smazat záznam?");
    EXPECT_TRUE(t.ui().unexpected.isEmpty()) << t.ui().unexpected.join('\n').toStdString();
}

TEST_F(NotesTest, DeletingTheOnlyNoteLeavesTheTextEmpty) {
    addNote("", "Jediná", "obsah");
    TfNotes form(s);
    form.FormShow();  // the empty group
    FormDriver d(form);
    EXPECT_EQ(d.child<QPlainTextEdit>("pozn")->toPlainText(), "obsah");
    t.ui().answers = {Answer::Yes};
    d.click("Zbtn");
    // With no row left there is no current note, and the memo has to be emptied too, or the
    // deleted note's text would stay on screen.
    EXPECT_FALSE(form.currentNote());
    EXPECT_EQ(d.child<QPlainTextEdit>("pozn")->toPlainText(), "");
    EXPECT_EQ(form.statusText(), " Počet záznamů: 0");
}

TEST_F(NotesTest, TypedLettersLocateANameIgnoringCase) {
    for (const char* name : {"Alergie", "abdomen", "ABSCES", "Břicho"})
        addNote("A", name);
    TfNotes form(s);
    form.NoteGroup = "A";
    form.FormShow();
    FormDriver d(form);
    auto* grid = d.child<QTableView>("DBGrid1");
    auto* locate = d.child<QLabel>("LocateT");
    // Ordered by name ignoring case: abdomen, ABSCES, Alergie, Břicho.
    pressOn(grid, Qt::Key_A, "a");
    pressOn(grid, Qt::Key_B, "b");
    EXPECT_EQ(form.currentNote()->name, "abdomen");
    pressOn(grid, Qt::Key_S, "s");
    EXPECT_EQ(form.currentNote()->name, "ABSCES");
    EXPECT_EQ(locate->text(), "abs");
    // Two steps back shorten "abs" to "a", so the next letter makes "al" and finds "Alergie".
    pressOn(grid, Qt::Key_Backspace);
    pressOn(grid, Qt::Key_Backspace);
    pressOn(grid, Qt::Key_L, "l");
    EXPECT_EQ(form.currentNote()->name, "Alergie");
    pressOn(grid, Qt::Key_X, "x");  // no name starts with "alx": the selection stays
    EXPECT_EQ(form.currentNote()->name, "Alergie");
    // The search text keeps the letter that found nothing, so it can differ from the selected
    // name.
    EXPECT_EQ(form.locateText(), "alx");
    // Moving to a name that does not start with the search text clears it.
    form.locateId(ReadNotes(t.db(), "A")->last().id);
    EXPECT_EQ(form.locateText(), "");
    EXPECT_EQ(locate->text(), "");
}

TEST_F(NotesTest, PickedTextGoesInAtTheCallersCaret) {
    addNote("A", "Šablona", "vyšetření bez nálezu");
    QPlainTextEdit editor;
    editor.setPlainText("Stav: DOPLNIT.");
    QTextCursor cursor = editor.textCursor();
    cursor.setPosition(6);
    // "Stav: " takes positions 0 to 5 and "DOPLNIT" 6 to 12, so the anchor is at 6 and the caret
    // at 13.
    cursor.setPosition(13, QTextCursor::KeepAnchor);  // "DOPLNIT" selected
    editor.setTextCursor(cursor);

    // PickNote blocks until its dialog closes, so the handler that picks has to be registered
    // first.
    AnswerNextModal(t.ui(), [](FormDriver& d) {
        EXPECT_FALSE(d.child<QPushButton>("OKbtn")->isHidden());
        d.press("DBGrid1", Qt::Key_Return);  // Enter picks
        EXPECT_TRUE(d.closed());
    });
    const auto picked = PickNote(s, nullptr, "A");
    ASSERT_EQ(picked, QString("vyšetření bez nálezu"));
    InsertAtCaret(&editor, *picked);
    // The selected word is not replaced: the text goes in at position 6, where the selection
    // starts, and "DOPLNIT" stays behind it.
    EXPECT_EQ(editor.toPlainText(), "Stav: vyšetření bez nálezuDOPLNIT.");

    // Closed without a pick, nothing comes back, not even the text picked before.
    AnswerNextModal(t.ui(), [](FormDriver& d) { d.click("BitBtn1"); });
    EXPECT_FALSE(PickNote(s, nullptr, "A"));

    // A double click picks too; the text goes in at the caret.
    editor.moveCursor(QTextCursor::End);
    AnswerNextModal(t.ui(), [](FormDriver& d) {
        auto* grid = d.child<QTableView>("DBGrid1");
        // The signal is emitted directly with the current row. The handler does nothing more, so
        // the double click alone has to close the dialog for PickNote to return.
        emit grid->doubleClicked(grid->currentIndex());
    });
    const auto again = PickNote(s, nullptr, "A");
    ASSERT_TRUE(again);
    InsertAtCaret(&editor, *again);
    EXPECT_EQ(editor.toPlainText(), "Stav: vyšetření bez nálezuDOPLNIT.vyšetření bez nálezu");
}

TEST_F(NotesTest, PrintWritesTheNameThenTheTextAndCopyGoesToTheClipboard) {
    addNote("P", "Nákup", "krmivo\nvakcíny");
    TfNotes form(s);
    form.NoteGroup = "P";
    form.FormShow();
    FormDriver d(form);
    d.click("TiskBtn");
    const QString path = t.paths().tempFolder() + "RtfTemp.rtf";
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    // The name, an empty line, then the text, with each line end of the note turned from LF to
    // CRLF. The clipboard copy below keeps the LF and leaves out the name.
    EXPECT_EQ(QString::fromUtf8(file.readAll()), "Nákup\r\n\r\nkrmivo\r\nvakcíny");
    EXPECT_EQ(t.ui().openedFiles, QStringList{path});

    bool shown = false;
    // The confirmation is checked inside the handler, while the dialog exists. The flag stays
    // false if no dialog appears, so a missing confirmation fails the test.
    AnswerNextModal(t.ui(), [&](FormDriver& message) {
        shown = message.form().windowTitle() == "Zpráva" &&
                message.child<QLabel>("Label1")->text() == "Text poznámky byl zkopírován do schránky.";
    });
    d.click("ClipBrdBtn");
    EXPECT_TRUE(shown);
    EXPECT_EQ(QGuiApplication::clipboard()->text(), "krmivo\nvakcíny");
}

// The menu item opens the text templates, not for picking.
TEST_F(NotesTest, MenuItemOpensTheTextTemplates) {
    addNote("A", "Šablona");
    addNote("P", "Poznámka");
    CommandRegistry registry;
    registry.addRegistered();
    ASSERT_TRUE(registry.hasCommand("SablonyTextu"));
    QStringList shownNames;
    // Starts as true, so that the check at the end fails if the handler never runs.
    bool pickShown = true;
    AnswerNextModal(t.ui(), [&](FormDriver& d) {
        EXPECT_EQ(d.form().windowTitle(), "Seznam poznámek");
        // The cast is unchecked and relies on the command opening a TfNotes. The names are copied
        // out here, because the form belongs to the command and is not to be used after run()
        // returns.
        auto& form = static_cast<TfNotes&>(d.form());
        for (const Note& note : form.notes())
            shownNames << note.name;
        pickShown = !d.child<QPushButton>("OKbtn")->isHidden();
        // Closes the list; run() would otherwise keep waiting.
        d.press(Qt::Key_Escape);
    });
    testing::RecordingMainWindow services;
    CommandContext context{s, nullptr, services};
    EXPECT_TRUE(registry.run("SablonyTextu", context));
    // The note from group "P" is missing, which shows that the command set the group to "A" before
    // the list was loaded.
    EXPECT_EQ(shownNames, QStringList{"Šablona"});
    EXPECT_FALSE(pickShown);
}

}  // namespace
}  // namespace karmo
