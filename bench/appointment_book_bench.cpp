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
#include "core/plugin/commands.h"
#include "core/plugin/window_host.h"

namespace karmo {
namespace {

// The main window as the panel sees it here: nothing but the windows (none) and a host.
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

// A day in the middle of the book's ten years.
const QDate kDay(2022, 6, 15);

GeneratedPractice& practice() {
    static GeneratedPractice p(GeneratedPractice::cacheFolder(QStringLiteral("karmo-appointment-bench")),
                               PracticeSize{.owners = 1, .patients = 1, .cases = 1, .visits = 1});
    static const bool prepared = [] {
        if (!p.ready)
            return false;
        bench::PrintSqlFailures(p.db);
        QString error;
        const int rows = bench::EnvInt("KARMO_APPOINTMENT_BENCH_ROWS", 500000);
        if (!GenerateAppointments(p.db, rows, &error)) {
            std::fprintf(stderr, "cannot add the appointments: %s\n", qPrintable(error));
            return false;
        }
        p.session.LoggedIn = true;
        return true;
    }();
    p.ready = p.ready && prepared;
    return p;
}

BenchMain& services() {
    static BenchMain main;
    return main;
}

CommandContext& context() {
    static CommandContext c(practice().session, nullptr, services());
    return c;
}

int dayAlone(const QDate& day) {
    const auto rows = practice().db.select(AppointmentDayQuery(day));
    return rows ? int(rows->size()) : -1;
}

void OpenDay(benchmark::State& state) {
    if (!practice().ready) {
        state.SkipWithError("no practice database");
        return;
    }
    AppointmentBookPanel panel(context(), nullptr);
    panel.showDay(kDay);
    double panelMs = 0, aloneMs = 0;
    int n = 0;
    for (auto _ : state) {
        const auto start = bench::Clock::now();
        if (n++ % 2 == 0)
            panel.TomorrowBtnClick();
        else
            panel.YesterdayBtnClick();
        const double ms = bench::MsSince(start);
        state.SetIterationTime(ms / 1000);
        panelMs += ms;
        const auto aloneStart = bench::Clock::now();
        benchmark::DoNotOptimize(dayAlone(panel.day()));
        aloneMs += bench::MsSince(aloneStart);
    }
    bench::ReportRatio(state, panelMs, aloneMs);
    state.counters["rows"] = dayAlone(panel.day());
}

void Refresh(benchmark::State& state) {
    if (!practice().ready) {
        state.SkipWithError("no practice database");
        return;
    }
    AppointmentBookPanel panel(context(), nullptr);
    panel.showDay(kDay);
    auto* grid = panel.findChild<QTableView*>(QStringLiteral("OrderGrid"));
    const int last = grid->model()->rowCount() - 1;
    grid->setCurrentIndex(grid->model()->index(last, 2));
    const int selected = panel.selectedId();
    double panelMs = 0, aloneMs = 0;
    for (auto _ : state) {
        const auto start = bench::Clock::now();
        panel.refresh();
        const double ms = bench::MsSince(start);
        state.SetIterationTime(ms / 1000);
        panelMs += ms;
        if (panel.selectedId() != selected)
            state.SkipWithError("the refresh lost the selected row");
        const auto aloneStart = bench::Clock::now();
        benchmark::DoNotOptimize(dayAlone(kDay));
        aloneMs += bench::MsSince(aloneStart);
    }
    bench::ReportRatio(state, panelMs, aloneMs);
    state.counters["rows"] = last + 1;
}

}  // namespace
}  // namespace karmo

int main(int argc, char** argv) {
    return karmo::bench::RunWithApplication(argc, argv, [] {
        karmo::bench::RegisterSteps(
            "KARMO_APPOINTMENT_BENCH_ITERATIONS", 50,
            {{"AppointmentBook/OpenDay", karmo::OpenDay}, {"AppointmentBook/Refresh", karmo::Refresh}});
    });
}
