// The two lists of the ward (TfHospital, TfVazeni) at a practice of 400,000 cases of which 2,000 are
// open hospitalisations:
//
//   <list>/FirstScreen  constructing the window and FormShow until the grid has its first window
//                       of rows (in the list's opening order);
//   <list>/ReSort       a click on a column title (the owner for the hospital list, the age for the
//                       weighing list) until the grid shows the first window in the new order.
//
// Each is timed against the keyset statement the window runs for it, run alone through
// Database::select (its ListRowsQuery taken from the grid's model, the keyset query by
// ListKeysetQuery): the counters `alone_ms` and `ratio` (window / alone).
//
//   build/bench/karmo_ward_bench
//
// Each step runs KARMO_WARD_BENCH_ITERATIONS times (20). The generated practice is kept in
// $KARMO_BENCH_CACHE (default: the temporary folder's karmo-ward-bench); delete it to generate it anew.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <chrono>
#include <cstdio>

#include "bench/bench_support.h"
#include "bench/practice_generator.h"
#include "clinical/hospital_list.h"
#include "clinical/weighing_list.h"
#include "core/grid/keyset_reader.h"
#include "core/grid/list_rows.h"
#include "core/grid/list_rows_model.h"
#include "core/plugin/commands.h"
#include "core/plugin/window_host.h"

namespace karmo {
namespace {

// The main window as the lists see it here: nothing but the windows (none) and a host.
class BenchMain : public MainWindowServices {
  public:
    void afterLogin() override {}
    void applyUserRights() override {}
    void refreshCardIndex() override {}
    void refreshAppointments() override {}
    void refreshAll() override {}
    bool runCommand(const QString&) override { return false; }
    WindowRegistry& windows() override { return registry; }
    WindowHost& host() override { return windowHost; }

    WindowRegistry registry;
    WindowHost windowHost{nullptr};
};

GeneratedPractice& practice() {
    static GeneratedPractice p(
        GeneratedPractice::cacheFolder(QStringLiteral("karmo-ward-bench")),
        PracticeSize{.owners = 200000, .patients = 300000, .cases = 400000, .visits = 100000});
    static const bool prepared = [] {
        if (!p.ready)
            return false;
        bench::PrintSqlFailures(p.db);
        QString error;
        if (!GenerateWard(p.db, 2000, &error)) {
            std::fprintf(stderr, "cannot make the ward: %s\n", qPrintable(error));
            return false;
        }
        p.session.LoggedIn = true;
        return true;
    }();
    p.ready = p.ready && prepared;
    return p;
}

BenchMain& services() {
    static BenchMain main;
    return main;
}

CommandContext& context() {
    static CommandContext c(practice().session, nullptr, services());
    return c;
}

template <class List>
std::unique_ptr<List> makeList() {
    auto list = std::make_unique<List>(context());
    list->FormShow();
    return list;
}

template <class List>
const ListRows* rowsOf(List& list) {
    return dynamic_cast<ListRowsModel*>(list.grid()->model())->listRows();
}

int firstAlone(const ListRowsQuery& query) {
    const KeysetQuery keyset = ListKeysetQuery(query);
    const auto rows = practice().db.select(keyset.first(std::max(query.paging->window, 1)));
    return rows ? int(rows->size()) : -1;
}

void report(benchmark::State& state, double windowMs, double aloneMs, int rows) {
    bench::ReportRatio(state, windowMs, aloneMs);
    state.counters["rows"] = rows;
}

template <class List>
void FirstScreen(benchmark::State& state) {
    if (!practice().ready) {
        state.SkipWithError("no practice database");
        return;
    }
    auto probe = makeList<List>();
    const ListRowsQuery query = rowsOf(*probe)->query();
    probe.reset();
    double windowMs = 0;
    double aloneMs = 0;
    int rows = 0;
    for (auto _ : state) {
        const auto start = bench::Clock::now();
        auto list = makeList<List>();
        const double ms = bench::MsSince(start);
        rows = list->count();
        list.reset();
        state.SetIterationTime(ms / 1000);
        windowMs += ms;
        const auto aloneStart = bench::Clock::now();
        benchmark::DoNotOptimize(firstAlone(query));
        aloneMs += bench::MsSince(aloneStart);
    }
    report(state, windowMs, aloneMs, rows);
}

template <class List, int Column>
void ReSort(benchmark::State& state) {
    if (!practice().ready) {
        state.SkipWithError("no practice database");
        return;
    }
    auto list = makeList<List>();
    double windowMs = 0;
    double aloneMs = 0;
    int rows = 0;
    for (auto _ : state) {
        list->FormShow();
        const auto start = bench::Clock::now();
        list->TitleClick(Column);
        const double ms = bench::MsSince(start);
        rows = list->count();
        state.SetIterationTime(ms / 1000);
        windowMs += ms;
        const ListRowsQuery query = rowsOf(*list)->query();
        const auto aloneStart = bench::Clock::now();
        benchmark::DoNotOptimize(firstAlone(query));
        aloneMs += bench::MsSince(aloneStart);
    }
    report(state, windowMs, aloneMs, rows);
}

}  // namespace
}  // namespace karmo

int main(int argc, char** argv) {
    return karmo::bench::RunWithApplication(argc, argv, [] {
        karmo::bench::RegisterSteps("KARMO_WARD_BENCH_ITERATIONS", 20,
                                    {{"TfHospital/FirstScreen", karmo::FirstScreen<karmo::TfHospital>},
                                     {"TfHospital/ReSort", karmo::ReSort<karmo::TfHospital, 11>},
                                     {"TfVazeni/FirstScreen", karmo::FirstScreen<karmo::TfVazeni>},
                                     {"TfVazeni/ReSort", karmo::ReSort<karmo::TfVazeni, 5>}});
    });
}
