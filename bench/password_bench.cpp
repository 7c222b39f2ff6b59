// A login checks the typed password against every user's hash: one check costs what Argon2id at
// 19 MiB and 2 passes costs, and a login over a practice's users checks the hashes in parallel.
#include <benchmark/benchmark.h>

#include <QList>

#include "core/users/password.h"

static void VerifyPasswordOnce(benchmark::State& state) {
    const QString hash = karmo::HashPassword(QStringLiteral("heslo praxe"));
    for (auto _ : state)
        benchmark::DoNotOptimize(karmo::VerifyPassword(QStringLiteral("jine heslo"), hash));
}
BENCHMARK(VerifyPasswordOnce)->Unit(benchmark::kMillisecond);

// The worst case of a login at a practice of 50 users: the password is nobody's, so every hash
// is checked.
static void LoginOverFiftyUsers(benchmark::State& state) {
    QList<QString> hashes;
    for (int i = 0; i < 50; ++i)
        hashes.append(karmo::HashPassword(QStringLiteral("heslo %1").arg(i)));
    for (auto _ : state)
        benchmark::DoNotOptimize(karmo::FirstMatchingHash(QStringLiteral("jine heslo"), hashes));
}
BENCHMARK(LoginOverFiftyUsers)->Unit(benchmark::kMillisecond)->MeasureProcessCPUTime()->UseRealTime();
