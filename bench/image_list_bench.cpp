// The practice's image list (TfObrazky) at 300,000 pictures over twenty years:
//
//   Year       the year box set to a year with pictures (2020) until the grid has its first window;
//   All        the year box set to "vše";
//   Kind       with "vše", the kind box set to "UZV";
//   ByOwner    a click on the owner's title (the window walks the owners with their pictures);
//   ByTitle    a click on the description's title (the pictures along their own index).
//
// Each is timed against the keyset statements the window runs for it, run alone through
// Database::select (the ListRowsQuery taken from the grid's model): the counters `alone_ms` and
// `ratio` (window / alone).
//
//   build/bench/karmo_image_list_bench
//
// KARMO_IMAGE_BENCH_ROWS sets the number of pictures (300,000); each step runs
// KARMO_IMAGE_BENCH_ITERATIONS times (20). The generated practice is kept in $KARMO_BENCH_CACHE
// (default: the temporary folder's karmo-image-list-bench); delete it to generate it anew.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QComboBox>
#include <QTableView>
#include <chrono>
#include <cstdio>
#include <functional>

#include "bench/bench_support.h"
#include "bench/practice_generator.h"
#include "clinical/image_records_list.h"
#include "core/grid/list_rows.h"
#include "core/grid/list_rows_model.h"

namespace karmo {
namespace {

GeneratedPractice& practice() {
    static GeneratedPractice p(GeneratedPractice::cacheFolder(QStringLiteral("karmo-image-list-bench")),
                               PracticeSize{.owners = 60000, .patients = 100000, .cases = 1, .visits = 1});
    static const bool prepared = [] {
        if (!p.ready)
            return false;
        bench::PrintSqlFailures(p.db);
        QString error;
        if (!GenerateImages(p.db, bench::EnvInt("KARMO_IMAGE_BENCH_ROWS", 300000), &error)) {
            std::fprintf(stderr, "cannot add the pictures: %s\n", qPrintable(error));
            return false;
        }
        return true;
    }();
    p.ready = p.ready && prepared;
    return p;
}

ListRows* rowsOf(TfObrazky& list) {
    auto* model = dynamic_cast<ListRowsModel*>(list.grid()->model());
    return model ? model->listRows() : nullptr;
}

// The first window's statements of the list as it reads now, run alone.
int firstWindowAlone(const ListRowsQuery& query) {
    Database& db = practice().db;
    const int window = std::max(query.paging->window, 1);
    if (!ListPagesOnParent(query))
        return int(db.select(ListKeysetQuery(query).first(window)).value_or(Rows()).size());
    const Rows parents = db.select(ListParentKeysetQuery(query).first(window)).value_or(Rows());
    QVariantList ids;
    for (const Row& parent : parents)
        ids << parent.value(QStringLiteral("PARENTID"));
    return int(db.select(ListChildrenQuery(query, ids)).value_or(Rows()).size());
}

// Runs `prepare` (not timed), then `step` (timed) on a list opened anew for every iteration.
void measure(benchmark::State& state, const std::function<void(TfObrazky&)>& prepare,
             const std::function<void(TfObrazky&)>& step) {
    if (!practice().ready) {
        state.SkipWithError("no practice database");
        return;
    }
    double windowMs = 0;
    double aloneMs = 0;
    int rows = 0;
    for (auto _ : state) {
        TfObrazky list(practice().session);
        list.FormShow();
        prepare(list);
        const auto start = bench::Clock::now();
        step(list);
        const double ms = bench::MsSince(start);
        rows = list.count();
        state.SetIterationTime(ms / 1000);
        windowMs += ms;
        const ListRowsQuery query = rowsOf(list)->query();
        const auto aloneStart = bench::Clock::now();
        benchmark::DoNotOptimize(firstWindowAlone(query));
        aloneMs += bench::MsSince(aloneStart);
    }
    const double n = double(std::max<benchmark::IterationCount>(state.iterations(), 1));
    state.counters["rows"] = rows;
    state.counters["alone_ms"] = aloneMs / n;
    state.counters["ratio"] = aloneMs > 0 ? windowMs / aloneMs : 0;
}

void nothing(TfObrazky&) {}
void all(TfObrazky& list) {
    list.yearBox()->setCurrentText(QStringLiteral("vše"));
}

void Year(benchmark::State& state) {
    measure(state, nothing, [](TfObrazky& list) { list.yearBox()->setCurrentText(QStringLiteral("2020")); });
}
void All(benchmark::State& state) {
    measure(state, nothing, all);
}
void Kind(benchmark::State& state) {
    measure(state, all, [](TfObrazky& list) { list.kindBox()->setCurrentText(QStringLiteral("UZV")); });
}
void ByOwner(benchmark::State& state) {
    measure(state, all, [](TfObrazky& list) { list.ColumnTitleClick(2); });
}
void ByTitle(benchmark::State& state) {
    measure(state, all, [](TfObrazky& list) { list.ColumnTitleClick(4); });
}

}  // namespace
}  // namespace karmo

int main(int argc, char** argv) {
    return karmo::bench::RunWithApplication(argc, argv, [] {
        karmo::bench::RegisterSteps("KARMO_IMAGE_BENCH_ITERATIONS", 20,
                                    {{"TfObrazky/Year", karmo::Year},
                                     {"TfObrazky/All", karmo::All},
                                     {"TfObrazky/Kind", karmo::Kind},
                                     {"TfObrazky/ByOwner", karmo::ByOwner},
                                     {"TfObrazky/ByTitle", karmo::ByTitle}});
    });
}
