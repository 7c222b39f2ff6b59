/*
 * Has two workstations on one database claim the same certificate number, one through the
 * certificate form and the other through the calls that create and save a certificate. The form is
 * shown first and holds number 1 unsaved. The second workstation then saves its own number 1, so
 * the form's OK has to be refused. The same form is saved again under number 2, and the tables are
 * read back after each try.
 */
#include <QLineEdit>

#include "certificates/certificate.h"
#include "certificates/certificate_form.h"
#include "core/tests/workstations/workstation_fixture.h"
#include "testing/form_driver.h"
#include "testing/row_builders.h"

namespace karmo::workstations {
namespace {

using karmo::testing::FormDriver;
using karmo::testing::Workstation;

class CertificateNumbersOnSeveralWorkstations : public WorkstationTest {
  protected:
    // Makes the patient and the owner from its row the session's current ones; the species is set
    // by hand, not read. A failed ASSERT in here leaves only this helper, so the calling test
    // would still go on.
    static void selectAnimal(Workstation& w, int patient) {
        const auto row =
            w.db().selectFirst(Sql("SELECT majitel FROM pacient WHERE id = :id").bind("id", patient));
        ASSERT_TRUE(row && *row);
        w.session().CurrentOwner.Id = (**row).value(0).toInt();
        w.session().CurrentPatient.Id = patient;
        w.session().CurrentPatient.Species = QStringLiteral("pes");
    }
};

// Both workstations open a new certificate and are offered the same number; the one that saves
// second is told, nothing of its certificate is written, and its form stays a new certificate
// whose number can still be changed.
TEST_F(CertificateNumbersOnSeveralWorkstations, TheSecondSaveOfANumberIsRefusedAndRolledBack) {
    Workstation a(database, QStringLiteral("10.0.0.1"));
    Workstation b(database, QStringLiteral("10.0.0.2"));
    const int patientA = karmo::testing::AddPatient(a.session());
    const int patientB = karmo::testing::AddPatient(b.session());
    selectAnimal(a, patientA);
    selectAnimal(b, patientB);

    TfOsvedceni2 form(a.session(), nullptr);
    form.EditMode = QStringLiteral("novy");
    ASSERT_TRUE(form.FormShow());
    FormDriver d(form);
    ASSERT_EQ(d.child<QLineEdit>("cislo")->text(), "1");
    d.type(QStringLiteral("Edit19"), QStringLiteral("z pracoviště A"));

    // Created after the form was shown and before it is saved, so number 1 is still free and both
    // sides hold it.
    auto other = NewCertificate(b.session());
    ASSERT_TRUE(other);
    ASSERT_EQ(other->number, 1);
    other->animals = {{QStringLiteral("CZ 1"), {}, {}}};
    ASSERT_EQ(SaveCertificate(b.session(), *other), CertificateSaved::Saved);

    d.click(QStringLiteral("OKBtn"));
    EXPECT_EQ(a.ui().messageTexts(), QStringList{QStringLiteral("Toto číslo osvědčení již existuje!")});
    EXPECT_EQ(form.EditMode, QStringLiteral("novy"));
    EXPECT_TRUE(d.child<QLineEdit>("cislo")->isEnabled());
    EXPECT_FALSE(form.savedId());
    EXPECT_EQ(value(a.db(), Sql("SELECT COUNT(*) FROM osvedceni")).toInt(), 1);
    // The row numbered 1 belongs to the second workstation, which left P18 empty. The text typed
    // into the form would stand here if the refused save had overwritten that row.
    EXPECT_EQ(value(a.db(), Sql("SELECT P18 FROM osvedceni WHERE rok = 2026 AND cislo = 1")).toString(),
              QString());
    // The one animal is the "CZ 1" of the certificate that was saved.
    EXPECT_EQ(value(a.db(), Sql("SELECT COUNT(*) FROM osvzvirata")).toInt(), 1);

    d.type(QStringLiteral("cislo"), QStringLiteral("2"));
    d.click(QStringLiteral("OKBtn"));
    ASSERT_TRUE(form.savedId()) << a.ui().messageTexts().join(QStringLiteral(" | ")).toStdString();
    EXPECT_EQ(value(b.db(), Sql("SELECT P18 FROM osvedceni WHERE rok = 2026 AND cislo = 2")).toString(),
              QStringLiteral("z pracoviště A"));
    EXPECT_EQ(value(b.db(), Sql("SELECT pacient FROM osvedceni WHERE rok = 2026 AND cislo = 2")).toInt(),
              patientA);
}

}  // namespace
}  // namespace karmo::workstations
