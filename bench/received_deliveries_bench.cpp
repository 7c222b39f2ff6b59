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

#include "bench/practice_generator.h"
#include "core/grid/list_rows.h"
#include "core/grid/list_rows_model.h"
#include "stock/deliveries/received_deliveries_list.h"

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

const QString kPrefix = QStringLiteral("DL04");
const DeliveryPeriod kYear{QDate(2025, 1, 1), QDate(2025, 12, 31)};
const DeliveryPeriod kAll{QDate(2006, 1, 1), QDate(2025, 12, 31)};

GeneratedPractice& practice() {
    static GeneratedPractice p(GeneratedPractice::cacheFolder(QStringLiteral("karmo-deliveries-bench")),
                               PracticeSize{.owners = 1, .patients = 1, .cases = 1, .visits = 1});
    static const bool prepared = [] {
        if (!p.ready)
            return false;
        p.db.setErrorReporter([](const QString& sql, const QString& message) {
            std::fprintf(stderr, "SQL failed: %s\n  %s\n", qPrintable(message), qPrintable(sql));
        });
        QString error;
        if (!GenerateReceivedDeliveries(p.db, envInt("KARMO_DELIVERIES_BENCH_ROWS", 400000), &error)) {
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

// The keyset statements of the window, run alone.
class Alone {
  public:
    explicit Alone(const ListRowsQuery& query)
        : keyset_(ListKeysetQuery(query)), window_(std::max(query.paging->window, 1)) {}

    int first() { return int(practice().db.select(keyset_.first(window_)).value_or(Rows()).size()); }
    int prefix(const QString& letters) {
        return int(practice().db.select(keyset_.fromPrefix(letters, window_)).value_or(Rows()).size());
    }

  private:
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

void firstScreen(benchmark::State& state, const DeliveryPeriod& period) {
    if (!practice().ready) {
        state.SkipWithError("no practice database");
        return;
    }
    auto probe = makeList(period);
    Alone alone(modelOf(*probe)->listRows()->query());
    probe.reset();
    double windowMs = 0;
    double aloneMs = 0;
    int rows = 0;
    for (auto _ : state) {
        const auto start = Clock::now();
        auto list = makeList(period);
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
            state.SkipWithError("the prefix did not land on a number that begins with it");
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
    auto list = makeList(kAll);
    double windowMs = 0;
    double aloneMs = 0;
    for (auto _ : state) {
        list->FormShow();
        const auto start = Clock::now();
        list->TitleClick(columnOf(*list, TfDodavky::tr("IČ dodavatele")));
        const double ms = msSince(start);
        state.SetIterationTime(ms / 1000);
        windowMs += ms;
        Alone alone(modelOf(*list)->listRows()->query());
        const auto aloneStart = Clock::now();
        benchmark::DoNotOptimize(alone.first());
        aloneMs += msSince(aloneStart);
    }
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
    const int iterations = karmo::envInt("KARMO_DELIVERIES_BENCH_ITERATIONS", 20);
    struct Step {
        const char* name;
        void (*run)(benchmark::State&);
    };
    for (const Step& step :
         {Step{"TfDodavky/FirstScreenYear", karmo::FirstScreenYear},
          Step{"TfDodavky/FirstScreenAll", karmo::FirstScreenAll}, Step{"TfDodavky/Prefix", karmo::Prefix},
          Step{"TfDodavky/Resort", karmo::Resort}})
        benchmark::RegisterBenchmark(step.name, step.run)
            ->UseManualTime()
            ->Unit(benchmark::kMillisecond)
            ->Iterations(iterations);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
