// The certificate list (TfOsvedceniS) at a practice of 100,000 certificates over twenty-five years
// (4,000 a year), listing the current year:
//
//   FirstScreen  constructing the window and FormShow until the grid has its first window of rows
//                (in number order);
//   Prefix       the list sorted by keeper (a click on the title, not timed), then three letters
//                typed into the grid one key press after another (the counter `reanchored`: the
//                keys that read the window anew at the letters typed so far);
//   Resort       a click on the title of the farm column, until the grid has the first window in
//                its new order.
//
// Each is timed against the keyset statements the window runs for it, run alone through
// Database::select (its ListRowsQuery taken from the grid's model, the keyset query by
// ListKeysetQuery): the counters `alone_ms` and `ratio` (window / alone).
//
//   build/bench/karmo_certificates_bench
//
// KARMO_CERTIFICATES_BENCH_ROWS sets the number of certificates (100,000); each step runs
// KARMO_CERTIFICATES_BENCH_ITERATIONS times (20). The generated practice is kept in
// $KARMO_BENCH_CACHE (default: the temporary folder's karmo-certificates-bench); delete it to
// generate it anew.
#include <benchmark/benchmark.h>

#include <QAbstractItemModel>
#include <QApplication>
#include <QKeyEvent>
#include <QTableView>
#include <chrono>
#include <cstdio>

#include "bench/bench_support.h"
#include "bench/practice_generator.h"
#include "certificates/certificates_list.h"
#include "core/grid/list_rows.h"
#include "core/grid/list_rows_model.h"

namespace karmo {
namespace {

const QString kPrefix = QStringLiteral("pav");

GeneratedPractice& practice() {
    static GeneratedPractice p(GeneratedPractice::cacheFolder(QStringLiteral("karmo-certificates-bench")),
                               PracticeSize{.owners = 1, .patients = 1, .cases = 1, .visits = 1});
    static const bool prepared = [] {
        if (!p.ready)
            return false;
        bench::PrintSqlFailures(p.db);
        QString error;
        const int rows = bench::EnvInt("KARMO_CERTIFICATES_BENCH_ROWS", 100000);
        if (!GenerateCertificates(p.db, rows, &error)) {
            std::fprintf(stderr, "cannot add the certificates: %s\n", qPrintable(error));
            return false;
        }
        return true;
    }();
    p.ready = p.ready && prepared;
    return p;
}

std::unique_ptr<TfOsvedceniS> makeList() {
    auto list = std::make_unique<TfOsvedceniS>(practice().session, nullptr);
    list->FormShow();
    return list;
}

ListRowsModel* modelOf(TfOsvedceniS& list) {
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
        list->TitleClick(1);  // by keeper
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
        if (!list->cellText(list->currentRow(), 0).startsWith(kPrefix, Qt::CaseInsensitive)) {
            state.SkipWithError("the prefix did not land on a keeper who begins with it");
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

void Resort(benchmark::State& state) {
    if (!practice().ready) {
        state.SkipWithError("no practice database");
        return;
    }
    auto list = makeList();
    double windowMs = 0;
    double aloneMs = 0;
    int rows = 0;
    for (auto _ : state) {
        list->FormShow();
        const auto start = bench::Clock::now();
        list->TitleClick(3);  // by farm
        const double ms = bench::MsSince(start);
        rows = list->count();
        state.SetIterationTime(ms / 1000);
        windowMs += ms;
        bench::KeysetAlone alone(practice().db, modelOf(*list)->listRows()->query());
        const auto aloneStart = bench::Clock::now();
        benchmark::DoNotOptimize(alone.first());
        aloneMs += bench::MsSince(aloneStart);
    }
    state.counters["rows"] = rows;
    bench::ReportRatio(state, windowMs, aloneMs);
}

}  // namespace
}  // namespace karmo

int main(int argc, char** argv) {
    return karmo::bench::RunWithApplication(argc, argv, [] {
        karmo::bench::RegisterSteps("KARMO_CERTIFICATES_BENCH_ITERATIONS", 20,
                                    {{"TfOsvedceniS/FirstScreen", karmo::FirstScreen},
                                     {"TfOsvedceniS/Prefix", karmo::Prefix},
                                     {"TfOsvedceniS/Resort", karmo::Resort}});
    });
}
