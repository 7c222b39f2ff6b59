#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>

#include "core/db/database.h"
#include "core/dialogs/list_window.h"
#include "core/grid/list_size_guard.h"
#include "testing/test_database.h"

namespace karmo {
namespace {

// A list window over a table of `rows` rows, read whole as every list is until it declares a key.
class WholeListGuardTest : public ::testing::Test {
  protected:
    void fill(int rows) {
        ASSERT_TRUE(t.db().execute(
            Sql("CREATE TABLE guard_rows (id INTEGER NOT NULL PRIMARY KEY, nazev VARCHAR(10))")));
        // 1 .. rows in one statement: the numbers 0 .. 9999 from four digits.
        ASSERT_TRUE(t.db().execute(Sql("CREATE TABLE guard_digits (d INTEGER)")));
        for (int d = 0; d < 10; ++d)
            ASSERT_TRUE(t.db().execute(Sql("INSERT INTO guard_digits VALUES (:d)").bind("d", d)));
        ASSERT_TRUE(t.db().execute(
            Sql("INSERT INTO guard_rows SELECT a.d * 1000 + b.d * 100 + c.d * 10 + e.d + 1, 'r' "
                "FROM guard_digits a, guard_digits b, guard_digits c, guard_digits e "
                "WHERE a.d * 1000 + b.d * 100 + c.d * 10 + e.d < :n")
                .bind("n", rows)));
    }
    ListWindow& open() {
        ListDefinition d;
        d.objectName = "fGuardRows";
        d.select = "SELECT id, nazev FROM guard_rows";
        d.initialOrder = {"id"};
        d.columns = {{"nazev", "Název", 0, Qt::AlignLeft, {}, {}, {}}};
        window = std::make_unique<ListWindow>(t.session(), std::move(d));
        return *window;
    }

    testing::TestDatabase t;
    std::unique_ptr<ListWindow> window;
};

TEST_F(WholeListGuardTest, AListReadWholePastTheLimitFailsTheTestThatOpenedIt) {
    fill(int(kUnkeyedListLimit) + 1);
    ListWindow& list = open();
    EXPECT_NONFATAL_FAILURE(list.FormShow(), "fGuardRows read 5001 rows whole");
    EXPECT_EQ(list.count(), 5001);  // the user still gets his list
}

TEST_F(WholeListGuardTest, AListAtTheLimitPasses) {
    fill(int(kUnkeyedListLimit));
    ListWindow& list = open();
    list.FormShow();
    EXPECT_EQ(list.count(), 5000);
}

}  // namespace
}  // namespace karmo
