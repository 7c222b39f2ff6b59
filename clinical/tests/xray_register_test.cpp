/*
 * Checks the register of all X-ray records: its paged list with year filter, ordering, search,
 * deletion and diagnosis filling, the export to a spreadsheet, the printed book and the joint
 * certificate. The first tests call the search, paging and text helpers alone. The others save
 * records through the fixture and show the list window by calling FormShow, after which year
 * changes, title clicks and keys act on it. Reports and the export read the stored rows, but take
 * practice, owner and parts of the patient from the session, so those are set before the build.
 */
#include <gtest/gtest.h>

#include <QAction>
#include <QComboBox>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTableView>

#include "casecard/windows.h"
#include "clinical/windows.h"
#include "clinical/xray_certificate_report.h"
#include "clinical/xray_record.h"
#include "clinical/xray_register.h"
#include "clinical/xray_register_list.h"
#include "clinical/xray_register_report.h"
#include "core/output/spreadsheet_reader.h"
#include "core/output/spreadsheet_writer.h"
#include "core/routines/routines.h"
#include "testing/form_driver.h"
#include "testing/practice_fixture.h"
#include "testing/test_files.h"

namespace karmo {
namespace {

using namespace testing;

// The list is searched by a value of the first column of its order, so typed text is turned into
// that column's type. An invalid QVariant says that the text gives no value yet: "1a" is no number
// and "01.03" no full date. Owner and patient are ordered by several columns, of which the first
// is the surname or the species, hence just the first word of the text is used. A user's name is
// looked up in the database, because that order goes by the user's id.
TEST(XrayRegisterSearch, TheTypedTextMovesTheListByItsFirstColumn) {
    TestDatabase t;
    const struct {
        const char* field;
        const char* typed;
        QVariant value;
    } cases[] = {
        {"ID", "12", qint64(12)},
        {"ID", "1a", QVariant()},
        {"STUDIE", "7", qint64(7)},
        {"DATUM", "01.03.2026", QDate(2026, 3, 1)},
        {"DATUM", "01.03", QVariant()},
        {"smajitel", "Dvořák Petr", QStringLiteral("Dvořák")},
        {"spacient", "pes bígl", QStringLiteral("pes")},
        {"DG", "frakt", QStringLiteral("frakt")},
        {"KRAJINA", "hru", QStringLiteral("hru")},
        {"JMENO_2", "nikdo takový", QVariant()},
    };
    // The literals hold UTF-8 bytes, so they are converted explicitly before the comparison.
    for (const auto& k : cases)
        EXPECT_EQ(
            XrayRegisterSearchValue(t.session().db, QString::fromUtf8(k.field), QString::fromUtf8(k.typed)),
            k.value)
            << k.field << " " << k.typed;
    // Each order a title click gives is the columns of an index, so that no window is a sort.
    EXPECT_EQ(XrayRegisterOrder("DG"), QStringList{"skiagrafie.dg"});
    EXPECT_EQ(XrayRegisterOrder("smajitel"), (QStringList{"majitel.prijmeni", "majitel.jmeno"}));
    // For the owner and patient orders the leading columns belong to another table, which the
    // paging has to know. An order by the register's own column names no parent.
    EXPECT_EQ(XrayRegisterPaging("smajitel").parentTable, QStringLiteral("majitel"));
    EXPECT_EQ(XrayRegisterPaging("spacient").parentTable, QStringLiteral("pacient"));
    EXPECT_TRUE(XrayRegisterPaging("KRAJINA").parentTable.isEmpty());
    // A year is its days; the whole book has no bounds at all.
    EXPECT_EQ(XrayRegisterCondition("ID", 0), QString());
    // The second bound is the first day after the year, 1.1.2027, so the length of the year does
    // not matter.
    EXPECT_EQ(XrayRegisterValues(2026).value(1).second, QVariant(QDate(2027, 1, 1)));
}

// The entry is split at its first bar: "A|B|C" gives the book "A" and the number "B|C". Without a
// bar the whole text is the number. The number is cut to 12 characters, so "1234567890123456" ends
// at "123456789012".
TEST(XrayCertificate, StudbookAndIdentification) {
    const struct {
        const char* pkniha;
        const char* studbook;
        const char* number;
    } books[] = {
        {"ČLP/NO|12345", "ČLP/NO", "12345"},
        {"ČLP|1234567890123456", "ČLP", "123456789012"},
        {"1234567890123456", "", "123456789012"},
        {"", "", ""},
        {"A|B|C", "A", "B|C"},
    };
    for (const auto& b : books) {
        const StudbookEntry e = SplitStudbook(QString::fromUtf8(b.pkniha));
        EXPECT_EQ(e.studbook, QString::fromUtf8(b.studbook)) << b.pkniha;
        EXPECT_EQ(e.number, QString::fromUtf8(b.number)) << b.pkniha;
    }
    // With no tattoo the chip stands alone, without a separator.
    EXPECT_EQ(TattooAndChip("", "203"), "203");
    EXPECT_EQ(TattooAndChip("T1", "203"), "T1 / 203");
}

// Adds a second owner with a cat and a technician to the fixture, so that owner, patient and user
// columns have more than one value to order and search by.
class XrayRegisterTest : public ::testing::Test, protected PracticeFixture {
  protected:
    XrayRegisterTest() {
        other = AddOwner(s, {.surname = QStringLiteral("Nováková"), .firstName = QStringLiteral("Eva")});
        micka = AddPatient(s, {.owner = other,
                               .name = QStringLiteral("Micka"),
                               .species = QStringLiteral("kočka"),
                               .breed = QStringLiteral("perská")});
        tech = AddUser(s, {.name = QStringLiteral("Adam Technik")});
    }
    // A `caseOf` of -1 takes the fixture's case, while 0 is passed on and means a record without a
    // case.
    XrayEntry xray(qint64 number, QDate date, const QString& dg = {}, int caseOf = -1) {
        XrayEntry e;
        e.number = number;
        e.date = date;
        e.ownerId = owner;
        e.patientId = patient;
        e.caseId = caseOf < 0 ? caseId : caseOf;
        e.diagnosis = dg;
        e.region = QStringLiteral("hrudník");
        e.performedBy = s.CurrentUser.UserId;
        return e;
    }
    // The proposed number -1 equals no number used here, so saving does not move the numbering
    // counter.
    void add(const XrayEntry& e) { ASSERT_EQ(InsertXrayEntry(s, e, -1), XraySaveResult::Saved); }
    // The position counts the columns as displayed, so it refers to another field once a title
    // click has rearranged them.
    static QStringList column(ListWindow& list, int position) {
        QStringList texts;
        for (int r = 0; r < list.count(); ++r)
            texts << list.cellText(r, position);
        return texts;
    }
    // NULL comes back as an empty text here, so this helper cannot tell the two apart.
    QString dg(qint64 id) { return value("SELECT dg FROM skiagrafie WHERE id = :id", int(id)).toString(); }
    // The book of the test: 2026 (with a record of a deleted owner and one of a deleted user),
    // 2025, 1990 and 2150.
    void addBook() {
        // The numbers are saved out of order, 3 before 1, so that a sorted list proves its own
        // ordering.
        add(xray(3, QDate(2026, 1, 5), "zlomenina"));
        XrayEntry e = xray(1, QDate(2026, 2, 1), "artróza");
        e.ownerId = other;
        e.patientId = micka;
        e.caseId = 0;
        e.performedBy = tech;
        add(e);
        add(xray(2, QDate(2025, 6, 1), "kašel"));
        add(xray(4, QDate(1990, 1, 1)));
        add(xray(5, QDate(2150, 1, 1)));
        // The owner, and further down the user, must exist until the record is saved. Deleting
        // them afterwards leaves records that point to missing rows.
        const int goneOwner = AddOwner(s, {.surname = QStringLiteral("Zmizelý")});
        XrayEntry orphan = xray(6, QDate(2026, 3, 1), "bez majitele", 0);
        orphan.ownerId = goneOwner;
        add(orphan);
        ASSERT_TRUE(db().execute(Sql("DELETE FROM majitel WHERE id = :id").bind("id", goneOwner)));
        const int goneUser = AddUser(s, {.name = QStringLiteral("Bývalý")});
        XrayEntry byGone = xray(7, QDate(2026, 3, 2), "bez uživatele", 0);
        byGone.performedBy = goneUser;
        add(byGone);
        ASSERT_TRUE(db().execute(Sql("DELETE FROM users WHERE id = :id").bind("id", goneUser)));
    }
    int other = 0, micka = 0, tech = 0;
};

TEST_F(XrayRegisterTest, TheYearOrTheWholeBookIsListedAndCountedAlike) {
    addBook();
    TfSkiagrafie list(c);
    // The window is shown by a direct call, not run as a modal dialog, so the test keeps control
    // and can inspect it between steps.
    list.FormShow();
    FormDriver d(list);
    EXPECT_EQ(d.child<QComboBox>("RokBox")->currentText(), "2026");
    EXPECT_EQ(column(list, 0), (QStringList{"1", "3", "6", "7"}));
    // The number of records is determined by a separate call, so it has to be repeated after each
    // change of the year.
    list.countRecords();
    // Records 1, 3, 6 and 7. The two with a missing owner or user must be counted as well, or the
    // count would disagree with the rows listed.
    EXPECT_EQ(list.recordCount(), 4);
    // The rows of a missing owner or user show their other columns.
    EXPECT_EQ(list.cellText(2, 3), "");
    // Row 2 is record 6 and row 3 is record 7: the missing name is blank, the rest of the row
    // stays.
    EXPECT_EQ(list.cellText(2, 5), "bez majitele");
    EXPECT_EQ(list.cellText(3, 8), "");
    EXPECT_EQ(list.cellText(0, 3), "Nováková Eva");
    EXPECT_EQ(list.cellText(0, 4), "kočka perská Micka");
    EXPECT_EQ(list.cellText(0, 8), "Adam Technik");
    EXPECT_EQ(list.cellText(1, 2), "05.01.2026");

    d.child<QComboBox>("RokBox")->setCurrentText("2025");
    EXPECT_EQ(column(list, 0), QStringList{"2"});
    d.child<QComboBox>("RokBox")->setCurrentText("vše");
    // The whole book reaches from 1990 to 2150, so no hidden limit on the dates may apply.
    EXPECT_EQ(column(list, 0), (QStringList{"1", "2", "3", "4", "5", "6", "7"}));
    list.countRecords();
    EXPECT_EQ(list.recordCount(), 7);
    EXPECT_TRUE(ui().unexpected.isEmpty()) << ui().unexpected.join(u'\n').toStdString();
}

TEST_F(XrayRegisterTest, ATitleClickOrdersAndSearchesByThatColumn) {
    addBook();
    TfSkiagrafie list(c);
    list.FormShow();
    FormDriver d(list);
    d.child<QComboBox>("RokBox")->setCurrentText("vše");
    // The search ignores case: "KAŠ" finds "kašel" and "nov" finds "Nováková Eva". From "kočka p"
    // the species leads to the cat, and "Adam" is found through the id of the user.
    const struct {
        const char* field;
        const char* orderBy;
        const char* typed;
        const char* found;  // the first column of the row found
    } cases[] = {
        {"DG", "skiagrafie.dg", "KAŠ", "kašel"},
        {"DATUM", "skiagrafie.datum", "01.02.2026", "01.02.2026"},
        {"smajitel", "majitel.prijmeni,majitel.jmeno", "nov", "Nováková Eva"},
        {"spacient", "pacient.druh,pacient.rasa,pacient.jmeno", "kočka p", "kočka perská Micka"},
        {"JMENO_2", "skiagrafie.provedl", "Adam", "Adam Technik"},
        {"ID", "skiagrafie.id", "5", "5"},
    };
    for (const auto& k : cases) {
        // The position is looked up anew each time, because every click moves the clicked column
        // to the front and shifts the others.
        list.ColumnTitleClick(list.columnFields().indexOf(QString::fromUtf8(k.field)));
        EXPECT_EQ(list.columnFields().first(), QString::fromUtf8(k.field));
        EXPECT_EQ(list.orderBy(), QString::fromUtf8(k.orderBy)) << k.field;
        // The text typed for the previous column would make no sense in the new one, so the click
        // clears it.
        EXPECT_TRUE(list.locateText().isEmpty());
        // isHidden reports the button's own state, which also works when its window is not visible
        // on the screen. The button belongs to the diagnosis order alone.
        EXPECT_EQ(!d.child<QPushButton>("DgBtn")->isHidden(), QString::fromUtf8(k.field) == "DG") << k.field;
        TypeKeys(*list.grid(), QString::fromUtf8(k.typed));
        ASSERT_GE(list.currentRow(), 0) << k.field;
        // The clicked field is now column 0, so the cell found can be compared without knowing
        // where the column was before.
        EXPECT_EQ(list.cellText(list.currentRow(), 0), QString::fromUtf8(k.found)) << k.field;
    }
    // The owner order leaves out only the record whose owner is gone; the date order is by days.
    list.ColumnTitleClick(list.columnFields().indexOf("DATUM"));
    EXPECT_EQ(column(list, 0).first(), "01.01.1990");
    // Compared as text, "05.01.2026" would come last. Ordering by real dates puts 2150 there.
    EXPECT_EQ(column(list, 0).last(), "01.01.2150");
}

TEST_F(XrayRegisterTest, DiagnosesAreFilledAndComparedFromTheCasesInOneUnit) {
    // This name is longer than the 30 characters a diagnosis takes, so what is stored ends in the
    // middle of a word, at "obo".
    ASSERT_TRUE(db().execute(Sql("UPDATE pripady SET nazev = :n WHERE id = :id")
                                 .bind("n", QStringLiteral("Dysplazie kyčelních kloubů oboustranná"))
                                 .bind("id", caseId)));
    add(xray(1, QDate(2026, 1, 1), {}));         // empty: filled
    add(xray(2, QDate(2026, 1, 2), "vlastní"));  // differs: only compared
    add(xray(3, QDate(2026, 1, 3), {}, 0));      // no case: never
    // Makes the diagnosis NULL rather than empty. A plain SQL comparison with an empty text would
    // miss it, since comparing with NULL gives neither true nor false.
    ASSERT_TRUE(db().execute(Sql("UPDATE skiagrafie SET dg = NULL WHERE id = 1")));
    const QString cut = "Dysplazie kyčelních kloubů obo";
    // The result is the number of records changed: record 2 has its own text and record 3 has no
    // case to take one from.
    EXPECT_EQ(FillXrayDiagnoses(s, XrayDiagnosisFill::Missing), 1);
    EXPECT_EQ(dg(1), cut);
    EXPECT_EQ(dg(2), "vlastní");
    EXPECT_EQ(dg(3), "");
    // The cut name differs from the case's name: it is rewritten at every run with the same text.
    EXPECT_EQ(FillXrayDiagnoses(s, XrayDiagnosisFill::Differing), 2);
    EXPECT_EQ(dg(1), cut);
    EXPECT_EQ(dg(2), cut);
    EXPECT_EQ(dg(3), "");

    // A failing update leaves every record as it was.
    ASSERT_TRUE(db().execute(Sql("UPDATE skiagrafie SET dg = 'x' WHERE id IN (1, 2)")));
    ASSERT_TRUE(db().execute(Sql("CREATE EXCEPTION xray_refused 'refused'")));
    // Only record 2 is refused, so record 1 could already have been updated when the error comes.
    ASSERT_TRUE(
        db().execute(Sql("CREATE TRIGGER xray_refuse FOR skiagrafie BEFORE UPDATE AS BEGIN "
                         "IF (NEW.id = 2) THEN EXCEPTION xray_refused; END")));
    // A failure gives nullopt, which differs from 0, the result of a run with nothing to change.
    // Record 1 keeping its "x" shows that the updates are undone together.
    EXPECT_EQ(FillXrayDiagnoses(s, XrayDiagnosisFill::Differing), std::nullopt);
    EXPECT_EQ(dg(1), "x");
    EXPECT_EQ(dg(2), "x");
    EXPECT_FALSE(ui().messageTexts().isEmpty());
}

TEST_F(XrayRegisterTest, TheButtonsFillTheDiagnosesAndKeepTheRow) {
    ASSERT_TRUE(db().execute(Sql("UPDATE pripady SET nazev = :n WHERE id = :id")
                                 .bind("n", QStringLiteral("kulhání"))
                                 .bind("id", caseId)));
    add(xray(1, QDate(2026, 1, 1)));
    add(xray(2, QDate(2026, 1, 2)));
    TfSkiagrafie list(c);
    list.FormShow();
    // A row other than the first is chosen, because a reloaded list that merely jumped to its
    // start would otherwise pass.
    list.setCurrentRow(1);
    FormDriver d(list);
    d.click("DgAddBtn");
    // The rows show the new diagnoses without the window being opened again, so the button has to
    // reload them.
    EXPECT_EQ(column(list, 5), (QStringList{"kulhání", "kulhání"}));
    EXPECT_EQ(list.currentRow(), 1);
}

TEST_F(XrayRegisterTest, DeletingMovesToTheNextRecordAndOffersTheNumbering) {
    for (int n = 1; n <= 3; ++n)
        add(xray(n, QDate(2026, 1, n)));
    // Record 2 alone gets a finding, so the panel's text tells which row it was read for.
    ASSERT_TRUE(db().execute(Sql("UPDATE skiagrafie SET nalez = 'nález dvojky' WHERE id = 2")));
    TfSkiagrafie list(c);
    list.FormShow();
    FormDriver d(list);
    list.setCurrentRow(1);
    // The finding is read when its panel opens, and follows the row while it is open.
    EXPECT_TRUE(list.findingPanel()->isHidden());
    // The current row does have a finding, but nothing is read while the panel is closed.
    EXPECT_EQ(list.finding(), "");
    d.click("NalezBtn");
    EXPECT_EQ(list.finding(), "nález dvojky");
    list.setCurrentRow(0);
    EXPECT_EQ(list.finding(), "");
    // Back to record 2, the one the first Delete is meant to remove.
    list.setCurrentRow(1);

    main.runnableCommands = {QStringLiteral("CisloRTG")};
    // Yes to the deletion, No to the setting. The single command expected further down therefore
    // comes from the second deletion.
    ui().answers = {Answer::Yes, Answer::No};
    d.press("DBGrid1", Qt::Key_Delete);
    EXPECT_EQ(ui().questions, QStringList({"Chcete opravdu smazat záznam z knihy RTG?",
                                           "Přejete si nyní opravit nastavení číslování rtg snímků?"}));
    EXPECT_EQ(column(list, 0), (QStringList{"1", "3"}));
    // Row 1 is now record 3, which followed the deleted one, so the position stays while the
    // record changes.
    EXPECT_EQ(list.currentRow(), 1);
    // The last row deleted: the list stays on the new last one.
    ui().answers = {Answer::Yes, Answer::Yes};
    d.press("DBGrid1", Qt::Key_Delete);
    EXPECT_EQ(column(list, 0), QStringList{"1"});
    // Deleting record 3 leaves no row 1, so the position falls back to row 0.
    EXPECT_EQ(list.currentRow(), 0);
    EXPECT_EQ(main.callsOf("runCommand"), QStringList{"CisloRTG"});

    // A read-only account deletes nothing, asks nothing.
    s.ReadOnlyUser = true;
    ui().questions.clear();
    // Calling the handler directly skips the state of the button, so the handler itself has to
    // turn a read-only account away before it asks.
    list.ZbtnClick();
    EXPECT_TRUE(ui().questions.isEmpty());
    EXPECT_EQ(value("SELECT COUNT(*) FROM skiagrafie").toInt(), 1);
}

TEST_F(XrayRegisterTest, TheCaseCardOpensOnTheRecordsCaseForAUserWhoMayTreat) {
    add(xray(1, QDate(2026, 1, 1)));
    add(xray(2, QDate(2026, 1, 2), {}, 0));
    // Plays the main window's card index: it selects the case in the session and reports success.
    // The arguments are owner, patient and case, in that order.
    main.onMoveCardIndex = [&](int, int, int k) {
        selectCase(k);
        return true;
    };
    int opened = 0;
    main.registry.add<Nothing, Nothing>(casecard::CaseCard, [&](CommandContext& cc, const Nothing&) {
        opened = cc.session.CurrentCase.Id;
        return std::optional<Nothing>(Nothing{});
    });
    TfSkiagrafie list(c);
    list.FormShow();
    auto* item = list.grid()->findChild<QAction*>("ZobrazitKartu");
    ASSERT_TRUE(item);
    list.setCurrentRow(1);
    // Row 1 is record 2, saved with case 0, so there is no card to show.
    EXPECT_FALSE(item->isEnabled());  // no case
    list.setCurrentRow(0);
    EXPECT_TRUE(item->isEnabled());
    item->trigger();
    EXPECT_EQ(main.callsOf("moveCardIndexTo"),
              QStringList{QString("%1 %2 %3").arg(owner).arg(patient).arg(caseId)});
    EXPECT_EQ(opened, caseId);
    EXPECT_EQ(s.CurrentCase.Id, caseId);
    // The list is still on the record it was opened from, although the session has moved to that
    // record's case.
    EXPECT_EQ(list.currentRecord()->value("ID").toInt(), 1);

    // The right is checked when the action is triggered: the item can still be used, but it
    // answers with a message. The card index is not moved first, as its single earlier call shows.
    s.CurrentUser.Rights = 0;
    opened = 0;
    item->trigger();
    EXPECT_EQ(opened, 0);
    EXPECT_EQ(ui().lastMessage(), "Nemáte oprávnění ordinovat.");
    EXPECT_EQ(main.callsOf("moveCardIndexTo").size(), 1);
}

TEST_F(XrayRegisterTest, TheExportHoldsTheWholePeriodCellByCell) {
    s.CurrentUser.PracticeName = "Veterina";
    s.CurrentUser.PracticeStreet = "Hlavní 1";
    s.CurrentUser.PracticeStreet2 = "budova B";
    s.CurrentUser.PracticeTown = "Brno";
    // The last day of the period belongs to it, while the record of the next day must not appear.
    XrayEntry e = xray(8, QDate(2026, 3, 31), "kyčle");
    // Longer than a cell may take in this export: of the 300 characters 255 arrive.
    e.finding = QString(300, u'n');
    e.count = 2;
    e.machine = "Siemens";
    e.film = "30x40";
    e.grid = "G1";
    e.kv = 70;
    e.mas = 12.5;
    e.ma = 200;
    e.focus = 100;
    e.screen = "F";
    e.present = "majitel";
    add(e);
    add(xray(9, QDate(2026, 4, 1)));  // after the period
    ASSERT_TRUE(ExportXrayBook(s, QDate(2026, 3, 1), QDate(2026, 3, 31)));
    QString error;
    const auto sheets = ReadSpreadsheet(s.paths.tempFolder() + "sestava.xlsx", &error);
    ASSERT_TRUE(sheets && !sheets->isEmpty()) << error.toStdString();
    const SpreadsheetSheet& x = sheets->first();
    EXPECT_EQ(x.text(0, 0), "KNIHA RTG ZA OBDOBÍ 01.03.2026 - 31.03.2026");
    // The town follows the second address line after a space, not after a comma.
    EXPECT_EQ(x.text(1, 0), "Veterina, Hlavní 1, budova B Brno");
    QStringList header, row;
    // Row 0 is the title, row 1 the practice, row 2 the header, and the records start at row 3.
    // Both rows are gathered over all 18 columns, so a shifted column shows up as a mismatch.
    for (int col = 0; col < 18; ++col) {
        header << x.text(2, col);
        row << x.text(3, col);
    }
    EXPECT_EQ(header, (QStringList{"číslo", "datum", "majitel", "pacient", "diagnóza", "krajina", "nález",
                                   "počet snímků", "druh RTG", "rozměr filmu", "clona", "kV", "mAs", "mA",
                                   "Ohnis. vzdálenost", "typ folie", "přítomni", "provedl"}));
    // The parameters are in the order kV, mAs, mA, and 12.5 keeps its decimal point. The owner's
    // text ends with a space.
    EXPECT_EQ(row, (QStringList{"8", "31.03.2026", "Dvořák Petr ", "pes bígl Bety", "kyčle", "hrudník",
                                QString(255, u'n'), "2", "Siemens", "30x40", "G1", "70", "12.5", "200", "100",
                                "F", "majitel", s.CurrentUser.UserName}));
    // Three leading rows and one record, which shows that record 9 was left out.
    EXPECT_EQ(x.rowCount, 4);
    EXPECT_TRUE(ui().lastMessage().startsWith("Sestava byla uložena do souboru "));
}

TEST_F(XrayRegisterTest, ThePrintedBookHoldsThePeriodsLastDayTwoLinesARecord) {
    s.CurrentUser.PracticeName = "Veterina";
    s.CurrentUser.PracticeCompanyId = "123";
    // Owner and patient texts are made longer than the 20 characters their columns print:
    // "Dlouhopříjmenná-Novotná Eva" becomes "Dlouhopříjmenná-Novo".
    const int longOwner = AddOwner(
        s, {.surname = QStringLiteral("Dlouhopříjmenná-Novotná"), .firstName = QStringLiteral("Eva")});
    const int longDog = AddPatient(s, {.owner = longOwner,
                                       .name = QStringLiteral("Alík"),
                                       .species = QStringLiteral("pes"),
                                       .breed = QStringLiteral("německý ovčák dlouhosrstý")});
    XrayEntry e = xray(8, QDate(2026, 3, 31), "kyčle");
    e.ownerId = longOwner;
    e.patientId = longDog;
    e.kv = 70;
    add(e);
    add(xray(9, QDate(2026, 4, 1)));
    TfrepKnihaRTG report(s, QDate(2026, 3, 1), QDate(2026, 3, 31));
    const ReportDocument doc = report.build();
    ASSERT_EQ(doc.pageCount(), 1);
    EXPECT_EQ(doc.setup.orientation, QPageLayout::Landscape);
    EXPECT_EQ(doc.find("titul")->text, "Kniha RTG Veterina IČ:123");
    EXPECT_EQ(doc.find("obdobi")->text, "od 01.03.2026 do 31.03.2026");
    // The printed book has mA before mAs, unlike the export, so the two layouts cannot share one
    // order of columns.
    EXPECT_EQ(doc.find("param1")->text, "kV");
    EXPECT_EQ(doc.find("param2")->text, "mA");
    EXPECT_EQ(doc.find("param3")->text, "mAs");
    const QStringList texts = doc.texts();
    // indexOf compares whole texts, so the line with the period, which also contains this date, is
    // not taken for the record.
    const qsizetype at = texts.indexOf("31.03.2026");
    // The number is the text just before the date, so the position must be above 0 for `at - 1` to
    // be valid.
    ASSERT_GT(at, 0);
    EXPECT_EQ(texts.mid(at - 1, 5),
              (QStringList{"8", "31.03.2026", "Dlouhopříjmenná-Novo", "pes německý ovčák dl", "kyčle"}));
    EXPECT_TRUE(texts.contains("70"));
    // This too compares whole texts: the digit inside other values does not count, just a cell
    // holding exactly the number 9.
    EXPECT_FALSE(texts.contains("9"));

    // An empty period: title and header only.
    const ReportDocument empty = TfrepKnihaRTG(s, QDate(2020, 1, 1), QDate(2020, 1, 31)).build();
    // A period without records still builds one page instead of an empty document.
    EXPECT_EQ(empty.pageCount(), 1);
    EXPECT_FALSE(empty.texts().contains("kyčle"));
}

// The owner's phones after the address as every document prints them: a fax alone under its own
// label, nothing without a number.
TEST_F(XrayRegisterTest, TheCertificatesOwnerAddressEndsWithTheDocumentsPhoneLine) {
    // The phone text brings its own leading comma, so it can be put straight after the address,
    // and an owner without numbers leaves no loose separator. One label covers both telephones,
    // the fax has its own.
    const struct {
        const char* tel1;
        const char* tel2;
        const char* fax;
        const char* end;
    } cases[] = {
        {"777 123", "", "", ", tel.:777 123"},
        {"", "", "543", ", fax: 543"},
        {"777 123", "602", "543", ", tel.:777 123, 602, fax: 543"},
        {"", "", "", ""},
    };
    // A reference to the session's owner. The loop changes just the phones, so the address built
    // once before it stays right.
    const tmajitel& o = s.CurrentOwner;
    const QString address = o.Street + u' ' + o.HouseNo + QStringLiteral(", ") + o.PostCode + u' ' + o.Town;
    // Inside the loop `c` is the case of the table and hides the fixture's member of that name.
    for (const auto& c : cases) {
        s.CurrentOwner.Phones = OwnerPhoneText(c.tel1, c.tel2, c.fax);
        EXPECT_EQ(TfrepDKK(s).build().find("adresa")->text, address + c.end) << c.end;
    }
}

TEST_F(XrayRegisterTest, TheCertificateFollowsItsKindAndTheAssessorsChoice) {
    // The studbook entry is read from the patient's row in the database, whereas tattoo, chip and
    // name come from the session, so a test has to set up both places.
    ASSERT_TRUE(db().execute(Sql("UPDATE pacient SET pkniha = :k WHERE id = :id")
                                 .bind("k", QStringLiteral("ČLP/BO|4567"))
                                 .bind("id", patient)));
    s.CurrentPatient.Tattoo = "";
    s.CurrentPatient.Rfid = "203098100";
    s.CurrentVisitDate = "10.03.2026";
    s.CurrentUser.UserName = "MVDr. Veselá";
    s.CurrentUser.PracticeEmail = "vet@example.cz";
    // The kind picks the second title and the Czech and English wording. `key` tells whether the
    // classification key is printed, which holds for kinds 0 and 1 but not for 2.
    const struct {
        int kind;
        const char* second;
        const char* cert2;
        const char* certEN2;
        bool key;
    } kinds[] = {
        {0, "NA DYSPLAZII KYČELNÍCH KLOUBŮ",
         "je v souladu s předpisy pro posuzování dysplazie kyčelních kloubů.",
         "with the provision of the Hip Dysplasia Scheme Procedure Notes.", true},
        {1, "NA DYSPLAZII LOKETNÍCH KLOUBŮ",
         "je v souladu s předpisy pro posuzování dysplazie loketních kloubů.",
         "with the provision of the Elbow Dysplasia Scheme Procedure Notes.", true},
        {2, "NA OSTEOCHONDRÓZU RAMENNÍCH KLOUBŮ",
         "je v souladu s předpisy pro posuzování osteochondrózy ramenních kloubů.",
         "with the provision of the Osteochondrosis Scheme Procedure Notes.", false},
    };
    for (const auto& k : kinds) {
        TfrepDKK report(s);
        report.CertificateKind = k.kind;
        // The assessor's block and the breeding station are each switched on for one kind, so the
        // other kinds show the certificate without them.
        report.AssessorBlock = k.kind == 0;
        report.BreedingStation = k.kind == 1 ? "z Lesa" : "";
        const ReportDocument doc = report.build();
        EXPECT_EQ(doc.pageCount(), 1) << k.kind;
        EXPECT_EQ(doc.find("titul2")->text, QString::fromUtf8(k.second));
        EXPECT_EQ(doc.find("cert2")->text, QString::fromUtf8(k.cert2));
        EXPECT_EQ(doc.find("certEN2")->text, QString::fromUtf8(k.certEN2));
        EXPECT_EQ(doc.find("kniha")->text, "ČLP/BO");
        EXPECT_EQ(doc.find("zapis")->text, "4567");
        // The tattoo is empty, so the chip is printed alone.
        EXPECT_EQ(doc.find("tetovani")->text, "203098100");
        // A breeding station is added after the name with a comma, and an empty one leaves the
        // bare name.
        EXPECT_EQ(doc.find("jmeno")->text, k.kind == 1 ? "Bety, z Lesa" : "Bety");
        // For kind 2 these texts are present but empty, while `klic` is missing from the document,
        // hence the comparison with nullptr.
        EXPECT_EQ(doc.find("klasifikace")->text.isEmpty(), !k.key) << k.kind;
        EXPECT_EQ(doc.find("schema1")->text.isEmpty(), !k.key) << k.kind;
        EXPECT_EQ(doc.find("klic") != nullptr, k.key) << k.kind;
        // The assessor's block only when asked for; the X-ray number always blank.
        EXPECT_EQ(doc.find("hodnoceno")->text, k.kind == 0 ? "15.03.2026" : "");
        EXPECT_EQ(doc.find("kym")->text, k.kind == 0 ? "MVDr. Veselá" : "");
        EXPECT_EQ(doc.find("kymEmail")->text, k.kind == 0 ? "vet@example.cz" : "");
        EXPECT_EQ(doc.find("evc")->text, "");
    }
    // The date of the picture is the session's visit date, not the day of printing shown in the
    // assessor's block.
    EXPECT_TRUE(TfrepDKK(s).build().find("cert1")->text.endsWith("zhotovený dne 10.03.2026"));
    // A tattoo and a chip, an entry without the bar.
    s.CurrentPatient.Tattoo = "T-55";
    // Without a bar there is no studbook, and the 14 digits are cut to the first 12.
    ASSERT_TRUE(db().execute(Sql("UPDATE pacient SET pkniha = :k WHERE id = :id")
                                 .bind("k", QStringLiteral("12345678901234"))
                                 .bind("id", patient)));
    const ReportDocument doc = TfrepDKK(s).build();
    EXPECT_EQ(doc.find("tetovani")->text, "T-55 / 203098100");
    EXPECT_EQ(doc.find("kniha")->text, "");
    EXPECT_EQ(doc.find("zapis")->text, "123456789012");
}

}  // namespace
}  // namespace karmo
