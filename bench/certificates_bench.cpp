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
#include "bench/list_window_steps.h"
#include "certificates/certificates_list.h"

namespace karmo {
namespace {

bench::BenchPractice practice(QStringLiteral("karmo-certificates-bench"), bench::kBarePractice,
                              [](GeneratedPractice& p, QString* error) {
                                  return GenerateCertificates(
                                      p.db, bench::EnvInt("KARMO_CERTIFICATES_BENCH_ROWS", 100000), error);
                              });

const bench::MakeWindow<TfOsvedceniS> makeList = [] {
    return bench::Shown<TfOsvedceniS>(practice.session(), nullptr);
};

}  // namespace
}  // namespace karmo

int main(int argc, char** argv) {
    using namespace karmo;
    return bench::RunSteps(
        argc, argv, "KARMO_CERTIFICATES_BENCH_ITERATIONS", 20,
        {{"TfOsvedceniS/FirstScreen", [](benchmark::State& s) { bench::FirstScreen(s, practice, makeList); }},
         // by keeper
         {"TfOsvedceniS/Prefix",
          [](benchmark::State& s) { bench::Prefix(s, practice, makeList, 1, QStringLiteral("pav"), 0); }},
         // by farm
         {"TfOsvedceniS/Resort", [](benchmark::State& s) { bench::Resort(s, practice, makeList, 3); }}});
}
