/*
 * Drives the commands of the card index for owners and animals: creating, opening, deleting,
 * marking as sold, printing an address label and offering merges. Most tests plant rows, open the
 * index, select a card and call the command directly; two go through CardIndexPanel and trigger
 * its menu items instead. Answers to questions and dialogs are queued before the call that needs
 * them. The outcome is read from three sides: the database, the selection the index ends up with,
 * and the messages and questions collected by the test's user interface.
 */
#include <gtest/gtest.h>

#include <QAction>
#include <QComboBox>
#include <QDialog>
#include <QDir>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>

#include "clients/card_index.h"
#include "clients/card_index_panel.h"
#include "clients/owner_patient_commands.h"
#include "clinical/windows.h"
#include "core/base/session.h"
#include "core/grid/numeric_edit.h"
#include "core/settings/ini_file.h"
#include "core/users/user_accounts.h"
#include "testing/form_driver.h"
#include "testing/recording_main_window.h"
#include "testing/row_builders.h"
#include "testing/test_database.h"
#include "testing/test_files.h"

namespace karmo {
namespace {

using testing::AddCase;
using testing::AddHerd;
using testing::AddOwner;
using testing::AddPatient;
using testing::FormDriver;

class OwnerPatientCommandsTest : public ::testing::Test {
  protected:
    Session& s() { return t.session(); }
    // Reads the first column of the first row, with id bound to :id. It gives -1 when the query
    // fails or finds no row, so an error differs from a count of 0.
    int count(const QString& sql, int id) {
        const auto row = t.db().selectFirst(Sql(sql).bind("id", id));
        return row && *row ? (*row)->value(0).toInt() : -1;
    }
    int ownerRows(int id) { return count("SELECT COUNT(*) FROM majitel WHERE id = :id", id); }
    int patientRows(int id) { return count("SELECT COUNT(*) FROM pacient WHERE id = :id", id); }
    // Gives 0 when no owner is selected.
    int currentOwnerId() const {
        return index.currentOwner() ? index.currentOwner()->value("id").toInt() : 0;
    }
    // A negative patientRow means that no animal is selected, which gives 0.
    int currentPatientId() const {
        return index.patientRow() >= 0 ? index.patients().at(index.patientRow()).value("id").toInt() : 0;
    }

    testing::TestDatabase t;
    // Built on the session of t, so it has to be declared after it. The tests plant their rows
    // first and then call openOwners, and call it again when they have added more behind its back.
    CardIndex index{t.session()};
};

TEST_F(OwnerPatientCommandsTest, ANewOwnerIsSavedThroughHisCardAndSelected) {
    AddOwner(s(), {.surname = "Adámek"});
    AddOwner(s(), {.surname = "Zedník"});
    ASSERT_TRUE(index.openOwners());
    testing::AnswerNextModal(t.ui(), [](FormDriver& d) {
        d.type("Edit2", "Malá");
        d.click("Ulozit");
    });
    ASSERT_TRUE(NewOwnerFromCardIndex(s(), nullptr, index));
    ASSERT_TRUE(index.currentOwner());
    EXPECT_EQ(index.currentOwner()->value("prijmeni").toString(), "Malá");
    // Rows count from 0 and follow the surname: Malá falls between Adámek and Zedník, so she is
    // row 1.
    EXPECT_EQ(index.ownerRow(), 1);

    // The read-only account gets no card at all.
    s().ReadOnlyUser = true;
    EXPECT_FALSE(NewOwnerFromCardIndex(s(), nullptr, index));
    // The one queued answer was used up by the first card.
    EXPECT_TRUE(t.ui().modalRuns.empty());
}

TEST_F(OwnerPatientCommandsTest, TheOwnerCardNeedsAnOwnerAndFollowsHimAfterSaving) {
    ASSERT_TRUE(index.openOwners());
    // With no owners in the database there is nothing selected to open.
    EXPECT_FALSE(OpenOwnerFromCardIndex(s(), nullptr, index));
    EXPECT_EQ(t.ui().messageTexts(), QStringList{"Kartu musíte nejdříve založit!"});

    AddOwner(s(), {.surname = "Beneš"});
    const int zednik = AddOwner(s(), {.surname = "Zedník"});
    // The index was opened while the table was empty, so it has to read the new owners.
    ASSERT_TRUE(index.openOwners());
    // Beneš is listed first, so Zedník has to be selected explicitly. The check by id below then
    // shows that the selection follows the owner and not the row number.
    ASSERT_TRUE(index.locateOwner(zednik));
    testing::AnswerNextModal(t.ui(), [](FormDriver& d) {
        d.type("Edit2", "Adam");
        d.click("Ulozit");
    });
    ASSERT_TRUE(OpenOwnerFromCardIndex(s(), nullptr, index));
    EXPECT_EQ(currentOwnerId(), zednik);
    EXPECT_EQ(index.ownerRow(), 0);  // renamed, he is listed first now
}

TEST_F(OwnerPatientCommandsTest, TheBusinessCardOfTheSelectedOwnerIsWrittenAndOpened) {
    ASSERT_TRUE(index.openOwners());
    // No owner is selected yet. The list of opened files below holds a single entry, so this
    // refused call opened nothing.
    EXPECT_FALSE(WriteSelectedOwnerBusinessCard(s(), index));
    AddOwner(s(), {.surname = "Beneš", .firstName = "Jan"});
    ASSERT_TRUE(index.openOwners());
    ASSERT_TRUE(WriteSelectedOwnerBusinessCard(s(), index));
    EXPECT_EQ(t.ui().openedFiles, QStringList{t.paths().tempFolder() + "sestava.txt"});
    EXPECT_FALSE(testing::ReadAll(t.paths().tempFolder() + "sestava.txt").isEmpty());
}

// Adds what a label needs before it can be printed: a template sheet in the Stitky folder and the
// setting that names it. Each test then queues the label place with answerPlace, prints, and reads
// the written sheet back with filled.
class OwnerAddressLabelTest : public OwnerPatientCommandsTest {
  protected:
    void SetUp() override {
        // The folder has to exist before the template can be written into it.
        QDir().mkpath(t.paths().templatesFolder() + "Stitky");
        ASSERT_TRUE(testing::WriteAll(t.paths().templatesFolder() + "Stitky/adresy.rtf",
                                      testing::FourLineLabelSheet()));
        IniFile ini(t.paths().iniFile());
        ASSERT_TRUE(ini.writeString("settings", "Stitky", "adresy.rtf"));
    }
    void answerPlace(int place) {
        // The place is captured by value, because the answer runs later, when this function has
        // already returned.
        t.ui().modalRuns.push_back([place](QDialog& d) {
            d.findChild<TFnpNumericEdit*>("pocet")->setValue(place);
            d.findChild<QPushButton*>("Button1")->click();
            return d.result();
        });
    }
    // The filled label lines of the written sheet, by label place.
    QMap<int, QString> filled() {
        QMap<int, QString> found;
        // The sheet has one text line per label place, and the four lines of a label are joined by
        // slashes. A place left blank therefore reads "///". Index 0 is place 1, hence the i + 1
        // below.
        const QStringList rows =
            QString::fromUtf8(testing::ReadAll(t.paths().tempFolder() + "sestava.rtf")).split("\r\n");
        for (int i = 0; i < rows.size(); ++i) {
            if (!rows[i].isEmpty() && rows[i] != "///")
                found.insert(i + 1, rows[i]);
        }
        return found;
    }
};

TEST_F(OwnerAddressLabelTest, TheLabelTakesTheOwnersAddressAndAFarmIsLabelledByItsName) {
    // A single animal puts title, first name and surname on one line, which leaves the fourth line
    // empty and the text ending in a slash. A farm is headed by the surname alone, without the
    // title; the first name takes a line of its own, filling all four. Without a first name that
    // line is dropped and the others move up, so the fourth is empty again.
    const struct {
        const char* name;
        const char* firstName;
        bool herd;
        int place;
        const char* label;
    } cases[] = {
        {"single animal", "Jan", false, 3, "Ing. Jan Kolar/Polni 5/60200  Brno/"},
        {"farm with a first name", "Jan", true, 1, "Kolar/Jan/Polni 5/60200  Brno"},
        {"farm by its name only", "", true, 100, "Kolar/Polni 5/60200  Brno/"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Owners of the earlier cases are removed, so the new one is the only owner and openOwners
        // selects him.
        t.db().execute(Sql("DELETE FROM pacient"));
        t.db().execute(Sql("DELETE FROM majitel"));
        const int owner = AddOwner(s(), {.surname = "Kolar",
                                         .firstName = c.firstName,
                                         .title = "Ing.",
                                         .street = "Polni",
                                         .houseNo = "5",
                                         .postCode = "60200",
                                         .town = "Brno"});
        // The kind of animal is what makes the owner a farm here, as the owner's own fields differ
        // in the first name at most.
        if (c.herd)
            AddHerd(s(), {.owner = owner});
        else
            AddPatient(s(), {.owner = owner});
        ASSERT_TRUE(index.openOwners());
        answerPlace(c.place);
        ASSERT_TRUE(PrintOwnerAddressLabel(s(), index));
        // Comparing the whole map also proves that the other places stayed blank. Place 3 of the
        // first case must not turn up again in the second, which prints on place 1.
        EXPECT_EQ(filled(), (QMap<int, QString>{{c.place, c.label}}));
    }

    // Without its template nothing is asked.
    IniFile ini(t.paths().iniFile());
    // The setting now names a file that does not exist. No place is queued this time, as the
    // command has to stop before its dialog.
    ASSERT_TRUE(ini.writeString("settings", "Stitky", "chybi.rtf"));
    EXPECT_FALSE(PrintOwnerAddressLabel(s(), index));
    // The message shows the path in the form of the platform, so the expected ending is converted
    // the same way.
    EXPECT_TRUE(t.ui().lastMessage().endsWith(QDir::toNativeSeparators("Stitky/chybi.rtf") + " nenalezen!"))
        << t.ui().lastMessage().toStdString();
}

TEST_F(OwnerPatientCommandsTest, AnOwnerWithRecordsIsNotDeleted) {
    const QString kept = "Kartu nelze smazat, lze ji jen sloučit s jinou kartou.";
    // The case, the visit and the protocol name animal 0, so the owner has no animal in the index.
    // The records must hold his card by the owner column alone.
    const struct {
        const char* name;
        const char* insert;  // a row naming the owner :id
        QString message;
    } cases[] = {
        {"animals", "INSERT INTO pacient (majitel, jmeno) VALUES (:id, 'Rex')",
         "Na majitele jsou vázáni pacienti.\r\nPokud chcete kartu smazat, smažte nejdříve jeho pacienty."},
        {"payment document", "INSERT INTO uhrady (majitel) VALUES (:id)",
         "Na majitele jsou vázány vystavené účetní doklady.\r\n"
         "Pokud chcete kartu smazat, zrušte nejdříve jejich zaúčtování."},
        {"case of an animal now elsewhere", "INSERT INTO pripady (majitel, pacient) VALUES (:id, 0)",
         "Na majitele jsou vázány záznamy (případy, návštěvy, osvědčení, protokoly).\r\n" + kept},
        {"visit", "INSERT INTO navsteva (majitel, pacient) VALUES (:id, 0)",
         "Na majitele jsou vázány záznamy (případy, návštěvy, osvědčení, protokoly).\r\n" + kept},
        {"bite protocol", "INSERT INTO protokoly (majitel, pacient) VALUES (:id, 0)",
         "Na majitele jsou vázány záznamy (případy, návštěvy, osvědčení, protokoly).\r\n" + kept},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The same user interface serves the whole loop, so messages of the case before would
        // spoil the exact comparison below.
        t.ui().messages.clear();
        const int owner = AddOwner(s());
        ASSERT_TRUE(t.db().execute(Sql(c.insert).bind("id", owner)));
        ASSERT_TRUE(index.openOwners());
        // Owners of the earlier cases are still there with the same default name, so this one is
        // selected by id.
        ASSERT_TRUE(index.locateOwner(owner));
        EXPECT_FALSE(DeleteSelectedOwner(s(), index));
        // The whole list is compared: one reason is reported, and no second message follows.
        EXPECT_EQ(t.ui().messageTexts(), QStringList{c.message});
        // The refusal comes before the question, so the user is not asked to confirm something
        // that cannot be done.
        EXPECT_TRUE(t.ui().questions.isEmpty());
        EXPECT_EQ(ownerRows(owner), 1);
    }
}

TEST_F(OwnerPatientCommandsTest, DeletingAnOwnerAsksAndSelectsTheNextOneOrTheFirst) {
    const int adam = AddOwner(s(), {.surname = "Adam"});
    const int beran = AddOwner(s(), {.surname = "Beran"});
    const int cibulka = AddOwner(s(), {.surname = "Cibulka"});
    ASSERT_TRUE(index.openOwners());
    ASSERT_TRUE(index.locateOwner(beran));

    // With No, the card stays and the command reports false.
    t.ui().answers.push_back(Answer::No);
    EXPECT_FALSE(DeleteSelectedOwner(s(), index));
    EXPECT_EQ(t.ui().questions, QStringList{"Chcete opravdu smazat kartu vybraného majitele?"});
    EXPECT_EQ(ownerRows(beran), 1);

    t.ui().answers.push_back(Answer::Yes);
    ASSERT_TRUE(DeleteSelectedOwner(s(), index));
    EXPECT_EQ(ownerRows(beran), 0);
    // The owners were Adam, Beran, Cibulka. With Beran gone, the one listed after him is selected.
    EXPECT_EQ(currentOwnerId(), cibulka);

    t.ui().answers.push_back(Answer::Yes);
    ASSERT_TRUE(DeleteSelectedOwner(s(), index));
    EXPECT_EQ(ownerRows(cibulka), 0);
    // Cibulka was the last in the list, so nobody follows and the selection goes back to the
    // first, Adam.
    EXPECT_EQ(currentOwnerId(), adam);
}

TEST_F(OwnerPatientCommandsTest, ThePopupsFollowTheSelectionAndTheAccount) {
    ASSERT_TRUE(index.openOwners());
    // With no owner and no animal the items are disabled.
    EXPECT_FALSE(OwnerPopupState(s(), index).deleteOwner);
    EXPECT_FALSE(PatientPopupState(s(), index).deletePatient);
    EXPECT_FALSE(PatientPopupState(s(), index).sold);

    const int owner = AddOwner(s());
    AddPatient(s(), {.owner = owner, .name = "Alík", .sold = true});
    ASSERT_TRUE(index.openOwners());
    EXPECT_TRUE(OwnerPopupState(s(), index).deleteOwner);
    const PatientPopupItems items = PatientPopupState(s(), index);
    EXPECT_TRUE(items.deletePatient);
    EXPECT_TRUE(items.sold);
    // The caption names the state the command would switch to: an animal already sold is offered
    // as not sold.
    EXPECT_EQ(items.soldCaption, "Neprodané zvíře");

    s().ReadOnlyUser = true;
    EXPECT_FALSE(OwnerPopupState(s(), index).deleteOwner);
    EXPECT_FALSE(PatientPopupState(s(), index).deletePatient);
    EXPECT_FALSE(PatientPopupState(s(), index).sold);
    // Reached anyway, the commands refuse the account.
    EXPECT_FALSE(DeleteSelectedOwner(s(), index));
    EXPECT_FALSE(DeleteSelectedPatient(s(), index));
    EXPECT_FALSE(ToggleSelectedPatientSold(s(), index));
    // The account is checked before the question. No answers are queued, as none may be needed.
    EXPECT_TRUE(t.ui().questions.isEmpty());
}

TEST_F(OwnerPatientCommandsTest, TheSoldMarkTogglesAndTheAnimalStaysSelected) {
    const int owner = AddOwner(s());
    AddPatient(s(), {.owner = owner, .name = "Alík"});
    const int rex = AddPatient(s(), {.owner = owner, .name = "Rex"});
    ASSERT_TRUE(index.openOwners());
    // Rex is not the first animal of the owner, so an index that fell back to the first row after
    // the toggle would show Alík and fail the checks below.
    ASSERT_TRUE(index.locatePatient(rex));
    // Reads the mark from the database and not from the index, so it proves that the toggle was
    // stored.
    const auto sold = [&] { return count("SELECT prodano FROM pacient WHERE id = :id", rex); };
    ASSERT_TRUE(ToggleSelectedPatientSold(s(), index));
    EXPECT_EQ(sold(), 1);
    EXPECT_EQ(currentPatientId(), rex);
    EXPECT_EQ(PatientPopupState(s(), index).soldCaption, "Neprodané zvíře");
    ASSERT_TRUE(ToggleSelectedPatientSold(s(), index));
    EXPECT_EQ(sold(), 0);
    EXPECT_EQ(currentPatientId(), rex);
    EXPECT_EQ(PatientPopupState(s(), index).soldCaption, "Prodané zvíře");
}

TEST_F(OwnerPatientCommandsTest, AnAnimalWithHistoryIsNotDeleted) {
    const QString records =
        "Na pacienta jsou vázány záznamy (RTG, protokoly, očkování, osvědčení, ochranné lhůty).\r\n"
        "Kartu nelze smazat, lze ji jen sloučit s jinou kartou.";
    // The cases and the payment documents have a message of their own, while the four kinds of
    // records below them share one.
    const struct {
        const char* name;
        const char* insert;  // a row of the animal :id
        QString message;
    } cases[] = {
        {"case", "INSERT INTO pripady (pacient) VALUES (:id)",
         "Na pacienta jsou vázány případy.\r\nPokud chcete kartu smazat, smažte nejdříve pacientovy "
         "případy."},
        {"payment document", "INSERT INTO uhrady (pacient) VALUES (:id)",
         "Na pacienta jsou vázány vystavené účetní doklady.\r\n"
         "Pokud chcete kartu smazat, zrušte nejdříve jejich zaúčtování."},
        {"bite protocol", "INSERT INTO protokoly (pacient) VALUES (:id)", records},
        {"vaccination", "INSERT INTO ockovani (pacient) VALUES (:id)", records},
        {"deworming", "INSERT INTO odcerveni (pacient) VALUES (:id)", records},
        {"withdrawal period", "INSERT INTO ochrana (pacient) VALUES (:id)", records},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        t.ui().messages.clear();
        const int owner = AddOwner(s());
        const int patient = AddPatient(s(), {.owner = owner});
        ASSERT_TRUE(t.db().execute(Sql(c.insert).bind("id", patient)));
        ASSERT_TRUE(index.openOwners());
        // The owner of this case has a single animal, so selecting him selects it as well.
        ASSERT_TRUE(index.locateOwner(owner));
        EXPECT_FALSE(DeleteSelectedPatient(s(), index));
        EXPECT_EQ(t.ui().messageTexts(), QStringList{c.message});
        // As with owners, the refusal comes before any question.
        EXPECT_TRUE(t.ui().questions.isEmpty());
        EXPECT_EQ(patientRows(patient), 1);
    }
}

TEST_F(OwnerPatientCommandsTest, DeletingAnAnimalTakesItsRowsInOneTransaction) {
    const int owner = AddOwner(s());
    const int alik = AddPatient(s(), {.owner = owner, .name = "Alík"});
    const int herd = AddHerd(s(), {.owner = owner});
    // Unlike the records in the test above, rows in schedule and prodejky do not block the
    // deletion; they go with the animal.
    ASSERT_TRUE(t.db().execute(Sql("INSERT INTO schedule (pacient) VALUES (:id)").bind("id", herd)));
    ASSERT_TRUE(t.db().execute(Sql("INSERT INTO prodejky (pacient) VALUES (:id)").bind("id", herd)));
    // Adds up the herd's rows in three tables: one in chovy, written by AddHerd, and the two
    // inserted above, 3 in all. Firebird's rdb$database holds exactly one row, so the sum comes
    // back once.
    const auto rowsOfHerd = [&] {
        return count(
            "SELECT (SELECT COUNT(*) FROM chovy WHERE pacient = :id) + "
            "(SELECT COUNT(*) FROM schedule WHERE pacient = :id) + "
            "(SELECT COUNT(*) FROM prodejky WHERE pacient = :id) FROM rdb$database",
            herd);
    };
    ASSERT_TRUE(index.openOwners());
    ASSERT_TRUE(index.locatePatient(herd));

    // A failure of the last statement leaves everything of the animal.
    ASSERT_TRUE(t.db().execute(Sql("CREATE EXCEPTION patient_kept 'kept'")));
    // The trigger stops the deletion of the animal's own row. Whatever was deleted from the other
    // tables before that has to be rolled back, which the count of 3 below shows.
    ASSERT_TRUE(t.db().execute(
        Sql("CREATE TRIGGER patient_keeper FOR pacient BEFORE DELETE AS BEGIN EXCEPTION patient_kept; END")));
    // Confirmed with Yes, so the false result comes from the database and not from the user.
    t.ui().answers.push_back(Answer::Yes);
    EXPECT_FALSE(DeleteSelectedPatient(s(), index));
    EXPECT_EQ(patientRows(herd), 1);
    EXPECT_EQ(rowsOfHerd(), 3);
    EXPECT_EQ(currentPatientId(), herd);

    // With the trigger gone, the same command on the same selection goes through, so the failed
    // attempt left the index usable.
    ASSERT_TRUE(t.db().execute(Sql("DROP TRIGGER patient_keeper")));
    t.ui().answers.push_back(Answer::Yes);
    ASSERT_TRUE(DeleteSelectedPatient(s(), index));
    EXPECT_EQ(t.ui().questions.last(), "Chcete opravdu smazat vybraného pacienta?");
    EXPECT_EQ(patientRows(herd), 0);
    EXPECT_EQ(rowsOfHerd(), 0);
    EXPECT_EQ(currentPatientId(), alik);
}

TEST_F(OwnerPatientCommandsTest, ThePanelsPopupsAndButtonsRunTheCommands) {
    const int owner = AddOwner(s());
    const int rex = AddPatient(s(), {.owner = owner, .name = "Rex"});
    testing::RecordingMainWindow main;
    CommandContext context{s(), nullptr, main};
    // The fixture's own index is not used here; the test looks at the panel's widgets and the
    // database.
    CardIndexPanel panel(context, nullptr);
    ASSERT_TRUE(panel.open());

    auto* ownerPopup = panel.findChild<QMenu*>("PopupMenu4");
    auto* patientPopup = panel.findChild<QMenu*>("PopupMenu3");
    ASSERT_TRUE(ownerPopup && patientPopup);
    // The popups are never shown in the test, so the signal that brings their items up to date is
    // sent by hand.
    Q_EMIT ownerPopup->aboutToShow();
    Q_EMIT patientPopup->aboutToShow();
    EXPECT_TRUE(ownerPopup->findChild<QAction*>("SmazatKartuM")->isEnabled());
    auto* sold = patientPopup->findChild<QAction*>("ProdaneZvire");
    EXPECT_TRUE(sold->isEnabled());
    EXPECT_EQ(sold->text(), "Prodané zvíře");
    // One owner with one animal: nothing to merge.
    EXPECT_FALSE(ownerPopup->findChild<QAction*>("SloucitMajitele")->isEnabled());
    EXPECT_FALSE(patientPopup->findChild<QAction*>("SloucitPacienty")->isEnabled());
    // Items whose windows are not there stay disabled.
    for (const char* name : {"PrehledFakturace", "PrvniVyzva", "DruhaVyzva"})
        EXPECT_FALSE(ownerPopup->findChild<QAction*>(name)->isEnabled()) << name;
    for (const char* name : {"KalkulaceVyuctovanych", "KalkulaceVsech"})
        EXPECT_FALSE(patientPopup->findChild<QAction*>(name)->isEnabled()) << name;
    // These are buttons of the panel itself and not items of a popup.
    for (const char* name : {"pKarta", "eDokument", "ExpDoc"})
        EXPECT_FALSE(panel.findChild<QPushButton*>(name)->isEnabled()) << name;

    sold->trigger();
    EXPECT_EQ(count("SELECT prodano FROM pacient WHERE id = :id", rex), 1);
    // The signal is sent again so that the caption follows the new mark.
    Q_EMIT patientPopup->aboutToShow();
    EXPECT_EQ(sold->text(), "Neprodané zvíře");

    // The animal has to go first, because an owner with animals is refused. Each deletion takes
    // its own Yes.
    t.ui().answers.push_back(Answer::Yes);
    patientPopup->findChild<QAction*>("SmazatKartuP")->trigger();
    EXPECT_EQ(patientRows(rex), 0);
    t.ui().answers.push_back(Answer::Yes);
    ownerPopup->findChild<QAction*>("SmazatKartuM")->trigger();
    EXPECT_EQ(ownerRows(owner), 0);

    // The last owner was just deleted, so the button meets an empty index and gives the same
    // message as the command called directly.
    panel.findChild<QPushButton*>("mOprava")->click();
    EXPECT_EQ(t.ui().lastMessage(), "Kartu musíte nejdříve založit!");
    // The toggle, both deletions and the refused card asked nothing of the main window.
    EXPECT_TRUE(main.calls.isEmpty());
}

TEST_F(OwnerPatientCommandsTest, MergesAreOfferedWhenThereIsSomethingToMerge) {
    int attempts = 0;
    LogInWithPassword(s(), testing::kAdminPassword, attempts);
    // Two owners are needed for the merge of owners and two animals of the selected one for the
    // merge of animals, so this is the smallest data that enables both items.
    const int owner = AddOwner(s(), {.surname = "Adámek"});
    AddOwner(s(), {.surname = "Zedník"});
    AddPatient(s(), {.owner = owner, .name = "Rex"});
    AddPatient(s(), {.owner = owner, .name = "Alík"});
    testing::RecordingMainWindow main;
    CommandContext context{s(), nullptr, main};
    CardIndexPanel panel(context, nullptr);
    ASSERT_TRUE(panel.open());
    // Adámek is listed first, so opening the panel selects him, the owner with the two animals.
    ASSERT_EQ(s().CurrentOwner.Id, owner);

    auto* ownerPopup = panel.findChild<QMenu*>("PopupMenu4");
    auto* patientPopup = panel.findChild<QMenu*>("PopupMenu3");
    Q_EMIT ownerPopup->aboutToShow();
    Q_EMIT patientPopup->aboutToShow();
    EXPECT_TRUE(ownerPopup->findChild<QAction*>("SloucitMajitele")->isEnabled());
    auto* mergePatients = patientPopup->findChild<QAction*>("SloucitPacienty");
    ASSERT_TRUE(mergePatients->isEnabled());

    // The merge dialog closed without a merge: nothing to read again.
    QString opened;
    // The class name is noted while the dialog is open and checked after the command has returned,
    // because the form is at hand only during the answer.
    testing::AnswerNextModal(t.ui(), [&opened](FormDriver& d) {
        opened = d.form().metaObject()->className();
        d.press(Qt::Key_Escape);
    });
    mergePatients->trigger();
    EXPECT_EQ(opened, "karmo::TfSlouceniZ");
    // Escape merged nothing, so the main window is not told to read the card index again.
    EXPECT_FALSE(main.calls.contains("refreshCardIndex"));
}

TEST_F(OwnerPatientCommandsTest, ANewAnimalNeedsAnOwnerAndIsShownAfterItsCardSaves) {
    int attempts = 0;
    LogInWithPassword(s(), testing::kAdminPassword, attempts);
    testing::RecordingMainWindow main;
    CommandContext context{s(), nullptr, main};
    ASSERT_TRUE(index.openOwners());
    // The table of owners is still empty, so there is nobody to give the animal to and the command
    // stops with a message.
    EXPECT_FALSE(NewPatientFromCardIndex(context, index));
    EXPECT_EQ(t.ui().lastMessage(), "Před zapsáním nového pacienta vyberte nejdříve majitele.");

    const int owner = AddOwner(s(), {.surname = "Adámek"});
    AddPatient(s(), {.owner = owner, .name = "Rex"});
    ASSERT_TRUE(index.openOwners());
    // Opening the index also sets the current owner of the session, from which the rows below
    // start.
    ASSERT_EQ(s().CurrentOwner.Id, owner);
    // Closed without a save: nothing changes.
    testing::AnswerNextModal(t.ui(), [](FormDriver& d) { d.press(Qt::Key_Escape); });
    EXPECT_FALSE(NewPatientFromCardIndex(context, index));
    EXPECT_EQ(s().CurrentOwner.Id, owner);

    testing::AnswerNextModal(t.ui(), [](FormDriver& d) {
        EXPECT_STREQ(d.form().metaObject()->className(), "karmo::TfNovyPac");
        // The card arrives with the owner filled in, surname first. The first name is the default
        // that AddOwner gives.
        EXPECT_EQ(d.child<QLineEdit>("Edit1")->text(), "Adámek Jan");
        d.type("Edit4", "Bety");
        d.type("Edit5", "01022019");
        d.child<QComboBox>("ComboBox1")->setEditText("pes");
        d.click("Ulozit");
    });
    ASSERT_TRUE(NewPatientFromCardIndex(context, index));
    // The command reports just success, so the new animal is looked up by its owner and name to
    // compare its id with the selection.
    const auto bety = t.db().selectFirst(
        Sql("SELECT id FROM pacient WHERE majitel = :o AND jmeno = 'Bety'").bind("o", owner));
    ASSERT_TRUE(bety && *bety);
    EXPECT_EQ(currentPatientId(), (*bety)->value("id").toInt());
}

// With admissions on, a new animal is taken through the admission form, given the owner; the
// animal it saved is shown. Without the admission form nothing opens.
TEST_F(OwnerPatientCommandsTest, ANewAnimalInAdmissionModeGoesThroughTheAdmission) {
    int attempts = 0;
    LogInWithPassword(s(), testing::kAdminPassword, attempts);
    s().Settings.AdmissionMode = true;
    testing::RecordingMainWindow main;
    CommandContext context{s(), nullptr, main};
    const int owner = AddOwner(s(), {.surname = "Adámek"});
    AddPatient(s(), {.owner = owner, .name = "Rex"});
    ASSERT_TRUE(index.openOwners());
    // The admission form is not registered yet, so the command gives false. It does not fall back
    // to the ordinary card of a new animal.
    EXPECT_FALSE(NewPatientFromCardIndex(context, index));
    EXPECT_TRUE(t.ui().unexpected.isEmpty());

    QList<clinical::AdmissionRequest> requests;
    int admitted = 0;
    // Stands in for the admission form: it keeps the request for the checks below, saves an animal
    // for the requested owner and returns its id, as a window that ended with a save does. It is
    // registered after the first attempt, which needed the form to be absent.
    main.registry.add<clinical::AdmissionRequest, int>(
        clinical::Admission, [&](CommandContext&, const clinical::AdmissionRequest& r) {
            requests.append(r);
            admitted = AddPatient(s(), {.owner = r.ownerId, .name = "Bety"});
            return std::optional<int>(admitted);
        });
    ASSERT_TRUE(NewPatientFromCardIndex(context, index));
    ASSERT_EQ(requests.size(), 1);
    // The request asks for a new animal but not for its admission, and it names the owner both by
    // id and by the text to show.
    EXPECT_TRUE(requests[0].isNew);
    EXPECT_FALSE(requests[0].admit);
    EXPECT_EQ(requests[0].ownerId, owner);
    EXPECT_EQ(requests[0].ownerName, "Adámek Jan");
    // The id returned by the handler decides which animal is selected, here Bety and not Rex, who
    // was there before.
    EXPECT_EQ(currentPatientId(), admitted);
}

}  // namespace
}  // namespace karmo
