/*
 * Tests the deletion of a veterinary case against a database, both through the click handler
 * SmazatPripadClick and through DeleteCase directly. Each test starts from one case with a visit
 * and two stock cards, adds booked lines or records, runs the deletion, then reads the tables back
 * with plain SQL. The expectations cover stock given back to the cards, the two journals, records
 * removed or merely unlinked, and a second case of the same patient that must stay untouched.
 * Other tests cover rollback after a failing statement, refusal of billed cases, and the right and
 * the confirmation that the handler needs.
 */
#include <gtest/gtest.h>

#include "casecard/case_commands.h"
#include "casecard/case_deletion.h"
#include "casecard/tests/case_test_support.h"
#include "core/routines/stock_movements.h"
#include "core/users/user_rights.h"
#include "items/api.h"

namespace karmo {
namespace {

using namespace testing;

// Compared with the shown question character by character, so the \r\n break belongs to the
// expected text.
const QString kDeleteQuestion =
    QStringLiteral("Chcete opravdu smazat vybraný případ, jeho návštěvy\r\na jejich zaúčtování?");
const QString kBilledRefusal = QStringLiteral(
    "Na případ jsou vázány vystavené účetní doklady.\r\nPokud chcete kartu smazat, zrušte nejdříve jejich "
    "zaúčtování.");

// The tables whose rows of a deleted case go with it, and those that only lose the link.
const QStringList kCaseRecordTables = {"zadanky",  "zpravy",   "obrazky",   "kresby", "schedule",
                                       "vysledky", "ockovani", "odcerveni", "triasy"};

// The fixture is a protected base because TEST_F derives each test from this class, and the test
// bodies use the fixture's members directly.
class CaseDeletionTest : public ::testing::Test, protected CaseCommandsFixture {
  protected:
    int caseId = 0;
    int visit = 0;
    // The control case: it belongs to the same patient, so a deletion that filtered by patient
    // instead of by case would damage it and be noticed.
    int otherCase = 0;
    int drugCard = 0;
    int materialCard = 0;

    // The other case gets a visit and a drug line of its own, which is why leky and navsteva can
    // later be expected to hold exactly one row for it. The case under test starts with a visit
    // but no lines; each test books what it needs. Selecting the patient comes last, since it
    // takes the finished case id, and the click handler is called without an id.
    void SetUp() override {
        caseId = AddCase(s, {.patient = patient, .name = "Otitis", .opened = QDate(2026, 3, 2)});
        visit = AddVisit(s, {.caseId = caseId, .at = QDateTime(QDate(2026, 3, 2), QTime(9, 15))});
        otherCase = AddCase(s, {.patient = patient});
        AddDrugLine(s, {.visit = AddVisit(s, {.caseId = otherCase})});
        drugCard = AddStockCard(s, {.store = 0, .name = "Amoxicilin tbl.", .stock = 5});
        materialCard = AddStockCard(s, {.store = 0, .name = "obvaz", .stock = 1});
        s.Settings.StockMovementLogBits = 1;  // store 0 keeps the movement journal
        selectPatient(patient, caseId);
    }

    // Adds one row per table for the given case, so later checks can expect a count of 1 before
    // and 0 after. A failed ASSERT here leaves only this helper, not the calling test.
    void recordEverywhere(int caseToRecord, int visitToRecord) {
        int number = 1;
        for (const QString& table : kCaseRecordTables) {
            // Only zadanky is given a cislo. It is derived from the case id so that two cases get
            // different numbers: case 1 gives 20260000 + 10 + 1 = 20260011, case 2 gives 20260021.
            const QString extra = table == "zadanky" ? ", cislo" : "";
            ASSERT_TRUE(
                t.db().execute(Sql(QStringLiteral("INSERT INTO %1 (pripad, navsteva%2) VALUES (:p, :n%3)")
                                       .arg(table, extra, extra.isEmpty() ? "" : ", :cislo"))
                                   .bind("p", caseToRecord)
                                   .bind("n", visitToRecord)
                                   .bind("cislo", 20260000 + caseToRecord * 10 + number++)))
                << table.toStdString();
        }
        ASSERT_TRUE(t.db().execute(
            Sql("INSERT INTO skiagrafie (id, majitel, pacient, pripad) VALUES (:id, :m, :p, :c)")
                .bind("id", 1000 + caseToRecord)
                .bind("m", owner)
                .bind("p", patient)
                .bind("c", caseToRecord)));
        ASSERT_TRUE(t.db().execute(
            Sql("INSERT INTO protokoly (majitel, pacient, pripad, navsteva) VALUES (:m, :p, :c, :n)")
                .bind("m", owner)
                .bind("p", patient)
                .bind("c", caseToRecord)
                .bind("n", visitToRecord)));
    }

    // Counts by the case link alone, so a row whose pripad was set to NULL counts as gone even
    // though it still exists. Tables that only lose the link need a separate IS NULL query.
    int count(const QString& table, int pripad) {
        return int(rows(QStringLiteral("SELECT 1 FROM %1 WHERE pripad = :id").arg(table), pripad).size());
    }
    // The card must exist, because the first row is read without a check.
    double stock(int card) {
        return rows("SELECT stav FROM sklad WHERE id = :id", card)[0].value("stav").toDouble();
    }
    // Ordered by id so that the tests can compare entries by position. A failed select yields an
    // empty list, so check the size before indexing.
    Rows movements() { return t.db().select(Sql("SELECT * FROM pohyby ORDER BY id")).value_or(Rows()); }
};

TEST_F(CaseDeletionTest, DeletingACaseReturnsItsStockJournalsItsServicesAndRemovesItsRecords) {
    AddDrugLine(
        s,
        {.visit = visit, .name = "Amoxicilin tbl.", .count = 2, .price = 120, .store = 0, .card = drugCard});
    AddDrugLine(s, {.visit = visit, .name = "Mast", .count = 1, .price = 80});  // booked without a card
    // No card 999 was created. The return cannot be posted to a card, yet the journal must still
    // record it, with kNoCardLevel as the previous level and odpisOK 0.
    AddDrugLine(s,
                {.visit = visit, .name = "Zrušená karta", .count = 4, .price = 10, .store = 0, .card = 999});
    AddMaterialLine(
        s, {.visit = visit, .name = "obvaz", .count = 3, .price = 50, .store = 0, .card = materialCard});
    // The total includes the tax: 2 × 300 = 600, plus 21 % gives 726.
    AddServiceLine(s, {.visit = visit,
                       .name = "vyšetření",
                       .code = "V01",
                       .count = 2,
                       .price = 300,
                       .vat = 21,
                       .total = 726});
    recordEverywhere(caseId, visit);
    // Visit 0 ties these records to the other case without tying them to one of its visits.
    recordEverywhere(otherCase, 0);
    t.ui().answers.push_back(Answer::Yes);

    SmazatPripadClick(c);

    EXPECT_EQ(t.ui().questions, QStringList({kDeleteQuestion}));
    EXPECT_TRUE(t.ui().messages.isEmpty()) << t.ui().messageTexts().join("|").toStdString();
    // The helper that adds a line leaves the card's level alone, so the return shows as an
    // increase over the starting level: 5 + 2 = 7 here, and 1 + 3 = 4 for the material.
    EXPECT_EQ(stock(drugCard), 7);
    EXPECT_EQ(stock(materialCard), 4);

    const Rows journal = movements();
    // Four lines were booked with drugs or material, but the one without a card leaves no
    // movement. The drug lines come before the material line.
    ASSERT_EQ(journal.size(), 3);
    struct Expected {
        QString item;
        int card;
        double previous, change, price;
        int posted;
    } expected[] = {{"Amoxicilin tbl.", drugCard, 5, 2, 120, 1},
                    {"Zrušená karta", 999, kNoCardLevel, 4, 10, 0},
                    {"obvaz", materialCard, 1, 3, 50, 1}};
    for (int i = 0; i < 3; ++i) {
        const Row& m = journal[i];
        SCOPED_TRACE(expected[i].item.toStdString());
        EXPECT_EQ(m.value("polozka").toString(), expected[i].item);
        EXPECT_EQ(m.value("sklad").toInt(), 0);
        EXPECT_EQ(m.value("idsklad").toInt(), expected[i].card);
        EXPECT_EQ(m.value("oldstav").toDouble(), expected[i].previous);
        EXPECT_EQ(m.value("zmena").toDouble(), expected[i].change);
        EXPECT_EQ(m.value("cena").toDouble(), expected[i].price);
        EXPECT_EQ(m.value("odpisOK").toInt(), expected[i].posted);
        EXPECT_EQ(m.value("pohyb").toInt(), 6);
        EXPECT_EQ(m.value("majitel").toInt(), owner);
        EXPECT_EQ(m.value("pacient").toInt(), patient);
        EXPECT_EQ(m.value("pripad").toInt(), caseId);
        EXPECT_EQ(m.value("navsteva").toInt(), visit);
        // The stock journal carries the day with the time cut to midnight, while the service
        // journal checked below keeps the visit's 9:15.
        EXPECT_EQ(m.value("datumrel").toDateTime(), QDateTime(QDate(2026, 3, 2), QTime(0, 0)));
        EXPECT_EQ(m.value("pozn").toString(), "Dvořák Petr: pes bígl Bety");
    }

    const Rows services = t.db().select(Sql("SELECT * FROM vykonydel")).value_or(Rows());
    ASSERT_EQ(services.size(), 1);
    const Row& v = services[0];
    EXPECT_EQ(v.value("nazev").toString(), "vyšetření");
    EXPECT_EQ(v.value("kod").toString(), "V01");
    EXPECT_EQ(v.value("pocet").toInt(), 2);
    EXPECT_EQ(v.value("cena").toDouble(), 300);
    EXPECT_EQ(v.value("dph").toDouble(), 21);
    EXPECT_EQ(v.value("celkem").toDouble(), 726);
    EXPECT_EQ(v.value("pohyb").toInt(), 3);
    EXPECT_EQ(v.value("datumrel").toDateTime(), QDateTime(QDate(2026, 3, 2), QTime(9, 15)));
    EXPECT_EQ(v.value("pripad").toInt(), caseId);
    EXPECT_EQ(v.value("navsteva").toInt(), visit);
    EXPECT_EQ(v.value("pozn").toString(), "Otitis");
    EXPECT_EQ(v.value("userid").toInt(), s.CurrentUser.UserId);

    for (const QString& table :
         kCaseRecordTables + QStringList{"leky", "vykony", "pzt", "navsteva", "skiagrafie", "protokoly"}) {
        EXPECT_EQ(count(table, caseId), 0) << table.toStdString();
    }
    EXPECT_TRUE(rows("SELECT id FROM pripady WHERE id = :id", caseId).isEmpty());
    // X-ray records and bite protocols stay, without the case.
    EXPECT_EQ(rows("SELECT id FROM skiagrafie WHERE pripad IS NULL AND pacient = :id", patient).size(), 1);
    // A protocol loses its visit link as well as its case link. Exactly one row matches, because
    // the other case's protocol still has its pripad.
    EXPECT_EQ(
        rows("SELECT id FROM protokoly WHERE pripad IS NULL AND navsteva IS NULL AND pacient = :id", patient)
            .size(),
        1);
    // The patient's other case keeps everything.
    for (const QString& table :
         kCaseRecordTables + QStringList{"leky", "navsteva", "skiagrafie", "protokoly"})
        EXPECT_EQ(count(table, otherCase), 1) << table.toStdString();

    // The deleted case must not stay selected, and the card index is refreshed once.
    EXPECT_EQ(s.CurrentCase.Id, 0);
    EXPECT_EQ(main.count("refreshCardIndex"), 1);
}

// The case's lines give back only what their bookings took off the cards: an over-count held at 0
// what was there, a line booked before lines kept the amount its count, a line tied to a card but
// not written off nothing.
TEST_F(CaseDeletionTest, DeletingACaseReturnsOnlyWhatItsLinesTookOffTheCards) {
    BookingLine line;
    line.name = "obvaz";
    line.count = 3;
    line.writeOff = true;
    line.storeTable = "sklad";
    line.cardId = materialCard;
    // Booked through the real command, unlike the other lines, so the line keeps what was really
    // taken: 3 are asked of a card holding 1, the level stops at 0, and the deletion may give back
    // only 1.
    ASSERT_TRUE(BookMaterialLines(s,
                                  {.caseId = caseId,
                                   .visitId = visit,
                                   .ownerId = owner,
                                   .patientId = patient,
                                   .userId = s.CurrentUser.UserId,
                                   .at = QDateTime(QDate(2026, 3, 2), QTime(9, 15)),
                                   .animalNote = QString()},
                                  {line}));
    ASSERT_EQ(stock(materialCard), 0);
    AddDrugLine(s, {.visit = visit, .count = 2, .store = 0, .card = drugCard});
    const int notWrittenOff = AddStockCard(s, {.store = 0, .name = "Mast"});
    const int kept = AddDrugLine(s, {.visit = visit, .count = 3, .store = 0, .card = notWrittenOff});
    // The line still names its card and a count of 3, so only odepsano tells the deletion to
    // return nothing.
    ASSERT_TRUE(t.db().execute(Sql("UPDATE leky SET odepsano = 0 WHERE cis = :id").bind("id", kept)));
    t.ui().answers.push_back(Answer::Yes);

    SmazatPripadClick(c);

    EXPECT_EQ(stock(materialCard), 1);
    EXPECT_EQ(stock(drugCard), 7);
    EXPECT_EQ(stock(notWrittenOff), 0);
    // Sorting by the change, largest first, fixes the order at 2 and then 1. The size check also
    // proves that the line not written off left no movement.
    const Rows returned =
        t.db()
            .select(Sql("SELECT idsklad, zmena FROM pohyby WHERE pohyb = :kind ORDER BY zmena DESC")
                        .bind("kind", int(StockMovementKind::CaseDeleted)))
            .value_or(Rows());
    ASSERT_EQ(returned.size(), 2);
    EXPECT_EQ(returned[0].value("idsklad").toInt(), drugCard);
    EXPECT_EQ(returned[0].value("zmena").toDouble(), 2);
    EXPECT_EQ(returned[1].value("idsklad").toInt(), materialCard);
    EXPECT_EQ(returned[1].value("zmena").toDouble(), 1);
}

TEST_F(CaseDeletionTest, AFailingStatementLeavesTheWholeCaseAsItWas) {
    AddDrugLine(s, {.visit = visit, .count = 2, .store = 0, .card = drugCard});
    AddServiceLine(s, {.visit = visit});
    recordEverywhere(caseId, visit);
    ASSERT_TRUE(t.db().execute(Sql("CREATE EXCEPTION case_kept 'kept'")));
    // The trigger makes the delete from pripady fail inside the database, so whatever the deletion
    // has changed by then must be undone together.
    ASSERT_TRUE(t.db().execute(
        Sql("CREATE TRIGGER case_keeper FOR pripady BEFORE DELETE AS BEGIN EXCEPTION case_kept; END")));

    EXPECT_EQ(DeleteCase(s, caseId), CaseDeletionResult::Failed);
    EXPECT_FALSE(t.ui().messages.isEmpty());  // the failed statement is reported
    EXPECT_EQ(stock(drugCard), 5);
    EXPECT_TRUE(movements().isEmpty());
    EXPECT_TRUE(t.db().select(Sql("SELECT * FROM vykonydel"))->isEmpty());
    // Material lines (pzt) are not in the list because this test books none.
    for (const QString& table :
         kCaseRecordTables + QStringList{"leky", "vykony", "navsteva", "skiagrafie", "protokoly"})
        EXPECT_EQ(count(table, caseId), 1) << table.toStdString();
}

TEST_F(CaseDeletionTest, ABilledCaseIsRefusedWithoutTheQuestion) {
    struct Case {
        const char* what;
        std::function<void()> bill;
    } cases[] = {
        {"billed visit", [&] { AddDocument(s, {.visit = visit}); }},
        {"billed drug line", [&] { AddDrugLine(s, {.visit = visit, .document = "F26000001"}); }},
        {"billed service line", [&] { AddServiceLine(s, {.visit = visit, .document = "F26000002"}); }},
        {"billed material line", [&] { AddMaterialLine(s, {.visit = visit, .document = "F26000003"}); }},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.what);
        // Each round starts by clearing the document from the visits and removing the case's
        // lines, so that the refusal can only come from the one thing billed in that round.
        ASSERT_TRUE(t.db().execute(Sql("UPDATE navsteva SET doklad = ''")));
        for (const char* table : {"leky", "vykony", "pzt"})
            ASSERT_TRUE(t.db().execute(
                Sql(QStringLiteral("DELETE FROM %1 WHERE pripad = :c").arg(table)).bind("c", caseId)));
        k.bill();
        t.ui().messages.clear();
        SmazatPripadClick(c);
        EXPECT_EQ(t.ui().messageTexts(), QStringList({kBilledRefusal}));
        // No answer is queued in this test: the refusal has to come before the user is asked to
        // confirm.
        EXPECT_TRUE(t.ui().questions.isEmpty());
        EXPECT_EQ(count("navsteva", caseId), 1);
        // The direct call must refuse too, so the billing check does not depend on the click
        // handler.
        EXPECT_EQ(DeleteCase(s, caseId), CaseDeletionResult::Billed);
        EXPECT_EQ(rows("SELECT id FROM pripady WHERE id = :id", caseId).size(), 1);
    }
}

TEST_F(CaseDeletionTest, TheDeletionNeedsItsRightAndAYesFromTheCardIndex) {
    // Three attempts on the same case: answered No, without the right, and finally permitted. The
    // first two must leave the visit in place for the third to delete.
    t.ui().answers.push_back(Answer::No);
    SmazatPripadClick(c);
    EXPECT_EQ(t.ui().questions, QStringList({kDeleteQuestion}));
    EXPECT_EQ(count("navsteva", caseId), 1);

    // All rights except the one for cancelling, so nothing else can explain why the case stays.
    s.CurrentUser.Rights = kAllUserRights & ~RightCancelCaseOrVisit;
    SmazatPripadClick(c, false);
    EXPECT_EQ(count("navsteva", caseId), 1);

    // The case card asked its own question.
    s.CurrentUser.Rights = kAllUserRights;
    SmazatPripadClick(c, false);
    // Still the single question from the first attempt; the list is not cleared, so a size of 1
    // shows that passing false asks nothing.
    EXPECT_EQ(t.ui().questions.size(), 1);
    EXPECT_TRUE(rows("SELECT id FROM pripady WHERE id = :id", caseId).isEmpty());
    EXPECT_EQ(count("navsteva", caseId), 0);
}

}  // namespace
}  // namespace karmo
