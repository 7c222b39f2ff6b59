// The appointment book of the main window on ten years of a large practice's book (500,000 rows in
// `schedule`):
//
//   AppointmentBook/OpenDay  a day shown by the panel ("<" and ">" in turn) until its grid has the
//                            day's rows;
//   AppointmentBook/Refresh  the refresh that reads the shown day again and stands on the selected
//                            row.
//
// Each is timed against the day query run alone through Database::select: the counters `alone_ms`
// and `ratio` (panel / alone).
//
//   build/bench/karmo_appointment_book_bench
//
// Each step runs KARMO_APPOINTMENT_BENCH_ITERATIONS times (50); KARMO_APPOINTMENT_BENCH_ROWS sets the
// size of the book (500,000). The generated book is kept in $KARMO_BENCH_CACHE (default: the
// temporary folder's karmo-appointment-bench); delete it to generate it anew.
#include <benchmark/benchmark.h>

#include <QTableView>
#include <cstdio>

#include "bench/bench_support.h"
#include "bench/practice_generator.h"
#include "booking/appointment_book.h"
#include "booking/appointment_book_panel.h"

namespace karmo {
namespace {

// A day in the middle of the book's ten years.
const QDate kDay(2022, 6, 15);

bench::BenchPractice practice(QStringLiteral("karmo-appointment-bench"), bench::kBarePractice,
                              [](GeneratedPractice& p, QString* error) {
                                  p.session.LoggedIn = true;
                                  return GenerateAppointments(
                                      p.db, bench::EnvInt("KARMO_APPOINTMENT_BENCH_ROWS", 500000), error);
                              });

int dayAlone(const QDate& day) {
    const auto rows = practice.db().select(AppointmentDayQuery(day));
    return rows ? int(rows->size()) : -1;
}

void OpenDay(benchmark::State& state) {
    if (!practice.ready(state))
        return;
    AppointmentBookPanel panel(practice.context(), nullptr);
    panel.showDay(kDay);
    bench::Timing timing(state);
    int n = 0;
    for (auto _ : state) {
        timing.window([&] {
            if (n++ % 2 == 0)
                panel.TomorrowBtnClick();
            else
                panel.YesterdayBtnClick();
        });
        timing.alone([&] { return dayAlone(panel.day()); });
    }
    timing.report();
    state.counters["rows"] = dayAlone(panel.day());
}

void Refresh(benchmark::State& state) {
    if (!practice.ready(state))
        return;
    AppointmentBookPanel panel(practice.context(), nullptr);
    panel.showDay(kDay);
    auto* grid = panel.findChild<QTableView*>(QStringLiteral("OrderGrid"));
    const int last = grid->model()->rowCount() - 1;
    grid->setCurrentIndex(grid->model()->index(last, 2));
    const int selected = panel.selectedId();
    bench::Timing timing(state);
    for (auto _ : state) {
        timing.window([&] { panel.refresh(); });
        if (panel.selectedId() != selected)
            state.SkipWithError("the refresh lost the selected row");
        timing.alone([&] { return dayAlone(kDay); });
    }
    timing.report();
    state.counters["rows"] = last + 1;
}

}  // namespace
}  // namespace karmo

int main(int argc, char** argv) {
    return karmo::bench::RunSteps(
        argc, argv, "KARMO_APPOINTMENT_BENCH_ITERATIONS", 50,
        {{"AppointmentBook/OpenDay", karmo::OpenDay}, {"AppointmentBook/Refresh", karmo::Refresh}});
}
