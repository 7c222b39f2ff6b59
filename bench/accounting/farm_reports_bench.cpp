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
#include "core/base/session.h"
#include "statistics/farm_procedures.h"
#include "statistics/herd_lists.h"
#include "statistics/state_orders.h"
#include "takings/farm_calculation_report.h"
#include "takings/farm_calculations.h"
#include "testing/scripted_interaction.h"

namespace karmo {
namespace {

int visits() {
    return bench::EnvInt("KARMO_TAKINGS_BENCH_VISITS", 1000000);
}

constexpr int kYear = 2023;

struct Bench {
    GeneratedPractice practice{
        GeneratedPractice::cacheFolder(QStringLiteral("karmo-accounting-practice-%1").arg(visits())),
        PracticeSize{.owners = visits() / 5,
                     .patients = visits() * 3 / 10,
                     .cases = visits() * 2 / 5,
                     .visits = visits(),
                     .accountingYear = kYear}};
    testing::ScriptedInteraction ui;
    Session session{practice.db, ui, practice.clock, practice.paths};
    bool farms = false;
};

Bench& generated() {
    static Bench b;
    static const bool prepared = [] {
        bench::PrintSqlFailures(b.practice.db);
        b.session.CurrentUser.UserId = 1;
        b.session.CurrentUser.PracticeName = QStringLiteral("Veterina");
        b.session.CurrentUser.PracticeCompanyId = QStringLiteral("12345678");
        b.session.CurrentUser.PracticeVatPayer = true;
        if (b.practice.ready) {
            QString error;
            b.farms = GenerateFarms(b.practice.db, bench::EnvInt("KARMO_FARM_BENCH_HERDS", 3000), kYear, &error);
            if (!b.farms)
                std::fprintf(stderr, "the farms could not be generated: %s\n", qPrintable(error));
        }
        return true;
    }();
    (void)prepared;
    return b;
}

bool ready(benchmark::State& state) {
    Bench& b = generated();
    if (!b.practice.ready || !b.farms) {
        state.SkipWithError("no practice database with farms");
        return false;
    }
    return true;
}

void farmCalculation(benchmark::State& state) {
    if (!ready(state))
        return;
    Bench& b = generated();
    const FarmPeriod period{QDate(kYear, 1, 1), QDate(kYear, 12, 31)};
    double reportMs = 0, aloneMs = 0;
    int herds = 0;
    for (auto _ : state) {
        const auto start = bench::Clock::now();
        auto read = ReadFarmCalculation(b.session, std::nullopt, period);
        if (!read) {
            state.SkipWithError("the calculation could not be read");
            return;
        }
        herds = int(read->size());
        TfrepChovyKal report(b.session, period, std::move(*read));
        report.AllFarms = true;
        benchmark::DoNotOptimize(report.build({}));
        const double ms = bench::MsSince(start);
        state.SetIterationTime(ms / 1000);
        reportMs += ms;

        const auto aloneStart = bench::Clock::now();
        const auto rows = b.practice.db.select(FarmHerdsStatement(std::nullopt));
        for (const Row& r : rows ? *rows : Rows()) {
            const int owner = r.value("majitel").toInt(), patient = r.value("pacient").toInt();
            benchmark::DoNotOptimize(b.practice.db.select(FarmHerdSumsStatement(owner, patient, period)));
            benchmark::DoNotOptimize(b.practice.db.select(FarmHerdTravelStatement(owner, patient, period)));
        }
        aloneMs += bench::MsSince(aloneStart);
    }
    state.counters["herds"] = herds;
    bench::ReportRatio(state, reportMs, aloneMs);
}

void stateOrders(benchmark::State& state) {
    if (!ready(state))
        return;
    Bench& b = generated();
    const ListPeriod period{QDate(kYear, 1, 1), QDate(kYear, 12, 31)};
    double reportMs = 0, aloneMs = 0;
    int pages = 0;
    for (auto _ : state) {
        const auto start = bench::Clock::now();
        auto read = ReadStateOrders(b.session, period);
        if (!read) {
            state.SkipWithError("the state orders could not be read");
            return;
        }
        TfrepStZakazky report(b.session, period, std::move(*read));
        const ReportDocument doc = report.build({});
        pages = doc.pageCount();
        const double ms = bench::MsSince(start);
        state.SetIterationTime(ms / 1000);
        reportMs += ms;

        const auto aloneStart = bench::Clock::now();
        benchmark::DoNotOptimize(b.practice.db.select(StateOrderVisitsStatement(period)));
        for (int kind = 0; kind < 3; ++kind)
            benchmark::DoNotOptimize(b.practice.db.select(StateOrderLinesStatement(kind, period)));
        aloneMs += bench::MsSince(aloneStart);
    }
    state.counters["pages"] = pages;
    bench::ReportRatio(state, reportMs, aloneMs);
}

void farmProcedures(benchmark::State& state) {
    if (!ready(state))
        return;
    Bench& b = generated();
    const ListPeriod period{QDate(kYear, 1, 1), QDate(kYear, 12, 31)};
    double reportMs = 0, aloneMs = 0;
    for (auto _ : state) {
        const auto start = bench::Clock::now();
        auto read = ReadFarmProcedures(b.session, period);
        if (!read) {
            state.SkipWithError("the procedures could not be read");
            return;
        }
        TfrepChovyKal1 report(b.session, period, std::move(*read));
        benchmark::DoNotOptimize(report.build({}));
        const double ms = bench::MsSince(start);
        state.SetIterationTime(ms / 1000);
        reportMs += ms;

        const auto aloneStart = bench::Clock::now();
        const auto rows = b.practice.db.select(HerdListStatement());
        for (const Row& r : rows ? *rows : Rows())
            benchmark::DoNotOptimize(
                b.practice.db.select(FarmProceduresStatement(r.value("pacient").toInt(), period)));
        aloneMs += bench::MsSince(aloneStart);
    }
    bench::ReportRatio(state, reportMs, aloneMs);
}

}  // namespace
}  // namespace karmo

int main(int argc, char** argv) {
    return karmo::bench::RunWithApplication(argc, argv, [] {
        karmo::bench::RegisterSteps("KARMO_FARM_BENCH_ITERATIONS", 5,
                                    {{"TfrepChovyKal/AllFarms/Year", karmo::farmCalculation},
                                     {"TfrepStZakazky/Year", karmo::stateOrders},
                                     {"TfrepChovyKal1/Year", karmo::farmProcedures}});
    });
}
