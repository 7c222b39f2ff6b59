/*
 * Drives the vaccination, deworming and external-treatment forms through their widgets and
 * compares what they show, return and write to the database. A test queues a handler with
 * AnswerNextModal and then opens a window by its typed name; the handler types, clicks and closes
 * the form while the open call is still waiting, and the checks after that call read the result
 * and the tables. The fixture registers both windows and creates one stock card that the packages
 * draw on. The last test needs no form and works on a registry of its own.
 */
#include <gtest/gtest.h>

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QTableView>

#include "clinical/external_treatment_dialog.h"
#include "clinical/tests/vaccination_test_support.h"
#include "clinical/vaccination_windows.h"
#include "core/grid/numeric_edit.h"
#include "core/help/help_window.h"
#include "core/routines/routines.h"
#include "items/windows.h"
#include "testing/form_driver.h"

namespace karmo {
namespace {

using testing::AnswerNextModal;
using testing::FormDriver;
using vaccinationtest::VaccinationTest;

class VaccinationFormsTest : public VaccinationTest {
  protected:
    // Both openers have to be in the registry before a test calls c.windows.open, which finds a
    // form by its typed name.
    void SetUp() override {
        VaccinationTest::SetUp();
        testing::registerWindow(main.registry, clinical::Vaccination, OpenVaccinationWindow);
        testing::registerWindow(main.registry, clinical::ExternalTreatment, OpenExternalTreatmentWindow);
        // Ten pieces are in stock at the start; the cost-estimate test relies on this number to
        // show that nothing was taken.
        card = stockCard({.name = "Rabisin", .stock = 10, .salePrice = 100});
    }
    // The help window stays open after the form that called it has closed, so it is removed here
    // to keep it out of the next test. Deleting null does nothing, which covers the tests that
    // never press F1.
    void TearDown() override { delete HelpWindow::find(); }

    // The name of the package the form's list stands on.
    static QString currentPackage(FormDriver& f) {
        // Column 0 is read whatever column the cursor is in, so only the current row matters. The
        // list must have a current row, or the text comes back empty.
        auto* grid = f.child<QTableView>("DBGrid1");
        return grid->model()->index(grid->currentIndex().row(), 0).data().toString();
    }
    // The two flags choose the variant: deworming lists the other kind of package, and book =
    // false returns the package as text instead of writing it to the visit. The result is empty
    // when the form is left with Esc or refuses to open.
    std::optional<clinical::VaccinationResult> openVaccination(bool deworming = false, bool book = true) {
        return c.windows.open(
            clinical::Vaccination, c,
            {.visitId = visit, .record = "kašel", .deworming = deworming, .bookOnVisit = book});
    }

    // Id of the stock card made in SetUp. It also appears, padded to six digits, at the start of
    // the packed text in the estimate test.
    int card = 0;
};

TEST_F(VaccinationFormsTest, TheCaseCardBooksAPackageFoundByTypingAndEnter) {
    // The last argument is the number of months to revaccination. Counted from the visit day
    // 12.03.2024, 36 gives 12.03.2027 and 24 gives 12.03.2026, the dates expected below.
    vaccinePackage("Biocan", card, "Rabisin", 6);
    vaccinePackage("Rabisin", card, "Rabisin", 36);
    vaccinePackage("Versican", card, "Rabisin", 24);
    // The handler must be queued before openVaccination, because that call returns only after the
    // form has closed.
    AnswerNextModal(ui(), [&](FormDriver& f) {
        EXPECT_EQ(f.form().objectName(), "fOckovani");
        EXPECT_EQ(f.form().windowTitle(), "Vakcinace");
        EXPECT_EQ(f.child<QTableView>("DBGrid1")->model()->rowCount(), 3);
        EXPECT_EQ(currentPackage(f), "Biocan");
        // The visit's day a year on, whatever the first package says.
        EXPECT_EQ(f.child<QLineEdit>("Exp")->text(), "12.03.2025");
        EXPECT_EQ(f.child<QLineEdit>("Datum")->text(), "12.03.2024");
        EXPECT_EQ(f.child<QLineEdit>("cas")->text(), "10:30");
        EXPECT_EQ(f.child<QLineEdit>("lysetka")->text(), "24-");
        EXPECT_EQ(f.child<TFnpNumericEdit>("pzt")->value(), 45);

        // The two letters move the cursor past the first package to the first name starting with
        // them, ignoring case, and LocateT shows what has been typed so far.
        testing::TypeKeys(*f.child<QTableView>("DBGrid1"), "ra");
        EXPECT_EQ(f.child<QLabel>("LocateT")->text(), "ra");
        EXPECT_EQ(currentPackage(f), "Rabisin");
        EXPECT_EQ(f.child<QLineEdit>("Exp")->text(), "12.03.2027");
        // Another package ends the search; the revaccination follows the package.
        f.press("DBGrid1", Qt::Key_Down);
        EXPECT_EQ(currentPackage(f), "Versican");
        EXPECT_EQ(f.child<QLabel>("LocateT")->text(), "");
        EXPECT_EQ(f.child<QLineEdit>("Exp")->text(), "12.03.2026");
        f.press("DBGrid1", Qt::Key_Up);
        // Up in the year part moves the revaccination by a year, in the month part by a month.
        auto* exp = f.child<QLineEdit>("Exp");
        // The caret must be placed before the key is pressed, as its position selects the part to
        // change. From 12.03.2027, position 8 with Up gives 2028; position 3 with Down then turns
        // March into February.
        exp->setCursorPosition(8);
        f.press("Exp", Qt::Key_Up);
        EXPECT_EQ(exp->text(), "12.03.2028");
        exp->setCursorPosition(3);
        f.press("Exp", Qt::Key_Down);
        EXPECT_EQ(exp->text(), "12.02.2028");

        f.type("tablety", "2");
        f.type("lysetka", "24-15");
        // Enter in the list picks the current package, so the cursor has to be back on the second
        // one by now.
        f.press("DBGrid1", Qt::Key_Return);
        EXPECT_TRUE(f.closed());
    });

    const auto result = openVaccination();

    ASSERT_TRUE(result);
    EXPECT_TRUE(result->booked);
    // The edited date is stored, not the one worked out from the package: 12.02.2028 at midnight.
    EXPECT_EQ(table("SELECT popis, exp FROM ockovani"),
              (QList<QVariantList>{{"Rabisin", QDateTime(QDate(2028, 2, 12), QTime(0, 0))}}));
    // The package holds one piece of the drug and the count typed is 2, so 1 x 2 = 2 pieces are
    // booked.
    EXPECT_EQ(table("SELECT pocet FROM leky"), (QList<QVariantList>{{2.0}}));
    // The booking adds its line to the record text handed in with the request, after a CRLF, and
    // writes the whole to the visit.
    EXPECT_EQ(value("SELECT zaznam FROM navsteva WHERE id = :id", visit).toString(),
              "kašel\r\nvakcinace: Rabisin 2x");
    // The tag number goes to the patient, not to the vaccination row. The form offered the prefix
    // "24-" and the typed text replaced it.
    EXPECT_EQ(value("SELECT LYSS FROM pacient WHERE id = :id", patient).toString(), "24-15");
    EXPECT_EQ(main.count("refreshCardIndex"), 1);
    EXPECT_TRUE(ui().messages.isEmpty()) << ui().lastMessage().toStdString();
}

// With bookOnVisit off, the pick takes the same path through the form but ends in a packed text
// that the caller gets back.
TEST_F(VaccinationFormsTest, TheCostEstimateGetsThePackageTextAndNothingIsBooked) {
    const int package = vaccinePackage("Rabisin", card, "Rabisin");
    AnswerNextModal(ui(), [&](FormDriver& f) {
        // The estimate works on the present moment.
        EXPECT_EQ(f.child<QLineEdit>("Datum")->text(), "15.03.2026");
        f.type("tablety", "2");
        f.type("pzt", "30");
        f.press("DBGrid1", Qt::Key_Return);
        EXPECT_TRUE(f.closed());
    });

    const auto result = openVaccination(false, false);

    ASSERT_TRUE(result);
    EXPECT_FALSE(result->booked);
    // The text is built from the left: the card's id in six digits, 30 zeros for the five free
    // drug slots, 18 zeros for the three service slots, then count 2, price 30, quantity 1 and
    // five zero quantities, and last the name.
    EXPECT_EQ(result->packageText, QString::asprintf("%.6d", card) + QString(30, '0') + QString(18, '0') +
                                       FormatTwoDecimals(2) + FormatTwoDecimals(30) + FormatTwoDecimals(1) +
                                       QString(FormatTwoDecimals(0)).repeated(5) + "Rabisin");
    // None of the tables a booking could touch may have a row, and the stock level must still be
    // the 10 from SetUp.
    for (const char* t : {"ockovani", "vykony", "leky", "pzt", "pohyby"})
        EXPECT_EQ(count(t), 0) << t;
    EXPECT_EQ(stockLevel(card), 10);
    EXPECT_GT(package, 0);
}

TEST_F(VaccinationFormsTest, AnEmptyListRefusesVyberAndEscClosesWithoutAResult) {
    testing::AddPackage(s, {.name = "Drontal", .kind = "O"});  // a deworming package is not listed
    AnswerNextModal(ui(), [&](FormDriver& f) {
        // With no row to pick, Enter shows a message and leaves the form open, so the user can
        // still add a package or press Esc.
        f.press("DBGrid1", Qt::Key_Return);
        EXPECT_FALSE(f.closed());
        EXPECT_EQ(ui().lastMessage(), "Nadefinujte nejdříve seznam úkonů!");
        f.press("DBGrid1", Qt::Key_Escape);
        EXPECT_TRUE(f.closed());
    });
    EXPECT_FALSE(openVaccination());

    // The card asks for its own visit only.
    EXPECT_FALSE(c.windows.open(clinical::Vaccination, c, {.visitId = visit + 1}));
}

// The same form serves deworming with other settings: the count takes two decimals, the price
// starts at 0 instead of 45, and the revaccination and tag panels are hidden together with list
// column 1.
TEST_F(VaccinationFormsTest, DewormingShowsItsOwnCaptionCountAndNoRevaccination) {
    testing::AddPackage(s, {.name = "Drontal", .kind = "O", .drugs = {{.id = card, .name = "Rabisin"}}});
    AnswerNextModal(ui(), [&](FormDriver& f) {
        EXPECT_EQ(f.form().windowTitle(), "Odčervení");
        EXPECT_EQ(f.child<QLabel>("Label2")->text(), "Počet jedn.");
        EXPECT_EQ(f.child<TFnpNumericEdit>("tablety")->decimals(), 2);
        EXPECT_EQ(f.child<TFnpNumericEdit>("pzt")->value(), 0);
        EXPECT_FALSE(f.child<QWidget>("ExpPanel")->isVisibleTo(&f.form()));
        EXPECT_FALSE(f.child<QWidget>("LyssPanel")->isVisibleTo(&f.form()));
        EXPECT_TRUE(f.child<QTableView>("DBGrid1")->isColumnHidden(1));
        EXPECT_EQ(currentPackage(f), "Drontal");
        f.press(Qt::Key_Escape);
    });
    EXPECT_FALSE(openVaccination(true));
}

TEST_F(VaccinationFormsTest, NOAndXKeepThePackagesThroughTheEditorAndTheQuestion) {
    vaccinePackage("Biocan", card, "Rabisin");
    vaccinePackage("Rabisin", card, "Rabisin");
    QList<int> edited;
    // Stands in for the package editor. Id 0 asks for a new package, which is really inserted so
    // that the reloaded list can find it; any other id is handed back unchanged. The ids received
    // are kept for the checks below.
    testing::registerWindow(
        main.registry, items::PackageEditor, [&](CommandContext&, const items::PackageEditorRequest& r) {
            edited << r.packageId;
            return std::optional<int>(r.packageId > 0 ? r.packageId
                                                      : vaccinePackage("Canigen", card, "Rabisin"));
        });
    AnswerNextModal(ui(), [&](FormDriver& f) {
        f.click("Nbtn");
        // The list is in name order, so the new package lands between the two others, and the
        // cursor must follow it there.
        EXPECT_EQ(currentPackage(f), "Canigen");
        f.click("Obtn");
        EXPECT_EQ(currentPackage(f), "Canigen");
        // Each answer is queued before the click, because the question is asked and answered while
        // the click is being handled.
        ui().answers.push_back(Answer::Yes);
        f.click("Zbtn");
        EXPECT_EQ(currentPackage(f), "Rabisin");  // the next package
        // After No the row stays and the cursor does not move, so the next Yes deletes that same
        // package and the cursor falls back to the one before it.
        ui().answers.push_back(Answer::No);
        f.click("Zbtn");
        ui().answers.push_back(Answer::Yes);
        f.click("Zbtn");
        EXPECT_EQ(currentPackage(f), "Biocan");  // the last one left
        EXPECT_EQ(f.child<QTableView>("DBGrid1")->model()->rowCount(), 1);
        f.press(Qt::Key_Escape);
    });
    openVaccination();
    ASSERT_EQ(edited.size(), 2);
    // N asks the editor for id 0, and O passes the id of the package just created.
    EXPECT_EQ(edited[0], 0);
    EXPECT_GT(edited[1], 0);
    // The question comes up for each of the three clicks, also for the one answered No.
    EXPECT_EQ(ui().questions, QStringList(3, "Chcete záznam opravdu smazat?"));
    EXPECT_EQ(table("SELECT nazev FROM cis_ukonu"), (QList<QVariantList>{{"Biocan"}}));

    // An account that may only read keeps the packages as they are.
    s.ReadOnlyUser = true;
    AnswerNextModal(ui(), [&](FormDriver& f) {
        EXPECT_FALSE(f.child<QWidget>("Nbtn")->isEnabled());
        EXPECT_FALSE(f.child<QWidget>("Zbtn")->isEnabled());
        f.press(Qt::Key_Escape);
    });
    openVaccination();
}

TEST_F(VaccinationFormsTest, ThePatientCardRecordsAVaccinationGivenElsewhere) {
    const QString longName = "Nobivac DHPPi + L4 injekční suspenze 10 x 1 ml";
    // Replaces the code list with one that returns a fixed pick. The name is long on purpose: it
    // must reach both the edit box and the database uncut.
    testing::registerWindow(main.registry, items::DrugCodeList, [&](CommandContext&, const Nothing&) {
        return std::optional<items::CodeListPick>(items::CodeListPick{.id = 1, .name = longName});
    });
    AnswerNextModal(ui(), [&](FormDriver& f) {
        EXPECT_EQ(f.form().objectName(), "fExVakcinace");
        EXPECT_EQ(f.form().windowTitle(), "Externí vakcinace");
        f.press(Qt::Key_Return);
        EXPECT_FALSE(f.closed());
        EXPECT_EQ(ui().lastMessage(), "Zadejte vakcinu!");
        f.click("CiselnikBtn");
        EXPECT_EQ(f.child<QLineEdit>("vakcina")->text(), longName);
        f.type("Datum", "31.1.2024");
        // The due date is worked out when the date field is left. The handler calls that step
        // directly, and 31.1.2024 gives 31.1.2025.
        static_cast<TfExVakcinace&>(f.form()).DatumExit();
        EXPECT_EQ(f.child<QLineEdit>("Datum1")->text(), "31.1.2025");
        // Here Up moves by a day whatever the caret position, so 31.1.2025 rolls over into
        // 1.2.2025.
        f.press("Datum1", Qt::Key_Up);
        EXPECT_EQ(f.child<QLineEdit>("Datum1")->text(), "1.2.2025");
        f.child<QComboBox>("cmbKatPozv")->setCurrentIndex(1);
        f.press("Datum", Qt::Key_Return);
        EXPECT_TRUE(f.closed());
    });

    EXPECT_TRUE(c.windows.open(clinical::ExternalTreatment, c,
                               {patient, clinical::ExternalTreatmentKind::Vaccination}));

    // The second entry of the combo box is stored as category 3, not as its index 1. The
    // invitation flag is 1 although the handler did not touch it, so the form starts with it set.
    EXPECT_EQ(table("SELECT popis, exp, katpozv, pozvat FROM ockovani"),
              (QList<QVariantList>{{longName, QDateTime(QDate(2025, 2, 1), QTime(0, 0)), 3, 1}}));
}

TEST_F(VaccinationFormsTest, F1ShowsTheVaccinationAndDewormingPages) {
    vaccinePackage("Rabisin", card, "Rabisin");
    AnswerNextModal(ui(), [&](FormDriver& f) {
        f.press("DBGrid1", Qt::Key_F1);
        EXPECT_FALSE(f.closed());
        f.press(Qt::Key_Escape);
    });
    openVaccination();
    // The form has closed by now, yet the help window must still exist and stand on the page of
    // the form that opened it.
    ASSERT_NE(HelpWindow::find(), nullptr);
    EXPECT_TRUE(HelpWindow::find()->currentPage().toString().endsWith("pages/vaccination.html"));

    AnswerNextModal(ui(), [&](FormDriver& f) {
        f.press("vakcina", Qt::Key_F1);
        f.press(Qt::Key_Escape);
    });
    c.windows.open(clinical::ExternalTreatment, c, {patient, clinical::ExternalTreatmentKind::Deworming});
    EXPECT_TRUE(HelpWindow::find()->currentPage().toString().endsWith("pages/deworming.html"));
    EXPECT_TRUE(HelpWindow::find()->pageText().contains("Externí odčervení"));
}

// Uses a fresh registry filled by addRegistered, not the hand-made entries of the fixture, so it
// fails if a window's own registration is lost.
TEST(VaccinationWindowsTest, TheProgramOpensBothWindowsAndThePackageEditorByTheirTypedNames) {
    WindowRegistry registry;
    registry.addRegistered();
    EXPECT_TRUE(registry.has(clinical::Vaccination));
    EXPECT_TRUE(registry.has(clinical::ExternalTreatment));
    EXPECT_TRUE(registry.has(items::PackageEditor));
}

}  // namespace
}  // namespace karmo
