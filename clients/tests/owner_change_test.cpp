/*
 * Runs the complete and the simple owner change against a test database and compares the rows
 * afterwards with those planted before. SetUp gives each test three owners and two animals of the
 * first one; addRecord then plants history rows, and rows counts them by owner and animal
 * together. The third owner and the sibling animal are controls: a change that matched the owner
 * alone or the animal alone would move their rows too. The refusal and failure tests read the same
 * counts to show that nothing moved.
 */
#include <gtest/gtest.h>

#include "clients/owner_change.h"
#include "core/users/user_accounts.h"
#include "testing/row_builders.h"
#include "testing/test_database.h"

namespace karmo {
namespace {

using namespace testing;

// Every table of a patient's history that names its owner.
const QStringList kHistoryTables = {"chovy",     "leky", "navsteva", "osvedceni",  "pohyby", "pripady",
                                    "protokoly", "pzt",  "schedule", "skiagrafie", "vykony", "vykonydel"};

class OwnerChangeTest : public ::testing::Test {
  protected:
    TestDatabase t;
    Session& s = t.session();
    int former = 0;
    int next = 0;
    int third = 0;
    int patient = 0;
    int sibling = 0;  // another animal of the former owner
    // Rows of skiagrafie are inserted with an explicit id, so each takes the next number from
    // here: 7000, 7001 and so on. The fixture is built anew for each test, which restarts the
    // count.
    qint64 xrayId = 7000;

    void SetUp() override {
        int attempts = 0;
        LogInWithPassword(s, kAdminPassword, attempts);
        former = AddOwner(s, {.surname = "Starý"});
        next = AddOwner(s, {.surname = "Nový"});
        third = AddOwner(s, {.surname = "Třetí"});
        patient = AddPatient(s, {.owner = former, .name = "Bety"});
        sibling = AddPatient(s, {.owner = former, .name = "Max"});
    }

    OwnerChange change() const { return {patient, former, next}; }

    // The ASSERT inside ends just this helper, not the calling test, which goes on with the
    // failure recorded.
    void addRecord(const QString& table, int owner, int animal) {
        const bool numbered = table == "skiagrafie";
        Sql insert(
            numbered ? QStringLiteral("INSERT INTO %1 (id, majitel, pacient) VALUES (:id, :m, :p)").arg(table)
                     : QStringLiteral("INSERT INTO %1 (majitel, pacient) VALUES (:m, :p)").arg(table));
        insert.bind("m", owner).bind("p", animal);
        // The other statement has no :id placeholder, so the id is bound for the numbered table
        // alone.
        if (numbered)
            insert.bind("id", xrayId++);
        ASSERT_TRUE(t.db().execute(insert)) << table.toStdString();
    }

    // Gives -1 when the query itself fails, so that an error cannot pass for the expected 0 rows.
    int rows(const QString& table, int owner, int animal) {
        const auto r = t.db().select(
            Sql(QStringLiteral("SELECT 1 FROM %1 WHERE majitel = :m AND pacient = :p").arg(table))
                .bind("m", owner)
                .bind("p", animal));
        return r ? int(r->size()) : -1;
    }

    // For animals that exist: the row found is read directly.
    int ownerOf(int animal) {
        return (*t.db().selectFirst(Sql("SELECT majitel FROM pacient WHERE id = :id").bind("id", animal)))
            ->value("majitel")
            .toInt();
    }
};

TEST_F(OwnerChangeTest, TheCompleteChangeMovesExactlyThePatientsRowsWithTheFormerOwner) {
    for (const QString& table : kHistoryTables) {
        addRecord(table, former, patient);  // moves
        addRecord(table, third, patient);   // another owner's record of the animal stays
        addRecord(table, former, sibling);  // the former owner's other animal stays
    }
    // A document naming the animal with a third owner does not block the change.
    ASSERT_TRUE(t.db().execute(
        Sql("INSERT INTO uhrady (majitel, pacient) VALUES (:m, :p)").bind("m", third).bind("p", patient)));

    ASSERT_EQ(ChangeOwnerCompletely(s, change()), OwnerChangeResult::Changed);

    EXPECT_EQ(ownerOf(patient), next);
    EXPECT_EQ(ownerOf(sibling), former);
    // Three rows were planted per table and three must remain, with one of them renamed: former
    // and patient falls from 1 to 0, next and patient rises from 0 to 1, and both controls keep
    // their 1.
    for (const QString& table : kHistoryTables) {
        SCOPED_TRACE(table.toStdString());
        EXPECT_EQ(rows(table, former, patient), 0);
        EXPECT_EQ(rows(table, next, patient), 1);
        EXPECT_EQ(rows(table, third, patient), 1);
        EXPECT_EQ(rows(table, former, sibling), 1);
    }
}

TEST_F(OwnerChangeTest, TheSimpleChangeMovesTheCardItsHerdRecordAndEveryXray) {
    addRecord("chovy", former, patient);
    addRecord("chovy", third, patient);
    // Planted with the third owner on purpose: the simple change takes X-rays by animal whoever
    // their owner is, while the complete change leaves such a row alone.
    addRecord("skiagrafie", third, patient);
    addRecord("pripady", former, patient);
    // The document number makes the visit a billed one. Without it the change would be refused
    // with UnbilledVisits, as in the refusal test.
    AddVisit(s, {.caseId = AddCase(s, {.patient = patient}), .document = "2026001"});

    ASSERT_EQ(ChangeOwnerSimply(s, change()), OwnerChangeResult::Changed);

    EXPECT_EQ(ownerOf(patient), next);
    EXPECT_EQ(rows("chovy", next, patient), 1);
    EXPECT_EQ(rows("chovy", third, patient), 1);
    EXPECT_EQ(rows("skiagrafie", next, patient), 1);
    // One case comes from addRecord and one from AddCase.
    EXPECT_EQ(rows("pripady", former, patient), 2);  // the earlier cases stay with the former owner
    EXPECT_EQ(rows("navsteva", former, patient), 1);
}

TEST_F(OwnerChangeTest, RefusedChangesWriteNothing) {
    const int visitCase = AddCase(s, {.patient = patient});
    AddVisit(s, {.caseId = visitCase});  // not billed
    addRecord("chovy", former, patient);
    // The document gets an animal of its own, so that the patient's unbilled visit cannot be the
    // reason for that refusal.
    const int documentOwnerAnimal = AddPatient(s, {.owner = former, .name = "Micka"});
    AddDocument(s, {.patient = documentOwnerAnimal, .owner = former});

    // Holding the function as a pointer lets both kinds of change share one table.
    struct Refusal {
        const char* label;
        OwnerChangeResult (*run)(Session&, const OwnerChange&);
        OwnerChange change;
        OwnerChangeResult expected;
    };
    const Refusal refusals[] = {
        {"unbilled visit", ChangeOwnerSimply, {patient, former, next}, OwnerChangeResult::UnbilledVisits},
        {"document",
         ChangeOwnerCompletely,
         {documentOwnerAnimal, former, next},
         OwnerChangeResult::Documents},
        {"no new owner", ChangeOwnerCompletely, {patient, former, 0}, OwnerChangeResult::NoNewOwner},
        {"no patient", ChangeOwnerSimply, {0, former, next}, OwnerChangeResult::NoPatient},
    };
    for (const Refusal& r : refusals) {
        SCOPED_TRACE(r.label);
        EXPECT_EQ(r.run(s, r.change), r.expected);
    }
    // Set after the loop, so that the cases above are refused for their own reasons and not for
    // the missing right.
    s.ReadOnlyUser = true;
    EXPECT_EQ(ChangeOwnerCompletely(s, change()), OwnerChangeResult::NoRight);

    // Checked once after the five attempts, as a write by any of them would still show here.
    EXPECT_EQ(ownerOf(patient), former);
    EXPECT_EQ(ownerOf(documentOwnerAnimal), former);
    EXPECT_EQ(rows("chovy", former, patient), 1);
    EXPECT_EQ(rows("pripady", former, patient), 1);
}

TEST_F(OwnerChangeTest, AFailingStatementUndoesTheWholeChange) {
    for (const QString& table : kHistoryTables)
        addRecord(table, former, patient);
    QString error;
    // The constraint accepts the existing row, which names the former owner, and rejects the
    // update to the next one, so the change breaks at vykony. The id is put into the text because
    // a DDL statement takes no bound parameters.
    ASSERT_TRUE(t.db().executeRaw(
        QStringLiteral("ALTER TABLE vykony ADD CONSTRAINT change_blocked CHECK (majitel <> %1)").arg(next),
        &error))
        << error.toStdString();

    EXPECT_EQ(ChangeOwnerCompletely(s, change()), OwnerChangeResult::Failed);

    EXPECT_EQ(ownerOf(patient), former);
    // Tables updated before the failure must have their row back, so the whole list is counted and
    // not just vykony.
    for (const QString& table : kHistoryTables)
        EXPECT_EQ(rows(table, former, patient), 1) << table.toStdString();
}

}  // namespace
}  // namespace karmo
