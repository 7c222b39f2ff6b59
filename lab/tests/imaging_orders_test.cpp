/*
 * Drives the order form and the worklist form through their fields and buttons, then compares what
 * is left in the database, the written files and the ini file. A script is queued first and runs
 * once the form is open; messages, questions and chosen file names go through the fixture's ui().
 * A sent order has to leave a request row, an image row and a file that agree on prefix and
 * number. The worklist form writes an entry to an XML file and raises the study counter in config
 * instead. Refused input must leave rows, files and counter as they were.
 */
#include <gtest/gtest.h>

#include <QComboBox>
#include <QDialog>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QToolButton>

#include "core/settings/ini_file.h"
#include "lab/imaging_worklist.h"
#include "lab/tests/lab_support.h"
#include "lab/windows.h"
#include "testing/form_driver.h"
#include "testing/practice_fixture.h"
#include "testing/test_files.h"

namespace karmo {
namespace {

using namespace testing;

// Sets the patient and case values that both forms take from the session, so the expected texts
// can be written out in full. The temporary folder receives the request files and is removed
// together with the fixture.
class ImagingOrderTest : public ::testing::Test, protected PracticeFixture {
  protected:
    ImagingOrderTest() {
        main.registry.addRegistered();
        s.CurrentPatient.BirthDate = "05.03.2015";
        s.CurrentPatient.Rfid = "203098100";
        s.CurrentPatient.Name = "Běty";
        s.CurrentPatient.Id = patient;
        s.CurrentCase.Ident = "2026/15";
    }
    // The script has to be queued before the form is opened, because the call comes back only
    // after the form has closed. An id of 0 starts a new order, while the id of a stored request
    // shows that one. The result is the stored row; it is empty when the form was cancelled or an
    // already sent order was merely looked at.
    std::optional<lab::StoredRow> open(int id, std::function<void(FormDriver&)> script) {
        AnswerNextModal(ui(), std::move(script));
        return c.windows.open(lab::ImagingOrder, c, {.id = id, .caseIdent = s.CurrentCase.Ident});
    }
    // The table name becomes part of the SQL text, as a name cannot be bound like a value. Pass
    // literals.
    int count(const char* table) { return value(QStringLiteral("SELECT COUNT(*) FROM ") + table).toInt(); }
    // Fills what a new order lacks: the sex, the description and the folder (through the folder
    // button, picking a file in it).
    void complete(FormDriver& d) {
        // Index 1 is the choice that the request file carries as F.
        d.child<QComboBox>("cmbSex")->setCurrentIndex(1);
        d.type("popis", "Hrudník \"bok\"");
        // The name must be waiting before the click that asks for it. Just its folder is used, so
        // any.txt does not have to exist.
        ui().fileNames.push_back(folder.filePath("any.txt"));
        d.click("OpenBtn");
    }
    QTemporaryDir folder;
};

TEST_F(ImagingOrderTest, ANewOrderStoresTheRequestTheImageAndTheFileInOneGo) {
    // Has to be in the ini file before the form opens, as the prefix field is filled from it.
    ASSERT_TRUE(IniFile(t.paths().iniFile()).writeString("jivex", "prefix", "M"));
    // A number from the year before. The form must not go on with 20251235 but offer 20260001, the
    // first number of 2026.
    AddLabRequest(s, 20251234);
    const auto sent = open(0, [&](FormDriver& d) {
        EXPECT_EQ(d.form().windowTitle(), "Objednávka DICOM vyšetření");
        EXPECT_EQ(d.child<QLabel>("Lpripadident")->text(), "2026/15");
        EXPECT_EQ(d.child<QLineEdit>("prefix")->text(), "M");
        EXPECT_EQ(d.child<QLineEdit>("cislo")->text(), "20260001");
        EXPECT_EQ(d.child<QLineEdit>("Datum")->text(), "15.03.2026");
        EXPECT_EQ(d.child<QLineEdit>("cas")->text(), "10:30");
        EXPECT_EQ(d.child<QComboBox>("cmbTyp")->currentIndex(), -1);
        EXPECT_EQ(d.form().focusWidget(), d.child<QComboBox>("cmbTyp"));
        // The checks in their order, each keeping the form open.
        d.click("UlozitBtn");
        // Prefix and number are already filled in, so the sex is the first value found missing.
        EXPECT_EQ(ui().lastMessage(), "Vyberte pohlaví zvířete!");
        complete(d);
        EXPECT_EQ(d.child<QLabel>("soubor")->text(), folder.path());
        d.press("popis", Qt::Key_F1);
        EXPECT_FALSE(d.closed());
        d.click("UlozitBtn");
        EXPECT_TRUE(d.closed());
    });
    ASSERT_TRUE(sent);
    // The messages about the sex and about the folder both contain this word. A single hit shows
    // that the second click met neither check.
    EXPECT_EQ(ui().messageTexts().filter("Vyberte").size(), 1);
    const Rows request = rows("SELECT * FROM zadanky WHERE id = :id", sent->id);
    ASSERT_EQ(request.size(), 1);
    const Row& r = request.first();
    EXPECT_EQ(r.value("typ").toInt(), 10);
    EXPECT_EQ(r.value("cislo").toInt(), 20260001);
    EXPECT_EQ(r.value("kod").toString(), "Hrudník \"bok\"");
    // The index of the chosen type, here -1 for none. The image row's typ gets the same value,
    // whereas the request's own typ is 10.
    EXPECT_EQ(r.value("vysetreni0").toInt(), -1);
    EXPECT_EQ(r.value("misto").toString(), "M");
    EXPECT_EQ(r.value("duvod").toInt(), -1);
    EXPECT_EQ(r.value("zpplatby").toInt(), -1);
    EXPECT_EQ(r.value("pripad").toInt(), caseId);
    EXPECT_EQ(r.value("navsteva").toInt(), visit);
    EXPECT_EQ(r.value("datum").toDateTime(), QDateTime(QDate(2026, 3, 15), QTime(10, 30)));
    const Rows image = rows("SELECT * FROM obrazky WHERE pripad = :id", caseId);
    ASSERT_EQ(image.size(), 1);
    // Prefix and number joined, the same text as the name of the request file, which ties the
    // image row to it.
    EXPECT_EQ(image.first().value("dicom").toString(), "M20260001");
    EXPECT_EQ(image.first().value("typ").toInt(), -1);
    EXPECT_EQ(image.first().value("pacient").toInt(), patient);
    EXPECT_EQ(image.first().value("soubor").toString(), "");
    const QByteArray file = ReadAll(QDir(folder.path()).filePath("M20260001"));
    EXPECT_TRUE(file.startsWith("01180006302\r\n0128100"));
    EXPECT_EQ(file.mid(20, 5).toInt(), file.size());
    EXPECT_TRUE(file.contains(QStringLiteral("\r\n0143102%1\r\n").arg("2026/15").toLatin1()));
    EXPECT_TRUE(file.contains("\r\n0083110F\r\n"));
    // The patient's id comes from the fixture, so the expected line is built here with the same
    // padding to eight digits that the file uses.
    EXPECT_TRUE(
        file.contains(QStringLiteral("\r\n0163000M%1\r\n").arg(patient, 8, 10, QChar('0')).toLatin1()));
    // The folder chosen is remembered.
    EXPECT_EQ(IniFile(t.paths().iniFile()).readString("jivex", "savepath"), folder.path());
}

TEST_F(ImagingOrderTest, ATakenNumberOrAFileThatCannotBeWrittenLeavesNothing) {
    // Takes the number that the form is given further down, so that the first attempt with a valid
    // prefix fails on it.
    AddLabRequest(s, 20260005, 2);
    const int before = count("zadanky");
    // The request's file name is taken by a folder: the file cannot be written.
    ASSERT_TRUE(QDir(folder.path()).mkdir("A20260006"));
    const auto sent = open(0, [&](FormDriver& d) {
        d.type("prefix", "");
        complete(d);
        d.click("UlozitBtn");
        EXPECT_EQ(ui().lastMessage(), "Zadejte prefix!");
        d.type("prefix", "A");
        d.type("cislo", "20260005");
        d.click("UlozitBtn");
        EXPECT_EQ(ui().lastMessage(), "Toto číslo již existuje. Zadejte jiné (o jedna větší)!");
        EXPECT_EQ(d.form().focusWidget(), d.child<QLineEdit>("cislo"));
        d.type("cislo", "20260006");
        d.click("UlozitBtn");
        // 20260006 is free, so this click gets past the number check and fails at the file. The
        // counts below show that neither the request nor the image row may remain when that
        // happens.
        EXPECT_TRUE(ui().lastMessage().startsWith("Soubor žádanky ")) << ui().lastMessage().toStdString();
        EXPECT_FALSE(d.closed());
        d.click("StornoBtn");
    });
    EXPECT_FALSE(sent);
    EXPECT_EQ(count("zadanky"), before);
    EXPECT_EQ(count("obrazky"), 0);
    // QDir::Files leaves out the folder A20260006 made above, so an empty list means that no
    // request file was left behind.
    EXPECT_EQ(QDir(folder.path()).entryList(QDir::Files), QStringList());
}

TEST_F(ImagingOrderTest, ASentOrderIsShownAndCannotBeSentAgain) {
    const auto sent = open(0, [&](FormDriver& d) {
        d.type("prefix", "K");
        d.child<QComboBox>("cmbTyp")->setCurrentIndex(2);
        complete(d);
        d.click("UlozitBtn");
    });
    ASSERT_TRUE(sent);
    // The index chosen in the form is stored unchanged; shown again below, 2 reads as UZV.
    EXPECT_EQ(value("SELECT typ FROM obrazky").toInt(), 2);
    const auto shown = open(sent->id, [&](FormDriver& d) {
        EXPECT_EQ(d.child<QLineEdit>("prefix")->text(), "K");
        EXPECT_FALSE(d.child<QLineEdit>("prefix")->isEnabled());
        EXPECT_FALSE(d.child<QLineEdit>("cislo")->isEnabled());
        EXPECT_FALSE(d.child<QPushButton>("UlozitBtn")->isEnabled());
        EXPECT_FALSE(d.child<QToolButton>("OpenBtn")->isEnabled());
        EXPECT_EQ(d.child<QLabel>("soubor")->text(), "Žádanka již byla odeslána. Nelze jí změnit.");
        EXPECT_EQ(d.child<QComboBox>("cmbTyp")->currentText(), "UZV");
        EXPECT_EQ(d.child<QLineEdit>("popis")->text(), "Hrudník \"bok\"");
        EXPECT_EQ(d.child<QLineEdit>("Datum")->text(), "15.03.2026");
        d.press("popis", Qt::Key_Escape);
        EXPECT_TRUE(d.closed());
    });
    // Closing a sent order stores nothing, so the result is empty and the one request stays the
    // only one.
    EXPECT_FALSE(shown);
    EXPECT_EQ(count("zadanky"), 1);
}

// ---- The worklist form ---------------------------------------------------------------------------

class WorklistFormTest : public ImagingOrderTest {
  protected:
    // Hides the open of the base class, so in these tests the same name leads to the worklist
    // form. A result is expected even when the script leaves through StornoBtn or Escape, unlike
    // with an order, where cancelling gives none.
    void open(std::function<void(FormDriver&)> script) {
        AnswerNextModal(ui(), std::move(script));
        EXPECT_TRUE(c.windows.open(lab::AgfaWorklist, c, {}));
    }
    // The path used as long as the ini file names no other under AgfaFile; the last test sets one
    // and looks there instead.
    QString worklist() const { return t.paths().file("temp/worklist.xml"); }
};

TEST_F(WorklistFormTest, AnOrderGoesIntoTheWorklistAndRaisesTheStudyNumber) {
    // ComboBox5 is expected to open on this user, so the name is taken from a real row of users.
    s.CurrentUser.UserName = value("SELECT jmeno FROM users").toString();
    s.CurrentPatient.Species = "kočka";
    // The form offers the counter plus one, so 41 makes it show 42.
    ASSERT_TRUE(db().execute(Sql("UPDATE config SET studie = 41")));
    open([&](FormDriver& d) {
        EXPECT_EQ(d.child<QLineEdit>("cislo")->text(), "42");
        EXPECT_EQ(d.child<QComboBox>("ComboBox5")->currentText(), s.CurrentUser.UserName);
        EXPECT_EQ(d.child<QLabel>("Lmajitel")->text(), "Dvořák Petr");
        // The listing needs a number; an empty worklist says so.
        d.type("cislo", "");
        d.click("WorkListBtn");
        EXPECT_EQ(ui().lastMessage(), "Zadejte číslo vyšetření!");
        d.type("cislo", "42");
        // The listing opens a dialog of its own. This answer, queued ahead of the click, hands
        // back the dialog's result at once so that the script can go on.
        ui().modalRuns.push_back([](QDialog& box) { return box.result(); });
        d.click("WorkListBtn");
        d.click("WorkAddBtn");
        EXPECT_TRUE(d.closed());
    });
    EXPECT_EQ(ui().lastMessage(), "Žádanka byla odeslána.");
    EXPECT_EQ(value("SELECT studie FROM config").toInt(), 42);
    const auto lines = DecodeWorklist(ReadAll(worklist()));
    ASSERT_TRUE(lines);
    ASSERT_EQ(lines->size(), 18);
    // The first entry has its accession number at index 3; the species is at 10, and the admission
    // date and time are at 14 and 15.
    EXPECT_EQ(lines->at(3), R"(    <ATTRIBUTE TAG="0008,0050" TEXT="AccessionNumber">42</ATTRIBUTE>)");
    EXPECT_EQ(lines->at(10), R"(    <ATTRIBUTE TAG="0019,10F0" TEXT="Druh">kocka</ATTRIBUTE>)");
    EXPECT_EQ(lines->at(14), R"(    <ATTRIBUTE TAG="0038,0020" TEXT="Admitting Date">20260315</ATTRIBUTE>)");
    EXPECT_EQ(lines->at(15), R"(    <ATTRIBUTE TAG="0038,0021" TEXT="Admitting Time">10:30:00</ATTRIBUTE>)");

    // A lower number is written into the worklist but never lowers the counter; emptying asks first.
    open([&](FormDriver& d) {
        d.type("cislo", "0");
        d.click("WorkAddBtn");
    });
    EXPECT_EQ(value("SELECT studie FROM config").toInt(), 42);
    open([&](FormDriver& d) {
        ui().answers.push_back(Answer::No);
        d.click("WorkDelBtn");
        // Numbers 42 and 0 are two entries, 3 + 2 * 15 = 33 lines, and answering No must keep
        // both.
        EXPECT_EQ(DecodeWorklist(ReadAll(worklist()))->size(), 33);
        ui().answers.push_back(Answer::Yes);
        d.click("WorkDelBtn");
        EXPECT_EQ(ReadAll(worklist()), QByteArray("\xFF\xFE", 2));
        d.click("StornoBtn");
    });
    EXPECT_EQ(ui().questions.last(), "Chcete opravdu smazat worklist?");
}

TEST_F(WorklistFormTest, AnInvalidDateOrAnotherPatientsNumberWritesNothing) {
    const QString other = t.paths().file("shared/worklist.xml");
    ASSERT_TRUE(IniFile(t.paths().iniFile()).writeString("settings", "AgfaFile", other));
    WorklistEntry theirs;
    theirs.accession = 7;
    // Any id other than the fixture patient's own makes number 7 count as taken by somebody else.
    theirs.patientId = patient + 1000;
    theirs.birthDate = QDate(2010, 1, 1);
    theirs.admitted = QDate(2026, 1, 1);
    ASSERT_EQ(AddWorklistEntry(other, theirs).outcome, WorklistOutcome::Written);
    const QByteArray before = ReadAll(other);
    s.CurrentPatient.BirthDate = "";
    open([&](FormDriver& d) {
        d.click("WorkAddBtn");
        EXPECT_EQ(ui().lastMessage(), "Nesprávný formát data (dd.mm.yyyy)");
        // Changed while the form is open, and the next click gets past the date check. The birth
        // date is thus read at the click and not when the form opens.
        s.CurrentPatient.BirthDate = "05.03.2015";
        d.type("cislo", "7");
        d.click("WorkAddBtn");
        EXPECT_EQ(ui().lastMessage(), "Toto číslo vyšetření je ve worklistu u jiného pacienta!");
        EXPECT_FALSE(d.closed());
        d.press("cislo", Qt::Key_Escape);
    });
    EXPECT_EQ(ReadAll(other), before);
    // The counter may move only with a written entry; both refusals leave it at 0.
    EXPECT_EQ(value("SELECT studie FROM config").toInt(), 0);
}

}  // namespace
}  // namespace karmo
