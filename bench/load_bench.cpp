// Twenty workstations posting on one Firebird server for a minute: each a process of its own that
// posts, in turn, a numbered cash document and a movement on one shared stock card (journalled).
// Reports throughput, the 99th percentile of a posting's time, failures (those for contention
// apart), duplicate numbers, and whether the card's level equals the sum of its journal.
//
//   build/bench/karmo_load_bench         (KARMO_LOAD_WORKSTATIONS and KARMO_LOAD_SECONDS change
//                                         the 20 workstations and 60 seconds)
//
// It uses the server the environment names (scripts/firebird-server run ...), or starts one.
#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QElapsedTimer>
#include <algorithm>
#include <cmath>
#include <cstdio>

#include "core/tests/workstations/worker_group.h"
#include "testing/server_database.h"

namespace karmo {
namespace {

using testing::ServerDatabase;
using testing::Workstation;
using workstations::Posting;
using workstations::PostingSummary;
using workstations::WorkerGroup;

constexpr double kInitialLevel = 1e6;

int setting(const char* name, int fallback) {
    bool ok = false;
    const int value = qEnvironmentVariableIntValue(name, &ok);
    return ok && value > 0 ? value : fallback;
}

double percentile(std::vector<double> values, double p) {
    if (values.empty())
        return 0;
    std::sort(values.begin(), values.end());
    const size_t rank = static_cast<size_t>(std::ceil(p * values.size()));
    return values[std::clamp<size_t>(rank, 1, values.size()) - 1];
}

QVariant value(Database& db, const Sql& sql) {
    const auto row = db.selectFirst(sql);
    return row && *row ? (*row)->value(0) : QVariant();
}

void WorkstationsPosting(benchmark::State& state) {
    const int workstations = setting("KARMO_LOAD_WORKSTATIONS", 20);
    const int seconds = setting("KARMO_LOAD_SECONDS", 60);
    for (auto _ : state) {
        ServerDatabase database(QStringLiteral(KARMO_FIREBIRD_SERVER_SCRIPT));
        {
            Workstation setup(database, QStringLiteral("10.0.1.250"));
            const bool prepared =
                setup.db().execute(Sql("UPDATE config SET Pohyby = 1")) &&
                setup.db().execute(
                    Sql("INSERT INTO sklad (id, nazev, stav, IsStav) VALUES (1, 'karta 1', :stav, 1)")
                        .bind("stav", kInitialLevel)) &&
                setup.db().execute(Sql("INSERT INTO pohyby (sklad, idsklad, oldstav, zmena, pohyb, odpisOK) "
                                       "VALUES (0, 1, 0, :zmena, 0, 1)")
                                       .bind("zmena", kInitialLevel));
            if (!prepared) {
                state.SkipWithError(
                    ("cannot prepare the database: " + setup.ui().lastMessage()).toStdString().c_str());
                return;
            }
        }
        WorkerGroup group(QStringLiteral(KARMO_WORKSTATION_WORKER));
        for (int i = 0; i < workstations; ++i)
            group.add(
                database.dataFolder(), QStringLiteral("10.0.1.%1").arg(i + 1),
                {QStringLiteral("load"), QString::number(seconds), QStringLiteral("0"), QStringLiteral("1")});
        QString error;
        if (!group.start(120000, &error)) {
            state.SkipWithError(error.toStdString().c_str());
            return;
        }
        QElapsedTimer elapsed;
        elapsed.start();
        const bool finished = group.finish((seconds + 300) * 1000, &error);
        const double wall = elapsed.nsecsElapsed() / 1e9;
        state.SetIterationTime(wall);

        const QList<Posting> postings = group.postings();
        const PostingSummary summary = workstations::Summarise(postings);
        std::vector<double> times;
        for (const Posting& p : postings)
            times.push_back(p.milliseconds);

        Workstation check(database, QStringLiteral("10.0.1.251"));
        const double level = value(check.db(), Sql("SELECT stav FROM sklad WHERE id = 1")).toDouble();
        const double journal =
            value(check.db(), Sql("SELECT SUM(zmena) FROM pohyby WHERE sklad = 0 AND idsklad = 1"))
                .toDouble();
        const int journalRows =
            value(check.db(), Sql("SELECT COUNT(*) FROM pohyby WHERE sklad = 0")).toInt() - 1;
        const int documentRows = value(check.db(), Sql("SELECT COUNT(*) FROM uhrady")).toInt();
        const int distinctRows = value(check.db(), Sql("SELECT COUNT(DISTINCT doklad) FROM uhrady")).toInt();

        const int posted = summary.documents + summary.stockMovements;
        state.counters["workstations"] = workstations;
        state.counters["postings_per_s"] = posted / wall;
        state.counters["p50_ms"] = percentile(times, 0.50);
        state.counters["p99_ms"] = percentile(times, 0.99);
        state.counters["documents"] = summary.documents;
        state.counters["stock_movements"] = summary.stockMovements;
        state.counters["failures"] = summary.failures;
        state.counters["contention_failures"] = summary.contentionFailures;
        state.counters["duplicates"] = summary.duplicateNumbers + (documentRows - distinctRows);
        state.counters["level_minus_journal"] = level - journal;

        std::printf("%d workstations, %.1f s: %d documents and %d stock movements posted, %.1f postings/s\n",
                    workstations, wall, summary.documents, summary.stockMovements, posted / wall);
        std::printf("posting time: median %.1f ms, 99th percentile %.1f ms, longest %.1f ms\n",
                    percentile(times, 0.5), percentile(times, 0.99), percentile(times, 1.0));
        std::printf(
            "failures: %d (%d for contention); duplicate numbers: %d; journal rows: %d of %d "
            "movements, documents in the journal: %d of %d\n",
            summary.failures, summary.contentionFailures,
            summary.duplicateNumbers + (documentRows - distinctRows), journalRows, summary.stockMovements,
            documentRows, summary.documents);
        std::printf(
            "card level %.3f, journal sum %.3f, expected %.3f: %s\n", level, journal,
            kInitialLevel + summary.appliedChange,
            level == journal && level == kInitialLevel + summary.appliedChange ? "equal" : "DIFFERENT");
        for (const QString& m : summary.failureMessages)
            std::printf("failure: %s\n", m.toUtf8().constData());
        if (!finished)
            std::printf("the run did not end cleanly: %s\n", error.toUtf8().constData());
        std::fflush(stdout);
    }
}
BENCHMARK(WorkstationsPosting)->Iterations(1)->UseManualTime()->Unit(benchmark::kSecond);

}  // namespace
}  // namespace karmo

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
