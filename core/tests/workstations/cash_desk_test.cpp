// The cash book's takings consolidated and taken in on several workstations at once.
#include "core/tests/workstations/workstation_fixture.h"
#include "testing/row_builders.h"

namespace karmo::workstations {
namespace {

using karmo::testing::Workstation;

class TakingsOnSeveralWorkstations : public WorkstationTest {
  protected:
    // Workers report their outcomes as text lines; the tests count those that begin with a given
    // phrase.
    static QStringList linesStartingWith(const QStringList& lines, const QString& prefix) {
        QStringList found;
        for (const QString& line : lines)
            if (line.startsWith(prefix))
                found << line;
        return found;
    }
};

// Each workstation consolidates the same period again and again while the others do: each user's
// rows of the period end as one row of their net amount, and the balance is what it was.
TEST_F(TakingsOnSeveralWorkstations, ConsolidatingOnePeriodAtOnceLeavesOneRowPerUserAndTheBalance) {
    constexpr int kWorkstations = 3;
    constexpr int kRuns = 6;
    double balance = 0;
    QList<int> users;
    {
        // The block closes the setup workstation before the workers start.
        Workstation setup(database, QStringLiteral("10.0.0.9"));
        Database& db = setup.db();
        for (int i = 0; i < 3; ++i)
            users << karmo::testing::AddUser(setup.session(), {.name = QStringLiteral("uživatel %1").arg(i)});
        // 150 takings rows of each user in the period (every tenth an expense), and rows outside it.
        ASSERT_TRUE(db.transaction([&] {
            // The hour i % 336 runs over 14 days, from 1.3. 00:00 to 14.3. 23:00, so these rows
            // all lie inside the period. Expenses fall on every tenth i and users on every third,
            // so the two patterns meet once in 30 rows: 450 / 30 gives each user 15 expenses and
            // 135 receipts.
            for (int i = 0; i < 450; ++i) {
                const bool expense = i % 10 == 0;
                if (!db.execute(
                        Sql("INSERT INTO pokladna (datum, polozka, prijem, vydaj, trzba, fromid, userid) "
                            "VALUES (:d, 'tržba', :p, :v, 1, :f, 1)")
                            .bind("d", QDateTime(QDate(2026, 3, 1), QTime(0, 0)).addSecs(3600 * (i % 336)))
                            .bind("p", expense ? 0 : 10.25)
                            .bind("v", expense ? 5.5 : 0)
                            .bind("f", users[i % 3])))
                    return false;
            }
            return true;
        }));
        // This row is dated at the first moment after the period. It is marked as takings and
        // belongs to the first user, so only its date keeps it out of the consolidation.
        ASSERT_TRUE(
            db.execute(Sql("INSERT INTO pokladna (datum, polozka, prijem, vydaj, trzba, fromid, userid) "
                           "VALUES ('2026-03-16 00:00:00', 'tržba', 77, 0, 1, :u, 1)")
                           .bind("u", users[0])));
        // This one lies inside the period but has trzba = 0, so it must stay as it is.
        ASSERT_TRUE(
            db.execute(Sql("INSERT INTO pokladna (datum, polozka, prijem, vydaj, trzba, fromid, userid) "
                           "VALUES ('2026-03-05 00:00:00', 'nákup', 0, 40, 0, 0, 1)")));
        // Each user nets 135 * 10.25 - 15 * 5.5 = 1301.25. With the two extra rows the balance is
        // 3 * 1301.25 + 77 - 40 = 3940.75.
        balance = value(db, Sql("SELECT SUM(prijem) - SUM(vydaj) FROM pokladna")).toDouble();
    }
    WorkerGroup group = workers();
    for (int i = 0; i < kWorkstations; ++i)
        group.add(database.dataFolder(), QStringLiteral("10.0.0.%1").arg(i + 1),
                  {QStringLiteral("consolidate"), QString::number(kRuns), QStringLiteral("01.03.2026"),
                   QStringLiteral("15.03.2026")});
    QString error;
    ASSERT_TRUE(group.start(60000, &error)) << error.toStdString();
    ASSERT_TRUE(group.finish(300000, &error)) << error.toStdString();
    const QStringList lines = group.otherLines();
    // All 18 runs must report success, including those that find the period already consolidated
    // by another workstation.
    EXPECT_EQ(linesStartingWith(lines, "consolidated ok").size(), kWorkstations * kRuns)
        << lines.join('\n').toStdString();

    Workstation check(database, QStringLiteral("10.0.0.9"));
    Database& db = check.db();
    // The conditions leave out the two extra rows. Ordering by fromid matches the order of users
    // as long as ids grow with each added user.
    const auto rows =
        db.select(Sql("SELECT fromid, prijem, vydaj, datum, polozka FROM pokladna "
                      "WHERE trzba = 1 AND datum <= '2026-03-15 23:59:59' ORDER BY fromid"));
    ASSERT_TRUE(rows);
    ASSERT_EQ(rows->size(), 3);
    // The net amount stands in prijem with vydaj at 0, and the row is dated on the period's last
    // day. It therefore falls inside the period again, and a repeated run must arrive at the same
    // 1301.25.
    for (int i = 0; i < 3; ++i) {
        const Row& r = rows->at(i);
        EXPECT_EQ(r.value(0).toInt(), users[i]);
        // 150 rows: 135 of 10.25 in, 15 of 5.50 out.
        EXPECT_DOUBLE_EQ(r.value(1).toDouble(), 135 * 10.25 - 15 * 5.5);
        EXPECT_DOUBLE_EQ(r.value(2).toDouble(), 0);
        EXPECT_EQ(r.value(3).toDateTime(), QDateTime(QDate(2026, 3, 15), QTime(0, 0)));
        EXPECT_EQ(r.value(4).toString(), QStringLiteral("tržba od uživatel %1 01.03.2026-15.03.2026").arg(i));
    }
    EXPECT_DOUBLE_EQ(value(db, Sql("SELECT SUM(prijem) - SUM(vydaj) FROM pokladna")).toDouble(), balance);
    // Three consolidated rows and the two that were left alone.
    EXPECT_EQ(value(db, Sql("SELECT COUNT(*) FROM pokladna")).toInt(), 5);
}

// Workstations taking in one user's takings of one period at once write one row between them.
TEST_F(TakingsOnSeveralWorkstations, TakingInOnePeriodAtOnceWritesOneRow) {
    // 4 workstations with 5 tries each make 20 attempts: one may write the row, and the other 19
    // must report the takings as already taken.
    constexpr int kWorkstations = 4;
    constexpr int kTries = 5;
    int user = 0;
    {
        Workstation setup(database, QStringLiteral("10.0.0.9"));
        Database& db = setup.db();
        user = karmo::testing::AddUser(setup.session(), {.name = QStringLiteral("pokladní")});
        ASSERT_TRUE(db.transaction([&] {
            // The documents are ten hours apart. Number 35 falls on 15.3. at 14:00, and number 36
            // on 16.3. at 00:00, one second past the period, so the last four of the 40 must not
            // be counted.
            for (int i = 0; i < 40; ++i) {
                const QDateTime posted = QDateTime(QDate(2026, 3, 1), QTime(0, 0)).addSecs(36000 * i);
                // The number is padded to eight digits, from H00000000 to H00000039, so each
                // document has its own.
                if (!db.execute(Sql("INSERT INTO uhrady (doklad, typ, forma, datum1, cas, uhrada, userID) "
                                    "VALUES (:n, 'F', 'hotově', :d, :c, 100.5, :u)")
                                    .bind("n", QStringLiteral("H%1").arg(i, 8, 10, QLatin1Char('0')))
                                    .bind("d", posted.date())
                                    .bind("c", posted)
                                    .bind("u", user)))
                    return false;
            }
            return true;
        }));
    }
    WorkerGroup group = workers();
    for (int i = 0; i < kWorkstations; ++i)
        group.add(database.dataFolder(), QStringLiteral("10.0.0.%1").arg(i + 1),
                  {QStringLiteral("takein"), QString::number(kTries), QString::number(user)});
    QString error;
    ASSERT_TRUE(group.start(60000, &error)) << error.toStdString();
    ASSERT_TRUE(group.finish(300000, &error)) << error.toStdString();
    const QStringList lines = group.otherLines();
    // Counting both kinds of line shows that no attempt failed or went unreported, which the
    // single row in the table alone would not prove.
    EXPECT_EQ(linesStartingWith(lines, "takings written").size(), 1) << lines.join('\n').toStdString();
    EXPECT_EQ(linesStartingWith(lines, "takings taken").size(), kWorkstations * kTries - 1);

    Workstation check(database, QStringLiteral("10.0.0.9"));
    const auto rows = check.db().select(Sql("SELECT prijem, fromid, polozka FROM pokladna"));
    ASSERT_TRUE(rows);
    // The setup wrote only to uhrady, so the one row in pokladna comes from the workers. Its
    // amount is 36 * 100.5 = 3618; a second taking-in would show as a second row.
    ASSERT_EQ(rows->size(), 1);
    // The documents posted up to 15.3. 23:59:59: 36 of them (every ten hours from 1.3.).
    EXPECT_DOUBLE_EQ(rows->at(0).value(0).toDouble(), 36 * 100.5);
    EXPECT_EQ(rows->at(0).value(1).toInt(), user);
    EXPECT_EQ(rows->at(0).value(2).toString(),
              QStringLiteral("tržba pokladní 01.03.2026 00:00:00-15.03.2026 23:59:59"));
}

}  // namespace
}  // namespace karmo::workstations
