/*
 * Backs up a live Firebird database into an archive and restores it, first by calling
 * BackupDatabase and RestoreDatabase directly, then through the buttons of the dialog that
 * RunBackupDialog shows. Results are judged by reading rows back with Contents and by listing
 * folders, so a leftover working file counts as a failure too. A successful restore leaves the
 * session's connection closed, so the database is opened again before it is read. Dialog runs are
 * scripted: file names, answers and the modal handler are queued before RunBackupDialog, which
 * returns only after the dialog has closed.
 */
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTemporaryDir>

#include "core/backup/backup_file.h"
#include "core/base/session.h"
#include "core/service/backup_dialog.h"
#include "core/service/database_backup.h"
#include "core/settings/ini_file.h"
#include "core/settings/workstation_registry.h"
#include "testing/fixed_clock.h"
#include "testing/form_driver.h"
#include "testing/row_builders.h"
#include "testing/scripted_interaction.h"
#include "testing/test_database.h"
#include "testing/test_files.h"

namespace karmo {
namespace {

using testing::AnswerNextModal;
using testing::FormDriver;

// The owners' surnames and the visits' totals: what the restored database must hold again.
QStringList Contents(Database& db) {
    QStringList lines;
    // Both queries sort by id, so two databases with the same rows give equal lists whatever order
    // the rows are stored in.
    const auto owners = db.select(Sql("SELECT prijmeni FROM majitel ORDER BY id"));
    const auto visits = db.select(Sql("SELECT id, c_celkem FROM navsteva ORDER BY id"));
    // A failed query gives one marker line instead of an empty list, so an unreadable database
    // cannot pass for an empty one.
    if (!owners || !visits)
        return {"(not read)"};
    for (const Row& r : *owners)
        lines << r.value(0).toString();
    for (const Row& r : *visits)
        lines << r.value(0).toString() + "=" + r.value(1).toString();
    return lines;
}

// Gives each test a fresh database with one owner and two visits, one of them with a total of 0.
// Members are built in the order they are declared, so t has to stay above archiver, which is
// constructed from its ui and clock. Archives go to the separate folder elsewhere, which keeps
// them out of the listings of the data folder.
class BackupDatabaseTest : public ::testing::Test {
  protected:
    BackupDatabaseTest() {
        testing::AddOwner(t.session(), {.surname = "Nováková"});
        testing::AddVisit(t.session(), {.total = 450});
        testing::AddVisit(t.session(), {.total = 0});
    }

    QString dataFolder() const { return t.paths().dataFolder(); }
    // The file name is appended directly, so this relies on dataFolder() ending with a slash.
    QString liveFile() const { return dataFolder() + "karmo.gdb"; }

    testing::TestDatabase t;
    QTemporaryDir elsewhere;
    TBackupFile archiver{t.ui(), t.clock()};
};

TEST_F(BackupDatabaseTest, LiveBackupRestoredIntoAnotherFolderOpensWithTheSameRows) {
    // Taken before the extra owner is added below, so the restored copy has to match this list and
    // not the live database.
    const QStringList before = Contents(t.db());
    const QString archive = elsewhere.filePath("zaloha.bck");
    ASSERT_TRUE(BackupDatabase(t.session(), archiver, dataFolder(), archive));

    // The live database left backup mode and takes writes again.
    const auto state = t.db().selectFirst(Sql("SELECT MON$BACKUP_STATE FROM MON$DATABASE"));
    // State 0 is Firebird's normal state. In backup mode, changes go to a separate delta file, so
    // its absence on the next line shows that it was merged back.
    EXPECT_EQ((*state)->value(0).toInt(), 0);
    EXPECT_FALSE(QFileInfo::exists(liveFile() + ".delta"));
    testing::AddOwner(t.session(), {.surname = "Po záloze"});

    QStringList ids;
    QString title;
    ASSERT_TRUE(archiver.GetArchiveInfo(archive, &ids, title));
    EXPECT_EQ(title, "Záloha: " + t.clock().now().toString("dd.MM.yyyy hh:mm"));
    ASSERT_EQ(ids.size(), 1);
    // Each line of the list holds the path, a tab, then the date and size, so the first
    // tab-separated section is the path alone.
    EXPECT_TRUE(ids[0].section('\t', 0, 0).endsWith("/karmo.gdb")) << ids[0].toStdString();

    const QString target = elsewhere.filePath("obnova/");
    QDir().mkpath(target);
    // The target is an empty folder here, so there is no old database to set aside and no .bak is
    // expected in the listing at the end.
    EXPECT_EQ(RestoreDatabase(t.session(), archiver, archive, target, DatabaseLogin{}),
              RestoreOutcome::Restored);
    // The session's connection is closed even though the restore went to another folder; a
    // Database of its own therefore opens the result.
    EXPECT_FALSE(t.db().isOpen());
    Database restored;
    ASSERT_TRUE(restored.open(target, DatabaseLogin{})) << restored.lastOpenError().toStdString();
    EXPECT_EQ(Contents(restored), before);
    // Nothing of the restore's own working files is left beside the database.
    EXPECT_EQ(QDir(target).entryList(QDir::AllEntries | QDir::NoDotAndDotDot), QStringList{"karmo.gdb"});
}

TEST_F(BackupDatabaseTest, RestoreReplacesTheDatabaseKeepingTheOldOneAsBak) {
    const QString archive = elsewhere.filePath("zaloha.bck");
    ASSERT_TRUE(BackupDatabase(t.session(), archiver, dataFolder(), archive));
    const QStringList backedUp = Contents(t.db());
    testing::AddOwner(t.session(), {.surname = "Po záloze"});
    const QStringList later = Contents(t.db());

    EXPECT_EQ(RestoreDatabase(t.session(), archiver, archive, dataFolder(), DatabaseLogin{}),
              RestoreOutcome::Restored);
    // The restore closed this connection, so it is opened again on the file that now lies in the
    // data folder.
    ASSERT_TRUE(t.db().open(dataFolder(), DatabaseLogin{}));
    EXPECT_EQ(Contents(t.db()), backedUp);
    t.db().close();
    Database old;
    QDir().mkpath(elsewhere.filePath("old"));
    // open() takes a folder and finds karmo.gdb in it, so the .bak file is copied under that name
    // into a folder of its own before it can be read.
    ASSERT_TRUE(QFile::copy(liveFile() + ".bak", elsewhere.filePath("old/karmo.gdb")));
    ASSERT_TRUE(old.open(elsewhere.filePath("old/"), DatabaseLogin{}));
    EXPECT_EQ(Contents(old), later);
}

// Covers two kinds of failure. With another client attached the restore is refused before anything
// is touched; with a bad archive it fails, and the data folder must end up holding the one
// original file.
TEST_F(BackupDatabaseTest, RefusedOrFailedRestoreLeavesTheDatabaseAsItWas) {
    const QString archive = elsewhere.filePath("zaloha.bck");
    ASSERT_TRUE(BackupDatabase(t.session(), archiver, dataFolder(), archive));
    const QStringList before = Contents(t.db());

    // Another attachment of the same database: refused, the connection stays.
    {
        // The inner block matters: its end closes this second attachment. If it stayed open, the
        // restores below would be refused with OtherClients and would not reach the bad archives.
        Database other;
        ASSERT_TRUE(other.open(dataFolder(), DatabaseLogin{}));
        EXPECT_EQ(RestoreDatabase(t.session(), archiver, archive, dataFolder(), DatabaseLogin{}),
                  RestoreOutcome::OtherClients);
        EXPECT_TRUE(t.db().isOpen());
    }

    // An archive cut short, one that holds no database, and no archive at all.
    QFile full(archive);
    ASSERT_TRUE(full.open(QIODevice::ReadOnly));
    const QByteArray bytes = full.readAll();
    // Half of the bytes keep a readable beginning but break off before the end mark, as an
    // interrupted copy would.
    testing::WriteAll(elsewhere.filePath("kratky.bck"), bytes.left(bytes.size() / 2));
    testing::WriteAll(elsewhere.filePath("jiny.txt"), "no database");
    TBackupFile other(t.ui(), t.clock());
    // This archive is well formed, but jiny.txt is its only file, so the restore has to fail for
    // want of a database and not because of damage.
    ASSERT_TRUE(other.Backup({elsewhere.filePath("jiny.txt")}, elsewhere.filePath("jiny.bck")));
    // Nothing is tidied up between the passes, so a leftover from one failed restore would also
    // show in the next. The empty QString stands for no archive chosen.
    for (const QString& bad : {elsewhere.filePath("kratky.bck"), elsewhere.filePath("jiny.bck"), QString()}) {
        EXPECT_EQ(RestoreDatabase(t.session(), archiver, bad, dataFolder(), DatabaseLogin{}),
                  RestoreOutcome::Failed)
            << bad.toStdString();
        // With no .bak left and karmo.gdb in place, the live file was either not moved at all or
        // was moved back.
        EXPECT_FALSE(QFileInfo::exists(liveFile() + ".bak"));
        EXPECT_EQ(QDir(dataFolder()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot),
                  QStringList{"karmo.gdb"});
    }
    ASSERT_TRUE(t.db().open(dataFolder(), DatabaseLogin{}));
    EXPECT_EQ(Contents(t.db()), before);
}

// Runs the dialog four times on one database: a backup, a backup as from the closing prompt, a
// restore, and a restore without an archive. The result of RunBackupDialog tells the caller
// whether the session must start again: false after the backup, true after both restores, even the
// failed one.
TEST_F(BackupDatabaseTest, DialogBacksUpAndRestoresThroughItsButtons) {
    WorkstationRegistry registry(t.home() + "/registry.ini");
    // The backup folder starts out empty in the ini file, so the value read back after the first
    // run must have been written by the dialog.
    testing::WriteAll(t.paths().iniFile(), "[settings]\r\nzalohy=\r\n");
    const QString archive = elsewhere.filePath("241231.bck");
    const QStringList backedUp = Contents(t.db());

    t.ui().fileNames.push_back(archive);
    // The handler is only registered here; it runs later, inside RunBackupDialog, once the dialog
    // is shown.
    AnswerNextModal(t.ui(), [&](FormDriver& d) {
        EXPECT_EQ(d.child<QLineEdit>("Edit3")->text(), dataFolder());
        EXPECT_FALSE(d.child<QLineEdit>("Edit3")->isEnabled());
        d.click("ArchivBtn");
        EXPECT_TRUE(d.closed());
    });
    EXPECT_FALSE(RunBackupDialog(t.session(), registry, TfArchivace::Page::Backup, 1, nullptr));
    ASSERT_EQ(t.ui().messages.size(), 1);
    // Only the beginning is compared, because the ratio that follows depends on how well the
    // database file compresses.
    EXPECT_TRUE(t.ui().lastMessage().startsWith("Záloha byla úspěšně vytvořena.\r\nKompresní poměr = "))
        << t.ui().lastMessage().toStdString();
    EXPECT_TRUE(QFileInfo(archive).isFile());
    // The folder of the chosen archive is remembered, without the file name and with a slash at
    // its end.
    EXPECT_EQ(IniFile(t.paths().iniFile()).readString("settings", "zalohy"), elsewhere.path() + "/");

    // From the closing prompt the success is not reported.
    t.ui().fileNames.push_back(elsewhere.filePath("druha.bck"));
    AnswerNextModal(t.ui(), [](FormDriver& d) { d.click("ArchivBtn"); });
    RunBackupDialog(t.session(), registry, TfArchivace::Page::Backup, 0, nullptr);
    // Still the single message from the first run: passing 0 instead of 1 kept the second backup
    // quiet.
    EXPECT_EQ(t.ui().messages.size(), 1);
    EXPECT_TRUE(QFileInfo(elsewhere.filePath("druha.bck")).isFile());

    // This owner is in neither archive, so the restored rows can equal backedUp only if the live
    // file was really replaced.
    testing::AddOwner(t.session(), {.surname = "Po záloze"});
    t.ui().fileNames.push_back(archive);
    AnswerNextModal(t.ui(), [&](FormDriver& d) {
        d.click("OpenBtn");
        EXPECT_EQ(d.child<QLineEdit>("Edit1")->text(), archive);
        EXPECT_TRUE(d.child<QLineEdit>("Edit2")->text().startsWith("Záloha: "));
        EXPECT_TRUE(d.child<QPlainTextEdit>("MeFiles")->toPlainText().contains("karmo.gdb from "));
        d.click("ObnovaBtn");
        EXPECT_TRUE(d.closed());
    });
    EXPECT_TRUE(RunBackupDialog(t.session(), registry, TfArchivace::Page::Restore, 1, nullptr));
    EXPECT_EQ(t.ui().lastMessage(), "Databáze byla obnovena z archivu.\r\n(1 souborů z 1 bylo obnoveno)");
    ASSERT_TRUE(t.db().open(dataFolder(), DatabaseLogin{}));
    EXPECT_EQ(Contents(t.db()), backedUp);
    EXPECT_TRUE(QFileInfo::exists(liveFile() + ".bak"));

    // Restoring without a chosen archive fails, and the session still starts again.
    AnswerNextModal(t.ui(), [](FormDriver& d) { d.click("ObnovaBtn"); });
    // No file name was queued and OpenBtn was not clicked, so the dialog starts the restore with
    // no archive at all.
    EXPECT_TRUE(RunBackupDialog(t.session(), registry, TfArchivace::Page::Restore, 1, nullptr));
    EXPECT_EQ(t.ui().lastMessage(), "Obnova nebyla úšpěšná nebo byla stornována");
    EXPECT_TRUE(t.ui().unexpected.isEmpty()) << t.ui().unexpected.join("; ").toStdString();
}

TEST_F(BackupDatabaseTest, StornoDuringTheBackupStopsItAfterAConfirmation) {
    WorkstationRegistry registry(t.home() + "/registry.ini");
    t.ui().fileNames.push_back(elsewhere.filePath("zrusena.bck"));
    // Used in order: No lets the backup go on after the first click, Yes ends it after the second.
    t.ui().answers = {Answer::No, Answer::Yes};
    int asked = 0;
    AnswerNextModal(t.ui(), [&](FormDriver& d) {
        auto& dialog = static_cast<TfArchivace&>(d.form());
        // The dialog's own progress handler is kept and called first by the wrapper below, so the
        // dialog still follows the backup while the test presses its button.
        auto shown = dialog.archiver().OnProgress;
        // Storno is pressed while the archive is being written, once declined and once confirmed.
        dialog.archiver().OnProgress = [&, shown](const QString& file, int percent, bool& proceed) {
            shown(file, percent, proceed);
            // The limits on percent leave out the reports at the start and the end, where there is
            // nothing to interrupt. The counter goes up before the click and stops at 2, so later
            // blocks do not ask for an answer that was not queued.
            if (percent > 0 && percent < 100 && asked < 2) {
                ++asked;
                d.click("BtnCancel");
            }
        };
        // The whole backup runs inside this click, so the dialog is already closed when it
        // returns.
        d.click("ArchivBtn");
        EXPECT_TRUE(d.closed());
    });
    RunBackupDialog(t.session(), registry, TfArchivace::Page::Backup, 1, nullptr);
    EXPECT_EQ(asked, 2);
    EXPECT_EQ(t.ui().questions, QStringList(2, "Chcete zrušit archivační operaci?"));
    EXPECT_EQ(t.ui().messageTexts(), QStringList{"Záloha nebyla vytvořena"});
    // The database is out of backup mode again.
    const auto state = t.db().selectFirst(Sql("SELECT MON$BACKUP_STATE FROM MON$DATABASE"));
    // Cancelling must end backup mode just as success does; otherwise the database would go on
    // collecting its changes in the delta file.
    EXPECT_EQ((*state)->value(0).toInt(), 0);
}

// The archive's own texts are English; the dialog tells its errors and asks for a disk in Czech.
TEST_F(BackupDatabaseTest, DialogTellsArchiveErrorsAndAsksForADiskInCzech) {
    WorkstationRegistry registry(t.home() + "/registry.ini");
    const QString damaged = elsewhere.filePath("poskozeny.bck");
    // An archive begins with the length of its title as a little-endian integer. These four bytes
    // give 2147483647 in a file of 18 bytes, so the header is refused at once.
    testing::WriteAll(damaged, QByteArray("\xff\xff\xff\x7f", 4) + "not an archive");
    QByteArray noise(3 * TBackupFile::SmallestMaxSize, '\0');
    quint32 state = 12345;
    for (char& c : noise) {
        // The unsigned product wraps modulo 2^32, which is well defined, and the fixed start value
        // gives the same bytes on every run. The top byte is taken because the low bits of such a
        // generator repeat after short periods. Noise hardly compresses, so the file needs more
        // than one volume.
        state = state * 1103515245u + 12345u;
        c = char(state >> 24);
    }
    const QString big = elsewhere.filePath("velky.bin");
    testing::WriteAll(big, noise);

    t.ui().fileNames.push_back(damaged);
    // Answers the question for disk 2 that the split backup below asks.
    t.ui().answers.push_back(Answer::Cancel);
    AnswerNextModal(t.ui(), [&](FormDriver& d) {
        d.click("OpenBtn");
        // The dialog's own archiver is used, not the fixture's, because the Czech texts come from
        // the handlers that the dialog attached to it.
        auto& archiver = static_cast<TfArchivace&>(d.form()).archiver();
        archiver.SetMaxSize(TBackupFile::SmallestMaxSize);
        EXPECT_FALSE(archiver.Backup({big}, elsewhere.filePath("svazky.bck")));
        d.click("BtnCancel");
    });
    RunBackupDialog(t.session(), registry, TfArchivace::Page::Restore, 1, nullptr);
    // Just one message, from the damaged archive: the backup cancelled at the disk question adds
    // none.
    EXPECT_EQ(t.ui().messageTexts(),
              QStringList{"Soubor není archiv zálohy tohoto programu, nebo je poškozený či neúplný. Vyberte "
                          "jiný soubor zálohy."});
    EXPECT_EQ(t.ui().questions, QStringList{"Vložte disk číslo 2 archivu zálohy a pokračujte tlačítkem OK. "
                                            "Tlačítkem Storno archivaci ukončíte."});
    EXPECT_TRUE(t.ui().unexpected.isEmpty()) << t.ui().unexpected.join("; ").toStdString();

    // Every error of the archive has its Czech text, naming the file where there is one.
    EXPECT_EQ(BackupErrorMessage(beCannotReadArchive, {}),
              "Archiv zálohy nelze přečíst. Zkontrolujte, že soubor archivu existuje a disk nebo síťová "
              "složka s ním je dostupná, a akci opakujte.");
    EXPECT_EQ(BackupErrorMessage(beCannotReadFile, "/data/karmo.gdb"),
              "Soubor /data/karmo.gdb nelze přečíst ani zapsat. Zkontrolujte, že je dostupný, že k němu "
              "máte práva a že na disku je místo, a akci opakujte.");
    // The loop relies on the error codes being consecutive. A code added after beCannotSaveFileIds
    // is checked only if the upper bound moves with it.
    for (int code = beCannotReadFile; code <= beCannotSaveFileIds; ++code) {
        const QString text = BackupErrorMessage(code, {});
        EXPECT_FALSE(text.isEmpty() || text.contains(TBackupFile::ErrorText(code))) << code;
    }
}

TEST_F(BackupDatabaseTest, DialogWithoutTheDatabaseFileSaysSoAndStaysOpen) {
    WorkstationRegistry registry(t.home() + "/registry.ini");
    // With this flag the dialog takes its folder from the registry value set below instead of the
    // session's data folder. That folder holds no karmo.gdb, so the backup cannot start.
    t.session().Workstation.NetworkDatabase = true;
    registry.setValue(WorkstationRegistry::kRestoreDir, elsewhere.path());
    t.ui().fileNames.push_back(elsewhere.filePath("x.bck"));
    AnswerNextModal(t.ui(), [&](FormDriver& d) {
        EXPECT_EQ(d.child<QLineEdit>("Edit3")->text(), elsewhere.path() + "/");
        d.click("ArchivBtn");
        // The error leaves the dialog open so that the user can correct the input; only the cancel
        // button closes it.
        EXPECT_FALSE(d.closed());
        d.click("BtnCancel");
        EXPECT_TRUE(d.closed());
    });
    RunBackupDialog(t.session(), registry, TfArchivace::Page::Backup, 1, nullptr);
    EXPECT_EQ(t.ui().messageTexts(), QStringList{"Nemohu najít databázi."});
    EXPECT_FALSE(QFileInfo::exists(elsewhere.filePath("x.bck")));
}

// Keeps the filters the file dialogs were given; everything is answered by the script.
class FilterRecordingInteraction : public Interaction {
  public:
    // Public, so that a test can hand it to AnswerNextModal directly; runModal below forwards to
    // it, which is how the registered handler gets to see the dialog.
    testing::ScriptedInteraction script;
    QStringList filters;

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
        // Recorded before the call is passed on, so the filter is kept even when the script
        // cancels the file dialog.
        filters << filter;
        return script.openFileName(caption, folder, fileName, filter);
    }
    std::optional<QString> saveFileName(const QString& caption, const QString& folder,
                                        const QString& fileName, const QString& filter,
                                        const QString& defaultSuffix) override {
        filters << filter;
        return script.saveFileName(caption, folder, fileName, filter, defaultSuffix);
    }
    int runModal(QDialog& dialog) override { return script.runModal(dialog); }
    bool openWithAssociatedProgram(const QString& path) override {
        return script.openWithAssociatedProgram(path);
    }
    bool startProgram(const QString& program, const QStringList& arguments) override {
        return script.startProgram(program, arguments);
    }
    void setBusy(bool busy) override { script.setBusy(busy); }
    void terminateApplication() override { script.terminateApplication(); }
};

TEST_F(BackupDatabaseTest, TheArchiveDialogsFilterIsCzech) {
    FilterRecordingInteraction ui;
    testing::FixedClock clock;
    // The fixture's session is tied to its own ui, so a second session on the same database is
    // needed to route the dialogs through the recorder.
    Session session(t.db(), ui, clock, t.paths());
    WorkstationRegistry registry(t.home() + "/registry.ini");
    AnswerNextModal(ui.script, [](FormDriver& d) {
        d.click("ArchivBtn");  // the save dialog is cancelled
        d.click("BtnCancel");
    });
    RunBackupDialog(session, registry, TfArchivace::Page::Backup, 1, nullptr);
    // One entry in the list also shows that the cancelled save dialog was not offered a second
    // time.
    EXPECT_EQ(ui.filters, QStringList{"Soubory záloh (*.bck)"});
}

}  // namespace
}  // namespace karmo
