#include <gtest/gtest.h>

#include "core/db/statement_plan.h"
#include "testing/test_database.h"

namespace karmo {
namespace {

using testing::TestDatabase;

// A table of lines of a parent, as the item tables are: a primary key that grows with the
// practice and an index on the parent.
class StatementPlanTest : public ::testing::Test {
  protected:
    TestDatabase t;

    void SetUp() override {
        QString error;
        ASSERT_TRUE(t.db().executeRaw(
            "CREATE TABLE probe_lines (cis INTEGER NOT NULL PRIMARY KEY, parent INTEGER, nazev VARCHAR(40))",
            &error))
            << error.toStdString();
        ASSERT_TRUE(t.db().executeRaw("CREATE INDEX probe_lines_parent ON probe_lines (parent)", &error))
            << error.toStdString();
    }

    QString plan(const QString& sql) {
        QString error;
        const auto p = StatementPlan(t.db(), sql, &error);
        EXPECT_TRUE(p.has_value()) << sql.toStdString() << ": " << error.toStdString();
        return p.value_or(QString());
    }
};

TEST_F(StatementPlanTest, GivesTheEnginesPlanOfEachForm) {
    struct Case {
        const char* sql;
        const char* plan;
    };
    const Case cases[] = {
        // Ordered by the primary key, the engine walks it and filters: a cost of the whole table.
        {"SELECT cis FROM probe_lines WHERE parent = :id ORDER BY cis",
         "PLAN (PROBE_LINES ORDER RDB$PRIMARY"},
        // Ordered by an expression, it reads the parent's rows by their index and sorts them.
        {"SELECT cis FROM probe_lines WHERE parent = :id ORDER BY cis + 0",
         "PLAN SORT (PROBE_LINES INDEX (PROBE_LINES_PARENT))"},
        {"SELECT nazev FROM probe_lines WHERE cis = :cis", "PLAN (PROBE_LINES INDEX (RDB$PRIMARY"},
        {"SELECT nazev FROM probe_lines", "PLAN (PROBE_LINES NATURAL)"},
        // A colon inside a literal or a quoted name is no placeholder.
        {"SELECT cis AS \"a:b\" FROM probe_lines WHERE nazev = 'x:y' AND parent = :p",
         "PLAN (PROBE_LINES INDEX (PROBE_LINES_PARENT))"},
    };
    for (const Case& c : cases)
        EXPECT_TRUE(plan(c.sql).startsWith(QLatin1String(c.plan)))
            << c.sql << "\n  " << plan(c.sql).toStdString();
    // The walk of the primary key still uses the parent's index as a filter.
    EXPECT_TRUE(plan("SELECT cis FROM probe_lines WHERE parent = :id ORDER BY cis")
                    .contains("INDEX (PROBE_LINES_PARENT)"));
}

TEST_F(StatementPlanTest, SubQueriesGiveAPlanEach) {
    const QString p = plan(
        "SELECT (SELECT COUNT(*) FROM probe_lines WHERE parent = :id) + (SELECT COUNT(*) FROM probe_lines "
        "WHERE cis = :id) FROM RDB$DATABASE");
    EXPECT_EQ(p.count(QLatin1String("PLAN")), 3) << p.toStdString();
    EXPECT_TRUE(p.contains("PROBE_LINES INDEX (PROBE_LINES_PARENT)")) << p.toStdString();
    EXPECT_TRUE(p.contains("RDB$DATABASE NATURAL")) << p.toStdString();
}

TEST_F(StatementPlanTest, PreparesWithoutRunning) {
    ASSERT_TRUE(t.db().execute(Sql("INSERT INTO probe_lines (cis, parent) VALUES (:cis, :parent)")
                                   .bind("cis", 1)
                                   .bind("parent", 7)));
    EXPECT_TRUE(plan("DELETE FROM probe_lines WHERE parent = :p").contains("PROBE_LINES_PARENT"));
    const auto left = t.db().select(Sql("SELECT COUNT(*) FROM probe_lines"));
    ASSERT_TRUE(left);
    EXPECT_EQ(left->first().value(0).toInt(), 1);
    // The statement above ran in a transaction of its own, which it leaves closed: the program's
    // own statements and units of work go on.
    EXPECT_TRUE(
        t.db().transaction([&] { return t.db().execute(Sql("DELETE FROM probe_lines")).has_value(); }));
}

TEST_F(StatementPlanTest, AStatementTheEngineRefusesGivesItsMessage) {
    QString error;
    EXPECT_FALSE(StatementPlan(t.db(), "SELECT nothing FROM no_such_table", &error));
    EXPECT_TRUE(error.contains("NO_SUCH_TABLE", Qt::CaseInsensitive)) << error.toStdString();
    t.db().close();
    EXPECT_FALSE(StatementPlan(t.db(), "SELECT cis FROM probe_lines", &error));
    EXPECT_TRUE(t.ui().messages.isEmpty());
}

}  // namespace
}  // namespace karmo
