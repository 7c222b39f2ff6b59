// The cost estimate's logic: the item dialog's arithmetic and item text, the rows and their totals,
// the items and packages added, the euro amount.
#include "sales/cost_estimate.h"
#include "sales/tests/estimate_test_support.h"

namespace karmo {
namespace {

using estimatetest::EstimateTest;
using estimatetest::PackageListText;
using estimatetest::VaccinationText;
using Field = EstimateItemField;
using Source = EstimatePackageLine::Source;

// Each case starts from fields that may be stale, names the one just typed and expects the other
// amounts to be rebuilt around it. Count and rate are inputs in every case, so they come back
// unchanged, except that a count of 0 becomes 1 when a total is typed, since no unit price can be
// divided out of it.
TEST(EstimateItemArithmetic, TheOtherFieldsFollowTheOneTypedWhichKeepsWhatWasTyped) {
    struct Case {
        const char* what;
        Field typed;
        EstimateItemValues before;  // count, price, total, vat, price with VAT, total with VAT
        EstimateItemValues after;
    };
    // Worked cases: a price of 10.5 at 10 % gives 11.55 with VAT, and three of them 31.5 and
    // 34.65. A total of 100 for 4 gives 25 each, 30.25 with VAT, 121 in all. In the "rate" case
    // the old 121 and 242 must give way to 115 and 230. In the "price with VAT" case the total
    // with VAT comes from the typed 100, so it is 200 and not the 199.99 that 165.28 * 1.21 would
    // give.
    const Case cases[] = {
        {"count", Field::Count, {2, 100, 0, 21, 0, 0}, {2, 100, 200, 21, 121, 242}},
        {"price", Field::Price, {3, 10.5, 0, 10, 0, 0}, {3, 10.5, 31.5, 10, 11.55, 34.65}},
        {"total", Field::Total, {4, 0, 100, 21, 0, 0}, {4, 25, 100, 21, 30.25, 121}},
        {"total with count 0", Field::Total, {0, 0, 300, 21, 0, 0}, {1, 300, 300, 21, 363, 363}},
        {"rate", Field::Vat, {2, 100, 200, 15, 121, 242}, {2, 100, 200, 15, 115, 230}},
        // 100 / 1.21 = 82.64, whose price with VAT would be 99.99: what was typed stays.
        {"price with VAT", Field::PriceWithVat, {2, 0, 0, 21, 100, 0}, {2, 82.64, 165.28, 21, 100, 200}},
        {"total with VAT", Field::TotalWithVat, {1, 0, 0, 21, 0, 121}, {1, 100, 100, 21, 121, 121}},
        {"total with VAT, count 0", Field::TotalWithVat, {0, 0, 0, 21, 0, 242}, {1, 200, 200, 21, 242, 242}},
        {"a negative price", Field::Price, {2, -50, 0, 21, 0, 0}, {2, -50, -100, 21, -60.5, -121}},
    };
    // The values are changed in place, so each case works on its own copy; `what` names the
    // failing case, because all of them share these lines.
    for (const Case& c : cases) {
        EstimateItemValues v = c.before;
        EstimateItemFieldChanged(v, c.typed);
        EXPECT_DOUBLE_EQ(v.count, c.after.count) << c.what;
        EXPECT_DOUBLE_EQ(v.price, c.after.price) << c.what;
        EXPECT_DOUBLE_EQ(v.total, c.after.total) << c.what;
        EXPECT_DOUBLE_EQ(v.vat, c.after.vat) << c.what;
        EXPECT_DOUBLE_EQ(v.priceWithVat, c.after.priceWithVat) << c.what;
        EXPECT_DOUBLE_EQ(v.totalWithVat, c.after.totalWithVat) << c.what;
    }

    // A count left at 0 is 1, and the totals follow it.
    EstimateItemValues left{0, 80, 0, 10, 88, 0};
    // Leaving the field is a step of its own after typing: the count of 0 becomes 1, so the totals
    // go from 0 to 80 and 88 while both unit prices stay.
    EstimateItemFieldLeft(left, Field::Count);
    EXPECT_EQ(left, (EstimateItemValues{1, 80, 80, 10, 88, 88}));
}

// The text has fixed places: 55 for the name, padded on the right, then six numbers of 10 places
// each, padded on the left, 115 in all. Writer and reader must agree on these widths, as nothing
// separates the fields.
TEST(EstimateItemText, ItemsArePackedByPositionAndReadBackWithoutReadingPastTheEnd) {
    const EstimateItem item{"  Ošetření drápů", "2,00", "150,00", "300,00", "21,00", "181,50", "363,00"};
    const QString text = EstimateItemText(item);
    // The blanks before the name are trimmed, which leaves 14 characters and 41 of padding up to
    // place 55.
    EXPECT_EQ(text, "Ošetření drápů" + QString(41, ' ') +
                        "      2,00    150,00    300,00     21,00    181,50    363,00");
    ASSERT_EQ(text.size(), 115);
    // The round trip returns the trimmed name, so the expected item differs from the one packed in
    // that field alone.
    EstimateItem back = item;
    back.name = "Ošetření drápů";
    EXPECT_EQ(ReadEstimateItemText(text), back);

    // A name longer than its 55 places is cut; a text cut short gives what it holds.
    EXPECT_EQ(EstimateItemText({QString(60, 'x'), "1,00"}).left(65), QString(55, 'x') + "      1,00");
    // 70 characters hold the name, the whole count (places 56 to 65) and five places of the price,
    // "    1", which trims to "1". The fields beyond the cut stay empty.
    EXPECT_EQ(ReadEstimateItemText(text.left(70)), (EstimateItem{"Ošetření drápů", "2,00", "1"}));
    EXPECT_EQ(ReadEstimateItemText("Krátký  "), (EstimateItem{"Krátký"}));
    EXPECT_EQ(ReadEstimateItemText(QString()), EstimateItem{});
}

class CostEstimateTest : public EstimateTest {};

// `row()` and the row numbers count from 1, while the list `rows` counts from 0, so
// `rows.insert(1, ...)` below makes row 2.
TEST_F(CostEstimateTest, RowsFillFromTheTopAndTheTotalsFollowThemDownToTheFirstRowThatIsNoNumber) {
    CostEstimate e = NewCostEstimate(s);
    ASSERT_EQ(e.rowCount(), 1);
    // A new estimate already holds one empty row, and that row is the free one, so the first item
    // fills it and the count stays at 1.
    EXPECT_EQ(NextFreeRow(e), 1);

    // A card of 100 without VAT at 21 % for 2.5 units, then a service of 300 at 21 %.
    EXPECT_EQ(AddEstimateItem(s, e, "Vakcína", 2.5, 100, 21), 1);
    // The count is written with a decimal point and without padding, the amounts with a comma and
    // padded to 8 places. 2.5 * 100 = 250, and with 21 % 302.50.
    EXPECT_EQ(e.row(1), (EstimateRow{"Vakcína", "2.5", "  100,00", "21", "  250,00", "  302,50"}));
    EXPECT_EQ(AddEstimateItem(s, e, "Vyšetření", 1, 300, 21), 2);
    EXPECT_DOUBLE_EQ(e.suma, 550);
    EXPECT_DOUBLE_EQ(e.celkem, 665.5);

    // The first free row is filled before a row is appended.
    e.rows.insert(1, EstimateRow{});
    // The list was changed directly, so the sums have to be recalculated by hand; adding and
    // deleting through the functions does it by itself. "Vyšetření" now stands below the empty row
    // and drops out, leaving 250 of 550.
    RecalculateEstimate(e);
    EXPECT_DOUBLE_EQ(e.suma, 250) << "an empty row ends the sums";
    EXPECT_EQ(NextFreeRow(e), 2);
    e.rows.removeAt(1);

    // "X" on row 1 of two moves the other item up; on the only row it leaves one empty row.
    DeleteEstimateRow(e, 1);
    ASSERT_EQ(e.rowCount(), 1);
    EXPECT_EQ(e.row(1).name, "Vyšetření");
    EXPECT_DOUBLE_EQ(e.celkem, 363);
    DeleteEstimateRow(e, 1);
    EXPECT_EQ(e.rows, QList<EstimateRow>{EstimateRow{}});
    EXPECT_DOUBLE_EQ(e.suma, 0);
    EXPECT_DOUBLE_EQ(e.celkem, 0);
}

// The rate passed in is replaced by 0 and not merely left out of the sum, so both totals of the
// row are the same 250.
TEST_F(CostEstimateTest, APracticeThatIsNoVatPayerPricesWithoutVat) {
    nonPayer();
    CostEstimate e = NewCostEstimate(s);
    AddEstimateItem(s, e, "Vakcína", 2.5, 100, 21);
    EXPECT_EQ(e.row(1), (EstimateRow{"Vakcína", "2.5", "  100,00", "0", "  250,00", "  250,00"}));
    EXPECT_DOUBLE_EQ(e.celkem, 250);
}

// The item travels as the packed text and is read back before it fills the row. Item and row order
// their fields differently: the row has the rate before the total and holds no unit price with
// VAT.
TEST_F(CostEstimateTest, AnItemOfTheDialogFillsItsRowAndPresetsTheDialogForAChange) {
    CostEstimate e = NewCostEstimate(s);
    SetEstimateRowFromItem(e, NextFreeRow(e),
                           ReadEstimateItemText(EstimateItemText(
                               {"Kastrace", "2,00", "150,00", "300,00", "21,00", "181,50", "363,00"})));
    // The dialog's texts are taken over as they are, without the padding to 8 places that
    // `AddEstimateItem` gives.
    EXPECT_EQ(e.row(1), (EstimateRow{"Kastrace", "2,00", "150,00", "21,00", "300,00", "363,00"}));
    EXPECT_DOUBLE_EQ(e.celkem, 363);

    const auto preset = EstimateRowValues(s, e, 1);
    ASSERT_TRUE(preset);
    // The row does not hold 181.5; it is worked out again as 150 * 1.21.
    EXPECT_EQ(*preset, (EstimateItemValues{2, 150, 300, 21, 181.5, 363}));
    // A count the stock wrote with a decimal point is a number too.
    AddEstimateItem(s, e, "Vakcína", 2.5, 100, 21);
    ASSERT_TRUE(EstimateRowValues(s, e, 2));
    EXPECT_DOUBLE_EQ(EstimateRowValues(s, e, 2)->count, 2.5);

    // An empty row has no numbers to change.
    e.rows.append(EstimateRow{});
    // The empty count is the first text that fails to read. The caller gets no values and the user
    // one message, not one for each empty field; the two readable rows before it gave none.
    EXPECT_FALSE(EstimateRowValues(s, e, 3));
    EXPECT_EQ(ui().messageTexts(), QStringList{"'' není platné číslo."});
}

// The client's phones in the label as every document prints them: a fax alone under its own
// label, nothing without a number.
TEST(EstimateClientLabel, ThePhonesAreTheDocumentsPhoneLine) {
    const struct {
        const char* tel1;
        const char* tel2;
        const char* fax;
        const char* phones;
    } cases[] = {
        {"602111222", "", "", ", tel.:602111222"},
        {"", "", "543", ", fax: 543"},
        {"602111222", "777", "543", ", tel.:602111222, 777, fax: 543"},
        {"", "", "", ""},
    };
    tmajitel o;
    o.FirstName = "Petr";
    o.Surname = "Dvořák";
    o.Street = "Dlouhá";
    o.HouseNo = "12";
    o.Town = "Brno";
    // One owner serves all the cases, so each must replace the phones of the one before. The phone
    // text brings its own leading comma, which is why nothing stands between the town and it, and
    // an empty one leaves no stray separator.
    for (const auto& c : cases) {
        o.Phones = OwnerPhoneText(c.tel1, c.tel2, c.fax);
        EXPECT_EQ(EstimateClientLabel(o, "204123456"), QStringLiteral("Petr Dvořák, Dlouhá 12, Brno") +
                                                           c.phones + QStringLiteral(", doklad:204123456"))
            << c.phones;
    }
}

TEST_F(CostEstimateTest, TheLabelsNameTheClientWithHisDocumentAndTheAnimalOrTheHerd) {
    CostEstimate e = NewCostEstimate(s);
    EXPECT_EQ(e.clientLabel, "Petr Dvořák, Dlouhá 12, Brno, tel.:602111222, doklad:204123456");
    EXPECT_EQ(e.patientLabel, "pes, bígl, Bety, fena, nar.12.05.2020");
    EXPECT_EQ(e.ownerBirthDate, "3.4.1970");

    tmajitel o = s.CurrentOwner;
    o.Title = "MVDr.";
    o.Phones.clear();
    // The title goes before the name, and ", doklad:" is printed even when there is no document
    // number.
    EXPECT_EQ(EstimateClientLabel(o, ""), "MVDr. Petr Dvořák, Dlouhá 12, Brno, doklad:");
    selectPatient(testing::AddHerd(s, {.owner = owner, .farm = "Farma Lhota", .stable = "Stáj 2"}));
    EXPECT_EQ(EstimatePatientLabel(s.CurrentPatient), "Farma: Farma Lhota  Stáj: Stáj 2");
}

// An id of 0 marks an empty slot, and a quantity belongs to the id in the same slot. The
// quantities are multiplied: drugs 1.5 * 2 = 3 and 2 * 2 = 4, materials 3 * 0.5 = 1.5, while a
// service takes the count alone.
TEST(EstimatePackageTexts, BothFormatsAreReadByPositionWithoutTheEmptySlotsAndNeverPastTheEnd) {
    PackageListText list;
    list.services = {7, 0, 9};
    list.drugs = {11, 0, 0, 0, 0, 12};
    list.drugQuantities = {1.5, 0, 0, 0, 0, 2};
    list.materials = {0, 21};
    list.materialQuantities = {0, 3};
    list.serviceCount = 2;
    list.drugMultiplier = 2;
    list.materialMultiplier = 0.5;
    EXPECT_EQ(ReadPackageContentsText(list.text()), (EstimatePackage{{{Source::Service, 7, 2},
                                                                      {Source::Service, 9, 2},
                                                                      {Source::Card, 11, 3},
                                                                      {Source::Card, 12, 4},
                                                                      {Source::Material, 21, 1.5}},
                                                                     0,
                                                                     "Kastrace"}));

    VaccinationText vaccination;
    vaccination.drugs = {0, 31, 0, 0, 0, 0};
    vaccination.drugQuantities = {0, 1.5, 0, 0, 0, 0};
    vaccination.services = {0, 0, 8};
    vaccination.vaccinations = 2;
    vaccination.materialPrice = 35;
    // Here the cards come before the services, and the number of vaccinations multiplies both: 1.5
    // * 2 = 3 for the card, 2 for the service. The material price of 35 is not multiplied.
    EXPECT_EQ(ReadVaccinationPackageText(vaccination.text()),
              (EstimatePackage{{{Source::Card, 31, 3}, {Source::Service, 8, 2}}, 35, "Vakcinace psa"}));

    // Cut within the drug quantities: the ids are there, the quantities and counts are not.
    const EstimatePackage cut = ReadVaccinationPackageText(vaccination.text().left(75));
    // The vaccination count and the material price still lie before the cut, so the service keeps
    // its 2. The card's line is kept with quantity 0, as only an id of 0 drops a line.
    EXPECT_EQ(cut.lines, (QList<EstimatePackageLine>{{Source::Card, 31, 0}, {Source::Service, 8, 2}}));
    EXPECT_DOUBLE_EQ(cut.materialPrice, 35);
    EXPECT_TRUE(cut.name.isEmpty());
    EXPECT_EQ(ReadPackageContentsText("000007"), (EstimatePackage{{{Source::Service, 7, 0}}, 0, ""}));
    EXPECT_EQ(ReadPackageContentsText(QString()), EstimatePackage{});
}

TEST_F(CostEstimateTest, APackageAddsWhatItsStorePriceListsAndConsumablesHoldAndNamesAnUnnamedProcedure) {
    s.CurrentStoreTable = "sklad1";
    const int vaccine = card("Nobivac", 10, 100, 21, 1);
    card("Jiná", 10, 80, 21, 0);
    const int elsewhere = card("Jen v nule", 10, 80, 21, 0);
    // Confirms that the card is really absent from the current store's table; otherwise the
    // skipped line below would prove nothing.
    ASSERT_TRUE(value("SELECT id FROM sklad1 WHERE id = :id", elsewhere).isNull());
    const int service = testing::AddPriceListService(s, {.name = "Vakcinace", .price = 200, .vat = 21});
    const int material = testing::AddPriceListMaterial(s, {.name = "Stříkačka", .price = 5, .vat = 10});

    CostEstimate e = NewCostEstimate(s);
    const EstimatePackage vaccination{{{Source::Card, vaccine, 3},
                                       {Source::Card, elsewhere, 1},  // a card of another store
                                       {Source::Service, service, 2},
                                       {Source::Service, service + 100, 1}},  // gone
                                      35,
                                      "Vakcinace psa"};
    // Four lines go in, but the card of another store and the missing service are passed over
    // without a message. The third row is the consumables, which come from the package's price and
    // not from a line.
    EXPECT_EQ(AddEstimatePackage(s, e, vaccination), 3);
    ASSERT_EQ(e.rowCount(), 3);
    EXPECT_EQ(e.row(1), (EstimateRow{"Nobivac", "3", "  100,00", "21", "  300,00", "  363,00"}));
    EXPECT_EQ(e.row(2), (EstimateRow{"Vakcinace", "2", "  200,00", "21", "  400,00", "  484,00"}));
    EXPECT_EQ(e.row(3), (EstimateRow{"spotřební materiál", "1", "   35,00", "10", "   35,00", "   38,50"}));
    EXPECT_EQ(e.procedure, "Vakcinace psa");

    // Without consumables no row of them; a typed procedure name stays.
    e.procedure = "Kastrace";
    // The result is the number of the last row filled, not the number of rows added: one item
    // gives 4 here. It is 0 when nothing could be added.
    EXPECT_EQ(AddEstimatePackage(s, e, {{{Source::Material, material, 4}}, 0, "Balíček"}), 4);
    EXPECT_EQ(e.row(4), (EstimateRow{"Stříkačka", "4", "    5,00", "10", "   20,00", "   22,00"}));
    EXPECT_EQ(e.rowCount(), 4);
    EXPECT_EQ(e.procedure, "Kastrace");
    EXPECT_EQ(AddEstimatePackage(s, e, {{{Source::Card, elsewhere, 1}}, 0, "Nic"}), 0);
    EXPECT_TRUE(ui().messages.isEmpty());
}

// The euro amount stays 0 until it is switched on, then follows every added item: 1000 / 25.5 =
// 39.22 and 1250 / 25.5 = 49.02, rounded to cents.
TEST_F(CostEstimateTest, TheEuroAmountFollowsTheRateAndANewRateIsThePractices) {
    run(Sql("UPDATE config SET kurs = 25.5"));
    CostEstimate e = NewCostEstimate(s);
    AddEstimateItem(s, e, "Operace", 1, 1000, 0);
    EXPECT_DOUBLE_EQ(e.euro, 0);
    ASSERT_TRUE(PressEstimateEuro(s, e));
    EXPECT_TRUE(e.euroShown);
    EXPECT_DOUBLE_EQ(e.euro, 39.22);
    AddEstimateItem(s, e, "Kontrola", 1, 250, 0);
    EXPECT_DOUBLE_EQ(e.euro, 49.02);

    // A negative rate is refused and the one in force stays. An accepted rate reaches the
    // estimate, the config table and the session's settings together, and the amount is redone at
    // once: 1250 / 25 = 50.
    EXPECT_FALSE(ChangeEstimateEuroRate(s, e, -1));
    EXPECT_DOUBLE_EQ(e.euroRate, 25.5);
    ASSERT_TRUE(ChangeEstimateEuroRate(s, e, 25));
    EXPECT_DOUBLE_EQ(e.euro, 50);
    EXPECT_DOUBLE_EQ(value("SELECT kurs FROM config").toDouble(), 25);
    EXPECT_DOUBLE_EQ(s.Settings.EuroRate, 25);

    // Switching off clears the amount, and an item added afterwards must not bring it back.
    ReleaseEstimateEuro(e);
    EXPECT_FALSE(e.euroShown);
    EXPECT_DOUBLE_EQ(e.euro, 0);
    AddEstimateItem(s, e, "Kontrola", 1, 250, 0);
    EXPECT_DOUBLE_EQ(e.euro, 0);
}

}  // namespace
}  // namespace karmo
