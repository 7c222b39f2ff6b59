/*
 * Takes each shared table of the schema registry through one insert and one select, with values
 * derived from the column definitions. The names and definitions come from the registry,
 * sampleValue turns them into values, a bound insert writes them and sameValue judges what comes
 * back, so a column type new to the registry also needs a branch in sampleValue. Two further tests
 * create the local tables twice in a SQLite file, and check the Czech order and the prefix search
 * of owners' surnames.
 */
#include <gtest/gtest.h>

#include <QRegularExpression>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QTemporaryDir>

#include "core/db/schema_registry.h"
#include "testing/test_database.h"

namespace karmo {
namespace {

// A value that fits a column definition, so that a row written with it must read back unchanged.
QVariant sampleValue(const QString& definition) {
    // The branches compare prefixes of the upper-cased definition, so their order counts: BLOB
    // SUB_TYPE TEXT must be tried before plain BLOB, and TIMESTAMP before TIME, or the shorter
    // prefix would take both.
    const QString d = definition.toUpper();
    static const QRegularExpression width(R"(^(VAR)?CHAR\((\d+)\))");
    // The text is cut to the declared width: VARCHAR(5) gets "Žluťo", while a width of 13 or more
    // gets the whole text. The accented letters show whether the character set survives the trip.
    if (const auto m = width.match(d); m.hasMatch())
        return QStringLiteral("Žluťoučký kůň").left(m.captured(2).toInt());
    if (d.startsWith("BLOB SUB_TYPE TEXT") || d.startsWith("TEXT"))
        return QStringLiteral("řádek 1\r\nřádek 2");
    // The length is given because the first byte is zero; without it QByteArray would stop there
    // and hold nothing.
    if (d.startsWith("BLOB"))
        return QByteArray("\x00\x01\xff", 3);
    // 1.25 has an exact binary form, so a column of lower precision gives it back unrounded.
    if (d.startsWith("DOUBLE") || d.startsWith("REAL"))
        return 1.25;
    if (d.startsWith("TIMESTAMP"))
        return QDateTime(QDate(2026, 3, 15), QTime(10, 30, 5));
    if (d.startsWith("DATE"))
        return QDate(2026, 3, 15);
    if (d.startsWith("TIME"))
        return QTime(10, 30, 5);
    if (d.startsWith("INTEGER") || d.startsWith("SMALLINT") || d.startsWith("BIGINT"))
        return 7;
    // An unknown type marks the test failed without ending it, so the remaining columns and tables
    // are still tried.
    ADD_FAILURE() << "no sample for " << definition.toStdString();
    return {};
}

// The type of the written value decides the comparison, as a driver may return a column in another
// type than it was given. In the default branch a null would read as 0, which the sample 7 does
// not equal.
bool sameValue(const QVariant& written, const QVariant& read) {
    switch (written.typeId()) {
        case QMetaType::QString:
            return read.toString() == written.toString();
        case QMetaType::QByteArray:
            return read.toByteArray() == written.toByteArray();
        case QMetaType::Double:
            return qFuzzyCompare(read.toDouble(), written.toDouble());
        case QMetaType::QDateTime:
            return read.toDateTime() == written.toDateTime();
        case QMetaType::QDate:
            return read.toDate() == written.toDate();
        case QMetaType::QTime:
            return read.toTime() == written.toTime();
        default:
            return read.toLongLong() == written.toLongLong();
    }
}

// Every table of every subsystem takes a representative row and gives it back unchanged.
TEST(SchemaRows, EveryTableStoresAndReturnsARow) {
    testing::TestDatabase t;
    const SchemaRegistry& registry = SchemaRegistry::global();
    const QStringList tables = registry.sharedTableNames();
    // Children first when emptying, parents first when filling (registration order puts parents first).
    for (auto it = tables.crbegin(); it != tables.crend(); ++it)
        ASSERT_TRUE(t.db().execute(Sql("DELETE FROM " + *it))) << it->toStdString();
    // Names come from the registry only.
    // One unit of work keeps the test quick; the rows are read back inside it.
    t.db().transaction([&] {
        for (const QString& name : tables) {
            const schema::Table& table = *registry.table(name);
            QStringList columns, placeholders;
            Sql insert("");
            QList<QVariant> values;
            for (int i = 0; i < table.columns.size(); ++i) {
                // The three lists grow together, so index i means the same column in the insert,
                // in the binding and in the comparison below.
                columns << table.columns[i].name;
                placeholders << QStringLiteral(":v%1").arg(i);
                values << sampleValue(table.columns[i].definition);
            }
            Sql sql(QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
                        .arg(name, columns.join(", "), placeholders.join(", ")));
            // The names are bound without the colon they carry in the statement: v0 fills :v0.
            // Numbering them keeps them independent of the column names.
            for (int i = 0; i < values.size(); ++i)
                sql.bind(QStringLiteral("v%1").arg(i), values[i]);
            const bool inserted = t.db().execute(sql).has_value();
            EXPECT_TRUE(inserted) << name.toStdString() << ": " << t.ui().lastMessage().toStdString();
            auto rows = t.db().select(Sql("SELECT * FROM " + name));
            // Exactly one row is expected because the table was emptied above. A failure moves on
            // to the next table, so one run reports every table that fails.
            if (!inserted || !rows || rows->size() != 1) {
                ADD_FAILURE() << name.toStdString() << " did not give its row back";
                continue;
            }
            for (int i = 0; i < values.size(); ++i)
                EXPECT_TRUE(sameValue(values[i], rows->first().value(columns[i])))
                    << name.toStdString() << "." << columns[i].toStdString() << ": "
                    << rows->first().value(columns[i]).toString().toStdString();
        }
        return false;
    });
}

TEST(SchemaRows, LocalTablesAreCreatedTwiceWithoutHarm) {
    // Declared outside the block so that the folder outlives the connection to the file in it.
    QTemporaryDir dir;
    {
        // The inner block destroys the database handle and the queries before removeDatabase
        // below, which Qt requires to be called with no open query left on the connection.
        QSqlDatabase local = QSqlDatabase::addDatabase("QSQLITE", "schema-rows-local");
        local.setDatabaseName(dir.filePath("local.sqlite"));
        ASSERT_TRUE(local.open());
        QString error;
        const SchemaRegistry& registry = SchemaRegistry::global();
        ASSERT_TRUE(registry.ensureLocal(local, &error)) << error.toStdString();
        // The second call meets the tables the first one made and must succeed as well.
        ASSERT_TRUE(registry.ensureLocal(local, &error)) << error.toStdString();
        int localTables = 0;
        for (const QString& name : QStringList{"Adresy", "Vantor", "VetLab", "Exigo", "CisPetPasu"}) {
            const schema::Table* table = registry.table(name);
            ASSERT_TRUE(table && table->store == schema::Store::Local) << name.toStdString();
            ++localTables;
            QSqlQuery q(local);
            ASSERT_TRUE(q.exec("SELECT COUNT(*) FROM " + name) && q.next()) << name.toStdString();
        }
        EXPECT_EQ(localTables, 5);
    }
    QSqlDatabase::removeDatabase("schema-rows-local");
}

TEST(SchemaRows, OwnersSortInCzechAndSearchRegardlessOfCase) {
    testing::TestDatabase t;
    for (const char* surname :
         {"Chalupa", "Hruška", "Cibulka", "Čermák", "Ježek", "Čapek", "chudoba", "Adámek"})
        ASSERT_TRUE(t.db().execute(Sql("INSERT INTO majitel (prijmeni, jmeno) VALUES (:p, 'Jan')")
                                       .bind("p", QString::fromUtf8(surname))));
    auto rows = t.db().select(Sql("SELECT prijmeni FROM majitel ORDER BY prijmeni, jmeno"));
    ASSERT_TRUE(rows);
    QStringList order;
    for (const Row& r : *rows)
        order << r.value(0).toString();
    // In Czech order Č follows C, and Ch is a letter of its own after H, so Chalupa stands between
    // Hruška and Ježek. Plain code order would put Chalupa before Cibulka, and chudoba and Čapek
    // after Ježek.
    EXPECT_EQ(order,
              (QStringList{"Adámek", "Cibulka", "Čapek", "Čermák", "Hruška", "Chalupa", "chudoba", "Ježek"}));
    // The upper-case prefix must find both Chalupa and chudoba, but not Cibulka.
    auto found =
        t.db().select(Sql("SELECT prijmeni FROM majitel WHERE prijmeni STARTING WITH :p ORDER BY prijmeni")
                          .bind("p", QString("CH")));
    ASSERT_TRUE(found);
    ASSERT_EQ(found->size(), 2);
    EXPECT_EQ(found->at(0).value(0).toString(), "Chalupa");
    EXPECT_EQ(found->at(1).value(0).toString(), "chudoba");
}

}  // namespace
}  // namespace karmo
