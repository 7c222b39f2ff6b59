#include <gtest/gtest.h>

#include <QSqlError>
#include <QSqlField>
#include <QSqlQuery>

#include "core/db/prepared_reads.h"
#include "testing/test_database.h"

namespace karmo {
namespace {

using testing::TestDatabase;

// A table with a column of every type a SELECT of the program reads, a row of values and a row of
// NULLs.
void MakeTypesTable(Database& db) {
    QString error;
    ASSERT_TRUE(db.executeRaw(QStringLiteral("CREATE TABLE typy (i INTEGER, s SMALLINT, b BIGINT, d DOUBLE "
                                             "PRECISION, n2 NUMERIC(15,2), n1 NUMERIC(4,1), n3 NUMERIC(9,3), "
                                             "v VARCHAR(20), c CHAR(3), dt DATE, tm TIME, ts TIMESTAMP, "
                                             "tx BLOB SUB_TYPE TEXT, bn BLOB SUB_TYPE BINARY, bo BOOLEAN)"),
                              &error))
        << error.toStdString();
    ASSERT_TRUE(db.executeRaw(QStringLiteral("INSERT INTO typy VALUES (5, -7, 9000000000, 2.5, -12.35, 3.1, "
                                             "1.005, 'Čepička ''Ó''', 'ab', '2026-12-17', '10:11:12.345', "
                                             "'2026-12-17 10:11:12.345', 'poznámka\nřádek', x'00FF10', TRUE)"),
                              &error))
        << error.toStdString();
    ASSERT_TRUE(db.executeRaw(QStringLiteral("INSERT INTO typy (i) VALUES (NULL)"), &error)) << error.toStdString();
}

// The rows Qt's driver reads for the statement, in a transaction of its own.
Rows ReadByTheDriver(Database& db, const Sql& sql) {
    QSqlQuery query(db.connection());
    query.setForwardOnly(true);
    EXPECT_TRUE(query.prepare(sql.text())) << query.lastError().text().toStdString();
    for (const auto& [name, value] : sql.values())
        query.bindValue(QLatin1Char(':') + name, value);
    EXPECT_TRUE(query.exec()) << query.lastError().text().toStdString();
    Rows rows;
    while (query.next()) {
        QSqlRecord row = query.record();
        for (int i = 0; i < row.count(); ++i)
            row.setValue(i, query.value(i));
        rows << row;
    }
    return rows;
}

void ExpectSameRows(const Rows& kept, const Rows& driver, const std::string& what) {
    ASSERT_EQ(kept.size(), driver.size()) << what;
    for (int r = 0; r < kept.size(); ++r) {
        ASSERT_EQ(kept[r].count(), driver[r].count()) << what;
        for (int i = 0; i < kept[r].count(); ++i) {
            const QSqlField a = kept[r].field(i);
            const QSqlField b = driver[r].field(i);
            const std::string where = what + " row " + std::to_string(r) + " " + b.name().toStdString();
            EXPECT_EQ(a.name(), b.name()) << where;
            EXPECT_EQ(a.metaType(), b.metaType()) << where;
            EXPECT_EQ(a.value().metaType(), b.value().metaType()) << where;
            EXPECT_EQ(a.value().isNull(), b.value().isNull()) << where;
            EXPECT_EQ(a.value(), b.value()) << where << ": " << a.value().toString().toStdString() << " / "
                                            << b.value().toString().toStdString();
        }
    }
}

TEST(PreparedReads, ReadEveryTypeAndTakeEveryValueAsTheDriverDoes) {
    TestDatabase t;
    MakeTypesTable(t.db());
    const Sql all(
        "SELECT t.*, COUNT(*) OVER () AS pocet, 'ab' AS lit, t.n2 * 2 AS dvakrat, t.i + 0.5 AS pul, "
        "t.i IS NULL AS prazdne FROM typy t ORDER BY t.i NULLS LAST");
    const int before = t.db().keptStatements();
    const auto rows = t.db().select(all);
    ASSERT_TRUE(rows);
    EXPECT_EQ(t.db().keptStatements(), before + 1);
    ExpectSameRows(*rows, ReadByTheDriver(t.db(), all), "all");

    // A value for a place of each type, found by the statement as by the driver.
    struct Case {
        const char* column;
        QVariant value;
    };
    const Case cases[] = {
        {"i", 5},
        {"s", -7},
        {"b", qlonglong(9000000000)},
        {"d", 2.5},
        {"n2", -12.35},
        {"n1", 3.1},
        {"n3", 1.005},
        {"v", QStringLiteral("Čepička 'Ó'")},
        {"c", QStringLiteral("ab")},
        {"dt", QDate(2026, 12, 17)},
        {"tm", QTime(10, 11, 12, 345)},
        {"ts", QDateTime(QDate(2026, 12, 17), QTime(10, 11, 12, 345))},
        {"bo", true},
        {"i", QStringLiteral("5")},
    };
    for (const Case& c : cases) {
        const Sql sql = Sql(QStringLiteral("SELECT COUNT(*) AS n FROM typy WHERE %1 = :v").arg(QLatin1String(c.column)))
                            .bind("v", c.value);
        const Rows byDriver = ReadByTheDriver(t.db(), sql);
        const auto found = t.db().select(sql);
        ASSERT_TRUE(found) << c.column << t.ui().messageTexts().join("\n").toStdString();
        ExpectSameRows(*found, byDriver, c.column);
    }
    EXPECT_EQ(t.db().selectFirst(Sql("SELECT COUNT(*) FROM typy WHERE i = :v").bind("v", 5)).value()->value(0), 1);

    // One name in two places, and a place that is only asked whether it is given.
    const Sql either("SELECT COUNT(*) FROM typy WHERE (:v IS NULL OR i = :v)");
    EXPECT_EQ(t.db().selectFirst(Sql(either).bind("v", QVariant())).value()->value(0).toInt(), 2);
    EXPECT_EQ(t.db().selectFirst(Sql(either).bind("v", 5)).value()->value(0).toInt(), 1);
    EXPECT_TRUE(t.ui().messages.isEmpty()) << t.ui().messageTexts().join("\n").toStdString();
}

TEST(PreparedReads, AKeptStatementReadsWhatItsTransactionSees) {
    TestDatabase t;
    Database other;
    ASSERT_TRUE(other.open(t.paths().dataFolder(), DatabaseLogin{})) << other.lastOpenError().toStdString();
    const Sql count("SELECT COUNT(*) FROM ConnectLogs WHERE userid = :u");
    auto countOf = [&](int user) { return t.db().selectFirst(Sql(count).bind("u", user)).value()->value(0).toInt(); };
    EXPECT_EQ(countOf(1), 0);
    const int kept = t.db().keptStatements();
    ASSERT_TRUE(other.execute(Sql("INSERT INTO ConnectLogs (userid) VALUES (1)")));
    // The same statement, kept, in the next transaction: it sees the other connection's row.
    EXPECT_EQ(countOf(1), 1);
    EXPECT_EQ(countOf(2), 0);
    EXPECT_EQ(t.db().keptStatements(), kept);
    {
        const Database::ReadScope reads(t.db());
        EXPECT_EQ(countOf(1), 1);
        ASSERT_TRUE(other.execute(Sql("INSERT INTO ConnectLogs (userid) VALUES (1)")));
        EXPECT_EQ(countOf(1), 1);  // the scope's snapshot
    }
    EXPECT_EQ(countOf(1), 2);
    EXPECT_TRUE(t.ui().messages.isEmpty()) << t.ui().messageTexts().join("\n").toStdString();
}

TEST(PreparedReads, TheConnectionKeepsItsLastStatementsAndForgetsThemWhenTheSchemaChanges) {
    TestDatabase t;
    // More statements than are kept: the least recently used are dropped, every read is right.
    for (int n = 0; n < 70; ++n) {
        const auto row = t.db().selectFirst(
            Sql(QStringLiteral("SELECT %1 + CAST(:n AS INTEGER) FROM rdb$database").arg(n)).bind("n", 1));
        ASSERT_TRUE(row && *row);
        EXPECT_EQ((*row)->value(0).toInt(), n + 1);
    }
    EXPECT_EQ(t.db().keptStatements(), 64);

    // A column added through this connection is read by the next SELECT *.
    const Sql everything("SELECT * FROM ConnectLogs");
    ASSERT_TRUE(t.db().select(everything)) << t.ui().messageTexts().join("\n").toStdString();
    const int columns = t.db().describe(everything, nullptr)->count();
    QString error;
    ASSERT_TRUE(t.db().executeRaw(QStringLiteral("ALTER TABLE ConnectLogs ADD novy INTEGER"), &error))
        << error.toStdString();
    EXPECT_EQ(t.db().keptStatements(), 0);
    ASSERT_TRUE(t.db().execute(Sql("INSERT INTO ConnectLogs (userid, novy) VALUES (1, 3)")));
    const auto rows = t.db().select(everything);
    ASSERT_TRUE(rows && !rows->isEmpty());
    EXPECT_EQ(rows->first().count(), columns + 1);
    EXPECT_EQ(rows->last().value("novy").toInt(), 3);
    EXPECT_TRUE(t.ui().messages.isEmpty()) << t.ui().messageTexts().join("\n").toStdString();
}

TEST(PreparedReads, AStatementTheEngineRefusesIsReportedAndNotKept) {
    TestDatabase t;
    const int kept = t.db().keptStatements();
    // Refused when prepared.
    EXPECT_FALSE(t.db().select(Sql("SELECT no_such_column FROM users")));
    ASSERT_EQ(t.ui().messages.size(), 1);
    EXPECT_TRUE(t.ui().lastMessage().contains("NO_SUCH_COLUMN")) << t.ui().lastMessage().toStdString();
    // Refused when its row is read. The next run with a good value works.
    const Sql divide("SELECT 84 / CAST(:v AS INTEGER) FROM rdb$database");
    EXPECT_FALSE(t.db().select(Sql(divide).bind("v", 0)));
    EXPECT_EQ(t.ui().messages.size(), 2);
    EXPECT_TRUE(t.ui().lastMessage().contains("divide by zero")) << t.ui().lastMessage().toStdString();
    EXPECT_EQ(t.db().keptStatements(), kept);
    EXPECT_EQ(t.db().selectFirst(Sql(divide).bind("v", 2)).value()->value(0).toInt(), 42);
    EXPECT_EQ(t.db().keptStatements(), kept + 1);
}

TEST(PreparedReads, KeptStatementsOfALostConnectionAreNotUsedAgain) {
    TestDatabase t;
    t.db().setReconnectPause(0);
    auto own = t.db().selectFirst(Sql("SELECT CURRENT_CONNECTION FROM rdb$database"));
    ASSERT_TRUE(own && *own);
    const Sql users("SELECT COUNT(*) FROM users");
    ASSERT_TRUE(t.db().select(users));
    Database other;
    ASSERT_TRUE(other.open(t.paths().dataFolder(), DatabaseLogin{}));
    ASSERT_TRUE(other.execute(
        Sql("DELETE FROM MON$ATTACHMENTS WHERE MON$ATTACHMENT_ID = :id").bind("id", (*own)->value(0))));
    EXPECT_FALSE(t.db().select(users));
    EXPECT_EQ(t.db().keptStatements(), 0);
    // Attached again, the statement is prepared anew on the new attachment.
    const auto again = t.db().selectFirst(users);
    ASSERT_TRUE(again && *again);
    EXPECT_EQ((*again)->value(0).toInt(), 1);
    EXPECT_EQ(t.db().keptStatements(), 1);
}

TEST(PreparedReads, NamedPlacesBecomePositionalOutsideQuotesAndComments) {
    struct Case {
        const char* text;
        const char* positional;
        QStringList names;
    };
    const Case cases[] = {
        {"SELECT a FROM t WHERE a = :a AND b = ':x' AND c = :c_1", "SELECT a FROM t WHERE a = ? AND b = ':x' AND c = ?",
         {"a", "c_1"}},
        {"SELECT \"Sloupec:x\" FROM t WHERE d = :d", "SELECT \"Sloupec:x\" FROM t WHERE d = ?", {"d"}},
        {"SELECT 1 -- :x\nFROM t WHERE e = :e /* :y */ OR e = :e", "SELECT 1 -- :x\nFROM t WHERE e = ? /* :y */ OR e = ?",
         {"e", "e"}},
        {"SELECT 'it''s :not' FROM t WHERE f = :f", "SELECT 'it''s :not' FROM t WHERE f = ?", {"f"}},
        {"SELECT 1 FROM t WHERE g = : h", "SELECT 1 FROM t WHERE g = : h", {}},
    };
    for (const Case& c : cases) {
        const PositionalText positional = ToPositional(QString::fromUtf8(c.text));
        EXPECT_EQ(positional.text, QByteArray(c.positional)) << c.text;
        EXPECT_EQ(positional.names, c.names) << c.text;
    }
}

}  // namespace
}  // namespace karmo
