// The book of received invoices (TfPFaktury) on a generated book of 50,000 invoices issued over the
// ten years up to 2026 (5,000 a year):
//
//   FirstScreenYear  constructing the window and FormShow until the grid has its first window of
//                    rows of the year 2024;
//   FirstScreenAll   the year box switched to "vše" until the grid has the book's first window;
//   Scroll1000       the current row moved down 1,000 rows of the whole book a page at a time, the
//                    model asked to fetch more whenever the next page lies beyond the rows read, as
//                    the view asks it when its scroll bar reaches the end; `fetch_ms` is the part
//                    spent reading rows, `move_ms` the part the grid spends moving its current row.
//
// Each is timed against the keyset statements the window runs for it, run alone (the steps of
// bench/list_window_steps.h).
//
//   build/bench/karmo_received_invoices_bench
//
// KARMO_INVOICES_BENCH_COUNT sets the number of invoices; each step runs
// KARMO_INVOICES_BENCH_ITERATIONS times (20). The generated book is kept in $KARMO_BENCH_CACHE
// (default: the temporary folder's karmo-received-invoices-bench-<count>); delete it to generate it
// anew.
#include <QComboBox>

#include "bench/list_window_steps.h"
#include "core/base/clock.h"
#include "stock/received_invoices/received_invoices_list.h"

namespace karmo {
namespace {

int invoices() {
    return bench::EnvInt("KARMO_INVOICES_BENCH_COUNT", 50000);
}

bench::BenchPractice practice(QStringLiteral("karmo-received-invoices-bench-%1").arg(invoices()),
                              bench::kBarePractice, [](GeneratedPractice& p, QString* error) {
                                  const auto booked = p.db.selectFirst(
                                      Sql(QStringLiteral("SELECT FIRST 1 id FROM pfaktury")));
                                  if (!booked || *booked)
                                      return true;
                                  std::fprintf(stderr, "Adding %d received invoices ...\n", invoices());
                                  return GenerateReceivedInvoices(p.db, invoices(), error);
                              });

// The book opens on the current year: the bench holds the clock in 2024.
class BenchClock final : public karmo::Clock {
  public:
    QDateTime now() const override { return QDateTime(QDate(2024, 6, 1), QTime(10, 0)); }
};

Session& session() {
    static BenchClock clock;
    static Session s(practice.db(), practice.get().ui, clock, practice.get().paths);
    return s;
}

const bench::MakeWindow<TfPFaktury> makeList = [] { return bench::Shown<TfPFaktury>(session()); };

void showAll(TfPFaktury& list) {
    list.yearBox()->setCurrentIndex(list.yearBox()->count() - 1);
}

void FirstScreenAll(benchmark::State& state) {
    if (!practice.ready(state))
        return;
    auto probe = makeList();
    showAll(*probe);
    bench::KeysetAlone alone = bench::AloneOf(practice.db(), *probe);
    probe.reset();
    bench::Timing timing(state);
    int rows = 0;
    for (auto _ : state) {
        auto list = makeList();
        timing.window([&] { showAll(*list); });
        rows = list->count();
        list.reset();
        timing.alone([&] { return alone.first(); });
    }
    state.counters["rows"] = rows;
    timing.report();
}

// Where a scroll spends its time: reading rows (fetchMore) and moving the grid's current row.
struct ScrollTimes {
    double fetchMs = 0;
    double moveMs = 0;
};

// Moves the current row down by `rows` as bench::ScrollDown does, timing its parts. The rows moved.
int scrollDown(TfPFaktury& list, int rows, ScrollTimes& times) {
    QAbstractItemModel* model = list.grid()->model();
    const int page = bench::PageOf(list);
    int row = std::max(0, list.currentRow());
    const int start = row;
    while (row < start + rows) {
        const int next = std::min(row + page, start + rows);
        const auto f0 = bench::Clock::now();
        while (next >= list.count() && model->canFetchMore(QModelIndex()))
            model->fetchMore(QModelIndex());
        times.fetchMs += bench::MsSince(f0);
        if (next >= list.count())
            break;
        const auto s0 = bench::Clock::now();
        list.setCurrentRow(next);
        times.moveMs += bench::MsSince(s0);
        row = next;
    }
    return row - start;
}

void Scroll1000(benchmark::State& state) {
    if (!practice.ready(state))
        return;
    auto list = makeList();
    showAll(*list);
    list->resize(1000, 700);
    list->show();
    QCoreApplication::processEvents();
    bench::KeysetAlone alone = bench::AloneOf(practice.db(), *list);
    bench::Timing timing(state);
    int moved = 0;
    int read = 0;
    ScrollTimes times;
    for (auto _ : state) {
        list->openList();
        const int before = list->count();
        moved = timing.window([&] { return scrollDown(*list, 1000, times); });
        read = list->count() - before;
        alone.first();
        timing.alone([&] { return alone.further(true, read); });
    }
    list->hide();
    state.counters["fetch_ms"] = bench::PerIteration(state, times.fetchMs);
    state.counters["move_ms"] = bench::PerIteration(state, times.moveMs);
    state.counters["rows_moved"] = moved;
    state.counters["rows_read"] = read;
    timing.report();
}

}  // namespace
}  // namespace karmo

int main(int argc, char** argv) {
    using namespace karmo;
    return bench::RunSteps(argc, argv, "KARMO_INVOICES_BENCH_ITERATIONS", 20,
                           {{"TfPFaktury/FirstScreenYear",
                             [](benchmark::State& s) { bench::FirstScreen(s, practice, makeList); }},
                            {"TfPFaktury/FirstScreenAll", FirstScreenAll},
                            {"TfPFaktury/Scroll1000", Scroll1000}});
}
