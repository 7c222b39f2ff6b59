// The herd description of the certificate's animal list (CertificateAnimalsPanel) at a herd of
// 2,000 present animals with 20,000 withdrawal records (ten per animal over two years, some of
// them running today):
//
//   Open          reading the present animals with the ends of their running withdrawals and
//                 showing them in the grid;
//   AfterRemoval  the same after ten listed animals left the herd (the removal itself not timed;
//                 the animals come back after each iteration).
//
// Each is timed against its two statements run alone through Database::select: the counters
// `alone_ms` and `ratio` (window / alone).
//
//   build/bench/karmo_herd_withdrawals_bench
//
// Each step runs KARMO_HERD_BENCH_ITERATIONS times (20). The generated practice is kept in
// $KARMO_BENCH_CACHE (default: the temporary folder's karmo-herd-withdrawals-bench); delete it to
// generate it anew.
#include <benchmark/benchmark.h>

#include <QAbstractItemModel>
#include <QTableView>
#include <cstdio>

#include "bench/bench_support.h"
#include "bench/practice_generator.h"
#include "certificates/certificate_animals.h"
#include "certificates/certificate_animals_panel.h"
#include "certificates/withdrawals.h"

namespace karmo {
namespace {

constexpr int kHerd = 1;
constexpr int kAnimals = 2000;

// The animals of herd 1 and ten withdrawal records of each, written in the order of their days.
const char* const kGenerateHerd = R"(EXECUTE BLOCK AS
DECLARE i INTEGER = 0;
DECLARE k INTEGER;
BEGIN
  IF (EXISTS(SELECT 1 FROM chovypopis WHERE pacient = 1)) THEN EXIT;
  WHILE (i < 2000) DO BEGIN
    INSERT INTO chovypopis (pacient, cislo, ident, zvire, dtnar, sex, brezost, poznamka)
      VALUES (1, :i, 'CZ ' || LPAD(:i, 9, '0'), IIF(MOD(:i, 3) = 0, 'býk', 'kráva'),
              DATEADD(-MOD(:i, 2000) DAY TO CAST('2024-01-01' AS TIMESTAMP)), IIF(MOD(:i, 3) = 0, 'M', 'F'),
              '', 'pozn. ' || :i);
    i = i + 1;
  END
  k = 0;
  WHILE (k < 10) DO BEGIN
    i = 0;
    WHILE (i < 2000) DO BEGIN
      INSERT INTO ochrana (pacient, cislo, ident, zvire, datum, preparat, davka, jedn, maso, mleko)
        VALUES (1, :i, 'CZ ' || LPAD(:i, 9, '0'), 'kráva',
                DATEADD(-(740 - :k * 80) + MOD(:i, 20) DAY TO CURRENT_DATE), 'Přípravek ' || MOD(:i * 7 + :k, 50),
                2.5, 'ml', MOD(:i, 30), MOD(:i, 10));
      i = i + 1;
    END
    k = k + 1;
  END
END)";

bench::BenchPractice practice(QStringLiteral("karmo-herd-withdrawals-bench"), bench::kBarePractice,
                              [](GeneratedPractice& p, QString* error) {
                                  return p.db.executeRaw(QString::fromUtf8(kGenerateHerd), error);
                              });

// The two statements of the herd description, run alone.
void statementsAlone() {
    const QDate today = practice.session().clock.today();
    benchmark::DoNotOptimize(practice.db().select(
        Sql("SELECT ident, datum, maso, mleko, preparat FROM ochrana WHERE pacient = :pacient AND " +
            WithdrawalEndSql() + " >= :dnes ORDER BY id")
            .bind("pacient", kHerd)
            .bind("dnes", today)));
    benchmark::DoNotOptimize(
        practice.db().select(Sql("SELECT ident, zvire, sex, brezost, poznamka, dtnar FROM chovypopis"
                                 " WHERE pacient = :pacient AND vyrazeno IS NULL ORDER BY ident")
                                 .bind("pacient", kHerd)));
}

void Open(benchmark::State& state) {
    if (!practice.ready(state))
        return;
    CertificateAnimalsPanel panel(practice.session());
    bench::Timing timing(state);
    int rows = 0;
    for (auto _ : state) {
        timing.window([&] { panel.openHerd(kHerd); });
        rows = panel.herdGrid()->model()->rowCount();
        timing.alone([&] { statementsAlone(); });
    }
    state.counters["rows"] = rows;
    timing.report();
}

void AfterRemoval(benchmark::State& state) {
    if (!practice.ready(state))
        return;
    CertificateAnimalsPanel panel(practice.session());
    panel.openHerd(kHerd);
    QList<CertificateAnimal> listed;
    for (int n = 0; n < 10; ++n)
        listed.append({QStringLiteral("CZ %1").arg(n * 150, 9, 10, QLatin1Char('0')), {}, {}});
    bench::Timing timing(state);
    int rows = 0;
    for (auto _ : state) {
        RemoveListedFromHerd(practice.session(), kHerd, listed, practice.session().clock.today());
        timing.window([&] { panel.openHerd(kHerd); });
        rows = panel.herdGrid()->model()->rowCount();
        timing.alone([&] { statementsAlone(); });
        practice.db().execute(
            Sql("UPDATE chovypopis SET vyrazeno = NULL WHERE pacient = :pacient").bind("pacient", kHerd));
    }
    state.counters["rows"] = rows;
    timing.report();
}

}  // namespace
}  // namespace karmo

int main(int argc, char** argv) {
    return karmo::bench::RunSteps(
        argc, argv, "KARMO_HERD_BENCH_ITERATIONS", 20,
        {{"HerdDescription/Open", karmo::Open}, {"HerdDescription/AfterRemoval", karmo::AfterRemoval}});
}
