/*
 * Checks how a patient row is packed into one fixed-width text, parsed back, and chosen in a modal
 * list. The first two tests need no database: a hand-built record goes through PatientPickText,
 * and the first of them also sends the text back through ParsePatientPick. The last test fills a
 * test database, leaves the picker twice without a pick, then opens it through the window registry
 * and takes one. The answer to a modal window is queued before the call that opens it.
 */
#include <gtest/gtest.h>

#include <QSqlField>
#include <QTableView>

#include "clients/patient_picker_list.h"
#include "core/plugin/commands.h"
#include "testing/form_driver.h"
#include "testing/recording_main_window.h"
#include "testing/row_builders.h"
#include "testing/test_database.h"

namespace karmo {
namespace {

using namespace testing;

// One row of the picker's list with the fields the pick reads.
QSqlRecord pickerRow(int ownerId, int animalId, const QString& surname, const QString& firstName,
                     const QString& street, const QString& houseNo, const QString& town,
                     const QString& species, const QString& breed, const QString& name,
                     const QVariant& birth) {
    QSqlRecord r;
    const auto add = [&](const char* field, const QVariant& value) {
        r.append(QSqlField(field, value.metaType()));
        r.setValue(field, value);
    };
    add("majitel_1", ownerId);
    add("id_1", animalId);
    add("prijmeni", surname);
    add("jmeno", firstName);
    add("ulice", street);
    add("cp", houseNo);
    add("obec", town);
    add("druh", species);
    add("rasa", breed);
    add("jmeno_1", name);
    // The type is given outright because a missing birth arrives as QVariant(), which has no type
    // for the field to take over.
    r.append(QSqlField("dt_nar", QMetaType(QMetaType::QDateTime)));
    r.setValue("dt_nar", birth);
    return r;
}

// Two ids right-aligned in 10 places each and two descriptions of 60 make 10 + 10 + 60 + 60 = 140
// characters.
TEST(PatientPickText, PacksIdsAndDescriptionsIntoFixedWidths) {
    const QString text = PatientPickText(pickerRow(7, 1234, "Novák", "Jan", "Dlouhá", "12", "Brno", "pes",
                                                   "bígl", "Rex", QDateTime(QDate(2020, 5, 4), QTime(0, 0))));
    EXPECT_EQ(text.size(), 140);
    EXPECT_EQ(text.left(20), "         7      1234");
    EXPECT_EQ(text.mid(20, 60), QString("Novák Jan, Dlouhá 12, Brno").leftJustified(60));
    EXPECT_EQ(text.mid(80), QString("pes, bígl, Rex, nar.4.5.2020").leftJustified(60));

    // Parsing cuts at the same positions, so the ids come back as numbers and the descriptions
    // without their padding.
    const clients::PickedPatient pick = ParsePatientPick(text);
    EXPECT_EQ(pick.text, text);
    EXPECT_EQ(pick.ownerId, 7);
    EXPECT_EQ(pick.patientId, 1234);
    EXPECT_EQ(pick.owner, "Novák Jan, Dlouhá 12, Brno");
    EXPECT_EQ(pick.animal, "pes, bígl, Rex, nar.4.5.2020");
}

TEST(PatientPickText, ALongOwnerIsCutSoTheAnimalStartsAtItsPlace) {
    // "Novák Jan, Dlouhá 12, " takes 22 characters, so the owner comes to 92 and is cut to 60; an
    // uncut town would push the animal past position 80.
    const QString longTown = QString(70, u'x');
    const QString text = PatientPickText(
        pickerRow(123456, 7, "Novák", "Jan", "Dlouhá", "12", longTown, "kočka", "", "Micka", QVariant()));
    EXPECT_EQ(text.size(), 140);
    EXPECT_EQ(text.mid(20, 60), ("Novák Jan, Dlouhá 12, " + longTown).left(60));
    // Without a birth date the description ends with ", nar." and blanks.
    EXPECT_EQ(text.mid(80), QString("kočka, , Micka, nar.").leftJustified(60));
}

class PatientPickerTest : public ::testing::Test {
  protected:
    TestDatabase t;
    // Refers into t, so t has to be declared first: members are initialised in the order of their
    // declaration.
    Session& s = t.session();
};

TEST_F(PatientPickerTest, TypedLettersFindTheOwnerAndThePickReturnsTheAnimal) {
    // Zeman goes in before Marek, so finding Marek in row 0 shows that the list is sorted by
    // surname and not by insertion.
    const int zeman = AddOwner(s, {.surname = "Zeman", .firstName = "Karel"});
    AddPatient(s, {.owner = zeman, .name = "Alík"});
    const int marek = AddOwner(
        s, {.surname = "Marek", .firstName = "Ota", .street = "Krátká", .houseNo = "3", .town = "Blansko"});
    const int micka = AddPatient(s, {.owner = marek,
                                     .name = "Micka",
                                     .species = "kočka",
                                     .breed = "perská",
                                     .birthDate = QDate(2021, 1, 9)});
    AddOwner(s, {.surname = "Adámek"});  // no animal: not listed

    // The two ways out without a pick, Escape and the ZpetBtn button, must both close the window
    // and return nothing.
    for (const bool escape : {false, true}) {
        AnswerNextModal(t.ui(), [&](FormDriver& d) {
            EXPECT_EQ(d.form().windowTitle(), "Seznam majitelů a jejich pacientů");
            auto* grid = d.child<QTableView>("DBGrid1");
            ASSERT_EQ(grid->model()->rowCount(), 2);
            EXPECT_EQ(grid->model()->index(0, 0).data().toString(), "Marek");
            // Small letters find "Zeman", so the search ignores case.
            TypeKeys(*grid, "ze");
            EXPECT_EQ(grid->currentIndex().row(), 1);
            TypeKeys(*grid, "x");  // no surname starts so: the row stays
            EXPECT_EQ(grid->currentIndex().row(), 1);
            if (escape)
                PressKey(*grid, Qt::Key_Escape);
            else
                d.click("ZpetBtn");
            EXPECT_TRUE(d.closed());
        });
        EXPECT_FALSE(RunPatientPicker(s, nullptr));
    }

    // Other windows open it through its typed name and get the pick itself.
    testing::RecordingMainWindow main;
    // The registry has to be filled before the typed name can be looked up in it.
    main.registry.addRegistered();
    CommandContext c{s, nullptr, main};
    ASSERT_TRUE(main.registry.has(clients::PatientPicker));
    AnswerNextModal(t.ui(), [&](FormDriver& d) {
        TypeKeys(*d.child<QTableView>("DBGrid1"), "MA");
        d.click("VybratBtn");
    });
    const auto pick = c.windows.open(clients::PatientPicker, c);
    // Stops the test here if nothing was picked, since the checks below dereference the pick.
    ASSERT_TRUE(pick);
    EXPECT_EQ(pick->text.size(), 140);
    EXPECT_EQ(pick->ownerId, marek);
    EXPECT_EQ(pick->patientId, micka);
    EXPECT_EQ(pick->owner, "Marek Ota, Krátká 3, Blansko");
    EXPECT_EQ(pick->animal, "kočka, perská, Micka, nar.9.1.2021");
}

}  // namespace
}  // namespace karmo
