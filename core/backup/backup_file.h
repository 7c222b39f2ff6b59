#pragma once

#include <QCoreApplication>
#include <QDateTime>
#include <QString>
#include <QStringList>
#include <functional>

class QIODevice;
class QFileDevice;

// The backup archive: a set of files written into one archive file (optionally split into
// volumes of a maximum size) and restored from it.
//
// Layout (all integers 32-bit signed little-endian, texts Windows-1250 without a terminator):
//   header   title length, title, total size T, file count C
//   entry    name length (> 0), name ("FILE:LIST" or the lower-case full path), DOS date and time,
//            then one segment, or several when the file crosses into further volumes
//   segment  "EC2\0", blocks, 0
//   block    n > 0: a complete zlib stream of n bytes; n < 0: -n raw bytes. Every block holds at
//            most 16,384 bytes of its file, every block of a file but its last exactly 16,384.
//   end      0 where the next name length would stand
// A full volume ends its segment and then holds the record 12, "NEXT:DISK" + the next volume's
// number in three digits; that volume (the archive's name with the extension ".002", ".003" …)
// begins with a segment continuing the same file.
namespace karmo {

class Clock;
class Interaction;

enum class TBackupMode { bmAll, bmIncremental };
enum class TCompressionLevel { clFastest, clNone, clDefault, clMax };
enum class TRestoreMode { rmAll, rmNoOverwrite, rmNewer, rmExisting, rmExistingNewer };

// The error codes of the archive, with the texts ErrorText gives.
enum TBackupError : int {
    beNone = 0,
    beCannotReadFile = 1,
    beOverwriteFailed = 2,  // kept for the table; no operation raises it
    beCannotReadArchive = 3,
    beCannotWriteArchive = 4,
    beInvalidArchive = 5,
    beCompressionError = 6,
    beCannotSaveFileIds = 7,  // kept for the table: the file-ID list is written from memory
};

// A local date and time packed the DOS way (date in the high 16 bits, time in the low 16 bits,
// seconds halved). Times before 1980 pack as 1.1.1980 0:00, times after 2107 as the last second
// of 2107.
quint32 DosDateTime(const QDateTime& local);
// The local date and time of a DOS packed value; invalid when the value is not a date.
QDateTime DateTimeFromDos(quint32 packed);

class TBackupFile {
    Q_DECLARE_TR_FUNCTIONS(TBackupFile)

  public:
    // `percent` is 0..100; setting `proceed` false ends the operation after the current block.
    using TProgressEvent = std::function<void(const QString& fileName, int percent, bool& proceed)>;
    // Volume `diskId` (2, 3, …) is needed; false in `proceed` cancels.
    using TNeedDiskEvent = std::function<void(int diskId, bool& proceed)>;
    // Before an archived file is restored: may change the target path and the decision.
    using TRestoreFileEvent = std::function<void(QString& fileName, quint32 fileAge, bool& doRestore)>;
    // After a file's data was written, while its stream is still open.
    using TFileRestoredEvent = std::function<void(const QString& fileName, QFileDevice& stream)>;
    using TBackupErrorEvent = std::function<void(int error, const QString& errorText)>;

    // The archive name that means BackupStream or RestoreStream instead of a file.
    static QString StreamName() { return QStringLiteral(":STREAM"); }
    static QString ErrorText(int code);
    // The file name of volume `volume` (2 or more) of the archive `archiveName`: its extension
    // replaced by the volume number in three digits.
    static QString VolumeFileName(const QString& archiveName, int volume);

    // `ui` shows the error box and the disk question when no handler is set; `clock` dates the
    // file-ID list.
    TBackupFile(Interaction& ui, const Clock& clock);
    ~TBackupFile();
    TBackupFile(const TBackupFile&) = delete;
    TBackupFile& operator=(const TBackupFile&) = delete;

    QString Version() const { return QStringLiteral("5.00"); }

    QString BackupTitle() const { return backupTitle_; }
    void SetBackupTitle(const QString& title) { backupTitle_ = title; }
    TBackupMode BackupMode() const { return backupMode_; }
    // Incremental backups archive only files whose archive attribute is set, so they also clear it.
    void SetBackupMode(TBackupMode mode);
    TCompressionLevel CompressionLevel() const { return compressionLevel_; }
    void SetCompressionLevel(TCompressionLevel level) { compressionLevel_ = level; }
    TRestoreMode RestoreMode() const { return restoreMode_; }
    void SetRestoreMode(TRestoreMode mode) { restoreMode_ = mode; }
    // The largest size of one volume in bytes; 0 = one archive file of any size. Otherwise it
    // must be at least SmallestMaxSize (a backup with a smaller one fails with error 4), and with
    // ":STREAM" it must be 0.
    qint64 MaxSize() const { return maxSize_; }
    void SetMaxSize(qint64 bytes) { maxSize_ = bytes; }
    static constexpr qint64 SmallestMaxSize = 16493;
    bool SetArchiveFlag() const { return setArchiveFlag_; }
    void SetSetArchiveFlag(bool on) { setArchiveFlag_ = on; }
    // Restore below the target folder with the stored path (without its drive or root) instead of
    // the bare file name.
    bool RestoreFullPath() const { return restoreFullPath_; }
    void SetRestoreFullPath(bool on) { restoreFullPath_ = on; }
    // Write the list of archived files with their dates and sizes as the first entry.
    bool SaveFileID() const { return saveFileId_; }
    void SetSaveFileID(bool on) { saveFileId_ = on; }

    QIODevice* BackupStream() const { return backupStream_; }
    void SetBackupStream(QIODevice* stream) { backupStream_ = stream; }
    QIODevice* RestoreStream() const { return restoreStream_; }
    void SetRestoreStream(QIODevice* stream) { restoreStream_ = stream; }

    // Raised at the start ("", 0), after each block of a file and at the end ("", 100).
    TProgressEvent OnProgress;
    TNeedDiskEvent OnNeedDisk;
    TRestoreFileEvent OnRestoreFile;
    TFileRestoredEvent OnFileRestored;
    // Without a handler an error box shows the error's text.
    TBackupErrorEvent OnError;

    // Archives the files of `files` (each a path or a mask, optionally followed by " /s" for the
    // sub-folders too) into `archiveName`. True when the archive was written completely.
    bool Backup(const QStringList& files, const QString& archiveName);
    // Restores the archived files into `targetDir` (required). True when no error occurred and
    // the restore was not stopped. Each file is written whole: a failure or a stop leaves the
    // target file as it was. An entry whose path would leave the target folder is a damaged
    // archive (error 5).
    bool Restore(const QString& archiveName, const QString& targetDir);
    // Reads the title, ArchiveFileCount and TotalSize and, when `fileList` is given and the archive
    // starts with the file-ID list, its lines ("path<TAB>age=size"); otherwise the list is left
    // empty. False when the archive is missing or cannot be read (the latter reported).
    bool GetArchiveInfo(const QString& archiveName, QStringList* fileList, QString& title);
    // 100 − bytes written × 100 / TotalSize for the last backup; 0 when TotalSize is 0.
    int CompressionRatio() const;
    bool IsBusy() const { return busy_; }
    // Ends the running operation after its current block.
    void Stop() { continue_ = false; }
    // Calls OnError with the code and its text, or shows the text in an error box.
    void ReportError(int code);

    // C of the last header written or read.
    int ArchiveFileCount() const { return archiveFileCount_; }
    // Files written by the last backup or restored by the last restore.
    int FilesProcessed() const { return filesProcessed_; }
    // T: the size of the archived files (with the file-ID list). The header holds its low 32 bits;
    // read from an archive it is taken as unsigned.
    qint64 TotalSize() const { return totalSize_; }
    QString CurrentFile() const { return currentFile_; }
    qint64 BytesProcessed() const { return bytesProcessed_; }
    qint64 BytesWritten() const { return bytesWritten_; }
    int ErrorCode() const { return errorCode_; }

  private:
    struct WriteState;
    struct ReadState;

    QStringList BuildFileList(const QStringList& items, const QString& archivePath) const;
    void AddFilesByMask(QStringList& list, const QString& mask, bool subfolders,
                        const QString& archivePath) const;
    bool WriteEntry(WriteState& w, const QString& path, bool isFileList, const QByteArray& fileList,
                    bool moreFollow);
    bool WriteFileSegment(WriteState& w, QIODevice& source, qint64& remaining);
    bool WriteBytes(WriteState& w, const char* data, qint64 size);
    bool WriteInt(WriteState& w, qint32 value);
    bool NextVolume(WriteState& w);
    bool AskForDisk(int volume);

    bool ReadHeader(ReadState& r, QString& title);
    bool ReadBytes(ReadState& r, char* data, qint64 size);
    bool ReadInt(ReadState& r, qint32& value);
    bool ReadText(ReadState& r, qint32 length, QByteArray& text);
    bool ReadSegment(ReadState& r, QIODevice* sink, bool reportProgress, qint64 sinkLimit = -1);
    bool OpenNextRestoreVolume(ReadState& r, const QByteArray& record);
    bool FinishRestoredFile(ReadState& r);
    bool RestoreEntries(ReadState& r, const QString& targetRoot);

    void Fail(int code);
    void Progress(const QString& fileName);
    void ProgressAt(const QString& fileName, int percent);
    int Percent() const;

    Interaction& ui_;
    const Clock& clock_;

    QString backupTitle_;
    TBackupMode backupMode_ = TBackupMode::bmAll;
    TCompressionLevel compressionLevel_ = TCompressionLevel::clFastest;
    TRestoreMode restoreMode_ = TRestoreMode::rmAll;
    qint64 maxSize_ = 0;
    bool setArchiveFlag_ = false;
    bool restoreFullPath_ = false;
    bool saveFileId_ = false;
    QIODevice* backupStream_ = nullptr;
    QIODevice* restoreStream_ = nullptr;

    int archiveFileCount_ = 0;
    int filesProcessed_ = 0;
    qint64 totalSize_ = 0;
    QString currentFile_;
    bool busy_ = false;
    bool continue_ = false;
    qint64 bytesProcessed_ = 0;
    qint64 bytesWritten_ = 0;
    int errorCode_ = 0;
};

}  // namespace karmo
