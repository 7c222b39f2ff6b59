// The period lists of the prints and accounting menus at the large practice of the accounting
// benchmarks (1,000,000 visits over eight years with 3,000,000 item lines, the year 2023 billed;
// see GenerateAccountingYear), each against the statements it runs, run alone through
// Database::select:
//
//   VisitList/FirstScreen  the visit list (TfNavstevy) of 2023 until its first window of rows is
//                          drawn, with its totals, against the first keyset window and the totals
//                          statement alone;
//   VisitList/Scroll1000   the current row moved down 1,000 rows a page at a time;
//   VisitList/Filter       the filter changed to "ostatní" (list and totals again);
//   VisitList/Totals       the totals of the year;
//   TfrepNeUcet/Year       the unbilled visits of 2022 (every visit of that year) laid out;
//   TfrepVakcina/Year      the vaccinations of 2023 with a typed prefix (one on every fourth visit,
//                          added to the practice when missing);
//   TfrepLeky/Year         the applications of one product in 2023 (one on every visit);
//   TfrepSkupLeku/Year     the drug consumption of 2023 by drug group;
//   VisitCalculation/Text  the visit calculation of 2023 as the text file, against its list
//                          statement alone;
//   VisitCalculation/Sheet the same as the spreadsheet;
//   TfrepSkupUkonu/Year    the procedure summary of 2023 with its averages;
//   TfrepNeprisli/Year     the missed next visits of 2023 (the check of each folded into the
//                          statement).
//
// The counters `alone_ms` and `ratio` (list / alone) give the time of the statements alone.
//
//   build/bench/karmo_period_lists_bench
//
// Each step runs KARMO_PERIOD_LISTS_BENCH_ITERATIONS times (5). KARMO_TAKINGS_BENCH_VISITS sets
// the number of visits (1,000,000), as for the takings benchmark, whose generated practice in
// $KARMO_BENCH_CACHE this one shares.
#include <benchmark/benchmark.h>

#include <QAbstractItemModel>
#include <QTableView>
#include <cstdio>
#include <memory>
#include <optional>

#include "bench/bench_support.h"
#include "bench/practice_generator.h"
#include "core/base/session.h"
#include "core/db/database_setup.h"
#include "core/grid/list_rows_model.h"
#include "statistics/drug_group_statements.h"
#include "statistics/missed_visits.h"
#include "statistics/period_lists.h"
#include "statistics/procedure_statements.h"
#include "statistics/visit_calculation.h"
#include "statistics/visit_list.h"
#include "statistics/visit_list_window.h"
#include "testing/recording_main_window.h"
#include "testing/scripted_interaction.h"

namespace karmo {
namespace {

int visits() {
    return bench::EnvInt("KARMO_TAKINGS_BENCH_VISITS", 1000000);
}

constexpr int kYear = 2023;
const ListPeriod kBilledYear{QDate(kYear, 1, 1), QDate(kYear, 12, 31)};
const ListPeriod kUnbilledYear{QDate(kYear - 1, 1, 1), QDate(kYear - 1, 12, 31)};

// A vaccination on every fourth visit, of four vaccines.
const char* const kGenerateVaccinations = R"(EXECUTE BLOCK AS
DECLARE id INTEGER;
DECLARE p INTEGER;
DECLARE c INTEGER;
DECLARE d TIMESTAMP;
BEGIN
  FOR SELECT id, Pacient, pripad, Datum FROM navsteva WHERE MOD(id, 4) = 0 INTO :id, :p, :c, :d DO
    INSERT INTO ockovani (pripad, navsteva, pacient, datum, popis, pozvat, katpozv)
      VALUES (:c, :id, :p, :d, DECODE(MOD(:id, 16), 0, 'Nobivac DHPPi', 4, 'Nobivac Rabies', 8, 'Rabisin',
              'Versican Plus'), 0, 0);
END)";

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
    testing::RecordingMainWindow main;
};

Bench& generated() {
    static Bench b;
    static const bool prepared = [] {
        bench::PrintSqlFailures(b.practice.db);
        if (!b.practice.ready)
            return false;
        const auto have = b.practice.db.selectFirst(Sql(QStringLiteral("SELECT COUNT(*) FROM ockovani")));
        if (have && *have && (*have)->value(0).toInt() == 0) {
            std::fprintf(stderr, "Adding the vaccinations ...\n");
            QString error;
            if (!b.practice.db.executeRaw(QString::fromUtf8(kGenerateVaccinations), &error))
                std::fprintf(stderr, "cannot add the vaccinations: %s\n", qPrintable(error));
        }
        b.session.CurrentUser.UserId = 1;
        b.session.CurrentUser.Rights = kAllUserRights;
        b.session.CurrentUser.PracticeName = QStringLiteral("Veterina");
        b.session.ReportImprint = QStringLiteral("Karmo");
        return true;
    }();
    (void)prepared;
    return b;
}

bool ready(benchmark::State& state) {
    if (generated().practice.ready)
        return true;
    state.SkipWithError("no practice database");
    return false;
}

std::unique_ptr<TfNavstevy> openList() {
    Bench& b = generated();
    auto list = std::make_unique<TfNavstevy>(b.session, b.main);
    list->FormShow(kBilledYear);
    return list;
}

void drawCells(TfNavstevy& list) {
    QAbstractItemModel* model = list.grid()->model();
    for (int row = 0; row < model->rowCount(); ++row)
        for (int column = 0; column < model->columnCount(); ++column)
            benchmark::DoNotOptimize(model->index(row, column).data());
}

void visitListFirstScreen(benchmark::State& state) {
    if (!ready(state))
        return;
    Database& db = generated().practice.db;
    bench::KeysetAlone alone(db, VisitListQuery(kBilledYear, VisitFilter::All));
    double listMs = 0, aloneMs = 0;
    for (auto _ : state) {
        const auto start = bench::Clock::now();
        auto list = openList();
        drawCells(*list);
        const double ms = bench::MsSince(start);
        list.reset();
        state.SetIterationTime(ms / 1000);
        listMs += ms;
        const auto aloneStart = bench::Clock::now();
        benchmark::DoNotOptimize(alone.first());
        benchmark::DoNotOptimize(db.select(VisitListTotalsStatement(kBilledYear, VisitFilter::All)));
        aloneMs += bench::MsSince(aloneStart);
    }
    bench::ReportRatio(state, listMs, aloneMs);
}

void visitListScroll1000(benchmark::State& state) {
    if (!ready(state))
        return;
    Database& db = generated().practice.db;
    double listMs = 0, aloneMs = 0;
    int moved = 0;
    for (auto _ : state) {
        auto list = openList();
        list->setCurrentRow(0);
        bench::KeysetAlone alone(db, VisitListQuery(kBilledYear, VisitFilter::All));
        alone.first();
        const auto start = bench::Clock::now();
        moved = bench::ScrollDown(*list, 1000);
        const double ms = bench::MsSince(start);
        state.SetIterationTime(ms / 1000);
        listMs += ms;
        const auto aloneStart = bench::Clock::now();
        benchmark::DoNotOptimize(alone.further(true, 1000));
        aloneMs += bench::MsSince(aloneStart);
    }
    state.counters["moved"] = moved;
    bench::ReportRatio(state, listMs, aloneMs);
}

void visitListFilter(benchmark::State& state) {
    if (!ready(state))
        return;
    Database& db = generated().practice.db;
    bench::KeysetAlone alone(db, VisitListQuery(kBilledYear, VisitFilter::Others));
    double listMs = 0, aloneMs = 0;
    for (auto _ : state) {
        auto list = openList();
        const auto start = bench::Clock::now();
        list->RadioGroup1Click(int(VisitFilter::Others));
        drawCells(*list);
        const double ms = bench::MsSince(start);
        state.SetIterationTime(ms / 1000);
        listMs += ms;
        const auto aloneStart = bench::Clock::now();
        benchmark::DoNotOptimize(alone.first());
        benchmark::DoNotOptimize(db.select(VisitListTotalsStatement(kBilledYear, VisitFilter::Others)));
        aloneMs += bench::MsSince(aloneStart);
    }
    bench::ReportRatio(state, listMs, aloneMs);
}

void visitListTotals(benchmark::State& state) {
    if (!ready(state))
        return;
    Bench& b = generated();
    double listMs = 0, aloneMs = 0;
    int count = 0;
    for (auto _ : state) {
        const auto start = bench::Clock::now();
        const auto totals = ReadVisitListTotals(b.session, kBilledYear, VisitFilter::All);
        const double ms = bench::MsSince(start);
        state.SetIterationTime(ms / 1000);
        listMs += ms;
        count = totals ? totals->count : 0;
        const auto aloneStart = bench::Clock::now();
        benchmark::DoNotOptimize(
            b.practice.db.select(VisitListTotalsStatement(kBilledYear, VisitFilter::All)));
        aloneMs += bench::MsSince(aloneStart);
    }
    state.counters["visits"] = count;
    bench::ReportRatio(state, listMs, aloneMs);
}

// A report laid out against its statement alone; the pages laid out as a counter.
template <class Make>
void runReport(benchmark::State& state, Make make, const std::function<Sql()>& statement) {
    if (!ready(state))
        return;
    Bench& b = generated();
    double reportMs = 0, aloneMs = 0;
    int pages = 0;
    for (auto _ : state) {
        // The statements alone first, so that neither runs in the memory the other left behind.
        const auto aloneStart = bench::Clock::now();
        benchmark::DoNotOptimize(b.practice.db.select(statement()));
        aloneMs += bench::MsSince(aloneStart);
        const auto start = bench::Clock::now();
        auto form = make(b.session);
        std::optional<ReportDocument> doc = form->build({});
        const double ms = bench::MsSince(start);
        state.SetIterationTime(ms / 1000);
        reportMs += ms;
        pages = doc->pageCount();
    }
    state.counters["pages"] = pages;
    bench::ReportRatio(state, reportMs, aloneMs);
}

// A file written by a list against its statement alone.
void runExport(benchmark::State& state, const std::function<bool(Bench&)>& write,
               const std::function<Sql()>& statement) {
    if (!ready(state))
        return;
    Bench& b = generated();
    double listMs = 0, aloneMs = 0;
    for (auto _ : state) {
        const auto start = bench::Clock::now();
        if (!write(b))
            state.SkipWithError("the list failed");
        const double ms = bench::MsSince(start);
        state.SetIterationTime(ms / 1000);
        listMs += ms;
        const auto aloneStart = bench::Clock::now();
        benchmark::DoNotOptimize(b.practice.db.select(statement()));
        aloneMs += bench::MsSince(aloneStart);
    }
    bench::ReportRatio(state, listMs, aloneMs);
}

}  // namespace
}  // namespace karmo

int main(int argc, char** argv) {
    using namespace karmo;
    return bench::RunWithApplication(argc, argv, [] {
        bench::RegisterSteps(
            "KARMO_PERIOD_LISTS_BENCH_ITERATIONS", 5,
            {{"VisitList/FirstScreen", visitListFirstScreen},
             {"VisitList/Scroll1000", visitListScroll1000},
             {"VisitList/Filter", visitListFilter},
             {"VisitList/Totals", visitListTotals},
             {"TfrepNeUcet/Year",
              [](benchmark::State& s) {
                  runReport(
                      s,
                      [](Session& session) { return std::make_unique<TfrepNeUcet>(session, kUnbilledYear); },
                      [] { return UnbilledVisitsStatement(kUnbilledYear); });
              }},
             {"TfrepVakcina/Year",
              [](benchmark::State& s) {
                  runReport(
                      s,
                      [](Session& session) {
                          auto form = std::make_unique<TfrepVakcina>(session, kBilledYear);
                          form->ItemPattern = ItemPattern::typed(QStringLiteral("Nobivac"));
                          return form;
                      },
                      [] {
                          return VaccinationsStatement(kBilledYear,
                                                       ItemPattern::typed(QStringLiteral("Nobivac")));
                      });
              }},
             {"TfrepLeky/Year",
              [](benchmark::State& s) {
                  runReport(
                      s,
                      [](Session& session) {
                          auto form = std::make_unique<TfrepLeky>(session, kBilledYear);
                          form->ItemPattern = ItemPattern::picked(QStringLiteral("Amoxicilin tbl."));
                          return form;
                      },
                      [] {
                          return DrugApplicationsStatement(
                              kBilledYear, ItemPattern::picked(QStringLiteral("Amoxicilin tbl.")));
                      });
              }},
             {"TfrepSkupLeku/Year",
              [](benchmark::State& s) {
                  runReport(
                      s,
                      [](Session& session) { return std::make_unique<TfrepSkupLeku>(session, kBilledYear); },
                      [] { return DrugConsumptionStatement(kBilledYear); });
              }},
             {"VisitCalculation/Text",
              [](benchmark::State& s) {
                  runExport(
                      s, [](Bench& b) { return ExportVisitCalculationText(b.session, b.main, kBilledYear); },
                      [] { return VisitCalculationStatement(kBilledYear); });
              }},
             {"VisitCalculation/Sheet",
              [](benchmark::State& s) {
                  runExport(
                      s, [](Bench& b) { return ExportVisitCalculationSheet(b.session, b.main, kBilledYear); },
                      [] { return VisitCalculationStatement(kBilledYear); });
              }},
             {"TfrepSkupUkonu/Year",
              [](benchmark::State& s) {
                  runReport(
                      s,
                      [](Session& session) { return std::make_unique<TfrepSkupUkonu>(session, kBilledYear); },
                      [] { return ProcedureSummaryStatement(kBilledYear); });
              }},
             {"TfrepNeprisli/Year", [](benchmark::State& s) {
                  runReport(
                      s,
                      [](Session& session) { return std::make_unique<TfrepNeprisli>(session, kBilledYear); },
                      [] { return MissedVisitsStatement(kBilledYear); });
              }}});
    });
}
