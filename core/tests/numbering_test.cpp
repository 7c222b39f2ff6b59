/*
 * Checks document numbering and the choice of a VAT regime against a test database. A test sets
 * the clock, the format in config and the counters in rady, calls the functions with the shared
 * session, then reads back session fields, table rows and the messages the test UI recorded.
 * Loading only offers a number, so a reservation that follows takes the same one, while saving and
 * reserving move the counter in rady. The counters are plain integers with the year, and for one
 * series also the month, in their leading digits, so a later period compares higher. The agenda
 * tests reuse the fixture and add rows to agendy, from which the rates in the session's settings
 * are taken for a period.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <future>
#include <stdexcept>

#include "core/db/schema_registry.h"
#include "core/db/sql_error.h"
#include "core/routines/numbering.h"
#include "testing/test_database.h"

namespace karmo {
namespace {

using testing::TestDatabase;

// Series that the save tests set and compare together, so that a write to the wrong row shows up
// as well as a missing write.
const char* const kCounters[] = {"CPokl", "CFakt", "CKartou", "CProdej", "CDokl"};

// GoogleTest builds a new fixture, and with it a new TestDatabase object, for each test. The cases
// of a loop inside one test share it, so every case has to set again whatever it depends on.
class NumberingTest : public ::testing::Test {
  protected:
    TestDatabase t;
    // Refers into t, so it has to stay declared after it: members are initialised in the order of
    // their declaration.
    Session& s = t.session();

    // Writes the format to every row of config, as there is no WHERE. An ASSERT that fails in a
    // helper leaves only the helper; the test is marked as failed but runs on.
    void setFormat(const QString& format) {
        ASSERT_TRUE(t.db().execute(Sql("UPDATE config SET FormatRady = :v").bind("v", format)));
    }
    // Requires exactly one changed row, so a series name that rady does not hold fails here. The
    // value is a QVariant so that a test can also store NULL, by passing an empty one.
    void setSeries(const QString& series, const QVariant& last) {
        ASSERT_EQ(t.db().execute(
                      Sql("UPDATE rady SET posledni = :v WHERE rada = :r").bind("v", last).bind("r", series)),
                  1);
    }
    // Gives an invalid QVariant when the query fails or finds no row, and toInt() makes 0 of that
    // as it does of a NULL. Both levels of the result have to be tested before the value is read.
    QVariant series(const QString& series) {
        const auto row =
            t.db().selectFirst(Sql("SELECT posledni FROM rady WHERE rada = :r").bind("r", series));
        return row && *row ? (*row)->value(0) : QVariant();
    }
    // Numbering takes the year and month from this clock, so the expected numbers do not depend on
    // the day the tests run.
    void today(int year, int month, int day, QTime time = QTime(10, 30)) {
        t.clock().set(QDateTime(QDate(year, month, day), time));
    }
};

// The leading digits of the stored counter are compared with today's date. With "rrxxxxxx" in
// 2026, 26000041 starts with 26 and goes on to 26000042, while 25000041 gives 26000001. With
// "rrmmxxxx" in March four digits have to match, so 26020015 gives 26030001. A full counter must
// not run into the next period: 26039999 plus one would be 26040000, an April number, so it starts
// again at 26030001.
TEST_F(NumberingTest, CashSeriesRestartsWithTheYearOrTheMonth) {
    struct Case {
        QDate today;
        const char* format;
        int lastCash;
        const char* next;
    } cases[] = {
        // Year and counter: the year is the counter's first two digits.
        {{2026, 3, 15}, "rrxxxxxx", 26000041, "26000042"},
        {{2025, 12, 31}, "rrxxxxxx", 25000041, "25000042"},
        {{2026, 1, 1}, "rrxxxxxx", 25000041, "26000001"},   // first document of the new year
        {{2026, 3, 15}, "rrxxxxxx", 25000041, "26000001"},  // ... whatever day that is
        {{2026, 3, 15}, "rrxxxxxx", 0, "26000001"},
        {{2026, 3, 15}, "rrxxxxxx", 26999999, "26000001"},  // used up: restarts on a number that exists
        {{2026, 3, 15}, "", 26000041, "26000042"},          // any other format is yearly
        // Year, month and counter.
        {{2026, 3, 15}, "rrmmxxxx", 26030007, "26030008"},
        {{2026, 3, 15}, "rrmmxxxx", 26020015, "26030001"},
        {{2026, 1, 2}, "rrmmxxxx", 25120044, "26010001"},
        {{2026, 3, 15}, "rrmmxxxx", 26039999, "26030001"},
        {{2026, 3, 15}, "rrmmxxxx", 0, "26030001"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(
            QString("%1 %2 %3").arg(c.today.toString("d.M.yyyy"), c.format).arg(c.lastCash).toStdString());
        t.clock().set(QDateTime(c.today, QTime(8, 0)));
        setFormat(QString::fromLatin1(c.format));
        setSeries("CPokl", c.lastCash);
        ASSERT_TRUE(LoadNextDocumentNumbers(s));
        EXPECT_EQ(s.NextCashDocNo, c.next);
    }
    // Starting a series again is silent, even on a number that may be taken; that is found only by
    // IsDocumentNumberUsed or by the insert into the journal.
    EXPECT_TRUE(t.ui().messages.isEmpty());
}

// The month format is set on purpose. If it applied to these series, 26000041 and 26020015 would
// not match March and would both restart at 26030001.
TEST_F(NumberingTest, OtherSeriesRestartOnlyWithTheYear) {
    today(2026, 3, 15);
    setFormat("rrmmxxxx");
    setSeries("CFakt", 26000041);    // continues although the month is not in it
    setSeries("CKartou", 25000999);  // last year's
    setSeries("CProdej", 0);
    setSeries("CDokl", 26020015);  // looks like February, but only the year counts
    ASSERT_TRUE(LoadNextDocumentNumbers(s));
    EXPECT_EQ(s.NextInvoiceNo, "26000042");
    EXPECT_EQ(s.NextCardDocNo, "26000001");
    EXPECT_EQ(s.NextSalesSlipNo, "26000001");
    EXPECT_EQ(s.NextAccountingDocNo, "26020016");
}

// In this mode a number is "67" followed by the counter plus one, filled up to eight digits: 123
// becomes 6700000124. The date plays no part, so 25000041 goes on to 6725000042 although the year
// is 2026.
TEST_F(NumberingTest, FixedSeriesCarries67AndNeverRestarts) {
    today(2026, 3, 15);
    s.Settings.InstitutionMode = 1;
    setSeries("CFakt", 123);
    setSeries("CPokl", 25000041);
    setSeries("CKartou", 0);
    setSeries("CProdej", 7);
    setSeries("CDokl", 26000005);
    // A marker that no series could produce, to prove that loading leaves this field alone and
    // does not clear it.
    s.NextAccountingDocNo = "untouched";
    ASSERT_TRUE(LoadNextDocumentNumbers(s));
    EXPECT_EQ(s.NextInvoiceNo, "6700000124");
    EXPECT_EQ(s.NextCashDocNo, "6725000042");
    EXPECT_EQ(s.NextCardDocNo, "6700000001");
    EXPECT_EQ(s.NextSalesSlipNo, "6700000008");
    EXPECT_EQ(s.NextAccountingDocNo, "untouched");  // the D series has no fixed form

    // The posted number goes back without its letter and "67".
    ASSERT_TRUE(SaveLastDocumentNumber(s, TransferDocumentKind, "F" + s.NextInvoiceNo));
    // "F6700000124" is cut to 00000124 and stored as the integer 124, so the next load offers 125.
    EXPECT_EQ(series("CFakt").toInt(), 124);
    ASSERT_TRUE(LoadNextDocumentNumbers(s));
    EXPECT_EQ(s.NextInvoiceNo, "6700000125");
}

// The kind and the SalesSlipNumbering setting choose the series, not the letter: "P26000005" goes
// to CProdej or to CPokl depending on the setting. The stored value becomes the higher of the old
// counter and the new number.
TEST_F(NumberingTest, SaveWritesTheSeriesOfTheKindAndNeverMovesBack) {
    struct Case {
        int kind;
        bool salesSlipNumbering;
        const char* number;
        const char* column;
        QVariant stored;
        int expected;
    } cases[] = {
        {CashDocumentKind, false, "H26000042", "CPokl", 26000041, 26000042},
        {TransferDocumentKind, false, "F26000007", "CFakt", 26000006, 26000007},
        {CardDocumentKind, false, "K26000003", "CKartou", 0, 26000003},
        {SalesSlipDocumentKind, true, "P26000005", "CProdej", 26000004, 26000005},
        {SalesSlipDocumentKind, false, "P26000005", "CPokl", 26000004, 26000005},
        {AccountingDocumentKind, false, "D26000011", "CDokl", 26000010, 26000011},
        {4, false, "D26000011", "CDokl", QVariant(), 26000011},  // a NULL counter counts as 0
        // A lower number, typed or posted late, leaves the series where it is.
        {CashDocumentKind, false, "H26000010", "CPokl", 26000041, 26000041},
        {CashDocumentKind, false, "H25000999", "CPokl", 26000003, 26000003},
        // The first number of a new year is above every number of the old one.
        {CashDocumentKind, false, "H26000001", "CPokl", 25000999, 26000001},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(QString("%1 %2").arg(c.kind).arg(c.number).toStdString());
        s.Settings.SalesSlipNumbering = c.salesSlipNumbering;
        // 1 is below every number in the cases, so a write to a series that should stay untouched
        // would raise it and be noticed.
        for (const char* column : kCounters)
            setSeries(column, 1);
        setSeries(c.column, c.stored);
        EXPECT_TRUE(SaveLastDocumentNumber(s, c.kind, c.number));
        // The wrapper makes this a comparison of the text; two plain char pointers would be
        // compared by address.
        for (const char* column : kCounters)
            EXPECT_EQ(series(column).toInt(), QLatin1String(column) == c.column ? c.expected : 1) << column;
    }
    EXPECT_TRUE(t.ui().messages.isEmpty());
}

// After the letter at least one character must remain and all must be digits. "H-2600004" is the
// case that a mere conversion to an integer would let through, as a negative number. Kind 5 comes
// with a well-formed number but has no series to write to.
TEST_F(NumberingTest, SaveRefusesWhatIsNotACounterWithoutAMessage) {
    struct Case {
        int kind;
        const char* number;
    } cases[] = {{CashDocumentKind, "H2600A042"},
                 {CashDocumentKind, "H"},
                 {CashDocumentKind, "H-2600004"},
                 {5, "H26000042"}};
    // Lower than 26000042, so a save that wrongly went through for kind 5 would change a counter.
    for (const char* column : kCounters)
        setSeries(column, 26000001);
    for (const Case& c : cases) {
        EXPECT_FALSE(SaveLastDocumentNumber(s, c.kind, c.number)) << c.number;
        for (const char* column : kCounters)
            EXPECT_EQ(series(column).toInt(), 26000001) << c.number << " " << column;
    }
    // In the fixed-series mode the counter is what follows "67".
    s.Settings.InstitutionMode = 1;
    // Without the letter and "67" this leaves A0000042, which is refused like any other text that
    // is not all digits.
    EXPECT_FALSE(SaveLastDocumentNumber(s, CashDocumentKind, "H67A0000042"));
    EXPECT_TRUE(t.ui().messages.isEmpty());
}

// The question has a side effect: a number found in uhrady also puts a message before the user,
// while a free number stays silent.
TEST_F(NumberingTest, UsedNumberIsRefusedWithItsMessage) {
    ASSERT_TRUE(t.db().execute(Sql("INSERT INTO uhrady (doklad, typ) VALUES ('H26000001', 'F')")));
    EXPECT_FALSE(IsDocumentNumberUsed(s, "H26000002"));
    EXPECT_FALSE(IsDocumentNumberUsed(s, "K26000001"));  // the letter is part of the number
    EXPECT_TRUE(t.ui().messages.isEmpty());

    // A used-up year restarts on its first number, which the journal already holds.
    today(2026, 3, 15);
    setSeries("CPokl", 26999999);
    ASSERT_TRUE(LoadNextDocumentNumbers(s));
    EXPECT_TRUE(IsDocumentNumberUsed(s, "H" + s.NextCashDocNo));
    ASSERT_EQ(t.ui().messages.size(), 1);
    EXPECT_EQ(t.ui().lastMessage(),
              "Doklad s číslem H26000001 už existuje.\r\nOpravte nebo zavřete okno a vystavte doklad znovu!");
}

// Loading and reserving have to agree on the next number, so each case obtains it both ways from
// the same counter, format and date. The reservation returns it with the letter of its series and
// stores the counter at once.
TEST_F(NumberingTest, AReservationTakesTheNumberLoadingOffersAndRaisesItsSeries) {
    struct Case {
        QDate today;
        const char* format;
        bool fixed;
        bool slipSeries;
        int kind;
        const char* column;
        int last;
        const char* number;
    } cases[] = {
        {{2026, 3, 15}, "rrxxxxxx", false, false, CashDocumentKind, "CPokl", 26000041, "H26000042"},
        {{2026, 1, 1}, "rrxxxxxx", false, false, CashDocumentKind, "CPokl", 25000041, "H26000001"},
        {{2026, 3, 15}, "rrxxxxxx", false, false, CashDocumentKind, "CPokl", 26999999, "H26000001"},
        {{2026, 3, 15}, "rrxxxxxx", false, false, CashDocumentKind, "CPokl", 0, "H26000001"},
        {{2026, 3, 15}, "rrmmxxxx", false, false, CashDocumentKind, "CPokl", 26030007, "H26030008"},
        {{2026, 3, 15}, "rrmmxxxx", false, false, CashDocumentKind, "CPokl", 26020015, "H26030001"},
        {{2026, 1, 2}, "rrmmxxxx", false, false, CashDocumentKind, "CPokl", 25120044, "H26010001"},
        {{2026, 3, 15}, "rrmmxxxx", false, false, CashDocumentKind, "CPokl", 26039999, "H26030001"},
        // Only the cash series carries the month.
        {{2026, 3, 15}, "rrmmxxxx", false, false, TransferDocumentKind, "CFakt", 26000041, "F26000042"},
        {{2026, 3, 15}, "", false, false, CardDocumentKind, "CKartou", 25000999, "K26000001"},
        {{2026, 3, 15}, "", false, true, SalesSlipDocumentKind, "CProdej", 0, "P26000001"},
        // Slips without a series of their own are cash documents.
        {{2026, 3, 15}, "rrmmxxxx", false, false, SalesSlipDocumentKind, "CPokl", 26030007, "H26030008"},
        {{2026, 3, 15}, "rrmmxxxx", false, false, AccountingDocumentKind, "CDokl", 26020015, "D26020016"},
        // The fixed series never restart.
        {{2026, 3, 15}, "rrmmxxxx", true, false, CashDocumentKind, "CPokl", 25000041, "H6725000042"},
        {{2026, 3, 15}, "", true, false, TransferDocumentKind, "CFakt", 123, "F6700000124"},
        {{2026, 3, 15}, "", true, true, SalesSlipDocumentKind, "CProdej", 7, "P6700000008"},
        {{2026, 3, 15}, "", true, false, CardDocumentKind, "CKartou", 0, "K6700000001"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.number);
        t.clock().set(QDateTime(c.today, QTime(8, 0)));
        setFormat(QString::fromLatin1(c.format));
        setSeries(c.column, c.last);
        s.Settings.InstitutionMode = c.fixed ? 1 : 0;
        s.Settings.SalesSlipNumbering = c.slipSeries;

        // Has to run before the reservation, which raises the series; loaded afterwards, the offer
        // would be one number further on.
        ASSERT_TRUE(LoadNextDocumentNumbers(s));
        const QString offered = [&] {
            switch (c.kind) {
                case CashDocumentKind:
                    return "H" + s.NextCashDocNo;
                case TransferDocumentKind:
                    return "F" + s.NextInvoiceNo;
                case CardDocumentKind:
                    return "K" + s.NextCardDocNo;
                case SalesSlipDocumentKind:
                    // Without a series of their own, slips take both the letter and the counter of
                    // the cash documents.
                    return c.slipSeries ? "P" + s.NextSalesSlipNo : "H" + s.NextCashDocNo;
                default:
                    return "D" + s.NextAccountingDocNo;
            }
        }();
        EXPECT_EQ(offered, c.number);

        EXPECT_EQ(ReserveDocumentNumber(s, c.kind), c.number);
        // The last eight digits are the counter in both forms: "H26000042" gives 26000042, and
        // "F6700000124" gives 00000124, stored as 124.
        const QString digits = QString(c.number).right(8);
        EXPECT_EQ(series(c.column).toString(), QString::number(digits.toInt()));
        // The next reservation takes the next number.
        const auto next = ReserveDocumentNumber(s, c.kind);
        ASSERT_TRUE(next);
        // The counter now belongs to the current period, so this one simply adds one, also after a
        // restart: 26000001 is followed by 26000002.
        EXPECT_EQ(next->right(8).toInt(), digits.toInt() + 1);
    }
    // A kind without a series yields an empty result and, as the next check shows, no message.
    EXPECT_FALSE(ReserveDocumentNumber(s, 5));
    EXPECT_TRUE(t.ui().messages.isEmpty());
}

// The raised counter is part of the surrounding transaction. When the callback returns false the
// change is rolled back, and the next unit gets F26000042 again.
TEST_F(NumberingTest, AReservationBelongsToTheUnitOfWorkThatTookIt) {
    today(2026, 3, 15);
    setSeries("CFakt", 26000041);
    EXPECT_FALSE(t.db().transaction([&] {
        EXPECT_EQ(ReserveDocumentNumber(s, TransferDocumentKind), "F26000042");
        return false;  // the posting failed: its number is free again
    }));
    EXPECT_EQ(series("CFakt").toInt(), 26000041);
    EXPECT_TRUE(t.db().transaction([&] {
        // Two reservations in one unit: the second sees the first one's uncommitted change. The &&
        // evaluates them from left to right, which fixes the order of the two numbers.
        return ReserveDocumentNumber(s, TransferDocumentKind) == "F26000042" &&
               ReserveDocumentNumber(s, TransferDocumentKind) == "F26000043";
    }));
    EXPECT_EQ(series("CFakt").toInt(), 26000043);
}

// Stages the conflict in one thread. The transaction on the second connection has begun when the
// first connection takes K26000042; its own reservation then collides, and transaction() runs the
// callback a second time, which gets K26000043. Callbacks given to transaction() must therefore
// bear being repeated.
TEST_F(NumberingTest, NumbersTakenByTwoWorkstationsAtOnceNeverRepeat) {
    today(2026, 3, 15);
    setSeries("CKartou", 26000041);
    Database other;
    ASSERT_TRUE(other.open(t.paths().dataFolder(), DatabaseLogin{}));
    // Has its own connection but shares the UI, clock and paths, so the check for messages at the
    // end covers both workstations.
    Session os{other, t.ui(), t.clock(), t.paths()};
    InstallSqlErrorReporting(os);
    int attempts = 0;
    QString there;
    const bool posted = other.transaction([&] {
        ++attempts;
        // This workstation takes a number after the other's posting began.
        if (attempts == 1) {
            // Done on the first run only. Repeated on every run, it would take a further number
            // and collide with the other posting again.
            EXPECT_EQ(ReserveDocumentNumber(s, CardDocumentKind), "K26000042");
        }
        // Assigned afresh on each run, so only the result of the last run counts. A refused
        // reservation becomes an empty string, and the callback then returns false.
        there = ReserveDocumentNumber(os, CardDocumentKind).value_or(QString());
        return !there.isEmpty();
    });
    EXPECT_TRUE(posted);
    EXPECT_EQ(attempts, 2);  // the other posting was run again, not refused
    EXPECT_EQ(there, "K26000043");
    EXPECT_EQ(series("CKartou").toInt(), 26000043);
    EXPECT_TRUE(t.ui().messages.isEmpty()) << t.ui().lastMessage().toStdString();
}

// Two promises set the order: the thread reserves and signals, this one works while that unit is
// still open, then lets it finish. If the reservation locked more than its own row, the statements
// here would be stuck until the thread's wait of 20 seconds runs out, and the test would fail
// instead of hanging.
TEST_F(NumberingTest, APostingHoldsOnlyItsOwnSeries) {
    today(2026, 3, 15);
    setSeries("CPokl", 26000041);
    setSeries("CFakt", 26000006);
    std::promise<void> reserved;
    std::promise<void> othersDone;
    // Another workstation, on a connection of its own thread, reserves an invoice number and keeps
    // its unit open until this one has finished, or gives up after a while (then this one waited).
    auto posting = std::async(std::launch::async, [&] {
        Database other;
        if (!other.open(t.paths().dataFolder(), DatabaseLogin{}))
            return QStringLiteral("not opened");
        QString number;
        bool waitedFor = false;
        other.transaction([&] {
            Session os{other, t.ui(), t.clock(), t.paths()};
            number = ReserveDocumentNumber(os, TransferDocumentKind).value_or(QString());
            // Signalled inside the callback, before the commit, so that the invoice series is
            // still held when the test goes on.
            reserved.set_value();
            waitedFor =
                othersDone.get_future().wait_for(std::chrono::seconds(20)) != std::future_status::ready;
            return true;
        });
        // Folds the outcomes into one string, so a failed comparison shows whether the unit had to
        // wait or which number it got.
        return waitedFor ? QStringLiteral("waited for") : number;
    });
    // Without this wait the cash number could be taken before the other unit holds anything, and
    // the test would prove nothing.
    reserved.get_future().wait();
    const std::optional<QString> cash = ReserveDocumentNumber(s, CashDocumentKind);
    // Changing config has to succeed too while a posting is open, so a reservation may not hold on
    // to the config row.
    const auto setting = t.db().execute(Sql("UPDATE config SET kurs = 25"));
    // Has to come before posting.get(), which would otherwise block until the thread's wait has
    // run out.
    othersDone.set_value();
    EXPECT_EQ(posting.get(), "F26000007");
    EXPECT_EQ(cash, "H26000042");
    EXPECT_EQ(setting, 1);
    // get() has returned, so the other unit is closed and its counter can be read on this
    // connection.
    EXPECT_EQ(series("CFakt").toInt(), 26000007);
}

// With rady gone, ensure() has to create it again and fill each row from the config column of the
// same name. Counters not set in config here, such as CKartou, come out as 0.
TEST_F(NumberingTest, ADatabaseOfAnEarlierVersionTakesOverItsCountersFromConfig) {
    QString error;
    ASSERT_TRUE(t.db().executeRaw(QStringLiteral("DROP TABLE rady"), &error)) << error.toStdString();
    ASSERT_TRUE(t.db().execute(Sql("UPDATE config SET CPokl = 26000041, CFakt = 26000006, CDodak = 125")));
    QStringList problems;
    ASSERT_TRUE(SchemaRegistry::global().ensure(t.db(), &problems)) << problems.join('\n').toStdString();
    EXPECT_EQ(series("CPokl").toInt(), 26000041);
    EXPECT_EQ(series("CFakt").toInt(), 26000006);
    EXPECT_EQ(series("CDodak").toInt(), 125);
    EXPECT_EQ(series("CKartou").toInt(), 0);
    EXPECT_EQ(series("Pripady").toInt(), 0);
}

// The insert itself detects the duplicate, with no IsDocumentNumberUsed call before it. That
// matters when a number is taken between the check and the posting.
TEST_F(NumberingTest, ANumberAlreadyInTheJournalGetsTheMessageOfAUsedNumber) {
    auto post = [&](const QString& number) {
        return InsertDocumentJournalRow(
            s,
            Sql("INSERT INTO uhrady (doklad, typ) VALUES (:doklad, 'S') RETURNING id").bind("doklad", number),
            number);
    };
    ASSERT_TRUE(post("H26000042"));
    // The second insert yields no id, so the callback returns false and the unit is rolled back.
    EXPECT_FALSE(t.db().transaction([&] { return post("H26000042").has_value(); }));
    // Compares the whole list, so a general database error shown beside this message would fail
    // the test.
    EXPECT_EQ(
        t.ui().messageTexts(),
        QStringList{"Doklad s číslem H26000042 už existuje.\r\nOpravte nebo zavřete okno a vystavte doklad "
                    "znovu!"});
    EXPECT_EQ(t.db().select(Sql("SELECT COUNT(*) FROM uhrady"))->first().value(0).toInt(), 1);
}

// A row of agendy holds from its month until the next row of the same year, or to the end of the
// year: March 2024 falls under the January row with 10 and 20, August under the July row with 12
// and 21.
class AgendaTest : public NumberingTest {
  protected:
    void SetUp() override {
        // Each row: year, first month, payer, reduced rate, standard rate.
        const struct {
            int rok, od, platce;
            double low, high;
        } rows[] = {
            {2024, 1, 1, 10, 20}, {2024, 7, 1, 12, 21},
            {2025, 1, 1, 12, 21}, {2025, 4, 0, 0, 0},  // the practice stops paying VAT in April
            {2022, 2, 1, 10, 20},                      // no regime for January
            {2021, 0, 1, 15, 21},                      // a row before January covers the year
        };
        for (const auto& r : rows) {
            // A fatal failure in SetUp keeps GoogleTest from running the test body, so no test
            // works with half of the rows.
            ASSERT_TRUE(t.db().execute(Sql("INSERT INTO agendy (rok, od, platce, dph_L, dph_H) "
                                           "VALUES (:rok, :od, :platce, :low, :high)")
                                           .bind("rok", r.rok)
                                           .bind("od", r.od)
                                           .bind("platce", r.platce)
                                           .bind("low", r.low)
                                           .bind("high", r.high)));
        }
        // No row above has 5 as its reduced or 15 as its standard rate, so settings left alone can
        // be told from settings taken from a row.
        s.VatSettings = {true, 5, 15, 15, "snížená", "základní"};
    }
};

TEST_F(AgendaTest, PeriodTakesTheRegimeOfItsMonths) {
    struct Case {
        const char* from;
        const char* to;
        bool payer;
        float reduced, standard;
    } cases[] = {
        {"01.03.2024", "30.06.2024", true, 10, 20},
        {"01.07.2024", "31.12.2024", true, 12, 21},
        {"01.12.2024", "31.01.2025", true, 12, 21},  // into the next year: December alone
        {"01.02.2025", "31.03.2025", true, 12, 21},
        {"01.04.2025", "31.12.2025", false, 0, 0},  // a non-payer row is a regime, not a gap
        {"15.05.2021", "15.05.2021", true, 15, 21},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(QString("%1-%2").arg(c.from, c.to).toStdString());
        // Selecting overwrites the rates, and several cases in a row expect 12 and 21. Without the
        // reset, a call that changed nothing could pass on the values of the case before.
        s.VatSettings = {true, 5, 15, 15, "snížená", "základní"};
        ASSERT_TRUE(SelectAccountingAgenda(s, c.from, c.to));
        EXPECT_EQ(s.VatSettings.VatPayer, c.payer);
        EXPECT_EQ(s.VatSettings.ReducedRate, c.reduced);
        EXPECT_EQ(s.VatSettings.StandardRate, c.standard);
        // The rest of the settings is not the agenda's.
        EXPECT_EQ(s.VatSettings.MonitoredRate, 15);
        EXPECT_EQ(s.VatSettings.ReducedRateText, "snížená");
    }
    EXPECT_TRUE(t.ui().messages.isEmpty());
}

// A refusal gives exactly one message and leaves the settings as they were. A year needs a row for
// its beginning: March 2022 is refused although the row from February comes before it.
TEST_F(AgendaTest, RefusesPeriodsWithoutOneRegime) {
    const QString overlap = "Zvolené období překrývá dvě účetní agendy.\r\nTo neni přípustné.";
    auto missing = [](const char* year) {
        return QString(
                   "Pro zdaňovací rok %1 neni nastavena účetní agenda!\r\n"
                   "Nastavte ji v menu Nastavení|Nastavení rabatu a DPH a akci opakujte.")
            .arg(year);
    };
    struct Case {
        const char* from;
        const char* to;
        QString message;
    } cases[] = {
        {"01.06.2024", "31.07.2024", overlap},
        {"01.03.2025", "30.04.2025", overlap},  // into the non-payer months
        {"01.03.2023", "31.03.2023", missing("2023")},
        {"01.03.2022", "31.03.2022", missing("2022")},  // the year's first row starts in February
        {"01.12.2023", "31.01.2024", missing("2023")},  // only the first date's year counts
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(QString("%1-%2").arg(c.from, c.to).toStdString());
        // Messages pile up over the cases, so they are cleared for the count below to concern this
        // case alone.
        t.ui().messages.clear();
        EXPECT_FALSE(SelectAccountingAgenda(s, c.from, c.to));
        ASSERT_EQ(t.ui().messages.size(), 1);
        EXPECT_EQ(t.ui().lastMessage(), c.message);
        EXPECT_TRUE(s.VatSettings.VatPayer);
        EXPECT_EQ(s.VatSettings.ReducedRate, 5);
        EXPECT_EQ(s.VatSettings.StandardRate, 15);
    }
}

// The accounting lists run under the regime of their period and leave the regime in force as it
// was, whichever way they end.
TEST_F(AgendaTest, AccountingPeriodCheckGivesTheSettingsBack) {
    // A copy, not a reference, since the session's own record changes while a list runs.
    const VatSettingsRecord before = s.VatSettings;
    const QString twoYears = "Účetní sestavy nelze provádět přes dvě zdaňovací období (roky).";
    struct Case {
        const char* from;
        const char* to;
        bool runs;
        QString message;
    } cases[] = {
        {"01.07.2024", "31.12.2024", true, {}},
        {"01.12.2024", "31.01.2025", false, twoYears},  // the agenda alone would take December
        {"01.06.2024", "31.07.2024", false,
         "Zvolené období překrývá dvě účetní agendy.\r\nTo neni přípustné."},
        {"01.03.2023", "31.03.2023", false,
         "Pro zdaňovací rok 2023 neni nastavena účetní agenda!\r\n"
         "Nastavte ji v menu Nastavení|Nastavení rabatu a DPH a akci opakujte."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(QString("%1-%2").arg(c.from, c.to).toStdString());
        t.ui().messages.clear();
        // Filled only by the callback, so it shows both whether the list ran and which rates were
        // in force at that moment.
        std::optional<VatSettingsRecord> during;
        EXPECT_EQ(RunInAccountingPeriod(s, c.from, c.to, [&] { during = s.VatSettings; }), c.runs);
        EXPECT_EQ(during.has_value(), c.runs);
        if (during) {
            EXPECT_EQ(during->ReducedRate, 12);
            EXPECT_EQ(during->StandardRate, 21);
        }
        // For the case that runs, the expected message is empty, which relies on the clearing
        // above.
        EXPECT_EQ(t.ui().lastMessage(), c.message);
        EXPECT_EQ(s.VatSettings.ReducedRate, before.ReducedRate);
        EXPECT_EQ(s.VatSettings.StandardRate, before.StandardRate);
    }
    // A list that ends by an exception leaves the settings as they were too.
    EXPECT_THROW(RunInAccountingPeriod(s, "01.07.2024", "31.12.2024", [] { throw std::runtime_error("x"); }),
                 std::runtime_error);
    // The exception leaves through RunInAccountingPeriod, so the settings have to be put back
    // while it passes, not just after a normal return.
    EXPECT_EQ(s.VatSettings.StandardRate, before.StandardRate);
}

}  // namespace
}  // namespace karmo
