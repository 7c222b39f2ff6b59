/*
 * Seeds a practice database with cases, visits and item lines, runs a spreadsheet export over a
 * period and compares the cells of the file it wrote. The exports leave their result in
 * sestava.xlsx in the temp folder, and sheet() reads it back from disk. A second export replaces
 * that file, so a test that exports twice has to read the sheet again before checking it. Cell
 * positions in the checks are zero-based, while the formulas use the sheet's own one-based rows.
 * The last test looks at registered menu entries instead.
 */
#include <gtest/gtest.h>

#include <QFile>

#include "core/base/session.h"
#include "core/output/spreadsheet_reader.h"
#include "core/plugin/panels.h"
#include "core/users/user_rights.h"
#include "statistics/animal_calculations.h"
#include "statistics/prints_menu.h"
#include "testing/list_outputs.h"
#include "testing/practice_fixture.h"
#include "testing/scripted_interaction.h"

namespace karmo {
namespace {

using namespace testing;

// Both ends belong to the period: a visit on 31 March at 23:59 is counted below, one on 1 April at
// 00:00 is not.
const ListPeriod kCalcMarch{QDate(2026, 3, 1), QDate(2026, 3, 31)};

class AnimalCalculationsTest : public ::testing::Test, protected PracticeFixture {
  protected:
    AnimalCalculationsTest() : PracticeFixture({.withVisit = false}) {
        s.CurrentUser.Rights = kAllUserRights;
        bety = AddPatient(s, {.owner = owner,
                              .name = "Bety",
                              .species = "pes",
                              .breed = "bígl",
                              .sex = "fena",
                              .birthDate = QDate(2020, 5, 4),
                              .rfid = "203098100012345"});
    }
    // Reads the file anew at each call. When FirstSheet gives no value an empty sheet is returned,
    // so the cell checks fail instead of an empty optional being read.
    SpreadsheetSheet sheet() const { return FirstSheet(t.paths().tempFolder() + "sestava.xlsx").value_or(SpreadsheetSheet{}); }
    // Opens a new case for its one visit, so two calls with the same diagnosis make two cases of
    // that name. The opening day and the visit's time are separate because the diagnosis
    // statistics judge them separately.
    int visitOf(int patientId, const QString& diagnosis, const QDate& opened, const QDateTime& at,
                double total = 0, int user = 0) {
        const int caseId = AddCase(s, {.patient = patientId, .name = diagnosis, .opened = opened});
        return AddVisit(s, {.caseId = caseId, .at = at, .user = user, .services = total, .total = total});
    }

    int bety = 0;
};

TEST_F(AnimalCalculationsTest, AnimalItemsBilledOrAllWithTotalsAndFormulas) {
    const int v = visitOf(bety, "Otitis", QDate(2026, 3, 2), QDateTime(QDate(2026, 3, 2), QTime(10, 0)));
    // A line counts as billed when it carries this document's number; the issue date then fills
    // the last column, next to the visit's own date in the first.
    AddDocument(s, {.number = "F0000001",
                    .issued = QDateTime(QDate(2026, 3, 3), QTime(9, 0)),
                    .visit = v,
                    .patient = bety,
                    .owner = owner,
                    .total = 100});
    AddDrugLine(s,
                {.visit = v, .name = "Metacam", .count = 2, .price = 50, .vat = 0, .document = "F0000001"});
    // Three decimals force the rounding: 33.333 becomes 33.33, and with 21 % VAT 33.333 × 1.21 =
    // 40.333 becomes 40.33.
    AddServiceLine(s, {.visit = v,
                       .name = "vyšetření",
                       .count = 1,
                       .price = 33.333,
                       .vat = 21,
                       .total = 33.333,
                       .document = "F0000001"});
    AddMaterialLine(s, {.visit = v, .name = "obvaz", .count = 1, .price = 10, .vat = 21});  // not billed
    // The export gets no animal as an argument; it works on the one selected in the session. The
    // sex and birth date set here must appear as they stand in row 2.
    selectPatient(bety);
    s.CurrentPatient.Sex = "fena";
    s.CurrentPatient.BirthDate = "04.05.2020";

    // With true, just the two lines carrying a document number are listed: they fill rows 4 and 5,
    // and the total lands in row 6.
    ASSERT_TRUE(ExportAnimalItems(s, kCalcMarch, true));
    SpreadsheetSheet sh = sheet();
    EXPECT_EQ(sh.text(0, 0), "Vyúčtované položky za období 01.03.2026 - 31.03.2026");
    EXPECT_EQ(sh.text(1, 0), "Klient: Dvořák Petr, Dlouhá 12, 602 00 Brno");
    EXPECT_EQ(sh.text(2, 0), "Pacient: Bety fena 04.05.2020 pes bígl");
    const QStringList headers{"datum",  "položka",     "počet",  "cena",    "dph",
                              "celkem", "celk.vč.DPH", "doklad", "vystaven"};
    for (int c = 0; c < headers.size(); ++c)
        EXPECT_EQ(sh.text(3, c), headers[c]);
    // Drugs first: a rate of 0 gives the same total with and without VAT.
    const QStringList drug{"02.03.2026", "Metacam", "2", "50", "0", "100", "100", "F0000001", "03.03.2026"};
    for (int c = 0; c < drug.size(); ++c)
        EXPECT_EQ(sh.text(4, c), drug[c]) << c;
    EXPECT_EQ(sh.value(5, 5), QVariant(33.33));  // a procedure's total rounded to hundredths
    EXPECT_EQ(sh.value(5, 6), QVariant(40.33));
    EXPECT_EQ(sh.text(6, 0), "Celkem:");
    // Row 4 of the checks is row 5 of the sheet, so the two items span F5:F6 and the total stands
    // in F7. A range one row longer would make the total refer to itself.
    EXPECT_EQ(sh.formula(6, 5), "SUM(F5:F6)");
    EXPECT_EQ(sh.formula(6, 6), "SUM(G5:G6)");
    EXPECT_EQ(sh.rowCount, 7);

    // With false the unbilled material joins the list, 10 with 21 % VAT giving 12.1. The header of
    // the issue date is gone, and the total moves down to row 7 and sums three rows.
    ASSERT_TRUE(ExportAnimalItems(s, kCalcMarch, false));
    sh = sheet();
    EXPECT_EQ(sh.text(0, 0), "Vykázané položky za období 01.03.2026 - 31.03.2026");
    EXPECT_EQ(sh.text(3, 8), "");
    EXPECT_EQ(sh.text(6, 1), "obvaz");
    EXPECT_EQ(sh.value(6, 6), QVariant(12.1));
    EXPECT_EQ(sh.text(6, 8), "");
    EXPECT_EQ(sh.formula(7, 5), "SUM(F5:F7)");

    // No items: the total row follows the headers and holds 0, not a sum over itself.
    ASSERT_TRUE(ExportAnimalItems(s, {QDate(2025, 1, 1), QDate(2025, 1, 31)}, false));
    sh = sheet();
    EXPECT_EQ(sh.text(4, 0), "Celkem:");
    EXPECT_EQ(sh.formula(4, 5), "");
    EXPECT_EQ(sh.value(4, 5), QVariant(0.0));
    EXPECT_EQ(sh.value(4, 6), QVariant(0.0));
}

// Cases are counted by their opening day, visits by their own day, and both are gathered under the
// diagnosis name. Otitis thus has 2 cases but 3 visits: 100 + 250 + 50.5 = 400.5, and 400.5 / 3 =
// 133.5 a visit. Gastritis must show an average of 0 although its visit count is 0.
TEST_F(AnimalCalculationsTest, DiagnosisStatisticsCountsCasesOfThePeriodAndTheirNamesVisits) {
    const QDateTime march10(QDate(2026, 3, 10), QTime(10, 0));
    visitOf(bety, "Otitis", QDate(2026, 3, 2), march10, 100);
    visitOf(bety, "Otitis", QDate(2026, 3, 31), march10.addDays(1), 250);
    // Opened before the period: its name is not counted as a case, its visits of March are.
    visitOf(bety, "Otitis", QDate(2026, 2, 20), march10.addDays(2), 50.5);
    AddCase(s, {.patient = bety, .name = "Gastritis", .opened = QDate(2026, 3, 5)});  // no visits

    std::vector<int> steps;
    ASSERT_TRUE(ExportDiagnosisStatistics(s, kCalcMarch, [&](int p) { steps.push_back(p); }));
    const SpreadsheetSheet sh = sheet();
    EXPECT_EQ(sh.text(0, 0), "Statistika diagnóz za období 01.03.2026 - 31.03.2026");
    const QStringList headers{"diagnóza", "počet", "návštěvy", "celkem", "na návštěvu"};
    for (int c = 0; c < headers.size(); ++c)
        EXPECT_EQ(sh.text(1, c), headers[c]);
    ASSERT_EQ(sh.rowCount, 4);
    // Keyed by diagnosis, because the order of the rows is not part of what is checked.
    std::map<QString, QStringList> rows;
    for (int r = 2; r < 4; ++r)
        rows[sh.text(r, 0)] = {sh.text(r, 1), sh.text(r, 2), sh.text(r, 3), sh.text(r, 4)};
    EXPECT_EQ(rows["Otitis"], (QStringList{"2", "3", "400.5", "133.5"}));
    EXPECT_EQ(rows["Gastritis"], (QStringList{"1", "0", "0", "0"}));
    // Progress tells the share of names already done: with two names 0 / 2 gives 0 and 1 / 2 gives
    // 50, and no closing 100 is sent.
    EXPECT_EQ(steps, (std::vector<int>{0, 50}));
}

// The same lines are summed twice: by visit for the block headings, 300 + 2 × 45.5 = 391 and 150,
// and by user for the closing rows, 300 for the default user and 91 + 150 = 241 for MVDr. Malá.
TEST_F(AnimalCalculationsTest, ProceduresByUserInBlocksByVisitWithUserTotals) {
    s.CurrentUser.PracticeVatPayer = true;
    const int vet = AddUser(s, {.name = "MVDr. Malá"});
    const int v1 = visitOf(bety, "Otitis", QDate(2026, 3, 2), QDateTime(QDate(2026, 3, 2), QTime(10, 0)));
    const int caseOf1 = AddCase(s, {.patient = bety, .name = " Kontrola", .opened = QDate(2026, 3, 5)});
    const int v2 = AddVisit(s, {.caseId = caseOf1, .at = QDateTime(QDate(2026, 3, 5), QTime(8, 30))});
    AddServiceLine(s, {.visit = v1, .name = "vyšetření", .count = 1, .price = 300});
    AddServiceLine(s, {.visit = v1, .name = "injekce", .count = 2, .price = 45.5, .user = vet});
    AddServiceLine(s, {.visit = v2, .name = "kontrola", .count = 1, .price = 150, .user = vet});

    ASSERT_TRUE(ExportProceduresByUser(s, kCalcMarch));
    const SpreadsheetSheet sh = sheet();
    EXPECT_EQ(sh.text(0, 0), "Kalkulace vyúčtovaných úkonů za období 01.03.2026 - 31.03.2026");
    EXPECT_EQ(sh.text(1, 5), "zapsal");
    // The first block's heading right under the headers; its figure in column E.
    EXPECT_EQ(sh.text(2, 0), "Otitis - pes bígl Bety");
    // This figure is ready-made text with a decimal comma, unlike the user totals below, which are
    // numeric cells.
    EXPECT_EQ(sh.text(2, 4), "Celkem:   391,00");
    const QStringList first{"02.03.2026 10:00:00", "vyšetření", "1", "300", "300"};
    for (int c = 0; c < first.size(); ++c)
        EXPECT_EQ(sh.text(3, c), first[c]) << c;
    EXPECT_EQ(sh.text(4, 1), "injekce");
    EXPECT_EQ(sh.text(4, 5), "MVDr. Malá");
    // An empty row, then the second visit's block (leading blanks of the case name removed).
    EXPECT_EQ(sh.text(5, 0), "");
    EXPECT_EQ(sh.text(6, 0), "Kontrola - pes bígl Bety");
    EXPECT_EQ(sh.text(6, 4), "Celkem:   150,00");
    EXPECT_EQ(sh.text(7, 1), "kontrola");
    // The border row, then the user totals in the price column D.
    EXPECT_EQ(sh.text(8, 0), "");
    EXPECT_EQ(sh.text(9, 0), "Celkem:");
    // Asks the database who entered the line added without a user, so the test does not depend on
    // that user's name.
    const auto admin =
        db().selectFirst(Sql("SELECT u.jmeno FROM vykony v JOIN users u ON u.id = v.userid "
                             "WHERE v.nazev = 'vyšetření'"));
    ASSERT_TRUE(admin && *admin);
    EXPECT_EQ(sh.text(9, 1), (*admin)->value(0).toString());
    EXPECT_EQ(sh.value(9, 3), QVariant(300.0));
    EXPECT_EQ(sh.text(10, 1), "MVDr. Malá");
    EXPECT_EQ(sh.value(10, 3), QVariant(241.0));
    EXPECT_EQ(sh.text(10, 4), "");
    EXPECT_EQ(sh.text(12, 0), "Veškeré kalkulace jsou v cenách bez DPH.");
}

// One row an animal, whatever the number of its cases: Bety has 100 + 20.5 = 120.5 from 2 visits,
// Rex 300 from 1, together 420.5 from 3. The visit of 1 April would add its 999 if the period ran
// too far.
TEST_F(AnimalCalculationsTest, TreatedAnimalsSumVisitsByAnimal) {
    const int rex = AddPatient(s, {.owner = owner, .name = "Rex", .species = "kočka"});
    visitOf(bety, "A", QDate(2026, 3, 1), QDateTime(QDate(2026, 3, 1), QTime(9, 0)), 100);
    // The last minute of the period: a comparison with 31 March at midnight would lose this visit.
    visitOf(bety, "B", QDate(2026, 3, 1), QDateTime(QDate(2026, 3, 31), QTime(23, 59)), 20.5);
    visitOf(rex, "C", QDate(2026, 3, 1), QDateTime(QDate(2026, 3, 15), QTime(9, 0)), 300);
    visitOf(rex, "D", QDate(2026, 4, 1), QDateTime(QDate(2026, 4, 1), QTime(0, 0)), 999);

    ASSERT_TRUE(ExportTreatedAnimals(s, kCalcMarch));
    const SpreadsheetSheet sh = sheet();
    EXPECT_EQ(sh.text(0, 0),
              "Přehled proléčených výloh na jednotlivá zvířata za období 01.03.2026 - 31.03.2026");
    EXPECT_EQ(sh.text(1, 10), "celkem");
    const QStringList first{"203098100012345", "",  "pes",  "bígl", "fena", "Bety", "2", "0",
                            "120.5",           "0", "120.5"};
    for (int c = 0; c < first.size(); ++c)
        EXPECT_EQ(sh.text(2, c), first[c]) << c;
    EXPECT_EQ(sh.text(3, 5), "Rex");
    EXPECT_EQ(sh.text(4, 0), "celkem");
    EXPECT_EQ(sh.value(4, 6), QVariant(3.0));
    EXPECT_EQ(sh.value(4, 8), QVariant(420.5));
    EXPECT_EQ(sh.value(4, 10), QVariant(420.5));
    // Not a VAT payer: no closing note.
    EXPECT_EQ(sh.rowCount, 5);
}

TEST_F(AnimalCalculationsTest, PatientPopupItemsAreRegistered) {
    // Collected by place first, so an item registered under another place does not pass. Further
    // popup entries do no harm, as presence alone is checked.
    QStringList names;
    for (const MainWindowExtension& e : MainWindowProviders::registered().extensions)
        if (e.place == ExtensionPlace::PatientPopup)
            names << e.name;
    EXPECT_TRUE(names.contains("KalkulZvire"));
    EXPECT_TRUE(names.contains("KalkulZvireVse"));
}

}  // namespace
}  // namespace karmo
