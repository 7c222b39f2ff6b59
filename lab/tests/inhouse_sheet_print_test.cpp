/*
 * Checks the printed result sheets by reading named text elements of the laid-out report. Print
 * values come either from a stored sheet or from the open request form, and the report built from
 * them is examined directly or caught from its preview. In both cases results are printed only for
 * ordered tests of a released sheet, while the head is filled beforehand. The last tests go
 * through the windows, where the answer to a preview has to be queued before the action that opens
 * it.
 */
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QDoubleSpinBox>
#include <QLineEdit>
#include <QLocale>
#include <QPlainTextEdit>
#include <QTabWidget>

#include "core/report/preview_form.h"
#include "lab/inhouse_lab.h"
#include "lab/inhouse_sheet_report.h"
#include "lab/tests/inhouse_lab_support.h"
#include "lab/tests/lab_support.h"
#include "lab/windows.h"
#include "testing/form_driver.h"
#include "testing/practice_fixture.h"

namespace karmo {
namespace {

using namespace testing;

// Given as duvolnil, this makes a sheet released; it is printed as "02.03.2026 14:05" in L07.
const QDateTime kReleased(QDate(2026, 3, 2), QTime(14, 5));

// Gives a number as the sheet prints it: up to six significant digits, no trailing zeros and the
// locale's separator, so 101 stays "101".
QString valueShown(double value) {
    return QString::number(value).replace(u'.', QLocale().decimalPoint());
}

// Report elements for results are named after the sheet's columns in upper case, always with two
// digits: 9 gives H09.
QString sheetField(int n) {
    return QStringLiteral("H%1").arg(n, 2, 10, QLatin1Char('0'));
}

// Fixture that fixes the case number, so the head can be compared with a literal, and builds
// reports without showing them.
class InhouseSheetPrintTest : public ::testing::Test, protected PracticeFixture {
  protected:
    InhouseSheetPrintTest() {
        main.registry.addRegistered();
        s.CurrentCase.Ident = "P-2026/17";
    }
    static QString text(const ReportDocument& doc, const QString& name) { return ElementText(doc, name); }
    ReportDocument layout(const SheetPrintValues& values) {
        InhouseSheetPrint print(values);
        return print.build({});
    }
    // A negative owner or patient id stands for the fixture's own. If no values come back, the
    // failure is recorded and empty values are returned, so the test can go on instead of reading
    // an empty optional.
    SheetPrintValues stored(InhouseSheet sheet, int sheetId, int ownerId = -1, int patientId = -1) {
        const auto values = StoredSheetPrint(s, sheet, sheetId, ownerId < 0 ? owner : ownerId,
                                             patientId < 0 ? patient : patientId, "P-2026/17", "20260007");
        EXPECT_TRUE(values);
        return values.value_or(SheetPrintValues{});
    }
    // Every value field of the sheet that is not empty, with its text.
    static QStringList filled(const ReportDocument& doc, InhouseSheet sheet) {
        // Lists the fields by number, not by their place on the page. Comparing the whole list
        // also catches a value printed where none was ordered.
        QStringList list;
        for (int n = 1; n <= SheetValueCount(sheet); ++n)
            if (const ReportElement* e = doc.find(sheetField(n)); e && !e->text.isEmpty())
                list << sheetField(n) + "=" + e->text;
        return list;
    }
    // Answers the next preview with the document it shows.
    void answerPreview(ReportDocument& seen) { AnswerPreview(ui(), seen); }
};

// The head of a sheet can be printed before the release, but not one result, even with all tests
// ordered and a value stored.
TEST_F(InhouseSheetPrintTest, AnUnreleasedSheetPrintsItsHeadAndNoValues) {
    const int nurse = AddUser(s, {.name = "Nováková"});
    // -1 sets all bits of a mask and so orders every test in it. The list codes are printed as
    // words: misto 1 as "terén", ucel 2 as "jiný", vzorek 3 as "moč".
    const int sheetId = AddInhouseSheet(s, "JOPLAB01",
                                        {{"o1", -1}, {"o2", -1}, {"h01", 5}, {"misto", 1}, {"ucel", 2}, {"vzorek", 3},
                                         {"objem", 1.25}, {"odebral", nurse}, {"pozn", "nalačno"}});
    const ReportDocument doc = layout(stored(InhouseSheet::Biochemistry, sheetId));
    EXPECT_EQ(doc.pageCount(), 1);
    EXPECT_EQ(text(doc, "Lnadpis"), "CKL - výsledek biochemického vyšetření");
    EXPECT_EQ(text(doc, "L00"), "P-2026/17");
    EXPECT_EQ(text(doc, "Lcislo"), "20260007");
    EXPECT_EQ(text(doc, "L01"), "terén");
    EXPECT_EQ(text(doc, "L02"), "01.03.2026 08:30");
    EXPECT_EQ(text(doc, "L03"), "Nováková");
    EXPECT_EQ(text(doc, "L04"), "jiný");
    EXPECT_EQ(text(doc, "L05"), "moč");
    EXPECT_EQ(text(doc, "L06"), valueShown(1.25) + " ml");
    // L07 is the release time; it stays blank and does not print the stored empty date.
    EXPECT_EQ(text(doc, "L07"), "");
    EXPECT_EQ(text(doc, "L08"), value("SELECT jmeno FROM users WHERE id = :id", s.CurrentUser.UserId).toString());
    EXPECT_EQ(text(doc, "L09"), "nalačno");
    EXPECT_EQ(text(doc, "Lmajitel"), "Petr Dvořák, Dlouhá 12, 602 00  Brno");
    EXPECT_TRUE(filled(doc, InhouseSheet::Biochemistry).isEmpty());
    // The layout has one field for each of the 41 biochemistry values and none beyond.
    EXPECT_NE(doc.find("H41"), nullptr);
    EXPECT_EQ(doc.find("H42"), nullptr);
}

TEST_F(InhouseSheetPrintTest, AReleasedSheetPrintsTheOrderedValuesWithTheUnitsOfTheLaboratorysRows) {
    // Each row gets its own unit, so a unit taken from a neighbouring row would show in the text.
    for (int r = 1; r <= 24; ++r)
        AddResultDefinition(s, 1, r, QStringLiteral("#mol/%1").arg(r), 0, 1, 1);
    for (int r = 1; r <= 4; ++r)
        AddResultDefinition(s, 2, r, QStringLiteral("nmol/l"), 0, 1, 1);
    for (int r = 1; r <= 6; ++r)
        AddResultDefinition(s, 3, r, QStringLiteral("kPa%1").arg(r), 0, 1, 1);
    // The electrolytes only (with a value stored for an unordered row), then TCO2.
    int sheetId = AddInhouseSheet(
        s, "JOPLAB01",
        {{"o2", 1}, {"h01", 70}, {"h21", 141.5}, {"h22", 4.25}, {"h23", 101}, {"duvolnil", kReleased}});
    ReportDocument doc = layout(stored(InhouseSheet::Biochemistry, sheetId));
    EXPECT_EQ(text(doc, "L07"), "02.03.2026 14:05");
    // o2 = 1 is B21, one box that orders the three values H21 to H23. H01 has a value but was not
    // ordered, so it is left out.
    EXPECT_EQ(filled(doc, InhouseSheet::Biochemistry),
              (QStringList{"H21=" + valueShown(141.5) + " µmol/21", "H22=" + valueShown(4.25) + " µmol/22", "H23=101 µmol/23"}));

    // Bit 9 is box B30, yet it prints H32: B21 stands for three values, which moves the later
    // value numbers two ahead of the box numbers. The unit comes from definition 24 + 4 + 4 = 32.
    sheetId = AddInhouseSheet(s, "JOPLAB01", {{"o2", 1 << 9}, {"h32", 24}, {"duvolnil", kReleased}});
    doc = layout(stored(InhouseSheet::Biochemistry, sheetId));
    // The units are paired in their order: table 3's fourth row is the 32nd row defined.
    EXPECT_EQ(filled(doc, InhouseSheet::Biochemistry), (QStringList{"H32=24 kPa4"}));
}

// A box for a blood cell type orders two fields: the relative count, printed in percent, and the
// absolute count, printed with the unit defined for the row.
TEST_F(InhouseSheetPrintTest, AReleasedHaematologySheetPrintsRelativeCountsInPercentAndBothOsmoticValues) {
    // Row counts of the tables named in the next line, position by position. The unit text carries
    // table and row, such as "u12.7".
    const int units[] = {8, 7, 2, 4, 2, 2};
    const int tables[] = {11, 12, 13, 14, 15, 16};
    for (int t = 0; t < 6; ++t)
        for (int r = 1; r <= units[t]; ++r)
            AddResultDefinition(s, tables[t], r, QStringLiteral("u%1.%2").arg(tables[t]).arg(r), 0, 1, 1);
    // The bits order H09, H15, H17, H23 and, with bit 15, the morphology. H01 has the value 11 but
    // no bit, so it must not appear in the print.
    const int sheetId = AddInhouseSheet(s, "JOPLAB02",
                                        {{"o3", (1 << 8) | (1 << 14) | (1 << 16) | (1 << 22) | (1 << 15)},
                                         {"h09", 3},
                                         {"h16", 0.5},
                                         {"h15", 1},
                                         {"h22", 0.25},
                                         {"h23", 2},
                                         {"h24", 60},
                                         {"h30", 0.45},
                                         {"h31", 0.3},
                                         {"h01", 11},
                                         {"morfologie", "polychromazie"},
                                         {"duvolnil", kReleased}});
    const ReportDocument doc = layout(stored(InhouseSheet::Haematology, sheetId));
    EXPECT_EQ(text(doc, "Lnadpis"), "CKL - výsledek hematologického vyšetření");
    // Bit 8 gives H09 and H16, bit 14 gives H15 and H22, bit 16 gives H23 and H24, and bit 22 the
    // two osmotic values H30 and H31.
    EXPECT_EQ(filled(doc, InhouseSheet::Haematology),
              (QStringList{"H09=3 %", "H15=1 %", "H16=" + valueShown(0.5) + " u12.1", "H22=" + valueShown(0.25) + " u12.7",
                           "H23=2 %", "H24=60 u13.1", "H30=" + valueShown(0.45) + " u15.1", "H31=" + valueShown(0.3) + " u15.2"}));
    EXPECT_EQ(text(doc, "Lmorfologie"), "polychromazie");
}

TEST_F(InhouseSheetPrintTest, OwnerAndPatientLinesAndASheetThatIsGone) {
    const int herdOwner = AddOwner(s, {.surname = "Statek", .firstName = "Jan"});
    const int herd = AddPatient(s, {.owner = herdOwner, .name = "Stáj 3", .species = "chov", .breed = "Farma Lhota"});
    // No sheet has this id. Values still come back: owner, patient and case number are known
    // without the sheet, and only the fields read from it stay blank.
    SheetPrintValues v = stored(InhouseSheet::Biochemistry, 424242, herdOwner, herd);
    const ReportDocument doc = layout(v);
    // For the species "chov" the line is worded for a herd, with the breed as the farm and the
    // name as the stable.
    EXPECT_EQ(text(doc, "Lpacient"), "Farma: Farma Lhota  Stáj: Stáj 3");
    EXPECT_TRUE(text(doc, "Lmajitel").startsWith("Jan Statek, ")) << text(doc, "Lmajitel").toStdString();
    EXPECT_EQ(text(doc, "L00"), "P-2026/17");
    for (const char* head : {"L01", "L02", "L03", "L04", "L05", "L06", "L07", "L08", "L09"})
        EXPECT_EQ(text(doc, head), "") << head;

    // Empty parts disappear together with their comma, and "nar." is printed only when there is a
    // birth date. In the owner line, a missing title leaves no space at the front.
    EXPECT_EQ(SheetPatientText("pes", "bígl", "Bety", "fena", "12.05.2020"), "pes, bígl, Bety, fena, nar. 12.05.2020");
    EXPECT_EQ(SheetPatientText("kočka", "", "Micka", "", ""), "kočka, Micka");
    EXPECT_EQ(SheetOwnerText("Ing.", "Petr", "Dvořák", "Dlouhá", "12", "11000", "Praha"),
              "Ing. Petr Dvořák, Dlouhá 12, 11000  Praha");
    EXPECT_EQ(SheetOwnerText("", "Petr", "Dvořák", "Dlouhá", "12", "11000", "Praha"),
              "Petr Dvořák, Dlouhá 12, 11000  Praha");
}

TEST_F(InhouseSheetPrintTest, TheCardPrintsTheSheetOfTheRequestsKindAndAFailureShowsNoPreview) {
    const int b = AddInhouseRequest(s, 4, AddInhouseSheet(s, "JOPLAB01"), 20260011);
    const int h = AddInhouseRequest(s, 5, AddInhouseSheet(s, "JOPLAB02"), 20260012);
    ReportDocument seen;
    // The preview is modal, so its answer must be waiting before the window opens. Each answer
    // serves one preview, hence the second call for the haematology print.
    answerPreview(seen);
    ASSERT_TRUE(c.windows.open(lab::CklbPrint, c, {.id = b, .stamp = true}));
    EXPECT_EQ(text(seen, "Lnadpis"), "CKL - výsledek biochemického vyšetření");
    EXPECT_EQ(text(seen, "Lcislo"), "20260011");
    answerPreview(seen);
    ASSERT_TRUE(c.windows.open(lab::CklhPrint, c, {.id = h}));
    EXPECT_EQ(text(seen, "Lnadpis"), "CKL - výsledek hematologického vyšetření");
    EXPECT_EQ(text(seen, "Lcislo"), "20260012");
    EXPECT_TRUE(ui().messages.isEmpty()) << ui().messageTexts().join("; ").toStdString();

    QString error;
    // Renaming the unit column makes reading the result definitions fail. The sheet is a released
    // one because units are printed only beside released results.
    ASSERT_TRUE(db().executeRaw("ALTER TABLE JOPLABH ALTER COLUMN jedn TO jednotka", &error)) << error.toStdString();
    const int released = AddInhouseRequest(s, 4, AddInhouseSheet(s, "JOPLAB01", {{"duvolnil", kReleased}}), 20260013);
    EXPECT_FALSE(c.windows.open(lab::CklbPrint, c, {.id = released}));
    EXPECT_FALSE(ui().messages.isEmpty());
    // No preview answer is queued for the failed print, so the empty list shows that no preview
    // came up after the error message.
    EXPECT_TRUE(ui().unexpected.isEmpty()) << ui().unexpected.join("; ").toStdString();
}

TEST_F(InhouseSheetPrintTest, TheFormPrintsWhatItShowsOnTheSheetOfItsTab) {
    AddLaboratory(s, "Alfa");
    // Without a title the owner line must start with the first name, and without a birth date the
    // patient line must not contain "nar.".
    s.CurrentOwner.Title = "";
    s.CurrentPatient.Species = "pes";
    s.CurrentPatient.BirthDate = "";
    ReportDocument seen;
    // An unsaved request on the haematology tab: that sheet, the head as typed, no values.
    AnswerNextModal(ui(), [&](FormDriver& d) {
        d.child<QCheckBox>("H01")->setChecked(true);
        d.child<QDoubleSpinBox>("objem")->setValue(2.5);
        d.child<QLineEdit>("Datum1")->setText("05.03.2026");
        d.child<QLineEdit>("cas")->setText("07:40");
        d.child<QComboBox>("ComboBox5")->setCurrentIndex(1);
        d.child<QLineEdit>("pozn")->setText("akutně");
        d.child<QTabWidget>("PageControl1")->setCurrentWidget(d.child<QWidget>("TabHematologie"));
        // Queued while the form is already open: the preview comes up on top of it during the
        // click, and seen is filled by the time click() returns.
        answerPreview(seen);
        d.click("PrintBtn");
        EXPECT_EQ(text(seen, "Lnadpis"), "CKL - výsledek hematologického vyšetření");
        EXPECT_EQ(text(seen, "Lcislo"), d.child<QLineEdit>("cislo")->text());
        EXPECT_EQ(text(seen, "L02"), "05.03.2026 07:40");
        EXPECT_EQ(text(seen, "L05"), "sérum");
        // The form prints the volume as its field shows it, with two decimals, so 2.5 gives "2.50
        // ml" with the locale's separator. A stored sheet prints the plain number.
        EXPECT_EQ(text(seen, "L06"), valueShown(2.5) + "0 ml");
        EXPECT_EQ(text(seen, "L09"), "akutně");
        EXPECT_EQ(text(seen, "L00"), "P-2026/17");
        EXPECT_TRUE(text(seen, "Lmajitel").startsWith("Petr Dvořák, "));
        EXPECT_FALSE(text(seen, "Lpacient").contains("nar."));
        EXPECT_TRUE(filled(seen, InhouseSheet::Haematology).isEmpty());
        // The same unsaved request now prints as the other sheet: the tab showing decides, and
        // nothing has to be saved in between.
        d.child<QTabWidget>("PageControl1")->setCurrentWidget(d.child<QWidget>("TabBiochemie"));
        answerPreview(seen);
        d.click("PrintBtn");
        EXPECT_EQ(text(seen, "Lnadpis"), "CKL - výsledek biochemického vyšetření");
        d.press(Qt::Key_Escape);
    });
    c.windows.open(lab::JoplaboRequest, c, {.id = 0});

    // A released request prints the results of its result tab with their units.
    AddResultDefinition(s, 12, 1, "#l", 0, 1, 10);
    AddResultDefinition(s, 11, 1, "G/l", 6, 17, 10);
    // Orders H01, H09 and the morphology. h02 has a value but no order and must stay off the
    // print.
    const int sheetId = AddInhouseSheet(s, "JOPLAB02",
                                        {{"o3", 1 | (1 << 8) | (1 << 15)},
                                         {"h01", 11.5},
                                         {"h02", 8},
                                         {"h09", 4},
                                         {"h16", 0.5},
                                         {"morfologie", "bez nálezu"},
                                         {"duvolnil", kReleased}});
    const int id = AddInhouseRequest(s, 5, sheetId, 20260021);
    AnswerNextModal(ui(), [&](FormDriver& d) {
        // Typed into the form but not saved. The print must show this text, while the database
        // keeps "bez nálezu", so printing doesn't write to the sheet.
        d.child<QPlainTextEdit>("Morfologie")->setPlainText("terčovité erytrocyty");
        answerPreview(seen);
        d.click("PrintBtn");
        d.press(Qt::Key_Escape);
    });
    c.windows.open(lab::JoplaboRequest, c, {.id = id});
    EXPECT_EQ(text(seen, "L07"), "02.03.2026 14:05");
    // Printed from the form, the percent sign follows the number without a space, unlike the "3 %"
    // of a stored sheet. The absolute count H16 takes the unit of table 12, with "#" turned into
    // the micro sign.
    EXPECT_EQ(filled(seen, InhouseSheet::Haematology),
              (QStringList{"H01=" + valueShown(11.5) + " G/l", "H09=4%", "H16=" + valueShown(0.5) + " µl"}));
    EXPECT_EQ(text(seen, "Lmorfologie"), "terčovité erytrocyty");
    EXPECT_EQ(value("SELECT morfologie FROM JOPLAB02 WHERE id = :id", sheetId).toString(), "bez nálezu");
}

}  // namespace
}  // namespace karmo
