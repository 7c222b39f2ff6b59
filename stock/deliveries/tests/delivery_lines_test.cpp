/*
 * Reads sample delivery files of two kinds into lines, matches the lines to stock cards, and
 * checks the rules for editing, colouring and printing them. ReadDelivery does the matching for
 * one store and can take over amounts from an earlier reading, which is how a half-posted delivery
 * survives a change of store. Tests that need a database or a session use the fixture; the rules
 * that work on a line alone are tested without it. Reading must leave the database untouched, so
 * the row counts are compared before and after.
 */
#include <gtest/gtest.h>

#include "stock/deliveries/tests/delivery_test_support.h"

namespace karmo {
namespace {

using deliverytest::DeliveryFixture;

// The cells of the lines, a line of text each.
std::string deliveryCellRows(const QList<DeliveryLine>& lines) {
    QStringList rows;
    // The cells are compared as shown text, so decimal commas, rounding and the date format count
    // as well as the values.
    for (const DeliveryLine& line : lines)
        rows.append(DeliveryLineCells(line).join(u'|'));
    return rows.join(u'\n').toStdString();
}

// GoogleTest does not allow TEST and TEST_F in one suite, so the fixture's suite needs a name
// other than the DeliveryLines used for the plain tests.
class DeliveryLinesTest : public deliverytest::DeliveryTest {};

TEST_F(DeliveryLinesTest, ItemsAreMatchedAndFilledByColumnAndFileKind) {
    // Two cards of one code: the first is the card shown, the last gives the package data, and the
    // stock of both counts (10 in packages of 5 and 4 in packages of 2 make 4 packages).
    deliveryCard({.name = "Amoxicilin karta",
                  .package = "10 tbl",
                  .stock = 10,
                  .withdrawal = 7,
                  .supplierCode = "A100",
                  .batch = "B0"},
                 5, "8591111111111");
    deliveryCard({.name = "Amoxicilin karta 2",
                  .package = "20 tbl",
                  .drugKind = "2",
                  .stock = 4,
                  .withdrawal = 3,
                  .supplierCode = "A100",
                  .batch = "B123"},
                 2);
    // The .DOD line with code A200 must stay without a card: the one card of that code belongs to
    // supplier 12, while the file is read as supplier 11's.
    deliveryCard({.name = "Cizí", .supplierCode = "A200", .supplier = 12});
    // The dBASE file's cards; its Dexa is supplier 12's own.
    deliveryCard({.name = "Betadine karta",
                  .package = "50 ml",
                  .drugKind = "3",
                  .stock = 6,
                  .withdrawal = 5,
                  .supplierCode = "B100"},
                 1, "8592222222222");
    deliveryCard({.name = "Dexa karta", .drugKind = "6", .stock = 2, .supplierCode = "D1", .supplier = 12});
    // Shares the code D1 with the card above but not its supplier, so the Dexa line must neither
    // show this card nor take its package data.
    deliveryCard({.name = "Dexa cizí", .supplierCode = "D1"});
    const QList<int> before = writtenRows();

    struct Case {
        QString file;
        QString label;
        QString document;
        QStringList lines;
    };
    // A line without a card shows an empty card name, and a missing expiry reads 1.1.1900. Unit
    // prices are the package price over the units, 100 / 2 = 50, and the price with VAT is rounded
    // to two places, 80.5 x 1.21 = 97.405 to 97,41. Data in the file goes before the card's: the
    // dBASE Betadine shows 100 ml and kind 2 although its card says 50 ml and 3.
    const Case cases[] = {
        {"good_vat_id.DOD",
         "00000011",
         "DL2024-17",
         {"Amoxicilin 250 mg|Amoxicilin karta|2|4|3|3|31.12.2026|B123|n|50|100|21|A100|20 tbl|2|3|8590001|"
          "8590000000017|859000|B123|121|3|0",
          "Říčany USTÍ "
          "ž||1|0|2,5|2,5|1.1.1900|B200|n|80,5|80,5|21|A200||?|0|8590002|8590000000024|859000|B200|"
          "97,41|2,5|0",
          "Betadine||1|0|0|0|1.1.1900|B300|n|0|0|21|A300||?|0|8590003||859000|B300|0|0|0",
          // A free item is listed with nothing to load.
          "Zdarma vzorek||1|0|0|0|1.1.2027||n|0|0|21|A400||?|0|||||0|0|0"}},
        {"F2024001.dbf",
         "11",
         "F2024001",
         {"Amoxicilin 250 mg||1|0|1|1|1.1.1900|B124|n|120|120|21|A101||?|14|||||145,2|1|0",
          "Amoxicilin 250 mg|Amoxicilin karta|2|4|3|3|15.1.2027|B123|n|45|90|21|A100|20 "
          "tbl|2|3|||||108,9|3|0",
          "Betadine|Betadine karta|1|6|2|2|31.12.2026|S1|n|50|50|21|B100|100 "
          "ml|2|5|1234567|8590000000048|REG001|"
          "OP1|60,5|2|0",
          "Čípky dětské malé||1|0|4|4|1.10.2026||n|10|10|21|C1||?|0|||||12,1|4|0",
          "Dexa|Dexa karta|1|2|1|1|30.4.2028|S7|n|12,5|12,5|21|D1||6|0|||||15,13|1|0"}},
    };
    for (const Case& c : cases) {
        const auto listing = ReadDelivery(s, DeliveryFixture(c.file), "sklad");
        ASSERT_TRUE(listing) << c.file.toStdString();
        EXPECT_EQ(listing->supplierLabel, c.label);
        // The labels 00000011 and 11 both lead to supplier 11, so the text in the file need not
        // equal the stored number.
        EXPECT_EQ(listing->supplier, 11);
        EXPECT_EQ(listing->supplierName, "Alfa Vet");
        EXPECT_EQ(listing->document, c.document);
        EXPECT_EQ(deliveryCellRows(listing->lines), c.lines.join(u'\n').toStdString())
            << c.file.toStdString();
    }
    // The dBASE record whose expiry is no date is named, not silently dropped.
    EXPECT_EQ(
        t.ui().messageTexts(),
        QStringList{
            "Položky dodávky, které nelze načíst (1):\r\nzáznam 7 (Špatné datum): expirace není datum"});
    // Listing a delivery, matched or not, writes no rows.
    EXPECT_EQ(writtenRows(), before);

    // A practice that pays no VAT books the prices with VAT.
    s.CurrentUser.PracticeVatPayer = false;
    const auto gross = ReadDelivery(s, DeliveryFixture("good_vat_id.DOD"), "sklad");
    ASSERT_TRUE(gross);
    // The package price becomes the 121 with VAT, and the unit price follows as 121 / 2 = 60.5.
    // The second line has one unit to a package, so its unit price is the full 97.41.
    EXPECT_EQ(gross->lines[0].unitPrice, 60.5);
    EXPECT_EQ(gross->lines[0].packagePrice, 121);
    EXPECT_EQ(gross->lines[1].unitPrice, 97.41);
}

TEST_F(DeliveryLinesTest, WithBatchesTrackedTheCardOfTheBatchElseAnExhaustedElseTheLastIsShown) {
    setOption("SledovatSarze", 1);
    struct Case {
        QList<std::pair<QString, double>> cards;  // batch and level, in the order they are made
        QString shown;
    };
    // The file's first line carries batch B123. In the first case that card wins over the
    // exhausted B2; in the second nobody has the batch, and the first card at or below zero, B2,
    // goes before the later B3; in the third no card is exhausted, so the last one made is shown.
    const Case cases[] = {
        {{{"B1", 5}, {"B123", 3}, {"B2", 0}}, "B123"},
        {{{"B1", 5}, {"B2", 0}, {"B3", -1}}, "B2"},
        {{{"B1", 5}, {"B2", 2}}, "B2"},
    };
    for (const Case& c : cases) {
        // The cards share the code A100, so those of the previous case have to go or they would be
        // matched too.
        ASSERT_TRUE(db().execute(Sql("DELETE FROM sklad")));
        for (const auto& [batch, level] : c.cards)
            deliveryCard({.name = "šarže " + batch,
                          .stock = level,
                          .supplierCode = "A100",
                          .batch = batch,
                          .mayGoNegative = true});
        const auto listing = ReadDelivery(s, DeliveryFixture("good_vat_id.DOD"), "sklad");
        ASSERT_TRUE(listing);
        EXPECT_EQ(listing->lines[0].cardName, "šarže " + c.shown);
    }
}

TEST_F(DeliveryLinesTest, AChangeOfStoreMatchesAgainAndKeepsWhatIsStillToLoad) {
    // This card is in store skladp, so the first reading, for sklad, leaves the line without a
    // card.
    deliveryCard({.name = "Amoxicilin v obchodě", .stock = 3, .supplierCode = "A100"}, 1, {}, "skladp");
    auto listing = ReadDelivery(s, DeliveryFixture("good_vat_id.DOD"), "sklad");
    ASSERT_TRUE(listing);
    // Part of the first line was posted: 1 of its 3 packages remains.
    listing->lines[0].delivered = 1;
    listing->lines[0].toLoad = 1;

    // Passing the earlier lines keeps their open amounts, while card name and stock are looked up
    // again in the new store.
    const auto shop = ReadDelivery(s, DeliveryFixture("good_vat_id.DOD"), "skladp", &listing->lines);
    ASSERT_TRUE(shop);
    const DeliveryLine& line = shop->lines[0];
    EXPECT_EQ(line.cardName, "Amoxicilin v obchodě");
    EXPECT_EQ(line.stockPackages, 3);
    EXPECT_EQ(line.delivered, 1);
    EXPECT_EQ(line.toLoad, 1);
    // The remaining 1 also replaces the file's 3 as the amount the line goes back to.
    EXPECT_EQ(line.deliveredInFile, 1);
    EXPECT_EQ(shop->lines[1].delivered, 2.5);

    // Posted completely, the delivery offers to create its cards with one package each.
    for (DeliveryLine& l : listing->lines)
        l.delivered = 0;
    // With a delivered amount of 0 on each of the earlier lines, the new listing has nothing left
    // to load, which is the state in which the initial delivery is offered.
    auto done = ReadDelivery(s, DeliveryFixture("good_vat_id.DOD"), "skladp", &listing->lines);
    ASSERT_TRUE(done);
    EXPECT_TRUE(OffersInitialDelivery(done->lines));
    SetInitialDelivery(done->lines, true);
    for (const DeliveryLine& l : done->lines)
        EXPECT_EQ(std::make_pair(l.delivered, l.toLoad), std::make_pair(1.0, 1.0)) << l.name.toStdString();
    // Switching it off takes the line back to the carried amount of 0, not to the 3 in the file.
    SetInitialDelivery(done->lines, false);
    EXPECT_EQ(done->lines[0].delivered, 0);
}

TEST(DeliveryLines, InitialDeliveryOffersOnePackageWhereNothingWasDelivered) {
    QList<DeliveryLine> lines(3);
    lines[1].delivered = lines[1].toLoad = lines[1].deliveredInFile = 2;
    // One line with a delivered amount is enough to withhold the offer, and an empty list gets
    // none either.
    EXPECT_FALSE(OffersInitialDelivery(lines));
    EXPECT_FALSE(OffersInitialDelivery({}));
    SetInitialDelivery(lines, true);
    const auto amounts = [&] {
        QList<std::pair<double, double>> a;
        for (const DeliveryLine& l : lines)
            a.append({l.delivered, l.toLoad});
        return a;
    };
    // Switching on sets both amounts to 1 where nothing was delivered and leaves the line with 2
    // alone.
    EXPECT_EQ(amounts(), (QList<std::pair<double, double>>{{1, 1}, {2, 2}, {1, 1}}));
    lines[1].toLoad = 1;  // changed by the user meanwhile
    // Switching off restores the amounts from the file, so the 1 typed into the second line is
    // lost and it returns to 2.
    SetInitialDelivery(lines, false);
    EXPECT_EQ(amounts(), (QList<std::pair<double, double>>{{0, 0}, {2, 2}, {0, 0}}));
}

TEST(DeliveryLines, EditedCellsFollowTheirRules) {
    // The prices agree with each other at the start, 100 / 2 = 50 and 100 x 1.21 = 121, so a
    // change in one shows which others follow.
    DeliveryLine base;
    base.unitsPerPackage = 2;
    base.packagePrice = 100;
    base.unitPrice = 50;
    base.packagePriceWithVat = 121;
    base.vat = 21;
    base.toLoad = 3;
    // units, unit price, package price, price with VAT, to load, bonus, expiry
    const auto described = [](const DeliveryLine& l) {
        return QStringLiteral("%1 %2 %3 %4 %5 %6 %7")
            .arg(l.unitsPerPackage)
            .arg(l.unitPrice)
            .arg(l.packagePrice)
            .arg(l.packagePriceWithVat)
            .arg(l.toLoad)
            .arg(l.bonus, l.expiry.toString("d.M.yyyy"));
    };
    const QString bonusMessage =
        "Povoleno pouze:\r\n  a - použít cenu ze stávající skl. karty\r\n  n - použít cenu z dodávky";
    struct Case {
        int column;
        QString text;
        bool vatPayer;
        QString line;
        QString message;
    };
    // With 4 units the unit price becomes 100 / 4 = 25, while 0 units is dropped without a
    // message, as it could not divide the price. A package price of 12,5 gives 6.25 a unit and
    // 15.125 with VAT, rounded to 15.13; for a practice that pays no VAT the price with VAT stays
    // 12.5. A wrong bonus letter leaves the line as it was and returns the message.
    const Case cases[] = {
        {DcUnits, "4", true, "4 25 100 121 3 n 1.1.1900", {}},
        {DcUnits, "0", true, "2 50 100 121 3 n 1.1.1900", {}},
        {DcPackagePrice, "12,5", true, "2 6.25 12.5 15.13 3 n 1.1.1900", {}},
        {DcPackagePrice, "12,5", false, "2 6.25 12.5 12.5 3 n 1.1.1900", {}},
        {DcToLoad, "1,5", true, "2 50 100 121 1.5 n 1.1.1900", {}},
        {DcBonus, "A", true, "2 50 100 121 3 A 1.1.1900", {}},
        {DcBonus, "x", true, "2 50 100 121 3 n 1.1.1900", bonusMessage},
        {DcExpiry, "5.3.2027", true, "2 50 100 121 3 n 5.3.2027", {}},
        {DcExpiry, "", true, "2 50 100 121 3 n 1.1.1900", {}},
    };
    for (const Case& c : cases) {
        DeliveryLine line = base;
        // The emptied expiry starts from a real date; from the default 1.1.1900 the case would
        // pass even if the edit did nothing.
        line.expiry = c.column == DcExpiry && c.text.isEmpty() ? QDate(2026, 1, 1) : base.expiry;
        const auto message = ApplyDeliveryCellEdit(line, c.column, c.text, c.vatPayer);
        EXPECT_EQ(described(line), c.line) << c.column << " " << c.text.toStdString();
        EXPECT_EQ(message.value_or(QString()), c.message) << c.column << " " << c.text.toStdString();
    }

    DeliveryLine matched = base;
    matched.cardName = "Karta";
    struct Enter {
        const DeliveryLine* line;
        bool correcting;
        QList<int> enterable;
    };
    // A card name on the line locks the units and the descriptive cells, which can be typed when
    // no card is matched. Correcting opens the expiry as well.
    const Enter enters[] = {
        {&base,
         false,
         {DcUnits, DcToLoad, DcBatch, DcBonus, DcPackagePrice, DcPackage, DcDrugKind, DcWithdrawal, DcPdk,
          DcEan, DcRegistrationCode, DcOperationCode}},
        {&matched, false, {DcToLoad, DcBatch, DcBonus, DcPackagePrice}},
        {&matched, true, {DcToLoad, DcExpiry, DcBatch, DcBonus, DcPackagePrice}},
    };
    for (const Enter& e : enters) {
        QList<int> enterable;
        // The loop runs in column order, so the expected lists have to follow the order of the
        // column constants.
        for (int column = DcName; column <= DcLast; ++column)
            if (DeliveryCellEnterable(*e.line, column, e.correcting))
                enterable.append(column);
        EXPECT_EQ(enterable, e.enterable);
    }
}

TEST(DeliveryLines, ExpiryColoursFollowTheCalendarMonths) {
    const QDate today(2025, 12, 31);
    // Each limit belongs to the later band: the day two months on, 28 February, already has the
    // five-month colour, and 31 May is normal. 1.1.1900 means no expiry, so it must not be
    // coloured as expired.
    const std::pair<QDate, DeliveryExpiryColour> cases[] = {
        {QDate(2025, 12, 30), DeliveryExpiryColour::Expired},
        {QDate(2025, 12, 31), DeliveryExpiryColour::TwoMonths},
        // Two months on from 31 December is the last day of February.
        {QDate(2026, 2, 27), DeliveryExpiryColour::TwoMonths},
        {QDate(2026, 2, 28), DeliveryExpiryColour::FiveMonths},
        {QDate(2026, 5, 30), DeliveryExpiryColour::FiveMonths},
        {QDate(2026, 5, 31), DeliveryExpiryColour::Normal},
        {QDate(1900, 1, 1), DeliveryExpiryColour::Normal},
    };
    for (const auto& [expiry, colour] : cases)
        EXPECT_EQ(DeliveryExpiryColourOf(expiry, today), colour) << expiry.toString().toStdString();
}

TEST_F(DeliveryLinesTest, TheOverviewListsTheLinesInFixedColumns) {
    // Three packages of 10 units at 90 give the unit price 9,00. Stock, delivered and to load are
    // set to 1.5, 3 and 2, so swapped columns would show.
    DeliveryLine line = deliverytest::PostingLine("Amoxicilin 250 mg", "A100", 3, 10, 90, "Amoxicilin");
    line.stockPackages = 1.5;
    line.toLoad = 2;
    EXPECT_EQ(
        DeliveryOverviewLines("sklad 0", "Alfa Vet", {line}, QDate(2026, 3, 5)),
        QStringList({"D O D Á V K A  Z B O Ž Í  na  sklad 0", "Dodavatel: Alfa Vet",
                     "název dodávky                       název skl.karty                     baleni ks.  "
                     "stav bal.   dodávka     načíst  jedn.cena cena bal.",
                     "-----------------------------------+-----------------------------------+----------+"
                     "----------+----------+----------+---------+---------",
                     "Amoxicilin 250 mg                   Amoxicilin                                  10  "
                     "     1,50       3,00       2,00      9,00     90,00",
                     "", "5.3.2026", ""}));
    ASSERT_TRUE(WriteDeliveryOverview(s, "sklad 0", "Alfa Vet", {line}));
    const QString path = t.paths().tempFolder() + "sestava.txt";
    // The message shows the path with the platform's separators, while the path handed over for
    // opening keeps its forward slashes.
    EXPECT_EQ(t.ui().messageTexts(),
              QStringList{"Dodávka byla uložena do souboru " + QDir::toNativeSeparators(path)});
    EXPECT_EQ(t.ui().openedFiles, QStringList{path});
    EXPECT_TRUE(testing::ReadAll(path).contains("Dodavatel: Alfa Vet\r\n"));
}

}  // namespace
}  // namespace karmo
