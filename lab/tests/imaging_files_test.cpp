/*
 * Checks the two kinds of file that an imaging order produces, without opening a form or a
 * database. The PACS tests build a request from PacsRequestValues and compare it byte by byte,
 * then run CheckImagingOrder over spoiled orders. The worklist tests add entries to a file in a
 * temporary folder, read it back through DecodeWorklist or WorklistListing, and compare it with
 * text that Wide turns into UTF-16. The last two tests are a pair: one starts this same program
 * twice, so that the other writes to one worklist from two processes.
 */
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>

#include "lab/imaging_worklist.h"
#include "lab/pacs_request.h"
#include "testing/test_files.h"

namespace karmo {
namespace {

using namespace testing;

// Several values are written differently from how they are given: Běty loses its diacritics, f
// becomes F and 123 is padded to 00000123 behind the prefix. A change here also changes the line
// lengths and the total expected below.
PacsRequestValues PacsSample() {
    PacsRequestValues v;
    v.prefix = "M";
    v.patientId = 123;
    v.animalName = "Běty";
    v.caseIdent = "2026/15";
    v.sex = "f";
    v.requestNumber = 20260001;
    v.birthDate = "05.03.2015";
    v.chip = "203098100";
    v.ownerSurname = "Dvořák";
    v.ownerFirstName = "Petr";
    v.species = "pes";
    v.breed = "bígl";
    return v;
}

TEST(PacsRequestFile, LinesLengthsAndTheTotalAreByteExact) {
    const QByteArray file = PacsRequestFile(PacsSample());
    // A line is three digits of length, four digits of field number, the value and CR LF. The
    // length counts its own digits but not the line break: 0113101Bety gives 3 + 4 + 4 = 11. The
    // second line carries the size of the whole file, breaks included: 160 + 12 * 2 = 184. Whoever
    // changes a value has to recount both that line's length and the total.
    const QByteArray expected =
        "01180006302\r\n"
        "012810000184\r\n"
        "0163000M00000123\r\n"
        "0113101Bety\r\n"
        "01431022026/15\r\n"
        "0083110F\r\n"
        "0168801M20260001\r\n"
        "017880505.03.2015\r\n"
        "0168806203098100\r\n"
        "0188807Dvorak Petr\r\n"
        "0108808pes\r\n"
        "0118809bigl\r\n";
    EXPECT_EQ(file, expected);
    EXPECT_EQ(file.size(), 184);

    // A birth date that is not a date, a title after the name, a case identifier kept as it is
    // (Windows-1250), and an identifier padded to eight digits only when shorter.
    PacsRequestValues v = PacsSample();
    // An empty date is written as 01011899, eight digits without dots, so the length is 7 + 8 = 15
    // and not the 17 of 05.03.2015.
    v.birthDate = "";
    v.ownerTitle = "MVDr.";
    v.caseIdent = "Č-1";
    v.patientId = 123456789;
    const QByteArray other = PacsRequestFile(v);
    EXPECT_TRUE(other.contains("\r\n015880501011899\r\n"));
    EXPECT_TRUE(other.contains("\r\n0248807Dvorak Petr MVDr.\r\n"));
    // Windows-1250 spends one byte on Č, so the length is 7 + 3 = 10; counted in UTF-8 it would be
    // 11.
    EXPECT_TRUE(other.contains("\r\n0103102\xC8-1\r\n"));
    EXPECT_TRUE(other.contains("\r\n0173000M123456789\r\n"));
    // The total starts at byte 20, behind the 13 bytes of the first line with its break and the 3
    // + 4 digits that open the second line.
    EXPECT_EQ(other.mid(20, 5).toInt(), other.size());
}

TEST(PacsRequestFile, TheChecksOfAnOrderComeInTheirOrder) {
    QTemporaryDir folder;
    // The order that passes, with no type chosen (-1). Its folder has to exist, because a path to
    // a missing folder is refused just like an empty one.
    ImagingOrderInput ok{.prefix = "M",
                         .number = 20260001,
                         .type = -1,
                         .description = "Hrudník",
                         .at = QDateTime(QDate(2026, 3, 10), QTime(9, 30)),
                         .sex = "M",
                         .folder = folder.path()};
    EXPECT_FALSE(CheckImagingOrder(ok));
    struct Case {
        std::function<void(ImagingOrderInput&)> change;
        const char* message;
        ImagingOrderField field;
    };
    // Where a case spoils two values, the message must name the one checked first: with neither
    // prefix nor number, the prefix is asked for. Together the cases fix the order prefix, number,
    // sex, description, folder.
    const Case cases[] = {
        {[](ImagingOrderInput& o) {
             o.prefix.clear();
             o.number = 0;
         },
         "Zadejte prefix!", ImagingOrderField::Prefix},
        {[](ImagingOrderInput& o) { o.prefix = "../"; }, "Zadejte prefix!", ImagingOrderField::Prefix},
        {[](ImagingOrderInput& o) { o.prefix = "MM"; }, "Zadejte prefix!", ImagingOrderField::Prefix},
        {[](ImagingOrderInput& o) {
             o.number = 0;
             o.sex.clear();
         },
         "Zadejte číslo zádanky!", ImagingOrderField::Number},
        {[](ImagingOrderInput& o) {
             o.sex.clear();
             o.description.clear();
         },
         "Vyberte pohlaví zvířete!", ImagingOrderField::Sex},
        {[](ImagingOrderInput& o) {
             o.description.clear();
             o.folder.clear();
         },
         "Zadejte popis vyšetření!", ImagingOrderField::Description},
        {[](ImagingOrderInput& o) { o.folder.clear(); }, "Vyberte cestu pro uložení objednávky!",
         ImagingOrderField::Folder},
        {[&](ImagingOrderInput& o) { o.folder = folder.filePath("gone"); },
         "Vyberte cestu pro uložení objednávky!", ImagingOrderField::Folder},
    };
    for (const Case& c : cases) {
        // Each case spoils its own copy, so nothing carries over to the next one.
        ImagingOrderInput o = ok;
        c.change(o);
        const auto refused = CheckImagingOrder(o);
        ASSERT_TRUE(refused) << c.message;
        EXPECT_EQ(refused->message, QString::fromUtf8(c.message));
        EXPECT_EQ(refused->field, c.field) << c.message;
    }
    // Prefix and number form the file name as they are, with no extension. A prefix such as ../
    // would therefore lead out of the folder if the checks let it through.
    EXPECT_EQ(PacsRequestPath(ok), QDir(folder.path()).filePath("M20260001"));
}

// ---- The worklist ----------------------------------------------------------------------------------

WorklistEntry WorklistSample(int accession = 7, int patientId = 12) {
    // The two parameters decide what adding does: a number not yet in the file is appended, the
    // same number with the same patient replaces the entry, and the same number with another
    // patient is refused.
    WorklistEntry e;
    e.accession = accession;
    e.performer = "MVDr. Šťastný";
    e.ownerSurname = "Dvořák";
    e.ownerFirstName = "Petr";
    e.animalName = "Běty";
    e.patientId = patientId;
    e.birthDate = QDate(2015, 3, 5);
    e.species = "kočka";
    e.breed = "evropská";
    e.colour = "černá";
    e.sex = "samice";
    e.admitted = QDate(2026, 3, 10);
    e.admittingTime = "09:30:00";
    return e;
}

// Puts a zero byte behind each byte, which gives correct UTF-16 little-endian for ASCII alone. The
// expected texts can use it because the written values have lost their diacritics.
QByteArray Wide(const QByteArray& text) {
    QByteArray bytes("\xFF\xFE", 2);
    for (const char c : text) {
        bytes += c;
        bytes += '\0';
    }
    return bytes;
}

// The entry that WorklistSample() gives with its default arguments: the DATASET pair and 13
// attributes, 15 lines in all. The line sums in the tests rest on this: a file with n entries has
// 3 + 15 * n lines, and the first accession number stands at index 3.
const QByteArray kWorklistSampleEntry =
    "  <DATASET>\r\n"
    "    <ATTRIBUTE TAG=\"0008,0050\" TEXT=\"AccessionNumber\">7</ATTRIBUTE>\r\n"
    "    <ATTRIBUTE TAG=\"0008,0090\" TEXT=\"Refering Physicians Name\">MVDr. Stastny</ATTRIBUTE>\r\n"
    "    <ATTRIBUTE TAG=\"0008,1030\" TEXT=\"Study Description\"></ATTRIBUTE>\r\n"
    "    <ATTRIBUTE TAG=\"0010,0010\" TEXT=\"PatientName\">Dvorak^Petr</ATTRIBUTE>\r\n"
    "    <ATTRIBUTE TAG=\"0010,1001\" TEXT=\"Other Patient Names\">Bety</ATTRIBUTE>\r\n"
    "    <ATTRIBUTE TAG=\"0010,0020\" TEXT=\"PatientID\">12</ATTRIBUTE>\r\n"
    "    <ATTRIBUTE TAG=\"0010,0030\" TEXT=\"PatientBirthDate\">20150305</ATTRIBUTE>\r\n"
    "    <ATTRIBUTE TAG=\"0019,10F0\" TEXT=\"Druh\">kocka</ATTRIBUTE>\r\n"
    "    <ATTRIBUTE TAG=\"0019,10F1\" TEXT=\"Rasa\">evropska</ATTRIBUTE>\r\n"
    "    <ATTRIBUTE TAG=\"0019,10F2\" TEXT=\"Barva\">cerna</ATTRIBUTE>\r\n"
    "    <ATTRIBUTE TAG=\"0019,10F3\" TEXT=\"Pohlavi\">samice</ATTRIBUTE>\r\n"
    "    <ATTRIBUTE TAG=\"0038,0020\" TEXT=\"Admitting Date\">20260310</ATTRIBUTE>\r\n"
    "    <ATTRIBUTE TAG=\"0038,0021\" TEXT=\"Admitting Time\">09:30:00</ATTRIBUTE>\r\n"
    "  </DATASET>\r\n";

TEST(ImagingWorklist, TheFirstOrderMakesANewFileOfEighteenLines) {
    QTemporaryDir dir;
    const QString path = dir.filePath("sub/worklist.xml");
    QString error;
    // A file that does not exist is listed as empty and is no error. The add that follows also has
    // to create the folder sub.
    EXPECT_EQ(*WorklistListing(path, &error), "worklist je prázdný");
    ASSERT_EQ(AddWorklistEntry(path, WorklistSample()).outcome, WorklistOutcome::Written);
    const QByteArray expected = Wide("<?xml version=\"1.0\" encoding=\"utf-16\"?>\r\n<DATASETS>\r\n" +
                                     kWorklistSampleEntry + "</DATASETS>\r\n");
    EXPECT_EQ(ReadAll(path), expected);
    EXPECT_EQ(DecodeWorklist(expected)->size(), 18);
    EXPECT_FALSE(QFile::exists(path + ".lock"));

    // Emptied: only FF FE; listed as empty; the next order starts again.
    ASSERT_EQ(EmptyWorklist(path).outcome, WorklistOutcome::Written);
    EXPECT_EQ(ReadAll(path), QByteArray("\xFF\xFE", 2));
    EXPECT_EQ(*WorklistListing(path, &error), "worklist je prázdný");
    ASSERT_EQ(AddWorklistEntry(path, WorklistSample()).outcome, WorklistOutcome::Written);
    EXPECT_EQ(ReadAll(path), expected);
}

TEST(ImagingWorklist, AResentStudyMovesToTheEndAndAnotherPatientsNumberIsRefused) {
    QTemporaryDir dir;
    const QString path = dir.filePath("worklist.xml");
    for (int accession : {5, 7, 9})
        ASSERT_EQ(AddWorklistEntry(path, WorklistSample(accession)).outcome, WorklistOutcome::Written);
    // Same number and same patient: the old entry goes and the new one is put last, so there are
    // still three.
    WorklistEntry again = WorklistSample(7);
    again.breed = "perská";
    ASSERT_EQ(AddWorklistEntry(path, again).outcome, WorklistOutcome::Written);
    QStringList lines = *DecodeWorklist(ReadAll(path));
    ASSERT_EQ(lines.size(), 3 + 3 * 15);
    QStringList accessions;
    // Accession numbers stand 15 lines apart from index 3 on, and the bound leaves out the two
    // closing lines: of 48 lines the loop visits 3, 18 and 33.
    for (int at = 3; at < lines.size() - 2; at += 15)
        accessions << lines[at].section('>', 1).section('<', 0, 0);
    EXPECT_EQ(accessions, QStringList({"5", "9", "7"}));
    // Index 41: the third entry has its accession number at 33 and its breed eight lines further
    // on.
    EXPECT_EQ(lines[3 + 2 * 15 + 8], R"(    <ATTRIBUTE TAG="0019,10F1" TEXT="Rasa">perska</ATTRIBUTE>)");

    const QByteArray before = ReadAll(path);
    // Number 9 is already held by patient 12, so patient 13 is refused and the file must stay the
    // same to the byte.
    const WorklistResult other = AddWorklistEntry(path, WorklistSample(9, 13));
    EXPECT_EQ(other.outcome, WorklistOutcome::OtherPatient);
    EXPECT_EQ(other.error, "Toto číslo vyšetření je ve worklistu u jiného pacienta!");
    EXPECT_EQ(ReadAll(path), before);

    QString error;
    // The listing follows the order of the file and does not sort by number.
    EXPECT_EQ(*WorklistListing(path, &error),
              "5        MVDr. Stastny          Dvorak Petr              kocka evropska cerna samice\r\n"
              "9        MVDr. Stastny          Dvorak Petr              kocka evropska cerna samice\r\n"
              "7        MVDr. Stastny          Dvorak Petr              kocka perska cerna samice\r\n");
}

TEST(ImagingWorklist, ValuesAreEscapedAndListedUnescaped) {
    QTemporaryDir dir;
    const QString path = dir.filePath("worklist.xml");
    WorklistEntry e = WorklistSample();
    e.ownerSurname = "Novák & syn";
    e.animalName = "<Rex>";
    e.breed = "\"X\"";
    ASSERT_EQ(AddWorklistEntry(path, e).outcome, WorklistOutcome::Written);
    const QStringList lines = *DecodeWorklist(ReadAll(path));
    EXPECT_EQ(lines[6],
              R"(    <ATTRIBUTE TAG="0010,0010" TEXT="PatientName">Novak &amp; syn^Petr</ATTRIBUTE>)");
    EXPECT_EQ(lines[7],
              R"(    <ATTRIBUTE TAG="0010,1001" TEXT="Other Patient Names">&lt;Rex&gt;</ATTRIBUTE>)");
    EXPECT_EQ(lines[11], R"(    <ATTRIBUTE TAG="0019,10F1" TEXT="Rasa">&quot;X&quot;</ATTRIBUTE>)");
    QString error;
    // The name is padded after unescaping: Novak & syn Petr has 16 characters and gets 9 spaces,
    // filling the same 25 as Dvorak Petr with 11 and 14. Padding the escaped text would shift the
    // columns.
    EXPECT_EQ(*WorklistListing(path, &error),
              "7        MVDr. Stastny          Novak & syn Petr         kocka \"X\" cerna samice\r\n");
}

TEST(ImagingWorklist, AMalformedFileIsLeftUntouched) {
    QTemporaryDir dir;
    const QString path = dir.filePath("worklist.xml");
    const QByteArray files[] = {
        QByteArray("<?xml?>\r\n"),                          // no FF FE
        Wide("<DATASETS>\r\n") + QByteArray(1, 'x'),        // odd length
        Wide("<?xml version=\"1.0\"?>\r\n<DATASETS>\r\n"),  // lines but no end
    };
    for (const QByteArray& bytes : files) {
        ASSERT_TRUE(WriteAll(path, bytes));
        const WorklistResult r = AddWorklistEntry(path, WorklistSample());
        EXPECT_EQ(r.outcome, WorklistOutcome::Malformed);
        EXPECT_EQ(r.error, "Soubor worklistu má nesprávný formát.");
        EXPECT_EQ(ReadAll(path), bytes);
        QString error;
        // The third file still splits into lines, so no refusal is expected from the listing.
        // Adding has to refuse it, as there is no closing line to put the entry before.
        if (bytes.startsWith("\xFF\xFE") && bytes.size() % 2 == 0)
            continue;
        EXPECT_FALSE(WorklistListing(path, &error));
        EXPECT_EQ(error, "Soubor worklistu má nesprávný formát.");
    }
    // Lone CR and LF end lines too, and a last line without a break counts.
    EXPECT_EQ(*DecodeWorklist(Wide("a\rb\nc\r\nd")), QStringList({"a", "b", "c", "d"}));
    // A break at the very end adds no empty line; otherwise a file with one entry would count 19
    // lines instead of 18.
    EXPECT_EQ(*DecodeWorklist(Wide("a\r\n")), QStringList({"a"}));
}

// Run by the test below as one of two processes writing to one worklist at once.
TEST(ImagingWorklistWriter, AddsItsEntries) {
    // Unset in an ordinary run of all tests, where this one has no file to write to and is
    // skipped.
    const QString path = qEnvironmentVariable("KARMO_WORKLIST_PATH");
    if (path.isEmpty())
        GTEST_SKIP() << "started by TwoProcessesKeepEveryEntry";
    const int first = qEnvironmentVariableIntValue("KARMO_WORKLIST_FIRST");
    // The writers use 100 to 119 and 200 to 219. The ranges must not overlap, or one writer would
    // replace entries of the other and the final count would fall short.
    for (int n = first; n < first + 20; ++n)
        ASSERT_EQ(AddWorklistEntry(path, WorklistSample(n)).outcome, WorklistOutcome::Written);
}

TEST(ImagingWorklist, TwoProcessesKeepEveryEntry) {
    QTemporaryDir dir;
    const QString path = dir.filePath("worklist.xml");
    QList<QProcess*> writers;
    for (int first : {100, 200}) {
        // Both processes are started before either is waited for, so that their writes can
        // overlap. The filter limits each to the writer test, and the environment passes the path
        // and the first number.
        auto* p = new QProcess;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert("KARMO_WORKLIST_PATH", path);
        env.insert("KARMO_WORKLIST_FIRST", QString::number(first));
        p->setProcessEnvironment(env);
        p->start(QCoreApplication::applicationFilePath(),
                 {"--gtest_filter=ImagingWorklistWriter.AddsItsEntries"});
        writers << p;
    }
    for (QProcess* p : writers) {
        ASSERT_TRUE(p->waitForFinished(120000));
        EXPECT_EQ(p->exitCode(), 0) << p->readAllStandardOutput().toStdString();
        delete p;
    }
    const auto lines = DecodeWorklist(ReadAll(path));
    ASSERT_TRUE(lines);
    // Exit codes show that each add reported success, but not that its entry survived the other
    // process's writes. The count does: 3 + 40 * 15 = 603 lines.
    EXPECT_EQ(lines->size(), 3 + 40 * 15);
}

}  // namespace
}  // namespace karmo
