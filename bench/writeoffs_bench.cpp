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

#include "bench/practice_generator.h"
#include "core/grid/list_rows.h"
#include "core/grid/list_rows_model.h"
#include "stock/writeoffs/writeoffs_list.h"

namespace karmo {
namespace {

using Clock = std::chrono::steady_clock;

double msSince(Clock::time_point start) {
    return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

int envInt(const char* name, int fallback) {
    bool ok = false;
    const int value = qEnvironmentVariableIntValue(name, &ok);
    return ok && value > 0 ? value : fallback;
}

const QString kPrefix = QStringLiteral("ket");

GeneratedPractice& practice() {
    static GeneratedPractice p(GeneratedPractice::cacheFolder(QStringLiteral("karmo-writeoffs-bench")),
                               PracticeSize{.owners = 1, .patients = 1, .cases = 1, .visits = 1});
    static const bool prepared = [] {
        if (!p.ready)
            return false;
        // No one is there to close a message box: failures are printed.
        p.db.setErrorReporter([](const QString& sql, const QString& message) {
            std::fprintf(stderr, "SQL failed: %s\n  %s\n", qPrintable(message), qPrintable(sql));
        });
        QString error;
        const int rows = envInt("KARMO_WRITEOFFS_BENCH_ROWS", 100000);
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

// The keyset statements of the window, run alone.
class Alone {
  public:
    explicit Alone(const ListRowsQuery& query)
        : keyset_(ListKeysetQuery(query)), window_(std::max(query.paging->window, 1)) {}

    int first() { return take(practice().db.select(keyset_.first(window_))); }
    int prefix(const QString& letters) {
        return take(practice().db.select(keyset_.fromPrefix(letters, window_)));
    }
    // Forward windows until `rows` rows are read after the last reading.
    int forwardRows(int rows) {
        int read = 0;
        while (read < rows && !last_.isEmpty()) {
            const int got =
                take(practice().db.select(keyset_.range(keyset_.keyOf(last_.last()), true, false, window_)));
            read += got;
            if (got < window_)
                break;
        }
        return read;
    }

  private:
    int take(std::optional<Rows> rows) {
        last_ = rows.value_or(Rows());
        return int(last_.size());
    }

    KeysetQuery keyset_;
    int window_;
    Rows last_;
};

void typeKey(QTableView* grid, QChar letter) {
    QKeyEvent press(QEvent::KeyPress, 0, Qt::NoModifier, QString(letter));
    QCoreApplication::sendEvent(grid, &press);
}

// Moves the current row down by `rows`, a page of the grid at a time, fetching more rows whenever
// the next page lies beyond those read. The rows moved.
int scrollDown(TfOdpisy& list, int rows) {
    QTableView* grid = list.grid();
    QAbstractItemModel* model = grid->model();
    const int page =
        std::max(1, grid->viewport()->height() / std::max(1, grid->verticalHeader()->defaultSectionSize()));
    int row = std::max(0, list.currentRow());
    const int start = row;
    while (row < start + rows) {
        const int next = std::min(row + page, start + rows);
        while (next >= list.count() && model->canFetchMore(QModelIndex()))
            model->fetchMore(QModelIndex());
        if (next >= list.count())
            break;
        list.setCurrentRow(next);
        row = next;
    }
    return row - start;
}

void report(benchmark::State& state, double windowMs, double aloneMs) {
    const double n = double(std::max<benchmark::IterationCount>(state.iterations(), 1));
    state.counters["alone_ms"] = aloneMs / n;
    state.counters["ratio"] = aloneMs > 0 ? windowMs / aloneMs : 0;
}

void FirstScreen(benchmark::State& state) {
    if (!practice().ready) {
        state.SkipWithError("no practice database");
        return;
    }
    auto probe = makeList();
    Alone alone(modelOf(*probe)->listRows()->query());
    probe.reset();
    double windowMs = 0;
    double aloneMs = 0;
    int rows = 0;
    for (auto _ : state) {
        const auto start = Clock::now();
        auto list = makeList();
        const double ms = msSince(start);
        rows = list->count();
        list.reset();
        state.SetIterationTime(ms / 1000);
        windowMs += ms;
        const auto aloneStart = Clock::now();
        benchmark::DoNotOptimize(alone.first());
        aloneMs += msSince(aloneStart);
    }
    state.counters["rows"] = rows;
    report(state, windowMs, aloneMs);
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
        Alone alone(modelOf(*list)->listRows()->query());
        QStringList anchored;
        double ms = 0;
        for (int n = 1; n <= kPrefix.size(); ++n) {
            const ListRows* before = modelOf(*list)->listRows();
            const auto start = Clock::now();
            typeKey(list->grid(), kPrefix.at(n - 1));
            ms += msSince(start);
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
        const auto aloneStart = Clock::now();
        for (const QString& letters : anchored)
            benchmark::DoNotOptimize(alone.prefix(letters));
        aloneMs += msSince(aloneStart);
    }
    state.counters["reanchored"] = reanchored;
    report(state, windowMs, aloneMs);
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
    Alone alone(modelOf(*list)->listRows()->query());
    double windowMs = 0;
    double aloneMs = 0;
    int moved = 0;
    int read = 0;
    for (auto _ : state) {
        list->openList();
        const int before = list->count();
        const auto start = Clock::now();
        moved = scrollDown(*list, 1000);
        const double ms = msSince(start);
        read = list->count() - before;
        state.SetIterationTime(ms / 1000);
        windowMs += ms;
        alone.first();
        const auto aloneStart = Clock::now();
        benchmark::DoNotOptimize(alone.forwardRows(read));
        aloneMs += msSince(aloneStart);
    }
    list->hide();
    state.counters["rows_moved"] = moved;
    state.counters["rows_read"] = read;
    report(state, windowMs, aloneMs);
}

}  // namespace
}  // namespace karmo

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    const int iterations = karmo::envInt("KARMO_WRITEOFFS_BENCH_ITERATIONS", 20);
    struct Step {
        const char* name;
        void (*run)(benchmark::State&);
    };
    for (const Step& step :
         {Step{"TfOdpisy/FirstScreen", karmo::FirstScreen}, Step{"TfOdpisy/Prefix", karmo::Prefix},
          Step{"TfOdpisy/Scroll1000", karmo::Scroll1000}})
        benchmark::RegisterBenchmark(step.name, step.run)
            ->UseManualTime()
            ->Unit(benchmark::kMillisecond)
            ->Iterations(iterations);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
