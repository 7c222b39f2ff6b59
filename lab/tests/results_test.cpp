/*
 * Drives laboratory results end to end against a test database: first the functions that save,
 * read and check a result, then the result form, and last the windows that open it. Each test gets
 * its own fixture with a patient, a case and a visit, and a temporary folder for files. Form tests
 * set fields through a FormDriver, click, and then compare both the messages collected by ui() and
 * the stored vysledky row. Modal windows run inside the click that opens them, so the script
 * answering one must be registered before that click.
 */
#include <gtest/gtest.h>

#include <QComboBox>
#include <QDir>
#include <QGroupBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTableView>
#include <QTemporaryDir>

#include "casecard/windows.h"
#include "core/help/help_window.h"
#include "core/plugin/commands.h"
#include "core/settings/ini_file.h"
#include "lab/dasta.h"
#include "lab/result_dialog.h"
#include "lab/results.h"
#include "lab/windows.h"
#include "testing/form_driver.h"
#include "testing/practice_fixture.h"
#include "testing/test_files.h"

namespace karmo {
namespace {

using namespace testing;

const QString kResultGone = "Záznam již v databázi neexistuje.";

// The state that the tests share: a session s on a patient, case and visit, plus two files on
// disk, one viewable and one that must be refused. Rows are read back with plain SQL rather than
// through ReadResult, so a mistake made alike in saving and reading cannot hide itself.
class ResultsTest : public ::testing::Test, protected PracticeFixture {
  protected:
    // The visit is set to 10.03.2026 08:15, which differs from the 15.03.2026 10:30 that a form
    // proposes by itself. A test can therefore tell from the date alone which of the two sources
    // was used.
    ResultsTest() : PracticeFixture({.visitAt = QDateTime(QDate(2026, 3, 10), QTime(8, 15))}) {
        registry.addRegistered();
        main.registry.addRegistered();
        // The quotes in the file name make each check that stores or compares this path a check of
        // quoting as well.
        pdf = files.filePath("nález \"A\".pdf");
        WriteAll(pdf, "%PDF-1.4");
        WriteAll(files.filePath("spustit.sh"), "#!/bin/sh");
    }
    void addTemplate(const QString& typ, const QString& text) {
        ASSERT_TRUE(db().execute(
            Sql("INSERT INTO typ_vysledku (typ, sablona) VALUES (:t, :s)").bind("t", typ).bind("s", text)));
    }
    // Gives an empty Row when the id is not found, so first() is never called on an empty list and
    // the value checks in the test report the failure.
    Row result(int id) {
        const Rows found = rows("SELECT * FROM vysledky WHERE id = :id", id);
        return found.isEmpty() ? Row() : found.first();
    }
    // A dialog on a new result (id 0) or on the row, shown as its caller shows it.
    std::unique_ptr<TfVysledek> dialog(int id, const QDateTime& at = {}) {
        // The three fields are set before FormShow, which decides from them whether to propose
        // values or load a row. An id of 0 means a new result, and a default, invalid date means
        // that the caller proposes none.
        auto form = std::make_unique<TfVysledek>(s);
        form->IsNew = id == 0;
        form->RecordId = id;
        form->ProposedAt = at;
        // This has to be EXPECT: the ASSERT macros return without a value and do not compile in a
        // function that returns the form.
        EXPECT_TRUE(form->FormShow());
        return form;
    }

    CommandRegistry registry;
    // Created anew for each test and deleted with its contents afterwards, so a test may rename or
    // add files without affecting the next one.
    QTemporaryDir files;
    QString pdf;
};

TEST_F(ResultsTest, InsertAndUpdateCarryEveryColumnAndEveryCharacter) {
    // Id 0 asks SaveResult for an insert. The text mixes a bare \n with quotes and a plus sign, so
    // line breaks and quoting are both put to the test.
    const ResultValues fresh{
        0, QDateTime(QDate(2026, 3, 10), QTime(8, 15)), false, "Moč \"ranní\"", "pH=6\n\"bílkovina\" +", ""};
    const ResultSaveResult inserted = SaveResult(s, fresh);
    ASSERT_EQ(inserted.outcome, ResultSave::Saved);
    Row r = result(inserted.id);
    // A result that was not written from a request has 0 here, while case, visit and patient come
    // from the session, since ResultValues was given none of them.
    EXPECT_EQ(r.value("zadanka").toInt(), 0);
    EXPECT_EQ(r.value("pripad").toInt(), caseId);
    EXPECT_EQ(r.value("navsteva").toInt(), visit);
    EXPECT_EQ(r.value("pacient").toInt(), patient);
    EXPECT_EQ(r.value("datum").toDateTime(), fresh.at);
    EXPECT_EQ(r.value("typ").toString(), "");
    EXPECT_EQ(r.value("nazev").toString(), "Moč \"ranní\"");
    // The text goes in with \n and is stored with \r\n; the quotes and the plus sign stay as they
    // were.
    EXPECT_EQ(r.value("text").toString(), "pH=6\r\n\"bílkovina\" +");
    EXPECT_EQ(r.value("soubor").toString(), "");

    // The id of the inserted row turns the same call into an update. The flag true stands for a
    // result kept in a file and is stored as "E" in typ; false is stored as an empty string.
    const ResultValues edited{
        inserted.id, QDateTime(QDate(2026, 3, 11), QTime(9, 5)), true, "Sken \"B\"", "viz \"soubor\"\n", pdf};
    EXPECT_EQ(SaveResult(s, edited).outcome, ResultSave::Saved);
    r = result(inserted.id);
    EXPECT_EQ(r.value("datum").toDateTime(), edited.at);
    EXPECT_EQ(r.value("typ").toString(), "E");
    EXPECT_EQ(r.value("nazev").toString(), "Sken \"B\"");
    EXPECT_EQ(r.value("text").toString(), "viz \"soubor\"\r\n");
    EXPECT_EQ(r.value("soubor").toString(), pdf);
    // The row holds \r\n, yet the values read equal edited, which has a bare \n: reading undoes
    // the conversion made by saving. Otherwise each load and save could change the text.
    EXPECT_EQ(ReadResult(s, inserted.id)->value(), edited);

    // With the row deleted, saving under its id must report Missing and not quietly insert the
    // result again.
    ASSERT_TRUE(db().execute(Sql("DELETE FROM vysledky WHERE id = :id").bind("id", inserted.id)));
    EXPECT_EQ(SaveResult(s, edited).outcome, ResultSave::Missing);
    // An absent row is not a failed read: the outer level of the returned value is still filled,
    // and just the inner one is empty.
    EXPECT_FALSE(ReadResult(s, inserted.id)->has_value());
}

TEST_F(ResultsTest, FileChecksAcceptOnlyExistingDocumentsAndPictures) {
    // An empty path gives None and not Missing, which lets a result without a file be told from
    // one whose file was lost. A folder does exist, yet it is refused by type, as a script is.
    struct Case {
        QString path;
        ResultFileCheck check;
    } cases[] = {
        {"", ResultFileCheck::None},
        {pdf, ResultFileCheck::Viewable},
        {files.filePath("chybí.pdf"), ResultFileCheck::Missing},
        {files.filePath("spustit.sh"), ResultFileCheck::RefusedType},
        {files.path(), ResultFileCheck::RefusedType},
    };
    for (const Case& c : cases)
        EXPECT_EQ(CheckResultFile(c.path), c.check) << c.path.toStdString();
    // The extension is compared without regard to case, so .JPG passes like .jpg.
    const QString upper = files.filePath("SNIMEK.JPG");
    WriteAll(upper, "jpg");
    EXPECT_EQ(CheckResultFile(upper), ResultFileCheck::Viewable);
    // The link is named .pdf but leads to the script. The type is judged by the target, so
    // renaming through a link does not get a program past the check.
    const QString link = files.filePath("odkaz.pdf");
    ASSERT_TRUE(QFile::link(files.filePath("spustit.sh"), link));
    EXPECT_EQ(CheckResultFile(link), ResultFileCheck::RefusedType);
}

TEST_F(ResultsTest, ANewResultTakesTheProposedDateAndATemplateReplacesTheText) {
    // The template is stored with \r\n, while QPlainTextEdit gives its text with \n. The same two
    // lines therefore appear below in both spellings, depending on whether the memo or the
    // database is read.
    addTemplate("Biochemie", "ALT=\r\nAST=");
    addTemplate("Moč", "pH=");
    auto form = dialog(0, QDateTime(QDate(2026, 3, 10), QTime(8, 15)));
    FormDriver d(*form);
    auto* memo = d.child<QPlainTextEdit>("Sablona");
    auto* types = d.child<QComboBox>("cmbTyp");
    EXPECT_EQ(form->windowTitle(), "Laboratorní vyšetření");
    EXPECT_EQ(d.child<QLineEdit>("Datum")->text(), "10.03.2026");
    EXPECT_EQ(d.child<QLineEdit>("cas")->text(), "08:15");
    ASSERT_EQ(types->count(), 2);
    EXPECT_EQ(types->currentText(), "Biochemie");
    EXPECT_EQ(d.child<QLineEdit>("popis")->text(), "Biochemie");
    // The first type is only proposed: its template is not copied until a type is chosen.
    EXPECT_EQ(memo->toPlainText(), "");
    // A new result starts as kept in the database, so the two file buttons are off while the
    // transfer and the import are on.
    EXPECT_FALSE(d.child<QPushButton>("OpenBtn")->isEnabled());
    EXPECT_FALSE(d.child<QPushButton>("NahledBtn")->isEnabled());
    EXPECT_TRUE(d.child<QPushButton>("PrenosBtn")->isEnabled());
    EXPECT_TRUE(d.child<QPushButton>("BitBtn1")->isEnabled());

    // Text typed by the user is replaced, not extended, once a type is chosen, and the name
    // follows the type too.
    memo->setPlainText("napsáno");
    types->setCurrentIndex(1);
    EXPECT_EQ(memo->toPlainText(), "pH=");
    EXPECT_EQ(d.child<QLineEdit>("popis")->text(), "Moč");
    // Going back to the first type now copies its template, though the same type was merely
    // proposed when the form opened.
    types->setCurrentIndex(0);
    EXPECT_EQ(memo->toPlainText(), "ALT=\nAST=");

    // The name is required; an unreadable date or time is refused.
    d.type("popis", "");
    d.click("OkBtn");
    EXPECT_EQ(ui().lastMessage(), "Zadejte popis vyšetření!");
    d.type("popis", "Jaterní \"testy\"");
    // Both parts are out of range, hour 25 and minute 99. The name is valid by now, so the message
    // can come from the time alone.
    d.child<QLineEdit>("cas")->setText("25:99");
    d.click("OkBtn");
    EXPECT_EQ(ui().lastMessage(), "Nesprávný formát casu (hh:mm) popř.(hh:mm:ss)");
    d.child<QLineEdit>("cas")->setText("09:40");
    EXPECT_FALSE(d.closed());
    d.click("OkBtn");
    ASSERT_TRUE(d.closed());
    ASSERT_TRUE(form->SavedId);
    const Row r = result(*form->SavedId);
    // The proposed day stays and the time typed in replaces the proposed 08:15.
    EXPECT_EQ(r.value("datum").toDateTime(), QDateTime(QDate(2026, 3, 10), QTime(9, 40)));
    EXPECT_EQ(r.value("nazev").toString(), "Jaterní \"testy\"");
    EXPECT_EQ(r.value("text").toString(), "ALT=\r\nAST=");
    // The column typ tells where the result is kept, not which template was chosen, so it is empty
    // here even though "Biochemie" was picked.
    EXPECT_EQ(r.value("typ").toString(), "");
    // One message for the empty name and one for the time; the save that succeeded adds none.
    EXPECT_EQ(ui().messages.size(), 2);
}

TEST_F(ResultsTest, PagesDicomFilesAndProgramsAreNeitherPickedNorOpened) {
    const QString refused = "Soubor tohoto typu nelze otevřít.";
    auto form = dialog(0);
    FormDriver d(*form);
    d.child<QRadioButton>("RadioSoubor")->setChecked(true);
    for (const QString& path : WriteUnopenableResultFiles(files.filePath("cizi"))) {
        // Cleared before each attempt because the comparison below expects the list to hold
        // exactly one message.
        ui().messages.clear();
        ui().fileNames = {path};
        d.click("OpenBtn");
        EXPECT_EQ(ui().messageTexts(), QStringList{refused}) << path.toStdString();
        EXPECT_EQ(d.child<QLineEdit>("soubor")->text(), "");
        // Typed in, or kept from before: the preview refuses it the same way.
        ui().messages.clear();
        // Setting the text directly goes around the file picker, so the preview has to make its
        // own check of the type.
        d.child<QLineEdit>("soubor")->setText(path);
        d.click("NahledBtn");
        EXPECT_EQ(ui().messageTexts(), QStringList{refused}) << path.toStdString();
        // Emptied again so that in the next pass an empty field proves that the picker's file was
        // not taken over.
        d.child<QLineEdit>("soubor")->setText("");
    }
    EXPECT_TRUE(ui().openedFiles.isEmpty());
}

TEST_F(ResultsTest, AResultKeptInAFileFollowsTheFileRules) {
    IniFile ini(t.paths().iniFile());
    ASSERT_TRUE(ini.writeString("settings", "vysledky", files.path() + "/"));
    // No date is proposed here, so the form takes 15.03.2026 by itself; the edit further down
    // finds that date in the stored row.
    auto form = dialog(0);
    FormDriver d(*form);
    d.type("popis", "RTG nález");
    d.child<QPlainTextEdit>("Sablona")->setPlainText("viz soubor");

    // "ze souboru" opens the file buttons and closes the transfer and the import.
    d.child<QRadioButton>("RadioSoubor")->setChecked(true);
    EXPECT_TRUE(d.child<QPushButton>("OpenBtn")->isEnabled());
    EXPECT_TRUE(d.child<QPushButton>("NahledBtn")->isEnabled());
    EXPECT_FALSE(d.child<QPushButton>("PrenosBtn")->isEnabled());
    EXPECT_FALSE(d.child<QGroupBox>("Analyzatory")->isEnabled());
    EXPECT_FALSE(d.child<QPushButton>("BitBtn1")->isEnabled());

    // A program is not taken; a document is, and its folder is remembered.
    ui().fileNames = {files.filePath("spustit.sh"), pdf};
    d.click("OpenBtn");
    EXPECT_EQ(ui().lastMessage(), "Soubor tohoto typu nelze otevřít.");
    EXPECT_EQ(d.child<QLineEdit>("soubor")->text(), "");
    d.click("OpenBtn");
    EXPECT_EQ(d.child<QLineEdit>("soubor")->text(), QDir::toNativeSeparators(pdf));
    EXPECT_EQ(IniFile(t.paths().iniFile()).readString("settings", "vysledky"),
              QDir::toNativeSeparators(files.path() + "/"));
    d.click("NahledBtn");
    // The list holds this one path, so the script refused earlier was not opened either.
    EXPECT_EQ(ui().openedFiles, QStringList{QDir::toNativeSeparators(pdf)});

    // A file moved after it was picked blocks the save until another is picked.
    const QString moved = files.filePath("jinam.pdf");
    // The file is moved while the form still shows its old path. Preview and save both look at the
    // disk again, so a check made when the file was picked is not enough.
    ASSERT_TRUE(QFile::rename(pdf, moved));
    d.click("NahledBtn");
    EXPECT_EQ(ui().lastMessage(), "Soubor nenalezen.");
    d.click("OkBtn");
    EXPECT_EQ(ui().lastMessage(),
              "Soubor výsledku na zadané cestě nenalezen!\r\nNajděte ho nebo vyberte jiný.");
    EXPECT_FALSE(d.closed());
    ui().fileNames = {moved};
    d.click("OpenBtn");
    d.click("OkBtn");
    ASSERT_TRUE(d.closed());
    Row r = result(*form->SavedId);
    EXPECT_EQ(r.value("typ").toString(), "E");
    EXPECT_EQ(r.value("soubor").toString(), QDir::toNativeSeparators(moved));
    // The memo text is stored together with the path; choosing a file does not discard it.
    EXPECT_EQ(r.value("text").toString(), "viz soubor");

    // Edited: the file buttons follow the stored location; "v databázi" empties the path and the
    // memo text is saved either way.
    auto edit = dialog(*form->SavedId);
    FormDriver e(*edit);
    EXPECT_TRUE(e.child<QRadioButton>("RadioSoubor")->isChecked());
    EXPECT_TRUE(e.child<QPushButton>("OpenBtn")->isEnabled());
    EXPECT_EQ(e.child<QLineEdit>("Datum")->text(), "15.03.2026");
    // The path is emptied as soon as the button is switched, before anything is saved, so OkBtn
    // then stores both typ and soubor as empty.
    e.child<QRadioButton>("RadioDatabaze")->setChecked(true);
    EXPECT_EQ(e.child<QLineEdit>("soubor")->text(), "");
    EXPECT_FALSE(e.child<QPushButton>("OpenBtn")->isEnabled());
    e.click("OkBtn");
    ASSERT_TRUE(e.closed());
    r = result(*form->SavedId);
    EXPECT_EQ(r.value("typ").toString(), "");
    EXPECT_EQ(r.value("soubor").toString(), "");

    // "ze souboru" with no file picked saves the location with an empty path.
    auto empty = dialog(0);
    FormDriver f(*empty);
    f.type("popis", "Bez souboru");
    f.child<QRadioButton>("RadioSoubor")->setChecked(true);
    f.click("OkBtn");
    ASSERT_TRUE(f.closed());
    EXPECT_EQ(result(*empty->SavedId).value("typ").toString(), "E");
    EXPECT_TRUE(ui().unexpected.isEmpty()) << ui().unexpected.join("; ").toStdString();
}

TEST_F(ResultsTest, EditingAResultDeletedMeanwhileSaysSoAndStaysOpen) {
    const int id =
        SaveResult(s, {0, QDateTime(QDate(2026, 3, 10), QTime(8, 15)), false, "Moč", "pH=6", ""}).id;
    auto form = dialog(id);
    FormDriver d(*form);
    EXPECT_EQ(d.child<QPlainTextEdit>("Sablona")->toPlainText(), "pH=6");
    // The row disappears behind the open form, so the save finds nothing to update. SavedId stays
    // empty, by which a caller can tell that nothing was stored.
    ASSERT_TRUE(db().execute(Sql("DELETE FROM vysledky WHERE id = :id").bind("id", id)));
    d.click("OkBtn");
    EXPECT_EQ(ui().lastMessage(), kResultGone);
    EXPECT_FALSE(d.closed());
    EXPECT_FALSE(form->SavedId);

    // Opened on a row already gone, the form says so and is not shown.
    TfVysledek gone(s);
    gone.IsNew = false;
    gone.RecordId = id;
    EXPECT_FALSE(gone.FormShow());
    // One message comes from the refused save and one from FormShow. The extra parentheses keep
    // the comma inside the braces from splitting the macro's arguments.
    EXPECT_EQ(ui().messageTexts(), (QStringList{kResultGone, kResultGone}));
}

TEST_F(ResultsTest, AnImportedDastaResultReplacesOnlyTheText) {
    DastaResults stored(s);
    ASSERT_TRUE(
        stored.replace({{1, "Rex", "Novák", "1.1.2020", "M", "10.03.2026", "ALT=1,2 (0-1) µkat/l +\r\n"},
                        {2, "Bety", "Dvořák", "", "F", "", "Glu: neg\r\n"}}));
    auto form = dialog(0, QDateTime(QDate(2026, 3, 10), QTime(8, 15)));
    FormDriver d(*form);
    d.type("popis", "Laboratoř");
    d.child<QPlainTextEdit>("Sablona")->setPlainText("přepíše se");
    // Registered before the click on BitBtn1, since the list runs modally inside that click and
    // the lines after it run only once the list is closed.
    AnswerNextModal(ui(), [](FormDriver& list) {
        EXPECT_EQ(list.form().windowTitle(), "Seznam importovaných výsledků");
        auto* grid = list.child<QTableView>("DBGrid1");
        ASSERT_EQ(grid->model()->rowCount(), 2);
        EXPECT_EQ(grid->model()->index(0, 0).data().toString(), "Rex");
        // The text shown belongs to the first row before any selection is made, and it follows the
        // selection to the second row below.
        EXPECT_EQ(list.child<QPlainTextEdit>("vysledek")->toPlainText(), "ALT=1,2 (0-1) µkat/l +\n");
        list.selectRow("DBGrid1", 1);
        EXPECT_EQ(list.child<QPlainTextEdit>("vysledek")->toPlainText(), "Glu: neg\n");
        // Enter takes the selected row and closes the list; Escape, used later, closes it without
        // taking one.
        list.press("DBGrid1", Qt::Key_Return);
        EXPECT_TRUE(list.closed());
    });
    d.click("BitBtn1");
    EXPECT_EQ(d.child<QPlainTextEdit>("Sablona")->toPlainText(), "Glu: neg\n");
    EXPECT_EQ(d.child<QLineEdit>("popis")->text(), "Laboratoř");
    EXPECT_EQ(d.child<QLineEdit>("Datum")->text(), "10.03.2026");
    EXPECT_EQ(d.child<QLineEdit>("cas")->text(), "08:15");

    // Closed without a pick, nothing changes.
    AnswerNextModal(ui(), [](FormDriver& list) { list.press(Qt::Key_Escape); });
    d.click("BitBtn1");
    EXPECT_EQ(d.child<QPlainTextEdit>("Sablona")->toPlainText(), "Glu: neg\n");
    d.click("OkBtn");
    ASSERT_TRUE(d.closed());
    // The imported text reaches the memo with \n and the row again with \r\n, as a typed text
    // does.
    EXPECT_EQ(result(*form->SavedId).value("text").toString(), "Glu: neg\r\n");
}

TEST_F(ResultsTest, TheCaseCardAndTheRequestOpenTheResultAndF1ShowsItsPage) {
    // Set inside the card's script. Without it the test would pass with all the checks in the
    // script skipped if the card never opened.
    bool shown = false;
    AnswerNextModal(ui(), [&](FormDriver& card) {
        shown = true;
        auto* grid = card.child<QTableView>("VysledkyGrid");
        ASSERT_TRUE(card.child<QPushButton>("NvysledekBtn")->isEnabled());
        // Nested scripts follow nested windows: each is registered inside its parent's script,
        // just before the click that opens its window.
        AnswerNextModal(ui(), [](FormDriver& d) {
            EXPECT_EQ(d.form().objectName(), "fVysledek");
            // Opened from the card, a new result takes 15.03.2026 10:30 and not the visit's time.
            // Opened from a request, as below, it takes the visit's 10.03.2026 08:15.
            EXPECT_EQ(d.child<QLineEdit>("Datum")->text(), "15.03.2026");
            EXPECT_EQ(d.child<QLineEdit>("cas")->text(), "10:30");
            d.type("popis", "Moč \"ranní\"");
            d.child<QPlainTextEdit>("Sablona")->setPlainText("pH 6\nbílkovina +");
            // F1 must leave the result form open; which page it showed is checked at the end,
            // after all these windows have closed.
            d.press("Sablona", Qt::Key_F1);
            EXPECT_FALSE(d.closed());
            d.click("OkBtn");
        });
        card.click("NvysledekBtn");
        // The card's grid has the new row as soon as the result form closes, without the card
        // being reopened.
        ASSERT_EQ(grid->model()->rowCount(), 1);
        EXPECT_EQ(grid->model()->index(0, 1).data().toString(), "Moč \"ranní\"");
        ASSERT_TRUE(card.child<QPushButton>("OvysledekBtn")->isEnabled());
        AnswerNextModal(ui(), [](FormDriver& d) {
            EXPECT_EQ(d.child<QLineEdit>("popis")->text(), "Moč \"ranní\"");
            EXPECT_EQ(d.child<QPlainTextEdit>("Sablona")->toPlainText(), "pH 6\nbílkovina +");
            d.type("popis", "Moč ranní");
            d.click("OkBtn");
        });
        card.click("OvysledekBtn");
        EXPECT_EQ(grid->model()->index(0, 1).data().toString(), "Moč ranní");

        // A free-text request's "Šablona výsledku" writes a result of the visit, dated by it; the
        // card's list shows it though the request was not saved.
        AnswerNextModal(ui(), [this](FormDriver& request) {
            AnswerNextModal(ui(), [](FormDriver& d) {
                EXPECT_EQ(d.child<QLineEdit>("Datum")->text(), "10.03.2026");
                EXPECT_EQ(d.child<QLineEdit>("cas")->text(), "08:15");
                d.type("popis", "Krev");
                d.click("OkBtn");
            });
            request.click("VysledekBtn");
            // Leaving by Escape drops the request but not the result written from it, hence no
            // rows in zadanky and two in vysledky at the end.
            request.press(Qt::Key_Escape);
        });
        card.click("N_zadanka");
        EXPECT_EQ(grid->model()->rowCount(), 2);
        card.press(Qt::Key_Escape);
    });
    // Returns only after the script has closed the card, so the database checks below see the
    // final state.
    c.windows.open(casecard::CaseCard, c);
    ASSERT_TRUE(shown);
    EXPECT_TRUE(ui().unexpected.isEmpty()) << ui().unexpected.join("; ").toStdString();
    EXPECT_TRUE(ui().messages.isEmpty()) << ui().messageTexts().join("; ").toStdString();
    EXPECT_EQ(value("SELECT COUNT(*) FROM zadanky").toInt(), 0);
    EXPECT_EQ(value("SELECT COUNT(*) FROM vysledky WHERE navsteva = :id", visit).toInt(), 2);
    EXPECT_EQ(value("SELECT datum FROM vysledky WHERE nazev = 'Krev'").toDateTime(),
              QDateTime(QDate(2026, 3, 10), QTime(8, 15)));
    ASSERT_NE(HelpWindow::find(), nullptr);
    EXPECT_TRUE(HelpWindow::find()->currentPage().toString().endsWith("pages/result.html"));
}

}  // namespace
}  // namespace karmo
