// The vaccination invitations of a month at the large practice of the accounting reports (1,000,000
// visits, 300,000 animals), with a vaccination of every animal in each of the years 2024 to 2026
// (GenerateVaccinations), against the statements they run, run alone through Database::select:
//
//   DueList  the invitation window's list of May 2026: the invitations not followed by the same
//            vaccine, each with its later vaccinations (every one is followed by another vaccine);
//   Labels   the labels of "Jen bez revakcinací" for January 2027: the invitations followed by no
//            vaccination at all, filled into the shipped label sheet.
//
// The counters `alone_ms` and `ratio` (output / alone) give the time of the statements alone.
//
//   build/bench/karmo_invitations_bench
//
// Each step runs KARMO_INVITATIONS_BENCH_ITERATIONS times (5). KARMO_INVITATIONS_BENCH_VISITS sets
// the number of visits (1,000,000; the other tables in proportion). The practice is generated once
// into $KARMO_BENCH_CACHE (default: the temporary folder's karmo-invitations-practice-<visits>) and
// kept.
#include <benchmark/benchmark.h>

#include <cstdio>

#include "bench/bench_support.h"
#include "bench/practice_generator.h"
#include "booking/invitations.h"
#include "core/base/session.h"
#include "core/db/database.h"
#include "testing/fixed_clock.h"
#include "testing/scripted_interaction.h"

namespace karmo {
namespace {

int visits() {
    return bench::EnvInt("KARMO_INVITATIONS_BENCH_VISITS", 1000000);
}

struct Bench {
    GeneratedPractice practice{
        GeneratedPractice::cacheFolder(QStringLiteral("karmo-invitations-practice-%1").arg(visits())),
        PracticeSize{.owners = visits() / 5,
                     .patients = visits() * 3 / 10,
                     .cases = visits() * 2 / 5,
                     .visits = visits()}};
    testing::ScriptedInteraction ui;
    // The invitations are chosen against a fixed today, whatever day the benchmark runs.
    testing::FixedClock clock{QDateTime(QDate(2026, 12, 16), QTime(10, 0))};
    Session session{practice.db, ui, clock, practice.paths};
    bool vaccinated = false;
};

Bench& generated() {
    static Bench b;
    static const bool prepared = [] {
        bench::PrintSqlFailures(b.practice.db);
        if (b.practice.ready) {
            QString error;
            b.vaccinated = GenerateVaccinations(b.practice.db, 2026, 3, &error);
            if (!b.vaccinated)
                std::fprintf(stderr, "cannot generate the vaccinations: %s\n", qPrintable(error));
        }
        return true;
    }();
    (void)prepared;
    return b;
}

double aloneMs(Bench& b, const InvitationSelection& selection) {
    const auto start = bench::Clock::now();
    benchmark::DoNotOptimize(b.practice.db.select(InvitationStatement(b.session, selection)));
    if (selection.withLater)
        benchmark::DoNotOptimize(b.practice.db.select(LaterVaccinationsStatement(b.session, selection)));
    return bench::MsSince(start);
}

void dueList(benchmark::State& state) {
    Bench& b = generated();
    if (!b.practice.ready || !b.vaccinated) {
        state.SkipWithError("no practice database");
        return;
    }
    const InvitationSelection selection{QDate(2026, 5, 1), QDate(2026, 5, 31), InvitationOrder::ByExpiry,
                                        LaterVaccinationTest::SameVaccine, true};
    double outputMs = 0, statementsMs = 0;
    qsizetype rows = 0;
    for (auto _ : state) {
        const auto start = bench::Clock::now();
        const auto due = ReadInvitations(b.session, selection);
        const double ms = bench::MsSince(start);
        if (!due) {
            state.SkipWithError("the invitations could not be read");
            return;
        }
        rows = due->size();
        state.SetIterationTime(ms / 1000);
        outputMs += ms;
        statementsMs += aloneMs(b, selection);
    }
    state.counters["rows"] = double(rows);
    bench::ReportRatio(state, outputMs, statementsMs);
}

void labels(benchmark::State& state) {
    Bench& b = generated();
    if (!b.practice.ready || !b.vaccinated) {
        state.SkipWithError("no practice database");
        return;
    }
    const InvitationSelection selection{QDate(2027, 1, 1), QDate(2027, 1, 31), InvitationOrder::BySurname,
                                        LaterVaccinationTest::AnyVaccine, false};
    double outputMs = 0, statementsMs = 0;
    qsizetype rows = 0;
    for (auto _ : state) {
        const auto start = bench::Clock::now();
        const auto due = ReadInvitations(b.session, selection);
        if (!due || !PrintInvitationLabelRows(b.session, *due, 1)) {
            state.SkipWithError("the labels could not be made");
            return;
        }
        const double ms = bench::MsSince(start);
        rows = due->size();
        state.SetIterationTime(ms / 1000);
        outputMs += ms;
        statementsMs += aloneMs(b, selection);
    }
    state.counters["rows"] = double(rows);
    bench::ReportRatio(state, outputMs, statementsMs);
}

}  // namespace
}  // namespace karmo

int main(int argc, char** argv) {
    return karmo::bench::RunWithApplication(argc, argv, [] {
        karmo::bench::RegisterSteps("KARMO_INVITATIONS_BENCH_ITERATIONS", 5,
                                    {{"Invitations/DueList", karmo::dueList}, {"Invitations/Labels", karmo::labels}});
    });
}
