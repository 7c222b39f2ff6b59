// A click on each column title of the large lists, and letters typed into the advances sorted by
// client, on a generated practice of 200,000 owners (from 50 towns and 40 streets), 300,000 animals
// and 100,000 client advances: the owner-and-animal list (TfSeznam), the patient-and-owner list
// (TfSeznam1), the owner register (TfMajitele) and the advances of every year (TfZalohy). For each
// list and column:
//
//   <list>/<field>   from the list's opening order, a click on the column's title until the grid
//                    holds its first window in the new order (the iteration's time, and the counter
//                    `click_ms`), then the next page (the view's fetchMore: `next_ms`, the mean of
//                    KARMO_LIST_SORT_BENCH_PAGES pages, 3) and the page above a window opened in the
//                    middle of the list (`back_ms`, where the list can open there);
//   TfZalohy/Type    sorted by "klient", "Nov" typed into the grid a key press after another (the
//                    counters `letter_max_ms` and `typed_ms`, all three letters).
//
// Beside each, the statements the window ran for the step, recorded as it ran them and run again
// alone through Database::select without the window: `click_alone_ms`, `next_alone_ms`,
// `back_alone_ms`, `typed_alone_ms`.
//
//   build/bench/karmo_list_sort_bench [--benchmark_filter=TfSeznam/OBEC]
//
// Each step runs KARMO_LIST_SORT_BENCH_ITERATIONS times (3). KARMO_LIST_SORT_BENCH_OWNERS sets the
// size (animals 1.5 times as many, advances half as many); the generated practice is kept in
// $KARMO_BENCH_CACHE (default: the temporary folder's karmo-list-sort-bench-<owners>-v1).
#include <QComboBox>
#include <QCoreApplication>
#include <QKeyEvent>
#include <cstdio>

#include "bench/bench_support.h"
#include "bench/list_window_steps.h"
#include "clients/owner_animal_list.h"
#include "clients/owners_list.h"
#include "clients/patient_owner_list.h"
#include "core/db/index_statistics.h"
#include "sales/advances.h"
#include "sales/advances_list.h"

namespace karmo {
namespace {

int owners() {
    return bench::EnvInt("KARMO_LIST_SORT_BENCH_OWNERS", 200000);
}

// The towns and streets of the owners: a column sorted by them orders by the columns after it
// within each of them, as at a practice.
const char* const kVaryAddresses = R"(EXECUTE BLOCK AS
DECLARE towns VARCHAR(600) = 'Brno,Blansko,Boskovice,Břeclav,Bučovice,Čebín,Dačice,Hodonín,Hustopeče,Ivančice,Jihlava,Kuřim,Kyjov,Letovice,Lysice,Mikulov,Modřice,Moravany,Nedvědice,Oslavany,Pohořelice,Rajhrad,Rosice,Slavkov,Šlapanice,Tišnov,Třebíč,Velká Bíteš,Veverská Bítýška,Vyškov,Zastávka,Znojmo,Žďár,Černá Hora,Chrlice,Adamov,Bílovice,Čučice,Hrušovany,Chudčice,Lomnice,Ořechov,Předklášteří,Říčany,Střelice,Troubsko,Újezd,Vranov,Zbraslav,Želešice,';
DECLARE streets VARCHAR(600) = 'Dlouhá,Krátká,Nádražní,Školní,Zahradní,Polní,Lipová,Husova,Masarykova,Palackého,Komenského,Nová,Luční,Sadová,Jiráskova,Tyršova,Havlíčkova,Smetanova,Žižkova,Riegrova,Čechova,Příční,Vodní,Mlýnská,Kostelní,Na Kopci,U Hřiště,Brněnská,Hlavní,Okružní,Výhon,Chmelnice,Řeznická,Štefánikova,Úzká,Ječná,Bratislavská,Cejl,Kounicova,Veveří,';
DECLARE t VARCHAR(40);
DECLARE s VARCHAR(40);
DECLARE i INTEGER = 0;
DECLARE k INTEGER;
DECLARE pos INTEGER;
BEGIN
  WHILE (i < 50) DO BEGIN
    k = i; pos = 1;
    WHILE (k > 0) DO BEGIN pos = POSITION(',', towns, pos) + 1; k = k - 1; END
    t = SUBSTRING(towns FROM pos FOR POSITION(',', towns, pos) - pos);
    UPDATE majitel SET obec = :t WHERE MOD(id * 31, 50) = :i;
    i = i + 1;
  END
  i = 0;
  WHILE (i < 40) DO BEGIN
    k = i; pos = 1;
    WHILE (k > 0) DO BEGIN pos = POSITION(',', streets, pos) + 1; k = k - 1; END
    s = SUBSTRING(streets FROM pos FOR POSITION(',', streets, pos) - pos);
    UPDATE majitel SET ulice = :s WHERE MOD(id * 17, 40) = :i;
    i = i + 1;
  END
END)";

bench::BenchPractice practice(QStringLiteral("karmo-list-sort-bench-%1-v1").arg(owners()),
                              PracticeSize{
                                  .owners = owners(), .patients = owners() / 2 * 3, .cases = 0, .visits = 0},
                              [](GeneratedPractice& p, QString* error) {
                                  p.session.CurrentUser.UserId = 1;
                                  p.session.CurrentUser.UserName = QStringLiteral("bench");
                                  p.session.CurrentUser.Rights = 0x3FFFFFF;
                                  bool added = false;
                                  const auto varied = p.db.selectFirst(Sql(
                                      QStringLiteral("SELECT FIRST 1 id FROM majitel WHERE obec <> 'Brno'")));
                                  if (varied && !*varied) {
                                      std::fprintf(stderr, "Giving the owners towns and streets ...\n");
                                      if (!p.db.executeRaw(QString::fromUtf8(kVaryAddresses), error))
                                          return false;
                                      added = true;
                                  }
                                  const int advances = owners() / 2;
                                  if (CountRows(p.db, "zalohy", nullptr).value_or(0) < advances) {
                                      std::fprintf(stderr, "Adding %d advances ...\n", advances);
                                      if (!GenerateAdvances(p.db, advances, owners(), error))
                                          return false;
                                      added = true;
                                  }
                                  return !added || RefreshIndexStatistics(p.db, nullptr, error);
                              });

// ---- The statements alone -------------------------------------------------------------------

double timed(const std::function<void()>& step) {
    const auto start = bench::Clock::now();
    step();
    QCoreApplication::processEvents();
    return bench::MsSince(start);
}

// The statements a step of a window runs, recorded as it runs them, then run again alone through
// Database::select in one read scope, without the window.
class Recorded {
  public:
    explicit Recorded(Database& db) : db_(db) {}

    // Runs the step (and the events it posted) recording its statements: its time in ms.
    double run(const std::function<void()>& step) {
        statements_.clear();
        db_.setStatementObserver([this](const Sql& sql) { statements_.append(sql); });
        const double ms = timed(step);
        db_.setStatementObserver({});
        return ms;
    }
    // The statements of the last step run alone: their time in ms.
    double alone() {
        const auto start = bench::Clock::now();
        {
            const Database::ReadScope reads(db_);
            for (const Sql& sql : statements_)
                benchmark::DoNotOptimize(db_.select(sql));
        }
        return bench::MsSince(start);
    }

  private:
    Database& db_;
    QList<Sql> statements_;
};

// ---- The lists ------------------------------------------------------------------------------

// A list window with what the steps ask of it.
template <class W>
std::unique_ptr<W> shownList(std::unique_ptr<W> list) {
    list->resize(1000, 700);
    list->show();
    QCoreApplication::processEvents();
    return list;
}

void showAllYears(TfZalohy& list) {
    list.yearList()->setCurrentIndex(list.yearList()->count() - 1);
    list.ComboBox1Change();
}

struct Subject {
    const char* name;
    std::function<std::unique_ptr<ListWindow>()> make;
    // The list back in its opening order, as FormShow of its own class shows it.
    std::function<void(ListWindow&)> reset;
    // The fields of the columns in their opening order.
    QStringList fields;
};

QStringList fieldsOf(const ListDefinition& d) {
    QStringList fields;
    for (const ListColumn& c : d.columns)
        fields << c.field.toUpper();
    return fields;
}

// The owner register's columns (its declaration is the register's own).
const QStringList kRegisterFields = {"PRIJMENI", "JMENO", "TITUL",  "ULICE",  "CP",    "PSC", "OBEC",
                                     "TEL1",     "TEL2",  "FAX",    "EMAIL",  "TYP",   "ICO", "DIC",
                                     "CHOVATEL", "KATEG", "BONITA", "KREDIT", "SLEVA", "ID"};

template <class W>
Subject subjectOf(const char* name, QStringList fields) {
    return {name,
            [] {
                auto list = std::make_unique<W>(practice.session());
                list->FormShow();
                return shownList<ListWindow>(std::move(list));
            },
            [](ListWindow& list) { static_cast<W&>(list).FormShow(); }, std::move(fields)};
}

std::vector<Subject> subjects() {
    return {
        subjectOf<TfSeznam>("TfSeznam", fieldsOf(OwnerAnimalListDefinition())),
        subjectOf<TfSeznam1>("TfSeznam1", fieldsOf(PatientOwnerListDefinition())),
        subjectOf<TfMajitele>("TfMajitele", kRegisterFields),
        {"TfZalohy",
         [] {
             auto list = std::make_unique<TfZalohy>(practice.context());
             list->FormShow();
             showAllYears(*list);
             return shownList<ListWindow>(std::move(list));
         },
         [](ListWindow& list) {
             auto& advances = static_cast<TfZalohy&>(list);
             advances.FormShow();
             showAllYears(advances);
         },
         AdvanceColumnFields()},
    };
}

// The window of `subject` in its opening order.
void reset(const Subject& subject, ListWindow& list) {
    subject.reset(list);
    QCoreApplication::processEvents();
}

void ClickColumn(benchmark::State& state, const Subject& subject, int position) {
    if (!practice.ready(state))
        return;
    auto list = subject.make();
    if (list->columnFields().value(position).toUpper() != subject.fields.value(position)) {
        state.SkipWithError("the list's columns are not those expected");
        return;
    }
    Recorded statements(practice.db());
    double click = 0, clickAlone = 0, next = 0, nextAlone = 0, back = 0, backAlone = 0;
    int backs = 0;
    int rows = 0;
    for (auto _ : state) {
        reset(subject, *list);
        const double ms = statements.run([&] { list->TitleClick(position); });
        state.SetIterationTime(ms / 1000);
        click += ms;
        clickAlone += statements.alone();
        rows = list->count();
        const int pages = bench::EnvInt("KARMO_LIST_SORT_BENCH_PAGES", 3);
        for (int page = 0; page < pages; ++page) {
            next += statements.run([&] { list->extendDown(); }) / pages;
            nextAlone += statements.alone() / pages;
        }
        // The page above a window opened in the middle of the list: at the last row read, located
        // anew as after its editor saved it.
        const QVariant middle = list->rows().value(list->count() - 1).value(list->definition().idField);
        list->reopenAt(middle);
        if (!list->startReached()) {
            back += statements.run([&] { list->extendUp(); });
            backAlone += statements.alone();
            ++backs;
        }
    }
    state.counters["click_ms"] = bench::PerIteration(state, click);
    state.counters["click_alone_ms"] = bench::PerIteration(state, clickAlone);
    state.counters["next_ms"] = bench::PerIteration(state, next);
    state.counters["next_alone_ms"] = bench::PerIteration(state, nextAlone);
    if (backs > 0) {
        state.counters["back_ms"] = back / backs;
        state.counters["back_alone_ms"] = backAlone / backs;
    }
    state.counters["rows"] = rows;
    state.counters["load"] = bench::LoadAverage();
}

// "Nov" typed into the advances of every year sorted by client.
void TypeClient(benchmark::State& state, const Subject& subject) {
    if (!practice.ready(state))
        return;
    const QString letters = QStringLiteral("Nov");
    const int client = int(subject.fields.indexOf(QStringLiteral("SKLIENT")));
    auto list = subject.make();
    Recorded statements(practice.db());
    double typed = 0, letterMax = 0, alone = 0;
    QString landed;
    for (auto _ : state) {
        reset(subject, *list);
        list->TitleClick(client);
        QCoreApplication::processEvents();
        double all = 0;
        for (const QChar letter : letters) {
            const double ms = statements.run([&] { bench::TypeKey(list->grid(), letter); });
            alone += statements.alone();
            letterMax = std::max(letterMax, ms);
            all += ms;
        }
        state.SetIterationTime(all / 1000);
        typed += all;
        landed = list->currentRecord() ? list->currentRecord()->value(QStringLiteral("prijmeni")).toString()
                                       : QString();
    }
    if (!landed.startsWith(letters)) {
        state.SkipWithError(qPrintable(QStringLiteral("the letters landed on \"%1\"").arg(landed)));
        return;
    }
    state.counters["typed_ms"] = bench::PerIteration(state, typed);
    state.counters["letter_max_ms"] = letterMax;
    state.counters["typed_alone_ms"] = bench::PerIteration(state, alone);
    state.counters["load"] = bench::LoadAverage();
}

}  // namespace
}  // namespace karmo

int main(int argc, char** argv) {
    using namespace karmo;
    static const std::vector<Subject> all = subjects();
    std::vector<bench::Step> steps;
    for (const Subject& subject : all) {
        for (int position = 0; position < subject.fields.size(); ++position)
            steps.push_back(
                {std::string(subject.name) + '/' + subject.fields.at(position).toStdString(),
                 [&subject, position](benchmark::State& s) { ClickColumn(s, subject, position); }});
        if (QString::fromLatin1(subject.name) == QLatin1String("TfZalohy"))
            steps.push_back({"TfZalohy/Type", [&subject](benchmark::State& s) { TypeClient(s, subject); }});
    }
    return bench::RunSteps(argc, argv, "KARMO_LIST_SORT_BENCH_ITERATIONS", 3, steps);
}
