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
#include <benchmark/benchmark.h>

#include <QAbstractItemModel>
#include <QApplication>
#include <QComboBox>
#include <QHeaderView>
#include <QKeyEvent>
#include <QTableView>
#include <algorithm>
#include <chrono>
#include <cstdio>

#include "bench/bench_support.h"
#include "bench/practice_generator.h"
#include "core/grid/list_rows.h"
#include "core/plugin/commands.h"
#include "core/plugin/window_host.h"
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

// The main window's services as the windows need them: the typed windows and the shared dialogs.
class BenchMainWindow : public MainWindowServices {
  public:
    void afterLogin() override {}
    void applyUserRights() override {}
    void refreshCardIndex() override {}
    void refreshAppointments() override {}
    void refreshAll() override {}
    bool runCommand(const QString&) override { return false; }
    WindowRegistry& windows() override { return registry_; }
    WindowHost& host() override { return host_; }

  private:
    WindowRegistry registry_;
    WindowHost host_{nullptr};
};

GeneratedPractice& practice() {
    static GeneratedPractice p(
        GeneratedPractice::cacheFolder(
            QStringLiteral("karmo-cash-desk-bench-%1-%2").arg(bookRows()).arg(advanceCount())),
        PracticeSize{.owners = kOwners, .patients = 1, .cases = 1, .visits = 1});
    static const bool prepared = [] {
        bench::PrintSqlFailures(p.db);
        if (!p.ready)
            return false;
        const auto has = [](const char* table) {
            const auto row = p.db.selectFirst(Sql(QStringLiteral("SELECT COUNT(*) FROM %1").arg(table)));
            return row && *row ? (*row)->value(0).toInt() : 0;
        };
        QString error;
        if (has("pokladna") < bookRows()) {
            std::fprintf(stderr, "Adding %d cash-book rows ...\n", bookRows());
            if (!GenerateCashBook(p.db, bookRows(), &error)) {
                std::fprintf(stderr, "cannot add the cash book: %s\n", qPrintable(error));
                p.ready = false;
            }
        }
        if (p.ready && has("zalohy") < advanceCount()) {
            std::fprintf(stderr, "Adding %d advances ...\n", advanceCount());
            if (!GenerateAdvances(p.db, advanceCount(), kOwners, &error)) {
                std::fprintf(stderr, "cannot add the advances: %s\n", qPrintable(error));
                p.ready = false;
            }
        }
        p.session.CurrentUser.UserId = 1;
        p.session.CurrentUser.UserName = QStringLiteral("bench");
        return true;
    }();
    (void)prepared;
    return p;
}

BenchMainWindow& mainWindow() {
    static BenchMainWindow w;
    return w;
}

CommandContext& context() {
    static CommandContext c(practice().session, nullptr, mainWindow());
    return c;
}

// ---- The statements alone ------------------------------------------------------------------------

// ---- The cash book -------------------------------------------------------------------------------

std::unique_ptr<TfPokladna> makeBook() {
    auto book = std::make_unique<TfPokladna>(context());
    book->FormShow();
    return book;
}

void CashBookFirstScreen(benchmark::State& state) {
    if (!practice().ready) {
        state.SkipWithError("no practice database");
        return;
    }
    bench::KeysetAlone alone(practice().db, CashBookRowsQuery());
    double windowMs = 0, aloneMs = 0, balanceMs = 0;
    int rows = 0;
    double buildMs = 0;
    for (auto _ : state) {
        const auto start = bench::Clock::now();
        auto book = std::make_unique<TfPokladna>(context());
        const auto built = bench::Clock::now();
        book->FormShow();
        const double ms = bench::MsSince(start);
        buildMs += std::chrono::duration<double, std::milli>(built - start).count();
        rows = book->count();
        book.reset();
        state.SetIterationTime(ms / 1000);
        windowMs += ms;
        // What the window reads: the last row's id, the window at it and the window above it, and
        // the balance.
        const auto aloneStart = bench::Clock::now();
        const auto last = LastCashEntryId(practice().db);
        benchmark::DoNotOptimize(alone.atId(last.value_or(QVariant())));
        benchmark::DoNotOptimize(alone.further(false, 1));
        const auto balanceStart = bench::Clock::now();
        benchmark::DoNotOptimize(ShowCashBalance(practice().db));
        balanceMs += bench::MsSince(balanceStart);
        aloneMs += bench::MsSince(aloneStart);
    }
    state.counters["rows"] = rows;
    const double n = double(std::max<benchmark::IterationCount>(state.iterations(), 1));
    state.counters["balance_ms"] = balanceMs / n;
    state.counters["build_ms"] = buildMs / n;
    // The list's own reading against its keyset statements: without building the window, and
    // also without the balance's sum.
    state.counters["ratio_show"] = aloneMs > 0 ? (windowMs - buildMs) / aloneMs : 0;
    state.counters["ratio_show_keyset"] =
        aloneMs > balanceMs ? (windowMs - buildMs - balanceMs) / (aloneMs - balanceMs) : 0;
    bench::ReportRatio(state, windowMs, aloneMs);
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
    if (!practice().ready) {
        state.SkipWithError("no practice database");
        return;
    }
    auto book = makeBook();
    book->resize(1000, 700);
    book->show();
    QCoreApplication::processEvents();
    bench::KeysetAlone alone(practice().db, CashBookRowsQuery());
    const QVariant last = LastCashEntryId(practice().db).value_or(QVariant());
    double windowMs = 0, aloneMs = 0;
    int moved = 0, read = 0;
    for (auto _ : state) {
        book->FormShow();
        const int before = book->count();
        const auto start = bench::Clock::now();
        moved = scrollUp(*book, 1000);
        const double ms = bench::MsSince(start);
        read = book->count() - before;
        state.SetIterationTime(ms / 1000);
        windowMs += ms;
        alone.atId(last);
        alone.further(false, 1);
        const auto aloneStart = bench::Clock::now();
        benchmark::DoNotOptimize(alone.further(false, read));
        aloneMs += bench::MsSince(aloneStart);
    }
    book->hide();
    state.counters["extend_ms"] =
        gExtendMs / double(std::max<benchmark::IterationCount>(state.iterations(), 1));
    state.counters["rows_moved"] = moved;
    state.counters["rows_read"] = read;
    bench::ReportRatio(state, windowMs, aloneMs);
}

// ---- The advances --------------------------------------------------------------------------------

std::unique_ptr<TfZalohy> makeAdvances() {
    auto list = std::make_unique<TfZalohy>(context());
    list->FormShow();
    return list;
}

void AdvancesFirstScreen(benchmark::State& state) {
    if (!practice().ready) {
        state.SkipWithError("no practice database");
        return;
    }
    bench::KeysetAlone alone(practice().db,
                             AdvancesRowsQuery(QString::number(practice().session.clock.today().year())));
    double windowMs = 0, aloneMs = 0;
    int rows = 0;
    double buildMs = 0;
    for (auto _ : state) {
        const auto start = bench::Clock::now();
        auto list = std::make_unique<TfZalohy>(context());
        const auto built = bench::Clock::now();
        list->FormShow();
        const double ms = bench::MsSince(start);
        buildMs += std::chrono::duration<double, std::milli>(built - start).count();
        rows = list->count();
        list.reset();
        state.SetIterationTime(ms / 1000);
        windowMs += ms;
        const auto aloneStart = bench::Clock::now();
        benchmark::DoNotOptimize(alone.first());
        aloneMs += bench::MsSince(aloneStart);
    }
    state.counters["rows"] = rows;
    state.counters["build_ms"] = buildMs / double(std::max<benchmark::IterationCount>(state.iterations(), 1));
    state.counters["ratio_show"] = aloneMs > 0 ? (windowMs - buildMs) / aloneMs : 0;
    bench::ReportRatio(state, windowMs, aloneMs);
}

void showAllYears(TfZalohy& list) {
    list.yearList()->setCurrentIndex(list.yearList()->count() - 1);
    list.ComboBox1Change();
}

void AdvancesScroll1000(benchmark::State& state) {
    if (!practice().ready) {
        state.SkipWithError("no practice database");
        return;
    }
    auto list = makeAdvances();
    list->resize(1000, 700);
    list->show();
    QCoreApplication::processEvents();
    showAllYears(*list);
    bench::KeysetAlone alone(practice().db, list->rowsQuery());
    double windowMs = 0, aloneMs = 0;
    int moved = 0, read = 0;
    for (auto _ : state) {
        list->openList();
        const int before = list->count();
        const auto start = bench::Clock::now();
        moved = bench::ScrollDown(*list, 1000);
        const double ms = bench::MsSince(start);
        read = list->count() - before;
        state.SetIterationTime(ms / 1000);
        windowMs += ms;
        alone.first();
        const auto aloneStart = bench::Clock::now();
        benchmark::DoNotOptimize(alone.further(true, read));
        aloneMs += bench::MsSince(aloneStart);
    }
    list->hide();
    state.counters["rows_moved"] = moved;
    state.counters["rows_read"] = read;
    bench::ReportRatio(state, windowMs, aloneMs);
}

void typeInto(QWidget* grid, const QString& text) {
    for (const QChar ch : text) {
        QKeyEvent event(QEvent::KeyPress, ch.toUpper().unicode(), Qt::NoModifier, QString(ch));
        QCoreApplication::sendEvent(grid, &event);
    }
}

void AdvancesPrefix(benchmark::State& state, bool allYears) {
    if (!practice().ready) {
        state.SkipWithError("no practice database");
        return;
    }
    const QString prefix = QStringLiteral("Nov");
    auto list = makeAdvances();
    if (allYears)
        showAllYears(*list);
    list->TitleClick(2);  // "klient"
    bench::KeysetAlone alone(practice().db, list->rowsQuery());
    double windowMs = 0, aloneMs = 0;
    QString landed;
    for (auto _ : state) {
        list->openList();
        const auto start = bench::Clock::now();
        typeInto(list->grid(), prefix);
        const double ms = bench::MsSince(start);
        landed = list->currentRecord() ? list->currentRecord()->value(QStringLiteral("prijmeni")).toString()
                                       : QString();
        state.SetIterationTime(ms / 1000);
        windowMs += ms;
        // Each letter the window could not find among the rows read: the first such advance, and
        // the window at it.
        const auto aloneStart = bench::Clock::now();
        for (int n = 1; n <= prefix.size(); ++n) {
            const auto id = FirstAdvanceMatching(practice().db, list->rowsQuery(), QStringLiteral("SKLIENT"),
                                                 prefix.left(n));
            benchmark::DoNotOptimize(alone.atId(id.value_or(QVariant())));
        }
        aloneMs += bench::MsSince(aloneStart);
        // Typing starts again from the list's start.
        QKeyEvent escape(QEvent::KeyPress, Qt::Key_Backspace, Qt::NoModifier);
        for (int n = 0; n < prefix.size(); ++n)
            QCoreApplication::sendEvent(list->grid(), &escape);
    }
    if (!landed.startsWith(prefix))
        state.SkipWithError(qPrintable(QStringLiteral("the prefix landed on \"%1\"").arg(landed)));
    bench::ReportRatio(state, windowMs, aloneMs);
}

}  // namespace
}  // namespace karmo

int main(int argc, char** argv) {
    return karmo::bench::RunWithApplication(argc, argv, [] {
        karmo::bench::RegisterSteps(
            "KARMO_CASH_BENCH_ITERATIONS", 20,
            {{"CashBook/FirstScreen", karmo::CashBookFirstScreen},
             {"CashBook/Scroll1000", karmo::CashBookScroll1000},
             {"Advances/FirstScreen", karmo::AdvancesFirstScreen},
             {"Advances/Scroll1000", karmo::AdvancesScroll1000},
             {"Advances/PrefixYear", [](benchmark::State& s) { karmo::AdvancesPrefix(s, false); }},
             {"Advances/PrefixAll", [](benchmark::State& s) { karmo::AdvancesPrefix(s, true); }}});
    });
}
