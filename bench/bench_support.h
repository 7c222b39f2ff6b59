#pragma once

// What the benchmarks of windows share: the clock, the settings read from the environment, the
// counters that set a window's time against the statements it runs alone, a key typed into a
// grid, the keyset statements of a list run alone, and a main that makes the application first
// (the windows need one) and registers steps timed by hand.
#include <benchmark/benchmark.h>

#include <QAbstractItemModel>
#include <QChar>
#include <QHeaderView>
#include <QString>
#include <QTableView>
#include <QVariant>
#include <algorithm>
#include <chrono>
#include <functional>
#include <initializer_list>

#include "core/db/database.h"
#include "core/grid/keyset_reader.h"
#include "core/grid/list_rows.h"

class QWidget;

namespace karmo::bench {

using Clock = std::chrono::steady_clock;

double MsSince(Clock::time_point start);

// The environment's positive number `name`, else `fallback`.
int EnvInt(const char* name, int fallback);

// No one is there to close a message box: a failed statement is printed with its text.
void PrintSqlFailures(Database& db);

// The counters of a step: its time per iteration, the time of the statements alone per iteration
// and the ratio of the two.
void ReportRatio(benchmark::State& state, double windowMs, double aloneMs);

// One key press with the letter, as a user types into a grid's search.
void TypeKey(QWidget* widget, QChar letter);

// The rows of a list window's grid that one page shows.
template <class Window>
int PageOf(Window& list) {
    QTableView* grid = list.grid();
    return std::max(1,
                    grid->viewport()->height() / std::max(1, grid->verticalHeader()->defaultSectionSize()));
}

// Moves the current row of a list window down by `rows`, a page of the grid at a time, fetching
// more rows whenever the next page lies beyond those read, as the view does when its scroll bar
// reaches the end. The rows moved.
template <class Window>
int ScrollDown(Window& list, int rows) {
    QAbstractItemModel* model = list.grid()->model();
    const int page = PageOf(list);
    const int start = std::max(0, list.currentRow());
    int row = start;
    while (row < start + rows) {
        const int next = std::min(row + page, start + rows);
        while (next >= list.count() && model->canFetchMore(QModelIndex()))
            model->fetchMore(QModelIndex());
        if (next >= list.count())
            break;
        list.setCurrentRow(next);
        row = next;
    }
    return row - start;
}

// The keyset statements a list window runs for its screens, run alone through Database::select.
class KeysetAlone {
  public:
    KeysetAlone(Database& db, const ListRowsQuery& query);

    // The first window of rows; the rows read.
    int first();
    // The window at the first row whose front column starts with the letters.
    int prefix(const QString& letters);
    // The window at the row with this id: its key, then the rows from it.
    int atId(const QVariant& id);
    // Windows beyond the last one read, forward or back, until `rows` rows are read.
    int further(bool forward, int rows);

  private:
    int take(std::optional<Rows> rows);

    Database& db_;
    KeysetQuery keyset_;
    int window_;
    Rows last_;
};

// A step of a benchmark program, timed by hand in milliseconds; `iterations` 0 takes the
// program's number.
struct Step {
    const char* name;
    std::function<void(benchmark::State&)> run;
    int iterations = 0;
};

// Registers the steps with the number of iterations from the environment's `iterationsVariable`
// (else `iterations`).
void RegisterSteps(const char* iterationsVariable, int iterations, std::initializer_list<Step> steps);

// The main of a benchmark program of windows: the offscreen platform unless one is named, the
// application, then `registerSteps` and the benchmarks the command line selects.
int RunWithApplication(int argc, char** argv, const std::function<void()>& registerSteps = {});

}  // namespace karmo::bench
