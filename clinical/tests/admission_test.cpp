/*
 * Tests the admission form TfZvPrijem and the functions behind it: the record text, age and birth
 * date, and the proposed patient number. The form tests give AnswerNextModal a lambda that plays
 * the user, open the form, and then read the tables to see what was written. Two helpers set an
 * edit together with its modified flag, because changed and unchanged fields are treated
 * differently. The expected dates rest on the fixture's clock, which stands at 15.03.2026 10:30.
 */
#include <gtest/gtest.h>

#include <QComboBox>
#include <QLineEdit>
#include <QPlainTextEdit>

#include "clinical/admission.h"
#include "clinical/admission_form.h"
#include "clinical/tests/hospital_support.h"
#include "clinical/windows.h"
#include "core/grid/numeric_edit.h"
#include "testing/form_driver.h"
#include "testing/practice_fixture.h"

namespace karmo {
namespace {

using namespace testing;
using testing::AnswerNextModal;
using testing::FormDriver;
using testing::PracticeFixture;
using testing::PracticeSetup;

class AdmissionTest : public ::testing::Test, protected PracticeFixture {
  protected:
    // The fixture starts without a visit, so cases, visits and weighings are counted from zero. It
    // does bring one patient, which is why a refused admission leaves a patient count of 1.
    // addRegistered is needed by the test that opens the card through the registry.
    AdmissionTest() : PracticeFixture(PracticeSetup{.withVisit = false}) {
        main.registry.addRegistered();
        db().execute(Sql("INSERT INTO druh (id, druh) VALUES (1, 'prase')"));
        db().execute(Sql("INSERT INTO druh (id, druh) VALUES (2, 'chov')"));
        db().execute(Sql("INSERT INTO sex (id, sex) VALUES (1, 'prasnice')"));
        db().execute(Sql("INSERT INTO sex (id, sex) VALUES (2, 'kanec')"));
        db().execute(Sql("INSERT INTO cisumisteni (nazev) VALUES ('box 1')"));
        db().execute(Sql("INSERT INTO plemena (druh, plemeno, sdruh) VALUES ('prase', 'landrase', 'prase')"));
        // With these presets the record text holds the anamnesis block alone, as the first case of
        // the text test shows.
        s.Settings.MedicalReportPresets = "010000";
    }

    clinical::AdmissionRequest admission(bool admit) {
        clinical::AdmissionRequest r;
        r.isNew = true;
        r.admit = admit;
        r.ownerId = owner;
        r.ownerName = "Dvořák Petr";
        return r;
    }
    // The lambda is handed over before run, since the form opens inside run. The result is empty
    // when the form was cancelled.
    std::optional<AdmissionSaved> runForm(const clinical::AdmissionRequest& r,
                                          std::function<void(FormDriver&)> fill) {
        AnswerNextModal(ui(), std::move(fill));
        return TfZvPrijem::run(c, r);
    }
    // A table name cannot be bound as a parameter, so it is put into the statement's text; the
    // callers pass literals.
    int count(const char* table) { return value(QString("SELECT COUNT(*) FROM %1").arg(table)).toInt(); }
};

// Sets a masked date edit as typing it does (changed, to be checked when it is left).
void admissionSetDate(FormDriver& d, const char* edit, const QString& text, bool changed = true) {
    auto* e = d.child<QLineEdit>(edit);
    e->setText(text);
    // setText clears the modified flag, so the flag has to be set afterwards.
    e->setModified(changed);
}
void admissionSetNumber(FormDriver& d, const char* edit, double value, bool changed = true) {
    auto* e = d.child<TFnpNumericEdit>(edit);
    e->setValue(value);
    e->setModified(changed);
}

TEST(AdmissionTexts, TheRecordTextFollowsThePresetsWithCzechHeadingsAndCrLf) {
    // Each digit controls one part: in "100110" the trias, diagnosis and therapy are on, and the
    // last 0 leaves out the blank lines between them. Missing digits count as on: "0011" still
    // gives the therapy and the blank lines, and an empty string gives the whole text.
    const struct {
        const char* presets;
        const char* expected;
    } cases[] = {
        {"010000", "ANAMNÉZA\r\nkašle\r\nteplota\r\n"},
        {"020000", "ANAMNÉZA\r\nkašle\r\nteplota\r\n"},
        {"000000", ""},
        {"100110", "TRIAS  teplota:  puls:  dech:\r\nDIAGNÓZA: \r\nTERAPIE"},
        {"0011", "KLINICKÉ VYŠETŘENÍ\r\n\r\nDIAGNÓZA: \r\n\r\nTERAPIE\r\n"},
        {"",
         "TRIAS  teplota:  puls:  dech:\r\n\r\nANAMNÉZA\r\nkašle\r\nteplota\r\n\r\nKLINICKÉ VYŠETŘENÍ\r\n\r\n"
         "DIAGNÓZA: \r\n\r\nTERAPIE\r\n"},
    };
    for (const auto& k : cases)
        EXPECT_EQ(AdmissionRecordText(k.presets, "kašle\nteplota"), k.expected) << k.presets;
}

TEST(AdmissionTexts, AgeAndBirthDateFollowEachOther) {
    const QDate today(2026, 3, 15);
    EXPECT_DOUBLE_EQ(AgeInWeeks(today.addDays(-14), today), 2);
    // 20 days are 20 / 7 = 2.857 weeks; the fraction is kept.
    EXPECT_NEAR(AgeInWeeks(today.addDays(-20), today), 2.857, 0.001);
    EXPECT_EQ(BirthDateOfAge(3, today), today.addDays(-21));
    // 2.5 weeks are 17.5 days, rounded up to 18.
    EXPECT_EQ(BirthDateOfAge(2.5, today), today.addDays(-18));
}

// The number proposed: the highest of a living patient plus one, 1 in a practice without any.
TEST_F(AdmissionTest, ANewAdmissionProposesTheNextNumberOfALivingPatient) {
    EXPECT_EQ(ProposedPatientNumber(s), 1);
    testing::AddWardAnimal(s, {.number = 7});
    const int dead = AddPatient(s, {.dead = true});
    db().execute(Sql("UPDATE pacient SET RFID_I = 40 WHERE id = :id").bind("id", dead));
    // The living patient's 7 gives 7 + 1 = 8; counting the dead one's 40 would give 41.
    EXPECT_EQ(ProposedPatientNumber(s), 8);
}

// Each check in its order, with its message and the field it focuses; nothing is written.
TEST_F(AdmissionTest, EachCheckRefusesWithItsMessage) {
    // Each row has one fault, so the message shows which check spoke: the first is complete but
    // for the species, and 31.02.2026 is no calendar date. The herd passes with its blank birth
    // date and stops at the age of 0.
    const struct {
        const char* species;
        const char* born;
        const char* age;
        const char* message;
    } cases[] = {
        {"", "01.01.2026", "10", "Druh musí být zadán."},
        {"prase", "", "10", "Datum narození musí být zadáno.\r\nPokud jej neznáte použijte přibližné."},
        {"prase", "01.01.2026", "0", "Zadejte stáří zvířete v týdnech."},
        {"prase", "31.02.2026", "10", "Nesprávný formát data (dd.mm.yyyy)"},
        // A herd needs no birth date, but an age.
        {"chov", "", "0", "Zadejte stáří zvířete v týdnech."},
    };
    for (const auto& k : cases) {
        ui().messages.clear();
        const auto saved = runForm(admission(false), [&](FormDriver& d) {
            d.child<QComboBox>("ComboBox1")->setEditText(k.species);
            // Set as unmodified, so that no check on leaving a field is due and the message comes
            // from the OK button.
            admissionSetDate(d, "Edit6", k.born, false);
            admissionSetNumber(d, "StariT", QString(k.age).toDouble(), false);
            d.click("OkBtn");
            // A refusal keeps the form open; Storno then ends it with no result.
            EXPECT_FALSE(d.closed()) << k.message;
            d.click("StornoBtn");
        });
        EXPECT_FALSE(saved);
        EXPECT_EQ(ui().messageTexts(), QStringList{k.message});
    }
    EXPECT_EQ(count("pacient"), 1);
}

// A new animal of the card index's owner (not admitted): the patient row alone, with the number
// proposed, the species and breed in small letters, the birth date from the age typed.
TEST_F(AdmissionTest, ANewAnimalIsRecordedWithItsBirthDateFromTheAge) {
    s.Settings.AdmissionMode = true;
    const auto saved = runForm(admission(false), [&](FormDriver& d) {
        EXPECT_EQ(d.form().windowTitle(), "Příjem pacienta");
        EXPECT_EQ(d.child<QLineEdit>("Edit1")->text(), "Dvořák Petr");
        EXPECT_EQ(d.child<QLineEdit>("Edit2")->text(), "1");
        EXPECT_TRUE(d.child<QLineEdit>("Edit5")->isVisibleTo(&d.form()));
        EXPECT_FALSE(d.child<QLineEdit>("Datum1")->isVisibleTo(&d.form()));
        EXPECT_FALSE(d.child<QWidget>("dead")->isVisibleTo(&d.form()));
        d.child<QComboBox>("ComboBox1")->setEditText("Prase");
        d.child<QComboBox>("ComboBox4")->setEditText("Landrase");
        admissionSetNumber(d, "StariT", 3);
        // Leaving the field is played by calling its exit handler: 3 weeks are 21 days, and
        // 15.03.2026 less 21 days is 22.02.2026.
        static_cast<TfZvPrijem&>(d.form()).StariTExit();
        EXPECT_EQ(d.child<QLineEdit>("Edit6")->text(), "22.02.2026");
        d.type("Edit5", "Pepa");
        // Return in the name field has to save and close, since nothing else ends the form here.
        d.press("Edit5", Qt::Key_Return);
    });
    ASSERT_TRUE(saved);
    EXPECT_EQ(saved->caseId, 0);
    const Row p = rows("SELECT * FROM pacient WHERE id = :id", saved->patientId).value(0);
    EXPECT_EQ(p.value("druh").toString(), "prase");
    EXPECT_EQ(p.value("rasa").toString(), "landrase");
    EXPECT_EQ(p.value("sjmeno").toString(), "PEPA");
    EXPECT_EQ(p.value("dt_nar").toDate(), QDate(2026, 2, 22));
    EXPECT_EQ(p.value("rfid").toString(), "1");
    EXPECT_EQ(p.value("RFID_I").toInt(), 1);
    EXPECT_EQ(p.value("zivcislo").toString(), "1");
    // Not entered above: box 1 is the place that the constructor put into cisumisteni.
    EXPECT_EQ(p.value("umisteni").toString(), "box 1");
    EXPECT_EQ(p.value("vydan").toDate(), QDate(1899, 12, 30));
    EXPECT_EQ(count("pripady"), 0);
}

// The admission to hospital writes the patient, its open "H" case, the first visit with the record
// text, the first weighing and the appointment; a weight of 0 and a blank examination date write
// neither of the last two.
TEST_F(AdmissionTest, AnAdmissionWritesTheCaseVisitWeighingAndAppointment) {
    const auto saved = runForm(admission(true), [&](FormDriver& d) {
        EXPECT_FALSE(d.child<QLineEdit>("Edit5")->isVisibleTo(&d.form()));
        EXPECT_EQ(d.child<QLineEdit>("Datum1")->text(), "15.03.2026");
        EXPECT_EQ(d.child<QLineEdit>("cas")->text(), "10:30");
        EXPECT_EQ(d.child<QLineEdit>("Datum")->text(), "16.03.2026");
        admissionSetDate(d, "Edit6", "01.03.2026");
        // 01.03.2026 is 14 days before the fixture's today, so the age becomes 2 weeks.
        static_cast<TfZvPrijem&>(d.form()).Edit6Exit();
        EXPECT_DOUBLE_EQ(d.child<TFnpNumericEdit>("StariT")->value(), 2);
        admissionSetNumber(d, "Edit4", 12.5);
        d.child<QPlainTextEdit>("Memo1")->setPlainText("nežere\nkulhá");
        d.click("OkBtn");
    });
    ASSERT_TRUE(saved);
    ASSERT_GT(saved->caseId, 0);
    const Row k = rows("SELECT * FROM pripady WHERE id = :id", saved->caseId).value(0);
    EXPECT_EQ(k.value("typ").toString(), "H");
    EXPECT_EQ(k.value("zavreno").toInt(), 0);
    EXPECT_EQ(k.value("pacient").toInt(), saved->patientId);
    EXPECT_EQ(k.value("otevreno").toDate(), QDate(2026, 3, 15));
    const Row v = rows("SELECT * FROM navsteva WHERE id = :id", saved->visitId).value(0);
    EXPECT_EQ(v.value("pripad").toInt(), saved->caseId);
    EXPECT_EQ(v.value("datum").toDateTime(), QDateTime(QDate(2026, 3, 15), QTime(10, 30)));
    EXPECT_EQ(v.value("zaznam").toString(), "ANAMNÉZA\r\nnežere\r\nkulhá\r\n");
    EXPECT_EQ(v.value("hodnoceni").toInt(), 1);
    EXPECT_EQ(v.value("charge").toInt(), 1);
    const Rows w = rows("SELECT datum, vaha FROM vazeni");
    ASSERT_EQ(w.size(), 1);
    EXPECT_DOUBLE_EQ(w[0].value("vaha").toDouble(), 12.5);
    const Rows a = rows("SELECT * FROM schedule");
    ASSERT_EQ(a.size(), 1);
    // The form proposed the next day and the test left it alone, so the appointment stands at
    // midnight of 16.03.2026 with nacas 0.
    EXPECT_EQ(a[0].value("datum").toDateTime(), QDateTime(QDate(2026, 3, 16), QTime(0, 0)));
    EXPECT_EQ(a[0].value("text").toString(), "1, příjem - vyšetřit");
    EXPECT_EQ(a[0].value("nacas").toInt(), 0);
    EXPECT_EQ(a[0].value("pracoviste").toInt(), 1);
    EXPECT_EQ(a[0].value("ceka").toInt(), 0);
    EXPECT_EQ(a[0].value("navsteva").toInt(), saved->visitId);
    EXPECT_EQ(a[0].value("pripad").toInt(), saved->caseId);

    // Number 2 follows the patient just admitted. The weight is left as the form opened and the
    // appointment date is emptied, so weighings and appointments stay at the one row of the first
    // admission while the cases grow to 2.
    const auto second = runForm(admission(true), [&](FormDriver& d) {
        EXPECT_EQ(d.child<QLineEdit>("Edit2")->text(), "2");
        admissionSetDate(d, "Edit6", "01.03.2026");
        admissionSetDate(d, "Datum", "");
        d.click("OkBtn");
    });
    ASSERT_TRUE(second);
    EXPECT_EQ(count("vazeni"), 1);
    EXPECT_EQ(count("schedule"), 1);
    EXPECT_EQ(count("pripady"), 2);
}

// A failure at the appointment, the last row, leaves nothing of the admission.
TEST_F(AdmissionTest, AFailureAtTheAppointmentLeavesNothing) {
    QString error;
    // The exception must exist before the trigger that raises it can be created.
    ASSERT_TRUE(db().executeRaw("CREATE EXCEPTION schedule_broken 'broken'", &error)) << error.toStdString();
    ASSERT_TRUE(db().executeRaw(
        "CREATE TRIGGER schedule_broken FOR schedule BEFORE INSERT AS BEGIN EXCEPTION schedule_broken; END",
        &error))
        << error.toStdString();
    const auto saved = runForm(admission(true), [&](FormDriver& d) {
        admissionSetDate(d, "Edit6", "01.03.2026");
        // A weight is given so that a weighing belongs to this admission too and its absence below
        // means something.
        admissionSetNumber(d, "Edit4", 10);
        d.click("OkBtn");
        // The form must stay open after the failed save; Storno then closes it without a result.
        EXPECT_FALSE(d.closed());
        d.click("StornoBtn");
    });
    EXPECT_FALSE(saved);
    // The 1 is the fixture's own patient; the new patient and the zeros below show that no part of
    // the admission stayed behind.
    EXPECT_EQ(count("pacient"), 1);
    EXPECT_EQ(count("pripady"), 0);
    EXPECT_EQ(count("navsteva"), 0);
    EXPECT_EQ(count("vazeni"), 0);
}

// The animal's card through the registered window: an edit writes only what changed, so an
// untouched patient number keeps the chip number and the patient number as they were.
TEST_F(AdmissionTest, AnEditWritesOnlyTheChangedColumns) {
    s.Settings.AdmissionMode = true;
    int animal = 0;
    testing::AddWardAnimal(s,
                           {.owner = owner,
                            .name = "Jonáš",
                            .born = QDate(2025, 3, 15),
                            .number = 14,
                            .chip = "203098100123456"},
                           &animal);
    const auto request = AdmissionEditRequest(s, owner, animal, false);
    ASSERT_TRUE(request);
    EXPECT_EQ(request->chip, "203098100123456");
    AnswerNextModal(ui(), [&](FormDriver& d) {
        EXPECT_EQ(d.form().windowTitle(), "Karta pacienta");
        EXPECT_TRUE(d.child<QWidget>("dead")->isVisibleTo(&d.form()));
        // Just the name is touched: sjmeno has to follow it in capitals, while rfid keeps the
        // 15-digit chip number and RFID_I keeps 14.
        d.type("Edit5", "Jonáš II");
        d.click("OkBtn");
    });
    EXPECT_EQ(main.registry.open(clinical::Admission, c, *request), animal);
    const Row p = rows("SELECT * FROM pacient WHERE id = :id", animal).value(0);
    EXPECT_EQ(p.value("jmeno").toString(), "Jonáš II");
    EXPECT_EQ(p.value("sjmeno").toString(), "JONÁŠ II");
    EXPECT_EQ(p.value("rfid").toString(), "203098100123456");
    EXPECT_EQ(p.value("RFID_I").toInt(), 14);
    EXPECT_EQ(p.value("rasa").toString(), "bígl");

    // A number typed anew goes into the chip number (admissions on) and the patient number.
    AnswerNextModal(ui(), [&](FormDriver& d) {
        // Marked as modified, the number replaces the chip number as the text "15" and RFID_I as
        // the number 15.
        admissionSetNumber(d, "Edit2", 15);
        // Setting the Qt property works without naming the widget's class.
        d.child<QWidget>("dead")->setProperty("checked", true);
        d.click("OkBtn");
    });
    // The request is built anew from the database, so the form starts from what the first edit
    // stored.
    EXPECT_EQ(main.registry.open(clinical::Admission, c, *AdmissionEditRequest(s, owner, animal, true)),
              animal);
    const Row q = rows("SELECT * FROM pacient WHERE id = :id", animal).value(0);
    EXPECT_EQ(q.value("rfid").toString(), "15");
    EXPECT_EQ(q.value("RFID_I").toInt(), 15);
    EXPECT_EQ(q.value("dead").toInt(), 1);
    EXPECT_TRUE(ui().unexpected.isEmpty()) << ui().unexpected.join("; ").toStdString();
}

}  // namespace
}  // namespace karmo
