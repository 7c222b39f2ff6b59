// The card lists of the transfer windows at a store of 20,000 cards, beside the stock register:
//
//   NoteFirstScreen  TfPrevodka constructed and shown until its card list (cards with stock and a
//                    registered supplier, by name) has its first window of rows;
//   NotePrefix       three letters typed into that list one key press after another;
//   LoadFirstScreen  TfPrevodIN constructed and its card list of the target store opened;
//   LoadPrefix       three letters typed into that list;
//   NoteReshow       FormShow of a note window already made (the note emptied and read, the card
//                    list opened anew), without constructing the window;
//   LoadReopen       the target store chosen again in a loading window already made (the card list
//                    opened anew, no file).
//
// Each is timed against the keyset statements the list runs for it, run alone through
// Database::select: the counters `alone_ms` and `ratio` (window / alone).
//
//   build/bench/karmo_transfer_bench
//
// Each step runs KARMO_TRANSFER_BENCH_ITERATIONS times (20). The generated practice is kept in
// $KARMO_BENCH_CACHE (default: the temporary folder's
// karmo-transfer-bench); delete it to generate it anew.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QKeyEvent>
#include <QTableView>
#include "bench/bench_support.h"
#include "bench/practice_generator.h"
#include "core/grid/list_rows.h"
#include "core/grid/list_rows_model.h"
#include "stock/transfers/transfer_load.h"
#include "stock/transfers/transfer_load_window.h"
#include "stock/transfers/transfer_note.h"
#include "stock/transfers/transfer_note_window.h"

namespace karmo {
namespace {

constexpr int kCards = 20000;
const QString kPrefix = QStringLiteral("ket");

bench::BenchPractice practice(QStringLiteral("karmo-transfer-bench"),
                              PracticeSize{
                                  .owners = 1, .patients = 1, .cases = 1, .visits = 1, .stockCards = kCards},
                              [](GeneratedPractice& p, QString* error) {
                                  p.session.CurrentStoreTable = QStringLiteral("sklad");
                                  return GenerateStockSuppliers(p.db, 40, error);
                              });

QTableView* cardGrid(QWidget& window) {
    return window.findChild<QTableView*>(QStringLiteral("DBGrid1"));
}

ListRowsModel* cardModel(QWidget& window) {
    return dynamic_cast<ListRowsModel*>(cardGrid(window)->model());
}

// The window made and its card list opened.
std::unique_ptr<QWidget> open(bool note) {
    if (note) {
        auto window = std::make_unique<TfPrevodka>(practice.session());
        window->FormShow();
        return window;
    }
    auto window = std::make_unique<TfPrevodIN>(practice.session());
    window->SkladComboChange();
    return window;
}

ListRowsQuery queryOf(bool note) {
    return note ? TransferCardRowsQuery(QStringLiteral("sklad"))
                : TransferTargetRowsQuery(QStringLiteral("sklad"));
}

void FirstScreen(benchmark::State& state, bool note) {
    if (!practice.ready(state))
        return;
    bench::KeysetAlone alone(practice.db(), queryOf(note));
    bench::Timing timing(state);
    int rows = 0;
    for (auto _ : state) {
        auto window = timing.window([&] { return open(note); });
        rows = cardModel(*window)->rowCount();
        window.reset();
        timing.alone([&] { benchmark::DoNotOptimize(alone.first()); });
    }
    state.counters["rows"] = rows;
    timing.report();
}

// On a window opened once (the note's, else the loading window's): each iteration `prepare` (not
// timed), then `step` timed against `statements` alone.
void onOpenWindow(benchmark::State& state, bool note, const std::function<void(QWidget&)>& prepare,
                  const std::function<void(QWidget&)>& step,
                  const std::function<void(bench::KeysetAlone&)>& statements) {
    if (!practice.ready(state))
        return;
    auto window = open(note);
    bench::KeysetAlone alone(practice.db(), queryOf(note));
    bench::Timing timing(state);
    for (auto _ : state) {
        if (prepare)
            prepare(*window);
        timing.window([&] { step(*window); });
        timing.alone([&] { statements(alone); });
    }
    timing.report();
}

void Prefix(benchmark::State& state, bool note) {
    onOpenWindow(
        state, note,
        [](QWidget& window) {
            // Backspace empties the search text between the runs.
            for (int n = 0; n < kPrefix.size(); ++n) {
                QKeyEvent back(QEvent::KeyPress, Qt::Key_Backspace, Qt::NoModifier);
                QCoreApplication::sendEvent(cardGrid(window), &back);
            }
        },
        [](QWidget& window) {
            for (const QChar letter : kPrefix)
                bench::TypeKey(cardGrid(window), letter);
        },
        [](bench::KeysetAlone& alone) {
            for (int n = 1; n <= kPrefix.size(); ++n)
                benchmark::DoNotOptimize(alone.prefix(kPrefix.left(n)));
        });
}

// The card list opened again in a window that exists.
void Reopen(benchmark::State& state, bool note) {
    onOpenWindow(
        state, note, {},
        [note](QWidget& window) {
            if (note)
                static_cast<TfPrevodka&>(window).FormShow();
            else
                static_cast<TfPrevodIN&>(window).SkladComboChange();
        },
        [](bench::KeysetAlone& alone) { benchmark::DoNotOptimize(alone.first()); });
}

void NoteReshow(benchmark::State& state) {
    Reopen(state, true);
}
void LoadReopen(benchmark::State& state) {
    Reopen(state, false);
}
void NoteFirstScreen(benchmark::State& state) {
    FirstScreen(state, true);
}
void NotePrefix(benchmark::State& state) {
    Prefix(state, true);
}
void LoadFirstScreen(benchmark::State& state) {
    FirstScreen(state, false);
}
void LoadPrefix(benchmark::State& state) {
    Prefix(state, false);
}

}  // namespace
}  // namespace karmo

int main(int argc, char** argv) {
    using namespace karmo;
    return bench::RunSteps(argc, argv, "KARMO_TRANSFER_BENCH_ITERATIONS", 20,
                           {{"karmo::NoteFirstScreen", NoteFirstScreen},
                            {"karmo::NotePrefix", NotePrefix},
                            {"karmo::LoadFirstScreen", LoadFirstScreen},
                            {"karmo::LoadPrefix", LoadPrefix},
                            {"karmo::NoteReshow", NoteReshow},
                            {"karmo::LoadReopen", LoadReopen}});
}
