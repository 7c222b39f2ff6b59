/*
 * Drives the forms of the two older certificate types with clicks and keys, then reads the stored
 * row to see what the save changed and what it left. The fixture stores one certificate of each
 * type with known column values. A handler for a modal window is registered before the click or
 * call that opens the window; the checks on the open form run inside that handler, and the checks
 * on the database follow once the form has closed.
 */
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTableView>
#include <QTableWidget>

#include "certificates/certificate0_form.h"
#include "certificates/certificate1_form.h"
#include "certificates/certificate_animals_panel.h"
#include "certificates/certificates_list.h"
#include "certificates/health_checks_panel.h"
#include "certificates/tests/certificates_support.h"
#include "core/help/help_window.h"
#include "testing/form_driver.h"
#include "testing/practice_fixture.h"

namespace karmo {
namespace {

using certtest::AddCertificate;
using testing::AnswerNextModal;
using testing::FormDriver;

// The page the help window shows, which F1 opened; empty when it is not open. Closes it.
QString OlderFormHelpPage() {
    HelpWindow* help = HelpWindow::find();
    if (!help)
        return {};
    // Keeps the last two parts of the path, the folder and the file name, so the result does not
    // depend on where the help is installed.
    const QString page = help->currentPage().path().section(u'/', -2);
    // Deleting the window lets a later call find only a window opened by a later F1, not this one
    // with its old page.
    delete help;
    return page;
}

// A herd with its vaccinations, a place of origin, and one stored certificate of each older type;
// the program's own windows are registered, as in the running program.
class OlderCertificateFormTest : public ::testing::Test, protected testing::PracticeFixture {
  protected:
    OlderCertificateFormTest() : PracticeFixture({.withVisit = false}) {
        herd = testing::AddHerd(s, {.owner = owner});
        selectPatient(herd);
        main.registry.addRegistered();
        for (const auto& [day, text] :
             {std::pair{QDate(2025, 5, 1), "Bovilis BVD"}, std::pair{QDate(2026, 1, 10), "Rispoval"}})
            EXPECT_TRUE(db().execute(Sql("INSERT INTO ockovani (pacient, datum, popis) VALUES (:p, :d, :t)")
                                         .bind("p", herd)
                                         .bind("d", QDateTime(day, QTime(10, 0)))
                                         .bind("t", QString::fromUtf8(text))));
        // The purposes are bits, and check box n stands for bit n - 1: 1 | 8 ticks CheckBox1 and
        // CheckBox4. The invalid variant leaves `typ` empty, which marks type 0.
        type0 = AddCertificate(db(), {.number = 1,
                                      .type = QVariant(),
                                      .keeper = "Starý chovatel",
                                      .purposes = 1 | 8,
                                      .owner = owner,
                                      .patient = herd});
        // 64 is bit 6 and so ticks CheckBox7.
        type1 = AddCertificate(db(), {.number = 2,
                                      .type = 1,
                                      .keeper = "Střední chovatel",
                                      .purposes = 64,
                                      .owner = owner,
                                      .patient = herd});
        // The year selects both certificates, so each form meets the same values. P22 = 2 shows as
        // the choice Doprava2, P23 = 2 sets the second answer to "ne", and P40 = 42 appears as
        // "0042". D1 is changed by neither form and has to survive both saves.
        EXPECT_TRUE(
            db().execute(Sql("UPDATE osvedceni SET P22 = 2, P23 = 2, P40 = 42, P21 = 'CZ62001234',"
                             " A6 = 'Bovilis BVD', B6 = '01.05.2025', D1 = 'zůstane' WHERE rok = 2026")));
        certtest::AddCertificateAnimal(db(), type0, "CZ 1", "2 roky");
    }

    // A column name cannot be a bound parameter, so it is put into the statement text; the id is
    // bound.
    QVariant stored(int id, const QString& column) {
        return value(QStringLiteral("SELECT %1 FROM osvedceni WHERE id = :id").arg(column), id);
    }

    int herd = 0;
    int type0 = 0;
    int type1 = 0;
};

// "O" in the certificate list opens a type-0 certificate in its form: its own items loaded, a
// vaccination picked into the health checks, the dates changed only for the print, the save.
TEST_F(OlderCertificateFormTest, TheListOpensAType0CertificateWhichIsCorrectedAndSaved) {
    TfOsvedceniS list(s, &c);
    list.FormShow();
    FormDriver d(list);
    list.setCurrentRow(0);
    ASSERT_TRUE(d.child<QPushButton>("OBtn")->isEnabled());
    bool shown = false;
    AnswerNextModal(ui(), [&](FormDriver& f) {
        // Set inside the handler and checked after the click. If no form opened, the checks in
        // here would not run and the test could pass without them.
        shown = true;
        auto& form = static_cast<TfOsvedceni0&>(f.form());
        EXPECT_EQ(f.child<QLineEdit>("cislo")->text(), "1");
        EXPECT_FALSE(f.child<QComboBox>("RokBox")->isEnabled());
        EXPECT_EQ(f.child<QLineEdit>("Edit1")->text(), "Starý chovatel");
        EXPECT_TRUE(f.child<QCheckBox>("CheckBox1")->isChecked());
        EXPECT_TRUE(f.child<QCheckBox>("CheckBox4")->isChecked());
        EXPECT_FALSE(f.child<QCheckBox>("CheckBox2")->isChecked());
        EXPECT_TRUE(f.child<QRadioButton>("Doprava2")->isChecked());
        // P23 holds 2, so only the second answer is "ne"; the clear bit 0 leaves the first at
        // "ano".
        EXPECT_EQ(f.child<QComboBox>("cmb2")->currentText(), "ne");
        EXPECT_EQ(f.child<QComboBox>("cmb1")->currentText(), "ano");
        EXPECT_EQ(f.child<QLineEdit>("registrace")->text(), "0042");
        EXPECT_EQ(f.child<QLineEdit>("Datum")->text(), "13.03.2026");
        // Grid rows count from 0, so the stored pair A6 and B6 stands in row 5, and button VBtn7
        // belongs to row 6.
        QTableWidget* checks = form.healthChecks()->grid();
        EXPECT_EQ(checks->item(5, 0)->text(), "Bovilis BVD");

        // The vaccination list over row 7: newest first; the blank item empties row 6.
        f.click("VBtn7");
        ASSERT_NE(form.healthChecks()->shownList(), nullptr);
        EXPECT_EQ(form.healthChecks()->shownList()->itemText(0), "Rispoval: 10.01.2026");
        form.healthChecks()->choose(0);
        EXPECT_EQ(form.healthChecks()->shownList(), nullptr);
        EXPECT_EQ(checks->item(6, 0)->text(), "Rispoval");
        EXPECT_EQ(checks->item(6, 1)->text(), "10.01.2026");
        f.click("VBtn6");
        // With two vaccinations in the list at 0 and 1, index 2 is the blank item at its end.
        form.healthChecks()->choose(2);
        EXPECT_EQ(checks->item(5, 0)->text(), "");
        EXPECT_EQ(checks->item(5, 1)->text(), "");

        // The animal list: the stored line in its five columns.
        f.click("RozpisBtn");
        EXPECT_FALSE(form.animalsPanel()->isHidden());
        EXPECT_EQ(form.animalsPanel()->animalGrid()->item(0, 1)->text(), "CZ 1");
        EXPECT_EQ(form.animalsPanel()->animalGrid()->item(0, 2)->text(), "2 roky");

        f.press(Qt::Key_F1);
        EXPECT_EQ(OlderFormHelpPage(), "pages/certificate_type0.html");
        // Up moves the date one day on, from the 13th to the 14th. The stored end of validity is
        // still the 13th after the save.
        f.press("Datum", Qt::Key_Up);
        EXPECT_EQ(f.child<QLineEdit>("Datum")->text(), "14.03.2026");
        f.type("Edit1", "Nový chovatel");
        f.child<QRadioButton>("Doprava0")->setChecked(true);
        f.click("OkBtn");
        EXPECT_EQ(ui().lastMessage(), "Záznam byl uložen do databáze.");
        EXPECT_TRUE(f.closed());
    });
    d.click("OBtn");
    EXPECT_TRUE(shown);
    // Opening the certificate also moves the card index to its owner and herd.
    EXPECT_EQ(main.callsOf("moveCardIndexTo"), QStringList{QString("%1 %2 0").arg(owner).arg(herd)});
    EXPECT_EQ(stored(type0, "P1").toString(), "Nový chovatel");
    EXPECT_EQ(stored(type0, "P22").toInt(), 0);
    // 1 | 8 comes back as 9, so the purposes pass through the form unchanged.
    EXPECT_EQ(stored(type0, "P9").toInt(), 9);
    EXPECT_EQ(stored(type0, "A6").toString(), "");
    EXPECT_EQ(stored(type0, "A7").toString(), "Rispoval");
    EXPECT_EQ(stored(type0, "D1").toString(), "zůstane");
    // The save leaves `typ` empty; a number written here would turn the certificate into another
    // type.
    EXPECT_TRUE(stored(type0, "typ").isNull());
    EXPECT_EQ(stored(type0, "platnost").toDateTime(), QDateTime(QDate(2026, 3, 13), QTime(8, 15)));
    EXPECT_EQ(value("SELECT B FROM osvzvirata WHERE OSV = :id", type0).toString(), "2 roky");
    EXPECT_TRUE(ui().unexpected.isEmpty()) << ui().unexpected.join("; ").toStdString();
}

// The type-1 form: the destination's prefix and number split, a place of origin picked with its
// shorter slices, emergency slaughter, the save of its dates; "Tisk" previews the layout.
TEST_F(OlderCertificateFormTest, AType1CertificateTakesAPlaceAndSavesItsDates) {
    // The cadastre has 10 digits and the registration number 14, both longer than this form takes,
    // so that the cuts to 6 and 8 can be seen.
    certtest::AddPlace(s, {.kind = PlaceKind::Origin,
                           .name = "Farma Lhota",
                           .address = "Lhota 1",
                           .postcode = "66401",
                           .region = "Jihomoravský",
                           .cadastre = "6123456789",
                           .regNo = "12345678901234"});
    TfOsvedceni1 form(s, &c);
    // The id has to be set before run(), which loads the certificate it names.
    form.CertificateId = type1;
    AnswerNextModal(ui(), [&](FormDriver& f) {
        EXPECT_EQ(f.child<QLineEdit>("Edit1")->text(), "Střední chovatel");
        EXPECT_TRUE(f.child<QCheckBox>("CheckBox7")->isChecked());
        EXPECT_EQ(f.child<QLineEdit>("Edit25")->text(), "CZ");
        EXPECT_EQ(f.child<QLineEdit>("Edit18")->text(), "62001234");
        EXPECT_EQ(f.child<QComboBox>("cmb3")->currentText(), "ano");
        EXPECT_EQ(f.child<QLineEdit>("Datum1")->text(), "13.03.2026");

        // The place list opens as a second modal window over the form, so its own handler is
        // registered here, before the button is clicked.
        AnswerNextModal(ui(), [&](FormDriver& places) {
            places.selectRow("DBGrid1", 0);
            places.click("VybratBtn");
        });
        f.click("PuvodBtn");
        EXPECT_EQ(f.child<QLineEdit>("Edit7")->text(), "Farma Lhota");
        EXPECT_EQ(f.child<QLineEdit>("Edit11")->text(), "12345678");
        EXPECT_EQ(f.child<QLineEdit>("Edit10")->text(), "612345");
        EXPECT_EQ(f.child<QLineEdit>("Edit12")->text(), "Jihomoravský");
        // Picking an origin must not touch the destination number.
        EXPECT_EQ(f.child<QLineEdit>("Edit18")->text(), "62001234");

        f.press(Qt::Key_F1);
        EXPECT_EQ(OlderFormHelpPage(), "pages/certificate_type1.html");
        // Emergency slaughter moves the end of validity to one day after the issue: issued on
        // 10.03. at 08:15, the certificate ends on 11.03. at 08:15 instead of 13.03. It also turns
        // the first answer to "ne".
        f.child<QCheckBox>("CheckBox9")->click();
        EXPECT_EQ(f.child<QLineEdit>("Datum1")->text(), "11.03.2026");
        EXPECT_EQ(f.child<QLineEdit>("cas1")->text(), "08:15");
        EXPECT_EQ(f.child<QComboBox>("cmb1")->currentText(), "ne");

        bool previewed = false;
        AnswerNextModal(ui(), [&](FormDriver&) { previewed = true; });
        f.click("TiskBtn");
        EXPECT_TRUE(previewed);
        f.click("OkBtn");
        EXPECT_TRUE(f.closed());
    });
    ASSERT_EQ(form.run(), std::optional<int>(type1));
    EXPECT_EQ(stored(type1, "P4").toString(), "Farma Lhota");
    EXPECT_EQ(stored(type1, "P10").toString(), "12345678");
    // CheckBox9 is bit 8, so its 256 joins the 64 already stored.
    EXPECT_EQ(stored(type1, "P9").toInt(), 64 | 256);
    EXPECT_EQ(stored(type1, "P23").toInt(), 1);
    // The row held 2 before; a save of type 1 stores 0 for the transport.
    EXPECT_EQ(stored(type1, "P22").toInt(), 0);
    EXPECT_EQ(stored(type1, "P21").toString(), "CZ62001234");
    EXPECT_EQ(stored(type1, "platnost").toDateTime(), QDateTime(QDate(2026, 3, 11), QTime(8, 15)));
    EXPECT_EQ(stored(type1, "D1").toString(), "zůstane");

    // A certificate deleted meanwhile: said, and the form stays open.
    TfOsvedceni1 again(s, &c);
    again.CertificateId = type1;
    // The form is shown without run(), so the test can delete the certificate after it was loaded
    // and before the save is clicked.
    ASSERT_TRUE(again.FormShow());
    FormDriver f(again);
    ASSERT_TRUE(DeleteCertificate(s, type1));
    f.click("OkBtn");
    EXPECT_EQ(ui().lastMessage(), "Záznam již v databázi neexistuje.");
    EXPECT_FALSE(f.closed());
    EXPECT_TRUE(ui().unexpected.isEmpty()) << ui().unexpected.join("; ").toStdString();
}

}  // namespace
}  // namespace karmo
