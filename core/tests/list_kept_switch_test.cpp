#include <gtest/gtest.h>

#include <QList>
#include <QSet>
#include <algorithm>
#include <functional>

#include "core/grid/list_lead_groups.h"
#include "core/grid/list_rows.h"
#include "testing/test_database.h"

namespace karmo::kept_switch_test {
namespace {

using testing::TestDatabase;
using RowsDirection = ListRows::Direction;

QList<int> IdsOf(const Rows& rows, const char* field) {
    QList<int> ids;
    for (const Row& r : rows)
        ids << r.value(QString::fromLatin1(field)).toInt();
    return ids;
}

QList<int> EngineIds(Database& db, const QString& sql, const char* field) {
    const auto rows = db.select(Sql(sql));
    return rows ? IdsOf(*rows, field) : QList<int>();
}

// Two small groups 'a' and 'b', a group 'c' too large to sort at a time, a small group 'd'; within
// a small group the order of h is not that of the ids.
constexpr int kSmallGroup = 40;
constexpr int kLargeGroup = kLeadGroupRows + 1;

struct SmallGroup {
    const char* g;
    int firstId;
    int step;  // h = (id - firstId) * step modulo the group's size
};
constexpr SmallGroup kSmallGroups[] = {{"a", 1, 7}, {"b", 41, 13}, {"d", 100, 11}};

bool InsertSmallRow(Database& db, int id) {
    for (const SmallGroup& group : kSmallGroups) {
        if (id >= group.firstId && id < group.firstId + kSmallGroup)
            return db
                .execute(Sql("INSERT INTO ks_t (id, g, h) VALUES (:id, :g, :h)")
                             .bind("id", id)
                             .bind("g", QString::fromLatin1(group.g))
                             .bind("h", (id - group.firstId) * group.step % kSmallGroup))
                .has_value();
    }
    return false;
}

void AddGroups(Database& db) {
    for (const char* statement : {
             "CREATE TABLE ks_t (id INTEGER NOT NULL PRIMARY KEY, g VARCHAR(10), h INTEGER)",
             "CREATE INDEX ks_t_g ON ks_t (g)",
             "CREATE DESCENDING INDEX ks_t_g_back ON ks_t (g)",
         })
        ASSERT_TRUE(db.executeRaw(statement, nullptr)) << statement;
    ASSERT_TRUE(
        db.execute(Sql(QString("EXECUTE BLOCK AS DECLARE i INTEGER = 0; DECLARE large INTEGER = %1; "
                               "BEGIN WHILE (i < large) DO BEGIN INSERT INTO ks_t VALUES "
                               "(1000 + MOD(:i * 7919, :large), 'c', MOD(:i, 97)); i = i + 1; END END")
                           .arg(kLargeGroup))));
    for (const SmallGroup& group : kSmallGroups) {
        for (int id = group.firstId; id < group.firstId + kSmallGroup; ++id)
            ASSERT_TRUE(InsertSmallRow(db, id));
    }
}

const QString kEngineOrder = QStringLiteral("SELECT id FROM ks_t ORDER BY g, h, id");

ListRowsQuery GroupsQuery(int window) {
    ListRowsQuery query;
    query.list = "ks_t";
    query.paging = ListPaging{.columns = "id, g, h", .from = "ks_t", .window = window};
    query.order = {"g", "h"};
    return query;
}

// What another workstation does to the rows of the user's window between two reads: inserts a row
// inside it or deletes some; the window with the rows after it, or every row, of the small groups
// on its side of the large group.
enum class Change { InsertInside, DeleteInside, DeleteFirst, DeleteWindow, DeleteWindowOn, DeleteSide };

struct Changed {
    QList<int> deleted;
    int inserted = 0;
};

// Changes the rows of `window` (their ids in the list's order; `side`: the small groups' rows on
// its side of the large group, in that order) through its own connection, and commits.
Changed ChangeWindow(Database& other, Change change, const QList<int>& window, const QList<int>& side) {
    Changed changed;
    switch (change) {
        case Change::InsertInside: {
            // The same g and h as the window's second row, a larger id: right after that row.
            const auto row =
                other.selectFirst(Sql("SELECT g, h FROM ks_t WHERE id = :id").bind("id", window.at(1)));
            EXPECT_TRUE(row && *row);
            if (!row || !*row)
                return changed;
            changed.inserted = 90000;
            EXPECT_TRUE(other.execute(Sql("INSERT INTO ks_t (id, g, h) VALUES (:id, :g, :h)")
                                          .bind("id", changed.inserted)
                                          .bind("g", (*row)->value("g"))
                                          .bind("h", (*row)->value("h"))));
            return changed;
        }
        case Change::DeleteInside:
            changed.deleted = {window.at(window.size() / 2)};
            break;
        case Change::DeleteFirst:
            changed.deleted = {window.first()};
            break;
        case Change::DeleteWindow:
            changed.deleted = window;
            break;
        case Change::DeleteWindowOn:
            changed.deleted = side.mid(side.indexOf(window.first()));
            break;
        case Change::DeleteSide:
            changed.deleted = side;
            break;
    }
    for (const int id : changed.deleted)
        EXPECT_EQ(other.execute(Sql("DELETE FROM ks_t WHERE id = :id").bind("id", id)),
                  std::optional<int>(1));
    return changed;
}

// Reads on in a direction until the list's end that way; false when a read failed.
bool ReadToEnd(ListRows& rows, RowsDirection direction) {
    const bool forward = direction == RowsDirection::Forward;
    for (int guard = 0; !(forward ? rows.endReached() : rows.startReached()); ++guard) {
        if (guard > 10000)
            return false;
        const auto more = rows.readMore(direction);
        if (!more)
            return false;
        rows.add(*more);
    }
    return true;
}

// A list read a few groups of equal leading values at a time meets a group too large to sort at a
// time while the user scrolls, after another workstation changed rows of the user's window: it
// goes on in the kept order from the window the user has, so that paged to both ends it shows
// every row that stayed once, in the engine's order (a row inserted inside the window at most once,
// in its place), the deleted rows it had read where they stood, and never stops reading.
TEST(ListKeptSwitch, TurningToTheKeptOrderGoesOnFromTheWindowTheUserHas) {
    TestDatabase t;
    AddGroups(t.db());
    Database other;
    ASSERT_TRUE(other.open(t.paths().dataFolder(), DatabaseLogin{})) << other.lastOpenError().toStdString();
    const int inLastGroup = 2 * kSmallGroup + kLargeGroup + 5;
    const struct {
        const char* name;
        int window;
        int at;  // the place in the list's order the window opens at (0: the list's start)
        Change change;
    } cases[] = {
        // From the start a window of ten meets the large group after a few pages (holding, besides
        // the rows changed, those it read since), one of fifty at once.
        {"down, 10, a row inserted", 10, 0, Change::InsertInside},
        {"down, 50, a row inserted", 50, 0, Change::InsertInside},
        {"down, 10, a row deleted", 10, 0, Change::DeleteInside},
        {"down, 50, a row deleted", 50, 0, Change::DeleteInside},
        {"down, 10, the first row deleted", 10, 0, Change::DeleteFirst},
        {"down, 50, the first row deleted", 50, 0, Change::DeleteFirst},
        {"down, 10, the first page deleted", 10, 0, Change::DeleteWindow},
        {"down, 50, the window deleted: the row read after it", 50, 0, Change::DeleteWindow},
        {"down, 10, the window and the rows after it deleted: the row read before it", 10, 30,
         Change::DeleteWindowOn},
        {"down, 10, every row read deleted", 10, 0, Change::DeleteSide},
        // Opened at the sixth row of the last small group, a window scrolled up meets it at once.
        {"up, 10, a row inserted", 10, inLastGroup, Change::InsertInside},
        {"up, 10, a row deleted", 10, inLastGroup, Change::DeleteInside},
        {"up, 10, the first row deleted", 10, inLastGroup, Change::DeleteFirst},
        {"up, 25, the window deleted: the row read after it", 25, inLastGroup, Change::DeleteWindow},
        {"up, 10, every row read deleted", 10, inLastGroup, Change::DeleteSide},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const QList<int> before = EngineIds(t.db(), kEngineOrder, "id");
        ASSERT_EQ(before.size(), kLargeGroup + 3 * kSmallGroup);
        const bool upward = c.at > kSmallGroup * 2;
        auto rows = ListRows::make(t.db(), GroupsQuery(c.window));
        if (c.at == 0) {
            ASSERT_TRUE(rows->openAtStart());
        } else {
            ASSERT_EQ(rows->openAtId(before.at(c.at)), std::optional<bool>(true));
        }
        ASSERT_FALSE(rows->keepsOrder());
        ASSERT_EQ(rows->rows().size(), c.window);

        const QList<int> side =
            upward ? before.mid(2 * kSmallGroup + kLargeGroup) : before.mid(0, 2 * kSmallGroup);
        const Changed changed = ChangeWindow(other, c.change, IdsOf(rows->rows(), "id"), side);
        const RowsDirection first = upward ? RowsDirection::Backward : RowsDirection::Forward;
        const RowsDirection then = upward ? RowsDirection::Forward : RowsDirection::Backward;
        EXPECT_TRUE(ReadToEnd(*rows, first));
        EXPECT_TRUE(rows->keepsOrder());
        EXPECT_TRUE(ReadToEnd(*rows, then));

        // The rows deleted since they were read may still stand in the window; the others must
        // be the engine's order of what is there now.
        const QList<int> all = IdsOf(rows->rows(), "id");
        const QSet<int> deleted(changed.deleted.begin(), changed.deleted.end());
        QList<int> shown;
        for (const int id : all) {
            if (!deleted.contains(id))
                shown << id;
        }
        QList<int> expected = EngineIds(t.db(), kEngineOrder, "id");
        if (changed.inserted && !shown.contains(changed.inserted))
            expected.removeOne(changed.inserted);
        EXPECT_EQ(shown, expected);
        // Those deleted stand where they stood: every row but the inserted one in the order the
        // list had before.
        QList<qsizetype> places;
        for (const int id : all) {
            if (id != changed.inserted)
                places << before.indexOf(id);
        }
        EXPECT_EQ(std::adjacent_find(places.cbegin(), places.cend(), std::greater_equal<>()), places.cend())
            << "a row out of its place";

        // The next case starts from the same rows.
        if (changed.inserted) {
            ASSERT_TRUE(other.execute(Sql("DELETE FROM ks_t WHERE id = :id").bind("id", changed.inserted)));
        }
        for (const int id : changed.deleted)
            ASSERT_TRUE(InsertSmallRow(other, id)) << id;
    }
}

// Owners with their animals, ordered by the owners' columns: owners 1 and 2 alike in every one of
// them, their animals' ids interleaved.
void AddOwnersAlike(Database& db) {
    for (const char* statement : {
             "CREATE TABLE ks_owner (id INTEGER NOT NULL PRIMARY KEY, a VARCHAR(20), b VARCHAR(20))",
             "CREATE INDEX ks_owner_order ON ks_owner (a, b, id)",
             "CREATE DESCENDING INDEX ks_owner_back ON ks_owner (a, b, id)",
             "CREATE TABLE ks_pet (id INTEGER NOT NULL PRIMARY KEY, owner INTEGER, alive SMALLINT)",
             "CREATE INDEX ks_pet_owner ON ks_pet (owner)",
             "INSERT INTO ks_owner VALUES (1, 'Novák', 'Jan')",
             "INSERT INTO ks_owner VALUES (2, 'Novák', 'Jan')",
             "INSERT INTO ks_owner VALUES (3, 'Adam', 'Jan')",
             "INSERT INTO ks_owner VALUES (4, 'Zeman', NULL)",
             "INSERT INTO ks_pet VALUES (10, 2, 1)",
             "INSERT INTO ks_pet VALUES (11, 1, 1)",
             "INSERT INTO ks_pet VALUES (12, 2, 1)",
             "INSERT INTO ks_pet VALUES (13, 1, 1)",
             "INSERT INTO ks_pet VALUES (14, 2, 0)",
             "INSERT INTO ks_pet VALUES (15, 3, 1)",
             "INSERT INTO ks_pet VALUES (5, 4, 1)",
             "INSERT INTO ks_pet VALUES (20, 4, 1)",
         })
        ASSERT_TRUE(db.executeRaw(statement, nullptr)) << statement;
}

ListRowsQuery AnimalsWithOwners(int window, QStringList order) {
    ListRowsQuery q;
    q.list = "ks_animals";
    q.paging = ListPaging{.columns = "ks_pet.id AS pet_id, ks_owner.a, ks_owner.b, ks_owner.id AS owner_id",
                          .from = "ks_owner JOIN ks_pet ON ks_pet.owner = ks_owner.id",
                          .id = "ks_pet.id",
                          .parentTable = "ks_owner",
                          .parentId = "ks_owner.id",
                          .childTable = "ks_pet",
                          .parentLink = "ks_pet.owner",
                          .window = window};
    q.condition = "ks_owner.id = ks_pet.owner AND ks_pet.alive = :alive";
    q.values = {{"alive", 1}};
    q.order = std::move(order);
    q.idField = "pet_id";
    return q;
}

// The whole statement (prints, exports) of a list paged on its parents gives the rows in the
// order its windows show them: two owners alike in the order's columns are not mixed, whether
// an index walks the order or the list keeps it.
TEST(ListWholeStatement, TheWholeListOfParentsIsInTheOrderOfItsWindows) {
    TestDatabase t;
    AddOwnersAlike(t.db());
    for (const QStringList& order : {QStringList{"ks_owner.a", "ks_owner.b"}, QStringList{"ks_owner.b"}}) {
        SCOPED_TRACE(order.join(", ").toStdString());
        const auto whole = t.db().select(AnimalsWithOwners(1, order).whole());
        ASSERT_TRUE(whole);
        const QList<int> wholeIds = IdsOf(*whole, "pet_id");
        // The owners' columns and the animal's id alone mix the two owners' animals.
        EXPECT_NE(wholeIds, EngineIds(t.db(),
                                      "SELECT p.id AS pet_id FROM ks_owner o JOIN ks_pet p ON p.owner = o.id "
                                      "WHERE p.alive = 1 ORDER BY " +
                                          QString(order.join(", ")).replace("ks_owner.", "o.") + ", p.id",
                                      "pet_id"));
        for (const int window : {1, 2}) {
            SCOPED_TRACE(window);
            auto rows = ListRows::make(t.db(), AnimalsWithOwners(window, order));
            EXPECT_EQ(rows->keepsOrder(), order.size() == 1);  // no index walks the owners' b
            ASSERT_TRUE(rows->openAtStart());
            ASSERT_TRUE(ReadToEnd(*rows, RowsDirection::Forward));
            EXPECT_EQ(IdsOf(rows->rows(), "pet_id"), wholeIds);
        }
    }
}

}  // namespace
}  // namespace karmo::kept_switch_test
