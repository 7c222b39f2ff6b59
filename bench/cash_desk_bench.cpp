// The cash book (TfPokladna) with 500,000 rows and the client advances (TfZalohy) with 100,000, on a
// generated practice of 20,000 owners:
//
//   CashBook/FirstScreen   constructing the window and FormShow until it stands on the book's last
//                          row with the rows above it and the balance shown;
//   CashBook/Scroll1000    the current row moved up 1,000 rows a page at a time from the last row,
//                          the rows above read whenever the next page lies above those read, as
//                          the grid reads them when the user scrolls up;
//   Advances/FirstScreen   constructing the window and FormShow on this year, newest first;
//   Advances/Scroll1000    every year ("vše"), the current row moved down 1,000 rows a page at a time;
//   Advances/PrefixYear    this year ordered by the client (a click on "klient"), "Nov" typed into
//                          the grid, a key press after another;
//   Advances/PrefixAll     the same over every year.
//
// Each is timed against the statements the window runs for it, run alone through Database::select
// (the keyset statements of the list's ListRowsQuery, and for the cash book its balance): the
// counters `alone_ms` and `ratio` (window / alone). The first screens also give the time of building
// the window (`build_ms`) and the ratio without it (`ratio_show`); the cash book's the time of its
// balance alone (`balance_ms`) and the ratio without the window's building and the balance
// (`ratio_show_keyset`). Scrolling the cash book up gives the time of the reads above
// (`extend_ms`), the rest being the grid's own moves.
//
//   build/bench/karmo_cash_desk_bench
//
// KARMO_CASH_BENCH_ROWS and KARMO_CASH_BENCH_ADVANCES set the sizes; each step runs
// KARMO_CASH_BENCH_ITERATIONS times (20). The generated practice is kept in $KARMO_BENCH_CACHE
// (default: the temporary folder's karmo-cash-desk-bench-<rows>-<advances>); delete it to
// generate it anew.
#include <QComboBox>
#include <QKeyEvent>
#include <cstdio>

#include "bench/list_window_steps.h"
#include "sales/advances.h"
#include "sales/advances_list.h"
#include "sales/cash_book.h"
#include "sales/cash_book_list.h"

namespace karmo {
namespace {

int bookRows() {
    return bench::EnvInt("KARMO_CASH_BENCH_ROWS", 500000);
}
int advanceCount() {
    return bench::EnvInt("KARMO_CASH_BENCH_ADVANCES", 100000);
}
constexpr int kOwners = 20000;

bench::BenchPractice practice(
    QStringLiteral("karmo-cash-desk-bench-%1-%2").arg(bookRows()).arg(advanceCount()),
    PracticeSize{.owners = kOwners, .patients = 1, .cases = 1, .visits = 1},
    [](GeneratedPractice& p, QString* error) {
        p.session.CurrentUser.UserId = 1;
        p.session.CurrentUser.UserName = QStringLiteral("bench");
        if (CountRows(p.db, "pokladna", nullptr).value_or(0) < bookRows()) {
            std::fprintf(stderr, "Adding %d cash-book rows ...\n", bookRows());
            if (!GenerateCashBook(p.db, bookRows(), error))
                return false;
        }
        if (CountRows(p.db, "zalohy", nullptr).value_or(0) < advanceCount()) {
            std::fprintf(stderr, "Adding %d advances ...\n", advanceCount());
            if (!GenerateAdvances(p.db, advanceCount(), kOwners, error))
                return false;
        }
        return true;
    });

// The totals of a first screen's iterations.
struct ShowTimes {
    double windowMs = 0;
    double aloneMs = 0;
    double buildMs = 0;
};

// The window made and shown, its construction timed apart (`build_ms`, and `ratio_show`: the rest
// against the statements alone).
template <class List>
ShowTimes firstScreen(benchmark::State& state, const std::function<void(bench::Timing&)>& alone) {
    bench::Timing timing(state);
    double buildMs = 0;
    int rows = 0;
    for (auto _ : state) {
        auto list = timing.window([&] {
            const auto start = bench::Clock::now();
            auto made = std::make_unique<List>(practice.context());
            buildMs += bench::MsSince(start);
            made->FormShow();
            return made;
        });
        rows = list->count();
        list.reset();
        alone(timing);
    }
    state.counters["rows"] = rows;
    state.counters["build_ms"] = bench::PerIteration(state, buildMs);
    state.counters["ratio_show"] =
        timing.aloneMs() > 0 ? (timing.windowMs() - buildMs) / timing.aloneMs() : 0;
    timing.report();
    return {timing.windowMs(), timing.aloneMs(), buildMs};
}

// ---- The cash book -------------------------------------------------------------------------------

void CashBookFirstScreen(benchmark::State& state) {
    if (!practice.ready(state))
        return;
    bench::KeysetAlone alone(practice.db(), CashBookRowsQuery());
    double balanceMs = 0;
    // What the window reads: the last row's id, the window at it and the window above it, and the
    // balance.
    const ShowTimes times = firstScreen<TfPokladna>(state, [&](bench::Timing& timing) {
        timing.alone([&] {
            const auto last = LastCashEntryId(practice.db());
            benchmark::DoNotOptimize(alone.atId(last.value_or(QVariant())));
            benchmark::DoNotOptimize(alone.further(false, 1));
            const auto balanceStart = bench::Clock::now();
            benchmark::DoNotOptimize(ShowCashBalance(practice.db()));
            balanceMs += bench::MsSince(balanceStart);
        });
    });
    state.counters["balance_ms"] = bench::PerIteration(state, balanceMs);
    // The list's own reading against its keyset statements, also without the balance's sum.
    state.counters["ratio_show_keyset"] =
        times.aloneMs > balanceMs ? (times.windowMs - times.buildMs - balanceMs) / (times.aloneMs - balanceMs)
                                  : 0;
}

double gExtendMs = 0;

// Moves the current row up by `rows`, a page at a time, reading the rows above when the next page
// lies above those read.
int scrollUp(ListWindow& list, int rows) {
    const int page = bench::PageOf(list);
    int moved = 0;
    while (moved < rows) {
        const int step = std::min(page, rows - moved);
        while (list.currentRow() - step < 0 && !list.startReached()) {
            const auto start = bench::Clock::now();
            const auto added = list.extendUp();
            gExtendMs += bench::MsSince(start);
            if (!added || *added == 0)
                break;
        }
        if (list.currentRow() - step < 0)
            break;
        list.setCurrentRow(list.currentRow() - step);
        moved += step;
    }
    return moved;
}

void CashBookScroll1000(benchmark::State& state) {
    if (!practice.ready(state))
        return;
    auto book = bench::Shown<TfPokladna>(practice.context());
    book->resize(1000, 700);
    book->show();
    QCoreApplication::processEvents();
    bench::KeysetAlone alone(practice.db(), CashBookRowsQuery());
    const QVariant last = LastCashEntryId(practice.db()).value_or(QVariant());
    bench::Timing timing(state);
    int moved = 0, read = 0;
    for (auto _ : state) {
        book->FormShow();
        const int before = book->count();
        moved = timing.window([&] { return scrollUp(*book, 1000); });
        read = book->count() - before;
        alone.atId(last);
        alone.further(false, 1);
        timing.alone([&] { return alone.further(false, read); });
    }
    book->hide();
    state.counters["extend_ms"] = bench::PerIteration(state, gExtendMs);
    state.counters["rows_moved"] = moved;
    state.counters["rows_read"] = read;
    timing.report();
}

// ---- The advances --------------------------------------------------------------------------------

const bench::MakeWindow<TfZalohy> makeAdvances = [] { return bench::Shown<TfZalohy>(practice.context()); };

void AdvancesFirstScreen(benchmark::State& state) {
    if (!practice.ready(state))
        return;
    bench::KeysetAlone alone(practice.db(),
                             AdvancesRowsQuery(QString::number(practice.session().clock.today().year())));
    firstScreen<TfZalohy>(state, [&](bench::Timing& timing) { timing.alone([&] { return alone.first(); }); });
}

void showAllYears(TfZalohy& list) {
    list.yearList()->setCurrentIndex(list.yearList()->count() - 1);
    list.ComboBox1Change();
}

void typeInto(QWidget* grid, const QString& text) {
    for (const QChar ch : text) {
        QKeyEvent event(QEvent::KeyPress, ch.toUpper().unicode(), Qt::NoModifier, QString(ch));
        QCoreApplication::sendEvent(grid, &event);
    }
}

void AdvancesPrefix(benchmark::State& state, bool allYears) {
    if (!practice.ready(state))
        return;
    const QString prefix = QStringLiteral("Nov");
    auto list = makeAdvances();
    if (allYears)
        showAllYears(*list);
    list->TitleClick(2);  // "klient"
    bench::KeysetAlone alone(practice.db(), list->rowsQuery());
    bench::Timing timing(state);
    QString landed;
    for (auto _ : state) {
        list->openList();
        timing.window([&] { typeInto(list->grid(), prefix); });
        landed = list->currentRecord() ? list->currentRecord()->value(QStringLiteral("prijmeni")).toString()
                                       : QString();
        // Each letter the window could not find among the rows read: the first such advance, and
        // the window at it.
        timing.alone([&] {
            for (int n = 1; n <= prefix.size(); ++n) {
                const auto id = FirstAdvanceMatching(practice.db(), list->rowsQuery(),
                                                     QStringLiteral("SKLIENT"), prefix.left(n));
                benchmark::DoNotOptimize(alone.atId(id.value_or(QVariant())));
            }
        });
        // Typing starts again from the list's start.
        QKeyEvent escape(QEvent::KeyPress, Qt::Key_Backspace, Qt::NoModifier);
        for (int n = 0; n < prefix.size(); ++n)
            QCoreApplication::sendEvent(list->grid(), &escape);
    }
    if (!landed.startsWith(prefix))
        state.SkipWithError(qPrintable(QStringLiteral("the prefix landed on \"%1\"").arg(landed)));
    timing.report();
}

}  // namespace
}  // namespace karmo

int main(int argc, char** argv) {
    using namespace karmo;
    return bench::RunSteps(argc, argv, "KARMO_CASH_BENCH_ITERATIONS", 20,
                           {{"CashBook/FirstScreen", CashBookFirstScreen},
                            {"CashBook/Scroll1000", CashBookScroll1000},
                            {"Advances/FirstScreen", AdvancesFirstScreen},
                            {"Advances/Scroll1000",
                             [](benchmark::State& s) {
                                 bench::Scroll<TfZalohy>(s, practice, makeAdvances, 1000, showAllYears);
                             }},
                            {"Advances/PrefixYear", [](benchmark::State& s) { AdvancesPrefix(s, false); }},
                            {"Advances/PrefixAll", [](benchmark::State& s) { AdvancesPrefix(s, true); }}});
}
