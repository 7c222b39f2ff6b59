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
#include "bench/scripted_session.h"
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

// The practice the accounting reports' benchmarks share, with the vaccinations.
bench::BenchPractice practice(QStringLiteral("karmo-accounting-practice-%1").arg(visits()),
                              bench::LargePractice(visits(), kYear),
                              [](GeneratedPractice& p, QString* error) {
                                  if (CountRows(p.db, "ockovani", nullptr).value_or(1) != 0)
                                      return true;
                                  std::fprintf(stderr, "Adding the vaccinations ...\n");
                                  return p.db.executeRaw(QString::fromUtf8(kGenerateVaccinations), error);
                              });

bench::ScriptedSession session(practice, [](Session& s) {
    s.CurrentUser.UserId = 1;
    s.CurrentUser.Rights = kAllUserRights;
    s.CurrentUser.PracticeName = QStringLiteral("Veterina");
    s.ReportImprint = QStringLiteral("Karmo");
});

testing::RecordingMainWindow& mainWindow() {
    static testing::RecordingMainWindow main;
    return main;
}

std::unique_ptr<TfNavstevy> openList() {
    auto list = std::make_unique<TfNavstevy>(session.get(), mainWindow());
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
    if (!practice.ready(state))
        return;
    Database& db = practice.db();
    bench::KeysetAlone alone(db, VisitListQuery(kBilledYear, VisitFilter::All));
    bench::Timing timing(state);
    for (auto _ : state) {
        auto list = timing.window([&] {
            auto opened = openList();
            drawCells(*opened);
            return opened;
        });
        list.reset();
        timing.alone([&] {
            benchmark::DoNotOptimize(alone.first());
            benchmark::DoNotOptimize(db.select(VisitListTotalsStatement(kBilledYear, VisitFilter::All)));
        });
    }
    timing.report();
}

void visitListScroll1000(benchmark::State& state) {
    if (!practice.ready(state))
        return;
    Database& db = practice.db();
    bench::Timing timing(state);
    int moved = 0;
    for (auto _ : state) {
        auto list = openList();
        list->setCurrentRow(0);
        bench::KeysetAlone alone(db, VisitListQuery(kBilledYear, VisitFilter::All));
        alone.first();
        timing.window([&] { moved = bench::ScrollDown(*list, 1000); });
        timing.alone([&] { benchmark::DoNotOptimize(alone.further(true, 1000)); });
    }
    state.counters["moved"] = moved;
    timing.report();
}

void visitListFilter(benchmark::State& state) {
    if (!practice.ready(state))
        return;
    Database& db = practice.db();
    bench::KeysetAlone alone(db, VisitListQuery(kBilledYear, VisitFilter::Others));
    bench::Timing timing(state);
    for (auto _ : state) {
        auto list = openList();
        timing.window([&] {
            list->RadioGroup1Click(int(VisitFilter::Others));
            drawCells(*list);
        });
        timing.alone([&] {
            benchmark::DoNotOptimize(alone.first());
            benchmark::DoNotOptimize(db.select(VisitListTotalsStatement(kBilledYear, VisitFilter::Others)));
        });
    }
    timing.report();
}

void visitListTotals(benchmark::State& state) {
    if (!practice.ready(state))
        return;
    bench::Timing timing(state);
    int count = 0;
    for (auto _ : state) {
        const auto totals =
            timing.window([&] { return ReadVisitListTotals(session.get(), kBilledYear, VisitFilter::All); });
        count = totals ? totals->count : 0;
        timing.alone([&] {
            benchmark::DoNotOptimize(
                practice.db().select(VisitListTotalsStatement(kBilledYear, VisitFilter::All)));
        });
    }
    state.counters["visits"] = count;
    timing.report();
}

// A report laid out against its statement alone; the pages laid out as a counter.
template <class Make>
void runReport(benchmark::State& state, Make make, const std::function<Sql()>& statement) {
    if (!practice.ready(state))
        return;
    bench::Timing timing(state);
    int pages = 0;
    for (auto _ : state) {
        // The statements alone first, so that neither runs in the memory the other left behind.
        timing.alone([&] { benchmark::DoNotOptimize(practice.db().select(statement())); });
        // The form is destroyed after its time, as a report's window closes later.
        decltype(make(session.get())) form;
        const std::optional<ReportDocument> doc = timing.window([&] {
            form = make(session.get());
            return form->build({});
        });
        pages = doc->pageCount();
    }
    state.counters["pages"] = pages;
    timing.report();
}

// A file written by a list against its statement alone.
void runExport(benchmark::State& state, const std::function<bool()>& write,
               const std::function<Sql()>& statement) {
    if (!practice.ready(state))
        return;
    bench::Timing timing(state);
    for (auto _ : state) {
        timing.window([&] {
            if (!write())
                state.SkipWithError("the list failed");
        });
        timing.alone([&] { benchmark::DoNotOptimize(practice.db().select(statement())); });
    }
    timing.report();
}

}  // namespace
}  // namespace karmo

int main(int argc, char** argv) {
    using namespace karmo;
    return bench::RunSteps(
        argc, argv, "KARMO_PERIOD_LISTS_BENCH_ITERATIONS", 5,
        {{"VisitList/FirstScreen", visitListFirstScreen},
         {"VisitList/Scroll1000", visitListScroll1000},
         {"VisitList/Filter", visitListFilter},
         {"VisitList/Totals", visitListTotals},
         {"TfrepNeUcet/Year",
          [](benchmark::State& s) {
              runReport(
                  s, [](Session& session) { return std::make_unique<TfrepNeUcet>(session, kUnbilledYear); },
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
                  s, [](Session& session) { return std::make_unique<TfrepSkupLeku>(session, kBilledYear); },
                  [] { return DrugConsumptionStatement(kBilledYear); });
          }},
         {"VisitCalculation/Text",
          [](benchmark::State& s) {
              runExport(
                  s, [] { return ExportVisitCalculationText(session.get(), mainWindow(), kBilledYear); },
                  [] { return VisitCalculationStatement(kBilledYear); });
          }},
         {"VisitCalculation/Sheet",
          [](benchmark::State& s) {
              runExport(
                  s, [] { return ExportVisitCalculationSheet(session.get(), mainWindow(), kBilledYear); },
                  [] { return VisitCalculationStatement(kBilledYear); });
          }},
         {"TfrepSkupUkonu/Year",
          [](benchmark::State& s) {
              runReport(
                  s, [](Session& session) { return std::make_unique<TfrepSkupUkonu>(session, kBilledYear); },
                  [] { return ProcedureSummaryStatement(kBilledYear); });
          }},
         {"TfrepNeprisli/Year", [](benchmark::State& s) {
              runReport(
                  s, [](Session& session) { return std::make_unique<TfrepNeprisli>(session, kBilledYear); },
                  [] { return MissedVisitsStatement(kBilledYear); });
          }}});
}
