/*
 * Runs the merge windows for owners, patients and cases, and the window that moves an animal to
 * another owner, by clicking their controls against a test database. A test first inserts rows,
 * sets the current owner or patient in the session where the window needs one, and hands
 * AnswerNextModal a script of clicks. Only then does it open the window, because a modal window
 * holds the caller until the script closes it. Afterwards the test compares the recorded messages
 * and questions with the expected ones and reads the rows back. The last test opens no window and
 * runs the patient search query directly.
 */
#include <gtest/gtest.h>

#include <QLabel>
#include <QTableView>

#include "clients/card_merge_dialog.h"
#include "clients/owner_merge_dialog.h"
#include "clients/owner_register_form.h"
#include "core/plugin/commands.h"
#include "core/users/user_accounts.h"
#include "testing/form_driver.h"
#include "testing/recording_main_window.h"
#include "testing/row_builders.h"
#include "testing/test_database.h"

namespace karmo {
namespace {

using namespace testing;

class CardMergeDialogTest : public ::testing::Test {
  protected:
    TestDatabase t;
    Session& s = t.session();
    RecordingMainWindow main;
    CommandContext c{s, nullptr, main};
    // Holds commands that are run by name, such as ZmenaMajitele. The windows have a registry of
    // their own in main, so SetUp has to fill both.
    CommandRegistry registry;

    // The next pick of the owner register, a fake registered before the program's windows (whose
    // register is then refused).
    std::optional<clients::PickedOwner> nextPick;

    // Logs in as the administrator before a test touches the session. The fake owner register
    // captures this and reads nextPick when it is called, so a script can change the pick between
    // two clicks of the same open window.
    void SetUp() override {
        int attempts = 0;
        LogInWithPassword(s, kAdminPassword, attempts);
        registry.addRegistered();
        main.registry.add<Nothing, clients::PickedOwner>(
            clients::OwnerRegister, [this](CommandContext&, const Nothing&) { return nextPick; });
        main.registry.addRegistered();
    }

    // The owner register, opened for picking, picks `owner`.
    void pickOwnerFromList(int owner, const QString& text) { nextPick = clients::PickedOwner{owner, text}; }

    // The table name is put into the text because SQL cannot bind an identifier, while the id is
    // bound. The result is nested: the outer optional tells whether the query ran, the inner one
    // whether a row was found. A failed query and a missing row both give false.
    bool exists(const QString& table, int id) {
        const auto row = t.db().selectFirst(
            Sql(QStringLiteral("SELECT id FROM %1 WHERE id = :id").arg(table)).bind("id", id));
        return row && row->has_value();
    }
};

TEST_F(CardMergeDialogTest, TheOwnerMergeKeepsTheCardIndexOwnerAndDeletesThePickedOne) {
    const int kept = AddOwner(s, {.surname = "Malý", .firstName = "Jan", .title = "Ing."});
    const int merged = AddOwner(s, {.surname = "Malý", .firstName = "Honza"});
    // The animal belongs to the owner who will disappear, so its majitel column shows at the end
    // whether dependent records were moved.
    const int animal = AddPatient(s, {.owner = merged});
    // The kept side is not picked in the dialog: it is the session's current owner, and the label
    // checked below is made of title, names, street with number, and post code with town.
    s.CurrentOwner.Id = kept;
    s.CurrentOwner.Title = "Ing.";
    s.CurrentOwner.FirstName = "Jan";
    s.CurrentOwner.Surname = "Malý";
    s.CurrentOwner.Street = "Dlouhá";
    s.CurrentOwner.HouseNo = "12";
    s.CurrentOwner.PostCode = "602 00";
    s.CurrentOwner.Town = "Brno";

    AnswerNextModal(t.ui(), [&](FormDriver& f) {
        EXPECT_EQ(f.child<QLabel>("OldMajitel")->text(), "Ing. Jan Malý, Dlouhá 12, 602 00 Brno");
        // This click and the one after picking the kept owner are both refused with the same
        // message and without a question, which is why that text is expected twice.
        f.click("OkBtn");  // nothing picked yet
        pickOwnerFromList(kept, "Malý Jan");
        f.click("NewMajitelBtn");
        f.click("OkBtn");  // the kept owner himself
        EXPECT_TRUE(exists("majitel", kept));
        pickOwnerFromList(merged, "Malý Honza, Dlouhá 12");
        f.click("NewMajitelBtn");
        EXPECT_EQ(f.child<QLabel>("NewMajitel")->text(), "Malý Honza, Dlouhá 12");
        // An answer has to be queued before the click that asks for it. The same pick is used for
        // No and then for Yes, so declining must leave the picked owner in place.
        t.ui().answers.push_back(Answer::No);
        f.click("OkBtn");  // answered No: nothing happens
        EXPECT_TRUE(exists("majitel", merged));
        t.ui().answers.push_back(Answer::Yes);
        f.click("OkBtn");
        EXPECT_TRUE(f.child<QLabel>("NewID")->text().isEmpty());
        f.click("StornoBtn");
    });
    EXPECT_EQ(c.windows.open(clients::OwnerMerge, c), true);

    EXPECT_EQ(t.ui().messageTexts(), QStringList({"Vyberte nového majitele!", "Vyberte nového majitele!",
                                                  "Sloučení vybraných karet majitelů bylo provedeno."}));
    // Four clicks on OkBtn give two questions, since the first two are refused earlier. Index 1 is
    // therefore the question answered Yes.
    ASSERT_EQ(t.ui().questions.size(), 2);
    EXPECT_EQ(
        t.ui().questions[1],
        "Opravdu chcete převést kartu slučovaného majitele\r\na všechny na ni odkazující záznamy na kartu "
        "zachovaného majitele?\r\nTato změna je nevratná!");
    EXPECT_FALSE(exists("majitel", merged));
    // The two stars unwrap the query result and then the row. This relies on the animal still
    // being there after its former owner was deleted.
    const auto owner =
        **t.db().selectFirst(Sql("SELECT majitel FROM pacient WHERE id = :id").bind("id", animal));
    EXPECT_EQ(owner.value("majitel").toInt(), kept);
}

TEST_F(CardMergeDialogTest, ThePatientMergeAsksAndMergesTheRightListsAnimalIntoTheLeftOnes) {
    const int owner = AddOwner(s);
    const int kept = AddPatient(s, {.owner = owner, .name = "Alík"});
    const int merged = AddPatient(s, {.owner = owner, .name = "Brok"});
    s.CurrentOwner.Id = owner;

    AnswerNextModal(t.ui(), [&](FormDriver& f) {
        // The left list chooses the animal that stays and the right list the one merged into it.
        // Both start on the same row, so the first click is refused before any question.
        auto* left = f.child<QTableView>("DBGrid1");
        auto* right = f.child<QTableView>("DBGrid2");
        f.click("OkBtn");  // both lists on the same animal
        t.ui().answers.push_back(Answer::No);
        // A failed ASSERT inside the script leaves just this lambda, not the test, so the
        // remaining clicks, including the one that closes the window, are then skipped.
        ASSERT_TRUE(LocateRowId(*left, kept));
        ASSERT_TRUE(LocateRowId(*right, merged));
        f.click("OkBtn");  // answered No: nothing happens
        EXPECT_TRUE(exists("pacient", merged));
        t.ui().answers.push_back(Answer::Yes);
        f.click("OkBtn");
        // The lists are reloaded after the merge: the left one stays on the kept animal, and the
        // right one goes from two rows to one.
        EXPECT_EQ(CurrentRowId(*left), kept);
        EXPECT_EQ(right->model()->rowCount(), 1);
        f.click("StornoBtn");
    });
    EXPECT_EQ(c.windows.open(clients::PatientMerge, c), true);

    EXPECT_EQ(t.ui().messageTexts(),
              QStringList({"Vyberte rozdílná zvířata!", "Sloučení karet bylo provedeno."}));
    ASSERT_EQ(t.ui().questions.size(), 2);
    EXPECT_EQ(
        t.ui().questions[1],
        "Opravdu chcete převést kartu převáděného zvířete\r\na všechny na ni odkazující záznamy na kartu "
        "zachovaného zvířete?\r\nTato změna je nevratná!");
    EXPECT_FALSE(exists("pacient", merged));
}

TEST_F(CardMergeDialogTest, TheCaseMergeMovesTheVisitsOfTheMergedCase) {
    const int patient = AddPatient(s);
    const int kept = AddCase(s, {.patient = patient, .name = "Otitis"});
    const int merged = AddCase(s, {.patient = patient, .name = "Otitis externa"});
    const int visit = AddVisit(s, {.caseId = merged});
    // The dialog offers the cases of the session's current patient, so both cases are created for
    // that patient.
    s.CurrentPatient.Id = patient;

    // PatientMerge and CaseMerge use the same control names, so the title is checked to prove that
    // the case variant opened.
    AnswerNextModal(t.ui(), [&](FormDriver& f) {
        EXPECT_EQ(f.form().windowTitle(), "Sloučení případů");
        ASSERT_TRUE(LocateRowId(*f.child<QTableView>("DBGrid1"), kept));
        ASSERT_TRUE(LocateRowId(*f.child<QTableView>("DBGrid2"), merged));
        t.ui().answers.push_back(Answer::Yes);
        f.click("OkBtn");
        f.click("StornoBtn");
    });
    EXPECT_EQ(c.windows.open(clients::CaseMerge, c), true);

    EXPECT_EQ(t.ui().messageTexts(), QStringList({"Sloučení karet bylo provedeno."}));
    EXPECT_FALSE(exists("pripady", merged));
    const auto row =
        **t.db().selectFirst(Sql("SELECT pripad FROM navsteva WHERE id = :id").bind("id", visit));
    EXPECT_EQ(row.value("pripad").toInt(), kept);
}

TEST_F(CardMergeDialogTest, TheRegisterPassesTheAnimalWithItsHistoryAndTheCardIndexIsRefreshed) {
    const int former = AddOwner(s, {.surname = "Starý", .firstName = "Jan"});
    const int next =
        AddOwner(s, {.surname = "Nový", .firstName = "Petr", .street = "Krátká", .houseNo = "3"});
    const int patient = AddPatient(s, {.owner = former, .name = "Bety", .species = "pes"});
    AddPatient(s, {.owner = former, .name = "Micka", .species = "kočka"});
    const int visit = AddVisit(s, {.caseId = AddCase(s, {.patient = patient})});
    // The pick is prepared here but reaches the window when NewMajitelBtn is clicked. The earlier
    // click on ChBtn is therefore still refused for want of a new owner.
    pickOwnerFromList(next, "Nový Petr");

    AnswerNextModal(t.ui(), [&](FormDriver& f) {
        auto* list = f.child<QTableView>("DBGrid1");
        f.click("BitBtn6");  // no filter given
        // The text is a prefix of the species: "pe" finds Bety, a "pes", and leaves out Micka, a
        // "kočka", so one of the former owner's two animals remains.
        f.type("Edit1", "pe");
        f.click("BitBtn6");
        ASSERT_EQ(list->model()->rowCount(), 1);
        EXPECT_EQ(f.child<QLabel>("OldMajitel")->text(), "Jan Starý, Dlouhá 12, 602 00 Brno");
        f.click("ChBtn");  // no new owner yet
        f.click("NewMajitelBtn");
        t.ui().answers.push_back(Answer::Yes);
        f.click("ChBtn");
        // After the change the list still stands on the same animal, the old-owner label shows the
        // new owner, and the picked name is cleared, so a further change needs a new pick.
        EXPECT_EQ(CurrentRowId(*list), patient);
        EXPECT_EQ(f.child<QLabel>("OldMajitel")->text(), "Petr Nový, Krátká 3, 602 00 Brno");
        EXPECT_TRUE(f.child<QLabel>("NewMajitel")->text().isEmpty());
        f.click("StornoBtn");
    });
    ASSERT_TRUE(registry.run("ZmenaMajitele", c));

    EXPECT_EQ(t.ui().messageTexts(), QStringList({"Vyplňte pole pro hledání.", "Vyberte nového majitele!",
                                                  "Změna majitele byla provedena."}));
    EXPECT_TRUE(main.calls.contains("refreshCardIndex"));
    // The visit was entered under the former owner. Finding the new one on it proves that ChBtn
    // moves the history too, not just the animal's own card.
    const auto row =
        **t.db().selectFirst(Sql("SELECT majitel FROM navsteva WHERE id = :id").bind("id", visit));
    EXPECT_EQ(row.value("majitel").toInt(), next);
}

TEST_F(CardMergeDialogTest, AnUnbilledVisitStopsTheSimpleChangeAndTheCardIndexStaysAsItWas) {
    const int former = AddOwner(s);
    const int next = AddOwner(s, {.surname = "Nový"});
    const int patient = AddPatient(s, {.owner = former});
    // This visit is built like the one in the previous test, where ChBtn accepted it. Here OkBtn
    // is used, and that change is refused while such a visit exists.
    AddVisit(s, {.caseId = AddCase(s, {.patient = patient})});
    // No filter is typed in this test: the window opens with its list already on the session's
    // current patient.
    s.CurrentPatient.Id = patient;
    pickOwnerFromList(next, "Nový Jan");

    AnswerNextModal(t.ui(), [&](FormDriver& f) {
        EXPECT_EQ(CurrentRowId(*f.child<QTableView>("DBGrid1")), patient);
        f.click("NewMajitelBtn");
        t.ui().answers.push_back(Answer::Yes);
        f.click("OkBtn");
        f.click("StornoBtn");
    });
    ASSERT_TRUE(registry.run("ZmenaMajitele", c));

    EXPECT_EQ(
        t.ui().messageTexts(),
        QStringList({"Pacient má nevyúčtované návštěvy.\r\nZměnu nelze provést dokud nezaúčtujete\r\nnebo "
                     "nesmažete všechny návštěvy bez dokladu."}));
    EXPECT_FALSE(main.calls.contains("refreshCardIndex"));
}

TEST_F(CardMergeDialogTest, TheRegisterFindsAnimalsByPrefixesAndId) {
    const int owner = AddOwner(s);
    const int rex = AddPatient(s, {.owner = owner, .name = "Rex", .species = "pes", .breed = "bígl"});
    const int rexik = AddPatient(s, {.owner = owner, .name = "Rexík", .species = "pes", .breed = "pudl"});
    const int micka = AddPatient(s, {.owner = owner, .name = "Micka", .species = "kočka"});

    struct Case {
        const char* label;
        PatientRegisterFilter filter;
        QList<int> found;
    };
    // The filter fields are species, breed, name and id; an empty text or id 0 leaves that
    // condition out, and those given must all hold. "pes" fits Rex and Rexík, then "pu" leaves the
    // "pudl", Rexík. Lower-case "rex" finds both, so case is ignored. The lists are compared in
    // order: Micka comes first although she was inserted last, so rows are expected by name. The
    // apostrophe in the last case must be matched as plain text, giving a successful query with no
    // rows.
    const Case cases[] = {
        {"everything", {}, {micka, rex, rexik}},
        {"species prefix", {"pe", {}, {}, 0}, {rex, rexik}},
        {"breed and name", {"pes", "pu", "Rex", 0}, {rexik}},
        {"name prefix", {{}, {}, "rex", 0}, {rex, rexik}},
        {"id", {{}, {}, {}, micka}, {micka}},
        {"a pattern sign is a value", {{}, {}, "R'", 0}, {}},
    };
    // The loop variable hides the fixture's command context of the same name, so inside the loop c
    // is the table entry.
    for (const Case& c : cases) {
        const auto rows = t.db().select(PatientRegisterQuery(c.filter));
        ASSERT_TRUE(rows) << c.label;
        QList<int> found;
        for (const Row& row : *rows)
            found << row.value("id").toInt();
        EXPECT_EQ(found, c.found) << c.label;
    }
}

}  // namespace
}  // namespace karmo
