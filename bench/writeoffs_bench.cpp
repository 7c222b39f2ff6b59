// The list of write-offs (TfOdpisy) at a practice of 100,000 write-offs:
//
//   FirstScreen  constructing the window and FormShow until the grid has its first window of rows
//                (in the order of time);
//   Prefix       the list sorted by name (a click on the title, not timed), then three letters
//                typed into the grid one key press after another (the counter `reanchored`: the
//                keys that read the window anew at the letters typed so far);
//   Scroll1000   the current row moved down 1,000 rows a page at a time, the model asked to fetch
//                more whenever the next page lies beyond the rows read, as the view asks it when
//                its scroll bar reaches the end.
//
// Each is timed against the keyset statements the window runs for it, run alone through
// Database::select (its ListRowsQuery taken from the grid's model, the keyset query by
// ListKeysetQuery): the counters `alone_ms` and `ratio` (window / alone).
//
//   build/bench/karmo_writeoffs_bench
//
// KARMO_WRITEOFFS_BENCH_ROWS sets the number of write-offs (100,000); each step runs
// KARMO_WRITEOFFS_BENCH_ITERATIONS times (20). The generated practice is kept in $KARMO_BENCH_CACHE
// (default: the temporary folder's karmo-writeoffs-bench); delete it to generate it anew.
#include <benchmark/benchmark.h>

#include <QAbstractItemModel>
#include <QApplication>
#include <QHeaderView>
#include <QKeyEvent>
#include <QTableView>
#include <chrono>
#include <cstdio>

#include "bench/bench_support.h"
#include "bench/practice_generator.h"
#include "core/grid/list_rows.h"
#include "core/grid/list_rows_model.h"
#include "stock/writeoffs/writeoffs_list.h"

namespace karmo {
namespace {

const QString kPrefix = QStringLiteral("ket");

GeneratedPractice& practice() {
    static GeneratedPractice p(GeneratedPractice::cacheFolder(QStringLiteral("karmo-writeoffs-bench")),
                               PracticeSize{.owners = 1, .patients = 1, .cases = 1, .visits = 1});
    static const bool prepared = [] {
        if (!p.ready)
            return false;
        bench::PrintSqlFailures(p.db);
        QString error;
        const int rows = bench::EnvInt("KARMO_WRITEOFFS_BENCH_ROWS", 100000);
        if (!GenerateWriteOffs(p.db, rows, &error)) {
            std::fprintf(stderr, "cannot add the write-offs: %s\n", qPrintable(error));
            return false;
        }
        return true;
    }();
    p.ready = p.ready && prepared;
    return p;
}

std::unique_ptr<TfOdpisy> makeList() {
    auto list = std::make_unique<TfOdpisy>(practice().session, nullptr);
    list->FormShow();
    return list;
}

ListRowsModel* modelOf(TfOdpisy& list) {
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

void Prefix(benchmark::State& state) {
    if (!practice().ready) {
        state.SkipWithError("no practice database");
        return;
    }
    auto list = makeList();
    double windowMs = 0;
    double aloneMs = 0;
    int reanchored = 0;
    for (auto _ : state) {
        list->FormShow();
        list->TitleClick(1);  // by name
        bench::KeysetAlone alone(practice().db, modelOf(*list)->listRows()->query());
        QStringList anchored;
        double ms = 0;
        for (int n = 1; n <= kPrefix.size(); ++n) {
            const ListRows* before = modelOf(*list)->listRows();
            const auto start = bench::Clock::now();
            bench::TypeKey(list->grid(), kPrefix.at(n - 1));
            ms += bench::MsSince(start);
            if (modelOf(*list)->listRows() != before)
                anchored << kPrefix.left(n);
        }
        if (!list->cellText(list->currentRow(), 1).startsWith(kPrefix, Qt::CaseInsensitive)) {
            state.SkipWithError("the prefix did not land on a name that begins with it");
            return;
        }
        state.SetIterationTime(ms / 1000);
        windowMs += ms;
        reanchored = int(anchored.size());
        const auto aloneStart = bench::Clock::now();
        for (const QString& letters : anchored)
            benchmark::DoNotOptimize(alone.prefix(letters));
        aloneMs += bench::MsSince(aloneStart);
    }
    state.counters["reanchored"] = reanchored;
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
        karmo::bench::RegisterSteps("KARMO_WRITEOFFS_BENCH_ITERATIONS", 20,
                                    {{"TfOdpisy/FirstScreen", karmo::FirstScreen},
                                     {"TfOdpisy/Prefix", karmo::Prefix},
                                     {"TfOdpisy/Scroll1000", karmo::Scroll1000}});
    });
}
