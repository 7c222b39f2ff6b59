// Posting a composed ten-line visit document (the number, the journal row, the lines and the visit
// marked, the client's credit) at a practice of 1,000,000 visits with their item lines: the posting
// service against the same statements run alone, embedded and through the local Firebird server.
// Prints the median, the 99th percentile and the ratio of the medians.
//
//   build/bench/karmo_posting_bench     (KARMO_POSTING_VISITS changes the 1,000,000 visits,
//                                        KARMO_POSTING_RUNS the 200 postings of each kind)
//
// The embedded practice is kept between runs in $KARMO_BENCH_CACHE (default: the temporary
// folder's karmo-posting-bench-1); delete the folder to generate it anew. The server practice is
// generated on the server of the environment (scripts/firebird-server run ...), or of a server the
// program starts, at each run.
#include <benchmark/benchmark.h>

#include "bench/bench_support.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <memory>
#include <vector>

#include "bench/practice_generator.h"
#include "core/base/session.h"
#include "core/db/database.h"
#include "core/db/database_setup.h"
#include "core/routines/numbering.h"
#include "invoicing/document_posting.h"
#include "invoicing/draft_builders.h"
#include "invoicing/payment_rules.h"
#include "testing/server_database.h"

namespace karmo {
namespace {

// The same rates, 12 and 21, stand as literals in the INSERT of `postRaw`; change both together,
// or the two kinds of posting no longer write the same document.
const VatRegime kBenchRegime{true, 12, 21};

// Unset, non-numeric, zero and negative values all give the fallback: KARMO_POSTING_RUNS=0 still
// means 200 runs. Callers can therefore rely on a result above zero.
int postingSetting(const char* name, int fallback) {
    bool ok = false;
    const int value = qEnvironmentVariableIntValue(name, &ok);
    return ok && value > 0 ? value : fallback;
}

PracticeSize postingPracticeSize() {
    const int visits = postingSetting("KARMO_POSTING_VISITS", 1000000);
    // The proportions of the card-index benchmark's practice.
    return PracticeSize{visits / 5, visits * 3 / 10, visits * 2 / 5, visits, 0, true};
}

// Nearest-rank percentile: the result is a measured value, with no interpolation. Of 200 values, p
// = 0.5 takes the 100th smallest and p = 0.99 the 198th. The vector is taken by value, so sorting
// leaves the caller's order alone; an empty one gives 0.
double percentileOf(std::vector<double> values, double p) {
    if (values.empty())
        return 0;
    std::sort(values.begin(), values.end());
    const size_t rank = static_cast<size_t>(std::ceil(p * values.size()));
    // The rank counts from 1. The clamp keeps p = 0 from reaching index -1, and it needs the empty
    // check above, because its lower bound must not exceed the size.
    return values[std::clamp<size_t>(rank, 1, values.size()) - 1];
}

// Unbilled visits with ten lines each (four procedures, three drugs, three materials), on owners
// and cases of the generated practice.
std::vector<int> prepareVisits(Database& db, int count) {
    std::vector<int> visits;
    for (int i = 0; i < count; ++i) {
        // The step 7919 shares no factor with 1000, so 1,000 consecutive visits fall on 1,000
        // different cases: ids 1, 920, 839 and so on.
        const auto pripad = db.selectFirst(
            Sql("SELECT id, pacient, majitel FROM pripady WHERE id = :id").bind("id", 1 + (i * 7919) % 1000));
        // The outer test catches a failed query, the inner one a missing case. An empty vector is
        // the sign of failure, which `measure` notices by the size.
        if (!pripad || !*pripad)
            return {};
        const Row& c = **pripad;
        // The totals agree with the lines added below: 4 x 250 = 1000, 3 x 100 = 300 and 3 x 20 =
        // 60, together 1360. The empty `doklad` marks the visit as unbilled, which the updates in
        // `postRaw` filter on.
        const auto visit = db.insertReturningId(
            Sql("INSERT INTO navsteva (Majitel, Pacient, pripad, Datum, C_vykony, C_leky, C_PZT, C_celkem, "
                "doklad) "
                "VALUES (:m, :p, :c, CURRENT_TIMESTAMP, 1000, 300, 60, 1360, '') RETURNING id")
                .bind("m", c.value("majitel"))
                .bind("p", c.value("pacient"))
                .bind("c", c.value("id")));
        if (!visit)
            return {};
        // Table and column names cannot be bound as parameters, so they are put into the text;
        // pass only literals here, with as many `values` as `columns`. The quantity is 1, hence
        // one price serves for both `cena` and `celkem`.
        auto line = [&](const char* table, const char* columns, const char* values, double price) {
            return db
                .execute(Sql(QStringLiteral(
                                 "INSERT INTO %1 (pripad, navsteva, majitel, pacient, datum, pocet, cena, "
                                 "celkem, dph, doklad, userID, %2) VALUES (:c, :v, :m, :p, "
                                 "CURRENT_TIMESTAMP, 1, :cena, :cena, 21, '', 1, %3)")
                                 .arg(QLatin1String(table), QLatin1String(columns), QLatin1String(values)))
                             .bind("c", c.value("id"))
                             .bind("v", *visit)
                             .bind("m", c.value("majitel"))
                             .bind("p", c.value("pacient"))
                             .bind("cena", price))
                .has_value();
        };
        // Once a line fails, the short circuit sends no further ones for this visit.
        bool ok = true;
        for (int k = 0; k < 4; ++k)
            ok = ok && line("vykony", "nazev, kod, kus", "'výkon', '', ''", 250);
        for (int k = 0; k < 3; ++k)
            ok = ok && line("leky", "nazev, recept, kus", "'lék', 'N', ''", 100);
        for (int k = 0; k < 3; ++k)
            ok = ok && line("pzt", "nazev, kus, sklad, idsklad", "'materiál', '', 0, 0", 20);
        if (!ok)
            return {};
        visits.push_back(int(*visit));
    }
    return visits;
}

// The composed document of a visit: paid in cash under the proposed number, 100 from the credit.
std::optional<InvoiceDraft> composedVisit(Session& s, int visitId) {
    // Read anew for each document, since the posting before it has moved the number series.
    if (!LoadNextDocumentNumbers(s))
        return std::nullopt;
    auto d = BuildVisitItems(s, visitId, 1, kBenchRegime);
    if (!d)
        return std::nullopt;
    d->header.issued = d->header.taxableSupply = s.clock.today();
    d->header.issuedTime = QTime(10, 0);
    // The amounts are written after the payment form is chosen, so the values below are the last
    // ones set.
    ChoosePaymentForm(s, *d, kCashPayment);
    // The 100 is repeated in `postRaw`, as `zaloha` and as the amount taken off the owner's
    // credit. With 1,500 to pay, 1,400 is left for cash.
    d->amounts.fromAdvance = 100;
    d->amounts.zaplaceno = d->amounts.toPay - 100;
    return d;
}

// The posting's statements written out by hand, without the service around them.
bool postRaw(Session& s, const InvoiceDraft& d, int ownerId, int patientId) {
    // All the statements share one transaction, and the first that fails ends it with false, which
    // makes `measure` stop the whole run.
    return s.db.transaction([&] {
        // The counter holds the two-digit year followed by six digits. In 2026, 26000041 becomes
        // 26000042, while 25004310 or NULL does not match the year and restarts at 26000001.
        // Raising and reading it in one statement leaves no gap between the two.
        const auto reserved = s.db.executeReturning(
            Sql("UPDATE rady SET posledni = CASE WHEN (COALESCE(posledni, 0) + 1) / 1000000 = "
                ":yy THEN COALESCE(posledni, 0) + 1 ELSE :yy * 1000000 + 1 END WHERE rada = 'CPokl' "
                "RETURNING NEW.posledni")
                .bind("yy", s.clock.today().year() % 100));
        if (!reserved)
            return false;
        // Padding to eight digits keeps the leading zero of a year such as 2007: 7000001 becomes
        // H07000001.
        const QString number =
            QStringLiteral("H%1").arg(reserved->value(0).toLongLong(), 8, 10, QLatin1Char('0'));
        const VatSummary& v = d.summary;
        const auto id = s.db.insertReturningId(
            Sql("INSERT INTO uhrady (doklad, forma, datum1, datum2, datum3, typ, varsymbol, pid, obtiz, "
                "zaloha, "
                "zaklad, cdph, kuhrade, uhrada, halire, majitel, pacient, zaklad0, zaklad5, zaklad22, dan0, "
                "dan5, "
                "dan22, DPHL, DPHH, platistat, userID, uhrazeno, sleva, GE, platce, kurs, cas) VALUES "
                "(:doklad, "
                "'hotově', :d, :d, :d, 'F', '', '', 1, 100, :zaklad, :cdph, :kuhrade, :uhrada, :halire, "
                ":majitel, "
                ":pacient, :z0, :z5, :z22, 0, :d5, :d22, 12, 21, '0', 1, 1, 0, 0, 0, 0, :d) RETURNING id")
                .bind("doklad", number)
                .bind("d", QDateTime(d.header.issued, d.header.issuedTime))
                .bind("zaklad", v.total.base)
                .bind("cdph", v.total.vat)
                .bind("kuhrade", d.amounts.toPay)
                .bind("uhrada", d.amounts.zaplaceno)
                .bind("halire", d.amounts.halire)
                .bind("majitel", ownerId)
                .bind("pacient", patientId)
                .bind("z0", v.zero.base)
                .bind("z5", v.reduced.base)
                .bind("z22", v.standard.base)
                .bind("d5", v.reduced.vat)
                .bind("d22", v.standard.vat));
        if (!id)
            return false;
        // These are the three tables `prepareVisits` fills. The condition on an empty `doklad`
        // leaves lines that already carry a number untouched.
        for (const char* table : {"vykony", "leky", "pzt"}) {
            if (!s.db.execute(Sql(QStringLiteral("UPDATE %1 SET doklad = :n WHERE navsteva = :v AND "
                                                 "COALESCE(doklad, '') = ''")
                                      .arg(QLatin1String(table)))
                                  .bind("n", number)
                                  .bind("v", d.visitId)))
                return false;
        }
        return s.db.execute(Sql("UPDATE navsteva SET doklad = :n WHERE id = :v AND COALESCE(doklad, '') = ''")
                                .bind("n", number)
                                .bind("v", d.visitId)) &&
               s.db.execute(Sql("UPDATE majitel SET kredit = COALESCE(kredit, 0) - 100 WHERE id = :m")
                                .bind("m", ownerId));
    });
}

// Milliseconds, one entry per posting.
struct Timings {
    std::vector<double> service, raw;
};

// Posts `runs` documents through the service and as many raw, alternating, each on a fresh visit;
// only the posting itself is timed.
bool measure(Session& s, int runs, Timings& t, QString* why) {
    // Every posting bills its visit, so none can be used twice: 200 runs of each kind need 400
    // visits.
    const std::vector<int> visits = prepareVisits(s.db, 2 * runs);
    if (visits.size() != size_t(2 * runs)) {
        *why = QStringLiteral("cannot prepare the visits");
        return false;
    }
    for (size_t i = 0; i < visits.size(); ++i) {
        const auto d = composedVisit(s, visits[i]);
        const auto visit = s.db.selectFirst(
            Sql("SELECT Majitel, Pacient FROM navsteva WHERE id = :id").bind("id", visits[i]));
        if (!d || !visit || !*visit) {
            *why = QStringLiteral("cannot compose the document");
            return false;
        }
        const int owner = (*visit)->value(0).toInt();
        const int patient = (*visit)->value(1).toInt();
        // The clock starts only after the document is composed and the owner and patient are read.
        QElapsedTimer timer;
        timer.start();
        bool ok = false;
        // Even visits go through the service and odd ones run raw, so a cache warming up or tables
        // growing during the run affect both kinds alike.
        if (i % 2 == 0) {
            // Building the request, with its copy of the draft, falls inside the measured time of
            // the service.
            DocumentPostingRequest r{
                .draft = *d, .ownerId = owner, .patientId = patient, .opened = d->header};
            ok = PostVisitDocument(s, r).posted();
            t.service.push_back(timer.nsecsElapsed() / 1e6);
        } else {
            ok = postRaw(s, *d, owner, patient);
            t.raw.push_back(timer.nsecsElapsed() / 1e6);
        }
        if (!ok) {
            *why = QStringLiteral("a posting failed");
            return false;
        }
    }
    return true;
}

void report(benchmark::State& state, const char* where, const Timings& t) {
    const double service = percentileOf(t.service, 0.5), raw = percentileOf(t.raw, 0.5);
    state.counters["median_ms"] = service;
    state.counters["p99_ms"] = percentileOf(t.service, 0.99);
    state.counters["raw_median_ms"] = raw;
    state.counters["raw_p99_ms"] = percentileOf(t.raw, 0.99);
    // A service median of 6 ms against a raw one of 4 ms gives 1.5; a raw median of 0 gives 0
    // instead of a division by zero.
    state.counters["ratio"] = raw > 0 ? service / raw : 0;
    std::printf(
        "%s: posting median %.2f ms, p99 %.2f ms; raw statements median %.2f ms, p99 %.2f ms; "
        "ratio of the medians %.2f (%zu postings each)\n",
        where, service, percentileOf(t.service, 0.99), raw, percentileOf(t.raw, 0.99),
        raw > 0 ? service / raw : 0, t.service.size());
    std::fflush(stdout);
}

void PostingEmbedded(benchmark::State& state) {
    // Static, so that the practice is opened or generated once per process even if the library
    // calls this function again.
    static GeneratedPractice practice(GeneratedPractice::cacheFolder(QStringLiteral("karmo-posting-bench-1")),
                                      postingPracticeSize());
    if (!practice.ready) {
        state.SkipWithError("the practice could not be generated");
        return;
    }
    practice.session.CurrentUser.UserId = 1;
    practice.session.CurrentUser.Rights = kAllUserRights;
    for (auto _ : state) {
        Timings t;
        QString why;
        if (!measure(practice.session, postingSetting("KARMO_POSTING_RUNS", 200), t, &why)) {
            // SkipWithError does not leave the loop by itself, hence the return.
            state.SkipWithError(why.toStdString().c_str());
            return;
        }
        // The library expects seconds, while the timings are in milliseconds.
        state.SetIterationTime(percentileOf(t.service, 0.5) / 1000);
        report(state, "embedded", t);
    }
}
// One iteration already makes all the postings, and manual time makes the reported figure the
// service's median, without the preparation of visits.
BENCHMARK(PostingEmbedded)->Iterations(1)->UseManualTime()->Unit(benchmark::kMillisecond);

void PostingThroughTheServer(benchmark::State& state) {
    for (auto _ : state) {
        testing::ServerDatabase database(QStringLiteral(KARMO_FIREBIRD_SERVER_SCRIPT));
        // Declared after `database`, so it is destroyed before it.
        testing::Workstation ws(database, QStringLiteral("10.0.2.1"));
        QString error;
        QElapsedTimer generation;
        generation.start();
        if (!GeneratePracticeRows(ws.db(), postingPracticeSize(), &error)) {
            state.SkipWithError(("cannot generate the practice: " + error).toStdString().c_str());
            return;
        }
        // Progress goes to stderr, which keeps stdout for the results.
        std::fprintf(stderr, "server practice generated in %lld s\n", generation.elapsed() / 1000);
        ws.session().CurrentUser.UserId = 1;
        ws.session().CurrentUser.Rights = kAllUserRights;
        Timings t;
        if (!measure(ws.session(), postingSetting("KARMO_POSTING_RUNS", 200), t, &error)) {
            state.SkipWithError(error.toStdString().c_str());
            return;
        }
        state.SetIterationTime(percentileOf(t.service, 0.5) / 1000);
        report(state, "server", t);
    }
}
BENCHMARK(PostingThroughTheServer)->Iterations(1)->UseManualTime()->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace karmo

int main(int argc, char** argv) {
    return karmo::bench::RunWithCoreApplication(argc, argv);
}
