/*
 * Checks the window that lists animals together with their owners: sorting by a clicked title,
 * filtering, hiding the dead, locating a chip, and the ways out of the list by mail text, text
 * file, spreadsheet and print. The fixture stores three owners and four animals, and the tests
 * compare the animals' names in row order, which shows filter and sort in one result. Column
 * order, filter and the living-only switch are state of the window that later steps build on, so
 * the sequence of clicks within a test matters. Modal dialogs are handled by callbacks queued
 * before the click that opens them.
 */
#include <gtest/gtest.h>

#include <QAction>
#include <QCheckBox>
#include <QCoreApplication>
#include <QDialog>
#include <QMouseEvent>
#include <QSqlField>
#include <QTableView>

#include "clients/card_index.h"
#include "clients/owner_animal_list.h"
#include "clients/rfid_button.h"
#include "core/grid/data_grid.h"
#include "core/grid/filter_builder_dialog.h"
#include "core/output/spreadsheet_reader.h"
#include "core/plugin/commands.h"
#include "core/report/preview_form.h"
#include "core/routines/text_codec.h"
#include "testing/form_driver.h"
#include "testing/recording_main_window.h"
#include "testing/row_builders.h"
#include "testing/test_database.h"
#include "testing/test_files.h"

namespace karmo {
namespace {

using testing::AddOwner;
using testing::AddPatient;
using testing::FormDriver;
using testing::NewOwner;
using testing::NewPatient;
using testing::TestDatabase;

// Sets just the fields the tests vary. House number 12 and the town Brno come from the row
// builder's defaults and reappear in the expected texts, as in "Zelená 12, Brno".
NewOwner animalOwner(const char* surname, const char* firstName, const char* street) {
    NewOwner o;
    o.surname = QString::fromUtf8(surname);
    o.firstName = QString::fromUtf8(firstName);
    o.street = QString::fromUtf8(street);
    return o;
}

// Returns the new animal's id. The species is left to the builder, which is why "pes" stands in
// the expected exports without being set here.
int animal(Session& session, int owner, const char* name, bool dead = false) {
    NewPatient p;
    p.owner = owner;
    p.name = QString::fromUtf8(name);
    p.dead = dead;
    return AddPatient(session, p);
}

// Novák Jan has three animals (one dead), O'Brien Jana one, Adámek none.
class OwnerAnimalListTest : public ::testing::Test {
  protected:
    // Adámek's id is not kept, since he is there only to show that an owner without animals gives
    // no row.
    void SetUp() override {
        novak = AddOwner(t.session(), animalOwner("Novák", "Jan", "Zelená"));
        obrien = AddOwner(t.session(), animalOwner("O'Brien", "Jana", "Alšova"));
        AddOwner(t.session(), animalOwner("Adámek", "Zdeněk", "Lipová"));
        rex = animal(t.session(), novak, "Rex");
        micka = animal(t.session(), novak, "Micka", true);
        alik = animal(t.session(), novak, "Alík");
        bety = animal(t.session(), obrien, "Bety");
    }
    static QStringList animals(const ListWindow& list) {
        QStringList names;
        for (const QSqlRecord& row : list.rows())
            names.append(row.value("JMENO_1").toString());
        return names;
    }

    TestDatabase t;
    int novak = 0, obrien = 0, rex = 0, micka = 0, alik = 0, bety = 0;
};

TEST_F(OwnerAnimalListTest, ListsEveryAnimalWithItsOwnerAndSortsByAClickedTitle) {
    TfSeznam list(t.session());
    list.FormShow();
    // Owners by surname; an owner without animals has no row.
    ASSERT_EQ(list.count(), 4);
    EXPECT_EQ(list.rows()[0].value("PRIJMENI").toString(), "Novák");
    EXPECT_EQ(list.rows()[3].value("PRIJMENI").toString(), "O'Brien");
    EXPECT_EQ(list.rows()[3].value("JMENO").toString(), "Jana");
    EXPECT_EQ(animals(list).last(), "Bety");
    EXPECT_EQ(list.statusText(), " Počet záznamů: 4");

    // "Jméno pacienta" to the front: ordered by the animal's name, then the owner's.
    list.TitleClick(8);
    EXPECT_EQ(list.columnFields().mid(0, 4), (QStringList{"JMENO_1", "PRIJMENI", "JMENO", "ULICE"}));
    EXPECT_EQ(list.orderBy(), "pacient.jmeno,majitel.prijmeni,majitel.jmeno");
    EXPECT_EQ(animals(list), (QStringList{"Alík", "Bety", "Micka", "Rex"}));
    // With the animal's name second the order still names the animal's column.
    list.TitleClick(1);
    EXPECT_EQ(list.orderBy(), "majitel.prijmeni,pacient.jmeno,majitel.jmeno");
    EXPECT_EQ(animals(list), (QStringList{"Alík", "Micka", "Rex", "Bety"}));
}

TEST_F(OwnerAnimalListTest, FiltersOnTheOwnersOrTheAnimalsColumnsWithValuesAsData) {
    TfSeznam list(t.session());
    list.FormShow();
    list.TitleClick(8);  // by the animal's name
    struct Case {
        FilterCondition condition;
        QStringList animals;
    };
    const Case cases[] = {
        // The owner's first name: Jan and Jana.
        {{"JMENO", "like", QString("Jan%"), "s", "Jan"}, {"Alík", "Bety", "Micka", "Rex"}},
        // The animal's name, not the owner's.
        {{"JMENO_1", "like", QString("M%"), "s", "M"}, {"Micka"}},
        {{"JMENO_1", "=", QString("Jan"), "s", "Jan"}, {}},
        // A quote is part of the value.
        {{"PRIJMENI", "like", QString("O'B%"), "s", "O'B"}, {"Bety"}},
        {{"PRIJMENI", "like", QString("x' OR ''='%"), "s", "x"}, {}},
    };
    // Each filter replaces the one before it: the third case matches no animal, yet the fourth
    // finds Bety. The sort by the animal's name set above stays in force throughout.
    for (const Case& c : cases) {
        ASSERT_TRUE(list.applyFilter({c.condition})) << c.condition.text.toStdString();
        EXPECT_EQ(animals(list), c.animals) << c.condition.text.toStdString();
    }
}

TEST_F(OwnerAnimalListTest, TheFilterBuilderOffersTheShownColumnsInTheirOrder) {
    TfSeznam list(t.session());
    list.FormShow();
    list.TitleClick(8);
    FormDriver d(list);
    // The callback has to be queued before the click, because the click runs the dialog and
    // returns only when it is finished.
    t.ui().modalRuns.push_back([](QDialog& dialog) {
        auto& form = dynamic_cast<TfFiltr&>(dialog);
        TFDataGrid* grid = form.FiltrGrid;
        // A row holds title, operator, value, column and type. The animal's name comes first
        // because its title was clicked; text columns start with "like" and the date with "=".
        EXPECT_EQ(grid->rowCells(1), QStringList({"Jméno pacienta", "like", "", "JMENO_1", "s"}));
        EXPECT_EQ(grid->rowCells(2), QStringList({"Příjmení", "like", "", "PRIJMENI", "s"}));
        EXPECT_EQ(grid->rowCells(11), QStringList({"datum nar.", "=", "", "DT_NAR", "d"}));
        EXPECT_EQ(grid->rowCells(15), QStringList({"Email", "like", "", "EMAIL", "s"}));
        // The arguments are column and then row, so this fills the value of the first condition.
        // "Mi" is typed without a wildcard and still has to find "Micka".
        grid->setCell(2, 1, "Mi");
        form.OkBtnClick();
        return form.result();
    });
    d.click("FiltrBtn");
    EXPECT_EQ(animals(list), QStringList{"Micka"});
}

TEST_F(OwnerAnimalListTest, LivingAnimalsOnlyKeepsTheFilterAndTheFilterKeepsIt) {
    TfSeznam list(t.session());
    list.FormShow();
    list.TitleClick(8);
    FormDriver d(list);
    // The first click hides the dead Micka and the second one below shows her again, each time
    // within the filter in force.
    d.click("Alived");
    EXPECT_EQ(animals(list), (QStringList{"Alík", "Bety", "Rex"}));

    ASSERT_TRUE(list.applyFilter({{"PRIJMENI", "like", QString("Nov%"), "s", "Nov"}}));
    EXPECT_EQ(animals(list), (QStringList{"Alík", "Rex"}));
    d.click("Alived");
    EXPECT_EQ(animals(list), (QStringList{"Alík", "Micka", "Rex"}));
    // Clears the surname filter, so Bety is back, but not the sort: the names are still in
    // alphabetical order.
    d.click("NulBtn");
    EXPECT_EQ(animals(list), (QStringList{"Alík", "Bety", "Micka", "Rex"}));
}

// The look depends on the row and the highlight alone, so no database is needed. Being sold
// strikes the text out and being dead turns it gray. Highlighting gives white text to a living
// animal, while a dead one stays gray.
TEST(OwnerAnimalRowLook, ShowsDeadAndSoldAnimals) {
    struct Case {
        int dead, sold;
        bool highlighted;
        QColor text;
        bool struck;
    };
    const Case cases[] = {
        {0, 0, false, Qt::black, false}, {0, 0, true, Qt::white, false}, {1, 0, true, Qt::gray, false},
        {0, 1, false, Qt::black, true},  {1, 1, false, Qt::gray, true},
    };
    for (const Case& c : cases) {
        QSqlRecord row;
        // The fields have to be appended first, since QSqlRecord ignores setValue for a name it
        // does not hold.
        row.append(QSqlField("DEAD", QMetaType(QMetaType::Int)));
        row.append(QSqlField("PRODANO", QMetaType(QMetaType::Int)));
        row.setValue("DEAD", c.dead);
        row.setValue("PRODANO", c.sold);
        ListRowLook look;
        OwnerAnimalRowLook(row, c.highlighted, look);
        EXPECT_EQ(look.text, c.text) << c.dead << c.sold << c.highlighted;
        EXPECT_EQ(look.font.strikeOut(), c.struck) << c.dead << c.sold;
    }
}

TEST_F(OwnerAnimalListTest, TheMailDescribesTheRowsOwnerAndAnimal) {
    ASSERT_TRUE(t.db().execute(
        Sql("UPDATE majitel SET email = 'jana@example.cz', tel2 = '777' WHERE id = :id").bind("id", obrien)));
    ASSERT_TRUE(t.db().execute(Sql("UPDATE pacient SET rasa = 'kolie', barva = 'černá', pohlavi = 'fena', "
                                   "dt_nar = NULL WHERE id = :id")
                                   .bind("id", bety)));
    TfSeznam list(t.session());
    list.FormShow();
    ASSERT_TRUE(list.locateId(bety));
    const MailAddressee to = OwnerAnimalMailAddressee(list.currentRecord());
    EXPECT_EQ(to.address, "jana@example.cz");
    EXPECT_EQ(to.clientText, "O'Brien Jana, Alšova 12, Brno, mobil: 777");
    // A missing birth date is written as 30.12.1899 in the mail, as it is in the text export; the
    // spreadsheet and the printed list leave it empty.
    EXPECT_EQ(to.animalText, "Bety - pes kolie černá fena, nar.:30.12.1899");
    EXPECT_EQ(to.counter, "1/1");
    // Without a current row the function must still return an addressee, with an empty address.
    EXPECT_TRUE(OwnerAnimalMailAddressee(std::nullopt).address.isEmpty());
}

TEST_F(OwnerAnimalListTest, ExportsAndThePrintedListHoldTheFilteredRowsInTheListsOrder) {
    ASSERT_TRUE(
        t.db().execute(Sql("UPDATE majitel SET tel1 = '541 000', email = 'jan@example.cz' WHERE id = :id")
                           .bind("id", novak)));
    ASSERT_TRUE(t.db().execute(Sql("UPDATE pacient SET rasa = 'kříženec', barva = 'hnědá', pohlavi = 'pes', "
                                   "dt_nar = '2020-03-04', rfid = '123', prodano = 1 WHERE id = :id")
                                   .bind("id", alik)));
    ASSERT_TRUE(t.db().execute(
        Sql("UPDATE pacient SET dt_nar = NULL WHERE id IN (:a, :b)").bind("a", rex).bind("b", micka)));
    TfSeznam list(t.session());
    list.FormShow();
    list.TitleClick(8);
    // Sort and filter are set before the exports because all three outputs must follow them: Alík,
    // Micka, Rex, without O'Brien's Bety.
    ASSERT_TRUE(list.applyFilter({{"PRIJMENI", "like", QString("Nov%"), "s", "Nov"}}));
    FormDriver d(list);

    d.click("ExportBtn");
    // An animal takes three lines: its data, its owner and a separating blank. The data are padded
    // to the widths of the ruler line, 15, 20, 15, 10, 10 and 15 characters with one between, so a
    // missing breed leaves blanks and does not shift the name.
    const QStringList expected = {
        "F I L T R O V A N Ý  S E Z N A M  Z  K A R T O T É K Y",
        "",
        "druh            plemeno              jmeno           pohlaví    narozen    barva",
        "---------------+--------------------+---------------+----------+----------+---------------+",
        "pes             kříženec             Alík            pes        04.03.2020 hnědá          ",
        " majitel: Novák Jan Zelená 12, Brno, tel: 541 000, mail: jan@example.cz",
        " ",
        "pes                                  Micka                      30.12.1899                ",
        " majitel: Novák Jan Zelená 12, Brno, tel: 541 000, mail: jan@example.cz",
        " ",
        "pes                                  Rex                        30.12.1899                ",
        " majitel: Novák Jan Zelená 12, Brno, tel: 541 000, mail: jan@example.cz",
        " ",
    };
    // The lines are built again from the list's own query, and the file must hold the same ones in
    // code page 1250, with a line break after the last one too.
    ASSERT_EQ(OwnerAnimalTextLines(t.session(), list.query()), std::optional<QStringList>(expected));
    EXPECT_EQ(testing::ReadAll(t.paths().tempFolder() + "sestava.txt"),
              EncodeCp1250(expected.join("\r\n") + "\r\n"));

    d.click("XLSExportBtn");
    QString error;
    const auto sheets = ReadSpreadsheet(t.paths().tempFolder() + "sestava.xlsx", &error);
    ASSERT_TRUE(sheets) << error.toStdString();
    const SpreadsheetSheet& sheet = sheets->first();
    EXPECT_EQ(sheet.text(0, 0), "Seznam majitelů a jejich pacientů");
    // The sheet keeps its own column order, starting with the surname although the list now starts
    // with the animal's name.
    const QStringList titles = {"příjmení", "jméno", "ulice,č.p", "obec",   "telefon",  "mobil",
                                "druh",     "email", "plemeno",   "jméno",  "narozeno", "pohlaví",
                                "RFID",     "barva", "exitus",    "prodáno"};
    const QStringList alikRow = {
        "Novák",    "Jan",  "Zelená 12", "Brno", "541 000", "",      "pes", "jan@example.cz",
        "kříženec", "Alík", "4.3.2020",  "pes",  "123",     "hnědá", "N",   "A"};
    // Row 0 is the heading and row 1 the titles, so Alík is in row 2 and three animals make five
    // rows. Dates have no leading zeros here, 4.3.2020 against 04.03.2020 in the text file, and
    // the flags read A or N.
    for (int c = 0; c < titles.size(); ++c) {
        EXPECT_EQ(sheet.text(1, c), titles[c]) << c;
        EXPECT_EQ(sheet.text(2, c), alikRow[c]) << c;
    }
    EXPECT_EQ(sheet.text(3, 9), "Micka");
    EXPECT_EQ(sheet.text(3, 14), "A");  // dead
    EXPECT_EQ(sheet.text(4, 10), "");   // no birth date
    EXPECT_EQ(sheet.rowCount, 5);

    // The imprint has to be set before printing, as it is among the texts expected in the report.
    t.session().ReportImprint = "Veterina Brno";
    ReportDocument printed;
    t.ui().modalRuns.push_back([&](QDialog& dialog) {
        // The document is copied out while the preview is open, so that it can be examined after
        // the click has returned.
        printed = dynamic_cast<TPrevForm&>(dialog).document();
        return 0;
    });
    d.click("PrintBtn");
    ASSERT_EQ(printed.pageCount(), 1);
    const QStringList texts = printed.texts();
    for (const char* text : {"Filtrovaný seznam z kartotéky", "příjmení", "tel: 541 000",
                             "zvíře:", "Celkem nalezeno záznamů: 3", "Veterina Brno", "Strana: 1"})
        EXPECT_TRUE(texts.contains(QString::fromUtf8(text))) << text;
    EXPECT_EQ(printed.find("animal", 1)->text, "pes, kříženec, hnědá, pes, Alík, nar.:4.3.2020");
    // Rows in the list's order, numbered.
    const qsizetype alik = texts.indexOf("pes, kříženec, hnědá, pes, Alík, nar.:4.3.2020");
    // Empty breed, colour and sex keep their commas, which is why this text looks unfinished.
    const qsizetype micka = texts.indexOf("pes, , , , Micka, nar.:");
    const qsizetype rex = texts.indexOf("pes, , , , Rex, nar.:");
    // indexOf gives -1 for a text that is not there. With alik known to be at least 0, the two
    // comparisons below also fail if Micka or Rex is absent.
    ASSERT_GE(alik, 0);
    EXPECT_LT(alik, micka);
    EXPECT_LT(micka, rex);
    // The search starts at Alík's description, so it finds the number of the second row. That
    // number stands eight texts before Micka's description.
    EXPECT_EQ(texts.indexOf("2", alik), micka - 8);  // the number opens the row's texts
}

TEST_F(OwnerAnimalListTest, AChipFromTheReaderLocatesItsAnimal) {
    ASSERT_TRUE(t.db().execute(
        Sql("UPDATE pacient SET rfid = :chip WHERE id = :id").bind("chip", "900abc111").bind("id", alik)));
    ASSERT_TRUE(t.db().execute(
        Sql("UPDATE pacient SET rfid = :chip WHERE id = :id").bind("chip", "900ABD222").bind("id", bety)));
    struct Case {
        const char* chip;
        int row;  // where the list stands after the locate, from the last row
    };
    TfSeznam list(t.session());
    list.FormShow();
    list.TitleClick(8);  // Alík, Bety, Micka, Rex
    // The first in the list's order whose chip begins so, in any case; none leaves the row.
    for (const Case& c :
         {Case{"900AB", 0}, Case{"900abd", 1}, Case{"900abc111", 0}, Case{"901", 3}, Case{"", 3}}) {
        // Rex in row 3 matches none of the chips tried, so staying there is distinct from a hit.
        // "900AB" fits both Alík's and Bety's chip and must stop at Alík in row 0; an empty chip
        // must not count as the beginning of every chip.
        list.setCurrentRow(3);
        list.locateChip(c.chip);
        EXPECT_EQ(list.currentRow(), c.row) << c.chip;
    }

    // A TROVAN reader's first click reads what the buffer holds.
    t.session().Workstation.RfidReaderType = "TROVAN";
    t.session().RfidChipBuffer = "900abd222";
    // The first function reports success and the second does nothing, so the button works without
    // a device.
    list.setRfidPort({[](QString*) { return true; }, [] {}});
    list.setCurrentRow(3);
    list.show();
    auto* button = list.findChild<RfidButton*>("RFIDBtn");
    ASSERT_NE(button, nullptr);
    const QPointF centre = button->rect().center();
    // Only the release is sent, straight to the button. No button is held at that moment, hence
    // NoButton for the buttons still down.
    QMouseEvent release(QEvent::MouseButtonRelease, centre, button->mapToGlobal(centre), Qt::LeftButton,
                        Qt::NoButton, Qt::NoModifier);
    QCoreApplication::sendEvent(button, &release);
    // The buffer's "900abd222" finds Bety's "900ABD222" in row 1, so a chip read through the
    // button ignores case as well.
    EXPECT_EQ(list.currentRow(), 1);
    // A chip that no animal has leaves the row.
    list.locateChip("777");
    EXPECT_EQ(list.currentRow(), 1);
}

TEST_F(OwnerAnimalListTest, FindOwnerMovesTheCardIndexToTheRowsOwner) {
    TfSeznam list(t.session());
    list.FormShow();
    auto* findOwner = list.findChild<QAction*>("miNajitmajitele");
    ASSERT_NE(findOwner, nullptr);
    EXPECT_FALSE(findOwner->isEnabled());  // no card index to move

    CardIndex index(t.session());
    ASSERT_TRUE(index.openOwners());
    list.setCardIndex(&index);
    // The current row is an animal, so what has to reach the card index is its owner's id and not
    // the id of the row.
    ASSERT_TRUE(list.locateId(bety));
    findOwner->trigger();
    EXPECT_EQ(index.owners()[index.ownerRow()].value("id").toInt(), obrien);
}

TEST_F(OwnerAnimalListTest, TheMenuItemOpensTheListOnEveryAnimal) {
    CommandRegistry registry;
    registry.addRegistered();
    testing::RecordingMainWindow main;
    CommandContext context{t.session(), nullptr, main};
    QString opened;
    QStringList shown;
    t.ui().modalRuns.push_back([&](QDialog& dialog) {
        dialog.show();
        opened = dialog.objectName();
        // The rows are read inside the callback, while the dialog surely exists. Any other kind of
        // dialog would leave the list of names empty and fail the comparison at the end.
        if (auto* list = qobject_cast<TfSeznam*>(&dialog))
            shown = animals(*list);
        dialog.reject();
        return dialog.result();
    });
    EXPECT_TRUE(registry.run("SeznamMaP", context));
    EXPECT_EQ(opened, "fSeznam");
    // Only the set of animals matters here, so the names are sorted and the window's opening order
    // is left out of the check.
    shown.sort();
    EXPECT_EQ(shown, (QStringList{"Alík", "Bety", "Micka", "Rex"}));
}

}  // namespace
}  // namespace karmo
