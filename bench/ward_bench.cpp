// The two lists of the ward (TfHospital, TfVazeni) at a practice of 400,000 cases of which 2,000 are
// open hospitalisations:
//
//   <list>/FirstScreen  constructing the window and FormShow until the grid has its first window
//                       of rows (in the list's opening order);
//   <list>/ReSort       a click on a column title (the owner for the hospital list, the age for the
//                       weighing list) until the grid shows the first window in the new order.
//
// Each is timed against the keyset statement the window runs for it, run alone (the steps of
// bench/list_window_steps.h).
//
//   build/bench/karmo_ward_bench
//
// Each step runs KARMO_WARD_BENCH_ITERATIONS times (20). The generated practice is kept in
// $KARMO_BENCH_CACHE (default: the temporary folder's karmo-ward-bench); delete it to generate it anew.
#include "bench/list_window_steps.h"
#include "clinical/hospital_list.h"
#include "clinical/weighing_list.h"

namespace karmo {
namespace {

bench::BenchPractice practice(QStringLiteral("karmo-ward-bench"),
                              PracticeSize{
                                  .owners = 200000, .patients = 300000, .cases = 400000, .visits = 100000},
                              [](GeneratedPractice& p, QString* error) {
                                  p.session.LoggedIn = true;
                                  return GenerateWard(p.db, 2000, error);
                              });

template <class List>
std::unique_ptr<List> makeList() {
    return bench::Shown<List>(practice.context());
}

}  // namespace
}  // namespace karmo

int main(int argc, char** argv) {
    using namespace karmo;
    return bench::RunSteps(
        argc, argv, "KARMO_WARD_BENCH_ITERATIONS", 20,
        {{"TfHospital/FirstScreen",
          [](benchmark::State& s) { bench::FirstScreen<TfHospital>(s, practice, makeList<TfHospital>); }},
         {"TfHospital/ReSort",
          [](benchmark::State& s) { bench::Resort<TfHospital>(s, practice, makeList<TfHospital>, 11); }},
         {"TfVazeni/FirstScreen",
          [](benchmark::State& s) { bench::FirstScreen<TfVazeni>(s, practice, makeList<TfVazeni>); }},
         {"TfVazeni/ReSort",
          [](benchmark::State& s) { bench::Resort<TfVazeni>(s, practice, makeList<TfVazeni>, 5); }}});
}
