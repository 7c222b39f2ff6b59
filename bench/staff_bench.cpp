// Attendance of a large practice (30 people over ten years, 100,000 rows) and the logbook of a
// busy vehicle (50,000 trips over ten years), each step against the statements it runs alone:
//
//   Attendance/OpenOwn     the list opened on one person's rows (list and month total);
//   Attendance/OpenAll     "zobrazit všechny záznamy" ticked (everyone's rows and month total);
//   Attendance/Scroll      1,000 rows down everyone's list, a page at a time;
//   Attendance/Shifts      the list of shifts of a month in all mode;
//   Attendance/Chart       the monthly chart in all mode;
//   Logbook/Open           the window opened on the busy vehicle's year, at its latest trip;
//   Logbook/Scroll         1,000 trips down the year from its start;
//   Logbook/Locate         the date locator set to a day in the middle of the year;
//   Logbook/Recount        the recount of a year's readings.
//
// The counters `alone_ms` and `ratio` (step / alone). KARMO_STAFF_BENCH_SCALE divides the sizes
// (1: the full practice); each step runs KARMO_STAFF_BENCH_ITERATIONS times (10). The generated
// practice is kept in $KARMO_BENCH_CACHE (default: the temporary folder's karmo-staff-bench).
//
//   build/bench/karmo_staff_bench
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QTableView>
#include <cstdio>

#include "bench/bench_support.h"
#include "bench/practice_generator.h"
#include "core/base/session.h"
#include "core/plugin/windows.h"
#include "staff/attendance.h"
#include "staff/attendance_reports.h"
#include "staff/attendance_window.h"
#include "staff/logbook.h"
#include "staff/logbook_window.h"
#include "staff/staff_list_model.h"

namespace karmo {
namespace {

int staffScale() {
    return std::max(1, bench::EnvInt("KARMO_STAFF_BENCH_SCALE", 1));
}

constexpr int kStaffPeople = 30;
constexpr int kStaffYears = 10;
constexpr int kBenchYear = 2020;  // the middle of the ten years 2016..2025

// Thirty people with a shift a day over about nine years (100,000 rows), and a busy vehicle
// with 50,000 trips of the same years beside a quiet one.
const char* kGenerateStaff = R"(
EXECUTE BLOCK AS
  DECLARE p INTEGER = 1;
  DECLARE d DATE;
  DECLARE n INTEGER;
  DECLARE uid INTEGER;
  DECLARE i INTEGER;
  DECLARE car INTEGER;
  DECLARE rows_per_person INTEGER = %1;
  DECLARE trips INTEGER = %2;
BEGIN
  WHILE (p <= 30) DO BEGIN
    INSERT INTO users (jmeno, prava, aktivni) VALUES ('Pracovník ' || LPAD(CAST(:p AS VARCHAR(2)), 2, '0'), 16, 1) RETURNING id INTO :uid;
    n = 0;
    d = DATE '2016-01-01';
    WHILE (n < rows_per_person) DO BEGIN
      INSERT INTO dochazka (userid, prichod, odchod)
        VALUES (:uid, DATEADD(MINUTE, 420 + MOD(:n * 7 + :p, 60), CAST(:d AS TIMESTAMP)),
                DATEADD(MINUTE, 900 + MOD(:n * 11 + :p, 90), CAST(:d AS TIMESTAMP)));
      n = n + 1;
      d = d + 1;
    END
    p = p + 1;
  END
  INSERT INTO vozidla (spz, typ, obsah, spotreba, cenaPHM, sazba, DPH)
    VALUES ('1AB 0001', 'Busy', 1600, 6.5, 0, 8, 21) RETURNING id INTO :car;
  i = 0;
  WHILE (i < trips) DO BEGIN
    INSERT INTO knihajizd (vuz, datum, smer, ucel, stav1, stav2, kmsluz, kmsoukr, vykon)
      VALUES (:car, DATEADD(MINUTE, :i * 105, TIMESTAMP '2016-01-01 06:00:00'), 'Místo ' || MOD(:i, 97),
              'návštěva', 0, 0, MOD(:i, 40) + 1, MOD(:i, 3), 0);
    i = i + 1;
  END
  INSERT INTO vozidla (spz, typ, obsah, spotreba, cenaPHM, sazba, DPH)
    VALUES ('1AB 0002', 'Quiet', 1200, 5, 0, 7, 21) RETURNING id INTO :car;
  i = 0;
  WHILE (i < trips / 10) DO BEGIN
    INSERT INTO knihajizd (vuz, datum, smer, ucel, stav1, stav2, kmsluz, kmsoukr, vykon)
      VALUES (:car, DATEADD(MINUTE, :i * 1051, TIMESTAMP '2016-01-01 07:00:00'), 'Jinam', 'nákup', 0, 0, 5, 0, 0);
    i = i + 1;
  END
END)";

// The person whose attendance is listed and the busy vehicle, found when the practice is prepared.
int gPerson = 0;
int gVehicle = 0;

bench::BenchPractice practice(
    QStringLiteral("karmo-staff-bench"), PracticeSize{.owners = 10, .patients = 10, .cases = 1, .visits = 1},
    [](GeneratedPractice& p, QString* error) {
        const auto have = CountRows(p.db, "dochazka", error);
        if (!have)
            return false;
        if (*have == 0) {
            std::fprintf(stderr, "Generating attendance and trips ...\n");
            const int perPerson = 100000 / kStaffPeople / staffScale();
            if (!p.db.executeRaw(QString::fromUtf8(kGenerateStaff).arg(perPerson).arg(50000 / staffScale()),
                                 error))
                return false;
        }
        const auto person =
            p.db.selectFirst(Sql("SELECT MIN(id) FROM users WHERE jmeno STARTING WITH 'Pracovník'"));
        const auto car = p.db.selectFirst(Sql("SELECT id FROM vozidla WHERE typ = 'Busy'"));
        if (!person || !*person || !car || !*car)
            return false;
        gPerson = (*person)->value(0).toInt();
        gVehicle = (*car)->value(0).toInt();
        p.session.CurrentUser.UserId = gPerson;
        p.session.CurrentUser.Rights = 0xFFFF;
        return true;
    });

Database& benchDb() {
    return practice.db();
}

// The month of the chart and the list of shifts: March of the middle year.
const QDate kBenchMonth(kBenchYear, 3, 1);

template <class Step, class Alone>
void measureStaff(benchmark::State& state, Step step, Alone alone) {
    if (!practice.ready(state))
        return;
    bench::Timing timing(state);
    for (auto _ : state) {
        timing.window(step);
        timing.alone(alone);
    }
    timing.report();
}

void monthTotalAlone(bool all) {
    benchmark::DoNotOptimize(AttendanceMonthTotal(benchDb(), all, gPerson, practice.get().clock.now()));
}

// The list switched by "zobrazit všechny záznamy": to everyone's rows, or back to one person's
// (so the step holds the list's own work, its rows and the month total, and not the building of
// the window's widgets).
void attendanceSwitch(benchmark::State& state, bool toAll) {
    if (!practice.ready(state))
        return;
    bench::Timing timing(state);
    for (auto _ : state) {
        TfDochazka window(practice.context(), nullptr);
        auto* all = window.findChild<QCheckBox*>(QStringLiteral("ChkVse"));
        if (!toAll)
            all->click();
        timing.window([&] { all->click(); });
        timing.alone([&] {
            bench::KeysetAlone alone(benchDb(), AttendanceListQuery(toAll, gPerson));
            benchmark::DoNotOptimize(alone.first());
            monthTotalAlone(toAll);
        });
    }
    timing.report();
}

void AttendanceOpenOwn(benchmark::State& state) {
    attendanceSwitch(state, false);
}

void AttendanceOpenAll(benchmark::State& state) {
    attendanceSwitch(state, true);
}

void AttendanceScroll(benchmark::State& state) {
    if (!practice.ready(state))
        return;
    bench::Timing timing(state);
    for (auto _ : state) {
        TfDochazka window(practice.context(), nullptr);
        window.findChild<QCheckBox*>(QStringLiteral("ChkVse"))->click();
        window.resize(800, 600);
        timing.window([&] { benchmark::DoNotOptimize(bench::ScrollDown(window, 1000)); });
        bench::KeysetAlone alone(benchDb(), AttendanceListQuery(true, gPerson));
        alone.first();
        timing.alone([&] { benchmark::DoNotOptimize(alone.further(true, 1000)); });
    }
    timing.report();
}

// The statements of a report in all mode run alone: the persons, then each person's rows.
void reportStatementsAlone(bool chart) {
    const QDateTime from(kBenchMonth, QTime(0, 0));
    const QDateTime to(kBenchMonth.addMonths(1).addDays(-1), QTime(23, 59, 59));
    const QString persons =
        chart ? QStringLiteral(
                    "SELECT DISTINCT dochazka.userid, users.jmeno FROM dochazka JOIN users ON users.id = "
                    "dochazka.userid WHERE ((dochazka.odchod >= :od AND dochazka.odchod <= :do) OR "
                    "(dochazka.prichod >= :od AND dochazka.prichod <= :do)) ORDER BY users.jmeno")
              : QStringLiteral(
                    "SELECT DISTINCT dochazka.userid, users.jmeno FROM dochazka JOIN users ON users.id = "
                    "dochazka.userid WHERE dochazka.prichod >= :od AND dochazka.prichod <= :do "
                    "ORDER BY users.jmeno");
    const auto people = benchDb().select(Sql(persons).bind("od", from).bind("do", to));
    if (!people)
        return;
    if (chart)
        benchmark::DoNotOptimize(
            benchDb().select(Sql("SELECT hodnota FROM dnyvolna WHERE hodnota >= :od AND hodnota <= :do")
                                 .bind("od", kBenchMonth)
                                 .bind("do", to.date())));
    const QString rows =
        chart ? QStringLiteral(
                    "SELECT prichod, odchod FROM dochazka WHERE userid = :u AND odchod > :empty AND "
                    "((odchod >= :od AND odchod <= :do) OR (prichod >= :od AND prichod <= :do)) "
                    "ORDER BY prichod, id")
              : QStringLiteral(
                    "SELECT prichod, odchod FROM dochazka WHERE userid = :u AND prichod >= :od AND "
                    "prichod <= :do AND odchod > :empty ORDER BY prichod, id");
    for (const Row& person : *people)
        benchmark::DoNotOptimize(benchDb().select(
            Sql(rows).bind("u", person.value(0)).bind("empty", OpenLeave()).bind("od", from).bind("do", to)));
}

void AttendanceShifts(benchmark::State& state) {
    measureStaff(
        state,
        [] {
            const QDateTime to(kBenchMonth.addMonths(1).addDays(-1), QTime(23, 59, 59));
            benchmark::DoNotOptimize(AttendanceShiftLines(practice.session(), {true, gPerson, QString()},
                                                          QDateTime(kBenchMonth, QTime(0, 0)), to));
        },
        [] { reportStatementsAlone(false); });
}

void AttendanceChart(benchmark::State& state) {
    measureStaff(
        state,
        [] {
            benchmark::DoNotOptimize(
                AttendanceChartLines(practice.session(), {true, gPerson, QString()}, kBenchMonth));
        },
        [] { reportStatementsAlone(true); });
}

// The logbook on the busy vehicle's middle year.
struct OpenLogbook {
    TfKnihaJizd window{practice.context(), nullptr};
    OpenLogbook() {
        auto* years = window.findChild<QComboBox*>(QStringLiteral("RokBox"));
        auto* vehicles = window.findChild<QComboBox*>(QStringLiteral("ComboBox1"));
        vehicles->setCurrentIndex(vehicles->findData(gVehicle));
        years->setCurrentIndex(years->findData(kBenchYear));
    }
};

void LogbookOpen(benchmark::State& state) {
    if (!practice.ready(state))
        return;
    bench::Timing timing(state);
    for (auto _ : state) {
        OpenLogbook logbook;
        auto* years = logbook.window.findChild<QComboBox*>(QStringLiteral("RokBox"));
        years->setCurrentIndex(years->findData(kBenchYear - 1));
        timing.window([&] { years->setCurrentIndex(years->findData(kBenchYear)); });
        timing.alone([&] {
            bench::KeysetAlone alone(benchDb(), TripListQuery(gVehicle, kBenchYear));
            alone.first();
            const auto last =
                benchDb().selectFirst(Sql("SELECT FIRST 1 id FROM knihajizd WHERE vuz = :car AND datum >= "
                                          ":d1 AND datum <= :d2 ORDER BY vuz DESC, datum DESC, id DESC")
                                          .bind("car", gVehicle)
                                          .bind("d1", YearStart(kBenchYear))
                                          .bind("d2", YearEnd(kBenchYear)));
            if (last && *last)
                benchmark::DoNotOptimize(alone.atId((*last)->value(0)));
        });
    }
    timing.report();
}

void LogbookScroll(benchmark::State& state) {
    if (!practice.ready(state))
        return;
    bench::Timing timing(state);
    for (auto _ : state) {
        OpenLogbook logbook;
        logbook.window.resize(900, 600);
        // From the year's first trip.
        logbook.window.model()->open(benchDb(), TripListQuery(gVehicle, kBenchYear));
        logbook.window.setCurrentRow(0);
        timing.window([&] { benchmark::DoNotOptimize(bench::ScrollDown(logbook.window, 1000)); });
        bench::KeysetAlone alone(benchDb(), TripListQuery(gVehicle, kBenchYear));
        alone.first();
        timing.alone([&] { benchmark::DoNotOptimize(alone.further(true, 1000)); });
    }
    timing.report();
}

void LogbookLocate(benchmark::State& state) {
    if (!practice.ready(state))
        return;
    bench::Timing timing(state);
    const QDate day(kBenchYear, 7, 15);
    for (auto _ : state) {
        OpenLogbook logbook;
        auto* locator = logbook.window.findChild<QLineEdit*>(QStringLiteral("Datum"));
        timing.window([&] { locator->setText(day.toString(QStringLiteral("d.M.yyyy"))); });
        timing.alone([&] {
            const auto id = FirstTripOfDay(benchDb(), gVehicle, day);
            bench::KeysetAlone alone(benchDb(), TripListQuery(gVehicle, kBenchYear));
            if (id && *id)
                benchmark::DoNotOptimize(alone.atId(*id));
        });
    }
    timing.report();
}

void LogbookRecount(benchmark::State& state) {
    measureStaff(
        state,
        [] { benchmark::DoNotOptimize(RecountReadings(practice.session(), gVehicle, kBenchYear, 1000)); },
        [] {
            // The same statements in one unit of work, without the window's code around them.
            benchDb().transaction([] {
                const auto rows =
                    benchDb().select(Sql("SELECT id, kmsluz, kmsoukr FROM knihajizd WHERE vuz = :car "
                                         "AND datum >= :d1 AND datum <= :d2 ORDER BY vuz, datum, id")
                                         .bind("car", gVehicle)
                                         .bind("d1", YearStart(kBenchYear))
                                         .bind("d2", YearEnd(kBenchYear)));
                if (!rows)
                    return false;
                qint64 reading = 1000;
                for (const Row& row : *rows) {
                    const qint64 end = reading + row.value(1).toLongLong() + row.value(2).toLongLong();
                    benchDb().execute(Sql("UPDATE knihajizd SET stav1 = :s1, stav2 = :s2 WHERE id = :id")
                                          .bind("s1", reading)
                                          .bind("s2", end)
                                          .bind("id", row.value(0)));
                    reading = end;
                }
                return true;
            });
        });
}

}  // namespace
}  // namespace karmo

int main(int argc, char** argv) {
    return karmo::bench::RunSteps(argc, argv, "KARMO_STAFF_BENCH_ITERATIONS", 10,
                                  {{"Attendance/OpenOwn", karmo::AttendanceOpenOwn},
                                   {"Attendance/OpenAll", karmo::AttendanceOpenAll},
                                   {"Attendance/Scroll", karmo::AttendanceScroll},
                                   {"Attendance/Shifts", karmo::AttendanceShifts},
                                   {"Attendance/Chart", karmo::AttendanceChart},
                                   {"Logbook/Open", karmo::LogbookOpen},
                                   {"Logbook/Scroll", karmo::LogbookScroll},
                                   {"Logbook/Locate", karmo::LogbookLocate},
                                   {"Logbook/Recount", karmo::LogbookRecount}});
}
