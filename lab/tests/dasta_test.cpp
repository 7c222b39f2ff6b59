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
    return QFileInfo(QString::fromUtf8(__FILE__)).absolutePath() + QStringLiteral("/data/");
}

QString Fixture(const char* name) {
    return DastaFixtureFolder() + QLatin1String(name);
}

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
const DastaResult kBety{2, "Bety", "Dvořák", "", "F", "2026-03-11", "HCT=0,45 (0,37-0,55) l/l \r\n"};
const DastaResult kZofka{1, "Žofka", "Šťastný", "1.2.2019", "F", "12.3.2026", "Moč: čirá, žlutá\r\n"};

void PrintResults(const QList<DastaResult>& results, std::ostream* os) {
    for (const DastaResult& r : results)
        *os << r.id << " " << r.zvire.toStdString() << " | " << r.klient.toStdString() << " | "
            << QString(r.vysledek).replace("\r\n", "\\r\\n").toStdString() << "\n";
}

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
    EXPECT_EQ(RemoveLineBreaks("a\r\nb\rc\nd\r\n"), "ab\rc\nd");
}

TEST(DastaFiles, EveryPatientSectionBecomesOneResultInEitherEncoding) {
    const DastaFile utf8 = ParseDasta(ReadAll(Fixture("dasta_utf8.xml")));
    ASSERT_TRUE(utf8.ok()) << utf8.error.toStdString();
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

class DastaImportTest : public ::testing::Test, protected PracticeFixture {
  protected:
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

    const QString malformed = QDir::toNativeSeparators(Fixture("dasta_malformed.xml"));
    EXPECT_EQ(ImportDastaFile(s, Fixture("dasta_malformed.xml")), std::nullopt);
    ASSERT_EQ(ui().messages.size(), 1);
    EXPECT_TRUE(ui().lastMessage().startsWith("Soubor " + malformed + " nelze načíst, řádek 63: "))
        << ui().lastMessage().toStdString();
    EXPECT_TRUE(ui().lastMessage().endsWith("\r\nVýsledky předchozího načtení zůstávají."));
    EXPECT_EQ(ImportDastaFile(s, Fixture("dasta_truncated.xml")), std::nullopt);
    EXPECT_EQ(ImportDastaFile(s, Fixture("dasta_wrong_encoding.xml")), std::nullopt);
    EXPECT_TRUE(ui().lastMessage().contains(", řádek 5: ")) << ui().lastMessage().toStdString();
    EXPECT_EQ(ImportDastaFile(s, Fixture("chybí.xml")), std::nullopt);
    EXPECT_TRUE(ui().lastMessage().startsWith("Soubor " + QDir::toNativeSeparators(Fixture("chybí.xml")) +
                                              " nelze přečíst"));
    EXPECT_EQ(ui().messages.size(), 4);
    EXPECT_EQ(stored(), QList<DastaResult>{kZofka});
}

TEST_F(DastaImportTest, TheListReadsAFileRemembersItsFolderAndPicksByEnter) {
    ASSERT_TRUE(IniFile(t.paths().iniFile()).writeString("Dasta", "respath", ""));
    TfDasta form(s);
    form.FormShow();
    FormDriver d(form);
    auto* status = form.findChild<QStatusBar*>("StatusBar1")->findChild<QLabel*>();
    ASSERT_NE(status, nullptr);
    EXPECT_EQ(status->text(), " Počet záznamů: 0");
    // Nothing to pick in an empty list.
    d.click("OkBtn");
    d.press("DBGrid1", Qt::Key_Return);
    EXPECT_FALSE(d.closed());

    ui().fileNames = {std::nullopt, Fixture("dasta_utf8.xml")};
    d.click("ImportBtn");
    EXPECT_EQ(form.count(), 0);
    d.click("ImportBtn");
    EXPECT_EQ(form.count(), 2);
    EXPECT_EQ(status->text(), " Počet záznamů: 2");
    EXPECT_EQ(d.child<QTableView>("DBGrid1")->model()->headerData(0, Qt::Horizontal).toString(), "Zvire");
    EXPECT_EQ(d.child<QPlainTextEdit>("vysledek")->toPlainText(),
              QString(kRex.vysledek).replace("\r\n", "\n"));
    EXPECT_EQ(IniFile(t.paths().iniFile()).readString("Dasta", "respath"),
              QDir::toNativeSeparators(DastaFixtureFolder()));
    EXPECT_EQ(d.selectRow("DBGrid1", 1), "Bety");
    d.press("DBGrid1", Qt::Key_Return);
    ASSERT_TRUE(d.closed());
    EXPECT_EQ(form.picked(), kBety.vysledek);
    EXPECT_TRUE(ui().messages.isEmpty()) << ui().messageTexts().join(" | ").toStdString();
}

}  // namespace
}  // namespace karmo
