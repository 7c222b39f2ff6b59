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
#include <QRandomGenerator>
#include <algorithm>
#include <atomic>
#include <cmath>
#include <cstdio>
#include <future>
#include <thread>

#include "bench/bench_support.h"
#include "core/db/database_setup.h"
#include "core/routines/numbering.h"
#include "core/tests/workstations/worker_group.h"
#include "invoicing/document_posting.h"
#include "invoicing/draft_builders.h"
#include "invoicing/payment_rules.h"
#include "testing/server_database.h"

namespace karmo {
namespace {

using testing::ServerDatabase;
using testing::Workstation;
using workstations::Posting;
using workstations::PostingSummary;
using workstations::WorkerGroup;

// The stock each card starts with. The opening journal row carries the same amount, and the
// expected level after the run is counted from it, so the three uses must stay equal.
constexpr double kInitialLevel = 1e6;
// The sellers' orders further down name the cards 1 to 3 by number; changing this count alone does
// not change what they sell.
constexpr int kCards = 3;  // shared by every workstation; card 1 by the stock movements too

// Zero, a negative number and text that is no number all give the fallback, so a setting for which
// 0 has a meaning cannot be read through here.
int setting(const char* name, int fallback) {
    bool ok = false;
    const int value = qEnvironmentVariableIntValue(name, &ok);
    return ok && value > 0 ? value : fallback;
}

// Nearest rank, with no interpolation: of 150 values the 0.99 percentile has rank ceil(148.5) =
// 149, the value at index 148, and p = 1.0 gives the longest. The vector is taken by value because
// it is sorted here. The early return for an empty one is needed, since the clamp would otherwise
// get an upper bound of 0 below its lower bound of 1.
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

// Prepares a database of its own, lets the worker processes post until their time is up, then
// compares what they reported with what the tables hold. The counters come from both sides, so a
// posting reported but not stored, or stored twice, shows as a difference.
void WorkstationsPosting(benchmark::State& state) {
    const int workstations = setting("KARMO_LOAD_WORKSTATIONS", 20);
    const int seconds = setting("KARMO_LOAD_SECONDS", 60);
    // Read directly and not through setting(), because 0 sellers is a valid choice. The value is
    // held between 0 and the number of workstations: 30 sellers of 20 become 20. By default an odd
    // number leaves the smaller half selling, 2 of 5.
    const int sellers = qEnvironmentVariableIsSet("KARMO_LOAD_SELLERS")
                            ? qBound(0, qEnvironmentVariableIntValue("KARMO_LOAD_SELLERS"), workstations)
                            : workstations / 2;
    for (auto _ : state) {
        ServerDatabase database(QStringLiteral(KARMO_FIREBIRD_SERVER_SCRIPT));
        {
            // Lives only to the end of this block, so the preparing connection is gone before the
            // workers start.
            Workstation setup(database, QStringLiteral("10.0.1.250"));
            bool prepared =
                setup.db().execute(Sql("UPDATE config SET Pohyby = 1, CisProdejek = 0")).has_value();
            // Stops at the first statement that fails, so the message reported below is not
            // followed by those of later cards.
            for (int id = 1; id <= kCards && prepared; ++id) {
                // The card and an opening journal row of the same amount go in together. Without
                // that row the journal sum would start at 0, and each card would show a difference
                // of 1,000,000 before anything was posted.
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
        // Two groups because the two kinds of workstation run different worker programs; their
        // postings are read apart and joined later for the figures over both.
        WorkerGroup group(QStringLiteral(KARMO_WORKSTATION_WORKER));
        // The stations that do not sell are numbered from 1 and the sellers from 101, with 250 and
        // 251 kept for preparing and checking. The numbers stay distinct up to 100 of the former
        // and 149 sellers.
        for (int i = 0; i < workstations - sellers; ++i)
            group.add(
                database.dataFolder(), QStringLiteral("10.0.1.%1").arg(i + 1),
                {QStringLiteral("load"), QString::number(seconds), QStringLiteral("0"), QStringLiteral("1")});
        WorkerGroup counter(QStringLiteral(KARMO_SLIP_WORKER));
        // The same three cards in different orders, so that sellers working at once do not all go
        // through the shared cards in the same sequence.
        const char* orders[] = {"1,2,3", "3,2,1", "2,1,3"};
        // The order repeats after three sellers and the payment after two, so six sellers in a row
        // cover each pairing once: seller 0 has 1,2,3 in cash, seller 3 has 1,2,3 by card.
        for (int i = 0; i < sellers; ++i)
            counter.add(database.dataFolder(), QStringLiteral("10.0.1.%1").arg(101 + i),
                        {QStringLiteral("for"), QString::number(seconds), QString::fromLatin1(orders[i % 3]),
                         i % 2 ? QStringLiteral("card") : QStringLiteral("cash")});
        // The sellers connect first; the others begin a moment after them.
        QString error;
        // A group with no workers is not started: with no sellers the first half is passed over,
        // with sellers only the second.
        if ((sellers > 0 && !counter.start(120000, &error)) ||
            (sellers < workstations && !group.start(120000, &error))) {
            state.SkipWithError(error.toStdString().c_str());
            return;
        }
        QElapsedTimer elapsed;
        elapsed.start();
        // Each group gets five minutes beyond the posting time to finish what it has begun.
        bool finished = group.finish((seconds + 300) * 1000, &error);
        // The call stands before the && so that the sellers are waited for even when the first
        // group did not finish; the other way round it would be skipped.
        finished = counter.finish((seconds + 300) * 1000, &error) && finished;
        const double wall = elapsed.nsecsElapsed() / 1e9;
        state.SetIterationTime(wall);

        QList<Posting> postings = group.postings();
        // Must be taken before the slips are appended to the same list below: its documents,
        // movements and applied change are those of the first group alone.
        const PostingSummary summary = workstations::Summarise(postings);
        const QList<Posting> slipPostings = counter.postings();
        const PostingSummary slips = workstations::Summarise(slipPostings);
        std::vector<double> times;
        std::vector<double> slipTimes;
        // Times are collected whether or not the posting succeeded, so a slow failure raises the
        // percentiles too.
        for (const Posting& p : postings)
            times.push_back(p.milliseconds);
        for (const Posting& p : slipPostings) {
            times.push_back(p.milliseconds);
            slipTimes.push_back(p.milliseconds);
        }
        // The summary over both groups can find a number given once to a document and once to a
        // slip, which neither group's own summary could show.
        postings.append(slipPostings);
        const PostingSummary all = workstations::Summarise(postings);

        Workstation check(database, QStringLiteral("10.0.1.251"));
        // The opening rows pass the filter as well, so they are taken off: 503 rows found make
        // 500, printed beside the number of movements the workers reported.
        const int journalRows =
            value(check.db(), Sql("SELECT COUNT(*) FROM pohyby WHERE sklad = 0 AND pohyb <> 10")).toInt() -
            kCards;
        const int documentRows = value(check.db(), Sql("SELECT COUNT(*) FROM uhrady")).toInt();
        const int distinctRows = value(check.db(), Sql("SELECT COUNT(DISTINCT doklad) FROM uhrady")).toInt();
        // Adds what the workers reported to what the table shows: 1000 rows with 998 distinct
        // numbers add 2. A duplicate seen by both counts twice, so 0 is the value that says
        // neither found one.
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
            // Counted without the journal, so it also catches a change missing from both the level
            // and the journal. With 400 sold and an applied change of -50, card 1 should stand at
            // 1,000,000 - 400 - 50 = 999,550; another card with 400 sold at 999,600, as the
            // movements go to card 1 alone.
            const double expected = kInitialLevel - sold + (id == 1 ? summary.appliedChange : 0);
            // Absolute values, so that a surplus of 2 on one card and a lack of 2 on another add
            // up to 4 and do not cancel out.
            levelMinusJournal += std::abs(level - journal);
            // The comparison is exact while the numbers are printed to three decimals, so a card
            // can read DIFFERENT beside figures that look the same.
            levels << QStringLiteral("card %1 level %2, journal sum %3, expected %4: %5")
                          .arg(id)
                          .arg(level, 0, 'f', 3)
                          .arg(journal, 0, 'f', 3)
                          .arg(expected, 0, 'f', 3)
                          .arg(level == journal && level == expected ? QStringLiteral("equal")
                                                                     : QStringLiteral("DIFFERENT"));
        }

        // A cash document and a stock movement count as one posting each, and so does a slip,
        // however many cards it takes from.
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
        // The counters and lines above are reported even then; this line is what tells that they
        // may cover only part of the run.
        if (!finished)
            std::printf("the run did not end cleanly: %s\n", error.toUtf8().constData());
        std::fflush(stdout);
    }
}
// One iteration, because the length of the run is set in seconds and the library would otherwise
// repeat it as it sees fit. With manual time the result is the wall time handed over above,
// without the making of the database.
BENCHMARK(WorkstationsPosting)->Iterations(1)->UseManualTime()->Unit(benchmark::kSecond);

// ---- Visit documents ------------------------------------------------------------------------------
// The workstations post composed visit documents of ten lines each, in cash (one series), each for
// clients of its own: one document every 5 s per workstation (a busy practice's peak), or flat out.
// Each workstation is a thread with its own connection; composing is not timed, the posting is.

// For each workstation %1 (0 .. %2 - 1) an owner with a patient and a case, and %3 unbilled visits
// with four procedures, three drugs and three materials.
const char* const kVisitsToPost = R"(EXECUTE BLOCK AS
DECLARE w INTEGER = 0;
DECLARE i INTEGER;
DECLARE v INTEGER;
BEGIN
  WHILE (w < %1) DO BEGIN
    INSERT INTO majitel (id, prijmeni, jmeno, kredit) VALUES (:w + 1, 'Klient', 'stanice ' || :w, 0);
    INSERT INTO pacient (id, majitel, druh, jmeno) VALUES (:w + 1, :w + 1, 'pes', 'Rex');
    INSERT INTO pripady (id, pacient, majitel, nazev) VALUES (:w + 1, :w + 1, :w + 1, 'případ');
    i = 0;
    WHILE (i < %2) DO BEGIN
      INSERT INTO navsteva (Majitel, Pacient, pripad, Datum, C_vykony, C_leky, C_PZT, C_celkem, doklad)
        VALUES (:w + 1, :w + 1, :w + 1, CURRENT_TIMESTAMP, 1000, 300, 60, 1360, '') RETURNING id INTO :v;
      INSERT INTO vykony (pripad, navsteva, majitel, pacient, datum, nazev, pocet, cena, celkem, dph, doklad)
        SELECT :w + 1, :v, :w + 1, :w + 1, CURRENT_TIMESTAMP, 'výkon', 1, 250, 250, 21, '' FROM rdb$database
        UNION ALL SELECT :w + 1, :v, :w + 1, :w + 1, CURRENT_TIMESTAMP, 'výkon', 1, 250, 250, 21, '' FROM rdb$database
        UNION ALL SELECT :w + 1, :v, :w + 1, :w + 1, CURRENT_TIMESTAMP, 'výkon', 1, 250, 250, 21, '' FROM rdb$database
        UNION ALL SELECT :w + 1, :v, :w + 1, :w + 1, CURRENT_TIMESTAMP, 'výkon', 1, 250, 250, 21, '' FROM rdb$database;
      INSERT INTO leky (pripad, navsteva, majitel, pacient, datum, nazev, pocet, cena, celkem, dph, recept, doklad)
        SELECT :w + 1, :v, :w + 1, :w + 1, CURRENT_TIMESTAMP, 'lék', 1, 100, 100, 21, 'N', '' FROM rdb$database
        UNION ALL SELECT :w + 1, :v, :w + 1, :w + 1, CURRENT_TIMESTAMP, 'lék', 1, 100, 100, 21, 'N', '' FROM rdb$database
        UNION ALL SELECT :w + 1, :v, :w + 1, :w + 1, CURRENT_TIMESTAMP, 'lék', 1, 100, 100, 21, 'N', '' FROM rdb$database;
      INSERT INTO pzt (pripad, navsteva, majitel, pacient, datum, nazev, pocet, cena, celkem, dph, doklad)
        SELECT :w + 1, :v, :w + 1, :w + 1, CURRENT_TIMESTAMP, 'materiál', 1, 20, 20, 21, '' FROM rdb$database
        UNION ALL SELECT :w + 1, :v, :w + 1, :w + 1, CURRENT_TIMESTAMP, 'materiál', 1, 20, 20, 21, '' FROM rdb$database
        UNION ALL SELECT :w + 1, :v, :w + 1, :w + 1, CURRENT_TIMESTAMP, 'materiál', 1, 20, 20, 21, '' FROM rdb$database;
      i = i + 1;
    END
    w = w + 1;
  END
END)";

// The defaults are those of a failure: a visit whose numbers or items could not be had keeps ok =
// false and a time of 0, and is counted with the failed postings.
struct VisitPosting {
    bool ok = false;
    double milliseconds = 0;
    QString message;
};

// One workstation's postings: its client's visits in order until the time is up; with a pause,
// one posting per pause, starting at a random moment within the first.
QList<VisitPosting> postVisitDocuments(Workstation& w, int client, int seconds, int pauseMs,
                                       const std::shared_future<void>& started) {
    Session& s = w.session();
    s.CurrentUser.UserId = 1;
    s.CurrentUser.Rights = kAllUserRights;
    // Read before the wait for the start, so that finding the visits is no part of a posting's
    // time. If the select fails the list is empty, and the station posts nothing and reports no
    // failure.
    const auto rows =
        s.db.select(Sql("SELECT id FROM navsteva WHERE Majitel = :m ORDER BY id").bind("m", client));
    QList<VisitPosting> out;
    // Holds the station until all of them are connected and released together.
    started.wait();
    QElapsedTimer elapsed;
    elapsed.start();
    // Spreads the stations over the first pause; without it they would all post at the same moment
    // in every round.
    const qint64 offset = pauseMs > 0 ? QRandomGenerator::global()->bounded(pauseMs) : 0;
    int n = 0;
    for (const Row& r : rows.value_or(Rows{})) {
        if (elapsed.elapsed() >= seconds * 1000LL)
            break;
        if (pauseMs > 0) {
            // Due times are counted from the start and not from the last posting: with a pause of
            // 5000 and an offset of 1200 they are 1200, 6200, 11200 ms. A slow posting therefore
            // does not shift the later ones, and a station that is behind posts at once without
            // sleeping.
            const qint64 due = offset + qint64(n) * pauseMs;
            // Checked before the sleep, so that a station does not wait for a posting that would
            // begin after the end.
            if (due >= seconds * 1000LL)
                break;
            if (due > elapsed.elapsed())
                std::this_thread::sleep_for(std::chrono::milliseconds(due - elapsed.elapsed()));
        }
        ++n;
        VisitPosting p;
        // The numbers are loaded anew for each document, as the other stations take from the same
        // series in the meantime. If that or the composing fails, nothing is posted and the visit
        // counts as failed.
        auto d = LoadNextDocumentNumbers(s)
                     ? BuildVisitItems(s, r.value(0).toInt(), 1, VatRegime{true, 12, 21})
                     : std::nullopt;
        if (d) {
            d->header.issued = d->header.taxableSupply = s.clock.today();
            d->header.issuedTime = QTime(10, 0);
            ChoosePaymentForm(s, *d, kCashPayment);
            QElapsedTimer timer;
            timer.start();
            // The header is copied into opened only after the dates and the form of payment are
            // set, so the draft and its opened state agree. The client's number serves as owner
            // and patient alike, because the prepared data gives both the same id.
            p.ok = PostVisitDocument(
                       s, {.draft = *d, .ownerId = client, .patientId = client, .opened = d->header})
                       .posted();
            p.milliseconds = timer.nsecsElapsed() / 1e6;
        }
        if (!p.ok)
            p.message = w.ui().messageTexts().join(QLatin1String(" | "));
        // Cleared after each posting, successful or not, so that a failure's text holds the
        // messages of its own visit only.
        w.ui().messages.clear();
        out.append(p);
    }
    return out;
}

void VisitDocumentsPosting(benchmark::State& state, int pauseMs) {
    const int workstations = setting("KARMO_LOAD_WORKSTATIONS", 20);
    const int seconds = setting("KARMO_LOAD_SECONDS", 60);
    // Enough visits for 20 postings a second on each workstation.
    const int visitsEach = pauseMs > 0 ? seconds * 1000 / pauseMs + 1 : seconds * 20;
    for (auto _ : state) {
        ServerDatabase database(QStringLiteral(KARMO_FIREBIRD_SERVER_SCRIPT));
        {
            Workstation setup(database, QStringLiteral("10.0.3.250"));
            QString error;
            // The first arg() fills in the number of stations, the second the visits of each: 20
            // and 13 make 260 visits.
            if (!setup.db().executeRaw(QString::fromUtf8(kVisitsToPost).arg(workstations).arg(visitsEach),
                                       &error)) {
                state.SkipWithError(("cannot prepare the visits: " + error).toStdString().c_str());
                return;
            }
        }
        std::promise<void> go;
        const std::shared_future<void> started = go.get_future().share();
        std::atomic<int> ready = 0;
        // Sized before the threads start and never resized while they run: each thread writes its
        // own element only, so no lock is needed.
        std::vector<QList<VisitPosting>> results(workstations);
        std::vector<std::thread> threads;
        for (int i = 0; i < workstations; ++i) {
            // The index is captured by copy, because the loop goes on changing it while the thread
            // runs; the rest is captured by reference and outlives the threads, which are joined
            // below.
            threads.emplace_back([&, i] {
                Workstation w(database, QStringLiteral("10.0.3.%1").arg(i + 1));
                // Counted once the station has been constructed, so the time to connect falls
                // before the clock starts.
                ++ready;
                results[i] = postVisitDocuments(w, i + 1, seconds, pauseMs, started);
            });
        }
        while (ready < workstations)
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        QElapsedTimer elapsed;
        elapsed.start();
        go.set_value();
        // The results may be read only after this: until a thread is joined it may still be
        // writing its list.
        for (std::thread& t : threads)
            t.join();
        const double wall = elapsed.nsecsElapsed() / 1e9;
        state.SetIterationTime(wall);

        std::vector<double> times;
        int failures = 0;
        QStringList messages;
        for (const auto& list : results) {
            for (const VisitPosting& p : list) {
                // Only posted documents enter the times, so the rate and the percentiles leave
                // failures out, unlike in the run with worker processes.
                if (p.ok) {
                    times.push_back(p.milliseconds);
                } else {
                    ++failures;
                    // The first five messages are kept as a sample, while the count covers each
                    // failure.
                    if (messages.size() < 5)
                        messages.append(p.message);
                }
            }
        }
        Workstation check(database, QStringLiteral("10.0.3.251"));
        const int documents = value(check.db(), Sql("SELECT COUNT(*) FROM uhrady")).toInt();
        const int distinct = value(check.db(), Sql("SELECT COUNT(DISTINCT doklad) FROM uhrady")).toInt();
        state.counters["workstations"] = workstations;
        state.counters["documents_per_s"] = times.size() / wall;
        state.counters["p50_ms"] = percentile(times, 0.50);
        state.counters["p99_ms"] = percentile(times, 0.99);
        state.counters["failures"] = failures;
        // The text says 5 s for any pause above zero, so a benchmark added with another pause
        // needs it changed.
        std::printf(
            "%d workstations %s, %.1f s: %zu visit documents posted (%.1f/s), %d failed; journal rows %d, "
            "distinct numbers %d\n",
            workstations, pauseMs > 0 ? "one document each every 5 s" : "flat out", wall, times.size(),
            times.size() / wall, failures, documents, distinct);
        std::printf("posting time: median %.1f ms, 99th percentile %.1f ms, longest %.1f ms\n",
                    percentile(times, 0.5), percentile(times, 0.99), percentile(times, 1.0));
        for (const QString& m : messages)
            std::printf("failure: %s\n", m.toUtf8().constData());
        std::fflush(stdout);
    }
}
BENCHMARK_CAPTURE(VisitDocumentsPosting, every_5_s, 5000)
    ->Iterations(1)
    ->UseManualTime()
    ->Unit(benchmark::kSecond);
// A pause of 0 switches off both the random offset and the due times: each station posts its next
// visit as soon as the last is done.
BENCHMARK_CAPTURE(VisitDocumentsPosting, flat_out, 0)
    ->Iterations(1)
    ->UseManualTime()
    ->Unit(benchmark::kSecond);

}  // namespace
}  // namespace karmo

int main(int argc, char** argv) {
    return karmo::bench::RunWithCoreApplication(argc, argv);
}
