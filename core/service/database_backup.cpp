/*
 * Backs the database up into an archive and restores it from one. A backup holds the database in
 * backup mode only while its file is copied into a temporary folder, clears that mode in the copy
 * and gives the copy to the archiver. A restore checks for other clients, closes the session's
 * connection, unpacks beside the database, opens the result as a test and only then swaps the
 * files. Both rely on the session for connection and paths, and a restore that gets past the
 * client check leaves it disconnected. The other functions find the workstation's folder and login
 * and word the messages.
 */
#include "core/service/database_backup.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QtEndian>

#include "core/backup/backup_file.h"
#include "core/base/clock.h"
#include "core/base/paths.h"
#include "core/base/session.h"
#include "core/base/texts.h"
#include "core/db/database.h"
#include "core/db/sql_error.h"
#include "core/settings/credentials.h"
#include "core/settings/workstation_registry.h"

namespace karmo {

namespace {

// The header page of a Firebird database (ODS 12): page type 1 in its first byte, the header
// flags as a 16-bit number at offset 42; bits 0x0C00 hold the state of the backup mode.
constexpr int kHeaderPageType = 1;
constexpr int kHeaderFlagsOffset = 42;
constexpr quint16 kBackupStateMask = 0x0C00;

// A trailing backslash counts as well, so a Windows path gets no second separator. An empty folder
// becomes "/", the root; BackupDataFolder and RestoreDatabase test for empty before they get here.
QString withTrailingSlash(QString folder) {
    if (!folder.endsWith(QLatin1Char('/')) && !folder.endsWith(QLatin1Char('\\')))
        folder += QLatin1Char('/');
    return folder;
}

QString databaseFileIn(const QString& folder) {
    return withTrailingSlash(folder) + QLatin1String(Paths::kDatabaseFileName);
}

// The data folder under which the engine finds `subfolder` of the database's folder: on a server
// the server's own path to it, for an embedded database the local one.
QString EngineFolder(const Database& db, const QString& localFolder, const QString& subfolder) {
    const DatabaseLocation& location = db.location();
    // With host "srv", file "/db/karmo.gdb" and subfolder "obnova-Ab12Cd" the result is
    // "srv:/db/obnova-Ab12Cd/", whatever path the workstation itself uses for that folder.
    if (location.embedded() || location.file.isEmpty())
        return withTrailingSlash(withTrailingSlash(localFolder) + subfolder);
    return location.host + QLatin1Char(':') + withTrailingSlash(QFileInfo(location.file).path()) +
           withTrailingSlash(subfolder);
}

// Whether the restored database opens and answers.
bool DatabaseOpens(const QString& dataFolder, const DatabaseLogin& login) {
    // A connection apart from the session's. It has to be closed again before the return, because
    // ReplaceFiles then moves the very file it had open.
    Database check;
    bool ok = check.open(dataFolder, login);
    if (ok) {
        QString error;
        ok = check.describe(Sql("SELECT 1 FROM RDB$DATABASE"), &error).has_value();
    }
    check.close();
    return ok;
}

// Moves every restored file over its namesake in `target`, keeping the old one as ".bak". When one
// cannot be moved, those already moved go back.
bool ReplaceFiles(const QDir& staged, const QDir& target) {
    struct Moved {
        QString path, backup;
        bool hadOld;
    };
    QList<Moved> moved;
    // Walks back from the last file moved to the first: the new file is removed before its backup
    // is renamed, since a rename does not overwrite.
    const auto undo = [&moved] {
        for (auto it = moved.crbegin(); it != moved.crend(); ++it) {
            QFile::remove(it->path);
            if (it->hadOld)
                QFile::rename(it->backup, it->path);
        }
    };
    for (const QString& name : staged.entryList(QDir::Files | QDir::Hidden)) {
        const QString path = target.filePath(name);
        const QString backup = path + QStringLiteral(".bak");
        const bool hadOld = QFileInfo::exists(path);
        if (hadOld) {
            // QFile::rename refuses an existing target, so a ".bak" from an earlier restore goes
            // first, and the current file must be out of the way before the new one comes in. Only
            // one older generation is kept.
            QFile::remove(backup);
            if (!QFile::rename(path, backup)) {
                undo();
                return false;
            }
        }
        if (!QFile::rename(staged.filePath(name), path)) {
            // This file is not in `moved` yet, so undo() would pass it over; its old version is
            // put back here.
            if (hadOld)
                QFile::rename(backup, path);
            undo();
            return false;
        }
        moved.append({path, backup, hadOld});
    }
    return true;
}

}  // namespace

QString BackupDataFolder(const Session& session, const WorkstationRegistry& registry) {
    if (session.Workstation.NetworkDatabase) {
        const QString folder = registry.value(WorkstationRegistry::kRestoreDir);
        if (!folder.isEmpty())
            return withTrailingSlash(folder);
    }
    return session.paths.dataFolder();
}

DatabaseLogin WorkstationDatabaseLogin(const Session& session, const WorkstationRegistry& registry) {
    DatabaseLogin login;
    login.user = registry.value(WorkstationRegistry::kDatabaseUser, login.user);
    login.charset = registry.value(WorkstationRegistry::kCharset, login.charset);
    // An empty character set in the registry counts as none chosen.
    if (login.charset.isEmpty())
        login.charset = QStringLiteral("UTF8");
    login.password = Credentials(session.paths.credentialsFile()).databasePassword();
    return login;
}

bool ClearBackupState(const QString& databaseFile) {
    QFile file(databaseFile);
    if (!file.open(QIODevice::ReadWrite))
        return false;
    // 44 bytes: the offset 42 and the two bytes of the flags. A file shorter than that fails the
    // read below.
    char header[kHeaderFlagsOffset + 2];
    if (file.read(header, sizeof header) != qint64(sizeof header) || header[0] != kHeaderPageType)
        return false;
    const quint16 flags = qFromLittleEndian<quint16>(header + kHeaderFlagsOffset);
    if ((flags & kBackupStateMask) == 0)
        return true;
    // Only the two state bits change. Flags 0x0402 become 0x0002, so the bytes 02 04 in the file
    // turn into 02 00.
    char cleared[2];
    qToLittleEndian<quint16>(quint16(flags & ~kBackupStateMask), cleared);
    // Reading left the position at 44, hence the seek back. The flush makes a write error show in
    // the result instead of passing unseen when the file closes.
    return file.seek(kHeaderFlagsOffset) && file.write(cleared, 2) == 2 && file.flush();
}

namespace {

// A statement without values that changes the database's state, reported when it fails.
bool RunDatabaseStatement(Session& session, const QString& text) {
    QString error;
    if (session.db.executeRaw(text, &error))
        return true;
    ReportSqlError(session, text, error);
    return false;
}

}  // namespace

bool CopyLiveDatabase(Session& session, const QString& source, const QString& target) {
    if (!RunDatabaseStatement(session, QStringLiteral("ALTER DATABASE BEGIN BACKUP")))
        return false;
    // While in backup mode the engine leaves the file alone: changes go aside until the end.
    QFile::remove(target);
    // QFile::copy does not overwrite either, which is why the target is removed beforehand.
    bool ok = QFile::copy(source, target);
    // Runs before `ok` is looked at, so a failed copy cannot leave the live database in backup
    // mode with its changes piling up aside.
    const bool ended = RunDatabaseStatement(session, QStringLiteral("ALTER DATABASE END BACKUP"));
    // A complete copy is still dropped when ending the backup mode or clearing its header fails.
    ok = ok && ended && ClearBackupState(target);
    if (!ok)
        QFile::remove(target);
    return ok;
}

bool BackupDatabase(Session& session, TBackupFile& archiver, const QString& dataFolder,
                    const QString& archive) {
    // The folder and the copy in it are deleted when this function returns. Without the program's
    // temp folder the system's one is used.
    QTemporaryDir staging(QDir(session.paths.tempFolder()).exists()
                              ? session.paths.tempFolder() + QStringLiteral("/zaloha-XXXXXX")
                              : QString());
    if (!staging.isValid())
        return false;
    // The copy bears the live file's name because RestoreDatabase looks for exactly that name
    // among the unpacked files.
    const QString copy = staging.filePath(QLatin1String(Paths::kDatabaseFileName));
    if (!CopyLiveDatabase(session, databaseFileIn(dataFolder), copy))
        return false;
    // The copy keeps the live file's date, as the archive would have stored it.
    {
        // The inner block closes the file before the archiver reads it. If the date cannot be set,
        // the backup goes on with the date of the copy.
        QFile stamped(copy);
        if (stamped.open(QIODevice::ReadWrite))
            stamped.setFileTime(QFileInfo(databaseFileIn(dataFolder)).lastModified(),
                                QFileDevice::FileModificationTime);
    }
    archiver.SetBackupTitle(QStringLiteral("Záloha: ") +
                            session.clock.now().toString(QStringLiteral("dd.MM.yyyy hh:mm")));
    archiver.SetBackupMode(TBackupMode::bmAll);
    archiver.SetRestoreFullPath(false);
    archiver.SetCompressionLevel(TCompressionLevel::clMax);
    archiver.SetSaveFileID(true);
    return archiver.Backup({copy}, archive);
}

RestoreOutcome RestoreDatabase(Session& session, TBackupFile& archiver, const QString& archive,
                               const QString& targetFolder, const DatabaseLogin& login) {
    // Needs the open connection, so it comes before the close. System attachments, the engine's
    // own workers, are not counted. With a session already closed the check is skipped.
    if (session.db.isOpen()) {
        const auto others = session.db.selectFirst(
            Sql("SELECT COUNT(*) FROM MON$ATTACHMENTS WHERE MON$ATTACHMENT_ID <> CURRENT_CONNECTION "
                "AND MON$SYSTEM_FLAG = 0"));
        // A failed query is not taken for "nobody attached": the restore stops, with the
        // connection still open.
        if (!others)
            return RestoreOutcome::Failed;
        if (*others && (*others)->value(0).toInt() > 0)
            return RestoreOutcome::OtherClients;
    }
    // From here on each return, successful or not, leaves the session without a connection.
    session.db.close();
    if (archive.isEmpty() || targetFolder.isEmpty())
        return RestoreOutcome::Failed;

    const QDir target(targetFolder);
    // Inside the target folder, so that the moves in ReplaceFiles stay on one volume and a
    // database server can reach the unpacked file next to its own database.
    QTemporaryDir staging(target.filePath(QStringLiteral("obnova-XXXXXX")));
    if (!staging.isValid())
        return RestoreOutcome::Failed;
    archiver.SetRestoreMode(TRestoreMode::rmAll);
    archiver.SetRestoreFullPath(false);
    if (!archiver.Restore(archive, staging.path()))
        return RestoreOutcome::Failed;
    // Only the folder's name is passed on, as the server's path to the data folder may differ from
    // the workstation's.
    const QString stagedName = QFileInfo(staging.path()).fileName();
    if (!QFileInfo::exists(databaseFileIn(staging.path())) ||
        !DatabaseOpens(EngineFolder(session.db, target.absolutePath(), stagedName), login))
        return RestoreOutcome::Failed;
    return ReplaceFiles(QDir(staging.path()), target) ? RestoreOutcome::Restored : RestoreOutcome::Failed;
}

QString BackupErrorMessage(int code, const QString& file) {
    // The leading blank belongs to the name: "Soubor%1 nelze" gives "Soubor karmo.gdb nelze" with
    // a file and "Soubor nelze" without one.
    const QString named = file.isEmpty() ? QString() : QStringLiteral(" ") + file;
    switch (code) {
        case beCannotReadFile:
            return tr("Soubor%1 nelze přečíst ani zapsat. Zkontrolujte, že je dostupný, že k němu máte "
                      "práva a že na disku je místo, a akci opakujte.")
                .arg(named);
        case beOverwriteFailed:
            return tr("Soubor%1 se nepodařilo přepsat. Zavřete program, který jej používá, a akci "
                      "opakujte.")
                .arg(named);
        case beCannotReadArchive:
            return tr(
                "Archiv zálohy nelze přečíst. Zkontrolujte, že soubor archivu existuje a disk "
                "nebo síťová složka s ním je dostupná, a akci opakujte.");
        case beCannotWriteArchive:
            return tr(
                "Do archivu zálohy nelze zapisovat. Zkontrolujte, že na cílovém disku je místo a "
                "máte do složky právo zápisu, nebo zvolte jiné místo zálohy.");
        case beInvalidArchive:
            return tr(
                "Soubor není archiv zálohy tohoto programu, nebo je poškozený či neúplný. Vyberte "
                "jiný soubor zálohy.");
        case beCompressionError:
            return tr("Data v archivu zálohy jsou poškozená (nelze je rozbalit). Použijte jinou zálohu.");
        case beCannotSaveFileIds:
            return tr(
                "Seznam zálohovaných souborů nelze uložit. Zkontrolujte místo na disku a zálohu "
                "opakujte.");
        default:
            return tr("Archivace skončila chybou %1. Akci opakujte; trvá-li chyba, kontaktujte "
                      "technickou podporu.")
                .arg(code);
    }
}

// The wording relies on the caller offering the buttons OK and Storno.
QString InsertDiskQuestion(int volume) {
    return tr("Vložte disk číslo %1 archivu zálohy a pokračujte tlačítkem OK. Tlačítkem Storno "
              "archivaci ukončíte.")
        .arg(volume);
}

}  // namespace karmo
