// Mutated copies of the reference-file fixtures (clients/tests/data) through the dBASE and Paradox
// readers, to be run by hand under AddressSanitizer; not a test and not part of karmo_bench.
//
//   cmake -S . -B build-asan -DCMAKE_BUILD_TYPE=Debug -DCMAKE_CXX_FLAGS="-fsanitize=address,undefined"
//   cmake --build build-asan --target karmo_reference_files_fuzz
//   build-asan/bench/karmo_reference_files_fuzz [copies per fixture, default 2500] [seed]
//
// Each copy gets a few mutations: bytes overwritten at random, a header word set to a value that
// tends to break readers (0, 1, 0xFFFF, a length past the file), a data block's links or record
// count changed, or the file cut short. A file that takes longer than a second stops the run as a
// hang; a sanitizer report stops it by itself. It prints what it read, what it refused and the
// slowest file.
#include <QByteArray>
#include <QElapsedTimer>
#include <QFile>
#include <QRegularExpression>
#include <QStringList>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <random>
#include <thread>

#include "bench/fuzz_support.h"
#include "clients/postcodes_reference_files.h"

namespace {

using karmo::ReadDbfTable;
using karmo::ReadParadoxTable;

struct Fixture {
    const char* name;
    QStringList columns;
    bool paradox;
    // Offsets of the header words a reader takes lengths, counts and block numbers from.
    std::vector<int> words;
};

void putWord(QByteArray& bytes, int offset, quint16 value) {
    if (offset + 1 < bytes.size()) {
        bytes[offset] = static_cast<char>(value & 0xFF);
        bytes[offset + 1] = static_cast<char>(value >> 8);
    }
}

QByteArray mutate(const QByteArray& good, const Fixture& fixture, std::mt19937& random) {
    QByteArray bytes = good;
    const auto pick = [&](int n) { return static_cast<int>(random() % static_cast<unsigned>(n)); };
    const int mutations = 1 + pick(4);
    for (int m = 0; m < mutations && !bytes.isEmpty(); ++m) {
        switch (pick(5)) {
            case 0:  // a few random bytes
                for (int i = 0, n = 1 + pick(8); i < n; ++i)
                    bytes[pick(static_cast<int>(bytes.size()))] = static_cast<char>(random());
                break;
            case 1: {  // a header word set to an edge value
                const quint16 values[] = {0,
                                          1,
                                          2,
                                          0x7FFF,
                                          0x8000,
                                          0xFFFF,
                                          static_cast<quint16>(bytes.size()),
                                          static_cast<quint16>(random())};
                putWord(bytes, fixture.words[pick(static_cast<int>(fixture.words.size()))], values[pick(8)]);
                break;
            }
            case 2:  // a record count of the header (the low or the high word)
                putWord(bytes, fixture.paradox ? 6 + 2 * pick(2) : 4 + 2 * pick(2),
                        static_cast<quint16>(pick(2) ? random() : pick(16)));
                break;
            case 3:  // a data block's next block, previous block or last record offset
                if (fixture.paradox) {
                    const int headerSize = static_cast<quint8>(good[2]) | static_cast<quint8>(good[3]) << 8;
                    const int blockSize = static_cast<quint8>(good[5]) * 1024;
                    putWord(bytes, headerSize + pick(3) * blockSize + 2 * pick(3),
                            static_cast<quint16>(pick(6)));
                } else if (const int at = 32 + 32 * pick(5) + 16 + pick(2); at < bytes.size()) {
                    bytes[at] = static_cast<char>(random());  // a field's width
                }
                break;
            case 4:  // cut short
                bytes.truncate(pick(static_cast<int>(bytes.size())));
                break;
        }
    }
    return bytes;
}

}  // namespace

int main(int argc, char** argv) {
    const auto [copies, seed] = karmo::fuzz::ReadArguments(argc, argv, 2500, 39u);
    const QString folder = QStringLiteral(KARMO_REFERENCE_FIXTURES);
    const std::vector<Fixture> fixtures = {
        {"PSCAll.dbf", {"NAZCOBCE", "PSC", "NAZPOST", "KODOKRESU", "NAZOKRESU"}, false, {4, 6, 8, 10, 29}},
        {"KatastryAll.db",
         {"nazev", "kod", "okres", "kraj", "nuts"},
         true,
         {0x00, 0x02, 0x04, 0x06, 0x08, 0x0C, 0x0E, 0x10, 0x21, 0x38, 0x6A, 0x78, 0x7A, 0x7C}},
    };

    // A file still being read after a second is a hang: say which and stop.
    std::atomic<long> started{0};
    std::atomic<int> current{-1};
    std::thread watchdog([&] {
        for (;;) {
            std::this_thread::sleep_for(std::chrono::milliseconds(200));
            const long since = started.load();
            if (current.load() == -2)
                return;
            const long now = std::chrono::duration_cast<std::chrono::milliseconds>(
                                 std::chrono::steady_clock::now().time_since_epoch())
                                 .count();
            if (current.load() >= 0 && since > 0 && now - since > 1000) {
                std::fprintf(stderr, "HANG: copy %d still being read after %ld ms\n", current.load(),
                             now - since);
                std::_Exit(2);
            }
        }
    });

    int files = 0;
    int refused = 0;
    std::map<QString, int> problems;
    for (const Fixture& fixture : fixtures) {
        const auto read = karmo::fuzz::ReadFixture(folder + u'/' + QLatin1String(fixture.name));
        if (!read)
            return 1;
        const QByteArray good = *read;
        std::mt19937 random(seed);
        qint64 slowest = 0;
        int slowestCopy = -1;
        int fixtureRefused = 0;
        for (int copy = 0; copy < copies; ++copy) {
            const QByteArray bytes = mutate(good, fixture, random);
            QElapsedTimer timer;
            timer.start();
            started = std::chrono::duration_cast<std::chrono::milliseconds>(
                          std::chrono::steady_clock::now().time_since_epoch())
                          .count();
            current = copy;
            QString problem;
            const auto rows = fixture.paradox ? ReadParadoxTable(bytes, fixture.columns, &problem)
                                              : ReadDbfTable(bytes, fixture.columns, {}, &problem);
            current = -1;
            const qint64 elapsed = timer.nsecsElapsed();
            if (elapsed > slowest) {
                slowest = elapsed;
                slowestCopy = copy;
            }
            ++files;
            if (!rows) {
                ++refused;
                ++fixtureRefused;
                // The kind of refusal, its numbers left out.
                QString kind = problem;
                kind.replace(QRegularExpression(QStringLiteral("\\d+")), QStringLiteral("#"));
                kind.replace(QRegularExpression(QStringLiteral("(pole|sloupec) [^ ]+")),
                             QStringLiteral("\\1 …"));
                ++problems[kind];
            }
        }
        std::printf("%s: %d copies, %d read, %d refused; slowest copy %d in %.3f ms\n", fixture.name, copies,
                    copies - fixtureRefused, fixtureRefused, slowestCopy, static_cast<double>(slowest) / 1e6);
    }
    current = -2;
    watchdog.join();
    std::printf("%d files, %d refused, no hang\n", files, refused);
    for (const auto& [kind, count] : problems)
        std::printf("  %5d  %s\n", count, qPrintable(kind));
    return 0;
}
