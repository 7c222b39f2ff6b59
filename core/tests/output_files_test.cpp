/*
 * Checks how reports are written into the temp folder, announced to the user and handed to the
 * desktop to be opened, and how outside programs are started and the spool folder is stored. Each
 * test builds its own TestDatabase, whose session, paths and scripted interaction are shared with
 * the tested functions. The tests then read the effects from the recorded messages, opened files
 * and started programs, and from the files on disk. A text report is filled line by line before
 * finish or save writes it, and a failure at any later step shows in the returned bool and in the
 * last message.
 */
#include "core/output/output_files.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>

#include "core/base/program_launch.h"
#include "core/base/session.h"
#include "core/routines/routines.h"
#include "core/settings/ini_file.h"
#include "testing/fixed_clock.h"
#include "testing/scripted_interaction.h"
#include "testing/test_database.h"
#include "testing/test_files.h"

namespace karmo {
namespace {

using testing::ReadAll;

TEST(TextReportFile, WritesTheListWithCrLfTellsWhereAndOpensIt) {
    testing::TestDatabase t;
    // The numbers are column widths in characters, and the closing true sets the values of cena to
    // the right. The expected text below shows that the heading of such a column still starts at
    // its left edge.
    const QList<TextColumn> columns{{QStringLiteral("položka"), 10}, {QStringLiteral("cena"), 8, true}};
    TextReportFile file(t.session());
    file.addHeader(QStringLiteral("Ceník za období 1.3.2026 - 15.3.2026"), columns);
    file.addRow(columns, {QStringLiteral("Kůň"), FormatTwoDecimals(12.5)});
    file.addRow(columns, {QStringLiteral("Dlouhý název položky"), FormatTwoDecimals(1234.5)});
    // finish writes the file, shows the message and then opens the file, so it has to succeed
    // before the disk and the recorded calls are worth comparing.
    ASSERT_TRUE(file.finish(ReportSavedMessage(t.paths(), QStringLiteral("sestava.txt"))));

    // Columns are parted by one character, a blank in the rows and a plus sign in the rule, so a
    // line is 10 + 1 + 8 = 19 characters long. "12,50" gets three blanks in front to fill its 8
    // places, and the long name is cut to its first 10 characters, "Dlouhý náz". The 45 dashes
    // under the title do not follow its length, which is 36.
    const QString expected = QStringLiteral(
                                 "\r\n"
                                 "Ceník za období 1.3.2026 - 15.3.2026\r\n") +
                             QString(45, QLatin1Char('-')) +
                             QStringLiteral(
                                 "\r\n"
                                 "\r\n"
                                 "položka    cena    \r\n"
                                 "----------+--------\r\n"
                                 "Kůň           12,50\r\n"
                                 "Dlouhý náz  1234,50\r\n");
    // Comparing bytes instead of text checks the line ends and the encoding together. UTF-8 is
    // what a report gets when no encoding is named, and it starts without a byte order mark.
    EXPECT_EQ(ReadAll(t.paths().tempFolder() + "sestava.txt"), expected.toUtf8());
    // The message gives the file's whole path, wherever the home folder is.
    EXPECT_EQ(t.ui().messageTexts(), QStringList{QStringLiteral("Sestava byla uložena do souboru ") +
                                                 QDir::toNativeSeparators(t.home() + "/temp/sestava.txt")});
    ASSERT_EQ(t.ui().openedFiles.size(), 1);
    // The opened path may be spelled differently from the one built here, for instance when the
    // home folder lies behind a link, so both are resolved first. canonicalFilePath is empty for a
    // missing file, but the comparison of the contents above has already shown that this one
    // exists.
    EXPECT_EQ(QFileInfo(t.ui().openedFiles[0]).canonicalFilePath(),
              QFileInfo(t.paths().tempFolder() + "sestava.txt").canonicalFilePath());
}

TEST(TextReportFile, AFileForAnOutsideProgramIsWindows1250) {
    testing::TestDatabase t;
    // Here the name and the encoding are both given; the other text reports in these tests leave
    // the encoding out and the first of them shows UTF-8 as the default.
    TextReportFile file(t.session(), QStringLiteral("Objednavka.txt"), TextReportFile::Encoding::Cp1250);
    file.addLine(QStringLiteral("Žluťoučký kůň"));
    ASSERT_TRUE(file.save());
    // Windows-1250 takes one byte for each letter: Ž is 8E, ť is 9D, č is E8, ý is FD, ů is F9 and
    // ň is F2. In UTF-8 each of these would take two.
    EXPECT_EQ(ReadAll(t.paths().tempFolder() + "Objednavka.txt"),
              QByteArray("\x8Elu\x9Dou\xE8k\xFD k\xF9\xF2\r\n"));
}

TEST(TextReportFile, AnUnwritableFileIsReportedAndNotOpened) {
    testing::TestDatabase t;
    // A folder where the file should be cannot be replaced by a file.
    QDir().mkpath(t.paths().tempFolder() + "sestava.txt");
    // A report without a name of its own is written to sestava.txt, so this one runs into the
    // folder made above.
    TextReportFile file(t.session());
    file.addLine(QStringLiteral("x"));
    // A failed write ends finish early: the only message is the error, the text about the saved
    // report is not shown and the desktop is not asked to open anything.
    EXPECT_FALSE(file.finish(ReportSavedMessage(t.paths(), QStringLiteral("sestava.txt"))));
    ASSERT_EQ(t.ui().messages.size(), 1);
    EXPECT_TRUE(t.ui().lastMessage().startsWith(QStringLiteral("Chyba při zápisu souboru ")));
    EXPECT_TRUE(t.ui().openedFiles.isEmpty());
}

// The sheet takes the wait cursor when it is constructed and gives it back once, either in finish
// or, if finish was not reached, in its destructor. The depth therefore runs 0, 1, 0 and must
// still be 0 after the object is gone.
TEST(SpreadsheetReportFile, SavesShowsTheXlsxNameAndEndsTheWaitCursor) {
    testing::TestDatabase t;
    {
        SpreadsheetReportFile file(t.session());
        EXPECT_EQ(t.ui().busyDepth, 1);
        file.sheet().writeText(0, 0, QStringLiteral("Seznam"), {.bold = true});
        ASSERT_TRUE(file.finish());
        EXPECT_EQ(t.ui().busyDepth, 0);
    }
    // finish has already released the cursor, so a second release in the destructor would upset
    // the balance with whoever else holds it.
    EXPECT_EQ(t.ui().busyDepth, 0);
    EXPECT_TRUE(QFile::exists(t.paths().tempFolder() + "sestava.xlsx"));
    EXPECT_EQ(t.ui().messageTexts(), QStringList{QStringLiteral("Sestava byla uložena do souboru ") +
                                                 QDir::toNativeSeparators(t.home() + "/temp/sestava.xlsx")});
    EXPECT_EQ(t.ui().openedFiles.size(), 1);

    // An abandoned sheet (a failed query) still gives the cursor back and writes nothing.
    QFile::remove(t.paths().tempFolder() + "sestava.xlsx");
    { SpreadsheetReportFile abandoned(t.session()); }
    EXPECT_EQ(t.ui().busyDepth, 0);
    EXPECT_FALSE(QFile::exists(t.paths().tempFolder() + "sestava.xlsx"));
}

// A file is opened only if its path, with links and ".." resolved, lies in the temp, templates or
// images folder. A refusal returns false, opens nothing and shows one message.
TEST(ShellOpen, OpensOnlyFilesOfTheProgramsOwnFolders) {
    testing::TestDatabase t;
    // Opening a QFile for writing does not create missing folders, so these two must exist before
    // the loop below makes files in them.
    QDir().mkpath(t.paths().templatesFolder());
    QDir().mkpath(t.paths().imagesFolder());
    const QString temp = t.paths().tempFolder() + "a.txt";
    const QString templ = t.paths().templatesFolder() + "dopis.rtf";
    const QString image = t.paths().imagesFolder() + "pes.jpg";
    const QString outside = t.home() + "/Karmo.ini";
    // The file outside is really created too, so its refusal comes from where it lies and not from
    // its being missing.
    for (const QString& path : {temp, templ, image, outside}) {
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    }
    ASSERT_TRUE(QFile::link(outside, t.paths().tempFolder() + "link.txt"));

    // The path with "../" and the link both begin with the text of the temp folder, so comparing
    // only the beginning of the path would let them through. missing.txt lies in a permitted
    // folder and is refused because it does not exist.
    const struct {
        QString path;
        bool opened;
    } cases[] = {
        {temp, true},
        {templ, true},
        {image, true},
        {outside, false},
        {t.paths().tempFolder() + "../Karmo.ini", false},
        {t.paths().tempFolder() + "link.txt", false},  // a link that leads out of temp/
        {t.paths().tempFolder() + "missing.txt", false},
        {QStringLiteral("/etc/hostname"), false},
    };
    for (const auto& c : cases) {
        // The recorded calls add up over the loop, so they are emptied before each case to let the
        // counts below speak of one path only.
        t.ui().messages.clear();
        t.ui().openedFiles.clear();
        EXPECT_EQ(ShellOpen(t.session(), c.path), c.opened) << c.path.toStdString();
        EXPECT_EQ(t.ui().openedFiles.size(), c.opened ? 1 : 0) << c.path.toStdString();
        // The message repeats the path as it was passed, not as it was resolved, so the ".." stays
        // visible in it.
        EXPECT_EQ(t.ui().messageTexts(),
                  c.opened ? QStringList()
                           : QStringList{QStringLiteral("Soubor ") + QDir::toNativeSeparators(c.path) +
                                         QStringLiteral(" nelze otevřít.")})
            << c.path.toStdString();
    }
}

// A desktop without a program for any file type (a fresh system without xdg-open); everything
// else is answered by the script.
class DesktopWithoutPrograms : public Interaction {
  public:
    // Public, so that a test can read what was recorded here after the code under test has run.
    testing::ScriptedInteraction script;

    void message(Severity severity, const QString& text, const QString& caption) override {
        script.message(severity, text, caption);
    }
    Answer ask(const QString& text, const QList<Answer>& buttons, Severity severity, const QString& caption,
               Answer defaultAnswer) override {
        return script.ask(text, buttons, severity, caption, defaultAnswer);
    }
    std::optional<QString> inputText(const QString& caption, const QString& prompt, const QString& initial,
                                     EchoMode echo) override {
        return script.inputText(caption, prompt, initial, echo);
    }
    std::optional<QString> openFileName(const QString& caption, const QString& folder,
                                        const QString& fileName, const QString& filter) override {
        return script.openFileName(caption, folder, fileName, filter);
    }
    std::optional<QString> saveFileName(const QString& caption, const QString& folder,
                                        const QString& fileName, const QString& filter,
                                        const QString& defaultSuffix) override {
        return script.saveFileName(caption, folder, fileName, filter, defaultSuffix);
    }
    int runModal(QDialog& dialog) override { return script.runModal(dialog); }
    // The path is recorded before the refusal, which lets a test tell a file the desktop turned
    // down from one that was never handed to it.
    bool openWithAssociatedProgram(const QString& path) override {
        script.openedFiles.append(path);
        return false;
    }
    bool startProgram(const QString& program, const QStringList& arguments) override {
        return script.startProgram(program, arguments);
    }
    void setBusy(bool busy) override { script.setBusy(busy); }
    void terminateApplication() override { script.terminateApplication(); }
};

TEST(ShellOpen, AFileTheDesktopCannotOpenIsNamedWithItsFullPath) {
    testing::TestDatabase t;
    DesktopWithoutPrograms desktop;
    testing::FixedClock clock;
    // A session of its own is needed because t.session() talks to t.ui(), not to this desktop; the
    // database and the folders stay the same.
    Session session(t.db(), desktop, clock, t.paths());
    TextReportFile file(session, QStringLiteral("Dokumentace.rtf"));
    file.addLine(QStringLiteral("{\\rtf1 }"));
    // False here does not mean that nothing was written: the report is saved and announced first,
    // and only the opening fails. That is why two messages follow, and the file is still there at
    // the end.
    EXPECT_FALSE(file.finish(ReportSavedMessage(t.paths(), QStringLiteral("Dokumentace.rtf"))));

    // The second message gives the resolved path, the first one the path as built from the home
    // folder. This must be worked out after finish, since canonicalFilePath gives nothing for a
    // file that does not exist yet.
    const QString shown =
        QDir::toNativeSeparators(QFileInfo(t.home() + "/temp/Dokumentace.rtf").canonicalFilePath());
    EXPECT_EQ(desktop.script.openedFiles.size(), 1);
    EXPECT_EQ(desktop.script.messageTexts(),
              (QStringList{QStringLiteral("Sestava byla uložena do souboru ") +
                               QDir::toNativeSeparators(t.home() + "/temp/Dokumentace.rtf"),
                           QStringLiteral("Soubor ") + shown +
                               QStringLiteral(" nelze otevřít: k jeho typu není přiřazen žádný program. "
                                              "Otevřete jej jiným programem.")}));
    EXPECT_TRUE(QFile::exists(t.paths().tempFolder() + "Dokumentace.rtf"));
}

TEST(StartProgram, HandsTheArgumentsOverAsTheyStand) {
    testing::TestDatabase t;
    // Blanks, a semicolon, a tilde and a dollar sign would be split or expanded by a shell. Each
    // argument has to arrive as one unchanged entry of the list.
    const QStringList arguments{QStringLiteral("-input"), QStringLiteral("my script.sql"),
                                QStringLiteral("a; rm -rf ~ && echo $HOME")};
    EXPECT_TRUE(StartProgram(t.session(), QStringLiteral("/usr/bin/isql-fb"), arguments));
    ASSERT_EQ(t.ui().startedPrograms.size(), 1);
    // A recorded start is one list with the program first and its arguments after it.
    EXPECT_EQ(t.ui().startedPrograms[0], QStringList{QStringLiteral("/usr/bin/isql-fb")} + arguments);
    EXPECT_TRUE(t.ui().messages.isEmpty());

    // Without a program name the start fails, and the message shows the argument after the blank
    // that parts it from the missing name.
    EXPECT_FALSE(StartProgram(t.session(), QString(), {QStringLiteral("x")}));
    EXPECT_EQ(t.ui().lastMessage(), QStringLiteral("Chyba při vyvolání programu:\r\n x"));
}

// The dialog picks a file, but only its folder is stored, with the closing separator:
// /old/tisk.prn gives /old/. The answers are taken from fileNames one by one, so each is queued
// before the call that asks for it.
TEST(ChooseSpoolDirectory, StoresTheFolderOfThePickedFile) {
    testing::TestDatabase t;
    // Without Karmo.ini the choice creates it.
    t.ui().fileNames.push_back(QStringLiteral("/old/tisk.prn"));
    ChooseSpoolDirectory(t.session());
    IniFile ini(t.paths().iniFile());
    ASSERT_TRUE(ini.exists());
    EXPECT_EQ(ini.readString(QStringLiteral("settings"), QStringLiteral("spooldir")),
              QDir::toNativeSeparators(QStringLiteral("/old/")));
    EXPECT_TRUE(t.ui().messages.isEmpty());

    t.ui().fileNames.push_back(QStringLiteral("/srv/spool/tisk.prn"));
    ChooseSpoolDirectory(t.session());
    // The choice is stored without going through this object, so it has to read the file again
    // before its value can be trusted to be the new one.
    ini.reload();
    EXPECT_EQ(ini.readString(QStringLiteral("settings"), QStringLiteral("spooldir")),
              QDir::toNativeSeparators(QStringLiteral("/srv/spool/")));

    // Cancelling the dialog keeps the folder.
    t.ui().fileNames.push_back(std::nullopt);
    ChooseSpoolDirectory(t.session());
    ini.reload();
    EXPECT_EQ(ini.readString(QStringLiteral("settings"), QStringLiteral("spooldir")),
              QDir::toNativeSeparators(QStringLiteral("/srv/spool/")));
}

}  // namespace
}  // namespace karmo
