// The practice's image list (TfObrazky) at 300,000 pictures over twenty years:
//
//   Year       the year box set to a year with pictures (2020) until the grid has its first window;
//   All        the year box set to "vše";
//   Kind       with "vše", the kind box set to "UZV";
//   ByOwner    a click on the owner's title (the window walks the owners with their pictures);
//   ByTitle    a click on the description's title (the pictures along their own index).
//
// Each is timed against the keyset statements the window runs for it, run alone (the steps of
// bench/list_window_steps.h).
//
//   build/bench/karmo_image_list_bench
//
// KARMO_IMAGE_BENCH_ROWS sets the number of pictures (300,000); each step runs
// KARMO_IMAGE_BENCH_ITERATIONS times (20). The generated practice is kept in $KARMO_BENCH_CACHE
// (default: the temporary folder's karmo-image-list-bench); delete it to generate it anew.
#include <QComboBox>

#include "bench/list_window_steps.h"
#include "clinical/image_records_list.h"

namespace karmo {
namespace {

bench::BenchPractice practice(QStringLiteral("karmo-image-list-bench"),
                              PracticeSize{.owners = 60000, .patients = 100000, .cases = 1, .visits = 1},
                              [](GeneratedPractice& p, QString* error) {
                                  return GenerateImages(p.db, bench::EnvInt("KARMO_IMAGE_BENCH_ROWS", 300000),
                                                        error);
                              });

const bench::MakeWindow<TfObrazky> makeList = [] { return bench::Shown<TfObrazky>(practice.session()); };

// `step` timed on a list opened anew (and readied by `prepare`) for every iteration.
void measure(benchmark::State& state, const std::function<void(TfObrazky&)>& prepare,
             const std::function<void(TfObrazky&)>& step) {
    bench::OnFreshList<TfObrazky>(state, practice, makeList, prepare, step);
}

void all(TfObrazky& list) {
    list.yearBox()->setCurrentText(QStringLiteral("vše"));
}

void Year(benchmark::State& state) {
    measure(state, {}, [](TfObrazky& list) { list.yearBox()->setCurrentText(QStringLiteral("2020")); });
}
void All(benchmark::State& state) {
    measure(state, {}, all);
}
void Kind(benchmark::State& state) {
    measure(state, all, [](TfObrazky& list) { list.kindBox()->setCurrentText(QStringLiteral("UZV")); });
}
void ByOwner(benchmark::State& state) {
    measure(state, all, [](TfObrazky& list) { list.ColumnTitleClick(2); });
}
void ByTitle(benchmark::State& state) {
    measure(state, all, [](TfObrazky& list) { list.ColumnTitleClick(4); });
}

}  // namespace
}  // namespace karmo

int main(int argc, char** argv) {
    return karmo::bench::RunSteps(argc, argv, "KARMO_IMAGE_BENCH_ITERATIONS", 20,
                                  {{"TfObrazky/Year", karmo::Year},
                                   {"TfObrazky/All", karmo::All},
                                   {"TfObrazky/Kind", karmo::Kind},
                                   {"TfObrazky/ByOwner", karmo::ByOwner},
                                   {"TfObrazky/ByTitle", karmo::ByTitle}});
}
