/*
 * Checks two code lists whose entries hold the positions 1 to n: adding at the end, deleting with
 * renumbering, swapping neighbours, renaming, and the refusals with their messages. The fixture
 * cuts the seeded lists down to "chov", and its helpers refill the species and read the names back
 * while checking that the positions have no gap. Most tests call the list functions directly; the
 * last two drive the windows built on the same tables. Prompts and questions are answered from
 * queues in the test database's ui(), which also collects the messages, so a queue has to be
 * filled before the click that uses it.
 */
#include <gtest/gtest.h>

#include <QPushButton>
#include <QTableView>

#include "clients/ordered_code_list.h"
#include "clients/species_form.h"
#include "testing/form_driver.h"
#include "testing/row_builders.h"
#include "testing/test_database.h"

namespace karmo {
namespace {

using testing::TestDatabase;

// The same functions serve both lists; the list passed in supplies the table and column names, so
// this argument alone decides which table a call touches.
const OrderedCodeList& kSpecies = OrderedCodeList::species();
const OrderedCodeList& kSexes = OrderedCodeList::sexes();

class OrderedCodeListTest : public ::testing::Test {
  protected:
    // The lists as a practice keeps them once it cleared what a new database brings: "chov" alone.
    void SetUp() override {
        ASSERT_TRUE(t.db().execute(Sql("DELETE FROM druh WHERE id > 1")));
        ASSERT_TRUE(t.db().execute(Sql("DELETE FROM sex")));
    }

    // The names in list order; fails when the positions are not exactly 1 to n.
    QStringList names(const OrderedCodeList& list) {
        // Table and column are put in as text because SQL identifiers cannot be bound as
        // parameters.
        const auto rows = t.db().select(
            Sql(QStringLiteral("SELECT id, %1 FROM %2 ORDER BY id").arg(list.column, list.table)));
        // A failed query is reported here and then read as no rows, so the caller's comparison
        // sees an empty list.
        EXPECT_TRUE(rows.has_value());
        QStringList result;
        for (const Row& row : rows.value_or(Rows())) {
            // The id is the position itself: with two names collected, the next row must have id
            // 3. A gap left by a deletion, or an entry still parked at 0 by a swap, fails here
            // even if the names compare equal.
            EXPECT_EQ(row.value(0).toInt(), result.size() + 1) << "positions have a gap or a 0";
            result.append(row.value(1).toString());
        }
        return result;
    }

    // The species "chov" (seeded at 1) followed by five more, positions 1 to 6.
    void fillSpecies() {
        // Entries are appended, so "pes" gets position 2 and "koza" 6. This holds only while
        // "chov" is the single species left, at position 1.
        for (const char* name : {"pes", "kočka", "kůň", "ovce", "koza"})
            ASSERT_TRUE(AddOrderedEntry(t.session(), kSpecies, QString::fromUtf8(name)));
        ASSERT_EQ(names(kSpecies), QStringList({"chov", "pes", "kočka", "kůň", "ovce", "koza"}));
    }

    void addBreed(const QString& species) {
        // The one bound :d fills both druh and sdruh, so the breed names the species in either
        // column.
        ASSERT_TRUE(t.db().execute(
            Sql("INSERT INTO plemena (druh, plemeno, sdruh) VALUES (:d, 'X', :d)").bind("d", species)));
    }

    // GoogleTest builds a new fixture for each test, and a new TestDatabase with it, so the tests
    // do not depend on their order.
    TestDatabase t;
};

// A new practice can record its first animal: the species of the pet-passport registry follow
// "chov" in the registry's order, and the registry's four sexes fit their columns whole.
TEST(NewDatabaseCodeLists, HoldTheRegistrysSpeciesAndSexes) {
    // The test makes its own database instead of using the fixture, whose SetUp deletes the very
    // rows that are counted here.
    TestDatabase t;
    const auto species = t.db().select(Sql("SELECT druh FROM druh ORDER BY id"));
    ASSERT_TRUE(species.has_value());
    ASSERT_EQ(species->size(), 41);
    const QStringList first{species->at(0).value(0).toString(), species->at(1).value(0).toString(),
                            species->at(2).value(0).toString(), species->at(3).value(0).toString()};
    EXPECT_EQ(first, QStringList({"chov", "pes", "kočka", "fretka"}));
    EXPECT_EQ(species->last().value(0).toString(), "leopard");
    const auto sexes = t.db().select(Sql("SELECT id, sex FROM sex ORDER BY id"));
    ASSERT_TRUE(sexes.has_value());
    QStringList names;
    for (const Row& row : *sexes) {
        EXPECT_EQ(row.value(0).toInt(), names.size() + 1);
        names << row.value(1).toString();
    }
    EXPECT_EQ(names, QStringList({"samec", "samice", "samec kastrát", "samice kastrát"}));
    // "samice kastrát" has 14 characters and is the longest of the four, so a patient stored with
    // it shows that the column is wide enough.
    EXPECT_GT(testing::AddPatient(t.session(), {.sex = QStringLiteral("samice kastrát")}), 0);
}

TEST_F(OrderedCodeListTest, NewEntriesGoToTheEndAndDeletingClosesTheGap) {
    fillSpecies();
    // The result is the new entry's position: six species are there, so the next one gets 7.
    EXPECT_EQ(AddOrderedEntry(t.session(), kSpecies, "králík"), 7);
    EXPECT_EQ(names(kSpecies), QStringList({"chov", "pes", "kočka", "kůň", "ovce", "koza", "králík"}));

    struct Case {
        int position;
        const char* name;
        QStringList after;
    };
    const Case cases[] = {
        {3, "kočka", {"chov", "pes", "kůň", "ovce", "koza", "králík"}},
        {6, "králík", {"chov", "pes", "kůň", "ovce", "koza"}},  // the last
        {1, "chov", {"pes", "kůň", "ovce", "koza"}},            // the first (the list itself refuses "chov")
        {2, "ovce", {"pes", "kůň", "ovce", "koza"}},            // a stale name deletes nothing
    };
    // The cases build on one another, so their order matters. After the third the list is "pes",
    // "kůň", "ovce", "koza"; position 2 then holds "kůň" and not "ovce", so the fourth finds no
    // entry with both values, deletes nothing and still reports success.
    for (const Case& c : cases) {
        EXPECT_TRUE(DeleteOrderedEntry(t.db(), kSpecies, c.position, QString::fromUtf8(c.name)));
        EXPECT_EQ(names(kSpecies), c.after) << c.name;
    }
}

TEST_F(OrderedCodeListTest, MovingSwapsWithTheNeighbour) {
    struct Case {
        int position;
        int offset;
        std::optional<int> result;
        QStringList after;
    };
    const Case cases[] = {
        {4, -1, 3, {"chov", "pes", "kůň", "kočka", "ovce", "koza"}},
        {5, +1, 6, {"chov", "pes", "kočka", "kůň", "koza", "ovce"}},
        {1, -1, std::nullopt, {"chov", "pes", "kočka", "kůň", "ovce", "koza"}},  // the first up
        {6, +1, std::nullopt, {"chov", "pes", "kočka", "kůň", "ovce", "koza"}},  // the last down
        {1, +1, 2, {"pes", "chov", "kočka", "kůň", "ovce", "koza"}},
    };
    for (const Case& c : cases) {
        // The reset keeps whatever stands at position 1, and fillSpecies expects "chov" there. The
        // case that moves "chov" down leaves "pes" at 1, so it has to stay the last one.
        ASSERT_TRUE(t.db().execute(Sql("DELETE FROM druh WHERE id > 1")));
        fillSpecies();
        // A move returns the entry's new position, 3 for position 4 with offset -1. Without a
        // neighbour on that side it returns nullopt and leaves the list as it was.
        EXPECT_EQ(MoveOrderedEntry(t.db(), kSpecies, c.position, c.offset), c.result)
            << c.position << c.offset;
        EXPECT_EQ(names(kSpecies), c.after) << c.position << c.offset;
    }
}

TEST_F(OrderedCodeListTest, CommandsThatFailHalfwayChangeNothing) {
    fillSpecies();
    // The swap's second step (4 to 3) is made to collide with position 2, after its first step
    // parked position 3 at 0: nothing of the swap may stay.
    QString error;
    ASSERT_TRUE(
        t.db().executeRaw("CREATE TRIGGER druh_swap_collides FOR druh BEFORE UPDATE AS BEGIN "
                          "IF (OLD.id = 4 AND NEW.id = 3) THEN NEW.id = 2; END",
                          &error))
        << error.toStdString();
    // A failed swap gives the same nullopt as a move past the end, so the names and positions read
    // next have to show that the parked entry is back at 3.
    EXPECT_EQ(MoveOrderedEntry(t.db(), kSpecies, 4, -1), std::nullopt);
    EXPECT_EQ(names(kSpecies), QStringList({"chov", "pes", "kočka", "kůň", "ovce", "koza"}));

    // Deleting position 3 renumbers 4 to 3 (fine), then 5 to 4 (made to collide): the entry
    // stays, with every position as before.
    ASSERT_TRUE(
        t.db().executeRaw("ALTER TRIGGER druh_swap_collides AS BEGIN "
                          "IF (OLD.id = 5 AND NEW.id = 4) THEN NEW.id = 1; END",
                          &error))
        << error.toStdString();
    // The altered trigger lets 4 become 3 and fails only the following step. When the error comes,
    // the entry is already gone and one row renumbered, so the unchanged list shows that the
    // deletion and the renumbering are undone together.
    EXPECT_FALSE(DeleteOrderedEntry(t.db(), kSpecies, 3, "kočka"));
    EXPECT_EQ(names(kSpecies), QStringList({"chov", "pes", "kočka", "kůň", "ovce", "koza"}));
}

TEST_F(OrderedCodeListTest, RefusalsSayWhy) {
    fillSpecies();
    // "pes" gets a breed here and "kočka" does not, which is what separates their cases below.
    addBreed("pes");
    struct Case {
        const char* name;
        bool deleting;
        const char* message;  // empty: allowed
    };
    const Case cases[] = {
        {"chov", false, "Druh \"chov\" nelze změnit neboť je klíčovým slovem aplikace."},
        {"chov", true, "Druh \"chov\" nelze smazat neboť je klíčovým slovem aplikace."},
        {"pes", false, "Název druhu nelze změnit neboť na něj existují odkazy\r\n v databázi plemen."},
        {"pes", true, "Druh nelze smazat neboť na něj existují odkazy\r\n v databázi plemen."},
        {"kočka", false, ""},
        {"kočka", true, ""},
    };
    for (const Case& c : cases) {
        // The collected messages are compared as a whole list, so those of the preceding case must
        // go first.
        t.ui().messages.clear();
        // An empty message starts with the terminating zero, which marks the case as allowed. The
        // call only asks and changes no entry, so the cases can share one list.
        const bool allowed = *c.message == 0;
        EXPECT_EQ(MayChangeOrderedEntry(t.session(), kSpecies, QString::fromUtf8(c.name), c.deleting),
                  allowed)
            << c.name;
        EXPECT_EQ(t.ui().messageTexts(), allowed ? QStringList() : QStringList{QString::fromUtf8(c.message)})
            << c.name;
    }
    // The sexes have neither a reserved name nor breeds.
    ASSERT_TRUE(AddOrderedEntry(t.session(), kSexes, "chov"));
    EXPECT_TRUE(MayChangeOrderedEntry(t.session(), kSexes, "chov", true));
}

TEST_F(OrderedCodeListTest, DuplicatesAreRefusedAsTheDatabaseComparesNames) {
    fillSpecies();
    // "PES" equals the stored "pes" because case does not count in the comparison; the message
    // repeats the name as it was typed.
    EXPECT_EQ(AddOrderedEntry(t.session(), kSpecies, "PES"), std::nullopt);
    EXPECT_EQ(t.ui().lastMessage(), "Druh PES už v číselníku existuje.");
    EXPECT_FALSE(RenameOrderedEntry(t.session(), kSpecies, "kočka", "Koza"));
    EXPECT_EQ(t.ui().lastMessage(), "Druh Koza už v číselníku existuje.");
    EXPECT_TRUE(RenameOrderedEntry(t.session(), kSpecies, "kočka", "kočkovitá šelma"));
    // A rename keeps the position: the new name stands third, where "kočka" was.
    EXPECT_EQ(names(kSpecies), QStringList({"chov", "pes", "kočkovitá šelma", "kůň", "ovce", "koza"}));

    // A sex code keeps its first 14 characters (the registry's "samice kastrát"), on a new entry
    // and on a rename.
    EXPECT_EQ(AddOrderedEntry(t.session(), kSexes, "samice kastrov"), 1);
    EXPECT_EQ(AddOrderedEntry(t.session(), kSexes, "samec kastrovaný"), 2);
    // The code is cut before it is compared: "SAMICE KASTROVANÁ" becomes "SAMICE KASTROV", which
    // equals the first entry apart from case. Uncut, it would match nothing and be added.
    EXPECT_EQ(AddOrderedEntry(t.session(), kSexes, "SAMICE KASTROVANÁ"), std::nullopt);
    EXPECT_EQ(t.ui().lastMessage(), "Pohlaví SAMICE KASTROV už v číselníku existuje.");
    // The old name has to be given as it is stored, cut to 14 characters; the new one is cut by
    // the rename itself.
    EXPECT_FALSE(RenameOrderedEntry(t.session(), kSexes, "samec kastrova", "Samice kastrovaná"));
    EXPECT_EQ(t.ui().lastMessage(), "Kód pohlaví Samice kastrov už v číselníku existuje.");
    EXPECT_TRUE(RenameOrderedEntry(t.session(), kSexes, "samec kastrova", "kastrovaný samec"));
    EXPECT_EQ(names(kSexes), QStringList({"samice kastrov", "kastrovaný sam"}));
}

// The species window: new, move up, rename and delete as a user drives them.
TEST_F(OrderedCodeListTest, SpeciesWindowKeepsTheOrderItShows) {
    fillSpecies();
    TfDruhy window(t.session());
    window.FormShow();
    testing::FormDriver driver(window);
    // Lists the rows as name/position, so one comparison covers the order on screen and the
    // numbers beside it.
    const auto shown = [&] {
        QStringList list;
        for (int row = 0; row < window.count(); ++row)
            list.append(window.cellText(row, 0) + u'/' + window.cellText(row, 1));
        return list;
    };
    const auto current = [&] {
        return window.currentRecord() ? window.currentRecord()->value("druh").toString() : "";
    };

    t.ui().inputs = {QStringLiteral("králík")};
    driver.click("NBtn");
    EXPECT_EQ(current(), "králík");
    EXPECT_EQ(window.currentRow(), 6);

    driver.click("UpBtn");
    // The selection follows the entry and not the row: "králík" moves from position 7 to 6 and
    // stays current, so the rename by Enter reaches it.
    EXPECT_EQ(current(), "králík");
    EXPECT_EQ(shown(), QStringList({"chov/1", "pes/2", "kočka/3", "kůň/4", "ovce/5", "králík/6", "koza/7"}));

    // Enter renames the current entry.
    t.ui().inputs = {QStringLiteral("zajíc")};
    driver.press("DBGrid1", Qt::Key_Return);
    EXPECT_EQ(current(), "zajíc");

    window.setCurrentRow(2);
    t.ui().answers = {Answer::Yes};
    driver.click("ZBtn");
    EXPECT_EQ(t.ui().questions, QStringList{"Chcete opravdu smazat vybraný záznam?"});
    EXPECT_EQ(shown(), QStringList({"chov/1", "pes/2", "kůň/3", "ovce/4", "zajíc/5", "koza/6"}));
    // The row after the deleted one moves up into its place and becomes current.
    EXPECT_EQ(current(), "kůň");

    // No answer is queued for "chov": the refusal has to come without the question being asked.
    window.setCurrentRow(0);
    driver.click("ZBtn");
    EXPECT_EQ(t.ui().lastMessage(), "Druh \"chov\" nelze smazat neboť je klíčovým slovem aplikace.");
    EXPECT_TRUE(t.ui().unexpected.isEmpty()) << t.ui().unexpected.join("; ").toStdString();
}

TEST_F(OrderedCodeListTest, SexWindowCutsTypedCodes) {
    TfSexy window(t.session());
    window.FormShow();
    EXPECT_EQ(window.objectName(), "fSexy");
    testing::FormDriver driver(window);
    // The typed code has 16 characters; both the table and the window must end up with its first
    // 14.
    t.ui().inputs = {QStringLiteral("samec kastrovaný")};
    driver.click("NBtn");
    EXPECT_EQ(names(kSexes), QStringList{"samec kastrova"});
    EXPECT_EQ(window.cellText(0, 0), "samec kastrova");
}

}  // namespace
}  // namespace karmo
