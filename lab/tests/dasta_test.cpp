/*
 * Checks the DASTA import from a single line up to the list window: how an item becomes text, how
 * an XML file becomes one result for each patient section, how an import replaces the stored
 * results and how a report is picked in the form. Parser, storage and form are held against the
 * same expected results, so a change in the line format shows at several levels. The error cases
 * share one rule, all or nothing: a faulty file yields an error and no results, and what was
 * stored before stays.
 */
#include <gtest/gtest.h>

#include <QDir>
#include <QFileInfo>
#include <QLabel>
#include <QPlainTextEdit>
#include <QStatusBar>
#include <QTableView>

#include "core/settings/ini_file.h"
#include "lab/dasta.h"
#include "lab/dasta_form.h"
#include "testing/form_driver.h"
#include "testing/practice_fixture.h"
#include "testing/test_files.h"

namespace karmo {
namespace {

using namespace testing;

// The fixtures lie beside this file.
QString DastaFixtureFolder() {
    // The folder comes from the path of this source at compile time, so the source tree must be in
    // place when the tests run. The trailing slash matters: Fixture appends the bare file name,
    // and the form test expects the remembered folder to end with a separator.
    return QFileInfo(QString::fromUtf8(__FILE__)).absolutePath() + QStringLiteral("/data/");
}

QString Fixture(const char* name) {
    return DastaFixtureFolder() + QLatin1String(name);
}

// The fields are id, zvire, klient, datnar, sex, datum and vysledek, the order stored() also
// follows. The report mixes the cases of the line format: ALT 1,20 lies above 0,90 and gets "+",
// GLU 2.0 lies below 3.5 and gets "-", and UREA 4.0 lies within its limits, which leaves a bare
// space before the line break. Quotes, angle brackets and the inner spaces of free text must
// survive the import unchanged.
const DastaResult kRex{1,
                       "Rex",
                       "Novák \"Pepa\"",
                       "2020-01-15",
                       "M",
                       "2026-03-10T08:15",
                       "ALT=1,20 (0,10-0,90) µkat/l +\r\n"
                       "GLU=2.0 (3.5-5.5) mmol/l -\r\n"
                       "UREA=4.0 (3.5-5.5) mmol/l \r\n"
                       "CRP=12 (-) mg/l\r\n"
                       "TRIG=2.1 (1.0-) mmol/l +\r\n"
                       "Barva: žlutá\r\n"
                       "Celková bílkovina: 65 \"g\" <vysoká>\r\n"
                       "  Vzorek mírně\r\n  hemolytický  \r\n"
                       "dvě mezery a řádek\r\n"};
// The birth date is empty, and the result must still be accepted. HCT 0,45 lies within 0,37-0,55,
// so the line ends in a space without a flag.
const DastaResult kBety{2, "Bety", "Dvořák", "", "F", "2026-03-11", "HCT=0,45 (0,37-0,55) l/l \r\n"};
// Has the same id as kRex, so after the second import id 1 must lead to another patient's text.
// Its dates are written differently from those of kRex, which shows that dates are kept as text
// and not brought to one form.
const DastaResult kZofka{1, "Žofka", "Šťastný", "1.2.2019", "F", "12.3.2026", "Moč: čirá, žlutá\r\n"};

// Used only to explain a mismatch. Line breaks are made visible as \r\n on a copy of the text; the
// dates and the sex are not printed.
void PrintResults(const QList<DastaResult>& results, std::ostream* os) {
    for (const DastaResult& r : results)
        *os << r.id << " " << r.zvire.toStdString() << " | " << r.klient.toStdString() << " | "
            << QString(r.vysledek).replace("\r\n", "\\r\\n").toStdString() << "\n";
}

// Types 1 and 9 give value, limits and unit, F gives only the value, R gives the free text, and 0
// and A give nothing. Where a flag is possible, a space stands before its place even if none is
// set, so "X=4,0 (3,5-5,5)" with an empty unit ends in two spaces. Without any limits, or with
// limits that are not numbers, that space is missing too.
TEST(DastaItems, EachTypeGivesItsLineAndTheFlagsFollowTheLimits) {
    struct Case {
        QChar type;
        QString value, lower, upper, unit;
        QString line;
    } cases[] = {
        {'1', "6.1", "3.5", "5.5", "mmol/l", "X=6.1 (3.5-5.5) mmol/l +\r\n"},
        {'1', "2.0", "3.5", "5.5", "mmol/l", "X=2.0 (3.5-5.5) mmol/l -\r\n"},
        {'1', "4.0", "3.5", "5.5", "mmol/l", "X=4.0 (3.5-5.5) mmol/l \r\n"},
        {'9', "4,0", "3,5", "5,5", "", "X=4,0 (3,5-5,5)  \r\n"},
        {'1', "2.5", "1.0", "", "g/l", "X=2.5 (1.0-) g/l +\r\n"},
        // The missing upper limit counts as 0, below the value: "+" wins over "-".
        {'1', "0.5", "1.0", "", "g/l", "X=0.5 (1.0-) g/l +\r\n"},
        {'1', "7", "", "", "g/l", "X=7 (-) g/l\r\n"},
        {'1', "neg", "x", "y", "", "X=neg (x-y) \r\n"},
        {'F', "neg", "1", "2", "g/l", "X: neg\r\n"},
        {'R', "neg", "", "", "", "volný text\r\n"},
        {'0', "1", "", "", "", ""},
        {'A', "1", "", "", "", ""},
    };
    for (const Case& c : cases)
        EXPECT_EQ(DastaItemLine(c.type, "X", c.value, c.lower, c.upper, c.unit, "volný text"), c.line)
            << QString(c.type).toStdString() << " " << c.value.toStdString();
    // Only the pair \r\n is removed; a lone \r or \n stays in the text.
    EXPECT_EQ(RemoveLineBreaks("a\r\nb\rc\nd\r\n"), "ab\rc\nd");
}

TEST(DastaFiles, EveryPatientSectionBecomesOneResultInEitherEncoding) {
    const DastaFile utf8 = ParseDasta(ReadAll(Fixture("dasta_utf8.xml")));
    ASSERT_TRUE(utf8.ok()) << utf8.error.toStdString();
    // The lambda is called on the spot, and only if the comparison fails, because gtest evaluates
    // the streamed message just then.
    EXPECT_EQ(utf8.results, (QList<DastaResult>{kRex, kBety})) << [&] {
        std::ostringstream os;
        PrintResults(utf8.results, &os);
        return os.str();
    }();
    const DastaFile cp1250 = ParseDasta(ReadAll(Fixture("dasta_cp1250.xml")));
    ASSERT_TRUE(cp1250.ok()) << cp1250.error.toStdString();
    EXPECT_EQ(cp1250.results, QList<DastaResult>{kZofka});
}

TEST(DastaFiles, AFaultyFileGivesItsLineAndNoResults) {
    struct Case {
        const char* what;
        QByteArray bytes;
        qint64 line;  // 0: any
    } cases[] = {
        {"cut short", ReadAll(Fixture("dasta_truncated.xml")), 0},
        {"a wrong end tag", ReadAll(Fixture("dasta_malformed.xml")), 63},
        {"bytes that are not UTF-8", ReadAll(Fixture("dasta_wrong_encoding.xml")), 5},
        {"an encoding nobody knows", "<?xml version=\"1.0\" encoding=\"x-nikdo\"?>\r\n<dasta/>", 1},
        {"a byte Windows-1250 does not define",
         "<?xml version=\"1.0\" encoding=\"windows-1250\"?>\r\n<dasta>\r\n<ip>\x81</ip></dasta>", 3},
        {"no XML at all", "Výsledky: ALT 1,2", 1},
        {"nothing", "", 0},
        {"another kind of XML",
         "<?xml version=\"1.0\"?>\r\n<xsl:stylesheet xmlns:xsl=\"x\"><ip/></xsl:stylesheet>", 2},
        {"no patient section", "<dasta>\r\n <is>\r\n  <vr typpol_fh=\"F\"/>\r\n </is>\r\n</dasta>\r\n", 6},
        {"every patient section renamed",
         ReadAll(Fixture("dasta_utf8.xml")).replace("<ip ", "<iq ").replace("</ip>", "</iq>"), 0},
    };
    for (const Case& c : cases) {
        const DastaFile parsed = ParseDasta(c.bytes);
        EXPECT_FALSE(parsed.ok()) << c.what;
        EXPECT_TRUE(parsed.results.isEmpty()) << c.what;
        if (c.line > 0) {
            EXPECT_EQ(parsed.errorLine, c.line) << c.what << ": " << parsed.error.toStdString();
        }
    }
}

TEST(DastaFiles, ItemsOutsideAPatientSectionJoinNoResult) {
    // A damaged section before the second patient's, and an item before any section: neither may
    // be read as the next patient's result.
    QByteArray bytes = ReadAll(Fixture("dasta_utf8.xml"));
    bytes.replace(
        "<is icz=\"12345678\">",
        "<is icz=\"12345678\">\r\n<vr typpol_fh=\"F\"><nazvy><nazev_lclp>Před</nazev_lclp></nazvy></vr>");
    // Searched for only after the replacement above, which lengthens the text and would shift an
    // index found earlier.
    const qsizetype second = bytes.indexOf("<ip id_pac=\"2\">");
    ASSERT_GT(second, 0);
    bytes.insert(second,
                 "<iq id_pac=\"9\"><jmeno>Cizí</jmeno><vr typpol_fh=\"F\"><nazvy><nazev_lclp>Cizí"
                 "</nazev_lclp></nazvy><hodnota>1</hodnota></vr></iq>\r\n");
    const DastaFile parsed = ParseDasta(bytes);
    ASSERT_TRUE(parsed.ok()) << parsed.error.toStdString();
    EXPECT_EQ(parsed.results, (QList<DastaResult>{kRex, kBety}));
    // The iq section is not counted as a patient section, and its name and item must not turn up
    // in the result of Bety that follows it.
    EXPECT_EQ(parsed.sectionsBegun, 2);
    EXPECT_EQ(parsed.itemsRead, 14);
}

class DastaImportTest : public ::testing::Test, protected PracticeFixture {
  protected:
    // Reads the results back through DastaResults, fetching each report text by its id in a
    // separate call. A failed list reads as empty and a failed text as "?", so either one breaks
    // the comparison with the expected results.
    QList<DastaResult> stored() {
        DastaResults results(s);
        QList<DastaResult> found;
        for (const Row& r : results.list().value_or(Rows()))
            found.append({r.value("id").toInt(), r.value("zvire").toString(), r.value("klient").toString(),
                          r.value("datnar").toString(), r.value("sex").toString(),
                          r.value("datum").toString(), results.text(r.value("id").toInt()).value_or("?")});
        return found;
    }
};

TEST_F(DastaImportTest, AnImportReplacesThePreviousOneAndAFaultyFileKeepsIt) {
    EXPECT_EQ(ImportDastaFile(s, Fixture("dasta_utf8.xml")), 2);
    EXPECT_EQ(stored(), (QList<DastaResult>{kRex, kBety}));
    EXPECT_EQ(ImportDastaFile(s, Fixture("dasta_cp1250.xml")), 1);
    EXPECT_EQ(stored(), QList<DastaResult>{kZofka});
    EXPECT_TRUE(ui().messages.isEmpty()) << ui().messageTexts().join(" | ").toStdString();

    // The message shows the path with the platform's separators, so the expected text is converted
    // as well.
    const QString malformed = QDir::toNativeSeparators(Fixture("dasta_malformed.xml"));
    EXPECT_EQ(ImportDastaFile(s, Fixture("dasta_malformed.xml")), std::nullopt);
    ASSERT_EQ(ui().messages.size(), 1);
    EXPECT_TRUE(ui().lastMessage().startsWith("Soubor " + malformed + " nelze načíst, řádek 63: "))
        << ui().lastMessage().toStdString();
    EXPECT_TRUE(ui().lastMessage().endsWith("\r\nVýsledky předchozího načtení zůstávají."));
    EXPECT_EQ(ImportDastaFile(s, Fixture("dasta_truncated.xml")), std::nullopt);
    EXPECT_EQ(ImportDastaFile(s, Fixture("dasta_wrong_encoding.xml")), std::nullopt);
    EXPECT_TRUE(ui().lastMessage().contains(", řádek 5: ")) << ui().lastMessage().toStdString();
    // A file that cannot be opened gets another wording, "nelze přečíst" instead of "nelze
    // načíst".
    EXPECT_EQ(ImportDastaFile(s, Fixture("chybí.xml")), std::nullopt);
    EXPECT_TRUE(ui().lastMessage().startsWith("Soubor " + QDir::toNativeSeparators(Fixture("chybí.xml")) +
                                              " nelze přečíst"));
    // One message for each of the four failed imports: malformed, truncated, wrongly encoded and
    // absent.
    EXPECT_EQ(ui().messages.size(), 4);
    EXPECT_EQ(stored(), QList<DastaResult>{kZofka});
}

TEST_F(DastaImportTest, ADamagedFileIsRefusedWithItsLineAndChangesNoStoredResult) {
    // Stores one known result first; each damaged file below must leave exactly this one in place.
    ASSERT_EQ(ImportDastaFile(s, Fixture("dasta_cp1250.xml")), 1);
    const QByteArray good = ReadAll(Fixture("dasta_utf8.xml"));
    // Starts with the little-endian byte order mark and appends the two bytes of each QChar as
    // they lie in memory, which fits on a little-endian machine. The length is even, so cutting 7
    // bytes off in the table below ends the file in the middle of a character.
    QByteArray utf16("\xFF\xFE");
    for (const QChar c : QString::fromUtf8(good))
        utf16 += QByteArray(reinterpret_cast<const char*>(&c), 2);
    // Each case damages its own copy, since replace changes the array it is called on and good is
    // needed again. In the entity case b, c and d each repeat the previous entity twenty times, so
    // one &d; stands for 20 * 20 * 20 = 8000 copies of a. A line of 0 leaves the reported number
    // unchecked.
    const struct {
        const char* what;
        QByteArray bytes;
        qint64 line;
    } cases[] = {
        {"a section not closed",
         QByteArray(good).replace("</ip>\r\n  <ip id_pac=\"2\">", "<ip id_pac=\"2\">"), 0},
        {"an attribute twice",
         QByteArray(good).replace("<vr typpol_fh=\"R\">", "<vr typpol_fh=\"R\" typpol_fh=\"F\">"), 45},
        {"an entity nobody declared",
         QByteArray(good).replace("<hodnota>12</hodnota>", "<hodnota>&dvanact;</hodnota>"), 29},
        {"a character reference to no character", QByteArray(good).replace("<sex>M</sex>", "<sex>&#0;</sex>"),
         9},
        {"UTF-16 bytes declaring UTF-8 after a byte order mark of UTF-16", utf16.left(utf16.size() - 7), 0},
        {"an entity that grows beyond measure",
         "<?xml version=\"1.0\"?>\r\n<!DOCTYPE dasta [<!ENTITY a "
         "\"aaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaa\">"
         "<!ENTITY b \"&a;&a;&a;&a;&a;&a;&a;&a;&a;&a;&a;&a;&a;&a;&a;&a;&a;&a;&a;&a;\">"
         "<!ENTITY c \"&b;&b;&b;&b;&b;&b;&b;&b;&b;&b;&b;&b;&b;&b;&b;&b;&b;&b;&b;&b;\">"
         "<!ENTITY d \"&c;&c;&c;&c;&c;&c;&c;&c;&c;&c;&c;&c;&c;&c;&c;&c;&c;&c;&c;&c;\">]>\r\n"
         "<dasta><is><ip><jmeno>&d;</jmeno></ip></is></dasta>",
         0},
        {"a renamed root", QByteArray(good).replace("<dasta ", "<dastb ").replace("</dasta>", "</dastb>"), 3},
        {"the patient sections renamed", QByteArray(good).replace("<ip ", "<pi ").replace("</ip>", "</pi>"),
         0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const QString path = t.home() + "/poskozeny.xml";
        ASSERT_TRUE(WriteAll(path, c.bytes));
        // Cleared for each case, so that the single message counted below belongs to this file.
        ui().messages.clear();
        EXPECT_EQ(ImportDastaFile(s, path), std::nullopt);
        ASSERT_EQ(ui().messages.size(), 1);
        const QString message = ui().lastMessage();
        EXPECT_TRUE(message.startsWith("Soubor " + QDir::toNativeSeparators(path) + " nelze načíst, řádek "))
            << message.toStdString();
        if (c.line > 0) {
            EXPECT_TRUE(message.contains(QStringLiteral(", řádek %1: ").arg(c.line)))
                << message.toStdString();
        }
        EXPECT_TRUE(message.endsWith("\r\nVýsledky předchozího načtení zůstávají."));
        EXPECT_EQ(stored(), QList<DastaResult>{kZofka});
    }
}

TEST_F(DastaImportTest, TheListReadsAFileRemembersItsFolderAndPicksByEnter) {
    // Written before the form is built, so that the check of respath further down starts from a
    // known entry.
    ASSERT_TRUE(IniFile(t.paths().iniFile()).writeString("Dasta", "respath", ""));
    TfDasta form(s);
    form.FormShow();
    FormDriver d(form);
    // The label is found by its type inside the status bar, so the first QLabel there has to be
    // the one with the count.
    auto* status = form.findChild<QStatusBar*>("StatusBar1")->findChild<QLabel*>();
    ASSERT_NE(status, nullptr);
    EXPECT_EQ(status->text(), " Počet záznamů: 0");
    // Nothing to pick in an empty list.
    d.click("OkBtn");
    d.press("DBGrid1", Qt::Key_Return);
    EXPECT_FALSE(d.closed());

    // Answers for two file dialogs: the first is cancelled and must leave the list empty, the
    // second picks the fixture.
    ui().fileNames = {std::nullopt, Fixture("dasta_utf8.xml")};
    d.click("ImportBtn");
    EXPECT_EQ(form.count(), 0);
    d.click("ImportBtn");
    EXPECT_EQ(form.count(), 2);
    EXPECT_EQ(status->text(), " Počet záznamů: 2");
    EXPECT_EQ(d.child<QTableView>("DBGrid1")->model()->headerData(0, Qt::Horizontal).toString(), "Zvire");
    // The first row's report is shown without any selection. QPlainTextEdit returns its lines
    // separated by \n alone, so the expected text is converted.
    EXPECT_EQ(d.child<QPlainTextEdit>("vysledek")->toPlainText(),
              QString(kRex.vysledek).replace("\r\n", "\n"));
    // The folder of the picked file is remembered, with native separators and the one at the end.
    EXPECT_EQ(IniFile(t.paths().iniFile()).readString("Dasta", "respath"),
              QDir::toNativeSeparators(DastaFixtureFolder()));
    // selectRow returns the text "Bety", which stands in the first column, Zvire.
    EXPECT_EQ(d.selectRow("DBGrid1", 1), "Bety");
    d.press("DBGrid1", Qt::Key_Return);
    ASSERT_TRUE(d.closed());
    // The picked text keeps its \r\n, unlike the text read from the viewer. It can still be asked
    // for after closing because the form lives on the stack of this test.
    EXPECT_EQ(form.picked(), kBety.vysledek);
    EXPECT_TRUE(ui().messages.isEmpty()) << ui().messageTexts().join(" | ").toStdString();
}

}  // namespace
}  // namespace karmo
