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
// Each is timed against the keyset statements the window runs for it, run alone (the steps of
// bench/list_window_steps.h).
//
//   build/bench/karmo_boarding_lists_bench [--benchmark_filter=TfStrihani]
//
// KARMO_BOARDING_BENCH_SCALE divides the numbers of rows (1: the sizes above); each step runs
// KARMO_BOARDING_BENCH_ITERATIONS times (20). The generated practice is kept in $KARMO_BENCH_CACHE
// (default: the temporary folder's karmo-boarding-bench-<scale>); delete it to generate it anew.
#include <string>
#include <vector>

#include "bench/list_window_steps.h"
#include "booking/cemetery_list.h"
#include "booking/grooming_list.h"
#include "booking/pet_hotel_list.h"

namespace karmo {
namespace {

int scale() {
    return bench::EnvInt("KARMO_BOARDING_BENCH_SCALE", 1);
}

// `count` rows over the practice's animals in turn (OverAnimals), `d` (of the type `dateType`) the
// row's `date`, and `insert` the row.
QString overAnimals(int count, const char* dateType, const char* date, const QString& insert) {
    return OverAnimals(QStringLiteral("d = %1;\n    ").arg(QLatin1String(date)) + insert,
                       QStringLiteral("DECLARE d %1;").arg(QLatin1String(dateType)))
        .arg(0)
        .arg(count);
}

// Stays five days each from 2006; the first `current` (by id) not handed back.
QString stays(int count, int current) {
    return overAnimals(
        count, "TIMESTAMP", "DATEADD(97 * :i MINUTE TO TIMESTAMP '2006-01-01 08:00:00')",
        QStringLiteral(R"(INSERT INTO hotel (pripad, majitel, pacient, prichod, odchod, umisteni, vraceno)
      VALUES (0, :o, :p, :d, DATEADD(5 DAY TO :d), 'box ' || MOD(:i, 60),
              IIF(:i < %1, TIMESTAMP '1899-12-30 00:00:00', DATEADD(5 DAY TO :d)));)")
            .arg(current));
}

// Groomings, one every 3 hours from 2005.
QString groomings(int count) {
    return overAnimals(
        count, "TIMESTAMP", "DATEADD(180 * :i MINUTE TO TIMESTAMP '2005-01-01 08:00:00')",
        QString::fromUtf8(
            R"(INSERT INTO strihani (datum, majitel, pacient, strih, myti, srst, drapky, usi, zlazy, cas0, odber, cena,
                          strihac, pozn)
      VALUES (:d, :o, :p,
              DECODE(MOD(:i, 5), 0, 'anglický', 1, 'krátký', 2, 'lví', 3, 'pudlí', 'střapatý') || ' ' || MOD(:i, 97),
              'šampon ' || MOD(:i, 7), 'srst ' || MOD(:i, 5), 'zkrátit', 'vyčistit', '',
              DATEADD(30 * MOD(:i, 6) MINUTE TO TIMESTAMP '1899-12-30 00:30:00'), DATEADD(3 HOUR TO :d),
              200 + MOD(:i, 40) * 10, 'stříhač ' || MOD(:i, 9), 'pozn. ' || MOD(:i, 1000));)"));
}

// Graves in twenty sections, with copies of the animals' owners.
QString graves(int count) {
    return overAnimals(
        count, "DATE", "DATEADD(MOD(:i * 13, 7000) DAY TO DATE '2006-01-01')",
        QStringLiteral(
            R"(INSERT INTO hrbitov (hrob, oddil, druh, pocet, jmeno, klient, tel, majitel, pacient, pohrbenod, pohrbendo,
                         ucet, cena, pozn)
      SELECT :i / 20 + 1, 'oddíl ' || MOD(:i, 20), druh, 1, jmeno,
             (SELECT prijmeni || ' ' || jmeno FROM majitel WHERE id = :o), '604 ' || :i, :o, :p, :d,
             DATEADD(48 MONTH TO :d), 'VS ' || :i, 1500, ''
      FROM pacient WHERE id = :p;)"));
}

bool generate(Database& db, const char* table, const QString& block, QString* error) {
    const auto have = CountRows(db, table, error);
    return have && (*have > 0 || db.executeRaw(block, error));
}

bench::BenchPractice practice(
    QStringLiteral("karmo-boarding-bench-%1").arg(scale()),
    PracticeSize{.owners = 20000 / scale(), .patients = 30000 / scale(), .cases = 1, .visits = 1},
    [](GeneratedPractice& p, QString* error) {
        const int n = scale();
        p.session.LoggedIn = true;
        return generate(p.db, "hotel", stays(50000 / n, 100), error) &&
               generate(p.db, "strihani", groomings(60000 / n), error) &&
               generate(p.db, "hrbitov", graves(10000 / n), error);
    });

// The steps of one of the lists: typing `prefix` into the list sorted by `prefixColumn`, and a click
// on the title of `resortColumn`.
template <class List>
void addSteps(std::vector<bench::Step>& steps, const std::string& name, int prefixColumn,
              const QString& prefix, int resortColumn) {
    const bench::MakeWindow<List> make = [] { return bench::Shown<List>(practice.context()); };
    steps.push_back(
        {name + "/FirstScreen", [make](benchmark::State& s) { bench::FirstScreen(s, practice, make); }});
    steps.push_back({name + "/Prefix", [=](benchmark::State& s) {
                         bench::Prefix(s, practice, make, prefixColumn, prefix, 0);
                     }});
    steps.push_back(
        {name + "/Scroll1000", [make](benchmark::State& s) { bench::Scroll(s, practice, make, 1000); }});
    steps.push_back(
        {name + "/ReSort", [=](benchmark::State& s) { bench::Resort(s, practice, make, resortColumn); }});
}

}  // namespace
}  // namespace karmo

int main(int argc, char** argv) {
    using namespace karmo;
    std::vector<bench::Step> steps;
    addSteps<TfHotel>(steps, "TfHotel", 3, QStringLiteral("box"), 11);
    addSteps<TfStrihani>(steps, "TfStrihani", 7, QStringLiteral("pud"), 6);
    addSteps<TfHrbitov>(steps, "TfHrbitov", 5, QStringLiteral("Nov"), 7);
    return bench::RunSteps(argc, argv, "KARMO_BOARDING_BENCH_ITERATIONS", 20, steps);
}
