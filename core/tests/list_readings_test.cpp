#include <gtest/gtest.h>

#include <QStringList>
#include <algorithm>

#include "core/grid/list_lead_groups.h"
#include "core/grid/list_rows.h"
#include "testing/test_database.h"

// Every reading of a large list gives each row once, in exactly the order the engine's ORDER BY
// gives, down and up, from a located row and at every window size, whatever the names look like:
// capitals and accents, Czech "ch" and "č", blanks, empty texts and NULLs, runs of equal values
// as long as a window and longer.

namespace karmo {
namespace {

using testing::TestDatabase;
using Direction = ListRows::Direction;

// The indexes that make ListRows::make choose each of its readings.
enum class Indexes { WholeOrder, LeadingColumns, None };

const char* IndexesName(Indexes indexes) {
    switch (indexes) {
        case Indexes::WholeOrder:
            return "indexes on the whole order";
        case Indexes::LeadingColumns:
            return "indexes on the leading columns";
        case Indexes::None:
            return "no index";
    }
    return "";
}

void AddOwnersAndAnimals(Database& db, Indexes indexes) {
    QStringList statements = {
        "CREATE TABLE rd_owner (id INTEGER NOT NULL PRIMARY KEY, a VARCHAR(20) COLLATE CS_CZ_CI, "
        "b VARCHAR(20) COLLATE CS_CZ_CI, n INTEGER)",
        "CREATE TABLE rd_pet (id INTEGER NOT NULL PRIMARY KEY, owner INTEGER, "
        "name VARCHAR(20) COLLATE CS_CZ_CI, alive SMALLINT)",
        "CREATE INDEX rd_pet_owner ON rd_pet (owner)",
    };
    if (indexes == Indexes::WholeOrder)
        statements << "CREATE INDEX rd_owner_ab ON rd_owner (a, b, id)"
                   << "CREATE DESCENDING INDEX rd_owner_ab_back ON rd_owner (a, b, id)"
                   << "CREATE INDEX rd_owner_b ON rd_owner (b, id)"
                   << "CREATE DESCENDING INDEX rd_owner_b_back ON rd_owner (b, id)";
    if (indexes == Indexes::LeadingColumns)
        statements << "CREATE INDEX rd_owner_a ON rd_owner (a)"
                   << "CREATE DESCENDING INDEX rd_owner_a_back ON rd_owner (a)"
                   << "CREATE INDEX rd_owner_b1 ON rd_owner (b)"
                   << "CREATE DESCENDING INDEX rd_owner_b1_back ON rd_owner (b)"
                   << "CREATE INDEX rd_pet_name ON rd_pet (name)"
                   << "CREATE DESCENDING INDEX rd_pet_name_back ON rd_pet (name)";
    for (const QString& statement : statements)
        ASSERT_TRUE(db.executeRaw(statement, nullptr)) << statement.toStdString();

    // Surnames that differ only by capitals, by accents or by a trailing blank; Czech "ch" (after
    // "h") beside "c" and "č"; a leading blank; empty and NULL; runs of three and of five equal
    // names (a window's length and longer).
    const QVariant null;
    const QVariantList surnames = {
        "novák",  "Novák",  "NOVÁK",   "Novak",   "Nováková", "Nováková ", "Chalupa", "Cibulka",
        "Čech",   "Cech",   "Hora",    " Úvoz",   "Úvoz",     "",          null,      "Dvořák",
        "Dvořák", "Dvořák", "Svoboda", "Svoboda", "Svoboda",  "Svoboda",   "Svoboda", "ďurica",
        "Ďurica", "DURICA", "novák",   "NOVÁK",   "chalupa",  null,
    };
    const QVariantList names = {"Adam", "adam", "ADAM",    "Zdeněk", null,    "",     "Eva",
                                "eva ", " Eva", "Chrudoš", "Čeněk",  "Cyril", "adam", "Adam"};
    const QVariantList pets = {"Rex", "rex", "REX", "Alík", "alík", null, "", "Chlupáč", "Čert", "Rex"};
    int pet = 0;
    for (int i = 0; i < surnames.size(); ++i) {
        const int owner = 1 + (i * 37) % 97;  // ids not in the order of the names
        ASSERT_TRUE(db.execute(Sql("INSERT INTO rd_owner (id, a, b, n) VALUES (:id, :a, :b, :n)")
                                   .bind("id", owner)
                                   .bind("a", surnames.at(i))
                                   .bind("b", names.at(i % names.size()))
                                   .bind("n", i % 3 == 0 ? QVariant() : QVariant(i % 4))));
        for (int k = 0; k < i % 4; ++k, ++pet)
            ASSERT_TRUE(db.execute(Sql("INSERT INTO rd_pet (id, owner, name, alive) VALUES (:id, :o, :n, :a)")
                                       .bind("id", 1 + (pet * 53) % 211)
                                       .bind("o", owner)
                                       .bind("n", pets.at(pet % pets.size()))
                                       .bind("a", pet % 7 == 3 ? 0 : 1)));
    }
}

ListRowsQuery Owners(QStringList order) {
    ListRowsQuery q;
    q.list = "rd_owners";
    q.paging = ListPaging{.columns = "id, a, b, n", .from = "rd_owner", .idNamesRow = true};
    q.order = std::move(order);
    return q;
}

// Animals with their owners: paged on the owner while ordered by the owner's columns, unless
// `onTheirOwn`.
ListRowsQuery Animals(QStringList order, bool onTheirOwn = false, bool readApart = false) {
    ListRowsQuery q;
    q.list = "rd_animals";
    q.paging = ListPaging{.columns =
                              "rd_pet.id AS pet_id, rd_pet.name, rd_owner.a, rd_owner.b, "
                              "rd_owner.id AS owner_id",
                          .from = "rd_owner JOIN rd_pet ON rd_pet.owner = rd_owner.id",
                          .id = "rd_pet.id",
                          .parentTable = "rd_owner",
                          .parentId = "rd_owner.id",
                          .childTable = "rd_pet",
                          .parentLink = "rd_pet.owner",
                          .pagesOnParent = !onTheirOwn,
                          .readApart = readApart};
    q.condition = "rd_owner.id = rd_pet.owner AND rd_pet.alive = :alive";  // the list declares its join
    q.values = {{"alive", 1}};
    q.order = std::move(order);
    q.idField = "pet_id";
    return q;
}

struct ReadingCase {
    const char* name;
    ListRowsQuery query;
    QString expected;  // the engine's ORDER BY of the list's ids
};

std::vector<ReadingCase> Cases() {
    // The ids with the leading value of each row, in the list's order.
    const QString animals =
        "SELECT p.id, %1 AS lead FROM rd_owner o JOIN rd_pet p ON p.owner = o.id "
        "WHERE p.alive = 1 ORDER BY %1, ";
    return {
        {"owners by a, b", Owners({"a", "b"}), "SELECT id, a AS lead FROM rd_owner ORDER BY a, b, id"},
        {"owners by b, a", Owners({"b", "a"}), "SELECT id, b AS lead FROM rd_owner ORDER BY b, a, id"},
        {"owners by b", Owners({"b"}), "SELECT id, b AS lead FROM rd_owner ORDER BY b, id"},
        {"owners by a descending, b", Owners({"a DESC", "b"}),
         "SELECT id, a AS lead FROM rd_owner ORDER BY a DESC, b, id"},
        {"owners by n, a", Owners({"n", "a"}), "SELECT id, n AS lead FROM rd_owner ORDER BY n, a, id"},
        {"animals paged on their owner by a, b", Animals({"rd_owner.a", "rd_owner.b"}),
         animals.arg("o.a") + "o.b, o.id, p.id"},
        {"animals on their own by their owner's b, their name", Animals({"rd_owner.b", "rd_pet.name"}, true),
         animals.arg("o.b") + "p.name, p.id"},
        {"animals by name, their owner's a", Animals({"rd_pet.name", "rd_owner.a"}),
         animals.arg("p.name") + "o.a, p.id"},
        {"animals read apart by their owner's a, their name",
         Animals({"rd_owner.a", "rd_pet.name"}, true, true), animals.arg("o.a") + "p.name, p.id"},
    };
}

QList<int> Ids(const Rows& rows, const QString& field) {
    QList<int> ids;
    for (const Row& r : rows)
        ids << r.value(field).toInt();
    return ids;
}

const char* ReadingName(Database& db, const ListRowsQuery& query, const ListRows& rows) {
    if (rows.keepsOrder())
        return "kept order";
    if (ListOrderWalksIndex(db, query))
        return "by key";
    return ListLeadWalksIndex(db, query) ? "by groups of leading values" : "kept order";
}

// Reads on in one direction to that end: what went wrong, else nothing.
std::string ReadToEnd(ListRows& rows, Direction direction) {
    for (int guard = 0; guard < 1000; ++guard) {
        if (direction == Direction::Forward ? rows.endReached() : rows.startReached())
            return {};
        const auto more = rows.readMore(direction);
        if (!more)
            return "a read failed after " + std::to_string(rows.rows().size()) + " rows";
        rows.add(*more);
    }
    return "the end is never reached";
}

// Down from the start, up from the end, and a window each way from every located row.
void ExpectEveryWay(TestDatabase& t, const ReadingCase& c, const QList<int>& expected, Indexes indexes) {
    const QString idField = c.query.idField;
    auto rows = ListRows::make(t.db(), c.query);
    ASSERT_TRUE(rows->openAtStart());
    SCOPED_TRACE(std::string(IndexesName(indexes)) + ", " + c.name + ", " +
                 ReadingName(t.db(), c.query, *rows) + ", window " + std::to_string(c.query.paging->window));
    ASSERT_EQ(ReadToEnd(*rows, Direction::Forward), "");
    EXPECT_EQ(Ids(rows->rows(), idField), expected) << "down from the start";
    auto up = ListRows::make(t.db(), c.query);
    ASSERT_EQ(up->openAtId(expected.last()), std::optional<bool>(true));
    ASSERT_EQ(ReadToEnd(*up, Direction::Forward), "");
    ASSERT_EQ(ReadToEnd(*up, Direction::Backward), "");
    EXPECT_EQ(Ids(up->rows(), idField), expected) << "up from the end";
    // From each located row a window down and one up: a run of the list's order holding the row.
    for (const int id : expected) {
        auto at = ListRows::make(t.db(), c.query);
        ASSERT_EQ(at->openAtId(id), std::optional<bool>(true)) << id;
        for (const Direction d : {Direction::Forward, Direction::Backward}) {
            const auto more = at->readMore(d);
            ASSERT_TRUE(more);
            at->add(*more);
        }
        const QList<int> read = Ids(at->rows(), idField);
        ASSERT_FALSE(read.isEmpty());
        const qsizetype from = expected.indexOf(read.first());
        EXPECT_TRUE(read.contains(id)) << "located " << id;
        EXPECT_EQ(read, expected.mid(from, read.size())) << "located " << id;
        // An end is reached only where the list ends (it may be known a read later).
        EXPECT_TRUE(!at->startReached() || from == 0) << "located " << id;
        EXPECT_TRUE(!at->endReached() || from + read.size() == expected.size()) << "located " << id;
    }
}

// Typed letters open the list at the first row, in its order, whose leading value begins with
// them, capitals aside; letters nothing begins with leave the window where it was.
void ExpectTypedLetters(TestDatabase& t, const ReadingCase& c, const QList<int>& expected,
                        const QVariantList& leads) {
    const bool texts = std::any_of(leads.begin(), leads.end(),
                                   [](const QVariant& v) { return v.typeId() == QMetaType::QString; });
    if (!texts)
        return;
    const QString idField = c.query.idField;
    for (const char* typed : {"NOVÁ", "nová", "ď", "c", "ch", " Ú", "dvo", "Adam", "zz"}) {
        const QString text = QString::fromUtf8(typed);
        auto rows = ListRows::make(t.db(), c.query);
        ASSERT_TRUE(rows->openAtStart());
        SCOPED_TRACE(std::string(c.name) + ", window " + std::to_string(c.query.paging->window) +
                     ", typed \"" + typed + "\"");
        // Moved away from the start first, so that a match is not found by chance among the rows read.
        ASSERT_EQ(rows->openAtId(expected.at(expected.size() / 2)), std::optional<bool>(true));
        const QList<int> before = Ids(rows->rows(), idField);
        qsizetype match = 0;
        while (match < leads.size() && !(leads.at(match).typeId() == QMetaType::QString &&
                                         leads.at(match).toString().startsWith(text, Qt::CaseInsensitive)))
            ++match;
        const auto opened = rows->openAtPrefix(text);
        if (match == leads.size()) {
            EXPECT_EQ(opened, std::optional<bool>(false));
            EXPECT_EQ(Ids(rows->rows(), idField), before);
            continue;
        }
        ASSERT_EQ(opened, std::optional<bool>(true));
        ASSERT_FALSE(rows->rows().isEmpty());
        EXPECT_EQ(rows->rows().first().value(idField).toInt(), expected.at(match));
    }
}

TEST(ListReadings, EveryReadingGivesEveryRowOnceInTheEnginesOrderWhateverTheNamesLookLike) {
    for (const Indexes indexes : {Indexes::WholeOrder, Indexes::LeadingColumns, Indexes::None}) {
        TestDatabase t;
        AddOwnersAndAnimals(t.db(), indexes);
        for (ReadingCase c : Cases()) {
            const auto oracle = t.db().select(Sql(c.expected));
            ASSERT_TRUE(oracle) << c.expected.toStdString();
            const QList<int> expected = Ids(*oracle, QStringLiteral("id"));
            QVariantList leads;
            for (const Row& row : *oracle)
                leads << row.value(QStringLiteral("lead"));
            ASSERT_GT(expected.size(), 10);
            for (const int window : {1, 2, 3, int(expected.size())}) {
                c.query.paging->window = window;
                ExpectEveryWay(t, c, expected, indexes);
                ExpectTypedLetters(t, c, expected, leads);
            }
        }
    }
}

}  // namespace
}  // namespace karmo
