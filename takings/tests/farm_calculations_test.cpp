/*
 * Checks the farm outputs: the owner's visit and stable statements, the list of invoices by
 * customer, the printed calculation and the menu items that lead to them. The fixture gives one
 * owner a dog and two herds, and each test adds the visits, item lines or invoices it needs. The
 * line builders are called with a period and compared as lists, the statement also as the bytes of
 * the written file, and the report by the texts of its named elements. What counts as travel
 * differs between the statements and the printed report, and several tests exist to hold that
 * difference.
 */
#include <gtest/gtest.h>

#include <QFile>

#include "core/base/session.h"
#include "core/output/output_files.h"
#include "core/plugin/commands.h"
#include "core/users/user_rights.h"
#include "takings/farm_calculation_report.h"
#include "takings/farm_calculations.h"
#include "takings/farm_menu.h"
#include "takings/tests/takings_support.h"

namespace karmo {
namespace {

using namespace testing;

// The same period that the menu tests type as 01.03.2026 and 31.03.2026.
const FarmPeriod kMarch{QDate(2026, 3, 1), QDate(2026, 3, 31)};

class FarmCalculationsTest : public ::testing::Test, protected PracticeFixture {
  protected:
    // The two herds share the farm and even the stable code K1 and differ in the name of the
    // stable. An output that grouped by farm or by code would merge them, while the expected texts
    // have a row for each.
    FarmCalculationsTest() : PracticeFixture({.withVisit = false}) {
        s.CurrentUser.Rights = kAllUserRights;
        s.ReportImprint = "Karmo";
        selectPatient(patient);
        herd1 = AddHerd(s, {.owner = owner, .farm = "Farma Lhota", .stable = "Stáj 1", .stableCode = "K1"});
        herd2 = AddHerd(s, {.owner = owner, .farm = "Farma Lhota", .stable = "Stáj 2", .stableCode = "K1"});
    }

    // Opens a new case for every visit and stores the total as the sum of the three amounts. Left
    // at their defaults, the amounts of the visit are 0, so any figure a statement then shows must
    // come from the item lines added to the visit. The printed calculation needs the amounts on
    // the visit itself, and its test passes them.
    int visitOf(int patientId, const QDate& day, double services = 0, double drugs = 0, double materials = 0,
                const QString& document = {}) {
        return AddVisit(s, {.caseId = AddCase(s, {.patient = patientId}),
                            .at = QDateTime(day, QTime(9, 0)),
                            .document = document,
                            .services = services,
                            .drugs = drugs,
                            .materials = materials,
                            .total = services + drugs + materials});
    }
    // Gives an empty array when the file cannot be opened, so a test may use isEmpty() to show
    // that no statement was written.
    QByteArray statement() const {
        QFile file(t.paths().tempFolder() + "sestava.txt");
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }
    // Ends the last line with CRLF as well, to match the bytes of the file.
    static QByteArray crlf(const QStringList& lines) { return (lines.join("\r\n") + "\r\n").toUtf8(); }

    int herd1 = 0, herd2 = 0;
};

TEST_F(FarmCalculationsTest, OwnersVisitStatementSplitsTravelByItsExactStoredName) {
    // The amounts of the visit stay 0; its row of 120, 300, 100 and 50 is built from the four
    // lines below.
    const int onFarm = visitOf(herd1, QDate(2026, 3, 2));
    // The delivery note number is set by a separate update. It shows in the second column of this
    // visit and stays blank for the other one.
    db().execute(Sql("UPDATE navsteva SET dodak = 'D1' WHERE id = :id").bind("id", onFarm));
    AddServiceLine(s, {.visit = onFarm, .name = "vyšetření", .price = 300, .vat = 21});
    AddServiceLine(s, {.visit = onFarm, .name = "cestovné", .price = 100, .vat = 21});
    // This line has the lower rate, so VAT must be worked out line by line: 300, 100 and 50 at 21
    // % give 94.50 and 120 at 12 % gives 14.40, together the 108.90 in the row.
    AddDrugLine(s, {.visit = onFarm, .price = 120, .vat = 12});
    AddMaterialLine(s, {.visit = onFarm, .price = 50, .vat = 21});
    const int atHome = visitOf(patient, QDate(2026, 3, 10), 0, 0, 0, "H26000001");
    // The name is not exactly "cestovné", so the 80 lands among the services and the travel column
    // of this visit shows 0.00.
    AddServiceLine(s, {.visit = atHome, .name = "cestovné 15 km", .price = 80, .vat = 21});
    visitOf(patient, QDate(2026, 4, 1));  // outside the period

    // The first call makes sure that there is a result before the second one is dereferenced;
    // nothing in the database changes between them.
    ASSERT_TRUE(OwnerVisitLines(s, kMarch));
    ASSERT_TRUE(WriteFarmStatement(s, *OwnerVisitLines(s, kMarch)));
    // Rows run by date across all the owner's animals, under a line naming the herd by farm and
    // stable or the dog by species, breed and name. Amounts have a decimal point here, unlike the
    // comma in the document lists. In the totals 650.00 plus 125.70 gives 775.70.
    EXPECT_EQ(statement(),
              crlf({"",
                    "Seznam návštěv",
                    "Chovatel:  Petr Dvořák, Dlouhá 12, Brno",
                    "za období: 01.03.2026 - 31.03.2026",
                    QString(45, u'-'),
                    "",
                    "datum      dod.list   doklad          léky     úkony  cestovné   ostatní    celkem       DPH     s DPH",
                    "----------+----------+----------+---------+---------+---------+---------+---------+---------+---------|",
                    "chov farma: Farma Lhota stáj: Stáj 1 (K1)",
                    "02.03.2026 D1                       120.00    300.00    100.00     50.00    570.00    108.90    678.90",
                    "pes bígl Bety",
                    "10.03.2026            H26000001       0.00     80.00      0.00      0.00     80.00     16.80     96.80",
                    QString(102, u'-'),
                    "                         celkem:    120.00    380.00    100.00     50.00    650.00    125.70    775.70"}));
    EXPECT_EQ(ui().lastMessage(),
              "Seznam dokladů byl uložen do souboru " + ShownTempPath(t.paths(), "sestava.txt"));
}

TEST_F(FarmCalculationsTest, OwnersStableStatementTakesTheItemsOfThePeriodPerHerd) {
    const int v = visitOf(herd1, QDate(2026, 3, 2));
    AddServiceLine(s, {.visit = v, .name = "vyšetření", .price = 300});
    AddServiceLine(s, {.visit = v, .name = "cestovné", .price = 100});
    // As in the visit statement, a name that merely begins with "cestovné" is a service: 300 + 30
    // makes the 330.00 of that column, and travel stays at 100.00.
    AddServiceLine(s, {.visit = v, .name = "cestovné 15 km", .price = 30});
    AddDrugLine(s, {.visit = v, .price = 120});
    AddMaterialLine(s, {.visit = v, .price = 50});
    // The second herd has its one visit in April. Its 999 must not appear, but the herd itself
    // still gets a row of zeros.
    AddServiceLine(s, {.visit = visitOf(herd2, QDate(2026, 4, 2)), .price = 999});

    const auto lines = OwnerStableLines(s, kMarch);
    ASSERT_TRUE(lines);
    // The comparison starts behind the six heading lines; the title among them is checked
    // separately at the end.
    EXPECT_EQ(lines->mid(6), (QStringList{
                                 "Farma + stáj                                  léky     úkony  cestovné   ostatní    celkem",
                                 "----------------------------------------+---------+---------+---------+---------+---------|",
                                 "farma: Farma Lhota stáj: Stáj 1 (K1)        120.00    330.00    100.00     50.00    600.00",
                                 "farma: Farma Lhota stáj: Stáj 2 (K1)          0.00      0.00      0.00      0.00      0.00",
                                 QString(90, u'-'),
                                 "                                 celkem:    120.00    330.00    100.00     50.00    600.00",
                                 "Kalkulace v cenách bez DPH.",
                             }));
    EXPECT_EQ(lines->at(1), "Kalkulace farem");
}

TEST_F(FarmCalculationsTest, DocumentsByCustomerCloseEachCustomerWithItsTotals) {
    // Added after the fixture's owner but with a surname that sorts before his, which makes the
    // order of the customers visible.
    const int other = AddOwner(s, {.surname = "Adámek", .firstName = "Jiří", .title = "Ing."});
    const int otherHerd = AddHerd(s, {.owner = other});
    const auto issued = [](int day) { return QDateTime(QDate(2026, 3, day), QTime(10, 0)); };
    AddDocument(s, {.number = "F00000001", .issued = issued(2), .patient = herd1, .total = 100});
    // The invoice paid by transfer is expected with a balance of 0.00, the others with their full
    // sum. The customer's totals therefore differ: 100 + 200 + 50.50 = 350.50 to pay and 100 + 0 +
    // 50.50 = 150.50 as balance.
    AddDocument(s, {.number = "F00000002", .paymentForm = "převodem", .issued = issued(3), .patient = herd2,
                    .total = 200});
    AddDocument(s, {.number = "F00000003", .issued = issued(4), .patient = herd1, .total = 50.5});
    AddDocument(s, {.number = "F00000004", .issued = issued(5), .patient = otherHerd, .total = 10});
    AddDocument(s, {.number = "F00000005", .issued = issued(6), .patient = patient, .total = 999});  // a dog

    const auto lines = HerdDocumentLines(s, kMarch);
    ASSERT_TRUE(lines);
    // Seven characters and 56 blanks make 63, the width of the columns before the amounts: 30 + 9
    // + 10 + 10 and a separator after each.
    const QString total = "celkem:" + QString(56, u' ');
    // Invoices for both herds fall under one customer, so the grouping is by owner and not by
    // herd. The customer with the first invoice leads although his surname sorts later. The due
    // date equals the date of issue, as the test sets no other.
    EXPECT_EQ(*lines, (QStringList{
                          "",
                          "Seznam vystavených faktur podle odběratelů",
                          "za období: 01.03.2026 - 31.03.2026",
                          QString(45, u'-'),
                          "",
                          "odběratel                      doklad    vystaveno    splatno   k úhradě  zůstatek",
                          "------------------------------+---------+----------+----------+---------+---------|",
                          "Petr Dvořák                    F00000001 02.03.2026 02.03.2026    100.00    100.00",
                          "Petr Dvořák                    F00000002 03.03.2026 03.03.2026    200.00      0.00",
                          "Petr Dvořák                    F00000003 04.03.2026 04.03.2026     50.50     50.50",
                          QString(82, u'-'),
                          total + "   350.50    150.50",
                          "",
                          "Ing. Jiří Adámek               F00000004 05.03.2026 05.03.2026     10.00     10.00",
                          QString(82, u'-'),
                          total + "    10.00     10.00",
                          "",
                      }));
}

TEST_F(FarmCalculationsTest, CalculationShowsTravelApartWithOwnerTotals) {
    const int other = AddOwner(s, {.surname = "Adámek", .firstName = "Jiří"});
    const int otherHerd = AddHerd(s, {.owner = other, .farm = "Farma Horní"});
    // Here the amounts are stored on the visit and the lines repeat the services in detail: 400 is
    // the 300 of the examination plus 100 of travel. The lines let the report take the travel out
    // of the services.
    const int v1 = visitOf(herd1, QDate(2026, 3, 2), 400, 120, 50);
    AddServiceLine(s, {.visit = v1, .name = "vyšetření", .price = 300});
    AddServiceLine(s, {.visit = v1, .name = "cestovné 15 km", .price = 100});  // travel in the printed report
    const int v2 = visitOf(herd1, QDate(2026, 3, 5), 80);
    AddServiceLine(s, {.visit = v2, .name = "cestovné", .price = 80});
    AddServiceLine(s, {.visit = visitOf(otherHerd, QDate(2026, 3, 3), 200), .price = 200});

    // No owner is given, so the herds of both are read; the call with an owner further down
    // returns his two herds alone.
    const auto all = ReadFarmCalculation(s, std::nullopt, kMarch);
    ASSERT_TRUE(all);
    TfrepChovyKal report(s, kMarch, *all);
    const ReportDocument doc = report.build({});
    // Owners are sorted by surname here, in contrast to the invoice list.
    EXPECT_EQ(ElementTexts(doc, "chovatel"),
              (QStringList{"Adámek Jiří, Dlouhá 12, 602 00 Brno", "Dvořák Petr, Dlouhá 12, 602 00 Brno"}));
    EXPECT_EQ(ElementTexts(doc, "farma"), (QStringList{"Farma Horní", "Farma Lhota", "Farma Lhota"}));
    // The third entry is the herd without visits: drugs, materials and the total are empty, while
    // services and travel show 0.00.
    EXPECT_EQ(ElementTexts(doc, "h_leky"), (QStringList{"0.00", "120.00", ""}));
    EXPECT_EQ(ElementTexts(doc, "h_vykony"), (QStringList{"200.00", "300.00", "0.00"}));
    EXPECT_EQ(ElementTexts(doc, "h_pzt"), (QStringList{"0.00", "50.00", ""}));
    // Travel is 100 + 80 = 180, because the name with a distance counts as well. The services are
    // what is left of the visits, 400 + 80 - 180 = 300, and the total stays 120 + 300 + 50 + 180 =
    // 650.
    EXPECT_EQ(ElementTexts(doc, "h_cestovne"), (QStringList{"0.00", "180.00", "0.00"}));
    EXPECT_EQ(ElementTexts(doc, "h_celkem"), (QStringList{"200.00", "650.00", ""}));
    EXPECT_EQ(ElementTexts(doc, "o_vykony"), (QStringList{"200.00", "300.00"}));
    EXPECT_EQ(ElementTexts(doc, "o_cestovne"), (QStringList{"0.00", "180.00"}));
    EXPECT_EQ(ElementTexts(doc, "o_celkem"), (QStringList{"200.00", "650.00"}));
    EXPECT_EQ(ElementTexts(doc, "zvirata1").first(), "skot  (20)");

    const auto own = ReadFarmCalculation(s, owner, kMarch);
    ASSERT_TRUE(own);
    // The herd without visits in the period is among the two.
    EXPECT_EQ(own->size(), 2);
}

TEST_F(FarmCalculationsTest, FailuresEndTheCalculationAndTheStatementsWithoutOutput) {
    AddServiceLine(s, {.visit = visitOf(herd1, QDate(2026, 3, 2), 100), .name = "cestovné", .price = 100});
    // The visit statement shows VAT and needs this column of the materials. The dropped columns
    // add up and are not restored, so the order of the three steps matters: a later drop moved
    // forward would give the earlier handler another reason to fail.
    ASSERT_TRUE(db().execute(Sql("ALTER TABLE pzt DROP dph")));
    AnswerPeriod(ui(), "01.03.2026", "31.03.2026");
    KalkulaceFarem2Click(c);
    EXPECT_TRUE(statement().isEmpty());
    EXPECT_EQ(ui().messages.size(), 1);
    // The stable statement has no VAT in it, so the price of the materials is taken away to make
    // it fail.
    ASSERT_TRUE(db().execute(Sql("ALTER TABLE pzt DROP celkem")));
    AnswerPeriod(ui(), "01.03.2026", "31.03.2026");
    KalkulaceFarem3Click(c);
    EXPECT_TRUE(statement().isEmpty());
    EXPECT_EQ(ui().messages.size(), 2);
    EXPECT_TRUE(ui().openedFiles.isEmpty());
    // The printed calculation separates travel by the prices of the service lines, so this is the
    // column it cannot do without.
    ASSERT_TRUE(db().execute(Sql("ALTER TABLE vykony DROP celkem")));
    std::optional<ReportDocument> shown;
    AnswerPeriod(ui(), "01.03.2026", "31.03.2026");
    CapturePreview(ui(), shown);
    KalkulaceFaremClick(c, true);
    // shown is filled when a preview opens; that it is still empty proves that no report, not even
    // a partial one, was displayed.
    EXPECT_FALSE(shown);
}

TEST_F(FarmCalculationsTest, MenuItemsNeedTheAccountingRightAndPreviewTheCurrentOwnersHerds) {
    s.CurrentUser.Rights = RightTreat;
    CommandRegistry registry;
    registry.addRegistered();
    // The names have to be registered, as run() must return true for each, yet without the
    // accounting right the items end silently. No period is queued for this loop, so none of them
    // should get as far as asking for one.
    for (const char* item : {"KalkulaceFarem", "KalkulaceFarem1", "KalkulaceFarem2", "KalkulaceFarem3",
                             "KalkulaceFarem4"})
        ASSERT_TRUE(registry.run(item, c)) << item;
    EXPECT_TRUE(ui().messages.isEmpty());

    s.CurrentUser.Rights = kAllUserRights;
    // A herd of a second owner. The preview below must not contain it, since this item is limited
    // to the owner of the selected patient.
    AddHerd(s, {.owner = AddOwner(s, {.surname = "Adámek"})});
    std::optional<ReportDocument> shown;
    AnswerPeriod(ui(), "01.03.2026", "31.03.2026");
    CapturePreview(ui(), shown);
    ASSERT_TRUE(registry.run("KalkulaceFarem", c));
    ASSERT_TRUE(shown);
    // One entry for two herds: the owner is printed once above his farms.
    EXPECT_EQ(ElementTexts(*shown, "chovatel"), QStringList{"Dvořák Petr, Dlouhá 12, 602 00 Brno"});
    EXPECT_EQ(ElementTexts(*shown, "titulek"), QStringList{"Kalkulace obratů na farmách"});

    AnswerPeriod(ui(), "01.03.2026", "31.03.2026");
    ASSERT_TRUE(registry.run("KalkulaceFarem4", c));
    // Comparing the whole list shows that the preview before it opened no file.
    EXPECT_EQ(ui().openedFiles, QList<QString>{t.paths().tempFolder() + "sestava.txt"});
}

}  // namespace
}  // namespace karmo
