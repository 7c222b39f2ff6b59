// The statements of the stock menu on a store of 20,000 cards whose journal holds 1,000,000
// movements over five years (2022-2026), with the drug, material, sales-slip and delivery lines they
// stand for, each for March 2026 and for the year 2026:
//
//   Closing      the closing statement of the store (temp/SklUzaverka.txt);
//   StockTaking  the stock-taking: the closing statement, its copy, the card list and the
//                spreadsheet of all cards (Sklady/);
//   SoldItems    the sold-item statement as text (temp/sestava.txt);
//   Classes      the stock-class statement;
//   Narcotics    the register of the addictive substances (100 cards) as a spreadsheet;
//   Transfers    the list of outside transfers.
//
// Each is timed against its statements run alone through Database::select: the counters
// `alone_ms` and `ratio` (statement / alone).
//
//   build/bench/karmo_stock_statements_bench
//
// $KARMO_STATEMENTS_BENCH_MOVEMENTS sets the number of movements (default 1,000,000). The generated
// practice is kept in $KARMO_BENCH_CACHE (default: the temporary folder's
// karmo-stock-statements-bench-<movements>); delete it to generate it anew.
#include <benchmark/benchmark.h>

#include <QDir>
#include <cstdio>

#include "bench/bench_support.h"
#include "bench/practice_generator.h"
#include "bench/scripted_session.h"
#include "core/base/session.h"
#include "stock/statements/class_statement.h"
#include "stock/statements/closing_statement.h"
#include "stock/statements/narcotics_register.h"
#include "stock/statements/sold_items.h"
#include "stock/statements/stock_taking.h"
#include "stock/transfers/transfers_report.h"

namespace karmo {
namespace {

// This is the number of cards generated and also the modulus with which the movement script picks
// a card. 7919 shares no factor with 20,000, so every run of 20,000 movements touches each card
// once, and 1,000,000 movements give each card 50. As 20,000 is a multiple of 100, a card's number
// also fixes its kind of movement: cards 200, 400 and so on only get i ending in 21, which are
// drugs given in visits and carry a case. Another count or multiplier can move the addictive
// substances to a kind without cases and leave the register's case query empty.
constexpr int kCards = 20000;

// The journal and the lines: each movement of a card has the line it stands for, by its kind: 45 %
// drugs given in visits, 25 % materials, 20 % sales slips, 8 % deliveries, 1 % write-offs, 1 %
// outside transfers. 2,500 item names, 20 stock classes, every 200th card an addictive substance.
const char* const kGenerateMovements = R"(EXECUTE BLOCK AS
DECLARE i INTEGER = 0;
DECLARE c INTEGER;
DECLARE k INTEGER;
DECLARE t TIMESTAMP;
DECLARE n VARCHAR(55);
DECLARE q DOUBLE PRECISION;
DECLARE p DOUBLE PRECISION;
BEGIN
  k = 1;
  WHILE (k <= 20) DO BEGIN
    INSERT INTO skladklas (trida) VALUES ('Skupina ' || :k);
    k = k + 1;
  END
  UPDATE sklad SET navyk = IIF(MOD(id, 200) = 0, 1, 0), klasid = 1 + MOD(id, 20);
  WHILE (i < %1) DO BEGIN
    c = 1 + MOD(i * 7919, %2);
    t = DATEADD(CAST(i * %3 AS BIGINT) SECOND TO TIMESTAMP '2022-01-01 00:00:00');
    n = 'Položka ' || MOD(c, 2500);
    q = 1 + MOD(i, 3);
    p = IIF(MOD(i, 10) = 0, 0, 10 + MOD(c, 40));
    k = MOD(i, 100);
    IF (k < 45) THEN
      INSERT INTO leky (datum, nazev, pocet, cena, celkem, dph, nakup, sklad, idsklad, klasid, pripad)
        VALUES (:t, :n, :q, :p * 1.3, :q * :p * 1.3, 21, :p, 0, :c, 1 + MOD(:c, 20), 1 + MOD(:i, 1000));
    ELSE IF (k < 70) THEN
      INSERT INTO pzt (datum, nazev, pocet, cena, celkem, dph, nakup, sklad, idsklad, klasid)
        VALUES (:t, :n, :q, :p * 1.2, :q * :p * 1.2, 21, :p, 0, :c, 1 + MOD(:c, 20));
    ELSE IF (k < 90) THEN
      INSERT INTO prodejky (datum, nazev, pocet, cena, dph, nakup, sklad, idsklad, klasid)
        VALUES (:t, :n, :q, :p * 1.4, 21, :p, 0, :c, 1 + MOD(:c, 20));
    ELSE IF (k < 98) THEN
      INSERT INTO dodavky (datum, sklad, dodavatel, nazev, dodavka, cena, cenasdph, dph, skladid, pocjedn)
        VALUES (:t, 0, 1 + MOD(:c, 40), :n, 2, :p * 10, :p * 12.1, 21, :c, 10);
    INSERT INTO pohyby (datum, datumrel, polozka, sklad, idsklad, oldstav, zmena, cena, userid, pohyb, pripad,
                        doklad, odpisOK, pozn)
      VALUES (:t, :t, :n, 0, :c, 50, IIF(:k >= 90 AND :k < 98, 20, -:q), :p, 1,
              IIF(:k < 70, 11, IIF(:k < 90, 10, IIF(:k < 98, 1, IIF(:k = 98, 14, 19)))),
              IIF(:k < 45, 1 + MOD(:i, 1000), 0), '', 1, '');
    i = i + 1;
  END
END)";

int movements() {
    return bench::EnvInt("KARMO_STATEMENTS_BENCH_MOVEMENTS", 1000000);
}

// The number of movements is part of the cache name, so runs of different sizes keep separate
// practices. The session below is built from this object, and both are globals initialised in the
// order they stand, so this one has to come first.
bench::BenchPractice practice(
    QStringLiteral("karmo-stock-statements-bench-%1").arg(movements()),
    PracticeSize{.owners = 1, .patients = 1, .cases = 1, .visits = 1, .stockCards = kCards},
    [](GeneratedPractice& p, QString* error) {
        const auto have = CountRows(p.db, "pohyby", error);
        // A failed count gives false; a journal that already has rows gives true and is left as it
        // is, so a kept practice is not filled twice. One SQL statement writes the journal and its
        // lines together, so rows in the journal mean the lines are there too.
        if (!have || *have > 0)
            return have.has_value();
        std::fprintf(stderr, "Adding %d movements with their lines ...\n", movements());
        // Seconds between two movements: 157,788,000 / 1,000,000 = 157.788, or about 548 movements
        // a day. March 2026 then holds roughly 17,000 of them and the year 2026 roughly 200,000.
        const double step = 5 * 365.25 * 86400 / movements();
        // The 40 suppliers match the MOD(c, 40) by which the script gives each delivery its
        // supplier, so the two numbers change together. The chained arg calls fill %1, %2 and %3
        // in that order, and the fixed format writes the step as a plain decimal, 157.7880.
        return GenerateStockSuppliers(p.db, 40, error) &&
               p.db.executeRaw(
                   QString::fromUtf8(kGenerateMovements).arg(movements()).arg(kCards).arg(step, 0, 'f', 4),
                   error);
    });

// The table named here is the store that the generated rows call number 0, which is also the
// default store of alone(). One session serves all the steps, so whatever a statement leaves in it
// is seen by the next.
bench::ScriptedSession session(practice, [](Session& s) {
    s.CurrentStoreTable = QStringLiteral("sklad");
    s.CurrentUser.PracticeName = QStringLiteral("Veterina");
    s.CurrentUser.PracticeVatPayer = true;
    s.Settings.StockMovementLogBits = 0x1F;
});

// Both days belong to the period; start() and end() turn it into the half-open range that the SQL
// compares with.
struct Period {
    QDate from, to;
};
const Period kMonth{QDate(2026, 3, 1), QDate(2026, 3, 31)};
const Period kYear{QDate(2026, 1, 1), QDate(2026, 12, 31)};

QDateTime start(const Period& p) {
    return QDateTime(p.from, QTime(0, 0));
}
// Midnight after the last day, to be compared with "<": for March it is 1 April 00:00, so a
// movement at 23:59 on 31 March still counts.
QDateTime end(const Period& p) {
    return QDateTime(p.to.addDays(1), QTime(0, 0));
}

// Runs a statement's SELECTs through Database::select.
void alone(const QStringList& statements, const Period& p, int store = 0) {
    for (const QString& sql : statements) {
        Sql q(sql);
        // Parameters are bound only where the text names them. The statements here use :od and :do
        // together, so looking for :od is enough; one with :do alone would stay unbound.
        if (sql.contains(QLatin1String(":od")))
            q.bind("od", start(p)).bind("do", end(p));
        if (sql.contains(QLatin1String(":sklad")))
            q.bind("sklad", store);
        // 19 is the kind the generator writes for the last movement of each hundred, the outside
        // transfers.
        if (sql.contains(QLatin1String(":pohyb")))
            q.bind("pohyb", 19);
        if (sql.contains(QLatin1String(":mez")))
            q.bind("mez", start(p));
        // The rows are handed to the benchmark library so that the compiler cannot drop the unused
        // result.
        benchmark::DoNotOptimize(practice.db().select(q));
    }
}

// Sums purchase and sale value in one pass, apart for lines with a purchase price and lines where
// it is zero, as for every tenth generated movement. The sale value is an SQL expression because
// the sales slips are generated without a total and need pocet * cena.
QString sourceSums(const char* table, const char* sale) {
    return QStringLiteral(
               "SELECT SUM(CASE WHEN nakup > 0 THEN pocet * nakup END), SUM(CASE WHEN nakup > 0 THEN %1 "
               "END), "
               "SUM(CASE WHEN nakup = 0 THEN pocet * nakup END), SUM(CASE WHEN nakup = 0 THEN %1 END) "
               "FROM %2 WHERE datum >= :od AND datum < :do AND sklad = :sklad")
        .arg(QLatin1String(sale), QLatin1String(table));
}

QStringList closingSql() {
    return {QStringLiteral("SELECT SUM(dodavka * cena), SUM(dodavka * cenasdph) FROM dodavky "
                           "WHERE sklad = :sklad AND datum >= :od AND datum < :do"),
            sourceSums("leky", "celkem"), sourceSums("pzt", "celkem"),
            sourceSums("prodejky", "pocet * cena")};
}

QStringList stockTakingSql() {
    // The filter stands directly before ORDER BY, so it has to end with a space; an empty one
    // lists all cards. The left join keeps cards that have no supplier.
    const QString cards = QStringLiteral(
        "SELECT c.nazev, d.nazev, c.koddod, c.sarze, c.exp, c.stav, c.cena, c.prodej, c.dph, c.rabat, "
        "c.minstav, "
        "c.pocjedn, c.id FROM sklad c LEFT JOIN dodavatele d ON d.id = c.dodavatel %1ORDER BY c.nazev, "
        "c.exp, c.id");
    // Only the closing part depends on the period. The card statements have no parameters and cost
    // the same for the month and the year.
    return closingSql() +
           QStringList{cards.arg(QStringLiteral("WHERE c.stav <> 0 ")),
                       QStringLiteral("SELECT SUM(stav * cena), SUM(stav * prodej) FROM sklad"),
                       QStringLiteral("SELECT dph, SUM(stav * cena), SUM(stav * prodej) FROM sklad "
                                      "GROUP BY dph ORDER BY dph"),
                       cards.arg(QString())};
}

// The extra condition is appended to a WHERE clause, so it starts with AND and ends with a space
// before GROUP BY. The sale expression is multiplied without brackets of its own, which suits a
// product; a sum would need them.
QString groupedSums(const char* key, const char* table, const char* sale, const char* where = "") {
    return QStringLiteral(
               "SELECT %1, SUM(pocet * nakup), SUM(%3), SUM(pocet * nakup * (1 + dph / 100)), "
               "SUM(%3 * (1 + dph / 100)), SUM(pocet) FROM %2 WHERE datum >= :od AND datum < :do %4"
               "GROUP BY %1")
        .arg(QLatin1String(key), QLatin1String(table), QLatin1String(sale), QLatin1String(where));
}

QStringList soldItemsSql() {
    return {groupedSums("nazev", "leky", "celkem"), groupedSums("nazev", "pzt", "celkem"),
            groupedSums("nazev", "prodejky", "pocet * cena")};
}

// Lines without a class would form a group of their own under NULL, hence the added condition.
QStringList classesSql() {
    return {QStringLiteral("SELECT id, trida FROM skladklas ORDER BY trida, id"),
            groupedSums("klasid", "leky", "celkem", "AND klasid IS NOT NULL "),
            groupedSums("klasid", "pzt", "celkem", "AND klasid IS NOT NULL "),
            groupedSums("klasid", "prodejky", "pocet * cena", "AND klasid IS NOT NULL ")};
}

// The last two statements find the stock at the start of the period. The first takes the latest
// movement before it, old stock plus change (50 - 2 = 48); the second takes the old stock of the
// first movement from that moment on. The id decides between movements of the same time, and a
// card with no such movement yields NULL.
QStringList narcoticsSql() {
    return {
        QStringLiteral(
            "SELECT id, nazev, baleni, pocjedn, sarze, stav FROM sklad WHERE navyk = 1 ORDER BY nazev, id"),
        QStringLiteral(
            "SELECT p.idsklad, p.datum, p.pohyb, p.oldstav, p.zmena, p.pozn, p.pripad FROM sklad c "
            "JOIN pohyby p ON p.sklad = :sklad AND p.idsklad = c.id AND p.datum >= :od AND "
            "p.datum < :do WHERE c.navyk = 1 ORDER BY p.idsklad, p.datum, p.id"),
        QStringLiteral("SELECT DISTINCT k.id, k.nazev FROM sklad c JOIN pohyby p ON p.sklad = :sklad AND "
                       "p.idsklad = c.id AND p.datum >= :od AND p.datum < :do JOIN pripady k ON "
                       "k.id = p.pripad WHERE c.navyk = 1 AND p.pripad > 0"),
        QStringLiteral(
            "SELECT c.id, (SELECT FIRST 1 p.oldstav + p.zmena FROM pohyby p WHERE p.sklad = :sklad "
            "AND p.idsklad = c.id AND p.datum < :mez ORDER BY p.datum DESC, p.id DESC) "
            "FROM sklad c WHERE c.navyk = 1"),
        QStringLiteral("SELECT c.id, (SELECT FIRST 1 p.oldstav FROM pohyby p WHERE p.sklad = :sklad "
                       "AND p.idsklad = c.id AND p.datum >= :mez ORDER BY p.datum, p.id) "
                       "FROM sklad c WHERE c.navyk = 1")};
}

// No store is given, so the transfers of all stores are read, about 170 for March 2026.
QStringList transfersSql() {
    return {QStringLiteral(
        "SELECT polozka, datumrel, sklad, idsklad, oldstav, zmena, cena, pozn FROM pohyby "
        "WHERE pohyb = :pohyb AND datum >= :od AND datum < :do ORDER BY sklad, datum, polozka")};
}

// One statement against its statements alone.
void Statement(benchmark::State& state, const Period& period,
               const std::function<bool(Session&, const Period&)>& run, const QStringList& sql) {
    if (!practice.ready(state))
        return;
    testing::ScriptedInteraction& ui = session.ui();
    bench::TimeAgainstAlone(
        state,
        [&] {
            // The answers are set anew for every run, so each starts with the same two however
            // many the previous one used.
            ui.answers = {Answer::Yes, Answer::No};
            return run(session.get(), period) || bench::Failed(state, "the statement failed");
        },
        [&] { alone(sql, period); });
    // The interaction belongs to the shared session, so its records are emptied before the next
    // step.
    ui.messages.clear();
    ui.openedFiles.clear();
}

bool closing(Session& s, const Period& p) {
    return WriteClosingStatement(s, QStringLiteral("sklad"), p.from, p.to);
}
bool stockTaking(Session& s, const Period& p) {
    // The stock-taking asks for its period through a callback; the period is captured by value, so
    // the callback holds its own copy.
    return RunStockTaking(s, QStringLiteral("sklad"), [p] { return std::optional(std::pair{p.from, p.to}); });
}
bool soldItems(Session& s, const Period& p) {
    return WriteSoldItemsText(s, p.from, p.to, [](const QString&) {});
}
bool classes(Session& s, const Period& p) {
    return WriteClassStatement(s, p.from, p.to, [](int) {});
}
bool narcotics(Session& s, const Period& p) {
    return WriteNarcoticsRegister(s, QStringLiteral("sklad"), p.from, p.to);
}
bool transfers(Session& s, const Period& p) {
    return WriteTransfersReport(s, p.from, p.to);
}

// Expands to two list entries, the brace ending the first line opening the second one. The name
// must be a string literal, since it is joined to its neighbours. The SQL list is built as an
// argument, before Statement starts timing.
#define KARMO_STATEMENT_STEPS(name, fn, sql)                                                        \
    {"Statements/" name "Month", [](benchmark::State& st) { Statement(st, kMonth, fn, sql()); }}, { \
        "Statements/" name "Year", [](benchmark::State& st) { Statement(st, kYear, fn, sql()); }    \
    }

}  // namespace
}  // namespace karmo

int main(int argc, char** argv) {
    using namespace karmo;
    // Runs twelve steps, each statement for the month and then the year, five iterations each
    // unless the environment variable says otherwise.
    return bench::RunSteps(argc, argv, "KARMO_STATEMENTS_BENCH_ITERATIONS", 5,
                           {KARMO_STATEMENT_STEPS("Closing", closing, closingSql),
                            KARMO_STATEMENT_STEPS("StockTaking", stockTaking, stockTakingSql),
                            KARMO_STATEMENT_STEPS("SoldItems", soldItems, soldItemsSql),
                            KARMO_STATEMENT_STEPS("Classes", classes, classesSql),
                            KARMO_STATEMENT_STEPS("Narcotics", narcotics, narcoticsSql),
                            KARMO_STATEMENT_STEPS("Transfers", transfers, transfersSql)});
}
