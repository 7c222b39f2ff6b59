/*
 * Checks saving and loading of code lists and value lists directly against the test database,
 * without dialogs. Saving replaces the whole list and keeps the order given, while names and
 * sub-list numbers that do not belong to a code list are refused before they change data.
 */
#include "core/dialogs/code_list_store.h"

#include <gtest/gtest.h>

#include "testing/test_database.h"

namespace karmo {
namespace {

using testing::TestDatabase;

TEST(CodeList, SavesInOrderAndTouchesOnlyItsSubList) {
    TestDatabase t;
    ASSERT_TRUE(SaveCodeList(t.db(), "strihcis", 1, {"střih A", "střih B"}));
    ASSERT_TRUE(SaveCodeList(t.db(), "strihcis", 3, {"zplstnatělá", "čistá", "", "lehce"}));
    EXPECT_EQ(LoadCodeList(t.db(), "strihcis", 3), QStringList({"zplstnatělá", "čistá", "", "lehce"}));

    // Saved again in another order, the list comes back in that order; list 1 is untouched.
    ASSERT_TRUE(SaveCodeList(t.db(), "strihcis", 3, {"lehce", "zplstnatělá"}));
    EXPECT_EQ(LoadCodeList(t.db(), "strihcis", 3), QStringList({"lehce", "zplstnatělá"}));
    EXPECT_EQ(LoadCodeList(t.db(), "strihcis", 1), QStringList({"střih A", "střih B"}));

    ASSERT_TRUE(SaveCodeList(t.db(), "smery", 0, {"Brno", "Praha"}));
    // The table name is accepted in either case.
    EXPECT_EQ(LoadCodeList(t.db(), "SMERY", 0), QStringList({"Brno", "Praha"}));
    EXPECT_TRUE(t.ui().messages.isEmpty());
}

TEST(CodeList, RefusesTablesThatAreNoCodeLists) {
    TestDatabase t;
    // Counted before and after, because a refusal must also mean that the DELETE hidden in a table
    // name below never ran.
    const int users = t.db().select(Sql("SELECT COUNT(*) FROM users"))->first().value(0).toInt();
    EXPECT_FALSE(LoadCodeList(t.db(), "users", 0));
    EXPECT_FALSE(SaveCodeList(t.db(), "users", 0, {"x"}));
    EXPECT_FALSE(SaveCodeList(t.db(), "smery; DELETE FROM users", 0, {"x"}));
    // A table divided into sub-lists needs a number, so 0 is refused here. The undivided "smery"
    // takes only 0, so 2 is refused there.
    EXPECT_FALSE(SaveCodeList(t.db(), "strihcis", 0, {"x"}));
    EXPECT_FALSE(SaveCodeList(t.db(), "smery", 2, {"x"}));
    EXPECT_EQ(t.db().select(Sql("SELECT COUNT(*) FROM users"))->first().value(0).toInt(), users);
}

TEST(ValueList, NumbersAreStoredAsNumbersAndShownWithTheWorkstationSeparator) {
    TestDatabase t;
    // The empty text is skipped, which leaves three rows, with 0.75 at index 2. Comma and point
    // are both read as the decimal separator, but loading shows the comma.
    ASSERT_TRUE(SaveValueList(t.db(), "RTGf", vkNumber, {"12,5", "", "100", "0.75"}));
    const auto stored = t.db().select(Sql("SELECT hodnota FROM RTGf ORDER BY id"));
    ASSERT_EQ(stored->size(), 3);
    EXPECT_DOUBLE_EQ(stored->at(0).value(0).toDouble(), 12.5);
    EXPECT_DOUBLE_EQ(stored->at(2).value(0).toDouble(), 0.75);
    EXPECT_EQ(LoadValueList(t.db(), "RTGf"), QStringList({"12,5", "100", "0,75"}));
}

}  // namespace
}  // namespace karmo
