/*
 * Writes files into one compressed archive, which may be split into numbered volumes, and reads
 * such archives back. An archive is a header (title, total size, file count), then entries of
 * name, date and one segment per volume they touch, and a zero length as the end mark; a segment
 * is a tag, blocks and a closing zero. Backup and Restore each keep their open files, buffers and
 * compressor in a state object for one run, and the reading methods have to mirror the writing
 * ones field by field. The first failure is kept in errorCode_, while continue_ turning false ends
 * the loops between blocks.
 */
#include "core/backup/backup_file.h"

#include <zlib.h>

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QSet>
#include <QtEndian>
#include <algorithm>
#include <cstring>
#include <memory>
#include <optional>
#include <vector>

#include "core/base/clock.h"
#include "core/base/interaction.h"
#include "core/routines/text_codec.h"

namespace karmo {
namespace {

// The most source bytes one block can stand for, and also the size of the buffers on both sides.
// The reader refuses longer blocks, so a larger value here would write archives that a reader with
// this limit rejects.
constexpr int kBlockSize = 16384;
// Room a volume keeps before each block: the largest block with its length (16,388 bytes), the
// segment end (4) and the volume switch record (16), with some to spare.
constexpr qint64 kVolumeReserve = 16484;
constexpr char kSegmentTag[4] = {'E', 'C', '2', '\0'};
// These two names share the place of a stored file name. File names are written in lower case, so
// a real path cannot be mistaken for one of them.
constexpr char kFileListName[] = "FILE:LIST";
constexpr char kNextDiskName[] = "NEXT:DISK";
// The volume number is written with exactly three digits, in the file name and in the switch
// record.
constexpr int kLastVolume = 999;
// A sequential stream cannot tell how much of it is left; no name or title of a sound archive is
// longer than this.
constexpr qint64 kLongestText = 65536;
// The file-ID list is read into memory; a sound one holds one short line per archived file.
constexpr qint64 kLongestFileList = 64 * 1024 * 1024;

int ZlibLevel(TCompressionLevel level) {
    switch (level) {
        case TCompressionLevel::clFastest:
            return 1;
        case TCompressionLevel::clNone:
            return 0;
        case TCompressionLevel::clDefault:
            return Z_DEFAULT_COMPRESSION;
        case TCompressionLevel::clMax:
            return 9;
    }
    return Z_DEFAULT_COMPRESSION;
}

// Reads exactly `size` bytes; false when the device ends or fails first.
bool ReadFully(QIODevice& device, char* data, qint64 size) {
    // A device may hand over fewer bytes than asked for without being at its end, so reading goes
    // on until the count is reached.
    while (size > 0) {
        const qint64 n = device.read(data, size);
        if (n <= 0) {
            return false;
        }
        data += n;
        size -= n;
    }
    return true;
}

// Lets a Storno button of the calling dialog run (and call Stop) between blocks.
void ProcessPendingEvents() {
    // Handlers run in here may call back into this object; the busy_ flag is what keeps a second
    // backup or restore from starting meanwhile.
    if (QCoreApplication::instance() != nullptr) {
        QCoreApplication::processEvents();
    }
}

// A path part that names a drive ("c:"), so that the path would start somewhere else.
bool IsDrivePart(const QString& part) {
    return part.size() >= 2 && part[1] == QLatin1Char(':') && part[0].isLetter();
}

// Where the archived file `storedName` is restored below `root` (a clean absolute path): the bare
// file name, or with `fullPath` the stored path without its drive and root. Archives written
// elsewhere separate folders by "\", so both separators count. Nothing when the name has no file
// name or would leave `root` (a ".." or a drive inside it): such an archive is damaged.
std::optional<QString> TargetPath(const QString& root, QString storedName, bool fullPath) {
    // With root "/r", the stored name "c:\data\a.db" becomes "/r/data/a.db" with fullPath and
    // "/r/a.db" without it.
    storedName.replace(QLatin1Char('\\'), QLatin1Char('/'));
    if (fullPath) {
        if (IsDrivePart(storedName)) {
            storedName.remove(0, 2);
        }
    } else {
        storedName = storedName.mid(storedName.lastIndexOf(QLatin1Char('/')) + 1);
    }
    QStringList parts;
    for (const QString& part : storedName.split(QLatin1Char('/'), Qt::SkipEmptyParts)) {
        if (part == QLatin1String(".")) {
            continue;
        }
        // Refusing ".." outright, instead of resolving it, also rejects names that would have
        // ended inside root after all.
        if (part == QLatin1String("..") || IsDrivePart(part) || part.contains(QChar(0))) {
            return std::nullopt;
        }
        parts.append(part);
    }
    if (parts.isEmpty()) {
        return std::nullopt;
    }
    // A root of "/" already ends with the separator; adding another would make the prefix "//",
    // which no cleaned path starts with.
    const QString prefix = root.endsWith(QLatin1Char('/')) ? root : root + QLatin1Char('/');
    const QString path = QDir::cleanPath(prefix + parts.join(QLatin1Char('/')));
    if (!path.startsWith(prefix) || path.size() == prefix.size()) {
        return std::nullopt;
    }
    return path;
}

// The modes differ in what they do with a file that exists and with one that does not. "older"
// means older than the archived copy, so with equal dates the two newer modes leave the file
// alone.
bool DecideRestore(TRestoreMode mode, bool exists, bool older) {
    switch (mode) {
        case TRestoreMode::rmAll:
            return true;
        case TRestoreMode::rmNoOverwrite:
            return !exists;
        case TRestoreMode::rmNewer:
            return !exists || older;
        case TRestoreMode::rmExisting:
            return exists;
        case TRestoreMode::rmExistingNewer:
            return exists && older;
    }
    return false;
}

}  // namespace

// Packs year since 1980, month, day, hour, minute and half seconds from the top bits down, so
// comparing two results as unsigned numbers compares the times. 15 March 2024 10:20:31 gives 44,
// 3, 15, 10, 20 and 15, which reads back as 10:20:30. Invalid or earlier times become 1 January
// 1980, later ones the last moment of 2107.
quint32 DosDateTime(const QDateTime& local) {
    const QDateTime at = local.toLocalTime();
    const QDate date = at.date();
    const QTime time = at.time();
    if (!at.isValid() || date.year() < 1980) {
        return (1u << 21) | (1u << 16);
    }
    if (date.year() > 2107) {
        return (127u << 25) | (12u << 21) | (31u << 16) | (23u << 11) | (59u << 5) | 29u;
    }
    return (quint32(date.year() - 1980) << 25) | (quint32(date.month()) << 21) | (quint32(date.day()) << 16) |
           (quint32(time.hour()) << 11) | (quint32(time.minute()) << 5) | quint32(time.second() / 2);
}

// Fields that form no real date or time, such as month 0 in a packed value of 0, give an invalid
// QDateTime, which callers have to test for.
QDateTime DateTimeFromDos(quint32 packed) {
    const QDate date(int(packed >> 25) + 1980, int((packed >> 21) & 15), int((packed >> 16) & 31));
    const QTime time(int((packed >> 11) & 31), int((packed >> 5) & 63), int(packed & 31) * 2);
    if (!date.isValid() || !time.isValid()) {
        return {};
    }
    return QDateTime(date, time);
}

// The archive being written: the current volume (or the caller's stream), the position in it and
// the two block buffers with the compressor, all reused from block to block.
struct TBackupFile::WriteState {
    QString archiveName;
    QFile file;
    // Points at the file member or at the caller's stream, and is not owned. Comparing it with the
    // address of the file tells the two cases apart.
    QIODevice* out = nullptr;
    // Counted by WriteBytes rather than asked from the device, so anything written past that
    // method would upset the volume limit.
    qint64 volumePos = 0;
    int volume = 1;
    z_stream zip{};
    // The compressor is set up at the first block and merely reset for later ones; the destructor
    // may release it only after a successful set-up.
    bool zipReady = false;
    std::vector<char> input = std::vector<char>(kBlockSize);
    std::vector<char> output = std::vector<char>(kBlockSize);

    ~WriteState() {
        if (zipReady) {
            deflateEnd(&zip);
        }
    }
};

// The archive being read, with the entry whose segments are being read: written to `target` when
// it is restored (kept open across a volume switch), passed over otherwise.
struct TBackupFile::ReadState {
    QString archiveName;
    QFile file;
    QIODevice* in = nullptr;
    z_stream zip{};
    bool zipReady = false;
    std::vector<char> input = std::vector<char>(kBlockSize);
    std::vector<char> output = std::vector<char>(kBlockSize);
    // True from an entry's head until its file is finished. A volume switch record is valid only
    // in that span, since it continues an entry.
    bool inEntry = false;
    // Writes to a temporary file that replaces the real one on commit; destroying it without a
    // commit discards the new content and leaves an existing file untouched.
    std::unique_ptr<QSaveFile> target;
    QString targetPath;
    quint32 date = 0;

    ~ReadState() {
        if (zipReady) {
            inflateEnd(&zip);
        }
    }
};

TBackupFile::TBackupFile(Interaction& ui, const Clock& clock) : ui_(ui), clock_(clock) {}

TBackupFile::~TBackupFile() = default;

QString TBackupFile::ErrorText(int code) {
    switch (code) {
        case beCannotReadFile:
            return tr("Cannot read file");
        case beOverwriteFailed:
            return tr("Overwriting file failed");
        case beCannotReadArchive:
            return tr("Cannot read archive");
        case beCannotWriteArchive:
            return tr("Cannot write to archive");
        case beInvalidArchive:
            return tr("Invalid archive type");
        case beCompressionError:
            return tr("Compression error");
        case beCannotSaveFileIds:
            return tr("Cannot create temporary file to save the file IDs");
        default:
            return {};
    }
}

// Volume 2 of "/a/book.arc" is "/a/book.002". A dot in a folder name or at the start of the file
// name is not taken for an extension, so "/a.b/book" gives "/a.b/book.002" and "/a/.book" gives
// "/a/.book.002".
QString TBackupFile::VolumeFileName(const QString& archiveName, int volume) {
    const qsizetype slash = archiveName.lastIndexOf(QLatin1Char('/'));
    const qsizetype dot = archiveName.lastIndexOf(QLatin1Char('.'));
    const QString base = dot > slash + 1 ? archiveName.left(dot) : archiveName;
    return base + QLatin1Char('.') + QString::number(volume).rightJustified(3, QLatin1Char('0'));
}

// Incremental mode switches the flag setting on; choosing another mode afterwards does not switch
// it off again.
void TBackupFile::SetBackupMode(TBackupMode mode) {
    backupMode_ = mode;
    if (mode == TBackupMode::bmIncremental) {
        setArchiveFlag_ = true;
    }
}

int TBackupFile::CompressionRatio() const {
    if (totalSize_ <= 0) {
        return 0;
    }
    // The share saved, in percent: 250 bytes written for 1000 give 75. It turns negative when the
    // blocks with their lengths outgrow the source; names and the header are not counted.
    return int(100 - bytesWritten_ * 100 / totalSize_);
}

void TBackupFile::ReportError(int code) {
    const QString text = ErrorText(code);
    if (OnError) {
        OnError(code, text);
    } else {
        ui_.message(Severity::Error, text);
    }
}

// Later failures are often consequences of the first, so the first code is kept. Reporting is left
// to the public methods at the end of their run.
void TBackupFile::Fail(int code) {
    if (errorCode_ == 0) {
        errorCode_ = code;
    }
    continue_ = false;
}

int TBackupFile::Percent() const {
    if (totalSize_ <= 0) {
        return 0;
    }
    // A file may have grown since the total was taken.
    return int(std::clamp<qint64>(bytesProcessed_ * 100 / totalSize_, 0, 100));
}

void TBackupFile::Progress(const QString& fileName) {
    ProgressAt(fileName, Percent());
}

void TBackupFile::ProgressAt(const QString& fileName, int percent) {
    if (!OnProgress) {
        return;
    }
    // The handler can stop the run but not revive it: a false answer clears continue_, while a
    // true one after an earlier stop changes nothing.
    bool proceed = continue_;
    OnProgress(fileName, percent, proceed);
    if (!proceed) {
        continue_ = false;
    }
}

bool TBackupFile::AskForDisk(int volume) {
    bool proceed = continue_;
    if (OnNeedDisk) {
        OnNeedDisk(volume, proceed);
    } else {
        proceed = ui_.ask(tr("Please insert disk %1 and click OK to continue.").arg(volume),
                          {Answer::Ok, Answer::Cancel}, Severity::Information) == Answer::Ok;
    }
    if (!proceed) {
        continue_ = false;
    }
    // Returns the shared flag, not the answer, so a run that was already stopped stays stopped
    // even after an Ok.
    return continue_;
}

// ---- Backup ----

QStringList TBackupFile::BuildFileList(const QStringList& items, const QString& archivePath) const {
    QStringList list;
    for (const QString& item : items) {
        QString mask = item.trimmed();
        // Paths here contain "/s" anywhere ("/srv/…"), so only a trailing " /s" asks for the
        // sub-folders.
        const bool subfolders = mask.endsWith(QLatin1String(" /s"), Qt::CaseInsensitive);
        if (subfolders) {
            mask = mask.chopped(3).trimmed();
        }
        if (!mask.isEmpty()) {
            AddFilesByMask(list, mask, subfolders, archivePath);
        }
    }
    return list;
}

// The file systems here keep no archive attribute: every file counts as changed since its last
// backup (so an incremental backup takes every file), and there is nothing to clear afterwards.
void TBackupFile::AddFilesByMask(QStringList& list, const QString& mask, bool subfolders,
                                 const QString& archivePath) const {
    // Just the last part of the mask is a pattern; what stands before it is taken as a folder,
    // relative to the working directory if it is not absolute.
    const QFileInfo maskInfo(mask);
    const QDir folder(maskInfo.absolutePath());
    const QString pattern = maskInfo.fileName();
    if (subfolders) {
        // Sub-folders come first, so their files precede the folder's own in the archive. Symbolic
        // links to folders are left out, which keeps a link to a parent from sending the recursion
        // round in circles.
        const auto dirs =
            folder.entryInfoList(QDir::Dirs | QDir::NoDotAndDotDot | QDir::Hidden | QDir::NoSymLinks,
                                 QDir::Name | QDir::IgnoreCase);
        for (const QFileInfo& sub : dirs) {
            AddFilesByMask(list, sub.absoluteFilePath() + QLatin1Char('/') + pattern, true, archivePath);
        }
    }
    // Masks match without regard to case; "*.*" means every file, with or without a dot.
    const QString filter = pattern == QLatin1String("*.*") ? QStringLiteral("*") : pattern;
    const auto files =
        folder.entryInfoList({filter}, QDir::Files | QDir::Hidden, QDir::Name | QDir::IgnoreCase);
    for (const QFileInfo& file : files) {
        const QString path = file.absoluteFilePath();
        // The archive must not take itself in, and a file matched by two masks is listed once. For
        // a stream the archive path is empty and excludes nothing.
        if (path != archivePath && !list.contains(path)) {
            list.append(path);
        }
    }
}

bool TBackupFile::WriteBytes(WriteState& w, const char* data, qint64 size) {
    if (w.out->write(data, size) != size) {
        Fail(beCannotWriteArchive);
        return false;
    }
    w.volumePos += size;
    return true;
}

// The byte order is fixed as little-endian so that an archive does not depend on the machine that
// wrote it.
bool TBackupFile::WriteInt(WriteState& w, qint32 value) {
    char bytes[4];
    qToLittleEndian(value, bytes);
    return WriteBytes(w, bytes, 4);
}

bool TBackupFile::Backup(const QStringList& files, const QString& archiveName) {
    // A call made while a run is going on, for instance from an event handled between blocks,
    // returns before it touches the counters of that run.
    if (busy_) {
        return false;
    }
    const bool toStream = archiveName == StreamName();
    errorCode_ = 0;
    busy_ = true;
    continue_ = true;
    bytesProcessed_ = 0;
    bytesWritten_ = 0;
    filesProcessed_ = 0;
    totalSize_ = 0;
    currentFile_.clear();

    const QStringList list =
        BuildFileList(files, toStream ? QString() : QFileInfo(archiveName).absoluteFilePath());
    ProgressAt({}, 0);

    QByteArray fileList;
    qint64 total = 0;
    for (const QString& path : list) {
        const QFileInfo info(path);
        if (!info.isFile()) {
            continue;
        }
        total += info.size();
        if (saveFileId_) {
            // One line per file: lower-case path, tab, packed date, "=", size, CR LF. The date is
            // printed as a signed number, so dates from 2044 on, which set the top bit, appear
            // negative.
            fileList += EncodeCp1250(path.toLower() + QLatin1Char('\t') +
                                     QString::number(qint32(DosDateTime(info.lastModified()))) +
                                     QLatin1Char('=') + QString::number(info.size()) + QLatin1String("\r\n"));
        }
    }
    if (saveFileId_) {
        // The list is archived as an entry of its own, so its bytes belong to the total that the
        // progress is measured against.
        total += fileList.size();
    }
    totalSize_ = total;
    archiveFileCount_ = int(list.size());

    WriteState w;
    w.archiveName = archiveName;
    // Splitting needs file names to switch between, so a size limit cannot be combined with a
    // stream. A limit below SmallestMaxSize is refused before the archive file is opened or
    // truncated.
    if (maxSize_ != 0 && (toStream || maxSize_ < SmallestMaxSize)) {
        Fail(beCannotWriteArchive);
    } else if (toStream) {
        // The caller's stream is used as it stands: it has to be open for writing and is neither
        // opened nor closed here.
        w.out = backupStream_;
        if (w.out == nullptr || !w.out->isWritable()) {
            Fail(beCannotWriteArchive);
        }
    } else {
        w.file.setFileName(archiveName);
        if (w.file.open(QIODevice::WriteOnly | QIODevice::Truncate)) {
            w.out = &w.file;
        } else {
            Fail(beCannotWriteArchive);
        }
    }

    bool complete = false;
    if (w.out != nullptr) {
        const QByteArray title = EncodeCp1250(backupTitle_);
        // The header's total holds the low 32 bits of the 64-bit sum.
        if (WriteInt(w, qint32(title.size())) && WriteBytes(w, title.constData(), title.size()) &&
            WriteInt(w, qint32(quint32(quint64(total)))) && WriteInt(w, archiveFileCount_)) {
            // With the file list on, entry 0 is the list and entry i is list[i - 1], so three
            // files make four entries. The list has to be first, because GetArchiveInfo looks for
            // it nowhere else.
            const qsizetype entries = list.size() + (saveFileId_ ? 1 : 0);
            for (qsizetype i = 0; i < entries && continue_; ++i) {
                const bool isFileList = saveFileId_ && i == 0;
                const QString path = isFileList ? QString() : list[i - (saveFileId_ ? 1 : 0)];
                // Files that vanished since the list was made are passed over.
                if (isFileList || QFileInfo(path).isFile()) {
                    WriteEntry(w, path, isFileList, fileList, i + 1 < entries);
                }
            }
            // The end mark is written only if the run was not stopped; an archive without it makes
            // Restore fail on reading instead of passing as whole.
            complete = continue_ && WriteInt(w, 0);
        }
        if (w.out == &w.file && w.file.isOpen()) {
            // Data may still sit in the file's buffer, so a full disk can show up as late as this
            // flush; it has to be checked before the backup counts as complete.
            if (!w.file.flush()) {
                Fail(beCannotWriteArchive);
                complete = false;
            }
            w.file.close();
        }
    }

    ProgressAt({}, 100);
    // Cleared before the error is reported, so that an error handler can already start another
    // run.
    busy_ = false;
    if (errorCode_ != 0) {
        ReportError(errorCode_);
    }
    return complete && errorCode_ == 0;
}

// Writes the head of an entry and then one segment on each volume it needs. moreFollow tells
// whether another entry comes after this one, which decides if a nearly full volume is closed at
// the end of the file.
bool TBackupFile::WriteEntry(WriteState& w, const QString& path, bool isFileList, const QByteArray& fileList,
                             bool moreFollow) {
    QFile file;
    QBuffer buffer;
    QIODevice* source = nullptr;
    QByteArray name;
    quint32 date = 0;
    if (isFileList) {
        buffer.setData(fileList);
        buffer.open(QIODevice::ReadOnly);
        source = &buffer;
        name = kFileListName;
        date = DosDateTime(clock_.now());
        currentFile_ = QString::fromLatin1(kFileListName);
    } else {
        file.setFileName(path);
        // Read in whole blocks, so Qt's own read buffer would only add a copy.
        if (!file.open(QIODevice::ReadOnly | QIODevice::Unbuffered)) {
            // A file that cannot be opened ends the whole backup, unlike one that has vanished,
            // which the caller passes over.
            Fail(beCannotReadFile);
            return false;
        }
        source = &file;
        name = EncodeCp1250(path.toLower());
        date = DosDateTime(file.fileTime(QFileDevice::FileModificationTime));
        currentFile_ = path;
    }
    if (!WriteInt(w, qint32(name.size())) || !WriteBytes(w, name.constData(), name.size()) ||
        !WriteInt(w, qint32(date))) {
        return false;
    }

    // The size when opened is what is archived: a file that grows meanwhile is cut there, one that
    // shrinks fails to read.
    qint64 remaining = source->size();
    for (;;) {
        // Each round writes one segment and lowers "remaining" by what it took; the loop goes
        // round again only after a successful change of volume.
        if (!WriteFileSegment(w, *source, remaining) || !continue_) {
            break;
        }
        // A volume past its reserve at the end of a file is closed too, with an empty segment of
        // this file on the next one, so that the next entry's head cannot push it over MaxSize.
        const bool volumeFull =
            remaining > 0 || (moreFollow && maxSize_ > 0 && w.volumePos >= maxSize_ - kVolumeReserve);
        if (!volumeFull || !NextVolume(w)) {
            break;
        }
    }
    if (remaining == 0 && errorCode_ == 0 && !isFileList) {
        ++filesProcessed_;
    }
    return errorCode_ == 0 && continue_;
}

bool TBackupFile::WriteFileSegment(WriteState& w, QIODevice& source, qint64& remaining) {
    if (!WriteBytes(w, kSegmentTag, 4)) {
        return false;
    }
    bytesWritten_ += 4;
    // The limit is tested before a block. With a MaxSize of 1,000,000 the last block starts at
    // 983,515 at most and ends at 999,903; the segment end and the switch record bring that to
    // 999,923. A volume already past the limit gets an empty segment.
    while (remaining > 0 && continue_ && (maxSize_ == 0 || w.volumePos < maxSize_ - kVolumeReserve)) {
        const int size = int(std::min<qint64>(remaining, kBlockSize));
        if (!ReadFully(source, w.input.data(), size)) {
            Fail(beCannotReadFile);
            return false;
        }
        remaining -= size;
        bytesProcessed_ += size;

        // Each block is a complete stream of its own, so it can be unpacked without the ones
        // before it, also across volumes. The level is taken at the first block of the run and
        // survives the resets.
        const int init =
            w.zipReady ? deflateReset(&w.zip) : deflateInit(&w.zip, ZlibLevel(compressionLevel_));
        if (init != Z_OK) {
            Fail(beCompressionError);
            return false;
        }
        w.zipReady = true;
        w.zip.next_in = reinterpret_cast<Bytef*>(w.input.data());
        w.zip.avail_in = uInt(size);
        w.zip.next_out = reinterpret_cast<Bytef*>(w.output.data());
        w.zip.avail_out = kBlockSize;
        // One call with the finishing flush: a stream that does not fit into the block's 16 KiB
        // stops with Z_OK, and the block is stored as it is.
        const int result = deflate(&w.zip, Z_FINISH);
        qint32 length = 0;
        const char* data = nullptr;
        // The sign of the length tells the reader the kind of block: 5000 announces 5000
        // compressed bytes, -16384 announces 16384 bytes stored as they are, and 0 ends the
        // segment. A short last block stays compressed even if that makes it slightly longer,
        // since only the buffer size decides.
        if (result == Z_STREAM_END) {
            length = qint32(kBlockSize - w.zip.avail_out);
            data = w.output.data();
            if (!WriteInt(w, length)) {
                return false;
            }
        } else if (result == Z_OK) {
            length = size;
            data = w.input.data();
            if (!WriteInt(w, -length)) {
                return false;
            }
        } else {
            Fail(beCompressionError);
            return false;
        }
        if (!WriteBytes(w, data, length)) {
            return false;
        }
        bytesWritten_ += length + 4;
        ProcessPendingEvents();
        Progress(currentFile_);
    }
    // The closing zero is written after a stop as well, so the segment itself is well formed.
    return WriteInt(w, 0);
}

bool TBackupFile::NextVolume(WriteState& w) {
    if (w.out != &w.file || w.volume >= kLastVolume) {
        Fail(beCannotWriteArchive);
        return false;
    }
    ++w.volume;
    // Stands where the next entry's name would be, as "NEXT:DISK002" for the second volume: 12
    // bytes after a length of 4.
    const QByteArray record = QByteArray(kNextDiskName) + QByteArray::number(w.volume).rightJustified(3, '0');
    if (!WriteInt(w, qint32(record.size())) || !WriteBytes(w, record.constData(), record.size())) {
        return false;
    }
    // The old volume has to be written out and closed before the question, as the user may take
    // the disk away while it is shown.
    const bool flushed = w.file.flush();
    w.file.close();
    if (!flushed) {
        Fail(beCannotWriteArchive);
        return false;
    }
    if (!AskForDisk(w.volume)) {
        return false;
    }
    w.file.setFileName(VolumeFileName(w.archiveName, w.volume));
    if (!w.file.open(QIODevice::WriteOnly | QIODevice::Truncate)) {
        Fail(beCannotWriteArchive);
        return false;
    }
    // The count starts again with each volume; the compressor and its buffers carry over.
    w.volumePos = 0;
    return true;
}

// ---- Reading ----

bool TBackupFile::ReadBytes(ReadState& r, char* data, qint64 size) {
    if (!ReadFully(*r.in, data, size)) {
        Fail(beCannotReadArchive);
        return false;
    }
    return true;
}

bool TBackupFile::ReadInt(ReadState& r, qint32& value) {
    char bytes[4];
    if (!ReadBytes(r, bytes, 4)) {
        return false;
    }
    value = qFromLittleEndian<qint32>(bytes);
    return true;
}

bool TBackupFile::ReadText(ReadState& r, qint32 length, QByteArray& text) {
    // The length comes from the archive and sets how much memory is taken, so it is compared with
    // what is left of the file before the buffer is resized.
    const qint64 left = r.in->isSequential() ? kLongestText : r.in->size() - r.in->pos();
    if (length < 0 || length > left) {
        Fail(beInvalidArchive);
        return false;
    }
    text.resize(length);
    return ReadBytes(r, text.data(), length);
}

bool TBackupFile::ReadHeader(ReadState& r, QString& title) {
    qint32 length = 0;
    qint32 total = 0;
    qint32 count = 0;
    QByteArray text;
    if (!ReadInt(r, length) || !ReadText(r, length, text) || !ReadInt(r, total) || !ReadInt(r, count)) {
        return false;
    }
    title = DecodeCp1250(text);
    // Read as unsigned, so totals between 2 and 4 GiB do not turn negative.
    totalSize_ = quint32(total);
    archiveFileCount_ = count;
    return true;
}

// Mirrors WriteFileSegment. Without a sink the blocks are still unpacked and checked, which moves
// the reading position past them. A negative sinkLimit means no limit. A stop gives true as well,
// so the caller has to look at continue_ itself.
bool TBackupFile::ReadSegment(ReadState& r, QIODevice* sink, bool reportProgress, qint64 sinkLimit) {
    char tag[4];
    if (!ReadBytes(r, tag, 4)) {
        return false;
    }
    if (std::memcmp(tag, kSegmentTag, 4) != 0) {
        Fail(beInvalidArchive);
        return false;
    }
    while (continue_) {
        qint32 n = 0;
        if (!ReadInt(r, n)) {
            return false;
        }
        if (n == 0) {
            // Gives even an empty file, which has no blocks, one progress call.
            if (reportProgress) {
                ProcessPendingEvents();
                Progress(currentFile_);
            }
            return true;
        }
        // Checked before the sign is turned: the input buffer holds just one block, and the
        // smallest 32-bit number has no positive counterpart.
        if (n < -kBlockSize || n > kBlockSize) {
            Fail(beInvalidArchive);
            return false;
        }
        const int length = n > 0 ? n : -n;
        if (!ReadBytes(r, r.input.data(), length)) {
            return false;
        }
        const char* data = r.input.data();
        qint64 size = length;
        if (n > 0) {
            const int init = r.zipReady ? inflateReset(&r.zip) : inflateInit(&r.zip);
            if (init != Z_OK) {
                Fail(beCompressionError);
                return false;
            }
            r.zipReady = true;
            r.zip.next_in = reinterpret_cast<Bytef*>(r.input.data());
            r.zip.avail_in = uInt(length);
            r.zip.next_out = reinterpret_cast<Bytef*>(r.output.data());
            r.zip.avail_out = kBlockSize;
            // A block is one complete stream of at most 16 KiB: anything else is damage.
            if (inflate(&r.zip, Z_NO_FLUSH) != Z_STREAM_END || r.zip.avail_in != 0) {
                Fail(beCompressionError);
                return false;
            }
            data = r.output.data();
            size = kBlockSize - r.zip.avail_out;
        }
        // Counted for skipped entries too, so the percentage keeps moving while they are passed
        // over.
        bytesProcessed_ += size;
        if (sink != nullptr) {
            // Tested before writing, so a buffer in memory does not grow past the limit however
            // many blocks follow.
            if (sinkLimit >= 0 && sink->size() + size > sinkLimit) {
                Fail(beInvalidArchive);
                return false;
            }
            if (sink->write(data, size) != size) {
                Fail(beCannotReadFile);
                return false;
            }
        }
        if (reportProgress) {
            ProcessPendingEvents();
            Progress(currentFile_);
        }
    }
    return true;
}

// Reads the header and, if wanted, the file list in the first entry, without asking for further
// volumes. An archive without a list still succeeds and leaves fileList empty. A stream is read
// from its present position and is not moved back, so a later Restore needs the caller to
// reposition it.
bool TBackupFile::GetArchiveInfo(const QString& archiveName, QStringList* fileList, QString& title) {
    title.clear();
    totalSize_ = 0;
    archiveFileCount_ = 0;
    filesProcessed_ = 0;
    bytesProcessed_ = 0;
    if (fileList != nullptr) {
        fileList->clear();
    }
    const bool fromStream = archiveName == StreamName();
    if (busy_ || (!fromStream && !QFileInfo(archiveName).isFile())) {
        return false;
    }
    errorCode_ = 0;
    continue_ = true;
    ReadState r;
    if (fromStream) {
        r.in = restoreStream_ != nullptr && restoreStream_->isReadable() ? restoreStream_ : nullptr;
    } else {
        r.file.setFileName(archiveName);
        r.in = r.file.open(QIODevice::ReadOnly) ? &r.file : nullptr;
    }
    if (r.in == nullptr) {
        errorCode_ = beCannotReadArchive;
        ReportError(errorCode_);
        return false;
    }

    qint32 length = 0;
    // The length of the first entry's name is read in any case, so an archive that breaks off
    // right after its header is not accepted; 0 means that it has no entries.
    bool ok = ReadHeader(r, title) && ReadInt(r, length);
    if (ok && length > 0 && fileList != nullptr) {
        QByteArray name;
        ok = ReadText(r, length, name);
        if (ok && name == kFileListName) {
            qint32 date = 0;
            QBuffer lines;
            lines.open(QIODevice::WriteOnly);
            ok = ReadInt(r, date) && ReadSegment(r, &lines, false, kLongestFileList);
            if (ok) {
                QStringList items = DecodeCp1250(lines.data()).split(QLatin1String("\r\n"));
                // Each line ends with CR LF, so splitting leaves an empty item after the last one.
                if (!items.isEmpty() && items.last().isEmpty()) {
                    items.removeLast();
                }
                *fileList = items;
            }
        }
    }
    if (!ok) {
        // Replaces the more exact code set while reading: whatever failed after opening is
        // reported as an invalid archive.
        errorCode_ = beInvalidArchive;
        ReportError(errorCode_);
    }
    return ok;
}

// ---- Restore ----

bool TBackupFile::Restore(const QString& archiveName, const QString& targetDir) {
    // Without a target folder the stored paths themselves would be written to.
    if (busy_ || targetDir.isEmpty()) {
        return false;
    }
    const bool fromStream = archiveName == StreamName();
    if (!fromStream && !QFileInfo(archiveName).isFile()) {
        return false;
    }
    errorCode_ = 0;
    filesProcessed_ = 0;
    bytesProcessed_ = 0;
    continue_ = true;
    busy_ = true;
    currentFile_.clear();

    ReadState r;
    r.archiveName = archiveName;
    if (fromStream) {
        r.in = restoreStream_ != nullptr && restoreStream_->isReadable() ? restoreStream_ : nullptr;
    } else {
        r.file.setFileName(archiveName);
        r.in = r.file.open(QIODevice::ReadOnly) ? &r.file : nullptr;
    }
    QString title;
    if (r.in == nullptr) {
        Fail(beCannotReadArchive);
    } else if (ReadHeader(r, title)) {
        // TargetPath compares the beginning of cleaned paths, so the root has to be absolute and
        // cleaned in the same way.
        RestoreEntries(r, QDir::cleanPath(QDir(targetDir).absolutePath()));
    }
    // A file not read to its end is dropped; its target stays as it was.
    r.target.reset();
    r.file.close();

    // Settled before the last progress call, so a handler that answers false at 100 percent does
    // not turn a finished restore into a failed one.
    const bool ok = errorCode_ == 0 && continue_;
    ProgressAt({}, 100);
    busy_ = false;
    if (errorCode_ != 0) {
        ReportError(errorCode_);
    }
    return ok;
}

// What follows a segment is known only from the next length and name: 0 ends the archive, a switch
// record continues the same file on the next volume, and another name starts a new entry. The
// current file is therefore finished when the next item has been read, not when its segment ends.
bool TBackupFile::RestoreEntries(ReadState& r, const QString& targetRoot) {
    while (continue_) {
        qint32 length = 0;
        if (!ReadInt(r, length)) {
            return false;
        }
        if (length == 0) {
            return FinishRestoredFile(r);
        }
        QByteArray name;
        if (!ReadText(r, length, name)) {
            return false;
        }
        if (name.startsWith(kNextDiskName)) {
            if (!r.inEntry) {
                Fail(beInvalidArchive);
                return false;
            }
            // The target stays open here, so the segment on the new volume is appended to the same
            // file.
            if (!OpenNextRestoreVolume(r, name) || !ReadSegment(r, r.target.get(), r.target != nullptr)) {
                return false;
            }
            continue;
        }
        qint32 date = 0;
        if (!FinishRestoredFile(r) || !ReadInt(r, date)) {
            return false;
        }
        r.inEntry = true;
        r.date = quint32(date);
        if (name != kFileListName) {
            const std::optional<QString> resolved =
                TargetPath(targetRoot, DecodeCp1250(name), restoreFullPath_);
            if (!resolved) {
                Fail(beInvalidArchive);
                return false;
            }
            QString path = *resolved;
            const QFileInfo existing(path);
            const bool exists = existing.exists();
            // Both sides are compared in packed form. A file last changed at 10:20:31 was archived
            // as 10:20:30, and comparing full times would make the two differ.
            const bool older = exists && DosDateTime(existing.lastModified()) < r.date;
            bool doRestore = DecideRestore(restoreMode_, exists, older);
            if (OnRestoreFile) {
                // path and doRestore are used below as they stand after this call, so what the
                // handler leaves in them counts.
                OnRestoreFile(path, r.date, doRestore);
            }
            currentFile_ = path;
            if (doRestore) {
                const QString folder = QFileInfo(path).absolutePath();
                QDir().mkpath(folder);
                // An entry whose folder cannot be made is passed over and the restore goes on with
                // the next one.
                doRestore = QFileInfo(folder).isDir();
            }
            if (doRestore) {
                r.target = std::make_unique<QSaveFile>(path);
                r.targetPath = path;
                if (!r.target->open(QIODevice::WriteOnly)) {
                    Fail(beCannotReadFile);
                    return false;
                }
            }
        }
        // Also called for entries that are not restored and for the file list, because the next
        // entry can be reached only by reading through this one.
        if (!ReadSegment(r, r.target.get(), r.target != nullptr)) {
            return false;
        }
    }
    // Reached when the run was stopped; the open target is then dropped by Restore without a
    // commit.
    return false;
}

bool TBackupFile::FinishRestoredFile(ReadState& r) {
    r.inEntry = false;
    if (!r.target) {
        return true;
    }
    // Taken out of the state first, so the state holds no target whatever happens below, and a
    // failed file is discarded on return.
    const std::unique_ptr<QSaveFile> target = std::move(r.target);
    if (OnFileRestored) {
        // The handler sees the file complete but not yet committed; at this point the old file is
        // still in place under its name.
        OnFileRestored(r.targetPath, *target);
    }
    // Written out first, so that nothing after the date setting touches the file's time.
    bool ok = target->flush();
    const QDateTime date = DateTimeFromDos(r.date);
    // An archived date that does not unpack to a real one leaves the file with the time of its
    // writing.
    if (ok && date.isValid()) {
        target->setFileTime(date, QFileDevice::FileModificationTime);
    }
    ok = ok && target->commit();
    if (!ok) {
        Fail(beCannotReadFile);
        return false;
    }
    ++filesProcessed_;
    return true;
}

bool TBackupFile::OpenNextRestoreVolume(ReadState& r, const QByteArray& record) {
    const QByteArray digits = record.mid(int(std::strlen(kNextDiskName)));
    // Nine letters and three digits make the 12 bytes. The digits are tested one by one because a
    // conversion alone would also take a sign, as in "+02".
    const bool wellFormed = record.size() == 12 && std::all_of(digits.begin(), digits.end(),
                                                               [](char c) { return c >= '0' && c <= '9'; });
    const int volume = wellFormed ? digits.toInt() : 0;
    // A malformed record has become volume 0 and is refused here with volume 1, which cannot
    // follow anything. A stream has no further volumes to open.
    if (r.in != &r.file || volume < 2) {
        Fail(beInvalidArchive);
        return false;
    }
    r.file.close();
    const QString path = VolumeFileName(r.archiveName, volume);
    // Asks again until the volume's file is there; refusing the disk is the way out of the loop
    // and ends the restore.
    do {
        if (!AskForDisk(volume)) {
            return false;
        }
    } while (!QFileInfo(path).isFile());
    r.file.setFileName(path);
    if (!r.file.open(QIODevice::ReadOnly)) {
        Fail(beCannotReadArchive);
        return false;
    }
    return true;
}

}  // namespace karmo
