#pragma once

// What the fuzzers of the file readers share: their arguments and their fixtures. Header only, as
// they are built from the readers' own sources without the library.
#include <QByteArray>
#include <QFile>
#include <QLocale>
#include <QString>
#include <cstdio>
#include <cstdlib>
#include <optional>

namespace karmo::fuzz {

// The first argument, how long a run is (seconds or copies, `length` when none), and the second,
// the seed of the mutations (`seed` when none).
struct Arguments {
    int length;
    unsigned seed;
};

inline Arguments ReadArguments(int argc, char** argv, int length, unsigned seed) {
    return {argc > 1 ? std::atoi(argv[1]) : length,
            argc > 2 ? static_cast<unsigned>(std::atoi(argv[2])) : seed};
}

// The arguments, and the locale set to the practice's (Czech), as the readers run under it.
inline Arguments Start(int argc, char** argv, int length, unsigned seed) {
    QLocale::setDefault(QLocale(QLocale::Czech, QLocale::CzechRepublic));
    return ReadArguments(argc, argv, length, seed);
}

// The bytes of a fixture; none when it cannot be opened, which is printed.
inline std::optional<QByteArray> ReadFixture(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        std::fprintf(stderr, "%s: cannot be opened\n", qPrintable(path));
        return std::nullopt;
    }
    return file.readAll();
}

}  // namespace karmo::fuzz
