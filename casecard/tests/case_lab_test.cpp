/*
 * Checks the laboratory side of the case card: reading the analyser's fixed-column result file,
 * storing its records as results of the case, and the card's lists of results and requests. The
 * parser tests build their input with small column helpers and share one sample file. That sample
 * is parsed once, then listed or matched by an identifier. The fixture tests send the same sample
 * through the storing functions and compare the database rows, or run the card and drive its
 * widgets. Answers and modal dialogs are queued before the action that asks for them.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QDir>
#include <QFocusEvent>
#include <QLineEdit>
#include <QMenu>
#include <QPlainTextEdit>
#include <QRadioButton>
#include <QTableView>
#include <QTemporaryDir>

#include "casecard/analyser_results.h"
#include "casecard/case_card_window.h"
#include "casecard/case_lab.h"
#include "casecard/tests/case_card_fixture.h"
#include "core/lab_results/result_files.h"
#include "core/settings/ini_file.h"
#include "testing/recording_main_window.h"
#include "testing/test_files.h"

namespace karmo::testing {
namespace {

// The last argument makes leftJustified cut as well as fill, so a text that is too long cannot
// move the columns after it.
QByteArray pad(const QByteArray& text, int width) {
    return text.leftJustified(width, ' ', true);
}

// A header line with every field in its columns.
QByteArray header(const QByteArray& patient, const QByteArray& date, const QByteArray& time, char letter,
                  const QByteArray& resultId, const QByteArray& kind = "RI") {
    // Zero-based columns: kind 0 to 1, patient 2 to 21, date 22 to 27, time 28 to 33, type letter
    // 36 and result id 112 to 118. The whole line is 119 characters, which the truncated header
    // below depends on.
    return kind + pad(patient, 20) + date + time + "  " + letter + QByteArray(75, ' ') + pad(resultId, 7);
}

// Builds one measured value. The first range is text in brackets, while the optional second pair
// of limits stands in columns of its own.
QByteArray resultLine(const QByteArray& name, const QByteArray& value, const QByteArray& unit,
                      const QByteArray& range, const QByteArray& low2 = {}, const QByteArray& high2 = {}) {
    // Name 0 to 5, value 6 to 12, unit 13 to 19, range 20 to 32, then the second low and high
    // limits with ten columns each. The value is aligned to the right and is not cut, so it must
    // stay within seven characters.
    return pad(name, 6) + value.rightJustified(7, ' ') + pad(unit, 7) + pad(range, 13) + pad(low2, 10) +
           pad(high2, 10);
}

// Holds two records of patient 1234 with a calibration between them, which must be skipped. The
// first has the result id A1; the last is of kind RO and has the $EMPTY$ mark for an id. Its
// values cover a normal one, one above its range, a "?" in a unit, an all-zero range and a
// reference to an associated result.
QByteArray goodFile() {
    return header("1234", "260315", "101502", 'C', "A1") + "\r\n" +
           resultLine("GLU", "5.6", "mmol/L", "(3.9-6.1)") + "\r\n" +
           resultLine("BUN", "12.0", "?mol/L", "(2.5-9.6)") + "\r\n" +
           resultLine("ALB", "20", "g/L", "(00000-00000)") + "\r\n" + "Associated result: H\r\n" +
           header("CalRod", "260315", "100000", 'C', "$EMPTY$") + "\r\n" +
           resultLine("CAL", "1.0", "x", "(1-2)") + "\r\n" +
           header("1234", "260316", "080000", 'H', "$EMPTY$", "RO") + "\r\n" +
           resultLine("WBC", "3.1", "10^9/L", "(5.5-16.9)", "4.0", "20.0") + "\r\n";
}

// The parser must accept the whole file, and the listing then leaves the calibration out.
TEST(AnalyserResults, ListsEveryRecordButTheCalibration) {
    const AnalyserFile file = ParseAnalyserResults(goodFile());
    ASSERT_EQ(file.error, QString());
    // BUN 12.0 lies above 9.6 and gets "+", and its unit is shown as umol/L. The all-zero range of
    // ALB is neither printed nor applied. WBC 3.1 is below both 5.5 and 4.0 and gets "--". The
    // $EMPTY$ id is shown as blanks, and the letter after "Associated result:" is replaced by the
    // type's name.
    EXPECT_EQ(
        AnalyserListing(file),
        QStringList({"", "ID vyšetření: A1        Pacient ID: 1234           Datum: 15.03.2026 10:15:02",
                     "Typ: VetTest Analyzer and VetStat Chemistry Results", "GLU5.6 mmol/L (3.9-6.1)",
                     "BUN12.0 umol/L (2.5-9.6)+", "ALB20 g/L",
                     "Associated result: Hematology Parameters Results", "", "",
                     "ID vyšetření:           Pacient ID: 1234           Datum: 16.03.2026 08:00:00",
                     "Typ: Hematology Parameters Results", "WBC3.1 10^9/L (5.5-16.9)--"}));
}

// One search text serves for both identifiers, and the kind of match decides the name: a result id
// gives "VetLab ID:" with the id, a patient match gives "VetTest-krev".
TEST(AnalyserResults, MatchesByResultIdOrPatientIdentifier) {
    const AnalyserFile file = ParseAnalyserResults(goodFile());
    const AnalyserMatch byId = MatchAnalyserResults(file, "A1");
    EXPECT_EQ(byId.name, "VetLab ID:A1");
    EXPECT_EQ(byId.dateTime, QDateTime(QDate(2026, 3, 15), QTime(10, 15, 2)));
    // Every line ends in CR LF, including the last, so the texts of several records can be joined
    // without a separator.
    EXPECT_EQ(byId.text,
              "GLU5.6 mmol/L (3.9-6.1)\r\nBUN12.0 umol/L (2.5-9.6)+\r\nALB20 g/L\r\n"
              "Associated result: Hematology Parameters Results\r\n");
    // Both records of the patient, named and dated by the last one.
    const AnalyserMatch byPatient = MatchAnalyserResults(file, "1234");
    EXPECT_EQ(byPatient.name, "VetTest-krev");
    EXPECT_EQ(byPatient.dateText, "16.03.2026 08:00:00");
    // The text follows the order of the file even though the name and the date come from the last
    // record.
    EXPECT_TRUE(byPatient.text.startsWith(byId.text));
    EXPECT_TRUE(byPatient.text.endsWith("WBC3.1 10^9/L (5.5-16.9)--\r\n"));
    // The calibration, part of an identifier, the mark for an empty id and an empty text must all
    // find nothing. "123" fails although 1234 is in the file, so a match needs the complete
    // identifier.
    for (const char* typed : {"CalRod", "123", "$EMPTY$", ""})
        EXPECT_FALSE(MatchAnalyserResults(file, typed).found) << typed;
}

// A file is taken whole or not at all. The first case puts a cut header after good records, and
// even those must not be returned.
TEST(AnalyserResults, BadFilesAreRefusedWithAReason) {
    const QByteArray good = goodFile();
    // The header cut at 115 characters keeps three of the seven columns of the result id. The date
    // 261315 has digits throughout but names month 13. The binary case passes its length of 5,
    // because a QByteArray made from the bare literal would end at the first zero byte.
    const struct {
        const char* what;
        QByteArray bytes;
    } cases[] = {
        {"header cut before its type letter", good + "RI1234      2603"},
        {"header cut inside the result id", header("9", "260315", "101502", 'C', "ABCDEFG").left(115)},
        {"date not in digits", header("9", "26a315", "101502", 'C', "X")},
        {"no such month", header("9", "261315", "101502", 'C', "X")},
        {"binary file", QByteArray("RI\0\0\0", 5)},
    };
    for (const auto& c : cases) {
        const AnalyserFile file = ParseAnalyserResults(c.bytes);
        EXPECT_FALSE(file.error.isEmpty()) << c.what;
        EXPECT_TRUE(file.records.isEmpty()) << c.what;
    }
    // A short result line only gives empty fields.
    EXPECT_EQ(ParseAnalyserResults(good + "NA\r\n").error, QString());
}

// One sign is given for each pair of limits the value breaks, so a second pair can double the
// sign.
TEST(AnalyserResults, RangeFlagsAndTypeNames) {
    const struct {
        const char* value;
        const char* range;
        // With the limits 5.5 to 16.9 and 4.0 to 20.0, the value 5 breaks just the first pair and
        // gives "-", 3.1 lies below both and gives "--", and 25 lies above both and gives "++". A
        // missing limit is not tested, so 7 passes "(3.9-)". The second pair starts at column 13
        // of the range text, hence the blanks.
        const char* flags;
    } flags[] = {
        {"5.6", "(3.9-6.1)", ""},
        {"3.0", "(3.9-6.1)", "-"},
        {"7", "(3.9-6.1)", "+"},
        {"5", "(-6.1)", ""},
        {"7", "(3.9-)", ""},
        {"abc", "(3.9-6.1)", "-"},  // not a number counts as 0
        {"5", "(3.9-6.1", ""},      // no ")" gives no limits
        {"5", "", ""},
        {"3.1", "(5.5-16.9)   4.0       20.0", "--"},
        {"25", "(5.5-16.9)   4.0       20.0", "++"},
        {"5", "(5.5-16.9)   4.0       20.0", "-"},
    };
    for (const auto& f : flags)
        EXPECT_EQ(AnalyserRangeFlags(f.value, f.range), f.flags) << f.value << " " << f.range;
    EXPECT_EQ(AnalyserResultTypeName('A'), "Catalyst Dx");
    EXPECT_EQ(AnalyserResultTypeName('Z'), "Coag Dx");
    // The letter's case matters: 'C' is a known type and 'c' is not. A null character must also
    // give the text for an unknown result.
    for (QChar unknown : {QChar('c'), QChar('B'), QChar('1'), QChar()})
        EXPECT_EQ(AnalyserResultTypeName(unknown), "neznámý výsledek");
}

TEST(ResultFiles, OnlyExistingDocumentsAndPicturesOpen) {
    QDir home(QDir::tempPath());
    // The process id in the name keeps test runs at the same time out of each other's folder.
    const QString folder =
        home.filePath("casedocs_results_" + QString::number(QCoreApplication::applicationPid()));
    // A folder with a document's extension, to show that the name alone is not enough.
    QDir().mkpath(folder + "/folder.pdf");
    // The contents are a single "x", so the files are not judged by what they hold. "b.JPG" shows
    // that the case of the extension does not matter.
    for (const char* name : {"a.pdf", "b.JPG", "c.exe", "d.sh", "e"})
        ASSERT_TRUE(WriteAll(folder + "/" + name, "x"));
    const struct {
        const char* name;
        bool allowed;
    } cases[] = {{"a.pdf", true}, {"b.JPG", true},       {"c.exe", false},      {"d.sh", false},
                 {"e", false},    {"folder.pdf", false}, {"missing.pdf", false}};
    for (const auto& c : cases)
        EXPECT_EQ(CheckResultFile(folder + "/" + c.name) == ResultFileCheck::Viewable, c.allowed) << c.name;
    // The exact reason is compared here, so a file refused because it was missing would fail the
    // test.
    for (const QString& path : WriteUnopenableResultFiles(folder + "/cizi"))
        EXPECT_EQ(CheckResultFile(path), ResultFileCheck::RefusedType) << path.toStdString();
    QDir(folder).removeRecursively();
}

// Kinds 4 and 5 share an editing dialog but print on different forms. Kind 10 can be edited and
// not printed, and kind 7 has neither window.
TEST(RequestKinds, EachKindOpensAndPrintsItsOwnForm) {
    const struct {
        int typ;
        const char* edit;
        const char* print;
    } kinds[] = {{0, "TfTextZpravy", "TfTiskZadanky"},
                 {1, "TfObjVetVys", "TfrepObjVetVys"},
                 {2, "TfLaborator", "TfLabFormular"},
                 {3, "TfVetLabVys", "TfrepLabVetVys"},
                 {4, "TfJoplabo", "TfrepCKLB"},
                 {5, "TfJoplabo", "TfrepCKLH"},
                 {10, "TfJivex", ""},
                 {7, "", ""}};
    for (const auto& k : kinds) {
        EXPECT_EQ(RequestEditWindow(k.typ), k.edit) << k.typ;
        // A null pointer stands for no printed form; turning it into an empty string lets the
        // table hold "" for it.
        const auto* print = RequestPrintWindow(k.typ);
        EXPECT_EQ(print ? print->qname() : QString(), k.print) << k.typ;
    }
}

class CaseLabTest : public ::testing::Test, protected CaseCardFixture {
  protected:
    int caseId = 0;
    int visit = 0;

    // The visit needs the id of the case, and openCase needs both, so the order is fixed. The
    // functions under test take the case, visit and patient from the session this sets up.
    CaseLabTest() {
        caseId = AddCase(s, {.patient = patient, .name = "Zvracení"});
        visit = AddVisit(s, {.caseId = caseId, .at = QDateTime(QDate(2026, 3, 15), QTime(9, 0))});
        openCase(caseId, visit);
    }

    // Stores a result for the visit of the fixture. Kind "E" with a path describes a result kept
    // in an outside file; without them the result is its text.
    int addResult(const QDateTime& at, const QString& name, const QString& text, const QString& typ = {},
                  const QString& file = {}) {
        return AddResult(s,
                         {.visit = visit, .at = at, .name = name, .text = text, .kind = typ, .file = file});
    }

    // The laboratory id is stored unchecked, so a test can point to one that does not exist. All
    // requests get the same date, so the date cannot explain their order in the grid.
    int addRequest(int typ, int number, const QString& title, int lab) {
        return t.db()
            .executeReturning(
                Sql("INSERT INTO zadanky (pripad, navsteva, cislo, kod, typ, lab_id, datum, text) "
                    "VALUES (:c, :v, :n, :k, :typ, :lab, :d, :t) RETURNING id")
                    .bind("c", caseId)
                    .bind("v", visit)
                    .bind("n", number)
                    .bind("k", title)
                    .bind("typ", typ)
                    .bind("lab", lab)
                    .bind("d", QDateTime(QDate(2026, 3, 15), QTime(9, 0)))
                    .bind("t", "text " + title))
            ->value(0)
            .toInt();
    }

    int resultCount() { return value("SELECT COUNT(*) FROM vysledky WHERE pripad = :id", caseId).toInt(); }
};

// The neighbouring result is there to prove that the insert does not write its text into another
// row.
TEST_F(CaseLabTest, APickedResultIsStoredWithItsTextInOneRow) {
    const int other = addResult(QDateTime(QDate(2026, 3, 15), QTime(9, 5)), "jiný", "beze změny");
    // The picked text is one string cut by position: 19 characters of date and time, 35 of name,
    // and everything from position 54 on is the result text, line breaks included.
    const QString pick = "15.03.2026 10:15:02" + QString("Chemie").leftJustified(35, ' ') + "GLU5.6\nBUN7";
    const auto id = InsertPickedResult(s, pick);
    ASSERT_TRUE(id);
    const auto row = *t.db().selectFirst(
        Sql("SELECT datum, nazev, text, navsteva, pacient, zadanka FROM vysledky WHERE id = :id")
            .bind("id", *id));
    EXPECT_EQ(row->value("datum").toDateTime(), QDateTime(QDate(2026, 3, 15), QTime(10, 15, 2)));
    // The name is stored with its filling blanks, at the full 35 characters.
    EXPECT_EQ(row->value("nazev").toString(), QString("Chemie").leftJustified(35, ' '));
    EXPECT_EQ(row->value("text").toString(), "GLU5.6\nBUN7");
    EXPECT_EQ(row->value("navsteva").toInt(), visit);
    EXPECT_EQ(row->value("pacient").toInt(), patient);
    // A picked result belongs to the visit and the patient but to no request, which is stored as
    // 0.
    EXPECT_EQ(row->value("zadanka").toInt(), 0);
    EXPECT_EQ(value("SELECT text FROM vysledky WHERE id = :id", other).toString(), "beze změny");
}

TEST_F(CaseLabTest, AnalyserRecordsBecomeANewResultOrAreAppended) {
    // The last argument is the row to append to; a new result has none, so 0 is passed.
    ASSERT_TRUE(StoreAnalyserMatch(s, AnalyserAction::NewResult, goodFile(), "A1", 0));
    // The star takes the query's result out of its error wrapper. What remains is an optional row,
    // which is empty when nothing was stored.
    const auto stored = *t.db().selectFirst(
        Sql("SELECT id, nazev, datum, text FROM vysledky WHERE pripad = :c").bind("c", caseId));
    ASSERT_TRUE(stored.has_value());
    EXPECT_EQ(stored->value("nazev").toString(), "VetLab ID:A1");
    EXPECT_EQ(stored->value("datum").toDateTime(), QDateTime(QDate(2026, 3, 15), QTime(10, 15, 2)));

    const int target = addResult(QDateTime(QDate(2026, 3, 16), QTime(8, 0)), "krev", "ručně");
    // The patient number matches both records, so both texts are appended, where A1 would have
    // given the first one alone.
    ASSERT_TRUE(StoreAnalyserMatch(s, AnalyserAction::AppendResult, goodFile(), "1234", target));
    // The text is joined directly to what was typed by hand, with no line break between: "ručně"
    // is followed at once by "GLU5.6".
    EXPECT_EQ(value("SELECT text FROM vysledky WHERE id = :id", target).toString(),
              "ručněGLU5.6 mmol/L (3.9-6.1)\r\nBUN12.0 umol/L (2.5-9.6)+\r\nALB20 g/L\r\n"
              "Associated result: Hematology Parameters Results\r\nWBC3.1 10^9/L (5.5-16.9)--\r\n");
}

TEST_F(CaseLabTest, ABadFileOrAnUnknownIdStoresNothing) {
    const int before = resultCount();
    // A1 is present and complete, but the cut header at the end spoils the file and nothing is
    // stored.
    EXPECT_FALSE(StoreAnalyserMatch(s, AnalyserAction::NewResult, goodFile() + "RI12", "A1", 0));
    EXPECT_FALSE(StoreAnalyserMatch(s, AnalyserAction::NewResult, goodFile(), "nikdo", 0));
    EXPECT_EQ(resultCount(), before);
    // One message for each failure: the damaged file first, then the unknown id.
    ASSERT_EQ(t.ui().messages.size(), 2);
    EXPECT_TRUE(t.ui().messages[0].text.contains("poškozen"));
    // The message gives the number of the open patient and not the text that was searched for.
    EXPECT_EQ(t.ui().messages[1].text, QString("Výsledek pacienta %1 nenalezen!").arg(patient));
}

TEST_F(CaseLabTest, TheListingIsWrittenInTheStationsCodePage) {
    // Listing needs neither an identifier nor a target row, so both are passed empty.
    ASSERT_TRUE(StoreAnalyserMatch(s, AnalyserAction::List, goodFile(), {}, 0));
    const QByteArray listing = ReadAll(t.paths().tempFolder() + "vysledek.txt");
    // The bytes 9a, f8 and ed are š, ř and í in Windows-1250. The literal is split after the first
    // two because the "e" that follows is a hexadecimal digit and would be read as part of the
    // escape.
    EXPECT_TRUE(
        listing.startsWith("\r\nID vy\x9a"
                           "et\xf8"
                           "en\xed: A1        Pacient ID: 1234"));
    EXPECT_TRUE(listing.contains("WBC3.1 10^9/L (5.5-16.9)--\r\n"));
}

// The newer result comes first, so the outside file is in row 0 and the plain text in row 1.
TEST_F(CaseLabTest, ResultsPanelListsDeletesAndRefusesUnsafeFiles) {
    const int first = addResult(QDateTime(QDate(2026, 3, 14), QTime(9, 0)), "moč", "pH 6");
    const int second = addResult(QDateTime(QDate(2026, 3, 15), QTime(9, 0)), "program", {}, "E", "/bin/sh");
    ASSERT_TRUE(runCard(caseId, visit, [&](FormDriver& d) {
        auto* grid = d.child<QTableView>("VysledkyGrid");
        ASSERT_EQ(grid->model()->rowCount(), 2);
        EXPECT_EQ(grid->model()->index(0, 1).data().toString(), "program");
        EXPECT_EQ(grid->model()->index(1, 1).data().toString(), "moč");
        // A result kept in an outside file shows green.
        EXPECT_EQ(grid->model()->index(0, 1).data(Qt::ForegroundRole).value<QBrush>().color(),
                  QColor(Qt::darkGreen));
        EXPECT_EQ(grid->model()->index(1, 1).data(Qt::ForegroundRole).value<QBrush>().color(),
                  QColor(Qt::black));
        grid->selectRow(1);
        EXPECT_EQ(d.child<QPlainTextEdit>("Vysledek")->toPlainText(), "pH 6");
        grid->selectRow(0);
        // The signal is emitted directly, which reaches the card's handler without real mouse
        // events.
        emit grid->doubleClicked(grid->model()->index(0, 0));
        EXPECT_TRUE(t.ui().openedFiles.isEmpty());
        ASSERT_FALSE(t.ui().messages.isEmpty());
        EXPECT_EQ(t.ui().messages.last().text, "Soubor tohoto typu nelze otevřít.");
        // Deleting asks a question, and its answer must be waiting before the button is clicked.
        t.ui().answers.push_back(Answer::Yes);
        d.click("XvysledekBtn");
        EXPECT_EQ(grid->model()->rowCount(), 1);
        EXPECT_EQ(grid->model()->index(0, 1).data().toString(), "moč");
    }));
    // Looked up after the card is closed: the deletion reached the table, and the other result was
    // left alone.
    EXPECT_FALSE(value("SELECT id FROM vysledky WHERE id = :id", second).isValid());
    EXPECT_TRUE(value("SELECT id FROM vysledky WHERE id = :id", first).isValid());
}

TEST_F(CaseLabTest, ResultsPanelRefusesPagesDicomFilesAndProgramsWithTheOneMessage) {
    QTemporaryDir dir;
    const QStringList paths = WriteUnopenableResultFiles(dir.path());
    // Each file gets its own day, so the rows are in a definite order, newest first and thus the
    // reverse of the paths. The loop below expects the same answer for every row and does not
    // depend on that.
    for (int i = 0; i < paths.size(); ++i)
        addResult(QDateTime(QDate(2026, 3, 1 + i), QTime(9, 0)), "soubor", {}, "E", paths[i]);
    ASSERT_TRUE(runCard(caseId, visit, [&](FormDriver& d) {
        auto* grid = d.child<QTableView>("VysledkyGrid");
        ASSERT_EQ(grid->model()->rowCount(), paths.size());
        for (int row = 0; row < paths.size(); ++row) {
            // Cleared for each row, so the comparison proves exactly one message per double click
            // and not a sum over earlier rows.
            t.ui().messages.clear();
            grid->selectRow(row);
            emit grid->doubleClicked(grid->model()->index(row, 0));
            EXPECT_EQ(t.ui().messageTexts(), QStringList{"Soubor tohoto typu nelze otevřít."}) << row;
        }
        EXPECT_TRUE(t.ui().openedFiles.isEmpty());
    }));
}

TEST_F(CaseLabTest, RequestsTabShowsTheLaboratoryAndDeletes) {
    const int lab = t.db()
                        .executeReturning(Sql("INSERT INTO laby (nazev) VALUES ('Laboklin') RETURNING id"))
                        ->value(0)
                        .toInt();
    // There is no laboratory 999, and the card then shows "interní" instead of a name.
    addRequest(0, 20260001, "moč", 999);
    const int withLab = addRequest(2, 20260002, "biochemie", lab);
    ASSERT_TRUE(runCard(caseId, visit, [&](FormDriver& d) {
        auto* grid = d.child<QTableView>("ZadankyGrid");
        ASSERT_EQ(grid->model()->rowCount(), 2);
        // The higher request number stands first, although both requests have the same date.
        EXPECT_EQ(grid->model()->index(0, 0).data().toString(), "biochemie");
        EXPECT_EQ(d.child<QLabel>("LabName")->text(), "Laboklin");
        EXPECT_EQ(d.child<QLabel>("Cislo")->text(), "20260002");
        grid->selectRow(1);
        EXPECT_EQ(d.child<QLabel>("LabName")->text(), "interní");
        EXPECT_EQ(d.child<QPlainTextEdit>("ZadankaText")->toPlainText(), "text moč");
        // Deleting the last request leaves the list on the new last one.
        t.ui().answers.push_back(Answer::Yes);
        d.click("D_zadanka");
        ASSERT_EQ(grid->model()->rowCount(), 1);
        // The selection must move from the removed row 1 to row 0, otherwise the next deletion
        // would have no row to work on.
        EXPECT_EQ(grid->currentIndex().row(), 0);
        t.ui().answers.push_back(Answer::Yes);
        d.click("D_zadanka");
        EXPECT_EQ(grid->model()->rowCount(), 0);
        // With no request left the details are emptied, so the laboratory of the deleted one does
        // not stay on the form.
        EXPECT_EQ(d.child<QLabel>("LabName")->text(), "");
        // These three buttons act on the selected request and have nothing to work on in an empty
        // list.
        for (const char* b : {"O_zadanka", "D_zadanka", "T_zadanka"})
            EXPECT_FALSE(d.child<QPushButton>(b)->isEnabled()) << b;
        // Windows of the laboratory that nobody registered cannot be opened.
        for (const char* b : {"N_zadanka", "LabButton", "ObjVetVysBtn", "SVUBtn"})
            EXPECT_FALSE(d.child<QPushButton>(b)->isEnabled()) << b;
    }));
    EXPECT_FALSE(value("SELECT id FROM zadanky WHERE id = :id", withLab).isValid());
}

TEST_F(CaseLabTest, TheDatingChoiceChangesOnlyItsBit) {
    // 6 is binary 110: the lowest bit, which holds the dating choice, is off and two other bits
    // are on. Choosing the visit's date gives 7 and going back gives 6, so the other two bits
    // survive both changes.
    ASSERT_TRUE(t.db().execute(Sql("UPDATE config SET binsets = 6")));
    // The session holds its own copy of the settings, which the direct update above does not
    // reach.
    s.Settings.ConfigBits = 6;
    ASSERT_TRUE(runCard(caseId, visit, [&](FormDriver& d) {
        EXPECT_TRUE(d.child<QRadioButton>("RadioDatumNow")->isChecked());
        d.click("RadioDatumVisit");
        // The helper binds an id, which this query does not need, so it goes into a condition that
        // is true for every row.
        EXPECT_EQ(value("SELECT binsets FROM config WHERE 1 = :id", 1).toInt(), 7);
        d.click("RadioDatumNow");
        EXPECT_EQ(value("SELECT binsets FROM config WHERE 1 = :id", 1).toInt(), 6);
    }));
}

TEST_F(CaseLabTest, TheStationsFileIsReadWhereKarmoIniSaysAndAskedForAnId) {
    // Nothing is configured yet, so the action fails and names the missing setting.
    EXPECT_FALSE(RunAnalyserAction(s, AnalyserAction::List));
    ASSERT_EQ(t.ui().messages.size(), 1);
    EXPECT_EQ(t.ui().messages[0].text, "Nastavte komunikaci se službou Vettestu!");

    const QString file = t.home() + "/vetlab.txt";
    ASSERT_TRUE(WriteAll(file, goodFile()));
    IniFile ini(t.paths().iniFile());
    ASSERT_TRUE(ini.writeString("VetTest", "path", "c:/vetlab"));
    ASSERT_TRUE(ini.writeString("VetTest", "resfile", t.home() + "/missing.txt"));
    // The path is set now but the file is not there: the action fails again, this time without a
    // further message.
    EXPECT_FALSE(RunAnalyserAction(s, AnalyserAction::List));
    EXPECT_EQ(t.ui().messages.size(), 1);

    ASSERT_TRUE(ini.writeString("VetTest", "resfile", file));
    // The action waits inside its identifier dialog, so the answer to it has to be arranged before
    // the call.
    AnswerNextModal(t.ui(), [](FormDriver& d) {
        d.type("edit1", "A1");
        d.click("OKBtn");
    });
    ASSERT_TRUE(RunAnalyserAction(s, AnalyserAction::NewResult));
    EXPECT_EQ(value("SELECT nazev FROM vysledky WHERE pripad = :id", caseId).toString(), "VetLab ID:A1");
    // Storno stores nothing.
    AnswerNextModal(t.ui(), [](FormDriver& d) { d.click("StornoBtn"); });
    EXPECT_FALSE(RunAnalyserAction(s, AnalyserAction::NewResult));
    // The one result is from the accepted dialog above; the cancelled one added none.
    EXPECT_EQ(resultCount(), 1);
}

TEST_F(CaseLabTest, AnEditedResultTextIsSavedWhenTheMemoIsLeft) {
    const int id = addResult(QDateTime(QDate(2026, 3, 14), QTime(9, 0)), "moč", "pH 6");
    ASSERT_TRUE(runCard(caseId, visit, [&](FormDriver& d) {
        auto* memo = d.child<QPlainTextEdit>("Vysledek");
        ASSERT_TRUE(memo->isEnabled());
        // setPlainText clears the document's modified mark, so the next line sets it to make the
        // text count as typed by the user.
        memo->setPlainText("pH 7\nbílkovina +");
        memo->document()->setModified(true);
        // The text is saved when the memo loses the focus. Sending the event by hand avoids
        // depending on the window having the real focus during a test run.
        QFocusEvent left(QEvent::FocusOut);
        QApplication::sendEvent(memo, &left);
        // The statistics of the selected result's name.
        auto* statistics = d.form().findChild<QMenu*>("PopupStatistiky");
        ASSERT_TRUE(statistics);
        statistics->actions().first()->trigger();
        // The statistics are shown through a file that is opened, so a recorded opening is the
        // sign that they ran.
        EXPECT_FALSE(t.ui().openedFiles.isEmpty());
    }));
    EXPECT_EQ(value("SELECT text FROM vysledky WHERE id = :id", id).toString(), "pH 7\nbílkovina +");
}

TEST_F(CaseLabTest, EachRequestKindOpensItsDialogAndASaveIsShown) {
    addRequest(0, 20260001, "text", 0);
    const int order = addRequest(1, 20260002, "objednávka", 0);
    addRequest(4, 20260003, "CKL", 0);
    addRequest(10, 20260004, "DICOM", 0);
    RecordingMainWindow main;
    QStringList opened;
    // The dialogs answer as cancelled, except a new laboratory request, which stores itself and a
    // result of it.
    registerWindow(main.registry, lab::TextRecord, [&](CommandContext&, const lab::TextRecordRequest& r) {
        opened << QString("TfTextZpravy %1 %2")
                      .arg(r.id)
                      .arg(r.kind == lab::TextKind::Request ? "Zadanka" : "Zprava");
        return std::optional<lab::StoredRow>();
    });
    // These four dialogs take the same request type, so one handler serves them. The loop's
    // pointer is captured by value, because the handler runs after the loop has ended.
    for (const auto* dialog : {&lab::VetLabOrder, &lab::LabOrder, &lab::VetLabRequest, &lab::JoplaboRequest})
        registerWindow(main.registry, *dialog, [&, dialog](CommandContext&, const lab::RequestEdit& r) {
            opened << QString("%1 %2").arg(dialog->qname()).arg(r.id);
            // The cancelled answer is an empty optional. An id of 0 asks for a new record, and
            // just the laboratory order acts on it.
            if (dialog != &lab::LabOrder || r.id != 0)
                return std::optional<lab::StoredRow>();
            // The handler stores both a request and a result, so after its return the card has two
            // lists to fill again.
            const int stored = addRequest(2, 20260009, "biochemie", 0);
            addResult(QDateTime(QDate(2026, 3, 15), QTime(11, 0)), "biochemie", "ALT 40");
            return std::optional<lab::StoredRow>(lab::StoredRow{stored});
        });
    registerWindow(main.registry, lab::ImagingOrder, [&](CommandContext&, const lab::ImagingOrderRequest& r) {
        opened << QString("TfJivex %1 %2").arg(r.id).arg(r.caseIdent);
        return std::optional<lab::StoredRow>();
    });
    for (const auto* print : {&lab::TextRequestPrint, &lab::VetLabOrderPrint, &lab::LabOrderPrint,
                              &lab::VetLabRequestPrint, &lab::CklbPrint, &lab::CklhPrint})
        registerWindow(main.registry, *print, [&, print](CommandContext&, const lab::PrintRequest& r) {
            opened << QString("%1 %2 %3").arg(print->qname()).arg(r.id).arg(r.stamp);
            return std::optional<Nothing>(Nothing{});
        });
    openCase(caseId, visit);
    CommandContext cardContext{s, nullptr, main};
    TfKartaPripadu card(cardContext);
    ASSERT_TRUE(card.FormShow());
    FormDriver d(card);
    auto* grid = d.child<QTableView>("ZadankyGrid");
    ASSERT_EQ(grid->model()->rowCount(), 4);
    // The grid runs from the highest number to the lowest, so the dialogs open in the reverse of
    // the order in which the requests were added.
    for (int row = 0; row < 4; ++row) {
        grid->selectRow(row);
        d.click("O_zadanka");
    }
    const QString ident = s.CurrentCase.Ident;
    EXPECT_EQ(
        opened,
        QStringList(
            {QString("TfJivex %1 %2")
                 .arg(value("SELECT id FROM zadanky WHERE cislo = :id", 20260004).toInt())
                 .arg(ident),
             QString("TfJoplabo %1").arg(value("SELECT id FROM zadanky WHERE cislo = :id", 20260003).toInt()),
             QString("TfObjVetVys %1").arg(order),
             QString("TfTextZpravy %1 Zadanka")
                 .arg(value("SELECT id FROM zadanky WHERE cislo = :id", 20260001).toInt())}));
    opened.clear();
    // Row 2 is the request of kind 1. The ticked stamp box has to arrive in the print request,
    // where it appears as the final 1.
    grid->selectRow(2);
    d.child<QCheckBox>("ChkRazitko1")->setChecked(true);
    d.click("T_zadanka");
    EXPECT_EQ(opened, QStringList{QString("TfrepObjVetVys %1 1").arg(order)});

    d.click("LabButton");
    ASSERT_EQ(grid->model()->rowCount(), 5);
    // The new request has the highest number and takes row 0. The card selects it, although row 2
    // was selected before.
    EXPECT_EQ(grid->currentIndex().row(), 0);
    EXPECT_EQ(grid->model()->index(0, 0).data().toString(), "biochemie");
    // The result stored by the dialog must appear as well, in the list of results and not just in
    // that of the requests.
    EXPECT_EQ(d.child<QTableView>("VysledkyGrid")->model()->rowCount(), 1);
    card.reject();
}

}  // namespace
}  // namespace karmo::testing
