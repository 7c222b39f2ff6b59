// Twenty workstations posting on one Firebird server for a minute, each a process of its own. Half
// of them post, in turn, a numbered cash document and a movement on one shared stock card
// (journalled); the other half sell at the counter: sales slips of one unit from each of three
// shared cards (the first the same card) and a line of no card, in cash (the cash series the
// documents take too) and by card in turn. Reports throughput, the 99th percentile of a posting's
// time, failures (those for contention apart), duplicate numbers, and whether each card's level
// equals the sum of its journal.
//
//   build/bench/karmo_load_bench         (KARMO_LOAD_WORKSTATIONS and KARMO_LOAD_SECONDS change
//                                         the 20 workstations and 60 seconds, KARMO_LOAD_SELLERS
//                                         how many of them sell: half, 0 for none)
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
constexpr int kCards = 3;  // shared by every workstation; card 1 by the stock movements too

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
    const int sellers = qEnvironmentVariableIsSet("KARMO_LOAD_SELLERS")
                            ? qBound(0, qEnvironmentVariableIntValue("KARMO_LOAD_SELLERS"), workstations)
                            : workstations / 2;
    for (auto _ : state) {
        ServerDatabase database(QStringLiteral(KARMO_FIREBIRD_SERVER_SCRIPT));
        {
            Workstation setup(database, QStringLiteral("10.0.1.250"));
            bool prepared =
                setup.db().execute(Sql("UPDATE config SET Pohyby = 1, CisProdejek = 0")).has_value();
            for (int id = 1; id <= kCards && prepared; ++id) {
                prepared =
                    setup.db().execute(
                        Sql("INSERT INTO sklad (id, nazev, stav, IsStav) VALUES (:id, :nazev, :stav, 1)")
                            .bind("id", id)
                            .bind("nazev", QStringLiteral("karta %1").arg(id))
                            .bind("stav", kInitialLevel)) &&
                    setup.db().execute(
                        Sql("INSERT INTO pohyby (sklad, idsklad, oldstav, zmena, pohyb, odpisOK) "
                            "VALUES (0, :id, 0, :zmena, 0, 1)")
                            .bind("id", id)
                            .bind("zmena", kInitialLevel));
            }
            if (!prepared) {
                state.SkipWithError(
                    ("cannot prepare the database: " + setup.ui().lastMessage()).toStdString().c_str());
                return;
            }
        }
        WorkerGroup group(QStringLiteral(KARMO_WORKSTATION_WORKER));
        for (int i = 0; i < workstations - sellers; ++i)
            group.add(
                database.dataFolder(), QStringLiteral("10.0.1.%1").arg(i + 1),
                {QStringLiteral("load"), QString::number(seconds), QStringLiteral("0"), QStringLiteral("1")});
        WorkerGroup counter(QStringLiteral(KARMO_SLIP_WORKER));
        const char* orders[] = {"1,2,3", "3,2,1", "2,1,3"};
        for (int i = 0; i < sellers; ++i)
            counter.add(database.dataFolder(), QStringLiteral("10.0.1.%1").arg(101 + i),
                        {QStringLiteral("for"), QString::number(seconds), QString::fromLatin1(orders[i % 3]),
                         i % 2 ? QStringLiteral("card") : QStringLiteral("cash")});
        // The sellers connect first; the others begin a moment after them.
        QString error;
        if ((sellers > 0 && !counter.start(120000, &error)) ||
            (sellers < workstations && !group.start(120000, &error))) {
            state.SkipWithError(error.toStdString().c_str());
            return;
        }
        QElapsedTimer elapsed;
        elapsed.start();
        bool finished = group.finish((seconds + 300) * 1000, &error);
        finished = counter.finish((seconds + 300) * 1000, &error) && finished;
        const double wall = elapsed.nsecsElapsed() / 1e9;
        state.SetIterationTime(wall);

        QList<Posting> postings = group.postings();
        const PostingSummary summary = workstations::Summarise(postings);
        const QList<Posting> slipPostings = counter.postings();
        const PostingSummary slips = workstations::Summarise(slipPostings);
        std::vector<double> times;
        std::vector<double> slipTimes;
        for (const Posting& p : postings)
            times.push_back(p.milliseconds);
        for (const Posting& p : slipPostings) {
            times.push_back(p.milliseconds);
            slipTimes.push_back(p.milliseconds);
        }
        postings.append(slipPostings);
        const PostingSummary all = workstations::Summarise(postings);

        Workstation check(database, QStringLiteral("10.0.1.251"));
        const int journalRows =
            value(check.db(), Sql("SELECT COUNT(*) FROM pohyby WHERE sklad = 0 AND pohyb <> 10")).toInt() -
            kCards;
        const int documentRows = value(check.db(), Sql("SELECT COUNT(*) FROM uhrady")).toInt();
        const int distinctRows = value(check.db(), Sql("SELECT COUNT(DISTINCT doklad) FROM uhrady")).toInt();
        const int duplicates = all.duplicateNumbers + (documentRows - distinctRows);
        // Each card's level against its journal; the shared card also against what was posted to it:
        // the stock movements applied and what the slips' lines kept as taken off it.
        double levelMinusJournal = 0;
        QStringList levels;
        for (int id = 1; id <= kCards; ++id) {
            const double level =
                value(check.db(), Sql("SELECT stav FROM sklad WHERE id = :id").bind("id", id)).toDouble();
            const double journal =
                value(check.db(),
                      Sql("SELECT SUM(zmena) FROM pohyby WHERE sklad = 0 AND idsklad = :id").bind("id", id))
                    .toDouble();
            const double sold =
                value(check.db(),
                      Sql("SELECT SUM(odepsano) FROM prodejky WHERE idsklad = :id").bind("id", id))
                    .toDouble();
            const double expected = kInitialLevel - sold + (id == 1 ? summary.appliedChange : 0);
            levelMinusJournal += std::abs(level - journal);
            levels << QStringLiteral("card %1 level %2, journal sum %3, expected %4: %5")
                          .arg(id)
                          .arg(level, 0, 'f', 3)
                          .arg(journal, 0, 'f', 3)
                          .arg(expected, 0, 'f', 3)
                          .arg(level == journal && level == expected ? QStringLiteral("equal")
                                                                     : QStringLiteral("DIFFERENT"));
        }

        const int posted = summary.documents + summary.stockMovements + slips.documents;
        state.counters["workstations"] = workstations;
        state.counters["postings_per_s"] = posted / wall;
        state.counters["slips_per_s"] = slips.documents / wall;
        state.counters["p50_ms"] = percentile(times, 0.50);
        state.counters["p99_ms"] = percentile(times, 0.99);
        state.counters["slip_p99_ms"] = percentile(slipTimes, 0.99);
        state.counters["documents"] = summary.documents;
        state.counters["stock_movements"] = summary.stockMovements;
        state.counters["slips"] = slips.documents;
        state.counters["failures"] = all.failures;
        state.counters["contention_failures"] = all.contentionFailures;
        state.counters["duplicates"] = duplicates;
        state.counters["level_minus_journal"] = levelMinusJournal;

        std::printf(
            "%d workstations (%d selling), %.1f s: %d documents, %d stock movements and %d sales slips "
            "posted, "
            "%.1f postings/s\n",
            workstations, sellers, wall, summary.documents, summary.stockMovements, slips.documents,
            posted / wall);
        std::printf("posting time: median %.1f ms, 99th percentile %.1f ms, longest %.1f ms\n",
                    percentile(times, 0.5), percentile(times, 0.99), percentile(times, 1.0));
        std::printf("sales slip: median %.1f ms, 99th percentile %.1f ms, longest %.1f ms\n",
                    percentile(slipTimes, 0.5), percentile(slipTimes, 0.99), percentile(slipTimes, 1.0));
        std::printf(
            "failures: %d (%d for contention; %d of them sales slips); duplicate numbers: %d; journal rows: "
            "%d "
            "of %d movements, documents in the journal: %d of %d\n",
            all.failures, all.contentionFailures, slips.failures, duplicates, journalRows,
            summary.stockMovements, documentRows, summary.documents + slips.documents);
        for (const QString& line : levels)
            std::printf("%s\n", line.toUtf8().constData());
        for (const QString& m : all.failureMessages)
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
