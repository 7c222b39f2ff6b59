/*
 * Exercises the patient card on two levels: the functions that load, compare, save, delete and
 * convert records, and the TfKartaPac window that shows them. The usual path is to load a
 * PatientCardData, edit a copy and hand both to the save, which works from the difference between
 * them; the result is then read back from the tables. Messages, questions and modal dialogs go
 * through the scripted t.ui(), so answers have to be queued before the call that asks for them.
 * Windows of other subsystems are stood in for by lambdas added to a recording main window's
 * registry, which keep the requests they receive.
 */
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QComboBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTableView>

#include "clients/patient_card.h"
#include "clients/patient_card_form.h"
#include "clients/windows.h"
#include "clinical/windows.h"
#include "core/base/session.h"
#include "core/db/database.h"
#include "lab/windows.h"
#include "testing/form_driver.h"
#include "testing/recording_main_window.h"
#include "testing/row_builders.h"
#include "testing/scripted_interaction.h"
#include "testing/test_database.h"

namespace karmo {
namespace {

using testing::AddCase;
using testing::AddDrugLine;
using testing::AddHerd;
using testing::AddMaterialLine;
using testing::AddOwner;
using testing::AddPatient;
using testing::AddServiceLine;
using testing::AddVisit;
using testing::FormDriver;

// Gtest constructs this fixture anew for each test, so the TestDatabase object, its session and
// the ids below are not carried from one test to the next.
class PatientCardTest : public ::testing::Test {
  protected:
    // The owner goes in first because the animal's row needs its id. The session's selection is
    // then filled by hand to match the two rows; commands such as pKarta take the animal from
    // there and refuse when the id is 0.
    void SetUp() override {
        owner = AddOwner(s(), {.surname = "Malý", .firstName = "Petr"});
        dog = AddPatient(s(), {.owner = owner, .name = "Azor", .species = "pes", .breed = "bígl"});
        s().CurrentOwner.Id = owner;
        s().CurrentOwner.Surname = QStringLiteral("Malý");
        s().CurrentOwner.FirstName = QStringLiteral("Petr");
        s().CurrentPatient.Id = dog;
        s().LoggedIn = true;
    }
    Session& s() { return t.session(); }
    // Reads the row afresh on every call, so it shows what is stored rather than what the card
    // holds. The first value() unwraps the outcome of the query and the second the row, so it is
    // meant for ids that exist.
    Row patient(int id) {
        return t.db().selectFirst(Sql("SELECT * FROM pacient WHERE id = :id").bind("id", id)).value().value();
    }
    // Returns the first column of the first row as a number, which serves both a COUNT(*) and a
    // plain column such as pocet2. The SQL has to contain the placeholder :id.
    int rows(const QString& sql, int id) {
        return t.db().selectFirst(Sql(sql).bind("id", id)).value()->value(0).toInt();
    }
    // Loads under the fixture's owner, whatever the id, so the herds that tests load through it
    // are added with that same owner.
    PatientCardData load(int id) { return LoadPatientCard(s(), owner, id).value(); }
    // Adds a vaccination or deworming row for the fixture's dog. A visit of 0 is stored as NULL,
    // which makes a record that hangs on no visit.
    int addRecord(const char* table, int visit) {
        // A table name cannot be a bound parameter, so it is joined into the text; callers pass
        // literals. The other values are bound.
        const auto id = t.db().insertReturningId(
            Sql(QStringLiteral("INSERT INTO ") + QLatin1String(table) +
                QStringLiteral(
                    " (pacient, navsteva, datum, popis) VALUES (:p, :v, :d, 'Rabisin') RETURNING id"))
                .bind("p", dog)
                .bind("v", visit == 0 ? QVariant() : QVariant(visit))
                .bind("d", QDateTime(QDate(2026, 3, 1), QTime(10, 0))));
        // A failed insert comes back as 0 instead of stopping the test; the later count for that
        // id then finds no row where one is expected.
        return int(id.value_or(0));
    }

    testing::TestDatabase t;
    int owner = 0;
    int dog = 0;
};

// One column, pkniha, holds both the stud book and the entry, and loading parts them at the first
// bar. So "A|1|2" gives "A" and "1|2", and a text without a bar is taken as an entry with no book.
// The 13 digits after "A|" come back as 12, because the entry is cut to that length.
TEST_F(PatientCardTest, LoadingSplitsTheStudBookAndEmptiesTheDatesThatMeanNone) {
    const struct {
        QString book;
        QString studBook;
        QString entry;
    } cases[] = {
        {"CMKU|1234", "CMKU", "1234"},
        {"bez čáry", "", "bez čáry"},
        {"A|1234567890123", "A", "123456789012"},
        {"A|1|2", "A", "1|2"},
    };
    for (const auto& c : cases) {
        // Each round overwrites the same row. The passport date gets 30.12.1899, the day that
        // stands for no date, while the chip date gets an ordinary day, so the two can be told
        // apart after loading.
        ASSERT_TRUE(t.db().execute(
            Sql("UPDATE pacient SET pkniha = :k, vydan = :none, cipovan = :chip WHERE id = :id")
                .bind("k", c.book)
                .bind("none", QDateTime(QDate(1899, 12, 30), QTime(0, 0)))
                .bind("chip", QDateTime(QDate(2024, 5, 6), QTime(0, 0)))
                .bind("id", dog)));
        // The data is a snapshot, so it has to be loaded again after each update.
        const PatientCardData d = load(dog);
        EXPECT_EQ(d.studBook, c.studBook) << c.book.toStdString();
        EXPECT_EQ(d.studBookEntry, c.entry) << c.book.toStdString();
        // Only the marker day turns blank; 6 May 2024 in the next check keeps its text, in day,
        // month, year order.
        EXPECT_EQ(d.passportDate, "");
        EXPECT_EQ(d.chipDate, "06.05.2024");
    }
}

// Checks the comparison by itself, without saving: it takes the loaded and the edited data and
// returns column and value pairs, one list for the patient's table and one for the herd's.
TEST_F(PatientCardTest, TheUpdateWritesOnlyTheColumnsThatChanged) {
    using Values = QList<PatientColumnValue>;
    // Takes year, month, day, the reverse of the card's texts: "1.2.2020" is 1 February and so
    // equals day(2020, 2, 1). Midnight is given because the expected value is a timestamp, not a
    // bare date.
    const auto day = [](int y, int m, int d) { return QVariant(QDateTime(QDate(y, m, d), QTime(0, 0))); };
    const struct {
        const char* what;
        bool earNumbers;
        // Changes a copy of the loaded data as a user would change the fields. Some edits give
        // more than one column: a new name also brings its upper-case search key, and a stud book
        // entry is joined back with its bar, so "77" without a book becomes "|77".
        std::function<void(PatientCardData&)> edit;
        Values expected;
    } cases[] = {
        {"nothing", false, [](PatientCardData&) {}, {}},
        {"name with its search key",
         false,
         [](PatientCardData& d) { d.name = "Žeryk"; },
         {{"jmeno", "Žeryk"}, {"sjmeno", "ŽERYK"}}},
        {"birth date",
         false,
         [](PatientCardData& d) { d.birthDate = "1.2.2020"; },
         {{"dt_nar", day(2020, 2, 1)}}},
        {"stud book entry", false, [](PatientCardData& d) { d.studBookEntry = "77"; }, {{"pkniha", "|77"}}},
        {"passport date",
         false,
         [](PatientCardData& d) { d.passportDate = "03.04.2025"; },
         {{"vydan", day(2025, 4, 3)}}},
        {"dead and insured",
         false,
         [](PatientCardData& d) {
             // The edit sets dead before insured, yet the expected list has pojisten before dead:
             // the result follows a column order of its own, not the order of the edits.
             d.dead = true;
             d.insured = true;
         },
         {{"pojisten", 1}, {"dead", 1}}},
        {"life number without ear numbers",
         false,
         [](PatientCardData& d) { d.lifeNumber = "CZ 12-34"; },
         {{"zivcislo", "CZ 12-34"}}},
        {"life number with ear numbers",
         true,
         [](PatientCardData& d) { d.lifeNumber = "CZ 12-34"; },
         {{"zivcislo", "CZ 12-34"}, {"RFID_I", 1234LL}}},
    };
    // One load serves all the cases, since each of them edits its own copy.
    const PatientCardData loaded = load(dog);
    for (const auto& c : cases) {
        // In ear number mode a life number also fills the numeric RFID_I with its digits alone:
        // "CZ 12-34" gives 1234. With the mode off only zivcislo is written.
        s().Settings.EarNumberMode = c.earNumbers;
        PatientCardData edited = loaded;
        c.edit(edited);
        const PatientCardUpdate update = PatientCardChanges(s(), loaded, edited);
        // List equality covers the order and the absence of further columns, so an unchanged field
        // that slipped in would fail here.
        EXPECT_EQ(update.patient, c.expected) << c.what;
        // The dog has no herd record, so nothing may be produced for that table.
        EXPECT_TRUE(update.herd.isEmpty()) << c.what;
    }
}

// Two workstations may have the same card open. Because a save writes just the columns that differ
// between loaded and edited, a column changed elsewhere in the meantime is not overwritten with
// the old value.
TEST_F(PatientCardTest, SavingLeavesWhatAnotherWorkstationChangedMeanwhile) {
    const PatientCardData loaded = load(dog);
    // Runs after the load, so loaded and edited both still hold the former colour. They agree with
    // each other, hence barva is left out of the update and "černá" survives.
    ASSERT_TRUE(t.db().execute(Sql("UPDATE pacient SET barva = 'černá' WHERE id = :id").bind("id", dog)));
    PatientCardData edited = loaded;
    // Species and breed differ from the stored texts in letter case alone. The row is expected to
    // keep "pes", so such a difference does not reach the species column.
    edited.species = "Pes";
    edited.breed = "BÍGL";
    edited.name = "Azor II";
    ASSERT_TRUE(SavePatientCard(s(), dog, loaded, edited));
    EXPECT_EQ(t.ui().lastMessage(), "Změny byly úspěšně uloženy do karty pacienta.");
    const Row row = patient(dog);
    EXPECT_EQ(row.value("jmeno").toString(), "Azor II");
    EXPECT_EQ(row.value("druh").toString(), "pes");
    EXPECT_EQ(row.value("barva").toString(), "černá");
}

// Each refusal has to leave the row untouched, give the right message and name the field that
// should receive the focus.
TEST_F(PatientCardTest, SaveRefusalsWriteNothing) {
    // A second animal holds the chip number that the last case tries to give to the dog.
    AddPatient(s(), {.owner = owner, .name = "Bobík", .rfid = "900111"});
    const struct {
        const char* what;
        bool readOnly;
        std::function<void(PatientCardData&)> edit;
        // Compared as a beginning, since the chip message goes on with the id of the other animal.
        // An empty text marks a refusal that must stay silent, as for the read-only account.
        QString message;
        PatientCardFocus focus;
    } cases[] = {
        {"read-only account", true, [](PatientCardData&) {}, "", PatientCardFocus::None},
        {"no species", false, [](PatientCardData& d) { d.species.clear(); }, "Druh musí být zadán.",
         PatientCardFocus::Species},
        {"no birth date", false, [](PatientCardData& d) { d.birthDate = "  .  .    "; },
         "Datum narození musí být zadáno.\r\nPokud jej neznáte použijte přibližné.",
         PatientCardFocus::BirthDate},
        {"invalid birth date", false, [](PatientCardData& d) { d.birthDate = "31.02.2020"; },
         "Nesprávný formát data (dd.mm.yyyy)", PatientCardFocus::BirthDate},
        {"chip of another animal", false, [](PatientCardData& d) { d.chip = "900111"; },
         "RFID:900111 je již přiřazeno zviřeti ID: ", PatientCardFocus::None},
    };
    const PatientCardData loaded = load(dog);
    for (const auto& c : cases) {
        // Set in every round, so the read-only state of the first case does not reach the ones
        // after it.
        s().ReadOnlyUser = c.readOnly;
        // Without this, lastMessage() could still return the text of the previous case.
        t.ui().messages.clear();
        PatientCardData edited = loaded;
        // Gives every case a pending change, even the read-only one whose own edit does nothing.
        // Had the save gone through, the stored name would no longer be "Azor".
        edited.name = "Jiný";
        // Applied last, on top of the new name. The date "  .  .    " is a mask with nothing
        // filled in and counts as missing, while 31.02.2020 is complete but not in the calendar
        // and is reported as a wrong format.
        c.edit(edited);
        // Starts at None so that a refusal which sets no focus can be told from one that does.
        PatientCardFocus focus = PatientCardFocus::None;
        EXPECT_FALSE(SavePatientCard(s(), dog, loaded, edited, &focus)) << c.what;
        if (c.message.isEmpty())
            EXPECT_TRUE(t.ui().messages.isEmpty()) << c.what;
        else
            EXPECT_TRUE(t.ui().lastMessage().startsWith(c.message))
                << c.what << ": " << t.ui().lastMessage().toStdString();
        EXPECT_EQ(focus, c.focus) << c.what;
        EXPECT_EQ(patient(dog).value("jmeno").toString(), "Azor") << c.what;
    }
    // The animal's own chip is no conflict.
    s().ReadOnlyUser = false;
    // The chip is stored first and loaded afterwards, so the search for its number meets the very
    // animal that is being saved.
    ASSERT_TRUE(t.db().execute(Sql("UPDATE pacient SET rfid = '900222' WHERE id = :id").bind("id", dog)));
    const PatientCardData own = load(dog);
    PatientCardData edited = own;
    // This is the stored name, so the tattoo is the one real change in this save.
    edited.name = "Azor";
    edited.tattoo = "T1";
    EXPECT_TRUE(SavePatientCard(s(), dog, own, edited));
}

// A herd is spread over two tables, pacient and chovy, and one save has to update both or neither.
TEST_F(PatientCardTest, AHerdSaveWritesTheHerdPatientAndItsRecordTogether) {
    const int herd = AddHerd(s(), {.owner = owner, .stable = "Stáj A", .stableCode = "K1"});
    const PatientCardData loaded = load(herd);
    // An id above 0 shows that loading found the herd's own record; the checks on the second table
    // depend on it.
    ASSERT_GT(loaded.herdId, 0);
    EXPECT_EQ(loaded.stableName, "Stáj A");
    PatientCardData edited = loaded;
    edited.stableName = "Stáj B";
    // The array counts from 0 and the columns from 1, so counts[1] is stored in pocet2.
    edited.counts[1] = 7;
    edited.warning = "býk";
    edited.birthDate.clear();  // a herd has no birth date to check
    const PatientCardUpdate update = PatientCardChanges(s(), loaded, edited);
    // The patient's name is made from the stable and its code, "Stáj B" and "K1" giving "Stáj B
    // (K1)", while the search key is the upper-case stable name without the code. Clearing the
    // birth date adds no column.
    EXPECT_EQ(update.patient, (QList<PatientColumnValue>{
                                  {"anamneza", "býk"}, {"jmeno", "Stáj B (K1)"}, {"sjmeno", "STÁJ B"}}));
    // The stable name appears here a second time, in its own column; this is why a single edit
    // touches both tables.
    EXPECT_EQ(update.herd, (QList<PatientColumnValue>{{"staj", "Stáj B"}, {"pocet2", 7}}));
    ASSERT_TRUE(SavePatientCard(s(), herd, loaded, edited));
    EXPECT_EQ(patient(herd).value("jmeno").toString(), "Stáj B (K1)");
    EXPECT_EQ(rows("SELECT pocet2 FROM chovy WHERE pacient = :id", herd), 7);

    // A failing herd record update takes the patient's update back with it.
    const PatientCardData again = load(herd);
    // Starts from a fresh load, because the first save has changed what is stored.
    PatientCardData broken = again;
    broken.stableName = "Stáj C";
    // The text is too long for its column, which makes the update of chovy fail. The new stable
    // name also changes the patient's row, so there is something that must be undone.
    broken.postcode = "příliš dlouhé PSČ";
    EXPECT_FALSE(SavePatientCard(s(), herd, again, broken));
    // Still the name from the first save: "Stáj C" did not stay behind in the patient's table.
    EXPECT_EQ(patient(herd).value("jmeno").toString(), "Stáj B (K1)");
}

// A treatment record is tied to a visit, and once a line of that visit carries a document number
// the record may not be deleted. The refusal quotes the number found first; with all three kinds
// of lines billed it is the service's.
TEST_F(PatientCardTest, ABilledVisitKeepsItsVaccinationAndDewormingNamingTheFirstDocument) {
    const struct {
        const char* what;
        bool service, drug, material;
        QString document;
    } cases[] = {
        {"service", true, false, false, "S1"},
        {"drug", false, true, false, "L1"},
        {"material", false, false, true, "M1"},
        {"services before drugs", true, true, true, "S1"},
    };
    // This visit has a line but no document, which is different from a visit that has no lines.
    const int unbilled = AddVisit(s(), {.caseId = AddCase(s(), {.patient = dog})});
    AddServiceLine(s(), {.visit = unbilled});
    // The result is an optional inside an optional: the outer one tells that the lookup worked,
    // the inner one holds the document if there is one. Both levels are checked separately below.
    const auto none = BilledDocumentOfVisit(s(), unbilled);
    ASSERT_TRUE(none);
    EXPECT_FALSE(*none);
    for (const auto& c : cases) {
        // Every round gets a new case and visit, so lines billed in an earlier round cannot
        // influence the answer.
        const int visit = AddVisit(s(), {.caseId = AddCase(s(), {.patient = dog})});
        // All three kinds of lines are added each time and just their document numbers vary. In
        // the "material" case the lookup therefore has to pass over an unbilled service and an
        // unbilled drug before it reaches M1.
        AddServiceLine(s(), {.visit = visit, .document = c.service ? "S1" : ""});
        AddDrugLine(s(), {.visit = visit, .document = c.drug ? "L1" : ""});
        AddMaterialLine(s(), {.visit = visit, .document = c.material ? "M1" : ""});
        const auto billed = BilledDocumentOfVisit(s(), visit);
        ASSERT_TRUE(billed && *billed) << c.what;
        EXPECT_EQ(**billed, c.document) << c.what;
        // The record knows the visit and not the document, so the deletion has to go from the one
        // to the other.
        const int vaccination = addRecord("ockovani", visit);
        EXPECT_FALSE(DeleteTreatmentRecord(s(), TreatmentRecord::Vaccination, vaccination)) << c.what;
        EXPECT_EQ(t.ui().lastMessage(),
                  "Očkování již bylo vyúčtováno (doklad:" + c.document + ").\r\nNelze tudíž smazat.")
            << c.what;
        const int deworming = addRecord("odcerveni", visit);
        EXPECT_FALSE(DeleteTreatmentRecord(s(), TreatmentRecord::Deworming, deworming)) << c.what;
        EXPECT_EQ(t.ui().lastMessage(),
                  "Odčervení již bylo vyúčtováno (doklad:" + c.document + ").\r\nNelze tudíž smazat.")
            << c.what;
        // A false result alone would not prove that the row is still there, so both tables are
        // counted.
        EXPECT_EQ(rows("SELECT COUNT(*) FROM ockovani WHERE id = :id", vaccination), 1) << c.what;
        EXPECT_EQ(rows("SELECT COUNT(*) FROM odcerveni WHERE id = :id", deworming), 1) << c.what;
    }
    // The refusal comes before any confirmation: nobody is asked about a record that cannot be
    // deleted.
    EXPECT_TRUE(t.ui().questions.isEmpty());
}

// The question depends on where the record comes from. One from a visit gets the long text, which
// reminds the user to remove the charge from the visit by hand; one without a visit gets the short
// text.
TEST_F(PatientCardTest, AnUnbilledRecordIsDeletedAfterTheQuestionThatFitsIt) {
    const int visit = AddVisit(s(), {.caseId = AddCase(s(), {.patient = dog})});
    AddServiceLine(s(), {.visit = visit});
    const int fromVisit = addRecord("ockovani", visit);
    const int external = addRecord("odcerveni", 0);

    // Used up in order: No for the first attempt at the vaccination, Yes for the second, Yes for
    // the deworming.
    t.ui().answers = {Answer::No, Answer::Yes, Answer::Yes};
    EXPECT_FALSE(DeleteTreatmentRecord(s(), TreatmentRecord::Vaccination, fromVisit));
    // The declined question has to leave the record in place, as the second attempt needs it.
    EXPECT_EQ(rows("SELECT COUNT(*) FROM ockovani WHERE id = :id", fromVisit), 1);
    EXPECT_TRUE(DeleteTreatmentRecord(s(), TreatmentRecord::Vaccination, fromVisit));
    EXPECT_TRUE(DeleteTreatmentRecord(s(), TreatmentRecord::Deworming, external));
    EXPECT_EQ(rows("SELECT COUNT(*) FROM ockovani WHERE id = :id", fromVisit), 0);
    EXPECT_EQ(rows("SELECT COUNT(*) FROM odcerveni WHERE id = :id", external), 0);
    const QString full =
        "Jste si jist(a), že chcete smazat vybraný záznam?\r\nPo vymazání by se mělo ručně vymazat "
        "zaučtování v "
        "příslušné návštěvě\r\npopř. celou návštěvu.";
    // The long text stands here twice because the vaccination was asked about twice.
    EXPECT_EQ(t.ui().questions,
              (QList<QString>{full, full, "Jste si jist(a), že chcete smazat vybraný záznam?"}));

    // The read-only account deletes nothing and is not asked.
    const int another = addRecord("ockovani", 0);
    s().ReadOnlyUser = true;
    EXPECT_FALSE(DeleteTreatmentRecord(s(), TreatmentRecord::Vaccination, another));
    EXPECT_EQ(rows("SELECT COUNT(*) FROM ockovani WHERE id = :id", another), 1);
    // Still the three questions from above, so the read-only check comes before the question.
    EXPECT_EQ(t.ui().questions.size(), 3);
}

// The conversion deletes the herd record and the descriptions of its animals, clears the link in
// the patient's row and keeps the patient under the farm's name.
TEST_F(PatientCardTest, AHerdBecomesASingleAnimalWithoutItsHerdRecordsAndLink) {
    const int herd = AddHerd(s(), {.owner = owner, .farm = "Farma Lhota"});
    // A control: its rows have to survive, which shows that the deletions are limited to the
    // converted patient.
    const int other = AddHerd(s(), {.owner = owner});
    for (int p : {herd, other})
        ASSERT_TRUE(t.db().execute(
            Sql("INSERT INTO chovypopis (pacient, cislo, ident, zvire) VALUES (:p, '1', 'CZ1', 'kráva')")
                .bind("p", p)));
    // The session is pointed at the herd so that the end of the test can see its species change
    // along with the row.
    s().CurrentPatient.Id = herd;
    s().CurrentPatient.Species = "chov";

    t.ui().answers = {Answer::No};
    EXPECT_FALSE(ConvertHerdToSingleAnimal(s(), herd));
    EXPECT_EQ(rows("SELECT COUNT(*) FROM chovy WHERE pacient = :id", herd), 1);

    // The question count stays at 1, left over from the declined attempt, so this account is
    // turned away without being asked.
    s().ReadOnlyUser = true;
    EXPECT_FALSE(ConvertHerdToSingleAnimal(s(), herd));
    EXPECT_EQ(t.ui().questions.size(), 1);
    s().ReadOnlyUser = false;

    t.ui().answers = {Answer::Yes};
    ASSERT_TRUE(ConvertHerdToSingleAnimal(s(), herd));
    EXPECT_EQ(t.ui().questions.last(),
              "Jste si jist(a), že chcete změnit druh chov na domácí chov?\r\nZáznam o chovu a popis zvířat "
              "v chovu "
              "bude smazán!");
    const Row row = patient(herd);
    EXPECT_EQ(row.value("druh").toString(), "domácí chov");
    EXPECT_EQ(row.value("jmeno").toString(), "Farma Lhota");
    // toInt() gives 0 for a NULL column too, so the check accepts either form of a cleared link.
    EXPECT_EQ(row.value("chov").toInt(), 0);
    EXPECT_EQ(rows("SELECT COUNT(*) FROM chovy WHERE pacient = :id", herd), 0);
    EXPECT_EQ(rows("SELECT COUNT(*) FROM chovypopis WHERE pacient = :id", herd), 0);
    EXPECT_EQ(s().CurrentPatient.Species, "domácí chov");
    // Another herd keeps its records.
    EXPECT_EQ(rows("SELECT COUNT(*) FROM chovy WHERE pacient = :id", other), 1);
    EXPECT_EQ(rows("SELECT COUNT(*) FROM chovypopis WHERE pacient = :id", other), 1);
}

// Plain functions that need neither database nor session, hence TEST without the fixture.
TEST(PatientCardValues, ImageKindsAndPassportValidity) {
    // The known kinds run from 0 to 4; -1 and 5 test the values just outside both ends.
    const QStringList kinds{ImageKindName(-1), ImageKindName(0), ImageKindName(1), ImageKindName(2),
                            ImageKindName(3),  ImageKindName(4), ImageKindName(5)};
    EXPECT_EQ(kinds, (QStringList{"", "RTG", "FOTO", "UZV", "EKG", "VIDEO", ""}));
    // The validity is the issue date plus 20 years: 29.02.2024 gives 29.02.2044, again a leap
    // year. A short "5.6.2020" is accepted and padded in the result, while a blank mask or an
    // impossible day gives an empty text.
    EXPECT_EQ(PetPassportValidity("29.02.2024"), "29.02.2044");
    EXPECT_EQ(PetPassportValidity("5.6.2020"), "05.06.2040");
    EXPECT_EQ(PetPassportValidity("  .  .    "), "");
    EXPECT_EQ(PetPassportValidity("31.02.2020"), "");
}

// Follows one card from filling to saving. Each kind of history gets one row beforehand, so every
// grid has something to show.
TEST_F(PatientCardTest, TheCardShowsTheHistoryAndSavesWhatIsTypedIntoIt) {
    const int pripad = AddCase(s(), {.patient = dog, .name = "Otitis", .ident = "26/1"});
    const int visit = AddVisit(s(), {.caseId = pripad});
    addRecord("ockovani", visit);
    addRecord("odcerveni", 0);
    ASSERT_GT(testing::AddResult(s(), {.visit = visit,
                                       .at = QDateTime(QDate(2026, 3, 2), QTime(9, 0)),
                                       .name = "Krev",
                                       .text = "Hb 120"}),
              0);
    // The stored type 4 is what the image grid later shows as "VIDEO".
    ASSERT_TRUE(t.db().execute(
        Sql("INSERT INTO obrazky (pacient, datum, typ, nazev, soubor) VALUES (:p, :d, 4, 'Chůze', 'a.mp4')")
            .bind("p", dog)
            .bind("d", QDateTime(QDate(2026, 3, 2), QTime(9, 0)))));

    testing::RecordingMainWindow main;
    QList<clinical::XRayListRequest> xrays;
    // Only the X-ray list is registered, and that before the card is created; the vaccination
    // window is left out so that its disabled button can be checked too.
    main.registry.add(clinical::XRayList, [&](CommandContext&, const clinical::XRayListRequest& r) {
        xrays.append(r);
        return std::optional<clinical::XRayListResult>(clinical::XRayListResult{});
    });
    CommandContext context{s(), nullptr, main};
    TfKartaPac card(context);
    // The data has to be filled in before FormShow(), which the test calls itself because the
    // dialog is not run modally here.
    ASSERT_TRUE(card.fill(owner, dog));
    card.FormShow();
    FormDriver d(card);
    EXPECT_EQ(card.windowTitle(), QString("Karta pacienta - registrační číslo: %1").arg(dog));
    EXPECT_EQ(d.child<QLineEdit>("Edit1")->text(), "Malý Petr");
    EXPECT_EQ(d.child<QLineEdit>("Edit4")->text(), "Azor");
    // These two belong to herds and are hidden for a single animal. isHidden() reads the widget's
    // own state, whereas isVisible() would also be false merely because the window is not on the
    // screen.
    EXPECT_TRUE(d.child<QWidget>("Panel1")->isHidden());
    EXPECT_TRUE(d.child<QWidget>("NeChovBtn")->isHidden());
    // Reads the grid's model directly, so neither scrolling nor painting matters.
    const auto cell = [&](const char* grid, int row, int column) {
        const QAbstractItemModel* model = d.child<QTableView>(grid)->model();
        return model->data(model->index(row, column)).toString();
    };
    EXPECT_EQ(d.child<QTableView>("OckovaniGrid")->model()->rowCount(), 1);
    EXPECT_EQ(cell("OdcerveniGrid", 0, 1), "Rabisin");
    EXPECT_EQ(cell("PripadyGrid", 0, 1), "26/1");
    EXPECT_EQ(cell("ObrazkyGrid", 0, 1), "VIDEO");
    EXPECT_EQ(d.child<QPlainTextEdit>("DBMemo1")->toPlainText(), "Hb 120");
    // Enabled because a laboratory result exists; for an animal without results the statistics
    // stay out of reach.
    EXPECT_TRUE(d.child<QPushButton>("StatVysledek0Btn")->isEnabled());
    // Windows nobody registered cannot be opened; the X-ray list can.
    EXPECT_FALSE(d.child<QPushButton>("EXvakcinaBtn")->isEnabled());
    EXPECT_TRUE(d.child<QPushButton>("RTGBtn")->isEnabled());
    d.click("RTGBtn");
    ASSERT_EQ(xrays.size(), 1);
    EXPECT_EQ(xrays[0].patientId, dog);
    EXPECT_EQ(xrays[0].caseId, 0);  // every case of the animal

    // Enter does not save.
    d.type("Edit4", "Azor II");
    // In a Qt dialog Enter normally presses the default button, which could close the card in the
    // middle of typing.
    d.press("Edit4", Qt::Key_Return);
    EXPECT_FALSE(d.closed());
    d.click("Ulozit");
    EXPECT_TRUE(d.closed());
    // changed() tells the opener that something was stored, so it can refresh its own view.
    EXPECT_TRUE(card.changed());
    EXPECT_EQ(patient(dog).value("jmeno").toString(), "Azor II");
}

// The external records, registrations and image record belong to later parts of the program: the
// card hands each exactly its values, and their buttons work only while one is registered.
TEST_F(PatientCardTest, TheCardHandsItsValuesToTheWindowsOfTheRecordsAndRegistrations) {
    // The three dates are all different, so a request that took one in place of another would fail
    // the checks below.
    ASSERT_TRUE(t.db().execute(Sql("UPDATE pacient SET pohlavi = 'samice', barva = 'trikolóra', "
                                   "pas = 'CZ-77', vydan = :dp, rfid = '203098100012345', "
                                   "cipovan = :dc, tetovani = 'T12', dt_nar = :dn, anamneza = 'kouše' "
                                   "WHERE id = :id")
                                   .bind("dp", QDate(2024, 2, 29))
                                   .bind("dc", QDate(2024, 2, 1))
                                   .bind("dn", QDate(2019, 2, 1))
                                   .bind("id", dog)));
    ASSERT_TRUE(t.db().execute(
        Sql("INSERT INTO obrazky (pacient, datum, typ, nazev, soubor) VALUES (:p, :d, 2, 'Břicho', 'b.jpg')")
            .bind("p", dog)
            .bind("d", QDateTime(QDate(2026, 3, 2), QTime(9, 5)))));
    testing::RecordingMainWindow main;
    CommandContext context{s(), nullptr, main};
    {
        // Nobody registered them: the buttons are disabled, and a request is refused.
        TfKartaPac card(context);
        ASSERT_TRUE(card.fill(owner, dog));
        card.FormShow();
        FormDriver d(card);
        for (const char* name : {"EXvakcinaBtn", "ExCervyBtn", "SpeedButton1", "SpeedButton2", "RTGBtn"})
            EXPECT_FALSE(d.child<QAbstractButton>(name)->isEnabled()) << name;
        // Bypasses the disabled button and opens the window through the context; with nothing
        // registered the result is empty.
        EXPECT_FALSE(
            context.windows.open(lab::PassportRegistration, context, PassportRegistrationOf(card.input())));
        // There is an image in the grid, but no window to show it. The double click has to do
        // nothing, without even a message, which the next check confirms.
        card.ObrazkyGridDblClick();
        EXPECT_TRUE(t.ui().unexpected.isEmpty());
    }

    QList<clinical::ExternalTreatmentRequest> external;
    QList<lab::PassportRegistrationRequest> passports;
    QList<lab::RfidRegistrationRequest> rfids;
    QList<clinical::ImageRecordRequest> images;
    // The template arguments name the request and the result; Nothing is used for windows that
    // give no value back.
    main.registry.add<clinical::ExternalTreatmentRequest, Nothing>(
        clinical::ExternalTreatment, [&](CommandContext&, const clinical::ExternalTreatmentRequest& r) {
            external.append(r);
            return std::optional<Nothing>(Nothing{});
        });
    main.registry.add<lab::PassportRegistrationRequest, Nothing>(
        lab::PassportRegistration, [&](CommandContext&, const lab::PassportRegistrationRequest& r) {
            passports.append(r);
            return std::optional<Nothing>(Nothing{});
        });
    main.registry.add<lab::RfidRegistrationRequest, Nothing>(
        lab::RfidRegistration, [&](CommandContext&, const lab::RfidRegistrationRequest& r) {
            rfids.append(r);
            return std::optional<Nothing>(Nothing{});
        });
    main.registry.add<clinical::ImageRecordRequest, int>(
        clinical::ImageRecord, [&](CommandContext&, const clinical::ImageRecordRequest& r) {
            images.append(r);
            return std::optional<int>(r.imageId);
        });
    // A second card, created now that the windows are registered, so that its buttons are enabled.
    TfKartaPac card(context);
    ASSERT_TRUE(card.fill(owner, dog));
    card.FormShow();
    FormDriver d(card);
    // What the user typed counts, not only what was stored.
    d.type("Edit4", "Azorka");

    // Both buttons open the same window; the kind in the request is what separates a vaccination
    // from a deworming.
    d.click("EXvakcinaBtn");
    d.click("ExCervyBtn");
    ASSERT_EQ(external.size(), 2);
    EXPECT_EQ(external[0].patientId, dog);
    EXPECT_EQ(external[0].kind, clinical::ExternalTreatmentKind::Vaccination);
    EXPECT_EQ(external[1].kind, clinical::ExternalTreatmentKind::Deworming);

    d.click("SpeedButton1");
    ASSERT_EQ(passports.size(), 1);
    // The passport request carries the end of validity, counted from the issue date 29.02.2024,
    // and not the issue date itself.
    const lab::PassportRegistrationRequest& p = passports[0];
    EXPECT_EQ(p.name, "Azorka");
    EXPECT_EQ(p.species, "pes");
    EXPECT_EQ(p.breed, "bígl");
    EXPECT_EQ(p.sex, "samice");
    EXPECT_EQ(p.birthDate, "01.02.2019");
    EXPECT_EQ(p.colour, "trikolóra");
    EXPECT_EQ(p.passportNumber, "CZ-77");
    EXPECT_EQ(p.passportValidUntil, "29.02.2044");
    EXPECT_EQ(p.chip, "203098100012345");
    EXPECT_EQ(p.chipDate, "01.02.2024");
    EXPECT_EQ(p.tattoo, "T12");

    d.click("SpeedButton2");
    ASSERT_EQ(rfids.size(), 1);
    // Unlike the passport request, this one carries the issue date of the passport as it is, and
    // the warning note as well.
    const lab::RfidRegistrationRequest& r = rfids[0];
    EXPECT_EQ(r.name, "Azorka");
    EXPECT_EQ(r.sex, "samice");
    EXPECT_EQ(r.passportNumber, "CZ-77");
    EXPECT_EQ(r.passportDate, "29.02.2024");
    EXPECT_EQ(r.chip, "203098100012345");
    EXPECT_EQ(r.chipDate, "01.02.2024");
    EXPECT_EQ(r.warning, "kouše");

    QTableView* imageGrid = d.child<QTableView>("ObrazkyGrid");
    // The double click handler takes no position and works with the grid's current row, so one has
    // to be chosen first.
    imageGrid->setCurrentIndex(imageGrid->model()->index(0, 0));
    card.ObrazkyGridDblClick();
    ASSERT_EQ(images.size(), 1);
    EXPECT_GT(images[0].imageId, 0);
    // The stored timestamp, 2 March 2026 at 9:05, is handed over as two texts, a date and a time.
    EXPECT_EQ(images[0].date, "02.03.2026");
    EXPECT_EQ(images[0].time, "09:05");
    EXPECT_EQ(images[0].type, 2);
    EXPECT_EQ(images[0].description, "Břicho");
    EXPECT_EQ(images[0].file, "b.jpg");
    EXPECT_TRUE(t.ui().unexpected.isEmpty()) << t.ui().unexpected.join("; ").toStdString();
}

// A herd is used because its card shows the most controls: visibility follows the kind of patient,
// while the account decides what may be pressed.
TEST_F(PatientCardTest, TheReadOnlyAccountBrowsesTheCardButCannotChangeIt) {
    const int herd = AddHerd(s(), {.owner = owner});
    s().ReadOnlyUser = true;
    testing::RecordingMainWindow main;
    CommandContext context{s(), nullptr, main};
    TfKartaPac card(context);
    ASSERT_TRUE(card.fill(owner, herd));
    card.FormShow();
    FormDriver d(card);
    EXPECT_FALSE(d.child<QWidget>("Panel1")->isHidden());
    EXPECT_FALSE(d.child<QComboBox>("ComboBox1")->isEnabled());
    EXPECT_FALSE(d.child<QWidget>("NeChovBtn")->isHidden());
    // NeChovBtn is in the list although it is visible. Nothing is registered in this test, so the
    // two buttons starting with EX would be disabled for an ordinary account as well.
    for (const char* name :
         {"Ulozit", "Button2", "NeChovBtn", "XVakcinaBtn", "XCervyBtn", "EXvakcinaBtn", "ExCervyBtn"})
        EXPECT_FALSE(d.child<QPushButton>(name)->isEnabled()) << name;
    // Without results there is nothing for the statistics.
    EXPECT_FALSE(d.child<QPushButton>("StatVysledek3Btn")->isEnabled());
    EXPECT_TRUE(d.child<QPushButton>("ChovBtn")->isEnabled());
}

// The same conversion as above, this time started from the open card, which has to rearrange
// itself without being closed.
TEST_F(PatientCardTest, TheCardTurnsItsHerdIntoASingleAnimal) {
    const int herd = AddHerd(s(), {.owner = owner, .farm = "Farma Lhota"});
    s().CurrentPatient.Id = herd;
    testing::RecordingMainWindow main;
    CommandContext context{s(), nullptr, main};
    TfKartaPac card(context);
    ASSERT_TRUE(card.fill(owner, herd));
    card.FormShow();
    FormDriver d(card);
    EXPECT_GT(card.HerdId, 0);
    // For a herd the box offers "chov"; after the conversion the entry is gone. findText()
    // compares whole texts by default, so "domácí chov" does not count as a match.
    ASSERT_GE(d.child<QComboBox>("ComboBox1")->findText("chov"), 0);
    t.ui().answers = {Answer::Yes};
    d.click("NeChovBtn");
    EXPECT_EQ(card.HerdId, 0);
    EXPECT_TRUE(d.child<QWidget>("Panel1")->isHidden());
    EXPECT_FALSE(d.child<QWidget>("Panel2")->isHidden());
    EXPECT_TRUE(d.child<QWidget>("NeChovBtn")->isHidden());
    auto* species = d.child<QComboBox>("ComboBox1");
    EXPECT_TRUE(species->isEnabled());
    EXPECT_EQ(species->currentText(), "domácí chov");
    EXPECT_EQ(species->findText("chov"), -1);
    EXPECT_EQ(d.child<QLineEdit>("Edit4")->text(), "Farma Lhota");
    // Cancelling does not undo the conversion, which was stored at once; that is why changed() is
    // true even without a save.
    d.click("Storno");
    EXPECT_TRUE(d.closed());
    // The opener refreshes its list.
    EXPECT_TRUE(card.changed());
}

TEST_F(PatientCardTest, TheCardOpensFromTheCardIndexAndForOtherSubsystems) {
    // Two registries take part: this one runs the menu command, while the main window's opens
    // windows by request. Both have to be filled.
    CommandRegistry registry;
    registry.addRegistered();
    testing::RecordingMainWindow main;
    main.registry.addRegistered();
    ASSERT_TRUE(main.registry.has(clients::PatientCard));
    CommandContext context{s(), nullptr, main};

    // Queued before the command, because running it does not return until the dialog is closed.
    testing::AnswerNextModal(t.ui(), [](FormDriver& d) {
        d.type("Edit9", "černá");
        d.click("Ulozit");
    });
    ASSERT_TRUE(registry.run("pKarta", context));
    EXPECT_EQ(patient(dog).value("barva").toString(), "černá");

    testing::AnswerNextModal(t.ui(), [](FormDriver& d) {
        EXPECT_EQ(d.child<QLineEdit>("Edit9")->text(), "černá");
        d.click("Storno");
    });
    // The comparison holds only if a card was opened and closed without saving; an empty optional,
    // as for the missing animal below, is not equal to false.
    EXPECT_EQ(context.windows.open(clients::PatientCard, context, {owner, dog}), false);
    // Both queued dialog runs have been used, so a card really appeared each time.
    EXPECT_TRUE(t.ui().modalRuns.empty());
    // An animal that is not there: no card.
    EXPECT_FALSE(context.windows.open(clients::PatientCard, context, {owner, dog + 100}));

    // An id of 0 means that no animal is selected, and the command answers with a message instead
    // of a card.
    s().CurrentPatient.Id = 0;
    registry.run("pKarta", context);
    EXPECT_EQ(t.ui().lastMessage(), "Vyberte nejdříve pacienta!");
    EXPECT_TRUE(t.ui().unexpected.isEmpty());
}

}  // namespace
}  // namespace karmo
