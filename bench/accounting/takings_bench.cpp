// The takings of a year ("Tržba za období", TfrepTrzbaDPH) at a large practice: 1,000,000 visits
// with 3,000,000 item lines and the year 2023 billed in the journal (about 120,000 documents, see
// GenerateAccountingYear), against the statements the report runs, run alone through
// Database::select:
//
//   Year           all series of the year;
//   YearWorkplace  the documents of the user's workplace (separate workplaces);
//   YearPrefix     the card series "K" of the year.
//
//   TfrepDluhy/Debtors        the debtors' report (owners in debt, see GenerateDebtors);
//   KontrolaDluhu/AllOwners   the debt check of every owner, written to its file;
//   KalkulaceDPH/Year         the VAT calculation per user of the year;
//   HodnoceniKlientu/Year     the client ranking of the year.
//
// Each reads the takings and lays the report out; the counters `alone_ms` and `ratio` (report /
// alone) give the time of the statements alone.
//
//   build/bench/karmo_takings_bench
//
// Each step runs KARMO_TAKINGS_BENCH_ITERATIONS times (5). KARMO_TAKINGS_BENCH_VISITS sets the
// number of visits (1,000,000; the other tables in proportion). The practice is generated once
// into $KARMO_BENCH_CACHE (default: the temporary folder's karmo-accounting-practice-<visits>) and
// kept; the later accounting reports' benchmarks use the same practice.
#include <benchmark/benchmark.h>

#include <cstdio>

#include "bench/bench_support.h"
#include "bench/practice_generator.h"
#include "core/base/session.h"
#include "core/routines/accounting_filters.h"
#include "takings/period_takings.h"
#include "takings/period_takings_report.h"
#include "takings/client_ranking.h"
#include "takings/debts.h"
#include "takings/debts_report.h"
#include "takings/user_vat.h"
#include "testing/recording_main_window.h"
#include "testing/scripted_interaction.h"

namespace karmo {
namespace {

int visits() {
    return bench::EnvInt("KARMO_TAKINGS_BENCH_VISITS", 1000000);
}

constexpr int kYear = 2023;

struct Bench {
    GeneratedPractice practice{
        GeneratedPractice::cacheFolder(QStringLiteral("karmo-accounting-practice-%1").arg(visits())),
        PracticeSize{.owners = visits() / 5,
                     .patients = visits() * 3 / 10,
                     .cases = visits() * 2 / 5,
                     .visits = visits(),
                     .accountingYear = kYear}};
    testing::ScriptedInteraction ui;
    Session session{practice.db, ui, practice.clock, practice.paths};
};

Bench& generated() {
    static Bench b;
    static const bool prepared = [] {
        bench::PrintSqlFailures(b.practice.db);
        b.session.CurrentUser.UserId = 1;
        b.session.CurrentUser.WorkplaceNo = 1;
        b.session.CurrentUser.PracticeName = QStringLiteral("Veterina");
        b.session.CurrentUser.PracticeCompanyId = QStringLiteral("12345678");
        return true;
    }();
    (void)prepared;
    return b;
}

void run(benchmark::State& state, bool ownWorkplace, const QString& prefix) {
    Bench& b = generated();
    if (!b.practice.ready) {
        state.SkipWithError("no practice database");
        return;
    }
    Session& s = b.session;
    s.Settings.PerWorkplaceIdentity = ownWorkplace;
    const QDate from(kYear, 1, 1), to(kYear, 12, 31);
    double reportMs = 0, aloneMs = 0;
    double toPay = 0;
    for (auto _ : state) {
        const auto start = bench::Clock::now();
        const auto takings = ReadPeriodTakings(s, from, to, prefix);
        if (!takings) {
            state.SkipWithError("the takings could not be read");
            return;
        }
        TfrepTrzbaDPH report(s, from, to, *takings);
        report.DocPrefix = prefix;
        benchmark::DoNotOptimize(report.build({}));
        const double ms = bench::MsSince(start);
        state.SetIterationTime(ms / 1000);
        reportMs += ms;
        toPay = takings->toPay;

        const auto aloneStart = bench::Clock::now();
        const auto ge = ReadDSeriesLeftOut(s);
        benchmark::DoNotOptimize(b.practice.db.select(PeriodTakingsStatement(s, from, to, prefix, ge && *ge)));
        aloneMs += bench::MsSince(aloneStart);
    }
    state.counters["to_pay"] = toPay;
    bench::ReportRatio(state, reportMs, aloneMs);
}

// The debts: the debtors' report (owners in debt, made by GenerateDebtors) and the debt check of
// every owner with a document paid short (its text written and opened), against their statements
// run alone.
void runDebts(benchmark::State& state, bool debtCheck) {
    Bench& b = generated();
    if (!b.practice.ready) {
        state.SkipWithError("no practice database");
        return;
    }
    static const bool debtors = [&b] {
        QString error;
        if (!GenerateDebtors(b.practice.db, &error))
            std::fprintf(stderr, "%s\n", qPrintable(error));
        return true;
    }();
    (void)debtors;
    Session& s = b.session;
    s.Settings.PerWorkplaceIdentity = false;
    testing::RecordingMainWindow main;
    double reportMs = 0, aloneMs = 0;
    double lines = 0;
    for (auto _ : state) {
        const auto start = bench::Clock::now();
        if (debtCheck) {
            main.calls.clear();
            if (!WriteDebtCheck(s, main, false)) {
                state.SkipWithError("the debt check failed");
                return;
            }
            lines = double(main.calls.size());
        } else {
            auto read = ReadDebtLines(s, false);
            if (!read) {
                state.SkipWithError("the debtors could not be read");
                return;
            }
            lines = double(read->size());
            TfrepDluhy report(s, std::move(*read), false);
            benchmark::DoNotOptimize(report.build({}));
        }
        const double ms = bench::MsSince(start);
        state.SetIterationTime(ms / 1000);
        reportMs += ms;

        const auto aloneStart = bench::Clock::now();
        if (debtCheck) {
            benchmark::DoNotOptimize(b.practice.db.select(DebtCheckCountStatement()));
            benchmark::DoNotOptimize(b.practice.db.select(DebtCheckDocumentsStatement()));
        } else {
            benchmark::DoNotOptimize(b.practice.db.select(DebtLinesStatement(false)));
        }
        aloneMs += bench::MsSince(aloneStart);
    }
    state.counters["lines"] = lines;
    bench::ReportRatio(state, reportMs, aloneMs);
}

// The VAT calculation per user and the client ranking of the year, against their statements run
// alone.
void runYearList(benchmark::State& state, bool vat) {
    Bench& b = generated();
    if (!b.practice.ready) {
        state.SkipWithError("no practice database");
        return;
    }
    Session& s = b.session;
    s.Settings.PerWorkplaceIdentity = false;
    s.CurrentUser.Rights = 8 | (1 << 22);
    s.VatSettings.VatPayer = true;
    s.VatSettings.ReducedRate = 12;
    s.VatSettings.StandardRate = 21;
    const QDate from(kYear, 1, 1), to(kYear, 12, 31);
    double reportMs = 0, aloneMs = 0;
    double lines = 0;
    for (auto _ : state) {
        const auto start = bench::Clock::now();
        const auto read = vat ? UserVatLines(s, from, to) : ClientRankingLines(s, from, to);
        if (!read) {
            state.SkipWithError("the list could not be read");
            return;
        }
        lines = double(read->size());
        const double ms = bench::MsSince(start);
        state.SetIterationTime(ms / 1000);
        reportMs += ms;

        const auto aloneStart = bench::Clock::now();
        const QList<Sql> statements = vat ? UserVatStatements(s, from, to) : QList<Sql>{ClientRankingStatement(from, to)};
        for (const Sql& sql : statements)
            benchmark::DoNotOptimize(b.practice.db.select(sql));
        aloneMs += bench::MsSince(aloneStart);
    }
    state.counters["lines"] = lines;
    bench::ReportRatio(state, reportMs, aloneMs);
}

}  // namespace
}  // namespace karmo

int main(int argc, char** argv) {
    return karmo::bench::RunWithApplication(argc, argv, [] {
        karmo::bench::RegisterSteps(
            "KARMO_TAKINGS_BENCH_ITERATIONS", 5,
            {{"TfrepTrzbaDPH/Year", [](benchmark::State& s) { karmo::run(s, false, {}); }},
             {"TfrepTrzbaDPH/YearWorkplace", [](benchmark::State& s) { karmo::run(s, true, {}); }},
             {"TfrepTrzbaDPH/YearPrefix", [](benchmark::State& s) { karmo::run(s, false, QStringLiteral("K")); }},
             {"TfrepDluhy/Debtors", [](benchmark::State& s) { karmo::runDebts(s, false); }},
             {"KontrolaDluhu/AllOwners", [](benchmark::State& s) { karmo::runDebts(s, true); }},
             {"KalkulaceDPH/Year", [](benchmark::State& s) { karmo::runYearList(s, true); }},
             {"HodnoceniKlientu/Year", [](benchmark::State& s) { karmo::runYearList(s, false); }}});
    });
}
