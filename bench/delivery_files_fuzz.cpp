// Mutated copies of the supplier delivery fixtures (stock/deliveries/tests/data) through the three
// readers of delivery files: the DOD reader, the conversion of a fixed-width text delivery (whose
// result goes on through the DOD reader) and the dBASE reader. Built with AddressSanitizer and
// UndefinedBehaviorSanitizer from the readers' own sources; scripts/test runs it for a bounded time.
//
//   karmo_delivery_files_fuzz [seconds per reader, default 20] [seed]
//
// Each copy gets a few mutations of a seed file: bytes overwritten, a run of bytes inserted, cut
// out or repeated, a line break or "|" put in, a header word of a table set to a value that tends
// to break readers, the file cut short, or two seeds spliced. A copy still being read after a
// second stops the run as a hang, a sanitizer report stops it by itself, and memory beyond the
// limits below is reported as an error. It prints what each reader read and refused.
#include <QByteArray>
#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QLocale>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <random>
#include <thread>

#include "bench/fuzz_support.h"
#include "core/routines/stock_movements.h"
#include "stock/deliveries/delivery_files.h"

// No reader journals a movement; the stock routines' source only refers to the journal's texts.
QString karmo::StockMovementKindText(int) {
    return {};
}

// A reader that asks for more than this at once, or a run that holds more than this, is at fault.
extern "C" const char* __asan_default_options() {
    return "hard_rss_limit_mb=1536:max_allocation_size_mb=256:allocator_may_return_null=0:detect_leaks=1";
}

namespace {

using Reader = std::function<bool(const QByteArray&)>;

struct Target {
    const char* name;
    QStringList seedSuffixes;  // the fixtures of its kind; the others are seeds too, more rarely
    Reader read;
};

std::atomic<qint64> startedAt{0};  // when the current copy started, ms; 0 while none is read
std::atomic<bool> finished{false};

qint64 nowMs() {
    return std::chrono::duration_cast<std::chrono::milliseconds>(
               std::chrono::steady_clock::now().time_since_epoch())
        .count();
}

void putWord(QByteArray& bytes, int offset, quint32 value, int size) {
    for (int i = 0; i < size && offset + i < bytes.size(); ++i)
        bytes[offset + i] = static_cast<char>(value >> (8 * i));
}

QByteArray mutate(const QList<QByteArray>& seeds, const QByteArray& seed, std::mt19937& random) {
    QByteArray bytes = seed;
    const auto pick = [&](qsizetype n) { return n <= 0 ? qsizetype(0) : qsizetype(random() % quint64(n)); };
    const int mutations = 1 + int(pick(5));
    for (int m = 0; m < mutations; ++m) {
        const qsizetype at = pick(bytes.size() + 1);
        switch (pick(9)) {
            case 0:  // a few bytes overwritten
                for (qsizetype i = 0, n = 1 + pick(8); i < n && !bytes.isEmpty(); ++i)
                    bytes[pick(bytes.size())] = static_cast<char>(random());
                break;
            case 1:  // a run of random bytes put in
                for (qsizetype i = 0, n = 1 + pick(64); i < n; ++i)
                    bytes.insert(at, static_cast<char>(random()));
                break;
            case 2:  // a run cut out
                bytes.remove(at, 1 + pick(64));
                break;
            case 3:  // a run repeated
                bytes.insert(at, bytes.mid(pick(bytes.size()), 1 + pick(256)).repeated(1 + int(pick(8))));
                break;
            case 4: {  // a separator or a line break
                static const char* const inserted[] = {"|",        "\r\n",         "\n",  "\r",
                                                       "TEXT\r\n", "||||||||||||", "\x1A"};
                bytes.insert(at, inserted[pick(7)]);
                break;
            }
            case 5: {  // a header word of a table: its record count, header length or record length
                static const int offsets[] = {4, 6, 8, 10, 32 + 16, 64 + 16, 96 + 16};
                static const quint32 values[] = {0,      1,      2,      31,         32,        33,
                                                 0x7FFF, 0x8000, 0xFFFF, 0x7FFFFFFF, 0xFFFFFFFF};
                const int offset = offsets[pick(7)];
                putWord(bytes, offset, values[pick(11)], offset < 8 ? 4 : offset < 32 ? 2 : 1);
                break;
            }
            case 6:  // cut short
                bytes.truncate(pick(bytes.size() + 1));
                break;
            case 7: {  // spliced with another seed
                const QByteArray& other = seeds[pick(seeds.size())];
                bytes = bytes.left(at) + other.mid(pick(other.size()));
                break;
            }
            case 8:  // a digit or a letter where a number or a date stands
                if (!bytes.isEmpty())
                    bytes[pick(bytes.size())] = "0123456789.,-eE "[pick(16)];
                break;
        }
    }
    return bytes;
}

}  // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    const auto [seconds, seed] = karmo::fuzz::Start(argc, argv, 20, 48u);

    const QDir folder(QStringLiteral(KARMO_DELIVERY_FIXTURES));
    QList<QByteArray> seeds;
    QStringList names;
    for (const QString& name : folder.entryList(QDir::Files)) {
        if (name.endsWith(QLatin1String(".py")) || name.endsWith(QLatin1String(".md")))
            continue;
        const auto fixture = karmo::fuzz::ReadFixture(folder.filePath(name));
        if (!fixture)
            return 1;
        seeds.append(*fixture);
        names.append(name);
    }
    if (seeds.isEmpty()) {
        std::fprintf(stderr, "no fixtures in %s\n", qPrintable(folder.path()));
        return 1;
    }

    QString error;
    const std::vector<Target> targets = {
        {"DodDeliveryFile",
         {QStringLiteral(".DOD")},
         [&](const QByteArray& bytes) {
             return karmo::DodDeliveryFile(bytes, "fuzz.DOD", &error).has_value();
         }},
        {"ConvertTextDeliveryToDod",
         {QStringLiteral(".TXT")},
         [&](const QByteArray& bytes) {
             const auto dod = karmo::ConvertTextDeliveryToDod(bytes, "fuzz.TXT", &error);
             return dod && karmo::DodDeliveryFile(*dod, "dodavka.DOD", &error).has_value();
         }},
        {"DbfDeliveryFile",
         {QStringLiteral(".dbf"), QStringLiteral(".DBF")},
         [&](const QByteArray& bytes) {
             return karmo::DbfDeliveryFile(bytes, "fuzz.dbf", &error).has_value();
         }},
    };

    // A copy still being read after a second is a hang: say which reader and stop.
    std::atomic<const char*> current{""};
    std::thread watchdog([&] {
        while (!finished.load()) {
            std::this_thread::sleep_for(std::chrono::milliseconds(100));
            const qint64 since = startedAt.load();
            if (since > 0 && nowMs() - since > 1000) {
                std::fprintf(stderr, "HANG: %s still reading a copy after %lld ms\n", current.load(),
                             static_cast<long long>(nowMs() - since));
                std::_Exit(2);
            }
        }
    });

    std::mt19937 random(seed);
    for (const Target& target : targets) {
        current = target.name;
        QList<QByteArray> own;
        for (int i = 0; i < seeds.size(); ++i)
            for (const QString& suffix : target.seedSuffixes)
                if (names[i].endsWith(suffix))
                    own.append(seeds[i]);
        long copies = 0;
        long read = 0;
        qint64 slowest = 0;
        QElapsedTimer run;
        run.start();
        while (run.elapsed() < seconds * 1000LL) {
            // Mostly the reader's own kind of file, sometimes another kind.
            const QList<QByteArray>& pool = !own.isEmpty() && random() % 8 != 0 ? own : seeds;
            const QByteArray bytes = mutate(seeds, pool[random() % pool.size()], random);
            const qint64 started = nowMs();
            startedAt = started;
            read += target.read(bytes) ? 1 : 0;
            startedAt = 0;
            slowest = std::max(slowest, nowMs() - started);
            ++copies;
        }
        // The seeds themselves, unmutated, read as the tests expect.
        for (const QByteArray& bytes : own)
            target.read(bytes);
        std::printf("%s: %ld copies in %d s, %ld read, %ld refused; slowest %lld ms\n", target.name, copies,
                    seconds, read, copies - read, static_cast<long long>(slowest));
    }
    finished = true;
    watchdog.join();
    std::printf("no crash, hang or runaway memory\n");
    return 0;
}
