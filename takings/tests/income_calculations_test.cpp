/*
 * Checks the income calculations by user, once from visits and once from sales slips, as a
 * fixed-width summary, a printed report and a spreadsheet. The fixture enters March 2026 for two
 * vets and a shop assistant, with rows just inside and just outside the period. The summary tests
 * read the figures with ReadUserIncome and pass them to IncomeSummaryLines; the report tests go
 * through the menu, where the rights of the user decide whose rows are read. The figures in all
 * three outputs come from the same rows, so a change to the fixture has to be carried through all
 * of them.
 */
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>

#include "core/base/session.h"
#include "core/output/spreadsheet_reader.h"
#include "core/users/user_rights.h"
#include "takings/income_calculations.h"
#include "takings/takings_menu.h"
#include "takings/tests/takings_support.h"

namespace karmo {
namespace {

using namespace testing;

// A line of the fixed-width summary: the name to 30, then each cell filled on the left to its
// width.
QString icLine(const QString& name, const QList<std::pair<QString, int>>& cells) {
    // A longer name is cut to 30 characters. The cells are not cut, so a text wider than its cell
    // would move the ones after it.
    QString line = name.leftJustified(30, u' ', true);
    for (const auto& [text, width] : cells)
        line += text.rightJustified(width);
    return line;
}
// The count gets 8 places and each amount 12. The rows of averages carry a percent sign put in at
// position 38, which is 30 + 8, right behind the count; it moves the amounts of those rows one
// place to the right.
QList<std::pair<QString, int>> icCells(const QString& count, const QStringList& amounts) {
    QList<std::pair<QString, int>> cells{{count, 8}};
    for (const QString& a : amounts)
        cells.append({a, 12});
    return cells;
}

// March 2026 of two vets and a shop assistant: Anna's two visits with her drug line, Bedřich's
// visit and drug line, a visit of Anna's on 1 April; the sales slips of Anna and Cyril, each with
// its lines, and one of April.
class IncomeCalculationsTest : public ::testing::Test, protected PracticeFixture {
  protected:
    // The amounts are chosen so that users, columns and totals all differ, which makes a swapped
    // column or user show up in the expected texts.
    IncomeCalculationsTest() : PracticeFixture({.withVisit = false}) {
        SetAccountingPractice(s);
        anna = AddUser(s, {.name = "Anna"});
        bedrich = AddUser(s, {.name = "Bedřich"});
        cyril = AddUser(s, {.name = "Cyril"});
        const int dog = patient;
        const int cat = AddPatient(s, {.owner = owner, .name = "Micka", .species = "kočka", .breed = "perská"});
        const int case1 = AddCase(s, {.patient = dog, .name = "otitis"});
        const int case2 = AddCase(s, {.patient = cat, .name = "kastrace"});
        const int v1 = AddVisit(s, {.caseId = case1, .at = QDateTime(QDate(2026, 3, 2), QTime(9, 0)), .user = anna,
                                    .services = 300, .drugs = 100, .materials = 50, .total = 450});
        // The last second of the period. Together with the visit at midnight on 1 April below, it
        // fixes the upper bound: the whole of 31 March counts and nothing after it.
        AddVisit(s, {.caseId = case2, .at = QDateTime(QDate(2026, 3, 31), QTime(23, 59, 59)), .user = anna,
                     .services = 200, .total = 200});
        const int v3 = AddVisit(s, {.caseId = case2, .at = QDateTime(QDate(2026, 3, 5), QTime(10, 0)),
                                    .user = bedrich, .drugs = 120, .materials = 30, .total = 150});
        AddVisit(s, {.caseId = case1, .at = QDateTime(QDate(2026, 4, 1), QTime(0, 0)), .user = anna,
                     .services = 999, .total = 999});
        // Margins: Anna 2 × (50 − 30), Bedřich 1 × (120 − 100); the April line does not count.
        AddDrugLine(s, {.visit = v1, .count = 2, .price = 50, .user = anna, .purchasePrice = 30});
        // The margin comes from the item lines, while the drugs column is the amount stored on the
        // visit, so both have to be entered to agree: 1 × 120 here and 120 on the visit.
        AddDrugLine(s, {.visit = v3, .count = 1, .price = 120, .user = bedrich, .purchasePrice = 100});
        // With a purchase price of 0 this line would add 5 × 100 = 500 to Anna's margin of 40 if
        // the period were not applied to the drug lines too.
        AddDrugLine(s, {.visit = AddVisit(s, {.caseId = case1, .at = QDateTime(QDate(2026, 4, 2), QTime(8, 0))}),
                        .count = 5, .price = 100, .user = anna, .purchasePrice = 0});

        slip("P26000001", QDate(2026, 3, 3), anna, dog, "hotově", 100, 21, 121, 121);
        // Paid by card without a patient, and 240 paid of 242 to pay, so the two payment columns
        // cannot be mixed up unnoticed: Cyril has 298 to pay and 296 paid.
        slip("P26000002", QDate(2026, 3, 4), cyril, 0, "kartou", 200, 42, 242, 240);
        slip("P26000003", QDate(2026, 3, 31), cyril, cat, "hotově", 50, 6, 56, 56);
        slip("P26000004", QDate(2026, 4, 1), cyril, cat, "hotově", 1000, 210, 1210, 1210);
        // Margins of the slips: Anna 2 × (50 - 40) = 20, Cyril 4 × (50 - 45.5) = 18. The slip of
        // 31 March has no line and adds nothing to the margin; the line of 1 April would add 1000
        // and must be left out.
        slipLine("P26000001", QDate(2026, 3, 3), anna, 2, 50, 40);
        slipLine("P26000002", QDate(2026, 3, 4), cyril, 4, 50, 45.5);
        slipLine("P26000004", QDate(2026, 4, 1), cyril, 10, 100, 0);
    }

    // Creates the slip and then writes its amounts by id. An animal of 0 means a sale without a
    // patient.
    void slip(const QString& number, const QDate& day, int user, int animal, const QString& form, double base,
              double vat, double toPay, double paid) {
        const int id = AddDocument(s, {.number = number,
                                       .kind = "P",
                                       .paymentForm = form,
                                       .issued = QDateTime(day, QTime(11, 0)),
                                       .patient = animal,
                                       .owner = owner,
                                       .user = user});
        // For a sale without a patient the column is set to NULL by an empty QVariant of integer
        // type; a plain 0 would be stored as a patient number.
        EXPECT_TRUE(db().execute(Sql("UPDATE uhrady SET zaklad = :z, cdph = :d, kuhrade = :k, uhrada = :u, "
                                     "pacient = :p WHERE id = :id")
                                     .bind("z", base)
                                     .bind("d", vat)
                                     .bind("k", toPay)
                                     .bind("u", paid)
                                     .bind("p", animal ? QVariant(animal) : QVariant(QMetaType(QMetaType::Int)))
                                     .bind("id", id)));
    }
    // The line is tied to its slip by the text of the number and not by an id, so the number must
    // match exactly. Price and purchase are per piece, and the date has to be that of the slip for
    // both to fall in the same period.
    void slipLine(const QString& number, const QDate& day, int user, double count, double price,
                  double purchase) {
        EXPECT_TRUE(db().execute(Sql("INSERT INTO prodejky (doklad, majitel, datum, nazev, pocet, cena, nakup, "
                                     "dph, userID) VALUES (:d, :m, :t, 'Granule', :p, :c, :n, 12, :u)")
                                     .bind("d", number)
                                     .bind("m", owner)
                                     .bind("t", QDateTime(day, QTime(11, 0)))
                                     .bind("p", count)
                                     .bind("c", price)
                                     .bind("n", purchase)
                                     .bind("u", user)));
    }

    // The same days as the ones typed in the menu tests, so direct calls and menu output can be
    // compared.
    const QDate from{2026, 3, 1}, to{2026, 3, 31};
    int anna = 0, bedrich = 0, cyril = 0;
};

// The visits' summary byte for byte: the users' lines with the drug margin after the drugs, the
// totals, the shares and averages with "---" for the margin, the averages of the totals with the
// margin, and the VAT note of a VAT payer.
TEST_F(IncomeCalculationsTest, TheVisitSummaryByteForByte) {
    // An empty result would mean that the reading failed; a period without rows still gives a
    // result, as the next test shows.
    const auto users = ReadUserIncome(s, IncomeSource::Visits, from, to);
    ASSERT_TRUE(users);
    const QString dashes(99, u'-');
    // The total of a row does not include the margin: 220 + 500 + 80 = 800, with the 60 beside it.
    // The averages divide by the user's own count, so Anna's 650 over 2 visits gives 325, and her
    // share is 2 of 3 visits, 66,67 %. The last row divides by all 3 visits, margin included: 60 /
    // 3 = 20. The first 13 lines are what a practice without VAT gets, without the blank line and
    // the note.
    const QStringList expected = {
        "Přehled kalkulace příjmů z návštěv od 01.03.2026 do 31.03.2026",
        "",
        icLine("Uživatel", icCells("návštěvy", {"léky", "marže léků", "úkony", "materiál", "celkem"})),
        icLine("Anna", icCells("2", {"100,00", "40,00", "500,00", "50,00", "650,00"})),
        icLine("Bedřich", icCells("1", {"120,00", "20,00", "0,00", "30,00", "150,00"})),
        dashes,
        icLine("celkem", icCells("3", {"220,00", "60,00", "500,00", "80,00", "800,00"})),
        "",
        "průměry na jednu návštěvu:",
        icLine("Anna", icCells("66,67", {"50,00", "---", "250,00", "25,00", "325,00"})).insert(38, u'%'),
        icLine("Bedřich", icCells("33,33", {"120,00", "---", "0,00", "30,00", "150,00"})).insert(38, u'%'),
        dashes,
        icLine("celkem", icCells("100,00", {"73,33", "20,00", "166,67", "26,67", "266,67"})).insert(38, u'%'),
        "",
        "Veškeré kalkulace jsou v cenách bez DPH.",
    };
    EXPECT_EQ(IncomeSummaryLines(IncomeSource::Visits, from, to, *users, true), expected);
    // A practice that is no VAT payer gets no note.
    EXPECT_EQ(IncomeSummaryLines(IncomeSource::Visits, from, to, *users, false), expected.mid(0, 13));
}

// The slips' summary: the margin last, no "---" among the averages, no VAT note; a period without
// rows has its "celkem" line of zeros and no averages.
TEST_F(IncomeCalculationsTest, TheSlipSummaryAndAnEmptyPeriod) {
    const auto users = ReadUserIncome(s, IncomeSource::SalesSlips, from, to);
    ASSERT_TRUE(users);
    const QString dashes(99, u'-');
    // The VAT flag is true and still no note follows, since the slips show the VAT in a column.
    // The users' averages stop after four amounts, while the last row has a fifth, the margin of
    // 38 / 3 = 12,67. Cyril's 298 over 2 slips gives 149.
    EXPECT_EQ(IncomeSummaryLines(IncomeSource::SalesSlips, from, to, *users, true),
              QStringList({
                  "Přehled kalkulace příjmů z prodejek od 01.03.2026 do 31.03.2026",
                  "",
                  icLine("Uživatel", icCells("prodejky", {"základ daně", "DPH", "k úhradě", "úhrada", "marže"})),
                  icLine("Anna", icCells("1", {"100,00", "21,00", "121,00", "121,00", "20,00"})),
                  icLine("Cyril", icCells("2", {"250,00", "48,00", "298,00", "296,00", "18,00"})),
                  dashes,
                  icLine("celkem", icCells("3", {"350,00", "69,00", "419,00", "417,00", "38,00"})),
                  "",
                  "průměry na jednu prodejku:",
                  icLine("Anna", icCells("33,33", {"100,00", "21,00", "121,00", "121,00"})).insert(38, u'%'),
                  icLine("Cyril", icCells("66,67", {"125,00", "24,00", "149,00", "148,00"})).insert(38, u'%'),
                  dashes,
                  icLine("celkem", icCells("100,00", {"116,67", "23,00", "139,67", "139,00", "12,67"}))
                      .insert(38, u'%'),
              }));

    // A period before any of the rows. There is no count to divide by, so the output ends with the
    // heading of the averages.
    const auto none = ReadUserIncome(s, IncomeSource::Visits, QDate(2025, 1, 1), QDate(2025, 1, 31));
    ASSERT_TRUE(none);
    EXPECT_EQ(IncomeSummaryLines(IncomeSource::Visits, QDate(2025, 1, 1), QDate(2025, 1, 31), *none, false),
              QStringList({"Přehled kalkulace příjmů z návštěv od 01.01.2025 do 31.01.2025", "",
                           icLine("Uživatel", icCells("návštěvy", {"léky", "marže léků", "úkony", "materiál",
                                                                   "celkem"})),
                           dashes, icLine("celkem", icCells("0", {"0,00", "0,00", "0,00", "0,00", "0,00"})), "",
                           "průměry na jednu návštěvu:"}));
}

// The visits' report from the menu: a group per user with its rows and sums, the column totals on
// a new page and the summary; a user without the accounting right gets his own visits only and no
// summary.
TEST_F(IncomeCalculationsTest, TheVisitReportWithAndWithoutTheAccountingRight) {
    // The period and the capture of the preview have to be queued before the click, because the
    // handler asks and opens the report within that one call.
    AnswerPeriod(ui(), "01.03.2026", "31.03.2026");
    std::optional<ReportDocument> shown;
    CapturePreview(ui(), shown);
    KalkulPrijmuClick(c);
    ASSERT_TRUE(shown);
    const ReportDocument& all = *shown;
    EXPECT_EQ(ElementTexts(all, "licence"), QStringList{"Veterina Brno IČ:12345678"});
    EXPECT_EQ(ElementTexts(all, "obdobi"), QStringList{"od 01.03.2026 do 31.03.2026"});
    EXPECT_EQ(ElementTexts(all, "QRLabel3"), QStringList{"Veškeré kalkulace jsou v cenách bez DPH."});
    EXPECT_EQ(ElementTexts(all, "jmeno"), QStringList({"Anna", "Bedřich"}));
    // Rows are grouped by user and run by date within the group, so Bedřich's 5 March follows
    // Anna's 31 March.
    EXPECT_EQ(ElementTexts(all, "datum"), QStringList({"02.03.2026", "31.03.2026", "05.03.2026"}));
    EXPECT_EQ(ElementTexts(all, "chovatel"), QStringList({"Dvořák Petr", "Dvořák Petr", "Dvořák Petr"}));
    EXPECT_EQ(ElementTexts(all, "zvire"), QStringList({"pes bígl Bety", "kočka perská Micka", "kočka perská Micka"}));
    EXPECT_EQ(ElementTexts(all, "detail"), QStringList({"otitis", "kastrace", "kastrace"}));
    EXPECT_EQ(ElementTexts(all, "c_celkem"), QStringList({"450,00", "200,00", "150,00"}));
    // Collected column by column, with Anna before Bedřich in each pair: 100 and 120 for drugs,
    // 500 and 0 for services, and so on.
    QStringList sums;
    for (const char* name : {"skupina_c_leky", "skupina_c_vykony", "skupina_c_pzt", "skupina_c_celkem"})
        sums += ElementTexts(all, name);
    EXPECT_EQ(sums, QStringList({"100,00", "120,00", "500,00", "0,00", "50,00", "30,00", "650,00", "150,00"}));
    sums.clear();
    for (const char* name : {"celkem_c_leky", "celkem_c_vykony", "celkem_c_pzt", "celkem_c_celkem"})
        sums += ElementTexts(all, name);
    EXPECT_EQ(sums, QStringList({"220,00", "500,00", "80,00", "800,00"}));
    EXPECT_EQ(all.pageCount(), 2);  // the totals and the summary on a page of their own
    const ReportElement* summary = all.find("sumace");
    ASSERT_TRUE(summary);
    // The report prints the very text of the summary function, joined by line feeds, so a change
    // to that function shows in the report as well.
    EXPECT_EQ(summary->text, IncomeSummaryLines(IncomeSource::Visits, from, to,
                                                *ReadUserIncome(s, IncomeSource::Visits, from, to), true)
                                 .join(u'\n'));
    EXPECT_TRUE(all.find("sumace", 2));

    // The second run is by a user with the right to the income calculation but not to accounting.
    // The report must then shrink to his own visit, its totals included: 150 in place of 800.
    s.CurrentUser.UserId = bedrich;
    s.CurrentUser.Rights = RightIncomeCalculation;
    AnswerPeriod(ui(), "01.03.2026", "31.03.2026");
    // Emptied so that the first report cannot stand in for a second one that never opened.
    shown.reset();
    CapturePreview(ui(), shown);
    KalkulPrijmuClick(c);
    ASSERT_TRUE(shown);
    EXPECT_EQ(ElementTexts(*shown, "jmeno"), QStringList{"Bedřich"});
    EXPECT_EQ(ElementTexts(*shown, "c_celkem"), QStringList{"150,00"});
    EXPECT_EQ(ElementTexts(*shown, "celkem_c_celkem"), QStringList{"150,00"});
    EXPECT_FALSE(shown->find("sumace"));
    EXPECT_TRUE(ui().unexpected.isEmpty());
    EXPECT_TRUE(ui().messages.isEmpty());
}

// The slips' report: every user's slips, a slip without a patient, its summary on a page of its own.
TEST_F(IncomeCalculationsTest, TheSlipReport) {
    AnswerPeriod(ui(), "01.03.2026", "31.03.2026");
    std::optional<ReportDocument> shown;
    CapturePreview(ui(), shown);
    miPrKalkul0Click(c);
    ASSERT_TRUE(shown);
    EXPECT_EQ(ElementTexts(*shown, "jmeno"), QStringList({"Anna", "Cyril"}));
    EXPECT_EQ(ElementTexts(*shown, "zvire"), QStringList({"pes bígl Bety", "", "kočka perská Micka"}));
    // For slips this column holds the form of payment, where the visit report has the name of the
    // case.
    EXPECT_EQ(ElementTexts(*shown, "detail"), QStringList({"hotově", "kartou", "hotově"}));
    EXPECT_EQ(ElementTexts(*shown, "uhrada"), QStringList({"121,00", "240,00", "56,00"}));
    EXPECT_EQ(ElementTexts(*shown, "skupina_kuhrade"), QStringList({"121,00", "298,00"}));
    EXPECT_EQ(ElementTexts(*shown, "celkem_zaklad"), QStringList{"350,00"});
    // One page more than the visit report: the totals are on the second page and the summary on
    // the third.
    EXPECT_EQ(shown->pageCount(), 3);
    EXPECT_TRUE(shown->find("sumace", 3));
}

// The spreadsheet of the visits' summary cell by cell.
TEST_F(IncomeCalculationsTest, TheVisitSpreadsheetCellByCell) {
    // Called directly, without the menu, so no answers need to be queued.
    ASSERT_TRUE(WriteVisitIncomeSpreadsheet(s, from, to));
    QString error;
    const QString path = QDir(s.paths.tempFolder()).filePath("sestava.xlsx");
    const auto sheets = ReadSpreadsheet(path, &error);
    ASSERT_TRUE(sheets) << error.toStdString();
    const SpreadsheetSheet& sheet = sheets->first();
    EXPECT_EQ(sheet.text(0, 0), "Přehled kalkulace příjmů z návštěv za období 01.03.2026 - 31.03.2026");
    // The list starts at row 1 of the sheet, below the title, hence r + 1 in the loop. The users'
    // averages leave the margin cell empty where the text summary has "---".
    const QList<QStringList> rows = {
        {"uživatel", "návštěvy", "léky", "marže léků", "úkony", "materiál", "celkem"},
        {"Anna", "2", "100", "40", "500", "50", "650"},
        {"Bedřich", "1", "120", "20", "0", "30", "150"},
        {"celkem", "3", "220", "60", "500", "80", "800"},
        {"", "", "", "", "", "", ""},
        {"průměry na jednu návštěvu:", "%", "", "", "", "", ""},
        {"Anna", sheet.text(7, 1), "50", "", "250", "25", "325"},
        {"Bedřich", sheet.text(8, 1), "120", "", "0", "30", "150"},
        {"celkem", "100", sheet.text(9, 2), "20", sheet.text(9, 4), sheet.text(9, 5), sheet.text(9, 6)},
        {"Veškeré kalkulace jsou v cenách bez DPH.", "", "", "", "", "", ""},
    };
    for (int r = 0; r < rows.size(); ++r)
        for (int k = 0; k < 7; ++k)
            EXPECT_EQ(sheet.text(r + 1, k), rows[r][k]) << r + 1 << "," << k;
    // Thirds have no exact decimal form, so these cells are compared as numbers with a tolerance;
    // the expected table above takes their text from the sheet itself. Row 7 holds Anna's share, 2
    // of 3 visits or 200 / 3 percent, and row 9 the averages over all visits. The sheet keeps them
    // unrounded.
    EXPECT_NEAR(sheet.value(7, 1).toDouble(), 200.0 / 3, 1e-9);
    EXPECT_NEAR(sheet.value(9, 2).toDouble(), 220.0 / 3, 1e-9);
    EXPECT_NEAR(sheet.value(9, 6).toDouble(), 800.0 / 3, 1e-9);
    EXPECT_EQ(sheet.columnWidth(0), 25);
    EXPECT_EQ(ui().lastMessage(), "Sestava byla uložena do souboru " + QDir::toNativeSeparators(path));
    EXPECT_EQ(ui().openedFiles.last(), path);
}

// A margin that cannot be read ends the output: an error, no report, no file.
TEST_F(IncomeCalculationsTest, AFailingMarginEndsTheOutput) {
    // Without the purchase price the margin cannot be computed, although the amounts of the visits
    // are still readable. The output has to stop instead of showing a margin of zero.
    ASSERT_TRUE(db().execute(Sql("ALTER TABLE leky DROP nakup")));
    AnswerPeriod(ui(), "01.03.2026", "31.03.2026");
    std::optional<ReportDocument> shown;
    CapturePreview(ui(), shown);
    KalkulPrijmuClick(c);
    EXPECT_FALSE(shown);
    EXPECT_EQ(ui().messages.size(), 1);
    // The preview never opened, so the capture queued for it is dropped before the next step.
    ui().modalRuns.clear();

    // Cleared so that the spreadsheet's own error is counted from zero.
    ui().messages.clear();
    EXPECT_FALSE(WriteVisitIncomeSpreadsheet(s, from, to));
    EXPECT_EQ(ui().messages.size(), 1);
    EXPECT_FALSE(QFile::exists(QDir(s.paths.tempFolder()).filePath("sestava.xlsx")));
    EXPECT_TRUE(ui().openedFiles.isEmpty());
    // Checked after both failures: each has to leave the busy state it entered.
    EXPECT_EQ(ui().busyDepth, 0);
}

}  // namespace
}  // namespace karmo
