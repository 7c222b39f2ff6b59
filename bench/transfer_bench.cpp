// The card lists of the transfer windows at a store of 20,000 cards, beside the stock register:
//
//   NoteFirstScreen  TfPrevodka constructed and shown until its card list (cards with stock and a
//                    registered supplier, by name) has its first window of rows;
//   NotePrefix       three letters typed into that list one key press after another;
//   LoadFirstScreen  TfPrevodIN constructed and its card list of the target store opened;
//   LoadPrefix       three letters typed into that list;
//   NoteReshow       FormShow of a note window already made (the note emptied and read, the card
//                    list opened anew), without constructing the window;
//   LoadReopen       the target store chosen again in a loading window already made (the card list
//                    opened anew, no file).
//
// Each is timed against the keyset statements the list runs for it, run alone through
// Database::select: the counters `alone_ms` and `ratio` (window / alone).
//
//   build/bench/karmo_transfer_bench
//
// The generated practice is kept in $KARMO_BENCH_CACHE (default: the temporary folder's
// karmo-transfer-bench); delete it to generate it anew.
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
#include "stock/transfers/transfer_load.h"
#include "stock/transfers/transfer_load_window.h"
#include "stock/transfers/transfer_note.h"
#include "stock/transfers/transfer_note_window.h"

namespace karmo {
namespace {

constexpr int kCards = 20000;
const QString kPrefix = QStringLiteral("ket");

GeneratedPractice& practice() {
    static GeneratedPractice p(
        GeneratedPractice::cacheFolder(QStringLiteral("karmo-transfer-bench")),
        PracticeSize{.owners = 1, .patients = 1, .cases = 1, .visits = 1, .stockCards = kCards});
    static const bool prepared = [] {
        if (!p.ready)
            return false;
        bench::PrintSqlFailures(p.db);
        QString error;
        if (!GenerateStockSuppliers(p.db, 40, &error)) {
            std::fprintf(stderr, "cannot add the suppliers: %s\n", qPrintable(error));
            return false;
        }
        p.session.CurrentStoreTable = QStringLiteral("sklad");
        return true;
    }();
    p.ready = p.ready && prepared;
    return p;
}

QTableView* cardGrid(QWidget& window) {
    return window.findChild<QTableView*>(QStringLiteral("DBGrid1"));
}

ListRowsModel* cardModel(QWidget& window) {
    return dynamic_cast<ListRowsModel*>(cardGrid(window)->model());
}

// The window made and its card list opened.
std::unique_ptr<QWidget> open(bool note) {
    if (note) {
        auto window = std::make_unique<TfPrevodka>(practice().session);
        window->FormShow();
        return window;
    }
    auto window = std::make_unique<TfPrevodIN>(practice().session);
    window->SkladComboChange();
    return window;
}

ListRowsQuery queryOf(bool note) {
    return note ? TransferCardRowsQuery(QStringLiteral("sklad"))
                : TransferTargetRowsQuery(QStringLiteral("sklad"));
}

void FirstScreen(benchmark::State& state, bool note) {
    if (!practice().ready) {
        state.SkipWithError("no practice database");
        return;
    }
    const ListRowsQuery query = queryOf(note);
    const KeysetQuery keyset = ListKeysetQuery(query);
    double windowMs = 0;
    double aloneMs = 0;
    int rows = 0;
    for (auto _ : state) {
        const auto start = bench::Clock::now();
        auto window = open(note);
        const double ms = bench::MsSince(start);
        rows = cardModel(*window)->rowCount();
        window.reset();
        state.SetIterationTime(ms / 1000);
        windowMs += ms;
        const auto aloneStart = bench::Clock::now();
        benchmark::DoNotOptimize(practice().db.select(keyset.first(query.paging->window)));
        aloneMs += bench::MsSince(aloneStart);
    }
    state.counters["rows"] = rows;
    bench::ReportRatio(state, windowMs, aloneMs);
}

void Prefix(benchmark::State& state, bool note) {
    if (!practice().ready) {
        state.SkipWithError("no practice database");
        return;
    }
    auto window = open(note);
    const ListRowsQuery query = queryOf(note);
    const KeysetQuery keyset = ListKeysetQuery(query);
    double windowMs = 0;
    double aloneMs = 0;
    for (auto _ : state) {
        // Backspace empties the search text between the runs.
        for (int n = 0; n < kPrefix.size(); ++n) {
            QKeyEvent back(QEvent::KeyPress, Qt::Key_Backspace, Qt::NoModifier);
            QCoreApplication::sendEvent(cardGrid(*window), &back);
        }
        const auto start = bench::Clock::now();
        for (const QChar letter : kPrefix)
            bench::TypeKey(cardGrid(*window), letter);
        const double ms = bench::MsSince(start);
        state.SetIterationTime(ms / 1000);
        windowMs += ms;
        const auto aloneStart = bench::Clock::now();
        for (int n = 1; n <= kPrefix.size(); ++n)
            benchmark::DoNotOptimize(
                practice().db.select(keyset.fromPrefix(kPrefix.left(n), query.paging->window)));
        aloneMs += bench::MsSince(aloneStart);
    }
    bench::ReportRatio(state, windowMs, aloneMs);
}

// The card list opened again in a window that exists.
void Reopen(benchmark::State& state, bool note) {
    if (!practice().ready) {
        state.SkipWithError("no practice database");
        return;
    }
    auto window = open(note);
    const ListRowsQuery query = queryOf(note);
    const KeysetQuery keyset = ListKeysetQuery(query);
    double windowMs = 0;
    double aloneMs = 0;
    for (auto _ : state) {
        const auto start = bench::Clock::now();
        if (note)
            static_cast<TfPrevodka&>(*window).FormShow();
        else
            static_cast<TfPrevodIN&>(*window).SkladComboChange();
        const double ms = bench::MsSince(start);
        state.SetIterationTime(ms / 1000);
        windowMs += ms;
        const auto aloneStart = bench::Clock::now();
        benchmark::DoNotOptimize(practice().db.select(keyset.first(query.paging->window)));
        aloneMs += bench::MsSince(aloneStart);
    }
    bench::ReportRatio(state, windowMs, aloneMs);
}

void NoteReshow(benchmark::State& state) {
    Reopen(state, true);
}
void LoadReopen(benchmark::State& state) {
    Reopen(state, false);
}
void NoteFirstScreen(benchmark::State& state) {
    FirstScreen(state, true);
}
void NotePrefix(benchmark::State& state) {
    Prefix(state, true);
}
void LoadFirstScreen(benchmark::State& state) {
    FirstScreen(state, false);
}
void LoadPrefix(benchmark::State& state) {
    Prefix(state, false);
}

}  // namespace
}  // namespace karmo

BENCHMARK(karmo::NoteFirstScreen)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(20);
BENCHMARK(karmo::NotePrefix)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(20);
BENCHMARK(karmo::LoadFirstScreen)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(20);
BENCHMARK(karmo::LoadPrefix)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(20);
BENCHMARK(karmo::NoteReshow)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(20);
BENCHMARK(karmo::LoadReopen)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(20);

int main(int argc, char** argv) {
    return karmo::bench::RunWithApplication(argc, argv);
}
