// A login checks the typed password against every active user's hash, so one check must stay
// around 10 ms for a practice of a few dozen users to log in well under a second.
#include <benchmark/benchmark.h>

#include "core/users/password.h"

static void VerifyPasswordOnce(benchmark::State& state) {
    const QString hash = karmo::HashPassword(QStringLiteral("heslo praxe"));
    for (auto _ : state) benchmark::DoNotOptimize(karmo::VerifyPassword(QStringLiteral("jine heslo"), hash));
}
BENCHMARK(VerifyPasswordOnce)->Unit(benchmark::kMillisecond);
