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
#include "bench/scripted_session.h"
#include "booking/invitations.h"
#include "core/base/session.h"
#include "core/db/database.h"
#include "testing/fixed_clock.h"

namespace karmo {
namespace {

int visits() {
    return bench::EnvInt("KARMO_INVITATIONS_BENCH_VISITS", 1000000);
}

// A large practice with a vaccination of every animal in each of three years.
bench::BenchPractice practice(QStringLiteral("karmo-invitations-practice-%1").arg(visits()),
                              bench::LargePractice(visits()), [](GeneratedPractice& p, QString* error) {
                                  return GenerateVaccinations(p.db, 2026, 3, error);
                              });

// The invitations are chosen against a fixed today, whatever day the benchmark runs.
testing::FixedClock clock{QDateTime(QDate(2026, 12, 16), QTime(10, 0))};
bench::ScriptedSession session(practice, {}, &clock);

// The invitations of `selection` (the labels too when `labels`), against their statements alone.
void invitations(benchmark::State& state, const InvitationSelection& selection, bool labels) {
    if (!practice.ready(state))
        return;
    Session& s = session.get();
    qsizetype rows = 0;
    bench::TimeAgainstAlone(
        state,
        [&] {
            const auto due = ReadInvitations(s, selection);
            if (!due || (labels && !PrintInvitationLabelRows(s, *due, 1)))
                return bench::Failed(state, "the invitations could not be read or printed");
            rows = due->size();
            return true;
        },
        [&] {
            benchmark::DoNotOptimize(practice.db().select(InvitationStatement(s, selection)));
            if (selection.withLater)
                benchmark::DoNotOptimize(practice.db().select(LaterVaccinationsStatement(s, selection)));
        });
    state.counters["rows"] = double(rows);
}

void dueList(benchmark::State& state) {
    invitations(state,
                {QDate(2026, 5, 1), QDate(2026, 5, 31), InvitationOrder::ByExpiry,
                 LaterVaccinationTest::SameVaccine, true},
                false);
}

void labels(benchmark::State& state) {
    invitations(state,
                {QDate(2027, 1, 1), QDate(2027, 1, 31), InvitationOrder::BySurname,
                 LaterVaccinationTest::AnyVaccine, false},
                true);
}

}  // namespace
}  // namespace karmo

int main(int argc, char** argv) {
    return karmo::bench::RunSteps(
        argc, argv, "KARMO_INVITATIONS_BENCH_ITERATIONS", 5,
        {{"Invitations/DueList", karmo::dueList}, {"Invitations/Labels", karmo::labels}});
}
