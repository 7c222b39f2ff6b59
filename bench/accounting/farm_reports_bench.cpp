// The farm reports of a year at the large practice of the accounting benchmarks (1,000,000 visits
// with their item lines, see GenerateAccountingYear) given 3,000 farm herds, three to an owner, each
// with a state-order case and a visit a month of 2023 with four lines (GenerateFarms, added on the
// first run), each against the statements it runs, run alone through Database::select:
//
//   TfrepChovyKal/AllFarms/Year   the farm calculation of all farms (per herd its visit sums and
//                                 its travel);
//   TfrepStZakazky/Year           the state-order confirmation (the visits, then their procedure,
//                                 drug and material lines);
//   TfrepChovyKal1/Year           the farm procedures report (per herd its procedures by name).
//
// Each reads its data and lays the report out; the counters `alone_ms` and `ratio` (report / alone)
// give the time of the statements alone.
//
//   build/bench/karmo_farm_reports_bench
//
// Each step runs KARMO_FARM_BENCH_ITERATIONS times (5). KARMO_TAKINGS_BENCH_VISITS sets the number
// of visits (1,000,000) and KARMO_FARM_BENCH_HERDS the herds (3,000); the practice is the one of the
// takings benchmark ($KARMO_BENCH_CACHE or the temporary folder's karmo-accounting-practice-<visits>).
#include <benchmark/benchmark.h>

#include <cstdio>

#include "bench/bench_support.h"
#include "bench/practice_generator.h"
#include "bench/scripted_session.h"
#include "core/base/session.h"
#include "statistics/farm_procedures.h"
#include "statistics/herd_lists.h"
#include "statistics/state_orders.h"
#include "takings/farm_calculation_report.h"
#include "takings/farm_calculations.h"

namespace karmo {
namespace {

int visits() {
    return bench::EnvInt("KARMO_TAKINGS_BENCH_VISITS", 1000000);
}

constexpr int kYear = 2023;

// The practice the accounting reports' benchmarks share, with the farm herds.
bench::BenchPractice practice(QStringLiteral("karmo-accounting-practice-%1").arg(visits()),
                              bench::LargePractice(visits(), kYear),
                              [](GeneratedPractice& p, QString* error) {
                                  return GenerateFarms(p.db, bench::EnvInt("KARMO_FARM_BENCH_HERDS", 3000),
                                                       kYear, error);
                              });

bench::ScriptedSession session(practice, [](Session& s) {
    s.CurrentUser.UserId = 1;
    s.CurrentUser.PracticeName = QStringLiteral("Veterina");
    s.CurrentUser.PracticeCompanyId = QStringLiteral("12345678");
    s.CurrentUser.PracticeVatPayer = true;
});

const QDate kFrom(kYear, 1, 1);
const QDate kTo(kYear, 12, 31);

Database& db() {
    return practice.db();
}

void farmCalculation(benchmark::State& state) {
    if (!practice.ready(state))
        return;
    Session& s = session.get();
    const FarmPeriod period{kFrom, kTo};
    int herds = 0;
    bench::TimeAgainstAlone(
        state,
        [&] {
            auto read = ReadFarmCalculation(s, std::nullopt, period);
            if (!read)
                return bench::Failed(state, "the calculation could not be read");
            herds = int(read->size());
            TfrepChovyKal report(s, period, std::move(*read));
            report.AllFarms = true;
            benchmark::DoNotOptimize(report.build({}));
            return true;
        },
        [&] {
            const auto rows = db().select(FarmHerdsStatement(std::nullopt));
            for (const Row& r : rows ? *rows : Rows()) {
                const int owner = r.value("majitel").toInt(), patient = r.value("pacient").toInt();
                benchmark::DoNotOptimize(db().select(FarmHerdSumsStatement(owner, patient, period)));
                benchmark::DoNotOptimize(db().select(FarmHerdTravelStatement(owner, patient, period)));
            }
        });
    state.counters["herds"] = herds;
}

void stateOrders(benchmark::State& state) {
    if (!practice.ready(state))
        return;
    Session& s = session.get();
    const ListPeriod period{kFrom, kTo};
    int pages = 0;
    bench::TimeAgainstAlone(
        state,
        [&] {
            auto read = ReadStateOrders(s, period);
            if (!read)
                return bench::Failed(state, "the state orders could not be read");
            TfrepStZakazky report(s, period, std::move(*read));
            pages = report.build({}).pageCount();
            return true;
        },
        [&] {
            benchmark::DoNotOptimize(db().select(StateOrderVisitsStatement(period)));
            for (int kind = 0; kind < 3; ++kind)
                benchmark::DoNotOptimize(db().select(StateOrderLinesStatement(kind, period)));
        });
    state.counters["pages"] = pages;
}

void farmProcedures(benchmark::State& state) {
    if (!practice.ready(state))
        return;
    Session& s = session.get();
    const ListPeriod period{kFrom, kTo};
    bench::TimeAgainstAlone(
        state,
        [&] {
            auto read = ReadFarmProcedures(s, period);
            if (!read)
                return bench::Failed(state, "the procedures could not be read");
            TfrepChovyKal1 report(s, period, std::move(*read));
            benchmark::DoNotOptimize(report.build({}));
            return true;
        },
        [&] {
            const auto rows = db().select(HerdListStatement());
            for (const Row& r : rows ? *rows : Rows())
                benchmark::DoNotOptimize(
                    db().select(FarmProceduresStatement(r.value("pacient").toInt(), period)));
        });
}

}  // namespace
}  // namespace karmo

int main(int argc, char** argv) {
    return karmo::bench::RunSteps(argc, argv, "KARMO_FARM_BENCH_ITERATIONS", 5,
                                  {{"TfrepChovyKal/AllFarms/Year", karmo::farmCalculation},
                                   {"TfrepStZakazky/Year", karmo::stateOrders},
                                   {"TfrepChovyKal1/Year", karmo::farmProcedures}});
}
