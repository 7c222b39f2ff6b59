#include <gtest/gtest.h>

#include <QApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QSet>
#include <QStatusBar>
#include <QTableView>
#include <utility>

#include "core/db/statement_plan.h"
#include "core/dialogs/list_window.h"
#include "core/grid/list_lead_groups.h"
#include "core/grid/list_rows.h"
#include "testing/test_database.h"

namespace karmo {
namespace {

using testing::TestDatabase;
using RowsDirection = ListRows::Direction;

// 150 owners in runs of equal (a, b), empty values among them, ids not in the order of the runs;
// 0 to 4 animals each (every seventh owner has none), animal ids scattered, some not alive.
void AddOwnersAndAnimals(Database& db) {
    for (const char* statement : {
             "CREATE TABLE lr_owner (id INTEGER NOT NULL PRIMARY KEY, a VARCHAR(20) COLLATE CS_CZ_CI, "
             "b VARCHAR(20))",
             "CREATE INDEX lr_owner_order ON lr_owner (a, b, id)",
             "CREATE DESCENDING INDEX lr_owner_back ON lr_owner (a, b, id)",
             "CREATE TABLE lr_pet (id INTEGER NOT NULL PRIMARY KEY, owner INTEGER, "
             "name VARCHAR(20) COLLATE CS_CZ_CI, alive SMALLINT)",
             "CREATE INDEX lr_pet_owner ON lr_pet (owner)",
         })
        ASSERT_TRUE(db.executeRaw(statement, nullptr)) << statement;
    ASSERT_TRUE(db.execute(
        Sql("EXECUTE BLOCK AS DECLARE i INTEGER = 0; DECLARE o INTEGER; DECLARE k INTEGER; "
            "DECLARE p INTEGER = 0; BEGIN WHILE (i < 150) DO BEGIN o = 1 + MOD(i * 97, 150); "
            "INSERT INTO lr_owner (id, a, b) VALUES (:o, "
            "DECODE(MOD(:i, 5), 0, NULL, 1, 'Adam', 2, 'Bára', 3, 'cyril', 'Dan'), "
            "DECODE(MOD(:i / 5, 3), 0, NULL, 1, 'Jan', 'Eva')); "
            "k = IIF(MOD(:o, 7) = 0, 0, MOD(:o, 5)); "
            "WHILE (k > 0) DO BEGIN p = p + 1; "
            "INSERT INTO lr_pet (id, owner, name, alive) VALUES (1 + MOD(:p * 211, 1000), :o, "
            "DECODE(MOD(:p, 4), 0, 'Rex', 1, 'Alík', 2, NULL, 'Micka'), IIF(MOD(:p, 3) = 0, 0, 1)); "
            "k = k - 1; END i = i + 1; END END")));
}

QList<int> Ids(const Rows& rows, const char* field) {
    QList<int> ids;
    for (const Row& r : rows)
        ids << r.value(QString::fromLatin1(field)).toInt();
    return ids;
}

QList<int> Expected(Database& db, const QString& sql, const char* field) {
    const auto rows = db.select(Sql(sql));
    return rows ? Ids(*rows, field) : QList<int>();
}

ListRowsQuery OwnersQuery(int window) {
    ListRowsQuery q;
    q.list = "lr_owners";
    q.paging = ListPaging{.columns = "id, a, b", .from = "lr_owner", .id = "id", .window = window};
    q.order = {"a", "b"};
    return q;
}

// Animals with their owners; ordered by the owner's columns the window pages on the owner.
ListRowsQuery AnimalsQuery(int window, QStringList order = {"lr_owner.a", "lr_owner.b"}) {
    ListRowsQuery q;
    q.list = "lr_animals";
    q.paging = ListPaging{.columns =
                              "lr_pet.id AS pet_id, lr_pet.name, lr_owner.a, lr_owner.b, "
                              "lr_owner.id AS owner_id",
                          .from = "lr_owner JOIN lr_pet ON lr_pet.owner = lr_owner.id",
                          .id = "lr_pet.id",
                          .parentTable = "lr_owner",
                          .parentId = "lr_owner.id",
                          .childTable = "lr_pet",
                          .parentLink = "lr_pet.owner",
                          .window = window};
    q.condition = "lr_owner.id = lr_pet.owner AND lr_pet.alive = :alive";
    q.values = {{"alive", 1}};
    q.order = std::move(order);
    q.idField = "pet_id";
    return q;
}

// Extends the rows to both ends; every extension must add whole owners when `owner` is given.
void ReadToBothEnds(ListRows& rows, const char* owner = nullptr) {
    for (const RowsDirection d : {RowsDirection::Backward, RowsDirection::Forward}) {
        for (int guard = 0; !(d == RowsDirection::Forward ? rows.endReached() : rows.startReached());
             ++guard) {
            ASSERT_LT(guard, 2000);
            const auto more = rows.readMore(d);
            ASSERT_TRUE(more);
            if (owner) {
                const QList<int> owners = Ids(rows.rows(), owner);
                const QSet<int> had(owners.begin(), owners.end());
                for (const int o : Ids(more->rows, owner))
                    ASSERT_FALSE(had.contains(o)) << "owner " << o << " split across a window edge";
            }
            rows.add(*more);
        }
    }
}

TEST(ListRows, PagingBothWaysReturnsEveryRowOnceInOrder) {
    TestDatabase t;
    AddOwnersAndAnimals(t.db());
    const QList<int> expected = Expected(t.db(), "SELECT id FROM lr_owner ORDER BY a, b, id", "id");
    ASSERT_EQ(expected.size(), 150);
    for (const int window : {1, 2, 7, 30, 151}) {
        SCOPED_TRACE(window);
        auto rows = ListRows::make(t.db(), OwnersQuery(window));
        ASSERT_TRUE(rows->openAtStart());
        ReadToBothEnds(*rows);
        EXPECT_EQ(Ids(rows->rows(), "id"), expected);
        for (const int anchor : {149, 75}) {
            SCOPED_TRACE(anchor);
            ASSERT_EQ(rows->openAtId(expected.at(anchor)), std::optional<bool>(true));
            EXPECT_EQ(rows->rows().first().value("id").toInt(), expected.at(anchor));
            ReadToBothEnds(*rows);
            EXPECT_EQ(Ids(rows->rows(), "id"), expected);
        }
    }
}

TEST(ListRows, AnimalsPageOnTheirOwnerAndAnOwnerIsNeverSplit) {
    TestDatabase t;
    AddOwnersAndAnimals(t.db());
    const QList<int> expected = Expected(t.db(),
                                         "SELECT p.id FROM lr_owner o JOIN lr_pet p ON p.owner = o.id "
                                         "WHERE p.alive = 1 ORDER BY o.a, o.b, o.id, p.id",
                                         "id");
    ASSERT_GT(expected.size(), 150);
    for (const int window : {1, 3, 10, 200}) {
        SCOPED_TRACE(window);
        auto rows = ListRows::make(t.db(), AnimalsQuery(window));
        ASSERT_TRUE(rows->openAtStart());
        ReadToBothEnds(*rows, "owner_id");
        EXPECT_EQ(Ids(rows->rows(), "pet_id"), expected);
        for (const int anchor : {int(expected.size()) - 1, int(expected.size()) / 2}) {
            ASSERT_EQ(rows->openAtId(expected.at(anchor)), std::optional<bool>(true));
            EXPECT_GE(rows->indexOfId(expected.at(anchor)), 0);
            ReadToBothEnds(*rows, "owner_id");
            EXPECT_EQ(Ids(rows->rows(), "pet_id"), expected);
        }
    }
    // An animal the condition leaves out is not in the list.
    const int dead = Expected(t.db(), "SELECT id FROM lr_pet WHERE alive = 0", "id").first();
    auto rows = ListRows::make(t.db(), AnimalsQuery(5));
    EXPECT_EQ(rows->openAtId(dead), std::optional<bool>(false));
    EXPECT_EQ(rows->count(), std::optional<int>(int(expected.size())));
}

TEST(ListRows, OrderedByAnAnimalColumnTheJoinedRowsPage) {
    TestDatabase t;
    AddOwnersAndAnimals(t.db());
    const QList<int> expected = Expected(t.db(),
                                         "SELECT p.id FROM lr_owner o JOIN lr_pet p ON p.owner = o.id "
                                         "WHERE p.alive = 1 ORDER BY p.name, o.a, p.id",
                                         "id");
    auto rows = ListRows::make(t.db(), AnimalsQuery(4, {"lr_pet.name", "lr_owner.a"}));
    ASSERT_TRUE(rows->openAtStart());
    ReadToBothEnds(*rows);
    EXPECT_EQ(Ids(rows->rows(), "pet_id"), expected);
    // The whole statement, as exports read it, has the same order.
    const auto whole = t.db().select(AnimalsQuery(4, {"lr_pet.name", "lr_owner.a"}).whole());
    ASSERT_TRUE(whole);
    EXPECT_EQ(Ids(*whole, "pet_id"), expected);
}

TEST(ListRows, PrefixLandsOnTheFirstRowNotBeforeItAndCountsOnlyWhenAsked) {
    TestDatabase t;
    AddOwnersAndAnimals(t.db());
    const QList<int> expected = Expected(t.db(), "SELECT id FROM lr_owner ORDER BY a, b, id", "id");
    const int firstCyril =
        Expected(t.db(), "SELECT id FROM lr_owner WHERE a = 'cyril' ORDER BY b, id", "id").first();
    for (const auto& [prefix, lands] : {std::pair{"CY", firstCyril}, std::pair{"c", firstCyril}}) {
        auto rows = ListRows::make(t.db(), OwnersQuery(7));
        ASSERT_EQ(rows->openAtPrefix(QString::fromLatin1(prefix)), std::optional<bool>(true));
        EXPECT_EQ(rows->rows().first().value("id").toInt(), lands);
        EXPECT_FALSE(rows->startReached());
        ReadToBothEnds(*rows);
        EXPECT_EQ(Ids(rows->rows(), "id"), expected);
    }
    auto animals = ListRows::make(t.db(), AnimalsQuery(3));
    ASSERT_EQ(animals->openAtPrefix(QStringLiteral("dan")), std::optional<bool>(true));
    EXPECT_EQ(animals->rows().first().value("a").toString(), "Dan");
    EXPECT_EQ(ListRows::make(t.db(), OwnersQuery(7))->count(), std::optional<int>(150));
}

ListRowsQuery OwnersQuery(int window, QStringList order) {
    ListRowsQuery q = OwnersQuery(window);
    q.order = std::move(order);
    return q;
}

// The statements the database runs from now on whose plan sorts rows.
class SortingStatements {
  public:
    explicit SortingStatements(Database& db) : db_(db) {
        db_.setStatementObserver([this](const Sql& sql) { ran_ << sql.text(); });
    }
    ~SortingStatements() { db_.setStatementObserver({}); }
    // Those run since the last call, each with its plan on a line of its own.
    std::string take() {
        QStringList sorting;
        for (const QString& statement : std::exchange(ran_, {})) {
            const auto plan = StatementPlan(db_, statement);
            if (!plan || plan->contains("SORT"))
                sorting << statement + "\n  " + plan.value_or("no plan");
        }
        return sorting.join(u'\n').toStdString();
    }

  private:
    Database& db_;
    QStringList ran_;
};

// A list in an order no index walks, read from fixed statements of the engine's order.
struct OrderCase {
    const char* name;
    ListRowsQuery query;
    QString expected;    // the ids in the list's order
    const char* id;      // the field of a row's id
    const char* owner;   // the owner's field, for a list that must not split an owner
    const char* prefix;  // typed into the leading column
    QString landing;     // the ids of the rows beginning with the prefix, in the list's order
};

// The lists both readings of an order no index walks are checked with: owners with ties and
// empty values, animals paged on their owners, animals by their own column.
std::vector<OrderCase> OwnerAndAnimalCases() {
    const QString animals =
        "SELECT p.id AS pet_id FROM lr_owner o JOIN lr_pet p ON p.owner = o.id WHERE p.alive = 1 ";
    return {
        {"owners by b, a", OwnersQuery(7, {"b", "a"}), "SELECT id FROM lr_owner ORDER BY b, a, id", "id",
         nullptr, "e", "SELECT id FROM lr_owner WHERE b = 'Eva' ORDER BY a, id"},
        {"animals by their owner's b", AnimalsQuery(3, {"lr_owner.b", "lr_owner.a"}),
         animals + "ORDER BY o.b, o.a, o.id, p.id", "pet_id", "owner_id", "ev",
         animals + "AND o.b = 'Eva' ORDER BY o.a, o.id, p.id"},
        {"animals by their name", AnimalsQuery(4, {"lr_pet.name", "lr_owner.a"}),
         animals + "ORDER BY p.name, o.a, p.id", "pet_id", nullptr, "mi",
         animals + "AND p.name = 'Micka' ORDER BY o.a, p.id"},
    };
}

// The opened list paged to both ends, opened at rows located at its end, middle and start and at
// a typed prefix: every row once in the engine's order (`expected`, read before), never an owner
// split, and the prefix on its first row (`landing`).
void ExpectTheEnginesOrderEveryWay(ListRows& rows, const OrderCase& c, const QList<int>& expected,
                                   int landing) {
    ASSERT_GT(expected.size(), 100);
    ReadToBothEnds(rows, c.owner);
    EXPECT_EQ(Ids(rows.rows(), c.id), expected);
    for (const int anchor : {int(expected.size()) - 1, int(expected.size()) / 2, 0}) {
        SCOPED_TRACE(anchor);
        ASSERT_EQ(rows.openAtId(expected.at(anchor)), std::optional<bool>(true));
        EXPECT_GE(rows.indexOfId(expected.at(anchor)), 0);
        ReadToBothEnds(rows, c.owner);
        EXPECT_EQ(Ids(rows.rows(), c.id), expected);
    }
    ASSERT_EQ(rows.openAtPrefix(QString::fromLatin1(c.prefix)), std::optional<bool>(true));
    EXPECT_EQ(rows.rows().value(0).value(c.id).toInt(), landing);
}

// In an order no index walks, with ties and empty values in its columns, the list pages both ways
// over every row once in the engine's order, opens at a located row and at a typed prefix, and a
// list of owners with their animals never splits an owner; once the list has opened, nothing it
// reads sorts again (neither a further window nor a located row nor a prefix).
TEST(ListRows, AnOrderNoIndexWalksIsSortedOnlyWhenTheListOpens) {
    TestDatabase t;
    AddOwnersAndAnimals(t.db());
    std::vector<OrderCase> cases = OwnerAndAnimalCases();
    cases.push_back({"owners by b descending, a", OwnersQuery(4, {"b DESC", "a"}),
                     "SELECT id FROM lr_owner ORDER BY b DESC, a, id", "id", nullptr, "J",
                     "SELECT id FROM lr_owner WHERE b = 'Jan' ORDER BY a, id"});
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const QList<int> expected = Expected(t.db(), c.expected, c.id);
        const int landing = Expected(t.db(), c.landing, c.id).value(0);
        auto rows = ListRows::make(t.db(), c.query);
        ASSERT_TRUE(rows->openAtStart());
        ASSERT_TRUE(rows->keepsOrder());
        SortingStatements sorting(t.db());
        ExpectTheEnginesOrderEveryWay(*rows, c, expected, landing);
        EXPECT_EQ(sorting.take(), "");
    }
}

// In an order no index walks whose leading column an index walks, with ties and empty values, the
// list is read a few groups of equal leading values at a time: it pages both ways over every row
// once in the engine's order, opens at a located row and at a typed prefix, and keeps its window
// when nothing begins with the prefix; a list of owners with their animals never splits an owner,
// and a list of animals ordered by their owner's column walks the owners' index.
TEST(ListRows, AnOrderWhoseLeadingColumnAnIndexWalksIsReadAGroupAtATime) {
    TestDatabase t;
    AddOwnersAndAnimals(t.db());
    for (const char* statement : {
             "CREATE INDEX lr_owner_b ON lr_owner (b)",
             "CREATE DESCENDING INDEX lr_owner_b_back ON lr_owner (b)",
             "CREATE INDEX lr_pet_name ON lr_pet (name)",
             "CREATE DESCENDING INDEX lr_pet_name_back ON lr_pet (name)",
         })
        ASSERT_TRUE(t.db().executeRaw(statement, nullptr)) << statement;
    const QString animals =
        "SELECT p.id AS pet_id FROM lr_owner o JOIN lr_pet p ON p.owner = o.id WHERE p.alive = 1 ";
    ListRowsQuery onTheirOwn = AnimalsQuery(5, {"lr_owner.b", "lr_pet.name"});
    onTheirOwn.paging->pagesOnParent = false;
    std::vector<OrderCase> cases = OwnerAndAnimalCases();
    cases.push_back({"owners by b, a, a window of one", OwnersQuery(1, {"b", "a"}),
                     "SELECT id FROM lr_owner ORDER BY b, a, id", "id", nullptr, "ja",
                     "SELECT id FROM lr_owner WHERE b = 'Jan' ORDER BY a, id"});
    cases.push_back({"animals on their own by their owner's b", onTheirOwn,
                     animals + "ORDER BY o.b, p.name, p.id", "pet_id", nullptr, "j",
                     animals + "AND o.b = 'Jan' ORDER BY p.name, p.id"});
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto rows = ListRows::make(t.db(), c.query);
        ASSERT_TRUE(rows->openAtStart());
        ASSERT_FALSE(rows->keepsOrder());
        const QList<int> expected = Expected(t.db(), c.expected, c.id);
        ExpectTheEnginesOrderEveryWay(*rows, c, expected, Expected(t.db(), c.landing, c.id).value(0));
        ASSERT_FALSE(rows->keepsOrder());
        const QList<int> before = Ids(rows->rows(), c.id);
        EXPECT_EQ(rows->openAtPrefix(QStringLiteral("zz")), std::optional<bool>(false));
        EXPECT_EQ(Ids(rows->rows(), c.id), before);
        EXPECT_EQ(rows->openAtId(99999), std::optional<bool>(false));
        EXPECT_EQ(rows->count(), std::optional<int>(int(expected.size())));
    }
}

// A group of equal leading values too large to sort at a time: wherever the list meets it, it is
// sorted once and keeps its order from there, every row in the engine's order.
TEST(ListRows, AGroupTooLargeToSortAtATimeIsSortedOnce) {
    TestDatabase t;
    for (const char* statement : {
             "CREATE TABLE lg_t (id INTEGER NOT NULL PRIMARY KEY, g VARCHAR(10), h INTEGER)",
             "CREATE INDEX lg_t_g ON lg_t (g)",
             "CREATE DESCENDING INDEX lg_t_g_back ON lg_t (g)",
         })
        ASSERT_TRUE(t.db().executeRaw(statement, nullptr)) << statement;
    const int large = kLeadGroupRows + 1;
    ASSERT_TRUE(t.db().execute(Sql(
        QString(
            "EXECUTE BLOCK AS DECLARE i INTEGER = 0; DECLARE large INTEGER = %1; BEGIN "
            "WHILE (i < 5) DO BEGIN INSERT INTO lg_t VALUES (:i + 1, 'a', MOD(:i * 7, 5)); i = i + 1; END "
            "i = 0; WHILE (i < large) DO BEGIN INSERT INTO lg_t VALUES (100 + MOD(:i * 7919, :large), 'b', "
            "MOD(:i, 97)); i = i + 1; END END")
            .arg(large))));
    const QList<int> expected = Expected(t.db(), "SELECT id FROM lg_t ORDER BY g, h, id", "id");
    for (const int window : {3, 8}) {
        SCOPED_TRACE(window);
        ListRowsQuery query;
        query.list = "lg_t";
        query.paging = ListPaging{.columns = "id, g, h", .from = "lg_t", .window = window};
        query.order = {"g", "h"};
        auto rows = ListRows::make(t.db(), query);
        ASSERT_TRUE(rows->openAtStart());
        // A window of three holds the small group's rows alone; one of eight reaches the large one.
        EXPECT_EQ(rows->keepsOrder(), window == 8);
        for (int read = 0; read < 4; ++read) {
            const auto more = rows->readMore(RowsDirection::Forward);
            ASSERT_TRUE(more);
            rows->add(*more);
        }
        EXPECT_TRUE(rows->keepsOrder());
        EXPECT_EQ(Ids(rows->rows(), "id"), expected.mid(0, rows->rows().size()));
        ASSERT_EQ(rows->openAtId(expected.at(3)), std::optional<bool>(true));
        while (!rows->startReached()) {
            const auto more = rows->readMore(RowsDirection::Backward);
            ASSERT_TRUE(more);
            rows->add(*more);
        }
        EXPECT_EQ(Ids(rows->rows(), "id"), expected.mid(0, rows->rows().size()));
    }
    // Text typed into a number finds it as the list shows it, which the order does not keep
    // together: the list is sorted once to find it.
    ASSERT_TRUE(t.db().executeRaw("CREATE INDEX lg_t_h ON lg_t (h)", nullptr));
    ASSERT_TRUE(t.db().executeRaw("CREATE DESCENDING INDEX lg_t_h_back ON lg_t (h)", nullptr));
    ListRowsQuery byNumber;
    byNumber.list = "lg_t";
    byNumber.paging = ListPaging{.columns = "id, g, h", .from = "lg_t", .window = 5};
    byNumber.order = {"h", "g"};
    auto rows = ListRows::make(t.db(), byNumber);
    ASSERT_TRUE(rows->openAtStart());
    EXPECT_FALSE(rows->keepsOrder());
    ASSERT_EQ(rows->openAtPrefix(QStringLiteral("9")), std::optional<bool>(true));
    EXPECT_TRUE(rows->keepsOrder());
    EXPECT_EQ(rows->rows().value(0).value("h").toInt(), 9);
}

// A list of joined rows sorted in the program is read by the hash join its paging names, and a
// list of parents reads each parent once: both keep the engine's order, each owner once.
TEST(ListRows, AListReadByAHashJoinKeepsEachParentOnceInTheEnginesOrder) {
    TestDatabase t;
    AddOwnersAndAnimals(t.db());
    const QString animals =
        "SELECT p.id AS pet_id FROM lr_owner o JOIN lr_pet p ON p.owner = o.id WHERE p.alive = 1 ";
    for (const auto& [order, expected] :
         {std::pair{QStringList{"lr_owner.b", "lr_owner.a"}, animals + "ORDER BY o.b, o.a, o.id, p.id"},
          std::pair{QStringList{"lr_pet.name DESC", "lr_owner.b"},
                    animals + "ORDER BY p.name DESC, o.b, p.id"}}) {
        SCOPED_TRACE(order.join(", ").toStdString());
        ListRowsQuery query = AnimalsQuery(4, order);
        query.paging->wholeReadPlan = "PLAN HASH (LR_OWNER NATURAL, LR_PET NATURAL)";
        auto rows = ListRows::make(t.db(), query);
        ASSERT_TRUE(rows->keepsOrder());
        ASSERT_TRUE(rows->openAtStart());
        ReadToBothEnds(*rows, ListPagesOnParent(query) ? "owner_id" : nullptr);
        EXPECT_EQ(Ids(rows->rows(), "pet_id"), Expected(t.db(), expected, "pet_id"));
    }
}

// Animals with their owners' columns read apart for a sort in the program: each table read once
// on its own, joined in the program, in the engine's order of the joined list; an animal whose
// owner is gone or never given is left out as the join leaves it out, and each table keeps its own
// part of the condition with its values. A condition that tests both tables at once is read joined.
TEST(ListRows, AListOfAnimalsReadApartFromTheirOwnersKeepsTheEnginesOrder) {
    TestDatabase t;
    AddOwnersAndAnimals(t.db());
    ASSERT_TRUE(t.db().executeRaw(
        "INSERT INTO lr_pet (id, owner, name, alive) VALUES (2001, 9999, 'Alík', 1)", nullptr));
    ASSERT_TRUE(t.db().executeRaw("INSERT INTO lr_pet (id, owner, name, alive) VALUES (2002, NULL, 'Rex', 1)",
                                  nullptr));
    const QString joined = "lr_pet.alive = :alive AND lr_pet.owner = lr_owner.id";
    const struct {
        QString condition;
        QList<QPair<QString, QVariant>> values;
        QStringList order;
        bool apart;
    } cases[] = {
        {joined, {{"alive", 1}}, {"lr_owner.b", "lr_pet.name"}, true},
        {"(" + joined + ") AND (lr_owner.a LIKE :f0)",
         {{"alive", 1}, {"f0", "%a%"}},
         {"lr_pet.name DESC", "lr_owner.a"},
         true},
        {joined, {{"alive", 0}}, {"lr_pet.id DESC"}, true},
        {"(" + joined + ") AND (lr_owner.a = 'Dan' OR lr_pet.name = 'Rex')",
         {{"alive", 1}},
         {"lr_pet.name", "lr_owner.b"},
         false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.condition.toStdString() + " / " + c.order.join(", ").toStdString());
        ListRowsQuery query;
        query.list = "lr_pets";
        query.paging = ListPaging{.columns = "lr_pet.id AS pet_id, lr_pet.name, lr_owner.a, lr_owner.b",
                                  .from = "lr_pet, lr_owner",
                                  .id = "lr_pet.id",
                                  .parentTable = "lr_owner",
                                  .parentId = "lr_owner.id",
                                  .childTable = "lr_pet",
                                  .parentLink = "lr_pet.owner",
                                  .pagesOnParent = false,
                                  .readApart = true,
                                  .window = 6};
        query.condition = c.condition;
        query.values = c.values;
        query.order = c.order;
        query.idField = "pet_id";
        QStringList plans;
        t.db().setStatementObserver(
            [&](const Sql& sql) { plans << StatementPlan(t.db(), sql.text()).value_or(""); });
        auto rows = ListRows::make(t.db(), query);
        ASSERT_TRUE(rows->keepsOrder());
        ASSERT_TRUE(rows->openAtStart());
        t.db().setStatementObserver({});
        EXPECT_EQ(plans.contains("PLAN (LR_PET NATURAL)") && plans.contains("PLAN (LR_OWNER NATURAL)"),
                  c.apart)
            << plans.join(u'\n').toStdString();
        ReadToBothEnds(*rows);
        Sql engineOrder("SELECT lr_pet.id AS pet_id FROM lr_pet, lr_owner WHERE " + c.condition +
                        " ORDER BY " + c.order.join(", ") + ", lr_pet.id");
        const auto expected = t.db().select(query.bindValues(engineOrder));
        ASSERT_TRUE(expected);
        ASSERT_GT(expected->size(), 20);
        EXPECT_EQ(Ids(rows->rows(), "pet_id"), Ids(*expected, "pet_id"));
        // The kept order holds just the list's rows: a window read by their ids would drop a row
        // that is not, but the count would still hold it.
        EXPECT_EQ(rows->count(), std::optional<int>(int(expected->size())));
    }
}

// The program sorts a list in the engine's order of every type it stores and of the database's
// collations (case and accents, "ch", trailing spaces, empty texts and values, code points beyond
// the first plane, negative numbers, descending terms), so that the opening sorts nothing in the
// engine; a term of another collation or an expression leaves the sort to the engine, in the same
// order.
TEST(ListRows, TheProgramSortsAListInTheEnginesOrder) {
    TestDatabase t;
    for (const char* statement : {
             "CREATE TABLE lo_t (id INTEGER NOT NULL PRIMARY KEY, ci VARCHAR(20) COLLATE CS_CZ_CI, "
             "cs VARCHAR(20) COLLATE CS_CZ_CS, plain VARCHAR(20), fixed CHAR(6), uci VARCHAR(20) COLLATE "
             "UNICODE_CI, n NUMERIC(9, 2), sm SMALLINT, dbl DOUBLE PRECISION, d DATE, ts TIMESTAMP, tm TIME)",
         })
        ASSERT_TRUE(t.db().executeRaw(statement, nullptr)) << statement;
    const QStringList texts = {
        "novák", "NOVÁK", "Novák",   "Novak", "novák ", "",    "chalupa",    "hora",   "Čech", "cech", "Cech",
        "Řehoř", "rehor", "Šťastný", "Žák",   "zak",    "a-b", "a b",        "ab",     "10",   "9",    "č",
        "ch",    "h",     "Íra",     "ira",   "Ů",      "u",   "\U0001F600", "\uFB01", "a\tb", "Ab",   "AB"};
    const QList<double> numbers = {-12.5, 0, 3.25, -0.75, 1e6, 3.25, 7};
    for (int i = 0; i < 240; ++i) {
        Sql insert(
            "INSERT INTO lo_t (id, ci, cs, plain, fixed, uci, n, sm, dbl, d, ts, tm) VALUES (:id, :ci, "
            ":cs, :plain, :fixed, :uci, :n, :sm, :dbl, :d, :ts, :tm)");
        auto text = [&texts, i](int step) {
            const int at = (i * step) % (int(texts.size()) + 1);
            return at == int(texts.size()) ? QVariant(QMetaType(QMetaType::QString)) : QVariant(texts.at(at));
        };
        const QVariant none;
        insert.bind("id", 1 + (i * 37) % 240)
            .bind("ci", text(7))
            .bind("cs", text(5))
            .bind("plain", text(11))
            .bind("fixed", i % 9 == 0 ? none : QVariant(QString("x%1").arg(i % 4)))
            .bind("uci", text(3))
            .bind("n", i % 8 == 7 ? none : QVariant(numbers.at(i % numbers.size())))
            .bind("sm", i % 5 == 4 ? none : QVariant(i % 3 - 1))
            .bind("dbl", QVariant(numbers.at((i / 3) % numbers.size()) / 3))
            .bind("d", i % 6 == 5 ? none : QVariant(QDate(2024, 1 + i % 3, 1 + i % 2)))
            .bind("ts", i % 7 == 6 ? none : QVariant(QDateTime(QDate(2023, 3, 25), QTime(1 + i % 3, 30))))
            .bind("tm", i % 4 == 3 ? none : QVariant(QTime(i % 2, 15)));
        ASSERT_TRUE(t.db().execute(insert));
    }
    const struct {
        QStringList order;
        bool engineSorts;  // a term the program cannot order as the engine does
    } cases[] = {
        {{"ci", "plain"}, false},
        {{"cs DESC", "ci"}, false},
        {{"plain", "ci DESC"}, false},
        {{"fixed", "n DESC", "cs"}, false},
        {{"n", "d", "ci"}, false},
        {{"ts DESC", "dbl", "plain"}, false},
        {{"sm", "tm", "cs DESC"}, false},
        {{"dbl DESC", "ci"}, false},
        {{"id DESC"}, false},
        {{"uci", "ci"}, true},
        {{"UPPER(plain)", "cs"}, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.order.join(", ").toStdString());
        ListRowsQuery query;
        query.list = "lo_t";
        query.paging = ListPaging{.columns = "id, ci, plain", .from = "lo_t", .window = 9};
        query.order = c.order;
        auto rows = ListRows::make(t.db(), query);
        ASSERT_TRUE(rows->keepsOrder());
        SortingStatements sorting(t.db());
        ASSERT_TRUE(rows->openAtStart());
        EXPECT_EQ(sorting.take().empty(), !c.engineSorts);
        ReadToBothEnds(*rows);
        EXPECT_EQ(Ids(rows->rows(), "id"),
                  Expected(t.db(), "SELECT id FROM lo_t ORDER BY " + c.order.join(", ") + ", id", "id"));
    }
}

// A list window over the owners, read ten rows at a time.
ListDefinition OwnersList() {
    ListDefinition d;
    d.objectName = "fProbe";
    d.paging = ListPaging{.columns = "id, a, b", .from = "lr_owner", .window = 10};
    d.initialOrder = {"a", "b"};
    d.columns = {{"a", "A", 0, Qt::AlignLeft, {}, "a", {}}, {"b", "B", 0, Qt::AlignLeft, {}, "b", {}}};
    d.sort = ListSort::ByColumn;
    return d;
}

void sendKeyTo(QWidget* target, int key, const QString& text = {}) {
    QKeyEvent event(QEvent::KeyPress, key, Qt::NoModifier, text);
    QApplication::sendEvent(target, &event);
}

TEST(ListRows, ListWindowPagesScrollsBothWaysAndCountsOnAClick) {
    TestDatabase t;
    AddOwnersAndAnimals(t.db());
    const QList<int> expected = Expected(t.db(), "SELECT id FROM lr_owner ORDER BY a, b, id", "id");
    ListWindow w(t.session(), OwnersList());
    w.FormShow();
    EXPECT_EQ(w.count(), 10);
    QAbstractItemModel* model = w.grid()->model();
    auto* count = w.statusBar()->findChild<QLabel*>("CountLabel");
    ASSERT_TRUE(count);
    EXPECT_EQ(count->text(), " Počet záznamů: ?");
    // Scrolling down reads the next window as the view asks for it.
    ASSERT_TRUE(model->canFetchMore({}));
    model->fetchMore({});
    EXPECT_EQ(w.count(), 20);
    QMouseEvent click(QEvent::MouseButtonPress, QPointF(1, 1), QPointF(1, 1), Qt::LeftButton, Qt::LeftButton,
                      Qt::NoModifier);
    QApplication::sendEvent(count, &click);
    EXPECT_EQ(count->text(), " Počet záznamů: 150");

    // A typed prefix re-anchors the window where the prefix begins.
    for (const QChar c : QStringLiteral("cy"))
        sendKeyTo(w.grid(), Qt::Key(c.toUpper().unicode()), QString(c));
    ASSERT_TRUE(w.currentRecord());
    EXPECT_EQ(w.currentRecord()->value("a").toString(), "cyril");
    EXPECT_EQ(w.locateText(), "cy");
    EXPECT_FALSE(w.startReached());
    // Up from the first row reads the rows above it and moves onto the row before.
    const int current = w.currentRecord()->value("id").toInt();
    sendKeyTo(w.grid(), Qt::Key_Up);
    EXPECT_GT(w.count(), 10);
    EXPECT_EQ(Ids(w.rows(), "id"), expected.mid(expected.indexOf(current) - 10, w.count()));
    EXPECT_EQ(w.currentRecord()->value("id").toInt(), expected.at(expected.indexOf(current) - 1));

    // A row far from the window is located by its key.
    ASSERT_TRUE(w.locateId(expected.last()));
    EXPECT_EQ(w.currentRecord()->value("id").toInt(), expected.last());
    EXPECT_FALSE(w.locateId(9999));
    ASSERT_TRUE(w.currentRecord());
    EXPECT_EQ(w.currentRecord()->value("id").toInt(), expected.last());

    // A filter adds to the condition and the list keeps paging.
    ASSERT_TRUE(w.applyFilter({{"a", "=", QStringLiteral("Dan"), "s", "Dan"}}));
    EXPECT_EQ(w.count(), 10);
    while (!w.endReached())
        ASSERT_TRUE(w.extendDown());
    EXPECT_EQ(Ids(w.rows(), "id"),
              Expected(t.db(), "SELECT id FROM lr_owner WHERE a = 'Dan' ORDER BY a, b, id", "id"));
    EXPECT_EQ(w.query().text().count("ORDER BY"), 1);
}

// Sorted by a column no index walks, the window finds typed letters and a located row and scrolls
// on in the order the title click sorted, without sorting again.
TEST(ListRows, AListWindowSortedByAColumnNoIndexWalksMovesWithoutSortingAgain) {
    TestDatabase t;
    AddOwnersAndAnimals(t.db());
    const QList<int> expected = Expected(t.db(), "SELECT id FROM lr_owner ORDER BY b, a, id", "id");
    const int firstEva =
        Expected(t.db(), "SELECT id FROM lr_owner WHERE b = 'Eva' ORDER BY a, id", "id").value(0);
    ListWindow w(t.session(), OwnersList());
    w.FormShow();
    w.TitleClick(1);
    ASSERT_EQ(w.orderBy(), "b,a");
    SortingStatements sorting(t.db());
    for (const QChar c : QStringLiteral("ev"))
        sendKeyTo(w.grid(), Qt::Key(c.toUpper().unicode()), QString(c));
    ASSERT_TRUE(w.currentRecord());
    EXPECT_EQ(w.currentRecord()->value("id").toInt(), firstEva);
    ASSERT_TRUE(w.locateId(expected.first()));
    EXPECT_EQ(w.currentRecord()->value("id").toInt(), expected.first());
    while (!w.endReached())
        ASSERT_TRUE(w.extendDown());
    EXPECT_EQ(Ids(w.rows(), "id"), expected);
    EXPECT_EQ(sorting.take(), "");
}

}  // namespace
}  // namespace karmo
