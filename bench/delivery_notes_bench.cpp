// The list of delivery notes (TfDodaky) on a generated practice of 1,000,000 visits, half of them
// with a delivery note (about 61,000 notes a year), listing the year 2023:
//
//   FirstScreen  constructing the window and FormShow until the grid has its first window of rows;
//   Scroll1000   the current row moved down 1,000 rows a page at a time, the model asked to fetch
//                more whenever the next page lies beyond the rows read, as the view asks it when
//                its scroll bar reaches the end.
//
// Each is timed against the keyset statements the window runs for it, run alone (the steps of
// bench/list_window_steps.h).
//
//   build/bench/karmo_delivery_notes_bench
//
// KARMO_DELIVERY_BENCH_VISITS sets the number of visits (owners a twentieth, animals and cases
// in between); each step runs KARMO_DELIVERY_BENCH_ITERATIONS times (20). The generated practice
// is kept in $KARMO_BENCH_CACHE (default: the temporary folder's
// karmo-delivery-notes-bench-<visits>); delete it to generate it anew.
#include "bench/list_window_steps.h"
#include "sales/delivery_notes_list.h"

namespace karmo {
namespace {

int visits() {
    return bench::EnvInt("KARMO_DELIVERY_BENCH_VISITS", 1000000);
}

bench::BenchPractice practice(QStringLiteral("karmo-delivery-notes-bench-%1").arg(visits()),
                              PracticeSize{.owners = std::max(1, visits() / 20),
                                           .patients = std::max(1, visits() / 13),
                                           .cases = std::max(1, visits() / 10),
                                           .visits = visits(),
                                           .deliveryNotes = true});

const bench::MakeWindow<TfDodaky> makeList = [] {
    return bench::Shown<TfDodaky>(practice.session(), QDate(2023, 1, 1), QDate(2023, 12, 31));
};

}  // namespace
}  // namespace karmo

int main(int argc, char** argv) {
    using namespace karmo;
    return bench::RunSteps(
        argc, argv, "KARMO_DELIVERY_BENCH_ITERATIONS", 20,
        {{"TfDodaky/FirstScreen", [](benchmark::State& s) { bench::FirstScreen(s, practice, makeList); }},
         {"TfDodaky/Scroll1000", [](benchmark::State& s) { bench::Scroll(s, practice, makeList, 1000); }}});
}
