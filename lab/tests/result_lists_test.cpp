/*
 * Drives the list of laboratory results, its printed report and the list of in-house requests
 * against a practice database filled by each test. Rows are inserted first, then the window is
 * constructed and FormShow loads it; clicks, typed keys and year changes follow, and the checks
 * read cells, database values or the captured report. Dialog and preview answers have to be queued
 * before the action that asks for them. The request tests inherit the helpers of the result tests,
 * so both groups share the fixture's owner, patient, case and visit.
 */
#include <gtest/gtest.h>

#include <QAction>
#include <QComboBox>
#include <QFileInfo>
#include <QLabel>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTableView>
#include <QTemporaryDir>

#include "core/report/preview_form.h"
#include "lab/inhouse_orders.h"
#include "lab/inhouse_orders_list.h"
#include "lab/result_report.h"
#include "lab/results_list.h"
#include "lab/results_list_window.h"
#include "lab/tests/inhouse_lab_support.h"
#include "lab/tests/lab_support.h"
#include "testing/form_driver.h"
#include "testing/practice_fixture.h"
#include "testing/test_files.h"

namespace karmo {
namespace {

using namespace testing;

// The default of 10:00 shows up in expected cells, such as "01.02.2026 10:00".
QDateTime resultAt(int y, int m, int d, int h = 10, int min = 0, int sec = 0) {
    return QDateTime(QDate(y, m, d), QTime(h, min, sec));
}

// The position is that of the column as currently shown, and a click on a column title moves that
// column to position 0. The same number can therefore mean different fields before and after a
// sort.
QStringList listTexts(ListWindow& list, int position) {
    QStringList texts;
    for (int r = 0; r < list.count(); ++r)
        texts << list.cellText(r, position);
    return texts;
}

// Adds short inserts for results and a second owner's visit on top of the practice fixture. The
// helpers return database ids, which the tests use to check rows directly.
class ResultListsTest : public ::testing::Test, protected PracticeFixture {
  protected:
    // A zero onVisit means the fixture's own visit. The stored text is derived from the name, so a
    // result named "první" holds "text první", which later checks rely on.
    int result(const QDateTime& when, const QString& name, int onVisit = 0, const QString& kind = {},
               const QString& file = {}) {
        return AddResult(s, {.visit = onVisit ? onVisit : visit,
                             .at = when,
                             .name = name,
                             .text = "text " + name,
                             .kind = kind,
                             .file = file});
    }
    // A visit of another owner's cat.
    int otherVisit() {
        // The title and the empty postcode differ from the fixture's owner; the title reappears at
        // the end of the owner cell as "Adámková Eva Ing.".
        const int o =
            AddOwner(s, {.surname = "Adámková", .firstName = "Eva", .title = "Ing.", .postCode = ""});
        const int p = AddPatient(s, {.owner = o, .name = "Micka", .species = "kočka", .breed = "perská"});
        return AddVisit(s, {.caseId = AddCase(s, {.patient = p, .ident = "K-7"})});
    }
    // Answers the next preview with the document it shows.
    void answerPreview(ReportDocument& seen) { AnswerPreview(ui(), seen); }
    static QString text(const ReportDocument& doc, const QString& name) { return ElementText(doc, name); }
};

TEST_F(ResultListsTest, TheYearAndEveryYearAreListedToTheirBoundsAndCountedWithOrphans) {
    // The five dates sit on the edges: the last second of 2025, the first of 2026, the last minute
    // of 2026, and one date on either side of the span from 2000 to 2100.
    result(resultAt(2025, 12, 31, 23, 59, 59), "silvestr");
    result(resultAt(2026, 1, 1, 0, 0, 0), "nový rok");
    result(resultAt(2026, 12, 31, 23, 59, 0), "konec roku");
    result(resultAt(1999, 12, 31), "před rokem 2000");
    result(resultAt(2101, 1, 1, 0, 0, 0), "po roce 2100");
    // A result whose patient is gone is counted but not listed.
    const int gone = AddPatient(s, {.owner = owner, .name = "Ztracený"});
    const int goneVisit = AddVisit(s, {.caseId = AddCase(s, {.patient = gone})});
    result(resultAt(2026, 5, 1), "bez pacienta", goneVisit);
    // Removed by direct SQL after the result exists, which leaves the result pointing at a visit
    // whose patient row is gone.
    ASSERT_TRUE(db().execute(Sql("DELETE FROM pacient WHERE id = :id").bind("id", gone)));

    TfVysledky list(c);
    list.FormShow();
    FormDriver d(list);
    auto* years = d.child<QComboBox>("RokBox");
    EXPECT_EQ(years->itemText(0), "2000");
    EXPECT_EQ(years->itemText(years->count() - 1), "vše");
    // The test has chosen no year yet, so this is the one the window opens with.
    EXPECT_EQ(years->currentText(), "2026");
    EXPECT_EQ(listTexts(list, 1), (QStringList{"nový rok", "konec roku"}));
    EXPECT_EQ(list.cellText(1, 0), "31.12.2026 23:59");
    // The count is wider than the list: two listed rows of 2026 plus the orphan give 3. Over all
    // years it is three listed rows plus the orphan, 4, because the results of 1999 and 2101 fall
    // outside "vše" as well.
    list.countPeriod();
    EXPECT_EQ(list.countText(), " Počet záznamů: 3");

    years->setCurrentText("2025");
    EXPECT_EQ(listTexts(list, 1), QStringList{"silvestr"});
    years->setCurrentText("vše");
    EXPECT_EQ(listTexts(list, 1), (QStringList{"silvestr", "nový rok", "konec roku"}));
    list.countPeriod();
    EXPECT_EQ(list.countText(), " Počet záznamů: 4");
    // A year without results leaves no row to act on, so the button for showing a result has to be
    // disabled.
    years->setCurrentText("2003");
    EXPECT_EQ(list.count(), 0);
    EXPECT_FALSE(d.child<QPushButton>("NalezBtn")->isEnabled());
    EXPECT_TRUE(ui().unexpected.isEmpty()) << ui().unexpected.join(u'\n').toStdString();
}

TEST_F(ResultListsTest, EveryColumnSortsThroughItsIndexAndTypedTextsLandThroughTheDatabase) {
    const int other = otherVisit();
    result(resultAt(2026, 2, 1), "Moč", other, "E", "/nikde/moc.pdf");
    result(resultAt(2026, 1, 5), "Krev");
    result(resultAt(2026, 1, 10), "biochemie", other);
    // Owners sharing a surname: the second word chooses the first name.
    const int o2 = AddOwner(s, {.surname = "Dvořák", .firstName = "Adam"});
    const int p2 = AddPatient(s, {.owner = o2, .name = "Alík", .species = "pes", .breed = "boxer"});
    result(resultAt(2026, 3, 1), "Adamova krev", AddVisit(s, {.caseId = AddCase(s, {.patient = p2})}));

    TfVysledky list(c);
    list.FormShow();
    EXPECT_EQ(list.orderBy(), "vysledky.datum,vysledky.nazev");
    // Each entry gives the column to click, the order expected from it, the resulting first
    // column, the keys to type and the cell the search must land on. An empty firstColumn skips
    // the order check, as for the date column.
    const struct {
        const char* field;
        const char* orderBy;
        QStringList firstColumn;
        const char* typed;
        const char* found;  // the first column of the row found
    } cases[] = {
        {"NAZEV",
         "vysledky.nazev,vysledky.datum",
         {"Adamova krev", "biochemie", "Krev", "Moč"},
         "KR",
         "Krev"},
        {"TYP", "vysledky.typ,vysledky.datum", {"", "", "", "E"}, "E", "E"},
        {"smajitel",
         "majitel.prijmeni,majitel.jmeno",
         {"Adámková Eva Ing.", "Adámková Eva Ing.", "Dvořák Adam ", "Dvořák Petr "},
         "dvořák pe",
         "Dvořák Petr "},
        {"spacient",
         "pacient.druh,pacient.rasa,pacient.jmeno",
         {"kočka-perská-Micka", "kočka-perská-Micka", "pes-bígl-Bety", "pes-boxer-Alík"},
         "pes box",
         "pes-boxer-Alík"},
        {"DATUM", "vysledky.datum,vysledky.nazev", {}, "01.02.2026", "01.02.2026 10:00"},
    };
    for (const auto& k : cases) {
        // The position is looked up anew on every pass because the previous click has moved its
        // column to the front.
        list.ColumnTitleClick(list.columnFields().indexOf(QString::fromUtf8(k.field)));
        EXPECT_EQ(list.columnFields().first(), QString::fromUtf8(k.field));
        EXPECT_EQ(list.orderBy(), QString::fromUtf8(k.orderBy)) << k.field;
        if (!k.firstColumn.isEmpty()) {
            EXPECT_EQ(listTexts(list, 0), k.firstColumn) << k.field;
        }
        // Every expected hit lies below row 0, so a search that moved nothing would fail the
        // check.
        list.setCurrentRow(0);
        TypeKeys(*list.grid(), QString::fromUtf8(k.typed));
        ASSERT_GE(list.currentRow(), 0) << k.field;
        EXPECT_EQ(list.cellText(list.currentRow(), 0), QString::fromUtf8(k.found)) << k.field;
    }
    // One word finds the surname alone; a text no row begins with leaves the row where it was.
    list.ColumnTitleClick(list.columnFields().indexOf("smajitel"));
    list.locate("dvo");
    EXPECT_EQ(list.cellText(list.currentRow(), 0), "Dvořák Adam ");
    list.setCurrentRow(1);
    list.locate("Zeman");
    EXPECT_EQ(list.currentRow(), 1);
    EXPECT_TRUE(ui().unexpected.isEmpty()) << ui().unexpected.join(u'\n').toStdString();
}

// Follows one list through a correction, a refused change and three deletion requests. The steps
// build on each other: the row current after one deletion is the one the next deletion takes.
TEST_F(ResultListsTest, TheTextIsCorrectedWithQuotesAndCrLfAndDeletingKeepsTheNextRow) {
    const int first = result(resultAt(2026, 1, 1), "první");
    const int second = result(resultAt(2026, 1, 2), "druhý");
    result(resultAt(2026, 1, 3), "třetí");
    TfVysledky list(c);
    list.FormShow();
    FormDriver d(list);
    list.setCurrentRow(0);
    d.click("NalezBtn");
    EXPECT_FALSE(list.textPanel()->isHidden());
    EXPECT_EQ(list.memo()->toPlainText(), "text první");
    // The memo separates lines with a bare LF while the table must receive CR LF; the quotes must
    // arrive unchanged.
    list.memo()->setPlainText("řádek \"1\"\nřádek 2");
    d.click("OBtn");
    EXPECT_EQ(value("SELECT text FROM vysledky WHERE id = :id", first).toString(), "řádek \"1\"\r\nřádek 2");

    // The read-only account neither saves nor deletes.
    const int rights = s.CurrentUser.Rights;
    // Set while the window is open, so the right has to be checked at the moment of saving and
    // deleting. The empty question list shows that deletion is refused before any confirmation is
    // asked.
    s.CurrentUser.Rights = -1;
    list.memo()->setPlainText("jiný");
    d.click("OBtn");
    list.DelNalez();
    EXPECT_TRUE(ui().questions.isEmpty());
    EXPECT_EQ(value("SELECT text FROM vysledky WHERE id = :id", first).toString(), "řádek \"1\"\r\nřádek 2");
    // Without restoring the right, the deletions below would be refused too.
    s.CurrentUser.Rights = rights;

    // Row 1 is "druhý". Once it is gone, "třetí" moves up into row 1 and must be the current row.
    list.setCurrentRow(1);
    ui().answers = {Answer::Yes};
    list.DelNalez();
    EXPECT_EQ(ui().questions, QStringList{"Chcete opravdu smazat záznam ze seznamu výsledků?"});
    EXPECT_TRUE(value("SELECT id FROM vysledky WHERE id = :id", second).isNull());
    EXPECT_EQ(listTexts(list, 1), (QStringList{"první", "třetí"}));
    EXPECT_EQ(list.cellText(list.currentRow(), 1), "třetí");
    // The last row deleted: the new last row is current.
    ui().answers = {Answer::Yes};
    list.DelNalez();
    EXPECT_EQ(listTexts(list, 1), QStringList{"první"});
    EXPECT_EQ(list.currentRow(), 0);
    // "No" deletes nothing.
    ui().answers = {Answer::No};
    list.DelNalez();
    EXPECT_EQ(list.count(), 1);
}

// A result is kept either as text in the table or as a file on disk, and the file may have
// vanished. The three rows cover these cases in date order: row 0 text, row 1 missing file, row 2
// existing file.
TEST_F(ResultListsTest, ThePopupAndThePreviewFollowWhereTheResultIsKept) {
    QTemporaryDir dir;
    const QString pdf = dir.filePath("nalez.pdf");
    QFile file(pdf);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    // A few bytes are enough, since the check reads only which path was handed over for opening.
    file.write("%PDF");
    file.close();
    result(resultAt(2026, 1, 1), "v textu");
    result(resultAt(2026, 1, 2), "ztracený soubor", 0, "E", dir.filePath("chybi.pdf"));
    result(resultAt(2026, 1, 3), "soubor", 0, "E", pdf);
    TfVysledky list(c);
    list.FormShow();
    FormDriver d(list);
    // Runs the popup's own preparation and then reads its three entries as digits, 1 for enabled.
    // "011" means that only the first is disabled, as for the missing file. The names are matched
    // exactly, including the small letter in "item2".
    const auto state = [&list] {
        list.PopupMenu1Popup();
        QString text;
        for (const char* name : {"Item1", "item2", "Item3"})
            text += list.popupMenu()->findChild<QAction*>(name)->isEnabled() ? u'1' : u'0';
        return text;
    };
    list.setCurrentRow(1);
    EXPECT_EQ(state(), "011");
    d.click("NahledBtn");
    EXPECT_EQ(ui().lastMessage(), "Soubor nenalezen.");
    list.setCurrentRow(2);
    EXPECT_EQ(state(), "111");
    d.click("NahledBtn");
    EXPECT_EQ(ui().openedFiles, QStringList{pdf});

    list.setCurrentRow(0);
    EXPECT_EQ(state(), "111");
    ReportDocument seen;
    // Queued before the click, because the preview is answered while the click is still being
    // handled. The document is passed by reference and must outlive that click.
    answerPreview(seen);
    d.click("NahledBtn");
    EXPECT_EQ(text(seen, "Lucel"), "v textu");
    // Enter shows the text panel; the popup then offers no second showing.
    d.press("DBGrid1", Qt::Key_Return);
    EXPECT_FALSE(list.textPanel()->isHidden());
    EXPECT_EQ(state(), "011");
}

TEST_F(ResultListsTest, PagesDicomFilesAndProgramsAreNotOpened) {
    QTemporaryDir dir;
    const QStringList paths = WriteUnopenableResultFiles(dir.path());
    // Rising days keep the rows in the order of the paths, since the list opens sorted by date.
    for (int i = 0; i < paths.size(); ++i)
        result(resultAt(2026, 1, i + 1), QFileInfo(paths[i]).fileName(), 0, "E", paths[i]);
    TfVysledky list(c);
    list.FormShow();
    FormDriver d(list);
    // Stops the test if a row is missing, as the loop below selects rows by the index of their
    // path.
    ASSERT_EQ(list.count(), paths.size());
    for (int row = 0; row < paths.size(); ++row) {
        // Cleared for each row, so the comparison proves exactly one message per file and not a
        // leftover from the row before.
        ui().messages.clear();
        list.setCurrentRow(row);
        d.click("NahledBtn");
        EXPECT_EQ(ui().messageTexts(), QStringList{"Soubor tohoto typu nelze otevřít."}) << row;
    }
    EXPECT_TRUE(ui().openedFiles.isEmpty());
}

// Builds the report directly, without a list or preview, and reads its elements by name. Three
// inputs are used: an ordinary animal, a herd with a long text, and an id without a record.
TEST_F(ResultListsTest, TheResultPrintHoldsOwnerAnimalNameTextAndDate) {
    const int id = AddResult(
        s,
        {.visit = visit, .at = resultAt(2026, 3, 2, 14, 5), .name = "Krev", .text = "GLU 5.6\r\nUREA 4.1"});
    TfrepVysledek report(s, id);
    ReportDocument doc = report.build();
    EXPECT_EQ(doc.pageCount(), 1);
    EXPECT_EQ(text(doc, "nadpis"), "Výsledek laboratorního testu");
    EXPECT_EQ(text(doc, "Lmajitel"), "Petr Dvořák, Dlouhá 12, 602 00  Brno");
    EXPECT_TRUE(text(doc, "Lpacient").startsWith("pes, bígl, Bety, nar."));
    EXPECT_EQ(text(doc, "Lucel"), "Krev");
    // The stored CR LF comes out as a bare LF in the printed element.
    EXPECT_EQ(text(doc, "mText"), "GLU 5.6\nUREA 4.1");
    EXPECT_EQ(text(doc, "Ldatum"), "02.03.2026 14:05");

    // No postcode, a title, a herd; a text long enough for a second page.
    const int o = AddOwner(s, {.surname = "Malá", .firstName = "Jana", .title = "MVDr.", .postCode = ""});
    const int herd = AddHerd(s, {.owner = o, .farm = "Farma Lhota", .stable = "Stáj 2"});
    const int v = AddVisit(s, {.caseId = AddCase(s, {.patient = herd})});
    // Numbered from 0 to 149, so finding "řádek 149" proves that the end of the text reached a
    // page and was not cut off.
    QStringList lines;
    for (int n = 0; n < 150; ++n)
        lines << QStringLiteral("řádek %1").arg(n);
    const int long_ =
        AddResult(s, {.visit = v, .at = resultAt(2026, 3, 3), .name = "Stádo", .text = lines.join("\r\n")});
    doc = TfrepVysledek(s, long_).build();
    EXPECT_EQ(text(doc, "Lmajitel"), "MVDr. Jana Malá, Dlouhá 12 Brno");
    EXPECT_EQ(text(doc, "Lpacient"), "Farma: Farma Lhota  Stáj: Stáj 2");
    EXPECT_GE(doc.pageCount(), 2);
    // Accepts the line either as a text of its own or inside a longer one, so the check does not
    // depend on how the report splits its text.
    EXPECT_TRUE(doc.texts().contains("řádek 149") || doc.texts().join('\n').contains("řádek 149"));

    // A result that is gone prints its labels empty.
    doc = TfrepVysledek(s, 999999).build();
    EXPECT_EQ(text(doc, "Lucel"), "");
    EXPECT_EQ(text(doc, "Ldatum"), "");
}

// ---- The in-house laboratory's requests ---------------------------------------------------------

class InhouseOrdersTest : public ResultListsTest {
  protected:
    // Inserts the request through the shared helper and then overwrites its date and case. A zero
    // caseOf means the fixture's case, and an empty title leaves the code as the helper stored it.
    // The checks are EXPECT because ASSERT returns without a value and cannot be used in a
    // function returning int.
    int request(int kind, const QDateTime& when, int number, int caseOf = 0, const QString& title = {}) {
        const int id = AddInhouseRequest(s, kind, 0, number);
        EXPECT_TRUE(db().execute(Sql("UPDATE zadanky SET datum = :d, pripad = :p WHERE id = :id")
                                     .bind("d", when)
                                     .bind("p", caseOf ? caseOf : caseId)
                                     .bind("id", id)));
        if (!title.isEmpty()) {
            EXPECT_TRUE(db().execute(
                Sql("UPDATE zadanky SET kod = :k WHERE id = :id").bind("k", title).bind("id", id)));
        }
        return id;
    }
};

// Separates what is listed from what is counted. For 2026 two requests are listed, but the count
// is 3 because the one whose case was deleted still belongs to the period.
TEST_F(InhouseOrdersTest, TheListHoldsTheInhouseKindsOfThePeriodAndCountsThemAll) {
    // The identifier, chip number, colour and birth date are set to known values because the
    // patient cell checked below is composed of them.
    ASSERT_TRUE(db().execute(Sql("UPDATE pripady SET ident = 'P-1' WHERE id = :id").bind("id", caseId)));
    ASSERT_TRUE(
        db().execute(Sql("UPDATE pacient SET rfid = '203', barva = 'černá', dt_nar = :d WHERE id = :id")
                         .bind("d", QDate(2020, 5, 4))
                         .bind("id", patient)));
    // One request in the last minute of 2026, one at the first moment of that year and one at the
    // first moment of 2027 test both ends of the period.
    request(4, resultAt(2026, 12, 31, 23, 59), 20260001);
    request(5, resultAt(2026, 1, 1, 0, 0), 20260002);
    request(4, resultAt(2027, 1, 1, 0, 0), 20270001);
    AddLabRequest(s, 20260003, 2);  // a structured order: not the in-house laboratory's
    const int goneCase = AddCase(s, {.patient = patient});
    request(5, resultAt(2026, 6, 1), 20260004, goneCase);
    ASSERT_TRUE(db().execute(Sql("DELETE FROM pripady WHERE id = :id").bind("id", goneCase)));

    TfVysledkyCKL list(c);
    list.FormShow();
    FormDriver d(list);
    EXPECT_EQ(d.child<QComboBox>("RokBox")->currentText(), "2026");
    EXPECT_EQ(listTexts(list, 0), (QStringList{"01.01.2026 00:00", "31.12.2026 23:59"}));
    EXPECT_EQ(list.cellText(0, 3), "P-1 203-pes-bígl-černá-Bety-04.05.2020");
    list.countPeriod();
    EXPECT_EQ(list.countText(), " Počet záznamů: 3");
    d.child<QComboBox>("RokBox")->setCurrentText("vše");
    // The 2027 request joins the two of 2026; the one without a case stays unlisted here too.
    EXPECT_EQ(list.count(), 3);
    d.child<QComboBox>("RokBox")->setCurrentText("2010");
    EXPECT_FALSE(d.child<QPushButton>("NalezBtn")->isEnabled());
    // No countPeriod call precedes this check, so the zero must appear from choosing an empty
    // year.
    EXPECT_EQ(list.countText(), " Počet záznamů: 0");
}

TEST_F(InhouseOrdersTest, TitlesSortAndTheCaseIdentifierIsSearchedForThePatient) {
    const int other = otherVisit();
    const int otherCase = int(value("SELECT pripad FROM navsteva WHERE id = :id", other).toInt());
    ASSERT_TRUE(db().execute(Sql("UPDATE pripady SET ident = 'P-1' WHERE id = :id").bind("id", caseId)));
    // Title order is the exact reverse of date order here, so a list still sorted by date would
    // fail.
    request(4, resultAt(2026, 2, 1), 20260001, 0, "Biochemie");
    request(5, resultAt(2026, 1, 1), 20260002, otherCase, "Hematologie");
    request(5, resultAt(2026, 3, 1), 20260003, 0, "Aaa");
    TfVysledkyCKL list(c);
    list.FormShow();
    list.ColumnTitleClick(list.columnFields().indexOf("KOD"));
    EXPECT_EQ(list.orderBy(), "zadanky.kod,zadanky.datum");
    EXPECT_EQ(listTexts(list, 0), (QStringList{"Aaa", "Biochemie", "Hematologie"}));
    TypeKeys(*list.grid(), "hem");
    EXPECT_EQ(list.cellText(list.currentRow(), 0), "Hematologie");

    // The patient column sorts and searches by the case identifier, not by the patient text it
    // displays. "K-7" therefore comes before "P-1".
    list.ColumnTitleClick(list.columnFields().indexOf("spacient"));
    EXPECT_EQ(list.orderBy(), "pripady.ident");
    EXPECT_EQ(list.columnFields(), (QStringList{"spacient", "KOD", "DATUM", "IDENT"}));
    list.setCurrentRow(0);
    TypeKeys(*list.grid(), "P-");
    // After two title clicks the order is spacient, KOD, DATUM, IDENT, so position 3 is the
    // identifier and position 1 the title.
    EXPECT_EQ(list.cellText(list.currentRow(), 3), "P-1");
    // The match lies above the current row, so the search must not be limited to the rows below
    // it.
    list.locate("K-7");
    EXPECT_EQ(list.cellText(list.currentRow(), 1), "Hematologie");
}

// Kind 5 has to open the haematology sheet and kind 4 the biochemistry one, whether by button or
// by Enter. Kind 6 must open nothing.
TEST_F(InhouseOrdersTest, EachKindPrintsItsOwnSheetAndOtherKindsNothing) {
    const int sheet = AddInhouseSheet(s, "JOPLAB02", {{"o1", 0}, {"o2", 0}});
    const int haem = AddInhouseRequest(s, 5, sheet, 20260001);
    const int bio = AddInhouseRequest(s, 4, AddInhouseSheet(s, "JOPLAB01"), 20260002);
    const int other = AddInhouseRequest(s, 6, 0, 20260003);
    // Without a WHERE every request gets the same date, so all fall into one year and the date no
    // longer tells their rows apart.
    ASSERT_TRUE(db().execute(Sql("UPDATE zadanky SET datum = :d").bind("d", resultAt(2026, 2, 1))));
    TfVysledkyCKL list(c);
    list.FormShow();
    FormDriver d(list);
    // Finds the row by record id, since equal dates give no position to rely on; -1 means the
    // request is not listed.
    const auto rowOf = [&list](int id) {
        for (int r = 0; r < list.count(); ++r)
            if (list.rows()[r].value("ID").toInt() == id)
                return r;
        return -1;
    };
    ReportDocument seen;
    list.setCurrentRow(rowOf(haem));
    answerPreview(seen);
    d.click("NalezBtn");
    EXPECT_EQ(text(seen, "Lnadpis"), "CKL - výsledek hematologického vyšetření");
    EXPECT_EQ(text(seen, "Lcislo"), "20260001");
    list.setCurrentRow(rowOf(bio));
    answerPreview(seen);
    d.press("DBGrid1", Qt::Key_Return);
    EXPECT_EQ(text(seen, "Lnadpis"), "CKL - výsledek biochemického vyšetření");
    EXPECT_TRUE(ui().modalRuns.empty());
    // No preview answer is queued this time, and the unexpected list must still be empty after the
    // click.
    list.setCurrentRow(rowOf(other));
    d.click("NalezBtn");
    EXPECT_TRUE(ui().unexpected.isEmpty()) << ui().unexpected.join(u'\n').toStdString();
}

}  // namespace
}  // namespace karmo
