/*
 * Builds analyser files and sheet cells in memory and checks the path from their bytes to a stored
 * result. The first tests call the readers directly: VetLab text goes through ReadVetLabResults,
 * Exigo cells through ReadExigoSheet, and a real workbook through freexl first. The later ones
 * open the list windows on a practice fixture, with the ini file naming the VetLab file and
 * scripted answers standing in for the user. A row picked in a list becomes one string of date,
 * padded type and text, which the case card takes apart again into a database row. The
 * expectations therefore hang together: changing a column width in a reader or in the pick shows
 * in several tests.
 */
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QFileInfo>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTemporaryDir>

#include "casecard/windows.h"
#include "core/base/paths.h"
#include "core/help/help_window.h"
#include "core/plugin/commands.h"
#include "core/settings/ini_file.h"
#include "lab/analyser_files.h"
#include "lab/analyser_results_list.h"
#include "lab/windows.h"
#include "testing/form_driver.h"
#include "testing/practice_fixture.h"
#include "testing/test_files.h"

namespace karmo {
namespace {

using namespace testing;

// Finds the test data beside this source file, so the tests need the source tree at run time.
// Where __FILE__ is a relative path, it is resolved against the working directory.
QString labDataFile(const char* name) {
    return QFileInfo(QString::fromUtf8(__FILE__)).absolutePath() + QStringLiteral("/data/") +
           QLatin1String(name);
}

// The last argument makes leftJustified cut a longer text as well as fill a shorter one, so a
// field keeps its width and the columns after it stay in place.
QString padded(const QString& text, int width) {
    return text.leftJustified(width, u' ', true);
}

// A record header: patient in 3-22, yymmddhhmmss in 23-34, the type letter in 37, the request
// number in 113-119.
QString vetLabHeader(const QString& patient, const QString& when, QChar letter,
                     const QString& request = "$EMPTY$") {
    // The widths add up to the columns: 2 + 20 + 12 reaches column 34, two blanks put the letter
    // in 37, and 75 blanks put the request number in 113. `when` has to be exactly 12 characters,
    // as it is the one text that is not padded.
    return "RI" + padded(patient, 20) + when + "  " + letter + QString(75, u' ') + padded(request, 7);
}

// A detail line: name 1-6, value 7-13, unit 14-20, range 21-33, critical limits 34-43 and 44-53.
QString vetLabDetail(const QString& name, const QString& value, const QString& unit, const QString& range,
                     const QString& low = {}, const QString& high = {}) {
    // 6 + 7 + 7 + 13 + 10 + 10 gives 53 characters, so omitted limits are still there as blanks.
    return padded(name, 6) + padded(value, 7) + padded(unit, 7) + padded(range, 13) + padded(low, 10) +
           padded(high, 10);
}

// Latin-1 gives one byte per character, which keeps the fixed columns. The á and í used here have
// the same byte in Latin-1 and in Windows-1250.
QByteArray vetLabFile(const QStringList& lines) {
    return lines.join("\r\n").toLatin1() + "\r\n";
}

// Puts one record or detail line for each rule into a single file, so the rules are also checked
// next to each other: a skipped record must not disturb the numbering or the text of its
// neighbours.
TEST(VetLabFile, EveryRecordAndLineRuleGivesItsResult) {
    // Four headers give three results, because the 'N' record is left out together with its line.
    // The calibration's date of zeros does not fail the reading, although an unreadable date in an
    // ordinary record does.
    const VetLabReading r = ReadVetLabResults(vetLabFile({
        vetLabHeader("CalRod", "000000000000", 'C'),
        vetLabDetail("GLU", " 5.6", "mmol/l", "(3.9-6.1)"),
        vetLabHeader("Rex", "260301093015", 'C', "  123  "),
        vetLabDetail("GLU", " 5.6", "mmol/l", "(3.9-6.1)"),
        vetLabDetail("ALT", " 2.0", "?kat/l", "(3.0-9.0)"),
        vetLabDetail("AST", " 12.0", "?kat/l", "(3.0-9.0)"),
        vetLabDetail("CREA", " 1.0", "mg", "(3.0-9.0)", "2.0"),
        vetLabDetail("BUN", " 30.0", "mg", "(3.0-9.0)", "", "20.0"),
        vetLabDetail("TP", " 60", "g/l", "(00000-00000)"),
        "Associated result: C",
        vetLabHeader("Rex", "260301093500", 'N'),
        "poznámka",
        vetLabHeader("Alík", "260302100000", 'Q', "77"),
    }));
    // The indexing below needs exactly these results, so both checks stop the test when they fail.
    ASSERT_TRUE(r.error.isEmpty()) << r.error.toStdString();
    ASSERT_EQ(r.results.size(), 3);
    // The calibration is kept with an empty text; the note is not, and the numbers have no gap.
    EXPECT_EQ(r.results[0].patient, "CalRod");
    EXPECT_EQ(r.results[0].text, "");
    EXPECT_EQ(r.results[0].id, 1);
    const AnalyserFileResult& rex = r.results[1];
    // The blanks around "  123  " are gone: the request number is trimmed out of its seven
    // columns.
    EXPECT_EQ(rex.reqId, "123");
    EXPECT_EQ(rex.at, QDateTime(QDate(2026, 3, 1), QTime(9, 30, 15)));
    EXPECT_EQ(rex.type, "VetTest and VetStat Results");
    // ALT 2.0 is below 3.0 and gets "-", AST 12.0 is above 9.0 and gets "+". A critical limit
    // doubles the sign and replaces the single one: CREA 1.0 is under both 3.0 and 2.0 and shows
    // just "--". The "?" of the unit becomes "u", a range of zeros disappears with the blank
    // before it, and the letter after "Associated result:" turns into its type name.
    EXPECT_EQ(rex.text,
              "GLU5.6 mmol/l (3.9-6.1)\r\n"
              "ALT2.0 ukat/l (3.0-9.0)-\r\n"
              "AST12.0 ukat/l (3.0-9.0)+\r\n"
              "CREA1.0 mg (3.0-9.0)--\r\n"
              "BUN30.0 mg (3.0-9.0)++\r\n"
              "TP60 g/l\r\n"
              "Associated result: VetTest and VetStat Results\r\n");
    EXPECT_EQ(r.results[2].id, 3);
    // 'Q' is not in the type table, yet the record is kept under the name for an unknown result.
    EXPECT_EQ(r.results[2].type, "neznámý výsledek");
    EXPECT_EQ(r.results[2].reqId, "77");

    // "$EMPTY$" is no request number; the type names of the table.
    EXPECT_EQ(
        ReadVetLabResults(vetLabFile({vetLabHeader("Rex", "260301093015", 'H')})).results.value(0).reqId, "");
    EXPECT_EQ(VetLabTypeName(u'H'), "Hematology Parameters Results");
    EXPECT_EQ(VetLabTypeName(u'Z'), "Coag Dx");
}

// Separates an empty file, which is a valid reading without results, from a file whose header
// cannot be read, which sets the error.
TEST(VetLabFile, ShortGarbledAndEmptyFiles) {
    EXPECT_TRUE(ReadVetLabResults(QByteArray()).results.isEmpty());
    EXPECT_TRUE(ReadVetLabResults(QByteArray()).error.isEmpty());
    // A header cut before its type letter, a date that is none, a binary file.
    EXPECT_FALSE(ReadVetLabResults(vetLabFile({"RIRex 2603"})).error.isEmpty());
    EXPECT_FALSE(ReadVetLabResults(vetLabFile({vetLabHeader("Rex", "26ab01093015", 'C')})).error.isEmpty());
    // The explicit length of 5 keeps the zero bytes, since a plain literal would end at the first
    // one. The data still starts with the header mark "RI" and so is judged as a header.
    EXPECT_FALSE(ReadVetLabResults(QByteArray("RI\0\0\0", 5)).error.isEmpty());
    // A short detail line gives empty fields.
    EXPECT_EQ(VetLabLineText("K"), "K  ");
}

// Columns after "RCED" are read in groups of five: the title and value, the low limit, the high
// limit and two more. With "RCED" at index 3, WBC starts at 4, HGB at 9 and PLT at 14.
TEST(ExigoSheet, TitlesGroupsAndUnits) {
    const QList<QStringList> cells = {
        {"ID", "DATE", "APNA", "RCED", "WBC", "l", "h", "4", "5", "HGB", "l", "h", "4", "5", "PLT", "l", "h"},
        {"S-1", "2026-03-01 09:30:15", "Rex", "", "12.5", "6", "17", "", "", "", "12", "18", "", "", "300",
         "1", "2"},
        {"S-2", "2026-03-02 14:00:00", "Alík", "", "20", "6", "17", "", "", "11", "12", "18", "", "", "", "",
         ""},
    };
    ExigoReading r = ReadExigoSheet(cells, true);
    ASSERT_FALSE(r.wrongFormat);
    ASSERT_EQ(r.results.size(), 2);
    EXPECT_EQ(r.results[0].reqId, "S-1");
    EXPECT_EQ(r.results[0].patient, "Rex");
    EXPECT_EQ(r.results[0].at, QDateTime(QDate(2026, 3, 1), QTime(9, 30, 15)));
    EXPECT_EQ(r.results[0].type, "Hematologický test");
    // The third group lacks its fifth column: no line.
    EXPECT_EQ(r.results[0].text, "WBC=12.5 10^9/l (6-17)\r\nHGB=\r\n");
    // 20 is above 17 and gets "+", 11 is below 12 and gets "-". The same limits leave 12.5 in the
    // first row unmarked.
    EXPECT_EQ(r.results[1].text, "WBC=20 10^9/l (6-17)+\r\nHGB=11 g/dl (12-18)-\r\n");
    EXPECT_EQ(r.results[1].id, 2);
    // Without units a measured line has two blanks before the range.
    EXPECT_EQ(ReadExigoSheet(cells, false).results[0].text, "WBC=12.5  (6-17)\r\nHGB=\r\n");

    // No "RCED": nothing; only titles: nothing; "RCED" last: rows with empty texts.
    EXPECT_TRUE(ReadExigoSheet({{"ID", "DATE"}, {"1", "2"}}, true).wrongFormat);
    EXPECT_TRUE(ReadExigoSheet({cells[0]}, true).results.isEmpty());
    r = ReadExigoSheet({{"ID", "DATE", "APNA", "RCED"}, {"S-3", "2026-03-03 08:00:00", "Bety", ""}}, true);
    ASSERT_EQ(r.results.size(), 1);
    EXPECT_EQ(r.results[0].text, "");
    // Missing ID, DATE or APNA titles take the first column.
    r = ReadExigoSheet({{"X", "RCED"}, {"2026-03-04 10:00:00", ""}}, true);
    ASSERT_EQ(r.results.size(), 1);
    EXPECT_EQ(r.results[0].reqId, "2026-03-04 10:00:00");
    EXPECT_EQ(r.results[0].patient, "2026-03-04 10:00:00");
    EXPECT_EQ(r.results[0].at, QDateTime(QDate(2026, 3, 4), QTime(10, 0)));

    // The lower-case "wbc" shows that names are compared with regard to case. A name that is not
    // in the table gives an empty unit and no failure.
    const struct {
        const char* name;
        const char* unit;
    } units[] = {{"RBC", "10^12/l"}, {"WBC", "10^9/l"}, {"PLT", "10^9/l"}, {"LA", "10^9/l"}, {"MA", "10^9/l"},
                 {"GA", "10^9/l"},   {"HGB", "g/dl"},   {"MCHC", "g/dl"},  {"HCT", "%"},     {"RDWR", "%"},
                 {"PCT", "%"},       {"LPCR", "%"},     {"LR", "%"},       {"MR", "%"},      {"GR", "%"},
                 {"MCV", "fl"},      {"RDWA", "fl"},    {"MPV", "fl"},     {"PDW", "fl"},    {"MCH", "pg"},
                 {"wbc", ""},        {"XYZ", ""}};
    for (const auto& u : units)
        EXPECT_EQ(ExigoUnit(u.name), QString::fromUtf8(u.unit)) << u.name;
}

// Checks that the cells freexl delivers have the form ReadExigoSheet expects, by passing them
// straight on to it. The date has to arrive as "yyyy-mm-dd hh:mm:ss" text and the measured values
// as plain decimal text.
TEST(ExigoSheet, TheWorkbookIsReadThroughFreexl) {
    QString error;
    const auto cells = ReadExigoWorkbook(labDataFile("exigo.xls"), &error);
    ASSERT_TRUE(cells) << error.toStdString();
    ASSERT_EQ(cells->size(), 3);
    EXPECT_EQ((*cells)[1].value(1), "2026-03-01 09:30:15");
    EXPECT_EQ((*cells)[1].value(4), "12.5");
    EXPECT_EQ((*cells)[1].value(5), "6");
    const ExigoReading r = ReadExigoSheet(*cells, false);
    ASSERT_EQ(r.results.size(), 2);
    EXPECT_EQ(r.results[1].patient, "Alík");
    EXPECT_EQ(r.results[1].text, "WBC=20  (6-17)+\r\n");

    // A file with the right extension but other content must give no cells, which the list window
    // turns into its message.
    QTemporaryDir dir;
    ASSERT_TRUE(WriteAll(dir.filePath("text.xls"), "not a workbook"));
    EXPECT_FALSE(ReadExigoWorkbook(dir.filePath("text.xls"), &error));
}

// The pick has fixed places: 19 characters of date and time, 35 of type, then the text. A type of
// 40 characters is cut to 35, so a pick without text is 19 + 35 = 54 long and the text starts at
// 54 whatever the type.
TEST(AnalyserPick, TheTypeIsPaddedTo35AndTheTextFollows) {
    const QString pick =
        AnalyserPickText(QDateTime(QDate(2026, 3, 1), QTime(9, 30, 15)), "Hematologický test", "WBC=1\r\n");
    EXPECT_EQ(pick, "01.03.2026 09:30:15" + padded("Hematologický test", 35) + "WBC=1\r\n");
    EXPECT_EQ(pick.mid(19, 35).trimmed(), "Hematologický test");
    EXPECT_EQ(AnalyserPickText(QDateTime(QDate(2026, 3, 1), QTime(9, 0)), QString(40, u'x'), "").size(), 54);
}

class AnalyserListsTest : public ::testing::Test, protected PracticeFixture {
  protected:
    AnalyserListsTest() { main.registry.addRegistered(); }
    CommandRegistry registry;
    // A failed ASSERT_TRUE here leaves just this helper. The test itself goes on with the failure
    // recorded.
    void setIni(const QString& section, const QString& key, const QString& value) {
        IniFile ini(s.paths.iniFile());
        ASSERT_TRUE(ini.writeString(section, key, value));
    }
    QTemporaryDir dir;
};

TEST_F(AnalyserListsTest, VetLabReadsItsFileAndKeepsThePreviousListWhenItCannot) {
    // No file set.
    {
        // The message comes from constructing the list, as FormShow is not called in this block.
        TfVetLab list(s);
        EXPECT_EQ(ui().lastMessage(), "Nastavte komunikaci se službou Vettestu/VetLabu!");
    }
    const QString path = dir.filePath("results.txt");
    ASSERT_TRUE(WriteAll(path, vetLabFile({vetLabHeader("Rex", "260301093015", 'C', "5"),
                                           vetLabDetail("GLU", " 5.6", "mmol/l", "(3.9-6.1)"),
                                           vetLabHeader("Alík", "260301100000", 'H', "6")})));
    setIni("VetTest", "resfile", path);
    {
        TfVetLab list(s);
        list.FormShow();
        FormDriver d(list);
        EXPECT_EQ(list.count(), 2);
        // The file's CR LF shows as a single line feed, because QPlainTextEdit gives its text back
        // with "\n".
        EXPECT_EQ(d.child<QPlainTextEdit>("Memo1")->toPlainText(), "GLU5.6 mmol/l (3.9-6.1)\n");
        // Sorting by the patient puts "Alík" first.
        list.TitleClick(list.columnFields().indexOf("Pacient"));
        // Sorting also moves the clicked column to the front, so an index taken before the click
        // no longer fits.
        EXPECT_EQ(list.columnFields().first(), "Pacient");
        d.press("DBGrid1", Qt::Key_Return);
        ASSERT_TRUE(list.picked());
        // Return picks the current row, which is "Alík" after the sort. That record has no detail
        // lines, so the pick ends with the padded type.
        EXPECT_EQ(*list.picked(), "01.03.2026 10:00:00" + padded("Hematology Parameters Results", 35));
    }
    // A missing or damaged file is said, and the list keeps the results read before.
    QFile::remove(path);
    {
        // This is a new window and its file is gone, so the two rows have to come from results
        // kept outside the window that read them.
        TfVetLab list(s);
        list.FormShow();
        EXPECT_EQ(ui().lastMessage(), "Soubor nenalezen. " + QDir::toNativeSeparators(path));
        EXPECT_EQ(list.count(), 2);
    }
    // The letters in the month make the date unreadable, which fails the whole file and must not
    // replace the kept results.
    ASSERT_TRUE(WriteAll(path, vetLabFile({vetLabHeader("Rex", "26xx01093015", 'C')})));
    {
        TfVetLab list(s);
        list.FormShow();
        EXPECT_TRUE(ui().lastMessage().startsWith("Soubor výsledků je poškozen"));
        EXPECT_EQ(list.count(), 2);
    }
}

TEST_F(AnalyserListsTest, ExigoReadsTheChosenWorkbookWithOrWithoutUnits) {
    setIni("Exigo", "units", "1");
    // Scripts the answer to the file question that FormShow asks, so it has to be set before the
    // list is shown.
    ui().fileNames = {labDataFile("exigo.xls")};
    TfExigo list(s);
    list.FormShow();
    FormDriver d(list);
    EXPECT_EQ(d.child<QLineEdit>("soubor")->text(), labDataFile("exigo.xls"));
    EXPECT_TRUE(d.child<QCheckBox>("ChkUnits")->isChecked());
    EXPECT_EQ(list.count(), 2);
    EXPECT_EQ(d.child<QPlainTextEdit>("Memo1")->toPlainText(), "WBC=12.5 10^9/l (6-17)\n");
    // One click has two effects: the choice is written to the ini file as "0", and the shown text
    // is made again without units, which leaves two blanks before the range.
    d.child<QCheckBox>("ChkUnits")->click();
    EXPECT_EQ(IniFile(s.paths.iniFile()).readString("Exigo", "units"), "0");
    EXPECT_EQ(d.child<QPlainTextEdit>("Memo1")->toPlainText(), "WBC=12.5  (6-17)\n");

    // A workbook freexl cannot open: said with its name, the list stays.
    const QString bad = dir.filePath("spatny.xls");
    ASSERT_TRUE(WriteAll(bad, "not a workbook"));
    ui().fileNames = {bad};
    d.click("OpenBtn");
    EXPECT_EQ(ui().lastMessage(), "Soubor nelze načíst. " + QDir::toNativeSeparators(bad));
    EXPECT_EQ(list.count(), 2);
    d.click("OkBtn");
    ASSERT_TRUE(list.picked());
    // OkBtn picks the current row just as Return does. The date proves that it is still a row of
    // the first workbook.
    EXPECT_EQ(list.picked()->left(19), "01.03.2026 09:30:15");
}

// Follows one result from the file through the list and the case card into the table vysledky, and
// checks that padding, line ends and signs survive the way.
TEST_F(AnalyserListsTest, TheCaseCardStoresThePickedResultByteForByte) {
    const QString path = dir.filePath("results.txt");
    ASSERT_TRUE(WriteAll(path, vetLabFile({vetLabHeader("Rex", "260301093015", 'C', "5"),
                                           vetLabDetail("GLU", " 5.6", "mmol/l", "(3.9-6.1)"),
                                           vetLabDetail("ALT", " 2.0", "?kat/l", "(3.0-9.0)")})));
    setIni("VetTest", "resfile", path);
    registry.addRegistered();
    // The expectations inside the callbacks run only if the windows open. Without this flag a card
    // that never appeared would pass them unnoticed.
    bool shown = false;
    AnswerNextModal(ui(), [&](FormDriver& card) {
        shown = true;
        // The inner answer must be set before the click, because the click opens a modal list and
        // returns when that list has closed.
        AnswerNextModal(ui(), [](FormDriver& d) {
            EXPECT_EQ(d.form().objectName(), "fVetLab");
            d.press("DBGrid1", Qt::Key_F1);
            d.press("DBGrid1", Qt::Key_Return);
        });
        card.click("VetTestBtn");
        card.press(Qt::Key_Escape);
    });
    c.windows.open(casecard::CaseCard, c);
    ASSERT_TRUE(shown);
    const Rows stored = rows("SELECT datum, nazev, text, pacient, navsteva, pripad FROM vysledky");
    ASSERT_EQ(stored.size(), 1);
    EXPECT_EQ(stored[0].value("datum").toDateTime(), QDateTime(QDate(2026, 3, 1), QTime(9, 30, 15)));
    // The name is stored with the blanks that pad it to 35 characters in the pick, so a comparison
    // with the bare type name would not match.
    EXPECT_EQ(stored[0].value("nazev").toString(), padded("VetTest and VetStat Results", 35));
    // The stored text has the CR LF of the reader's result, not the single line feeds a text box
    // would give back.
    EXPECT_EQ(stored[0].value("text").toString(), "GLU5.6 mmol/l (3.9-6.1)\r\nALT2.0 ukat/l (3.0-9.0)-\r\n");
    EXPECT_EQ(stored[0].value("navsteva").toInt(), visit);
    EXPECT_EQ(stored[0].value("pacient").toInt(), patient);
    EXPECT_EQ(stored[0].value("pripad").toInt(), caseId);
    ASSERT_NE(HelpWindow::find(), nullptr);
    EXPECT_TRUE(HelpWindow::find()->currentPage().toString().endsWith("pages/analyser_results.html"));
}

TEST_F(AnalyserListsTest, TheMenuOpensBothResultListsWithTheirHelp) {
    registry.addRegistered();
    // The in-house laboratory's list is offered to an institution.
    s.Settings.InstitutionMode = 1;
    // Each row pairs a menu item with the object name of the window it opens and the help page
    // that F1 brings up there.
    const struct {
        const char* item;
        const char* window;
        const char* page;
    } lists[] = {{"SeznamVysledku", "fVysledky", "pages/results_list.html"},
                 {"SeznamvysledkuCKL", "fVysledkyCKL", "pages/inhouse_orders_list.html"}};
    for (const auto& l : lists) {
        // Starts empty in each pass, so an item that opens no window fails the comparison below
        // instead of repeating the previous name.
        QString opened;
        AnswerNextModal(ui(), [&](FormDriver& d) {
            opened = d.form().objectName();
            d.press("DBGrid1", Qt::Key_F1);
            d.press(Qt::Key_Escape);
        });
        EXPECT_TRUE(registry.run(l.item, c)) << l.item;
        EXPECT_EQ(opened, QString::fromUtf8(l.window));
        // Checked within the loop, before the next window's F1 moves the help to another page.
        ASSERT_NE(HelpWindow::find(), nullptr);
        EXPECT_TRUE(HelpWindow::find()->currentPage().toString().endsWith(QString::fromUtf8(l.page)))
            << l.item;
    }
}

}  // namespace
}  // namespace karmo
