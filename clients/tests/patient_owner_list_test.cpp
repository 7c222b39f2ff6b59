/*
 * Tests the TfSeznam1 window, which lists animals joined with their owners, from its query through
 * sorting, filtering and output to the commands that lead elsewhere. The list holds a snapshot of
 * rows and a current record; clicks on titles, filters and saves in the patient card make it read
 * again. Exports, print and mail take their text from those rows. For the patient card it lends
 * the session's selection to the row's animal and restores it afterwards, whereas finding the
 * animal in the card index moves the selection for good. Queued functions in t.ui().modalRuns act
 * in place of the user whenever a dialog is run.
 */
#include <gtest/gtest.h>

#include <QAction>
#include <QDialog>

#include "clients/card_index.h"
#include "clients/card_index_panel.h"
#include "clients/patient_owner_list.h"
#include "clients/windows.h"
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

// Novák Jan (Zelená, Brno) has Rex, Micka (dead) and a herd; O'Brien Jana (Alšova, Praha) has
// Bety, a cat.
class PatientOwnerListTest : public ::testing::Test {
  protected:
    // One NewOwner object is used for both people, so whatever O'Brien should not inherit from
    // Novák is set again or blanked. Novák's house number, postcode and town are the defaults of
    // NewOwner and turn up later as "Zelená 12, 602 00 Brno".
    void SetUp() override {
        NewOwner o;
        o.surname = "Novák";
        o.firstName = "Jan";
        o.street = "Zelená";
        o.phone = "541 000";
        o.email = "jan@example.cz";
        novak = AddOwner(t.session(), o);
        // The apostrophe is deliberate: filters have to cope with a quote inside a value.
        o.surname = "O'Brien";
        o.firstName = "Jana";
        o.street = "Alšova";
        o.town = "Praha";
        o.postCode = "110 00";
        o.phone = "";
        o.email = "";
        obrien = AddOwner(t.session(), o);
        rex = animal(novak, "Rex", "pes", "kolie", "rezavá", QDate(2019, 5, 6));
        micka = animal(novak, "Micka", "pes", "jezevčík", "hnědá", QDate(2021, 1, 2), true);
        bety = animal(obrien, "Bety", "kočka", "perská", "bílá", QDate(2020, 3, 4));
        testing::NewHerd herd;
        herd.owner = novak;
        // The local variable hides the member of the same name, hence this->.
        this->herd = testing::AddHerd(t.session(), herd);
    }
    // Only these details vary. The sex is "fena" for every animal, which the expected export lines
    // rely on.
    int animal(int owner, const char* name, const char* species, const char* breed, const char* colour,
               QDate born, bool dead = false) {
        NewPatient p;
        p.owner = owner;
        p.name = QString::fromUtf8(name);
        p.species = QString::fromUtf8(species);
        p.breed = QString::fromUtf8(breed);
        p.colour = QString::fromUtf8(colour);
        p.sex = "fena";
        p.birthDate = born;
        p.dead = dead;
        return AddPatient(t.session(), p);
    }
    // Gives the names in the order of the list, so comparing them checks the sorting and the
    // selection at once. JMENO is the animal's name; the owner's first name is JMENO_1.
    static QStringList animals(const ListWindow& list) {
        QStringList names;
        for (const QSqlRecord& row : list.rows())
            names.append(row.value("JMENO").toString());
        return names;
    }

    TestDatabase t;
    int novak = 0, obrien = 0, rex = 0, micka = 0, bety = 0, herd = 0;
};

TEST_F(PatientOwnerListTest, ListsEveryAnimalButHerdsAndSortsByTheTablesColumns) {
    TfSeznam1 list(t.session());
    // Called directly because the window is not run as a dialog here; the checks that follow
    // expect the rows to be there.
    list.FormShow();
    // By species, breed and name; the herd has no row.
    EXPECT_EQ(animals(list), (QStringList{"Bety", "Micka", "Rex"}));
    EXPECT_EQ(list.orderBy(), "pacient.druh,pacient.rasa,pacient.jmeno");
    // The local name hides the fixture's id, which is why the comparison uses this->bety. Columns
    // that occur in both tables get the ending _1 for the owner, as in ID and ID_1.
    const QSqlRecord& bety = list.rows()[0];
    EXPECT_EQ(bety.value("ID").toInt(), this->bety);
    EXPECT_EQ(bety.value("ID_1").toInt(), obrien);
    EXPECT_EQ(bety.value("JMENO_1").toString(), "Jana");
    EXPECT_EQ(list.statusText(), " Počet záznamů: 3");

    struct Case {
        // A click moves the column to the front and shifts those before it by one. ID starts at 3;
        // after the owner's first name and the colour have moved in front of it, it is found at 5.
        int position;  // of the clicked title in the current order
        QString front;
        QString order;
        QStringList animals;
    };
    // The cases build on each other and cannot be reordered: the clicked column leads the sort
    // order and the last of the three drops out. After the first click the owner's first name
    // comes before species and breed, so both of Jan's animals precede Jana's, with jezevčík
    // before kolie.
    const Case cases[] = {
        // "Jméno" is the owner's first name.
        {12, "JMENO_1", "majitel.jmeno,pacient.druh,pacient.rasa", {"Micka", "Rex", "Bety"}},
        // "Barva " the animal's colour.
        {10, "BARVA", "pacient.barva,majitel.jmeno,pacient.druh", {"Bety", "Micka", "Rex"}},
        // "Reg.číslo(ID)" the animal's id.
        {5, "ID", "pacient.id,pacient.barva,majitel.jmeno", {"Rex", "Micka", "Bety"}},
    };
    for (const Case& c : cases) {
        // Sorts and moves the column in one step, so the position for the next case already refers
        // to the new order.
        list.TitleClick(c.position);
        EXPECT_EQ(list.columnFields().first(), c.front);
        EXPECT_EQ(list.orderBy(), c.order);
        EXPECT_EQ(animals(list), c.animals) << c.order.toStdString();
    }
}

TEST_F(PatientOwnerListTest, FiltersOnTheAnimalsOrTheOwnersColumnsWithValuesAsData) {
    TfSeznam1 list(t.session());
    list.FormShow();
    struct Case {
        // The third member is the value sent to the database, with the % of a "like" search; the
        // last one is the text without it.
        FilterCondition condition;
        QStringList animals;
    };
    // Were the last value pasted into the SQL text, its condition would hold for every row.
    // Treated as data it is merely a surname that nobody has, so the list must be empty.
    const Case cases[] = {
        // The owner's first name: Jan and Jana.
        {{"JMENO_1", "like", QString("Jan%"), "s", "Jan"}, {"Bety", "Micka", "Rex"}},
        {{"JMENO_1", "=", QString("Jana"), "s", "Jana"}, {"Bety"}},
        // The animal's name, not the owner's.
        {{"JMENO", "like", QString("M%"), "s", "M"}, {"Micka"}},
        {{"JMENO", "=", QString("Jan"), "s", "Jan"}, {}},
        // A herd stays out whatever the filter.
        {{"PRIJMENI", "like", QString("Nov%"), "s", "Nov"}, {"Micka", "Rex"}},
        // A quote is part of the value.
        {{"PRIJMENI", "like", QString("O'B%"), "s", "O'B"}, {"Bety"}},
        {{"PRIJMENI", "like", QString("x' OR ''='%"), "s", "x"}, {}},
    };
    for (const Case& c : cases) {
        // A new filter replaces the former one; otherwise the case that finds nothing would leave
        // all the later ones empty.
        ASSERT_TRUE(list.applyFilter({c.condition})) << c.condition.text.toStdString();
        EXPECT_EQ(animals(list), c.animals) << c.condition.text.toStdString();
    }

    // The living-animals switch keeps the filter, and the reset keeps the switch.
    FormDriver d(list);
    // Traced through: the filter leaves Micka and Rex, the switch drops Micka, who is dead, the
    // reset brings back Bety but not Micka, and the second click on the switch shows all three.
    ASSERT_TRUE(list.applyFilter({{"PRIJMENI", "like", QString("Nov%"), "s", "Nov"}}));
    d.click("Alived");
    EXPECT_EQ(animals(list), QStringList{"Rex"});
    d.click("NulBtn");
    EXPECT_EQ(animals(list), (QStringList{"Bety", "Rex"}));
    d.click("Alived");
    EXPECT_EQ(animals(list), (QStringList{"Bety", "Micka", "Rex"}));
}

TEST_F(PatientOwnerListTest, TheFilterBuilderOffersEveryShownColumn) {
    TfSeznam1 list(t.session());
    list.FormShow();
    FormDriver d(list);
    // Has to be queued before the button is clicked. The cast to a reference throws if some other
    // dialog appears, so the test cannot go on with the wrong one.
    t.ui().modalRuns.push_back([](QDialog& dialog) {
        auto& form = dynamic_cast<TfFiltr&>(dialog);
        TFDataGrid* grid = form.FiltrGrid;
        // Row 0 is the heading, so a row number is one higher than the column's position in the
        // list: JMENO_1, at position 12 in the sorting test, is row 13 here. The field name in the
        // fourth cell tells the two name columns apart.
        EXPECT_EQ(grid->rowCells(3), QStringList({"Jméno pacienta", "like", "", "JMENO", "s"}));
        EXPECT_EQ(grid->rowCells(13), QStringList({"Jméno", "like", "", "JMENO_1", "s"}));
        EXPECT_EQ(grid->rowCells(18), QStringList({"Email", "like", "", "EMAIL", "s"}));
        // The arguments are column and row, in that order. Column 2 is the value cell, which was
        // empty in the rows checked above.
        grid->setCell(2, 13, "Jana");
        // Sets the dialog's result, which the function then returns as the outcome of the modal
        // run.
        form.OkBtnClick();
        return form.result();
    });
    d.click("FiltrBtn");
    EXPECT_EQ(animals(list), QStringList{"Bety"});
}

// One filtered list goes through four outputs, each with its own way of writing dates, addresses
// and missing values.
TEST_F(PatientOwnerListTest, ExportsThePrintedListAndTheMailDescribeTheFilteredRows) {
    // Micka loses her birth date so that the treatment of a missing one can be seen: the text file
    // and the mail write 30.12.1899, while the spreadsheet leaves the cell empty.
    ASSERT_TRUE(t.db().execute(Sql("UPDATE pacient SET dt_nar = NULL, lyss = 'L7', rfid = '900111', "
                                   "zivcislo = 'CZ5', tetovani = 'T1' WHERE id = :id")
                                   .bind("id", micka)));
    TfSeznam1 list(t.session());
    list.FormShow();
    // Leaves two animals of one owner, so O'Brien's cat must appear in none of the outputs.
    ASSERT_TRUE(list.applyFilter({{"PRIJMENI", "like", QString("Nov%"), "s", "Nov"}}));
    FormDriver d(list);

    d.click("ExportBtn");
    // Each animal takes three lines: its own, the owner's and one holding a single space. The
    // columns are padded to the widths of the dashed line, so the spaces at the ends matter.
    const QStringList expected = {
        "F I L T R O V A N Ý  S E Z N A M  Z  K A R T O T É K Y",
        "",
        "druh            plemeno              jmeno           pohlaví    narozen    barva",
        "---------------+--------------------+---------------+----------+----------+---------------+",
        "pes             jezevčík             Micka           fena       30.12.1899 hnědá          ",
        " majitel: Novák Jan Zelená 12, 602 00 Brno, tel: 541 000, mail: jan@example.cz",
        " ",
        "pes             kolie                Rex             fena       06.05.2019 rezavá         ",
        " majitel: Novák Jan Zelená 12, 602 00 Brno, tel: 541 000, mail: jan@example.cz",
        " ",
    };
    // Compares the bytes of the whole file: text in code page 1250, Windows line ends, and one
    // more line end after the last line.
    EXPECT_EQ(testing::ReadAll(t.paths().tempFolder() + "sestava.txt"),
              EncodeCp1250(expected.join("\r\n") + "\r\n"));

    d.click("XLSExportBtn");
    QString error;
    const auto sheets = ReadSpreadsheet(t.paths().tempFolder() + "sestava.xlsx", &error);
    ASSERT_TRUE(sheets) << error.toStdString();
    const SpreadsheetSheet& sheet = sheets->first();
    EXPECT_EQ(sheet.text(0, 0), "Seznam pacientů a jejich majitelů");
    // The titles are in row 1, under the heading of the sheet. "jméno" occurs twice, first for the
    // animal in column 2 and again for the owner in column 12.
    const QStringList titles = {"druh",
                                "plemeno",
                                "jméno",
                                "ID",
                                "RFID",
                                "lyssetka",
                                "tetování",
                                "pohlaví",
                                "narozeno",
                                "barva",
                                "životní/ušní číslo",
                                "příjmení",
                                "jméno",
                                "ulice,č.p",
                                "obec",
                                "telefon",
                                "email"};
    const QStringList mickaRow = {"pes",
                                  "jezevčík",
                                  "Micka",
                                  QString::number(micka),
                                  "900111",
                                  "L7",
                                  "T1",
                                  "fena",
                                  "",
                                  "hnědá",
                                  "CZ5",
                                  "Novák",
                                  "Jan",
                                  "Zelená 12",
                                  "Brno",
                                  "541 000",
                                  "jan@example.cz"};
    // The loop also uses this size to index Micka's row, which has 17 values, so a mismatch has to
    // stop the test before it.
    ASSERT_EQ(titles.size(), 17);
    for (int c = 0; c < titles.size(); ++c) {
        EXPECT_EQ(sheet.text(1, c), titles[c]) << c;
        EXPECT_EQ(sheet.text(2, c), mickaRow[c]) << c;
    }
    // Row 3 is Rex and column 8 the birth date, written here without leading zeros, unlike the
    // 06.05.2019 of the text file.
    EXPECT_EQ(sheet.text(3, 8), "6.5.2019");
    // One heading, one row of titles and two animals.
    EXPECT_EQ(sheet.rowCount, 4);

    // Has to be set before printing, since the imprint is expected among the texts of the page.
    t.session().ReportImprint = "Veterina Brno";
    ReportDocument printed;
    // Keeps the document in a variable outside the function, so that it can be examined once the
    // preview has closed.
    t.ui().modalRuns.push_back([&](QDialog& dialog) {
        printed = dynamic_cast<TPrevForm&>(dialog).document();
        return 0;
    });
    d.click("PrintBtn");
    ASSERT_EQ(printed.pageCount(), 1);
    const QStringList texts = printed.texts();
    for (const char* text : {"Filtrovaný seznam z kartotéky", "plemeno", "LYSS", "majitel:", "L7",
                             "Celkem nalezeno záznamů: 2", "Veterina Brno", "Strana: 1"})
        EXPECT_TRUE(texts.contains(QString::fromUtf8(text))) << text;
    // The printed owner line ends with the phone number, while the text file goes on with the mail
    // address.
    EXPECT_EQ(printed.find("owner", 1)->text, "Novák Jan , Zelená 12, 602 00 Brno, tel: 541 000");
    EXPECT_LT(texts.indexOf("Micka"), texts.indexOf("Rex"));

    // The mail is written for the current record, so the list is first moved to the animal.
    ASSERT_TRUE(list.locateId(micka));
    const MailAddressee to = PatientOwnerMailAddressee(list.currentRecord());
    EXPECT_EQ(to.address, "jan@example.cz");
    EXPECT_EQ(to.clientText, "Novák Jan, Zelená 12, Brno, tel: 541 000");
    EXPECT_EQ(to.animalText, "Micka - pes jezevčík hnědá fena, nar.30.12.1899");
    // With no current record there is no addressee, and the address is empty rather than an error.
    EXPECT_TRUE(PatientOwnerMailAddressee(std::nullopt).address.isEmpty());
}

// This list is built from the database through the session and not from the rows of the window,
// which is why it can include herds and ignore the filter.
TEST_F(PatientOwnerListTest, TheWarningNoteListHoldsEveryAnimalWithANoteHerdsIncluded) {
    ASSERT_TRUE(t.db().execute(Sql("UPDATE pacient SET anamneza = 'kouše' WHERE id = :id").bind("id", rex)));
    ASSERT_TRUE(
        t.db().execute(Sql("UPDATE pacient SET anamneza = 'alergie' WHERE id = :id").bind("id", herd)));
    // An empty note is set on purpose next to the two real ones; this animal has to stay out.
    ASSERT_TRUE(t.db().execute(Sql("UPDATE pacient SET anamneza = '' WHERE id = :id").bind("id", bety)));
    TfSeznam1 list(t.session());
    list.FormShow();
    ASSERT_TRUE(
        list.applyFilter({{"JMENO", "=", QString("Bety"), "s", "Bety"}}));  // the filter does not count
    FormDriver d(list);
    d.click("BitBtn1");
    // Built a second time here, then compared with the file that the button wrote.
    const auto lines = WarningNoteLines(t.session());
    ASSERT_TRUE(lines);
    // Three lines of heading and then two lines each, animal and owner, for Rex and the herd: 3 +
    // 2 * 2 = 7.
    ASSERT_EQ(lines->size(), 7);
    EXPECT_EQ(lines->mid(1, 2),
              (QStringList{"důležité upozornění            pacient/majitel",
                           "------------------------------+---------------------------------------->"}));
    // The herd was added last but comes first, in keeping with an order by the note: "alergie"
    // before "kouše".
    EXPECT_TRUE(lines->at(3).startsWith("alergie                        "));
    EXPECT_TRUE(lines->at(3).endsWith("ID: " + QString::number(herd)));
    EXPECT_EQ(lines->at(5),
              "kouše                          kolie Rex fena 06.05.2019 rezavá ID: " + QString::number(rex));
    EXPECT_EQ(lines->at(6),
              "   majitel: Novák Jan Zelená 12, 602 00 Brno, tel: 541 000, mail: jan@example.cz");
    EXPECT_EQ(testing::ReadAll(t.paths().tempFolder() + "sestava.txt"),
              EncodeCp1250(lines->join("\r\n") + "\r\n"));
}

TEST_F(PatientOwnerListTest, ThePatientCardShowsTheRowsOwnerAndAnimalAndTheListFollowsASave) {
    // Values that differ from the row about to be opened, so it shows whether the selection is
    // restored afterwards.
    t.session().CurrentOwner.Id = 999;
    t.session().CurrentOwner.Surname = "Vybraný";
    t.session().CurrentPatient.Id = 998;
    TfSeznam1 list(t.session());
    list.FormShow();
    ASSERT_TRUE(list.locateId(bety));

    // Without the card a double click does nothing.
    testing::RecordingMainWindow main;
    CommandContext c{t.session(), nullptr, main};
    list.setContext(c);
    list.DBGrid1DblClick();
    EXPECT_TRUE(main.calls.isEmpty());

    // Copies taken while the card is open. The session holds the row's owner and animal only for
    // that time, so checking it after the call would be too late.
    tmajitel shownOwner;
    tpacient shownPatient;
    QList<clients::PatientCardRequest> requests;
    // Captured by reference, so the same handler first acts as a card closed without saving and
    // later as one that saves.
    bool save = false;
    main.registry.add<clients::PatientCardRequest, bool>(
        clients::PatientCard, [&](CommandContext&, const clients::PatientCardRequest& r) {
            requests.append(r);
            shownOwner = t.session().CurrentOwner;
            shownPatient = t.session().CurrentPatient;
            // Stands in for the card's own save: the row changes in the database, and the returned
            // true tells the list about it.
            if (save) {
                EXPECT_TRUE(
                    t.db().execute(Sql("UPDATE pacient SET jmeno = 'Běta' WHERE id = :id").bind("id", bety)));
            }
            return std::optional<bool>(save);
        });
    list.DBGrid1DblClick();
    ASSERT_EQ(requests.size(), 1);
    EXPECT_EQ(requests[0].ownerId, obrien);
    EXPECT_EQ(requests[0].patientId, bety);
    EXPECT_EQ(shownOwner.Id, obrien);
    EXPECT_EQ(shownOwner.Surname, "O'Brien");
    EXPECT_EQ(shownOwner.FirstName, "Jana");
    EXPECT_EQ(shownOwner.PostCode, "110 00");
    EXPECT_EQ(shownOwner.Town, "Praha");
    EXPECT_EQ(shownPatient.Id, bety);
    EXPECT_EQ(shownPatient.OwnerId, obrien);
    EXPECT_EQ(shownPatient.Name, "Bety");
    EXPECT_EQ(shownPatient.Breed, "perská");
    EXPECT_EQ(shownPatient.Colour, "bílá");
    EXPECT_EQ(shownPatient.BirthDate, "04.03.2020");
    // Closed without saving: the list is not reread and the selection is back.
    EXPECT_FALSE(list.PatientEdited);
    // The former selection is back, although the handler saw O'Brien and Bety in its place.
    EXPECT_EQ(t.session().CurrentOwner.Id, 999);
    EXPECT_EQ(t.session().CurrentOwner.Surname, "Vybraný");
    EXPECT_EQ(t.session().CurrentPatient.Id, 998);

    // Saved: the list rereads and stays on the animal.
    ASSERT_TRUE(list.locateId(bety));
    save = true;
    FormDriver(list).press(Qt::Key_Return);  // Enter opens the animal, as a double click does
    EXPECT_TRUE(list.PatientEdited);
    // The reread keeps the list on the animal by its id, so the changed name does not lose the
    // place.
    EXPECT_EQ(list.currentRecord()->value("ID").toInt(), bety);
    EXPECT_EQ(list.currentRecord()->value("JMENO").toString(), "Běta");
    EXPECT_EQ(t.session().CurrentPatient.Id, 998);
}

// Both menu commands move the card index to the animal of the row, and unlike the patient card
// they leave the session's selection there.
TEST_F(PatientOwnerListTest, TheCardIndexFindsTheAnimalAndItsDocumentation) {
    testing::NewCase withCase;
    withCase.patient = rex;
    // Only Rex gets a case, so the documentation command can be tried with one and, on Bety,
    // without any.
    testing::AddCase(t.session(), withCase);
    TfSeznam1 list(t.session());
    list.FormShow();
    auto* find = list.findChild<QAction*>("miNajitzvire");
    auto* documentation = list.findChild<QAction*>("miDokumentace");
    ASSERT_TRUE(find && documentation);
    // Without a card index there is nowhere to search, so the command starts out disabled.
    EXPECT_FALSE(find->isEnabled());

    CardIndex index(t.session());
    ASSERT_TRUE(index.openOwners());
    testing::RecordingMainWindow main;
    CommandContext c{t.session(), nullptr, main};
    list.setCardIndex(&index);
    list.setContext(c);
    EXPECT_TRUE(find->isEnabled());
    // Nobody registered the documentation: its item stays disabled.
    EXPECT_FALSE(documentation->isEnabled());
    QList<clients::DocumentationRequest> shown;
    QList<int> shownPatients;
    // Registered after the context was handed to the list, so the test hands it over again below
    // before it expects the item to be enabled.
    main.registry.add<clients::DocumentationRequest, Nothing>(
        clients::Documentation, [&](CommandContext& context, const clients::DocumentationRequest& r) {
            shown.append(r);
            // Records the animal from the session at the moment of the call, which shows that the
            // selection was moved before the documentation opened.
            shownPatients.append(context.session.CurrentPatient.Id);
            return std::optional<Nothing>(Nothing{});
        });
    list.setContext(c);
    EXPECT_TRUE(documentation->isEnabled());

    ASSERT_TRUE(list.locateId(rex));
    find->trigger();
    EXPECT_EQ(t.session().CurrentOwner.Id, novak);
    EXPECT_EQ(t.session().CurrentPatient.Id, rex);

    // Without cases there is no documentation; the card index stays on the animal.
    ASSERT_TRUE(list.locateId(bety));
    documentation->trigger();
    // The list of messages holds this one text, so the successful search before it reported
    // nothing.
    EXPECT_EQ(t.ui().messageTexts(), QStringList{"Vybraný pacient ještě nemá žádnou dokumentaci."});
    EXPECT_EQ(t.session().CurrentPatient.Id, bety);
    EXPECT_TRUE(shown.isEmpty());

    // The documentation of the whole animal, not only of its current case.
    ASSERT_TRUE(list.locateId(rex));
    documentation->trigger();
    ASSERT_EQ(shown.size(), 1);
    EXPECT_EQ(shown[0].scope, clients::DocumentationScope::WholePatient);
    EXPECT_EQ(shownPatients, QList<int>{rex});

    // An animal removed since the list was read is not found.
    ASSERT_TRUE(list.locateId(micka));
    // The list still shows Micka from its earlier reading, so the search starts from a row whose
    // animal no longer exists.
    ASSERT_TRUE(t.db().execute(Sql("DELETE FROM pacient WHERE id = :id").bind("id", micka)));
    find->trigger();
    EXPECT_EQ(t.ui().messageTexts().last(), "Pacient v kartotéce nenalezen.");
}

TEST_F(PatientOwnerListTest, TheMenuItemOpensTheListAndAnEditRefreshesTheCardIndex) {
    CommandRegistry registry;
    registry.addRegistered();
    testing::RecordingMainWindow main;
    // This card always reports a save, which is what must lead to the refresh of the card index.
    main.registry.add<clients::PatientCardRequest, bool>(
        clients::PatientCard, [&](CommandContext&, const clients::PatientCardRequest&) {
            main.calls << "patient card";
            return std::optional<bool>(true);
        });
    CommandContext context{t.session(), nullptr, main};
    QString opened;
    QStringList shown;
    t.ui().modalRuns.push_back([&](QDialog& dialog) {
        // The function takes the place of the modal loop, so it shows the dialog itself before it
        // reads the rows.
        dialog.show();
        opened = dialog.objectName();
        // If another window opened, the cast gives null, shown stays empty and the comparison
        // below fails without a crash.
        if (auto* list = qobject_cast<TfSeznam1*>(&dialog)) {
            shown = animals(*list);
            list->DBGrid1DblClick();
        }
        // Rejecting the list must not suppress the refresh: it depends on the edit and not on how
        // the window was closed.
        dialog.reject();
        return dialog.result();
    });
    EXPECT_TRUE(registry.run("SeznamPaM", context));
    EXPECT_EQ(opened, "fSeznam1");
    EXPECT_EQ(shown, (QStringList{"Bety", "Micka", "Rex"}));
    // The order counts: the card comes first, and the card index is refreshed once after it.
    EXPECT_EQ(main.calls, (QStringList{"patient card", "refreshCardIndex"}));
}

// Opened from the menu, both lists work with the main window's card index.
TEST_F(PatientOwnerListTest, TheListsOpenedFromTheMenuMoveTheMainWindowsCardIndex) {
    CommandRegistry registry;
    registry.addRegistered();
    testing::RecordingMainWindow main;
    QWidget mainWindow;
    CommandContext context{t.session(), &mainWindow, main};
    // Declared after its parent widget, so it is destroyed first and takes itself out of the
    // parent. In the reverse order the parent would try to delete an object that lives on the
    // stack.
    CardIndexPanel panel(context, &mainWindow);
    struct Case {
        const char* item;
        const char* command;
    };
    for (const Case& c : {Case{"SeznamMaP", "miNajitmajitele"}, Case{"SeznamPaM", "miNajitzvire"}}) {
        // Starts as false in every round, so a list that never opened fails the check after the
        // run.
        bool enabled = false;
        t.ui().modalRuns.push_back([&](QDialog& dialog) {
            // The common base of both lists, which lets one function test either of them.
            auto* list = dynamic_cast<AnimalListWindow*>(&dialog);
            EXPECT_NE(list, nullptr) << c.item;
            // EXPECT_NE does not end the function, so the null case has to be kept away from the
            // calls below.
            if (list) {
                enabled = dialog.findChild<QAction*>(c.command)->isEnabled();
                // Compares addresses: the list has to work with the panel's own card index and not
                // with a copy, or its commands would not move what the main window shows.
                EXPECT_EQ(list->cardIndex(), &panel.cardIndex());
            }
            return int(QDialog::Rejected);
        });
        EXPECT_TRUE(registry.run(c.item, context));
        EXPECT_TRUE(enabled) << c.item;
    }
}

}  // namespace
}  // namespace karmo
