/*
 * Checks the form that registers a chipped animal: the two data files it writes for a separate
 * program, the cards it fills from templates, and the main menu command that opens it. The form is
 * opened through its window key or the command, while a script registered beforehand fills and
 * closes it. Files are read back from the test's own folder and compared as bytes or Latin-1 text.
 * Owner and user data come from the session, so they must be set before the form opens.
 */
#include <gtest/gtest.h>

#include <QDir>
#include <QLineEdit>
#include <QPushButton>

#include "core/dialogs/date_time_edits.h"
#include "core/plugin/commands.h"
#include "core/settings/ini_file.h"
#include "lab/windows.h"
#include "testing/form_driver.h"
#include "testing/practice_fixture.h"
#include "testing/test_files.h"

namespace karmo {
namespace {

using namespace testing;

class RfidRegistrationTest : public ::testing::Test, protected PracticeFixture {
  protected:
    // The braces in the practice name are special characters in RTF, so the printed card shows
    // whether session values are escaped like typed ones. The number 42 returns in the text of the
    // second card.
    RfidRegistrationTest() {
        main.registry.addRegistered();
        s.CurrentOwner.Phones = "777 111 222";
        s.CurrentUser.UserName = "MVDr. Nová";
        s.CurrentUser.UserRegNo = 42;
        s.CurrentUser.PracticeName = "Veterina {Lhota}";
    }
    // The script is registered first because opening runs the form to its end. The open is
    // expected to succeed however the script leaves the form, be it Escape, OkBtn or StornoBtn.
    void open(const lab::RfidRegistrationRequest& r, std::function<void(FormDriver&)> script) {
        AnswerNextModal(ui(), std::move(script));
        EXPECT_TRUE(c.windows.open(lab::RfidRegistration, c, r));
    }
    // Dates are passed as ready text in the form dd.MM.yyyy, so the form gets them as they are to
    // be shown.
    static lab::RfidRegistrationRequest animal() {
        lab::RfidRegistrationRequest r;
        r.name = "Bety";
        r.species = "pes";
        r.breed = "bígl";
        r.sex = "samice";
        r.birthDate = "05.03.2015";
        r.chip = "203098100";
        r.chipDate = "06.03.2015";
        r.passportNumber = "CZ1";
        return r;
    }
    QString sanotel(const char* file) const { return t.paths().file(QStringLiteral("Sanotel/") + file); }
};

TEST_F(RfidRegistrationTest, RegisteringWritesBothFilesAndStartsTheProgramOnlyWhenItIsInstalled) {
    open(animal(), [&](FormDriver& d) {
        EXPECT_EQ(d.form().windowTitle(), "Údaje pro registraci zvířete");
        // Registration is off while the Sanotel folder does not exist; creating the folder below
        // is enough to enable it.
        EXPECT_FALSE(d.child<QPushButton>("OkBtn")->isEnabled());
        EXPECT_EQ(d.child<QLineEdit>("PEdit4")->text(), "Dvořák Petr");
        EXPECT_EQ(d.child<QLineEdit>("PEdit10")->text(), "Bety");
        EXPECT_EQ(d.form().focusWidget(), d.child<QLineEdit>("PEdit1"));
        d.press("PEdit1", Qt::Key_Escape);
    });
    EXPECT_TRUE(ui().startedPrograms.isEmpty());

    ASSERT_TRUE(QDir().mkpath(t.paths().file("Sanotel")));
    // The new content is far shorter than these 5000 bytes. The size check at the end would fail
    // if the old tail were left behind the new record.
    ASSERT_TRUE(WriteAll(sanotel("PACIENT"), QByteArray(5000, 'x')));  // an earlier, longer registration
    open(animal(), [&](FormDriver& d) {
        EXPECT_TRUE(d.child<QPushButton>("OkBtn")->isEnabled());
        d.type("PEdit1", "Ing.");
        // Quotes delimit the fields of the written file, so those inside a value become
        // apostrophes: Od "lesa" is written as "Od 'lesa'".
        d.type("PEdit5", "Od \"lesa\"");
        d.type("PEdit22", "01.01.2016");
        d.press("PEdit1", Qt::Key_F1);
        EXPECT_FALSE(d.closed());
        d.click("OkBtn");
        EXPECT_TRUE(d.closed());
    });
    ASSERT_EQ(ui().startedPrograms.size(), 1);
    EXPECT_EQ(ui().startedPrograms.first(), QStringList({sanotel("Sanotel.exe"), "karmo"}));
    const QByteArray partner = ReadAll(sanotel("PARTNER"));
    EXPECT_TRUE(partner.endsWith(";\r\n"));
    EXPECT_TRUE(partner.contains(QStringLiteral("\"%1\";\"Ing.\";\"Petr\";").arg(owner).toLatin1()));
    EXPECT_TRUE(partner.contains("\"Od 'lesa'\";"));
    const QByteArray pacient = ReadAll(sanotel("PACIENT"));
    EXPECT_TRUE(pacient.startsWith("\"ID_PACIENT\";"));
    // Empty values take two forms in this record: a quoted empty pair after the passport number,
    // and three fields with nothing at all between the semicolons after the chip date.
    EXPECT_TRUE(pacient.contains(
        QStringLiteral("\"%1\";\"%2\";\"Bety\";\"CZ1\";\"\";\"203098100\";\"06.03.2015\";;;;\"pes\";")
            .arg(patient)
            .arg(owner)
            .toLatin1()))
        << pacient.toStdString();
    EXPECT_LT(pacient.size(), 1000);
    // No temporary file may remain beside the finished one.
    EXPECT_FALSE(QFile::exists(sanotel("PACIENT.tmp")));
}

TEST_F(RfidRegistrationTest, TheCardsAreFilledFromTheFormWithRtfEscapes) {
    // Two vaccinations of different categories, the one of category 1 being later. The first card
    // must show 04.05.2025, so it goes by category 0 and not simply by the latest date.
    AddVaccination(
        s, {.visit = visit, .at = QDateTime(QDate(2025, 5, 4), QTime(9, 0)), .invitationCategory = 0});
    AddVaccination(
        s, {.visit = visit, .at = QDateTime(QDate(2025, 9, 1), QTime(9, 0)), .invitationCategory = 1});
    open(animal(), [&](FormDriver& d) {
        d.type("PEdit10", "Bety {č}");
        d.type("PEdit20", "krk\\vlevo");
        d.click("Tisk1Btn");
        ASSERT_EQ(ui().openedFiles.size(), 1);
        const QString kvl = QString::fromLatin1(ReadAll(ui().openedFiles.last()));
        EXPECT_TRUE(kvl.contains("Bety \\{\\u269?\\}")) << kvl.toStdString();
        EXPECT_TRUE(kvl.contains("04.05.2025"));
        EXPECT_TRUE(kvl.contains("777 111 222"));
        EXPECT_TRUE(kvl.contains("15.03.2026"));
        // No field mark of the template may be left in the filled card.
        EXPECT_FALSE(kvl.contains('<' + QString("pRFID>")));
        d.click("Tisk2Btn");
        const QString cpn = QString::fromLatin1(ReadAll(ui().openedFiles.last()));
        // The value typed holds one backslash, which RTF needs doubled; the C++ literal doubles
        // each of them once more.
        EXPECT_TRUE(cpn.contains("krk\\\\vlevo"));
        EXPECT_TRUE(cpn.contains("Veterina \\{Lhota\\}"));
        EXPECT_TRUE(cpn.contains("registra\\u269?n\\u237? \\u269?\\u237?slo 42"));
        EXPECT_FALSE(cpn.contains("04.05.2025"));
        EXPECT_FALSE(d.closed());
        // A template extension without its template.
        ASSERT_TRUE(IniFile(t.paths().iniFile()).writeString("settings", "sablony", "doc"));
        d.click("Tisk1Btn");
        EXPECT_EQ(ui().lastMessage(), "Soubor šablony nenalezen!");
        // Still the two cards from before: the failed print opened nothing.
        EXPECT_EQ(ui().openedFiles.size(), 2);
        d.click("StornoBtn");
    });
}

TEST_F(RfidRegistrationTest, TheMainMenuOpensTheFormForTheSelectedAnimal) {
    // 30.12.1899 is day zero of Delphi's date type and stands for no date. The form must show it
    // as an empty mask, while the two real dates appear as usual.
    ASSERT_TRUE(db().execute(Sql("UPDATE pacient SET dt_nar = :b, vydan = :v, cipovan = :c WHERE id = :id")
                                 .bind("b", QDateTime(QDate(2015, 3, 5), QTime(0, 0)))
                                 .bind("v", QDateTime(QDate(1899, 12, 30), QTime(0, 0)))
                                 .bind("c", QDateTime(QDate(2015, 4, 1), QTime(0, 0)))
                                 .bind("id", patient)));
    // These two values are set in the session alone and still reach the form, whereas the dates
    // above come from the patient's row.
    s.CurrentPatient.Rfid = "2030";
    s.CurrentPatient.History = "kouše";
    CommandRegistry commands;
    commands.addRegistered();
    ASSERT_TRUE(commands.hasCommand("RegKarta"));
    AnswerNextModal(ui(), [&](FormDriver& d) {
        EXPECT_EQ(d.child<QLineEdit>("PEdit10")->text(), "Bety");
        EXPECT_EQ(d.child<QLineEdit>("PEdit14")->text(), "05.03.2015");
        EXPECT_EQ(MaskedEditText(d.child<QLineEdit>("PEdit17")), "  .  .    ");
        EXPECT_EQ(d.child<QLineEdit>("PEdit18")->text(), "2030");
        EXPECT_EQ(d.child<QLineEdit>("PEdit19")->text(), "01.04.2015");
        EXPECT_EQ(d.child<QLineEdit>("PEdit23")->text(), "kouše");
        d.click("StornoBtn");
    });
    EXPECT_TRUE(commands.run("RegKarta", c));
    EXPECT_TRUE(ui().modalRuns.empty());

    // Without a patient the command still counts as run, but it only shows a message. No script is
    // registered for a form here, as none may open.
    selectPatient(0);
    EXPECT_TRUE(commands.run("RegKarta", c));
    EXPECT_EQ(ui().lastMessage(), "Vyberte nejdříve pacienta!");
}

}  // namespace
}  // namespace karmo
