/*
 * Tests the practice's own recipes from the stored row to the printed form: naming and editing
 * them, booking one on a visit, printing the recipe form and choosing one in the window. The first
 * tests call the recipe functions directly and compare the tables magistraliter, leky and
 * navsteva. The window tests queue answers for the dialogs beforehand and then open the window
 * either from the case card, where a choice previews the form and books a drug line, or from the
 * menu, where it only maintains the list.
 */
#include <gtest/gtest.h>

#include <QLabel>
#include <QListView>
#include <QPlainTextEdit>
#include <QPushButton>

#include "clinical/recipe_book.h"
#include "clinical/recipe_report.h"
#include "clinical/recipe_window.h"
#include "clinical/windows.h"
#include "core/settings/ini_file.h"
#include "testing/form_driver.h"
#include "testing/practice_fixture.h"

namespace karmo {
namespace {

using namespace testing;
using Outcome = RecipeNameResult::Outcome;

class RecipeTest : public ::testing::Test, protected PracticeFixture {
  protected:
    // A failed read gives an empty list just like a table without recipes, so tests compare sizes
    // or names and not merely emptiness.
    QStringList recipeNames() {
        QStringList names;
        for (const Recipe& r : ReadRecipes(s).value_or(QList<Recipe>()))
            names << r.name;
        return names;
    }
    // The order by cis puts the newest line last, which the tests rely on when they take lines[1]
    // or last().
    Rows drugLines() { return rows("SELECT * FROM leky WHERE navsteva = :id ORDER BY cis", visit); }
    double visitDrugs() { return value("SELECT C_leky FROM navsteva WHERE id = :id", visit).toDouble(); }
};

TEST_F(RecipeTest, NamesAreUniqueExactlyAsWritten) {
    const RecipeNameResult first = AddRecipe(s, "Mast \"A\"");
    ASSERT_EQ(first.outcome, Outcome::Saved);
    struct Case {
        const char* typed;
        Outcome outcome;
    };
    const Case adds[] = {
        {"  Mast \"A\"", Outcome::Exists},  // leading blanks do not make it another name
        {"MAST \"A\"", Outcome::Saved},     // another letter case is another recipe
        {"   ", Outcome::Unchanged},
        {"Zásyp", Outcome::Saved},
    };
    // A name that exists is not an error without a trace: the result carries the id of the recipe
    // already there, so the caller can move to it.
    for (const Case& c : adds) {
        const RecipeNameResult r = AddRecipe(s, QString::fromUtf8(c.typed));
        EXPECT_EQ(r.outcome, c.outcome) << c.typed;
        if (c.outcome == Outcome::Exists) {
            EXPECT_EQ(r.id, first.id);
        }
    }
    // The first recipe, its upper case namesake and "Zásyp"; the blank and the repeated name added
    // nothing.
    EXPECT_EQ(recipeNames().size(), 3);

    // Only the last rename succeeds, so the old name passed in the loop is right for each of the
    // calls.
    const Case renames[] = {
        {"", Outcome::Unchanged},
        {"Mast \"A\"", Outcome::Unchanged},
        {"Zásyp", Outcome::Exists},
        {" Mast B", Outcome::Saved},
    };
    for (const Case& c : renames)
        EXPECT_EQ(RenameRecipe(s, first.id, "Mast \"A\"", QString::fromUtf8(c.typed)).outcome, c.outcome)
            << c.typed;
    EXPECT_TRUE(recipeNames().contains("Mast B"));
    EXPECT_EQ(RecipeExistsMessage("Zásyp"), "Magistraliter Zásyp už existuje.\nZadejte jiný název!");

    ASSERT_TRUE(SaveRecipeMemo(s, first.id, RecipeMemo::Recipe, "Rp. 1\nRp. 2\r\nRp. 3"));
    ASSERT_TRUE(SaveRecipeMemo(s, first.id, RecipeMemo::Note, "pozn."));
    // The lone line feed after "Rp. 1" is stored as CR LF, while the pair already present after
    // "Rp. 2" is not doubled.
    EXPECT_EQ(value("SELECT predpis FROM magistraliter WHERE id = :id", first.id).toString(),
              "Rp. 1\r\nRp. 2\r\nRp. 3");
    EXPECT_EQ(value("SELECT pozn FROM magistraliter WHERE id = :id", first.id).toString(), "pozn.");

    // A browsing user changes nothing.
    s.ReadOnlyUser = true;
    // The texts used here would be accepted from a user with write access, so the failures come
    // from the flag and not from the names.
    EXPECT_EQ(AddRecipe(s, "Nový").outcome, Outcome::Failed);
    EXPECT_EQ(RenameRecipe(s, first.id, "Mast B", "Jiná").outcome, Outcome::Failed);
    EXPECT_FALSE(SaveRecipeMemo(s, first.id, RecipeMemo::Dosage, "x"));
    EXPECT_FALSE(DeleteRecipe(s, first.id));
    EXPECT_EQ(recipeNames().size(), 3);
    s.ReadOnlyUser = false;
    EXPECT_TRUE(DeleteRecipe(s, first.id));
    // The recipe renamed to "Mast B" is the one deleted; the namesake in upper case is untouched.
    EXPECT_EQ(recipeNames(), (QStringList{"MAST \"A\"", "Zásyp"}));
}

TEST_F(RecipeTest, TheBookedLineAndTheVisitTotalsAreOneUnit) {
    // Gives the visit a total of 100 that comes from a real line, so the recomputed sum can be
    // told from one made of the recipe alone, which costs nothing.
    AddDrugLine(s, {.visit = visit, .count = 2, .price = 50, .total = 100});
    // The third text is the recipe itself and the fourth the dosage. The dosage has two lines, of
    // which the drug line below takes the first.
    const Recipe recipe{0, "Mast \"A\"", "Rp.", "2x denně\r\npo jídle", ""};
    ASSERT_TRUE(BookRecipeOnVisit(s, recipe));
    const Rows lines = drugLines();
    ASSERT_EQ(lines.size(), 2);
    const Row& line = lines[1];
    EXPECT_EQ(line.value("nazev").toString(), "Mast \"A\"");
    EXPECT_EQ(line.value("davkovani").toString(), "2x denně");
    EXPECT_EQ(line.value("pocet").toDouble(), 1);
    EXPECT_EQ(line.value("cena").toDouble(), 0);
    EXPECT_EQ(line.value("celkem").toDouble(), 0);
    EXPECT_EQ(line.value("recept").toString(), "A");
    EXPECT_EQ(line.value("doklad").toString(), "");
    EXPECT_EQ(line.value("pripad").toInt(), caseId);
    EXPECT_EQ(line.value("majitel").toInt(), owner);
    EXPECT_EQ(line.value("pacient").toInt(), patient);
    EXPECT_EQ(line.value("userID").toInt(), s.CurrentUser.UserId);
    EXPECT_EQ(line.value("datum").toDateTime(), QDateTime(QDate(2026, 3, 15), QTime(10, 30)));
    EXPECT_EQ(visitDrugs(), 100);  // the totals recomputed from the stored lines

    // Without a dosage the line has none.
    ASSERT_TRUE(BookRecipeOnVisit(s, {0, "Zásyp", "", "", ""}));
    EXPECT_EQ(drugLines().last().value("davkovani").toString(), "");

    // A line the table refuses leaves neither the line nor new totals.
    ASSERT_TRUE(db().execute(Sql("UPDATE navsteva SET C_leky = 7 WHERE id = :id").bind("id", visit)));
    // The dosage of 101 characters is longer than the column takes, which makes the insert fail
    // inside the booking.
    EXPECT_FALSE(BookRecipeOnVisit(s, {0, "Dlouhá", "", QString(101, QChar('d')), ""}));
    EXPECT_EQ(drugLines().size(), 3);
    EXPECT_EQ(visitDrugs(), 7);
    s.ReadOnlyUser = true;
    EXPECT_FALSE(BookRecipeOnVisit(s, recipe));
    // Still three lines: the one added at the start and the two recipes that were booked.
    EXPECT_EQ(drugLines().size(), 3);
}

TEST_F(RecipeTest, TheRecipeFormOnEachPaper) {
    s.CurrentUser.PracticeName = "Veterina";
    s.CurrentOwner.Title = "Ing.";
    s.CurrentOwner.Street = "Dlouhá";
    s.CurrentOwner.HouseNo = "5";
    s.CurrentOwner.PostCode = "11000";
    s.CurrentOwner.Town = "Praha";
    struct Case {
        int layout;  // 0: no Karmo.ini
        QSizeF paper;
        double left;
    };
    // The first case must run before an ini file exists, since the value written for a later case
    // stays. Layout 0 and layout 2 use the same wide sheet, but layout 2 starts printing 50
    // further to the right.
    const Case cases[] = {{0, {210, 148}, 5}, {1, {105, 148}, 5}, {2, {210, 148}, 55}};
    for (const Case& c : cases) {
        if (c.layout > 0) {
            ASSERT_TRUE(IniFile(t.paths().iniFile()).writeInteger("settings", "pozvanky", c.layout));
        }
        RecipeReport report(s, "Acidum\r\nVaselinum", "2x denně");
        const ReportDocument doc = report.build({});
        ASSERT_EQ(doc.pageCount(), 1) << c.layout;
        EXPECT_NEAR(doc.setup.paperSize().width(), c.paper.width(), 0.5) << c.layout;
        EXPECT_NEAR(doc.setup.paperSize().height(), c.paper.height(), 0.5) << c.layout;
        EXPECT_NEAR(doc.find("Emblem")->rect.left(), c.left, 0.01) << c.layout;
        const QStringList texts = doc.texts();
        // These four texts must follow each other directly, so the recipe stands under "RP." and
        // the dosage under "D.S.". The stored CR LF is printed as a single line feed.
        const QStringList order = {"RP.", "Acidum\nVaselinum", "D.S.", "2x denně"};
        qsizetype at = texts.indexOf("RP.");
        // Stops the case here when the heading is missing, since the index of -1 would make the
        // comparison below meaningless.
        ASSERT_GE(at, 0);
        EXPECT_EQ(texts.mid(at, order.size()), order);
        EXPECT_EQ(doc.find("Practice1")->text, "Veterina");
        // The address parts are joined by commas without a blank after them, and two blanks
        // separate the post code from the town.
        EXPECT_EQ(doc.find("Breeder")->text, "Ing. Petr Dvořák,Dlouhá 5,11000  Praha");
        EXPECT_EQ(doc.find("Animal")->text, "pes, bígl");
        EXPECT_TRUE(texts.contains("Razítko a podpis veterinárního lékaře"));
        EXPECT_TRUE(texts.contains("15.03.2026"));
    }
}

TEST_F(RecipeTest, PickingFromTheCaseCard) {
    main.registry.addRegistered();
    // The id is kept to store a dosage of two lines, which is later shown whole in the window but
    // booked with its first line.
    const int mast = AddRecipe(s, "Mast").id;
    AddRecipe(s, "Kapky");
    ASSERT_TRUE(SaveRecipeMemo(s, mast, RecipeMemo::Dosage, "ráno\r\nvečer"));
    AnswerNextModal(ui(), [&](FormDriver& d) {
        auto* list = d.child<QListView>("DBGrid1");
        // The confirm button tells picking from maintaining; the window opened from the menu hides
        // it.
        EXPECT_TRUE(d.child<QPushButton>("OkBtn")->isVisibleTo(&d.form()));
        EXPECT_EQ(d.child<QLabel>("StatusBar1")->text(), " Počet záznamů: 2");
        // Typing finds the name whatever its case.
        TypeKeys(*list, "ma");
        EXPECT_EQ(list->currentIndex().data().toString(), "Mast");
        EXPECT_EQ(d.child<QLabel>("LocateT")->text(), "ma");
        EXPECT_EQ(d.child<QPlainTextEdit>("DavkaMemo")->toPlainText(), "ráno\nvečer");
        // A new recipe, and its recipe text stored when the memo is left.
        ui().inputs.push_back(QStringLiteral(" Obklad"));
        d.click("Nbtn");
        EXPECT_EQ(list->currentIndex().data().toString(), "Obklad");
        auto* memo = d.child<QPlainTextEdit>("PredpisMemo");
        memo->setFocus();
        TypeKeys(*memo, "Rp");
        // Focus events depend on an active window, so the event is sent directly to trigger the
        // saving of the memo.
        QFocusEvent out(QEvent::FocusOut);
        QCoreApplication::sendEvent(memo, &out);
        EXPECT_EQ(value("SELECT predpis FROM magistraliter WHERE nazev = 'Obklad'").toString(), "Rp");
        // An existing name gives the message and moves the list to that recipe, which is the one
        // then booked by Enter.
        ui().inputs.push_back(QStringLiteral("Mast"));
        d.click("Nbtn");
        EXPECT_EQ(ui().lastMessage(), RecipeExistsMessage("Mast"));
        EXPECT_EQ(list->currentIndex().data().toString(), "Mast");
        // Enter previews the prescription and books the line.
        AnswerNextModal(ui(), [](FormDriver&) {});
        EXPECT_TRUE(PressKey(*list, Qt::Key_Return));
        EXPECT_TRUE(d.closed());
    });
    const auto result = c.windows.open(clinical::CompoundedMedicines, c, {visit});
    ASSERT_TRUE(result);
    EXPECT_TRUE(result->booked);
    // No handler is left over, so both the window and the preview were really opened.
    EXPECT_TRUE(ui().modalRuns.empty());
    const Rows lines = rows("SELECT nazev, davkovani FROM leky WHERE navsteva = :id", visit);
    ASSERT_EQ(lines.size(), 1);
    EXPECT_EQ(lines[0].value("davkovani").toString(), "ráno");
}

TEST_F(RecipeTest, TheCodeListOfTheMenuMaintainsAndPicksNothing) {
    main.registry.addRegistered();
    CommandRegistry commands;
    commands.addRegistered();
    AddRecipe(s, "Mast");
    const int last = AddRecipe(s, "Zásyp").id;
    AnswerNextModal(ui(), [&](FormDriver& d) {
        auto* list = d.child<QListView>("DBGrid1");
        EXPECT_FALSE(d.child<QPushButton>("OkBtn")->isVisibleTo(&d.form()));
        // The key is handled but must not choose anything: the window stays open and no drug line
        // appears for the visit.
        EXPECT_TRUE(PressKey(*list, Qt::Key_Return));
        EXPECT_FALSE(d.closed());
        // Deleting the last recipe leaves the list on the new last one.
        list->setCurrentIndex(list->model()->index(1, 0));
        ui().answers.push_back(Answer::Yes);
        d.click("Zbtn");
        EXPECT_EQ(list->currentIndex().data().toString(), "Mast");
        EXPECT_EQ(ui().questions.last(), "Chcete opravdu smazat vybraný záznam?");
        d.click("BitBtn1");
    });
    ASSERT_TRUE(commands.run("CiselnikMagistraliter", c));
    EXPECT_TRUE(ui().modalRuns.empty());
    // A query that finds no row gives an invalid value, which shows that the recipe was deleted
    // and not merely hidden from the list.
    EXPECT_FALSE(value("SELECT id FROM magistraliter WHERE id = :id", last).isValid());
    EXPECT_TRUE(drugLines().isEmpty());
}

}  // namespace
}  // namespace karmo
