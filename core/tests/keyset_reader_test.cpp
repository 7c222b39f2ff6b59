#include <gtest/gtest.h>

#include "core/grid/keyset_reader.h"
#include "testing/test_database.h"

namespace karmo {
namespace {

using testing::TestDatabase;
using Direction = KeysetReader::Direction;

// 300 rows in 18 runs of the same (a, b), empty values among them, ids not in the order of the
// runs; every fifth row carries a note with a quote.
void AddProbeRows(Database& db) {
    ASSERT_TRUE(
        db.executeRaw("CREATE TABLE keyset_probe (id INTEGER NOT NULL PRIMARY KEY, "
                      "a VARCHAR(20) COLLATE CS_CZ_CI, b VARCHAR(20), note VARCHAR(20))",
                      nullptr));
    ASSERT_TRUE(db.executeRaw("CREATE INDEX keyset_probe_order ON keyset_probe (a, b, id)", nullptr));
    ASSERT_TRUE(
        db.executeRaw("CREATE DESCENDING INDEX keyset_probe_back ON keyset_probe (a, b, id)", nullptr));
    ASSERT_TRUE(db.execute(
        Sql("EXECUTE BLOCK AS DECLARE i INTEGER = 0; BEGIN WHILE (i < 300) DO BEGIN "
            "INSERT INTO keyset_probe (id, a, b, note) VALUES (1 + MOD(:i * 7919, 300), "
            "DECODE(MOD(:i, 6), 0, NULL, 1, 'Adam', 2, 'Bára', 3, 'Bartoš', 4, 'cyril', 'Dan'), "
            "DECODE(MOD(:i / 6, 3), 0, NULL, 1, 'Jan', 'Eva'), IIF(MOD(:i, 5) = 0, 'O''Neil', 'x')); "
            "i = i + 1; END END")));
}

KeysetQuery ProbeQuery(const QString& condition = {}, QList<QPair<QString, QVariant>> values = {}) {
    return {.columns = QStringLiteral("id, a, b, note"),
            .from = QStringLiteral("keyset_probe"),
            .condition = condition,
            .values = std::move(values),
            .key = {QStringLiteral("a"), QStringLiteral("b"), QStringLiteral("id")}};
}

QList<int> Ids(const Rows& rows) {
    QList<int> ids;
    for (const Row& r : rows)
        ids << r.value(QStringLiteral("id")).toInt();
    return ids;
}

QList<int> ExpectedIds(Database& db, const QString& where = {}) {
    const auto rows =
        db.select(Sql(QStringLiteral("SELECT id FROM keyset_probe ") + where + " ORDER BY a, b, id"));
    return rows ? Ids(*rows) : QList<int>();
}

// Extends the window to both ends, a window of `count` rows at a time.
void ReadToBothEnds(KeysetReader& reader, int count) {
    for (int guard = 0; !reader.startReached() && guard < 400; ++guard)
        ASSERT_TRUE(reader.extend(Direction::Backward, count));
    for (int guard = 0; !reader.endReached() && guard < 400; ++guard)
        ASSERT_TRUE(reader.extend(Direction::Forward, count));
}

TEST(KeysetReader, PagingBothWaysReturnsEveryRowOnceInOrder) {
    TestDatabase t;
    AddProbeRows(t.db());
    const QList<int> expected = ExpectedIds(t.db());
    ASSERT_EQ(expected.size(), 300);
    for (const int count : {1, 2, 7, 30, 301}) {
        SCOPED_TRACE(count);
        KeysetReader reader(t.db(), ProbeQuery());
        // Forward from the start.
        ASSERT_TRUE(reader.openAtStart(count));
        EXPECT_TRUE(reader.startReached());
        ReadToBothEnds(reader, count);
        EXPECT_EQ(Ids(reader.rows()), expected);
        // Backward from the last row, and both ways from rows inside a run of equal keys, from an
        // empty leading value and from the first row.
        for (const int anchor : {299, 150, 1, 0}) {
            SCOPED_TRACE(anchor);
            ASSERT_TRUE(reader.openAtId(expected.at(anchor), count));
            ASSERT_FALSE(reader.rows().isEmpty());
            EXPECT_EQ(reader.rows().first().value("id").toInt(), expected.at(anchor));
            ReadToBothEnds(reader, count);
            EXPECT_EQ(Ids(reader.rows()), expected);
        }
    }
}

// Columns read descending (their empty values last), alone or mixed with ascending ones: every
// row once, in the statement's own order, from either end and from inside.
TEST(KeysetReader, DescendingColumnsPageBothWays) {
    TestDatabase t;
    AddProbeRows(t.db());
    for (const QStringList& key : {QStringList{"a DESC", "b DESC", "id DESC"},
                                   QStringList{"a DESC", "b", "id"}, QStringList{"a", "b DESC", "id DESC"}}) {
        SCOPED_TRACE(key.join(", ").toStdString());
        const auto rows = t.db().select(Sql("SELECT id FROM keyset_probe ORDER BY " + key.join(", ")));
        ASSERT_TRUE(rows);
        const QList<int> expected = Ids(*rows);
        KeysetQuery query = ProbeQuery();
        query.key = key;
        KeysetReader reader(t.db(), query);
        ASSERT_TRUE(reader.openAtStart(7));
        ReadToBothEnds(reader, 7);
        EXPECT_EQ(Ids(reader.rows()), expected);
        for (const int anchor : {299, 150, 1}) {
            SCOPED_TRACE(anchor);
            ASSERT_TRUE(reader.openAtId(expected.at(anchor), 7));
            EXPECT_EQ(reader.rows().first().value("id").toInt(), expected.at(anchor));
            ReadToBothEnds(reader, 7);
            EXPECT_EQ(Ids(reader.rows()), expected);
        }
    }
}

TEST(KeysetReader, DroppedEndsAreReadAgain) {
    TestDatabase t;
    AddProbeRows(t.db());
    const QList<int> expected = ExpectedIds(t.db());
    KeysetReader reader(t.db(), ProbeQuery());
    ASSERT_TRUE(reader.openAtId(expected.at(100), 30));
    ASSERT_TRUE(reader.extend(Direction::Backward, 30));
    reader.dropFirst(10);
    reader.dropLast(10);
    EXPECT_FALSE(reader.startReached());
    EXPECT_FALSE(reader.endReached());
    EXPECT_EQ(Ids(reader.rows()), expected.mid(80, 40));
    ReadToBothEnds(reader, 7);
    EXPECT_EQ(Ids(reader.rows()), expected);
}

TEST(KeysetReader, PrefixLandsOnTheFirstRowNotBeforeIt) {
    TestDatabase t;
    AddProbeRows(t.db());
    const QList<int> expected = ExpectedIds(t.db());
    const auto firstWith = [&](const char* a) {
        return ExpectedIds(t.db(), QStringLiteral("WHERE a = '%1'").arg(QString::fromUtf8(a))).first();
    };
    const struct {
        const char* prefix;
        const char* lands;  // the leading value of the row it lands on
    } cases[] = {
        {"bart", "Bartoš"},  // the collation ignores case
        {"Bá", "Bára"},     {"C", "cyril"}, {"Bb", "cyril"}, {"Adam", "Adam"}, {"", "Adam"},
    };
    KeysetReader reader(t.db(), ProbeQuery());
    for (const auto& c : cases) {
        SCOPED_TRACE(c.prefix);
        ASSERT_TRUE(reader.openAtPrefix(QString::fromUtf8(c.prefix), 7));
        ASSERT_FALSE(reader.rows().isEmpty());
        EXPECT_EQ(reader.rows().first().value("id").toInt(), firstWith(c.lands));
        // The rows before it are reached by extending backward.
        ReadToBothEnds(reader, 7);
        EXPECT_EQ(Ids(reader.rows()), expected);
    }
    // Past the last row: an empty window.
    ASSERT_TRUE(reader.openAtPrefix(QStringLiteral("Z"), 7));
    EXPECT_TRUE(reader.rows().isEmpty());
    EXPECT_TRUE(reader.endReached());
}

TEST(KeysetReader, KeysAndIdsLocateTheirRow) {
    TestDatabase t;
    AddProbeRows(t.db());
    const QList<int> expected = ExpectedIds(t.db());
    KeysetReader reader(t.db(), ProbeQuery());
    const auto key = reader.readKeyOfId(expected.at(42));
    ASSERT_TRUE(key && *key);
    ASSERT_EQ((*key)->size(), 3);
    EXPECT_EQ((*key)->last().toInt(), expected.at(42));
    ASSERT_TRUE(reader.openAtKey(**key, 5));
    EXPECT_EQ(Ids(reader.rows()), expected.mid(42, 5));
    // The key of an empty leading value.
    ASSERT_TRUE(reader.openAtKey({QVariant(), QVariant(), expected.at(3)}, 5));
    EXPECT_EQ(Ids(reader.rows()), expected.mid(3, 5));
    // An unknown id: nothing found, the window stays.
    const auto none = reader.readKeyOfId(9999);
    ASSERT_TRUE(none);
    EXPECT_FALSE(*none);
    EXPECT_FALSE(reader.openAtId(9999, 5));
    EXPECT_EQ(Ids(reader.rows()), expected.mid(3, 5));
}

TEST(KeysetReader, FixedConditionWithItsBoundValueHoldsInEveryRead) {
    TestDatabase t;
    AddProbeRows(t.db());
    const QList<int> all = ExpectedIds(t.db());
    const QList<int> kept = ExpectedIds(t.db(), QStringLiteral("WHERE note <> 'O''Neil'"));
    ASSERT_EQ(kept.size(), 240);
    KeysetReader reader(t.db(),
                        ProbeQuery(QStringLiteral("note <> :skip"), {{"skip", QStringLiteral("O'Neil")}}));
    const auto count = reader.count();
    ASSERT_TRUE(count);
    EXPECT_EQ(*count, 240);
    ASSERT_TRUE(reader.openAtStart(7));
    ReadToBothEnds(reader, 7);
    EXPECT_EQ(Ids(reader.rows()), kept);
    ASSERT_TRUE(reader.openAtId(kept.at(120), 7));
    ReadToBothEnds(reader, 7);
    EXPECT_EQ(Ids(reader.rows()), kept);
    ASSERT_TRUE(reader.openAtPrefix(QStringLiteral("Dan"), 7));
    ReadToBothEnds(reader, 7);
    EXPECT_EQ(Ids(reader.rows()), kept);
    // A row the condition leaves out is not located.
    const int skipped = *std::find_if(all.begin(), all.end(), [&](int id) { return !kept.contains(id); });
    EXPECT_FALSE(reader.openAtId(skipped, 7));
}

}  // namespace
}  // namespace karmo
