/*
 * Checks an animal's X-ray book: the copying of a day's findings into a visit's record, the list
 * window opened from a case or from a patient, deletion with the numbering offer, and the printed
 * book. The tests save records into the fixture's database, then call the functions directly or
 * drive the window by a script. That script is queued before the window is opened, because opening
 * returns the window's result once the script has closed it. What was written is read back by SQL
 * or through the read function.
 */
#include <gtest/gtest.h>

#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTableView>

#include "clinical/tests/xray_support.h"
#include "clinical/windows.h"
#include "clinical/xray_book.h"
#include "clinical/xray_book_report.h"
#include "testing/form_driver.h"

namespace karmo {
namespace {

using namespace testing;

class XrayBookTest : public ::testing::Test, protected XrayFixture {
  protected:
    // Two records of the fixture's case on 10.3.2026 (7 saved before 5), and records that must not
    // be copied with them: another day, another case of the dog, another patient.
    void addDayOfRecords() {
        // Number 7 is saved before 5, so the expected text with 5 first cannot come from the order
        // of saving.
        addXray(xray(7, "pánev", "kyčle\r\nbez dysplazie"));
        addXray(xray(5, "hrudník", "bez nálezu"));
        addXray(xray(6, "lebka", "jiný den", QDate(2026, 3, 11)));
        XrayEntry otherCase = xray(8, "tlapa", "jiný případ");
        // Patient and day match the fixture's case, so the case condition alone keeps this record
        // out.
        otherCase.caseId = AddCase(s, {.patient = patient});
        addXray(otherCase);
        XrayEntry otherPatient = xray(9, "ocas", "jiný pacient");
        otherPatient.patientId = AddPatient(s, {.owner = owner, .name = "Max"});
        addXray(otherPatient);
    }
    QString record() { return value("SELECT zaznam FROM navsteva WHERE id = :id", visit).toString(); }
    // A failed ASSERT leaves just this helper, not the test that called it, so the test would go
    // on with the old record.
    void setRecord(const QString& text) {
        ASSERT_TRUE(db().execute(
            Sql("UPDATE navsteva SET zaznam = :z WHERE id = :id").bind("z", text).bind("id", visit)));
    }
    // Opens the patient's X-ray list as the case card (the case) or the patient card (0) does.
    std::optional<clinical::XRayListResult> openList(int listedCase,
                                                     std::function<void(FormDriver&)> script) {
        AnswerNextModal(ui(), std::move(script));
        return c.windows.open(clinical::XRayList, c, {.patientId = patient, .caseId = listedCase});
    }
};

TEST_F(XrayBookTest, TheFindingsOfTheDayGoIntoTheVisitsRecordAfterTheExaminationBeforeTheDiagnosis) {
    addDayOfRecords();
    // Each record gives a line with its number and region, then its finding, both closed by CRLF,
    // in ascending order of the numbers. Line breaks inside a finding are kept.
    const QString block =
        "RTG snímek č: 5, hrudník\r\nbez nálezu\r\nRTG snímek č: 7, pánev\r\nkyčle\r\nbez dysplazie\r\n";
    // Above a diagnosis the block is followed by one empty line, and an empty line already
    // standing there is reused, so the first two cases end with the same spacing. With an
    // examination heading but no diagnosis it goes directly under that heading. Without headings
    // it is appended: text with no closing line end first gets CRLF and a line holding one space,
    // while text ending in an empty line gets nothing extra.
    const struct {
        const char* name;
        QString record;
        QString placed;
    } cases[] = {
        {"diagnosis right under a written line",
         "KLINICKÉ VYŠETŘENÍ\r\nteplota 38\r\nDIAGNÓZA: x\r\nTERAPIE\r\n",
         "KLINICKÉ VYŠETŘENÍ\r\nteplota 38\r\n" + block + "\r\nDIAGNÓZA: x\r\nTERAPIE\r\n"},
        {"diagnosis under an empty line", "KLINICKÉ VYŠETŘENÍ\r\nteplota 38\r\n\r\nDIAGNÓZA: x\r\n",
         "KLINICKÉ VYŠETŘENÍ\r\nteplota 38\r\n" + block + "\r\nDIAGNÓZA: x\r\n"},
        {"examination without diagnosis", "ANAMNÉZA\r\nKLINICKÉ VYŠETŘENÍ\r\nteplota 38\r\n",
         "ANAMNÉZA\r\nKLINICKÉ VYŠETŘENÍ\r\n" + block + "teplota 38\r\n"},
        {"no heading", "poznámka", "poznámka\r\n \r\n" + block},
        {"no heading, an empty last line", "poznámka\r\n\r\n", "poznámka\r\n\r\n" + block},
        {"an empty record", "", block},
    };
    // The record is rewritten in every round, otherwise the block of the previous case would still
    // be in it.
    for (const auto& k : cases) {
        setRecord(k.record);
        EXPECT_TRUE(TransferXrayFindings(s, patient, caseId, QDate(2026, 3, 10), visit)) << k.name;
        EXPECT_EQ(record(), k.placed) << k.name;
    }
    // A day without records of the case leaves the record as it is.
    setRecord("x");
    // False means that nothing was found to copy, which is a normal outcome here.
    EXPECT_FALSE(TransferXrayFindings(s, patient, caseId, QDate(2026, 3, 12), visit));
    EXPECT_EQ(record(), "x");
}

TEST_F(XrayBookTest, TheCaseCardsListCopiesTheSelectedDayAndTellsTheCard) {
    addDayOfRecords();
    setRecord("poznámka");
    const auto result = openList(caseId, [&](FormDriver& d) {
        auto* grid = d.child<QTableView>("DBGrid1");
        EXPECT_EQ(grid->model()->rowCount(), 3);  // 6, then 7 and 5 of the same day
        EXPECT_EQ(d.child<QLabel>("StatusBar1")->text(), " Počet záznamů: 3");
        // Rows count from 0, and the newest day comes first: row 0 is record 6 of the 11th, row 1
        // is record 7 of the 10th.
        EXPECT_EQ(d.selectRow("DBGrid1", 1), "10.03.2026");
        EXPECT_EQ(d.child<QLabel>("LKrajina")->text(), "pánev");
        // QPlainTextEdit returns its lines joined by a bare \n, although the stored finding uses
        // CRLF.
        EXPECT_EQ(d.child<QPlainTextEdit>("MemoNalez")->toPlainText(), "kyčle\nbez dysplazie");
        // The button copies the whole day of the selected row. Record 7 is selected, yet the
        // visit's record begins its block with record 5.
        d.click("PrenestBtn");
        d.press("DBGrid1", Qt::Key_Escape);
    });
    ASSERT_TRUE(result);
    EXPECT_TRUE(result->copied);
    EXPECT_EQ(ui().lastMessage(), "Nálezy z 10.03.2026 byly přeneseny do karty pacienta.");
    EXPECT_TRUE(record().startsWith("poznámka\r\n \r\nRTG snímek č: 5, hrudník\r\n"));
}

TEST_F(XrayBookTest, ThePatientCardsListHoldsEveryCaseAndRecordsOfADeletedUser) {
    addDayOfRecords();
    // The user has to exist while the record is saved and is deleted afterwards, which leaves a
    // record whose `performedBy` points to no row.
    const int gone = AddUser(s, {.name = "Bývalý"});
    XrayEntry e = xray(3, "krk");
    e.performedBy = gone;
    addXray(e);
    ASSERT_TRUE(db().execute(Sql("DELETE FROM users WHERE id = :id").bind("id", gone)));
    const auto result = openList(0, [&](FormDriver& d) {
        EXPECT_FALSE(d.child<QPushButton>("PrenestBtn")->isEnabled());
        // Records 6, 8, 7, 5 and 3. A query that insisted on an existing user would lose 3, and
        // record 9 belongs to another patient.
        EXPECT_EQ(d.child<QTableView>("DBGrid1")->model()->rowCount(), 5);
        // Typed letters find the first row of that date.
        PressKey(*d.child<QTableView>("DBGrid1"), Qt::Key_1, Qt::NoModifier, "1");
        // The two keys add up to the search text "10". The row of the 11th is skipped and the
        // first row of the 10th is record 8, because higher numbers come first within a day.
        PressKey(*d.child<QTableView>("DBGrid1"), Qt::Key_0, Qt::NoModifier, "0");
        EXPECT_EQ(d.child<QLabel>("LocateT")->text(), "10");
        EXPECT_EQ(d.child<QLabel>("LCislo")->text(), "8");
        d.click("ZavritBtn");
    });
    ASSERT_TRUE(result);
    EXPECT_FALSE(result->copied);
    const auto rows = ReadPatientXrays(s, patient, 0);
    ASSERT_TRUE(rows);
    // The lowest number of the older day comes last, so this is the record of the deleted user,
    // with an empty name in place of a missing row.
    EXPECT_EQ(rows->last().value("id").toInt(), 3);
    EXPECT_EQ(rows->last().value("jmeno").toString(), "");
}

TEST_F(XrayBookTest, ADeletedRecordOffersTheNumberingSettingAndAReadOnlyUserChangesNothing) {
    addXray(xray(3));
    addXray(xray(5));
    addXray(xray(7));
    // Without the numbering setting to open, the delete does not offer it.
    ui().answers = {Answer::Yes};
    openList(caseId, [&](FormDriver& d) {
        // All three records share a day and stand as 7, 5, 3, so row 2 is record 3. The next
        // deletion takes row 1 of the remaining 7 and 5, which leaves 7.
        d.selectRow("DBGrid1", 2);
        d.press("DBGrid1", Qt::Key_Delete);
        d.click("ZavritBtn");
    });
    EXPECT_EQ(ui().questions, QStringList({"Chcete opravdu smazat záznam z knihy RTG?"}));
    EXPECT_TRUE(main.callsOf("runCommand").isEmpty());
    EXPECT_EQ(xrayCount(), 2);

    // The second question depends on this command being runnable. The answers below are used in
    // order: the first confirms the deletion, the second opens the setting.
    main.runnableCommands = {QStringLiteral("CisloRTG")};
    ui().questions.clear();
    ui().answers = {Answer::Yes, Answer::Yes};
    openList(caseId, [&](FormDriver& d) {
        d.selectRow("DBGrid1", 1);
        d.press("DBGrid1", Qt::Key_Delete);
        // Checked while the window is still open, so the list has to be read again right after the
        // deletion.
        EXPECT_EQ(d.child<QTableView>("DBGrid1")->model()->rowCount(), 1);
        d.click("ZavritBtn");
    });
    EXPECT_EQ(ui().questions, QStringList({"Chcete opravdu smazat záznam z knihy RTG?",
                                           "Přejete si nyní opravit nastavení číslování rtg snímků?"}));
    EXPECT_EQ(main.callsOf("runCommand"), QStringList{"CisloRTG"});
    EXPECT_EQ(xrayCount(), 1);

    s.ReadOnlyUser = true;
    openList(caseId, [&](FormDriver& d) {
        EXPECT_FALSE(d.child<QPushButton>("NBtn")->isEnabled());
        EXPECT_FALSE(d.child<QPushButton>("XBtn")->isEnabled());
        // The keys reach the grid without passing through the disabled buttons, so the window has
        // to refuse them by itself.
        d.press("DBGrid1", Qt::Key_Return);
        d.press("DBGrid1", Qt::Key_Delete);
        d.click("ZavritBtn");
    });
    EXPECT_EQ(xrayCount(), 1);
    EXPECT_TRUE(ui().unexpected.isEmpty());
}

TEST_F(XrayBookTest, TheBookPrintsEveryRecordOfTheAnimalOldestFirst) {
    // The later record is saved first, so that oldest first has to come from sorting by date.
    addXray(xray(7, "pánev", "kyčle", QDate(2026, 3, 12)));
    const int gone = AddUser(s, {.name = "Bývalý"});
    XrayEntry e = xray(5, "hrudník", "bez nálezu");
    e.performedBy = gone;
    // A record without a case belongs to the animal's book as well.
    e.caseId = 0;
    addXray(e);
    ASSERT_TRUE(db().execute(Sql("DELETE FROM users WHERE id = :id").bind("id", gone)));
    s.CurrentUser.PracticeName = "Veterina";
    s.CurrentUser.PracticeCompanyId = "123";
    s.CurrentPatient.Sex = "fena";
    s.CurrentPatient.BirthDate = "1.2.2020";
    s.CurrentPatient.Rfid = "900";
    s.CurrentOwner.Title = "Ing.";
    s.ReportImprint = "Karmo";
    TfrepRTGpac report(s);
    const ReportDocument doc = report.build();
    ASSERT_EQ(doc.pageCount(), 1);
    const QStringList texts = doc.texts();
    EXPECT_EQ(doc.find("titul")->text, "Kniha RTG Veterina IČ:123");
    EXPECT_EQ(doc.find("pacient")->text, "Pacient:pes, bígl, Bety, fena");
    EXPECT_EQ(doc.find("pacient2")->text, "Dat. nar: 1.2.2020    pohlaví: fena    RFID: 900    ");
    EXPECT_EQ(doc.find("majitel")->text, "Majitel:Ing. Petr Dvořák, Dlouhá 12, 602 00  Brno");
    // indexOf matches whole texts and gives -1 when there is none, hence the check of `first`
    // before it is used as a position.
    const qsizetype first = texts.indexOf("10.03.2026"), second = texts.indexOf("12.03.2026");
    ASSERT_GE(first, 0);
    EXPECT_GT(second, first);
    EXPECT_EQ(texts.mid(first, 5), QStringList({"10.03.2026", "5", "", "hrudník", ""}));
    EXPECT_TRUE(texts.contains("Karmo"));

    // A herd: its farm and stable, no second line.
    s.CurrentPatient.Species = "chov";
    // For the species `chov` the breed is printed as the farm and the name as the stable.
    s.CurrentPatient.Breed = "Farma Lhota";
    s.CurrentPatient.Name = "Stáj 1";
    const ReportDocument herd = TfrepRTGpac(s).build();
    EXPECT_EQ(herd.find("pacient")->text, "Pacient:Farma: Farma Lhota  Stáj: Stáj 1");
    // The second line is left out of the document altogether, not printed empty.
    EXPECT_EQ(herd.find("pacient2"), nullptr);
}

}  // namespace
}  // namespace karmo
