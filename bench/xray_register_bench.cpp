// The practice's X-ray book (TfSkiagrafie) at 100,000 records over twenty-five years:
//
//   Year     the year box set to a year of the book (2015) until the grid has its first window;
//   All      the year box set to "vše";
//   Prefix   with "vše" and the diagnosis first, a diagnosis typed into the search;
//   Resort   with "vše", a click on the region's title (the records along their own index).
//
// Each is timed against the keyset statements the window runs for it, run alone through
// Database::select (the ListRowsQuery taken from the grid's model): the counters `alone_ms` and
// `ratio` (window / alone).
//
//   build/bench/karmo_xray_register_bench
//
// KARMO_XRAY_BENCH_ROWS sets the number of records (100,000); each step runs
// KARMO_XRAY_BENCH_ITERATIONS times (200: a step takes a few milliseconds, and fewer runs
// measure the machine's other work rather than the window). The generated practice is kept in $KARMO_BENCH_CACHE
// (default: the temporary folder's karmo-xray-register-bench); delete it to generate it anew.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QComboBox>
#include <QTableView>
#include <cstdio>
#include <functional>

#include "bench/bench_support.h"
#include "bench/practice_generator.h"
#include "clinical/xray_register_list.h"
#include "core/grid/list_rows.h"
#include "core/grid/list_rows_model.h"
#include "core/plugin/commands.h"
#include "core/plugin/window_host.h"

namespace karmo {
namespace {

// The main window as the list sees it here: nothing but its registry and host.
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
    static GeneratedPractice p(GeneratedPractice::cacheFolder(QStringLiteral("karmo-xray-register-bench")),
                               PracticeSize{.owners = 60000, .patients = 100000, .cases = 1, .visits = 1});
    static const bool prepared = [] {
        if (!p.ready)
            return false;
        bench::PrintSqlFailures(p.db);
        QString error;
        if (!GenerateXrays(p.db, bench::EnvInt("KARMO_XRAY_BENCH_ROWS", 100000), &error)) {
            std::fprintf(stderr, "cannot add the X-ray records: %s\n", qPrintable(error));
            return false;
        }
        p.session.LoggedIn = true;
        return true;
    }();
    p.ready = p.ready && prepared;
    return p;
}

CommandContext& context() {
    static BenchMain main;
    static CommandContext c(practice().session, nullptr, main);
    return c;
}

ListRows* rowsOf(TfSkiagrafie& list) {
    auto* model = dynamic_cast<ListRowsModel*>(list.grid()->model());
    return model ? model->listRows() : nullptr;
}

// The first window's statements of the list as it reads now, run alone (`prefix`: at that text).
int windowAlone(const ListRowsQuery& query, const QString& prefix) {
    Database& db = practice().db;
    const int window = std::max(query.paging->window, 1);
    if (!ListPagesOnParent(query)) {
        bench::KeysetAlone alone(db, query);
        return prefix.isEmpty() ? alone.first() : alone.prefix(prefix);
    }
    const Rows parents = db.select(ListParentKeysetQuery(query).first(window)).value_or(Rows());
    QVariantList ids;
    for (const Row& parent : parents)
        ids << parent.value(QStringLiteral("PARENTID"));
    return int(db.select(ListChildrenQuery(query, ids)).value_or(Rows()).size());
}

// Runs `prepare` (not timed), then `step` (timed) on a list opened anew for every iteration.
void measure(benchmark::State& state, const std::function<void(TfSkiagrafie&)>& prepare,
             const std::function<void(TfSkiagrafie&)>& step, const QString& prefix = {}) {
    if (!practice().ready) {
        state.SkipWithError("no practice database");
        return;
    }
    double windowMs = 0;
    double aloneMs = 0;
    int rows = 0;
    for (auto _ : state) {
        TfSkiagrafie list(context());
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
        benchmark::DoNotOptimize(windowAlone(query, prefix));
        aloneMs += bench::MsSince(aloneStart);
    }
    state.counters["rows"] = rows;
    bench::ReportRatio(state, windowMs, aloneMs);
}

void nothing(TfSkiagrafie&) {}
void all(TfSkiagrafie& list) {
    list.yearBox()->setCurrentText(QStringLiteral("vše"));
}
void allByDiagnosis(TfSkiagrafie& list) {
    all(list);
    list.ColumnTitleClick(list.columnFields().indexOf(QStringLiteral("DG")));
}

const QString kTyped = QStringLiteral("diagnóza 200");

void Year(benchmark::State& state) {
    measure(state, nothing,
            [](TfSkiagrafie& list) { list.yearBox()->setCurrentText(QStringLiteral("2015")); });
}
void All(benchmark::State& state) {
    measure(state, nothing, all);
}
void Prefix(benchmark::State& state) {
    measure(
        state, allByDiagnosis, [](TfSkiagrafie& list) { list.locate(kTyped); }, kTyped);
}
void Resort(benchmark::State& state) {
    measure(state, all, [](TfSkiagrafie& list) {
        list.ColumnTitleClick(list.columnFields().indexOf(QStringLiteral("KRAJINA")));
    });
}

}  // namespace
}  // namespace karmo

int main(int argc, char** argv) {
    return karmo::bench::RunWithApplication(argc, argv, [] {
        karmo::bench::RegisterSteps("KARMO_XRAY_BENCH_ITERATIONS", 200,
                                    {{"TfSkiagrafie/Year", karmo::Year},
                                     {"TfSkiagrafie/All", karmo::All},
                                     {"TfSkiagrafie/Prefix", karmo::Prefix},
                                     {"TfSkiagrafie/Resort", karmo::Resort}});
    });
}
