/*
 * Checks how a new patient is saved, from plain input up to the card the user fills in, and how
 * the chip reader button behaves. Saving takes an input structure, runs its checks in a fixed
 * order and either returns id 0 with the field to focus and a message, or writes the patient, with
 * a second record for a herd. Tests start from a valid dog or herd and change only what they are
 * about. The reader button is tested apart from any hardware: its port is replaced by callbacks
 * that log their calls, and the session's buffer plays the part of the incoming data.
 */
#include <gtest/gtest.h>

#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QToolButton>

#include "clients/breeds.h"
#include "clients/new_patient.h"
#include "clients/new_patient_form.h"
#include "clients/rfid_button.h"
#include "core/base/session.h"
#include "core/db/database.h"
#include "testing/form_driver.h"
#include "testing/row_builders.h"
#include "testing/test_database.h"

namespace karmo {
namespace {

using testing::FormDriver;
using testing::TestDatabase;

class NewPatientTest : public ::testing::Test {
  protected:
    // Runs before each test body, so the owner id is already valid when dog() and herd() put it
    // into their input.
    void SetUp() override { owner = testing::AddOwner(t.session()); }

    // The smallest input that saves without a refusal. Species and breed have capitals on purpose,
    // because saving is expected to lower their case.
    NewPatientInput dog() {
        NewPatientInput in;
        in.ownerIdText = QString::number(owner);
        in.species = QStringLiteral("Pes");
        in.breed = QStringLiteral("Ovčák NĚMECKÝ");
        in.name = QStringLiteral("Žeryk");
        in.birthDate = QStringLiteral("03.04.2020");
        return in;
    }
    // Leaves the birth date empty, which would be refused for an animal. Note and warning hold the
    // same text but end in different records: the note in the herd's, the warning in the
    // patient's.
    NewPatientInput herd() {
        NewPatientInput in;
        in.ownerIdText = QString::number(owner);
        in.species = QStringLiteral("Chov");
        in.farm = QStringLiteral("Farma Lhota");
        in.stableName = QStringLiteral("Stáj u lesa");
        in.stableCode = QStringLiteral("CZ123");
        in.registration = QStringLiteral("REG-7");
        in.postcode = QStringLiteral("533 12");
        in.cadastralCode = QStringLiteral("612345");
        in.cadastralName = QStringLiteral("Lhota");
        in.region = QStringLiteral("Pardubický");
        in.kinds = {QStringLiteral("skot"), QStringLiteral("ovce"), {}, {}};
        in.counts = {40, 12, 0, 0};
        in.note = QStringLiteral("pozor býk");
        in.warning = QStringLiteral("pozor býk");
        in.distance = 12.5;
        return in;
    }
    int patients() {
        return t.db().selectFirst(Sql("SELECT COUNT(*) AS n FROM pacient")).value()->value("n").toInt();
    }
    // Needs the id of an existing row, so the tests assert a successful save first.
    Row patient(int id) {
        return t.db().selectFirst(Sql("SELECT * FROM pacient WHERE id = :id").bind("id", id)).value().value();
    }

    TestDatabase t;
    int owner = 0;
};

TEST_F(NewPatientTest, SaveRefusesInTheOrderOfItsChecksAndWritesNothing) {
    struct Case {
        const char* what;
        std::function<void(NewPatientInput&)> change;
        NewPatientFocus focus;
        QString message;
    };
    // The first two cases break two rules at once, and the single message shows which check comes
    // first: owner before species, and species before birth date. The rest break one rule each. A
    // date mask with only its dots counts as missing, while 31.02.2020 is filled in but not a real
    // day, so it gets the format message.
    const QList<Case> cases = {
        {"no owner, no species",
         [](NewPatientInput& in) {
             in.ownerIdText.clear();
             in.species.clear();
         },
         NewPatientFocus::Cancel, "Před zapsáním nového pacienta se vraťte a vyberte nejdříve majitele."},
        {"no species, no birth date",
         [](NewPatientInput& in) {
             in.species.clear();
             in.birthDate.clear();
         },
         NewPatientFocus::Species, "Druh musí být zadán."},
        {"blank birth date mask", [](NewPatientInput& in) { in.birthDate = "  .  .    "; },
         NewPatientFocus::BirthDate,
         "Datum narození musí být zadáno.\r\nPokud jej neznáte použijte přibližné."},
        {"invalid birth date", [](NewPatientInput& in) { in.birthDate = "31.02.2020"; },
         NewPatientFocus::BirthDate, "Nesprávný formát data (dd.mm.yyyy)"},
        {"invalid chipping date", [](NewPatientInput& in) { in.chipDate = "99.99.2020"; },
         NewPatientFocus::ChipDate, "Nesprávný formát data (dd.mm.yyyy)"},
    };
    for (const Case& c : cases) {
        // A new input for every case, since both the change and the save itself can alter it.
        NewPatientInput in = dog();
        c.change(in);
        // Messages pile up in the shared fixture; without clearing them the comparison with
        // exactly one text would fail from the second case on.
        t.ui().messages.clear();
        const NewPatientResult result = SaveNewPatient(t.session(), in);
        EXPECT_EQ(result.patientId, 0) << c.what;
        EXPECT_EQ(result.focus, c.focus) << c.what;
        EXPECT_EQ(t.ui().messageTexts(), QStringList{c.message}) << c.what;
    }
    // Counted once after all the cases, so a row written by any of them would show.
    EXPECT_EQ(patients(), 0);
}

TEST_F(NewPatientTest, AnimalIsWrittenLowerCasedWithItsFieldsAndNoDatesAsTheOldestDay) {
    // Switches on the number derived from the life number, which is checked at the end of this
    // test as RFID_I.
    t.session().Settings.EarNumberMode = true;
    NewPatientInput in = dog();
    in.colour = "černá";
    in.sex = "pes";
    in.chip = "900123000111222";
    in.rabiesTag = "L-1";
    in.tattoo = "T9";
    in.warning = "kouše";
    in.distance = 3.5;
    in.passport = "CZ-P-1";
    // An unfilled mask is accepted here, unlike for the birth date, and is stored as 30.12.1899.
    in.passportDate = "  .  .    ";
    in.chipDate = "05.05.2020";
    in.location = "kotec";
    in.studBook = "ČMKU";
    in.studBookEntry = "1234/20";
    in.lifeNumber = "CZ 123-456";
    in.station = "od Lesa";
    in.insured = true;
    const NewPatientResult result = SaveNewPatient(t.session(), in);
    ASSERT_GT(result.patientId, 0);
    // Saving changes the caller's structure in place, which is how a form can show the lowered
    // text afterwards. The name keeps its capitals.
    EXPECT_EQ(in.species, "pes");
    EXPECT_EQ(in.breed, "ovčák německý");

    const Row row = patient(result.patientId);
    EXPECT_EQ(row.value("majitel").toInt(), owner);
    EXPECT_EQ(row.value("druh").toString(), "pes");
    EXPECT_EQ(row.value("rasa").toString(), "ovčák německý");
    EXPECT_EQ(row.value("jmeno").toString(), "Žeryk");
    // An upper-case copy of the name, with the accented letter converted too.
    EXPECT_EQ(row.value("sjmeno").toString(), "ŽERYK");
    EXPECT_EQ(row.value("dt_nar").toDate(), QDate(2020, 4, 3));
    EXPECT_EQ(row.value("pohlavi").toString(), "pes");
    EXPECT_EQ(row.value("rfid").toString(), "900123000111222");
    EXPECT_EQ(row.value("LYSS").toString(), "L-1");
    EXPECT_EQ(row.value("tetovani").toString(), "T9");
    EXPECT_EQ(row.value("barva").toString(), "černá");
    EXPECT_EQ(row.value("anamneza").toString(), "kouše");
    EXPECT_DOUBLE_EQ(row.value("distance").toDouble(), 3.5);
    EXPECT_EQ(row.value("pas").toString(), "CZ-P-1");
    EXPECT_EQ(row.value("vydan").toDate(), QDate(1899, 12, 30));
    EXPECT_EQ(row.value("cipovan").toDate(), QDate(2020, 5, 5));
    EXPECT_EQ(row.value("umisteni").toString(), "kotec");
    // Stud book and entry share one column, joined by a bar.
    EXPECT_EQ(row.value("pkniha").toString(), "ČMKU|1234/20");
    EXPECT_EQ(row.value("stanice").toString(), "od Lesa");
    EXPECT_EQ(row.value("zivcislo").toString(), "CZ 123-456");
    EXPECT_EQ(row.value("pojisten").toInt(), 1);
    EXPECT_EQ(row.value("prodano").toInt(), 0);
    EXPECT_EQ(row.value("dead").toInt(), 0);
    EXPECT_EQ(row.value("chov").toInt(), 0);
    // Only the digits of the life number count: "CZ 123-456" gives 123456.
    EXPECT_EQ(row.value("RFID_I").toInt(), 123456);
}

TEST_F(NewPatientTest, HerdIsAHerdPatientWithItsRecordWrittenTogether) {
    t.session().Settings.EarNumberMode = true;
    NewPatientInput in = herd();
    const NewPatientResult result = SaveNewPatient(t.session(), in);
    ASSERT_GT(result.patientId, 0);
    const Row row = patient(result.patientId);
    EXPECT_EQ(row.value("druh").toString(), "chov");
    EXPECT_EQ(row.value("rasa").toString(), "Farma Lhota");
    // The shown name adds the stable code in brackets, while the upper-case copy below is made
    // from the stable name alone.
    EXPECT_EQ(row.value("jmeno").toString(), "Stáj u lesa (CZ123)");
    EXPECT_EQ(row.value("sjmeno").toString(), "STÁJ U LESA");
    // A herd has no birth date of its own, so the day of saving is used, taken from the test clock
    // so that the result does not depend on the real date.
    EXPECT_EQ(row.value("dt_nar").toDate(), t.clock().today());
    // The registration number goes into the column that holds the chip for an animal.
    EXPECT_EQ(row.value("rfid").toString(), "REG-7");
    EXPECT_EQ(row.value("anamneza").toString(), "pozor býk");
    EXPECT_DOUBLE_EQ(row.value("distance").toDouble(), 12.5);
    EXPECT_EQ(row.value("vydan").toDate(), QDate(1899, 12, 30));
    EXPECT_EQ(row.value("cipovan").toDate(), QDate(1899, 12, 30));
    EXPECT_EQ(row.value("pohlavi").toString(), "");
    EXPECT_EQ(row.value("pojisten").toInt(), 0);
    // Stays 0 even with the ear number mode on, as this input has no life number.
    EXPECT_EQ(row.value("RFID_I").toInt(), 0);

    // The two records point at each other: the patient's chov leads to the herd record, whose
    // pacient must lead back to the same patient.
    const Row record =
        t.db()
            .selectFirst(Sql("SELECT * FROM chovy WHERE id = :id").bind("id", row.value("chov")))
            .value()
            .value();
    EXPECT_EQ(record.value("pacient").toInt(), result.patientId);
    EXPECT_EQ(record.value("majitel").toInt(), owner);
    EXPECT_EQ(record.value("farma").toString(), "Farma Lhota");
    EXPECT_EQ(record.value("kodstaj").toString(), "CZ123");
    EXPECT_EQ(record.value("staj").toString(), "Stáj u lesa");
    EXPECT_EQ(record.value("psc").toString(), "533 12");
    EXPECT_EQ(record.value("kodKU").toString(), "612345");
    EXPECT_EQ(record.value("jmenoKU").toString(), "Lhota");
    EXPECT_EQ(record.value("okres").toString(), "Pardubický");
    EXPECT_EQ(record.value("druh1").toString(), "skot");
    EXPECT_EQ(record.value("druh2").toString(), "ovce");
    EXPECT_EQ(record.value("pocet1").toInt(), 40);
    EXPECT_EQ(record.value("pocet2").toInt(), 12);
    EXPECT_EQ(record.value("poznamka").toString(), "pozor býk");

    // Without a stable code the name is the stable alone.
    EXPECT_EQ(HerdPatientName("Stáj u lesa", ""), "Stáj u lesa");
}

TEST_F(NewPatientTest, FailedHerdSaveWritesNothingSoSavingAgainLeavesOneHerd) {
    NewPatientInput in = herd();
    in.stableCode = "CODE-TOO-LONG";  // wider than the herd record's column
    // The herd record is what fails, so finding no patient afterwards proves that both writes
    // stand or fall together. If the patient stayed behind, the second attempt would leave two.
    EXPECT_EQ(SaveNewPatient(t.session(), in).patientId, 0);
    EXPECT_FALSE(t.ui().messages.isEmpty());  // the failure was reported
    EXPECT_EQ(patients(), 0);
    in.stableCode = "CZ1";
    EXPECT_GT(SaveNewPatient(t.session(), in).patientId, 0);
    EXPECT_EQ(patients(), 1);
}

TEST_F(NewPatientTest, ChipUsedByAnotherPatientIsRefused) {
    // The chip is set by a direct update, so the conflict exists before any save through the
    // tested function.
    testing::NewPatient other;
    other.owner = owner;
    const int existing = testing::AddPatient(t.session(), other);
    ASSERT_TRUE(
        t.db().execute(Sql("UPDATE pacient SET rfid = '900111' WHERE id = :id").bind("id", existing)));
    NewPatientInput in = dog();
    in.chip = "900111";
    EXPECT_EQ(SaveNewPatient(t.session(), in).patientId, 0);
    // The message names the patient that already has the chip, so the id has to be the existing
    // one.
    EXPECT_EQ(t.ui().lastMessage(),
              QStringLiteral("RFID:900111 je již přiřazeno zviřeti ID: %1").arg(existing));
    EXPECT_EQ(patients(), 1);
    // A herd's registration number is not a chip.
    NewPatientInput h = herd();
    // The same number that was just refused for a dog passes for a herd.
    h.registration = "900111";
    EXPECT_GT(SaveNewPatient(t.session(), h).patientId, 0);
}

TEST(NewPatientPicks, PostcodeAndCadastralPicksAreCutIntoTheirFields) {
    // Picks arrive as one string of fixed-width columns: five characters of postcode, then 45, 45
    // and 25 padded with spaces. The place therefore starts at position 5 and loses its padding,
    // and the postcode gains a space after its third digit.
    const QString postcode = QStringLiteral("53312") + QStringLiteral("Lhota u Chrasti").leftJustified(45) +
                             QStringLiteral("Chrast").leftJustified(45) +
                             QStringLiteral("Chrudim").leftJustified(25);
    EXPECT_EQ(PostcodeFromPick(postcode).postcode, "533 12");
    EXPECT_EQ(PostcodeFromPick(postcode).place, "Lhota u Chrasti");
    // Columns of 10, 40 and 20 characters. The preset is the way back: code and name padded to the
    // same widths give the first 50 characters of such a row.
    const QString area = QStringLiteral("612345").leftJustified(10) +
                         QStringLiteral("Lhota").leftJustified(40) +
                         QStringLiteral("Pardubický").leftJustified(20);
    EXPECT_EQ(CadastralFromPick(area).code, "612345");
    EXPECT_EQ(CadastralFromPick(area).name, "Lhota");
    EXPECT_EQ(CadastralFromPick(area).region, "Pardubický");
    EXPECT_EQ(CadastralPreset("612345", "Lhota"), area.left(50));
    EXPECT_EQ(FirstNoteLine("první\r\ndruhá"), "první");
}

// The chip button per reader type: what each click does to the port, the buffer and the button.
class RfidButtonTest : public ::testing::Test {
  protected:
    // Opening succeeds every time and leaves its text argument untouched, so these tests cover the
    // order of the port calls and not a port that fails to open.
    RfidButtonPort port() {
        return {[this](QString*) {
                    calls << "open";
                    return true;
                },
                [this] { calls << "close"; }};
    }
    // The last argument stands for the message that waits for the user. Data is added to the
    // buffer at that moment, as if the reader had sent it meanwhile. It is appended, not assigned,
    // so old content that was not cleared would show up in the result.
    std::optional<QString> click(RfidButtonState& state) {
        return state.click(t.session(), port(), [this](const QString& message) {
            calls << "wait";
            waited = message;
            t.session().RfidChipBuffer += arriving;
        });
    }
    TestDatabase t;
    QStringList calls;
    QString waited;
    QString arriving;
};

TEST_F(RfidButtonTest, DatamarsConnectsOnTheFirstClickAndReadsOnTheSecond) {
    RfidButtonState state("DATAMARS");
    // Left over from earlier; it must be gone after connecting, or the next read would return it
    // in front of the new number.
    t.session().RfidChipBuffer = "old";
    EXPECT_FALSE(click(state));
    // The port is closed before it is opened, even on the first click.
    EXPECT_EQ(calls, QStringList({"close", "open"}));
    EXPECT_EQ(t.session().RfidChipBuffer, "");
    EXPECT_EQ(state.tag(), 1);
    EXPECT_EQ(state.glyph(), RfidButtonState::Glyph::Listening);
    EXPECT_EQ(state.hint(), "načte RFID z čtečky");

    // A control character, spaces and a line end surround the digits; the result keeps the digits
    // alone, 90012345.
    t.session().RfidChipBuffer = "\x02 9001 2345\r\n";
    calls.clear();
    EXPECT_EQ(click(state), "90012345");
    EXPECT_EQ(calls, QStringList({"close"}));
    EXPECT_EQ(state.tag(), 0);
    EXPECT_EQ(state.glyph(), RfidButtonState::Glyph::Connect);
    EXPECT_EQ(state.hint(), "připojit čtečku");
}

TEST_F(RfidButtonTest, TrovanFirstReadsTheBufferThenAlternates) {
    RfidButtonState state("TROVAN");
    // Unlike the reader above, this button starts in its reading state, so the first click returns
    // the buffer without opening the port.
    t.session().RfidChipBuffer = "AB 12";
    EXPECT_EQ(click(state), "AB12");  // a fresh button takes what the buffer holds
    EXPECT_EQ(state.caption(), "připojit");
    EXPECT_EQ(calls, QStringList({"close"}));

    calls.clear();
    // Now it connects: the port is reopened and the buffer emptied, so the third click returns
    // just what came after that.
    EXPECT_FALSE(click(state));
    EXPECT_EQ(state.caption(), "přečíst");
    EXPECT_EQ(calls, QStringList({"close", "open"}));
    EXPECT_EQ(t.session().RfidChipBuffer, "");

    t.session().RfidChipBuffer = "77";
    EXPECT_EQ(click(state), "77");
    EXPECT_EQ(state.caption(), "připojit");
}

TEST_F(RfidButtonTest, IndexelAndImaxReadWhileTheirMessageWaits) {
    struct Case {
        const char* type;
        QString message;
    };
    const QString first = "Byla-li čtečka správně nastavena a připojena před spuštěním lokalizace,\r\n";
    // Both types go through the same steps within one click and differ only in the text of the
    // message.
    for (const Case& c : {Case{"INDEXEL", first + "program přečte RFID z čtečky."},
                          Case{"IMAX", first + "přečtěte v tento okamžik čtečkou čip a klikněte na OK.\r\n"
                                               "Program pak přečte RFID z čtečky."}}) {
        RfidButtonState state(c.type);
        calls.clear();
        t.ui().messages.clear();
        // Has to be dropped before the wait, otherwise the result would begin with this text
        // instead of being 1234.
        t.session().RfidChipBuffer = "stale";
        arriving = "12 34\r";
        EXPECT_EQ(click(state), "1234") << c.type;
        EXPECT_EQ(calls, QStringList({"close", "open", "wait", "close"})) << c.type;
        EXPECT_EQ(waited, c.message) << c.type;

        // With nothing arriving, the second click returns no value and reports it. The list holds
        // that one message, so the successful first click added none.
        arriving.clear();
        EXPECT_FALSE(click(state)) << c.type;
        EXPECT_EQ(t.ui().messageTexts(), QStringList{"nic tam neni"}) << c.type;
    }
}

TEST_F(RfidButtonTest, OtherReadersLeaveTheButtonWithoutEffect) {
    // An unknown type must not touch the port even though the buffer holds a number that could be
    // read.
    RfidButtonState state("");
    t.session().RfidChipBuffer = "123";
    EXPECT_FALSE(click(state));
    EXPECT_TRUE(calls.isEmpty());
    EXPECT_EQ(state.tag(), 0);
    EXPECT_EQ(state.caption(), "");
}

TEST_F(NewPatientTest, CardSavesAnAnimalTypedIntoItAndSwitchesToTheHerdPanel) {
    TfNovyPac card(t.session());
    // Set before the form is shown; saving needs it, since a missing owner is the first thing
    // refused.
    card.OwnerIdText = QString::number(owner);
    card.FormShow();
    FormDriver d(card);
    auto* species = d.child<QComboBox>("ComboBox1");
    EXPECT_EQ(species->count(), 41) << "the species a new database brings";
    // Typing the species is enough to swap the panels, with no choice from the list needed, and
    // another species swaps them back.
    species->setEditText("chov");
    EXPECT_FALSE(d.child<QWidget>("Panel1")->isHidden());
    EXPECT_TRUE(d.child<QWidget>("Panel2")->isHidden());
    species->setEditText("Pes");
    EXPECT_TRUE(d.child<QWidget>("Panel1")->isHidden());

    d.type("Edit3", "Bígl");
    d.type("Edit4", "Azor");
    d.click("Ulozit");
    // The species and breed were filled, so the missing birth date is what stops the save. The
    // card stays open, and the lowered texts are already written back into its fields.
    EXPECT_EQ(t.ui().lastMessage(),
              "Datum narození musí být zadáno.\r\nPokud jej neznáte použijte přibližné.");
    EXPECT_FALSE(d.closed());
    EXPECT_EQ(species->currentText(), "pes");
    EXPECT_EQ(d.child<QLineEdit>("Edit3")->text(), "bígl");

    // Up on the empty chipping date gives today, Down a day before.
    d.press("Datum", Qt::Key_Up);
    EXPECT_EQ(d.child<QLineEdit>("Datum")->text(), "15.03.2026");
    d.click("SpinButton4Down");
    d.click("SpinButton4Down");
    EXPECT_EQ(d.child<QLineEdit>("Datum")->text(), "13.03.2026");

    // Digits alone are typed and the field supplies the dots: 01022019 is read as 1 February 2019.
    d.type("Edit5", "01022019");
    // Return saves and closes the card without a click on the button.
    d.press(Qt::Key_Return);
    EXPECT_TRUE(d.closed());
    // Has a value only after a successful save, so it is asserted before being read.
    ASSERT_TRUE(card.savedPatientId());
    const Row row = patient(*card.savedPatientId());
    EXPECT_EQ(row.value("rasa").toString(), "bígl");
    EXPECT_EQ(row.value("dt_nar").toDate(), QDate(2019, 2, 1));
    EXPECT_EQ(row.value("cipovan").toDate(), QDate(2026, 3, 13));
}

TEST_F(NewPatientTest, CardTakesAPickedBreedAndKeepsTheHerdPlaceWhenAListIsCancelled) {
    // Gives the breed list a row for this species to pick from.
    ASSERT_TRUE(SaveBreed(t.db(), {"pes", "bígl", ""}, std::nullopt));
    TfNovyPac card(t.session());
    card.OwnerIdText = QString::number(owner);
    card.FormShow();
    FormDriver d(card);
    d.child<QComboBox>("ComboBox1")->setEditText("pes");
    // The answer is queued before the click, because the click opens the list and does not return
    // until the list is closed.
    testing::AnswerNextModal(t.ui(), [](FormDriver& list) { list.click("VybratBtn"); });
    d.click("PlemenaBtn");
    EXPECT_EQ(d.child<QLineEdit>("Edit3")->text(), "bígl");

    // Values are typed in first so that a cancelled list has something to overwrite.
    d.type("EditS4", "612345");
    d.type("EditS5", "Lhota");
    d.type("EditS6", "Pardubický");
    d.type("EditS8", "533 12");
    d.type("EditS3", "Stáj");
    // An answer that does nothing closes the list without a choice, which is the cancelled case
    // for both buttons.
    testing::AnswerNextModal(t.ui(), [](FormDriver&) {});
    d.click("KatastrBtn");
    testing::AnswerNextModal(t.ui(), [](FormDriver&) {});
    d.click("PSCBtn");
    // Includes the stable name, which neither list fills, to show that the neighbouring fields are
    // left alone too.
    for (const auto& [edit, text] :
         {std::pair{"EditS4", "612345"}, std::pair{"EditS5", "Lhota"}, std::pair{"EditS6", "Pardubický"},
          std::pair{"EditS8", "533 12"}, std::pair{"EditS3", "Stáj"}})
        EXPECT_EQ(d.child<QLineEdit>(edit)->text(), QString::fromUtf8(text)) << edit;
}

}  // namespace
}  // namespace karmo
