// The list of issued documents (TfDoklady) on a generated practice of 500,000 journal documents
// (100,000 a year from 2022), listing the year 2024 as the accountant:
//
//   FirstScreen  constructing the window (with its opening probes) and FormShow until the grid has
//                its first window of rows, every calculated column of them drawn;
//   TypedNumber  a number near the end of the year typed into the open list, until its row is current;
//   Scroll1000   the current row moved down 1,000 rows a page at a time, fetching as the view does;
//   Export       "Export dokladů" of the year (100,000 documents) into the spreadsheet.
//
// The first three are timed against the keyset statements the window runs for them, run alone
// through Database::select: the counters `alone_ms` and `ratio` (window / alone).
//
//   build/bench/karmo_issued_documents_bench
//
// KARMO_DOCUMENTS_BENCH_COUNT sets the number of documents; each step runs
// KARMO_DOCUMENTS_BENCH_ITERATIONS times (10). The generated practice is kept in $KARMO_BENCH_CACHE
// (default: the temporary folder's karmo-issued-documents-bench-<count>); delete it to generate it
// anew.
#include <benchmark/benchmark.h>

#include <QAbstractItemModel>
#include <QApplication>
#include <QHeaderView>
#include <QTableView>
#include <chrono>
#include <cstdio>

#include "bench/list_window_steps.h"
#include "bench/practice_generator.h"
#include "bench/scripted_session.h"
#include "core/db/database_setup.h"
#include "core/grid/list_rows.h"
#include "core/grid/list_rows_model.h"
#include "sales/issued_documents.h"
#include "sales/issued_documents_list.h"
#include "testing/form_driver.h"

namespace karmo {
namespace {

int documents() {
    return bench::EnvInt("KARMO_DOCUMENTS_BENCH_COUNT", 500000);
}

const QDate kFrom(2024, 1, 1);
const QDate kTo(2024, 12, 31);
constexpr int kOwners = 20000;
constexpr int kPatients = 30000;

bench::BenchPractice practice(QStringLiteral("karmo-issued-documents-bench-%1").arg(documents()),
                              PracticeSize{.owners = kOwners, .patients = kPatients, .cases = 1, .visits = 1},
                              [](GeneratedPractice& p, QString* error) {
                                  if (CountRows(p.db, "uhrady", nullptr).value_or(0) >= documents())
                                      return true;
                                  std::fprintf(stderr, "Adding the journal's documents ...\n");
                                  return GenerateJournalDocuments(p.db, documents(), kOwners, kPatients,
                                                                  error);
                              });

// Nobody is there to close a message box: the session of the list answers from a script.
bench::ScriptedSession session(practice, [](Session& s) {
    s.CurrentUser.UserId = 1;
    s.CurrentUser.Rights = kAllUserRights;
});

CommandContext& context() {
    static bench::BenchMainWindow main;
    static CommandContext c(session.get(), nullptr, main);
    return c;
}

const bench::MakeWindow<TfDoklady> makeList = [] {
    return bench::Shown<TfDoklady>(context(), kFrom, kTo, false);
};

// Every cell of the rows read, as the grid asks for them when it draws.
void drawCells(TfDoklady& list) {
    QAbstractItemModel* model = list.grid()->model();
    for (int row = 0; row < model->rowCount(); ++row)
        for (int column = 0; column < model->columnCount(); ++column)
            benchmark::DoNotOptimize(model->index(row, column).data());
}

void FirstScreen(benchmark::State& state) {
    bench::FirstScreen<TfDoklady>(state, practice, [] {
        auto list = makeList();
        drawCells(*list);
        return list;
    });
}

void TypedNumber(benchmark::State& state) {
    if (!practice.ready(state))
        return;
    // A slip of late December 2024: the 3 × 100,000th document counts from 1.1.2022.
    const QString number = QStringLiteral("P000299990");
    bench::Timing timing(state);
    QString landed;
    for (auto _ : state) {
        auto list = makeList();
        bench::KeysetAlone alone = bench::AloneOf(practice.db(), *list);
        timing.window([&] { testing::TypeKeys(*list->grid(), number); });
        const auto row = list->currentRecord();
        landed = row ? row->value(QStringLiteral("doklad")).toString() : QString();
        // The search of each typed number, then the window at its key.
        timing.alone([&] {
            for (int typed = 1; typed <= number.size(); ++typed)
                benchmark::DoNotOptimize(
                    alone.atId(FirstIssuedDocumentWithPrefix(practice.db(), bench::RowsOf(*list)->query(),
                                                             number.left(typed))
                                   .value_or(QVariant())));
        });
    }
    if (landed != number)
        state.SkipWithError(qPrintable(QStringLiteral("landed on ") + landed));
    timing.report();
}

void Export(benchmark::State& state) {
    if (!practice.ready(state))
        return;
    for (auto _ : state) {
        const auto start = bench::Clock::now();
        const bool done = ExportIssuedDocuments(session.get(), kFrom, kTo);
        state.SetIterationTime(bench::MsSince(start) / 1000);
        if (!done)
            state.SkipWithError("the export failed");
    }
}

}  // namespace
}  // namespace karmo

int main(int argc, char** argv) {
    using namespace karmo;
    return bench::RunSteps(
        argc, argv, "KARMO_DOCUMENTS_BENCH_ITERATIONS", 10,
        {{"TfDoklady/FirstScreen", FirstScreen},
         {"TfDoklady/TypedNumber", TypedNumber},
         {"TfDoklady/Scroll1000", [](benchmark::State& s) { bench::Scroll(s, practice, makeList, 1000); }},
         {"TfDoklady/Export", Export, 2}});
}
