#pragma once

// What the benchmarks of windows share: the clock, the settings read from the environment, the
// generated practice a program works on with the session and main window its windows need, the
// timing that sets a window's step against the statements it runs alone and reports the ratio and
// the machine's load, a key typed into a grid, the keyset statements of a list run alone, and a
// main that makes the application first (the windows need one) and registers steps timed by hand.
#include <benchmark/benchmark.h>

#include <QAbstractItemModel>
#include <QChar>
#include <QHeaderView>
#include <QString>
#include <QTableView>
#include <QTemporaryDir>
#include <QVariant>
#include <algorithm>
#include <chrono>
#include <functional>
#include <memory>
#include <string>
#include <type_traits>
#include <vector>

#include "bench/practice_generator.h"
#include "core/db/database.h"
#include "core/grid/keyset_reader.h"
#include "core/grid/list_rows.h"
#include "core/plugin/commands.h"
#include "core/plugin/no_main_window.h"
#include "core/plugin/window_host.h"

class QWidget;

namespace karmo::bench {

using Clock = std::chrono::steady_clock;

double MsSince(Clock::time_point start);

// The environment's positive number `name`, else `fallback`.
int EnvInt(const char* name, int fallback);

// No one is there to close a message box: a failed statement is printed with its text.
void PrintSqlFailures(Database& db);

// The counters of a step: its time per iteration, the time of the statements alone per iteration
// and the ratio of the two, and the machine's load average over the last minute. `preparedMs`, when
// measured, is the time of the same statements prepared anew at each run (as every read was before
// the connection kept its statements): `alone_prepared_ms` and `ratio_prepared`.
void ReportRatio(benchmark::State& state, double windowMs, double aloneMs, double preparedMs = 0);

// The machine's load average over the last minute (0 where the system does not tell).
double LoadAverage();

// `totalMs` over the iterations the step ran.
double PerIteration(const benchmark::State& state, double totalMs);

// The time of a step against the statements it runs, run alone. What runs through window() is the
// step's time (each iteration's manual time); what runs through alone() the statements' time;
// report() writes the counters of ReportRatio.
class Timing {
  public:
    explicit Timing(benchmark::State& state) : state_(state) {}

    // Runs a part of the window's step, timed; its result.
    template <class Part>
    auto window(Part&& step) {
        const auto start = Clock::now();
        if constexpr (std::is_void_v<std::invoke_result_t<Part>>) {
            step();
            addWindow(MsSince(start));
        } else {
            auto result = step();
            addWindow(MsSince(start));
            return result;
        }
    }

    // Runs the statements of the step alone, timed.
    template <class Statements>
    void alone(Statements&& statements) {
        const auto start = Clock::now();
        if constexpr (std::is_void_v<std::invoke_result_t<Statements>>) {
            statements();
        } else {
            auto result = statements();
            benchmark::DoNotOptimize(result);
        }
        aloneMs_ += MsSince(start);
    }

    // A part of the window's step timed by the caller.
    void addWindow(double ms);

    double windowMs() const { return windowMs_; }
    double aloneMs() const { return aloneMs_; }

    void report() const { ReportRatio(state_, windowMs_, aloneMs_); }

  private:
    benchmark::State& state_;
    double windowMs_ = 0;
    double aloneMs_ = 0;
};

// The steps of a report or a list run by hand: each iteration `step` timed (false when it failed:
// it skipped the benchmark with its error and the run ends), then `alone`, the statements it runs,
// run alone; the counters of ReportRatio. False when a step failed.
bool TimeAgainstAlone(benchmark::State& state, const std::function<bool()>& step,
                      const std::function<void()>& alone);

// Skips the benchmark with `error`; false, for a step to return.
bool Failed(benchmark::State& state, const char* error);

// The main window as the windows of a benchmark see it: none.
using BenchMainWindow = NoMainWindow;

// The generated practice of a benchmark program, generated into the cache folder `name` (see
// GeneratedPractice::cacheFolder) or opened there the first time a step asks for it, when the
// application is there; `prepare` then adds what the program measures and sets the session up
// (false: its error is printed and the practice is not ready). A failed statement is printed.
class BenchPractice {
  public:
    using Prepare = std::function<bool(GeneratedPractice&, QString* error)>;

    BenchPractice(QString name, const PracticeSize& size, Prepare prepare = {});
    ~BenchPractice();

    GeneratedPractice& get();
    Database& db() { return get().db; }
    Session& session() { return get().session; }
    // The context of a window opened from the menu: the practice's session and a main window of
    // nothing (BenchMainWindow).
    CommandContext& context();

    // Whether the practice is ready; when not, the step is skipped.
    bool ready(benchmark::State& state);

    // Closes the practice: RunWithApplication does so after the steps, while Qt is still there.
    void close();

  private:
    QString name_;
    PracticeSize size_;
    Prepare prepare_;
    std::unique_ptr<GeneratedPractice> practice_;
    std::unique_ptr<BenchMainWindow> mainWindow_;
    std::unique_ptr<CommandContext> context_;
};

// A large practice of `visits` visits with owners, animals and cases in proportion (a fifth, three
// tenths and two fifths of the visits), and the accounting year `accountingYear` (see PracticeSize).
PracticeSize LargePractice(int visits, int accountingYear = 0);

// A practice of no owners, animals, cases or visits to speak of, for the benchmarks of other rows.
inline constexpr PracticeSize kBarePractice{.owners = 1, .patients = 1, .cases = 1, .visits = 1};

// One key press with the letter, as a user types into a grid's search.
void TypeKey(QWidget* widget, QChar letter);

// The rows of a list window's grid that one page shows.
template <class Window>
int PageOf(Window& list) {
    QTableView* grid = list.grid();
    return std::max(1,
                    grid->viewport()->height() / std::max(1, grid->verticalHeader()->defaultSectionSize()));
}

// Moves the current row of a list window down by `rows`, a page of the grid at a time, fetching
// more rows whenever the next page lies beyond those read, as the view does when its scroll bar
// reaches the end. The rows moved.
template <class Window>
int ScrollDown(Window& list, int rows) {
    QAbstractItemModel* model = list.grid()->model();
    const int page = PageOf(list);
    const int start = std::max(0, list.currentRow());
    int row = start;
    while (row < start + rows) {
        const int next = std::min(row + page, start + rows);
        while (next >= list.count() && model->canFetchMore(QModelIndex()))
            model->fetchMore(QModelIndex());
        if (next >= list.count())
            break;
        list.setCurrentRow(next);
        row = next;
    }
    return row - start;
}

// The keyset statements a list window runs for its screens, run alone through Database::select.
class KeysetAlone {
  public:
    KeysetAlone(Database& db, const ListRowsQuery& query);

    // The first window of rows; the rows read.
    int first();
    // The window at the first row whose front column starts with the letters.
    int prefix(const QString& letters);
    // The window at the row with this id: its key, then the rows from it.
    int atId(const QVariant& id);
    // Windows beyond the last one read, forward or back, until `rows` rows are read.
    int further(bool forward, int rows);

  private:
    int take(std::optional<Rows> rows);

    Database& db_;
    KeysetQuery keyset_;
    int window_;
    Rows last_;
};

// A step of a benchmark program, timed by hand in milliseconds; `iterations` 0 takes the
// program's number.
struct Step {
    std::string name;
    std::function<void(benchmark::State&)> run;
    int iterations = 0;
};

// Runs `close` when the benchmarks have run, before the application ends (the last registered
// first): for what a program keeps in a static that Qt must see go while it is still there.
void AtClose(std::function<void()> close);

// Registers the steps with the number of iterations from the environment's `iterationsVariable`
// (else `iterations`).
void RegisterSteps(const char* iterationsVariable, int iterations, const std::vector<Step>& steps);

// The main of a benchmark program of windows: the offscreen platform unless one is named, the
// application, then `registerSteps` and the benchmarks the command line selects.
int RunWithApplication(int argc, char** argv, const std::function<void()>& registerSteps = {});

// For the benchmarks of windows run by Google Benchmark's own main: the application the widgets
// need, made unless one is there already (another benchmark of the program may have made it), and
// left to the end of the process: a static one would go while the windows of the practices still
// live, and after the database driver's own statics.
void EnsureApplication();

// A new practice database in a temporary folder with a session on it, for the benchmarks run by
// Google Benchmark's own main; the application is made first. Keep it to the end of the process
// (see EnsureApplication): its folder goes when the process ends.
struct TemporaryPractice {
    TemporaryPractice();

    QTemporaryDir home;
    Paths paths{home.path()};
    Database db;
    QtInteraction ui;
    SystemClock clock;
    std::unique_ptr<Session> session;
};

// The main of a benchmark program without windows: a core application, then the benchmarks the
// command line selects.
int RunWithCoreApplication(int argc, char** argv);

// The main of a benchmark program of windows that runs `steps` (see RegisterSteps).
int RunSteps(int argc, char** argv, const char* iterationsVariable, int iterations,
             const std::vector<Step>& steps);

}  // namespace karmo::bench
