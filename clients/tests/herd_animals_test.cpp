/*
 * Tests the animals of a herd from the storage functions up to the list window: saving with its
 * checks, filtering, deleting, the text export, the pick text and the dialog itself. The fixture
 * creates a herd and makes it the session's current patient, which is how the export and the
 * window learn which herd to show. Most tests write animals through SaveHerdAnimal, then read them
 * back through LoadHerdAnimals or the window's grid. Cards opened by the window are modal, so
 * their answers are queued before the click that opens them.
 */
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStatusBar>
#include <QTableView>

#include "clients/herd_animals.h"
#include "clients/herd_animals_form.h"
#include "core/base/session.h"
#include "core/db/database.h"
#include "testing/form_driver.h"
#include "testing/row_builders.h"
#include "testing/scripted_interaction.h"
#include "testing/test_database.h"

namespace karmo {
namespace {

using testing::AnswerNextModal;
using testing::FormDriver;
using testing::TestDatabase;

HerdAnimal animal(const QString& number, const QString& ident, const QString& description) {
    HerdAnimal a;
    a.number = number;
    a.ident = ident;
    a.description = description;
    return a;
}

// Sets the flag and the date together, because SaveHerdAnimal refuses a removed animal whose date
// is blank.
HerdAnimal removedAnimal(const QString& number, const QString& ident, const QString& description,
                         const QString& removedDate) {
    HerdAnimal a = animal(number, ident, description);
    a.removed = true;
    a.removedDate = removedDate;
    return a;
}

class HerdAnimalsTest : public ::testing::Test {
  protected:
    void SetUp() override {
        herd = testing::AddHerd(t.session());
        t.session().CurrentPatient.Id = herd;
    }
    // A non-empty removed date makes the animal a removed one; without it the animal counts as in
    // the herd. The returned id is 0 if the save was refused.
    int add(const QString& number, const QString& ident, const QString& description,
            const QString& removed = {}, const QString& born = {}) {
        HerdAnimal a = removed.isEmpty() ? animal(number, ident, description)
                                         : removedAnimal(number, ident, description, removed);
        a.birthDate = born;
        return SaveHerdAnimal(t.session(), herd, a).id;
    }
    QStringList numbers(bool inHerdOnly) {
        QStringList list;
        // The result is held in a local so that the list outlives the loop that walks it.
        const auto animals = LoadHerdAnimals(t.session(), herd, inHerdOnly);
        for (const HerdAnimal& a : animals.value())
            list << a.number;
        return list;
    }

    TestDatabase t;
    int herd = 0;
};

TEST_F(HerdAnimalsTest, SaveChecksTheCardInOrderAndTrimsLeadingBlanks) {
    struct Case {
        const char* what;
        HerdAnimal animal;
        HerdAnimalFocus focus;
        QString message;
    };
    // Each case fills in one field more than the one before, so it shows which check comes first:
    // the second lacks both identification and description, yet only the identification is
    // reported. Values of blanks alone count as missing.
    const QList<Case> cases = {
        {"blank number", animal("   ", "", ""), HerdAnimalFocus::Number, "Zadejte číslo zvířete!"},
        {"no identification", animal("1", " ", ""), HerdAnimalFocus::Ident, "Zadejte identifikaci zvířete!"},
        {"no description", animal("1", "CZ1", ""), HerdAnimalFocus::Description, "Zadejte popis zvířete!"},
        {"removed without a date", removedAnimal("1", "CZ1", "kráva", "  .  .    "),
         HerdAnimalFocus::RemovedDate, "Zadejte datum vyřazení zvířete ze stavu!"},
    };
    for (const Case& c : cases) {
        HerdAnimal a = c.animal;
        // Earlier messages are dropped, so the comparison below proves that each refused save
        // shows exactly one message.
        t.ui().messages.clear();
        const HerdAnimalResult result = SaveHerdAnimal(t.session(), herd, a);
        EXPECT_EQ(result.id, 0) << c.what;
        EXPECT_EQ(result.focus, c.focus) << c.what;
        EXPECT_EQ(t.ui().messageTexts(), QStringList{c.message}) << c.what;
    }
    // None of the refused saves may leave a row behind.
    EXPECT_TRUE(numbers(false).isEmpty());

    // Only the leading blanks go; the one inside " CZ 7" stays, giving "CZ 7".
    HerdAnimal a = animal("  7", " CZ 7", "  kráva");
    a.birthDate = "01.02.2020";
    a.sex = " f";
    a.pregnancy = " ano";
    a.note = " klidná";
    const int id = SaveHerdAnimal(t.session(), herd, a).id;
    ASSERT_GT(id, 0);
    const HerdAnimal stored = LoadHerdAnimals(t.session(), herd, false).value().value(0);
    EXPECT_EQ(stored.id, id);
    EXPECT_EQ(stored.number, "7");
    EXPECT_EQ(stored.ident, "CZ 7");
    EXPECT_EQ(stored.description, "kráva");
    EXPECT_EQ(stored.birthDate, "01.02.2020");
    EXPECT_EQ(stored.sex, "f");
    EXPECT_EQ(stored.pregnancy, "ano");
    EXPECT_EQ(stored.note, "klidná");
    EXPECT_FALSE(stored.removed);
    // For an animal still in the herd the removal date is stored as NULL, not as blank text.
    EXPECT_TRUE(t.db()
                    .selectFirst(Sql("SELECT dtnar, vyrazeno FROM chovypopis WHERE id = :id").bind("id", id))
                    .value()
                    ->value("vyrazeno")
                    .isNull());

    // Changing it: a removal date, the birth date dropped.
    HerdAnimal changed = stored;
    // This is a date field's text with no digits entered. It counts as no date, so the stored
    // birth date is cleared and reads back as an empty string.
    changed.birthDate = "  .  .    ";
    changed.removed = true;
    changed.removedDate = "10.03.2026";
    // The animal carries its id from loading, so the save updates that row and returns the same id
    // instead of adding another.
    EXPECT_EQ(SaveHerdAnimal(t.session(), herd, changed).id, id);
    const HerdAnimal again = LoadHerdAnimals(t.session(), herd, false).value().value(0);
    EXPECT_EQ(again.birthDate, "");
    EXPECT_TRUE(again.removed);
    EXPECT_EQ(again.removedDate, "10.03.2026");

    EXPECT_TRUE(DeleteHerdAnimal(t.session(), id));
    EXPECT_TRUE(numbers(false).isEmpty());
}

TEST_F(HerdAnimalsTest, FilterShowsTheAnimalsInTheHerdAndOnlyRemovedOnesAreDeletedTogether) {
    // The numbers are added out of order, so the sorted results below come from the load and not
    // from the order of insertion.
    add("3", "CZ3", "kráva");
    add("1", "CZ1", "býk", "01.03.2026");
    add("2", "CZ2", "tele");
    // The second herd has a removed animal too, which shows that the joint delete is limited to
    // the herd it is given.
    const int other = testing::AddHerd(t.session());
    HerdAnimal foreign = removedAnimal("9", "CZ9", "kráva", "01.01.2026");
    SaveHerdAnimal(t.session(), other, foreign);

    EXPECT_EQ(numbers(true), QStringList({"2", "3"}));
    EXPECT_EQ(numbers(false), QStringList({"1", "2", "3"}));
    EXPECT_TRUE(DeleteRemovedHerdAnimals(t.session(), herd));
    EXPECT_EQ(numbers(false), QStringList({"2", "3"}));
    EXPECT_EQ(LoadHerdAnimals(t.session(), other, false).value().size(), 1);  // another herd keeps its own
}

TEST_F(HerdAnimalsTest, ExportListsTheAnimalsByIdentificationInFixedColumns) {
    t.session().CurrentUser.PracticeName = "Veterina Lhota";
    tmajitel& owner = t.session().CurrentOwner;
    owner.Surname = "Novák";
    owner.FirstName = "Jan";
    owner.Street = "Dlouhá";
    owner.HouseNo = "12";
    owner.PostCode = "602 00";
    owner.Town = "Brno";
    t.session().CurrentPatient.Species = "chov";
    t.session().CurrentPatient.Breed = "Farma";
    t.session().CurrentPatient.Name = "Stáj";
    // CZ2 is saved before CZ1, so the expected order of the lines proves the sort by
    // identification.
    add("2", "CZ2", "tele", {}, "05.06.2025");
    add("1", "CZ1", "býk", "01.03.2026");

    const QStringList header = {
        "Veterina Lhota",
        "",
        "Seznam zvířat v chovu:",
        " Novák Jan Dlouhá 12 602 00 Brno",
        " chov Farma Stáj",
        "",
        "cislo      identifikátor        zvíře                narozeno   pohlaví      březost   "
        "   vyřazeno   poznámka",
        "----------+--------------------+--------------------+----------+------------+"
        "------------+----------+-------------------------------"};
    // Columns are padded to 10, 20, 20, 10, 12, 12, 10 and 50 characters and joined by single
    // blanks, so a line has 144 + 7 = 151 characters. An empty value still takes its full width,
    // which keeps later columns under their titles.
    const QString blank10(10, u' ');
    const QString line1 = QStringList{QString("1").leftJustified(10),
                                      QString("CZ1").leftJustified(20),
                                      QString("býk").leftJustified(20),
                                      blank10,
                                      QString(12, u' '),
                                      QString(12, u' '),
                                      "01.03.2026",
                                      QString(50, u' ')}
                              .join(u' ');
    const QString line2 = QStringList{QString("2").leftJustified(10),
                                      QString("CZ2").leftJustified(20),
                                      QString("tele").leftJustified(20),
                                      "05.06.2025",
                                      QString(12, u' '),
                                      QString(12, u' '),
                                      blank10,
                                      QString(50, u' ')}
                              .join(u' ');
    EXPECT_EQ(HerdAnimalListLines(t.session(), false).value(), header + QStringList({line1, line2}));
    // With true only the animals in the herd are listed, so the removed CZ1 drops out while the
    // header stays the same.
    EXPECT_EQ(HerdAnimalListLines(t.session(), true).value(), header + QStringList({line2}));

    EXPECT_TRUE(ExportHerdAnimals(t.session(), true));
    EXPECT_EQ(t.ui().lastMessage(), "Seznam zvířat v chovu byl uložen do souboru " +
                                        QDir::toNativeSeparators(t.home() + "/temp/sestava.txt"));
}

TEST_F(HerdAnimalsTest, PickTextIsNumberIdentificationAndDescriptionInFiftyCharacters) {
    // Number and description are longer than their columns and get cut: 11 digits to 10, and the
    // description to its first 20 characters, ending in "doj". The identification has 12
    // characters and is padded to 20, so the whole is 10 + 20 + 20 = 50.
    const HerdAnimal a = animal("12345678901", "CZ 123456789", "kráva holštýnská dojná");
    EXPECT_EQ(HerdAnimalPickText(a), QString("1234567890") + QString("CZ 123456789").leftJustified(20) +
                                         QString("kráva holštýnská doj"));
}

TEST_F(HerdAnimalsTest, ListAddsEditsFiltersAndPicksAnAnimal) {
    add("5", "CZ5", "kráva");
    TfPopisChovu list(t.session());
    // Pick mode is set before FormShow; the Enter key at the end of the test relies on it to pick
    // the row.
    list.PickMode = true;
    list.FormShow();
    FormDriver d(list);
    EXPECT_EQ(d.child<QStatusBar>("TableStatusBar")->currentMessage(), " Počet záznamů: 1");

    AnswerNextModal(t.ui(), [](FormDriver& card) {
        card.type("Edit0", "12");
        card.type("Edit1", "CZ12");
        card.type("Edit2", "býk");
        // No birth date is typed: a single Up key in the field fills in 15.03.2026, the date
        // checked below.
        card.press("Datum", Qt::Key_Up);
        card.click("OKbtn");
    });
    d.click("Nbtn");
    // The size is asserted before the rows are indexed. After the card is saved the new animal is
    // the current row, so currentRow() leads to it.
    ASSERT_EQ(list.animals().size(), 2);
    EXPECT_EQ(list.animals()[list.currentRow()].number, "12");
    EXPECT_EQ(list.animals()[list.currentRow()].birthDate, "15.03.2026");
    const QAbstractItemModel* grid = d.child<QTableView>("DBGrid1")->model();
    EXPECT_EQ(grid->index(list.currentRow(), 0).data().toString(), "12");
    EXPECT_EQ(grid->index(list.currentRow(), 3).data().toString(), "15.03.2026");

    // The animal leaves the herd and drops out of the list.
    AnswerNextModal(t.ui(), [](FormDriver& card) {
        EXPECT_EQ(card.child<QLineEdit>("Edit1")->text(), "CZ12");
        card.click("ChkBox");
        // The date is typed as digits alone; the list later shows it as 14.03.2026.
        card.type("Datum1", "14032026");
        card.click("OKbtn");
    });
    d.click("Obtn");
    EXPECT_EQ(list.animals().size(), 1);
    // This click lifts the filter that hides removed animals, so the one just removed is listed
    // again.
    d.click("CheckBox1");
    EXPECT_EQ(list.animals().size(), 2);
    // Numbers are compared as text, so "12" comes before "5".
    ASSERT_EQ(list.animals()[0].number, "12");  // ordered by number
    EXPECT_EQ(grid->index(0, 6).data().toString(), "14.03.2026");

    // Typed letters search the numbers; Enter picks.
    testing::PressKey(*d.child<QWidget>("DBGrid1"), Qt::Key_1, Qt::NoModifier, "1");
    // The typed text appears in the label and the current row moves to the number beginning with
    // it, here "12" rather than "5".
    EXPECT_EQ(d.child<QLabel>("LocateT")->text(), "1");
    EXPECT_EQ(list.animals()[list.currentRow()].number, "12");
    d.press("DBGrid1", Qt::Key_Return);
    EXPECT_TRUE(d.closed());
    EXPECT_EQ(list.picked(), QString("12").leftJustified(10) + QString("CZ12").leftJustified(20) +
                                 QString("býk").leftJustified(20));
}

TEST_F(HerdAnimalsTest, EmptyHerdDisablesTheRowCommands) {
    TfPopisChovu list(t.session());
    // Pick mode is on so that OKbtn is a command of this list; its disabled state then comes from
    // the herd having no animals.
    list.PickMode = true;
    list.FormShow();
    FormDriver d(list);
    for (const char* button : {"Obtn", "Zbtn", "VBtn", "OKbtn"})
        EXPECT_FALSE(d.child<QPushButton>(button)->isEnabled()) << button;
}

}  // namespace
}  // namespace karmo
