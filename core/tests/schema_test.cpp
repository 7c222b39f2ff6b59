#include <gtest/gtest.h>

#include <QSet>

#include "core/db/console_access.h"
#include "core/db/schema_registry.h"
#include "testing/test_database.h"

namespace karmo {
namespace {

// Every table and column any subsystem registers exists in a newly created database.
TEST(Schema, NewDatabaseHoldsEverythingRegistered) {
    testing::TestDatabase t;
    auto rows = t.db().select(
        Sql("SELECT TRIM(f.rdb$relation_name), TRIM(f.rdb$field_name) FROM rdb$relation_fields f"));
    ASSERT_TRUE(rows);
    QSet<QString> present;
    for (const Row& r : *rows)
        present.insert(r.value(0).toString() + "." + r.value(1).toString());
    const SchemaRegistry& registry = SchemaRegistry::global();
    for (const QString& name : registry.sharedTableNames()) {
        for (const auto& column : registry.table(name)->columns)
            EXPECT_TRUE(present.contains(name.toUpper() + "." + column.name.toUpper()))
                << name.toStdString() << "." << column.name.toStdString();
    }
}

// An ensured database is checked by its mark alone at the next opening; a column dropped since, or
// the mark of another build, has the whole work run again, which puts the column back.
TEST(Schema, AnEnsuredDatabaseIsCheckedByItsMarkUntilItsCatalogueChanges) {
    testing::TestDatabase t;
    Database& db = t.db();
    const SchemaRegistry& registry = SchemaRegistry::global();
    int statements = 0;
    db.setStatementObserver([&](const Sql&) { ++statements; });
    const auto ensure = [&] {
        statements = 0;
        QStringList problems;
        EXPECT_TRUE(registry.ensure(db, &problems)) << problems.join("\n").toStdString();
        return statements;
    };
    const auto hasColumn = [&](const QString& table, const QString& column) {
        const auto row = db.selectFirst(Sql("SELECT 1 FROM rdb$relation_fields WHERE rdb$relation_name = :t "
                                            "AND rdb$field_name = :c")
                                            .bind("t", table.toUpper())
                                            .bind("c", column.toUpper()));
        return row && row->has_value();
    };
    EXPECT_EQ(ensure(), 2);  // the catalogue's signature and the mark

    const QString column = registry.table("majitel")->columns.last().name;
    QString error;
    ASSERT_TRUE(db.executeRaw("ALTER TABLE majitel DROP " + column, &error)) << error.toStdString();
    EXPECT_GT(ensure(), 10);
    EXPECT_TRUE(hasColumn("majitel", column));
    EXPECT_EQ(ensure(), 2);

    ASSERT_TRUE(db.execute(Sql("UPDATE schemaotisk SET program = 'jiné sestavení'")));
    EXPECT_GT(ensure(), 10);
    EXPECT_EQ(ensure(), 2);
    db.setStatementObserver({});
}

// A database of a build before the console's role gains it as its schema is ensured, with every
// table granted but those holding secrets; their views, made as the console opens, follow their
// columns.
TEST(Schema, TheConsolesRoleIsSetUpOnAnOlderDatabaseAndFollowsItsTables) {
    testing::TestDatabase t;
    Database& db = t.db();
    for (const char* statement :
         {"DROP ROLE KONZOLE_SQL", "CREATE TABLE novinka_t (id INTEGER, nazev VARCHAR(10))",
          "ALTER TABLE users ADD poznamka VARCHAR(20)"}) {
        QString error;
        ASSERT_TRUE(db.executeRaw(statement, &error)) << statement << ": " << error.toStdString();
    }
    QStringList problems;
    ASSERT_TRUE(SchemaRegistry::global().ensure(db, &problems)) << problems.join("\n").toStdString();

    const auto privileges = [&](const QString& object) {
        const auto rows =
            db.select(Sql("SELECT TRIM(rdb$privilege) FROM rdb$user_privileges WHERE rdb$user = "
                          "'KONZOLE_SQL' AND rdb$relation_name = :o ORDER BY 1")
                          .bind("o", object));
        QStringList list;
        for (const Row& row : rows.value_or(Rows()))
            list << row.value(0).toString();
        return list.join("");
    };
    const auto columns = [&](const QString& relation) {
        const auto rows = db.select(Sql("SELECT TRIM(rdb$field_name) FROM rdb$relation_fields WHERE "
                                        "rdb$relation_name = :r")
                                        .bind("r", relation));
        QStringList list;
        for (const Row& row : rows.value_or(Rows()))
            list << row.value(0).toString();
        return list;
    };
    // The views are made as the console opens.
    EXPECT_TRUE(columns("USERS_BEZ_HESLA").isEmpty());
    EXPECT_EQ(privileges("USERS"), "");
    EXPECT_TRUE(
        EnsureConsoleAccess(db, SchemaRegistry::global().secretColumns(), &problems, ConsoleViews::Made))
        << problems.join("\n").toStdString();
    const struct {
        const char* object;
        const char* privileges;
    } cases[] = {{"NOVINKA_T", "DISU"},        {"MAJITEL", "DISU"}, {"USERS_BEZ_HESLA", "DISU"},
                 {"CONFIG_BEZ_HESLA", "DISU"}, {"USERS", ""},       {"CONFIG", ""}};
    for (const auto& c : cases)
        EXPECT_EQ(privileges(c.object), c.privileges) << c.object;
    EXPECT_TRUE(columns("USERS_BEZ_HESLA").contains("POZNAMKA"));
    EXPECT_FALSE(columns("USERS_BEZ_HESLA").contains("HESLO"));
    EXPECT_EQ(columns("USERS_BEZ_HESLA").size(), columns("USERS").size() - 1);
    EXPECT_FALSE(columns("CONFIG_BEZ_HESLA").contains("STRPOK"));
    EXPECT_EQ(columns("CONFIG_BEZ_HESLA").size(), columns("CONFIG").size() - 1);
    const auto member =
        db.selectFirst(Sql("SELECT COUNT(*) FROM rdb$user_privileges WHERE rdb$user = "
                           "'KARMO_KONZOLE' AND rdb$relation_name = 'KONZOLE_SQL' AND "
                           "rdb$privilege = 'M'"));
    ASSERT_TRUE(member && *member);
    EXPECT_EQ((*member)->value(0).toInt(), 1);

    // A table granted before that gains a secret column is closed again.
    SecretColumns secrets = SchemaRegistry::global().secretColumns();
    secrets["NOVINKA_T"] = QStringList{"ID"};
    EXPECT_TRUE(EnsureConsoleAccess(db, secrets, &problems, ConsoleViews::Made))
        << problems.join("\n").toStdString();
    EXPECT_EQ(privileges("NOVINKA_T"), "");
    EXPECT_EQ(privileges("NOVINKA_T_BEZ_HESLA"), "DISU");
}

}  // namespace
}  // namespace karmo
