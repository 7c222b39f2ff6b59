/*
 * Runs benchmark programs around a Qt application and supplies what their steps share: a generated
 * practice, timing of a window's step against its bare statements, and paged reads without a
 * window. A program enters through one of the Run functions, which makes the application,
 * registers steps, runs the selected ones and then calls the functions collected by AtClose. The
 * practice is built when a step first asks for it, and closed while the application still exists.
 * Times pass from Timing through ReportRatio into the counters of the benchmark state.
 */
#include "bench/bench_support.h"

#include "bench/list_window_steps.h"
#include "core/db/database_setup.h"
#include "core/db/firebird_values.h"

#include <QApplication>
#include <QDir>
#include <QKeyEvent>
#include <QWidget>
#include <algorithm>
#include <cstdio>
#include <cstdlib>

namespace karmo::bench {

double MsSince(Clock::time_point start) {
    return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

// Unset, unparsable, zero and negative values all give the fallback, so a caller with a positive
// fallback may divide by the result.
int EnvInt(const char* name, int fallback) {
    bool ok = false;
    const int value = qEnvironmentVariableIntValue(name, &ok);
    return ok && value > 0 ? value : fallback;
}

void PrintSqlFailures(Database& db) {
    db.setErrorReporter([](const QString& sql, const QString& message) {
        std::fprintf(stderr, "SQL failed: %s\n  %s\n", qPrintable(message), qPrintable(sql));
    });
}

// Takes totals over the whole run, not times per iteration. With 20 iterations, 300 ms in the
// window and 200 ms alone give 15, 10 and a ratio of 1.5. A ratio of 0 means that nothing was
// timed alone.
void ReportRatio(benchmark::State& state, double windowMs, double aloneMs, double preparedMs) {
    state.counters["window_ms"] = PerIteration(state, windowMs);
    state.counters["alone_ms"] = PerIteration(state, aloneMs);
    state.counters["ratio"] = aloneMs > 0 ? windowMs / aloneMs : 0;
    if (preparedMs > 0) {
        state.counters["alone_prepared_ms"] = PerIteration(state, preparedMs);
        state.counters["ratio_prepared"] = windowMs / preparedMs;
    }
    state.counters["load"] = LoadAverage();
}

double LoadAverage() {
    double load[1] = {0};
    // getloadavg returns the number of samples it filled in, or -1 on failure, so anything but 1
    // counts as unknown.
    return getloadavg(load, 1) == 1 ? load[0] : 0;
}

double PerIteration(const benchmark::State& state, double totalMs) {
    // The lower bound of 1 avoids a division by zero when no iteration has been run.
    return totalMs / double(std::max<benchmark::IterationCount>(state.iterations(), 1));
}

void Timing::addWindow(double ms) {
    // Google Benchmark adds the manual times set within an iteration.
    state_.SetIterationTime(ms / 1000);
    windowMs_ += ms;
}

PracticeSize LargePractice(int visits, int accountingYear) {
    // Multiplies before dividing, so the integer shares lose only their final fraction: 100,000
    // visits give 20,000 owners, 30,000 patients and 40,000 cases. Fewer than five visits give no
    // owner.
    return PracticeSize{.owners = visits / 5,
                        .patients = visits * 3 / 10,
                        .cases = visits * 2 / 5,
                        .visits = visits,
                        .accountingYear = accountingYear};
}

bool TimeAgainstAlone(benchmark::State& state, const std::function<bool()>& step,
                      const std::function<void()>& alone) {
    Timing timing(state);
    for (auto _ : state) {
        // A failed step leaves before its statements run alone and before the report, so counters
        // are written only from complete pairs of both times.
        if (!timing.window(step))
            return false;
        timing.alone(alone);
    }
    timing.report();
    return true;
}

bool Failed(benchmark::State& state, const char* error) {
    state.SkipWithError(error);
    return false;
}

namespace {

std::vector<std::function<void()>>& closers() {
    // A function-local static is constructed on first use, so a BenchPractice at namespace scope
    // in another source file can register itself before main starts, whatever the order of static
    // initialization.
    static std::vector<std::function<void()>> all;
    return all;
}

}  // namespace

void AtClose(std::function<void()> close) {
    closers().push_back(std::move(close));
}

BenchPractice::BenchPractice(QString name, const PracticeSize& size, Prepare prepare)
    : name_(std::move(name)), size_(size), prepare_(std::move(prepare)) {
    // The registered function keeps a plain pointer to this object and is not withdrawn by the
    // destructor, so the object must live until the closing functions have run.
    AtClose([this] { close(); });
}

// The context was given references to the session and the main window, so it goes first and the
// practice that owns the session last. Calling this with nothing opened is harmless.
void BenchPractice::close() {
    context_.reset();
    mainWindow_.reset();
    practice_.reset();
}

BenchPractice::~BenchPractice() = default;

GeneratedPractice& BenchPractice::get() {
    if (!practice_) {
        practice_ = std::make_unique<GeneratedPractice>(GeneratedPractice::cacheFolder(name_), size_);
        PrintSqlFailures(practice_->db);
        QString error;
        // A failed preparation only clears the ready flag. The practice stays in place, so
        // preparation isn't tried again and later steps are skipped through ready().
        if (practice_->ready && prepare_ && !prepare_(*practice_, &error)) {
            std::fprintf(stderr, "cannot prepare the practice: %s\n", qPrintable(error));
            practice_->ready = false;
        }
    }
    return *practice_;
}

CommandContext& BenchPractice::context() {
    if (!context_) {
        mainWindow_ = std::make_unique<BenchMainWindow>();
        context_ = std::make_unique<CommandContext>(session(), nullptr, *mainWindow_);
    }
    return *context_;
}

bool BenchPractice::ready(benchmark::State& state) {
    if (get().ready)
        return true;
    state.SkipWithError("no practice database");
    return false;
}

void TypeKey(QWidget* widget, QChar letter) {
    QKeyEvent press(QEvent::KeyPress, 0, Qt::NoModifier, QString(letter));
    QCoreApplication::sendEvent(widget, &press);
}

// The query must have its paging set, as it is dereferenced here. The window is at least one row,
// because further() takes a read shorter than the window as the end of the list.
KeysetAlone::KeysetAlone(Database& db, const ListRowsQuery& query)
    : db_(db),
      keyset_(KeysetComparisons(db, ListKeysetQuery(query))),
      window_(std::max(query.paging->window, 1)) {}

int KeysetAlone::first() {
    return take(db_.select(keyset_.first(window_)));
}

int KeysetAlone::prefix(const QString& letters) {
    return take(db_.select(keyset_.fromPrefix(letters, window_)));
}

int KeysetAlone::atId(const QVariant& id) {
    if (!id.isValid())
        return take(std::nullopt);
    const auto key = db_.selectFirst(keyset_.keyOfId(id));
    if (!key || !*key)
        return 0;
    return take(db_.select(keyset_.range(keyset_.keyOf(**key), true, true, window_)));
}

// Reads whole windows, so it can pass the number asked for: with a window of 50, asking for 120
// rows reads 150. It stops early on a short, empty or failed read, and does nothing if the last
// read left no rows.
int KeysetAlone::further(bool forward, int rows) {
    int read = 0;
    while (read < rows && !last_.isEmpty()) {
        const KeysetKey edge = keyset_.keyOf(forward ? last_.last() : last_.first());
        auto got = db_.select(keyset_.range(edge, forward, false, window_));
        // Going back, rows arrive nearest the edge first. Reversing them restores list order, so
        // that first() is again the farthest row and the next edge lies beyond it.
        if (got && !forward)
            std::reverse(got->begin(), got->end());
        const int n = take(std::move(got));
        read += n;
        if (n < window_)
            break;
    }
    return read;
}

// Every window read passes through here, because last_ supplies the edge from which further()
// continues. A failed read counts as an empty window.
int KeysetAlone::take(std::optional<Rows> rows) {
    last_ = rows.value_or(Rows());
    return int(last_.size());
}

int FirstWindowAlone(Database& db, const ListRowsQuery& query, const QString& prefix) {
    if (!ListPagesOnParent(query)) {
        KeysetAlone alone(db, query);
        return prefix.isEmpty() ? alone.first() : alone.prefix(prefix);
    }
    const Sql parents = ListParentKeysetQuery(query).first(std::max(query.paging->window, 1));
    // The parents are read once for their own cost; the children's query is then built from the
    // same statement, not from the rows read. The result counts child rows.
    if (!db.select(parents))
        return 0;
    return int(db.select(ListChildrenQuery(query, parents)).value_or(Rows()).size());
}

void RegisterSteps(const char* iterationsVariable, int iterations, const std::vector<Step>& steps) {
    const int count = EnvInt(iterationsVariable, iterations);
    for (const Step& step : steps)
        benchmark::RegisterBenchmark(step.name.c_str(), step.run)
            ->UseManualTime()
            ->Unit(benchmark::kMillisecond)
            ->Iterations(step.iterations > 0 ? step.iterations : count);
}

void EnsureApplication() {
    if (QCoreApplication::instance())
        return;
    // QApplication keeps references to argc and argv for its whole life, so they must outlive this
    // call.
    static int argc = 1;
    static char name[] = "karmo_bench";
    static char* argv[] = {name, nullptr};
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    new QApplication(argc, argv);
}

TemporaryPractice::TemporaryPractice() {
    EnsureApplication();
    static QStringList folders;
    // Registered once, with the first practice. The list is constructed before the handler is
    // registered, so at exit the handler runs before the list is destroyed.
    if (folders.isEmpty())
        std::atexit([] {
            for (const QString& folder : folders)
                QDir(folder).removeRecursively();
        });
    folders << home.path();
    QDir().mkpath(paths.dataFolder());
    QString error;
    if (!CreatePracticeDatabase(db, paths.dataFolder(), DatabaseLogin{}, QStringLiteral("bench"), &error))
        qFatal("%s", qPrintable(error));
    session = std::make_unique<Session>(db, ui, clock, paths);
}

namespace {

// The benchmarks the command line selects, once the application is there.
int RunBenchmarks(int argc, char** argv, const std::function<void()>& registerSteps) {
    ReadLocalTimeZoneOnce();
    benchmark::Initialize(&argc, argv);
    // Initialize removes the flags it knows from argv; whatever remains is an error and ends the
    // run before any step is registered or closing function called.
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    if (registerSteps)
        registerSteps();
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    // A closing function must not call AtClose: growing the vector would invalidate the iterators
    // of this loop.
    for (auto close = closers().rbegin(); close != closers().rend(); ++close)
        (*close)();
    return 0;
}

}  // namespace

int RunWithApplication(int argc, char** argv, const std::function<void()>& registerSteps) {
    ReadLocalTimeZoneOnce();
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    // The application lives in this frame, so it is destroyed only after RunBenchmarks has called
    // the closing functions. The platform must be set before it is constructed.
    QApplication app(argc, argv);
    return RunBenchmarks(argc, argv, registerSteps);
}

int RunWithCoreApplication(int argc, char** argv) {
    ReadLocalTimeZoneOnce();
    QCoreApplication app(argc, argv);
    return RunBenchmarks(argc, argv, {});
}

int RunSteps(int argc, char** argv, const char* iterationsVariable, int iterations,
             const std::vector<Step>& steps) {
    return RunWithApplication(argc, argv, [&] { RegisterSteps(iterationsVariable, iterations, steps); });
}

}  // namespace karmo::bench
