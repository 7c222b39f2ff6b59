#include <gtest/gtest.h>

#include <QSqlError>
#include <QSqlField>
#include <QSqlQuery>
#include <cmath>
#include <ctime>
#include <optional>

#include "core/db/prepared_reads.h"
#include "testing/test_database.h"

namespace karmo {
namespace {

using testing::TestDatabase;

// A table with a column of every type a SELECT of the program reads: a row of values, a row of
// NULLs, a row of what a null-like Qt value would become if it were not bound as NULL (empty texts,
// zeros, the engine's day zero, midnight), a row in the daylight-saving gap with 4-byte UTF-8
// characters, and a row of long texts.
void MakeTypesTable(Database& db, const QString& longText) {
    QString error;
    ASSERT_TRUE(db.executeRaw(QStringLiteral("CREATE TABLE typy (i INTEGER, s SMALLINT, b BIGINT, d DOUBLE "
                                             "PRECISION, f FLOAT, n2 NUMERIC(15,2), n1 NUMERIC(4,1), "
                                             "n3 NUMERIC(9,3), n9 NUMERIC(9,2), v VARCHAR(20), c CHAR(3), "
                                             "dl VARCHAR(8000), dt DATE, tm TIME, ts TIMESTAMP, "
                                             "tx BLOB SUB_TYPE TEXT, bn BLOB SUB_TYPE BINARY, bo BOOLEAN)"),
                              &error))
        << error.toStdString();
    const QString rows[] = {
        QStringLiteral(
            "(5, -7, 9000000000, 2.5, 2.5, -12.35, 3.1, 1.005, 1234567.89, 'Čepička ''Ó''', 'ab', "
            "'dlouhý', '2026-12-17', '10:11:12.345', '2026-12-17 10:11:12.345', 'poznámka\nřádek', "
            "x'00FF10', TRUE)"),
        QStringLiteral("(NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, "
                       "NULL, NULL, NULL, NULL)"),
        QStringLiteral("(0, 0, 0, 0, 0, 0, 0, 0, 0, '', '', '', '1858-11-17', '00:00:00', "
                       "'1858-11-17 00:00:00', '', x'', FALSE)"),
        QStringLiteral("(7, 1, 1, 1, 1, 1, 1, 1, 1, '😀𝄞', 'žň', 'x', '2026-03-29', '02:30:00', "
                       "'2026-03-29 02:30:00', 'x', x'01', TRUE)"),
    };
    for (const QString& row : rows)
        ASSERT_TRUE(db.executeRaw(QStringLiteral("INSERT INTO typy VALUES ") + row, &error))
            << error.toStdString();
    ASSERT_TRUE(db.execute(Sql("INSERT INTO typy (i, v, dl) VALUES (8, :v, :dl)")
                               .bind("v", QString(20, QChar(u'ž')))
                               .bind("dl", longText)));
}

// The rows Qt's driver reads for the statement, in a transaction of its own; nullopt when it fails.
std::optional<Rows> ReadByTheDriver(Database& db, const Sql& sql) {
    QSqlQuery query(db.connection());
    query.setForwardOnly(true);
    if (!query.prepare(sql.text()))
        return std::nullopt;
    for (const auto& [name, value] : sql.values())
        query.bindValue(QLatin1Char(':') + name, value);
    if (!query.exec())
        return std::nullopt;
    Rows rows;
    while (query.next()) {
        QSqlRecord row = query.record();
        for (int i = 0; i < row.count(); ++i)
            row.setValue(i, query.value(i));
        rows << row;
    }
    return rows;
}

// The rows the database reads through the driver rather than through its kept statements.
std::optional<Rows> ReadThroughTheDriverPath(Database& db, const Sql& sql) {
    Rows rows;
    if (!db.forEachRow(sql, [&](const Row& row) {
            rows << row;
            return true;
        }))
        return std::nullopt;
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

// The process's local time zone while one lives: QDateTime's local time follows TZ.
class LocalTimeZone {
  public:
    explicit LocalTimeZone(const char* zone)
        : had_(qEnvironmentVariableIsSet("TZ")), previous_(qgetenv("TZ")) {
        qputenv("TZ", zone);
        tzset();
    }
    ~LocalTimeZone() {
        if (had_)
            qputenv("TZ", previous_);
        else
            qunsetenv("TZ");
        tzset();
    }
    LocalTimeZone(const LocalTimeZone&) = delete;
    LocalTimeZone& operator=(const LocalTimeZone&) = delete;

  private:
    bool had_;
    QByteArray previous_;
};

// Every column type read, and a value of every kind taken by a place of every type, by the kept
// statements as by Qt's driver: the same rows, or the same refusal by both of the database's paths
// where the value does not fit its place (the driver alone would wrap a number round).
TEST(PreparedReads, ReadEveryTypeAndTakeEveryValueAsTheDriverDoes) {
    const LocalTimeZone prague("Europe/Prague");
    const QDateTime inTheGap(QDate(2026, 3, 29), QTime(2, 30));
    ASSERT_FALSE(inTheGap.isValid()) << "2:30 on 29 March 2026 is no local time in Prague";
    TestDatabase t;
    QString longText;  // 8000 characters, a third of them 4 bytes long in UTF-8
    for (int n = 0; n < 8000; ++n)
        longText += n % 3 ? QStringLiteral("ř") : QStringLiteral("😀");
    MakeTypesTable(t.db(), longText);

    const Sql all(
        "SELECT t.*, COUNT(*) OVER () AS pocet, 'ab' AS lit, t.n2 * 2 AS dvakrat, t.i + 0.5 AS pul, "
        "t.i IS NULL AS prazdne FROM typy t ORDER BY t.i NULLS LAST");
    const int before = t.db().keptStatements();
    const auto rows = t.db().select(all);
    ASSERT_TRUE(rows);
    EXPECT_EQ(t.db().keptStatements(), before + 1);
    ExpectSameRows(*rows, ReadByTheDriver(t.db(), all).value(), "all");
    ExpectSameRows(*rows, ReadThroughTheDriverPath(t.db(), all).value(), "all through the driver");
    // Read a column at a time, the same values.
    const auto fields = t.db().selectFields(all);
    ASSERT_TRUE(fields);
    ASSERT_EQ(int(fields->size()), rows->first().count());
    for (int i = 0; i < rows->first().count(); ++i) {
        ASSERT_EQ(fields->at(size_t(i)).size(), rows->size());
        for (int r = 0; r < rows->size(); ++r) {
            const QVariant expected = rows->at(r).value(i);
            const QVariant& value = fields->at(size_t(i)).at(r);
            const std::string where = "fields row " + std::to_string(r) + " column " + std::to_string(i);
            EXPECT_EQ(value.metaType(), expected.metaType()) << where;
            EXPECT_EQ(value.isNull(), expected.isNull()) << where;
            EXPECT_EQ(value, expected) << where;
        }
    }
    ASSERT_EQ(rows->size(), 5);
    EXPECT_EQ(rows->at(3).value("dl").toString(), longText);

    // A value for a place of each type, found by the kept statement as by the driver, or refused by
    // both of the database's paths.
    enum Expect { Same, Refused };
    struct Case {
        const char* column;
        QVariant value;
        Expect expect = Same;
    };
    const Case cases[] = {
        {"i", 5},
        {"s", -7},
        {"b", qlonglong(9000000000)},
        {"d", 2.5},
        {"f", 2.5},
        {"n2", -12.35},
        {"n1", 3.1},
        {"n3", 1.005},
        {"n9", 1234567.89},
        {"v", QStringLiteral("Čepička 'Ó'")},
        {"c", QStringLiteral("ab")},
        {"dt", QDate(2026, 12, 17)},
        {"tm", QTime(10, 11, 12, 345)},
        {"ts", QDateTime(QDate(2026, 12, 17), QTime(10, 11, 12, 345))},
        {"bo", true},
        {"i", QStringLiteral("5")},
        {"i", 2147483647},
        {"n9", -21474836.48},
        // The null-like value of each Qt type is NULL, whatever its place.
        {"i", QVariant()},
        {"i", QString()},
        {"d", QString()},
        {"n2", QString()},
        {"v", QString()},
        {"c", QString()},
        {"dl", QString()},
        {"v", QByteArray()},
        {"bo", QString()},
        {"dt", QDate()},
        {"dt", QDateTime()},
        {"tm", QTime()},
        {"ts", QDateTime()},
        {"ts", QDate()},
        // The daylight-saving gap, long texts and 4-byte characters.
        {"ts", inTheGap},
        {"dt", inTheGap},
        {"tm", QTime(2, 30)},
        {"v", QStringLiteral("😀𝄞")},
        {"v", QString(20, QChar(u'ž'))},
        {"dl", longText},
        {"dl", QString(8001, QChar(u'a')), Refused},
        {"v", QString(21, QChar(u'a')), Refused},
        // Numbers that do not fit their places.
        {"n9", 30000000.0, Refused},
        {"i", 3e9, Refused},
        {"i", qlonglong(3000000000), Refused},
        {"i", QStringLiteral("3000000000"), Refused},
        {"s", 40000, Refused},
        {"n1", 4000.0, Refused},
        {"n3", -3e6, Refused},
        {"n2", 1e17, Refused},
        {"b", 1e19, Refused},
        {"b", qulonglong(1) << 63, Refused},
        {"i", std::nan(""), Refused},
    };
    for (const Case& c : cases) {
        const QString column = QLatin1String(c.column);
        for (const QString& where : {QStringLiteral("%1 = :v"), QStringLiteral("COALESCE(:v, %1) = %1")}) {
            const Sql sql = Sql(QStringLiteral("SELECT COUNT(*) AS n FROM typy WHERE ") + where.arg(column))
                                .bind("v", c.value);
            const std::string what = sql.text().toStdString() + " with " +
                                     (c.value.isValid() ? c.value.typeName() : "no value") + " " +
                                     c.value.toString().left(30).toStdString();
            const qsizetype reported = t.ui().messages.size();
            const auto kept = t.db().select(sql);
            const auto driverPath = ReadThroughTheDriverPath(t.db(), sql);
            if (c.expect == Refused) {
                EXPECT_FALSE(kept) << what;
                EXPECT_FALSE(driverPath) << what;
                EXPECT_EQ(t.ui().messages.size(), reported + 2) << what;
                continue;
            }
            const auto driver = ReadByTheDriver(t.db(), sql);
            ASSERT_TRUE(kept && driverPath && driver)
                << what << t.ui().messageTexts().join("\n").toStdString();
            ExpectSameRows(*kept, *driver, what);
            ExpectSameRows(*driverPath, *driver, what + " through the driver");
            EXPECT_EQ(t.ui().messages.size(), reported) << what;
        }
    }

    // A write refuses a number too large for its place as a read does.
    const std::pair<const char*, QVariant> writes[] = {{"i", 3e9}, {"n9", 30000000.0}, {"s", -40000}};
    for (const auto& [column, value] : writes) {
        const qsizetype reported = t.ui().messages.size();
        EXPECT_FALSE(t.db().execute(
            Sql(QStringLiteral("UPDATE typy SET %1 = :v WHERE i = 5").arg(QLatin1String(column)))
                .bind("v", value)))
            << column;
        ASSERT_EQ(t.ui().messages.size(), reported + 1) << column;
        EXPECT_TRUE(t.ui().lastMessage().contains("out of range")) << t.ui().lastMessage().toStdString();
    }
    const auto unchanged = t.db().selectFirst(Sql("SELECT i, n9, s FROM typy WHERE i = 5"));
    ASSERT_TRUE(unchanged && *unchanged);
    EXPECT_DOUBLE_EQ((*unchanged)->value(1).toDouble(), 1234567.89);
    EXPECT_EQ((*unchanged)->value(2).toInt(), -7);

    // One name in two places, and a place that is only asked whether it is given.
    const Sql either("SELECT COUNT(*) FROM typy WHERE (:v IS NULL OR i = :v)");
    EXPECT_EQ(t.db().selectFirst(Sql(either).bind("v", QVariant())).value()->value(0).toInt(), 5);
    EXPECT_EQ(t.db().selectFirst(Sql(either).bind("v", QString())).value()->value(0).toInt(), 5);
    EXPECT_EQ(t.db().selectFirst(Sql(either).bind("v", 5)).value()->value(0).toInt(), 1);

    // Where the kept statements read better than the driver: a name inside a comment is no place,
    // and an alias keeps its diacritics.
    const auto commented =
        t.db().selectFirst(Sql("SELECT COUNT(*) FROM typy WHERE i = :v /* or :w */ -- :x\n").bind("v", 5));
    ASSERT_TRUE(commented && *commented);
    EXPECT_EQ((*commented)->value(0).toInt(), 1);
    const auto alias = t.db().selectFirst(Sql("SELECT i AS \"Počet žáků\" FROM typy WHERE i = 5"));
    ASSERT_TRUE(alias && *alias);
    EXPECT_EQ((*alias)->fieldName(0), QStringLiteral("Počet žáků"));
}

TEST(PreparedReads, AKeptStatementReadsWhatItsTransactionSees) {
    TestDatabase t;
    Database other;
    ASSERT_TRUE(other.open(t.paths().dataFolder(), DatabaseLogin{})) << other.lastOpenError().toStdString();
    const Sql count("SELECT COUNT(*) FROM ConnectLogs WHERE userid = :u");
    auto countOf = [&](int user) {
        return t.db().selectFirst(Sql(count).bind("u", user)).value()->value(0).toInt();
    };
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

// Another workstation widens a text column and adds a column (as a newer build's schema step does)
// while this connection keeps statements on the table: the next read of each gives the row whole,
// in a window's read scope and on its own, and says nothing.
TEST(PreparedReads, KeptStatementsReadOnWholeAfterAnotherConnectionChangedTheirTable) {
    TestDatabase t;
    QString error;
    ASSERT_TRUE(t.db().executeRaw(QStringLiteral("CREATE TABLE zmeny (id INTEGER, kod VARCHAR(4))"), &error))
        << error.toStdString();
    ASSERT_TRUE(t.db().execute(Sql("INSERT INTO zmeny (id, kod) VALUES (1, 'abcd')")));
    const Sql everything = Sql("SELECT * FROM zmeny WHERE id = :id").bind("id", 1);
    const Sql byCode("SELECT id, kod FROM zmeny WHERE kod = :kod");
    const Sql named = Sql("SELECT kod FROM zmeny WHERE id = :id").bind("id", 1);
    for (const Sql& sql : {everything, Sql(byCode).bind("kod", "abcd"), named})
        ASSERT_TRUE(t.db().select(sql)) << t.ui().messageTexts().join("\n").toStdString();

    Database other;
    ASSERT_TRUE(other.open(t.paths().dataFolder(), DatabaseLogin{})) << other.lastOpenError().toStdString();
    ASSERT_TRUE(
        other.executeRaw(QStringLiteral("ALTER TABLE zmeny ALTER COLUMN kod TYPE VARCHAR(30)"), &error))
        << error.toStdString();
    ASSERT_TRUE(other.executeRaw(QStringLiteral("ALTER TABLE zmeny ADD novy INTEGER"), &error))
        << error.toStdString();
    const QString longCode = QStringLiteral("abcdefghijklmnopqrstuvwxyzčř");
    ASSERT_TRUE(other.execute(Sql("UPDATE zmeny SET kod = :kod, novy = 3").bind("kod", longCode)));

    for (const bool inScope : {true, false}) {
        SCOPED_TRACE(inScope ? "in a read scope" : "on its own");
        std::optional<Database::ReadScope> scope;
        if (inScope)
            scope.emplace(t.db());
        const auto rows = t.db().select(everything);
        ASSERT_TRUE(rows && rows->size() == 1) << t.ui().messageTexts().join("\n").toStdString();
        EXPECT_EQ(rows->first().count(), 3);
        EXPECT_EQ(rows->first().value("kod").toString(), longCode);
        EXPECT_EQ(rows->first().value("novy").toInt(), 3);
        const auto found = t.db().select(Sql(byCode).bind("kod", longCode));
        ASSERT_TRUE(found && found->size() == 1);
        EXPECT_EQ(found->first().value("kod").toString(), longCode);
        const auto code = t.db().selectFirst(named);
        ASSERT_TRUE(code && *code);
        EXPECT_EQ((*code)->value(0).toString(), longCode);
    }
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

// A kept read that fails runs once, as the driver runs it: its side effects (here a sequence stepped
// by its condition) happen once, whether the engine refused a value (division by zero) or a value
// too long for what the statement itself asks (a CAST over a table nobody changed).
TEST(PreparedReads, AKeptReadThatFailsIsNotRunAgain) {
    TestDatabase t;
    QString error;
    for (const char* ddl : {"CREATE TABLE kd (id INTEGER, d INTEGER, kod VARCHAR(4))", "CREATE SEQUENCE kg"})
        ASSERT_TRUE(t.db().executeRaw(ddl, &error)) << error.toStdString();
    ASSERT_TRUE(t.db().execute(Sql("INSERT INTO kd (id, d, kod) VALUES (1, 2, 'ab')")));
    ASSERT_TRUE(t.db().execute(Sql("INSERT INTO kd (id, d, kod) VALUES (2, 0, 'abcd')")));
    const auto steps = [&] {
        return t.db()
            .selectFirst(Sql("SELECT GEN_ID(kg, 0) FROM rdb$database"))
            .value()
            ->value(0)
            .toLongLong();
    };
    for (const char* read :
         {"SELECT 10 / d AS q FROM kd WHERE id = :id AND GEN_ID(kg, 1) > 0",
          "SELECT CAST(kod AS VARCHAR(2)) AS k FROM kd WHERE id = :id AND GEN_ID(kg, 1) > 0"}) {
        const qint64 before = steps();
        ASSERT_TRUE(t.db().select(Sql(read).bind("id", 1))) << read;
        t.ui().messages.clear();
        EXPECT_FALSE(t.db().select(Sql(read).bind("id", 2))) << read;
        EXPECT_EQ(t.ui().messages.size(), 1) << read;
        EXPECT_EQ(steps() - before, 2) << read;
    }
}

// select reads the rows of a SELECT and nothing else: a statement of another kind is refused before
// it runs, and says so (the driver would hand the one row of an UPDATE ... RETURNING out for ever).
TEST(PreparedReads, SelectRefusesAStatementThatIsNotASelectBeforeItRuns) {
    TestDatabase t;
    QString error;
    ASSERT_TRUE(t.db().executeRaw("CREATE TABLE kd (id INTEGER, d INTEGER)", &error)) << error.toStdString();
    ASSERT_TRUE(t.db().execute(Sql("INSERT INTO kd (id, d) VALUES (1, 2)")));
    for (const char* statement :
         {"UPDATE kd SET d = d + 1 WHERE id = 1", "UPDATE kd SET d = d + 1 WHERE id = 1 RETURNING d",
          "INSERT INTO kd (id, d) VALUES (5, 5) RETURNING id", "DELETE FROM kd"}) {
        for (const bool fields : {false, true}) {
            t.ui().messages.clear();
            const bool read = fields ? t.db().selectFields(Sql(statement)).has_value()
                                     : t.db().select(Sql(statement)).has_value();
            EXPECT_FALSE(read) << statement;
            EXPECT_EQ(t.ui().messages.size(), 1) << statement;
            EXPECT_TRUE(t.ui().lastMessage().contains("not a SELECT")) << t.ui().lastMessage().toStdString();
        }
    }
    const auto rows = t.db().select(Sql("SELECT id, d FROM kd"));
    ASSERT_TRUE(rows && rows->size() == 1);
    EXPECT_EQ(rows->first().value("d").toInt(), 2);
    // A read that locks its rows is still one.
    EXPECT_TRUE(t.db().select(Sql("SELECT d FROM kd WHERE id = 1 WITH LOCK")));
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
        {"SELECT a FROM t WHERE a = :a AND b = ':x' AND c = :c_1",
         "SELECT a FROM t WHERE a = ? AND b = ':x' AND c = ?",
         {"a", "c_1"}},
        {"SELECT \"Sloupec:x\" FROM t WHERE d = :d", "SELECT \"Sloupec:x\" FROM t WHERE d = ?", {"d"}},
        {"SELECT 1 -- :x\nFROM t WHERE e = :e /* :y */ OR e = :e",
         "SELECT 1 -- :x\nFROM t WHERE e = ? /* :y */ OR e = ?",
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
