/*
 * Puts animals into a test database, opens the ward lists on them and compares what the grids,
 * dialogs, text files, spreadsheets and database then hold. The fixture supplies the session, a
 * scripted user interface and a fixed today of 15.03.2026, on which the expected ages, export
 * titles and new weighing dates depend. Modal forms run inside the call that opens them, so a test
 * queues its answer or its checks first and triggers the form afterwards. The exports reuse one
 * file name per format, so a result has to be read back before the next export of that format.
 */
#include <gtest/gtest.h>

#include <QFile>
#include <QHeaderView>
#include <QLineEdit>
#include <QMenu>
#include <QTableView>
#include <QTableWidget>

#include "casecard/windows.h"
#include "clinical/hospital_list.h"
#include "clinical/hospital_ward.h"
#include "clinical/tests/hospital_support.h"
#include "clinical/weighing_list.h"
#include "clinical/weighing_panel.h"
#include "clinical/weighing_ward.h"
#include "core/db/statement_plan.h"
#include "core/grid/keyset_reader.h"
#include "core/grid/numeric_edit.h"
#include "core/output/spreadsheet_reader.h"
#include "core/plugin/commands.h"
#include "testing/form_driver.h"
#include "testing/list_outputs.h"
#include "testing/practice_fixture.h"
#include "testing/test_files.h"

namespace karmo {
namespace {

using testing::AddWardAnimal;
using namespace testing;
using testing::AnswerNextModal;
using testing::FormDriver;
using testing::PracticeFixture;
using testing::PracticeSetup;
using testing::PressKey;
using testing::WardAnimal;

// The leading colons of ::testing::Test are needed: inside karmo a plain "testing" means
// karmo::testing, the helpers' own namespace.
class WardTest : public ::testing::Test, protected PracticeFixture {
  protected:
    // The registered commands are loaded here so that tests can open a list by its menu name, as
    // in commands.run("miVazeni", c). No visit is made, so those in a test are the ones it adds
    // itself.
    WardTest() : PracticeFixture(PracticeSetup{.withVisit = false}) { commands.addRegistered(); }

    // The texts of a list's column, in the list's order.
    static QStringList column(const ListWindow& list, int position) {
        return testing::ColumnTexts(list, position);
    }
    QByteArray tempFile(const QString& name) { return testing::ReadAll(t.paths().tempFolder() + name); }
    QStringList sheetRow(const SpreadsheetSheet& sheet, int row, int columns) {
        return testing::SheetRowTexts(sheet, row, columns);
    }
    // Reads the workbook from disk at the moment of the call. The result is empty when there is no
    // sheet to give, so callers assert on it before they dereference it.
    std::optional<SpreadsheetSheet> sheet() {
        return testing::FirstSheet(t.paths().tempFolder() + "sestava.xlsx");
    }

    CommandRegistry commands;
};

// Only the open hospital cases are listed, however old; a title click moves its column to the front
// and orders by the first three columns ("Majitel" by the surname); with admissions on the grid has
// no colour column and the admission button shows.
TEST_F(WardTest, TheHospitalListShowsTheOpenHospitalCasesAndReSortsByTitle) {
    // The opening dates run against the order of insertion and of surnames, so the expected Bobík,
    // Cyril, Alík can come from the date order alone. The last two animals each miss one
    // condition: one case is closed, the other has an empty kind instead of "H".
    AddWardAnimal(s, {.surname = "Zeman", .name = "Bobík", .location = "B2", .opened = QDate(2019, 5, 2)});
    AddWardAnimal(s, {.surname = "Adam", .name = "Alík", .location = "A1", .opened = QDate(2026, 3, 10)});
    AddWardAnimal(s, {.surname = "Malý", .name = "Cyril", .location = "C3", .opened = QDate(2026, 3, 1)});
    AddWardAnimal(s, {.name = "Zavřený", .closed = true});
    AddWardAnimal(s, {.name = "Ambulantní", .kind = ""});

    // Set inside the modal handler and checked at the end. Without it the test would pass with
    // none of the handler's checks run if the command opened no form.
    bool shown = false;
    AnswerNextModal(ui(), [&](FormDriver& d) {
        shown = true;
        auto& list = static_cast<TfHospital&>(d.form());
        EXPECT_EQ(list.windowTitle(), "SEZNAM HOSPITALIZOVANÝCH ZVÍŘAT");
        EXPECT_EQ(column(list, 10), QStringList({"Bobík", "Cyril", "Alík"}));
        EXPECT_EQ(list.cellText(0, 0), "02.05.2019");
        EXPECT_FALSE(d.child<QWidget>("PrijemBtn")->isVisibleTo(&list));
        EXPECT_EQ(list.cellText(2, 11), "Adam Jan , tel:,");

        // Section 11 is the owner. It moves to the front and pushes the opening date and the
        // location to positions 1 and 2, which gives the three sort columns expected next.
        d.child<QTableView>("DBGrid1")->horizontalHeader()->sectionClicked(11);
        EXPECT_EQ(list.orderBy(), "majitel.prijmeni,pripady.otevreno,pacient.umisteni");
        EXPECT_EQ(column(list, 0),
                  QStringList({"Adam Jan , tel:,", "Malý Jan , tel:,", "Zeman Jan , tel:,"}));
        // Positions count in the layout left by the previous click, so section 2 is now the
        // location. The owner and the opening date follow it as second and third sort columns.
        d.child<QTableView>("DBGrid1")->horizontalHeader()->sectionClicked(2);
        EXPECT_EQ(list.orderBy(), "pacient.umisteni,majitel.prijmeni,pripady.otevreno");
        EXPECT_EQ(column(list, 0), QStringList({"A1", "B2", "C3"}));
        // Escape has to close the form, because commands.run below returns only after the modal
        // form has ended.
        PressKey(*d.child<QTableView>("DBGrid1"), Qt::Key_Escape);
        EXPECT_TRUE(d.closed());
    });
    ASSERT_TRUE(commands.run("miHospSeznam", c));
    EXPECT_TRUE(shown);

    // Set before the list is built and shown, so that its columns and button are laid out for
    // admissions. This second list is not modal and is driven directly through its own methods.
    s.Settings.AdmissionMode = true;
    TfHospital list(c);
    list.FormShow();
    EXPECT_EQ(list.columnFields().size(), 11);
    EXPECT_FALSE(list.columnFields().contains("BARVA"));
    EXPECT_TRUE(list.findChild<QWidget*>("PrijemBtn")->isVisibleTo(&list));
    EXPECT_EQ(list.findChild<QWidget*>("PrijemBtn")->property("text").toString(), "Příjem prasat");
}

// The weighing list orders by patient number; "Stáří (týdny)" sorts by the birth date (the
// youngest first) instead of failing.
TEST_F(WardTest, TheWeighingListOrdersByNumberAndByAge) {
    // Number order, age order and insertion order all differ here, so a list left unsorted or
    // sorted by the wrong column cannot match.
    AddWardAnimal(s, {.name = "b", .born = QDate(2026, 1, 1), .number = 30});
    AddWardAnimal(s, {.name = "a", .born = QDate(2026, 2, 23), .number = 12});
    AddWardAnimal(s, {.name = "c", .born = QDate(2025, 3, 15), .number = 21});
    TfVazeni list(c);
    list.FormShow();
    EXPECT_EQ(list.windowTitle(), "SEZNAM VÁŽENÝCH HOSPITALIZOVANÝCH ZVÍŘAT");
    EXPECT_EQ(column(list, 0), QStringList({"12", "21", "30"}));
    // Ages are whole weeks, rounded down, up to 15.03.2026: 20 days give 2, 365 days give 52 and
    // 73 days give 10, in the order of numbers 12, 21, 30.
    EXPECT_EQ(column(list, 5), QStringList({"2", "52", "10"}));
    // The clicked age column becomes column 0 and the patient number moves to column 1, hence the
    // changed positions in the next two checks.
    list.TitleClick(5);
    EXPECT_EQ(column(list, 0), QStringList({"2", "10", "52"}));
    EXPECT_EQ(column(list, 1), QStringList({"12", "30", "21"}));
    // The weighing panel must follow the list's current row after the re-sort too; otherwise it
    // would show the weighings of another animal.
    EXPECT_EQ(list.weighings()->patient(), list.currentRecord()->value("PACIENT").toInt());
}

// Each order a ward list offers reads the open hospital cases along their index, never the
// practice's cases as a whole.
TEST_F(WardTest, TheWardIsReadAlongTheIndexOfOpenCasesInEveryOrder) {
    for (const char* field : {"OTEVRENO", "SMAJITEL", "RFID_I", "SSTARI", "UMISTENI"}) {
        ListRowsQuery q;
        q.paging = WardPaging();
        q.condition = WardCondition();
        q.values = WardValues();
        q.order = {WardSortExpression(field), WardSortExpression("NAZEV")};
        const KeysetQuery keyset = ListKeysetQuery(q);
        // Both statement shapes that paging uses are checked: the first window and a window
        // continuing from a key. The key begins with a null, so the continuation is built for a
        // row with no value in the sorted column.
        for (const Sql& sql : {keyset.first(100), keyset.range({QVariant(), "a", 7}, true, false, 100)}) {
            QString error;
            // Just the statement text is handed over, so the plan is judged without any bound
            // values.
            const auto plan = StatementPlan(db(), sql.text(), &error);
            ASSERT_TRUE(plan) << error.toStdString();
            EXPECT_TRUE(plan->contains("PRIPADY INDEX (PRIPADY_TYP_ZAVRENO)"))
                << field << ": " << plan->toStdString();
            // NATURAL in a Firebird plan means a table read from end to end. The check covers
            // every table of the statement, so a joined owner or patient table read that way fails
            // as well.
            EXPECT_FALSE(plan->contains("NATURAL")) << field << ": " << plan->toStdString();
        }
    }
}

// "Otevřít případ" moves the card index to the row's owner, patient and case and opens the case
// card with no visit chosen; without the right to treat it does nothing.
TEST_F(WardTest, OpeningTheCaseMovesTheCardIndexToIt) {
    int animal = 0;
    const int caseId = AddWardAnimal(s, {.name = "Alík"}, &animal);
    const int ownerOf = value("SELECT majitel FROM pacient WHERE id = :id", animal).toInt();
    // Stands in for the main window: it makes the case current in the session and reports success.
    // The case card handler below reads that state.
    main.onMoveCardIndex = [&](int, int, int k) {
        selectCase(k);
        return true;
    };
    int opened = 0;
    // Records the session as it is when the card opens. Were the card opened before the card index
    // had moved, CurrentCase.Id would not yet be the row's case and the check on `opened` would
    // fail.
    main.registry.add<Nothing, Nothing>(casecard::CaseCard, [&](CommandContext& cc, const Nothing&) {
        opened = cc.session.CurrentCase.Id;
        EXPECT_EQ(cc.session.CurrentVisitId, 0);
        return std::optional<Nothing>(Nothing{});
    });
    // A leftover visit number, planted so that the 0 seen by the case card proves the list cleared
    // it.
    s.CurrentVisitId = 99;
    TfHospital list(c);
    list.FormShow();
    list.OtevritPripadClick();
    EXPECT_EQ(main.callsOf("moveCardIndexTo"),
              QStringList{QString("%1 %2 %3").arg(ownerOf).arg(animal).arg(caseId)});
    EXPECT_EQ(opened, caseId);
    EXPECT_EQ(list.currentRecord()->value("ID").toInt(), caseId);

    // With no rights neither step may happen. The count of moves stays at the 1 from the first
    // click, which shows that the right is checked before the card index is moved.
    s.CurrentUser.Rights = 0;
    opened = 0;
    list.OtevritPripadClick();
    EXPECT_EQ(opened, 0);
    EXPECT_EQ(main.callsOf("moveCardIndexTo").size(), 1);
}

// Weighings: a double click on an animal enters a new one through the weight dialog; "X" deletes the
// selected one of two taken at the same moment and keeps the other.
TEST_F(WardTest, WeighingsAreEnteredAndOneOfTwoSameMomentWeighingsDeleted) {
    int animal = 0;
    AddWardAnimal(s, {.born = QDate(2025, 1, 1), .number = 5}, &animal);
    const QDateTime moment(QDate(2026, 3, 14), QTime(0, 0));
    // The two rows agree in patient and moment and differ in weight, so a delete by patient and
    // date alone would remove both.
    for (double kg : {10.0, 11.0})
        db().execute(Sql("INSERT INTO vazeni (pacient, datum, vaha) VALUES (:p, :d, :v)")
                         .bind("p", animal)
                         .bind("d", moment)
                         .bind("v", kg));
    main.registry.addRegistered();
    AnswerNextModal(ui(), [&](FormDriver& d) {
        auto& list = static_cast<TfVazeni&>(d.form());
        WeighingPanel* panel = list.weighings();
        EXPECT_EQ(panel->grid()->rowCount(), 2);
        // Queued inside the outer handler, because the key press below does not return until the
        // weight dialog has closed.
        AnswerNextModal(ui(), [](FormDriver& w) {
            w.child<TFnpNumericEdit>("VahaEdit")->setValue(12.25);
            w.click("OKButton");
        });
        // The entry is started here with Return on the grid. The new weighing gets today's date
        // and lands in row 0, above the two of 14.03.
        PressKey(*d.child<QTableView>("DBGrid1"), Qt::Key_Return);
        EXPECT_EQ(panel->grid()->rowCount(), 3);
        EXPECT_EQ(panel->grid()->item(0, 0)->text(), "15.03.2026");
        EXPECT_EQ(panel->grid()->item(0, 1)->text(), "12,25");

        // Row 2 is the last of the two weighings from the same moment; row 0 holds the one just
        // entered.
        panel->grid()->setCurrentCell(2, 0);
        ui().answers = {Answer::Yes};
        d.click("VXBtn");
        EXPECT_EQ(ui().questions.last(), "Chcete záznam opravdu smazat?");
        EXPECT_EQ(panel->grid()->rowCount(), 2);
        d.press(Qt::Key_Escape);
    });
    ASSERT_TRUE(commands.run("miVazeni", c));
    // Read from the table itself, so the result does not rest on what the panel displays.
    // Ascending dates put the remaining weighing of 14.03. first and the new 12.25 second.
    const Rows left = rows("SELECT datum, vaha FROM vazeni WHERE pacient = :id ORDER BY datum", animal);
    ASSERT_EQ(left.size(), 2);
    EXPECT_EQ(left[0].value("datum").toDateTime(), moment);
    EXPECT_DOUBLE_EQ(left[1].value("vaha").toDouble(), 12.25);
    EXPECT_TRUE(ui().unexpected.isEmpty()) << ui().unexpected.join("; ").toStdString();
}

// Both text exports byte for byte on a small ward, in the list's order.
TEST_F(WardTest, TheTextExportsListTheWard) {
    // The surname starts with a space, which the exported owner line must not carry over: it reads
    // "majitel: Černý Jan" with a single space.
    const int one = AddOwner(s, {.surname = " Černý", .firstName = "Jan", .phone = "604111222"});
    AddWardAnimal(s, {.owner = one,
                      .name = "Alík",
                      .sex = "pes",
                      .colour = "černá",
                      .born = QDate(2026, 2, 23),
                      .location = "box Č",
                      .number = 7,
                      .ident = "2026/0001"});
    // Has no birth date, phone, colour or case number. The export then prints the date as
    // 30.12.1899, leaves out the phone part and keeps the blank column in place of the number.
    AddWardAnimal(s, {.surname = "Bílý",
                      .name = "Bety",
                      .breed = "kříženec",
                      .sex = "fena",
                      .location = "A",
                      .number = 3});
    TfHospital hospital(c);
    hospital.FormShow();
    hospital.ExportBtnClick();
    // The dashes set the column widths: 15 and a plus sign make 16 characters for the location, 12
    // and a plus sign make 13 for the identification.
    const QString separator = QString(15, '-') + '+' + QString(12, '-') + '+' + QString(75, '-');
    EXPECT_EQ(QString::fromUtf8(tempFile("sestava.txt")),
              "SEZNAM HOSPITALIZOVANÝCH ZVÍŘAT\r\n\r\numístění        identifikace zvíře\r\n" + separator +
                  "\r\n"
                  "box Č           2026/0001    bígl Alík pes nar.23.02.2026 černá\r\n"
                  " majitel: Černý Jan, tel: 604111222\r\n \r\n"
                  "A                            kříženec Bety fena nar.30.12.1899 \r\n"
                  " majitel: Bílý Jan\r\n \r\n");
    EXPECT_TRUE(ui().lastMessage().startsWith("Seznam byl uložen do souboru "))
        << ui().lastMessage().toStdString();

    TfVazeni weighing(c);
    weighing.FormShow();
    // Overwrites sestava.txt, which has been compared already. This list goes by patient number,
    // so 3 comes before 7, the reverse of the export above. The missing birth date counts from
    // 30.12.1899: 46096 days / 7 = 6585.1 weeks.
    weighing.ExportBtnClick();
    // An animal born 20 days ago is 2.9 weeks old.
    EXPECT_EQ(QString::fromUtf8(tempFile("sestava.txt")),
              "SEZNAM HOSPITALIZOVANÝCH ZVÍŘAT\r\n\r\numístění        identifikace zvíře\r\n" + separator +
                  "\r\n"
                  "A               3            kříženec fena nar.30.12.1899, stáří v týdnech: 6585.1\r\n"
                  "box Č           7            bígl pes nar.23.02.2026, stáří v týdnech:   2.9\r\n");
}

// The hospital spreadsheet cell by cell; the weighing spreadsheet with the drugs of the latest visit,
// the visit days, the last weight or "dosud neváženo", and the failed look-ups told.
TEST_F(WardTest, TheSpreadsheetsHoldTheWardCellByCell) {
    int alik = 0;
    const int caseId = AddWardAnimal(s,
                                     {.surname = "Černý",
                                      .name = "Alík",
                                      .colour = "černá",
                                      .born = QDate(2026, 2, 3),
                                      .location = "A",
                                      .number = 7,
                                      .chip = "123",
                                      .opened = QDate(2026, 3, 2),
                                      .ident = "X1",
                                      .diagnosis = "fraktura"},
                                     &alik);
    AddWardAnimal(s, {.surname = "Bílý", .name = "Bety", .location = "B", .number = 3});
    // The older visit gets a drug of its own, so its name would turn up in the medication cell if
    // the export took more than the latest visit.
    const int first = AddVisit(s, {.caseId = caseId, .at = QDateTime(QDate(2026, 3, 2), QTime(9, 0))});
    const int latest = AddVisit(s, {.caseId = caseId, .at = QDateTime(QDate(2026, 3, 14), QTime(9, 0))});
    AddDrugLine(s, {.visit = first, .name = "Starý lék"});
    AddDrugLine(s, {.visit = latest, .name = "Amoxicilin"});
    AddDrugLine(s, {.visit = latest, .name = "Metacam"});
    for (const auto& [day, kg] : {std::pair{QDate(2026, 3, 3), 7.5}, std::pair{QDate(2026, 3, 12), 8.25}})
        db().execute(Sql("INSERT INTO vazeni (pacient, datum, vaha) VALUES (:p, :d, :v)")
                         .bind("p", alik)
                         .bind("d", QDateTime(day, QTime(0, 0)))
                         .bind("v", kg));

    TfHospital hospital(c);
    hospital.FormShow();
    hospital.XLSBtnClick();
    auto h = sheet();
    ASSERT_TRUE(h);
    EXPECT_EQ(h->text(0, 0), "Seznam hospitalizovaných pacientů k 15.03.2026");
    EXPECT_EQ(sheetRow(*h, 1, 12),
              QStringList({"Umístění", "Identifikace", "Přijat", "Dg.", "RFID", "Druh", "Plemeno", "Pohlaví",
                           "Barva", "Narozen", "Jméno", "Majitel"}));
    // Bety comes first because her case opened on 1 March, a day before Alík's. Dates here have a
    // two-digit day and an unpadded month.
    EXPECT_EQ(sheetRow(*h, 2, 12), QStringList({"B", "", "01.3.2026", "", "", "pes", "bígl", "pes", "",
                                                "30.12.1899", "Bety", "Bílý Jan "}));
    EXPECT_EQ(sheetRow(*h, 3, 12), QStringList({"A", "X1", "02.3.2026", "fraktura", "123", "pes", "bígl",
                                                "pes", "černá", "03.2.2026", "Alík", "Černý Jan "}));

    // Cleared so that the message counts below belong to the weighing export alone.
    ui().messages.clear();
    ASSERT_TRUE(ExportWeighingSpreadsheet(s));
    auto w = sheet();
    ASSERT_TRUE(w);
    EXPECT_EQ(w->text(0, 0), "Seznam pacientů k 15.03.2026");
    EXPECT_EQ(sheetRow(*w, 1, 5), QStringList({"Číslo pacienta", "Umístění", "Současná medikace",
                                               "Historie dat ošetření", "Poslední hmotnost"}));
    // Drugs and visit days each keep a trailing comma, and both visits are listed though only the
    // later one gives drugs. The weight is the 8.25 of 12 March, not the earlier 7.5.
    EXPECT_EQ(sheetRow(*w, 2, 5),
              QStringList({"7", "A", "Amoxicilin,\nMetacam,\n", "2.3.,14.3.,", "8.25 kg, 12.3."}));
    EXPECT_EQ(sheetRow(*w, 3, 5), QStringList({"3", "B", "", "", "dosud neváženo"}));
    EXPECT_EQ(ui().messageTexts().size(), 1);

    // A look-up that fails leaves its cells empty and is told once the file is saved.
    QString error;
    // Renaming the column makes the drug look-up fail in the database while the visits and weights
    // stay readable. It comes last because drug names cannot be read under the old column name
    // afterwards.
    ASSERT_TRUE(db().executeRaw("ALTER TABLE leky ALTER COLUMN nazev TO nazev_stary", &error))
        << error.toStdString();
    ui().messages.clear();
    ASSERT_TRUE(ExportWeighingSpreadsheet(s));
    w = sheet();
    ASSERT_TRUE(w);
    EXPECT_EQ(sheetRow(*w, 2, 5), QStringList({"7", "A", "", "2.3.,14.3.,", "8.25 kg, 12.3."}));
    // The failure does not stop the export: the message of the saved file comes first and the
    // count of failed look-ups second.
    ASSERT_EQ(ui().messages.size(), 2);
    EXPECT_EQ(ui().messages[1].text,
              "Některé údaje se nepodařilo přečíst (1×); jejich buňky zůstaly prázdné.");
}

}  // namespace
}  // namespace karmo
