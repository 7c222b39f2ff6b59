#include <gtest/gtest.h>

#include <QSet>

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

}  // namespace
}  // namespace karmo
