#pragma once

// The steps the benchmarks of list windows share, each timed against the statements the window's
// grid runs for it, run alone through Database::select (its ListRowsQuery taken from the grid's
// model):
//
//   FirstScreen  the window made and shown (`make`) until its grid has its first window of rows;
//   Prefix       letters typed into the grid one key press after another (the counter
//                `reanchored`: the keys that read the window anew at the letters typed so far);
//   Resort       a click on a column's title until the grid has its first window in the new order;
//   Scroll       the current row moved down a page at a time (ScrollDown);
//   OnFreshList  a step of its own on a window made anew for every iteration.
//
// A window here has the grid of a list window: grid(), count(), currentRow(), cellText(),
// FormShow() and TitleClick().
#include <QCoreApplication>
#include <QStringList>
#include <functional>
#include <memory>

#include "bench/bench_support.h"
#include "core/grid/list_rows_model.h"

namespace karmo::bench {

// A window made by its constructor's arguments and shown, as a list window opens.
template <class Window, class... Args>
std::unique_ptr<Window> Shown(Args&&... args) {
    auto window = std::make_unique<Window>(std::forward<Args>(args)...);
    window->FormShow();
    return window;
}

// The rows the window's grid reads now; null when its model reads no ListRows.
template <class Window>
const ListRows* RowsOf(Window& list) {
    auto* model = dynamic_cast<ListRowsModel*>(list.grid()->model());
    return model ? model->listRows() : nullptr;
}

// The statements the window's grid runs now, to be run alone.
template <class Window>
KeysetAlone AloneOf(Database& db, Window& list) {
    return KeysetAlone(db, RowsOf(list)->query());
}

// The first window's statements of a list as it reads now, run alone (at the first row that begins
// with `prefix` when one is given): of a list paged on its parents, the parents' first window and
// their rows. The rows read.
int FirstWindowAlone(Database& db, const ListRowsQuery& query, const QString& prefix = {});

template <class Window>
using MakeWindow = std::function<std::unique_ptr<Window>()>;

template <class Window>
void FirstScreen(benchmark::State& state, BenchPractice& practice, const MakeWindow<Window>& make) {
    if (!practice.ready(state))
        return;
    KeysetAlone alone = AloneOf(practice.db(), *make());
    Timing timing(state);
    int rows = 0;
    for (auto _ : state) {
        auto list = timing.window(make);
        rows = list->count();
        list.reset();
        timing.alone([&] { return alone.first(); });
    }
    state.counters["rows"] = rows;
    timing.report();
}

// The list sorted by `sortColumn` (a click on its title, not timed), then `letters` typed; the
// text of the current row's `column` must begin with them.
template <class Window>
void Prefix(benchmark::State& state, BenchPractice& practice, const MakeWindow<Window>& make, int sortColumn,
            const QString& letters, int column) {
    if (!practice.ready(state))
        return;
    auto list = make();
    Timing timing(state);
    int reanchored = 0;
    for (auto _ : state) {
        list->FormShow();
        list->TitleClick(sortColumn);
        KeysetAlone alone = AloneOf(practice.db(), *list);
        QStringList anchored;
        for (int n = 1; n <= letters.size(); ++n) {
            const ListRows* before = RowsOf(*list);
            timing.window([&] { TypeKey(list->grid(), letters.at(n - 1)); });
            if (RowsOf(*list) != before)
                anchored << letters.left(n);
        }
        if (!list->cellText(list->currentRow(), column).startsWith(letters, Qt::CaseInsensitive)) {
            state.SkipWithError("the prefix did not land on a row that begins with it");
            return;
        }
        reanchored = int(anchored.size());
        timing.alone([&] {
            for (const QString& typed : anchored)
                benchmark::DoNotOptimize(alone.prefix(typed));
        });
    }
    state.counters["reanchored"] = reanchored;
    timing.report();
}

template <class Window>
void Resort(benchmark::State& state, BenchPractice& practice, const MakeWindow<Window>& make, int column) {
    if (!practice.ready(state))
        return;
    auto list = make();
    Timing timing(state);
    int rows = 0;
    for (auto _ : state) {
        list->FormShow();
        timing.window([&] { list->TitleClick(column); });
        rows = list->count();
        KeysetAlone alone = AloneOf(practice.db(), *list);
        timing.alone([&] { return alone.first(); });
    }
    state.counters["rows"] = rows;
    timing.report();
}

// The window shown on the screen (`show`, not timed, readies it further), then its current row
// moved down `rows` rows from the list's start, against the windows read beyond the first, alone.
template <class Window>
void Scroll(benchmark::State& state, BenchPractice& practice, const MakeWindow<Window>& make, int rows,
            const std::function<void(Window&)>& show = {}) {
    if (!practice.ready(state))
        return;
    auto list = make();
    list->resize(1000, 700);
    list->show();
    QCoreApplication::processEvents();
    if (show)
        show(*list);
    KeysetAlone alone = AloneOf(practice.db(), *list);
    Timing timing(state);
    int moved = 0;
    int read = 0;
    for (auto _ : state) {
        list->openList();
        const int before = list->count();
        moved = timing.window([&] { return ScrollDown(*list, rows); });
        read = list->count() - before;
        alone.first();
        timing.alone([&] { return alone.further(true, read); });
    }
    list->hide();
    state.counters["rows_moved"] = moved;
    state.counters["rows_read"] = read;
    timing.report();
}

// For every iteration a window made anew (`make`) and readied (`prepare`), neither timed, then
// `step` timed, against `alone` (by default the first window of the list as it reads then).
template <class Window>
void OnFreshList(benchmark::State& state, BenchPractice& practice, const MakeWindow<Window>& make,
                 const std::function<void(Window&)>& prepare, const std::function<void(Window&)>& step,
                 const std::function<int(Window&)>& alone = {}) {
    if (!practice.ready(state))
        return;
    Timing timing(state);
    int rows = 0;
    for (auto _ : state) {
        auto list = make();
        if (prepare)
            prepare(*list);
        timing.window([&] { step(*list); });
        rows = list->count();
        timing.alone(
            [&] { return alone ? alone(*list) : FirstWindowAlone(practice.db(), RowsOf(*list)->query()); });
    }
    state.counters["rows"] = rows;
    timing.report();
}

}  // namespace karmo::bench
