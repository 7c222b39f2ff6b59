/*
 * Checks two printed overviews of delivery notes, one by day over a period and one for a single
 * billing document. Each test books visits through the shared fixture, reads the overview from the
 * database, paints it into a report and compares the texts that carry a given name in the report.
 * Reading and painting are separate steps, and settings are changed before the read so that both
 * steps see them. Expected amounts are compared as printed, including their leading spaces.
 */
#include <gtest/gtest.h>

#include "core/base/session.h"
#include "sales/delivery_note_overviews.h"
#include "sales/tests/sales_reports_support.h"

namespace karmo {
namespace {

using namespace testing;

// The fixture is a second base, so the test bodies use its session, owner and helpers directly.
class DeliveryNoteOverviewsTest : public ::testing::Test, protected DeliveryNotesFixture {};

// Two visits of one day under one day header with one day total; the totals of the period; with
// separate workplaces only the logged-in user's visits. Texts longer than 60 characters are cut.
TEST_F(DeliveryNoteOverviewsTest, DailyOverviewTotalsEachDay) {
    // The long street makes the payer's text 62 characters, two more than the line takes, so the
    // printed text ends in "Br" instead of "Brno".
    ASSERT_TRUE(
        db().execute(Sql("UPDATE majitel SET ulice = 'Nábřeží kapitána Jaroše a Svobody' WHERE id = :id")
                         .bind("id", owner)));
    // The afternoon visit is booked before the morning one, yet the numbers are expected as
    // 00000001, 00000002, so the order of insertion must not show in the report.
    noteVisit(QDateTime(QDate(2026, 3, 10), QTime(15, 30)), "00000002", {}, 50.5);
    noteVisit(QDateTime(QDate(2026, 3, 10), QTime(9, 0)), "00000001", {}, 100);
    noteVisit(QDateTime(QDate(2026, 3, 11), QTime(8, 0)), "00000003", {}, 20);
    noteVisit(QDateTime(QDate(2026, 3, 11), QTime(9, 0)), "", {}, 1000);  // no note
    // Given to another user just below, this visit counts only while workplaces are not separate.
    // It is the 5 that makes the second day 25 instead of 20.
    const int other = noteVisit(QDateTime(QDate(2026, 3, 11), QTime(10, 0)), "00000004", {}, 5);
    ASSERT_TRUE(db().execute(Sql("UPDATE navsteva SET userID = :u WHERE id = :id")
                                 .bind("u", AddUser(s, {.name = "Jiný"}))
                                 .bind("id", other)));

    // The same four noted visits under both settings. The visit without a number, worth 1000,
    // appears in neither: 150.50 + 25 = 175.50 and 150.50 + 20 = 170.50.
    struct Case {
        bool ownWorkplace;
        QStringList numbers, dayTotals;
        QString total;
    } cases[] = {
        {false, {"00000001", "00000002", "00000003", "00000004"}, {"   150,50", "    25,00"}, "175,50"},
        {true, {"00000001", "00000002", "00000003"}, {"   150,50", "    20,00"}, "170,50"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.ownWorkplace);
        // Has to be set before the read, which picks the visits. The last pass leaves it on for
        // the one-day overview after the loop.
        setOption("UdajePracoviste", c.ownWorkplace ? 1 : 0);
        const auto overview = ReadDailyOverview(s, QDate(2026, 3, 1), QDate(2026, 3, 31));
        ASSERT_TRUE(overview);
        const ReportDocument doc = PaintDailyOverview(s, *overview);
        EXPECT_EQ(NamedTexts(doc, "den"), QStringList({"10.03.2026", "11.03.2026"}));
        EXPECT_EQ(NamedTexts(doc, "cislo"), c.numbers);
        EXPECT_EQ(NamedTexts(doc, "zaDen"), c.dayTotals);
        EXPECT_EQ(NamedTexts(doc, "celkemVse"), QStringList{c.total});
    }
    // First and last day are the same, and both of that day's visits are still listed, so the
    // period includes both its ends.
    const auto overview = ReadDailyOverview(s, QDate(2026, 3, 10), QDate(2026, 3, 10));
    ASSERT_TRUE(overview);
    const ReportDocument doc = PaintDailyOverview(s, *overview);
    EXPECT_EQ(NamedTexts(doc, "nadpis"),
              QStringList{"Denní přehled dodacích listů:  Veterina Brno IČ:12345678"});
    EXPECT_EQ(NamedTexts(doc, "obdobi"), QStringList{"od 10.03.2026 do 10.03.2026"});
    const QString payer = "Petr Dvořák, Nábřeží kapitána Jaroše a Svobody 12, 602 00 Brno";
    // Payer and animal are printed once for each visit, hence two equal texts.
    EXPECT_EQ(NamedTexts(doc, "platce"), QStringList(2, payer.left(60)));
    EXPECT_EQ(NamedTexts(doc, "zvire"), QStringList(2, "zvíře: pes, bígl"));
}

// Per visit: drugs, services, other items and travel (a service named with "cestovné", small
// letters only), the VAT at the two rates in force and nothing at another rate; per animal the
// sums; the document's totals on a page of their own.
TEST_F(DeliveryNoteOverviewsTest, DocumentOverviewSplitsEachVisit) {
    const QString doc = "F26000009";
    const int first = noteVisit(QDateTime(QDate(2026, 3, 10), QTime(9, 0)), "00000001", doc);
    AddDrugLine(s, {.visit = first, .price = 100, .vat = 15, .document = doc});
    AddServiceLine(s, {.visit = first, .price = 200, .vat = 21, .document = doc});
    // Has no note number but belongs to the document, so it is listed with an empty number.
    const int second = noteVisit(QDateTime(QDate(2026, 3, 11), QTime(9, 0)), "", doc);
    AddServiceLine(s, {.visit = second, .name = "cestovné Brno", .price = 40, .vat = 21, .document = doc});
    // Differs from the line above by its capital letter and therefore counts as a service: 10
    // under services, 40 under travel.
    AddServiceLine(s, {.visit = second, .name = "Cestovné", .price = 10, .vat = 21, .document = doc});
    AddMaterialLine(s, {.visit = second, .price = 30, .vat = 10, .document = doc});
    const int herd = AddHerd(s, {.owner = owner, .farm = "Farma Lhota", .stable = "Stáj 1"});
    const int cow = noteVisit(QDateTime(QDate(2026, 3, 12), QTime(9, 0)), "00000002", doc, 0, true,
                              AddCase(s, {.patient = herd}));
    AddServiceLine(s, {.visit = cow, .price = 100, .vat = 21, .document = doc});
    // Belongs to another document and must stay out of the lists and totals below.
    noteVisit(QDateTime(QDate(2026, 3, 12), QTime(9, 0)), "00000003", "F26000010");

    const auto overview = ReadDocumentOverview(s, doc);
    ASSERT_TRUE(overview);
    const ReportDocument printed = PaintDocumentOverview(s, *overview);
    EXPECT_EQ(NamedTexts(printed, "nadpis"), QStringList{"Dodací listy k faktuře:  F26000009"});
    EXPECT_EQ(NamedTexts(printed, "majitel"), QStringList{"Petr Dvořák"});
    EXPECT_EQ(NamedTexts(printed, "zvire"),
              QStringList({"pes bígl Bety", "farma: Farma Lhota   stáj: Stáj 1"}));
    EXPECT_EQ(NamedTexts(printed, "dodak"), QStringList({"00000001", "", "00000002"}));
    // Collects one printed row of seven amounts. The texts are named by prefix and column,
    // "castka1" to "castka7", and row picks the occurrence; a missing one gives an empty string,
    // so the comparison fails instead of reading past the end.
    auto amounts = [&printed](const QString& name, int row) {
        QStringList texts;
        for (int column = 1; column <= 7; ++column)
            texts << NamedTexts(printed, name + QString::number(column)).value(row);
        return texts;
    };
    // Drugs, services, other, travel, total, total with VAT, VAT: 100 at 15 % and 200 at 21 % give
    // 57 of VAT; the material at 10 % none.
    EXPECT_EQ(amounts("castka", 0), QStringList({"  100,00", "  200,00", "    0,00", "    0,00", "  300,00",
                                                 "  357,00", "   57,00"}));
    EXPECT_EQ(amounts("castka", 1), QStringList({"    0,00", "   10,00", "   30,00", "   40,00", "   80,00",
                                                 "   90,50", "   10,50"}));
    // The dog's two visits together: 300 + 80 = 380 without VAT, 57 + 10.50 = 67.50 of VAT, 447.50
    // in all.
    EXPECT_EQ(amounts("stajCelkem", 0), QStringList({"   100,00", "   210,00", "    30,00", "    40,00",
                                                     "   380,00", "   447,50", "    67,50"}));
    // Adds the herd's one service of 100 with 21 of VAT to the dog's sums: 380 + 100 = 480 and
    // 67.50 + 21 = 88.50.
    EXPECT_EQ(amounts("celkem", 0), QStringList({"   100,00", "   310,00", "    30,00", "    40,00",
                                                 "   480,00", "   568,50", "    88,50"}));
    ASSERT_GE(printed.pageCount(), 2);
    // Pages count from 1, so pageCount is also the number of the last page.
    EXPECT_TRUE(printed.find("fakturaCelkem", printed.pageCount()));
    EXPECT_FALSE(printed.find("fakturaCelkem", 1));

    // The same document is read and painted again, as the heading follows this setting.
    s.Settings.ReceiptTitle = 1;
    EXPECT_EQ(NamedTexts(PaintDocumentOverview(s, *ReadDocumentOverview(s, doc)), "nadpis"),
              QStringList{"Dodací listy k platebnímu výměru:  F26000009"});
}

}  // namespace
}  // namespace karmo
