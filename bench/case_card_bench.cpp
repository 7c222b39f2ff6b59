// The case card at a practice with a long history: 2.8 million item lines (services, drugs and
// materials) on 280,000 visits, and one case of 50 visits with 500 lines. Reading the case as the
// card does (its visits, then each visit's three kinds of lines and its totals) is measured
// through the card's functions, against the same statements run alone, and against the form the
// item grids used to read a visit's lines by (`ORDER BY cis`, which walks the whole primary key
// of the item table).
//
// The window itself is measured too: the card's opening on that case as the program opens it (the
// card built ahead while the program is idle is taken and filled by FormShow; the tabs of other
// subsystems are left to when they are first shown), the first in the process and the later ones,
// against the very statements an opening runs (recorded at the first) replayed alone in one read
// transaction; the transactions an opening begins are counted. What the program does while it
// waits for the user (building the next card, freeing the last, preparing the opening's statements
// before the first) is not counted.
//
// The first opening of a process runs code and prepares statements the process has not run before,
// and its statements replayed right after it find all of that done. So BM_CaseCardFirstInProcess
// measures each first in a process of its own (the benchmark runs itself as the child), the two
// alike up to the measured step (the practice attached, the card index shown, the program idle with
// the next card built and the opening's statements prepared ahead), alternately
// KARMO_CASE_CARD_FIRST_RUNS times (5), and compares their medians. It needs the practice closed in
// its own process, so it runs before the others of this file (or alone).
//
//   build/bench/karmo_bench --benchmark_filter=CaseCard
//
// The generated practice is kept between runs in $KARMO_BENCH_CACHE (default: the temporary
// folder's karmo-case-card-bench-1); delete the folder to generate it anew.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QDataStream>
#include <QDir>
#include <QEvent>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QWidget>
#include <algorithm>
#include <memory>

#include "bench/bench_support.h"
#include "casecard/case_card.h"
#include "casecard/case_card_reads.h"
#include "casecard/case_card_window.h"
#include "casecard/ready_case_card.h"
#include "casecard/visit_items.h"
#include "clients/card_index_panel.h"
#include "core/base/clock.h"
#include "core/base/paths.h"
#include "core/base/qt_interaction.h"
#include "core/base/session.h"
#include "core/db/database.h"
#include "core/db/database_setup.h"
#include "core/plugin/commands.h"
#include "core/plugin/window_host.h"

namespace {

constexpr int kOtherVisits = 280000;
constexpr int kLinesPerOtherVisit = 10;  // 4 services, 3 drugs, 3 materials
constexpr int kCaseVisits = 50;
constexpr int kCaseLinesPerVisit = 10;

// Lines go in visit by visit, as a practice books them, so a visit's lines lie together and the
// primary key runs through the whole history. The measured case is the newest.
// %1 visits of case %3 with %2 lines each, the first at %4 minutes after the history's start.
const char* const kGenerate = R"(EXECUTE BLOCK AS
DECLARE i INTEGER = 0;
DECLARE visits INTEGER = %1;
DECLARE lines INTEGER = %2;
DECLARE pripad INTEGER = %3;
DECLARE k INTEGER;
DECLARE v INTEGER;
BEGIN
  WHILE (i < visits) DO BEGIN
    INSERT INTO navsteva (Majitel, Pacient, pripad, Datum, charge)
      VALUES (1, 1, :pripad, DATEADD(:i + %4 MINUTE TO TIMESTAMP '2010-01-01 08:00'), 1) RETURNING id INTO :v;
    k = 0;
    WHILE (k < lines) DO BEGIN
      IF (MOD(k, 10) < 4) THEN
        INSERT INTO vykony (pripad, navsteva, majitel, pacient, nazev, pocet, cena, dph, celkem, doklad)
          VALUES (:pripad, :v, 1, 1, 'vyšetření', 1, 300, 21, 300, '');
      ELSE IF (MOD(k, 10) < 7) THEN
        INSERT INTO leky (pripad, navsteva, majitel, pacient, nazev, pocet, cena, dph, celkem, doklad, recept)
          VALUES (:pripad, :v, 1, 1, 'Meloxikam', 1, 80, 21, 80, '', 'N');
      ELSE
        INSERT INTO pzt (pripad, navsteva, majitel, pacient, nazev, pocet, cena, dph, celkem, doklad)
          VALUES (:pripad, :v, 1, 1, 'obvaz', 1, 20, 21, 20, '');
      k = k + 1;
    END
    i = i + 1;
  END
END)";

// The database driver needs an application object; the other benchmarks of the program may have
// made one already.
void Application() {
    if (QCoreApplication::instance())
        return;
    static int argc = 1;
    static char name[] = "case_card_bench";
    static char* argv[] = {name, nullptr};
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    // Left to the end of the process, as the practice is: its clean-up would run after the
    // database driver's own statics are gone.
    new QApplication(argc, argv);
}

struct Practice {
    QString home;
    std::unique_ptr<karmo::Paths> paths;
    karmo::Database db;
    karmo::QtInteraction ui;
    karmo::SystemClock clock;
    std::unique_ptr<karmo::Session> session;
    int caseId = 0;
    QList<int> visits;

    Practice() {
        Application();
        home = qEnvironmentVariable("KARMO_BENCH_CACHE",
                                    QDir::tempPath() + QStringLiteral("/karmo-case-card-bench-1"));
        paths = std::make_unique<karmo::Paths>(home);
        const QString file = paths->dataFolder() + QLatin1String(karmo::Paths::kDatabaseFileName);
        QString error;
        if (!QFile::exists(file)) {
            QDir().mkpath(paths->dataFolder());
            if (!karmo::CreatePracticeDatabase(db, paths->dataFolder(), karmo::DatabaseLogin{}, "bench",
                                               &error))
                qFatal("%s", qPrintable(error));
            generate(kOtherVisits, kLinesPerOtherVisit, 1);
            generate(kCaseVisits, kCaseLinesPerVisit, 2);
            db.close();
        }
        if (!db.open(paths->dataFolder(), karmo::DatabaseLogin{}))
            qFatal("%s", qPrintable(db.lastOpenError()));
        session = std::make_unique<karmo::Session>(db, ui, clock, *paths);
        caseId = 2;
        // The measured case's visits have their records, as a case that was worked on has: an
        // empty record would be filled in (and written) by the card's opening.
        if (!db.execute(
                karmo::Sql("UPDATE navsteva SET zaznam = 'kontrola' WHERE pripad = :p AND zaznam IS NULL")
                    .bind("p", caseId)))
            qFatal("the records could not be written");
        session->CurrentUser.UserId = 1;
        session->CurrentUser.Rights = karmo::kAllUserRights;
        session->CurrentOwner.Id = 1;
        session->CurrentPatient.Id = 1;
        session->CurrentCase.Id = caseId;
        session->CurrentCase.Name = QStringLiteral("kontrola");
        for (const karmo::CardVisit& v :
             karmo::ReadCardVisits(*session, caseId).value_or(QList<karmo::CardVisit>()))
            visits << v.id;
        if (visits.size() != kCaseVisits)
            qFatal("the case has %d visits", int(visits.size()));
    }

    // `count` visits of case `pripad` with `lines` lines each, committed in parts.
    void generate(int count, int lines, int pripad) {
        constexpr int kPart = 20000;
        for (int done = 0; done < count; done += kPart) {
            QString error;
            const QString block = QString::fromUtf8(kGenerate)
                                      .arg(std::min(kPart, count - done))
                                      .arg(lines)
                                      .arg(pripad)
                                      .arg(pripad == 1 ? done : kOtherVisits + done);
            if (!db.executeRaw(block, &error))
                qFatal("%s", qPrintable(error));
        }
    }
};

// Whether this process has attached the practice: the embedded engine lets one process have it.
bool& PracticeAttached() {
    static bool attached = false;
    return attached;
}

// Made once and left to the end of the process: the engine's attachment is not taken apart
// while the program's statics go.
Practice& ThePractice() {
    static Practice* practice = [] {
        PracticeAttached() = true;
        return new Practice;
    }();
    return *practice;
}

const karmo::ItemKind kKinds[] = {karmo::ItemKind::Drug, karmo::ItemKind::Material, karmo::ItemKind::Service};

// The case read as the card reads it: its visits, then every visit's lines and totals.
void BM_CaseCardRead(benchmark::State& state) {
    Practice& p = ThePractice();
    qsizetype lines = 0;
    for (auto _ : state) {
        lines = 0;
        auto visits = karmo::ReadCardVisits(*p.session, p.caseId);
        benchmark::DoNotOptimize(visits);
        for (const int visit : p.visits) {
            for (const karmo::ItemKind kind : kKinds)
                lines +=
                    karmo::ReadItemLines(*p.session, kind, visit).value_or(QList<karmo::ItemLine>()).size();
            auto totals = karmo::ReadVisitTotals(*p.session, visit);
            benchmark::DoNotOptimize(totals);
        }
    }
    if (lines != kCaseVisits * kCaseLinesPerVisit)
        state.SkipWithError("the case's lines did not all come");
}

const QStringList kLineStatements = {QString::fromLatin1(karmo::casecard::kVisitDrugLinesSql),
                                     QString::fromLatin1(karmo::casecard::kVisitMaterialLinesSql),
                                     QString::fromLatin1(karmo::casecard::kVisitServiceLinesSql)};

// The same statements run alone.
void readRaw(benchmark::State& state, const QStringList& lineStatements) {
    Practice& p = ThePractice();
    qsizetype lines = 0;
    for (auto _ : state) {
        lines = 0;
        auto visits = p.db.select(karmo::Sql(karmo::casecard::kCardVisitsSql).bind("pripad", p.caseId));
        benchmark::DoNotOptimize(visits);
        for (const int visit : p.visits) {
            for (const QString& sql : lineStatements)
                lines += p.db.select(karmo::Sql(sql).bind("id", visit)).value_or(karmo::Rows()).size();
            auto totals = p.db.selectFirst(karmo::Sql(karmo::casecard::kVisitTotalsSql).bind("id", visit));
            benchmark::DoNotOptimize(totals);
        }
    }
    if (lines != kCaseVisits * kCaseLinesPerVisit)
        state.SkipWithError("the case's lines did not all come");
}

void BM_CaseCardRawStatements(benchmark::State& state) {
    readRaw(state, kLineStatements);
}

// The same lines ordered by the primary key itself: the engine walks the item table's whole key.
void BM_CaseCardByPrimaryKeyOrder(benchmark::State& state) {
    QStringList statements = kLineStatements;
    for (QString& sql : statements)
        sql.replace(QLatin1String("ORDER BY cis + 0"), QLatin1String("ORDER BY cis"));
    readRaw(state, statements);
}

// The statements of the first opening, with their values.
QList<karmo::Sql>& OpeningStatements() {
    static QList<karmo::Sql> statements;
    return statements;
}

// The main window as the card index and the card see it: its window host has a window of its
// own, the one beside which the next card is built ahead. Made once and left to the end of the
// process, as the practice is.
karmo::MainWindowServices& TheMainWindow() {
    static auto* services = new karmo::NoMainWindow(new QWidget);
    return *services;
}

// What the program does once it is idle again: frees the card used last and builds the next.
void Idle() {
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QCoreApplication::processEvents();
}

// One opening of the card on the case, as the card index opens it (OpenCaseCard without the
// user): the card is taken, filled, closed again unseen and released.
void OpenCard(Practice& p) {
    p.session->CurrentVisitId = 0;
    karmo::CommandContext context(*p.session, nullptr, TheMainWindow());
    karmo::TfKartaPripadu* card = karmo::CaseCardForOpening(context);
    if (!card->FormShow())
        qFatal("the card did not open");
    benchmark::DoNotOptimize(card->visits().size());
    card->done(0);
    karmo::ReleaseCaseCard(context, card);
}

void CardOpenings(benchmark::State& state, bool record) {
    Practice& p = ThePractice();
    if (record) {
        p.db.setStatementObserver([](const karmo::Sql& sql) { OpeningStatements().append(sql); });
    }
    quint64 transactions = 0;
    for (auto _ : state) {
        const quint64 before = p.db.transactionsBegun();
        OpenCard(p);
        transactions += p.db.transactionsBegun() - before;
        state.PauseTiming();
        p.db.setStatementObserver({});
        Idle();
        state.ResumeTiming();
    }
    p.db.setStatementObserver({});
    state.counters["transactions"] =
        benchmark::Counter(double(transactions) / double(state.iterations()), benchmark::Counter::kDefaults);
    state.counters["statements"] = double(OpeningStatements().size());
}

// The card opens from the card index, which the main window shows from the login on: the index is
// up (and has read its first screen) before the card's first opening, as in the program, so the
// attachment's first use of the collations and the first widgets of the process are not counted
// as the card's; and the program has been idle since, so the first card is built.
void ShowCardIndex(Practice& p) {
    static karmo::CommandContext context(*p.session, nullptr, TheMainWindow());
    static karmo::CardIndexPanel* index = [] {
        auto* panel = new karmo::CardIndexPanel(context, nullptr);
        panel->resize(900, 700);
        panel->applyDisplayOptions();
        panel->show();
        panel->open();
        return panel;
    }();
    benchmark::DoNotOptimize(index);
    Idle();
}

// The first opening in the process: the card's widgets and every tab page built for the first time.
void BM_CaseCardFirstOpen(benchmark::State& state) {
    ShowCardIndex(ThePractice());
    CardOpenings(state, OpeningStatements().isEmpty());
}

void BM_CaseCardLaterOpens(benchmark::State& state) {
    CardOpenings(state, false);
}

// The statements of an opening run alone, in one read transaction, as the opening runs them.
void RunAlone(Practice& p, const QList<karmo::Sql>& statements) {
    const karmo::Database::ReadScope reads(p.db);
    for (const karmo::Sql& sql : statements)
        benchmark::DoNotOptimize(p.db.select(sql));
}

void BM_CaseCardOpeningStatements(benchmark::State& state) {
    Practice& p = ThePractice();
    if (OpeningStatements().isEmpty())
        OpenCard(p);  // (never: the first opening records them)
    for (auto _ : state)
        RunAlone(p, OpeningStatements());
}

// The same, each statement prepared anew at each run, as every read was before the connection kept
// its statements.
void BM_CaseCardOpeningStatementsPrepared(benchmark::State& state) {
    Practice& p = ThePractice();
    if (OpeningStatements().isEmpty())
        OpenCard(p);
    for (auto _ : state) {
        state.PauseTiming();
        p.db.forgetKeptStatements();
        state.ResumeTiming();
        RunAlone(p, OpeningStatements());
    }
}

// ---- Each first in a process of its own ---------------------------------------------------------

// The child's part (KARMO_CASE_CARD_FIRST): "practice" attaches the practice (generating it when
// it is not there yet); "card" opens the card once and writes the statements it ran to
// KARMO_CASE_CARD_STATEMENTS; "statements" runs those alone once in one read transaction, and
// "prepared" too, after forgetting the statements the connection kept. Each writes its
// milliseconds to KARMO_CASE_CARD_RESULT.
void CaseCardFirstChild(benchmark::State& state) {
    const QString part = qEnvironmentVariable("KARMO_CASE_CARD_FIRST");
    const QString statementsFile = qEnvironmentVariable("KARMO_CASE_CARD_STATEMENTS");
    Practice& p = ThePractice();
    double ms = 0;
    for (auto _ : state) {
        if (part == QLatin1String("practice"))
            continue;
        ShowCardIndex(p);
        if (part == QLatin1String("card")) {
            OpeningStatements().clear();
            p.db.setStatementObserver([](const karmo::Sql& sql) { OpeningStatements().append(sql); });
            const auto start = karmo::bench::Clock::now();
            OpenCard(p);
            ms = karmo::bench::MsSince(start);
            p.db.setStatementObserver({});
            QFile file(statementsFile);
            if (!file.open(QIODevice::WriteOnly))
                qFatal("%s", qPrintable(file.errorString()));
            QDataStream out(&file);
            out << qint32(OpeningStatements().size());
            for (const karmo::Sql& sql : OpeningStatements())
                out << sql.text() << sql.values();
        } else {
            if (part == QLatin1String("prepared"))
                p.db.forgetKeptStatements();
            QFile file(statementsFile);
            if (!file.open(QIODevice::ReadOnly))
                qFatal("%s", qPrintable(file.errorString()));
            QDataStream in(&file);
            qint32 count = 0;
            in >> count;
            QList<karmo::Sql> statements;
            for (qint32 i = 0; i < count; ++i) {
                QString text;
                QList<QPair<QString, QVariant>> values;
                in >> text >> values;
                karmo::Sql sql(text);
                for (const auto& [name, value] : values)
                    sql.bind(name, value);
                statements.append(sql);
            }
            const auto start = karmo::bench::Clock::now();
            RunAlone(p, statements);
            ms = karmo::bench::MsSince(start);
        }
    }
    QFile result(qEnvironmentVariable("KARMO_CASE_CARD_RESULT"));
    if (!result.open(QIODevice::WriteOnly) || result.write(QByteArray::number(ms, 'f', 4)) < 0)
        qFatal("the result could not be written");
}

const bool kCaseCardFirstChild = [] {
    if (qEnvironmentVariableIsSet("KARMO_CASE_CARD_FIRST"))
        benchmark::RegisterBenchmark("CaseCardFirstChild", CaseCardFirstChild)->Iterations(1);
    return true;
}();

// Runs this program as the child doing `part`; its milliseconds, negative when it failed.
double RunChild(const QString& part, const QTemporaryDir& folder) {
    QProcess child;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("KARMO_CASE_CARD_FIRST"), part);
    environment.insert(QStringLiteral("KARMO_CASE_CARD_STATEMENTS"),
                       folder.filePath(QStringLiteral("statements")));
    const QString resultFile = folder.filePath(QStringLiteral("result"));
    environment.insert(QStringLiteral("KARMO_CASE_CARD_RESULT"), resultFile);
    QFile::remove(resultFile);
    child.setProcessEnvironment(environment);
    child.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    child.start(QCoreApplication::applicationFilePath(),
                {QStringLiteral("--benchmark_filter=^CaseCardFirstChild/")});
    if (!child.waitForFinished(-1) || child.exitStatus() != QProcess::NormalExit || child.exitCode() != 0)
        return -1;
    QFile result(resultFile);
    if (!result.open(QIODevice::ReadOnly))
        return -1;
    bool ok = false;
    const double ms = result.readAll().toDouble(&ok);
    return ok ? ms : -1;
}

double Median(QList<double> values) {
    std::sort(values.begin(), values.end());
    const qsizetype n = values.size();
    return n % 2 ? values[n / 2] : (values[n / 2 - 1] + values[n / 2]) / 2;
}

// The card's first opening in a process against its statements' first run in a process.
void BM_CaseCardFirstInProcess(benchmark::State& state) {
    if (PracticeAttached()) {
        state.SkipWithError("the practice is attached in this process: run this benchmark first or alone");
        return;
    }
    Application();
    const QTemporaryDir folder;
    const int runs = karmo::bench::EnvInt("KARMO_CASE_CARD_FIRST_RUNS", 5);
    QList<double> openings, statements, prepared;
    for (auto _ : state) {
        // The practice made (generated the first time) and its file read once, so that neither
        // first pays for that.
        if (!folder.isValid() || RunChild(QStringLiteral("practice"), folder) < 0) {
            state.SkipWithError("the practice could not be attached");
            return;
        }
        for (int i = 0; i < runs; ++i) {
            const double card = RunChild(QStringLiteral("card"), folder);
            const double alone = card < 0 ? -1 : RunChild(QStringLiteral("statements"), folder);
            const double anew = alone < 0 ? -1 : RunChild(QStringLiteral("prepared"), folder);
            if (anew < 0) {
                state.SkipWithError("a child failed");
                return;
            }
            openings << card;
            statements << alone;
            prepared << anew;
        }
        state.SetIterationTime(Median(openings) / 1000);
    }
    karmo::bench::ReportRatio(state, Median(openings), Median(statements), Median(prepared));
    state.counters["runs"] = runs;
}

// Each first in a process of its own, while this process has not attached the practice; then the
// one opening of this process and its statements' run after it, then the later ones: ratios of one
// run.
BENCHMARK(BM_CaseCardFirstInProcess)->Iterations(1)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_CaseCardFirstOpen)->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_CaseCardOpeningStatements)
    ->Name("BM_CaseCardOpeningStatements/first")
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond);
BENCHMARK(BM_CaseCardLaterOpens)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_CaseCardOpeningStatements)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_CaseCardOpeningStatementsPrepared)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_CaseCardRead)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_CaseCardRawStatements)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_CaseCardByPrimaryKeyOrder)->Unit(benchmark::kMillisecond);

}  // namespace
