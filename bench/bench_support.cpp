#include "bench/bench_support.h"

#include <QApplication>
#include <QKeyEvent>
#include <QWidget>
#include <algorithm>
#include <cstdio>

namespace karmo::bench {

double MsSince(Clock::time_point start) {
    return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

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

void ReportRatio(benchmark::State& state, double windowMs, double aloneMs) {
    const double n = double(std::max<benchmark::IterationCount>(state.iterations(), 1));
    state.counters["window_ms"] = windowMs / n;
    state.counters["alone_ms"] = aloneMs / n;
    state.counters["ratio"] = aloneMs > 0 ? windowMs / aloneMs : 0;
}

void TypeKey(QWidget* widget, QChar letter) {
    QKeyEvent press(QEvent::KeyPress, 0, Qt::NoModifier, QString(letter));
    QCoreApplication::sendEvent(widget, &press);
}

KeysetAlone::KeysetAlone(Database& db, const ListRowsQuery& query)
    : db_(db), keyset_(ListKeysetQuery(query)), window_(std::max(query.paging->window, 1)) {}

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

int KeysetAlone::further(bool forward, int rows) {
    int read = 0;
    while (read < rows && !last_.isEmpty()) {
        const KeysetKey edge = keyset_.keyOf(forward ? last_.last() : last_.first());
        auto got = db_.select(keyset_.range(edge, forward, false, window_));
        if (got && !forward)
            std::reverse(got->begin(), got->end());
        const int n = take(std::move(got));
        read += n;
        if (n < window_)
            break;
    }
    return read;
}

int KeysetAlone::take(std::optional<Rows> rows) {
    last_ = rows.value_or(Rows());
    return int(last_.size());
}

void RegisterSteps(const char* iterationsVariable, int iterations, std::initializer_list<Step> steps) {
    const int count = EnvInt(iterationsVariable, iterations);
    for (const Step& step : steps)
        benchmark::RegisterBenchmark(step.name, step.run)
            ->UseManualTime()
            ->Unit(benchmark::kMillisecond)
            ->Iterations(step.iterations > 0 ? step.iterations : count);
}

int RunWithApplication(int argc, char** argv, const std::function<void()>& registerSteps) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    if (registerSteps)
        registerSteps();
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}

}  // namespace karmo::bench
