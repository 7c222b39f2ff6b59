#pragma once

#include <QString>

namespace karmo {

class Session;
class TBackupFile;
class WorkstationRegistry;
struct DatabaseLogin;

// The folder that holds the database file as this workstation reaches it: on a workstation with a
// network database the registry's "RestoreDir" (when not empty), otherwise the home folder's Data;
// always with a trailing '/'.
QString BackupDataFolder(const Session& session, const WorkstationRegistry& registry);

// How this workstation logs in to the database: the user and character set from the registry, the
// password from credentials.ini (as at start-up).
DatabaseLogin WorkstationDatabaseLogin(const Session& session, const WorkstationRegistry& registry);

// A file copied while the database was in backup mode still says so in its header, and the engine
// would then look for the changes kept aside meanwhile. Clears that state, so the copy opens as a
// database of its own. False when the file is no database or cannot be written.
bool ClearBackupState(const QString& databaseFile);

// Copies the live database `source` to `target` while the session's database is held in backup
// mode (its changes kept aside meanwhile, so the copy is consistent), then makes the copy a
// database of its own. Backup mode ends also after a failure. False on any failure (an SQL one is
// reported).
bool CopyLiveDatabase(Session& session, const QString& source, const QString& target);

// Backs the database of `dataFolder` up into `archive`: a consistent copy of its karmo.gdb is
// packed with the file-ID list, the title "Záloha: " + now and the strongest compression. True
// when the archive was written completely.
bool BackupDatabase(Session& session, TBackupFile& archiver, const QString& dataFolder,
                    const QString& archive);

enum class RestoreOutcome {
    Restored,
    OtherClients,  // other attachments of the database exist: nothing was done
    Failed,        // the old files are untouched
};

// Restores the archive into `targetFolder`, replacing the database there. Refused while others are
// attached to the session's database. The session's connection is closed; the archived files are
// restored into a folder of their own beside the database, the restored karmo.gdb must open, and
// only then each restored file replaces its namesake, the old one kept with the suffix ".bak".
// The caller connects again (the session restarts).
RestoreOutcome RestoreDatabase(Session& session, TBackupFile& archiver, const QString& archive,
                               const QString& targetFolder, const DatabaseLogin& login);

// The archive's error `code` as the practice is told it, in Czech: what happened and what to do.
// `file` is the file the archive was working on when it failed (may be empty).
QString BackupErrorMessage(int code, const QString& file);
// The question asked when the archive needs its volume `volume` (2, 3, …).
QString InsertDiskQuestion(int volume);

}  // namespace karmo
