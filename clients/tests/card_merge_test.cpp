/*
 * Checks the merge functions for owners, patients and cases directly on a test database, without
 * windows. The first fixture is run once per entry of a table that tells which column names the
 * card, which tables carry it and which function merges it. Its tests add bare rows naming a card,
 * call the merge and count the rows naming each card afterwards. The second fixture covers what
 * counting cannot show: amounts that are added up, and columns that must keep their value.
 */
#include <gtest/gtest.h>

#include <functional>

#include "clients/card_merge.h"
#include "core/db/database_setup.h"
#include "core/users/user_accounts.h"
#include "core/users/user_rights.h"
#include "testing/row_builders.h"
#include "testing/test_database.h"

namespace karmo {
namespace {

using namespace testing;

// One kind of merge: the column naming the card, every table that carries it, the card's table
// and how a fresh card of the kind is made.
struct MergeCase {
    // Becomes the last part of the test name, so it must be unique in the table and made of
    // letters, digits or underscores, as GoogleTest demands.
    const char* label;
    QString column;
    // Order and length matter: the refusal test puts its row into the first table and the rollback
    // test blocks the last but one, so at least two entries are needed. A table that gains the
    // column should be added here, or its rows go unchecked.
    QStringList tables;
    QString cardTable;
    // Takes the kept card first and the merged one second; swapping them would delete the wrong
    // card.
    std::function<MergeResult(Session&, int, int)> merge;
    std::function<int(Session&)> newCard;
};

// The table is built on the first call and then kept, so it does not depend on the order in which
// file-level objects are initialised.
const std::vector<MergeCase>& mergeCases() {
    static const std::vector<MergeCase> cases = {
        {"owners",
         "majitel",
         {"chovy", "leky", "navsteva", "osvedceni", "pohyby", "pripady", "prodejky", "protokoly", "pzt",
          "schedule", "skiagrafie", "uhrady", "vykony", "vykonydel", "ZamkyPr", "pacient"},
         "majitel",
         MergeOwners,
         [](Session& s) { return AddOwner(s); }},
        {"patients",
         "pacient",
         {"chovy",     "chovypopis", "JOPLAB01",   "JOPLAB02", "kresby",     "leky",   "navsteva", "obrazky",   "ockovani",
          "odcerveni", "ochrana",    "osvedceni",  "pohyby", "pripady",  "prodejky",  "protokoly",
          "pzt",       "schedule",   "skiagrafie", "uhrady", "vykony",   "vykonydel", "vysledky"},
         "pacient",
         MergePatients,
         [](Session& s) { return AddPatient(s); }},
        {"cases",
         "pripad",
         {"JOPLAB01", "JOPLAB02", "kresby", "leky", "navsteva", "obrazky", "ockovani", "odcerveni", "pohyby", "protokoly", "pzt",
          "schedule", "skiagrafie", "vykony", "vykonydel", "vysledky", "zadanky", "zpravy", "triasy"},
         "pripady",
         MergeCases,
         [](Session& s) { return AddCase(s); }},
    };
    return cases;
}

class CardMergeTest : public ::testing::TestWithParam<MergeCase> {
  protected:
    TestDatabase t;
    Session& s = t.session();
    // Source of ids for skiagrafie, the one table here whose rows are inserted with an explicit
    // id. It counts up because a test may add several: the first gets 5000, the next 5001.
    qint64 nextXrayId = 5000;

    // The merges check the user's rights, so a user must be logged in first. The members above are
    // initialised before this body runs, in the order they are declared, and s needs t to exist
    // already.
    CardMergeTest() {
        int attempts = 0;
        LogInWithPassword(s, kAdminPassword, attempts);
    }

    // A row of `table` naming `card` in the merge's column.
    void addRecord(const QString& table, const QString& column, int card) {
        // X-ray records are numbered by the user.
        const bool numbered = table == "skiagrafie";
        // Table and column names go into the text, values are bound. The row sets nothing but the
        // card, and the id where needed, so the table's other columns must accept being left out.
        const QString sql = numbered ? QStringLiteral("INSERT INTO %1 (id, %2) VALUES (:id, :card)")
                                     : QStringLiteral("INSERT INTO %1 (%2) VALUES (:card)");
        Sql insert(sql.arg(table, column));
        insert.bind("card", card);
        if (numbered)
            insert.bind("id", nextXrayId++);
        // A failed ASSERT returns from this helper only; the calling test records the failure and
        // goes on.
        ASSERT_TRUE(t.db().execute(insert)) << table.toStdString();
    }

    // Selects a constant per matching row and counts the rows. A failed query gives -1, which no
    // caller expects, so it cannot pass for an empty table.
    int rowsNaming(const QString& table, const QString& column, int card) {
        const auto rows = t.db().select(
            Sql(QStringLiteral("SELECT 1 FROM %1 WHERE %2 = :card").arg(table, column)).bind("card", card));
        EXPECT_TRUE(rows);
        return rows ? int(rows->size()) : -1;
    }

    bool cardExists(const QString& table, int id) { return rowsNaming(table, "id", id) == 1; }
};

TEST_P(CardMergeTest, EveryRecordOfTheMergedCardEndsOnTheKeptOneAndTheMergedCardGoes) {
    const MergeCase& m = GetParam();
    const int kept = m.newCard(s);
    const int merged = m.newCard(s);
    // A third card that takes no part. Its rows catch an update or delete that is missing its
    // condition on the merged card.
    const int other = m.newCard(s);
    QHash<QString, int> keptBefore;
    for (const QString& table : m.tables) {
        addRecord(table, m.column, merged);
        addRecord(table, m.column, other);
        // Counted before the merge, so the later check measures the gain alone: if the kept card
        // had 0 rows in a table, it must have 1 afterwards.
        keptBefore[table] = rowsNaming(table, m.column, kept);
    }

    ASSERT_EQ(m.merge(s, kept, merged), MergeResult::Merged);

    for (const QString& table : m.tables) {
        SCOPED_TRACE(table.toStdString());
        EXPECT_EQ(rowsNaming(table, m.column, merged), 0);
        EXPECT_EQ(rowsNaming(table, m.column, kept), keptBefore[table] + 1);
        EXPECT_EQ(rowsNaming(table, m.column, other), 1);
    }
    EXPECT_FALSE(cardExists(m.cardTable, merged));
    EXPECT_TRUE(cardExists(m.cardTable, kept));
    EXPECT_TRUE(cardExists(m.cardTable, other));
}

TEST_P(CardMergeTest, RefusedMergesChangeNothing) {
    const MergeCase& m = GetParam();
    const int kept = m.newCard(s);
    const int merged = m.newCard(s);
    // Gives the merged card a record, so the end of the test can show that a refusal left records
    // alone as well as cards.
    addRecord(m.tables.first(), m.column, merged);

    EXPECT_EQ(m.merge(s, kept, kept), MergeResult::SameCard);
    EXPECT_EQ(m.merge(s, kept, 0), MergeResult::NothingPicked);
    EXPECT_EQ(m.merge(s, 0, merged), MergeResult::NothingPicked);
    // Clears a single right and leaves the others, which ties the refusal to that right. All
    // rights are given back before ReadOnlyUser is set, so the second refusal comes from that flag
    // alone.
    s.CurrentUser.Rights = kAllUserRights & ~RightCancelCaseOrVisit;
    EXPECT_EQ(m.merge(s, kept, merged), MergeResult::NoRight);
    s.CurrentUser.Rights = kAllUserRights;
    s.ReadOnlyUser = true;
    EXPECT_EQ(m.merge(s, kept, merged), MergeResult::NoRight);

    EXPECT_TRUE(cardExists(m.cardTable, kept));
    EXPECT_TRUE(cardExists(m.cardTable, merged));
    EXPECT_EQ(rowsNaming(m.tables.first(), m.column, merged), 1);
}

// A statement failing half-way leaves every record and both cards as they were.
TEST_P(CardMergeTest, AFailingStatementUndoesTheWholeMerge) {
    const MergeCase& m = GetParam();
    const int kept = m.newCard(s);
    const int merged = m.newCard(s);
    for (const QString& table : m.tables)
        addRecord(table, m.column, merged);
    // The last but one table, for owners ZamkyPr at index 14 of 16. Blocking it near the end of
    // the list leaves other tables whose changes would have to be undone.
    const QString late = m.tables.at(m.tables.size() - 2);
    QString error;
    // The constraint forbids the kept card's id in that table. Its present row names the merged
    // card, so adding the constraint succeeds, and it is the merge's own change to the kept id
    // that the database refuses.
    ASSERT_TRUE(
        t.db().executeRaw(QStringLiteral("ALTER TABLE %1 ADD CONSTRAINT merge_blocked CHECK (%2 <> %3)")
                              .arg(late, m.column)
                              .arg(kept),
                          &error))
        << error.toStdString();

    EXPECT_EQ(m.merge(s, kept, merged), MergeResult::Failed);

    // One row per table still naming the merged card means that nothing stayed moved, whichever
    // tables were handled before the failure.
    for (const QString& table : m.tables)
        EXPECT_EQ(rowsNaming(table, m.column, merged), 1) << table.toStdString();
    EXPECT_TRUE(cardExists(m.cardTable, merged));
}

// Runs each TEST_P above once per kind and uses the label in place of a running index in the
// test's name.
INSTANTIATE_TEST_SUITE_P(Kinds, CardMergeTest, ::testing::ValuesIn(mergeCases()),
                         [](const auto& info) { return std::string(info.param.label); });

class CardMergeAmountsTest : public ::testing::Test {
  protected:
    TestDatabase t;
    Session& s = t.session();

    CardMergeAmountsTest() {
        int attempts = 0;
        LogInWithPassword(s, kAdminPassword, attempts);
    }
    // Expects an :id placeholder in the statement and a row that exists, since both levels of the
    // result are unwrapped unchecked. The tests pass ids of cards they kept or of records that
    // were moved, not deleted.
    Row row(const QString& sql, int id) { return **t.db().selectFirst(Sql(sql).bind("id", id)); }
};

TEST_F(CardMergeAmountsTest, TheKeptOwnerTakesOverTheCreditAndKeepsHisCard) {
    // The two owners differ in surname, street and credit, so it shows which values survive:
    // credit becomes 100 + 250.5 = 350.5, while the name and street stay those of the kept owner.
    const int kept = AddOwner(s, {.surname = "Svoboda", .street = "Krátká", .credit = 100});
    const int merged = AddOwner(s, {.surname = "Svobodová", .street = "Dlouhá", .credit = 250.5});

    ASSERT_EQ(MergeOwners(s, kept, merged), MergeResult::Merged);

    const Row owner = row("SELECT prijmeni, ulice, kredit FROM majitel WHERE id = :id", kept);
    EXPECT_DOUBLE_EQ(owner.value("kredit").toDouble(), 350.5);
    EXPECT_EQ(owner.value("prijmeni").toString(), "Svoboda");
    EXPECT_EQ(owner.value("ulice").toString(), "Krátká");
}

TEST_F(CardMergeAmountsTest, TheKeptCaseTakesOverTheAdvancesAndItsRecordsKeepTheirAnimal) {
    const int patient = AddPatient(s);
    const int kept = AddCase(s, {.patient = patient});
    const int merged = AddCase(s, {.patient = patient});
    // The advances are written by separate updates after the cases are made; 300 on the kept case
    // and 200 on the merged one must add up to 500.
    ASSERT_TRUE(
        t.db().execute(Sql("UPDATE pripady SET zalohy = :z WHERE id = :id").bind("z", 300).bind("id", kept)));
    ASSERT_TRUE(t.db().execute(
        Sql("UPDATE pripady SET zalohy = :z WHERE id = :id").bind("z", 200).bind("id", merged)));
    const int visit = AddVisit(s, {.caseId = merged});

    ASSERT_EQ(MergeCases(s, kept, merged), MergeResult::Merged);

    EXPECT_DOUBLE_EQ(row("SELECT zalohy FROM pripady WHERE id = :id", kept).value("zalohy").toDouble(), 500);
    // The visit must change its case and nothing else: pripad now names the kept case, pacient
    // still the same animal.
    const Row moved = row("SELECT pripad, pacient FROM navsteva WHERE id = :id", visit);
    EXPECT_EQ(moved.value("pripad").toInt(), kept);
    EXPECT_EQ(moved.value("pacient").toInt(), patient);
}

TEST_F(CardMergeAmountsTest, AMergedAnimalsRecordsKeepTheirOwner) {
    const int owner = AddOwner(s);
    const int kept = AddPatient(s, {.owner = owner, .name = "Rex"});
    const int merged = AddPatient(s, {.owner = owner, .name = "Rexík"});
    // The visit hangs on a case of the merged animal, so the merge has to rewrite pacient on it
    // while majitel stays as it was.
    const int visit = AddVisit(s, {.caseId = AddCase(s, {.patient = merged})});

    ASSERT_EQ(MergePatients(s, kept, merged), MergeResult::Merged);

    const Row moved = row("SELECT pacient, majitel FROM navsteva WHERE id = :id", visit);
    EXPECT_EQ(moved.value("pacient").toInt(), kept);
    EXPECT_EQ(moved.value("majitel").toInt(), owner);
    EXPECT_EQ(row("SELECT jmeno FROM pacient WHERE id = :id", kept).value("jmeno").toString(), "Rex");
}

}  // namespace
}  // namespace karmo
