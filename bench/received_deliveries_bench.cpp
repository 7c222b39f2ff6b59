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
// Each is timed against the keyset statements the window runs for it, run alone (the steps of
// bench/list_window_steps.h).
//
//   build/bench/karmo_received_deliveries_bench
//
// KARMO_DELIVERIES_BENCH_ROWS sets the number of delivery items (400,000); each step runs
// KARMO_DELIVERIES_BENCH_ITERATIONS times (20). The generated practice is kept in
// $KARMO_BENCH_CACHE (default: the temporary folder's karmo-deliveries-bench); delete it to generate
// it anew.
#include "bench/list_window_steps.h"
#include "stock/deliveries/received_deliveries_list.h"

namespace karmo {
namespace {

bench::BenchPractice practice(QStringLiteral("karmo-deliveries-bench"), bench::kBarePractice,
                              [](GeneratedPractice& p, QString* error) {
                                  return GenerateReceivedDeliveries(
                                      p.db, bench::EnvInt("KARMO_DELIVERIES_BENCH_ROWS", 400000), error);
                              });

const DeliveryPeriod kYear{QDate(2025, 1, 1), QDate(2025, 12, 31)};
const DeliveryPeriod kAll{QDate(2006, 1, 1), QDate(2025, 12, 31)};

bench::MakeWindow<TfDodavky> makeList(const DeliveryPeriod& period) {
    return [period] { return bench::Shown<TfDodavky>(practice.session(), period, nullptr); };
}

// The column under the title, -1 when the list has none.
int columnOf(const QString& title) {
    const auto list = makeList(kAll)();
    for (int i = 0; i < list->columnFields().size(); ++i) {
        if (list->grid()->model()->headerData(i, Qt::Horizontal).toString() == title)
            return i;
    }
    return -1;
}

void Prefix(benchmark::State& state) {
    if (practice.ready(state))
        bench::Prefix(state, practice, makeList(kAll), columnOf(TfDodavky::tr("Doklad")),
                      QStringLiteral("DL04"), 0);
}

void Resort(benchmark::State& state) {
    if (practice.ready(state))
        bench::Resort(state, practice, makeList(kAll), columnOf(TfDodavky::tr("IČ dodavatele")));
}

}  // namespace
}  // namespace karmo

int main(int argc, char** argv) {
    using namespace karmo;
    return bench::RunSteps(argc, argv, "KARMO_DELIVERIES_BENCH_ITERATIONS", 20,
                           {{"TfDodavky/FirstScreenYear",
                             [](benchmark::State& s) { bench::FirstScreen(s, practice, makeList(kYear)); }},
                            {"TfDodavky/FirstScreenAll",
                             [](benchmark::State& s) { bench::FirstScreen(s, practice, makeList(kAll)); }},
                            {"TfDodavky/Prefix", Prefix},
                            {"TfDodavky/Resort", Resort}});
}
