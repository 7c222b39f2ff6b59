/*
 * Drives the breed list window, its picker mode and its editor against a test database filled by
 * the fixture. The same species is stored in several letter cases, so the tests can tell the
 * spelling that is shown from the lower-case key (sdruh) a breed is found by. Row numbers in the
 * tests rest on the database's order of the six fixture rows; a change to the fixture moves them.
 */
#include <gtest/gtest.h>

#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>

#include "clients/breeds.h"
#include "clients/breeds_form.h"
#include "testing/form_driver.h"
#include "testing/test_database.h"

namespace karmo {
namespace {

using testing::FormDriver;
using testing::TestDatabase;

class BreedsTest : public ::testing::Test {
  protected:
    void SetUp() override {
        // COUNT(*) + 1 numbers the two species after those the database already holds, so the ids
        // continue without a gap.
        for (const char* species : {"pes", "kočka"})
            ASSERT_TRUE(
                t.db().execute(Sql("INSERT INTO druh (id, druh) VALUES ((SELECT COUNT(*) + 1 FROM druh), :d)")
                                   .bind("d", QString::fromUtf8(species))));
        // Species as they were typed over the years, in every letter case.
        for (const auto& [species, breed] :
             {std::pair{"pes", "vlčák"}, std::pair{"Pes", "bígl"}, std::pair{"PES", "knírač"},
              std::pair{"kočka", "perská"}, std::pair{"ČERNÝ PES", "ovčák"}, std::pair{"kočka", "barmská"}})
            ASSERT_TRUE(
                SaveBreed(t.db(), {QString::fromUtf8(species), QString::fromUtf8(breed), ""}, std::nullopt));
    }

    // Joins the two visible columns of each row as species/breed, so one comparison checks content
    // and order together.
    QStringList shown(TfPlemena& window) {
        QStringList list;
        for (int row = 0; row < window.count(); ++row)
            list.append(window.cellText(row, 0) + u'/' + window.cellText(row, 1));
        return list;
    }
    // The empty string stands for no current row, which keeps a failed expectation from
    // dereferencing an empty optional.
    QString current(TfPlemena& window) {
        return window.currentRecord() ? window.currentRecord()->value("plemeno").toString() : QString();
    }

    TestDatabase t;
};

TEST_F(BreedsTest, ListShowsTheBreedsOfTheChosenSpeciesWhateverTheirCase) {
    TfPlemena all(t.session());
    all.FormShow();
    // The database orders the spellings of one species by their letter case, then by breed.
    EXPECT_EQ(shown(all), QStringList({"ČERNÝ PES/ovčák", "kočka/barmská", "kočka/perská", "pes/vlčák",
                                       "Pes/bígl", "PES/knírač"}));
    EXPECT_EQ(all.statusText(), " Počet záznamů: 6");
    EXPECT_TRUE(all.pickButton()->isHidden());

    // Neither "pES" nor "černý pes" is spelled that way in the fixture. The first must find the
    // three dog spellings but not "ČERNÝ PES", so the whole species is compared and not a part of
    // it.
    TfPlemena dogs(t.session(), nullptr, "pES");
    dogs.FormShow();
    EXPECT_EQ(shown(dogs), QStringList({"pes/vlčák", "Pes/bígl", "PES/knírač"}));

    TfPlemena black(t.session(), nullptr, "černý pes");
    black.FormShow();
    EXPECT_EQ(shown(black), QStringList{"ČERNÝ PES/ovčák"});

    TfPlemena none(t.session(), nullptr, "želva");
    // An unknown species gives an empty list and does not fall back to showing all breeds.
    none.FormShow();
    EXPECT_EQ(none.count(), 0);
}

// The rows are 0 ČERNÝ PES/ovčák, 1 kočka/barmská, 2 kočka/perská, 3 pes/vlčák, 4 Pes/bígl, 5
// PES/knírač. A letter without a match is still kept in the search text while the row stays.
TEST_F(BreedsTest, TypedLettersSearchWithinTheCurrentSpecies) {
    TfPlemena window(t.session());
    window.FormShow();
    window.setCurrentRow(4);  // Pes/bígl
    // "perská" is a cat: the search stays among the dogs.
    testing::TypeKeys(*window.grid(), "p");
    EXPECT_EQ(current(window), "bígl");
    EXPECT_EQ(window.locateText(), "p");
    // Backspace empties the search text, and an empty search goes to the first row of the whole
    // list, leaving the species.
    testing::PressKey(*window.grid(), Qt::Key_Backspace);
    EXPECT_EQ(window.currentRow(), 0);

    window.setCurrentRow(4);
    // "V" finds row 3, which lies above the current row 4 and is spelled "pes" rather than "Pes":
    // the search covers the whole species and ignores case in both columns.
    testing::TypeKeys(*window.grid(), "V");
    EXPECT_EQ(current(window), "vlčák");
    EXPECT_EQ(window.locateText(), "V");
}

TEST_F(BreedsTest, PickReturnsTheBreedAndAnEmptyListReturnsNothing) {
    TfPlemena window(t.session(), nullptr, "kočka");
    // The mode is set before FormShow, after which the pick button is expected to be visible;
    // without it the first test finds the button hidden.
    window.PickMode = true;
    window.FormShow();
    FormDriver driver(window);
    EXPECT_FALSE(driver.child<QPushButton>("VybratBtn")->isHidden());
    window.setCurrentRow(1);
    driver.click("VybratBtn");
    EXPECT_TRUE(driver.closed());
    ASSERT_TRUE(window.picked());
    EXPECT_EQ(window.picked()->text, "perská");

    TfPlemena empty(t.session(), nullptr, "želva");
    empty.PickMode = true;
    empty.FormShow();
    FormDriver emptyDriver(empty);
    // With no row to take, the button still closes the window, and picked() stays empty.
    emptyDriver.click("VybratBtn");
    EXPECT_TRUE(emptyDriver.closed());
    EXPECT_FALSE(empty.picked());
}

TEST_F(BreedsTest, EditorSavesWithTheSpeciesKeyAndRefusesGaps) {
    TfPlemena window(t.session());
    window.FormShow();
    FormDriver driver(window);

    struct Refusal {
        QString species, breed;
        const char* message;
    };
    // One gap per round: no species, then a breed made of blanks alone, which counts as missing.
    for (const Refusal& r : {Refusal{"", "bígl", "Zadejte druh zvířete!"},
                             Refusal{"pes", "   ", "Zadejte název plemena zvířete!"}}) {
        // The answer is queued before the click, because the click runs the editor and returns
        // when it has ended.
        testing::AnswerNextModal(t.ui(), [&r](FormDriver& d) {
            EXPECT_EQ(d.child<QComboBox>("cmbDruh")->currentText(), "chov");  // the first species
            d.child<QComboBox>("cmbDruh")->setEditText(r.species);
            d.type("Edit1", r.breed);
            d.click("OkBtn");
            // A refused save leaves the editor open, so the user can complete the entry.
            EXPECT_FALSE(d.closed());
        });
        driver.click("NBtn");
        EXPECT_EQ(t.ui().lastMessage(), QString::fromUtf8(r.message));
    }
    EXPECT_EQ(window.count(), 6);

    // A species that is not in the list is taken as typed and found by it later.
    testing::AnswerNextModal(t.ui(), [](FormDriver& d) {
        d.child<QComboBox>("cmbDruh")->setEditText("Želva");
        d.type("Edit1", "  řecká");
        d.type("Edit2", "suchozemská");
        d.click("OkBtn");
    });
    driver.click("NBtn");
    EXPECT_EQ(current(window), "  řecká");
    // Read from the table itself: the species keeps its typed spelling "Želva" while sdruh holds
    // "želva". The leading blanks of the breed survive, unlike the all-blank name refused above.
    const auto row =
        t.db().selectFirst(Sql("SELECT druh, plemeno, poznamka, sdruh FROM plemena WHERE druh = 'Želva'"));
    ASSERT_TRUE(row && row->has_value());
    EXPECT_EQ((*row)->value("sdruh").toString(), "želva");
    EXPECT_EQ((*row)->value("poznamka").toString(), "suchozemská");

    // Changing: the editor shows the row; the new species gets its key.
    window.setCurrentRow(5);  // PES/knírač
    // "Želva" sorts last, as row 6, so the row chosen above is still PES/knírač. The species box
    // shows the row's own spelling, not one from the species list.
    testing::AnswerNextModal(t.ui(), [](FormDriver& d) {
        EXPECT_EQ(d.child<QComboBox>("cmbDruh")->currentText(), "PES");
        EXPECT_EQ(d.child<QLineEdit>("Edit1")->text(), "knírač");
        d.child<QComboBox>("cmbDruh")->setEditText("Kočka");
        d.click("OkBtn");
    });
    driver.press("DBGrid1", Qt::Key_Return);
    EXPECT_EQ(current(window), "knírač");
    // The key follows the new species; had it stayed "pes", the breed would still be listed among
    // the dogs.
    EXPECT_EQ(window.currentRecord()->value("sdruh").toString(), "kočka");
    // The moved breed comes after the two "kočka" rows, because the spelling "Kočka" sorts apart
    // from them.
    TfPlemena cats(t.session(), nullptr, "KOČKA");
    cats.FormShow();
    EXPECT_EQ(shown(cats), QStringList({"kočka/barmská", "kočka/perská", "Kočka/knírač"}));
}

TEST_F(BreedsTest, DeletingTheLastRowLeavesTheFirstCurrent) {
    TfPlemena window(t.session());
    window.FormShow();
    window.setCurrentRow(window.count() - 1);
    t.ui().answers = {Answer::Yes};
    FormDriver(window).click("ZBtn");
    EXPECT_EQ(t.ui().questions, QStringList{"Chcete záznam opravdu smazat?"});
    EXPECT_EQ(window.count(), 5);
    // The deleted row had no successor to select, so the selection starts again at row 0 and not
    // at the new last row, 4.
    EXPECT_EQ(window.currentRow(), 0);
}

}  // namespace
}  // namespace karmo
