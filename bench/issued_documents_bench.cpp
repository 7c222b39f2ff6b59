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

#include "bench/bench_support.h"
#include "bench/practice_generator.h"
#include "core/db/database_setup.h"
#include "core/grid/list_rows.h"
#include "core/grid/list_rows_model.h"
#include "sales/issued_documents.h"
#include "sales/issued_documents_list.h"
#include "testing/form_driver.h"
#include "testing/recording_main_window.h"
#include "testing/scripted_interaction.h"

namespace karmo {
namespace {

int documents() {
    return bench::EnvInt("KARMO_DOCUMENTS_BENCH_COUNT", 500000);
}

const QDate kFrom(2024, 1, 1);
const QDate kTo(2024, 12, 31);
constexpr int kOwners = 20000;
constexpr int kPatients = 30000;

struct Bench {
    GeneratedPractice practice{
        GeneratedPractice::cacheFolder(QStringLiteral("karmo-issued-documents-bench-%1").arg(documents())),
        PracticeSize{.owners = kOwners, .patients = kPatients, .cases = 1, .visits = 1}};
    // Nobody is there to close a message box: the session of the list answers from a script.
    testing::ScriptedInteraction ui;
    Session session{practice.db, ui, practice.clock, practice.paths};
    testing::RecordingMainWindow main;
    CommandContext context{session, nullptr, main};
};

Bench& generated() {
    static Bench b;
    static const bool prepared = [] {
        bench::PrintSqlFailures(b.practice.db);
        const auto have = b.practice.db.selectFirst(Sql(QStringLiteral("SELECT COUNT(*) FROM uhrady")));
        if (have && *have && (*have)->value(0).toInt() < documents()) {
            std::fprintf(stderr, "Adding the journal's documents ...\n");
            QString error;
            if (!GenerateJournalDocuments(b.practice.db, documents(), kOwners, kPatients, &error))
                std::fprintf(stderr, "cannot add the documents: %s\n", qPrintable(error));
        }
        b.session.CurrentUser.UserId = 1;
        b.session.CurrentUser.Rights = kAllUserRights;
        return true;
    }();
    (void)prepared;
    return b;
}

std::unique_ptr<TfDoklady> makeList() {
    auto list = std::make_unique<TfDoklady>(generated().context, kFrom, kTo, false);
    list->FormShow();
    return list;
}

ListRowsModel* modelOf(TfDoklady& list) {
    return dynamic_cast<ListRowsModel*>(list.grid()->model());
}

// Every cell of the rows read, as the grid asks for them when it draws.
void drawCells(TfDoklady& list) {
    QAbstractItemModel* model = list.grid()->model();
    for (int row = 0; row < model->rowCount(); ++row)
        for (int column = 0; column < model->columnCount(); ++column)
            benchmark::DoNotOptimize(model->index(row, column).data());
}

bool ready(benchmark::State& state) {
    if (generated().practice.ready)
        return true;
    state.SkipWithError("no practice database");
    return false;
}

void FirstScreen(benchmark::State& state) {
    if (!ready(state))
        return;
    auto probe = makeList();
    bench::KeysetAlone alone(generated().practice.db, modelOf(*probe)->listRows()->query());
    probe.reset();
    double windowMs = 0, aloneMs = 0;
    for (auto _ : state) {
        const auto start = bench::Clock::now();
        auto list = makeList();
        drawCells(*list);
        const double ms = bench::MsSince(start);
        list.reset();
        state.SetIterationTime(ms / 1000);
        windowMs += ms;
        const auto aloneStart = bench::Clock::now();
        benchmark::DoNotOptimize(alone.first());
        aloneMs += bench::MsSince(aloneStart);
    }
    bench::ReportRatio(state, windowMs, aloneMs);
}

void TypedNumber(benchmark::State& state) {
    if (!ready(state))
        return;
    // A slip of late December 2024: the 3 × 100,000th document counts from 1.1.2022.
    const QString number = QStringLiteral("P000299990");
    double windowMs = 0, aloneMs = 0;
    QString landed;
    for (auto _ : state) {
        auto list = makeList();
        bench::KeysetAlone alone(generated().practice.db, modelOf(*list)->listRows()->query());
        const auto start = bench::Clock::now();
        testing::TypeKeys(*list->grid(), number);
        const double ms = bench::MsSince(start);
        const auto row = list->currentRecord();
        landed = row ? row->value(QStringLiteral("doklad")).toString() : QString();
        state.SetIterationTime(ms / 1000);
        windowMs += ms;
        const auto aloneStart = bench::Clock::now();
        // The search of each typed number, then the window at its key.
        for (int typed = 1; typed <= number.size(); ++typed)
            benchmark::DoNotOptimize(alone.atId(
                FirstIssuedDocumentWithPrefix(generated().practice.db, modelOf(*list)->listRows()->query(),
                                              number.left(typed))
                    .value_or(QVariant())));
        aloneMs += bench::MsSince(aloneStart);
    }
    if (landed != number)
        state.SkipWithError(qPrintable(QStringLiteral("landed on ") + landed));
    bench::ReportRatio(state, windowMs, aloneMs);
}

void Scroll1000(benchmark::State& state) {
    if (!ready(state))
        return;
    auto list = makeList();
    list->resize(1000, 700);
    list->show();
    QCoreApplication::processEvents();
    bench::KeysetAlone alone(generated().practice.db, modelOf(*list)->listRows()->query());
    QTableView* grid = list->grid();
    QAbstractItemModel* model = grid->model();
    const int page =
        std::max(1, grid->viewport()->height() / std::max(1, grid->verticalHeader()->defaultSectionSize()));
    double windowMs = 0, aloneMs = 0;
    for (auto _ : state) {
        list->openList();
        const int before = list->count();
        const auto start = bench::Clock::now();
        int row = 0;
        while (row < 1000) {
            const int next = std::min(row + page, 1000);
            while (next >= list->count() && model->canFetchMore(QModelIndex()))
                model->fetchMore(QModelIndex());
            if (next >= list->count())
                break;
            list->setCurrentRow(next);
            row = next;
        }
        const double ms = bench::MsSince(start);
        const int read = list->count() - before;
        state.SetIterationTime(ms / 1000);
        windowMs += ms;
        alone.first();
        const auto aloneStart = bench::Clock::now();
        benchmark::DoNotOptimize(alone.further(true, read));
        aloneMs += bench::MsSince(aloneStart);
    }
    list->hide();
    bench::ReportRatio(state, windowMs, aloneMs);
}

void Export(benchmark::State& state) {
    if (!ready(state))
        return;
    for (auto _ : state) {
        const auto start = bench::Clock::now();
        const bool done = ExportIssuedDocuments(generated().session, kFrom, kTo);
        state.SetIterationTime(bench::MsSince(start) / 1000);
        if (!done)
            state.SkipWithError("the export failed");
    }
}

}  // namespace
}  // namespace karmo

int main(int argc, char** argv) {
    return karmo::bench::RunWithApplication(argc, argv, [] {
        karmo::bench::RegisterSteps("KARMO_DOCUMENTS_BENCH_ITERATIONS", 10,
                                    {{"TfDoklady/FirstScreen", karmo::FirstScreen},
                                     {"TfDoklady/TypedNumber", karmo::TypedNumber},
                                     {"TfDoklady/Scroll1000", karmo::Scroll1000},
                                     {"TfDoklady/Export", karmo::Export, 2}});
    });
}
