// The list of delivery notes (TfDodaky) on a generated practice of 1,000,000 visits, half of them
// with a delivery note (about 61,000 notes a year), listing the year 2023:
//
//   FirstScreen  constructing the window and FormShow until the grid has its first window of rows;
//   Scroll1000   the current row moved down 1,000 rows a page at a time, the model asked to fetch
//                more whenever the next page lies beyond the rows read, as the view asks it when
//                its scroll bar reaches the end.
//
// Each is timed against the keyset statements the window runs for it, run alone through
// Database::select (its ListRowsQuery taken from the grid's model, the keyset query by
// ListKeysetQuery): the counters `alone_ms` and `ratio` (window / alone).
//
//   build/bench/karmo_delivery_notes_bench
//
// KARMO_DELIVERY_BENCH_VISITS sets the number of visits (owners a twentieth, animals and cases
// in between); each step runs KARMO_DELIVERY_BENCH_ITERATIONS times (20). The generated practice
// is kept in $KARMO_BENCH_CACHE (default: the temporary folder's
// karmo-delivery-notes-bench-<visits>); delete it to generate it anew.
#include <benchmark/benchmark.h>

#include <QAbstractItemModel>
#include <QApplication>
#include <QHeaderView>
#include <QTableView>
#include <chrono>
#include <cstdio>

#include "bench/bench_support.h"
#include "bench/practice_generator.h"
#include "core/grid/list_rows.h"
#include "core/grid/list_rows_model.h"
#include "sales/delivery_notes_list.h"

namespace karmo {
namespace {

int visits() {
    return bench::EnvInt("KARMO_DELIVERY_BENCH_VISITS", 1000000);
}

const QDate kFrom(2023, 1, 1);
const QDate kTo(2023, 12, 31);

GeneratedPractice& practice() {
    static GeneratedPractice p(
        GeneratedPractice::cacheFolder(QStringLiteral("karmo-delivery-notes-bench-%1").arg(visits())),
        PracticeSize{.owners = std::max(1, visits() / 20),
                     .patients = std::max(1, visits() / 13),
                     .cases = std::max(1, visits() / 10),
                     .visits = visits(),
                     .deliveryNotes = true});
    static const bool prepared = [] {
        bench::PrintSqlFailures(p.db);
        return true;
    }();
    (void)prepared;
    return p;
}

std::unique_ptr<TfDodaky> makeList() {
    auto list = std::make_unique<TfDodaky>(practice().session, kFrom, kTo);
    list->FormShow();
    return list;
}

ListRowsModel* modelOf(TfDodaky& list) {
    return dynamic_cast<ListRowsModel*>(list.grid()->model());
}

void FirstScreen(benchmark::State& state) {
    if (!practice().ready) {
        state.SkipWithError("no practice database");
        return;
    }
    auto probe = makeList();
    bench::KeysetAlone alone(practice().db, modelOf(*probe)->listRows()->query());
    probe.reset();
    double windowMs = 0;
    double aloneMs = 0;
    int rows = 0;
    for (auto _ : state) {
        const auto start = bench::Clock::now();
        auto list = makeList();
        const double ms = bench::MsSince(start);
        rows = list->count();
        list.reset();
        state.SetIterationTime(ms / 1000);
        windowMs += ms;
        const auto aloneStart = bench::Clock::now();
        benchmark::DoNotOptimize(alone.first());
        aloneMs += bench::MsSince(aloneStart);
    }
    state.counters["rows"] = rows;
    bench::ReportRatio(state, windowMs, aloneMs);
}

void Scroll1000(benchmark::State& state) {
    if (!practice().ready) {
        state.SkipWithError("no practice database");
        return;
    }
    auto list = makeList();
    list->resize(1000, 700);
    list->show();
    QCoreApplication::processEvents();
    bench::KeysetAlone alone(practice().db, modelOf(*list)->listRows()->query());
    double windowMs = 0;
    double aloneMs = 0;
    int moved = 0;
    int read = 0;
    for (auto _ : state) {
        list->openList();
        const int before = list->count();
        const auto start = bench::Clock::now();
        moved = bench::ScrollDown(*list, 1000);
        const double ms = bench::MsSince(start);
        read = list->count() - before;
        state.SetIterationTime(ms / 1000);
        windowMs += ms;
        alone.first();
        const auto aloneStart = bench::Clock::now();
        benchmark::DoNotOptimize(alone.further(true, read));
        aloneMs += bench::MsSince(aloneStart);
    }
    list->hide();
    state.counters["rows_moved"] = moved;
    state.counters["rows_read"] = read;
    bench::ReportRatio(state, windowMs, aloneMs);
}

}  // namespace
}  // namespace karmo

int main(int argc, char** argv) {
    return karmo::bench::RunWithApplication(argc, argv, [] {
        karmo::bench::RegisterSteps(
            "KARMO_DELIVERY_BENCH_ITERATIONS", 20,
            {{"TfDodaky/FirstScreen", karmo::FirstScreen}, {"TfDodaky/Scroll1000", karmo::Scroll1000}});
    });
}
