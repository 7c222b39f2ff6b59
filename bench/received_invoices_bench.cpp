// The book of received invoices (TfPFaktury) on a generated book of 50,000 invoices issued over the
// ten years up to 2026 (5,000 a year):
//
//   FirstScreenYear  constructing the window and FormShow until the grid has its first window of
//                    rows of the year 2024;
//   FirstScreenAll   the year box switched to "vše" until the grid has the book's first window;
//   Scroll1000       the current row moved down 1,000 rows of the whole book a page at a time, the
//                    model asked to fetch more whenever the next page lies beyond the rows read, as
//                    the view asks it when its scroll bar reaches the end; `fetch_ms` is the part
//                    spent reading rows, `move_ms` the part the grid spends moving its current row.
//
// Each is timed against the keyset statements the window runs for it, run alone through
// Database::select (its ListRowsQuery taken from the grid's model, the keyset query by
// ListKeysetQuery): the counters `alone_ms` and `ratio` (window / alone).
//
//   build/bench/karmo_received_invoices_bench
//
// KARMO_INVOICES_BENCH_COUNT sets the number of invoices; each step runs
// KARMO_INVOICES_BENCH_ITERATIONS times (20). The generated book is kept in $KARMO_BENCH_CACHE
// (default: the temporary folder's karmo-received-invoices-bench-<count>); delete it to generate it
// anew.
#include <benchmark/benchmark.h>

#include <QAbstractItemModel>
#include <QApplication>
#include <QComboBox>
#include <QHeaderView>
#include <QTableView>
#include <chrono>
#include <cstdio>

#include "bench/bench_support.h"
#include "bench/practice_generator.h"
#include "core/base/clock.h"
#include "core/grid/list_rows.h"
#include "core/grid/list_rows_model.h"
#include "stock/received_invoices/received_invoices_list.h"

namespace karmo {
namespace {

int invoices() {
    return bench::EnvInt("KARMO_INVOICES_BENCH_COUNT", 50000);
}

// The book opens on the current year: the bench holds the clock in 2024.
class BenchClock final : public karmo::Clock {
  public:
    QDateTime now() const override { return QDateTime(QDate(2024, 6, 1), QTime(10, 0)); }
};

GeneratedPractice& practice() {
    static GeneratedPractice p(
        GeneratedPractice::cacheFolder(QStringLiteral("karmo-received-invoices-bench-%1").arg(invoices())),
        PracticeSize{.owners = 1, .patients = 1, .cases = 1, .visits = 1});
    static const bool prepared = [] {
        bench::PrintSqlFailures(p.db);
        if (!p.ready)
            return false;
        const auto booked = p.db.selectFirst(Sql(QStringLiteral("SELECT FIRST 1 id FROM pfaktury")));
        if (booked && !*booked) {
            std::fprintf(stderr, "Adding %d received invoices ...\n", invoices());
            QString error;
            if (!GenerateReceivedInvoices(p.db, invoices(), &error)) {
                std::fprintf(stderr, "cannot add the received invoices: %s\n", qPrintable(error));
                p.ready = false;
            }
        }
        return true;
    }();
    (void)prepared;
    return p;
}

Session& session() {
    practice();
    static BenchClock clock;
    static Session s(practice().db, practice().ui, clock, practice().paths);
    return s;
}

std::unique_ptr<TfPFaktury> makeList() {
    auto list = std::make_unique<TfPFaktury>(session());
    list->FormShow();
    return list;
}

void showAll(TfPFaktury& list) {
    list.yearBox()->setCurrentIndex(list.yearBox()->count() - 1);
}

ListRowsModel* modelOf(TfPFaktury& list) {
    return dynamic_cast<ListRowsModel*>(list.grid()->model());
}

// Where a scroll spends its time: reading rows (fetchMore) and moving the grid's current row.
struct ScrollTimes {
    double fetchMs = 0;
    double moveMs = 0;
};

// Moves the current row down by `rows`, a page of the grid at a time, fetching more rows whenever
// the next page lies beyond those read. The rows moved.
int scrollDown(TfPFaktury& list, int rows, ScrollTimes& times) {
    QTableView* grid = list.grid();
    QAbstractItemModel* model = grid->model();
    const int page =
        std::max(1, grid->viewport()->height() / std::max(1, grid->verticalHeader()->defaultSectionSize()));
    int row = std::max(0, list.currentRow());
    const int start = row;
    while (row < start + rows) {
        const int next = std::min(row + page, start + rows);
        const auto f0 = bench::Clock::now();
        while (next >= list.count() && model->canFetchMore(QModelIndex()))
            model->fetchMore(QModelIndex());
        times.fetchMs += bench::MsSince(f0);
        if (next >= list.count())
            break;
        const auto s0 = bench::Clock::now();
        list.setCurrentRow(next);
        times.moveMs += bench::MsSince(s0);
        row = next;
    }
    return row - start;
}

bool ready(benchmark::State& state) {
    if (practice().ready)
        return true;
    state.SkipWithError("no practice database");
    return false;
}

void FirstScreenYear(benchmark::State& state) {
    if (!ready(state))
        return;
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

void FirstScreenAll(benchmark::State& state) {
    if (!ready(state))
        return;
    auto probe = makeList();
    showAll(*probe);
    bench::KeysetAlone alone(practice().db, modelOf(*probe)->listRows()->query());
    probe.reset();
    double windowMs = 0;
    double aloneMs = 0;
    int rows = 0;
    for (auto _ : state) {
        auto list = makeList();
        const auto start = bench::Clock::now();
        showAll(*list);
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
    if (!ready(state))
        return;
    auto list = makeList();
    showAll(*list);
    list->resize(1000, 700);
    list->show();
    QCoreApplication::processEvents();
    bench::KeysetAlone alone(practice().db, modelOf(*list)->listRows()->query());
    double windowMs = 0;
    double aloneMs = 0;
    int moved = 0;
    int read = 0;
    ScrollTimes times;
    for (auto _ : state) {
        list->openList();
        const int before = list->count();
        const auto start = bench::Clock::now();
        moved = scrollDown(*list, 1000, times);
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
    const double n = double(std::max<benchmark::IterationCount>(state.iterations(), 1));
    state.counters["fetch_ms"] = times.fetchMs / n;
    state.counters["move_ms"] = times.moveMs / n;
    state.counters["rows_moved"] = moved;
    state.counters["rows_read"] = read;
    bench::ReportRatio(state, windowMs, aloneMs);
}

}  // namespace
}  // namespace karmo

int main(int argc, char** argv) {
    return karmo::bench::RunWithApplication(argc, argv, [] {
        karmo::bench::RegisterSteps("KARMO_INVOICES_BENCH_ITERATIONS", 20,
                                    {{"TfPFaktury/FirstScreenYear", karmo::FirstScreenYear},
                                     {"TfPFaktury/FirstScreenAll", karmo::FirstScreenAll},
                                     {"TfPFaktury/Scroll1000", karmo::Scroll1000}});
    });
}
