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

#include "bench/practice_generator.h"
#include "core/grid/list_rows.h"
#include "core/grid/list_rows_model.h"
#include "core/db/database_setup.h"
#include "sales/issued_documents.h"
#include "sales/issued_documents_list.h"
#include "testing/form_driver.h"
#include "testing/recording_main_window.h"
#include "testing/scripted_interaction.h"

namespace karmo {
namespace {

using Clock = std::chrono::steady_clock;

double msSince(Clock::time_point start) {
    return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

int envInt(const char* name, int fallback) {
    bool ok = false;
    const int value = qEnvironmentVariableIntValue(name, &ok);
    return ok && value > 0 ? value : fallback;
}

int documents() {
    return envInt("KARMO_DOCUMENTS_BENCH_COUNT", 500000);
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

Bench& bench() {
    static Bench b;
    static const bool prepared = [] {
        b.practice.db.setErrorReporter([](const QString& sql, const QString& message) {
            std::fprintf(stderr, "SQL failed: %s\n  %s\n", qPrintable(message), qPrintable(sql));
        });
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
    auto list = std::make_unique<TfDoklady>(bench().context, kFrom, kTo, false);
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

class Alone {
  public:
    explicit Alone(const ListRowsQuery& query)
        : query_(query), keyset_(ListKeysetQuery(query)), window_(std::max(query.paging->window, 1)) {}

    int first() { return take(bench().practice.db.select(keyset_.first(window_))); }
    int forwardRows(int rows) {
        int read = 0;
        while (read < rows && !last_.isEmpty()) {
            const int got = take(
                bench().practice.db.select(keyset_.range(keyset_.keyOf(last_.last()), true, false, window_)));
            read += got;
            if (got < window_)
                break;
        }
        return read;
    }
    // The search of a typed number, then the window at its key.
    int typed(const QString& number) {
        const auto id = FirstIssuedDocumentWithPrefix(bench().practice.db, query_, number);
        if (!id || !id->isValid())
            return 0;
        const auto key = bench().practice.db.selectFirst(keyset_.keyOfId(*id));
        if (!key || !*key)
            return 0;
        return take(bench().practice.db.select(keyset_.range(keyset_.keyOf(**key), true, true, window_)));
    }

  private:
    int take(std::optional<Rows> rows) {
        last_ = rows.value_or(Rows());
        return int(last_.size());
    }

    ListRowsQuery query_;
    KeysetQuery keyset_;
    int window_;
    Rows last_;
};

void report(benchmark::State& state, double windowMs, double aloneMs) {
    const double n = double(std::max<benchmark::IterationCount>(state.iterations(), 1));
    state.counters["alone_ms"] = aloneMs / n;
    state.counters["ratio"] = aloneMs > 0 ? windowMs / aloneMs : 0;
}

bool ready(benchmark::State& state) {
    if (bench().practice.ready)
        return true;
    state.SkipWithError("no practice database");
    return false;
}

void FirstScreen(benchmark::State& state) {
    if (!ready(state))
        return;
    auto probe = makeList();
    Alone alone(modelOf(*probe)->listRows()->query());
    probe.reset();
    double windowMs = 0, aloneMs = 0;
    for (auto _ : state) {
        const auto start = Clock::now();
        auto list = makeList();
        drawCells(*list);
        const double ms = msSince(start);
        list.reset();
        state.SetIterationTime(ms / 1000);
        windowMs += ms;
        const auto aloneStart = Clock::now();
        benchmark::DoNotOptimize(alone.first());
        aloneMs += msSince(aloneStart);
    }
    report(state, windowMs, aloneMs);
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
        Alone alone(modelOf(*list)->listRows()->query());
        const auto start = Clock::now();
        testing::TypeKeys(*list->grid(), number);
        const double ms = msSince(start);
        const auto row = list->currentRecord();
        landed = row ? row->value(QStringLiteral("doklad")).toString() : QString();
        state.SetIterationTime(ms / 1000);
        windowMs += ms;
        const auto aloneStart = Clock::now();
        for (int typed = 1; typed <= number.size(); ++typed)
            benchmark::DoNotOptimize(alone.typed(number.left(typed)));
        aloneMs += msSince(aloneStart);
    }
    if (landed != number)
        state.SkipWithError(qPrintable(QStringLiteral("landed on ") + landed));
    report(state, windowMs, aloneMs);
}

void Scroll1000(benchmark::State& state) {
    if (!ready(state))
        return;
    auto list = makeList();
    list->resize(1000, 700);
    list->show();
    QCoreApplication::processEvents();
    Alone alone(modelOf(*list)->listRows()->query());
    QTableView* grid = list->grid();
    QAbstractItemModel* model = grid->model();
    const int page =
        std::max(1, grid->viewport()->height() / std::max(1, grid->verticalHeader()->defaultSectionSize()));
    double windowMs = 0, aloneMs = 0;
    for (auto _ : state) {
        list->openList();
        const int before = list->count();
        const auto start = Clock::now();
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
        const double ms = msSince(start);
        const int read = list->count() - before;
        state.SetIterationTime(ms / 1000);
        windowMs += ms;
        alone.first();
        const auto aloneStart = Clock::now();
        benchmark::DoNotOptimize(alone.forwardRows(read));
        aloneMs += msSince(aloneStart);
    }
    list->hide();
    report(state, windowMs, aloneMs);
}

void Export(benchmark::State& state) {
    if (!ready(state))
        return;
    for (auto _ : state) {
        const auto start = Clock::now();
        const bool done = ExportIssuedDocuments(bench().session, kFrom, kTo);
        state.SetIterationTime(msSince(start) / 1000);
        if (!done)
            state.SkipWithError("the export failed");
    }
}

}  // namespace
}  // namespace karmo

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    const int iterations = karmo::envInt("KARMO_DOCUMENTS_BENCH_ITERATIONS", 10);
    using Run = void (*)(benchmark::State&);
    const std::pair<const char*, Run> steps[] = {{"TfDoklady/FirstScreen", karmo::FirstScreen},
                                                 {"TfDoklady/TypedNumber", karmo::TypedNumber},
                                                 {"TfDoklady/Scroll1000", karmo::Scroll1000}};
    for (const auto& [name, run] : steps)
        benchmark::RegisterBenchmark(name, run)
            ->UseManualTime()
            ->Unit(benchmark::kMillisecond)
            ->Iterations(iterations);
    benchmark::RegisterBenchmark("TfDoklady/Export", karmo::Export)
        ->UseManualTime()
        ->Unit(benchmark::kMillisecond)
        ->Iterations(2);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
