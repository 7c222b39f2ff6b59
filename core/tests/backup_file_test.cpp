/*
 * Checks TBackupFile against archives assembled by hand from Int, Blocks and Entry, so the format
 * is pinned byte by byte and not merely by a round trip. An archive is a header (title, total
 * size, file count), then one entry per file, then a zero as the end mark; a size limit splits it
 * into volumes. Other tests restore such archives, damage them or interrupt the work, and then
 * look at the target folder, the error code and the messages. The archive_ object keeps its
 * settings and handlers between calls, so a test that changes one must reset it before relying on
 * the default.
 */
#include "core/backup/backup_file.h"

#include <gtest/gtest.h>

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QtEndian>
#include <limits>
#include <random>

#include "core/routines/text_codec.h"
#include "testing/fixed_clock.h"
#include "testing/scripted_interaction.h"
#include "testing/test_files.h"

namespace karmo {
namespace {

// The most source data one block may hold: 16 KiB. Tests size their data as multiples of it to hit
// full and short blocks on purpose.
constexpr int kBlock = 16384;

// Every number in the archive is four bytes, lowest byte first, with negatives in two's
// complement: Int(12) is 0C 00 00 00 and Int(-16384) is 00 C0 FF FF.
QByteArray Int(qint32 value) {
    QByteArray bytes(4, '\0');
    qToLittleEndian(value, bytes.data());
    return bytes;
}

// The explicit length keeps the closing zero byte, which is part of the tag; built from the plain
// literal, the array would stop before it.
const QByteArray kTag("EC2\0", 4);

// Text that compresses well but not to nothing.
QByteArray Semi(int size, unsigned seed) {
    static const char* const words[] = {"pes ",       "kočka ",    "očkování ", "vzteklina ",      "karta ",
                                        "12.3.2026 ", "návštěva ", "lék ",      "dávka 0,5 ml\r\n"};
    // The standard fixes the output of mt19937 for a given seed, so the data are the same on every
    // platform and run.
    std::mt19937 random(seed);
    QByteArray data;
    while (data.size() < size) {
        data += QByteArray(words[random() % 9]);
        // About one word in seven is followed by a random letter, which breaks up the repeats and
        // keeps the text from shrinking too far.
        if (random() % 7 == 0) {
            data += char('A' + random() % 26);
        }
    }
    // The loop stops at the first word that reaches the size and may overshoot, so the excess is
    // cut off here, possibly inside a word.
    return data.left(size);
}

// Random bytes do not shrink under zlib, so a full block of them ends up stored raw. Tests use
// this to know block sizes in advance.
QByteArray Noise(int size, unsigned seed) {
    std::mt19937 random(seed);
    QByteArray data(size, '\0');
    for (char& c : data) {
        c = char(random());
    }
    return data;
}

// The blocks of `data` as the archive must hold them: each 16 KiB piece as one zlib stream at
// `level` when that fits into 16 KiB, else stored raw. qCompress is zlib's one-shot compress2,
// prefixed with the length.
QByteArray Blocks(const QByteArray& data, int level) {
    QByteArray out;
    // Empty data never enter the loop and give no block at all, so the entry of an empty file is
    // its head followed directly by the segment end.
    for (int at = 0; at < data.size(); at += kBlock) {
        const QByteArray piece = data.mid(at, kBlock);
        const QByteArray stream = qCompress(piece, level).mid(4);
        // The sign of the length tells the two kinds apart: positive for a zlib stream, negative
        // for raw bytes. A full block of noise grows under zlib and becomes Int(-16384) plus the
        // piece. Ten bytes of noise grow too, but their stream is still far below 16 KiB, so it is
        // kept as a stream with a positive length.
        out += stream.size() <= kBlock ? Int(qint32(stream.size())) + stream
                                       : Int(-qint32(piece.size())) + piece;
    }
    return out;
}

// One file in a single segment: name length, name, packed date, tag, blocks, and a zero where the
// next block length would be. No block has length 0, so the zero can only mean the end of the
// segment.
QByteArray Entry(const QByteArray& name, quint32 date, const QByteArray& blocks) {
    return Int(qint32(name.size())) + name + Int(qint32(date)) + kTag + blocks + Int(0);
}

using testing::ReadAll;

// Gives each test an empty temporary folder and one archiver. archive_ is declared last because it
// is constructed from ui_ and clock_, which have to exist before it and outlive it.
class BackupFileTest : public ::testing::Test {
  protected:
    QString path(const QString& relative) const { return dir_.path() + QLatin1Char('/') + relative; }

    // Writes a file (creating its folders) dated `modified`.
    QString write(const QString& relative, const QByteArray& data,
                  const QDateTime& modified = QDateTime(QDate(2026, 3, 2), QTime(8, 15, 42))) {
        const QString full = path(relative);
        QDir().mkpath(QFileInfo(full).absolutePath());
        QFile file(full);
        EXPECT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write(data);
        // The data must reach the file before its time is set; a buffered write carried out later
        // would change the modification time again.
        file.flush();
        // The default time ends in an even second, 42, because the archive keeps times in steps of
        // two seconds and an odd one would not come back equal.
        file.setFileTime(modified, QFileDevice::FileModificationTime);
        return full;
    }

    QDateTime modified(const QString& relative) const { return QFileInfo(path(relative)).lastModified(); }

    QTemporaryDir dir_;
    testing::ScriptedInteraction ui_;
    testing::FixedClock clock_;
    TBackupFile archive_{ui_, clock_};
};

// The packed date holds, from the top bit down, the year since 1980, month, day, hour, minute and
// half the seconds. Times outside the range are moved to its nearest end, not wrapped.
TEST(DosDateTime, PacksLocalTimesWithHalvedSecondsAndClampsTheRange) {
    struct Case {
        QDateTime at;
        quint32 packed;
    };
    // In the first case 2026 - 1980 gives 46 and 42 s gives 21. One second halves to 0, so the
    // second case equals the very start of 1980, and 1975 is raised to that same value. The year
    // field has seven bits, so 2200 is lowered to 127, the last moment of 2107.
    const Case cases[] = {
        {QDateTime(QDate(2026, 3, 15), QTime(10, 30, 42)),
         (46u << 25) | (3u << 21) | (15u << 16) | (10u << 11) | (30u << 5) | 21u},
        {QDateTime(QDate(1980, 1, 1), QTime(0, 0, 1)), (1u << 21) | (1u << 16)},
        {QDateTime(QDate(2044, 12, 31), QTime(23, 59, 59)),
         (64u << 25) | (12u << 21) | (31u << 16) | (23u << 11) | (59u << 5) | 29u},
        {QDateTime(QDate(1975, 6, 1), QTime(12, 0)), (1u << 21) | (1u << 16)},
        {QDateTime(QDate(2200, 1, 1), QTime(0, 0)),
         (127u << 25) | (12u << 21) | (31u << 16) | (23u << 11) | (59u << 5) | 29u},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.at.toString(Qt::ISODate).toStdString());
        EXPECT_EQ(DosDateTime(c.at), c.packed);
    }
    EXPECT_EQ(DateTimeFromDos(cases[0].packed), QDateTime(QDate(2026, 3, 15), QTime(10, 30, 42)));
    // 59 seconds were packed as 29 and come back as 58, so a round trip may lose one second.
    EXPECT_EQ(DateTimeFromDos(cases[2].packed), QDateTime(QDate(2044, 12, 31), QTime(23, 59, 58)));
    EXPECT_FALSE(DateTimeFromDos(0).isValid());  // month 0
}

TEST(BackupVolumes, VolumesReplaceTheExtensionByThreeDigits) {
    EXPECT_EQ(TBackupFile::VolumeFileName("/zalohy/260315.bck", 2), "/zalohy/260315.002");
    EXPECT_EQ(TBackupFile::VolumeFileName("/zalohy/260315.bck", 13), "/zalohy/260315.013");
    // The dot in the folder name does not count as an extension: with none in the file name
    // itself, the number is simply appended.
    EXPECT_EQ(TBackupFile::VolumeFileName("/zalohy.d/zaloha", 3), "/zalohy.d/zaloha.003");
}

// Header, entries in name order, compressed and stored blocks, the segment ends and the end mark,
// all as the layout prescribes.
TEST_F(BackupFileTest, WritesTheArchiveByteForByte) {
    const QByteArray text = Semi(2 * kBlock + 1000, 1);  // two full blocks and a short one, compressed
    const QByteArray noise = Noise(kBlock + 10, 2);      // a stored full block, then 10 bytes compressed
    const QDateTime textDate(QDate(2026, 3, 14), QTime(17, 5, 10));
    // The files are created out of order and with capital letters, while the entries expected
    // below are sorted and in lower case.
    write("src/Empty.TXT", {});
    write("src/text.txt", text, textDate);
    write("src/noise.bin", noise);
    const QString title = QStringLiteral("Záloha: 15.03.2026 10:30");
    archive_.SetBackupTitle(title);
    archive_.SetCompressionLevel(TCompressionLevel::clMax);

    ASSERT_TRUE(archive_.Backup({path("src/*.*")}, path("260315.bck")));

    // Stored names are full paths, in lower case and encoded as CP1250; the name length therefore
    // counts CP1250 bytes.
    const QByteArray src = EncodeCp1250(path("src/").toLower());
    const quint32 date = DosDateTime(QDateTime(QDate(2026, 3, 2), QTime(8, 15, 42)));
    // The title has 24 characters and takes 24 bytes, since CP1250 uses one byte for á where UTF-8
    // would need two. The total is 3 * 16384 + 1010 = 50162 bytes of source data.
    const QByteArray expected = Int(24) + EncodeCp1250(title) + Int(2 * kBlock + 1000 + kBlock + 10) +
                                Int(3) + Entry(src + "empty.txt", date, {}) +
                                Entry(src + "noise.bin", date, Blocks(noise, 9)) +
                                Entry(src + "text.txt", DosDateTime(textDate), Blocks(text, 9)) + Int(0);
    const QByteArray written = ReadAll(path("260315.bck"));
    EXPECT_EQ(written, expected);
    EXPECT_TRUE(written.contains(QByteArray("\x00\xC0\xFF\xFF", 4) + noise.left(16)));  // -16384, raw bytes

    EXPECT_EQ(archive_.ArchiveFileCount(), 3);
    EXPECT_EQ(archive_.FilesProcessed(), 3);
    EXPECT_EQ(archive_.TotalSize(), 3 * kBlock + 1010);
    // Written: each tag and each block with its length.
    const qint64 blockBytes = Blocks(noise, 9).size() + Blocks(text, 9).size();
    // The header, the names, the dates and the zeros that end the segments are not part of this
    // count; the 12 bytes are the three tags.
    EXPECT_EQ(archive_.BytesWritten(), 3 * 4 + blockBytes);
    // The ratio is the share saved, in whole percent: if 25081 bytes were written for these 50162,
    // it would be 100 - 50 = 50. The division rounds down before the subtraction, so the saving is
    // rounded up.
    EXPECT_EQ(archive_.CompressionRatio(), int(100 - (12 + blockBytes) * 100 / (3 * kBlock + 1010)));
    EXPECT_TRUE(ui_.messages.isEmpty());
}

// Level 0: a full block as a stored zlib stream would not fit into 16 KiB, so it is stored raw; a
// short block fits as a stored stream (header 78 01, final stored block with LEN and NLEN, the
// bytes, Adler-32). A file of exactly k blocks gives k blocks.
TEST_F(BackupFileTest, WithoutCompressionFullBlocksAreStoredRawAndShortOnesAsStoredStreams) {
    // Exactly two blocks, to show that no empty third block follows when the size is a multiple of
    // 16 KiB.
    const QByteArray exact = Noise(2 * kBlock, 3);
    const QByteArray tail = QByteArray("abc");
    write("a.bin", exact);
    write("b.txt", exact.left(kBlock) + tail);
    QBuffer out;
    out.open(QIODevice::WriteOnly);
    // The stream is used only when StreamName() is passed as the archive name, as in the call
    // below.
    archive_.SetBackupStream(&out);
    archive_.SetCompressionLevel(TCompressionLevel::clNone);
    ASSERT_TRUE(archive_.Backup({path("a.bin"), path("b.txt")}, TBackupFile::StreamName()));

    // Adler-32 of "abc": a = 1 + 97 + 98 + 99 = 295, b = 98 + 196 + 295 = 589.
    const QByteArray storedTail = Int(3 + 11) + QByteArray("\x78\x01\x01\x03\x00\xFC\xFF", 7) + tail +
                                  QByteArray("\x02\x4D\x01\x27", 4);
    const quint32 date = DosDateTime(QDateTime(QDate(2026, 3, 2), QTime(8, 15, 42)));
    // No title was set, so the header starts with a zero length. The tail's length of 14 is 2
    // bytes of zlib header, 5 of block header, 3 of data and 4 of checksum. The checksum is stored
    // high byte first, unlike the archive's own numbers: 589 is 02 4D and 295 is 01 27.
    const QByteArray expected =
        Int(0) + Int(3 * kBlock + 3) + Int(2) +
        Entry(EncodeCp1250(path("a.bin").toLower()), date,
              Int(-kBlock) + exact.left(kBlock) + Int(-kBlock) + exact.mid(kBlock)) +
        Entry(EncodeCp1250(path("b.txt").toLower()), date, Int(-kBlock) + exact.left(kBlock) + storedTail) +
        Int(0);
    EXPECT_EQ(out.data(), expected);
}

// With SetSaveFileID the archive opens with an extra entry named FILE:LIST, so that GetArchiveInfo
// can show the contents without unpacking the files. The test checks its bytes first, then reads
// it with a second archiver.
TEST_F(BackupFileTest, TheFileIdListComesFirstAndGetArchiveInfoReadsIt) {
    const QDateTime older(QDate(2025, 11, 30), QTime(23, 0, 4));
    write("data/karmo.gdb", Semi(40000, 4), older);
    const QByteArray horseData = "hřebec";
    write("data/Kůň.txt", horseData);
    // The list has no file to take a date from, so its entry gets the current time; setting the
    // clock makes that date known.
    clock_.set(QDateTime(QDate(2026, 3, 15), QTime(10, 30, 0)));
    archive_.SetBackupTitle("Titulek");
    archive_.SetSaveFileID(true);
    ASSERT_TRUE(archive_.Backup({path("data/*.*")}, path("a.bck")));

    const QString gdb = path("data/karmo.gdb").toLower();
    const QString horse = path("data/kůň.txt").toLower();
    // Each line is the stored path, a tab, the packed date and the size in bytes. The date is
    // printed as a signed number: from 2044 on its top bit is set, so it would appear negative.
    const QStringList lines{
        gdb + "\t" + QString::number(qint32(DosDateTime(older))) + "=40000",
        horse + "\t" + QString::number(qint32(DosDateTime(QDateTime(QDate(2026, 3, 2), QTime(8, 15, 42))))) +
            "=" + QString::number(horseData.size()),
    };
    const QByteArray listText = EncodeCp1250(lines.join("\r\n") + "\r\n");
    const QByteArray archive = ReadAll(path("a.bck"));
    // Header with C = 2 and T counting the list, then the list's entry dated now, stored as blocks.
    EXPECT_TRUE(archive.startsWith(Int(7) + "Titulek" + Int(40000 + horseData.size() + listText.size()) +
                                   Int(2) +
                                   Entry("FILE:LIST", DosDateTime(clock_.now()), Blocks(listText, 1))));
    // The file counts leave the list out, although the total size in the header includes its
    // bytes.
    EXPECT_EQ(archive_.ArchiveFileCount(), 2);
    EXPECT_EQ(archive_.FilesProcessed(), 2);

    // A fresh archiver has no counts of its own, so the numbers checked below must come from the
    // archive's header.
    TBackupFile reader(ui_, clock_);
    QStringList files;
    QString title;
    ASSERT_TRUE(reader.GetArchiveInfo(path("a.bck"), &files, title));
    EXPECT_EQ(title, "Titulek");
    EXPECT_EQ(files, lines);
    EXPECT_EQ(reader.ArchiveFileCount(), 2);
    EXPECT_EQ(reader.TotalSize(), 40000 + horseData.size() + listText.size());

    // Without the list: title and counts, an empty list.
    archive_.SetSaveFileID(false);
    ASSERT_TRUE(archive_.Backup({path("data/karmo.gdb")}, path("b.bck")));
    // The old entry proves that GetArchiveInfo empties the caller's list even when the archive has
    // nothing to put in it.
    files = QStringList{"stale"};
    ASSERT_TRUE(reader.GetArchiveInfo(path("b.bck"), &files, title));
    EXPECT_EQ(title, "Titulek");
    EXPECT_TRUE(files.isEmpty());
    EXPECT_EQ(reader.ArchiveFileCount(), 1);
    EXPECT_EQ(reader.TotalSize(), 40000);

    // A missing archive: nothing read, nothing said.
    EXPECT_FALSE(reader.GetArchiveInfo(path("none.bck"), &files, title));
    EXPECT_TRUE(title.isEmpty());
    EXPECT_TRUE(ui_.messages.isEmpty());
}

// Restores one archive twice: first by bare file name into a single folder, then with the stored
// paths rebuilt below the target. Neither target folder exists beforehand, so Restore has to
// create them.
TEST_F(BackupFileTest, RestoresSeveralFilesWithTheirDatesByNameOrFullPath) {
    struct Source {
        QString relative;
        QByteArray data;
        QDateTime date;
    };
    // All times have even seconds, so the two-second steps of the packed date bring them back
    // unchanged. The file names differ from each other, since a flat restore would otherwise write
    // one over another.
    const QList<Source> sources{
        {"praxe/data/karmo.gdb", Semi(3 * kBlock + 77, 5), QDateTime(QDate(2026, 3, 14), QTime(18, 2, 30))},
        {"praxe/data/prázdný.txt", {}, QDateTime(QDate(2024, 1, 5), QTime(7, 0, 0))},
        {"praxe/data/sub/snímek.jpg", Noise(50000, 6), QDateTime(QDate(2001, 9, 11), QTime(9, 3, 2))},
        {"praxe/data/sub/deeper/poznámka.txt", "Rex, 4 roky",
         QDateTime(QDate(2019, 12, 31), QTime(23, 59, 58))},
    };
    for (const Source& s : sources) {
        write(s.relative, s.data, s.date);
    }
    archive_.SetCompressionLevel(TCompressionLevel::clDefault);
    archive_.SetSaveFileID(true);
    // The /s after the pattern includes the files in subfolders, at any depth used here.
    ASSERT_TRUE(archive_.Backup({path("praxe/data/*.* /s")}, path("a.bck")));
    EXPECT_EQ(archive_.FilesProcessed(), 4);

    ASSERT_TRUE(archive_.Restore(path("a.bck"), path("flat")));
    // The archive holds five entries, but the list is not restored as a file and does not count.
    EXPECT_EQ(archive_.FilesProcessed(), 4);
    EXPECT_EQ(archive_.ArchiveFileCount(), 4);
    for (const Source& s : sources) {
        const QString restored = "flat/" + QFileInfo(s.relative).fileName().toLower();
        SCOPED_TRACE(restored.toStdString());
        EXPECT_EQ(ReadAll(path(restored)), s.data);
        EXPECT_EQ(modified(restored), s.date);
    }
    EXPECT_EQ(QDir(path("flat")).entryList(QDir::Files | QDir::Hidden).size(),
              4);  // no list file, no leftovers

    archive_.SetRestoreFullPath(true);
    // A file stored as /tmp/x/praxe/data/karmo.gdb, say, lands in tree/tmp/x/praxe/data/karmo.gdb.
    ASSERT_TRUE(archive_.Restore(path("a.bck"), path("tree")));
    for (const Source& s : sources) {
        // The stored path without its root, below the target.
        const QString restored = "tree" + path(s.relative).toLower();
        SCOPED_TRACE(restored.toStdString());
        EXPECT_EQ(ReadAll(path(restored)), s.data);
        EXPECT_EQ(modified(restored), s.date);
    }
    EXPECT_TRUE(ui_.messages.isEmpty());
}

// With the smallest MaxSize every volume holds one block: the first only the header and the
// entry's head, each volume ends with the segment end and the switch record, the next one begins
// with the continuing segment.
TEST_F(BackupFileTest, AFullVolumeEndsWithTheSwitchRecordAndTheNextContinuesTheFile) {
    const QByteArray noise = Noise(2 * kBlock + 5, 7);
    write("big.bin", noise);
    QList<int> disks;
    // The handler is called before each further volume with that volume's number. proceed arrives
    // as true, so a handler that leaves it alone lets the backup go on.
    archive_.OnNeedDisk = [&](int disk, bool& proceed) {
        disks.append(disk);
        EXPECT_TRUE(proceed);
    };
    archive_.SetMaxSize(TBackupFile::SmallestMaxSize);
    ASSERT_TRUE(archive_.Backup({path("big.bin")}, path("x.bck")));
    EXPECT_EQ(disks, (QList<int>{2, 3, 4}));

    const QByteArray name = EncodeCp1250(path("big.bin").toLower());
    // The entry's name and date appear only here, on the first volume. The later ones start
    // straight with a tag, because they continue the same file.
    const QByteArray head = Int(0) + Int(2 * kBlock + 5) + Int(1) + Int(qint32(name.size())) + name +
                            Int(qint32(DosDateTime(QDateTime(QDate(2026, 3, 2), QTime(8, 15, 42)))));
    // The switch record is built like the start of an entry: a length, 12, and then a text of 12
    // characters. A reader meets it where the next file name would stand and can tell from the
    // text that the archive goes on elsewhere.
    EXPECT_EQ(ReadAll(path("x.bck")), head + kTag + Int(0) + Int(12) + "NEXT:DISK002");
    EXPECT_EQ(ReadAll(path("x.002")),
              kTag + Int(-kBlock) + noise.left(kBlock) + Int(0) + Int(12) + "NEXT:DISK003");
    EXPECT_EQ(ReadAll(path("x.003")),
              kTag + Int(-kBlock) + noise.mid(kBlock, kBlock) + Int(0) + Int(12) + "NEXT:DISK004");
    // The last two zeros differ in meaning: the first ends the segment, the second ends the
    // archive. The five remaining bytes are compressed at level 1, which is what an archiver uses
    // when no level was set.
    EXPECT_EQ(ReadAll(path("x.004")), kTag + Blocks(noise.mid(2 * kBlock), 1) + Int(0) + Int(0));
    EXPECT_FALSE(QFile::exists(path("x.005")));
}

// Splits several sets of files, checks that no volume exceeds the limit, and restores them across
// all volumes. The sets mix data that compress well, noise, empty files and a file of one byte, so
// volumes end at many different places.
TEST_F(BackupFileTest, VolumesStayWithinMaxSizeAndRestoreAcrossThem) {
    struct Case {
        const char* what;
        qint64 maxSize;
        QList<QByteArray> files;
    };
    QList<QByteArray> manyEmpty;
    for (int i = 0; i < 400; ++i) {
        manyEmpty.append(QByteArray());
    }
    manyEmpty.insert(1, Noise(kBlock - 40, 8));  // leaves the first volume just past its reserve
    const Case cases[] = {
        {"floppy-sized volumes", 1400000, {Noise(3500000, 9), Semi(200000, 10), {}, Semi(5, 11)}},
        {"small volumes", 40000, {Semi(300000, 12), Noise(100000, 13), {}, Noise(20000, 14), Semi(1, 15)}},
        {"empty files at the edge of a volume", TBackupFile::SmallestMaxSize + 200, manyEmpty},
    };
    int round = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const QString folder = QStringLiteral("set%1/").arg(++round);
        QStringList names;
        // Numbers padded to three digits sort as text in the same order as in the list. The 401
        // files of the last set depend on this: the large one must really come second.
        for (int i = 0; i < c.files.size(); ++i) {
            // Long names, so that an entry's head takes a good part of the reserve.
            names.append(folder + QStringLiteral("soubor_%1_").arg(i, 3, 10, QLatin1Char('0')) +
                         QString(120, QLatin1Char('x')) + ".dat");
            write(names.last(), c.files[i]);
        }
        const QString name = path(folder + "zaloha.bck");
        int lastDisk = 1;
        // Both handlers in this loop refer to variables of the current pass, so each pass installs
        // new ones before it calls archive_ again.
        archive_.OnNeedDisk = [&](int disk, bool&) { lastDisk = disk; };
        archive_.SetMaxSize(c.maxSize);
        ASSERT_TRUE(archive_.Backup({path(folder + "*.dat")}, name));
        // A set that fitted into one volume would test nothing about splitting.
        ASSERT_GE(lastDisk, 2);
        for (int v = 1; v <= lastDisk; ++v) {
            const QString volume = v == 1 ? name : TBackupFile::VolumeFileName(name, v);
            SCOPED_TRACE(volume.toStdString());
            ASSERT_TRUE(QFile::exists(volume));
            EXPECT_LE(QFileInfo(volume).size(), c.maxSize);
        }

        QList<int> asked;
        archive_.OnNeedDisk = [&](int disk, bool&) { asked.append(disk); };
        ASSERT_TRUE(archive_.Restore(name, path(folder + "back")));
        // Restoring asks once for each volume after the first, so an archive of five volumes gives
        // four requests.
        EXPECT_EQ(asked.size(), lastDisk - 1);
        EXPECT_EQ(archive_.FilesProcessed(), c.files.size());
        for (int i = 0; i < c.files.size(); ++i) {
            EXPECT_EQ(ReadAll(path(folder + "back/" + QFileInfo(names[i]).fileName())), c.files[i]);
        }
    }
    EXPECT_TRUE(ui_.messages.isEmpty());
}

// No OnNeedDisk handler is set here, so the archiver puts the question to the user through ui_.
// Giving up is the user's choice and not an error: the call returns false, but the error code
// stays 0 and no message appears.
TEST_F(BackupFileTest, CancellingTheDiskQuestionEndsTheBackupWithoutTheEndMark) {
    write("big.bin", Noise(100000, 16));
    ui_.answers = {Answer::Ok, Answer::Cancel};
    archive_.SetMaxSize(40000);
    EXPECT_FALSE(archive_.Backup({path("big.bin")}, path("x.bck")));
    EXPECT_EQ(ui_.questions, (QList<QString>{"Please insert disk 2 and click OK to continue.",
                                             "Please insert disk 3 and click OK to continue."}));
    // The second volume was completed before the question for the third was asked, so it ends by
    // naming a disk that was not written.
    EXPECT_TRUE(ReadAll(path("x.002")).endsWith(Int(0) + Int(12) + "NEXT:DISK003"));
    EXPECT_FALSE(QFile::exists(path("x.003")));
    EXPECT_EQ(archive_.ErrorCode(), 0);
    EXPECT_TRUE(ui_.messages.isEmpty());

    // Restoring: a missing volume is asked for again until the user gives up; the file that
    // needed it is not written.
    ui_.answers = {Answer::Ok, Answer::Cancel};
    write("out/big.bin", "old");
    ASSERT_TRUE(QFile::remove(path("x.002")));
    EXPECT_FALSE(archive_.Restore(path("x.bck"), path("out")));
    EXPECT_EQ(ui_.questions.size(), 4);  // asked twice for disk 2: OK found nothing, then cancelled
    EXPECT_EQ(ui_.questions.last(), "Please insert disk 2 and click OK to continue.");
    // The earlier file keeps its contents and nothing lies beside it, so a half-restored file does
    // not replace what was there.
    EXPECT_EQ(ReadAll(path("out/big.bin")), "old");
    EXPECT_EQ(QDir(path("out")).entryList(QDir::Files | QDir::Hidden), QStringList{"big.bin"});
}

// Runs every restore mode against a target file that is missing, older, equally old or newer than
// the archived one, then shows that a handler has the last word.
TEST_F(BackupFileTest, RestoreModesDecideByExistenceAndAge) {
    const QDateTime archived(QDate(2026, 3, 10), QTime(12, 0, 0));
    write("src/data.txt", "archived", archived);
    ASSERT_TRUE(archive_.Backup({path("src/data.txt")}, path("a.bck")));

    // The values serve as indexes into ages and into each row of restores, so the order here must
    // match both.
    enum Target { Missing, Older, SameAge, Newer };
    // Two seconds is the smallest difference the packed date can show. The empty first value is
    // not used, because a missing file has no date.
    const QDateTime ages[] = {{}, archived.addSecs(-2), archived, archived.addDays(1)};
    struct Case {
        TRestoreMode mode;
        bool restores[4];  // by Target
    };
    // The two modes with Newer in their names compare strictly: a target of the same age is left
    // alone. They differ only in the first column, where rmNewer creates a missing file and
    // rmExistingNewer does not.
    const Case cases[] = {
        {TRestoreMode::rmAll, {true, true, true, true}},
        {TRestoreMode::rmNoOverwrite, {true, false, false, false}},
        {TRestoreMode::rmNewer, {true, true, false, false}},
        {TRestoreMode::rmExisting, {false, true, true, true}},
        {TRestoreMode::rmExistingNewer, {false, true, false, false}},
    };
    int round = 0;
    for (const Case& c : cases) {
        for (int target = Missing; target <= Newer; ++target) {
            SCOPED_TRACE(::testing::Message() << "mode " << int(c.mode) << ", target " << target);
            const QString folder = QStringLiteral("t%1").arg(++round);
            if (target != Missing) {
                write(folder + "/data.txt", "present", ages[target]);
            } else {
                QDir().mkpath(path(folder));
            }
            archive_.SetRestoreMode(c.mode);
            // Skipping a file is a normal outcome, so Restore returns true even when the mode left
            // nothing to do; only FilesProcessed shows the difference.
            ASSERT_TRUE(archive_.Restore(path("a.bck"), path(folder)));
            EXPECT_EQ(archive_.FilesProcessed(), c.restores[target] ? 1 : 0);
            const QByteArray expected = c.restores[target] ? "archived" : target == Missing ? "" : "present";
            EXPECT_EQ(ReadAll(path(folder + "/data.txt")), expected);
        }
    }

    // OnRestoreFile may redirect a file and overrule the mode.
    archive_.SetRestoreMode(TRestoreMode::rmNoOverwrite);
    // The handler receives the mode's decision in doRestore. Folder t1 already has data.txt from
    // the first round, so rmNoOverwrite arrives as false, and setting it to true restores the file
    // all the same, under the new name and in a folder that did not exist.
    archive_.OnRestoreFile = [&](QString& name, quint32 age, bool& doRestore) {
        EXPECT_EQ(age, DosDateTime(archived));
        EXPECT_FALSE(doRestore);
        name = path("elsewhere/karmo.tmp");
        doRestore = true;
    };
    ASSERT_TRUE(archive_.Restore(path("a.bck"), path("t1")));
    EXPECT_EQ(ReadAll(path("elsewhere/karmo.tmp")), "archived");
}

// An archive with one entry named `name` holding "evil", built by hand.
QByteArray OneEntryArchive(const QByteArray& name) {
    // The block of four bytes is stored raw, hence the length of -4. The archiver itself would
    // write so short a block as a zlib stream, but the reader takes either kind.
    return Int(0) + Int(4) + Int(1) +
           Entry(name, DosDateTime(QDateTime(QDate(2026, 1, 1), QTime(0, 0))), Int(-4) + "evil") + Int(0);
}

// Stored names come from the archive and may point anywhere. Each case restores into its own
// folder and checks both the result and the places where a file leaving the target would land.
TEST_F(BackupFileTest, NamesThatLeaveTheTargetFolderAreADamagedArchive) {
    struct Case {
        QByteArray name;
        bool fullPath;
        const char* restoredAs;  // below the target, or nullptr when refused
    };
    // With full paths every part of the name is used, so a .. or a second drive letter anywhere in
    // it is refused, while a leading drive or slash and a single . are dropped. Without them only
    // the last part counts, and it is refused when it is empty, is .. or contains a colon.
    const Case cases[] = {
        {"c:\\karmo\\..\\..\\evil.txt", true, nullptr},
        {"..\\evil.txt", true, nullptr},
        {"/praxe/../../evil.txt", true, nullptr},
        {"c:\\a\\d:\\evil.txt", true, nullptr},
        {"c:\\karmo\\..", false, nullptr},
        {"c:\\karmo\\", false, nullptr},
        {"c:\\karmo\\d:evil.txt", false, nullptr},
        // Only the bare name counts, so these stay inside.
        {"c:\\karmo\\..\\..\\evil.txt", false, "evil.txt"},
        {"c:\\karmo\\data\\.\\evil.txt", true, "karmo/data/evil.txt"},
        {"/srv/karmo/evil.txt", true, "srv/karmo/evil.txt"},
    };
    int round = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name.toStdString());
        const QString folder = QStringLiteral("case%1").arg(++round);
        write(folder + "/a.bck", OneEntryArchive(c.name));
        // The target lies two levels down, so a name that climbs one or two levels would land in a
        // folder of this case, where the checks below look for it.
        const QString target = path(folder + "/in/target");
        QDir().mkpath(target);
        ui_.messages.clear();
        archive_.SetRestoreFullPath(c.fullPath);
        const bool restored = archive_.Restore(path(folder + "/a.bck"), target);
        if (c.restoredAs == nullptr) {
            EXPECT_FALSE(restored);
            EXPECT_EQ(archive_.ErrorCode(), beInvalidArchive);
            EXPECT_EQ(ui_.messageTexts(), QStringList{"Invalid archive type"});
            EXPECT_FALSE(QFile::exists(path(folder + "/evil.txt")));
            EXPECT_FALSE(QFile::exists(path(folder + "/in/evil.txt")));
            EXPECT_TRUE(QDir(target).isEmpty());
        } else {
            EXPECT_TRUE(restored);
            EXPECT_EQ(ReadAll(target + "/" + c.restoredAs), "evil");
        }
    }

    // No target folder: refused without touching the stored paths.
    write("plain.bck", OneEntryArchive(EncodeCp1250(path("plain.txt"))));
    EXPECT_FALSE(archive_.Restore(path("plain.bck"), {}));
    // The entry was stored under this very path, so the file would appear here if an empty target
    // made Restore fall back to the stored location.
    EXPECT_FALSE(QFile::exists(path("plain.txt")));
}

// Takes one good archive, alters or cuts it at known offsets and restores each copy over an
// existing file. Every case must give one message and its own error code, and leave the old file
// as it was.
TEST_F(BackupFileTest, DamagedArchivesStopWithAnErrorAndLeaveNoFile) {
    const QByteArray data = Semi(3 * kBlock, 17);
    write("src/data.txt", data);
    archive_.SetCompressionLevel(TCompressionLevel::clMax);
    ASSERT_TRUE(archive_.Backup({path("src/data.txt")}, path("good.bck")));
    const QByteArray good = ReadAll(path("good.bck"));
    const int name = int(EncodeCp1250(path("src/data.txt").toLower()).size());
    // The untitled header takes 12 bytes for its three numbers; then come the name length, the
    // name, the date and the tag.
    const int firstBlock = 12 + 4 + name + 4 + 4;  // offset of the first block's length
    const qint32 firstLength = qFromLittleEndian<qint32>(good.constData() + firstBlock);

    // Works on a copy and replaces as many bytes as it is given, so the archive keeps its length
    // and the later offsets stay valid.
    auto patched = [&](int at, const QByteArray& bytes) {
        return QByteArray(good).replace(at, bytes.size(), bytes);
    };
    struct Case {
        const char* what;
        QByteArray archive;
        int error;
    };
    // The lowest integer has its own case because it has no positive counterpart in 32 bits, so
    // its size cannot be found by changing the sign. The last case loses only the end mark and no
    // file data, yet the old file must stay: after a segment end, the next record could still send
    // the reader to another volume for the rest.
    const Case cases[] = {
        {"block longer than 16 KiB", patched(firstBlock, Int(kBlock + 1)), beInvalidArchive},
        {"stored block longer than 16 KiB", patched(firstBlock, Int(-kBlock - 1)), beInvalidArchive},
        {"block length of the lowest integer", patched(firstBlock, Int(std::numeric_limits<qint32>::min())),
         beInvalidArchive},
        {"negative title length", patched(0, Int(-5)), beInvalidArchive},
        {"title longer than the archive", patched(0, Int(1 << 30)), beInvalidArchive},
        {"negative name length", patched(12, Int(-1)), beInvalidArchive},
        {"name longer than the archive", patched(12, Int(good.size())), beInvalidArchive},
        {"wrong segment tag", patched(12 + 4 + name + 4, "EC3"), beInvalidArchive},
        {"damaged compressed data", patched(firstBlock + 4 + firstLength / 2, "\xFF\xFF\xFF\xFF"),
         beCompressionError},
        {"truncated inside a block", good.left(firstBlock + 4 + firstLength + 10), beCannotReadArchive},
        {"truncated before the end mark", good.chopped(4), beCannotReadArchive},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Written anew for every case, so damage done by one case cannot be mistaken for the
        // result of the next.
        write("out/data.txt", "old");
        write("bad.bck", c.archive);
        ui_.messages.clear();
        EXPECT_FALSE(archive_.Restore(path("bad.bck"), path("out")));
        EXPECT_EQ(archive_.ErrorCode(), c.error);
        EXPECT_EQ(ui_.messageTexts(), QStringList{TBackupFile::ErrorText(c.error)});
        EXPECT_EQ(ReadAll(path("out/data.txt")), "old");
        EXPECT_EQ(QDir(path("out")).entryList(QDir::Files | QDir::Hidden), QStringList{"data.txt"});
    }

    // GetArchiveInfo reports any failure while reading as error 5.
    TBackupFile reader(ui_, clock_);
    QStringList files;
    QString title;
    ui_.messages.clear();
    // Ten bytes end inside the 12-byte header. Restore calls a cut archive unreadable, while
    // GetArchiveInfo answers with its one general error.
    write("bad.bck", good.left(10));
    EXPECT_FALSE(reader.GetArchiveInfo(path("bad.bck"), &files, title));
    EXPECT_EQ(ui_.messageTexts(), QStringList{"Invalid archive type"});
}

// Shows two ways to stop early: calling Stop from the progress handler during a backup, and
// setting proceed to false during a restore. Neither is treated as an error.
TEST_F(BackupFileTest, StopEndsAfterTheCurrentBlock) {
    const QByteArray data = Noise(5 * kBlock, 18);
    write("src/a.bin", data);
    write("src/b.bin", "second");
    int blocks = 0;
    archive_.OnProgress = [&](const QString& file, int, bool&) {
        // The reports at the start and the end carry no file name, so they are not counted as
        // blocks.
        if (!file.isEmpty() && ++blocks == 2) {
            archive_.Stop();
        }
    };
    EXPECT_FALSE(archive_.Backup({path("src/*.bin")}, path("a.bck")));
    EXPECT_EQ(blocks, 2);
    // The first file was cut off after two of its five blocks, so it does not count as processed.
    EXPECT_EQ(archive_.FilesProcessed(), 0);
    EXPECT_EQ(archive_.ErrorCode(), 0);
    // Two blocks, the segment end, and nothing after it.
    EXPECT_TRUE(ReadAll(path("a.bck")).endsWith(Int(-kBlock) + data.mid(kBlock, kBlock) + Int(0)));
    EXPECT_FALSE(archive_.IsBusy());

    // The handler would still count and call Stop, so it is removed before the complete archive
    // for the second half is written.
    archive_.OnProgress = nullptr;
    ASSERT_TRUE(archive_.Backup({path("src/*.bin")}, path("a.bck")));
    write("out/a.bin", "old");
    blocks = 0;
    archive_.OnProgress = [&](const QString& file, int, bool& proceed) {
        if (!file.isEmpty() && ++blocks == 3) {
            proceed = false;
        }
    };
    EXPECT_FALSE(archive_.Restore(path("a.bck"), path("out")));
    // Three blocks of the new a.bin had been read by then, but they did not reach the existing
    // file.
    EXPECT_EQ(ReadAll(path("out/a.bin")), "old");
    EXPECT_EQ(QDir(path("out")).entryList(QDir::Files | QDir::Hidden), QStringList{"a.bin"});
    EXPECT_TRUE(ui_.messages.isEmpty());
}

TEST_F(BackupFileTest, ProgressRisesToOneHundredAndSurvivesAnEmptyTotal) {
    // Four blocks and one block make five of equal size, so each adds 20 percent.
    write("src/a.txt", Semi(4 * kBlock, 19));
    write("src/b.txt", Semi(kBlock, 20));
    QList<QPair<QString, int>> reports;
    archive_.OnProgress = [&](const QString& file, int percent, bool&) { reports.append({file, percent}); };
    ASSERT_TRUE(archive_.Backup({path("src/*.txt")}, path("a.bck")));
    ASSERT_EQ(reports.size(), 1 + 5 + 1);  // start, one per block, end
    EXPECT_EQ(reports.first(), qMakePair(QString(), 0));
    EXPECT_EQ(reports[1], qMakePair(path("src/a.txt"), 20));
    EXPECT_EQ(reports[5], qMakePair(path("src/b.txt"), 100));
    EXPECT_EQ(reports.last(), qMakePair(QString(), 100));

    // Restore: after each block and at each segment end, for restored files only.
    reports.clear();
    // A restore has no report at the start. Reports 0 to 3 are the blocks of a.txt and 4 is its
    // segment end; 5 and 6 are the same for b.txt, and 7 is the closing one.
    ASSERT_TRUE(archive_.Restore(path("a.bck"), path("out")));
    ASSERT_EQ(reports.size(), 5 + 2 + 1);
    EXPECT_EQ(reports[0], qMakePair(path("out/a.txt"), 20));
    EXPECT_EQ(reports[6], qMakePair(path("out/b.txt"), 100));

    // Only empty files: a total of 0 gives 0 per block, never a division by zero.
    write("empty/a", {});
    write("empty/b", {});
    // The pattern *.* also takes names without a dot, such as these two.
    ASSERT_TRUE(archive_.Backup({path("empty/*.*")}, path("b.bck")));
    EXPECT_EQ(archive_.TotalSize(), 0);
    EXPECT_EQ(archive_.CompressionRatio(), 0);
    reports.clear();
    ASSERT_TRUE(archive_.Restore(path("b.bck"), path("out2")));
    // Empty files have no blocks, so each gives only the report at its segment end. The closing
    // report is 100 whatever the total is.
    EXPECT_EQ(reports,
              (QList<QPair<QString, int>>{{path("out2/a"), 0}, {path("out2/b"), 0}, {QString(), 100}}));
}

TEST_F(BackupFileTest, RefusedSettingsAndUnreadableFilesAreReportedOnce) {
    write("a.txt", "x");
    QList<QPair<int, QString>> errors;
    // With this handler set, errors go to it and no message is shown, which is why ui_ stays empty
    // up to the end of this part.
    archive_.OnError = [&](int code, const QString& text) { errors.append({code, text}); };

    archive_.SetMaxSize(TBackupFile::SmallestMaxSize - 1);
    EXPECT_FALSE(archive_.Backup({path("a.txt")}, path("a.bck")));
    // The size is checked before the archive file is created, so a refused setting leaves no empty
    // file behind.
    EXPECT_FALSE(QFile::exists(path("a.bck")));

    archive_.SetMaxSize(1400000);
    QBuffer out;
    out.open(QIODevice::WriteOnly);
    archive_.SetBackupStream(&out);
    // A size limit and a stream exclude each other: a stream cannot be continued in a second file,
    // so nothing is written to it.
    EXPECT_FALSE(archive_.Backup({path("a.txt")}, TBackupFile::StreamName()));
    EXPECT_TRUE(out.data().isEmpty());

    // Zero means no limit, which gives a single volume again.
    archive_.SetMaxSize(0);
    QFile::setPermissions(path("a.txt"), QFileDevice::WriteOwner);            // unreadable
    // The test asks the system whether the file can be opened, because permissions do not bind an
    // administrator. If it can, the backup is expected to succeed, and the third error is left out
    // of the list below.
    const bool unreadable = !QFile(path("a.txt")).open(QIODevice::ReadOnly);  // root reads anything
    EXPECT_EQ(archive_.Backup({path("a.txt")}, path("a.bck")), !unreadable);

    QList<QPair<int, QString>> expected{{4, "Cannot write to archive"}, {4, "Cannot write to archive"}};
    if (unreadable) {
        expected.append({1, "Cannot read file"});
    }
    EXPECT_EQ(errors, expected);
    EXPECT_TRUE(ui_.messages.isEmpty());

    archive_.OnError = nullptr;
    // Without a handler the same report reaches the user as a message of severity Error.
    archive_.ReportError(beCompressionError);
    EXPECT_EQ(ui_.messageTexts(), QStringList{"Compression error"});
    EXPECT_EQ(ui_.messages.first().severity, Severity::Error);
}

}  // namespace
}  // namespace karmo
