// The backup archives the practice database (hundreds of MiB) in blocks of 16 KiB, each its own
// zlib stream, while the user waits. Compared here with plain zlib on the same 64 MiB: one stream
// over everything, and the bare per-block compression the archive does, so that the cost of the
// format and of the file handling stands apart from the compression itself.
#include <benchmark/benchmark.h>
#include <zlib.h>

#include <QByteArray>
#include <QFile>
#include <QTemporaryDir>
#include <random>
#include <vector>

#include "core/backup/backup_file.h"
#include "core/base/clock.h"
#include "core/base/qt_interaction.h"

namespace {

constexpr int kDataSize = 64 * 1024 * 1024;
constexpr int kBlock = 16384;

// Database-like pages: runs of words and numbers mixed with runs of random bytes.
const QByteArray& Data() {
    static const QByteArray data = [] {
        static const char* const words[] = {"Rex ",   "Micka ", "očkování ", "vzteklina ", "12.03.2026 ",
                                            "Novák ", "Praha ", "kastrace ", "0,5 ml ",    "\0\0\0\1"};
        std::mt19937 random(42);
        QByteArray bytes;
        bytes.reserve(kDataSize);
        while (bytes.size() < kDataSize) {
            if (random() % 3 == 0) {
                for (int i = 0; i < 256; ++i) {
                    bytes += char(random());
                }
            } else {
                for (int i = 0; i < 40; ++i) {
                    bytes += words[random() % 10];
                }
            }
        }
        bytes.truncate(kDataSize);
        return bytes;
    }();
    return data;
}

struct Files {
    QTemporaryDir dir;
    QString source = dir.path() + "/karmo.gdb";
    QString archive = dir.path() + "/zaloha.bck";
    Files() {
        QFile file(source);
        file.open(QIODevice::WriteOnly);
        file.write(Data());
    }
};

karmo::TCompressionLevel Level(int zlibLevel) {
    return zlibLevel == 1 ? karmo::TCompressionLevel::clFastest : karmo::TCompressionLevel::clMax;
}

}  // namespace

// The archive writer: a file on disk into an archive file on disk.
static void ArchiveWriter(benchmark::State& state) {
    Files files;
    karmo::QtInteraction ui;
    karmo::SystemClock clock;
    karmo::TBackupFile archive(ui, clock);
    archive.SetCompressionLevel(Level(int(state.range(0))));
    for (auto _ : state) {
        if (!archive.Backup({files.source}, files.archive)) {
            state.SkipWithError("backup failed");
            break;
        }
    }
    state.SetBytesProcessed(state.iterations() * kDataSize);
    state.counters["ratio%"] = 100 - archive.CompressionRatio();
}
BENCHMARK(ArchiveWriter)->Arg(1)->Arg(9)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(3);

// zlib alone, one stream over the whole data, from memory to a discarded buffer.
static void PlainDeflate(benchmark::State& state) {
    const QByteArray& data = Data();
    std::vector<Bytef> out(256 * 1024);
    qint64 written = 0;
    for (auto _ : state) {
        z_stream zip{};
        deflateInit(&zip, int(state.range(0)));
        zip.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(data.constData()));
        zip.avail_in = uInt(data.size());
        written = 0;
        int result = Z_OK;
        while (result != Z_STREAM_END) {
            zip.next_out = out.data();
            zip.avail_out = uInt(out.size());
            result = deflate(&zip, Z_FINISH);
            written += qint64(out.size() - zip.avail_out);
        }
        deflateEnd(&zip);
        benchmark::DoNotOptimize(out.data());
    }
    state.SetBytesProcessed(state.iterations() * kDataSize);
    state.counters["ratio%"] = double(written * 100 / kDataSize);
}
BENCHMARK(PlainDeflate)->Arg(1)->Arg(9)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(3);

// zlib alone, one stream per 16 KiB block as the archive compresses, without any file.
static void PlainDeflatePerBlock(benchmark::State& state) {
    const QByteArray& data = Data();
    std::vector<Bytef> out(kBlock);
    z_stream zip{};
    deflateInit(&zip, int(state.range(0)));
    qint64 written = 0;
    for (auto _ : state) {
        written = 0;
        for (int at = 0; at < data.size(); at += kBlock) {
            deflateReset(&zip);
            zip.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(data.constData() + at));
            zip.avail_in = uInt(std::min(kBlock, int(data.size()) - at));
            zip.next_out = out.data();
            zip.avail_out = kBlock;
            written += deflate(&zip, Z_FINISH) == Z_STREAM_END ? kBlock - zip.avail_out : zip.total_in;
            benchmark::DoNotOptimize(out.data());
        }
    }
    deflateEnd(&zip);
    state.SetBytesProcessed(state.iterations() * kDataSize);
    state.counters["ratio%"] = double(written * 100 / kDataSize);
}
BENCHMARK(PlainDeflatePerBlock)->Arg(1)->Arg(9)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(3);
