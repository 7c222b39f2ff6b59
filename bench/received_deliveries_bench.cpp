// The list of received deliveries (TfDodavky) at a practice of 400,000 delivery items over twenty
// years (50,000 deliveries):
//
//   FirstScreenYear  constructing the window for the year 2025 and FormShow until the grid has its
//                    first window of rows;
//   FirstScreenAll   the same for the whole twenty years;
//   Prefix           the whole period's list sorted by delivery-note number (a click on the title,
//                    not timed), then "DL04" typed into the grid one key press after another (the
//                    counter `reanchored`: the keys that read the window anew);
//   Resort           the whole period's list, a click on the supplier number's title.
//
// Each is timed against the keyset statements the window runs for it, run alone through
// Database::select (its ListRowsQuery taken from the grid's model, the keyset query by
// ListKeysetQuery): the counters `alone_ms` and `ratio` (window / alone).
//
//   build/bench/karmo_received_deliveries_bench
//
// KARMO_DELIVERIES_BENCH_ROWS sets the number of delivery items (400,000); each step runs
// KARMO_DELIVERIES_BENCH_ITERATIONS times (20). The generated practice is kept in
// $KARMO_BENCH_CACHE (default: the temporary folder's karmo-deliveries-bench); delete it to generate
// it anew.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QKeyEvent>
#include <QTableView>
#include <chrono>
#include <cstdio>

#include "bench/bench_support.h"
#include "bench/practice_generator.h"
#include "core/grid/list_rows.h"
#include "core/grid/list_rows_model.h"
#include "stock/deliveries/received_deliveries_list.h"

namespace karmo {
namespace {

const QString kPrefix = QStringLiteral("DL04");
const DeliveryPeriod kYear{QDate(2025, 1, 1), QDate(2025, 12, 31)};
const DeliveryPeriod kAll{QDate(2006, 1, 1), QDate(2025, 12, 31)};

GeneratedPractice& practice() {
    static GeneratedPractice p(GeneratedPractice::cacheFolder(QStringLiteral("karmo-deliveries-bench")),
                               PracticeSize{.owners = 1, .patients = 1, .cases = 1, .visits = 1});
    static const bool prepared = [] {
        if (!p.ready)
            return false;
        bench::PrintSqlFailures(p.db);
        QString error;
        if (!GenerateReceivedDeliveries(p.db, bench::EnvInt("KARMO_DELIVERIES_BENCH_ROWS", 400000), &error)) {
            std::fprintf(stderr, "cannot add the deliveries: %s\n", qPrintable(error));
            return false;
        }
        return true;
    }();
    p.ready = p.ready && prepared;
    return p;
}

std::unique_ptr<TfDodavky> makeList(const DeliveryPeriod& period) {
    auto list = std::make_unique<TfDodavky>(practice().session, period, nullptr);
    list->FormShow();
    return list;
}

ListRowsModel* modelOf(TfDodavky& list) {
    return dynamic_cast<ListRowsModel*>(list.grid()->model());
}

// The column at the title's position, -1 when the list has none.
int columnOf(TfDodavky& list, const QString& title) {
    for (int i = 0; i < list.columnFields().size(); ++i) {
        if (list.grid()->model()->headerData(i, Qt::Horizontal).toString() == title)
            return i;
    }
    return -1;
}

void firstScreen(benchmark::State& state, const DeliveryPeriod& period) {
    if (!practice().ready) {
        state.SkipWithError("no practice database");
        return;
    }
    auto probe = makeList(period);
    bench::KeysetAlone alone(practice().db, modelOf(*probe)->listRows()->query());
    probe.reset();
    double windowMs = 0;
    double aloneMs = 0;
    int rows = 0;
    for (auto _ : state) {
        const auto start = bench::Clock::now();
        auto list = makeList(period);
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

void FirstScreenYear(benchmark::State& state) {
    firstScreen(state, kYear);
}

void FirstScreenAll(benchmark::State& state) {
    firstScreen(state, kAll);
}

void Prefix(benchmark::State& state) {
    if (!practice().ready) {
        state.SkipWithError("no practice database");
        return;
    }
    auto list = makeList(kAll);
    double windowMs = 0;
    double aloneMs = 0;
    int reanchored = 0;
    for (auto _ : state) {
        list->FormShow();
        list->TitleClick(columnOf(*list, TfDodavky::tr("Doklad")));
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
            state.SkipWithError("the prefix did not land on a number that begins with it");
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
    auto list = makeList(kAll);
    double windowMs = 0;
    double aloneMs = 0;
    for (auto _ : state) {
        list->FormShow();
        const auto start = bench::Clock::now();
        list->TitleClick(columnOf(*list, TfDodavky::tr("IČ dodavatele")));
        const double ms = bench::MsSince(start);
        state.SetIterationTime(ms / 1000);
        windowMs += ms;
        bench::KeysetAlone alone(practice().db, modelOf(*list)->listRows()->query());
        const auto aloneStart = bench::Clock::now();
        benchmark::DoNotOptimize(alone.first());
        aloneMs += bench::MsSince(aloneStart);
    }
    bench::ReportRatio(state, windowMs, aloneMs);
}

}  // namespace
}  // namespace karmo

int main(int argc, char** argv) {
    return karmo::bench::RunWithApplication(argc, argv, [] {
        karmo::bench::RegisterSteps("KARMO_DELIVERIES_BENCH_ITERATIONS", 20,
                                    {{"TfDodavky/FirstScreenYear", karmo::FirstScreenYear},
                                     {"TfDodavky/FirstScreenAll", karmo::FirstScreenAll},
                                     {"TfDodavky/Prefix", karmo::Prefix},
                                     {"TfDodavky/Resort", karmo::Resort}});
    });
}
