/*
 * Checks the laboratory results from a single line of text up to the files a user gets. The parser
 * table covers how a line splits into name, value and unit. The fixture then fills a fresh test
 * database with results whose lines deliberately disagree, and each output function is run on them
 * and its whole file compared with the expected text or cells. The fake user interface records
 * messages and opened files, so the tests also see what the user was told and shown. The last test
 * covers which attached files may be opened.
 */
#include "core/lab_results/lab_results.h"

#include <gtest/gtest.h>

#include <QDateTime>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <functional>
#include <map>

#include "core/lab_results/result_files.h"
#include "core/output/output_files.h"
#include "core/output/spreadsheet_reader.h"
#include "core/routines/routines.h"
#include "testing/row_builders.h"
#include "testing/test_database.h"
#include "testing/test_files.h"

namespace karmo {
namespace {

using testing::ReadAll;

// Both parsers cut the line at its first "=" and leave the name in the argument passed in. Spaces
// before the "=" go, those at the start of the line stay, as "  Leu" shows. The value ends at the
// first bracket after the "=", and everything from there on is the unit, even another "=". A value
// that is no number, such as "n.d.", still counts as parsed and gives 0. Only a line without "="
// returns false.
TEST(ResultLineParsers, CutNameValueAndUnit) {
    const struct {
        const char* line;
        bool parsed;
        const char* name;  // the line afterwards
        // Read with either a decimal comma or a point: "5,6" gives 5.6 and "6.5" gives 6.5.
        double value;
        // Only ParseResultLine gives the value as text, which is how "n.d." and "b = c" survive
        // where the number is just 0.
        const char* valueText;
        const char* unit;
    } cases[] = {
        {"Glukóza = 5,6 (mmol/l)", true, "Glukóza", 5.6, "5,6", "(mmol/l)"},
        {"Poznámka bez hodnoty", false, "Poznámka bez hodnoty", 0, "", ""},
        {"ALT = n.d.", true, "ALT", 0, "n.d.", ""},
        {"pH=6.5", true, "pH", 6.5, "6.5", ""},
        {"  Leu =  12 ( x10^9/l )  ", true, "  Leu", 12, "12", "( x10^9/l )"},
        // A bracket in the name is part of the name; the unit starts after the "=".
        {"Ca (celk.) = 2,4 (mmol/l)", true, "Ca (celk.)", 2.4, "2,4", "(mmol/l)"},
        {"Ca (celk.) = 2,4", true, "Ca (celk.)", 2.4, "2,4", ""},
        {"Krev =", true, "Krev", 0, "", ""},
        {"Ery = 7,2 (10^12/l) = x", true, "Ery", 7.2, "7,2", "(10^12/l) = x"},
        {"a = b = c", true, "a", 0, "b = c", ""},
        {"", false, "", 0, "", ""},
    };
    for (const auto& c : cases) {
        const QString original = QString::fromUtf8(c.line);
        SCOPED_TRACE(c.line);

        QString line = original;
        // Starting values that no case expects, so a parser that left an output untouched would
        // fail. "Poznámka bez hodnoty" returns false and must still set the value to 0 and the
        // unit to empty.
        double value = -1;
        QString unit = QStringLiteral("stale");
        EXPECT_EQ(ParseResultLineValue(line, value, unit), c.parsed);
        EXPECT_EQ(line, QString::fromUtf8(c.name));
        EXPECT_EQ(value, c.value);
        EXPECT_EQ(unit, QString::fromUtf8(c.unit));

        // The first parser cut the line down to its name, so the second needs the original again.
        line = original;
        QString valueText = QStringLiteral("stale");
        unit = QStringLiteral("stale");
        EXPECT_EQ(ParseResultLine(line, valueText, unit), c.parsed);
        EXPECT_EQ(line, QString::fromUtf8(c.name));
        EXPECT_EQ(valueText, QString::fromUtf8(c.valueText));
        EXPECT_EQ(unit, QString::fromUtf8(c.unit));
    }
}

// One patient's results of a blood panel in two cases, taken on three days: the second lists its
// values in another order and has a fourth line, the third ends in a remark of its own. Around
// them: a result of another name and another patient's panel, which no output may show.
class LabResultOutputs : public ::testing::Test {
  protected:
    // Fills in the patient, the two cases and the results before each test. The results go in as
    // 12, 10 and 14 March, so an output that relied on the order of insertion would fail. Their
    // texts differ in line ends too: "\r\n" with one at the end, "\r\n" without, and a bare "\n",
    // while the files must come out with "\r\n" throughout.
    void SetUp() override {
        Session& s = t.session();
        patient = testing::AddPatient(s);
        caseA = testing::AddCase(s, {.patient = patient});
        caseB = testing::AddCase(s, {.patient = patient});
        const int otherPatient = testing::AddPatient(s);
        const int otherCase = testing::AddCase(s, {.patient = otherPatient});

        AddResult(patient, caseB, "Biochemie", QDateTime(QDate(2026, 3, 12), QTime(9, 30, 5)),
                  "Glukóza = 1234567,8901 (mmol/l)\r\nUrea = 7,1 (mmol/l)\r\nPoznámka bez hodnoty\r\n"
                  "ALT = 0,45 (µkat/l)\r\n");
        AddResult(patient, caseA, "Biochemie", QDateTime(QDate(2026, 3, 10), QTime(8, 15)),
                  "Glukóza = 5,6 (mmol/l)\r\nALT = n.d.\r\nPoznámka bez hodnoty");
        AddResult(patient, caseB, "Biochemie", QDateTime(QDate(2026, 3, 14), QTime(7, 0)),
                  "Glukóza = 5 (mmol/l)\nALT = 0,5 (µkat/l)\nVzorek lipemický");
        AddResult(patient, caseB, "Hematologie", QDateTime(QDate(2026, 3, 11), QTime(7, 0)), "Ery = 7,2");
        AddResult(otherPatient, otherCase, "Biochemie", QDateTime(QDate(2026, 3, 11), QTime(7, 0)),
                  "Glukóza = 9,9 (mmol/l)");

        // The two top lines of each output are expected to hold these values, see Header. They are
        // set in the session only; the patient's row was added without them.
        s.CurrentOwner.Surname = QStringLiteral("Nováková");
        s.CurrentOwner.FirstName = QStringLiteral("Jana");
        s.CurrentOwner.Title = QStringLiteral("Ing.");
        s.CurrentPatient.Species = QStringLiteral("pes");
        s.CurrentPatient.Breed = QStringLiteral("bígl");
        s.CurrentPatient.Name = QStringLiteral("Rex");
        s.CurrentPatient.Sex = QStringLiteral("samec");
        s.CurrentPatient.BirthDate = QStringLiteral("01.02.2020");
    }

    // Writes the row with SQL of its own, so the outputs are tested on rows that no code under
    // test has made. ASSERT_TRUE works only in a function returning void, and a failure leaves
    // this function, not its caller.
    void AddResult(int patientId, int caseId, const char* name, const QDateTime& at, const char* text) {
        ASSERT_TRUE(t.db().execute(Sql("INSERT INTO vysledky (pacient, pripad, nazev, datum, text) "
                                       "VALUES (:pacient, :pripad, :nazev, :datum, :text)")
                                       .bind("pacient", patientId)
                                       .bind("pripad", caseId)
                                       .bind("nazev", QString::fromUtf8(name))
                                       .bind("datum", at)
                                       .bind("text", QString::fromUtf8(text))));
    }

    // The text file the output wrote, which must also be the one it opened, with nothing shown.
    QString WrittenText() {
        // The text outputs share this one file name, so a second output in the same test replaces
        // the first one's file.
        const QString path = t.paths().tempFolder() + "sestava.txt";
        EXPECT_TRUE(t.ui().messages.isEmpty()) << t.ui().lastMessage().toStdString();
        // Exactly one opened file is allowed, so a test that writes twice must clear openedFiles
        // in between.
        EXPECT_EQ(t.ui().openedFiles.size(), 1);
        if (!t.ui().openedFiles.isEmpty()) {
            // Canonical paths are compared because the same file may be named in two ways, for
            // example through a symbolic link to the temporary folder.
            EXPECT_EQ(QFileInfo(t.ui().openedFiles[0]).canonicalFilePath(),
                      QFileInfo(path).canonicalFilePath());
        }
        return QString::fromUtf8(ReadAll(path));
    }

    // Each line ends in "\r\n", the last one too, so an empty string in the list stands for an
    // empty line in the file.
    static QString Lines(const QStringList& lines) { return lines.join(QStringLiteral("\r\n")) + "\r\n"; }

    // The five lines every text output starts with: the owner, the animal, an empty line, the name
    // of the result and another empty line.
    static QStringList Header(const char* resultName) {
        return {"Nováková Jana Ing.", "pes bígl Rex samec nar. 01.02.2020", "", QString::fromUtf8(resultName),
                ""};
    }

    // A member, so each test gets its own database, session and recording user interface; gtest
    // makes a new fixture object for every test.
    testing::TestDatabase t;
    int patient = 0;
    int caseA = 0;
    int caseB = 0;
};

// Each result is its date and time, a rule, its lines as stored and an empty line. The line ends
// of the stored text do not matter: the third result is stored with "\n" and comes out as the
// others do. Nothing is cut or aligned here, so "1234567,8901" stays whole.
TEST_F(LabResultOutputs, TheHistoryListsEveryResultOfTheNameInDateOrder) {
    const QStringList first = {"10.03.2026 08:15:00", "-------------------",  "Glukóza = 5,6 (mmol/l)",
                               "ALT = n.d.",          "Poznámka bez hodnoty", ""};
    const QStringList second = {"12.03.2026 09:30:05",
                                "-------------------",
                                "Glukóza = 1234567,8901 (mmol/l)",
                                "Urea = 7,1 (mmol/l)",
                                "Poznámka bez hodnoty",
                                "ALT = 0,45 (µkat/l)",
                                ""};
    const QStringList third = {"14.03.2026 07:00:00", "-------------------", "Glukóza = 5 (mmol/l)",
                               "ALT = 0,5 (µkat/l)",  "Vzorek lipemický",    ""};
    // A case id below 1 takes every case of the patient; a case id only that case.
    ASSERT_TRUE(WriteResultHistory(t.session(), patient, 0, "Biochemie"));
    EXPECT_EQ(WrittenText(), Lines(Header("Biochemie") + first + second + third));

    // WrittenText accepts one opened file only, and the first call has already left one.
    t.ui().openedFiles.clear();
    // Case B holds the results of 12 and 14 March, so the one of 10 March, from case A, drops out.
    ASSERT_TRUE(WriteResultHistory(t.session(), patient, caseB, "Biochemie"));
    EXPECT_EQ(WrittenText(), Lines(Header("Biochemie") + second + third));
}

// The rows take their names from the first result, and the later ones are matched to them by
// position. On the second row 12 March has Urea where 10 March has ALT, so the cell carries its
// own name, "Urea=7,1". Its fourth line has no row name at all and shows "ALT=0,45". Cells are 10
// characters with the value in the first 9, so "1234567,8901" is cut to "1234567,8", and "n.d."
// appears as the number 0.
TEST_F(LabResultOutputs, TheValueTableKeepsEachValueUnderItsOwnName) {
    ASSERT_TRUE(WriteResultTrendTable(t.session(), patient, 0, "Biochemie"));
    EXPECT_EQ(WrittenText(),
              Lines(Header("Biochemie") + QStringList{
                                              "hodnota       |10.03.2026|12.03.2026|14.03.2026|",
                                              "              | 08:15:00 | 09:30:05 | 07:00:00 |",
                                              "------------------------------------------------",
                                              "Glukóza       |      5,6 |1234567,8 |        5 |",
                                              "ALT           |        0 | Urea=7,1 |      0,5 |",
                                              "Poznámka bez h|          |          |Vzorek li |",
                                              "              |          | ALT=0,45 |          |",
                                          }));
}

// The rows match up as in the plain value table, but the cells hold text, aligned left and 20
// characters wide. So "n.d." stays as written, and "1234567,8901 (mmol/l)", which has 21
// characters, loses its closing bracket.
TEST_F(LabResultOutputs, TheTableWithUnitsShowsTheValuesAsWritten) {
    ASSERT_TRUE(WriteResultTrendTableWithUnits(t.session(), patient, 0, "Biochemie"));
    EXPECT_EQ(WrittenText(),
              Lines(Header("Biochemie") +
                    QStringList{
                        "hodnota       |     10.03.2026     |     12.03.2026     |     14.03.2026     |",
                        "              |      08:15:00      |      09:30:05      |      07:00:00      |",
                        "------------------------------------------------------------------------------",
                        "Glukóza       |5,6 (mmol/l)        |1234567,8901 (mmol/l|5 (mmol/l)          |",
                        "ALT           |n.d.                |Urea=7,1 (mmol/l)   |0,5 (µkat/l)        |",
                        "Poznámka bez h|                    |                    |Vzorek lipemický    |",
                        "              |                    |ALT=0,45 (µkat/l)   |                    |",
                    }));
}

// Analyser lines: name, value, flag and unit in columns of 6, 7, 6 and 5 characters.
QString AnalyserLine(const char* name, const char* value, const char* flag, const char* unit) {
    // The unit is not padded: GLU with all four parts gives 6 + 7 + 6 + 4 = 23 characters, and a
    // line without a unit ends after 19.
    return PadRight(name, 6, u' ') + PadRight(value, 7, u' ') + PadRight(flag, 6, u' ') + unit;
}

// The first result has two lines and the second three. GLU stands first in both, so its value and
// flag are shown, with the unit beside the name. On the second row BIL meets PH and on the third
// KET meets no line at all; both cells then hold the start of a message that the values do not
// match, cut to the 17 characters of the column. The name of the third row stays empty, since
// names come from the first result.
TEST_F(LabResultOutputs, TheFixedColumnTableMarksLinesOfAnotherKey) {
    const QString first = AnalyserLine("GLU", "5.5", "H", "mmol") + "\r\n" + AnalyserLine("PH", "6", "", "");
    const QString second = AnalyserLine("GLU", "4.1", "", "mmol") + "\r\n" +
                           AnalyserLine("BIL", "neg", "", "") + "\r\n" + AnalyserLine("KET", "neg", "", "");
    AddResult(patient, caseA, "Moč", QDateTime(QDate(2026, 3, 11), QTime(10, 0)), first.toUtf8().constData());
    AddResult(patient, caseA, "Moč", QDateTime(QDate(2026, 3, 13), QTime(10, 30)),
              second.toUtf8().constData());

    ASSERT_TRUE(WriteFixedColumnResultTrend(t.session(), patient, caseA, "Moč"));
    EXPECT_EQ(WrittenText(), Lines(Header("Moč") + QStringList{
                                                       "hodnota       |    11.03.2026   |    13.03.2026   |",
                                                       "              |     10:00:00    |     10:30:00    |",
                                                       "---------------------------------------------------",
                                                       "GLU     mmol  |5.5     : H      |4.1     :        |",
                                                       "PH            |6       :        |neodpovídá hodnot|",
                                                       "              |        :        |neodpovídá hodnot|",
                                                   }));
}

// Cells are given as row and column, both from 0. Names stand in column 0, units in column 1 and
// the results from column 2 on, in date order. Values are numbers and not cut, so "1234567,8901"
// must be read back as 1234567.8901. A line whose name differs from the row's is text instead, as
// in the text table, and keeps its diacritics.
TEST_F(LabResultOutputs, TheSpreadsheetHoldsTheValuesAsNumbers) {
    ASSERT_TRUE(ExportResultTrendToXls(t.session(), patient, 0, "Biochemie"));
    const QString path = t.paths().tempFolder() + "sestava.xlsx";
    // Unlike the text outputs, which must show nothing, the export tells the user where the file
    // was saved.
    EXPECT_EQ(t.ui().messageTexts(), QStringList{ReportSavedMessage(t.paths(), "sestava.xlsx")});
    ASSERT_EQ(t.ui().openedFiles.size(), 1);
    EXPECT_EQ(QFileInfo(t.ui().openedFiles[0]).canonicalFilePath(), QFileInfo(path).canonicalFilePath());
    // Every busy state begun during the export must have been ended again.
    EXPECT_EQ(t.ui().busyDepth, 0);

    QString error;
    const auto book = ReadSpreadsheet(path, &error);
    ASSERT_TRUE(book) << error.toStdString();
    ASSERT_EQ(book->size(), 1);
    const std::map<std::pair<int, int>, QVariant> expected = {
        {{0, 0}, "Nováková Jana Ing."},
        {{1, 0}, "pes bígl Rex samec nar. 01.02.2020"},
        {{3, 0}, "Biochemie"},
        {{4, 0}, "hodnota"},
        {{6, 2}, "10.03.2026"},
        {{6, 3}, "12.03.2026"},
        {{6, 4}, "14.03.2026"},
        {{7, 2}, "08:15:00"},
        {{7, 3}, "09:30:05"},
        {{7, 4}, "07:00:00"},
        // Names and units of the rows without diacritics, as the first result has them.
        {{8, 0}, "Glukoza"},
        {{8, 1}, "(mmol/l)"},
        {{8, 2}, 5.6},
        {{8, 3}, 1234567.8901},
        {{8, 4}, 5.0},
        {{9, 0}, "ALT"},
        {{9, 2}, 0.0},
        {{9, 3}, "Urea=7,1"},
        {{9, 4}, 0.5},
        {{10, 0}, "Poznamka bez hodnoty"},
        {{10, 4}, "Vzorek lipemický"},
        {{11, 3}, "ALT=0,45"},
    };
    const SpreadsheetSheet& sheet = book->first();
    // Both directions are checked. Here a cell that is not expected may exist, but only without a
    // value; the loop after it finds expected cells that the sheet lacks.
    for (const auto& [cell, value] : sheet.cells)
        EXPECT_EQ(value, expected.contains(cell) ? expected.at(cell) : QVariant())
            << "row " << cell.first << ", column " << cell.second;
    for (const auto& [cell, value] : expected)
        EXPECT_TRUE(sheet.cells.contains(cell)) << "row " << cell.first << ", column " << cell.second;
    EXPECT_EQ(sheet.columnWidth(0), 15.0);
    EXPECT_EQ(sheet.columnWidth(1), 8.0);
    // A column beyond the data, which ends at column 4: the width of 8 is set for more columns
    // than the results fill.
    EXPECT_EQ(sheet.columnWidth(11), 8.0);
}

// Without its table every output's query fails. Each must then return false, give one message and
// leave no file behind.
TEST_F(LabResultOutputs, AFailedQueryIsReportedAndNothingIsWrittenOrOpened) {
    QString error;
    ASSERT_TRUE(t.db().executeRaw("DROP TABLE vysledky", &error)) << error.toStdString();
    const struct {
        const char* output;
        // The five outputs have the same parameters and result, which lets one loop run them all.
        std::function<bool(Session&, int, int, const QString&)> write;
        const char* file;
    } outputs[] = {
        {"history", WriteResultHistory, "sestava.txt"},
        {"values", WriteResultTrendTable, "sestava.txt"},
        {"units", WriteResultTrendTableWithUnits, "sestava.txt"},
        {"fixed columns", WriteFixedColumnResultTrend, "sestava.txt"},
        {"spreadsheet", ExportResultTrendToXls, "sestava.xlsx"},
    };
    for (const auto& o : outputs) {
        SCOPED_TRACE(o.output);
        // Messages add up in the recording interface, and each output must give exactly one of its
        // own.
        t.ui().messages.clear();
        EXPECT_FALSE(o.write(t.session(), patient, 0, "Biochemie"));
        ASSERT_EQ(t.ui().messages.size(), 1);
        // The message must name the table, so that the cause of the failure reaches the user and
        // not just the fact of it.
        EXPECT_TRUE(t.ui().lastMessage().contains("vysledky")) << t.ui().lastMessage().toStdString();
        EXPECT_FALSE(QFile::exists(t.paths().tempFolder() + o.file));
        EXPECT_TRUE(t.ui().openedFiles.isEmpty());
        EXPECT_EQ(t.ui().busyDepth, 0);
    }
}

// CheckResultFile gives the reason and OpenResultFile acts on it, so each path goes through both
// and their answers must agree. The names and bytes show what decides: "b.JPG" opens in spite of
// its capitals, and "c.txt" opens although its text begins with "MZ" like the refused "d.exe".
TEST(ResultFiles, OnlyDocumentsAndPicturesOpenAndEveryRefusalSaysTheSame) {
    testing::TestDatabase t;
    QTemporaryDir dir;
    const QString refused = "Soubor tohoto typu nelze otevřít.";
    struct Case {
        QString path;
        ResultFileCheck check;
        QString message;  // empty: opened
    };
    QList<Case> cases;
    for (const auto& [name, bytes] : QList<QPair<QString, QByteArray>>{{"a.pdf", "%PDF-1.4"},
                                                                       {"b.JPG", "\xFF\xD8\xFF"},
                                                                       {"c.txt", "MZ je zkratka"},
                                                                       {"d.exe", "MZ"},
                                                                       {"e", "x"}}) {
        ASSERT_TRUE(testing::WriteAll(dir.filePath(name), bytes));
        // Fits just the five names above: "e" has no extension and "d.exe" is a program. A new
        // name in the list may need another condition.
        const bool opens = name.contains('.') && !name.endsWith(".exe");
        cases.append({dir.filePath(name), opens ? ResultFileCheck::Viewable : ResultFileCheck::RefusedType,
                      opens ? QString() : refused});
    }
    for (const QString& path : testing::WriteUnopenableResultFiles(dir.filePath("cizi")))
        cases.append({path, ResultFileCheck::RefusedType, refused});
    // A folder named like a document exists, so it is refused for its type and not reported as
    // missing.
    QDir().mkpath(dir.filePath("slozka.pdf"));
    cases.append({dir.filePath("slozka.pdf"), ResultFileCheck::RefusedType, refused});
    cases.append({dir.filePath("chybi.pdf"), ResultFileCheck::Missing, "Soubor nenalezen."});
    // An empty path has a check result of its own, but the user reads the same message as for a
    // missing file.
    cases.append({QString(), ResultFileCheck::None, "Soubor nenalezen."});
    for (const Case& c : cases) {
        // Both lists are compared whole below, so nothing may remain from the case before.
        t.ui().messages.clear();
        t.ui().openedFiles.clear();
        EXPECT_EQ(CheckResultFile(c.path), c.check) << c.path.toStdString();
        EXPECT_EQ(OpenResultFile(t.session(), c.path), c.message.isEmpty()) << c.path.toStdString();
        EXPECT_EQ(t.ui().messageTexts(), c.message.isEmpty() ? QStringList() : QStringList{c.message})
            << c.path.toStdString();
        EXPECT_EQ(t.ui().openedFiles, c.message.isEmpty() ? QStringList{c.path} : QStringList())
            << c.path.toStdString();
    }
}

}  // namespace
}  // namespace karmo
