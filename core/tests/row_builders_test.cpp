/*
 * Checks that the row builders write database rows the way the program reads them. A test calls a
 * builder through the fixture's session, gets back an id, and selects the row by that id to
 * compare its columns. Builders given little fill in the parents and defaults themselves, while
 * builders given ids attach to those records, so owners, patients, cases and visits are built
 * before the lines and documents that name them. Expected dates come from the test database's
 * clock, not the machine's. The last test covers refused writes, which must report a test failure
 * and return 0.
 */
#include "testing/row_builders.h"

#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>

#include "core/users/password.h"
#include "core/users/user_accounts.h"
#include "testing/test_database.h"

namespace karmo {
namespace {

using namespace testing;

// gtest makes a new fixture object for each test, so the database member and its session are set
// up anew and ids from one test mean nothing in another.
class RowBuildersTest : public ::testing::Test {
  protected:
    // Must stay declared before the session reference: members are initialised in declaration
    // order, and the reference is bound by calling into this object.
    TestDatabase t;
    Session& s = t.session();

    // Runs a query that must use the :id placeholder and returns its first row. The result has two
    // layers, the query's outcome and then the row itself, and both are tested before the double
    // dereference. When either is absent the test is marked failed with the SQL and id, and an
    // empty Row comes back so the remaining checks still run.
    Row row(const QString& sql, int id) {
        const auto found = t.db().selectFirst(Sql(sql).bind("id", id));
        EXPECT_TRUE(found && *found) << sql.toStdString() << " " << id;
        return found && *found ? **found : Row();
    }
};

// Sets fields to values that differ from the defaults checked further down (rights 16, inactive,
// workplace 3, tariff 80), so a builder that ignored one of them would be noticed.
TEST_F(RowBuildersTest, UserReadsBackAndLogsInWithHisPassword) {
    const int id = AddUser(s, {.name = "Eva Malá",
                               .password = "eva",
                               .rights = 16,
                               .active = false,
                               .store = kUserShopStore,
                               .docLimit = -7,
                               .workplaceNo = 3,
                               .regNo = 1234,
                               .wageTariff = 80});
    const UserAccount stored = *ReadUserAccount(t.db(), id);
    EXPECT_EQ(stored.name, "Eva Malá");
    EXPECT_EQ(stored.rights, 16);
    EXPECT_FALSE(stored.active);
    EXPECT_FALSE(stored.archived);
    // Written out as a number rather than as kUserShopStore, so a change to the constant's value
    // shows up here.
    EXPECT_EQ(stored.store, 4);
    EXPECT_EQ(stored.docLimit, -7);
    EXPECT_EQ(stored.workplaceNo, 3);
    EXPECT_EQ(stored.regNo, 1234);
    EXPECT_EQ(stored.wageTariff, 80);
    // The lookup by password still identifies an inactive user: the status says Inactive, yet the
    // id is filled in.
    const PasswordLookupResult found = FindUserByPassword(t.db(), "eva");
    EXPECT_EQ(found.status, PasswordLookup::Inactive);
    EXPECT_EQ(found.user.id, id);

    // The defaults: an active user with every right, as a new user card makes him.
    const UserAccount plain = *ReadUserAccount(t.db(), AddUser(s));
    EXPECT_EQ(plain.rights, kAllUserRights);
    EXPECT_TRUE(plain.active);
    EXPECT_EQ(plain.workplaceNo, 1);
    EXPECT_EQ(plain.wageTariff, 100);

    EXPECT_EQ(AdministratorId(s), FindUserByPassword(t.db(), kAdminPassword).user.id);
}

// Only the count and price are given, so the builder has to create the whole chain. The test
// climbs it by foreign key from line to visit to case to patient to owner, each query using the id
// found in the row before.
TEST_F(RowBuildersTest, AnItemLineAloneBringsItsVisitCasePatientAndOwner) {
    const int line = AddServiceLine(s, {.count = 2, .price = 150});
    // Item lines are selected by cis, whereas visits, cases, patients and owners are selected by
    // id.
    const Row service = row("SELECT * FROM vykony WHERE cis = :id", line);
    const Row visit = row("SELECT * FROM navsteva WHERE id = :id", service.value("navsteva").toInt());
    const Row pripad = row("SELECT * FROM pripady WHERE id = :id", visit.value("pripad").toInt());
    const Row patient = row("SELECT * FROM pacient WHERE id = :id", pripad.value("pacient").toInt());
    const Row owner = row("SELECT * FROM majitel WHERE id = :id", patient.value("majitel").toInt());

    // Every record names the same owner, patient and case.
    for (const Row& r : {service, visit, pripad})
        EXPECT_EQ(r.value("majitel").toInt(), owner.value("id").toInt());
    // The case is left out because the patient row was itself fetched through the case's pacient
    // column, so comparing them would prove nothing.
    for (const Row& r : {service, visit})
        EXPECT_EQ(r.value("pacient").toInt(), patient.value("id").toInt());
    EXPECT_EQ(service.value("pripad").toInt(), pripad.value("id").toInt());

    // Today, now and the administrator by default; a total of count × price.
    EXPECT_EQ(visit.value("Datum").toDateTime(), t.clock().now());
    EXPECT_EQ(service.value("datum").toDateTime(), t.clock().now());
    // A case opens at midnight of the clock's day, while the visit and the line carry the full
    // current time.
    EXPECT_EQ(pripad.value("otevreno").toDateTime(), QDateTime(t.clock().today(), QTime(0, 0)));
    // An open case shows in two columns that must agree: the flag zavreno is 0 and the text
    // uzavreno is empty.
    EXPECT_EQ(pripad.value("zavreno").toInt(), 0);
    EXPECT_TRUE(pripad.value("uzavreno").toString().isEmpty());
    EXPECT_EQ(visit.value("userID").toInt(), AdministratorId(s));
    EXPECT_EQ(service.value("userID").toInt(), AdministratorId(s));
    // A weight that was not given is stored as null, not as zero.
    EXPECT_TRUE(visit.value("Vaha").isNull());
    EXPECT_EQ(visit.value("charge").toInt(), 1);
    EXPECT_EQ(service.value("nazev").toString(), "vyšetření");
    // No total was given, so it is worked out: 2 × 150 = 300.
    EXPECT_DOUBLE_EQ(service.value("celkem").toDouble(), 300);
    EXPECT_EQ(patient.value("dt_nar").toDateTime().date(), t.clock().today().addYears(-3));
    EXPECT_EQ(patient.value("vydan").toDateTime().date(), QDate(1899, 12, 30));
    EXPECT_EQ(owner.value("sprijmeni").toString(), "NOVÁK");
    EXPECT_EQ(owner.value("Evidovan").toDateTime(), t.clock().now());
    EXPECT_TRUE(t.ui().messages.isEmpty());
}

// The opposite of the test above: parents are built first and passed by id, and the rows must
// point to exactly these instead of newly created ones.
TEST_F(RowBuildersTest, RecordsTakeTheOnesTheyAreGiven) {
    const int owner = AddOwner(s, {.surname = "Čížková", .firstName = "Šárka", .email = "s@example.cz"});
    const int patient = AddPatient(s, {.owner = owner,
                                       .name = "Žofka",
                                       .species = "kočka",
                                       .birthDate = QDate(2020, 5, 1),
                                       .rfid = "203123456789012"});
    const int pripad = AddCase(s, {.patient = patient,
                                   .name = "Otitis",
                                   .kind = "H",
                                   .opened = QDate(2026, 3, 1),
                                   .closed = QDate(2026, 3, 10)});
    const int vet = AddUser(s, {.name = "MVDr. Kos"});
    const QDateTime at(QDate(2026, 3, 2), QTime(9, 15));
    const int visit = AddVisit(s, {.caseId = pripad, .at = at, .user = vet, .weight = 4.2});
    const int card = AddStockCard(s, {.store = 9, .name = "Obvaz 10 cm", .stock = 12, .price = 20});
    // The given total of 60 deliberately differs from 2 × 35 = 70, so the check on celkem below
    // can tell a stored total from a computed one.
    const int material =
        AddMaterialLine(s, {.visit = visit, .count = 2, .price = 35, .total = 60, .store = 9, .card = card});
    const int drug = AddDrugLine(s, {.visit = visit, .count = 0.5, .price = 200, .prescribed = true});

    // Only the surname in ordinary case was passed in. The uppercase form must also convert
    // accented letters, so Čížková becomes ČÍŽKOVÁ.
    EXPECT_EQ(row("SELECT sprijmeni FROM majitel WHERE id = :id", owner).value("sprijmeni").toString(),
              "ČÍŽKOVÁ");
    const Row animal = row("SELECT * FROM pacient WHERE id = :id", patient);
    EXPECT_EQ(animal.value("majitel").toInt(), owner);
    EXPECT_EQ(animal.value("sjmeno").toString(), "ŽOFKA");
    EXPECT_EQ(animal.value("dt_nar").toDateTime().date(), QDate(2020, 5, 1));
    const Row kase = row("SELECT * FROM pripady WHERE id = :id", pripad);
    EXPECT_EQ(kase.value("majitel").toInt(), owner);
    EXPECT_EQ(kase.value("typ").toString(), "H");
    // The closing date is kept as text in day.month.year form with leading zeros, so 10 March 2026
    // reads 10.03.2026, and the zavreno flag turns to 1 with it.
    EXPECT_EQ(kase.value("uzavreno").toString(), "10.03.2026");
    EXPECT_EQ(kase.value("zavreno").toInt(), 1);
    const Row v = row("SELECT * FROM navsteva WHERE id = :id", visit);
    EXPECT_EQ(v.value("pripad").toInt(), pripad);
    // The previous test reads this column as pacient in lower case, so the tests count on column
    // lookup by name ignoring case.
    EXPECT_EQ(v.value("Pacient").toInt(), patient);
    EXPECT_EQ(v.value("Majitel").toInt(), owner);
    EXPECT_EQ(v.value("userID").toInt(), vet);
    EXPECT_DOUBLE_EQ(v.value("Vaha").toDouble(), 4.2);

    // The lines take the visit's records and date.
    const Row m = row("SELECT * FROM pzt WHERE cis = :id", material);
    const Row d = row("SELECT * FROM leky WHERE cis = :id", drug);
    for (const Row& line : {m, d}) {
        EXPECT_EQ(line.value("navsteva").toInt(), visit);
        EXPECT_EQ(line.value("pripad").toInt(), pripad);
        EXPECT_EQ(line.value("pacient").toInt(), patient);
        EXPECT_EQ(line.value("majitel").toInt(), owner);
        // The visit was at 9:15 on 2 March 2026, a time of its own, so a line dated from the clock
        // would fail here.
        EXPECT_EQ(line.value("datum").toDateTime(), at);
    }
    EXPECT_DOUBLE_EQ(m.value("celkem").toDouble(), 60);  // a given total wins
    EXPECT_EQ(m.value("sklad").toInt(), 9);
    EXPECT_EQ(m.value("idsklad").toInt(), card);
    // No total was passed for the drug, so it is count × price: 0.5 × 200 = 100.
    EXPECT_DOUBLE_EQ(d.value("celkem").toDouble(), 100);
    EXPECT_EQ(d.value("recept").toString(), "A");

    // The card is in the shop's table, its level marked, no expiry.
    const Row c = row("SELECT * FROM skladp WHERE id = :id", card);
    EXPECT_EQ(c.value("nazev").toString(), "Obvaz 10 cm");
    EXPECT_DOUBLE_EQ(c.value("stav").toDouble(), 12);
    EXPECT_EQ(c.value("IsStav").toInt(), 1);
    EXPECT_EQ(c.value("DruhLeku").toString(), "?");
    EXPECT_EQ(c.value("exp").toDate(), QDate(1900, 1, 1));
    // A card built with no arguments lands in sklad instead of skladp, and its IsStav is 0 where
    // the card with a stock of 12 has 1.
    EXPECT_EQ(row("SELECT IsStav FROM sklad WHERE id = :id", AddStockCard(s)).value("IsStav").toInt(), 0);
}

// AddHerd writes two linked rows and returns the id of the pacient row, not of the chovy row. The
// herd record is reached through the patient's chov column and must point back through its own
// pacient column.
TEST_F(RowBuildersTest, HerdIsAChovPatientWithItsHerdRecord) {
    const int owner = AddOwner(s);
    const int herd = AddHerd(s, {.owner = owner, .stableCode = "CZ12345", .headCount = 35});
    const Row patient = row("SELECT * FROM pacient WHERE id = :id", herd);
    EXPECT_EQ(patient.value("druh").toString(), "chov");
    EXPECT_EQ(patient.value("majitel").toInt(), owner);
    EXPECT_EQ(patient.value("rasa").toString(), "Farma Dolní Lhota");
    // The display name appends the stable code in brackets, while the uppercase sjmeno holds the
    // name without the code.
    EXPECT_EQ(patient.value("jmeno").toString(), "Stáj u lesa (CZ12345)");
    EXPECT_EQ(patient.value("sjmeno").toString(), "STÁJ U LESA");
    const Row record = row("SELECT * FROM chovy WHERE id = :id", patient.value("chov").toInt());
    EXPECT_EQ(record.value("pacient").toInt(), herd);
    EXPECT_EQ(record.value("majitel").toInt(), owner);
    EXPECT_EQ(record.value("kodstaj").toString(), "CZ12345");
    EXPECT_EQ(record.value("pocet1").toInt(), 35);

    // A case of the herd belongs to the herd's owner.
    EXPECT_EQ(row("SELECT majitel FROM pripady WHERE id = :id", AddCase(s, {.patient = herd}))
                  .value("majitel")
                  .toInt(),
              owner);
}

// The order matters: the lines must exist before AddDocument runs, because it writes its number
// into the visit and into those of its lines that have no document yet.
TEST_F(RowBuildersTest, DocumentBillsItsVisitAndTakesTheNextFreeNumber) {
    const int visit = AddVisit(s);
    const int service = AddServiceLine(s, {.visit = visit});
    const int drug = AddDrugLine(s, {.visit = visit});
    const int earlier = AddMaterialLine(s, {.visit = visit, .document = "H25000009"});
    // Takes the first number of the 2026 series so that the builder has to move on to 000002. It
    // is an ASSERT because the numbers expected below depend on this row.
    ASSERT_TRUE(t.db().execute(Sql("INSERT INTO uhrady (doklad) VALUES ('H26000001')")));

    const int document = AddDocument(s, {.visit = visit, .total = 420});
    const Row u = row("SELECT * FROM uhrady WHERE id = :id", document);
    // Read only after the document is added, since the doklad column checked below is filled in by
    // that call.
    const Row v = row("SELECT * FROM navsteva WHERE id = :id", visit);
    EXPECT_EQ(u.value("doklad").toString(), "H26000002");  // 2026 by the test clock; 000001 is taken
    EXPECT_EQ(u.value("typ").toString(), "F");
    EXPECT_EQ(u.value("majitel").toInt(), v.value("Majitel").toInt());
    EXPECT_EQ(u.value("pacient").toInt(), v.value("Pacient").toInt());
    EXPECT_EQ(u.value("cas").toDateTime(), t.clock().now());
    EXPECT_EQ(u.value("datum1").toDateTime(), QDateTime(t.clock().today(), QTime(0, 0)));
    EXPECT_DOUBLE_EQ(u.value("kuhrade").toDouble(), 420);
    // With the default payment form the whole 420 counts as paid at once, so uhrada equals kuhrade
    // and uhrazeno is 1. The transfer below has a total of 100 but leaves uhrada and uhrazeno at
    // 0.
    EXPECT_DOUBLE_EQ(u.value("uhrada").toDouble(), 420);
    EXPECT_EQ(u.value("uhrazeno").toInt(), 1);
    EXPECT_EQ(u.value("userID").toInt(), AdministratorId(s));
    EXPECT_EQ(v.value("doklad").toString(), "H26000002");
    EXPECT_EQ(row("SELECT doklad FROM vykony WHERE cis = :id", service).value("doklad").toString(),
              "H26000002");
    EXPECT_EQ(row("SELECT doklad FROM leky WHERE cis = :id", drug).value("doklad").toString(), "H26000002");
    // A line charged before keeps its document.
    EXPECT_EQ(row("SELECT doklad FROM pzt WHERE cis = :id", earlier).value("doklad").toString(), "H25000009");

    // A document of the owner alone has no patient; paid by transfer, it is not paid yet.
    const int owner = AddOwner(s);
    const Row collective =
        row("SELECT * FROM uhrady WHERE id = :id",
            AddDocument(s, {.number = "F26000001", .paymentForm = "převodem", .owner = owner, .total = 100}));
    EXPECT_EQ(collective.value("majitel").toInt(), owner);
    EXPECT_TRUE(collective.value("pacient").isNull());
    EXPECT_DOUBLE_EQ(collective.value("uhrada").toDouble(), 0);
    EXPECT_EQ(collective.value("uhrazeno").toInt(), 0);
}

// EXPECT_NONFATAL_FAILURE catches the failure the builder reports and passes only if there is
// exactly one, containing the given text. The id starts at -1 so that the first 0 must have come
// from the builder.
TEST_F(RowBuildersTest, AFailedWriteFailsTheTestAndGivesNoId) {
    int id = -1;
    EXPECT_NONFATAL_FAILURE(id = AddServiceLine(s, {.visit = 999}), "There is no visit 999");
    EXPECT_EQ(id, 0);
    // A user may be given store 4, as the first test shows, but a stock card may not.
    EXPECT_NONFATAL_FAILURE(id = AddStockCard(s, {.store = 4}), "There is no store numbered 4");
    EXPECT_EQ(id, 0);
    // The document number is unique: a second document with it is refused.
    AddDocument(s, {.number = "H26000005"});
    EXPECT_NONFATAL_FAILURE(id = AddDocument(s, {.number = "H26000005"}), "The document was not written");
    EXPECT_EQ(id, 0);
}

}  // namespace
}  // namespace karmo
