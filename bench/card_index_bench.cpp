// The card index at a large practice: 200,000 owners, 300,000 animals, 400,000 cases and
// 1,000,000 visits. Measures the surname prefix search (the owner window from the prefix, then the
// first owner's animals and the first animal's cases, shown in the three grids) and the reload of
// the three grids ("Refresh kartotéky") with an owner in the middle of the list selected, each
// against the same statements run alone through the database.
//
//   build/bench/karmo_card_index_bench
//
// The generated practice is kept between runs in $KARMO_BENCH_CACHE (default: the temporary
// folder's karmo-card-index-bench-1); delete the folder to generate it anew.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <cstdio>
#include <memory>

#include "bench/bench_support.h"
#include "bench/practice_generator.h"
#include "clients/card_index.h"
#include "clients/card_index_panel.h"
#include "core/base/clock.h"
#include "core/base/paths.h"
#include "core/base/qt_interaction.h"
#include "core/base/session.h"
#include "core/db/database.h"
#include "core/plugin/window_host.h"

namespace karmo {
namespace {

constexpr int kOwners = 200000;
constexpr int kPatients = 300000;
constexpr int kCases = 400000;
constexpr int kVisits = 1000000;

GeneratedPractice& practice() {
    static GeneratedPractice p(GeneratedPractice::cacheFolder(QStringLiteral("karmo-card-index-bench-1")),
                               PracticeSize{kOwners, kPatients, kCases, kVisits, 0});
    return p;
}

struct Panel {
    bench::BenchMainWindow services;
    CommandContext context{practice().session, nullptr, services};
    std::unique_ptr<CardIndexPanel> widget = std::make_unique<CardIndexPanel>(context, nullptr);
    Panel() {
        widget->resize(900, 700);
        widget->applyDisplayOptions();
        widget->show();
        widget->open();
    }
};

const char* const kPrefixes[] = {"Nov", "dvoř", "Chalup", "Kř", "Šim", "Zem", "Ur", "Bartošov", "Hol", "Ve"};

// The statements the search runs: the owners from the prefix, the first one's animals, the first
// animal's cases.
void RunSearchStatements(Database& db, const QString& prefix) {
    const auto owners = db.select(OwnerPrefixQuery(prefix, kOwnerPage));
    const int owner = owners && !owners->isEmpty() ? owners->first().value("id").toInt() : 0;
    const auto patients = db.select(PatientListQuery(owner, QStringLiteral("RFID"), false));
    const int patient = patients && !patients->isEmpty() ? patients->first().value("id").toInt() : 0;
    benchmark::DoNotOptimize(db.select(CaseListQuery(patient, CaseOrder::ByKind)));
}

void SurnamePrefixSearch_CardIndex(benchmark::State& state) {
    if (!practice().ready) {
        state.SkipWithError("no practice database");
        return;
    }
    Panel panel;
    size_t i = 0;
    for (auto _ : state) {
        const bool found = panel.widget->cardIndex().locateSurname(QString::fromUtf8(kPrefixes[i++ % 10]));
        benchmark::DoNotOptimize(found);
    }
}
BENCHMARK(SurnamePrefixSearch_CardIndex)->Unit(benchmark::kMillisecond);

void SurnamePrefixSearch_QueryAlone(benchmark::State& state) {
    if (!practice().ready) {
        state.SkipWithError("no practice database");
        return;
    }
    size_t i = 0;
    for (auto _ : state)
        RunSearchStatements(practice().db, QString::fromUtf8(kPrefixes[i++ % 10]));
}
BENCHMARK(SurnamePrefixSearch_QueryAlone)->Unit(benchmark::kMillisecond);

void Reload_CardIndex(benchmark::State& state) {
    if (!practice().ready) {
        state.SkipWithError("no practice database");
        return;
    }
    Panel panel;
    CardIndex& index = panel.widget->cardIndex();
    index.locateSurname(QStringLiteral("Nov"));
    index.moveOwner(20);  // an owner in the middle of the list, away from the window's ends
    for (auto _ : state)
        panel.widget->refresh();
    state.counters["owner"] = practice().session.CurrentOwner.Id;
}
BENCHMARK(Reload_CardIndex)->Unit(benchmark::kMillisecond);

void Reload_QueryAlone(benchmark::State& state) {
    if (!practice().ready) {
        state.SkipWithError("no practice database");
        return;
    }
    Database& db = practice().db;
    // The window's first owner and the selected owner, as the reload above has them.
    const auto window = db.select(OwnerPrefixQuery(QStringLiteral("Nov"), kOwnerPage));
    if (!window || window->size() < 21) {
        state.SkipWithError("too few owners");
        return;
    }
    const Row& first = window->first();
    const int owner = window->at(20).value("id").toInt();
    for (auto _ : state) {
        benchmark::DoNotOptimize(
            db.select(OwnerRangeQuery(first.value("prijmeni"), first.value("jmeno"),
                                      first.value("id").toInt(), true, true, kOwnerPage)));
        const auto patients = db.select(PatientListQuery(owner, QStringLiteral("RFID"), false));
        const int patient = patients && !patients->isEmpty() ? patients->first().value("id").toInt() : 0;
        benchmark::DoNotOptimize(db.select(CaseListQuery(patient, CaseOrder::ByKind)));
    }
}
BENCHMARK(Reload_QueryAlone)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace karmo

int main(int argc, char** argv) {
    return karmo::bench::RunWithApplication(argc, argv);
}
