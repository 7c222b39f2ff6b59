/*
 * Drives a real Tfmain over a test database, with logins, typed input and modal dialogs scripted
 * in advance. The tests add owners, patients and cases before the window starts, so that it opens
 * with them. They then click buttons or run commands and compare the session's current records
 * with what the widgets and the database hold. Handlers for a modal are queued before the click
 * that opens it.
 */
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include "app/main_window.h"
#include "app/menu_tree.h"
#include "app/tests/scripted_providers.h"
#include "clients/card_index_panel.h"
#include "core/base/session.h"
#include "core/db/database.h"
#include "core/settings/credentials.h"
#include "core/settings/workstation_registry.h"
#include "testing/form_driver.h"
#include "testing/row_builders.h"
#include "testing/scripted_interaction.h"
#include "testing/test_database.h"
#include "testing/workstation_files.h"

namespace karmo {
namespace {

using namespace testing;

// The program's main window with the registered panels, the administrator logged in.
class CardIndexWindowTest : public ::testing::Test {
  protected:
    // Called once the test has added its rows, so the window finds them as it opens. A failing
    // ASSERT here leaves only start(), not the test that called it.
    void start() {
        fmain = std::make_unique<Tfmain>(t.session(), registry, credentials, ScriptedLoginProviders());
        ASSERT_TRUE(fmain->initialise());
        fmain->show();
        ASSERT_TRUE(t.session().LoggedIn);
    }

    // Declared first because registry and credentials take their paths from it. fmain comes last
    // and is therefore destroyed while the other three still exist.
    TestDatabase t;
    WorkstationRegistry registry{t.home() + "/registry.ini"};
    Credentials credentials{t.paths().credentialsFile()};
    std::unique_ptr<Tfmain> fmain;
};

TEST_F(CardIndexWindowTest, EmbeddedSearchedByTheMenuAndRefreshedKeepingTheSelection) {
    Session& s = t.session();
    AddOwner(s, {.surname = "Adámek", .firstName = "Petr"});
    const int owner = AddOwner(s, {.surname = "Beneš", .firstName = "Jan"});
    AddPatient(s, {.owner = owner, .name = "Alík", .species = "kočka"});
    const int rex = AddPatient(s, {.owner = owner, .name = "Rex", .breed = "bígl", .passport = "CZ-77"});
    const int first = AddCase(s, {.patient = rex, .name = "kulhání"});
    start();
    auto* panel = qobject_cast<CardIndexPanel*>(fmain->cardIndex());
    ASSERT_TRUE(panel);
    EXPECT_EQ(fmain->ownerGrid(), panel->findChild<QTableView*>("DBGrid1"));
    // Adámek is the owner selected on opening. He has no patient, so the animal and case parts of
    // the status text stay empty.
    EXPECT_EQ(s.CurrentOwner.Surname, "Adámek");
    EXPECT_EQ(fmain->statusPanel(3)->text(), "Adámek Petr: ,  př: ");

    // Queued before the command, which asks for its search text. The passport number leads to Rex
    // although another owner is selected at this point.
    t.ui().inputs.push_back(QString("CZ-77"));
    ASSERT_TRUE(fmain->runCommand("VyhledaniPacienta2"));
    EXPECT_EQ(s.CurrentPatient.Id, rex);
    EXPECT_EQ(s.CurrentCase.Id, first);
    EXPECT_EQ(fmain->statusPanel(3)->text(), "Beneš Jan: pes, bígl př: kulhání");

    // Another window adds a case and asks for "Refresh kartotéky": the new case is listed, the
    // selected one stays.
    const int second = AddCase(s, {.patient = rex, .name = "očkování", .kind = "V"});
    fmain->refreshCardIndex();
    EXPECT_EQ(s.CurrentPatient.Id, rex);
    EXPECT_EQ(s.CurrentCase.Id, first);
    ASSERT_EQ(panel->cardIndex().cases().size(), 2);
    // The newer case stands first, so the selected one has moved to the second row; a selection
    // kept by row number would now point at the wrong case.
    EXPECT_EQ(panel->cardIndex().cases().first().value("id").toInt(), second);

    // A command that made the new case current and refreshes finds it selected.
    s.CurrentCase.Id = second;
    // The refresh takes the selection from CurrentCase.Id, so setting the id alone is enough:
    // Kind, checked below, is filled in by the refresh.
    fmain->refreshCardIndex();
    EXPECT_EQ(s.CurrentCase.Id, second);
    EXPECT_EQ(s.CurrentCase.Kind, "V");
    EXPECT_EQ(panel->cardIndex().caseRow(), 0);
}

TEST(PatientCardWindow, TheCardIndexButtonsOpenTheCardAndTheDocumentationOnce) {
    TestDatabase t;
    Session& s = t.session();
    const int owner = AddOwner(s, {.surname = "Beneš"});
    const int rex = AddPatient(s, {.owner = owner, .name = "Rex"});
    AddCase(s, {.patient = rex, .name = "kulhání"});
    WorkstationFiles files(t);
    Tfmain fmain(s, files.registry, files.credentials, ScriptedLoginProviders());
    ASSERT_TRUE(fmain.initialise());
    fmain.show();
    ASSERT_EQ(s.CurrentPatient.Id, rex);

    for (const char* name : {"pKarta", "eDokument", "ExpDoc"})
        EXPECT_TRUE(fmain.findChild<QPushButton*>(name)->isEnabled()) << name;
    // Queued first because the card runs inside click(). The text typed into Edit9 is what the
    // query below expects to find in barva.
    AnswerNextModal(t.ui(), [](FormDriver& d) {
        d.type("Edit9", "žíhaná");
        d.click("Ulozit");
    });
    fmain.findChild<QPushButton*>("pKarta")->click();
    EXPECT_EQ(
        t.db().selectFirst(Sql("SELECT barva FROM pacient WHERE id = :id").bind("id", rex)).value()->value(0),
        "žíhaná");
    EXPECT_EQ(s.CurrentPatient.Id, rex);
    fmain.findChild<QPushButton*>("ExpDoc")->click();
    EXPECT_EQ(t.ui().openedFiles, QList<QString>{s.paths.tempFolder() + "Dokumentace.rtf"});
    EXPECT_TRUE(t.ui().unexpected.isEmpty()) << t.ui().unexpected.join("; ").toStdString();
}

TEST(PatientCardWindow, TheRegistrationButtonsOpenTheirForms) {
    TestDatabase t;
    Session& s = t.session();
    const int owner = AddOwner(s, {.surname = "Beneš"});
    const int rex = AddPatient(s, {.owner = owner, .name = "Rex", .rfid = "203098100"});
    WorkstationFiles files(t);
    Tfmain fmain(s, files.registry, files.credentials, ScriptedLoginProviders());
    ASSERT_TRUE(fmain.initialise());
    fmain.show();
    ASSERT_EQ(s.CurrentPatient.Id, rex);

    QStringList opened;
    // The handlers nest: the outer one works in the card and queues an inner one before each
    // button click, since that click opens the next modal. Titles are collected in button order,
    // which the final comparison relies on.
    AnswerNextModal(t.ui(), [&](FormDriver& card) {
        for (const char* button : {"SpeedButton1", "SpeedButton2"}) {
            EXPECT_TRUE(card.child<QAbstractButton>(button)->isEnabled()) << button;
            AnswerNextModal(t.ui(), [&](FormDriver& form) {
                opened << form.form().windowTitle();
                EXPECT_EQ(form.child<QLineEdit>("PEdit10")->text(), "Rex");
                EXPECT_EQ(form.child<QLineEdit>("PEdit18")->text(), "203098100");
                // Escape closes the registration form, so card.click() returns and the loop can go
                // on to the next button.
                form.press("PEdit1", Qt::Key_Escape);
            });
            card.click(button);
        }
        card.click("Storno");
    });
    fmain.findChild<QPushButton*>("pKarta")->click();
    EXPECT_EQ(opened, QStringList({"Údaje pro registraci PETPASU", "Údaje pro registraci zvířete"}));
}

}  // namespace
}  // namespace karmo
