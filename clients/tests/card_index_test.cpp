/*
 * Tests the card index from its text helpers up to the window. CardIndex is checked first: it
 * loads owners, the selected owner's patients and the selected patient's cases, and copies each
 * selection into the session's CurrentOwner, CurrentPatient and CurrentCase. The panel tests then
 * drive the grids, search box, popup menu and stored layout, and read the outcome from that same
 * session. Settings that decide orders or columns are mostly put into the session before the index
 * or panel is built.
 */
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QDialog>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMenu>
#include <QSqlField>

#include "clients/card_index.h"
#include "clients/card_index_panel.h"
#include "core/base/session.h"
#include "core/grid/data_grid.h"
#include "core/settings/ini_file.h"
#include "core/users/user_accounts.h"
#include "testing/form_driver.h"
#include "testing/recording_main_window.h"
#include "testing/row_builders.h"
#include "testing/test_database.h"

namespace karmo {
namespace {

using namespace testing;

// Flattens one field into a list, so that a single comparison covers both the rows and their
// order.
QStringList column(const Rows& rows, const char* field) {
    QStringList values;
    for (const Row& r : rows)
        values << r.value(QLatin1String(field)).toString();
    return values;
}

// The search text is a pure function of the old text, the key and the typed characters. The last
// column tells whether the search consumed the key: F5 and Down leave the text alone and are free
// for others, while Backspace on an empty text changes nothing yet still counts as used.
TEST(CardIndexText, SearchTextFollowsTheKeys) {
    const struct {
        const char* before;
        int key;
        const char* typed;
        const char* after;
        bool used;
    } cases[] = {
        {"no", Qt::Key_V, "v", "nov", true},     {"nov", Qt::Key_Backspace, "\b", "no", true},
        {"", Qt::Key_Backspace, "\b", "", true}, {"nov", Qt::Key_Escape, "\x1b", "", true},
        {"no", Qt::Key_F5, "", "no", false},     {"no", Qt::Key_Down, "", "no", false},
        {"č", Qt::Key_unknown, "ř", "čř", true},
    };
    for (const auto& c : cases) {
        bool used = false;
        EXPECT_EQ(SearchTextAfterKey(QString::fromUtf8(c.before), c.key, QString::fromUtf8(c.typed), &used),
                  QString::fromUtf8(c.after))
            << c.before << " " << c.typed;
        EXPECT_EQ(used, c.used) << c.before << " " << c.typed;
    }
    // A text fits when the surname begins with it, whatever the case; "nob" fails against "NOVÁK"
    // at the third letter. The empty text fits even an empty surname.
    EXPECT_TRUE(SearchTextFits("nov", "NOVÁK"));
    EXPECT_TRUE(SearchTextFits("čer", "ČERMÁK"));
    EXPECT_FALSE(SearchTextFits("nob", "NOVÁK"));
    EXPECT_TRUE(SearchTextFits("", ""));
}

// Death is compared first, then sale, then the chosen column: Alík and Ben (living, unsold), Cyril
// (sold), Bára (dead), Dan (dead and sold). The rows are added in another order, so the order of
// insertion cannot pass the test.
TEST(CardIndexLists, PatientsLivingBeforeDeadAndUnsoldBeforeSoldWhateverTheOrder) {
    TestDatabase t;
    Session& s = t.session();
    const int owner = AddOwner(s);
    AddPatient(s, {.owner = owner, .name = "Dan", .dead = true, .sold = true});
    AddPatient(s, {.owner = owner, .name = "Cyril", .sold = true});
    AddPatient(s, {.owner = owner, .name = "Bára", .dead = true});
    AddPatient(s, {.owner = owner, .name = "Alík"});
    AddPatient(s, {.owner = owner, .name = "Ben"});
    CardIndex index(s);
    index.setPatientOrder("Jmeno", false);
    ASSERT_TRUE(index.openOwners());
    EXPECT_EQ(column(index.patients(), "jmeno"), (QStringList{"Alík", "Ben", "Cyril", "Bára", "Dan"}));
    EXPECT_EQ(s.CurrentPatient.Name, "Alík");
    // Descending reverses names within a group and leaves the groups in place. Just Alík and Ben
    // share one, so they alone change places, and the new first row becomes the current patient.
    ASSERT_TRUE(index.reorderPatients("Jmeno", true));
    EXPECT_EQ(column(index.patients(), "jmeno"), (QStringList{"Ben", "Alík", "Cyril", "Bára", "Dan"}));
    EXPECT_EQ(s.CurrentPatient.Name, "Ben");
    // Only a column of the query orders the list.
    EXPECT_TRUE(PatientListQuery(1, "jmeno; DROP TABLE x", false).text().endsWith("dead, prodano, RFID"));
}

// Names and kinds are chosen so that the two orders differ for the same four cases.
TEST(CardIndexLists, CasesInBothOrdersAndTheSwitchIsStored) {
    TestDatabase t;
    Session& s = t.session();
    const int patient = AddPatient(s);
    const QDate day(2024, 3, 1);
    const int openA = AddCase(s, {.patient = patient, .name = "A otevřený", .kind = ""});
    const int closedH = AddCase(s, {.patient = patient, .name = "H uzavřený", .kind = "H", .closed = day});
    const int openV = AddCase(s, {.patient = patient, .name = "V otevřený", .kind = "V"});
    const int closedA = AddCase(s, {.patient = patient, .name = "A uzavřený", .kind = "A", .closed = day});
    auto ids = [](const Rows& rows) {
        QList<int> list;
        for (const Row& r : rows)
            list << r.value("id").toInt();
        return list;
    };
    s.Settings.OrderCasesByKind = 1;  // by closing
    CardIndex index(s);
    ASSERT_TRUE(index.openOwners());
    EXPECT_EQ(index.caseOrder(), CaseOrder::ByClosing);
    // Open cases come first, then closed ones. The two closed on the same day are settled by the
    // later one added coming first, which puts closedA before closedH; the open pair follows the
    // same rule.
    EXPECT_EQ(ids(index.cases()), (QList<int>{openV, openA, closedA, closedH}));
    EXPECT_EQ(s.CurrentCase.Id, openV);
    EXPECT_EQ(s.CurrentCase.Kind, "V");

    // Switching needs the right to the case menu, so the user is given all rights first and none
    // at the end.
    s.CurrentUser.Rights = kAllUserRights;
    s.LoggedIn = true;
    ASSERT_TRUE(index.switchCaseOrder());
    EXPECT_EQ(index.caseOrder(), CaseOrder::ByKind);
    // By kind the order runs downwards, V, H, A and then the empty kind, and closing no longer
    // matters: the open case without a kind comes last.
    EXPECT_EQ(ids(index.cases()), (QList<int>{openV, closedH, closedA, openA}));
    auto stored = t.db().selectFirst(Sql("SELECT OrderPripad FROM config"));
    ASSERT_TRUE(stored && *stored);
    // The new order is written to the config table as 0, the counterpart of the 1 set above for
    // closing.
    EXPECT_EQ((*stored)->value(0).toInt(), 0);

    // A user without the case menu's right changes nothing.
    s.CurrentUser.Rights = 0;
    EXPECT_FALSE(index.switchCaseOrder());
    EXPECT_EQ(index.caseOrder(), CaseOrder::ByKind);
}

TEST(CardIndexSelection, CurrentRecordsFollowTheSelectionAndClearOnEmptyLists) {
    TestDatabase t;
    Session& s = t.session();
    CardIndex empty(s);
    // Leftover ids from an earlier selection. Opening an empty index has to reset all three, or
    // later commands would act on records that are not shown.
    s.CurrentOwner.Id = 99;
    s.CurrentPatient.Id = 98;
    s.CurrentCase.Id = 97;
    ASSERT_TRUE(empty.openOwners());
    EXPECT_EQ(s.CurrentOwner.Id, 0);
    EXPECT_EQ(s.CurrentPatient.Id, 0);
    EXPECT_EQ(s.CurrentCase.Id, 0);
    EXPECT_FALSE(empty.locateSurname("n"));

    // The first owner has no patient, so opening the index selects an owner while patient and case
    // stay empty.
    const int lonely = AddOwner(s, {.surname = "Adámek", .firstName = "Petr", .phone = "777"});
    const int owner = AddOwner(s, {.surname = "Beneš", .firstName = "Jan"});
    const int rex = AddPatient(s, {.owner = owner,
                                   .name = "Rex",
                                   .species = "pes",
                                   .breed = "bígl",
                                   .birthDate = QDate(2020, 5, 4),
                                   .rfid = "123"});
    const int pripad = AddCase(s, {.patient = rex, .name = "kulhání", .kind = "V", .ident = "2024/7"});
    CardIndex index(s);
    ASSERT_TRUE(index.openOwners());
    EXPECT_EQ(s.CurrentOwner.Id, lonely);
    EXPECT_EQ(s.CurrentOwner.Phones, "777");
    EXPECT_EQ(s.CurrentPatient.Id, 0);
    EXPECT_EQ(s.CurrentCase.Id, 0);
    // The separators remain even when species, breed and case are empty.
    EXPECT_EQ(CardIndexStatusText(s), "Adámek Petr: ,  př: ");

    // One change of owner row cascades: the first patient of the owner is selected, then the first
    // case of that patient.
    ASSERT_TRUE(index.setOwnerRow(1));
    EXPECT_EQ(s.CurrentOwner.Id, owner);
    EXPECT_EQ(s.CurrentPatient.Id, rex);
    EXPECT_EQ(s.CurrentPatient.OwnerId, owner);
    EXPECT_EQ(s.CurrentPatient.BirthDate, "04.05.2020");
    EXPECT_EQ(s.CurrentPatient.Rfid, "123");
    EXPECT_EQ(s.CurrentCase.Id, pripad);
    EXPECT_EQ(s.CurrentCase.Ident, "2024/7");
    EXPECT_EQ(CardIndexStatusText(s), "Beneš Jan: pes, bígl př: kulhání");

    // Going back to the owner without patients must clear what the other owner's selection left
    // behind.
    ASSERT_TRUE(index.locateOwner(lonely));
    EXPECT_EQ(s.CurrentPatient.Id, 0);
    EXPECT_EQ(s.CurrentCase.Id, 0);
}

// A reload restores each level by id and not by row number, and takes fresh field values with it.
TEST(CardIndexSelection, ReloadKeepsTheSelectionOrFallsToTheFirstRemainingPatient) {
    TestDatabase t;
    Session& s = t.session();
    AddOwner(s, {.surname = "Adámek"});
    const int owner = AddOwner(s, {.surname = "Beneš"});
    const int first = AddPatient(s, {.owner = owner, .name = "Alík"});
    const int second = AddPatient(s, {.owner = owner, .name = "Ben"});
    AddCase(s, {.patient = second, .name = "starý"});
    const int newer = AddCase(s, {.patient = second, .name = "nový"});
    // The two cases are added one right after the other, so their ids are consecutive.
    const int older = newer - 1;
    CardIndex index(s);
    index.setPatientOrder("Jmeno", false);
    ASSERT_TRUE(index.openOwners());
    ASSERT_TRUE(index.locateOwner(owner));
    ASSERT_TRUE(index.locatePatient(second));
    // The older case is not the first in the list, so a reload that simply took the first row
    // would be noticed.
    ASSERT_TRUE(index.locateCase(older));
    // A new owner sorted before and a renamed case appear; the selection stays.
    AddOwner(s, {.surname = "Aaron"});
    ASSERT_TRUE(
        t.db().execute(Sql("UPDATE pripady SET nazev = 'přejmenovaný' WHERE id = :id").bind("id", older)));
    // Aaron now precedes the others, which moves Beneš from row 1 to row 2. Keeping the row number
    // would select Adámek instead.
    index.reload();
    EXPECT_EQ(s.CurrentOwner.Id, owner);
    EXPECT_EQ(s.CurrentPatient.Id, second);
    EXPECT_EQ(s.CurrentCase.Id, older);
    EXPECT_EQ(s.CurrentCase.Name, "přejmenovaný");

    // With the selected patient gone, the owner stays, the first remaining patient takes over, and
    // the case is cleared because Alík has none.
    ASSERT_TRUE(t.db().execute(Sql("DELETE FROM pacient WHERE id = :id").bind("id", second)));
    index.reload();
    EXPECT_EQ(s.CurrentOwner.Id, owner);
    EXPECT_EQ(s.CurrentPatient.Id, first);
    EXPECT_EQ(s.CurrentCase.Id, 0);
}

// Owners are loaded in a window around the selection, so walking over its edges must neither skip
// nor repeat an owner. The generated names collide on purpose: i = 10 gives surname "Novák" (10
// mod 7 is 3) and first name "JAN0", while i = 9 gives "Novak" with a null first name.
TEST(CardIndexOwners, TheWindowReadsOnBothWaysAndLocatesBeyondIt) {
    TestDatabase t;
    Session& s = t.session();
    // 300 owners, many with the same surname and first name, so the order rests on the id too;
    // the names differ by capitals and accents, which the engine's ORDER BY sorts apart and its
    // comparisons do not.
    ASSERT_TRUE(t.db().execute(
        Sql("EXECUTE BLOCK AS DECLARE i INTEGER = 0; BEGIN WHILE (i < 300) DO BEGIN "
            "INSERT INTO majitel (prijmeni, sprijmeni, jmeno) VALUES (DECODE(MOD(:i, 7), 0, 'NOVÁK', "
            "1, 'novák', 2, 'Novak', 'Novák'), 'NOVÁK', "
            "IIF(MOD(:i, 3) = 0, NULL, DECODE(MOD(:i, 5), 0, 'JAN', 1, 'jan', 'Jan') || MOD(:i, 2))); "
            "i = i + 1; END END")));
    // The whole table in the database's own order is the reference the window is measured against;
    // the id makes it unambiguous for equal names.
    auto all = t.db().select(Sql("SELECT id FROM majitel ORDER BY prijmeni, jmeno, id"));
    ASSERT_TRUE(all);
    QList<int> expected;
    for (const Row& r : *all)
        expected << r.value(0).toInt();
    CardIndex index(s);
    ASSERT_TRUE(index.openOwners());
    // Starts with the first owner and adds one id per step, so the list must match the reference
    // in length as well as in order.
    QList<int> walked{s.CurrentOwner.Id};
    while (!index.atLastOwner()) {
        index.moveOwner(1);
        walked << s.CurrentOwner.Id;
    }
    EXPECT_EQ(walked, expected);
    QList<int> back{s.CurrentOwner.Id};
    // Jumps straight from the last owner to position 250, then walks up to the start. Prepending
    // restores ascending order, so the result must equal the first 251 ids, positions 0 to 250.
    ASSERT_TRUE(index.locateOwner(expected.at(250)));
    back = {s.CurrentOwner.Id};
    while (!index.atFirstOwner()) {
        index.moveOwner(-1);
        back.prepend(s.CurrentOwner.Id);
    }
    EXPECT_EQ(back, expected.mid(0, 251));
    EXPECT_LE(index.owners().size(), 600);
}

// The surnames mix capitals, accents and the Czech "ch", which is a letter of its own sorted after
// "h".
TEST(CardIndexOwners, SurnamePrefixFindsTheFirstOwnerIgnoringCase) {
    TestDatabase t;
    Session& s = t.session();
    for (const char* surname : {"Adámek", "Chalupa", "Hruška", "novák", "Nováková", "Němec", "Cibulka"})
        AddOwner(s, {.surname = QString::fromUtf8(surname)});
    CardIndex index(s);
    ASSERT_TRUE(index.openOwners());
    // "nov" finds "novák" ahead of "Nováková", and "NOVÁKO" the longer name. "c" passes over
    // Chalupa to reach Cibulka, while "ch" finds Chalupa. The empty prefix goes to the first
    // owner.
    const struct {
        const char* prefix;
        const char* found;
    } cases[] = {{"nov", "novák"}, {"NOVÁKO", "Nováková"}, {"ch", "Chalupa"}, {"c", "Cibulka"},
                 {"h", "Hruška"},  {"ně", "Němec"},        {"", "Adámek"}};
    for (const auto& c : cases) {
        EXPECT_TRUE(index.locateSurname(QString::fromUtf8(c.prefix))) << c.prefix;
        EXPECT_EQ(s.CurrentOwner.Surname, QString::fromUtf8(c.found)) << c.prefix;
    }
    // Nothing begins with it: the selection stays.
    ASSERT_TRUE(index.locateSurname("Hr"));
    EXPECT_FALSE(index.locateSurname("x"));
    EXPECT_EQ(s.CurrentOwner.Surname, "Hruška");
    // With no other "c" surname, "c" finds "Chalupa" after all.
    ASSERT_TRUE(t.db().execute(Sql("DELETE FROM majitel WHERE prijmeni = 'Cibulka'")));
    EXPECT_TRUE(index.locateSurname("c"));
    EXPECT_EQ(s.CurrentOwner.Surname, "Chalupa");
}

// Taking index 2 out of A, B, C, D and putting it first gives C, A, B, D: the columns before it
// move one place right and D keeps its place. Index 0 leaves C in front.
TEST(CardIndexColumns, MoveToFrontShiftsTheColumnsBefore) {
    QList<GridColumnLayout> columns{{"A", "a", 1}, {"B", "b", 2}, {"C", "c", 3}, {"D", "d", 4}};
    MoveColumnToFront(columns, 2);
    EXPECT_EQ(columns, (QList<GridColumnLayout>{{"C", "c", 3}, {"A", "a", 1}, {"B", "b", 2}, {"D", "d", 4}}));
    MoveColumnToFront(columns, 0);
    EXPECT_EQ(columns.first().fieldName, "C");
}

// Builds panels over a test database, with a main window that records the calls made to it. The
// context refers to the session and to that window, so both members must stay declared before it,
// as members are initialised in declaration order.
class CardIndexPanelTest : public ::testing::Test {
  protected:
    CardIndexPanelTest() : context{t.session(), nullptr, services} {}

    // The display options are read from the session here, so a test that needs special columns
    // sets them beforehand. The panel is shown and made the active window because Qt gives
    // keyboard focus within the active window, and the search tests check hasFocus().
    std::unique_ptr<CardIndexPanel> makePanel() {
        auto panel = std::make_unique<CardIndexPanel>(context, nullptr);
        panel->applyDisplayOptions();
        panel->show();
        QApplication::setActiveWindow(panel.get());
        return panel;
    }

    TestDatabase t;
    RecordingMainWindow services;
    CommandContext context;
};

// The owners sort as Adámek, Beneš, nosek, Novák, so "n" and "nov" stop at different rows.
TEST_F(CardIndexPanelTest, TypedLettersSearchTheOwnersThroughLocateT) {
    Session& s = t.session();
    for (const char* surname : {"Adámek", "Beneš", "nosek", "Novák"})
        AddOwner(s, {.surname = QString::fromUtf8(surname)});
    auto panel = makePanel();
    ASSERT_TRUE(panel->open());
    FormDriver form(*panel);
    auto* grid = form.child<TFDataGrid>("DBGrid2");
    grid->setFocus();
    TypeKeys(*grid, "n");  // typed anywhere on the window, the search takes the focus to the owners
    EXPECT_TRUE(form.child<TFDataGrid>("DBGrid1")->hasFocus());
    TypeKeys(*form.child<TFDataGrid>("DBGrid1"), "ov");
    EXPECT_EQ(form.child<QLineEdit>("LocateT")->text(), "nov");
    EXPECT_EQ(s.CurrentOwner.Surname, "Novák");
    EXPECT_TRUE(form.child<TFDataGrid>("DBGrid1")->hasFocus());
    // Two steps back from "nov" leave "n". The search runs again with the shorter text and returns
    // to nosek, the first match.
    form.press("DBGrid1", Qt::Key_Backspace);
    form.press("DBGrid1", Qt::Key_Backspace);
    EXPECT_EQ(form.child<QLineEdit>("LocateT")->text(), "n");
    EXPECT_EQ(s.CurrentOwner.Surname, "nosek");
    // Escape empties the text, and an empty search selects the first owner.
    form.press("DBGrid1", Qt::Key_Escape);
    EXPECT_EQ(form.child<QLineEdit>("LocateT")->text(), "");
    EXPECT_EQ(s.CurrentOwner.Surname, "Adámek");
    // A click on an owner that does not fit the text clears it.
    TypeKeys(*form.child<TFDataGrid>("DBGrid1"), "a");
    EXPECT_EQ(form.child<QLineEdit>("LocateT")->text(), "a");
    // The arguments are column and row, and row 0 holds the titles, so row 2 is the second owner,
    // Beneš.
    form.child<TFDataGrid>("DBGrid1")->setCurrentCell(0, 2);
    EXPECT_EQ(s.CurrentOwner.Surname, "Beneš");
    EXPECT_EQ(form.child<QLineEdit>("LocateT")->text(), "");
    // Enter on a grid opens its card: the owner card of the selected owner.
    QString opened;
    // Takes the place of the user in the next modal dialog: it notes which card was opened and
    // rejects it, so that the key press below can return.
    t.ui().modalRuns.push_back([&](QDialog& dialog) {
        opened = dialog.objectName();
        dialog.reject();
        return dialog.result();
    });
    form.press("DBGrid1", Qt::Key_Return);
    EXPECT_EQ(opened, "fMajitel");
    // An empty queue proves that the dialog was really run.
    EXPECT_TRUE(t.ui().modalRuns.empty());
}

// Ben has the lower chip number and Alík the earlier name, so the current patient tells which
// column orders the list.
TEST_F(CardIndexPanelTest, TitleClickMovesTheColumnOnlyWithTheOptionAndTheLayoutIsStored) {
    Session& s = t.session();
    const int owner = AddOwner(s);
    AddPatient(s, {.owner = owner, .name = "Alík", .rfid = "2"});
    AddPatient(s, {.owner = owner, .name = "Ben", .rfid = "1"});
    auto panel = makePanel();
    ASSERT_TRUE(panel->open());
    EXPECT_EQ(s.CurrentPatient.Name, "Ben");  // by the chip number, the first column

    const auto before = panel->patientColumns();
    // Without the option, a title click changes neither the columns nor the order.
    panel->DBGrid2TitleClick(3);
    EXPECT_EQ(panel->patientColumns(), before);
    EXPECT_EQ(s.CurrentPatient.Name, "Ben");

    // Bit 8 of ConfigBits is the option that lets title clicks move columns. It takes effect on
    // the open panel without rebuilding it.
    s.Settings.ConfigBits = 1u << 8;
    panel->DBGrid2TitleClick(3);  // "Jméno / Stáj"
    // The clicked column moves to the front and becomes the sort column; RFID shifts to second
    // place, and Alík comes first by name.
    EXPECT_EQ(panel->patientColumns().at(0).fieldName, "Jmeno");
    EXPECT_EQ(panel->patientColumns().at(1).fieldName, "RFID");
    EXPECT_EQ(s.CurrentPatient.Name, "Alík");
    FormDriver form(*panel);
    auto* grid = form.child<TFDataGrid>("DBGrid2");
    // cell() takes column and row, with the titles in row 0 and the first patient in row 1.
    EXPECT_EQ(grid->cell(0, 0), "Jméno / Stáj");
    EXPECT_EQ(grid->cell(0, 1), "Alík");
    // The box turns the order to descending, so Ben comes before Alík.
    form.child<QCheckBox>("ChkDESC")->click();
    EXPECT_EQ(s.CurrentPatient.Name, "Ben");
    // The case grid's columns move too; its order stays the case order.
    panel->DBGrid3TitleClick(2);
    EXPECT_EQ(panel->caseColumns().at(0).fieldName, "Nazev");
    EXPECT_EQ(panel->caseColumns().at(1).fieldName, "Otevreno");
    EXPECT_EQ(form.child<TFDataGrid>("DBGrid3")->cell(0, 0), "Diagnóza");

    IniFile ini(t.paths().iniFile());
    ASSERT_TRUE(ini.writeString("Global", "Window", ""));
    panel->storeLayout(ini);
    // Columns are stored as field|title*width, separated by commas and in their shown order, here
    // with the moved name column first at width 90.
    EXPECT_TRUE(ini.readString("Global", "PacSortCol").startsWith("Jmeno|Jméno / Stáj*90,RFID|"));
    EXPECT_EQ(ini.readInteger("Global", "PacSortDesc", 0), 1);
    // Reads the file again, so the new panel starts from what was written to disk.
    ini.reload();
    auto again = makePanel();
    // Field names are put in capitals before comparing, so a difference in letter case between the
    // two panels does not count; order, title and width do.
    auto shape = [](const QList<GridColumnLayout>& columns) {
        QStringList list;
        for (const GridColumnLayout& c : columns)
            list << c.fieldName.toUpper() + "|" + c.title + "*" + QString::number(c.width);
        return list;
    };
    EXPECT_EQ(shape(again->patientColumns()), shape(panel->patientColumns()));
    // Ben first again shows that the sort column and the descending direction were restored along
    // with the columns.
    ASSERT_TRUE(again->open());
    EXPECT_EQ(s.CurrentPatient.Name, "Ben");
}

// The two modes swap columns on screen: RFID_I titled "Č.pacienta" and ZIVCISLO titled "Ušní
// číslo".
TEST_F(CardIndexPanelTest, AdmissionColumnsAreStoredUnderTheirUsualNames) {
    Session& s = t.session();
    s.Settings.AdmissionMode = true;
    s.Settings.EarNumberMode = true;
    s.Settings.ConfigBits = 1u << 8;
    auto panel = makePanel();
    QStringList fields;
    for (const GridColumnLayout& c : panel->patientColumns())
        fields << c.fieldName + "|" + c.title;
    EXPECT_EQ(fields, (QStringList{"RFID_I|Č.pacienta", "Druh|Druh ", "Rasa|Plemeno / Farma",
                                   "Jmeno|Jméno / Stáj", "ID|Ident.", "Dt_nar|Datum nar.", "Pohlavi|Pohlaví",
                                   "UMISTENI|Umístění", "Tetovani|Tetovací číslo", "ZIVCISLO|Ušní číslo"}));
    IniFile ini(t.paths().iniFile());
    ASSERT_TRUE(ini.writeString("Global", "Window", ""));
    // Storing translates the swapped columns back, RFID_I to RFID and ZIVCISLO to LYSS, each with
    // its usual title, so the mode's own names do not reach the file.
    panel->storeLayout(ini);
    EXPECT_TRUE(ini.readString("Global", "PacSortCol").startsWith("RFID|RFID / registrační č.*"));
    EXPECT_TRUE(ini.readString("Global", "PacSortCol").contains("LYSS|Lyssetka*"));
}

// One case of each kind is selected in turn. A and S must leave both marks off, which also shows
// that the mark of the case before is taken away.
TEST_F(CardIndexPanelTest, CasePopupMarksVaccinationAndHospitalisationCases) {
    Session& s = t.session();
    const int patient = AddPatient(s);
    for (const char* kind : {"V", "H", "A", "S"})
        AddCase(s, {.patient = patient, .kind = kind});
    auto panel = makePanel();
    ASSERT_TRUE(panel->open());
    auto* vaccination = panel->findChild<QAction*>("VakcinaceP");
    auto* hospitalisation = panel->findChild<QAction*>("HospitalizaceP");
    ASSERT_TRUE(vaccination && hospitalisation);
    for (int row = 0; row < panel->cardIndex().cases().size(); ++row) {
        ASSERT_TRUE(panel->cardIndex().setCaseRow(row));
        const QString kind = s.CurrentCase.Kind;
        EXPECT_EQ(vaccination->isChecked(), kind == "V") << kind.toStdString();
        EXPECT_EQ(hospitalisation->isChecked(), kind == "H") << kind.toStdString();
    }
    EXPECT_EQ(panel->findChild<QAction*>("Radeni")->text(), "Řadit dle data uzavření případu");
}

// The commands depend on the user's rights and on the current case, so the test logs in and adds a
// case before it opens the panel.
TEST_F(CardIndexPanelTest, CasePopupRunsTheCaseCommandsOnTheSelectedCase) {
    Session& s = t.session();
    int attempts = 0;
    LogInWithPassword(s, kAdminPassword, attempts);
    const int patient = AddPatient(s);
    const int kase = AddCase(s, {.patient = patient});
    auto panel = makePanel();
    ASSERT_TRUE(panel->open());
    ASSERT_EQ(s.CurrentCase.Id, kase);

    auto* popup = panel->findChild<QMenu*>("PopupMenu1");
    ASSERT_TRUE(popup);
    // The items are enabled when the menu is about to show. The menu is not really opened here, so
    // the signal is emitted by hand.
    Q_EMIT popup->aboutToShow();
    for (const char* item : {"ChDatumPripadu", "VakcinaceP", "HospitalizaceP", "miHotel", "SmazatPripad"})
        EXPECT_TRUE(panel->findChild<QAction*>(item)->isEnabled()) << item;
    EXPECT_FALSE(panel->findChild<QAction*>("SloucitPripady")->isEnabled());  // one case only

    // The command writes the kind to the database and then asks the main window for one refresh;
    // the recorded calls must hold nothing else.
    panel->findChild<QAction*>("VakcinaceP")->trigger();
    const auto kind = t.db().selectFirst(Sql("SELECT typ FROM pripady WHERE id = :id").bind("id", kase));
    ASSERT_TRUE(kind && *kind);
    EXPECT_EQ((*kind)->value(0).toString(), "V");
    EXPECT_EQ(services.calls, QStringList{"refreshCardIndex"});

    // Clears the current case behind the panel's back. The signal has to be sent again for the
    // items to notice: deleting is disabled, while miHotel does not need a case.
    s.CurrentCase = {};
    Q_EMIT popup->aboutToShow();
    EXPECT_FALSE(panel->findChild<QAction*>("SmazatPripad")->isEnabled());
    EXPECT_TRUE(panel->findChild<QAction*>("miHotel")->isEnabled());
}

// The look functions work on plain records, so no database or grid is needed. Credit -5 gives red
// text, 5 gives green and 0 black; the VIP owner is bold, and the one with bonita 90 is
// underlined.
TEST_F(CardIndexPanelTest, RowsAreDrawnByCreditDeathSaleAndCaseState) {
    const struct {
        double credit;
        int bonita;
        const char* kateg;
        QColor text;
        bool bold, underline;
    } owners[] = {{-5, 100, "", Qt::red, false, false},
                  {5, 100, "VIP", QColor(0, 128, 0), true, false},
                  {0, 90, "", Qt::black, false, true}};
    for (const auto& o : owners) {
        QSqlRecord r;
        // Fields must be appended before they are set, because QSqlRecord::setValue by name has no
        // effect on a field the record lacks.
        for (const char* f : {"kredit", "bonita", "kateg"})
            r.append(QSqlField(f));
        r.setValue("kredit", o.credit);
        r.setValue("bonita", o.bonita);
        r.setValue("kateg", o.kateg);
        const CardIndexRowLook look = OwnerRowLook(r, false);
        EXPECT_EQ(look.text, o.text);
        EXPECT_EQ(look.bold, o.bold);
        EXPECT_EQ(look.underline, o.underline);
    }
    QSqlRecord patient;
    patient.append(QSqlField("dead"));
    patient.append(QSqlField("prodano"));
    // Dead and sold at once: grey text and a strike-out have to appear together.
    patient.setValue("dead", 1);
    patient.setValue("prodano", 1);
    EXPECT_EQ(PatientRowLook(patient, true).text, QColor(Qt::gray));
    EXPECT_TRUE(PatientRowLook(patient, true).strikeOut);
    // The closing date is null until it is set below, which makes this an open case, drawn in
    // green; with a date the text becomes white.
    QSqlRecord pripad;
    pripad.append(QSqlField("uzavreno"));
    EXPECT_EQ(CaseRowLook(pripad, true).text, QColor(Qt::green));
    pripad.setValue("uzavreno", "01.01.2024");
    EXPECT_EQ(CaseRowLook(pripad, true).text, QColor(Qt::white));
}

}  // namespace
}  // namespace karmo
