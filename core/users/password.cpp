#include "core/users/password.h"

#include <sodium.h>

#include <QByteArray>
#include <algorithm>
#include <atomic>
#include <stdexcept>
#include <thread>
#include <vector>

namespace karmo {

namespace {

// Argon2id at the least cost OWASP recommends (19 MiB, 2 passes). Each hash records its own
// cost, so hashes made at a former cost verify still and the cost can be raised again later.
constexpr unsigned long long kOpsLimit = 2;
constexpr size_t kMemLimit = 19 * 1024 * 1024;

// Each verification holds its hash's memory (19 MiB) while it runs and is bound by the speed of
// memory more than by the processor: beyond four threads at once a login got no faster.
constexpr unsigned kMaxVerifyingThreads = 4;

void ensureSodium() {
    static const bool ready = sodium_init() >= 0;
    if (!ready)
        throw std::runtime_error("libsodium could not be initialised");
}

// After sodium_init, libsodium may be called from several threads at once.
bool verifyUtf8(const QByteArray& password, const QString& storedHash) {
    const QByteArray hash = storedHash.toLatin1();
    if (hash.isEmpty() || hash.size() >= crypto_pwhash_STRBYTES)
        return false;
    return crypto_pwhash_str_verify(hash.constData(), password.constData(),
                                    static_cast<unsigned long long>(password.size())) == 0;
}

}  // namespace

QString HashPassword(const QString& password) {
    ensureSodium();
    const QByteArray utf8 = password.toUtf8();
    char out[crypto_pwhash_STRBYTES];
    if (crypto_pwhash_str_alg(out, utf8.constData(), static_cast<unsigned long long>(utf8.size()), kOpsLimit,
                              kMemLimit, crypto_pwhash_ALG_ARGON2ID13) != 0)
        throw std::runtime_error("out of memory while hashing a password");
    return QString::fromLatin1(out);
}

bool VerifyPassword(const QString& password, const QString& storedHash) {
    ensureSodium();
    return verifyUtf8(password.toUtf8(), storedHash);
}

qsizetype FirstMatchingHash(const QString& password, const QList<QString>& storedHashes) {
    ensureSodium();
    const QByteArray utf8 = password.toUtf8();
    const qsizetype count = storedHashes.size();
    // Indexes are taken in order, so when one matches every lower one has been taken and is
    // finished by its thread; higher ones are not started.
    std::atomic<qsizetype> next{0};
    std::atomic<qsizetype> firstMatch{count};
    const auto verifyInTurn = [&] {
        for (qsizetype i = next++; i < count && i < firstMatch; i = next++) {
            if (!verifyUtf8(utf8, storedHashes[i]))
                continue;
            qsizetype lowest = firstMatch;
            while (i < lowest && !firstMatch.compare_exchange_weak(lowest, i)) {
            }
        }
    };
    const unsigned threads =
        std::clamp<unsigned>(std::thread::hardware_concurrency(), 1, kMaxVerifyingThreads);
    {
        std::vector<std::jthread> helpers;
        for (unsigned t = 1; t < threads && qsizetype(t) < count; ++t)
            helpers.emplace_back(verifyInTurn);
        verifyInTurn();
    }
    return firstMatch < count ? qsizetype(firstMatch) : -1;
}

}  // namespace karmo
