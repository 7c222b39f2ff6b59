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

#include "bench/practice_generator.h"
#include "certificates/certificates_list.h"
#include "core/grid/list_rows.h"
#include "core/grid/list_rows_model.h"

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

const QString kPrefix = QStringLiteral("pav");

GeneratedPractice& practice() {
    static GeneratedPractice p(GeneratedPractice::cacheFolder(QStringLiteral("karmo-certificates-bench")),
                               PracticeSize{.owners = 1, .patients = 1, .cases = 1, .visits = 1});
    static const bool prepared = [] {
        if (!p.ready)
            return false;
        // No one is there to close a message box: failures are printed.
        p.db.setErrorReporter([](const QString& sql, const QString& message) {
            std::fprintf(stderr, "SQL failed: %s\n  %s\n", qPrintable(message), qPrintable(sql));
        });
        QString error;
        const int rows = envInt("KARMO_CERTIFICATES_BENCH_ROWS", 100000);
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

// The keyset statements of the window, run alone.
class Alone {
  public:
    explicit Alone(const ListRowsQuery& query)
        : keyset_(ListKeysetQuery(query)), window_(std::max(query.paging->window, 1)) {}

    int first() { return count(practice().db.select(keyset_.first(window_))); }
    int prefix(const QString& letters) {
        return count(practice().db.select(keyset_.fromPrefix(letters, window_)));
    }

  private:
    static int count(const std::optional<Rows>& rows) { return rows ? int(rows->size()) : 0; }

    KeysetQuery keyset_;
    int window_;
};

void typeKey(QTableView* grid, QChar letter) {
    QKeyEvent press(QEvent::KeyPress, 0, Qt::NoModifier, QString(letter));
    QCoreApplication::sendEvent(grid, &press);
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
        list->TitleClick(1);  // by keeper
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
        if (!list->cellText(list->currentRow(), 0).startsWith(kPrefix, Qt::CaseInsensitive)) {
            state.SkipWithError("the prefix did not land on a keeper who begins with it");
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
        const auto start = Clock::now();
        list->TitleClick(3);  // by farm
        const double ms = msSince(start);
        rows = list->count();
        state.SetIterationTime(ms / 1000);
        windowMs += ms;
        Alone alone(modelOf(*list)->listRows()->query());
        const auto aloneStart = Clock::now();
        benchmark::DoNotOptimize(alone.first());
        aloneMs += msSince(aloneStart);
    }
    state.counters["rows"] = rows;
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
    const int iterations = karmo::envInt("KARMO_CERTIFICATES_BENCH_ITERATIONS", 20);
    struct Step {
        const char* name;
        void (*run)(benchmark::State&);
    };
    for (const Step& step :
         {Step{"TfOsvedceniS/FirstScreen", karmo::FirstScreen}, Step{"TfOsvedceniS/Prefix", karmo::Prefix},
          Step{"TfOsvedceniS/Resort", karmo::Resort}})
        benchmark::RegisterBenchmark(step.name, step.run)
            ->UseManualTime()
            ->Unit(benchmark::kMillisecond)
            ->Iterations(iterations);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
