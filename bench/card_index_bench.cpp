// The card index at a large practice: 200,000 owners, 300,000 animals, 400,000 cases and
// 1,000,000 visits. Measures the surname prefix search (the owner window from the prefix, then the
// first owner's animals and the first animal's cases, shown in the three grids) and the reload of
// the three grids ("Refresh kartotéky") with an owner in the middle of the list selected, each
// against the same statements run alone through the database.
//
//   build/bench/karmo_card_index_bench
//
// The generated practice is kept between runs in $KARMO_BENCH_CACHE (default: the temporary
// folder's karmo-card-index-bench-1); delete the folder to generate it anew.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <cstdio>
#include <memory>

#include "clients/card_index.h"
#include "clients/card_index_panel.h"
#include "core/base/clock.h"
#include "core/base/paths.h"
#include "core/base/qt_interaction.h"
#include "core/base/session.h"
#include "core/db/database.h"
#include "core/db/database_setup.h"
#include "core/db/sql_error.h"
#include "core/plugin/window_host.h"

namespace karmo {
namespace {

constexpr int kOwners = 200000;
constexpr int kPatients = 300000;
constexpr int kCases = 400000;
constexpr int kVisits = 1000000;

// Surnames from 40 stems and 15 endings (600 of them, about 330 owners each), first names from 16.
const char* const kGenerate = R"(EXECUTE BLOCK AS
DECLARE i INTEGER = 0;
DECLARE stems VARCHAR(400) = 'Nov,Dvoř,Svob,Novot,Čern,Procház,Kuč,Veselý,Horák,Němec,Pokorn,Marek,Pospíš,Hájek,Jelín,Král,Růžič,Beneš,Fiala,Sedlá,Doležal,Zeman,Kolář,Navrát,Čermák,Urban,Vaněk,Blažek,Kříž,Kovář,Bartoš,Vlček,Polák,Musil,Kopecký,Šimek,Konečn,Malý,Holub,Chalup,';
DECLARE ends VARCHAR(200) = 'ák,áková,ek,ková,ý,á,ovský,ovská,íček,íčková,an,anová,ík,íková,a,';
DECLARE names VARCHAR(200) = 'Jan,Petr,Jana,Eva,Pavel,Marie,Jiří,Hana,Tomáš,Lenka,Martin,Věra,Josef,Alena,Lukáš,Ivana,';
DECLARE s VARCHAR(40);
DECLARE e VARCHAR(20);
DECLARE n VARCHAR(20);
DECLARE p VARCHAR(40);
DECLARE pos INTEGER;
DECLARE k INTEGER;
BEGIN
  WHILE (i < %1) DO BEGIN
    k = MOD(i / 15, 40); pos = 1;
    WHILE (k > 0) DO BEGIN pos = POSITION(',', stems, pos) + 1; k = k - 1; END
    s = SUBSTRING(stems FROM pos FOR POSITION(',', stems, pos) - pos);
    k = MOD(i, 15); pos = 1;
    WHILE (k > 0) DO BEGIN pos = POSITION(',', ends, pos) + 1; k = k - 1; END
    e = SUBSTRING(ends FROM pos FOR POSITION(',', ends, pos) - pos);
    k = MOD(i / 600, 16); pos = 1;
    WHILE (k > 0) DO BEGIN pos = POSITION(',', names, pos) + 1; k = k - 1; END
    n = SUBSTRING(names FROM pos FOR POSITION(',', names, pos) - pos);
    p = s || e;
    INSERT INTO majitel (id, prijmeni, sprijmeni, jmeno, sjmeno, ulice, cp, psc, obec, tel1, kredit, bonita,
                         kateg, Evidovan)
      VALUES (:i + 1, :p, UPPER(:p), :n, UPPER(:n), 'Dlouhá', MOD(:i, 200), '602 00', 'Brno', '777 ' || :i,
              MOD(:i, 7) - 3, IIF(MOD(:i, 11) = 0, 90, 100), IIF(MOD(:i, 13) = 0, 'VIP', ''),
              DATEADD(-MOD(:i, 3000) DAY TO DATE '2024-01-01'));
    i = i + 1;
  END
  i = 0;
  WHILE (i < %2) DO BEGIN
    INSERT INTO pacient (id, majitel, druh, rasa, jmeno, dt_nar, pohlavi, rfid, tetovani, barva, zivcislo, pas,
                         dead, prodano)
      VALUES (:i + 1, 1 + MOD(:i * 7919, 200000), IIF(MOD(:i, 3) = 0, 'kočka', 'pes'), 'kříženec',
              'Zvíře ' || :i, DATEADD(-MOD(:i, 5000) DAY TO DATE '2024-01-01'), IIF(MOD(:i, 2) = 0, 'pes', 'fena'),
              '985' || LPAD(CAST(:i AS VARCHAR(12)), 12, '0'), '', 'černá', 'CZ' || :i, 'CZ-P' || :i,
              IIF(MOD(:i, 17) = 0, 1, 0), IIF(MOD(:i, 23) = 0, 1, 0));
    i = i + 1;
  END
  i = 0;
  WHILE (i < %3) DO BEGIN
    k = 1 + MOD(i * 104729, 300000);
    INSERT INTO pripady (id, pacient, majitel, typ, nazev, otevreno, uzavreno, zavreno, referent, ident)
      VALUES (:i + 1, :k, 1 + MOD((:k - 1) * 7919, 200000), SUBSTRING('AVHS ' FROM 1 + MOD(:i, 5) FOR 1),
              'Diagnóza ' || MOD(:i, 500), DATEADD(-MOD(:i, 3000) DAY TO DATE '2024-01-01'),
              IIF(MOD(:i, 3) = 0, '', '01.01.2024'), IIF(MOD(:i, 3) = 0, 0, 1), '', '2024/' || :i);
    i = i + 1;
  END
  i = 0;
  WHILE (i < %4) DO BEGIN
    k = 1 + MOD(i * 7, 400000);
    INSERT INTO navsteva (Majitel, Pacient, pripad, Datum, Vaha)
      VALUES (MOD(:i, 200000) + 1, MOD(:i, 300000) + 1, :k, DATEADD(-MOD(:i, 3000) DAY TO DATE '2024-01-01'), 0);
    i = i + 1;
  END
END)";

// The practice, generated once and kept in the cache folder.
struct Practice {
    Practice() : paths(cacheFolder()), session(db, ui, clock, paths) {
        QDir().mkpath(paths.dataFolder());
        QDir().mkpath(paths.tempFolder());
        const bool exists = QFile::exists(paths.dataFolder() + QLatin1String(Paths::kDatabaseFileName));
        QString error;
        if (!exists) {
            std::fprintf(stderr, "Generating the practice in %s ...\n", qPrintable(paths.home()));
            QElapsedTimer timer;
            timer.start();
            if (!CreatePracticeDatabase(db, paths.dataFolder(), DatabaseLogin{}, QStringLiteral("bench"),
                                        &error) ||
                !db.executeRaw(
                    QString::fromUtf8(kGenerate).arg(kOwners).arg(kPatients).arg(kCases).arg(kVisits),
                    &error)) {
                std::fprintf(stderr, "cannot generate the practice: %s\n", qPrintable(error));
                db.close();
                QDir(paths.home()).removeRecursively();
                return;
            }
            std::fprintf(stderr, "... generated in %lld s\n", timer.elapsed() / 1000);
            db.close();
        }
        if (!OpenPracticeDatabase(db, paths.dataFolder(), DatabaseLogin{}, nullptr)) {
            std::fprintf(stderr, "cannot open the practice: %s\n", qPrintable(db.lastOpenError()));
            return;
        }
        InstallSqlErrorReporting(session);
        ready = true;
    }

    static QString cacheFolder() {
        const QString set = qEnvironmentVariable("KARMO_BENCH_CACHE");
        return set.isEmpty() ? QDir::tempPath() + QStringLiteral("/karmo-card-index-bench-1") : set;
    }

    Paths paths;
    Database db;
    QtInteraction ui;
    SystemClock clock;
    Session session;
    bool ready = false;
};

Practice& practice() {
    static Practice p;
    return p;
}

struct NoServices : MainWindowServices {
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

struct Panel {
    NoServices services;
    CommandContext context{practice().session, nullptr, services};
    std::unique_ptr<CardIndexPanel> widget = std::make_unique<CardIndexPanel>(context, nullptr);
    Panel() {
        widget->resize(900, 700);
        widget->applyDisplayOptions();
        widget->show();
        widget->open();
    }
};

const char* const kPrefixes[] = {"Nov", "dvoř", "Chalup", "Kř", "Šim", "Zem", "Ur", "Bartošov", "Hol", "Ve"};

// The statements the search runs: the owners from the prefix, the first one's animals, the first
// animal's cases.
void RunSearchStatements(Database& db, const QString& prefix) {
    const auto owners = db.select(OwnerPrefixQuery(prefix, kOwnerPage));
    const int owner = owners && !owners->isEmpty() ? owners->first().value("id").toInt() : 0;
    const auto patients = db.select(PatientListQuery(owner, QStringLiteral("RFID"), false));
    const int patient = patients && !patients->isEmpty() ? patients->first().value("id").toInt() : 0;
    benchmark::DoNotOptimize(db.select(CaseListQuery(patient, CaseOrder::ByKind)));
}

void SurnamePrefixSearch_CardIndex(benchmark::State& state) {
    if (!practice().ready) {
        state.SkipWithError("no practice database");
        return;
    }
    Panel panel;
    size_t i = 0;
    for (auto _ : state) {
        const bool found = panel.widget->cardIndex().locateSurname(QString::fromUtf8(kPrefixes[i++ % 10]));
        benchmark::DoNotOptimize(found);
    }
}
BENCHMARK(SurnamePrefixSearch_CardIndex)->Unit(benchmark::kMillisecond);

void SurnamePrefixSearch_QueryAlone(benchmark::State& state) {
    if (!practice().ready) {
        state.SkipWithError("no practice database");
        return;
    }
    size_t i = 0;
    for (auto _ : state)
        RunSearchStatements(practice().db, QString::fromUtf8(kPrefixes[i++ % 10]));
}
BENCHMARK(SurnamePrefixSearch_QueryAlone)->Unit(benchmark::kMillisecond);

void Reload_CardIndex(benchmark::State& state) {
    if (!practice().ready) {
        state.SkipWithError("no practice database");
        return;
    }
    Panel panel;
    CardIndex& index = panel.widget->cardIndex();
    index.locateSurname(QStringLiteral("Nov"));
    index.moveOwner(20);  // an owner in the middle of the list, away from the window's ends
    for (auto _ : state)
        panel.widget->refresh();
    state.counters["owner"] = practice().session.CurrentOwner.Id;
}
BENCHMARK(Reload_CardIndex)->Unit(benchmark::kMillisecond);

void Reload_QueryAlone(benchmark::State& state) {
    if (!practice().ready) {
        state.SkipWithError("no practice database");
        return;
    }
    Database& db = practice().db;
    // The window's first owner and the selected owner, as the reload above has them.
    const auto window = db.select(OwnerPrefixQuery(QStringLiteral("Nov"), kOwnerPage));
    if (!window || window->size() < 21) {
        state.SkipWithError("too few owners");
        return;
    }
    const Row& first = window->first();
    const int owner = window->at(20).value("id").toInt();
    for (auto _ : state) {
        benchmark::DoNotOptimize(
            db.select(OwnerRangeQuery(first.value("prijmeni"), first.value("jmeno"),
                                      first.value("id").toInt(), true, true, kOwnerPage)));
        const auto patients = db.select(PatientListQuery(owner, QStringLiteral("RFID"), false));
        const int patient = patients && !patients->isEmpty() ? patients->first().value("id").toInt() : 0;
        benchmark::DoNotOptimize(db.select(CaseListQuery(patient, CaseOrder::ByKind)));
    }
}
BENCHMARK(Reload_QueryAlone)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace karmo

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
