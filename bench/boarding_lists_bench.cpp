// The boarding lists at a large practice: the animals boarded now (TfHotel, 50,000 stays of which
// a hundred are not handed back), the groomings (TfStrihani, 60,000) and the graves (TfHrbitov,
// 10,000). For each list:
//
//   FirstScreen  constructing the window and FormShow until the grid has its first window of rows;
//   Prefix       the list sorted by a text column (a click on its title, not timed), then three
//                letters typed into the grid one key press after another (the counter
//                `reanchored`: the keys that read the window anew);
//   Scroll1000   the current row moved down 1,000 rows a page at a time (the hotel list: as far as
//                its rows go), the model asked to fetch more whenever the next page lies beyond the
//                rows read;
//   ReSort       a click on a column title until the grid shows the first window in the new order.
//
// Each is timed against the keyset statements the window runs for it, run alone through
// Database::select (its ListRowsQuery taken from the grid's model, the keyset query by
// ListKeysetQuery): the counters `alone_ms` and `ratio` (window / alone).
//
//   build/bench/karmo_boarding_lists_bench [--benchmark_filter=TfStrihani]
//
// KARMO_BOARDING_BENCH_SCALE divides the numbers of rows (1: the sizes above); each step runs
// KARMO_BOARDING_BENCH_ITERATIONS times (20). The generated practice is kept in $KARMO_BENCH_CACHE
// (default: the temporary folder's karmo-boarding-bench-<scale>); delete it to generate it anew.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QTableView>
#include <chrono>
#include <cstdio>
#include <memory>

#include "bench/bench_support.h"
#include "bench/practice_generator.h"
#include "booking/cemetery_list.h"
#include "booking/grooming_list.h"
#include "booking/pet_hotel_list.h"
#include "core/grid/list_rows.h"
#include "core/grid/list_rows_model.h"
#include "core/plugin/commands.h"
#include "core/plugin/window_host.h"

namespace karmo {
namespace {

int scale() {
    return bench::EnvInt("KARMO_BOARDING_BENCH_SCALE", 1);
}

// Stays of the animals in turn, five days each from 2006; the first `current` (by id) not handed back.
const char* const kGenerateStays = R"(EXECUTE BLOCK AS
DECLARE i INTEGER = 0;
DECLARE patients INTEGER;
DECLARE first_patient INTEGER;
DECLARE p INTEGER;
DECLARE o INTEGER;
DECLARE d TIMESTAMP;
BEGIN
  SELECT COUNT(*), MIN(id) FROM pacient INTO :patients, :first_patient;
  WHILE (i < %1) DO BEGIN
    p = :first_patient + MOD(:i * 7919, :patients);
    SELECT majitel FROM pacient WHERE id = :p INTO :o;
    d = DATEADD(97 * :i MINUTE TO TIMESTAMP '2006-01-01 08:00:00');
    INSERT INTO hotel (pripad, majitel, pacient, prichod, odchod, umisteni, vraceno)
      VALUES (0, :o, :p, :d, DATEADD(5 DAY TO :d), 'box ' || MOD(:i, 60),
              IIF(:i < %2, TIMESTAMP '1899-12-30 00:00:00', DATEADD(5 DAY TO :d)));
    i = i + 1;
  END
END)";

// Groomings of the animals in turn, one every 3 hours from 2005.
const char* const kGenerateGroomings = R"(EXECUTE BLOCK AS
DECLARE i INTEGER = 0;
DECLARE patients INTEGER;
DECLARE first_patient INTEGER;
DECLARE p INTEGER;
DECLARE o INTEGER;
DECLARE d TIMESTAMP;
BEGIN
  SELECT COUNT(*), MIN(id) FROM pacient INTO :patients, :first_patient;
  WHILE (i < %1) DO BEGIN
    p = :first_patient + MOD(:i * 7919, :patients);
    SELECT majitel FROM pacient WHERE id = :p INTO :o;
    d = DATEADD(180 * :i MINUTE TO TIMESTAMP '2005-01-01 08:00:00');
    INSERT INTO strihani (datum, majitel, pacient, strih, myti, srst, drapky, usi, zlazy, cas0, odber, cena,
                          strihac, pozn)
      VALUES (:d, :o, :p,
              DECODE(MOD(:i, 5), 0, 'anglický', 1, 'krátký', 2, 'lví', 3, 'pudlí', 'střapatý') || ' ' || MOD(:i, 97),
              'šampon ' || MOD(:i, 7), 'srst ' || MOD(:i, 5), 'zkrátit', 'vyčistit', '',
              DATEADD(30 * MOD(:i, 6) MINUTE TO TIMESTAMP '1899-12-30 00:30:00'), DATEADD(3 HOUR TO :d),
              200 + MOD(:i, 40) * 10, 'stříhač ' || MOD(:i, 9), 'pozn. ' || MOD(:i, 1000));
    i = i + 1;
  END
END)";

// Graves in twenty sections, of the animals in turn with copies of their owners.
const char* const kGenerateGraves = R"(EXECUTE BLOCK AS
DECLARE i INTEGER = 0;
DECLARE patients INTEGER;
DECLARE first_patient INTEGER;
DECLARE p INTEGER;
DECLARE o INTEGER;
DECLARE d DATE;
BEGIN
  SELECT COUNT(*), MIN(id) FROM pacient INTO :patients, :first_patient;
  WHILE (i < %1) DO BEGIN
    p = :first_patient + MOD(:i * 7919, :patients);
    SELECT majitel FROM pacient WHERE id = :p INTO :o;
    d = DATEADD(MOD(:i * 13, 7000) DAY TO DATE '2006-01-01');
    INSERT INTO hrbitov (hrob, oddil, druh, pocet, jmeno, klient, tel, majitel, pacient, pohrbenod, pohrbendo,
                         ucet, cena, pozn)
      SELECT :i / 20 + 1, 'oddíl ' || MOD(:i, 20), druh, 1, jmeno,
             (SELECT prijmeni || ' ' || jmeno FROM majitel WHERE id = :o), '604 ' || :i, :o, :p, :d,
             DATEADD(48 MONTH TO :d), 'VS ' || :i, 1500, ''
      FROM pacient WHERE id = :p;
    i = i + 1;
  END
END)";

bool generate(Database& db, const char* table, const QString& block, QString* error) {
    const auto have = db.selectFirst(Sql(QStringLiteral("SELECT COUNT(*) FROM ") + QLatin1String(table)));
    if (!have || !*have) {
        *error = QStringLiteral("cannot count ") + QLatin1String(table);
        return false;
    }
    return (*have)->value(0).toInt() > 0 || db.executeRaw(block, error);
}

GeneratedPractice& practice() {
    static GeneratedPractice p(
        GeneratedPractice::cacheFolder(QStringLiteral("karmo-boarding-bench-%1").arg(scale())),
        PracticeSize{.owners = 20000 / scale(), .patients = 30000 / scale(), .cases = 1, .visits = 1});
    static const bool prepared = [] {
        if (!p.ready)
            return false;
        bench::PrintSqlFailures(p.db);
        QString error;
        const int n = scale();
        if (!generate(p.db, "hotel", QString::fromUtf8(kGenerateStays).arg(50000 / n).arg(100), &error) ||
            !generate(p.db, "strihani", QString::fromUtf8(kGenerateGroomings).arg(60000 / n), &error) ||
            !generate(p.db, "hrbitov", QString::fromUtf8(kGenerateGraves).arg(10000 / n), &error)) {
            std::fprintf(stderr, "cannot make the boarding rows: %s\n", qPrintable(error));
            return false;
        }
        p.session.LoggedIn = true;
        return true;
    }();
    p.ready = p.ready && prepared;
    return p;
}

// The main window as the lists see it here: nothing but the windows (none) and a host.
class BenchMain : public MainWindowServices {
  public:
    void afterLogin() override {}
    void applyUserRights() override {}
    void refreshCardIndex() override {}
    void refreshAppointments() override {}
    void refreshAll() override {}
    bool runCommand(const QString&) override { return false; }
    WindowRegistry& windows() override { return registry; }
    WindowHost& host() override { return windowHost; }

    WindowRegistry registry;
    WindowHost windowHost{nullptr};
};

CommandContext& context() {
    static BenchMain main;
    static CommandContext c(practice().session, nullptr, main);
    return c;
}

template <class List>
std::unique_ptr<List> makeList() {
    auto list = std::make_unique<List>(context());
    list->FormShow();
    return list;
}

template <class List>
const ListRowsQuery& queryOf(List& list) {
    return dynamic_cast<ListRowsModel*>(list.grid()->model())->listRows()->query();
}

template <class List>
const ListRows* rowsOf(List& list) {
    return dynamic_cast<ListRowsModel*>(list.grid()->model())->listRows();
}

bool ready(benchmark::State& state) {
    if (practice().ready)
        return true;
    state.SkipWithError("no practice database");
    return false;
}

template <class List>
void FirstScreen(benchmark::State& state) {
    if (!ready(state))
        return;
    auto probe = makeList<List>();
    bench::KeysetAlone alone(practice().db, queryOf(*probe));
    probe.reset();
    double windowMs = 0;
    double aloneMs = 0;
    int rows = 0;
    for (auto _ : state) {
        const auto start = bench::Clock::now();
        auto list = makeList<List>();
        const double ms = bench::MsSince(start);
        rows = list->count();
        list.reset();
        state.SetIterationTime(ms / 1000);
        windowMs += ms;
        const auto aloneStart = bench::Clock::now();
        benchmark::DoNotOptimize(alone.first());
        aloneMs += bench::MsSince(aloneStart);
    }
    state.counters["rows"] = rows;
    bench::ReportRatio(state, windowMs, aloneMs);
}

template <class List, int Column>
void Prefix(benchmark::State& state, const QString& prefix) {
    if (!ready(state))
        return;
    auto list = makeList<List>();
    double windowMs = 0;
    double aloneMs = 0;
    int reanchored = 0;
    for (auto _ : state) {
        list->FormShow();
        list->TitleClick(Column);
        bench::KeysetAlone alone(practice().db, queryOf(*list));
        QStringList anchored;
        double ms = 0;
        for (int n = 1; n <= prefix.size(); ++n) {
            const ListRows* before = rowsOf(*list);
            const auto start = bench::Clock::now();
            bench::TypeKey(list->grid(), prefix.at(n - 1));
            ms += bench::MsSince(start);
            if (rowsOf(*list) != before)
                anchored << prefix.left(n);
        }
        if (!list->cellText(list->currentRow(), 0).startsWith(prefix, Qt::CaseInsensitive)) {
            state.SkipWithError("the prefix did not land on a row that begins with it");
            return;
        }
        state.SetIterationTime(ms / 1000);
        windowMs += ms;
        reanchored = int(anchored.size());
        const auto aloneStart = bench::Clock::now();
        for (const QString& letters : anchored)
            benchmark::DoNotOptimize(alone.prefix(letters));
        aloneMs += bench::MsSince(aloneStart);
    }
    state.counters["reanchored"] = reanchored;
    bench::ReportRatio(state, windowMs, aloneMs);
}

template <class List>
void Scroll1000(benchmark::State& state) {
    if (!ready(state))
        return;
    auto list = makeList<List>();
    list->resize(1000, 700);
    list->show();
    QCoreApplication::processEvents();
    bench::KeysetAlone alone(practice().db, queryOf(*list));
    double windowMs = 0;
    double aloneMs = 0;
    int moved = 0;
    int read = 0;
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

template <class List, int Column>
void ReSort(benchmark::State& state) {
    if (!ready(state))
        return;
    auto list = makeList<List>();
    double windowMs = 0;
    double aloneMs = 0;
    int rows = 0;
    for (auto _ : state) {
        list->FormShow();
        const auto start = bench::Clock::now();
        list->TitleClick(Column);
        const double ms = bench::MsSince(start);
        rows = list->count();
        state.SetIterationTime(ms / 1000);
        windowMs += ms;
        bench::KeysetAlone alone(practice().db, queryOf(*list));
        const auto aloneStart = bench::Clock::now();
        benchmark::DoNotOptimize(alone.first());
        aloneMs += bench::MsSince(aloneStart);
    }
    state.counters["rows"] = rows;
    bench::ReportRatio(state, windowMs, aloneMs);
}

}  // namespace
}  // namespace karmo

int main(int argc, char** argv) {
    using namespace karmo;
    return bench::RunWithApplication(argc, argv, [] {
        bench::RegisterSteps(
            "KARMO_BOARDING_BENCH_ITERATIONS", 20,
            {{"TfHotel/FirstScreen", FirstScreen<TfHotel>},
             {"TfHotel/Prefix", [](benchmark::State& s) { Prefix<TfHotel, 3>(s, QStringLiteral("box")); }},
             {"TfHotel/Scroll1000", Scroll1000<TfHotel>},
             {"TfHotel/ReSort", ReSort<TfHotel, 11>},
             {"TfStrihani/FirstScreen", FirstScreen<TfStrihani>},
             {"TfStrihani/Prefix", [](benchmark::State& s) { Prefix<TfStrihani, 7>(s, QStringLiteral("pud")); }},
             {"TfStrihani/Scroll1000", Scroll1000<TfStrihani>},
             {"TfStrihani/ReSort", ReSort<TfStrihani, 6>},
             {"TfHrbitov/FirstScreen", FirstScreen<TfHrbitov>},
             {"TfHrbitov/Prefix", [](benchmark::State& s) { Prefix<TfHrbitov, 5>(s, QStringLiteral("Nov")); }},
             {"TfHrbitov/Scroll1000", Scroll1000<TfHrbitov>},
             {"TfHrbitov/ReSort", ReSort<TfHrbitov, 7>}});
    });
}
