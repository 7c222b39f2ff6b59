#include <gtest/gtest.h>

#include <QFile>
#include <QTemporaryDir>
#include <functional>

#include "core/db/database_setup.h"
#include "core/db/schema_registry.h"
#include "core/users/password.h"
#include "testing/captured_messages.h"
#include "testing/row_builders.h"
#include "testing/test_database.h"

namespace karmo {
namespace {

using testing::TestDatabase;

TEST(Database, NewDatabaseHasConfigRowAndAdministrator) {
    TestDatabase t;
    auto config = t.db().select(Sql("SELECT COUNT(*) FROM config"));
    ASSERT_TRUE(config);
    EXPECT_EQ(config->first().value(0).toInt(), 1);
    for (int n = 1; n <= 9; ++n) {
        auto block = t.db().select(Sql(QStringLiteral("SELECT COUNT(*) FROM config%1").arg(n)));
        ASSERT_TRUE(block);
        EXPECT_EQ(block->first().value(0).toInt(), 1) << n;
    }
    auto users = t.db().select(Sql("SELECT heslo, jmeno, prava, aktivni, archiv FROM users"));
    ASSERT_TRUE(users);
    ASSERT_EQ(users->size(), 1);
    const Row& admin = users->first();
    EXPECT_EQ(admin.value("prava").toInt(), kAllUserRights);
    EXPECT_EQ(admin.value("aktivni").toInt(), 1);
    EXPECT_EQ(admin.value("archiv").toInt(), 0);
    EXPECT_TRUE(admin.value("heslo").toString().startsWith("$argon2id$"));
    EXPECT_TRUE(VerifyPassword(testing::kAdminPassword, admin.value("heslo").toString()));
    EXPECT_FALSE(VerifyPassword("wrong", admin.value("heslo").toString()));
}

TEST(Database, BoundValuesRoundTripAndReturningGivesIds) {
    TestDatabase t;
    const QString awkward = QStringLiteral("O'Brien \"; drop table users; -- Čepička");
    auto id1 = t.db().insertReturningId(
        Sql("INSERT INTO ConnectLogs (username, userid, starttime) VALUES (:u, :id, :t) RETURNING id")
            .bind("u", awkward)
            .bind("id", 7)
            .bind("t", QDateTime(QDate(2026, 1, 2), QTime(3, 4, 5))));
    auto id2 =
        t.db().insertReturningId(Sql("INSERT INTO ConnectLogs (username, userid) VALUES (:u, 8) RETURNING id")
                                     .bind("u", QString("x")));
    ASSERT_TRUE(id1 && id2);
    EXPECT_NE(*id1, *id2);
    auto row = t.db().selectFirst(
        Sql("SELECT username, starttime, stoptime FROM ConnectLogs WHERE id = :id").bind("id", *id1));
    ASSERT_TRUE(row && *row);
    EXPECT_EQ((*row)->value("username").toString(), awkward);
    EXPECT_EQ((*row)->value("starttime").toDateTime(), QDateTime(QDate(2026, 1, 2), QTime(3, 4, 5)));
    EXPECT_TRUE((*row)->value("stoptime").isNull());

    // A name written with its colon binds the same placeholder.
    row = t.db().selectFirst(Sql("SELECT username FROM ConnectLogs WHERE id = :id").bind(":id", *id2));
    ASSERT_TRUE(row && *row);
    EXPECT_EQ((*row)->value("username").toString(), "x");
}

TEST(Database, TransactionCommitsOrRollsBackAsAWhole) {
    TestDatabase t;
    auto count = [&] {
        return t.db().select(Sql("SELECT COUNT(*) FROM ConnectLogs"))->first().value(0).toInt();
    };
    EXPECT_FALSE(t.db().transaction([&] {
        t.db().execute(Sql("INSERT INTO ConnectLogs (userid) VALUES (1)"));
        // A nested unit that fails spoils the outer one.
        return t.db().transaction(
            [&] { return t.db().execute(Sql("INSERT INTO nosuchtable VALUES (1)")).has_value(); });
    }));
    EXPECT_EQ(count(), 0);
    // The failure was reported, and its log row survived the rollback.
    EXPECT_EQ(t.ui().messages.size(), 1);
    EXPECT_EQ(t.db().select(Sql("SELECT COUNT(*) FROM ERRLOGS"))->first().value(0).toInt(), 1);

    EXPECT_TRUE(t.db().transaction([&] {
        return t.db().execute(Sql("INSERT INTO ConnectLogs (userid) VALUES (1)")) &&
               t.db().execute(Sql("INSERT INTO ConnectLogs (userid) VALUES (2)"));
    }));
    EXPECT_EQ(count(), 2);
}

TEST(Database, AFailedCommitIsAFailureOnEveryPath) {
    TestDatabase t;
    // A unique index over a repeated value fails only when its statement is committed.
    ASSERT_TRUE(t.db().executeRaw("DROP INDEX uhrady_doklad", nullptr));
    for (int i = 0; i < 2; ++i)
        ASSERT_TRUE(t.db().execute(Sql("INSERT INTO uhrady (doklad) VALUES ('H26000007')")));
    auto indexes = [&] {
        return t.db()
            .select(Sql("SELECT COUNT(*) FROM rdb$indices WHERE rdb$index_name STARTING WITH 'UHRADY_TWICE'"))
            ->first()
            .value(0)
            .toInt();
    };

    QString error;
    EXPECT_FALSE(t.db().executeRaw("CREATE UNIQUE INDEX uhrady_twice1 ON uhrady (doklad)", &error));
    EXPECT_TRUE(error.contains("H26000007")) << error.toStdString();
    error.clear();
    EXPECT_FALSE(t.db().executeQuietly(Sql("CREATE UNIQUE INDEX uhrady_twice2 ON uhrady (doklad)"), &error));
    EXPECT_FALSE(error.isEmpty());
    EXPECT_FALSE(t.db().describe(Sql("CREATE UNIQUE INDEX uhrady_twice3 ON uhrady (doklad)"), &error));
    EXPECT_TRUE(t.ui().messages.isEmpty());

    EXPECT_FALSE(t.db().execute(Sql("CREATE UNIQUE INDEX uhrady_twice4 ON uhrady (doklad)")));
    EXPECT_FALSE(t.db().select(Sql("CREATE UNIQUE INDEX uhrady_twice5 ON uhrady (doklad)")));
    EXPECT_FALSE(t.db().transaction([&] {
        return t.db().execute(Sql("CREATE UNIQUE INDEX uhrady_twice6 ON uhrady (doklad)")).has_value();
    }));
    // select() reads only what a SELECT gives: it refuses the statement before running it.
    const QStringList shown = t.ui().messageTexts();
    ASSERT_EQ(shown.size(), 3);
    EXPECT_TRUE(shown[0].contains("H26000007")) << shown[0].toStdString();
    EXPECT_TRUE(shown[1].contains("not a SELECT")) << shown[1].toStdString();
    EXPECT_TRUE(shown[2].contains("H26000007")) << shown[2].toStdString();
    EXPECT_EQ(indexes(), 0);
}

TEST(Database, SecondConnectionSeesCommittedInsertReturning) {
    // Only meaningful on a server; embedded files admit one process, but a second connection of
    // the same process works and shows what another workstation would see.
    TestDatabase t;
    auto id = t.db().insertReturningId(Sql("INSERT INTO ConnectLogs (userid) VALUES (5) RETURNING id"));
    ASSERT_TRUE(id);
    Database other;
    ASSERT_TRUE(other.open(t.paths().dataFolder(), DatabaseLogin{})) << other.lastOpenError().toStdString();
    auto row = other.selectFirst(Sql("SELECT userid FROM ConnectLogs WHERE id = :id").bind("id", *id));
    ASSERT_TRUE(row && *row);
    EXPECT_EQ((*row)->value(0).toInt(), 5);
}

TEST(Database, AReadScopeReadsOneSnapshotInOneTransactionAndWritesStayUnitsOfTheirOwn) {
    TestDatabase t;
    Database other;
    ASSERT_TRUE(other.open(t.paths().dataFolder(), DatabaseLogin{})) << other.lastOpenError().toStdString();
    auto count = [&](Database& db) {
        auto row = db.selectFirst(Sql("SELECT COUNT(*) FROM ConnectLogs"));
        return row && *row ? (*row)->value(0).toInt() : -1;
    };
    auto insertBy = [](Database& db, int user) {
        return db.execute(Sql("INSERT INTO ConnectLogs (userid) VALUES (:u)").bind("u", user)).has_value();
    };
    const int start = count(t.db());
    const quint64 begun = t.db().transactionsBegun();
    {
        const Database::ReadScope reads(t.db());
        EXPECT_EQ(count(t.db()), start);
        // Another workstation commits between two reads: the scope's reads do not see it.
        ASSERT_TRUE(insertBy(other, 1));
        EXPECT_EQ(count(t.db()), start);
        {
            const Database::ReadScope inner(t.db());  // joins the outer one
            EXPECT_EQ(count(t.db()), start);
        }
        EXPECT_EQ(count(t.db()), start);
        EXPECT_EQ(t.db().transactionsBegun() - begun, 1u);
    }
    // Ended with the scope: the next read sees the other workstation's row.
    EXPECT_EQ(count(t.db()), start + 1);

    // A write in a scope is a unit of its own: committed at once (the other connection sees it),
    // and the reads after it see it too.
    {
        const Database::ReadScope reads(t.db());
        EXPECT_EQ(count(t.db()), start + 1);
        ASSERT_TRUE(insertBy(t.db(), 2));
        EXPECT_EQ(count(other), start + 2);
        ASSERT_TRUE(t.db().transaction([&] { return insertBy(t.db(), 3) && insertBy(t.db(), 4); }));
        EXPECT_EQ(count(other), start + 4);
        EXPECT_EQ(count(t.db()), start + 4);
        EXPECT_FALSE(t.db().transaction([&] { return insertBy(t.db(), 5) && false; }));
        EXPECT_EQ(count(t.db()), start + 4);
    }
    EXPECT_TRUE(t.ui().messages.isEmpty()) << t.ui().messageTexts().join("\n").toStdString();
}

// What the engine says of the transaction a read runs in: read-only (1 or 0) and its isolation
// (1 a snapshot).
std::pair<int, int> CurrentTransactionMode(Database& db) {
    auto row =
        db.selectFirst(Sql("SELECT MON$READ_ONLY, MON$ISOLATION_MODE FROM MON$TRANSACTIONS "
                           "WHERE MON$TRANSACTION_ID = CURRENT_TRANSACTION"));
    return row && *row ? std::pair((*row)->value(0).toInt(), (*row)->value(1).toInt()) : std::pair(-1, -1);
}

TEST(Database, AReadScopeReadsInAReadOnlySnapshotAndUnitsOfWorkStayWritable) {
    TestDatabase t;
    {
        const Database::ReadScope reads(t.db());
        EXPECT_EQ(CurrentTransactionMode(t.db()), std::pair(1, 1));
        // A write in the scope is a unit of its own, which may write.
        EXPECT_TRUE(t.db().execute(Sql("INSERT INTO ConnectLogs (userid) VALUES (7)")));
        EXPECT_EQ(CurrentTransactionMode(t.db()), std::pair(1, 1));
        bool writable = false;
        EXPECT_TRUE(t.db().transaction([&] {
            writable = CurrentTransactionMode(t.db()).first == 0;
            return t.db().execute(Sql("INSERT INTO ConnectLogs (userid) VALUES (8)")).has_value();
        }));
        EXPECT_TRUE(writable);
    }
    // Outside a scope a read is a unit of its own, as before.
    EXPECT_EQ(CurrentTransactionMode(t.db()).first, 0);
    EXPECT_TRUE(t.ui().messages.isEmpty()) << t.ui().messageTexts().join("\n").toStdString();
}

// Statements prepared ahead run nowhere and say nothing, not even one that cannot be prepared, in
// one read transaction that is over afterwards.
TEST(Database, PreparingAheadRunsNothingAndSaysNothing) {
    TestDatabase t;
    QStringList ran;
    t.db().setStatementObserver([&](const Sql& sql) { ran << sql.text(); });
    const quint64 before = t.db().transactionsBegun();
    t.db().prepareAhead({QStringLiteral("INSERT INTO ConnectLogs (userid) VALUES (:u)"),
                         QStringLiteral("SELECT no_such_column FROM users"),
                         QStringLiteral("SELECT COUNT(*) FROM users WHERE id = :id")});
    t.db().setStatementObserver({});
    EXPECT_EQ(t.db().transactionsBegun() - before, 1u);
    EXPECT_EQ(ran, QStringList());
    EXPECT_EQ(t.db().selectFirst(Sql("SELECT COUNT(*) FROM ConnectLogs")).value()->value(0).toInt(), 0);
    EXPECT_EQ(CurrentTransactionMode(t.db()).first, 0);
    EXPECT_TRUE(t.ui().messages.isEmpty()) << t.ui().messageTexts().join("\n").toStdString();
}

TEST(Database, ALostConnectionIsSaidOnceAndComesBackByItself) {
    TestDatabase t;
    // No attempt to attach again while the first part runs.
    t.db().setReconnectPause(3600 * 1000);
    // Another connection ends this one, as a server shutdown or a broken network would.
    auto own = t.db().selectFirst(Sql("SELECT CURRENT_CONNECTION FROM rdb$database"));
    ASSERT_TRUE(own && *own);
    Database other;
    ASSERT_TRUE(other.open(t.paths().dataFolder(), DatabaseLogin{}));
    ASSERT_TRUE(other.execute(
        Sql("DELETE FROM MON$ATTACHMENTS WHERE MON$ATTACHMENT_ID = :id").bind("id", (*own)->value(0))));

    EXPECT_FALSE(t.db().select(Sql("SELECT COUNT(*) FROM users")));
    EXPECT_FALSE(t.db().execute(Sql("UPDATE config SET rabat = 1")));
    EXPECT_FALSE(
        t.db().transaction([&] { return t.db().execute(Sql("UPDATE config SET rabat = 2")).has_value(); }));
    EXPECT_FALSE(t.db().insertReturningId(Sql("INSERT INTO ConnectLogs (userid) VALUES (1) RETURNING id")));
    EXPECT_FALSE(t.db().isOpen());
    ASSERT_EQ(t.ui().messages.size(), 1) << t.ui().messageTexts().join("\n").toStdString();
    const QString said = t.ui().lastMessage();
    EXPECT_TRUE(said.startsWith("Spojení s databází bylo přerušeno")) << said.toStdString();
    EXPECT_TRUE(said.contains("Změna databáze")) << said.toStdString();

    // After the pause the next unit of work attaches again by itself and says so once; the
    // work goes on.
    t.db().setReconnectPause(0);
    EXPECT_TRUE(t.db().execute(Sql("UPDATE config SET rabat = 3")));
    EXPECT_TRUE(t.db().isOpen());
    ASSERT_EQ(t.ui().messages.size(), 2) << t.ui().messageTexts().join("\n").toStdString();
    EXPECT_TRUE(t.ui().lastMessage().startsWith("Spojení s databází bylo obnoveno"))
        << t.ui().lastMessage().toStdString();
    EXPECT_TRUE(t.db().select(Sql("SELECT COUNT(*) FROM users")));
    EXPECT_EQ(t.ui().messages.size(), 2);
    // Opened again explicitly, as "Změna databáze" does, the work goes on too.
    ASSERT_TRUE(t.db().open(t.paths().dataFolder(), DatabaseLogin{}));
    EXPECT_TRUE(t.db().execute(Sql("UPDATE config SET rabat = 4")));
    EXPECT_EQ(t.ui().messages.size(), 2);
}

// The connection lost while a window reads (its read scope's transaction open), found by a read of
// a kept statement or by one of the driver's: once attached again, reads in a scope, reads on their
// own and units of work all succeed.
TEST(Database, AConnectionLostWhileAWindowReadsComesBackWhole) {
    const std::pair<const char*, std::function<bool(Database&)>> reads[] = {
        {"kept", [](Database& db) { return db.select(Sql("SELECT COUNT(*) FROM users")).has_value(); }},
        {"driver",
         [](Database& db) { return db.describe(Sql("SELECT id FROM users"), nullptr).has_value(); }},
    };
    for (const auto& [way, read] : reads) {
        SCOPED_TRACE(way);
        TestDatabase t;
        t.db().setReconnectPause(0);
        auto own = t.db().selectFirst(Sql("SELECT CURRENT_CONNECTION FROM rdb$database"));
        ASSERT_TRUE(own && *own);
        Database other;
        ASSERT_TRUE(other.open(t.paths().dataFolder(), DatabaseLogin{}));
        {
            const Database::ReadScope scope(t.db());
            ASSERT_TRUE(read(t.db()));
            ASSERT_TRUE(other.execute(Sql("DELETE FROM MON$ATTACHMENTS WHERE MON$ATTACHMENT_ID = :id")
                                          .bind("id", (*own)->value(0))));
            EXPECT_FALSE(read(t.db()));
            EXPECT_TRUE(t.db().connectionLost());
        }
        {
            const Database::ReadScope scope(t.db());
            EXPECT_TRUE(read(t.db()));
            EXPECT_TRUE(t.db().select(Sql("SELECT COUNT(*) FROM config")));
        }
        EXPECT_TRUE(read(t.db()));
        EXPECT_TRUE(t.db().execute(Sql("UPDATE config SET rabat = 3")));
        EXPECT_TRUE(t.db().transaction(
            [&] { return t.db().execute(Sql("UPDATE config SET rabat = 4")).has_value(); }));
        EXPECT_TRUE(t.db().isOpen());
        ASSERT_EQ(t.ui().messages.size(), 2) << t.ui().messageTexts().join("\n").toStdString();
        EXPECT_TRUE(t.ui().lastMessage().startsWith("Spojení s databází bylo obnoveno"))
            << t.ui().lastMessage().toStdString();
    }
}

// A practice database asks the engine to keep a large practice's owners and animals in memory: a
// new one from its first opening, an older one made with the engine's default from the opening
// after the one that found it so.
TEST(Database, APracticeDatabaseAsksForAPageCacheOfAPractice) {
    QTemporaryDir home;
    const QString dataFolder = home.path() + "/Data/";
    {
        Database created;
        QString error;
        ASSERT_TRUE(CreatePracticeDatabase(created, dataFolder, DatabaseLogin{}, "heslo", &error))
            << error.toStdString();
        EXPECT_EQ(created.pageBuffers(), kPracticePageBuffers);
    }
    // Made with the engine's default (0 in the header).
    QString error;
    ASSERT_TRUE(Database::setPageBuffers(dataFolder, DatabaseLogin{}, 0, &error)) << error.toStdString();
    std::optional<int> found;
    {
        Database older;
        ASSERT_TRUE(OpenPracticeDatabase(older, dataFolder, DatabaseLogin{}));
        found = older.pageBuffers();
    }
    ASSERT_TRUE(found);
    EXPECT_LT(*found, kPracticePageBuffers);
    Database reopened;
    ASSERT_TRUE(OpenPracticeDatabase(reopened, dataFolder, DatabaseLogin{}));
    EXPECT_EQ(reopened.pageBuffers(), kPracticePageBuffers);
}

TEST(Schema, EnsureAddsMissingTablesAndColumnsToAnOlderDatabase) {
    TestDatabase t;
    // An older database: a column and a table the current build has are missing.
    ASSERT_TRUE(t.db().executeRaw("ALTER TABLE users DROP koefmzdy", nullptr));
    ASSERT_TRUE(t.db().executeRaw("DROP TABLE ConnectLogs", nullptr));

    SchemaRegistry registry;
    registry.addTable(*SchemaRegistry::global().table("users"));
    registry.addTable(*SchemaRegistry::global().table("ConnectLogs"));
    registry.addIndex({"ConnectLogs_user", "ConnectLogs", "userid, stoptime"});
    // A later subsystem extends a table of the core.
    registry.addColumns("users", {{"poznamka", "VARCHAR(20)"}});
    ASSERT_TRUE(registry.ensure(t.db()));
    ASSERT_TRUE(registry.ensure(t.db()));  // a second run finds nothing to do

    // The rows already there keep their values; an added column is empty in them.
    auto admin = t.db().selectFirst(Sql("SELECT jmeno, prava, koefmzdy FROM users"));
    ASSERT_TRUE(admin && *admin);
    EXPECT_EQ((*admin)->value("jmeno").toString(), "Administrátor");
    EXPECT_EQ((*admin)->value("prava").toInt(), kAllUserRights);
    EXPECT_TRUE((*admin)->value("koefmzdy").isNull());
    EXPECT_TRUE(t.db().select(Sql("SELECT koefmzdy, poznamka FROM users")));
    EXPECT_TRUE(t.db().select(Sql("SELECT userid, stoptime FROM ConnectLogs")));
    EXPECT_TRUE(t.ui().messages.isEmpty());
}

// A database made when the sex texts were 12 characters wide: the schema check widens them to the
// declared 14 with their rows, leaves a wider column and a key column as they are, and says why
// it left the key column.
TEST(Schema, EnsureWidensNarrowerTextColumnsAndKeepsTheirRows) {
    TestDatabase t;
    for (const char* ddl : {"DROP TABLE sex",
                            "CREATE TABLE sex (id INTEGER NOT NULL, sex VARCHAR(12) COLLATE CS_CZ_CI, "
                            "PRIMARY KEY (id))",
                            "ALTER TABLE pacient DROP pohlavi", "ALTER TABLE pacient ADD pohlavi VARCHAR(12)",
                            "ALTER TABLE users ALTER COLUMN jmeno TYPE VARCHAR(200)",
                            "CREATE TABLE old_codes (kod VARCHAR(12) NOT NULL, PRIMARY KEY (kod))"}) {
        QString error;
        ASSERT_TRUE(t.db().executeRaw(ddl, &error)) << ddl << ": " << error.toStdString();
    }
    ASSERT_TRUE(t.db().execute(Sql("INSERT INTO sex (id, sex) VALUES (1, 'samice kastr')")));
    ASSERT_TRUE(t.db().execute(Sql("INSERT INTO old_codes (kod) VALUES ('A')")));
    const int patient = testing::AddPatient(t.session());
    ASSERT_TRUE(t.db().execute(
        Sql("UPDATE pacient SET pohlavi = 'samec kastr.' WHERE id = :id").bind("id", patient)));
    auto width = [&](const char* table, const char* column) {
        const auto row = t.db().selectFirst(
            Sql("SELECT t.rdb$character_length FROM rdb$relation_fields f JOIN rdb$fields t "
                "ON t.rdb$field_name = f.rdb$field_source "
                "WHERE f.rdb$relation_name = :table AND f.rdb$field_name = :column")
                .bind("table", QString(table))
                .bind("column", QString(column)));
        return row && *row ? (**row).value(0).toInt() : -1;
    };
    ASSERT_EQ(width("SEX", "SEX"), 12);

    SchemaRegistry registry;
    for (const char* table : {"sex", "pacient", "users"})
        registry.addTable(*SchemaRegistry::global().table(table));
    registry.addTable({"old_codes", {{"kod", "VARCHAR(14) NOT NULL"}}, "kod"});
    testing::CapturedMessages messages;
    QStringList problems;
    ASSERT_TRUE(registry.ensure(t.db(), &problems)) << problems.join("\n").toStdString();
    EXPECT_EQ(width("SEX", "SEX"), 14);
    EXPECT_EQ(width("PACIENT", "POHLAVI"), 14);
    EXPECT_EQ(width("USERS", "JMENO"), 200);  // never narrowed
    EXPECT_EQ(width("OLD_CODES", "KOD"), 12);
    EXPECT_EQ(
        messages.lines(),
        QStringList{"The column old_codes.kod stays 12 characters wide, narrower than the 14 this "
                    "version declares: a key constraint uses it and the engine changes no key column."});

    // The rows are still there and the wider values fit; the list still sorts the Czech way.
    ASSERT_TRUE(t.db().execute(Sql("INSERT INTO sex (id, sex) VALUES (2, 'samice kastrát')")));
    ASSERT_TRUE(t.db().execute(
        Sql("UPDATE pacient SET pohlavi = 'samice kastrát' WHERE id = :id").bind("id", patient)));
    auto sexes = t.db().select(Sql("SELECT sex FROM sex WHERE sex STARTING WITH 'SAMICE' ORDER BY id"));
    ASSERT_TRUE(sexes);
    ASSERT_EQ(sexes->size(), 2);
    EXPECT_EQ(sexes->at(0).value(0).toString(), "samice kastr");
    EXPECT_EQ(sexes->at(1).value(0).toString(), "samice kastrát");
    EXPECT_EQ(t.db()
                  .select(Sql("SELECT pohlavi FROM pacient WHERE id = :id").bind("id", patient))
                  ->first()
                  .value(0)
                  .toString(),
              "samice kastrát");
    EXPECT_TRUE(registry.ensure(t.db()));  // a second run finds nothing to do
    EXPECT_TRUE(t.ui().messages.isEmpty());
}

TEST(Schema, AUniqueIndexOverRepeatedValuesIsReportedWithThem) {
    TestDatabase t;
    // An older database: the document journal has no unique number yet and holds one number twice.
    ASSERT_TRUE(t.db().executeRaw("DROP INDEX uhrady_doklad", nullptr));
    for (const char* number : {"H26000007", "H26000008", "H26000007"})
        ASSERT_TRUE(
            t.db().execute(Sql("INSERT INTO uhrady (doklad) VALUES (:d)").bind("d", QString(number))));

    ASSERT_TRUE(t.db().executeRaw("ALTER TABLE users DROP koefmzdy", nullptr));

    QStringList problems;
    EXPECT_FALSE(SchemaRegistry::global().ensure(t.db(), &problems));
    EXPECT_EQ(problems,
              QStringList{"Jedinečný index uhrady_doklad (uhrady: doklad) nelze vytvořit, tyto hodnoty "
                          "se v tabulce opakují: H26000007 (2×)"});
    auto index =
        t.db().select(Sql("SELECT COUNT(*) FROM rdb$indices WHERE rdb$index_name = 'UHRADY_DOKLAD'"));
    ASSERT_TRUE(index);
    EXPECT_EQ(index->first().value(0).toInt(), 0);
    // The rest of the schema was still brought up to date.
    EXPECT_TRUE(t.db().select(Sql("SELECT koefmzdy FROM users")));
    EXPECT_TRUE(t.ui().messages.isEmpty());

    // Once the practice has mended the number, the index is built.
    ASSERT_TRUE(t.db().execute(
        Sql("UPDATE uhrady SET doklad = 'H26000009' WHERE id = (SELECT MAX(id) FROM uhrady)")));
    EXPECT_TRUE(SchemaRegistry::global().ensure(t.db(), &problems));
    EXPECT_TRUE(problems.isEmpty());
    EXPECT_EQ(t.db()
                  .select(Sql("SELECT COUNT(*) FROM rdb$indices WHERE rdb$index_name = 'UHRADY_DOKLAD'"))
                  ->first()
                  .value(0)
                  .toInt(),
              1);
}

TEST(Schema, NameColumnsSortInCzechOrder) {
    TestDatabase t;
    for (const char* name : {"chata", "hrad", "cesta", "čaj", "Ida", "Čáp"})
        ASSERT_TRUE(
            t.db().execute(Sql("INSERT INTO users (jmeno) VALUES (:n)").bind("n", QString::fromUtf8(name))));
    auto rows = t.db().select(Sql("SELECT jmeno FROM users WHERE jmeno <> 'Administrátor' ORDER BY jmeno"));
    ASSERT_TRUE(rows);
    QStringList names;
    for (const Row& r : *rows)
        names << r.value(0).toString();
    EXPECT_EQ(names, (QStringList{"cesta", "čaj", "Čáp", "hrad", "chata", "Ida"}));
    auto found =
        t.db().select(Sql("SELECT jmeno FROM users WHERE jmeno STARTING WITH :p").bind("p", QString("CH")));
    ASSERT_TRUE(found);
    EXPECT_EQ(found->size(), 1);
}

}  // namespace
}  // namespace karmo
