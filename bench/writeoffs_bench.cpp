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
#include "bench/list_window_steps.h"
#include "stock/writeoffs/writeoffs_list.h"

namespace karmo {
namespace {

bench::BenchPractice practice(QStringLiteral("karmo-writeoffs-bench"), bench::kBarePractice,
                              [](GeneratedPractice& p, QString* error) {
                                  return GenerateWriteOffs(
                                      p.db, bench::EnvInt("KARMO_WRITEOFFS_BENCH_ROWS", 100000), error);
                              });

const bench::MakeWindow<TfOdpisy> makeList = [] {
    return bench::Shown<TfOdpisy>(practice.session(), nullptr);
};

}  // namespace
}  // namespace karmo

int main(int argc, char** argv) {
    using namespace karmo;
    return bench::RunSteps(
        argc, argv, "KARMO_WRITEOFFS_BENCH_ITERATIONS", 20,
        {{"TfOdpisy/FirstScreen", [](benchmark::State& s) { bench::FirstScreen(s, practice, makeList); }},
         // by name
         {"TfOdpisy/Prefix",
          [](benchmark::State& s) { bench::Prefix(s, practice, makeList, 1, QStringLiteral("ket"), 1); }},
         {"TfOdpisy/Scroll1000", [](benchmark::State& s) { bench::Scroll(s, practice, makeList, 1000); }}});
}
