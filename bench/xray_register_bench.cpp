// The practice's X-ray book (TfSkiagrafie) at 100,000 records over twenty-five years:
//
//   Year     the year box set to a year of the book (2015) until the grid has its first window;
//   All      the year box set to "vše";
//   Prefix   with "vše" and the diagnosis first, a diagnosis typed into the search;
//   Resort   with "vše", a click on the region's title (the records along their own index).
//
// Each is timed against the keyset statements the window runs for it, run alone (the steps of
// bench/list_window_steps.h).
//
//   build/bench/karmo_xray_register_bench
//
// KARMO_XRAY_BENCH_ROWS sets the number of records (100,000); each step runs
// KARMO_XRAY_BENCH_ITERATIONS times (200: a step takes a few milliseconds, and fewer runs
// measure the machine's other work rather than the window). The generated practice is kept in
// $KARMO_BENCH_CACHE (default: the temporary folder's karmo-xray-register-bench); delete it to generate it
// anew.
#include <QComboBox>

#include "bench/list_window_steps.h"
#include "clinical/xray_register_list.h"

namespace karmo {
namespace {

bench::BenchPractice practice(QStringLiteral("karmo-xray-register-bench"),
                              PracticeSize{.owners = 60000, .patients = 100000, .cases = 1, .visits = 1},
                              [](GeneratedPractice& p, QString* error) {
                                  p.session.LoggedIn = true;
                                  return GenerateXrays(p.db, bench::EnvInt("KARMO_XRAY_BENCH_ROWS", 100000),
                                                       error);
                              });

const bench::MakeWindow<TfSkiagrafie> makeList = [] {
    return bench::Shown<TfSkiagrafie>(practice.context());
};

// `step` timed on a list opened anew (and readied by `prepare`) for every iteration.
void measure(benchmark::State& state, const std::function<void(TfSkiagrafie&)>& prepare,
             const std::function<void(TfSkiagrafie&)>& step, const QString& prefix = {}) {
    bench::OnFreshList<TfSkiagrafie>(state, practice, makeList, prepare, step, [prefix](TfSkiagrafie& list) {
        return bench::FirstWindowAlone(practice.db(), bench::RowsOf(list)->query(), prefix);
    });
}

void all(TfSkiagrafie& list) {
    list.yearBox()->setCurrentText(QStringLiteral("vše"));
}
void allByDiagnosis(TfSkiagrafie& list) {
    all(list);
    list.ColumnTitleClick(list.columnFields().indexOf(QStringLiteral("DG")));
}

const QString kTyped = QStringLiteral("diagnóza 200");

void Year(benchmark::State& state) {
    measure(state, {}, [](TfSkiagrafie& list) { list.yearBox()->setCurrentText(QStringLiteral("2015")); });
}
void All(benchmark::State& state) {
    measure(state, {}, all);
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
    return karmo::bench::RunSteps(argc, argv, "KARMO_XRAY_BENCH_ITERATIONS", 200,
                                  {{"TfSkiagrafie/Year", karmo::Year},
                                   {"TfSkiagrafie/All", karmo::All},
                                   {"TfSkiagrafie/Prefix", karmo::Prefix},
                                   {"TfSkiagrafie/Resort", karmo::Resort}});
}
