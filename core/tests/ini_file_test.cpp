/*
 * Exercises IniFile against real files, mostly by comparing raw bytes, so that line breaks, byte
 * order mark, encoding, comments and key spelling all count. A typical test puts exact bytes on
 * disk, builds an IniFile on that path, reads or writes entries through it and then looks at the
 * file again. The object holds what it loaded, so the order of construction, writing and reload()
 * matters where two instances share a file. Refused writes are checked twice: by the false result
 * and by the untouched bytes.
 */
#include "core/settings/ini_file.h"

#include <gtest/gtest.h>
#include <QFile>
#include <QTemporaryDir>

#include "testing/test_files.h"

namespace karmo {
namespace {

// GoogleTest builds a new fixture for each test, so each one starts with an empty directory of its
// own and no Karmo.ini until something writes it.
class IniFileTest : public ::testing::Test {
  protected:
    QString path() const { return dir_.filePath(QStringLiteral("Karmo.ini")); }

    // ASSERT_TRUE in a helper leaves just the helper: after a failed write the test is marked
    // failed but its body still runs on.
    void writeBytes(const QByteArray& bytes) const { ASSERT_TRUE(testing::WriteAll(path(), bytes)); }

    QByteArray readBytes() const { return testing::ReadAll(path()); }

    // Owns the directory and deletes it with its contents when the fixture is destroyed.
    QTemporaryDir dir_;
};

TEST_F(IniFileTest, WritesChangeOnlyTheirLinesAndKeepCrLf) {
    writeBytes(
        "\xEF\xBB\xBF; stanice u recepce\r\n"
        "[Global]\r\n"
        "window =(00800,00640,00194,00216,00153,00000,00000)\r\n"
        "; rozlozeni karty\r\n"
        "PacSortCol=\r\n"
        "\r\n"
        "[settings]\r\n"
        "odkud=Brno\r\n"
        "nějaký řádek bez rovnítka\r\n"
        "\r\n"
        "\r\n");
    // Built after the bytes are on disk, because the lookups below work on what was loaded. The
    // line without '=' is no entry, yet it has to survive the writes in its place.
    IniFile ini(path());

    // The key keeps its spelling and the blank before '='; the lookup ignores case.
    ASSERT_TRUE(ini.writeString("GLOBAL", "WINDOW", "(01024,00768,00200,00210,00150,-00008,00000)"));
    // New key: at the end of its section, before the blank lines that close it.
    ASSERT_TRUE(ini.writeInteger("settings", "sklad", 2));
    // The section does not exist, so its header is appended at the end of the file in the caller's
    // spelling, with the CR LF the other lines use.
    ASSERT_TRUE(ini.writeString("SMTP", "smtpserver", "posta.example.cz"));

    EXPECT_EQ(readBytes(), QByteArray("\xEF\xBB\xBF; stanice u recepce\r\n"
                                      "[Global]\r\n"
                                      "window =(01024,00768,00200,00210,00150,-00008,00000)\r\n"
                                      "; rozlozeni karty\r\n"
                                      "PacSortCol=\r\n"
                                      "\r\n"
                                      "[settings]\r\n"
                                      "odkud=Brno\r\n"
                                      "nějaký řádek bez rovnítka\r\n"
                                      "sklad=2\r\n"
                                      "\r\n"
                                      "\r\n"
                                      "[SMTP]\r\n"
                                      "smtpserver=posta.example.cz\r\n"));
    // The writing object sees its own change without a reload.
    EXPECT_EQ(ini.readString("global", "Window"), "(01024,00768,00200,00210,00150,-00008,00000)");
}

TEST_F(IniFileTest, WritingAnUnchangedValueLeavesTheFileAsItWas) {
    // Line breaks are mixed, the last line has none and blanks surround the value, so any
    // normalising rewrite would show as a difference.
    const QByteArray original("[A]\nx=1\r\n  ;c=2\n\n[B]\ny = žluť \nz");
    writeBytes(original);
    IniFile ini(path());
    // The blanks around the value do not count: " žluť " equals the stored one, and the spacing of
    // "y = žluť " stays.
    ASSERT_TRUE(ini.writeString("b", "Y", " žluť "));
    EXPECT_EQ(readBytes(), original);
}

TEST_F(IniFileTest, NewKeyAfterALastLineWithoutLineBreak) {
    writeBytes("[Global]\nIP=10.0.0.5");
    IniFile ini(path());
    ASSERT_TRUE(ini.writeString("Global", "EKG", "1"));
    EXPECT_EQ(readBytes(), QByteArray("[Global]\nIP=10.0.0.5\nEKG=1"));
    ASSERT_TRUE(ini.writeString("settings", "kopie", "101"));
    EXPECT_EQ(readBytes(), QByteArray("[Global]\nIP=10.0.0.5\nEKG=1\n[settings]\nkopie=101"));
}

TEST_F(IniFileTest, ReadsWhatTheFileSays) {
    writeBytes(
        "odkud=before any section\n"
        "[settings]\n"
        ";odkud=commented out\n"
        "  Odkud  = Brno = střed\n"
        "odkud=second occurrence\n"
        "textcestaku=\n"
        "[Trovan]\n"
        "Port=ttyUSB0\n"
        "[settings]\n"
        "obrazky=in a repeated section\n");
    // The name ends at the first '=' and both sides are trimmed, so "  Odkud  = Brno = střed"
    // gives the value "Brno = střed". The first matching entry wins over the later "odkud", and
    // the commented line is skipped.
    const IniFile ini(path());
    EXPECT_EQ(ini.readString("SETTINGS", "odkud"), "Brno = střed");
    // A key that is present but empty reads empty, not as the default.
    EXPECT_EQ(ini.readString("settings", "textcestaku", "veterinární praxe"), "");
    EXPECT_EQ(ini.readString("trovan", "port", "COM5"), "ttyUSB0");
    EXPECT_EQ(ini.readString("Trovan", "BaudRate", "9600"), "9600");
    // Only the first [settings] is searched: a key placed in the repeated section counts as
    // missing.
    EXPECT_EQ(ini.readString("settings", "obrazky", "default"), "default");
    // Entries above the first header belong to no section, and an unknown section name does not
    // reach them.
    EXPECT_EQ(ini.readString("nosection", "odkud", "default"), "default");
}

TEST_F(IniFileTest, ReadIntegerFallsBackToTheDefault) {
    // Blanks around a number are accepted, but text that is a number only in part, such as "12abc"
    // or "1.5", gives the default instead of its leading digits. 99999999999 does not fit a 32-bit
    // int and gives the default too, as does a missing key.
    const struct {
        const char* line;
        int expected;
    } cases[] = {
        {"kopie=202", 202}, {"kopie= 3 ", 3},           {"kopie=-1", -1},
        {"kopie=", 101},    {"kopie=abc", 101},         {"kopie=12abc", 101},
        {"kopie=1.5", 101}, {"kopie=99999999999", 101}, {"jine=5", 101},
    };
    for (const auto& c : cases) {
        writeBytes(QByteArray("[settings]\n") + c.line + "\n");
        const IniFile ini(path());
        EXPECT_EQ(ini.readInteger("settings", "kopie", 101), c.expected) << c.line;
    }
}

TEST_F(IniFileTest, MissingFileReadsDefaultsAndIsCreatedByAWrite) {
    IniFile ini(path());
    EXPECT_FALSE(ini.exists());
    // Reloading a missing file reports failure, but the object stays usable: reads return their
    // defaults and a later write succeeds.
    EXPECT_FALSE(ini.reload());
    EXPECT_EQ(ini.readString("Global", "Window", "x"), "x");
    EXPECT_EQ(ini.readInteger("settings", "kopie", 101), 101);

    ASSERT_TRUE(ini.writeString("Global", "PacSortCol", ""));
    EXPECT_TRUE(ini.exists());
    // An empty value is still written as an entry, and the created file uses plain LF.
    EXPECT_EQ(readBytes(), QByteArray("[Global]\nPacSortCol=\n"));
}

TEST_F(IniFileTest, AWriteKeepsWhatAnotherInstanceWroteMeanwhile) {
    writeBytes("[Global]\n");
    IniFile first(path());
    // Both objects are built before either write, so the second one has loaded a file without
    // PacSortDesc.
    IniFile second(path());
    ASSERT_TRUE(first.writeString("Global", "PacSortDesc", "1"));
    ASSERT_TRUE(second.writeString("Global", "CaseSortCol", "ID|Číslo*40,"));
    // The second write must start from the file as it is now. Writing out what was loaded at
    // construction would drop PacSortDesc=1.
    EXPECT_EQ(readBytes(), QByteArray("[Global]\nPacSortDesc=1\nCaseSortCol=ID|Číslo*40,\n"));

    // A reader sees the other's values only after reloading.
    EXPECT_EQ(first.readString("Global", "CaseSortCol", "none"), "none");
    ASSERT_TRUE(first.reload());
    EXPECT_EQ(first.readString("Global", "CaseSortCol"), "ID|Číslo*40,");
}

TEST_F(IniFileTest, RefusesWhatWouldBreakTheFile) {
    const QByteArray original("[Global]\nIP=1\n");
    writeBytes(original);
    IniFile ini(path());
    // The line break would turn the rest of the value into a section header of its own.
    EXPECT_FALSE(ini.writeString("Global", "IP", "1\n[evil]"));
    // Reading splits at the first '=', so "a=b" with the value 1 would come back as key "a" with
    // the value "b=1". The next call is refused because a leading ';' makes the line a comment.
    EXPECT_FALSE(ini.writeString("Global", "a=b", "1"));
    EXPECT_FALSE(ini.writeString("Global", ";IP", "1"));
    EXPECT_FALSE(ini.writeString("Glo]bal", "IP", "1"));
    EXPECT_FALSE(ini.writeString("Global", " ", "1"));
    EXPECT_FALSE(ini.writeString("", "IP", "1"));
    EXPECT_EQ(readBytes(), original);
}

TEST_F(IniFileTest, AWindows1250FileIsReadAsSuchAndWrittenBackInIt) {
    // "Líšeň", "Poznámka" and "Brno-Líšeň" in Windows-1250; 0x81 is a byte the code page leaves
    // undefined and still comes back as it was.
    const QByteArray before(
        "; Pozn\xE1mka \x81\r\n"
        "[settings]\r\n"
        "odkud=Brno-L\xED\x9A"
        "e\xF2\r\n"
        "kopie=1\r\n");
    // The literals are split after \x9A because a hex escape takes in every hex digit that
    // follows, and the letter 'e' is one.
    writeBytes(before);
    IniFile ini(path());
    EXPECT_EQ(ini.readString("settings", "odkud"), QStringLiteral("Brno-Líšeň"));

    ASSERT_TRUE(ini.writeInteger("settings", "kopie", 2));
    ASSERT_TRUE(ini.writeString("settings", "textcestaku", QStringLiteral("Žďár")));
    // The new value is stored in the file's code page: "Žďár" becomes 8E EF E1 and a plain 'r',
    // not UTF-8.
    EXPECT_EQ(readBytes(), QByteArray("; Pozn\xE1mka \x81\r\n"
                                      "[settings]\r\n"
                                      "odkud=Brno-L\xED\x9A"
                                      "e\xF2\r\n"
                                      "kopie=2\r\n"
                                      "textcestaku=\x8E\xEF\xE1r\r\n"));
    // A value the code page cannot hold would not read back: the file stays as it is.
    const QByteArray written = readBytes();
    EXPECT_FALSE(ini.writeString("settings", "odkud", QStringLiteral("東京")));
    EXPECT_EQ(readBytes(), written);
    // Reading again from disk shows that the mixture of old and newly written lines is still
    // recognised as Windows-1250.
    ASSERT_TRUE(ini.reload());
    EXPECT_EQ(ini.readString("SETTINGS", "textcestaku"), QStringLiteral("Žďár"));
}

TEST_F(IniFileTest, AFileThatCannotBeParsedIsNeverRewritten) {
    // The last case passes its length, 22 bytes, because a QByteArray built from the bare literal
    // would end at the zero byte after "10.0".
    const struct {
        const char* what;
        QByteArray bytes;
    } cases[] = {
        {"a section header without its bracket", QByteArray("[Global\nIP=10.0.0.5\n")},
        {"zeros left by a crash", QByteArray(64, '\0')},
        {"a zero byte inside", QByteArray("[Global]\nIP=10.0\0.0.5\n", 22)},
    };
    for (const auto& c : cases) {
        writeBytes(c.bytes);
        IniFile ini(path());
        EXPECT_FALSE(ini.writeString("Global", "IP", "10.0.0.6")) << c.what;
        // Adding a new section is refused as well, although it would not have to touch the
        // existing bytes.
        EXPECT_FALSE(ini.writeString("settings", "kopie", "2")) << c.what;
        EXPECT_EQ(readBytes(), c.bytes) << c.what;
    }
}

}  // namespace
}  // namespace karmo
