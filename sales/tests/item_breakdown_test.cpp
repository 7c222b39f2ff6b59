/*
 * Checks the breakdown of an invoice's lines by animal at three depths. The sort is called on
 * hand-made lines alone; reading and painting run on visits and lines stored through the fixture;
 * the last test goes through the typed windows and looks at the report they hand to the preview.
 * Reports are compared as lists of texts gathered by element name, in printing order, so the
 * expected lists check order and count as well as wording.
 */
#include <gtest/gtest.h>

#include "core/base/session.h"
#include "sales/item_breakdown.h"
#include "sales/tests/sales_reports_support.h"
#include "sales/windows.h"

namespace karmo {
namespace {

using namespace testing;

// TEST_F derives a class from this one for each test and builds it anew, so the bodies use the
// fixture's session, owner and helpers directly and no test sees another's documents.
class ItemBreakdownTest : public ::testing::Test, protected DeliveryNotesFixture {};

TEST_F(ItemBreakdownTest, LinesOrderByDateOrByHerdAnimal) {
    auto line = [](const char* name, int day, const char* animal) {
        return BreakdownLine{.date = QDate(2026, 3, day), .name = name, .herdAnimal = animal};
    };
    // The mixed case of B and a is deliberate: compared by character code, B comes before a and
    // the 12th would read "ac"; ignoring case, it reads "ca", as the first case expects. The empty
    // animal of d sorts before the named ones.
    const QList<BreakdownLine> lines{line("a", 12, "B"), line("b", 10, "a"), line("c", 12, "a"),
                                     line("d", 10, ""), line("e", 11, "b")};
    const QList<BreakdownLine> noAnimals{line("x", 12, ""), line("y", 10, ""), line("z", 11, "")};
    struct Case {
        const char* what;
        QList<BreakdownLine> lines;
        bool byHerdAnimal;
        QString order;
    } cases[] = {
        {"by date, a day's lines by animal", lines, false, "dbeca"},
        {"by animal ignoring case, an animal's lines by date", lines, true, "dbcea"},
        {"by animal without animals: by date", noAnimals, true, "yzx"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The sort works in place, so it gets a copy of the case's lines.
        QList<BreakdownLine> ordered = c.lines;
        OrderBreakdownLines(ordered, c.byHerdAnimal);
        // The one-letter names joined in sorted order spell the result: e (b, 11th) before a (B,
        // 12th) gives the "ea" that ends "dbcea".
        QString names;
        for (const BreakdownLine& l : ordered)
            names += l.name;
        EXPECT_EQ(names, c.order);
    }
}

// The patients of the document's visits, herds first by species; each patient's drugs, services
// and materials of this document; the total with VAT is the sum of the lines' rounded totals.
TEST_F(ItemBreakdownTest, PatientsWithTheirLinesAndTwoSums) {
    const QString doc = "F26000007";
    const int visit = noteVisit(QDateTime(QDate(2026, 3, 10), QTime(9, 0)), "", doc);
    for (int i = 0; i < 3; ++i)
        AddDrugLine(s, {.visit = visit, .name = "Vitamín", .price = 0.05, .vat = 15, .document = doc});
    // This line belongs to the same visit but to another document, so it must appear neither among
    // the patient's lines nor in the sums: lines are chosen by their own document, not by their
    // visit's.
    AddServiceLine(s,
                   {.visit = visit, .name = "Vyšetření", .price = 300, .vat = 21, .document = "F26000008"});
    const int herd = AddHerd(s, {.owner = owner, .farm = "Farma Lhota", .stable = "Stáj 1"});
    // The herd's visit is stored second and dated later, yet its block is expected first, which
    // shows that herds precede other patients whatever the dates.
    const int cowVisit = noteVisit(QDateTime(QDate(2026, 3, 11), QTime(9, 0)), "", doc, 0, true,
                                   AddCase(s, {.patient = herd}));
    AddMaterialLine(s, {.visit = cowVisit,
                        .name = "obvaz",
                        .count = 2,
                        .price = 10,
                        .vat = 21,
                        .document = doc,
                        .herdAnimal = "CZ 1"});

    const auto breakdown = ReadItemBreakdown(s, doc, false);
    ASSERT_TRUE(breakdown);
    const ReportDocument printed = PaintItemBreakdown(s, *breakdown);
    EXPECT_EQ(NamedTexts(printed, "cislo"), QStringList{doc});
    EXPECT_EQ(NamedTexts(printed, "pacient"),
              QStringList({"Farma: Farma Lhota  Stáj: Stáj 1", "Pacient: pes, bígl, Bety"}));
    EXPECT_EQ(NamedTexts(printed, "sloupec2"), QStringList({"obvaz", "Vitamín", "Vitamín", "Vitamín"}));
    // The herd's line is the first one printed, so first() below picks its cells: 2 at 10.00 make
    // 20.00 without VAT, and 21 % more makes 24.20.
    const QStringList cow = {"11.03.2026", "obvaz", "2,000", "10,00", "20,00", "21", "24,20", "CZ 1"};
    for (int column = 1; column <= 8; ++column)
        EXPECT_EQ(NamedTexts(printed, QString("sloupec%1").arg(column)).first(), cow[column - 1]) << column;
    // 0.05 at 15 % is 0.0575, printed 0.06 three times: 0.18, not the 0.17 of the sum's own VAT.
    EXPECT_EQ(NamedTexts(printed, "bezDPH"), QStringList({"    20,00", "     0,15"}));
    EXPECT_EQ(NamedTexts(printed, "sDPH"), QStringList({"    24,20", "     0,18"}));
    EXPECT_EQ(NamedTexts(printed, "strana"), QStringList{"1"});

    // A document without billed visits prints its title alone.
    const auto none = ReadItemBreakdown(s, "F99999999", true);
    // Finding no lines counts as a successful read: the result is present and can be painted,
    // unlike a failed read.
    ASSERT_TRUE(none);
    const ReportDocument empty = PaintItemBreakdown(s, *none);
    EXPECT_EQ(empty.pageCount(), 1);
    EXPECT_TRUE(empty.texts().contains("Rozpis položek faktury na jednotlivá zvířata"));
    EXPECT_TRUE(NamedTexts(empty, "pacient").isEmpty());
}

// What the collective invoice and the list of documents open by name: each previews its report of
// the document.
TEST_F(ItemBreakdownTest, TheTypedWindowsPreviewTheDocumentsReports) {
    const QString doc = "F26000007";
    const int visit = noteVisit(QDateTime(QDate(2026, 3, 10), QTime(9, 0)), "00000012", doc);
    AddServiceLine(s, {.visit = visit, .name = "Vyšetření", .price = 300, .vat = 21, .document = doc});
    main.registry.addRegistered();
    struct Case {
        const char* what;
        // The closures hold doc and the fixture by reference and run only in the loop below, while
        // both still exist.
        std::function<std::optional<Nothing>()> open;
        const char* name;
        QString text;
    } cases[] = {
        {"breakdown",
         [&] { return c.windows.open(sales::ItemBreakdown, c, {.docNumber = doc, .byHerdAnimal = true}); },
         "cislo", doc},
        {"overview", [&] { return c.windows.open(sales::DeliveryNoteOverview, c, {.docNumber = doc}); },
         "nadpis", "Dodací listy k faktuře:  " + doc},
        {"notes",
         [&] {
             // Two copies are asked for, yet the note's number is expected once: the count does
             // not repeat the note within the previewed document.
             return c.windows.open(
                 sales::DeliveryNotePrint, c,
                 {.scope = sales::DeliveryNoteScope::Document, .docNumber = doc, .copies = 2});
         },
         "cislo", "00000012"},
    };
    // The loop variable is k because the closures and the fixture already use c.
    for (const Case& k : cases) {
        SCOPED_TRACE(k.what);
        ShownPreview shown;
        // The capture has to be set before the window opens, since the preview appears during
        // open(). A new ShownPreview in each round keeps an earlier report from satisfying a later
        // case.
        CaptureNextPreview(t.ui(), shown);
        EXPECT_TRUE(k.open());
        ASSERT_TRUE(shown.document);
        EXPECT_EQ(NamedTexts(*shown.document, k.name), QStringList{k.text});
    }
}

}  // namespace
}  // namespace karmo
