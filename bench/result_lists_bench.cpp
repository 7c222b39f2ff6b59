// The practice's results list (TfVysledky) at 1,000,000 results over twenty-five years with their
// owners and patients, and the in-house laboratory's requests list (TfVysledkyCKL) at 200,000
// requests:
//
//   Year       the year box set to a year (2015, about 40,000 results) until the first window;
//   YearOwner  with that year, a click on the owner's title (the list re-sorted by the owner);
//   All        the year box set to "vše";
//   TwoWords   with "vše" and the owner first, a surname and a first name typed (the search);
//   and the same for the requests list (Year, All, Ident: a case identifier typed with the
//   patient first, Title: a click on the title's column).
//
// Each is timed against the statements the window runs for it, run alone through Database::select
// (the ListRowsQuery taken from the grid's model): the counters `alone_ms` and `ratio`.
//
//   build/bench/karmo_result_lists_bench
//
// KARMO_RESULTS_BENCH_ROWS sets the number of results (1,000,000), KARMO_RESULTS_BENCH_REQUESTS
// the number of in-house requests (200,000); each step runs KARMO_RESULTS_BENCH_ITERATIONS times
// (10). The generated practice is kept in $KARMO_BENCH_CACHE (default: the temporary folder's
// karmo-result-lists-bench); delete it to generate it anew.
#include <QComboBox>

#include "bench/list_window_steps.h"
#include "lab/inhouse_orders.h"
#include "lab/inhouse_orders_list.h"
#include "lab/results_list.h"
#include "lab/results_list_window.h"

namespace karmo {
namespace {

// One result every 13 minutes 9 seconds from 1.1.2001 (1,000,000 reach twenty-five years), of
// patients spread over the practice; every twentieth kept in a file.
const char* const kResultRow =
    R"(INSERT INTO vysledky (zadanka, pripad, navsteva, pacient, datum, typ, nazev, text, soubor)
      VALUES (0, 0, 0, :p, DATEADD(789 * :i SECOND TO TIMESTAMP '2001-01-01 08:00:00'),
              IIF(MOD(:i, 20) = 0, 'E', ''), 'vyšetření ' || MOD(:i, 97), 'GLU 5.6', '');)";

// One in-house request every 65 minutes 42 seconds from 1.1.2001 (200,000 reach twenty-five years),
// of cases spread over the practice, biochemistry and haematology in turn; numbered from 1.
const char* const kGenerateRequests = R"(EXECUTE BLOCK AS
DECLARE i INTEGER = %1;
DECLARE cases INTEGER;
DECLARE first_case INTEGER;
BEGIN
  SELECT COUNT(*), MIN(id) FROM pripady INTO :cases, :first_case;
  WHILE (i < %2) DO BEGIN
    INSERT INTO zadanky (pripad, navsteva, cislo, kod, lab_id, typ, vysetreni5, datum)
      VALUES (:first_case + MOD(:i * 7919, :cases), 0, 900000000 + :i, 'CKL vyšetření ' || MOD(:i, 53), 0,
              4 + MOD(:i, 2), 0, DATEADD(3942 * :i SECOND TO TIMESTAMP '2001-01-01 08:00:00'));
    i = i + 1;
  END
END)";

bench::BenchPractice practice(
    QStringLiteral("karmo-result-lists-bench"),
    PracticeSize{.owners = 200000, .patients = 300000, .cases = 200000, .visits = 200000},
    [](GeneratedPractice& p, QString* error) {
        if (!GenerateUpTo(p.db, "vysledky", OverAnimals(QString::fromUtf8(kResultRow)),
                          bench::EnvInt("KARMO_RESULTS_BENCH_ROWS", 1000000), error) ||
            !GenerateUpTo(p.db, "zadanky", QString::fromUtf8(kGenerateRequests),
                          bench::EnvInt("KARMO_RESULTS_BENCH_REQUESTS", 200000), error))
            return false;
        // The engine chooses a join's order by what it knows of the indexes, as a practice's
        // database does: the statistics of indexes made before their rows are brought up to date.
        const auto indexes = p.db.select(Sql(QStringLiteral(
            "SELECT TRIM(RDB$INDEX_NAME) AS name FROM RDB$INDICES WHERE RDB$RELATION_NAME IN ('MAJITEL', "
            "'PACIENT', 'PRIPADY', 'VYSLEDKY', 'ZADANKY')")));
        for (const Row& index : indexes.value_or(Rows()))
            p.db.execute(Sql(QStringLiteral("SET STATISTICS INDEX ") +
                             index.value(QStringLiteral("name")).toString()));
        p.session.LoggedIn = true;
        return true;
    });

// The window of a list paged on its parents from the parent of this row, run alone.
int parentWindowAlone(const ListRowsQuery& query, const QVariant& parentId) {
    Database& db = practice.db();
    const KeysetQuery parents = ListParentKeysetQuery(query);
    const auto key = db.selectFirst(parents.keyOfId(parentId));
    if (!key || !*key)
        return 0;
    const Sql range = parents.range(parents.keyOf(**key), true, true, std::max(query.paging->window, 1));
    if (!db.select(range))
        return 0;
    return int(db.select(ListChildrenQuery(query, range)).value_or(Rows()).size());
}

// Runs `prepare` (not timed), then `step` (timed) on a list opened anew for every iteration;
// `alone` runs the statements of the step alone (default: the first window).
template <class List>
void measure(benchmark::State& state, const std::function<void(List&)>& prepare,
             const std::function<void(List&)>& step, const std::function<int(List&)>& alone = {}) {
    bench::OnFreshList<List>(
        state, practice, [] { return bench::Shown<List>(practice.context()); }, prepare, step, alone);
}

template <class List>
void year(List& list) {
    list.yearBox()->setCurrentText(QStringLiteral("2015"));
}
template <class List>
void all(List& list) {
    list.yearBox()->setCurrentText(QStringLiteral("vše"));
}

// An owner in the middle of the practice, as typed: the surname and the first name.
QString typedOwner() {
    static const QString typed = [] {
        const auto row = practice.db().selectFirst(
            Sql(QStringLiteral("SELECT prijmeni, jmeno FROM majitel WHERE id = (SELECT MIN(id) + 100000 FROM "
                               "majitel)")));
        if (!row || !*row)
            return QString();
        return (**row).value(0).toString() + u' ' + (**row).value(1).toString().left(3);
    }();
    return typed;
}

QString typedIdent() {
    static const QString typed = [] {
        const auto row =
            practice.db().selectFirst(Sql(QStringLiteral("SELECT pripady.ident FROM zadanky JOIN pripady ON "
                                                         "pripady.id = zadanky.pripad WHERE zadanky.id = "
                                                         "(SELECT MIN(id) + 100000 FROM zadanky)")));
        return row && *row ? (**row).value(0).toString() : QString();
    }();
    return typed;
}

void ResultsYear(benchmark::State& state) {
    measure<TfVysledky>(state, {}, year<TfVysledky>);
}
void ResultsYearOwner(benchmark::State& state) {
    measure<TfVysledky>(state, year<TfVysledky>, [](TfVysledky& list) {
        list.ColumnTitleClick(list.columnFields().indexOf(QStringLiteral("smajitel")));
    });
}
void ResultsAll(benchmark::State& state) {
    measure<TfVysledky>(state, {}, all<TfVysledky>);
}
void ResultsTwoWords(benchmark::State& state) {
    measure<TfVysledky>(
        state,
        [](TfVysledky& list) {
            all(list);
            list.ColumnTitleClick(list.columnFields().indexOf(QStringLiteral("smajitel")));
        },
        [](TfVysledky& list) { list.locate(typedOwner()); },
        [](TfVysledky& list) {
            // The search's statements, then the window at the owner found.
            const auto found =
                FindResultListRow(practice.session(), QStringLiteral("smajitel"), typedOwner(), 0)
                    .value_or(std::nullopt);
            const QVariant owner =
                list.currentRecord() ? list.currentRecord()->value(QStringLiteral("PARENTID")) : QVariant();
            return parentWindowAlone(bench::RowsOf(list)->query(), owner) + (found ? 1 : 0);
        });
}

void RequestsYear(benchmark::State& state) {
    measure<TfVysledkyCKL>(state, {}, year<TfVysledkyCKL>);
}
void RequestsAll(benchmark::State& state) {
    measure<TfVysledkyCKL>(state, {}, all<TfVysledkyCKL>);
}
void RequestsTitle(benchmark::State& state) {
    measure<TfVysledkyCKL>(state, year<TfVysledkyCKL>, [](TfVysledkyCKL& list) {
        list.ColumnTitleClick(list.columnFields().indexOf(QStringLiteral("KOD")));
    });
}
void RequestsIdent(benchmark::State& state) {
    measure<TfVysledkyCKL>(
        state,
        [](TfVysledkyCKL& list) {
            all(list);
            list.ColumnTitleClick(list.columnFields().indexOf(QStringLiteral("spacient")));
        },
        [](TfVysledkyCKL& list) { list.locate(typedIdent()); },
        [](TfVysledkyCKL& list) {
            const auto found =
                FindInhouseOrderRow(practice.session(), QStringLiteral("spacient"), typedIdent(), 0)
                    .value_or(std::nullopt);
            const QVariant parent =
                list.currentRecord() ? list.currentRecord()->value(QStringLiteral("PARENTID")) : QVariant();
            return parentWindowAlone(bench::RowsOf(list)->query(), parent) + (found ? 1 : 0);
        });
}

}  // namespace
}  // namespace karmo

int main(int argc, char** argv) {
    return karmo::bench::RunSteps(argc, argv, "KARMO_RESULTS_BENCH_ITERATIONS", 10,
                                  {{"TfVysledky/Year", karmo::ResultsYear},
                                   {"TfVysledky/YearOwner", karmo::ResultsYearOwner},
                                   {"TfVysledky/All", karmo::ResultsAll},
                                   {"TfVysledky/TwoWords", karmo::ResultsTwoWords},
                                   {"TfVysledkyCKL/Year", karmo::RequestsYear},
                                   {"TfVysledkyCKL/All", karmo::RequestsAll},
                                   {"TfVysledkyCKL/Title", karmo::RequestsTitle},
                                   {"TfVysledkyCKL/Ident", karmo::RequestsIdent}});
}
