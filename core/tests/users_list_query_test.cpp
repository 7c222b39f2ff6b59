/*
 * Inserts three users into a test database and checks the order and the fields of the rows
 * ReadUsersList returns. The users go in out of the expected order, so a pass shows that the query
 * sorts them itself.
 */
#include <gtest/gtest.h>

#include "core/users/password.h"
#include "core/users/users_list_query.h"
#include "testing/test_database.h"

namespace karmo {
namespace {

TEST(ReadUsersList, ArchivedUsersLastThenByNameWithTheirFlagsAndStore) {
    testing::TestDatabase t;
    auto add = [&](const QString& name, int active, int archived, int store) {
        return static_cast<int>(*t.db().insertReturningId(
            Sql("INSERT INTO users (heslo, jmeno, prava, aktivni, archiv, sklad) "
                "VALUES (:heslo, :jmeno, 1, :aktivni, :archiv, :sklad) RETURNING id")
                .bind("heslo", HashPassword(name))
                .bind("jmeno", name)
                .bind("aktivni", active)
                .bind("archiv", archived)
                .bind("sklad", store)));
    };
    const int zdena = add("Zdena", 1, 0, 2);
    const int adam = add("Adam", 0, 1, 4);
    // Bára is inactive but not archived and is still expected before the active Zdena: being
    // inactive alone does not move a user to the end.
    const int bara = add("Bára", 0, 0, 0);

    const auto list = ReadUsersList(t.db());
    ASSERT_TRUE(list);
    QStringList names;
    for (const UsersListRow& row : *list)
        names << row.name;
    EXPECT_EQ(names, QStringList({"Administrátor", "Bára", "Zdena", "Adam"}));

    // The indexes start at 1 because row 0 is Administrátor, whom the test did not insert and
    // whose id it does not know.
    const struct {
        int index;
        int id;
        int active;
        int store;
        bool archived;
    } expected[] = {{1, bara, 0, 0, false}, {2, zdena, 1, 2, false}, {3, adam, 0, 4, true}};
    for (const auto& e : expected) {
        const UsersListRow& row = (*list)[e.index];
        EXPECT_EQ(row.id, e.id) << row.name.toStdString();
        EXPECT_EQ(row.active, e.active) << row.name.toStdString();
        EXPECT_EQ(row.store, e.store) << row.name.toStdString();
        EXPECT_EQ(row.archived, e.archived) << row.name.toStdString();
    }
}

}  // namespace
}  // namespace karmo
