/*
 * Tests the booking of a procedure package onto a visit. A test fills a ProcedurePackage, stores
 * it with SaveProcedurePackage and passes its id and the counts to ApplyProcedurePackage. That
 * adds lines to vykony, leky and pzt, issues the drugs from their cards with journal rows of kind
 * 13, raises the visit totals and may point a drug slot at another card; a failure on the way
 * undoes it all. The last test needs no database and checks the fixed-position text made from a
 * package.
 */
#include <gtest/gtest.h>

#include <QLocale>

#include "items/procedure_package.h"
#include "items/procedure_package_editor_dialog.h"
#include "items/tests/booking_test_support.h"

namespace karmo {
namespace {

using bookingtest::BookingTest;

class PackageApplyTest : public BookingTest {
  protected:
    void SetUp() override {
        BookingTest::SetUp();
        // The visit starts with totals other than 0, so a test can tell a raise from an overwrite.
        ASSERT_TRUE(
            db().execute(Sql("UPDATE navsteva SET c_vykony = 10, c_leky = 20, c_pzt = 30, c_celkem = 60 "
                             "WHERE id = :id")
                             .bind("id", visit)));
    }

    // A row of the price list `table` (cis_vykonu or cis_pzt).
    int priceListRow(const char* table, const QString& name, double price, double vat) {
        // QLatin1String compares the text, where == on two char pointers would compare addresses.
        // Any name other than cis_pzt lands in the service list.
        if (QLatin1String(table) == QLatin1String("cis_pzt"))
            return testing::AddPriceListMaterial(s, {.name = name, .price = price, .vat = vat});
        return testing::AddPriceListService(s, {.name = name, .price = price, .vat = vat});
    }
    int save(const ProcedurePackage& p) {
        return SaveProcedurePackage(s, p, std::nullopt, QStringLiteral("sklad")).value_or(0);
    }
    ProcedurePackage stored(int id) { return LoadProcedurePackage(db(), id).value_or(ProcedurePackage()); }
    // Whole rows come back as lists, so one comparison covers the number of rows, their order and
    // the selected columns.
    QList<QList<QVariant>> table(const QString& sql) {
        QList<QList<QVariant>> out;
        for (const Row& r : rows(sql)) {
            QList<QVariant> values;
            for (int i = 0; i < r.count(); ++i)
                values.append(r.value(i));
            out.append(values);
        }
        return out;
    }
    QList<double> totals() {
        const auto r = db().selectFirst(
            Sql("SELECT c_vykony, c_leky, c_pzt, c_celkem FROM navsteva WHERE id = :id").bind("id", visit));
        return {(*r)->value(0).toDouble(), (*r)->value(1).toDouble(), (*r)->value(2).toDouble(),
                (*r)->value(3).toDouble()};
    }
    // (card, change, previous level) of the journal rows of kind 13, in order.
    QList<QList<QVariant>> journal() {
        return table("SELECT idsklad, zmena, oldstav FROM pohyby WHERE pohyb = 13 ORDER BY id");
    }
};

TEST_F(PackageApplyTest, BooksEveryKindOfLineIssuesTheDrugsAndRaisesTheVisitTotals) {
    const int service = priceListRow("cis_vykonu", "očkování", 100, 21);
    const int material = priceListRow("cis_pzt", "stříkačka", 15, 21);
    const int drug = card({.name = "Vakcína",
                           .package = "1 dávka",
                           .stock = 10,
                           .price = 30,
                           .vat = 12,
                           .salePrice = 50,
                           .withdrawal = 7,
                           .batch = "B1",
                           .group = 7,
                           .classId = 4});
    const int asMaterial =
        card({.name = "Obvaz", .stock = 5, .price = 5, .vat = 21, .salePrice = 20, .classId = 2});
    ProcedurePackage p;
    p.name = "Vakcinace";
    p.type = "S";
    p.serviceIds[0] = service;
    p.serviceNames[0] = "očkování";
    p.drugIds[0] = drug;
    p.drugNames[0] = "Vakcína";
    p.drugQuantities[0] = 2;
    p.drugIds[2] = asMaterial;
    p.drugNames[2] = "Obvaz";
    p.drugQuantities[2] = 1;
    // This drug is booked to pzt as a material line, yet it is still issued from its card and
    // multiplied by the drug count.
    p.drugAsMaterial[2] = true;
    p.materialIds[1] = material;
    p.materialNames[1] = "stříkačka";
    p.materialQuantities[1] = 2;
    const int id = save(p);

    // Each count multiplies the quantities of its kind. The vaccine makes 2 × 3 = 6 pieces at 50,
    // so 300; the bandage 1 × 3 = 3 at 20, so 60; the syringe 2 × 0.5 = 1 at 15; the service 2 ×
    // 100 = 200. The visit totals therefore rise by 200, 360 and 15, together 575.
    ASSERT_EQ(ApplyProcedurePackage(s, id, {.services = 2, .drugs = 3, .materials = 0.5}),
              PackageApplyResult::Applied);

    EXPECT_EQ(table("SELECT nazev, pocet, cena, dph, celkem, doklad, datum FROM vykony"),
              (QList<QList<QVariant>>{
                  {"očkování", 2, 100.0, 21.0, 200.0, "", QDateTime(QDate(2026, 3, 14), QTime(9, 30, 15))}}));
    // The line takes the card's sale price 50 as cena and its other price 30 as nakup.
    EXPECT_EQ(
        table("SELECT nazev, pocet, cena, dph, celkem, recept, skupina, jednotka, sarze, nakup, ochrana, "
              "sklad, idsklad, klasid FROM leky"),
        (QList<QList<QVariant>>{
            {"Vakcína", 6.0, 50.0, 12.0, 300.0, "N", 7, "1 dávka", "B1", 30.0, 7.0, 0, drug, 4}}));
    EXPECT_EQ(
        table("SELECT nazev, pocet, cena, dph, celkem, nakup, sklad, idsklad, klasid FROM pzt ORDER BY cis"),
        (QList<QList<QVariant>>{{"Obvaz", 3.0, 20.0, 21.0, 60.0, 5.0, 0, asMaterial, 2},
                                {"stříkačka", 1.0, 15.0, 21.0, 15.0, 0.0, 0, 0, 0}}));
    EXPECT_EQ(level(drug), 4);
    EXPECT_EQ(level(asMaterial), 2);
    EXPECT_EQ(journal(), (QList<QList<QVariant>>{{drug, -6.0, 10.0}, {asMaterial, -3.0, 5.0}}));
    // Relative to what the visit held; a drug booked as material counts among the drugs.
    EXPECT_EQ(totals(), (QList<double>{210, 380, 45, 635}));
}

TEST_F(PackageApplyTest, ANonPayerBooksRateZeroAndZeroPricesBookNoLineButStillIssue) {
    // The price list and the card carry 21 %, but a practice that is no VAT payer books rate 0.
    s.CurrentUser.PracticeVatPayer = false;
    const int free = priceListRow("cis_vykonu", "kontrola", 0, 21);
    const int paid = priceListRow("cis_vykonu", "vyšetření", 80, 21);
    // Sale price 0 keeps the drug out of leky, while the piece still leaves the stock, 3 to 2,
    // with a journal row. The free service leaves no line in vykony.
    const int sample = card({.name = "Vzorek", .stock = 3, .vat = 21, .salePrice = 0});
    ProcedurePackage p;
    p.name = "Kontrola";
    p.serviceIds = {free, paid, 0};
    p.serviceNames = {"kontrola", "vyšetření", ""};
    p.drugIds[0] = sample;
    p.drugNames[0] = "Vzorek";
    p.drugQuantities[0] = 1;
    const int id = save(p);

    ASSERT_EQ(ApplyProcedurePackage(s, id, {}), PackageApplyResult::Applied);

    EXPECT_EQ(table("SELECT nazev, dph, celkem FROM vykony"),
              (QList<QList<QVariant>>{{"vyšetření", 0.0, 80.0}}));
    EXPECT_TRUE(rows("SELECT * FROM leky").isEmpty());
    EXPECT_EQ(level(sample), 2);
    EXPECT_EQ(journal(), (QList<QList<QVariant>>{{sample, -1.0, 3.0}}));
}

TEST_F(PackageApplyTest, AShortCardIsReplacedByTheEarliestExpiringCardWithEnoughStock) {
    // The package needs 2 × 3 = 6 pieces and this card has 4. Both other cards have enough, so the
    // earlier expiry decides, January 2027 before June. The issue is not split: the short card
    // keeps its 4.
    const int shortCard =
        card({.name = "Milbemax", .expiry = QDate(2028, 1, 1), .stock = 4, .salePrice = 10});
    const int later = card({.name = "Milbemax", .expiry = QDate(2027, 6, 1), .stock = 10, .salePrice = 10});
    const int earlier = card({.name = "Milbemax", .expiry = QDate(2027, 1, 1), .stock = 8, .salePrice = 10});
    ProcedurePackage p;
    p.name = "Odčervení";
    p.drugIds[0] = shortCard;
    p.drugNames[0] = "Milbemax";
    p.drugQuantities[0] = 2;
    const int id = save(p);

    ASSERT_EQ(ApplyProcedurePackage(s, id, {.drugs = 3}), PackageApplyResult::Applied);

    // The replacement is stored in the package too, so its next use starts from the new card.
    EXPECT_EQ(stored(id).drugIds[0], earlier);
    EXPECT_EQ(level(earlier), 2);
    EXPECT_EQ(level(shortCard), 4);
    EXPECT_EQ(level(later), 10);
    EXPECT_EQ(journal(), (QList<QList<QVariant>>{{earlier, -6.0, 8.0}}));
}

TEST_F(PackageApplyTest, AfterBookingTheSlotPointsAtTheEarliestExpiringCardThatStillHasStock) {
    // The issue takes the last 2 pieces, so the slot then needs another card of the same name. The
    // one expiring in 2026 would come first but holds nothing, so the slot moves to the card with
    // 5 pieces.
    const int emptied = card({.name = "Frontline", .expiry = QDate(2027, 1, 1), .stock = 2, .salePrice = 10});
    const int next = card({.name = "Frontline", .expiry = QDate(2027, 5, 1), .stock = 5, .salePrice = 10});
    card({.name = "Frontline", .expiry = QDate(2026, 5, 1), .stock = 0, .salePrice = 10});
    card({.name = "", .stock = 3});  // an empty slot is not pointed at a card without a name
    ProcedurePackage p;
    p.name = "Antiparazitika";
    p.drugIds[0] = emptied;
    p.drugNames[0] = "Frontline";
    p.drugQuantities[0] = 2;
    const int id = save(p);

    ASSERT_EQ(ApplyProcedurePackage(s, id, {}), PackageApplyResult::Applied);

    EXPECT_EQ(level(emptied), 0);
    EXPECT_EQ(stored(id).drugIds[0], next);
    EXPECT_EQ(stored(id).drugNames[0], "Frontline");
    EXPECT_EQ(stored(id).drugIds[1], 0);
}

TEST_F(PackageApplyTest, OnlyTheIssuedCardsThatMayNotGoNegativeAreClampedWithAJournalRow) {
    s.Settings.NoStockWarnings = true;
    const int clamped = card({.name = "A", .stock = 1, .salePrice = 10});
    const int allowed = card({.name = "B", .stock = 1, .salePrice = 10, .mayGoNegative = true});
    const int untouched = card({.name = "C", .stock = 1, .salePrice = 10});
    ASSERT_TRUE(db().execute(Sql("UPDATE sklad SET stav = -5 WHERE id = :id").bind("id", untouched)));
    ProcedurePackage p;
    p.name = "Balíček";
    p.drugIds = {clamped, allowed, 0, 0, 0, 0};
    p.drugNames = {"A", "B", "", "", "", ""};
    p.drugQuantities = {3, 3, 0, 0, 0, 0};
    const int id = save(p);

    ASSERT_EQ(ApplyProcedurePackage(s, id, {}), PackageApplyResult::Applied);

    EXPECT_EQ(level(clamped), 0);
    EXPECT_EQ(level(allowed), -2);
    EXPECT_EQ(level(untouched), -5);
    // Both issues come first, each 1 - 3 = -2, and the clamp follows as a row of its own: +2 from
    // -2 brings card A to 0. Card B may go negative and keeps -2. Card C is below zero as well,
    // but the package does not issue it.
    EXPECT_EQ(journal(),
              (QList<QList<QVariant>>{{clamped, -3.0, 1.0}, {allowed, -3.0, 1.0}, {clamped, 2.0, -2.0}}));
    EXPECT_TRUE(t.ui().questions.isEmpty());
}

// The clamp gives back at most what this package took from the card: a card that stood below zero
// before the package stays where it stood, it is never raised out of nothing. Its line keeps what
// the card really lost for it.
TEST_F(PackageApplyTest, TheClampGivesBackNoMoreThanThePackageTookFromTheCard) {
    s.Settings.NoStockWarnings = true;
    struct Case {
        double before;
        double after;
        double givenBack;
        double writtenOff;
    };
    // The package takes 2 and the clamp returns what is missing to 0, but at most those 2. From -3
    // the level falls to -5 and returns to -3, so the line has written off 0. From 1 it falls to
    // -1, 1 comes back, and the line keeps 2 - 1 = 1.
    const Case cases[] = {{-3, -3, 2, 0}, {0, 0, 2, 0}, {1, 0, 1, 1}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.before);
        const QString name = QStringLiteral("Vakcína %1").arg(c.before);
        const int drug = card({.name = name, .salePrice = 50});
        ASSERT_TRUE(db().execute(
            Sql("UPDATE sklad SET stav = :stav WHERE id = :id").bind("stav", c.before).bind("id", drug)));
        ProcedurePackage p;
        p.name = QStringLiteral("Balíček %1").arg(c.before);
        p.drugIds = {drug, 0, 0, 0, 0, 0};
        p.drugNames = {name, "", "", "", "", ""};
        p.drugQuantities = {2, 0, 0, 0, 0, 0};
        const int id = save(p);

        ASSERT_EQ(ApplyProcedurePackage(s, id, {}), PackageApplyResult::Applied);

        EXPECT_EQ(level(drug), c.after);
        QList<QList<double>> journal;
        for (const Row& r :
             rows("SELECT zmena, oldstav FROM pohyby WHERE pohyb = 13 AND idsklad = :id ORDER BY id", drug))
            journal.append({r.value(0).toDouble(), r.value(1).toDouble()});
        EXPECT_EQ(journal, (QList<QList<double>>{{-2, c.before}, {c.givenBack, c.before - 2}}));
        EXPECT_EQ(value("SELECT odepsano FROM leky WHERE idsklad = :id", drug).toDouble(), c.writtenOff);
    }
    EXPECT_TRUE(t.ui().questions.isEmpty());
}

TEST_F(PackageApplyTest, TrackedStockStopsAShortPackageBeforeAnythingIsBooked) {
    // With stock tracked a shortage is a refusal: 2 pieces are needed and the card has 1.
    s.Settings.TrackStock = true;
    const int service = priceListRow("cis_vykonu", "očkování", 100, 21);
    const int drug = card({.name = "Vakcína", .stock = 1, .salePrice = 50});
    ProcedurePackage p;
    p.name = "Vakcinace";
    p.serviceIds[0] = service;
    p.serviceNames[0] = "očkování";
    p.drugIds[0] = drug;
    p.drugNames[0] = "Vakcína";
    p.drugQuantities[0] = 2;
    const int id = save(p);

    EXPECT_EQ(ApplyProcedurePackage(s, id, {}), PackageApplyResult::Refused);

    ASSERT_EQ(t.ui().messages.size(), 1);
    EXPECT_TRUE(
        t.ui().messages[0].text.endsWith("nelze vyskladnit větší množství než je na skladové kartě!"));
    // The service has no stock to run short of, yet it is not booked either: the refusal covers
    // the whole package.
    EXPECT_TRUE(rows("SELECT * FROM vykony").isEmpty());
    EXPECT_EQ(level(drug), 1);
    EXPECT_EQ(totals(), (QList<double>{10, 20, 30, 60}));
}

TEST_F(PackageApplyTest, AFailureRollsEverythingBackAndTheNextPressBooksThePackageOnce) {
    const int service = priceListRow("cis_vykonu", "očkování", 100, 21);
    const int drug = card({.name = "Vakcína", .stock = 10, .salePrice = 50});
    ProcedurePackage p;
    p.name = "Vakcinace";
    p.serviceIds[0] = service;
    p.serviceNames[0] = "očkování";
    p.drugIds[0] = drug;
    p.drugNames[0] = "Vakcína";
    p.drugQuantities[0] = 1;
    const int id = save(p);
    // The visit totals, written after the lines and the issue, refuse the change.
    QString error;
    ASSERT_TRUE(db().executeRaw("CREATE EXCEPTION package_test_stop 'stop'", &error)) << error.toStdString();
    // Failing at this late step means that the lines, the issue and its journal row must all be
    // undone.
    ASSERT_TRUE(
        db().executeRaw("CREATE TRIGGER package_test_stop FOR navsteva BEFORE UPDATE AS "
                        "BEGIN EXCEPTION package_test_stop; END",
                        &error))
        << error.toStdString();

    EXPECT_EQ(ApplyProcedurePackage(s, id, {}), PackageApplyResult::Failed);
    EXPECT_FALSE(t.ui().messages.isEmpty());  // the failed statement was reported
    EXPECT_TRUE(rows("SELECT * FROM vykony").isEmpty());
    EXPECT_TRUE(rows("SELECT * FROM leky").isEmpty());
    EXPECT_TRUE(journal().isEmpty());
    EXPECT_EQ(level(drug), 10);

    ASSERT_TRUE(db().executeRaw("DROP TRIGGER package_test_stop", &error)) << error.toStdString();
    // With the trigger gone the same package is applied again. One line of each kind, level 9 and
    // totals raised once, 10 + 100 and 20 + 50, show that the failed try left nothing behind.
    EXPECT_EQ(ApplyProcedurePackage(s, id, {}), PackageApplyResult::Applied);
    EXPECT_EQ(rows("SELECT * FROM vykony").size(), 1);
    EXPECT_EQ(rows("SELECT * FROM leky").size(), 1);
    EXPECT_EQ(level(drug), 9);
    EXPECT_EQ(totals(), (QList<double>{110, 70, 30, 210}));
}

TEST(PackageContentsTextTest, PacksTheIdsQuantitiesCountsAndNameAtFixedPositions) {
    // The default locale is set to C around the call, so the decimal points expected below do not
    // depend on the machine, and it is put back before the checks.
    const QLocale previous;
    QLocale::setDefault(QLocale::c());
    ProcedurePackage p;
    p.name = "Vakcinace psa";
    p.serviceIds = {12, 0, 345678};
    p.drugIds = {7, 0, 0, 0, 0, 123};
    p.drugQuantities = {2, 0, 0, 0, 0, 1.5};
    p.materialIds = {0, 99};
    p.materialQuantities = {0, 12345.678};
    const QString text = PackageContentsText(p, {.services = 3, .drugs = 1.25, .materials = 0});
    QLocale::setDefault(previous);

    // Ids take 6 digits filled with zeros; quantities and counts take 8 characters filled with
    // spaces, with two decimals. Unused slots are written as zeros, which keeps the positions
    // fixed. 12345.68 fills its 8 characters, so no gap precedes it. Ahead of the counts stand 18
    // + 36 + 48 + 12 + 16 = 130 characters. The name comes last, so its length shifts nothing.
    EXPECT_EQ(text, QStringLiteral("000012000000345678"
                                   "000007000000000000000000000000000123"
                                   "    2.00    0.00    0.00    0.00    0.00    1.50"
                                   "000000000099"
                                   "    0.0012345.68"
                                   "    3.00    1.25    0.00"
                                   "Vakcinace psa"));
    EXPECT_EQ(text.mid(130, 8), "    3.00");  // positions 131 to 138 hold the service count
}

}  // namespace
}  // namespace karmo
